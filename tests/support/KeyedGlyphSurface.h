// A glyph keyed by its bottom-left pixel (as the bars and the main window draw glyphs) as premultiplied
// pixels: the key clear, every other pixel opaque, so that the drawn-picture checks can compare it.
#pragma once

#include "platform/gdi/Surface.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"

#include <cstdint>
#include <memory>

inline std::shared_ptr<TSurface> KeyedGlyphSurface(TBitmap& Glyph) {
    auto surface = std::make_shared<TSurface>(Glyph.Width(), Glyph.Height());
    // TColor is 0x00BBGGRR; the surface's pixels are 0xAARRGGBB.
    auto pixel = [&](int X, int Y) {
        const std::uint32_t c = std::uint32_t(Glyph.Canvas()->Pixels(X, Y)) & 0xFFFFFF;
        return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16);
    };
    const std::uint32_t key = pixel(0, Glyph.Height() - 1);
    for (int y = 0; y < Glyph.Height(); ++y)
        for (int x = 0; x < Glyph.Width(); ++x)
            surface->Row(y)[x] = pixel(x, y) == key ? 0 : 0xFF000000u | pixel(x, y);
    return surface;
}
