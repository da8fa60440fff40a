// A ribbon sheet drawn for one density. The element routines draw each cell in the units of the design (a
// pixel at 96 dpi, where the canvas is the picture itself); at any other density the canvas puts what they
// draw on the density's pixels, so that the cell is drawn anew at its size, not enlarged:
// - a position in the cell is measured from the nearer of the cell's edges and scaled (rounded as every
//   size of the density is), so that what lies in a part's fixed border (its margin, scaled alike) stays
//   in it, and the stretched middle holds nothing of the border;
// - every unit covers the whole pixels from its first edge to its last: a line one unit wide is a pixel
//   or two at 150 %, two at 200 %, lines side by side stay side by side with no gap and no overlap, and
//   nothing is smeared over a part of a pixel;
// - curves, discs and strokes are drawn smooth at the scale of the density; the glyphs made of 45-degree
//   steps (arrows, chevrons, crosses) are laid out pixel by pixel at their size.
#pragma once

#include "tools/art/Art.h"

namespace ribbonsheets {

class TSheetCanvas {
public:
    TSheetCanvas(art::TArt& AArt, int ADpi);

    // The cell drawn next: its box in units (on the design's sheet) and in pixels (on this sheet).
    void SetCell(const art::TBox& AUnits, const art::TBox& APixels);

    art::TArt& Art() const { return FArt; }
    int Dpi() const { return FDpi; }
    // At the design's density: a unit is a pixel and nothing is mapped.
    bool AtDesign() const { return FDpi == 96; }
    double Scale() const { return FScale; }
    // The thickness of a line one unit wide from a cell's edge, in pixels.
    int LineWidth() const { return FLine; }

    // ---- Mapping from units to pixels
    int X(double AUnits) const { return Edge(AUnits, FUnits.X, FUnits.W, FPixels.X, FPixels.W); }
    int Y(double AUnits) const { return Edge(AUnits, FUnits.Y, FUnits.H, FPixels.Y, FPixels.H); }
    // A box from its first edge to its last.
    art::TBox Band(const art::TBox& AUnits) const;
    // The same, at least a pixel wide and high.
    art::TBox Span(const art::TBox& AUnits) const;
    // A length (a radius, a stroke's width) at the density.
    double Length(double AUnits) const { return AUnits * FScale; }
    // A point of a smooth shape: scaled from the cell's corner.
    double SmoothX(double AUnits) const;
    double SmoothY(double AUnits) const;

    // ---- Drawing in units, as art::TArt draws in pixels
    void Fill(const art::TBox& AUnits, art::TRgb AColour, double AAlpha = 1.0);
    void Clear(const art::TBox& AUnits);
    void FillRoundedVertical(const art::TBox& AUnits, double ARadius, art::TRgb ATop, art::TRgb ABottom);
    // A ring of the density's line along the inside of a rounded box.
    void Ring(const art::TBox& AUnits, double ARadius, art::TRgb AColour, double AAlpha = 1.0);
    void FillCircle(double ACX, double ACY, double ARadius, art::TRgb AColour, double AAlpha = 1.0);
    void StrokePolyline(const double* AXY, int AN, double ALineWidth, art::TRgb AColour, double AAlpha = 1.0);
    void StrokeArc(double ACX, double ACY, double ARadius, double AFrom, double ATo, double ALineWidth,
                   art::TRgb AColour, double AAlpha = 1.0);
    // A frame's corner drawn round: what lies outside a quarter circle of ARadius in the corner of the box
    // is cleared, and an outline of the density's line follows the circle inside it.
    void RoundCorner(const art::TBox& AUnits, double ARadius, art::TArt::TCorner ACorner, art::TRgb AOutline,
                     double AAlpha = 1.0);

    // ---- Drawing in pixels (for shapes rasterized at the density)
    void FillPixels(const art::TBox& APixels, art::TRgb AColour, double AAlpha = 1.0);

private:
    // A position measured from the nearer edge of the cell's extent [AUnitStart, + AUnitSize), scaled.
    int Edge(double AUnits, int AUnitStart, int AUnitSize, int APixelStart, int APixelSize) const;

    art::TArt& FArt;
    int FDpi;
    double FScale;
    int FLine;
    art::TBox FUnits{}, FPixels{};
};

} // namespace ribbonsheets
