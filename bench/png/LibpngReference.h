// The reference: encoding and decoding an RGB or RGBA image with libpng at its default settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace libpng_reference {
std::string EncodeRgba(const std::vector<std::uint8_t>& rgba, int width, int height, int channels = 4);
// The file's 8-bit samples as they are stored (RGB or RGBA), and their count a pixel.
std::vector<std::uint8_t> DecodeRgba(const std::string& png, int& width, int& height,
                                     int* channels = nullptr);
} // namespace libpng_reference
