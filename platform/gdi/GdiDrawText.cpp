// DrawText: prefixes, tabs, line breaking, word wrapping, ellipses, alignment and measuring.
#include "platform/gdi/GdiRender.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTextLayout.h"
#include "platform/gdi/GdiTextRender.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace gdi_draw_text_detail {

struct TLine {
    std::vector<char32_t> Chars;
    std::vector<bool> Underlined;
};

std::string ToUtf8(const std::vector<char32_t>& chars) {
    std::string out;
    for (char32_t c : chars) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class TLayout {
public:
    TLayout(TFontFace& face, int extra, bool expandTabs, int tabWidth)
        : FFace(face), FExtra(extra), FExpandTabs(expandTabs), FTabWidth(std::max(1, tabWidth)) {}

    bool IsTabStop(char32_t c) const { return c == U'\t' && FExpandTabs; }
    // The advance of a tab that starts at `pen`: to the next stop.
    int TabAdvance(int pen) const { return NextStop(pen) - pen; }
    int NextStop(int pen) const { return (pen / FTabWidth + 1) * FTabWidth; }

    // Advance of each character of a line starting at pen 0 (tabs expand to the next stop).
    std::vector<int> Advances(const std::vector<char32_t>& chars) const {
        return Advances(chars.data(), chars.size());
    }
    std::vector<int> Advances(const char32_t* chars, std::size_t count) const {
        std::vector<int> result(count);
        gdi_text::NoteMeasured(count);
        // Right-to-left and joined text is measured as it is shaped, a tab as the space it shows.
        std::vector<int> shaped;
        if (gdi_text::NeedsComplexLayout(chars, count)) {
            std::vector<char32_t> shown(chars, chars + count);
            std::replace(shown.begin(), shown.end(), U'\t', U' ');
            shaped = gdi_text::LayOutComplex(FFace, shown.data(), count).Advances;
        }
        int pen = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (IsTabStop(chars[i]))
                result[i] = TabAdvance(pen);
            else if (!shaped.empty())
                result[i] = shaped[i] + FExtra;
            else
                result[i] = FFace.Glyph(chars[i] == U'\t' ? U' ' : chars[i]).Advance + FExtra;
            pen += result[i];
        }
        return result;
    }
    int Width(const std::vector<char32_t>& chars) const { return gdi_text::Sum(Advances(chars)); }

private:
    TFontFace& FFace;
    int FExtra;
    bool FExpandTabs;
    int FTabWidth;
};

// Where the pen ends after a run of characters that starts at any pen: measured once, then answered for
// each start. Before the run's first tab stop the run moves the pen by a fixed amount; from that stop on,
// stops lie at multiples of the tab width, so the rest moves it as it would from pen 0.
class TRunExtent {
public:
    TRunExtent(const std::vector<char32_t>& chars, const TLayout& layout) : FLayout(layout) {
        const std::vector<int> advances = layout.Advances(chars);
        std::size_t i = 0;
        for (; i < chars.size() && !layout.IsTabStop(chars[i]); ++i)
            FBeforeTab += advances[i];
        if (i == chars.size()) return;
        FHasTab = true;
        // From pen 0, a stop: the first tab ends at the next stop; what follows is measured from there.
        const std::vector<char32_t> rest(chars.begin() + std::ptrdiff_t(i) + 1, chars.end());
        FFromStop = gdi_text::Sum(layout.Advances(rest));
    }
    int EndPen(int start) const {
        if (!FHasTab) return start + FBeforeTab;
        return FLayout.NextStop(start + FBeforeTab) + FFromStop;
    }

private:
    const TLayout& FLayout;
    int FBeforeTab = 0;
    bool FHasTab = false;
    int FFromStop = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Breaks a paragraph into lines no wider than `width` at spaces; a word too long for a line is broken
// between characters only when `breakWords` is set, otherwise it overflows.
std::vector<TLine> WrapParagraph(const TLine& paragraph, int width, bool breakWords, const TLayout& layout) {
    std::vector<TLine> lines;
    const auto& chars = paragraph.Chars;
    const std::vector<int> advances = layout.Advances(chars);
    std::size_t start = 0;
    const std::size_t n = chars.size();
    while (start < n) {
        int pen = 0;
        std::size_t i = start, lastBreak = std::size_t(-1);
        for (; i < n; ++i) {
            if (IsSpace(chars[i]) && i > start && !IsSpace(chars[i - 1])) lastBreak = i;
            // A tab reaches the next stop from where this line's pen stands.
            const int w = layout.IsTabStop(chars[i]) ? layout.TabAdvance(pen) : advances[i];
            if (pen + w > width && !IsSpace(chars[i]) && i > start) break;
            pen += w;
        }
        std::size_t end = i, next = i;
        if (i < n) {
            if (lastBreak != std::size_t(-1)) {
                end = lastBreak;
                next = lastBreak;
            } else if (!breakWords) {
                // The word overflows: the line runs to its end.
                while (end < n && !IsSpace(chars[end]))
                    ++end;
                next = end;
            }
        }
        TLine line;
        line.Chars.assign(chars.begin() + std::ptrdiff_t(start), chars.begin() + std::ptrdiff_t(end));
        line.Underlined.assign(paragraph.Underlined.begin() + std::ptrdiff_t(start),
                               paragraph.Underlined.begin() + std::ptrdiff_t(end));
        // Spaces at the wrap point are dropped.
        while (next < n && IsSpace(chars[next]))
            ++next;
        lines.push_back(std::move(line));
        if (next == start) ++next; // always make progress
        start = next;
    }
    if (lines.empty()) lines.push_back(TLine{});
    return lines;
}

const std::vector<char32_t> Dots = {U'.', U'.', U'.'};

void SetChars(TLine& line, std::vector<char32_t> chars, std::size_t keepUnderlines) {
    std::vector<bool> underlined(chars.size(), false);
    for (std::size_t i = 0; i < std::min(keepUnderlines, chars.size()); ++i)
        underlined[i] = line.Underlined[i];
    line.Chars = std::move(chars);
    line.Underlined = std::move(underlined);
}

// Pen positions along a line: Edges[k] is where the pen stands after its first k characters.
std::vector<int> PenEdges(const std::vector<char32_t>& chars, const TLayout& layout) {
    const std::vector<int> advances = layout.Advances(chars);
    std::vector<int> edges(chars.size() + 1, 0);
    for (std::size_t i = 0; i < chars.size(); ++i)
        edges[i + 1] = edges[i] + advances[i];
    return edges;
}

// Shortens a line wider than `width` with "..." as the ellipsis flags ask. Returns true when changed.
// The line is measured once: every cut is weighed from the pen positions of its characters, so a very
// long line costs no more than drawing it would.
bool ApplyEllipsis(TLine& line, int width, UINT format, const TLayout& layout) {
    const auto& c = line.Chars;
    const std::vector<int> edges = PenEdges(c, layout);
    if (edges.back() <= width) return false;
    const int dots = gdi_text::Sum(layout.Advances(Dots));
    if (format & DT_PATH_ELLIPSIS) {
        std::size_t slash = c.size();
        for (std::size_t i = c.size(); i-- > 0;)
            if (c[i] == U'\\' || c[i] == U'/') {
                slash = i;
                break;
            }
        // A name with no folder before it has nothing to drop in its place.
        if (slash > 0 && slash < c.size()) {
            const std::vector<char32_t> tail(c.begin() + std::ptrdiff_t(slash), c.end());
            const TRunExtent tailExtent(tail, layout);
            // The longest folder part before the last name that leaves room for "..." and the name.
            std::size_t k = slash;
            while (k-- > 0)
                if (k == 0 || tailExtent.EndPen(edges[k] + dots) <= width) break;
            std::vector<char32_t> shortened(c.begin(), c.begin() + std::ptrdiff_t(k));
            shortened.insert(shortened.end(), Dots.begin(), Dots.end());
            shortened.insert(shortened.end(), tail.begin(), tail.end());
            SetChars(line, std::move(shortened), k);
            return true;
        }
        // No folder part to drop: shorten at the end.
    }
    std::size_t k = c.size();
    while (k > 0 && edges[k] + dots > width)
        --k;
    if ((format & DT_WORD_ELLIPSIS) && !(format & DT_END_ELLIPSIS)) {
        // Cut back to the end of the last whole word when there is one.
        std::size_t w = k;
        while (w > 0 && !(w < c.size() && IsSpace(c[w])) && !IsSpace(c[w - 1]))
            --w;
        while (w > 0 && IsSpace(c[w - 1]))
            --w;
        if (w > 0) k = w;
    }
    std::vector<char32_t> result(c.begin(), c.begin() + std::ptrdiff_t(k));
    result.insert(result.end(), Dots.begin(), Dots.end());
    SetChars(line, result, k);
    return true;
}

// The characters of text[0, bytes) with prefix processing: "&x" underlines x, "&&" is one "&". Only the
// first prefixed character is underlined, the one a control's accelerator answers to; later prefixes
// only vanish.
TLine PrefixedChars(const char* text, int bytes, UINT format) {
    const gdi_text::TCharRun run = gdi_text::Decode(text, bytes);
    TLine all;
    all.Chars.reserve(run.Chars.size());
    all.Underlined.reserve(run.Chars.size());
    const bool prefixes = !(format & DT_NOPREFIX);
    bool underlined = false;
    for (std::size_t i = 0; i < run.Chars.size(); ++i) {
        char32_t c = run.Chars[i];
        bool underline = false;
        if (prefixes && c == U'&') {
            if (i + 1 >= run.Chars.size()) continue; // a trailing prefix shows nothing
            c = run.Chars[++i];
            underline = c != U'&' && !(format & DT_HIDEPREFIX) && !underlined;
            underlined = underlined || c != U'&';
        }
        all.Chars.push_back(c);
        all.Underlined.push_back(underline);
    }
    return all;
}

// A single line: its line breaks dropped in place.
void DropLineBreaks(TLine& line) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < line.Chars.size(); ++i)
        if (line.Chars[i] != U'\r' && line.Chars[i] != U'\n') {
            line.Chars[kept] = line.Chars[i];
            line.Underlined[kept] = line.Underlined[i];
            ++kept;
        }
    line.Chars.resize(kept);
    line.Underlined.resize(kept);
}

// How far (in pixels from where it starts) a line must be read for what DrawText does with it: past
// the width, for a line cut with an end or word ellipsis; past the right edge of what shows, for a line
// drawn from the left; all of it (-1) otherwise (measuring, aligning, or a path ellipsis, which keeps
// the line's end).
int ReachThatMatters(TDeviceContext& dc, TFontFace& face, UINT format, const RECT& rect, int leftMargin,
                     int width) {
    if (format & DT_PATH_ELLIPSIS) return -1;
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) return width;
    if ((format & (DT_CALCRECT | DT_CENTER | DT_RIGHT)) || face.Escapement % 3600 != 0) return -1;
    int right = dc.EffectiveClip().Box().right - dc.OffsetX();
    if (!(format & DT_NOCLIP)) right = std::min<int>(right, rect.right);
    // Past the right edge by more than any glyph reaches back.
    const TEXTMETRIC& tm = face.Metrics();
    return std::max(0, right - (int(rect.left) + leftMargin)) + 2 * (tm.tmMaxCharWidth + tm.tmHeight);
}

// How many bytes of a text laid out as one line need reading: those up to where the line reaches past
// `stop` pixels (-1: all of them). Everything after that point is cut by the line's ellipsis or lies
// outside what shows, so a line of megabytes costs what its visible start costs. Read in growing
// stretches, each ended where a character begins, so the characters read are those of the whole text.
// A negative character spacing can move the pen back: then all is read.
int ReadReach(const char* text, int n, UINT format, const TLayout& layout, int stop, int extra) {
    if (stop < 0 || extra < 0) return n;
    // Only text that is one line: a single-line call, or a text with no line break and no wrapping.
    if (!(format & DT_SINGLELINE) && ((format & DT_WORDBREAK) || std::memchr(text, '\r', std::size_t(n)) ||
                                      std::memchr(text, '\n', std::size_t(n))))
        return n;
    for (long long stretch = 4096;; stretch *= 4) {
        if (stretch >= n) return n;
        int cut = int(stretch);
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        TLine probe = PrefixedChars(text, cut, format);
        DropLineBreaks(probe);
        if (gdi_text::Sum(layout.Advances(probe.Chars)) > stop) return cut;
    }
}

// Writes the shortened text back, never past the caller's characters.
void WriteBack(char* buffer, int length, bool terminated, const std::vector<char32_t>& chars) {
    const std::string text = ToUtf8(chars);
    const std::size_t room = std::size_t(length);
    const std::size_t n = std::min(text.size(), room);
    std::memcpy(buffer, text.data(), n);
    if (n < room || terminated) buffer[n] = 0;
}

int Draw(HDC hdc, char* writable, const char* text, int length, RECT* rect, UINT format,
         DRAWTEXTPARAMS* params) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !rect || !text) return 0;
    const bool terminated = length < 0;
    const int n = terminated ? int(std::strlen(text)) : length;
    int tabChars = 8;
    if (format & DT_TABSTOP) {
        tabChars = int((format >> 8) & 0xFF);
        format &= ~0xFF00u;
    }
    auto face = gdi_text::FaceOf(*dc);
    const TEXTMETRIC& tm = face->Metrics();
    if (params && params->iTabLength > 0) tabChars = params->iTabLength;
    const int leftMargin = params ? params->iLeftMargin : 0, rightMargin = params ? params->iRightMargin : 0;
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const TLayout layout(*face, dc->State.TextCharacterExtra, (format & DT_EXPANDTABS) != 0,
                         std::max(1, tabChars) * std::max<int>(1, tm.tmAveCharWidth));
    const int width = (rect->right - rect->left) - leftMargin - rightMargin;
    const bool singleLine = format & DT_SINGLELINE;

    // A long single line is read only as far as it can matter: to where it is sure to be cut by its
    // ellipsis, or past the visible area; the rest changes nothing drawn or measured.
    const int decoded =
        ReadReach(text, n, format, layout, ReachThatMatters(*dc, *face, format, *rect, leftMargin, width),
                  dc->State.TextCharacterExtra);
    TLine all = PrefixedChars(text, decoded, format);

    // Lines: paragraphs at CR, LF or CR LF (single-line text drops them), then wrapping.
    std::vector<TLine> lines;
    if (singleLine) {
        DropLineBreaks(all);
        lines.push_back(std::move(all));
    } else {
        TLine paragraph;
        auto finish = [&] {
            if (format & DT_WORDBREAK) {
                for (TLine& l : WrapParagraph(paragraph, width, (format & DT_EDITCONTROL) != 0, layout))
                    lines.push_back(std::move(l));
            } else {
                lines.push_back(std::move(paragraph));
            }
            paragraph = TLine{};
        };
        for (std::size_t i = 0; i < all.Chars.size(); ++i) {
            const char32_t c = all.Chars[i];
            if (c == U'\r' || c == U'\n') {
                if (c == U'\r' && i + 1 < all.Chars.size() && all.Chars[i + 1] == U'\n') ++i;
                finish();
                continue;
            }
            paragraph.Chars.push_back(c);
            paragraph.Underlined.push_back(all.Underlined[i]);
        }
        // A line break at the very end opens no further line.
        if (!paragraph.Chars.empty() || lines.empty()) finish();
        if (n == 0) lines.clear();
    }

    const bool ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    bool modified = false;
    if (ellipsis)
        for (TLine& line : lines)
            modified |= ApplyEllipsis(line, width, format, layout);
    if (modified && (format & DT_MODIFYSTRING) && writable && !lines.empty())
        WriteBack(writable, n, terminated, lines.front().Chars);

    // Measuring.
    const int textHeight = singleLine ? lineHeight : int(lines.size()) * lineHeight;
    if (params) params->uiLengthDrawn = UINT(n);
    if (format & DT_CALCRECT) {
        int maxWidth = 0;
        for (const TLine& line : lines)
            maxWidth = std::max(maxWidth, layout.Width(line.Chars));
        rect->right = rect->left + leftMargin + maxWidth + rightMargin;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    int top = rect->top;
    if (singleLine && (format & DT_VCENTER))
        top = rect->top + ((rect->bottom - rect->top) - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        top = rect->bottom - lineHeight;
    const RECT clip = *rect;
    const bool opaque = dc->State.BkMode == OPAQUE;
    // The rows that can show anything: those the DC's clipping and (unless DT_NOCLIP) the rectangle
    // leave visible. A long text wrapped into thousands of lines only draws the few that show.
    const RECT clipBox = dc->EffectiveClip().Box();
    int visibleTop = clipBox.top - dc->OffsetY(), visibleBottom = clipBox.bottom - dc->OffsetY();
    if (!(format & DT_NOCLIP)) {
        visibleTop = std::max<int>(visibleTop, rect->top);
        visibleBottom = std::min<int>(visibleBottom, rect->bottom);
    }
    const bool upright = face->Escapement % 3600 == 0 && lineHeight > 0;
    int y = top;
    for (std::size_t li = 0; li < lines.size(); ++li, y += lineHeight) {
        // An edit control shows no partly visible last line.
        if ((format & DT_EDITCONTROL) && li > 0 && y + lineHeight > rect->bottom) break;
        if (upright && (y + lineHeight <= visibleTop || y >= visibleBottom)) {
            if (y >= visibleBottom) break;
            continue;
        }
        const TLine& line = lines[li];
        gdi_text::TCharRun drawn;
        drawn.Chars.reserve(line.Chars.size());
        for (char32_t c : line.Chars)
            drawn.Chars.push_back(c == U'\t' ? U' ' : c);
        const std::vector<int> advances = layout.Advances(line.Chars);
        const int lineWidth = gdi_text::Sum(advances);
        int x = rect->left + leftMargin;
        if (format & DT_CENTER)
            x = rect->left + leftMargin + (width - lineWidth) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - rightMargin - lineWidth;
        gdi_text::TDrawOptions options;
        options.OpaqueBackground = opaque && !(format & DT_PREFIXONLY);
        options.Clip = (format & DT_NOCLIP) ? nullptr : &clip;
        options.LinesOnly = (format & DT_PREFIXONLY) != 0;
        for (std::size_t i = 0; i < line.Underlined.size(); ++i)
            if (line.Underlined[i]) options.UnderlinedChars.push_back({int(i), int(i) + 1});
        gdi_text::DrawRun(*dc, *face, x, y, TA_LEFT | TA_TOP, drawn, advances, options);
    }
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM))) return top - rect->top + textHeight;
    return textHeight;
}

} // namespace gdi_draw_text_detail

int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    return gdi_draw_text_detail::Draw(dc, nullptr, text, length, rect, format, nullptr);
}

int DrawText(HDC dc, char* text, int length, RECT* rect, UINT format) {
    return gdi_draw_text_detail::Draw(dc, text, text, length, rect, format, nullptr);
}

int DrawTextEx(HDC dc, char* text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* params) {
    if (params && params->cbSize != sizeof(DRAWTEXTPARAMS)) return 0;
    return gdi_draw_text_detail::Draw(dc, text, text, length, rect, format, params);
}
