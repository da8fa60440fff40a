// Whether a picture shown at a screen's density is our generators' own art at that size rather than the
// 96-dpi picture made larger. Two ways to make a picture larger are told apart from drawing it anew:
// - enlarged pixel by pixel (each pixel a block): the picture is then that enlargement, or nearly;
// - smoothed up (interpolated): every edge then spreads over as many pixels as the factor, so the picture
//   holds far less contrast between neighbouring pixels than one whose edges were drawn one pixel wide.
// The pictures are premultiplied B, G, R, A; they are laid over a ground before they are compared.
#pragma once

#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace drawn_pictures {

// A premultiplied pixel laid over an opaque ground (B, G, R).
inline std::uint32_t Over(std::uint32_t Pixel, std::uint32_t Ground) {
    const std::uint32_t a = Pixel >> 24;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (Pixel >> shift) & 0xFF, g = (Ground >> shift) & 0xFF;
        out |= std::min<std::uint32_t>(255, s + (g * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

// The picture enlarged to Width x Height by repeating pixels, as a pixel-doubled picture is made.
inline std::shared_ptr<TSurface> Blocky(const TSurface& From, int Width, int Height) {
    auto to = std::make_shared<TSurface>(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            to->Row(y)[x] = From.Row(y * From.Height() / Height)[x * From.Width() / Width];
    return to;
}

// The mean difference of two pictures of one size over a ground, per channel, from 0 to 255.
inline double MeanDifference(const TSurface& A, const TSurface& B, std::uint32_t Ground = 0x808080) {
    if (A.Width() != B.Width() || A.Height() != B.Height() || A.Empty()) return 255;
    double sum = 0;
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x) {
            const std::uint32_t a = Over(A.Row(y)[x], Ground), b = Over(B.Row(y)[x], Ground);
            for (int shift = 0; shift < 24; shift += 8)
                sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        }
    return sum / (3.0 * A.Width() * A.Height());
}

// How sharp a picture is: the sum over every pair of neighbouring pixels of their squared difference,
// per channel over a ground. An edge drawn one pixel wide makes one large step; the same edge smoothed
// over k pixels makes k steps a k-th the size, a k-th of the sum.
inline double EdgeContrast(const TSurface& Picture, std::uint32_t Ground = 0x808080) {
    double sum = 0;
    auto step = [&](std::uint32_t p, std::uint32_t q) {
        const std::uint32_t a = Over(p, Ground), b = Over(q, Ground);
        for (int shift = 0; shift < 24; shift += 8) {
            const double d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            sum += d * d;
        }
    };
    for (int y = 0; y < Picture.Height(); ++y)
        for (int x = 0; x < Picture.Width(); ++x) {
            if (x + 1 < Picture.Width()) step(Picture.Row(y)[x], Picture.Row(y)[x + 1]);
            if (y + 1 < Picture.Height()) step(Picture.Row(y)[x], Picture.Row(y + 1)[x]);
        }
    return sum;
}

// Expects Dense, a picture shown at a density above 96 dpi, to be at least a third sharper than Design (the
// same picture at 96 dpi) smoothed up to its size: its edges drawn at its own pixels. (A picture made of
// straight lines along its pixels alone, a button's frame, is its 96-dpi self enlarged when drawn anew:
// this is what tells it from a smoothed one.)
inline void ExpectSharp(const TSurface& Dense, const TSurface& Design, const std::string& What) {
    SCOPED_TRACE(What);
    ASSERT_GT(Dense.Width(), Design.Width());
    const std::shared_ptr<TSurface> smooth =
        picture_scaling::ScalePremultiplied(Design, Dense.Width(), Dense.Height());
    ASSERT_NE(smooth, nullptr);
    EXPECT_GT(EdgeContrast(Dense), 1.33 * EdgeContrast(*smooth))
        << "the picture's edges are as soft as the 96-dpi picture's smoothed up";
}

// Expects Dense, a picture with curves or slopes shown at a density above 96 dpi, to be drawn anew rather
// than Design made larger: not Design enlarged pixel by pixel, and sharp (ExpectSharp).
inline void ExpectDrawnAnew(const TSurface& Dense, const TSurface& Design, const std::string& What) {
    SCOPED_TRACE(What);
    ASSERT_GT(Dense.Width(), Design.Width());
    const double blocky = MeanDifference(Dense, *Blocky(Design, Dense.Width(), Dense.Height()));
    EXPECT_GT(blocky, 0.5) << "the picture is the 96-dpi one enlarged pixel by pixel";
    ExpectSharp(Dense, Design, What);
}

// Expects two pictures to hold the same pixels.
inline void ExpectSamePixels(const TSurface& A, const TSurface& B, const std::string& What) {
    SCOPED_TRACE(What);
    ASSERT_EQ(A.Width(), B.Width());
    ASSERT_EQ(A.Height(), B.Height());
    int different = 0;
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            different += A.Row(y)[x] != B.Row(y)[x];
    EXPECT_EQ(different, 0);
}

} // namespace drawn_pictures
