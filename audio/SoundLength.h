// The length of a file's sound, for whatever makes room for it (a mix, an insert, a progress bar): what
// its header states only where that is what a full read delivers, else the frames its decode gives. A
// header's claim (a frame count the writer guessed, a compressed stream's estimate) is never taken.
#pragma once

#include <cstdint>
#include <string>

class TAudioDecoder;

// The frames a full read of the file at `path` delivers; `opened` is a decoder of it, left where it is.
std::int64_t SoundLengthFrames(const TAudioDecoder& opened, const std::string& path);
