/*
 * Computes fade curves and swatch colours and paints them into a caller's bitmap with plain GDI
 * calls. A shape number picks a gain formula, the gain is sampled once per pixel column into a
 * list of points, and that list serves twice: closed into a polygon for the tinted area and as an
 * open polyline for the line itself. The drawing entry points resize the bitmap before they take
 * its canvas handle, then paint from back to front.
 */
#include "GalleryArt.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gallery_art {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The gain at t in [0, 1] of a rising curve of the shape.
double RisingGain(int AShape, double t) {
    // Every formula gives 0 at t = 0 and 1 at t = 1, so all shapes share their end points and
    // differ only between them: at t = 0.5 shape 2 gives 0.25 and shape 6 gives 0.75.
    switch (AShape) {
    case 0:
        return t;
    case 1:
        // The argument runs from 1 to 10, so the logarithm runs from 0 to 1.
        return std::log10(1 + 9 * t);
    case 2:
        return t * t;
    case 3:
        return t * t * (3 - 2 * t);
    case 4:
        return std::sin(t * Pi / 2);
    case 5:
        return t * t * t;
    case 6:
        return 1 - (1 - t) * (1 - t);
    // Shape 7, and any number outside 0 to 6, ends up here.
    default:
        return std::sqrt(t);
    }
}

COLORREF Rgb(int R, int G, int B) {
    // A COLORREF keeps red in the low byte: Rgb(30, 120, 60) gives 0x3C781E. The parts are not
    // masked, so each must lie in 0..255.
    return static_cast<COLORREF>(R | (G << 8) | (B << 16));
}

void Fill(HDC ADC, const RECT& R, COLORREF AColor) {
    HBRUSH brush = CreateSolidBrush(AColor);
    FillRect(ADC, &R, brush);
    DeleteObject(brush);
}

// The curve's points inside the plot rectangle.
std::vector<POINT> CurvePoints(const RECT& APlot, int AShape, bool AFalling) {
    std::vector<POINT> points;
    // Right and bottom are exclusive. A 32 pixel thumbnail has its plot at 2..30, so width is 27
    // and the loop makes 28 points. The plot must be at least two pixels wide, because t is
    // divided by this width.
    const int width = APlot.right - APlot.left - 1;
    const int height = APlot.bottom - APlot.top - 1;
    for (int x = 0; x <= width; ++x) {
        double t = static_cast<double>(x) / width;
        double g = RisingGain(AShape, AFalling ? 1 - t : t);
        // y grows downwards: in that same plot gain 0 lands on row 29 and gain 1 on row 2.
        points.push_back(POINT{APlot.left + x, APlot.bottom - 1 - static_cast<int>(std::lround(g * height))});
    }
    return points;
}

// The area under the curve, down to the plot's bottom edge.
void FillUnderCurve(HDC ADC, const RECT& APlot, int AShape, bool AFalling, COLORREF AFill) {
    std::vector<POINT> area = CurvePoints(APlot, AShape, AFalling);
    // The two bottom corners turn the curve into an area; Polygon joins the last point to the
    // first by itself.
    area.push_back(POINT{APlot.right - 1, APlot.bottom - 1});
    area.push_back(POINT{APlot.left, APlot.bottom - 1});
    HBRUSH brush = CreateSolidBrush(AFill);
    HPEN edge = CreatePen(PS_SOLID, 1, AFill);
    HGDIOBJ oldBrush = SelectObject(ADC, brush);
    HGDIOBJ oldPen = SelectObject(ADC, edge);
    Polygon(ADC, area.data(), static_cast<int>(area.size()));
    // The old objects go back first, as GDI must not delete a brush or pen that is still selected.
    SelectObject(ADC, oldBrush);
    SelectObject(ADC, oldPen);
    DeleteObject(brush);
    DeleteObject(edge);
}

void StrokeCurve(HDC ADC, const RECT& APlot, int AShape, bool AFalling, COLORREF ALine) {
    std::vector<POINT> points = CurvePoints(APlot, AShape, AFalling);
    HPEN line = CreatePen(PS_SOLID, 2, ALine);
    HGDIOBJ oldPen = SelectObject(ADC, line);
    Polyline(ADC, points.data(), static_cast<int>(points.size()));
    SelectObject(ADC, oldPen);
    DeleteObject(line);
}

} // namespace

std::string FadeShapeName(int AShape) {
    static const char* const Names[FadeShapeCount] = {"Linear",     "Logarithmic",  "Exponential",
                                                      "S-curve",    "Quarter sine", "Cubic",
                                                      "Fast start", "Square root"};
    // Clamped, so -1 reads "Linear" and 99 "Square root" instead of running off the table.
    return Names[std::clamp(AShape, 0, FadeShapeCount - 1)];
}

void DrawFadeThumbnail(TBitmap* ABitmap, TFadeKind AKind, int AShape, int ASize) {
    ABitmap->SetSize(ASize, ASize);
    HDC dc = ABitmap->Canvas()->Handle();
    Fill(dc, RECT{0, 0, ASize, ASize}, Rgb(250, 251, 253));
    // A faint waveform band behind the curve, as the editor shows a selection's envelope.
    const RECT plot{2, 2, ASize - 2, ASize - 2};
    Fill(dc, RECT{plot.left, (plot.top + plot.bottom) / 2, plot.right, (plot.top + plot.bottom) / 2 + 1},
         Rgb(215, 222, 232));
    switch (AKind) {
    case fkFadeIn:
        FillUnderCurve(dc, plot, AShape, false, Rgb(196, 224, 204));
        StrokeCurve(dc, plot, AShape, false, Rgb(30, 120, 60));
        break;
    case fkFadeOut:
        FillUnderCurve(dc, plot, AShape, true, Rgb(236, 206, 196));
        StrokeCurve(dc, plot, AShape, true, Rgb(170, 60, 30));
        break;
    case fkCrossFade:
        // Both fills first, so neither hides the other sound's line where the two cross.
        FillUnderCurve(dc, plot, AShape, true, Rgb(236, 214, 196));
        FillUnderCurve(dc, plot, AShape, false, Rgb(200, 214, 238));
        StrokeCurve(dc, plot, AShape, true, Rgb(170, 80, 30));
        StrokeCurve(dc, plot, AShape, false, Rgb(40, 80, 170));
        break;
    }
    // The frame comes last, over the outermost pixels; the null brush keeps Rectangle from filling
    // over the curve.
    HPEN frame = CreatePen(PS_SOLID, 1, Rgb(150, 160, 175));
    HGDIOBJ oldPen = SelectObject(dc, frame);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, ASize, ASize);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(frame);
}

TColor SwatchColor(int AIndex) {
    static const TColor Colors[16] = {0x3030C0, 0x3080E0, 0x30C0F0, 0x40B040, 0x709030, 0xC0A030,
                                      0xD06030, 0xB03080, 0x8030B0, 0x606060, 0x909090, 0xC0C0C0,
                                      0x205080, 0x406020, 0x602040, 0x202020};
    // The mask wraps the index: 16 gives the first colour again and -1 the last.
    return Colors[AIndex & 15];
}

void DrawSwatch(TBitmap* ABitmap, TColor AColor, int AWidth, int AHeight) {
    ABitmap->SetSize(AWidth, AHeight);
    HDC dc = ABitmap->Canvas()->Handle();
    // Red is the low byte here too: 0x3030C0 splits into 192, 48, 48, and its rim at three fifths
    // is 115, 28, 28.
    const int r = AColor & 0xFF, g = (AColor >> 8) & 0xFF, b = (AColor >> 16) & 0xFF;
    Fill(dc, RECT{0, 0, AWidth, AHeight}, Rgb(r * 3 / 5, g * 3 / 5, b * 3 / 5));
    Fill(dc, RECT{1, 1, AWidth - 1, AHeight - 1}, Rgb(r, g, b));
}

} // namespace gallery_art
