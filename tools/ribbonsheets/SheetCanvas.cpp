/*
 * Turns drawing calls given in design units into calls on the picture in pixels, through the pair
 * of boxes that SetCell stored last. Straight-edged shapes go through Edge, which rounds to whole
 * pixels, while discs and strokes go through SmoothX and SmoothY, which keep fractions.
 */
#include "tools/ribbonsheets/SheetCanvas.h"

#include "platform/gdi/PictureDensity.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ribbonsheets {

// The picture is held by reference and must outlive the canvas. A line never gets thinner than one
// pixel.
TSheetCanvas::TSheetCanvas(art::TArt& AArt, int ADpi)
    : FArt(AArt), FDpi(ADpi), FScale(double(ADpi) / picture_density::DesignDpi),
      FLine(std::max(1, picture_density::Scaled(1, ADpi))) {}

void TSheetCanvas::SetCell(const art::TBox& AUnits, const art::TBox& APixels) {
    FUnits = AUnits;
    FPixels = APixels;
}

// At 144 dpi a cell of 10 units on 15 pixels puts unit 3 at pixel 5 (4.5 rounded up) and unit 7,
// three from the end, at 15 - 5 = 10, so both borders come out equally wide. The exact middle
// counts from the start.
int TSheetCanvas::Edge(double AUnits, int AUnitStart, int AUnitSize, int APixelStart, int APixelSize) const {
    const double fromStart = AUnits - AUnitStart, fromEnd = AUnitSize - fromStart;
    // Rounded as every size of the density is (half away from zero), so that an edge a margin in lies on
    // the margin's edge.
    auto lead = [this](double AUnitsIn) { return int(std::floor(AUnitsIn * FScale + 0.5)); };
    if (2 * fromStart <= AUnitSize) return APixelStart + lead(fromStart);
    return APixelStart + APixelSize - lead(fromEnd);
}

art::TBox TSheetCanvas::Span(const art::TBox& AUnits) const {
    art::TBox pixels = Band(AUnits);
    // A unit in the middle of a narrow cell can fall between the two edges' roundings: it keeps a pixel.
    if (AUnits.W > 0 && pixels.W <= 0) pixels.W = 1;
    // A box that is empty in units stays empty.
    if (AUnits.H > 0 && pixels.H <= 0) pixels.H = 1;
    return pixels;
}

art::TBox TSheetCanvas::Band(const art::TBox& AUnits) const {
    // Taken unmapped, so at 96 dpi the two boxes given to SetCell have to coincide.
    if (AtDesign()) return AUnits;
    const int left = X(AUnits.X), top = Y(AUnits.Y);
    // The size is the difference of the mapped edges, not a scaled size: at 144 dpi, near the
    // start, units 1 to 2 take pixel 2 and units 2 to 3 take pixels 3 and 4, so neighbours share
    // an edge.
    return {left, top, X(AUnits.Right()) - left, Y(AUnits.Bottom()) - top};
}

double TSheetCanvas::SmoothX(double AUnits) const {
    return FPixels.X + (AUnits - FUnits.X) * FScale;
}

double TSheetCanvas::SmoothY(double AUnits) const {
    return FPixels.Y + (AUnits - FUnits.Y) * FScale;
}

void TSheetCanvas::Fill(const art::TBox& AUnits, art::TRgb AColour, double AAlpha) {
    FArt.Fill(Span(AUnits), AColour, AAlpha);
}

void TSheetCanvas::Clear(const art::TBox& AUnits) {
    FArt.Clear(Span(AUnits));
}

void TSheetCanvas::FillRoundedVertical(const art::TBox& AUnits, double ARadius, art::TRgb ATop,
                                       art::TRgb ABottom) {
    FArt.FillRoundedVertical(Band(AUnits), Length(ARadius), ATop, ABottom);
}

void TSheetCanvas::Ring(const art::TBox& AUnits, double ARadius, art::TRgb AColour, double AAlpha) {
    FArt.Ring(Band(AUnits), Length(ARadius), AColour, AAlpha, FLine);
}

void TSheetCanvas::FillCircle(double ACX, double ACY, double ARadius, art::TRgb AColour, double AAlpha) {
    FArt.FillCircle(SmoothX(ACX), SmoothY(ACY), Length(ARadius), AColour, AAlpha);
}

void TSheetCanvas::StrokePolyline(const double* AXY, int AN, double ALineWidth, art::TRgb AColour,
                                  double AAlpha) {
    // AXY holds AN pairs of x and y; they are mapped in a copy because the caller's array is
    // const.
    std::vector<double> points(AXY, AXY + 2 * AN);
    for (int i = 0; i < AN; ++i) {
        points[std::size_t(2 * i)] = SmoothX(AXY[2 * i]);
        points[std::size_t(2 * i + 1)] = SmoothY(AXY[2 * i + 1]);
    }
    FArt.StrokePolyline(points.data(), AN, Length(ALineWidth), AColour, AAlpha);
}

void TSheetCanvas::StrokeArc(double ACX, double ACY, double ARadius, double AFrom, double ATo,
                             double ALineWidth, art::TRgb AColour, double AAlpha) {
    FArt.StrokeArc(SmoothX(ACX), SmoothY(ACY), Length(ARadius), AFrom, ATo, Length(ALineWidth), AColour,
                   AAlpha);
}

void TSheetCanvas::RoundCorner(const art::TBox& AUnits, double ARadius, art::TArt::TCorner ACorner,
                               art::TRgb AOutline, double AAlpha) {
    using TCorner = art::TArt::TCorner;
    const art::TBox box = Band(AUnits);
    const double radius = Length(ARadius);
    // Cleared before the arc is stroked, since clearing afterwards could eat into the outline's
    // smooth edge.
    FArt.ClearCorner(box, radius, ACorner);
    const bool right = ACorner == TCorner::TopRight || ACorner == TCorner::BottomRight;
    const bool bottom = ACorner == TCorner::BottomLeft || ACorner == TCorner::BottomRight;
    const double cx = right ? box.Right() - radius : box.X + radius;
    const double cy = bottom ? box.Bottom() - radius : box.Y + radius;
    // Degrees, growing clockwise on the sheet from 0 at the right: the bottom right corner runs
    // from 0 to 90, the top left from 180 to 270.
    const double start = right ? (bottom ? 0 : 270) : (bottom ? 90 : 180);
    // Half a line inside the circle, so the stroke's outer edge meets it: a radius of 6 with a
    // line of 2 strokes at 5 and covers 4 to 6.
    FArt.StrokeArc(cx, cy, radius - FLine / 2.0, start, start + 90, FLine, AOutline, AAlpha);
}

void TSheetCanvas::FillPixels(const art::TBox& APixels, art::TRgb AColour, double AAlpha) {
    // Unlike Fill, an empty box draws nothing here instead of being widened to a pixel.
    if (APixels.W > 0 && APixels.H > 0) FArt.Fill(APixels, AColour, AAlpha);
}

} // namespace ribbonsheets
