// Pictures drawn at their own size by the compositing library: exactly the pixels the per-pixel blend
// gives, for every kind of premultiplied pixel, through AlphaBlend and the imaging interface, inside the
// clip; and the surfaces it leaves to the per-pixel road.
#include "GdiTestUtil.h"

#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/GdiRender.h"
#include "platform/gdi/SurfaceComposite.h"

#include <cstdint>
#include <random>

using namespace gdi_test;

namespace surface_composite_test {

// Pixels of every kind a blend meets: opaque, clear, translucent, alpha 0 with colour (added light) and
// colour beyond alpha (not premultiplied), with the channels' extremes among them.
void FillWithEveryKind(TSurface& ASurface, unsigned ASeed) {
    std::mt19937 random(ASeed);
    std::uniform_int_distribution<std::uint32_t> byte(0, 255);
    const std::uint32_t extremes[] = {0, 1, 127, 128, 254, 255};
    for (int y = 0; y < ASurface.Height(); ++y)
        for (int x = 0; x < ASurface.Width(); ++x) {
            const std::uint32_t kind = byte(random) % 6;
            std::uint32_t alpha = kind == 0 ? 255 : kind == 1 ? 0 : byte(random);
            if (kind == 5) alpha = extremes[byte(random) % 6];
            std::uint32_t pixel = alpha << 24;
            for (int channel = 0; channel < 3; ++channel) {
                std::uint32_t value = kind == 4 ? byte(random) : alpha == 0 ? 0 : byte(random) % (alpha + 1);
                if (kind == 5) value = extremes[byte(random) % 6];
                pixel |= value << (8 * channel);
            }
            if (kind == 1 && byte(random) % 2 == 0) pixel = 0;
            ASurface.Row(y)[x] = pixel;
        }
}

TEST(SurfaceComposite, OverGivesThePerPixelBlendExactly) {
    TSurface source(67, 23), target(80, 30);
    FillWithEveryKind(source, 1);
    FillWithEveryKind(target, 2);
    const TSurface before = target;
    for (const std::uint32_t constant : {255u, 151u, 64u, 1u}) {
        target = before;
        TSurfaceComposite composite(target, source, TSurfaceCompositeKind::Over, constant);
        ASSERT_TRUE(composite.Ready());
        const RECT area{9, 4, 9 + 61, 4 + 20};
        composite.Composite(area, 5, 2);
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x) {
                const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                const std::uint32_t under = before.Row(y)[x];
                const std::uint32_t expected =
                    inside ? gdi_render::SourceOver(
                                 gdi_render::ScaleAlpha(source.Row(y - area.top + 2)[x - area.left + 5],
                                                        constant),
                                 under)
                           : under;
                ASSERT_EQ(target.Row(y)[x], expected) << "at " << x << ", " << y << " with " << constant;
            }
    }
}

TEST(SurfaceComposite, CopyReplacesEveryPixelClearOnesToo) {
    TSurface source(40, 12), target(50, 20);
    FillWithEveryKind(source, 3);
    FillWithEveryKind(target, 4);
    const TSurface before = target;
    TSurfaceComposite composite(target, source, TSurfaceCompositeKind::Copy);
    ASSERT_TRUE(composite.Ready());
    composite.Composite(RECT{3, 5, 3 + 40, 5 + 12}, 0, 0);
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) {
            const bool inside = x >= 3 && x < 43 && y >= 5 && y < 17;
            ASSERT_EQ(target.Row(y)[x], inside ? source.Row(y - 5)[x - 3] : before.Row(y)[x])
                << x << ", " << y;
        }
}

TEST(SurfaceComposite, LeavesToThePixelRoadWhatItCannotDraw) {
    TSurface colour(8, 8), other(8, 8), monochrome(8, 8, 1), bottomUp(8, 8, 32, true), empty;
    EXPECT_TRUE(TSurfaceComposite(colour, other, TSurfaceCompositeKind::Over).Ready());
    EXPECT_FALSE(TSurfaceComposite(colour, colour, TSurfaceCompositeKind::Over).Ready());
    EXPECT_FALSE(TSurfaceComposite(monochrome, colour, TSurfaceCompositeKind::Over).Ready());
    EXPECT_FALSE(TSurfaceComposite(colour, monochrome, TSurfaceCompositeKind::Copy).Ready());
    EXPECT_FALSE(TSurfaceComposite(bottomUp, colour, TSurfaceCompositeKind::Over).Ready());
    EXPECT_FALSE(TSurfaceComposite(colour, bottomUp, TSurfaceCompositeKind::Over).Ready());
    EXPECT_FALSE(TSurfaceComposite(colour, empty, TSurfaceCompositeKind::Over).Ready());
}

// A picture drawn at its own size through a DC whose clip is two boxes and whose origin is moved: each
// pixel inside the clip is the blend of the picture's pixel over what was there, the rest untouched.
TEST(SurfaceComposite, PictureAtItsOwnSizeBlendsInsideTheClipOnly) {
    TMemoryCanvas canvas(60, 40);
    FillWithEveryKind(canvas.Surface(), 5);
    const TSurface before = canvas.Surface();
    TSurface pixels(30, 20);
    FillWithEveryKind(pixels, 6);
    GpBitmap* picture = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(30, 20, 120, PixelFormat32bppPARGB,
                                        reinterpret_cast<BYTE*>(pixels.Pixels()), &picture),
              Ok);
    HRGN clip = CreateRectRgn(0, 0, 20, 40);
    HRGN second = CreateRectRgn(30, 10, 60, 25);
    CombineRgn(clip, clip, second, RGN_OR);
    SelectClipRgn(canvas.Dc, clip);
    SetViewportOrgEx(canvas.Dc, 4, 3, nullptr);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(canvas.Dc, &graphics), Ok);
    // The part (2, 1)-(27, 19) of the picture at (6, 5) in logical units: (10, 8) on the surface.
    ASSERT_EQ(GdipDrawImageRectRectI(graphics, picture, 6, 5, 25, 18, 2, 1, 25, 18, UnitPixel, nullptr,
                                     nullptr, nullptr),
              Ok);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool clipped = x < 20 || (x >= 30 && y >= 10 && y < 25);
            const bool drawn = clipped && x >= 10 && x < 35 && y >= 8 && y < 26;
            const std::uint32_t under = before.Row(y)[x];
            const std::uint32_t expected =
                drawn ? gdi_render::SourceOver(pixels.Row(y - 8 + 1)[x - 10 + 2], under) : under;
            ASSERT_EQ(canvas.Surface().Row(y)[x], expected) << x << ", " << y;
        }
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(picture);
    DeleteObject(second);
    DeleteObject(clip);
}

} // namespace surface_composite_test
