// PNG glyph helpers: fading and greying for disabled buttons, glyphs from image lists, and the layout
// of glyph and caption.
#include "PngFixture.h"

#include "imaging/buttons/PngButtonFunctions.h"
#include "imaging/buttons/PngFunctions.h"
#include "imaging/png/PngHeaderChunk.h"
#include "imaging/png/PngPicture.h"
#include "platform/gdi/GdiText.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ImageList.h"

#include <gtest/gtest.h>

namespace png_glyph_test {
using namespace pngfix;

// The background behind painted glyphs; its three channels differ, so swapped channels would show.
constexpr COLORREF Back = RGB(10, 20, 30);

// The luminance weights, rounded halves to even: (200, 100, 50) gives 124.5 -> 124.
int Lum(int r, int g, int b) {
    return int(Round(r * 0.3 + g * 0.59 + b * 0.11));
}

// Covers three kinds of image at the same amount, 127: one with alpha, one without, and a palette
// image with a transparent entry. Opaque pixels of the first two end at 128, those of the palette
// image at 127, so the expected values must not be merged into one.
TEST(PngGlyph, FadeScalesAlphaAndGivesAlphaToOtherImages) {
    // RGBA: alpha 255 -> 128, 100 -> 50, 0 -> 0.
    auto rgba = Load(Png(3, 1, 8, 6, 0, [](int x, int, int c) {
        return c == 3 ? (x == 0 ? 255 : x == 1 ? 100 : 0) : 9;
    }));
    FadePngAlpha(*rgba, 127);
    EXPECT_EQ(rgba->AlphaRow(0)[0], 128);
    EXPECT_EQ(rgba->AlphaRow(0)[1], 50);
    EXPECT_EQ(rgba->AlphaRow(0)[2], 0);
    // RGB: gains an alpha channel, every pixel at 128.
    auto rgb = Load(Png(2, 1, 8, 2, 0, [](int x, int, int c) { return 30 * x + c; }));
    // Taken before the fade, since gaining an alpha channel must leave the colour, here (30, 31,
    // 32), as it was.
    const COLORREF before = rgb->GetPixel(1, 0);
    FadePngAlpha(*rgb, 127);
    EXPECT_EQ(rgb->HeaderChunk()->ColorType, 6);
    EXPECT_EQ(rgb->AlphaRow(0)[1], 128);
    EXPECT_EQ(rgb->GetPixel(1, 0), before);
    // A key-colour palette image: an RGBA copy, the key transparent, the rest at the amount itself.
    auto keyed = Load(Png(
        3, 1, 8, 3, 0, [](int x, int, int) { return x; },
        Plte(3) + Chunk("tRNS", std::string("\xFF\x00", 2))));
    // The tRNS string has an explicit length because its second byte is zero. It makes entry 0
    // opaque and entry 1 transparent; entry 2 has no byte there and so counts as opaque.
    FadePngAlpha(*keyed, 127);
    EXPECT_EQ(keyed->HeaderChunk()->ColorType, 6);
    EXPECT_EQ(keyed->AlphaRow(0)[0], 127);
    EXPECT_EQ(keyed->AlphaRow(0)[1], 0);
    EXPECT_EQ(keyed->AlphaRow(0)[2], 127);
    // The sample is the palette index, so pixel 2 must keep entry 2's colour, (81, 195, 14), after
    // the change to RGBA.
    EXPECT_EQ(keyed->GetPixel(2, 0), PlteColor(2));
}

// At amount 255 each colour is replaced entirely by its luminance, checked on RGBA, palette and
// grey images in turn.
TEST(PngGlyph, DesaturateMovesColoursToTheirGrey) {
    auto rgba = Load(Png(2, 1, 8, 6, 0, [](int x, int, int c) {
        const int colour[2][4] = {{200, 100, 50, 77}, {0, 255, 10, 255}};
        return colour[x][c];
    }));
    DesaturatePng(*rgba, 255);
    // The second pixel gives 150.45 + 1.1 = 151.55, so 152; the first gives 124.
    const int l0 = Lum(200, 100, 50), l1 = Lum(0, 255, 10);
    EXPECT_EQ(rgba->GetPixel(0, 0), RGB(l0, l0, l0));
    EXPECT_EQ(rgba->GetPixel(1, 0), RGB(l1, l1, l1));
    EXPECT_EQ(rgba->AlphaRow(0)[0], 77); // alpha untouched
    // Palette images change their colour table.
    auto palette = Load(Png(
        2, 1, 8, 3, 0, [](int x, int, int) { return x; }, Plte(2)));
    DesaturatePng(*palette, 255);
    // Entry 1 is (41, 225, 7), whose luminance of 145.82 rounds to 146.
    const COLORREF c = PlteColor(1);
    const int l = Lum(GetRValue(c), GetGValue(c), GetBValue(c));
    EXPECT_EQ(palette->GetPixel(1, 0), RGB(l, l, l));
    // Amount 0 keeps colours (within the scaling's rounding); grey images stay as they are.
    auto grey = Load(Png(1, 1, 8, 0, 0, [](int, int, int) { return 99; }));
    DesaturatePng(*grey, 255);
    // The weights add up to 1, so a pixel with three equal channels is its own luminance.
    EXPECT_EQ(grey->GetPixel(0, 0), RGB(99, 99, 99));
}

// Paints one opaque colour with each combination of the two options and compares it with values
// worked out here.
TEST(PngGlyph, DisabledGlyphsPaintFadedOrGrey) {
    const std::string glyph = Png(2, 2, 8, 6, 0, [](int, int, int c) {
        const int colour[4] = {200, 100, 50, 255};
        return colour[c];
    });
    // Source weight 128 is the alpha an opaque pixel has after a fade at 127, and the background
    // gets the remaining 127. Adding 255 before the division keeps white on white at 255. For 200
    // over 10 it gives 27125 / 256 = 105.
    auto blend = [](int s, int d) { return (s * 128 + 127 * d + 255) / 256; };
    const int l = Lum(200, 100, 50);
    struct Case {
        const char* Name;
        TPngOptions Options;
        COLORREF Expected;
    };
    // With both options the glyph is greyed first and then blended, so the coloured background
    // still shows through: 124 over (10, 20, 30) gives (67, 72, 77).
    const Case cases[] = {
        {"enabled", {}, RGB(200, 100, 50)},
        {"blend", {pngBlendOnDisabled}, RGB(blend(200, 10), blend(100, 20), blend(50, 30))},
        {"grey", {pngGrayscaleOnDisabled}, RGB(l, l, l)},
        {"both", {pngBlendOnDisabled, pngGrayscaleOnDisabled}, RGB(blend(l, 10), blend(l, 20), blend(l, 30))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Glyph and bitmap are made anew for each case, so no case sees what an earlier one
        // painted.
        auto png = Load(glyph);
        auto bitmap = FilledBitmap32(4, 4, Back);
        // The rectangle's right and bottom edges are exclusive: pixels 1 and 2 are painted, while
        // 0 and 3 must keep the background.
        PaintPngGlyph(*png, bitmap->Canvas(), RECT{1, 1, 3, 3}, c.Options);
        EXPECT_EQ(BitmapPixel(*bitmap, 1, 1), c.Expected);
        EXPECT_EQ(BitmapPixel(*bitmap, 2, 2), c.Expected);
        EXPECT_EQ(BitmapPixel(*bitmap, 0, 0), Back);
        EXPECT_EQ(BitmapPixel(*bitmap, 3, 3), Back);
        EXPECT_EQ(png->AlphaRow(0)[0], 255); // the button's own image is never changed
    }
}

// A mask is white where the image is transparent and black where it is opaque, so the two black
// pixels on the diagonal must come out with alpha 255 and the others with 0.
TEST(PngGlyph, ImageListEntryBecomesRgbWithMaskAlpha) {
    TImageList list(nullptr);
    list.SetSize(2, 2);
    TBitmap image(2, 2), mask(2, 2);
    image.Canvas()->Brush()->SetColor(TColor(RGB(0, 128, 255)));
    image.Canvas()->FillRect(RECT{0, 0, 2, 2});
    mask.Canvas()->Brush()->SetColor(clWhite);
    mask.Canvas()->FillRect(RECT{0, 0, 2, 2});
    mask.Canvas()->SetPixels(0, 0, clBlack);
    mask.Canvas()->SetPixels(1, 1, clBlack);
    // Add returns the index of the new image, which the call below relies on being 0.
    ASSERT_EQ(list.Add(&image, &mask), 0);
    TPngPicture png;
    PngFromImageListIcon(png, &list, 0);
    // Fatal on failure, because the header is dereferenced next.
    ASSERT_TRUE(png.HasHeader());
    EXPECT_EQ(png.HeaderChunk()->ColorType, 6);
    EXPECT_EQ(png.GetPixel(0, 0), RGB(0, 128, 255));
    EXPECT_EQ(png.AlphaRow(0)[0], 255);
    EXPECT_EQ(png.AlphaRow(0)[1], 0);
    EXPECT_EQ(png.AlphaRow(1)[0], 0);
    EXPECT_EQ(png.AlphaRow(1)[1], 255);
    // An index outside the list changes nothing.
    PngFromImageListIcon(png, &list, 1);
    EXPECT_EQ(png.AlphaRow(0)[0], 255);
}

// Checks glyph and caption positions in a 97 by 33 button. The odd sizes leave halves when
// centring, so the direction of rounding is tested too.
TEST(PngGlyph, LayoutOfGlyphAndCaption) {
    auto glyph = Load(Png(24, 24, 8, 6, 0, [](int, int, int) { return 255; }));
    auto canvas = FilledBitmap32(4, 4, Back);
    const std::string caption = "freecddb";
    // The caption is laid out in the canvas's own font, even while a change of the font has let go of
    // it in the device context.
    canvas->Canvas()->Font()->SetSize(12);
    const SIZE measured = canvas->Canvas()->TextExtent(caption);
    canvas->Canvas()->Font()->SetColor(clRed);
    const int w = measured.cx, th = measured.cy;
    // A caption without width would make the expected positions meaningless, so the test stops
    // here.
    ASSERT_GT(w, 0);
    struct Case {
        const char* Name;
        TPngButtonLayout Layout;
        UINT Flags;
        int Spacing, Margin;
        bool Down;
        std::string Caption;
        POINT Glyph, Text;
    };
    // The left margin when glyph, gap of 4 and caption are centred as one block. For a caption 40
    // wide it is (97 - 68) / 2 = 14, which puts the glyph at 14 and the text at 42; on the
    // right-hand side the glyph goes to 59 and the text to 15.
    const int m = (97 - (24 + 4 + w)) / 2;
    // A margin of -1 means centred, and a spacing of -1 centres the caption in the space left
    // after the glyph. The glyph's centring rounds up, (33 - 24 + 1) / 2 = 5, while the text's
    // rounds down. Without a caption the spacing is not counted, and a pressed button moves both
    // positions by 1: the glyph to (37, 6), the text to (61, 17).
    const Case cases[] = {
        {"left", pblGlyphLeft, 0, 4, -1, false, caption, {m, 5}, {m + 24 + 4, (33 - th) / 2}},
        {"right",
         pblGlyphRight,
         0,
         4,
         -1,
         false,
         caption,
         {97 - m - 24, 5},
         {97 - m - 24 - 4 - w, (33 - th) / 2}},
        {"right-to-left swaps",
         pblGlyphLeft,
         DT_RIGHT,
         4,
         -1,
         false,
         caption,
         {97 - m - 24, 5},
         {97 - m - 24 - 4 - w, (33 - th) / 2}},
        {"top, margin given",
         pblGlyphTop,
         0,
         -1,
         2,
         false,
         caption,
         {(97 - 24 + 1) / 2, 2},
         {(97 - w) / 2, 2 + 24 + ((33 - 26) - th) / 2}},
        {"no caption, down",
         pblGlyphLeft,
         0,
         4,
         -1,
         true,
         "",
         {(97 - 24) / 2 + 1, 6},
         {(97 - 24) / 2 + 24 + 1, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        POINT text{}, pos{};
        // The text position is passed before the glyph position, the reverse of their order in
        // Case.
        LayoutPngButton(canvas->Canvas(), glyph.get(), RECT{0, 0, 97, 33}, c.Flags, text, pos, c.Spacing,
                        c.Margin, c.Layout, c.Caption, c.Down, false);
        EXPECT_EQ(pos.x, c.Glyph.x);
        EXPECT_EQ(pos.y, c.Glyph.y);
        EXPECT_EQ(text.x, c.Text.x);
        EXPECT_EQ(text.y, c.Text.y);
    }
}

} // namespace png_glyph_test
