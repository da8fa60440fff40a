// The four-byte header that starts every frame of an MPEG audio stream (layers I to III, versions 1, 2
// and 2.5), and where the first frame of such a stream lies in a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct TMpegFrameHeader {
    int Version = 0; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int Layer = 0;   // 1..3
    int SampleRate = 0;
    int Mode = 0;               // 0 stereo, 1 joint stereo, 2 dual channels, 3 mono
    int BitRateKbps = 0;        // 0 for a free bit rate
    std::size_t FrameBytes = 0; // 0 for a free bit rate

    // The frame's size at another bit rate of its version and layer (without padding).
    std::size_t FrameBytesAt(int kbps) const;
    // The constant bit rates of its version and layer, by index (index 0, the free rate, is 0).
    const int* BitRates() const;
};

// The header at `bytes` (four of them), or nothing when they are not a valid frame header.
std::optional<TMpegFrameHeader> ParseMpegFrameHeader(const unsigned char* bytes);

// The sample rate of the first frame of the MPEG audio stream in the file at `path`, after the ID3
// tags that may head it: the first header whose frame is followed by another of the same version,
// layer and rate. 0 when none is found near the start.
int FirstMpegFrameRate(const std::string& path);

// Whether the file's stream starts right after its ID3 tags with an MPEG audio frame followed by another
// of the same version, layer and rate, or with a single frame and then the file's end (or its ID3
// version 1 tag), as every MP3 file the editor writes does, however short.
bool StartsWithMpegFrames(const std::string& path);
