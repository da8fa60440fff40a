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

// Loads each listed bitmap resource, compares its size and pixel format with the table, counts the
// pixels that differ from the key colour and draws it enlarged on a common sheet saved as PNG. The
// order of the table also sets each picture's place on the sheet, left to right in rows of seven.
class ItemGlyphsTest : public BarPaintingTest {};

struct TGlyphCase {
    const char* Name;
    int Width, Height;
    TPixelFormat Format;
    // Fewer drawn pixels than this means a blank or broken picture; the window-menu glyphs are thin
    // strokes by design.
    int MinShown;
};

// The limits for the combo glyphs, font marks and lamps are a quarter of the area: 64 of 256, 36
// of 144 and 34 of 136 pixels. The count must exceed the limit, not just reach it.
const TGlyphCase Glyphs[] = {
    {"OVBARCOLORCOMBO", 16, 16, pf24bit, 64},      {"OVBARFONTNAMECOMBO", 16, 16, pf24bit, 64},
    {"OVBARDATECOMBO", 16, 16, pf24bit, 64},       {"OVBARTREEVIEWCOMBO", 16, 16, pf24bit, 64},
    {"OVBARIMAGECOMBO", 16, 16, pf24bit, 64},      {"OVBARCLOSE", 16, 16, pf24bit, 12},
    {"OVBARRESTORE", 16, 16, pf24bit, 12},         {"OVBARMAXIMIZE", 16, 16, pf24bit, 12},
    {"OVBARMINIMIZE", 16, 16, pf24bit, 12},        {"OVBARTRUETYPEFONT", 12, 12, pf24bit, 36},
    {"OVBARNONTRUETYPEFONT", 12, 12, pf24bit, 36}, {"OVSTATUSBAR_GRAY", 17, 8, pf4bit, 34},
    {"OVSTATUSBAR_YELLOW", 17, 8, pf4bit, 34},     {"OVSTATUSBAR_BLUE", 17, 8, pf4bit, 34},
    {"OVSTATUSBAR_GREEN", 17, 8, pf4bit, 34},      {"OVSTATUSBAR_RED", 17, 8, pf4bit, 34},
    {"OVSTATUSBAR_TEAL", 17, 8, pf4bit, 34},       {"OVSTATUSBAR_PURPLE", 17, 8, pf4bit, 34},
};

} // namespace

TEST_F(ItemGlyphsTest, EachPictureIsEmbeddedWithItsSizeDepthAndTransparentCorner) {
    constexpr int Zoom = 6;
    // Seven by three cells of 120 pixels hold up to 21 pictures; a longer table needs another row
    // here.
    TPicture sheet = Picture(20 + 7 * 20 * Zoom, 20 + 3 * 20 * Zoom, static_cast<TColor>(0xC8D0D4));
    int index = 0;
    for (const TGlyphCase& glyph : Glyphs) {
        // A missing resource ends the test with its name before anything is loaded from it.
        ASSERT_NE(FindResource("BITMAP", glyph.Name), nullptr) << glyph.Name;
        TBitmap bitmap;
        bitmap.LoadFromResourceName(nullptr, glyph.Name);
        EXPECT_EQ(bitmap.Width(), glyph.Width) << glyph.Name;
        EXPECT_EQ(bitmap.Height(), glyph.Height) << glyph.Name;
        EXPECT_EQ(bitmap.PixelFormat(), glyph.Format) << glyph.Name;
        // The mask keeps the three colour bytes, so the top byte of a TColor cannot make equal
        // colours differ.
        const TColor key = bitmap.Canvas()->Pixels(0, glyph.Height - 1) & 0xFFFFFF;
        int keyed = 0, shown = 0;
        for (int y = 0; y < glyph.Height; ++y)
            for (int x = 0; x < glyph.Width; ++x)
                ((bitmap.Canvas()->Pixels(x, y) & 0xFFFFFF) == key ? keyed : shown) += 1;
        EXPECT_GT(keyed, 0) << glyph.Name;
        EXPECT_GT(shown, glyph.MinShown) << glyph.Name << " shows too little";
        // Enlarged on the sheet, drawn transparently as the bars draw it.
        bitmap.SetTransparent(true);
        // Index 8 falls in column 1 of row 1, at x = y = 10 + 120 = 130.
        const int x = 10 + (index % 7) * 20 * Zoom, y = 10 + (index / 7) * 20 * Zoom;
        sheet.Bitmap->Canvas()->StretchDraw(RECT{x, y, x + glyph.Width * Zoom, y + glyph.Height * Zoom},
                                            &bitmap);
        ++index;
    }
    const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "extitems";
    std::filesystem::create_directories(dir);
    // Failed size, format or pixel checks do not stop the test, so the sheet is still written for
    // looking at them.
    EXPECT_TRUE(
        SaveSurfaceToPng(*GdiGetBitmapSurface(sheet.Bitmap->Handle()), (dir / "item-glyphs.png").string()));
}
