#include "platform/vcl/TextShortening.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <vector>

namespace text_shortening_detail {

constexpr const char* Dots = "...";

// Where each character of Text starts, in bytes, with Text's size at the end.
std::vector<std::size_t> CharacterStarts(const std::string& Text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < Text.size(); ++i)
        if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(Text.size());
    return starts;
}

int TextWidth(HDC DC, const std::string& Text) {
    SIZE size{0, 0};
    ::GetTextExtentPoint32(DC, Text.c_str(), static_cast<int>(Text.size()), &size);
    return size.cx;
}

// A memory DC with the font selected, for measuring.
class TFontDC {
public:
    explicit TFontDC(TFont* Font) : FDC(::CreateCompatibleDC(nullptr)) {
        FOld = ::SelectObject(FDC, Font->Handle());
    }
    ~TFontDC() {
        ::SelectObject(FDC, FOld);
        ::DeleteDC(FDC);
    }
    TFontDC(const TFontDC&) = delete;
    TFontDC& operator=(const TFontDC&) = delete;
    HDC DC() const { return FDC; }

private:
    HDC FDC;
    HGDIOBJ FOld;
};

// Text with its characters [Head, Tail) replaced by "...".
std::string Elided(const std::string& Text, const std::vector<std::size_t>& Starts, std::size_t Head,
                   std::size_t Tail) {
    return Text.substr(0, Starts[Head]) + Dots + Text.substr(Starts[Tail]);
}

// A name in a text: the bytes of its characters (between its quotes, where it has them).
struct TQuoted {
    std::size_t Begin = 0;
    std::size_t End = 0;
};

bool Opens(const std::string& Text, std::size_t At) {
    return At == 0 || std::string_view(" \t\r\n(").find(Text[At - 1]) != std::string_view::npos;
}

bool Closes(const std::string& Text, std::size_t At) {
    return At + 1 == Text.size() ||
           std::string_view(" \t\r\n:;,.?!)").find(Text[At + 1]) != std::string_view::npos;
}

// The longest name the text gives: a name in quotes that stand at a word's ends (each opening quote, at
// the text's start or after a space, runs to the first quote after it that ends a word: at the text's
// end, or before a space or a punctuation mark), or a name on the first line of its own that the text
// opens with ("<name>\nFile not found.").
TQuoted LongestName(const std::string& Text) {
    TQuoted longest;
    for (std::size_t open = Text.find('"'); open != std::string::npos; open = Text.find('"', open + 1)) {
        if (!Opens(Text, open)) continue;
        std::size_t close = Text.find('"', open + 1);
        while (close != std::string::npos && !Closes(Text, close))
            close = Text.find('"', close + 1);
        if (close == std::string::npos) break;
        if (close - open - 1 > longest.End - longest.Begin) longest = TQuoted{open + 1, close};
        open = close;
    }
    std::size_t lineEnd = Text.find('\n');
    if (lineEnd != std::string::npos && lineEnd > 0 && Text[lineEnd - 1] == '\r') --lineEnd;
    if (lineEnd != std::string::npos && lineEnd > longest.End - longest.Begin) longest = TQuoted{0, lineEnd};
    return longest;
}

int WrappedLines(HDC DC, const std::string& Text, int Width, UINT Flags, int LineHeight) {
    if (Text.empty()) return 0;
    RECT r{0, 0, Width, 0};
    ::DrawText(DC, Text.c_str(), static_cast<int>(Text.size()), &r, Flags | DT_CALCRECT);
    return (r.bottom - r.top + LineHeight - 1) / LineHeight;
}

} // namespace text_shortening_detail

std::string ShortenInMiddle(HDC DC, const std::string& Text, int Width, std::size_t HeadChars) {
    using namespace text_shortening_detail;
    if (Text.empty() || TextWidth(DC, Text) <= Width) return Text;
    const std::vector<std::size_t> starts = CharacterStarts(Text);
    const std::size_t count = starts.size() - 1;
    // The pen after each byte, measured once: the cuts are weighed from it.
    std::vector<INT> partial(Text.size() + 1, 0);
    INT fit = 0;
    SIZE total{0, 0};
    ::GetTextExtentExPoint(DC, Text.c_str(), static_cast<int>(Text.size()), 0, &fit, partial.data(), &total);
    auto edge = [&](std::size_t Chars) { return Chars == 0 ? 0 : int(partial[starts[Chars] - 1]); };
    const int dots = TextWidth(DC, Dots);
    if (Width <= dots) return Dots;
    std::size_t head = std::min(HeadChars, count);
    while (head > 0 && edge(head) > Width / 3)
        --head;
    // The tail: from the first character whose end still fits beside the head and the dots.
    std::size_t tail = head;
    while (tail < count && edge(head) + dots + (total.cx - edge(tail)) > Width)
        ++tail;
    std::string shown = Elided(Text, starts, head, tail);
    // Kerning and joins can make the pieces wider together than apart: dropped a character at a time.
    while (TextWidth(DC, shown) > Width && (tail < count || head > 0)) {
        if (tail < count)
            ++tail;
        else
            --head;
        shown = Elided(Text, starts, head, tail);
    }
    return shown;
}

std::string ShortenInMiddle(TFont* Font, const std::string& Text, int Width, std::size_t HeadChars) {
    text_shortening_detail::TFontDC dc(Font);
    return ShortenInMiddle(dc.DC(), Text, Width, HeadChars);
}

std::size_t PathHeadChars(const std::string& Path) {
    // The root's slashes, then the first folder up to the slash after it.
    std::size_t at = 0;
    while (at < Path.size() && Path[at] == '/')
        ++at;
    const std::size_t slash = Path.find('/', at);
    const std::size_t end = slash == std::string::npos ? 0 : slash;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < end; ++i)
        if ((static_cast<unsigned char>(Path[i]) & 0xC0) != 0x80) ++chars;
    return chars;
}

std::string ShortenNameToFit(TFont* Font, const std::string& Text, int Width, int MaxLines, UINT Flags) {
    using namespace text_shortening_detail;
    const TQuoted quoted = LongestName(Text);
    if (quoted.End <= quoted.Begin) return Text;
    Width = std::max(1, Width);
    MaxLines = std::max(1, MaxLines);
    // No line holds more characters than there are pixels across it: a text of more characters than this
    // cannot fit, and is never measured whole (a text of megabytes costs no more than a page).
    const std::size_t reach = static_cast<std::size_t>(MaxLines) * (static_cast<std::size_t>(Width) + 1);
    const std::string before = Text.substr(0, quoted.Begin), after = Text.substr(quoted.End);
    const std::string name = Text.substr(quoted.Begin, quoted.End - quoted.Begin);
    const std::vector<std::size_t> starts = CharacterStarts(name);
    const std::size_t count = starts.size() - 1;
    // The fewest characters a shortened name keeps: both its ends still say which name it is; and the
    // lines it may take.
    constexpr std::size_t LeastKept = 12;
    constexpr int NameLines = 4;
    const std::size_t rest = CharacterStarts(before).size() + CharacterStarts(after).size() - 2;
    if (count <= LeastKept || rest + LeastKept + 3 > reach) return Text;
    TFontDC dc(Font);
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc.DC(), &tm);
    const int lineHeight = std::max<int>(1, tm.tmHeight);
    if (rest + count <= reach && WrappedLines(dc.DC(), Text, Width, Flags, lineHeight) <= MaxLines)
        return Text;
    // The name keeping Kept of its characters: a third from its start, the rest from its end.
    auto withName = [&](std::size_t Kept) {
        const std::size_t head = Kept / 3, tail = count - (Kept - head);
        return before + Elided(name, starts, head, tail) + after;
    };
    const std::string least = withName(LeastKept);
    const int leastLines = WrappedLines(dc.DC(), least, Width, Flags, lineHeight);
    if (leastLines > MaxLines) return least;
    // Once shortened, the name keeps a few lines: a box of a screen's height of one name reads no better.
    const int lines = std::min(MaxLines, leastLines + NameLines - 1);
    auto fits = [&](const std::string& AText) {
        return WrappedLines(dc.DC(), AText, Width, Flags, lineHeight) <= lines;
    };
    // The most characters that still let the whole text fit, found by halving.
    std::size_t low = LeastKept, high = std::min(count - 1, reach - rest - 3);
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (fits(withName(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return withName(low);
}
