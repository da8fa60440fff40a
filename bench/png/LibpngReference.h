// The reference: encoding and decoding an RGB or RGBA image with libpng at its default settings, and
// another program's PNG file as it stands, read and written again by libpng in its own form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace libpng_reference {
std::string EncodeRgba(const std::vector<std::uint8_t>& rgba, int width, int height, int channels = 4);
// The file's 8-bit samples as they are stored (RGB or RGBA), and their count a pixel.
std::vector<std::uint8_t> DecodeRgba(const std::string& png, int& width, int& height,
                                     int* channels = nullptr);

// A PNG file as libpng reads it without changing its samples: its header, palette, transparency and
// the chunks libpng keeps (gamma, chromaticities, sRGB, background, physical size, time, texts), with
// its rows as stored (every pass put together where it is interlaced).
struct TStoredImage;
std::shared_ptr<TStoredImage> ReadStored(const std::string& png);
struct TStoredShape {
    unsigned Width = 0, Height = 0;
    int Depth = 8, ColorType = 0, Interlace = 0;
};
TStoredShape ShapeOf(const TStoredImage& image);
// That image written by libpng at its default settings in the same form (depth, colour type, interlacing).
std::string WriteStored(const TStoredImage& image);
// The file decoded as a program shows it: 8-bit RGB, or RGBA where it has transparency.
std::vector<std::uint8_t> DecodeToRgb(const std::string& png, int& width, int& height, int& channels);
} // namespace libpng_reference
