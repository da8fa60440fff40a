// Text output, tabbed text and text measuring.
#include "platform/gdi/GdiText.h"

#include "platform/gdi/GdiRender.h"
#include "platform/gdi/GdiTextRender.h"

#include <cstring>

namespace gdi_text_detail {

int TextLength(const char* text, int length) {
    // Checked before the length, so a null text with length -1 never reaches strlen.
    if (!text) return 0;
    return length < 0 ? int(std::strlen(text)) : length;
}

// The next tab stop after `position` (relative to the tab origin).
int NextTabStop(int position, int tabCount, const INT* tabStops, int defaultTab) {
    // A position already on a stop moves to the next one: with a default of 64, both 64 and 70
    // give 128.
    if (tabCount <= 0 || !tabStops) return (position / defaultTab + 1) * defaultTab;
    // A single stop is a repeating interval, not one position: with a step of 40, position 50
    // gives 80. A zero or negative value falls back to the default, which also keeps the division
    // valid.
    if (tabCount == 1) {
        const int step = tabStops[0] > 0 ? tabStops[0] : defaultTab;
        return (position / step + 1) * step;
    }
    // Takes the first entry greater than the position in array order, so it is the nearest stop
    // only when the caller lists them in ascending order. With {40, 100}, position 40 gives 100.
    for (int i = 0; i < tabCount; ++i)
        if (tabStops[i] > position) return tabStops[i];
    return position + std::max(1, defaultTab / 8); // past the last stop a tab is one space wide
}

// Draws (when dc drawing is asked) or measures tabbed text; returns the width.
int Tabbed(TDeviceContext& dc, bool draw, int x, int y, const char* text, int length, int tabCount,
           const INT* tabStops, int tabOrigin) {
    auto face = gdi_text::FaceOf(dc);
    // The lower bound of 1 matters because NextTabStop divides by this value.
    const int defaultTab = std::max(1, 8 * face->Metrics().tmAveCharWidth);
    const gdi_text::TCharRun all = gdi_text::Decode(text, length);
    int pen = x;
    std::size_t start = 0;
    // Handles the characters from start up to end as one piece. The pen advances whether or not
    // drawing is on, so measuring and drawing give the same width.
    auto flush = [&](std::size_t end) {
        if (end <= start) return;
        gdi_text::TCharRun part;
        part.Chars.assign(all.Chars.begin() + std::ptrdiff_t(start), all.Chars.begin() + std::ptrdiff_t(end));
        // Offsets has one entry more than Chars, hence the + 1. The copied values remain byte
        // positions in the whole text.
        part.Offsets.assign(all.Offsets.begin() + std::ptrdiff_t(start),
                            all.Offsets.begin() + std::ptrdiff_t(end) + 1);
        const auto advances = gdi_text::Advances(*face, part, dc.State.TextCharacterExtra);
        if (draw) {
            gdi_text::TDrawOptions options;
            options.OpaqueBackground = dc.State.BkMode == OPAQUE;
            gdi_text::DrawRun(dc, *face, pen, y, TA_LEFT | TA_TOP, part, advances, options);
        }
        pen += gdi_text::Sum(advances);
    };
    for (std::size_t i = 0; i < all.Chars.size(); ++i) {
        if (all.Chars[i] != U'\t') continue;
        flush(i);
        // Stops are relative to tabOrigin, so the pen is converted there and back: origin 10, pen
        // 50 and a default of 64 give 74.
        pen = tabOrigin + NextTabStop(pen - tabOrigin, tabCount, tabStops, defaultTab);
        start = i + 1;
    }
    // Handles the piece after the last tab, or the whole text when it has no tab.
    flush(all.Chars.size());
    return pen - x;
}

} // namespace gdi_text_detail

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT length,
                const INT* widths) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !dc->Surface) return FALSE;
    if (!text && length > 0) return FALSE;
    // The rectangle is filled before the empty-text exit, so a call without text still works as a
    // plain fill. R2_COPYPEN makes it independent of the DC's raster operation.
    if (rect && (options & ETO_OPAQUE)) {
        gdi_render::TBrushSampler back;
        back.Type = gdi_render::TBrushSampler::Kind::Solid;
        back.Solid = gdi_render::DevicePixel(*dc->Surface, dc->State.BkColor);
        gdi_render::FillSurfaceRect(
            *dc, gdi_render::ToSurface(*dc, rect->left, rect->top, rect->right, rect->bottom), back,
            R2_COPYPEN);
    }
    if (!text || length == 0) return TRUE;
    auto face = gdi_text::FaceOf(*dc);
    const gdi_text::TCharRun run = gdi_text::Decode(text, int(length));
    auto advances = gdi_text::Advances(*face, run, dc->State.TextCharacterExtra, widths);
    // Widths given by the caller are final, so justification is added only to advances computed
    // from the font.
    if (!widths) gdi_text::Justify(dc->State, run, advances);
    const UINT align = dc->State.TextAlign;
    int px = x, py = y;
    // With TA_UPDATECP the x and y arguments are ignored in favour of the current position.
    if (align & TA_UPDATECP) {
        px = dc->State.CurrentPos.x;
        py = dc->State.CurrentPos.y;
    }
    gdi_text::TDrawOptions draw;
    // This follows the background mode alone; ETO_OPAQUE only governs the rectangle fill above.
    draw.OpaqueBackground = dc->State.BkMode == OPAQUE;
    if (rect && (options & ETO_CLIPPED)) draw.Clip = rect;
    gdi_text::DrawRun(*dc, *face, px, py, align, run, advances, draw);
    if (align & TA_UPDATECP) {
        const int width = gdi_text::Sum(advances);
        // TA_CENTER contains the TA_RIGHT bit, so it has to be compared as a full mask before
        // TA_RIGHT is tested. Right-aligned text moves the position back by its width, and centred
        // text leaves it in place.
        if ((align & TA_CENTER) != TA_CENTER) dc->State.CurrentPos.x += (align & TA_RIGHT) ? -width : width;
    }
    return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
    // Without this check, -1 would turn into a huge unsigned length in the call below.
    if (length < 0) return FALSE;
    return ExtTextOut(dc, x, y, 0, nullptr, text, UINT(length), nullptr);
}

LONG TabbedTextOut(HDC hdc, int x, int y, const char* text, int length, int tabCount, const INT* tabStops,
                   int tabOrigin) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !text) return 0;
    const int width = gdi_text_detail::Tabbed(
        *dc, true, x, y, text, gdi_text_detail::TextLength(text, length), tabCount, tabStops, tabOrigin);
    // Width goes in the low word and height in the high word, so only the low 16 bits of the width
    // survive.
    return LONG(MAKELONG(WORD(width), WORD(gdi_text::FaceOf(*dc)->Metrics().tmHeight)));
}

DWORD GetTabbedTextExtent(HDC hdc, const char* text, int length, int tabCount, const INT* tabStops) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !text) return 0;
    // Measures as if the text began exactly at the tab origin; a text drawn elsewhere relative to
    // its origin can come out with a different width.
    const int width = gdi_text_detail::Tabbed(
        *dc, false, 0, 0, text, gdi_text_detail::TextLength(text, length), tabCount, tabStops, 0);
    return MAKELONG(WORD(width), WORD(gdi_text::FaceOf(*dc)->Metrics().tmHeight));
}

BOOL GetTextExtentPoint32(HDC hdc, const char* text, int length, SIZE* size) {
    // With a null fit pointer the extent of 0 is never compared, so the whole text is measured.
    return GetTextExtentExPoint(hdc, text, length, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentExPoint(HDC hdc, const char* text, int length, int maxExtent, INT* fit, INT* partialWidths,
                          SIZE* size) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
    auto face = gdi_text::FaceOf(*dc);
    const gdi_text::TCharRun run = gdi_text::Decode(text, length);
    auto advances = gdi_text::Advances(*face, run, dc->State.TextCharacterExtra);
    gdi_text::Justify(dc->State, run, advances);
    int pen = 0, fitting = 0;
    // Once a character overruns, this stays false, so a later one with a zero or negative advance
    // cannot extend the fit. With advances 8, 8, 8 and a limit of 20, the pen reaches 8, 16, 24
    // and two characters fit.
    bool stillFits = true;
    for (std::size_t i = 0; i < run.Chars.size(); ++i) {
        pen += advances[i];
        if (stillFits && fit && pen > maxExtent) stillFits = false;
        // The fit is counted in bytes up to the end of the character, so it never splits a
        // multi-byte one.
        if (stillFits) fitting = run.Offsets[i + 1];
        // Each byte of a character receives the same running width, so the caller's array needs
        // one entry per byte of text.
        if (partialWidths)
            for (int b = run.Offsets[i]; b < run.Offsets[i + 1]; ++b)
                partialWidths[b] = pen;
    }
    // The fit limits only this count; the size covers the whole text.
    if (fit) *fit = fitting;
    *size = SIZE{pen, face->Metrics().tmHeight};
    return TRUE;
}

BOOL SetTextJustification(HDC hdc, int extra, int breakCount) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc) return FALSE;
    // A break count of zero or less clears both values. They take effect through Justify, which
    // ExtTextOut and GetTextExtentExPoint call and Tabbed does not.
    dc->State.BreakExtra = breakCount > 0 ? extra : 0;
    dc->State.BreakCount = breakCount > 0 ? breakCount : 0;
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !metrics) return FALSE;
    *metrics = gdi_text::FaceOf(*dc)->Metrics();
    return TRUE;
}

std::uint64_t GdiMeasuredCharacters() {
    return gdi_text::MeasuredSoFar();
}

int GetTextFace(HDC hdc, int size, char* name) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc) return 0;
    const std::string face = gdi_text::FaceOf(*dc)->FamilyName();
    // Without a buffer the result includes the terminating zero; with one, the count returned
    // below leaves it out.
    if (!name) return int(face.size()) + 1;
    if (size <= 0) return 0;
    // Keeps one byte for the zero: a size of 5 and a name of 5 bytes copy 4.
    const int n = std::min<int>(int(face.size()), size - 1);
    std::memcpy(name, face.data(), std::size_t(n));
    name[n] = 0;
    return n;
}
