/*
 * Gives plots a common base: a paint buffer, line drawing that thickens with the display density,
 * margins for labels, and axes. A picture starts with BeginPicture, which clears the buffer and
 * hands out a painter; the plot and its labels are then drawn into the buffer, and EndPicture
 * copies it to the control's canvas. PlotRect measures text on the same buffer to find the area
 * left between the labels.
 */
#include "audio/views/PlotControl.h"

#include "audio/views/EditorScalePainter.h"
#include "audio/views/PaintBuffer.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"

#include <algorithm>
#include <cmath>

const std::uint32_t TPlotControl::GridPixel = ColorRefToPixel(RGB(70, 70, 70));

TPlotControl::TPlotControl(TComponent* AOwner, int AWidth, int AHeight)
    : TCustomControl(AOwner), FBuffer(std::make_unique<TPaintBuffer>()) {
    // The picture covers the whole client area, so erasing the background first would just cause
    // flicker.
    ControlStyle() += TControlStyle{csOpaque};
    SetParentColor(false);
    SetColor(clBlack);
    SetParentFont(false);
    Font()->SetName("Tahoma");
    Font()->SetSize(7);
    Font()->SetColor(RGB(168, 220, 248));
    SetBounds(0, 0, AWidth, AHeight);
}

TPlotControl::~TPlotControl() = default;

int TPlotControl::TextHeight() {
    // The buffer serves for measuring too, so text is measured with the font it is drawn in. A
    // change of size here loses the buffer's contents, so measuring belongs before BeginPicture.
    FBuffer->Prepare(Width(), Height());
    UseFont(FBuffer->Canvas(), *Font());
    return FBuffer->Canvas().TextHeight("0");
}

int TPlotControl::TextWidth(const std::string& Text) {
    FBuffer->Prepare(Width(), Height());
    UseFont(FBuffer->Canvas(), *Font());
    return FBuffer->Canvas().TextWidth(Text);
}

int TPlotControl::AtDensity(int Design) const {
    // Sizes are given for 96 pixels an inch: 10 becomes 15 at 144.
    return MulDiv(Design, Font()->PixelsPerInch(), 96);
}

int TPlotControl::Stroke() const {
    // Keeps lines at least one pixel thick at low densities.
    return std::max(1, AtDensity(1));
}

void TPlotControl::ThickHorizontal(TPixelPainter& painter, int x0, int x1, int y, std::uint32_t pixel) const {
    if (x1 < x0) std::swap(x0, x1);
    painter.FillRect(RECT{x0, y, x1 + 1, y + Stroke()}, pixel);
}

void TPlotControl::ThickVerticalSpan(TPixelPainter& painter, int x, int y0, int y1,
                                     std::uint32_t pixel) const {
    if (y1 < y0) std::swap(y0, y1);
    painter.FillRect(RECT{x, y0, x + Stroke(), y1 + 1}, pixel);
}

void TPlotControl::ThickDottedHorizontal(TPixelPainter& painter, int x0, int x1, int y, std::uint32_t pixel,
                                         int period) const {
    const int stroke = Stroke(), step = period * stroke, origin = painter.Clip().left;
    if (x1 < x0) std::swap(x0, x1);
    // Starts at the first dot place at or after x0, counted from the clip's left edge. With origin
    // 10, x0 15 and step 6, (5 + 5) / 6 * 6 is 6, so the first dot is at 16. The last dot is cut
    // off at x1.
    for (int x = origin + (std::max(0, x0 - origin) + step - 1) / step * step; x <= x1; x += step)
        painter.FillRect(RECT{x, y, std::min(x + stroke, x1 + 1), y + stroke}, pixel);
}

void TPlotControl::ThickDottedVertical(TPixelPainter& painter, int x, int y0, int y1, std::uint32_t pixel,
                                       int period) const {
    const int stroke = Stroke(), step = period * stroke, origin = painter.Clip().top;
    if (y1 < y0) std::swap(y0, y1);
    // The same rounding up to the dot grid, counted from the clip's top.
    for (int y = origin + (std::max(0, y0 - origin) + step - 1) / step * step; y <= y1; y += step)
        painter.FillRect(RECT{x, y, x + stroke, std::min(y + stroke, y1 + 1)}, pixel);
}

RECT TPlotControl::PlotRect() {
    const int text = TextHeight();
    const RECT client = ClientRect();
    // Half a text height is kept free above the plot, so a label centred on its top line still
    // fits.
    RECT plot{client.left + TextWidth(WidestLeftLabel()) + AtDensity(9), client.top + text / 2 + AtDensity(3),
              client.right - AtDensity(10), client.bottom - text - AtDensity(6)};
    // A very small control would give an inside-out rectangle; two pixels each way keep the plot
    // from being empty.
    plot.right = std::max(plot.right, plot.left + 2);
    plot.bottom = std::max(plot.bottom, plot.top + 2);
    return plot;
}

TPixelPainter TPlotControl::BeginPicture() {
    const RECT client = ClientRect();
    FBuffer->Prepare(client.right, client.bottom);
    UseFont(FBuffer->Canvas(), *Font());
    // The painter refers to the buffer's present surface, which a resize replaces, so it must not
    // be kept beyond this picture.
    TPixelPainter painter(FBuffer->Pixels(), client);
    painter.FillRect(client, ColorRefToPixel(ColorToRGB(Color())));
    return painter;
}

void TPlotControl::EndPicture() {
    FBuffer->CopyTo(Canvas()->Handle());
}

void TPlotControl::LeftLabel(const RECT& plot, int y, const std::string& Text) {
    TCanvas& canvas = FBuffer->Canvas();
    const int text = canvas.TextHeight("0");
    // Labels are aligned right, ending a small gap before the plot, and centred on y as far as the
    // client area allows.
    canvas.TextOut(plot.left - AtDensity(5) - canvas.TextWidth(Text),
                   std::clamp(y - text / 2, 0, int(ClientRect().bottom) - text), Text);
}

void TPlotControl::BottomAxis(TPixelPainter& painter, const RECT& plot, const std::vector<TScaleTick>& ticks,
                              bool grid, int labelsEnd) {
    TCanvas& canvas = FBuffer->Canvas();
    const std::uint32_t ink = ColorRefToPixel(ColorToRGB(Font()->Color()));
    const int right = std::min<int>(labelsEnd, ClientRect().right);
    // Far enough left that the first label passes the spacing test.
    int lastRight = -1000;
    for (const TScaleTick& tick : ticks) {
        const int x = plot.left + int(std::lround(tick.Offset));
        if (grid && tick.Major) ThickDottedVertical(painter, x, plot.top, plot.bottom - 1, GridPixel, 3);
        ThickVerticalSpan(painter, x, plot.bottom, plot.bottom + AtDensity(tick.Major ? 3 : 1), ink);
        if (tick.Label.empty()) continue;
        const int w = canvas.TextWidth(tick.Label);
        // Centres the label under its tick but shifts it inside the edges: at x 5 with width 20 it
        // starts at 0 instead of -5.
        const int left = std::clamp(x - w / 2, 0, std::max(0, right - w));
        // Skips a label that comes too close to the last one drawn or is wider than the space.
        // This relies on the ticks coming in from left to right.
        if (left < lastRight + AtDensity(6) || left + w > right) continue;
        canvas.TextOut(left, plot.bottom + AtDensity(4), tick.Label);
        lastRight = left + w;
    }
    // Drawn last, so the axis line covers the top of the tick marks, which start on the same row.
    ThickHorizontal(painter, plot.left, plot.right - 1, plot.bottom, GridPixel);
}
