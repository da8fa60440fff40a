/*
 * Turns the spans of a composition into ordered stretches that lie within its text, and paints one
 * such stretch, whose cell and text the caller supplies, with a line along the bottom.
 */
#include "platform/vcl/CompositionPaint.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Utf8.h"
#include "platform/vcl/StdCtrlsPaint.h"

#include <algorithm>

using olva::win::TComposition;
using olva::win::TCompositionLook;
using olva::win::TCompositionSpan;

std::vector<TCompositionSpan> CompositionStretches(const TComposition& Composition) {
    int length = 0;
    for (std::size_t pos = 0; pos < Composition.Text.size(); ++length)
        Utf8Next(Composition.Text, pos);
    std::vector<TCompositionSpan> stretches;
    for (TCompositionSpan span : Composition.Spans) {
        // Start is clamped first because it is the lower bound for End. In a text of 3 characters,
        // 2..9 becomes 2..3, while 5..9 becomes 3..3 and is dropped as empty.
        span.Start = std::clamp(span.Start, 0, length);
        span.End = std::clamp(span.End, span.Start, length);
        if (span.End > span.Start) stretches.push_back(span);
    }
    // Without a usable span the whole text is underlined, so a non-empty composition still yields
    // a stretch.
    if (stretches.empty() && length > 0)
        stretches.push_back(TCompositionSpan{0, length, TCompositionLook::Underlined});
    std::stable_sort(stretches.begin(), stretches.end(),
                     [](const TCompositionSpan& a, const TCompositionSpan& b) { return a.Start < b.Start; });
    return stretches;
}

void PaintCompositionStretch(HDC DC, const RECT& Cell, TCompositionLook Look, const std::string& Text,
                             COLORREF TextColor) {
    const int height = Cell.bottom - Cell.top;
    // A line as thick as the text's strokes: one pixel at the desktop's usual size, more at higher densities.
    const int thickness = std::max(1, height / 13);
    COLORREF lineColor = TextColor;
    if (Look == TCompositionLook::Selected) {
        // The fill must come before the text, which it would cover. Other looks add only the line
        // and leave the cell's content alone.
        StdCtrlsFill(DC, Cell, clHighlight);
        lineColor = ColorToRGB(clHighlightText);
        ::SetTextColor(DC, lineColor);
        ::TextOut(DC, Cell.left, Cell.top, Text.c_str(), static_cast<int>(Text.size()));
    }
    const int width = Cell.right - Cell.left;
    // The gap keeps the lines of neighbouring cells apart. With thickness 1, a cell 10 wide gets a
    // line of 9, but one 2 wide keeps its full line.
    const int gap = width > 2 * thickness ? thickness : 0;
    const RECT line{Cell.left, Cell.bottom - thickness, Cell.right - gap, Cell.bottom};
    HBRUSH brush = ::CreateSolidBrush(lineColor);
    ::FillRect(DC, &line, brush);
    ::DeleteObject(brush);
}
