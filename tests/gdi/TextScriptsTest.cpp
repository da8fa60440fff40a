// Text in other scripts with the installed faces: characters the user-interface face lacks (Chinese,
// Japanese, Korean) drawn by a fallback face and measured as drawn, Hebrew and Arabic laid out right to
// left, Arabic joined. Pictures of each case go to build/test-output/text-scripts.
#include "FaceCanvas.h"
#include "HarfBuzzReference.h"

#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiTextLayout.h"

#include <string>
#include <vector>

using namespace gdi_test;

namespace {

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
        ASSERT_NO_FATAL_FAILURE(canvas.ExpectMeasuresAlike(name));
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

// An Arabic word beside a Hebrew one shares a right-to-left run with it, yet each is shaped in its own
// script: the Arabic letters join, and each word's glyphs are those the shaping library gives for the
// word alone. The word later in the text shows to the left, as the bidirectional order puts it.
TEST(TextScripts, ArabicBesideHebrewIsShapedInItsOwnScript) {
    const std::u32string hebrew = U"\u05E2\u05D1\u05E8\u05D9\u05EA";             // עברית
    const std::u32string arabic = U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629"; // العربية
    struct TCase {
        const char* Name;
        std::u32string Text;
    };
    const TCase cases[] = {{"hebrew-then-arabic", hebrew + U" " + arabic + U".wav"},
                           {"arabic-then-hebrew", arabic + U" " + hebrew + U".wav"},
                           {"hebrew-and-arabic-in-latin", U"ab " + hebrew + U" " + arabic + U" cd"}};
    const std::string file = InstalledFontFile("DejaVu Sans");
    ASSERT_FALSE(file.empty());
    LOGFONT lf{};
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "Tahoma");
    const std::shared_ptr<TFontFace> face = GdiResolveFontFace(lf);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const gdi_text::TComplexLayout layout = gdi_text::LayOutComplex(*face, c.Text.data(), c.Text.size());
        struct TWord {
            const std::u32string& Letters;
            hb_script_t Script;
        };
        // Where each word's first glyph stands among the glyphs from left to right.
        std::vector<std::size_t> firstShown;
        for (const TWord& word : {TWord{hebrew, HB_SCRIPT_HEBREW}, TWord{arabic, HB_SCRIPT_ARABIC}}) {
            const int start = int(c.Text.find(word.Letters)), end = start + int(word.Letters.size());
            const std::vector<TReferenceGlyph> expected =
                ShapeAlone(file, word.Letters, true, word.Script, 16);
            std::vector<TReferenceGlyph> ours;
            firstShown.push_back(layout.Glyphs.size());
            for (std::size_t g = 0; g < layout.Glyphs.size(); ++g) {
                const TShapedGlyph& glyph = layout.Glyphs[g];
                if (glyph.Cluster < start || glyph.Cluster >= end) continue;
                firstShown.back() = std::min(firstShown.back(), g);
                ours.push_back(
                    {glyph.Id, glyph.Cluster - start, glyph.Advance, glyph.XOffset, glyph.YOffset});
            }
            ASSERT_EQ(ours.size(), expected.size());
            for (std::size_t g = 0; g < ours.size(); ++g) {
                SCOPED_TRACE(g);
                EXPECT_EQ(ours[g].Id, expected[g].Id);
                EXPECT_EQ(ours[g].Cluster, expected[g].Cluster);
                EXPECT_NEAR(ours[g].Advance, expected[g].Advance, 64);
                EXPECT_NEAR(ours[g].XOffset, expected[g].XOffset, 64);
                EXPECT_NEAR(ours[g].YOffset, expected[g].YOffset, 64);
            }
        }
        const bool hebrewFirstInText = c.Text.find(hebrew) < c.Text.find(arabic);
        EXPECT_EQ(firstShown[1] < firstShown[0], hebrewFirstInText);
        TFaceCanvas canvas(200, 24);
        std::string utf8;
        for (char32_t ch : c.Text) {
            if (ch < 0x80) {
                utf8 += char(ch);
            } else {
                utf8 += char(0xC0 | (ch >> 6));
                utf8 += char(0x80 | (ch & 0x3F));
            }
        }
        canvas.Out(0, utf8);
        canvas.Save(c.Name);
    }

    // Drawn, the Arabic word at the left end of "<Hebrew> <Arabic>.wav" is the word as it draws alone.
    const std::string hebrewName = "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA";
    const std::string arabicName = "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9";
    TFaceCanvas mixed(200, 24), alone(200, 24);
    mixed.Out(0, hebrewName + " " + arabicName + ".wav");
    alone.Out(0, arabicName);
    const int width = alone.Width(arabicName);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(mixed.At(x, y), alone.At(x, y)) << x << "," << y;
}

// The fixed-metric test font stays as it is: every character a box of the same advance, whatever the
// script, so that layouts with it can be asserted.
TEST(TextScripts, TheTestFontKeepsItsFixedMetrics) {
    TFaceCanvas canvas(200, 24, 16, GDI_TEST_FONT_FACE);
    const std::string texts[] = {"\xE4\xB8\xAD\xE6\x96\x87", "\xD7\xA9\xD7\x9C", "\xD9\x85\xD8\xB1", "ab"};
    for (const std::string& text : texts)
        EXPECT_EQ(canvas.Width(text), 16) << text; // two characters of 8 pixels
}
