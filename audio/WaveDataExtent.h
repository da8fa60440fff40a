// Where the samples of a WAVE file are, as far as its header can be believed. A writer that is stopped
// before it goes back to its header leaves sizes of 0 (a RIFF file's data size, an RF64 file's "ds64"
// sizes); one that goes on past 4 GB without the 64-bit form leaves 32-bit sizes that wrapped round, and a
// file cut short states more than it holds. Where the stated size cannot be right, the samples are the
// rest of the file, and the user is told that the length was read from the file's end; where it can,
// it is taken as it stands (chunks after the samples stay chunks).
#pragma once

#include <cstdint>
#include <string>

struct TWaveDataExtent {
    bool Found = false;     // a WAVE file with a data chunk
    std::int64_t Start = 0; // the first byte of the samples
    std::int64_t Bytes = 0; // the bytes of samples as read
    bool ToFileEnd = false; // the stated size cannot be right: the samples run to the end of the file
    std::string Note;       // what the user is told where the stated size was not taken; else empty
};

// The data chunk of the WAVE file at `path` (RIFF, RF64 or BW64).
TWaveDataExtent FindWaveData(const std::string& path);

// The largest RIFF file's sizes (the file less 8 bytes, the data): all ones in 32 bits. A test may lower
// it (OLVA_TEST_WAV_RIFF_LIMIT, in bytes) to see what gigabytes do with kilobytes: files written take the
// 64-bit form past it, and a RIFF file read that is larger than it may have sizes that wrapped.
std::int64_t RiffSizeLimit();
