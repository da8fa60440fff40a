#include "platform/vcl/StdCtrlsText.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/EditBuffer.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace stdctrlstext_detail {

// A memory DC with the font selected, for measuring.
class TMeasureDC {
public:
    explicit TMeasureDC(TFont* Font) : FDC(::CreateCompatibleDC(nullptr)) {
        FOld = ::SelectObject(FDC, Font->Handle());
    }
    ~TMeasureDC() {
        ::SelectObject(FDC, FOld);
        ::DeleteDC(FDC);
    }
    TMeasureDC(const TMeasureDC&) = delete;
    TMeasureDC& operator=(const TMeasureDC&) = delete;
    HDC DC() const { return FDC; }

private:
    HDC FDC;
    HGDIOBJ FOld;
};

} // namespace stdctrlstext_detail

SIZE StdCtrlsTextExtent(TFont* Font, const std::string& Text) {
    stdctrlstext_detail::TMeasureDC dc(Font);
    SIZE size{0, 0};
    ::GetTextExtentPoint32(dc.DC(), Text.c_str(), static_cast<int>(Text.size()), &size);
    if (Text.empty()) size.cy = StdCtrlsLineHeight(Font);
    return size;
}

int StdCtrlsLineHeight(TFont* Font) {
    stdctrlstext_detail::TMeasureDC dc(Font);
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc.DC(), &tm);
    return tm.tmHeight;
}

RECT StdCtrlsMeasureText(TFont* Font, const std::string& Text, RECT Rect, UINT Flags) {
    stdctrlstext_detail::TMeasureDC dc(Font);
    ::DrawText(dc.DC(), Text.c_str(), static_cast<int>(Text.size()), &Rect, Flags | DT_CALCRECT);
    return Rect;
}

namespace stdctrlstext_detail {

// The number of lines Text takes wrapped at Width with Flags.
int WrappedLines(HDC DC, std::string_view Text, int Width, UINT Flags, int LineHeight) {
    if (Text.empty()) return 0;
    RECT r{0, 0, Width, 0};
    ::DrawText(DC, Text.data(), static_cast<int>(Text.size()), &r, Flags | DT_CALCRECT);
    return (r.bottom - r.top + LineHeight - 1) / LineHeight;
}

// The byte where the character after byte At starts (the end for the last one).
std::size_t NextCharacter(std::string_view Text, std::size_t At) {
    ++At;
    while (At < Text.size() && (static_cast<unsigned char>(Text[At]) & 0xC0) == 0x80)
        ++At;
    return At;
}

} // namespace stdctrlstext_detail

std::string StdCtrlsFitText(TFont* Font, const std::string& Text, int Width, int MaxLines, UINT Flags) {
    using namespace stdctrlstext_detail;
    TMeasureDC dc(Font);
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc.DC(), &tm);
    const int lineHeight = std::max<int>(1, tm.tmHeight);
    Width = std::max(1, Width);
    MaxLines = std::max(1, MaxLines);
    // No line holds more characters than there are pixels across it (a wrapped line holds at least one),
    // so the characters past this many cannot show.
    const std::size_t reach = static_cast<std::size_t>(MaxLines) * (static_cast<std::size_t>(Width) + 1);
    std::vector<std::size_t> starts{0}; // where each character of the window ends
    while (starts.back() < Text.size() && starts.size() <= reach)
        starts.push_back(NextCharacter(Text, starts.back()));
    const std::size_t window = starts.back();
    if (window == Text.size() && WrappedLines(dc.DC(), Text, Width, Flags, lineHeight) <= MaxLines)
        return Text;
    // The longest start that leaves room for "..." within the lines, found by halving.
    auto shown = [&](std::size_t length) {
        std::string text(Text.data(), length);
        while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos)
            text.pop_back();
        return text + "...";
    };
    std::size_t low = 0, high = starts.size() - 1; // characters: low fit, more than high do not
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (WrappedLines(dc.DC(), shown(starts[middle]), Width, Flags, lineHeight) <= MaxLines)
            low = middle;
        else
            high = middle - 1;
    }
    return shown(starts[low]);
}

std::vector<int> StdCtrlsCharacterEdges(TFont* Font, std::u32string_view Text) {
    stdctrlstext_detail::TMeasureDC dc(Font);
    const std::string utf8 = EditCharsToUtf8(std::u32string(Text));
    std::vector<std::size_t> ends(Text.size()); // the byte after each character
    std::size_t at = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char32_t c = Text[i];
        at += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        ends[i] = at;
    }
    std::vector<INT> partial(utf8.size() + 1, 0);
    INT fit = 0;
    SIZE size{0, 0};
    ::GetTextExtentExPoint(dc.DC(), utf8.c_str(), static_cast<int>(utf8.size()), 0, &fit, partial.data(),
                           &size);
    std::vector<int> edges(Text.size(), 0);
    for (std::size_t i = 0; i < Text.size(); ++i)
        edges[i] = partial[ends[i] - 1];
    return edges;
}

void StdCtrlsDrawCaption(HDC DC, TFont* Font, const std::string& Text, RECT Rect, UINT Flags, bool Enabled,
                         COLORREF TextColor, COLORREF DisabledColor) {
    const int saved = ::SaveDC(DC);
    ::SelectObject(DC, Font->Handle());
    ::SetBkMode(DC, TRANSPARENT);
    if (!Enabled) TextColor = DisabledColor != CLR_INVALID ? DisabledColor : ColorToRGB(clGrayText);
    ::SetTextColor(DC, TextColor);
    ::DrawText(DC, Text.c_str(), static_cast<int>(Text.size()), &Rect, Flags);
    ::RestoreDC(DC, saved);
}
