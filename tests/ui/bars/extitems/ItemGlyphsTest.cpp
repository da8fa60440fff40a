// The pictures the build draws for the ready-made items: each embedded under its name with its size and
// depth, transparent by its bottom-left pixel; written enlarged to build/test-output/bars/extitems/.
#include "tests/ui/bars/BarPaintingTestSupport.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"

#include <filesystem>

using namespace bars_test;

namespace {

class ItemGlyphsTest : public BarPaintingTest {};

struct TGlyphCase {
    const char* Name;
    int Width, Height;
    TPixelFormat Format;
};

const TGlyphCase Glyphs[] = {
    {"OVBARCOLORCOMBO", 16, 16, pf24bit},      {"OVBARFONTNAMECOMBO", 16, 16, pf24bit},
    {"OVBARDATECOMBO", 16, 16, pf24bit},       {"OVBARTREEVIEWCOMBO", 16, 16, pf24bit},
    {"OVBARIMAGECOMBO", 16, 16, pf24bit},      {"OVBARTRUETYPEFONT", 12, 12, pf24bit},
    {"OVBARNONTRUETYPEFONT", 12, 12, pf24bit}, {"OVSTATUSBAR_GRAY", 17, 8, pf4bit},
    {"OVSTATUSBAR_YELLOW", 17, 8, pf4bit},     {"OVSTATUSBAR_BLUE", 17, 8, pf4bit},
    {"OVSTATUSBAR_GREEN", 17, 8, pf4bit},      {"OVSTATUSBAR_RED", 17, 8, pf4bit},
    {"OVSTATUSBAR_TEAL", 17, 8, pf4bit},       {"OVSTATUSBAR_PURPLE", 17, 8, pf4bit},
};

} // namespace

TEST_F(ItemGlyphsTest, EachPictureIsEmbeddedWithItsSizeDepthAndTransparentCorner) {
    constexpr int Zoom = 6;
    TPicture sheet = Picture(20 + 7 * 20 * Zoom, 20 + 2 * 20 * Zoom, static_cast<TColor>(0xC8D0D4));
    int index = 0;
    for (const TGlyphCase& glyph : Glyphs) {
        ASSERT_NE(FindResource("BITMAP", glyph.Name), nullptr) << glyph.Name;
        TBitmap bitmap;
        bitmap.LoadFromResourceName(nullptr, glyph.Name);
        EXPECT_EQ(bitmap.Width(), glyph.Width) << glyph.Name;
        EXPECT_EQ(bitmap.Height(), glyph.Height) << glyph.Name;
        EXPECT_EQ(bitmap.PixelFormat(), glyph.Format) << glyph.Name;
        const TColor key = bitmap.Canvas()->Pixels(0, glyph.Height - 1) & 0xFFFFFF;
        int keyed = 0, shown = 0;
        for (int y = 0; y < glyph.Height; ++y)
            for (int x = 0; x < glyph.Width; ++x)
                ((bitmap.Canvas()->Pixels(x, y) & 0xFFFFFF) == key ? keyed : shown) += 1;
        EXPECT_GT(keyed, 0) << glyph.Name;
        EXPECT_GT(shown, glyph.Width * glyph.Height / 4) << glyph.Name << " shows too little";
        // Enlarged on the sheet, drawn transparently as the bars draw it.
        bitmap.SetTransparent(true);
        const int x = 10 + (index % 7) * 20 * Zoom, y = 10 + (index / 7) * 20 * Zoom;
        sheet.Bitmap->Canvas()->StretchDraw(RECT{x, y, x + glyph.Width * Zoom, y + glyph.Height * Zoom},
                                            &bitmap);
        ++index;
    }
    const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "extitems";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(
        SaveSurfaceToPng(*GdiGetBitmapSurface(sheet.Bitmap->Handle()), (dir / "item-glyphs.png").string()));
}
