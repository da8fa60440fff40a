// Text in other scripts with the installed faces: characters the user-interface face lacks (Chinese,
// Japanese, Korean) drawn by a fallback face and measured as drawn, Hebrew and Arabic laid out right to
// left, Arabic joined. Pictures of each case go to build/test-output/text-scripts.
#include "GdiTestUtil.h"

#include "platform/gdi/Surface.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace gdi_test;

namespace {

// A canvas with the program's usual face (Tahoma, found as an installed family) at a given em height.
struct TFaceCanvas : TMemoryCanvas {
    TFaceCanvas(int w, int h, int em = 16, const char* face = "Tahoma") : TMemoryCanvas(w, h) {
        LOGFONT lf{};
        lf.lfHeight = -em;
        std::strcpy(lf.lfFaceName, face);
        Font = CreateFontIndirect(&lf);
        OldFont = SelectObject(Dc, Font);
        SetBkMode(Dc, TRANSPARENT);
    }
    ~TFaceCanvas() {
        SelectObject(Dc, OldFont);
        DeleteObject(Font);
    }
    int Width(const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32(Dc, text.c_str(), int(text.size()), &size);
        return size.cx;
    }
    void Out(int x, const std::string& text) { TextOut(Dc, x, 2, text.c_str(), int(text.size())); }
    // The canvas's pixels, to compare two drawings.
    std::vector<COLORREF> Pixels() {
        std::vector<COLORREF> all;
        for (int y = 0; y < Surface().Height(); ++y)
            for (int x = 0; x < Surface().Width(); ++x)
                all.push_back(At(x, y));
        return all;
    }
    int InkColumns(int from, int to) {
        int columns = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < Surface().Height(); ++y)
                if (GetRValue(At(x, y)) < 160) {
                    ++columns;
                    break;
                }
        return columns;
    }
    // The rightmost column with ink, -1 for none.
    int LastInkColumn() {
        for (int x = Surface().Width() - 1; x >= 0; --x)
            for (int y = 0; y < Surface().Height(); ++y)
                if (GetRValue(At(x, y)) < 200) return x;
        return -1;
    }
    void Save(const std::string& name) {
        const std::string folder = std::string(OlvaTestOutputPath()) + "/text-scripts";
        std::filesystem::create_directories(folder);
        SaveSurfaceToPng(Surface(), folder + "/" + name + ".png");
    }
    HFONT Font;
    HGDIOBJ OldFont;
};

// A character no installed font has (the last private-use code point of the last plane): every face draws
// its missing-glyph box for it.
const std::string Missing = "\xF4\x8F\xBF\xBD";

std::vector<COLORREF> Drawn(const std::string& text, int width = 80) {
    TFaceCanvas canvas(width, 24);
    canvas.Out(0, text);
    return canvas.Pixels();
}

} // namespace

// Each character is one the user-interface face lacks: it is drawn by a fallback face, not as the
// missing-glyph box, and measures as wide as it draws.
TEST(TextScripts, CharactersTheFaceLacksAreDrawnByAFallbackFace) {
    struct TCase {
        const char* Name;
        std::string Text;
    };
    const TCase cases[] = {{"chinese", "\xE4\xB8\xAD"},  // 中
                           {"japanese", "\xE3\x81\x8B"}, // か
                           {"korean", "\xED\x95\x9C"},   // 한
                           {"kanji", "\xE6\x97\xA5"}};   // 日
    const std::vector<COLORREF> box = Drawn(Missing);
    std::vector<std::vector<COLORREF>> seen;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFaceCanvas canvas(80, 24);
        canvas.Out(0, c.Text);
        canvas.Save(std::string("fallback-") + c.Name);
        const std::vector<COLORREF> pixels = canvas.Pixels();
        EXPECT_NE(pixels, box) << "drawn as the missing-glyph box";
        for (const auto& other : seen)
            EXPECT_NE(pixels, other) << "two characters drew the same glyph";
        seen.push_back(pixels);
        // An ideograph or syllable is about an em wide, and its ink stays within what it measures.
        const int width = canvas.Width(c.Text);
        EXPECT_GE(width, 12);
        EXPECT_LE(width, 20);
        EXPECT_LT(canvas.LastInkColumn(), width + 1);
        EXPECT_GE(canvas.InkColumns(0, width), width / 2);
    }
}

// A name of several scripts measures the same through every measuring call, and a shortened line's ink
// never passes its rectangle.
TEST(TextScripts, MixedNamesMeasureAsTheyDraw) {
    const std::string names[] = {
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E recording.wav",                // 日本語 recording.wav
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D world.mp3",                        // שלום world.mp3
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xE4\xB8\xAD\xE6\x96\x87", // مرحبا 中文
        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 Track 01"};                    // 한국어 Track 01
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TFaceCanvas canvas(400, 24);
        const int width = canvas.Width(name);
        EXPECT_GT(width, 0);
        // The widths of every prefix end where the whole text ends.
        std::vector<INT> partial(name.size());
        INT fit = 0;
        SIZE size{};
        ASSERT_TRUE(GetTextExtentExPoint(canvas.Dc, name.c_str(), int(name.size()), width, &fit,
                                         partial.data(), &size));
        EXPECT_EQ(size.cx, width);
        EXPECT_EQ(partial.back(), width);
        EXPECT_EQ(fit, int(name.size()));
        RECT calc{0, 0, 1000, 100};
        DrawText(canvas.Dc, name.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        EXPECT_EQ(calc.right, width);
        // Drawn whole, its ink stays within its width.
        canvas.Out(0, name);
        EXPECT_LE(canvas.LastInkColumn(), width);
        // Shortened with an ellipsis into half its width, nothing shows past the rectangle.
        TFaceCanvas cut(400, 24);
        RECT half{0, 0, width / 2, 24};
        DrawText(cut.Dc, name.c_str(), -1, &half, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP);
        EXPECT_LE(cut.LastInkColumn(), width / 2);
        EXPECT_GT(cut.InkColumns(0, width / 2), width / 8);
    }
}

// Hebrew reads from right to left: the first letter of a word shows at its right end, and a Hebrew word
// inside Latin text turns around inside it while the Latin words keep their places.
TEST(TextScripts, HebrewRunsShowRightToLeft) {
    const std::string alef = "\xD7\x90", bet = "\xD7\x91", gimel = "\xD7\x92";
    const std::string word = alef + bet + gimel;
    TFaceCanvas whole(120, 24);
    whole.Out(0, word);
    whole.Save("hebrew-word");
    // The same letters put one by one, the last one leftmost.
    TFaceCanvas rightToLeft(120, 24), leftToRight(120, 24);
    int pen = 0;
    for (const std::string& letter : {gimel, bet, alef}) {
        rightToLeft.Out(pen, letter);
        pen += rightToLeft.Width(letter);
    }
    pen = 0;
    for (const std::string& letter : {alef, bet, gimel}) {
        leftToRight.Out(pen, letter);
        pen += leftToRight.Width(letter);
    }
    EXPECT_EQ(whole.Width(word), pen);
    EXPECT_EQ(whole.Pixels(), rightToLeft.Pixels());
    EXPECT_NE(whole.Pixels(), leftToRight.Pixels());

    // Inside Latin text: "ab <word> cd" shows as "ab ", the word turned around, " cd".
    TFaceCanvas mixed(160, 24), pieces(160, 24);
    mixed.Out(0, "ab " + word + " cd");
    pen = 0;
    pieces.Out(pen, "ab ");
    pen += pieces.Width("ab ");
    for (const std::string& letter : {gimel, bet, alef}) {
        pieces.Out(pen, letter);
        pen += pieces.Width(letter);
    }
    pieces.Out(pen, " cd");
    EXPECT_EQ(mixed.Pixels(), pieces.Pixels());
    mixed.Save("hebrew-in-latin");

    // DrawText lays out the line the same way.
    TFaceCanvas drawn(160, 24);
    RECT r{0, 2, 160, 26};
    const std::string line = "ab " + word + " cd";
    DrawText(drawn.Dc, line.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(drawn.Pixels(), mixed.Pixels());
}

// Arabic letters join: a word is not its letters' isolated forms side by side, and it still reads from
// right to left.
TEST(TextScripts, ArabicLettersJoin) {
    const std::string beh = "\xD8\xA8", seen = "\xD8\xB3", meem = "\xD9\x85";
    const std::string word = beh + seen + meem; // بسم
    TFaceCanvas joined(120, 24), isolated(120, 24), box(120, 24);
    joined.Out(0, word);
    joined.Save("arabic-word");
    int pen = 0;
    for (const std::string& letter : {meem, seen, beh}) {
        isolated.Out(pen, letter);
        pen += isolated.Width(letter);
    }
    isolated.Save("arabic-isolated-letters");
    EXPECT_NE(joined.Pixels(), isolated.Pixels());
    // Joined forms are narrower than the isolated ones, and nothing is a missing-glyph box.
    EXPECT_LT(joined.Width(word), pen);
    box.Out(0, Missing + Missing + Missing);
    EXPECT_NE(joined.Pixels(), box.Pixels());
    // The first letter, beh, is at the right end: the word's right part is drawn, its left end carries
    // the last letter.
    const int width = joined.Width(word);
    EXPECT_GT(joined.InkColumns(width * 3 / 4, width), 0);
    EXPECT_GT(joined.InkColumns(0, width / 4), 0);
}

// The fixed-metric test font stays as it is: every character a box of the same advance, whatever the
// script, so that layouts with it can be asserted.
TEST(TextScripts, TheTestFontKeepsItsFixedMetrics) {
    TFaceCanvas canvas(200, 24, 16, GDI_TEST_FONT_FACE);
    const std::string texts[] = {"\xE4\xB8\xAD\xE6\x96\x87", "\xD7\xA9\xD7\x9C", "\xD9\x85\xD8\xB1", "ab"};
    for (const std::string& text : texts)
        EXPECT_EQ(canvas.Width(text), 16) << text; // two characters of 8 pixels
}
