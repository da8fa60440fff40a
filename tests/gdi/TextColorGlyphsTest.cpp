// Colour glyphs (emoji) with the installed colour font: drawn in their own colours at the line's size,
// measured as drawn, their sequences (a selector, a skin tone, a keycap, a flag, a family joined by
// joiners) formed as the shaping library forms them, and without a colour font shown as before. Pictures
// go to build/test-output/text-color.
#include "FaceCanvas.h"
#include "HarfBuzzReference.h"

#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiGlyphCache.h"
#include "platform/gdi/GdiTextLayout.h"
#include "platform/gdi/GdiTextRender.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace gdi_test;

namespace text_color_test {

const std::string Note = "\xF0\x9F\x8E\xB5";  // 🎵 U+1F3B5
const std::string Apple = "\xF0\x9F\x8D\x8E"; // 🍎 U+1F34E, red
const std::string Heart = "\xE2\x9D\xA4";     // ❤ U+2764, a text character by default
const std::string Selector = "\xEF\xB8\x8F";  // U+FE0F, the emoji presentation selector
const std::string Joiner = "\xE2\x80\x8D";    // U+200D
const std::string Man = "\xF0\x9F\x91\xA8", Woman = "\xF0\x9F\x91\xA9", Girl = "\xF0\x9F\x91\xA7";
const std::string Missing = "\xF4\x8F\xBF\xBD"; // no installed font has it

// A pixel in a colour of its own: text drawn in black or grey on white gives only greys.
bool IsColored(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return std::max({r, g, b}) - std::min({r, g, b}) > 24;
}

int InkPixels(TMemoryCanvas& canvas, COLORREF ground = White) {
    int count = 0;
    for (int y = 0; y < canvas.Surface().Height(); ++y)
        for (int x = 0; x < canvas.Surface().Width(); ++x)
            count += canvas.At(x, y) != ground ? 1 : 0;
    return count;
}

int ColoredPixels(TMemoryCanvas& canvas, int left, int right) {
    int count = 0;
    for (int y = 0; y < canvas.Surface().Height(); ++y)
        for (int x = std::max(0, left); x < std::min(right, canvas.Surface().Width()); ++x)
            count += IsColored(canvas.At(x, y)) ? 1 : 0;
    return count;
}

// The box of the pixels other than `ground`: {left, top, right, bottom}, right and bottom past the ink.
RECT InkBox(TMemoryCanvas& canvas, COLORREF ground = White) {
    RECT box{INT_MAX, INT_MAX, -1, -1};
    for (int y = 0; y < canvas.Surface().Height(); ++y)
        for (int x = 0; x < canvas.Surface().Width(); ++x)
            if (canvas.At(x, y) != ground) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

std::u32string Utf32(const std::string& text) {
    const gdi_text::TCharRun run = gdi_text::Decode(text.c_str(), int(text.size()));
    return std::u32string(run.Chars.begin(), run.Chars.end());
}

std::shared_ptr<TFontFace> UiFace(int em) {
    LOGFONT lf{};
    lf.lfHeight = -em;
    std::strcpy(lf.lfFaceName, "Tahoma");
    return GdiResolveFontFace(lf);
}

// The colour font the tests expect installed (the project's dependencies install it).
std::string ColorFontFile() {
    const std::string file = InstalledColorFontFile(U'\U0001F3B5');
    EXPECT_FALSE(file.empty()) << "no colour emoji font is installed (scripts/install-deps installs one)";
    return file;
}

// What the faults of an emoji drawn with fontconfig told to pass colour fonts over are: 0 when it shows
// as text without colour, and a selector after a letter shows nothing.
int FaultsWithoutColourFonts(const std::string& config) {
    ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
    int faults = 0;
    if (!InstalledColorFontFile(U'\U0001F3B5').empty()) faults |= 1;
    TFaceCanvas emoji(60, 24), letter(60, 24), letterWithSelector(60, 24);
    emoji.Out(0, Note + Selector);
    emoji.Save("emoji-without-color-font", "text-color");
    if (ColoredPixels(emoji, 0, 60) != 0) faults |= 2;
    if (InkBox(emoji).right <= 0) faults |= 4;
    letter.Out(0, "a");
    letterWithSelector.Out(0, "a" + Selector);
    if (letter.Pixels() != letterWithSelector.Pixels()) faults |= 8;
    return faults;
}

// A file name that starts with an emoji shows the emoji's picture in its colours, about an em and a
// quarter wide, inside the line's height and its own advance; the rest of the name follows where that
// advance ends, at every size.
TEST(TextColorGlyphs, AnEmojiInANameDrawsInItsColours) {
    ASSERT_FALSE(ColorFontFile().empty());
    for (int em : {11, 13, 16, 24, 40}) {
        SCOPED_TRACE(em);
        const int height = em * 2;
        TFaceCanvas name(20 * em, height, em), emoji(20 * em, height, em), rest(20 * em, height, em),
            box(20 * em, height, em);
        name.Out(0, Note + " demo.wav");
        name.Save("emoji-name-" + std::to_string(em), "text-color");
        emoji.Out(0, Note);
        const int advance = emoji.Width(Note);
        EXPECT_GE(advance, em);
        EXPECT_LE(advance, em * 3 / 2);
        // The picture: many pixels of colour, all within its advance and the line.
        TEXTMETRIC tm{};
        GetTextMetrics(emoji.Dc, &tm);
        const RECT ink = InkBox(emoji);
        // (The note is slate blue: the pixels of its thinner parts are mixed with the ground.)
        EXPECT_GE(InkPixels(emoji), advance * advance / 4);
        EXPECT_GE(ColoredPixels(emoji, 0, advance), advance * advance / 8);
        EXPECT_GE(ink.left, 0);
        EXPECT_LE(ink.right, advance);
        EXPECT_GE(ink.top, 2);
        EXPECT_LE(ink.bottom, 2 + tm.tmHeight);
        // Filling most of the line's height, not a dot in it.
        EXPECT_GE(ink.bottom - ink.top, tm.tmHeight * 3 / 4);
        // Not the missing-glyph box.
        box.Out(0, Missing);
        EXPECT_NE(emoji.Pixels(), box.Pixels());
        // The rest of the name stands where the emoji's advance ends.
        rest.Out(advance, " demo.wav");
        for (int y = 0; y < height; ++y)
            for (int x = advance; x < 20 * em; ++x)
                ASSERT_EQ(name.At(x, y), rest.At(x, y)) << x << "," << y;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < advance; ++x)
                ASSERT_EQ(name.At(x, y), emoji.At(x, y)) << x << "," << y;
    }
}

// Names with emoji measure as they draw through every measuring call (carets in fields, DrawText's
// computed rectangle, its ellipsis), and a shortened one shows nothing past its rectangle.
TEST(TextColorGlyphs, NamesWithEmojiMeasureAsTheyDraw) {
    ASSERT_FALSE(ColorFontFile().empty());
    const std::string names[] = {Note + " demo.wav", "demo " + Note + Note + ".mp3",
                                 Heart + Selector + " love.ogg",
                                 Man + Joiner + Woman + Joiner + Girl + " family.wav",
                                 "\xD7\xA9\xD7\x99\xD7\xA8 " + Note + ".wav"}; // שיר 🎵.wav
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TFaceCanvas canvas(400, 24);
        const int width = canvas.Width(name);
        ASSERT_NO_FATAL_FAILURE(canvas.ExpectMeasuresAlike(name));
        canvas.Out(0, name);
        EXPECT_LE(InkBox(canvas).right, width);
        TFaceCanvas cut(400, 24);
        RECT half{0, 0, width / 2, 24};
        DrawText(cut.Dc, name.c_str(), -1, &half, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP);
        EXPECT_LE(InkBox(cut).right, width / 2);
    }
}

// An emoji keeps its colours in text of any colour, grey disabled text and selected text on its
// highlight alike; a face drawn without smoothing gives it hard edges (no pixel mixed with what lies
// under it), and a monochrome bitmap, which has no colours, takes its shape in the text colour.
TEST(TextColorGlyphs, EmojiKeepTheirColoursInTextOfAnyColour) {
    ASSERT_FALSE(ColorFontFile().empty());
    TFaceCanvas black(40, 24), grey(40, 24), selected(40, 24);
    black.Out(0, Apple);
    SetTextColor(grey.Dc, RGB(128, 128, 128));
    grey.Out(0, Apple);
    EXPECT_EQ(black.Pixels(), grey.Pixels());
    const COLORREF highlight = RGB(0, 120, 215);
    SetBkMode(selected.Dc, OPAQUE);
    SetBkColor(selected.Dc, highlight);
    SetTextColor(selected.Dc, White);
    selected.Out(0, Apple);
    selected.Save("emoji-selected", "text-color");
    // Where the picture is solid the same pixels show on either ground; the rest of the cell is the
    // highlight.
    const int advance = black.Width(Apple);
    TEXTMETRIC tm{};
    GetTextMetrics(black.Dc, &tm);
    int same = 0, solid = 0;
    for (int y = 2; y < 2 + tm.tmHeight; ++y)
        for (int x = 0; x < advance; ++x) {
            if (black.At(x, y) == White) {
                EXPECT_NE(selected.At(x, y), White);
                continue;
            }
            if (!IsColored(black.At(x, y))) continue;
            ++solid;
            same += black.At(x, y) == selected.At(x, y) ? 1 : 0;
        }
    EXPECT_GE(solid, advance * advance / 4);
    EXPECT_GE(same, solid / 2);

    // Without smoothing: every pixel is the ground or the same on a white and a black ground.
    auto hardCanvas = [](COLORREF ground) {
        auto canvas = std::make_unique<TMemoryCanvas>(40, 24, ground);
        LOGFONT lf{};
        lf.lfHeight = -16;
        lf.lfQuality = NONANTIALIASED_QUALITY;
        std::strcpy(lf.lfFaceName, "Tahoma");
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(canvas->Dc, font);
        SetBkMode(canvas->Dc, TRANSPARENT);
        TextOut(canvas->Dc, 0, 2, Apple.c_str(), int(Apple.size()));
        SelectObject(canvas->Dc, old);
        DeleteObject(font);
        return canvas;
    };
    auto onWhite = hardCanvas(White), onBlack = hardCanvas(Black);
    int drawn = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            const COLORREF w = onWhite->At(x, y), b = onBlack->At(x, y);
            if (w == White && b == Black) continue;
            ++drawn;
            EXPECT_EQ(w, b) << x << "," << y;
        }
    EXPECT_GT(drawn, advance * advance / 4);

    // A monochrome bitmap: the emoji's shape in the text colour.
    TMemoryCanvas mono(40, 24, White, 1);
    LOGFONT lf{};
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "Tahoma");
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(mono.Dc, font);
    SetBkMode(mono.Dc, TRANSPARENT);
    TextOut(mono.Dc, 0, 2, Apple.c_str(), int(Apple.size()));
    SelectObject(mono.Dc, old);
    DeleteObject(font);
    int blackPixels = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            blackPixels += mono.At(x, y) == Black ? 1 : 0;
    EXPECT_GT(blackPixels, advance * advance / 4);
}

// Emoji sequences come out as the colour font forms them: each is the glyphs the shaping library gives
// for it with that font (one picture for a family joined by joiners, a keycap, a flag, a skin tone, a
// heart the selector asks in colour), drawn in colour an emoji wide. A selector after a letter shows
// nothing, and a heart without one stays the text character of the user-interface face.
TEST(TextColorGlyphs, SequencesFormAsTheColourFontFormsThem) {
    const std::string colorFont = ColorFontFile();
    ASSERT_FALSE(colorFont.empty());
    struct TCase {
        const char* Name;
        std::string Text;
        std::size_t Pictures; // glyphs that move the pen (a selector the font lacks stays, invisible)
    };
    const TCase cases[] = {
        {"heart", Heart + Selector, 1},
        {"keycap", "1" + Selector + "\xE2\x83\xA3", 1},
        {"family", Man + Joiner + Woman + Joiner + Girl, 1},
        {"flag", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1},      // regional indicators D and E
        {"skin-tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1}, // thumbs up, medium skin tone
        {"note-with-selector", Note + Selector, 1},
    };
    const auto face = UiFace(16);
    TFaceCanvas one(60, 24);
    const int emojiWidth = one.Width(Note);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::u32string text = Utf32(c.Text);
        ASSERT_TRUE(gdi_text::NeedsComplexLayout(text.data(), text.size()));
        const gdi_text::TComplexLayout layout = gdi_text::LayOutComplex(*face, text.data(), text.size());
        const std::vector<TReferenceGlyph> expected =
            ShapeAlone(colorFont, text, false, HB_SCRIPT_COMMON, 16);
        ASSERT_EQ(layout.Glyphs.size(), expected.size());
        std::size_t pictures = 0;
        for (std::size_t g = 0; g < expected.size(); ++g) {
            EXPECT_EQ(layout.Glyphs[g].Id, expected[g].Id);
            EXPECT_EQ(layout.Glyphs[g].Cluster, expected[g].Cluster);
            if (expected[g].Advance == 0) continue;
            ++pictures;
            EXPECT_TRUE(layout.Glyphs[g].Face->GlyphById(layout.Glyphs[g].Id).InColor());
        }
        EXPECT_EQ(pictures, c.Pictures);
        TFaceCanvas canvas(60, 24);
        canvas.Out(0, c.Text);
        canvas.Save(std::string("sequence-") + c.Name, "text-color");
        EXPECT_NEAR(canvas.Width(c.Text), emojiWidth, 1);
        EXPECT_GE(InkPixels(canvas), emojiWidth * emojiWidth / 4);
        EXPECT_LE(InkBox(canvas).right, canvas.Width(c.Text));
    }

    TFaceCanvas letter(60, 24), letterWithSelector(60, 24), heart(60, 24);
    letter.Out(0, "a");
    letterWithSelector.Out(0, "a" + Selector);
    EXPECT_EQ(letter.Pixels(), letterWithSelector.Pixels());
    EXPECT_EQ(letter.Width("a"), letterWithSelector.Width("a" + Selector));
    heart.Out(0, Heart);
    EXPECT_EQ(ColoredPixels(heart, 0, 60), 0);
    EXPECT_GT(InkBox(heart).right, 0);
}

// Characters shown as emoji where nothing asks otherwise (😀..🙀, ⚡) come from the colour font first,
// though the text face has outlines of them, alone and amid text laid out as a whole (Hebrew beside
// them); so does a text character the selector asks in colour (☀ with U+FE0F). The text presentation
// selector (U+FE0E) keeps the text face's outline.
TEST(TextColorGlyphs, EmojiTheTextFaceAlsoHasComeFromTheColourFont) {
    ASSERT_FALSE(ColorFontFile().empty());
    const std::string grinning = "\xF0\x9F\x98\x80", weary = "\xF0\x9F\x99\x80"; // 😀 🙀
    const std::string lightning = "\xE2\x9A\xA1", sun = "\xE2\x98\x80";          // ⚡ ☀
    const std::string hebrew = "\xD7\xA9";
    ASSERT_FALSE(InstalledColorFontFile(U'\U0001F600').empty());
    struct TCase {
        const char* Name;
        std::string Text;
        bool Colour;
    };
    const TCase cases[] = {
        {"grinning", grinning, true},
        {"weary-cat", weary, true},
        {"lightning", lightning, true},
        {"sun-with-selector", sun + Selector, true},
        {"grinning-amid-hebrew", hebrew + grinning + hebrew, true},
        {"lightning-as-text", lightning + "\xEF\xB8\x8E", false},
        {"sun", sun, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFaceCanvas canvas(80, 24);
        canvas.Out(0, c.Text);
        canvas.Save(std::string("presentation-") + c.Name, "text-color");
        EXPECT_GT(InkPixels(canvas), 0);
        if (c.Colour)
            EXPECT_GE(ColoredPixels(canvas, 0, 80), 16);
        else
            EXPECT_EQ(ColoredPixels(canvas, 0, 80), 0);
    }
}

// The colour font chosen as a text's font itself (it is a family the font lists offer) has the metrics
// of a font of its size, measures its glyphs at that size, spaces as well as pictures, and draws them.
TEST(TextColorGlyphs, TheColourFontChosenAsTheFontMeasuresAtItsSize) {
    ASSERT_FALSE(ColorFontFile().empty());
    TFaceCanvas canvas(200, 40, 16, "Noto Color Emoji");
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.Dc, &tm));
    EXPECT_GE(tm.tmAscent, 12);
    EXPECT_LE(tm.tmAscent, 20);
    EXPECT_GE(tm.tmDescent, 2);
    EXPECT_LE(tm.tmDescent, 8);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    for (const std::string& text : {Note, std::string(" "), Apple + " " + Note}) {
        SCOPED_TRACE(text);
        const int width = canvas.Width(text);
        EXPECT_GT(width, 0);
        EXPECT_LE(width, int(Utf32(text).size()) * 16 * 3 / 2);
    }
    canvas.Out(0, Apple + " " + Note);
    canvas.Save("color-font-as-the-font", "text-color");
    EXPECT_GE(ColoredPixels(canvas, 0, 200), 50);
    EXPECT_LE(InkBox(canvas).right, canvas.Width(Apple + " " + Note));
}

// Without a colour font (fontconfig told to pass it over, in a process of its own) emoji show as they did
// before: drawn by whatever face has them, else the missing-glyph box, never in colour; and a selector
// still shows nothing.
TEST(TextColorGlyphs, WithoutAColourFontEmojiShowAsBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string config = std::string(OlvaTestOutputPath()) + "/text-color/no-color-fonts.conf";
    std::filesystem::create_directories(std::string(OlvaTestOutputPath()) + "/text-color");
    std::ofstream(config)
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
           "<fontconfig>\n  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
           "  <selectfont><rejectfont><pattern><patelt name=\"color\"><bool>true</bool>"
           "</patelt></pattern></rejectfont></selectfont>\n</fontconfig>\n";
    EXPECT_EXIT(std::exit(FaultsWithoutColourFonts(config)), ::testing::ExitedWithCode(0), "");
}

// The colour glyphs a face keeps stay within their budget of bytes, the ones used last kept.
TEST(TextColorGlyphs, TheColourGlyphCacheKeepsToItsBudget) {
    auto glyph = [](int side) {
        TGlyph g;
        g.Width = g.Height = side;
        g.Color.assign(std::size_t(side) * side, 0xFF0000FFu);
        g.Coverage.assign(std::size_t(side) * side, 255);
        return g;
    };
    const std::size_t one = TBoundedGlyphCache::BytesOf(glyph(20));
    TBoundedGlyphCache cache(one * 10);
    for (std::uint32_t id = 0; id < 10; ++id)
        cache.Add(id, glyph(20));
    EXPECT_EQ(cache.Count(), 10u);
    ASSERT_NE(cache.Find(0), nullptr); // used again: the oldest is now 1
    for (std::uint32_t id = 10; id < 15; ++id)
        cache.Add(id, glyph(20));
    EXPECT_LE(cache.Bytes(), one * 10);
    EXPECT_EQ(cache.Count(), 10u);
    EXPECT_NE(cache.Find(0), nullptr);
    for (std::uint32_t id = 1; id <= 5; ++id)
        EXPECT_EQ(cache.Find(id), nullptr) << id;
    for (std::uint32_t id = 6; id < 15; ++id)
        EXPECT_NE(cache.Find(id), nullptr) << id;
    // A glyph larger than the whole budget is still kept, alone.
    const TGlyph& big = cache.Add(99, glyph(200));
    EXPECT_EQ(big.Width, 200);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_NE(cache.Find(99), nullptr);
}

} // namespace text_color_test
