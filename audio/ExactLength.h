// The exact length of a saved sound, stored as a container tag where the container cannot say where the
// sound ends: the WMA codec gives out whole frames of up to 2048 samples, so without it a reader would
// find up to a frame of silence after the sound; an MP3 file written without its length frame would
// open with the encoder's delay before the sound and its padding after it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace exact_length {

constexpr const char* Key = "OLVA/FrameCount";
// The frames a decoder gives before the sound starts (the encoder's delay and the decoder's own), stored
// where the codec has no place of its own for them that every writer fills: an MP3 file without its
// length frame. The same many digits.
constexpr const char* StartCutKey = "OLVA/StartCut";
// The largest start cut believed: an MP3 encoder's delay is at most 4,095 frames (its length frame has 12
// bits for it), and the decoder adds 529.
constexpr std::int64_t MostStartCut = 4095 + 529;
// Always written with this many digits, so the tag keeps its size when the header that holds it is
// written again with the final count.
constexpr int Digits = 15;

inline std::string Format(std::int64_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", Digits, static_cast<long long>(frames));
    return text;
}

// The stored count, or -1 when the text is not one.
inline std::int64_t Parse(const char* text) {
    if (!text || !*text) return -1;
    std::int64_t value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9' || value > (INT64_MAX - 9) / 10) return -1;
        value = value * 10 + (*p - '0');
    }
    return value;
}

} // namespace exact_length
