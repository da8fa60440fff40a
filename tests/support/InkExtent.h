// Where text was drawn in a rectangle of a picture: the columns of its dark pixels. Tests compare that
// extent with what the text's font measures, to tell a label drawn in the wrong font.
#pragma once

#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cstdint>

namespace test_ink {

struct TInkExtent {
    int Left = 0, Right = -1; // the first and last column holding ink; Right < Left when there is none
    bool Any() const { return Left <= Right; }
    int Width() const { return Right - Left + 1; }
};

// The dark pixels (their channels averaging under 96) of [Left, Right) x [Top, Bottom) of the picture.
inline TInkExtent DarkInk(const TSurface& Picture, int Left, int Top, int Right, int Bottom) {
    TInkExtent ink{Right, Left - 1};
    for (int y = Top; y < Bottom; ++y)
        for (int x = Left; x < Right; ++x) {
            const std::uint32_t p = Picture.Pixel(x, y);
            if (((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 96) {
                ink.Left = std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
            }
        }
    return ink;
}

} // namespace test_ink
