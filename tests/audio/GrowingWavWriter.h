// A growing WAV file (a recording) written in a child process that is killed with SIGKILL once it has
// written all of it: what a process killed while writing leaves on the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The interleaved samples of `Count` frames from frame `First` on.
using TFramesOf = std::function<std::vector<float>(std::int64_t First, std::int64_t Count)>;

// Writes `WrittenFrames` of `Frames` (16-bit, `Rate`, `Channels`) in blocks of 100 ms into a growing file
// at `Path` with a header update every `HeaderSeconds`, in a child process killed once all of it was
// written.
void WriteGrowingAndKill(const std::string& Path, int Rate, int Channels, std::int64_t WrittenFrames,
                         double HeaderSeconds, const TFramesOf& Frames);
