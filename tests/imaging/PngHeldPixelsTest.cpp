// Reading 8-bit RGB and RGBA rows into a new picture's zeroed planes: the conversion that leaves runs of
// zero pixels untouched must give what the plain conversion gives, wherever the zero runs start and end
// (before, across and after its chunks) and whatever the row's length.
#include "imaging/png/PngHeldPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct TZeroRunCase {
    int Pixels;
    int ZeroFrom, ZeroTo; // pixels [ZeroFrom, ZeroTo) of the row are zero, the others noise
};

class PngHeldPixelsOntoZeros : public ::testing::TestWithParam<TZeroRunCase> {};

TEST_P(PngHeldPixelsOntoZeros, GiveWhatThePlainConversionGives) {
    const TZeroRunCase c = GetParam();
    std::mt19937 rng(unsigned(c.Pixels * 131 + c.ZeroFrom * 7 + c.ZeroTo));
    for (const int bytes : {3, 4}) {
        std::vector<std::uint8_t> file(std::size_t(c.Pixels) * bytes);
        for (int p = 0; p < c.Pixels; ++p)
            for (int b = 0; b < bytes; ++b)
                // Pixels outside the run are never wholly zero, so that every chunk of them is converted.
                file[std::size_t(p) * bytes + b] =
                    p >= c.ZeroFrom && p < c.ZeroTo ? 0 : std::uint8_t(1 + rng() % 255);
        std::vector<std::uint8_t> plain(std::size_t(c.Pixels) * 3), plainAlpha(std::size_t(c.Pixels));
        std::vector<std::uint8_t> skipping(plain.size()), skippingAlpha(plainAlpha.size());
        if (bytes == 4) {
            png_held_pixels::RgbaToHeld(file.data(), plain.data(), plainAlpha.data(), c.Pixels);
            png_held_pixels::RgbaToHeldOntoZeros(file.data(), skipping.data(), skippingAlpha.data(),
                                                 c.Pixels);
        } else {
            png_held_pixels::SwapRedBlue(file.data(), plain.data(), c.Pixels);
            png_held_pixels::SwapRedBlueOntoZeros(file.data(), skipping.data(), c.Pixels);
        }
        EXPECT_EQ(skipping, plain) << bytes << " bytes a pixel";
        EXPECT_EQ(skippingAlpha, plainAlpha) << bytes << " bytes a pixel";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, PngHeldPixelsOntoZeros,
                         ::testing::Values(TZeroRunCase{1, 0, 0}, TZeroRunCase{15, 0, 15},
                                           TZeroRunCase{16, 0, 16}, TZeroRunCase{17, 0, 17},
                                           TZeroRunCase{40, 0, 16}, TZeroRunCase{40, 3, 37},
                                           TZeroRunCase{40, 16, 32}, TZeroRunCase{100, 17, 100},
                                           TZeroRunCase{100, 0, 99}, TZeroRunCase{2048, 100, 1900},
                                           TZeroRunCase{2048, 0, 0}));

} // namespace
