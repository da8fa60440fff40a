// Texts of a megabyte through every road of text drawing and measuring: shortening with an ellipsis,
// word wrapping, tab stops, measuring and plain output cost about one measure of the text, and only what
// shows is rendered. The cost is held to the count of characters the text calls measured or rendered,
// which does not depend on how busy the machine is.
#include "GdiTestUtil.h"

#include <cstring>
#include <functional>

using namespace gdi_test;

namespace {

constexpr std::size_t MiB = 1024 * 1024;

// A canvas with the test font at height 8: every character is a box of advance 4, tabs stop every 32.
struct TLongTextCanvas : TFontCanvas {
    TLongTextCanvas(int w, int h) : TFontCanvas(w, h, 8, GDI_TEST_FONT_FACE) {}
    int InkedPixels(int width, int height) {
        int inked = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                inked += At(x, y) == Black;
        return inked;
    }
};

// What a call costs: the characters measured or rendered while it ran.
std::uint64_t CostOf(const std::function<void()>& Call) {
    const std::uint64_t before = GdiMeasuredCharacters();
    Call();
    return GdiMeasuredCharacters() - before;
}

std::string Repeated(const std::string& Piece, std::size_t Size) {
    std::string text;
    text.reserve(Size + Piece.size());
    while (text.size() < Size)
        text += Piece;
    return text;
}

} // namespace

// Each ellipsis shortens a line of a megabyte to the same text as a short line, measuring it about once
// (cutting one character at a time and measuring again cost a measure per character dropped).
TEST(LongText, ShorteningALineMeasuresItAboutOnce) {
    struct TCase {
        std::string Text;
        UINT Flag;
        int Width;
        std::string Expected;
    };
    const std::string folder = Repeated("folder\\", MiB);
    const std::vector<TCase> cases{
        {Repeated("abcdefgh", MiB), DT_END_ELLIPSIS, 24, "abc..."},
        {"ab " + Repeated("cdefgh", MiB), DT_WORD_ELLIPSIS, 28, "ab..."},
        {"c:\\" + folder + "file.txt", DT_PATH_ELLIPSIS, 4 * 15, "c:\\...\\file.txt"},
        {"c:\\" + folder + "file.txt", DT_PATH_ELLIPSIS, 4 * 14, "c:...\\file.txt"},
        // A name with tabs after the last folder: the tabs stop where the shortened line puts them.
        {"c:\\" + folder + "x\ty", DT_PATH_ELLIPSIS | DT_EXPANDTABS, 36, "c:...\\x\ty"},
        // Prefixes and line breaks worked out, however far along the text they stand.
        {Repeated("&&x\r\n", MiB), DT_END_ELLIPSIS, 24, "&x&..."},
    };
    for (const TCase& c : cases) {
        TLongTextCanvas canvas(200, 20);
        std::vector<char> buffer(c.Text.begin(), c.Text.end());
        buffer.push_back(0);
        RECT r{0, 0, c.Width, 8};
        const UINT prefix = c.Text.starts_with("&&") ? 0 : DT_NOPREFIX;
        const std::uint64_t cost = CostOf([&] {
            DrawText(canvas.Dc, buffer.data(), -1, &r, c.Flag | DT_SINGLELINE | DT_MODIFYSTRING | prefix);
        });
        EXPECT_EQ(std::string(buffer.data()), c.Expected) << c.Expected;
        EXPECT_LE(cost, 3 * c.Text.size()) << c.Expected;
        EXPECT_GT(canvas.InkedPixels(c.Width, 8), 0) << c.Expected;
    }
}

// A megabyte of words wrapped into a small box: laid out once, and only the lines in the box (or in the
// DC's clipping) are measured again and rendered.
TEST(LongText, WrappedTextDrawsOnlyTheLinesThatShow) {
    const std::string text = Repeated("lorem ipsum dolor sit amet ", MiB);
    TLongTextCanvas canvas(200, 100);
    RECT box{0, 0, 200, 100};
    const std::uint64_t cost =
        CostOf([&] { DrawText(canvas.Dc, text.c_str(), -1, &box, DT_WORDBREAK | DT_NOPREFIX); });
    EXPECT_LE(cost, text.size() + text.size() / 8);
    EXPECT_GT(canvas.InkedPixels(200, 100), 0);

    // With DT_NOCLIP the DC's clipping still bounds what is drawn.
    TLongTextCanvas clipped(200, 100);
    IntersectClipRect(clipped.Dc, 0, 0, 200, 50);
    RECT open{0, 0, 200, 100};
    const std::uint64_t clippedCost = CostOf(
        [&] { DrawText(clipped.Dc, text.c_str(), -1, &open, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP); });
    EXPECT_LE(clippedCost, text.size() + text.size() / 8);
    EXPECT_GT(clipped.InkedPixels(200, 50), 0);
    EXPECT_EQ(clipped.InkedPixels(200, 100), clipped.InkedPixels(200, 50));
}

// Measuring a megabyte, wrapped or on one line with tab stops, costs a measure or two of it; a tab in a
// long line is not measured from the line's start again.
TEST(LongText, MeasuringWrappedAndTabbedTextCostsAMeasureOrTwo) {
    struct TCase {
        std::string Text;
        UINT Flags;
        int Width;
        RECT Expected;
    };
    const std::string words = Repeated("abc ", MiB);         // 16 px a word with its blank
    const std::string tabbed = Repeated("ab\tcd\t", MiB);    // 64 px a piece: two tab stops
    const int wordLines = int((words.size() / 4 + 11) / 12); // 12 words in 200 px (the last blank dropped)
    const int tabPieces = int(tabbed.size() / 6);
    const std::vector<TCase> cases{
        {words, DT_WORDBREAK | DT_CALCRECT, 200, RECT{0, 0, 188, wordLines * 8}},
        {tabbed, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT, 1 << 30, RECT{0, 0, tabPieces * 64, 8}},
        {tabbed, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT, 100, RECT{0, 0, tabPieces * 64, 8}},
    };
    TLongTextCanvas canvas(4, 4);
    for (const TCase& c : cases) {
        RECT r{0, 0, c.Width, 0};
        const std::uint64_t cost = CostOf([&] { DrawText(canvas.Dc, c.Text.c_str(), -1, &r, c.Flags); });
        EXPECT_EQ(r, c.Expected) << c.Flags;
        EXPECT_LE(cost, 3 * c.Text.size()) << c.Flags;
    }
}

// A run of a megabyte drawn into a small bitmap renders the characters that show, wherever it starts;
// DrawText reads a line drawn from the left only as far as it shows.
TEST(LongText, TextOutRendersOnlyWhatShows) {
    const std::string text = Repeated("abcdefgh", MiB);
    const std::vector<std::string> box{"....", "###.", "###.", "###.", "###.", "###.", "....", "...."};
    for (const int x : {0, -4 * 100000}) {
        TLongTextCanvas canvas(40, 8);
        const std::uint64_t cost =
            CostOf([&] { TextOut(canvas.Dc, x, 0, text.c_str(), static_cast<int>(text.size())); });
        EXPECT_LE(cost, text.size() + 1000) << x;
        // The boxes of the test font: columns 0..2 and rows 1..5 of each cell.
        EXPECT_TRUE(MatchesArt(canvas, box, {{'.', White}, {'#', Black}}, 36, 0)) << x;
    }
    for (const UINT flags : {UINT(DT_SINGLELINE | DT_NOPREFIX), UINT(DT_NOPREFIX)}) {
        TLongTextCanvas canvas(40, 8);
        RECT r{0, 0, 400, 8};
        const std::uint64_t cost = CostOf([&] { DrawText(canvas.Dc, text.c_str(), -1, &r, flags); });
        EXPECT_LE(cost, 20000u) << flags;
        EXPECT_TRUE(MatchesArt(canvas, box, {{'.', White}, {'#', Black}}, 36, 0)) << flags;
    }
}
