#include "platform/gdi/GdiColorGlyph.h"

#include "platform/gdi/PixmanScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

pixman_fixed_t Fixed(double value) {
    return pixman_double_to_fixed(value);
}

} // namespace

void MakeColorGlyph(const std::uint8_t* pixels, int width, int height, int pitch, int left, int top,
                    double scale, TGlyph& glyph) {
    glyph.Width = glyph.Height = 0;
    glyph.Coverage.clear();
    glyph.Color.clear();
    if (!pixels || width <= 0 || height <= 0 || !(scale > 0)) return;
    // The scaled picture's pixel grid stays on the line's: its edges are the whole pixels that hold the
    // scaled picture's edges.
    const int scaledLeft = int(std::floor(left * scale)), scaledTop = int(std::ceil(top * scale));
    const int scaledRight = int(std::ceil((left + width) * scale));
    const int scaledBottom = int(std::ceil((height - top) * scale));
    glyph.Left = scaledLeft;
    glyph.Top = scaledTop;
    glyph.Width = std::max(1, scaledRight - scaledLeft);
    glyph.Height = std::max(1, scaledBottom + scaledTop);
    glyph.Color.assign(std::size_t(glyph.Width) * glyph.Height, 0);

    // The source rows copied into 32-bit pixels pixman reads (the font's rows need not be aligned).
    std::vector<std::uint32_t> source(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&source[std::size_t(y) * width], pixels + std::ptrdiff_t(y) * pitch,
                    std::size_t(width) * 4);
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, source.data(), width * 4);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, glyph.Width, glyph.Height,
                                                  glyph.Color.data(), glyph.Width * 4);
    if (from && to) {
        // Destination pixel x stands at x + scaledLeft pixels from the pen, which is source column
        // (x + scaledLeft) / scale - left; rows likewise, counted from the baseline upwards.
        pixman_transform_t transform;
        pixman_transform_init_identity(&transform);
        transform.matrix[0][0] = Fixed(1 / scale);
        transform.matrix[0][2] = Fixed(scaledLeft / scale - left);
        transform.matrix[1][1] = Fixed(1 / scale);
        transform.matrix[1][2] = Fixed(top - scaledTop / scale);
        pixman_image_set_transform(from, &transform);
        PixmanSetScalingFilter(from, scale, scale);
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, glyph.Width,
                                 glyph.Height);
    }
    if (from) pixman_image_unref(from);
    if (to) pixman_image_unref(to);

    glyph.Coverage.resize(glyph.Color.size());
    bool any = false;
    for (std::size_t i = 0; i < glyph.Color.size(); ++i) {
        glyph.Coverage[i] = std::uint8_t(glyph.Color[i] >> 24);
        any = any || glyph.Color[i] != 0;
    }
    // A picture with nothing in it (a space of a colour font) is drawn as nothing, in no colour.
    if (!any) {
        glyph.Width = glyph.Height = 0;
        glyph.Coverage.clear();
        glyph.Color.clear();
    }
}
