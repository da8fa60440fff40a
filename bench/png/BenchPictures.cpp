/*
 * Computes synthetic pictures pixel by pixel from their coordinates, so no image files are needed.
 * Rows are tightly packed and filled from top to bottom. Photo, Soft and Natural draw from
 * generators with fixed seeds, so a repeated call at the same size gives the same bytes within one
 * build. The number and order of those draws are therefore part of the picture: one extra draw
 * changes what follows it. Soft and Natural take their shapes from ValueNoise lattices, the others
 * from plain arithmetic.
 */
#include "BenchPictures.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench_pictures {

TBenchPicture Photo(int w, int h) {
    TBenchPicture pic{"photo", w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pic.Rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            const double d = std::hypot(x - w / 2.0, y - h / 2.0);
            // One draw from -4 to 4 serves both red and green, so their noise moves together. The
            // clamps below keep it from wrapping round at 0 and 255.
            const int noise = int(rng() % 9) - 4;
            p[0] = std::uint8_t(std::clamp(int(x * 255 / w) + noise, 0, 255));
            p[1] = std::uint8_t(std::clamp(int(y * 255 / h) + noise, 0, 255));
            // Keeping the low byte makes blue jump from 255 back to 0 every 256 pixels from the
            // centre, which draws the rings.
            p[2] = std::uint8_t(int(d) & 0xFF);
            // Opaque up to a third of the width, then one step less per pixel. At a width of 300,
            // distance 100 gives 255, distance 150 gives 205, and from 355 on it is 0.
            p[3] = std::uint8_t(d < w / 3.0 ? 255 : std::clamp(int(255 - (d - w / 3.0)), 0, 255));
        }
    return pic;
}

namespace {
// A square lattice of random values between 0 and 1, smoothly interpolated.
class ValueNoise {
public:
    // There are cells + 2 nodes a side because At(1, 1) lands on node number cells and still reads
    // the one after it. Building a lattice uses (cells + 2)² draws, so the order of construction
    // matters.
    ValueNoise(int cells, std::mt19937& rng)
        : FCells(cells), FValues(std::size_t(cells + 2) * std::size_t(cells + 2)) {
        for (float& v : FValues)
            v = float(rng() % 1000) / 1000.f;
    }
    // u, v in 0 .. 1.
    float At(float u, float v) const {
        // With 4 cells and u = 0.3, fx is 1.2: node 1 and a fraction of 0.2, which Smooth turns
        // into 0.104, so node 2 weighs 0.104 and node 1 0.896.
        const float fx = u * float(FCells), fy = v * float(FCells);
        const int ix = int(fx), iy = int(fy);
        const float sx = Smooth(fx - float(ix)), sy = Smooth(fy - float(iy));
        const float top = Node(ix, iy) * (1 - sx) + Node(ix + 1, iy) * sx;
        const float bottom = Node(ix, iy + 1) * (1 - sx) + Node(ix + 1, iy + 1) * sx;
        return top * (1 - sy) + bottom * sy;
    }

private:
    // The slope is zero at 0 and at 1, so neighbouring cells join without a visible crease.
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Node(int x, int y) const {
        return FValues[std::size_t(y) * std::size_t(FCells + 2) + std::size_t(x)];
    }
    int FCells;
    std::vector<float> FValues;
};
} // namespace

TBenchPicture Soft(int w, int h) {
    TBenchPicture pic{"soft", w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    std::mt19937 rng(11);
    constexpr int octaves = 5;
    // Layers lie channel by channel, five each with 4, 8, 16, 32 and 64 cells, which is why the
    // pixel loop reads index c * octaves + o.
    std::vector<ValueNoise> layers;
    for (int c = 0; c < 3; ++c)
        for (int o = 0; o < octaves; ++o)
            layers.emplace_back(4 << o, rng);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pic.Rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            const float u = float(x) / float(w), v = float(y) / float(h);
            for (int c = 0; c < 3; ++c) {
                float value = 0, amplitude = 0.5f;
                for (int o = 0; o < octaves; ++o, amplitude *= 0.5f)
                    value += amplitude * layers[std::size_t(c * octaves + o)].At(u, v);
                // The five amplitudes add up to 0.96875, so a factor of 263 stretches the sum to
                // nearly 255. The grain of -1 to 1 is drawn separately for each channel.
                p[c] = std::uint8_t(std::clamp(int(value * 263.f) + int(rng() % 3) - 1, 0, 255));
            }
            p[3] = 255;
        }
    return pic;
}

TBenchPicture Natural(int w, int h) {
    TBenchPicture pic{"natural", w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    std::mt19937 rng(23);
    std::normal_distribution<float> grain(0.f, 3.f);
    // The lattices are filled from left to right by the generator that later feeds the grain, so
    // reordering them changes the whole picture.
    const ValueNoise light(3, rng), detail(24, rng), fine(96, rng), warm(5, rng), green(7, rng);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pic.Rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            const float u = float(x) / float(w), v = float(y) / float(h);
            // Brightness: a sky-to-ground gradient, large soft shapes, textures of two scales.
            const float luma =
                70.f + 90.f * (1.f - v) * light.At(u, v) + 60.f * detail.At(u, v) + 25.f * fine.At(u, v);
            // One field drives red and blue in opposite directions: at warm = 1 red gains 20 and
            // blue loses 17.5.
            const float r = luma + 40.f * (warm.At(u, v) - 0.5f), b = luma - 35.f * (warm.At(u, v) - 0.5f);
            const float g = luma + 30.f * (green.At(u, v) - 0.5f);
            const float channel[3] = {r, g, b};
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t(std::clamp(int(std::lround(channel[c] + grain(rng))), 0, 255));
            const float edge = std::min({u, v, 1.f - u, 1.f - v});
            // Alpha reaches 255 at a twelfth of the side from the nearest edge; at 0.05 it is
            // about 153.
            p[3] = std::uint8_t(std::clamp(int(edge * 255.f * 12.f), 0, 255));
        }
    return pic;
}

TBenchPicture Screen(int w, int h) {
    TBenchPicture pic{"screen", w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pic.Rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            const int px = x % 256, py = y % 192;
            // Shade per 256 x 192 panel, from 180 to 239. The panel in column 1, row 1 has index
            // 9, and 333 % 60 = 33 gives 213.
            const int base = 180 + ((x / 256 + 8 * (y / 192)) * 37) % 60;
            p[0] = std::uint8_t(base);
            p[1] = std::uint8_t(base - 10);
            p[2] = std::uint8_t(base - 30);
            p[3] = 255;
            if (py < 24) { // title bar
                const int g = 220 - py * 3;
                p[0] = p[1] = std::uint8_t(g);
                p[2] = std::uint8_t(std::min(255, g + 20));
            }
            const double d = std::hypot(x - (x / 128 * 128 + 64), y - (y / 128 * 128 + 64));
            if ((x / 128 + y / 128) % 5 == 0 && d < 40.5) { // icons
                // Full cover up to 39.5 pixels from the tile's centre, half at 40 and none at
                // 40.5, which smooths the rim over whatever was painted before.
                const double cover = std::clamp(40.5 - d, 0.0, 1.0);
                p[0] = std::uint8_t(p[0] * (1 - cover) + 30 * cover);
                p[1] = std::uint8_t(p[1] * (1 - cover) + 90 * cover);
                p[2] = std::uint8_t(p[2] * (1 - cover) + 200 * cover);
            }
            const int gx = x % 8, gy = y % 14;
            if (py > 40 && py < 180 && px > 10 && px < 246 && gy < 10) { // lines of text
                // The hash depends on the 8 x 14 cell alone, so the pixels of a cell test bits of
                // one number. The shift is at most 7 + 12 = 19, within the 25 bits left. Multiples
                // of 7 leave the cell blank.
                const unsigned glyph = (unsigned(x / 8) * 2654435761u ^ unsigned(y / 14) * 40503u) >> 7;
                if ((glyph >> (gx + gy * 3 % 13)) & 1 && glyph % 7 != 0) p[0] = p[1] = p[2] = 20;
            }
            if (px > 248 || py > 186) // panel shadows
                p[3] = std::uint8_t(255 - ((px > 248 ? px - 248 : 0) + (py > 186 ? py - 186 : 0)) * 30);
        }
    return pic;
}

TBenchPicture Flat(int w, int h) {
    TBenchPicture pic{"flat", w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    static const std::uint8_t colours[6][3] = {{230, 57, 70},  {241, 250, 238}, {168, 218, 220},
                                               {69, 123, 157}, {29, 53, 87},    {255, 183, 3}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pic.Rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            const double u = double(x) / w, v = double(y) / h;
            const int ground = int((u + v) * 3) % 6; // diagonal bands
            // Later shapes replace earlier ones: band, disc, ring, then boxes. The band's colour
            // stays in ground for blending the rim.
            int c = ground;
            const double d = std::hypot(u - 0.5, v - 0.45) * w, radius = w * 0.3;
            if (d < radius) c = 4;
            if (std::fabs(d - w * 0.2) < w * 0.02) c = 5;
            const double bx = std::fmod(u * 8, 1.0), by = std::fmod(v * 8, 1.0);
            if (bx > 0.15 && bx < 0.85 && by > 0.7 && by < 0.9 && int(v * 8) % 3 == 0)
                c = (int(u * 8) + 1) % 6;
            // The disc's rim is anti-aliased over the ground.
            const double rim = std::clamp(radius - d + 0.5, 0.0, 1.0);
            const bool onRim = std::fabs(d - radius) < 1;
            for (int k = 0; k < 3; ++k)
                p[k] = onRim ? std::uint8_t(std::lround(colours[c][k] * rim + colours[ground][k] * (1 - rim)))
                             : colours[c][k];
            const double edge = std::min({u, v, 1 - u, 1 - v}) * w;
            // Transparent up to 12 units from the edge and opaque from 15, measured in pixels of
            // the width; halfway, at 13.5, alpha is about 128.
            p[3] = std::uint8_t(std::lround(std::clamp(edge / 3.0 - 4.0, 0.0, 1.0) * 255));
        }
    return pic;
}

// Value goes into red, green and blue alike, so the result is a grey. Channels must be 3 or 4, as
// three samples are written at each step; with 3, alpha is ignored.
TBenchPicture Plain(const std::string& name, int w, int h, int channels, std::uint8_t value,
                    std::uint8_t alpha) {
    TBenchPicture pic{name, w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * channels),
                      channels};
    for (std::size_t i = 0; i < pic.Rgba.size(); i += std::size_t(channels)) {
        pic.Rgba[i] = pic.Rgba[i + 1] = pic.Rgba[i + 2] = value;
        if (channels == 4) pic.Rgba[i + 3] = alpha;
    }
    return pic;
}

} // namespace bench_pictures
