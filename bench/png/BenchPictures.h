// The pictures the PNG bench encodes and decodes: 8 bits per sample, RGBA (or RGB where Channels is 3),
// rows top to bottom, red first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TBenchPicture {
    std::string Name;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
    int Channels = 4;
};

namespace bench_pictures {
// Photo-like: smooth gradients and rings with per-pixel noise and a varying alpha.
TBenchPicture Photo(int w, int h);
// A photograph-like picture: a seeded smooth scene (brightness and colour fields of several scales,
// gradients across it) under sensor-like noise on every channel, with a soft vignette in alpha.
TBenchPicture Natural(int w, int h);
// A soft natural scene: several octaves of smooth value noise with a fine grain, opaque.
TBenchPicture Soft(int w, int h);
// A screen: flat panels, title gradients, anti-aliased discs, rows of glyph-like marks and shadowed
// panel edges in the alpha channel.
TBenchPicture Screen(int w, int h);
// Flat art: a poster of diagonal bands of a few flat colours, a disc with an anti-aliased rim and a ring,
// rows of boxes, on a ground that turns transparent towards the edges.
TBenchPicture Flat(int w, int h);
// One colour all over: RGBA of the given colour and alpha, or RGB when Channels is 3.
TBenchPicture Plain(const std::string& name, int w, int h, int channels, std::uint8_t value,
                    std::uint8_t alpha);
} // namespace bench_pictures
