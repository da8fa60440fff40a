// The source the whole-process benches read: a 16-bit stereo WAV of a few moving tones and a little
// noise, so that encoders and meters have real work, written once by a bench and read by both sides.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// `Noise` is the noise's peak-to-peak level; `QuietLevel` the level of the last 20 s of every minute
// (1 for none), loud and quiet passages for a loudness range.
inline void WriteTonesWav(const std::string& Path, double Seconds, double Noise, double QuietLevel) {
    const int rate = 44100;
    const std::uint32_t frames = static_cast<std::uint32_t>(Seconds * rate);
    const std::uint32_t bytes = frames * 4;
    std::ofstream out(Path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(rate),
        u32(rate * 4), u16(4), u16(16), out.write("data", 4), u32(bytes);
    std::vector<std::int16_t> block;
    std::uint32_t noise = 12345;
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double t = double(f) / rate;
        noise = noise * 1664525u + 1013904223u;
        const double n = (double(noise >> 8) / double(1u << 24) - 0.5) * Noise;
        const double passage = std::fmod(t, 60) < 40 ? 1.0 : QuietLevel;
        const double left =
            passage * (0.3 * std::sin(2 * M_PI * (220 + 40 * std::sin(t * 0.3)) * t) +
                       0.15 * std::sin(2 * M_PI * 1760 * t) * (0.5 + 0.5 * std::sin(t * 2)) + n);
        const double right =
            passage * (0.3 * std::sin(2 * M_PI * 330 * t) + 0.1 * std::sin(2 * M_PI * 5000 * t) + n);
        block.push_back(static_cast<std::int16_t>(left * 32767));
        block.push_back(static_cast<std::int16_t>(right * 32767));
        if (block.size() >= 65536 || f + 1 == frames) {
            out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
            block.clear();
        }
    }
}
