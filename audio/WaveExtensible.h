// What the WAVE_FORMAT_EXTENSIBLE header of a WAV file says of its plain samples. The FFmpeg reader of
// these libraries takes the number of valid bits for the size of the slots the samples are stored in:
// 24-bit samples in 32-bit slots were read as 24-bit floating point, packed three bytes apart, which gave
// values up to 1e31 and NaNs. The samples are read by the size of their slots, as the form means: the
// valid bits are the top ones of each slot. The same goes for the 64-bit forms of the format.
#pragma once

#include <cstdint>
#include <string>

struct TWaveExtensible {
    bool Found = false; // an extensible header whose samples are plain integers or floating point
    bool Float = false;
    int Channels = 0;
    int SlotBits = 0;             // the stored size of a sample
    int ValidBits = 0;            // as stated; 0 when the writer left it out
    std::int64_t DataFrames = -1; // the whole slots the data chunk holds within the file; -1 when unknown
};

// Whether the first 12 bytes of a file are the head of a WAVE file: RIFF, or its 64-bit forms RF64 and
// BW64 (whose sizes are in a "ds64" chunk).
bool IsWaveHead(const unsigned char* head);

// The header of the WAVE file at `path` (any of the three forms); not Found when it has no extensible
// header of plain or floating-point samples.
TWaveExtensible ReadWaveExtensible(const std::string& path);
