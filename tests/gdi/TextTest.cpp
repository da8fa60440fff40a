/*
 * Checks how the GDI text calls measure, wrap, shorten, align, clip and rotate text. Tests on the
 * fixed-metric test font compare with exact widths and pixel art, since each expected number
 * follows from a constant advance and box shape. Tests on installed faces, whose glyphs vary,
 * check bounds, ratios or a second drawing instead. Each test makes its own canvas, so colours,
 * alignment and clips do not carry over. The switch that puts the test font everywhere takes no
 * device context and has to be turned off again by the test that sets it.
 */
#include "GdiTestUtil.h"

#include <cstring>

using namespace gdi_test;

namespace {
// A canvas with the test font selected: height 8 -> advance 4, ascent 6, descent 2; glyph boxes cover
// columns 0..2 and rows 1..5 of each cell.
struct TTextCanvas : TFontCanvas {
    // A positive height is the full cell height and the advance is half of it: 8 gives 4 pixels a
    // character, 16 gives 8.
    TTextCanvas(int w, int h, int height = 8) : TFontCanvas(w, h, height, GDI_TEST_FONT_FACE) {}
};
const std::map<char, COLORREF> Ink = {{'.', White}, {'#', Black}, {'R', Red}};
} // namespace

TEST(Text, TestFontMetricsAndExtents) {
    TTextCanvas canvas(4, 4, 16);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.Dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 12);
    EXPECT_EQ(tm.tmDescent, 4);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32(canvas.Dc, "Hello", 5, &size));
    // Five characters of 8 pixels.
    EXPECT_EQ(size, (SIZE{40, 16}));
    // The extra is added after each character, the last one included: 5 * (8 + 2) = 50. It stays
    // set on the device context, so it goes back to 0 before the next measurement.
    SetTextCharacterExtra(canvas.Dc, 2);
    GetTextExtentPoint32(canvas.Dc, "Hello", 5, &size);
    EXPECT_EQ(size.cx, 50);
    SetTextCharacterExtra(canvas.Dc, 0);
    int fit = 0;
    INT partial[5] = {};
    // Prefix widths are 8, 16, 24, so two characters fit into 20 pixels. The size and the partial
    // widths still cover the whole string, past the point where it stops fitting.
    EXPECT_TRUE(GetTextExtentExPoint(canvas.Dc, "Hello", 5, 20, &fit, partial, &size));
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(partial[4], 40);
    char face[64] = {};
    // The returned length leaves out the terminating null.
    EXPECT_EQ(GetTextFace(canvas.Dc, sizeof(face), face), int(std::strlen(GDI_TEST_FONT_FACE)));
    EXPECT_STREQ(face, GDI_TEST_FONT_FACE);
}

TEST(Text, TextOutAlignmentAndOpaqueBackground) {
    TTextCanvas canvas(10, 8);
    // The pen starts at x = 1, so "a" inks columns 1..3 and "b", one advance of 4 further, columns
    // 5..7.
    TextOut(canvas.Dc, 1, 0, "ab", 2);
    EXPECT_TRUE(MatchesArt(canvas,
                           {"..........", ".###.###..", ".###.###..", ".###.###..", ".###.###..",
                            ".###.###..", "..........", ".........."},
                           Ink));
    // Right/baseline alignment: the text ends at x = 10 and its baseline is at y = 6.
    PatBlt(canvas.Dc, 0, 0, 10, 8, WHITENESS);
    SetTextAlign(canvas.Dc, TA_RIGHT | TA_BASELINE);
    // Opaque mode fills the whole cell, not only the glyph box: x 6..9 and y 0..7, since the cell
    // is 4 wide and its top lies one ascent of 6 above the baseline. Column 9 and rows 0, 6 and 7
    // therefore show the background colour.
    SetBkMode(canvas.Dc, OPAQUE);
    SetBkColor(canvas.Dc, Red);
    TextOut(canvas.Dc, 10, 6, "a", 1);
    EXPECT_TRUE(MatchesArt(canvas,
                           {"......RRRR", "......###R", "......###R", "......###R", "......###R",
                            "......###R", "......RRRR", "......RRRR"},
                           Ink));
}

TEST(Text, ExtTextOutClipsOpaquesAndTakesWidths) {
    TTextCanvas canvas(10, 8);
    SetBkColor(canvas.Dc, Red);
    RECT r{0, 0, 6, 8};
    // The caller's widths replace the font's advances. "b" starts at x = 6 instead of 4, exactly
    // on the exclusive right edge of the rectangle, so clipping removes it completely.
    const INT widths[2] = {6, 4};
    EXPECT_TRUE(ExtTextOut(canvas.Dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "ab", 2, widths));
    EXPECT_TRUE(MatchesArt(canvas,
                           {"RRRRRR....", "###RRR....", "###RRR....", "###RRR....", "###RRR....",
                            "###RRR....", "RRRRRR....", "RRRRRR...."},
                           Ink));
}

TEST(Text, UpdateCurrentPositionMovesAlong) {
    TTextCanvas canvas(20, 8);
    SetTextAlign(canvas.Dc, TA_UPDATECP);
    MoveToEx(canvas.Dc, 2, 0, nullptr);
    // With TA_UPDATECP the coordinates passed here are ignored: drawing starts at the current
    // position, x = 2, and leaves it after three advances, at 2 + 3 * 4 = 14.
    TextOut(canvas.Dc, 0, 0, "abc", 3);
    POINT cp{};
    GetCurrentPositionEx(canvas.Dc, &cp);
    EXPECT_EQ(cp, (POINT{14, 0}));
    EXPECT_EQ(canvas.At(2, 1), Black);
    EXPECT_EQ(canvas.At(1, 1), White);
}

TEST(Text, DrawTextCalcRectWrapsAtSpacesAndBreaksLines) {
    // The canvas may be smaller than the text because DT_CALCRECT measures without drawing.
    TTextCanvas canvas(4, 4);
    struct Case {
        const char* Text;
        UINT Format;
        int Width;
        RECT Expected;
        int Height;
    };
    // At 4 pixels a character, width 22 holds "ab cd" (20) but not "ab cd ef" (32). The rectangle
    // takes the width of the widest line, so it shrinks to 20 or grows to 24 for a word that
    // cannot break. A final line break adds no line of its own, and in single-line mode CR and LF
    // take no width. The default tab stop is eight characters: "b" starts at 32 and ends at 36.
    const Case cases[] = {
        {"abc", DT_SINGLELINE | DT_CALCRECT, 100, {0, 0, 12, 8}, 8},
        {"ab cd ef", DT_WORDBREAK | DT_CALCRECT, 22, {0, 0, 20, 16}, 16},  // "ab cd" / "ef"
        {"ab cd ef", DT_WORDBREAK | DT_CALCRECT, 10, {0, 0, 8, 24}, 24},   // one word per line
        {"abcdef gh", DT_WORDBREAK | DT_CALCRECT, 10, {0, 0, 24, 16}, 16}, // a long word overflows
        {"abcdef", DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT, 10, {0, 0, 8, 24}, 24}, // or breaks
        {"a\r\nbb\nccc", DT_CALCRECT, 100, {0, 0, 12, 24}, 24},
        {"a\r\n", DT_CALCRECT, 100, {0, 0, 4, 8}, 8},
        {"a\n\n", DT_CALCRECT, 100, {0, 0, 4, 16}, 16},
        {"a\r\nbb", DT_SINGLELINE | DT_CALCRECT, 100, {0, 0, 12, 8}, 8},
        {"&File", DT_SINGLELINE | DT_CALCRECT, 100, {0, 0, 16, 8}, 8},
        {"&File", DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT, 100, {0, 0, 20, 8}, 8},
        {"a&&b", DT_SINGLELINE | DT_CALCRECT, 100, {0, 0, 12, 8}, 8},
        {"a\tb", DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT, 100, {0, 0, 36, 8}, 8},
    };
    for (const Case& c : cases) {
        // DT_CALCRECT overwrites the rectangle, so each case starts from a new one.
        RECT r{0, 0, c.Width, 0};
        EXPECT_EQ(DrawText(canvas.Dc, c.Text, -1, &r, c.Format), c.Height) << c.Text;
        EXPECT_EQ(r, c.Expected) << c.Text;
    }
}

TEST(Text, DrawTextEllipsesAndModifyString) {
    TTextCanvas canvas(4, 4);
    struct Case {
        const char* Text;
        UINT Flag;
        int Width;
        const char* Expected;
    };
    // Widths are counted in characters of 4 pixels. 24 holds six: three letters and three dots. 28
    // would hold "ab c...", but DT_WORD_ELLIPSIS cuts back to a whole word and drops the space
    // too. The path form keeps the last component: the first result needs exactly 15 characters,
    // and with room for 14 the backslash before the dots goes as well.
    const Case cases[] = {
        {"abcdefgh", DT_END_ELLIPSIS, 24, "abc..."},
        {"abcdefgh", DT_END_ELLIPSIS, 100, "abcdefgh"},
        {"ab cdefgh", DT_WORD_ELLIPSIS, 28, "ab..."},
        {"c:\\folder\\file.txt", DT_PATH_ELLIPSIS, 4 * 15, "c:\\...\\file.txt"},
        {"c:\\folder\\file.txt", DT_PATH_ELLIPSIS, 4 * 14, "c:...\\file.txt"},
    };
    for (const Case& c : cases) {
        // DT_MODIFYSTRING writes the shortened text back, so the call needs a writable copy and
        // not the literal.
        char buffer[64] = {};
        std::strcpy(buffer, c.Text);
        RECT r{0, 0, c.Width, 8};
        // The string is shortened and written back even though DT_CALCRECT draws nothing.
        DrawText(canvas.Dc, buffer, -1, &r,
                 c.Flag | DT_SINGLELINE | DT_MODIFYSTRING | DT_CALCRECT | DT_NOPREFIX);
        EXPECT_STREQ(buffer, c.Expected) << c.Text;
        EXPECT_LE(r.right, c.Width);
    }
}

TEST(Text, ModifyStringNeverWritesPastTheCallersCharacters) {
    TTextCanvas canvas(4, 4);
    // The array has no terminator and the call is told of two characters only. The rest are
    // guards: two dots replace "a" and "b", and neither a third dot nor a null may land on "c".
    char buffer[8] = {'a', 'b', 'c', 'd', 'X', 'X', 'X', 'X'};
    RECT r{0, 0, 2, 8}; // too narrow for anything: "..." is longer than the two characters given
    DrawText(canvas.Dc, buffer, 2, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
    EXPECT_EQ(std::string(buffer, 8), std::string("..cdXXXX"));
}

TEST(Text, DrawTextAlignmentPrefixUnderlineAndClipping) {
    TTextCanvas canvas(12, 10);
    RECT r{0, 0, 12, 10};
    // Centred both ways: "a" is 4 wide, 8 high -> cell at (4, 1).
    EXPECT_EQ(DrawText(canvas.Dc, "&a", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER), 9);
    // The return value is measured from the rectangle's top: an offset of 1 plus the height of 8
    // gives 9. The underline lies on row 7, one ascent of 6 below the cell's top at 1, and spans
    // the full advance of 4, not just the 3 inked columns.
    EXPECT_TRUE(MatchesArt(canvas,
                           {"............", "............", "....###.....", "....###.....", "....###.....",
                            "....###.....", "....###.....", "....####....", "............", "............"},
                           Ink));
    // Right aligned and clipped by the rectangle.
    PatBlt(canvas.Dc, 0, 0, 12, 10, WHITENESS);
    // "ab" is 8 wide in a rectangle of 6, so only the last inked column of "a" shows, at x = 0,
    // and "b" covers 2..4. The bottom edge at 3 leaves rows 1 and 2 of the boxes.
    RECT narrow{0, 0, 6, 3};
    DrawText(canvas.Dc, "ab", -1, &narrow, DT_SINGLELINE | DT_RIGHT); // starts at x = -2
    EXPECT_TRUE(MatchesArt(canvas, {"............", "#.###.......", "#.###.......", "............"}, Ink));
    // A tab stop every two characters (the tab length sits in bits 8..15 with DT_TABSTOP).
    PatBlt(canvas.Dc, 0, 0, 12, 10, WHITENESS);
    // Two characters make a stop every 8 pixels. "a" ends at 4, so the tab moves "b" to x = 8.
    DrawText(canvas.Dc, "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (2 << 8));
    EXPECT_TRUE(MatchesArt(canvas, {"............", "###.....###."}, Ink));
}

// A caption with two prefixes ("&Feedback &Gain:") underlines only the first prefixed letter, the one
// its accelerator answers to; the second prefix vanishes without a mark.
TEST(Text, DrawTextUnderlinesOnlyTheFirstPrefixedCharacter) {
    TTextCanvas canvas(12, 10);
    RECT r{0, 0, 12, 10};
    DrawText(canvas.Dc, "&a&b", -1, &r, DT_SINGLELINE);
    EXPECT_TRUE(MatchesArt(canvas,
                           {"............", "###.###.....", "###.###.....", "###.###.....", "###.###.....",
                            "###.###.....", "####........", "............", "............", "............"},
                           Ink));
    // "&&" is a plain "&" and leaves the underline to the next prefix.
    PatBlt(canvas.Dc, 0, 0, 12, 10, WHITENESS);
    // The first two ampersands give one visible "&" and the third marks "b", so the underline
    // covers columns 4..7.
    DrawText(canvas.Dc, "&&&b", -1, &r, DT_SINGLELINE);
    EXPECT_TRUE(MatchesArt(canvas,
                           {"............", "###.###.....", "###.###.....", "###.###.....", "###.###.....",
                            "###.###.....", "....####....", "............"},
                           Ink));
}

TEST(Text, DrawTextReturnsZeroForBadArguments) {
    TTextCanvas canvas(4, 4);
    RECT r{0, 0, 4, 4};
    // One argument is bad in each call, so every null is checked on its own.
    EXPECT_EQ(DrawText(canvas.Dc, static_cast<const char*>(nullptr), -1, &r, 0), 0);
    EXPECT_EQ(DrawText(nullptr, "a", -1, &r, 0), 0);
    EXPECT_EQ(DrawText(canvas.Dc, "a", -1, nullptr, 0), 0);
}

TEST(Text, RotatedTextByEscapement) {
    TMemoryCanvas canvas(10, 10);
    LOGFONT lf{};
    lf.lfHeight = 8;
    lf.lfEscapement = 900; // 90 degrees counter-clockwise: the text runs upwards
    std::strcpy(lf.lfFaceName, GDI_TEST_FONT_FACE);
    HFONT font = CreateFontIndirect(&lf);
    SelectObject(canvas.Dc, font);
    SetBkMode(canvas.Dc, TRANSPARENT);
    // The anchor is the cell's top-left corner before turning. Turned, the advance runs up from y
    // = 9 and the cell's height runs to the right from x = 0.
    TextOut(canvas.Dc, 0, 9, "a", 1);
    // The cell (4 wide, 8 high) turned: it spans x 0..7 and y 6..9 (rows upward from the anchor).
    int inked = 0, minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (canvas.At(x, y) == Black) {
                // The limits start outside the canvas, so the first inked pixel replaces all four.
                ++inked;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    EXPECT_EQ(inked, 15); // the 3 x 5 box, turned
    // Width and height change places: the 5 rows of the box become columns and its 3 columns
    // become rows.
    EXPECT_EQ(maxX - minX + 1, 5);
    EXPECT_EQ(maxY - minY + 1, 3);
    EXPECT_GE(minY, 5);
    // A font must not be deleted while it is selected into a device context, so a stock font takes
    // its place first.
    SelectObject(canvas.Dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(Text, InstalledFacesRenderGlyphs) {
    TMemoryCanvas canvas(60, 20);
    LOGFONT lf{};
    // A negative height asks for the character height without internal leading, so the whole cell
    // may be taller than 13 but not shorter.
    lf.lfHeight = -13;
    std::strcpy(lf.lfFaceName, "Tahoma");
    HFONT font = CreateFontIndirect(&lf);
    SelectObject(canvas.Dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.Dc, &tm);
    EXPECT_GE(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SIZE wide{}, narrow{};
    GetTextExtentPoint32(canvas.Dc, "WWW", 3, &wide);
    GetTextExtentPoint32(canvas.Dc, "iii", 3, &narrow);
    EXPECT_GT(wide.cx, narrow.cx); // a proportional face
    TextOut(canvas.Dc, 0, 0, "Hg", 2);
    int dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            dark += GetRValue(canvas.At(x, y)) < 128;
    EXPECT_GT(dark, 10);
    // With the test font everywhere, the same font measures with fixed metrics.
    GdiSetTestFontEverywhere(true);
    // The font handle is still selected and is not selected again: the switch acts on it at once.
    // Height 13 gives an advance of 6, half rounded down, so three characters measure 18.
    GetTextExtentPoint32(canvas.Dc, "WWW", 3, &wide);
    EXPECT_EQ(wide, (SIZE{18, 13}));
    // Left on, the switch would make later tests that use installed faces measure the test font.
    GdiSetTestFontEverywhere(false);
    SelectObject(canvas.Dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(Text, AverageWidthStretchesInstalledFaces) {
    TMemoryCanvas canvas(4, 4);
    LOGFONT lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT natural = CreateFontIndirect(&lf);
    SelectObject(canvas.Dc, natural);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.Dc, &tm);
    SIZE normal{};
    GetTextExtentPoint32(canvas.Dc, "WWWWWWWW", 8, &normal);
    // Width 0 above keeps the face's natural proportions. Asking for twice its average width at
    // the same height should stretch the text sideways only.
    lf.lfWidth = tm.tmAveCharWidth * 2;
    HFONT wide = CreateFontIndirect(&lf);
    SelectObject(canvas.Dc, wide);
    SIZE stretched{};
    GetTextExtentPoint32(canvas.Dc, "WWWWWWWW", 8, &stretched);
    // The ratio has a tolerance because widths are whole pixels and the average character width is
    // itself rounded.
    EXPECT_NEAR(double(stretched.cx) / normal.cx, 2.0, 0.25);
    EXPECT_EQ(stretched.cy, normal.cy);
    SelectObject(canvas.Dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(natural);
    DeleteObject(wide);
}

// Smooth glyphs drawn through a clip that cuts the line anywhere, glyphs included, give the very pixels of
// the line drawn whole inside the clip, and leave the rest as it was: only the stretch of the line that
// shows is laid down, and its edges fall inside glyphs.
TEST(Text, SmoothTextThroughAClipIsTheWholeLinesPixels) {
    const char* text = "Waveform Mode  Zoom To Selection";
    TFontCanvas whole(260, 24, -15, "DejaVu Sans");
    SetBkMode(whole.Dc, TRANSPARENT);
    SetTextColor(whole.Dc, RGB(20, 60, 140));
    TextOut(whole.Dc, 3, 2, text, int(std::strlen(text)));
    int smooth = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 260; ++x) {
            const COLORREF c = whole.At(x, y);
            // A pixel that is neither background nor text colour is a blended glyph edge. Without
            // enough of them the comparison below would prove nothing about smooth text.
            smooth += c != White && c != RGB(20, 60, 140);
        }
    ASSERT_GT(smooth, 50) << "the face draws with smooth edges";
    for (const int left : {0, 1, 7, 37, 101, 150}) {
        // The clip is 13 to 17 pixels wide, varying with the start: 37 gives 37 + 13 + 2 = 52. The
        // starts 0 and 1 lie before the text, which begins at x = 3.
        const int right = left + 13 + left % 5;
        TFontCanvas clipped(260, 24, -15, "DejaVu Sans");
        SetBkMode(clipped.Dc, TRANSPARENT);
        SetTextColor(clipped.Dc, RGB(20, 60, 140));
        // The right edge is exclusive, which is why the comparison below takes x < right as
        // inside.
        IntersectClipRect(clipped.Dc, left, 0, right, 24);
        TextOut(clipped.Dc, 3, 2, text, int(std::strlen(text)));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 260; ++x)
                ASSERT_EQ(clipped.At(x, y), x >= left && x < right ? whole.At(x, y) : White)
                    << x << ", " << y << " in " << left << ".." << right;
    }
}

// Ink after long stretches without any, wherever the line starts: every box of the test font's two glyphs
// is inked whole, and nothing else.
TEST(Text, InkAfterLongEmptyStretchesIsAllDrawn) {
    for (int spaces = 1; spaces <= 6; ++spaces)
        for (int x = 0; x < 8; ++x) {
            // The width leaves room for the longest case: x = 7 with six spaces puts "b" at 35,
            // its ink ending at 37.
            TTextCanvas canvas(64, 8);
            const std::string text = "a" + std::string(std::size_t(spaces), ' ') + "b";
            TextOut(canvas.Dc, x, 0, text.c_str(), int(text.size()));
            // "a" and each space advance by 4: from x = 5 with three spaces, "b" starts at 5 + 4 *
            // 4 = 21.
            const int second = x + 4 * (spaces + 1);
            for (int py = 0; py < 8; ++py)
                for (int px = 0; px < 64; ++px) {
                    // Each box covers three columns from its pen position and rows 1..5. Checking
                    // every pixel of the canvas catches stray ink as well as lost ink.
                    const bool inBox =
                        py >= 1 && py <= 5 && ((px >= x && px < x + 3) || (px >= second && px < second + 3));
                    ASSERT_EQ(canvas.At(px, py), inBox ? Black : White)
                        << px << ", " << py << " with " << spaces << " spaces from " << x;
                }
        }
}
