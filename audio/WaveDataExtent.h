// Where the samples of a WAVE file are (SoundDataExtent.h): a RIFF file's data size or an RF64 file's
// "ds64" sizes of 0, as a writer stopped while it wrote leaves them, a RIFF file past 4 GB whose 32-bit
// sizes wrapped round, a file cut short. Chunks after the samples stay chunks.
#pragma once

#include "audio/SoundDataExtent.h"

#include <cstdint>
#include <string>

// The data chunk of the WAVE file at `path` (RIFF, RF64 or BW64).
TSoundDataExtent FindWaveData(const std::string& path);

// The largest RIFF file's sizes (the file less 8 bytes, the data): all ones in 32 bits. A test may lower
// it (OLVA_TEST_WAV_RIFF_LIMIT, in bytes) to see what gigabytes do with kilobytes: files written take the
// 64-bit form past it, and a RIFF file read that is larger than it may have sizes that wrapped.
std::int64_t RiffSizeLimit();
