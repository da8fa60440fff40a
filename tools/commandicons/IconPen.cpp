/*
 * Draws shapes with cairo in a space 16 units across, which the constructor scales to the
 * picture's size in pixels. Boxes, frames and grid lines pass through Edge, FarEdge, Width and
 * Centre, which keep the design's units where a unit is a whole number of pixels and round to
 * pixel edges otherwise. Curves and slopes are not rounded; where they are stroked, TThinLine
 * decides whether they are smoothed. The cairo context is shared state: its matrix and smoothing
 * mode stay in force from one call to the next.
 */
#include "tools/commandicons/IconPen.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace commandicons {

namespace {

constexpr double Degree = M_PI / 180.0;

// The dots of the 3 x 5 letters, row by row from the top, three bits a row (left bit first).
const char* Glyph(char C) {
    // Each string holds 15 characters, and Text reads dot (row, col) at row * 3 + col, so a
    // shorter one would be read past its end. 'L' is 100 four times, then 111: the left column and
    // the bottom row.
    switch (C) {
    case '0':
        return "111101101101111";
    case '1':
        return "010110010010111";
    case '2':
        return "111001111100111";
    case '3':
        return "111001011001111";
    case '4':
        return "101101111001001";
    case '5':
        return "111100111001111";
    case '6':
        return "111100111101111";
    case '7':
        return "111001010010010";
    case '8':
        return "111101111101111";
    case '9':
        return "111101111001111";
    case 'A':
        return "010101111101101";
    case 'B':
        return "110101110101110";
    case 'd':
        return "001001111101111";
    case 'H':
        return "101101111101101";
    case 'L':
        return "100100100100111";
    case 'R':
        return "110101110101101";
    case 'T':
        return "111010010010010";
    case 'i':
        return "010000010010010";
    case 'z':
        return "000111001010111";
    case '.':
        return "000000000000010";
    case ':':
        return "000010000010000";
    case '-':
        return "000000111000000";
    case '+':
        return "000010111010000";
    case '?':
        return "111001011000010";
    case ' ':
        return "000000000000000";
    }
    throw std::logic_error(std::string("no letter '") + C + "' in the picture alphabet");
}

} // namespace

// A line one unit wide smoothed at 16 pixels (or under a pixel and a half wide at a size between the
// design's) is a grey smear two pixels wide; there it is drawn in whole pixels instead, as the curves of
// hand-made small pictures are.
class TIconPen::TThinLine {
public:
    explicit TThinLine(const TIconPen& Pen, double Width = 1)
        : FCr(Pen.FArt.Cr()), FOld(cairo_get_antialias(FCr)) {
        // At 16 a line of one unit is thin; at 32 none is. Between the design's sizes the width in
        // pixels decides: one unit is 1.25 pixels at 20 and loses its smoothing, 1.5 at 24 and
        // keeps it.
        const bool thin = Pen.FWholeUnits ? !Pen.Large() && Width <= 1.01 : Width * Pen.FScale < 1.5;
        if (thin) cairo_set_antialias(FCr, CAIRO_ANTIALIAS_NONE);
    }
    // Puts back the mode found on entry, not the default, so that a line drawn while SetCrisp is
    // on leaves it on.
    ~TThinLine() { cairo_set_antialias(FCr, FOld); }
    TThinLine(const TThinLine&) = delete;
    TThinLine& operator=(const TThinLine&) = delete;

private:
    cairo_t* FCr;
    cairo_antialias_t FOld;
};

TIconPen::TIconPen(TArt& Art, int Size)
    : FArt(Art), FSize(Size), FScale(Size / 16.0), FWholeUnits(Size % 16 == 0) {
    cairo_t* cr = FArt.Cr();
    // The matrix is reset first so that the scale does not multiply one already set on the
    // context.
    cairo_identity_matrix(cr);
    cairo_scale(cr, FScale, FScale);
}

namespace {

// The whole number nearest to Value, a half down: a unit at 1.5 pixels puts a bar one unit wide on one
// pixel and its gap of one unit on two, where rounding up would make the bars the heavier.
double NearestHalfDown(double Value) {
    return std::ceil(Value - 0.5);
}

} // namespace

double TIconPen::Edge(double Units) const {
    if (FWholeUnits) return Units;
    return NearestHalfDown(Units * FScale) / FScale;
}

double TIconPen::Width(double Units) const {
    if (FWholeUnits) return Units;
    // One unit at 40 is 2.5 pixels and becomes 2, or 0.8 units. The minimum applies before scaling
    // back, so it is one pixel and not one unit.
    return std::max(1.0, NearestHalfDown(Units * FScale)) / FScale;
}

double TIconPen::Centre(double Units, double Width) const {
    if (FWholeUnits) return Units;
    const double pixels = this->Width(Width) * FScale;
    // The near side is rounded and half the width added back, since a line an odd number of pixels
    // wide has its centre in the middle of a pixel. At 20, a line of one unit at 8.5 has its side
    // at 10.125 pixels, which goes to 10, and its centre at 10.5 pixels or 8.4 units.
    return (NearestHalfDown(Units * FScale - pixels / 2) + pixels / 2) / FScale;
}

double TIconPen::FarEdge(double Start, double Length) const {
    if (FWholeUnits) return Start + Length;
    // The end is rounded from the unrounded Start + Length, so a neighbour that starts there gets
    // the same edge; rounding the length by itself could open a gap. The second term keeps a
    // sliver one pixel wide where both ends round to the same edge.
    return std::max(Edge(Start + Length), Edge(Start) + 1 / FScale);
}

void TIconPen::Path(const std::vector<TPt>& Points, bool Closed) const {
    cairo_t* cr = FArt.Cr();
    cairo_new_path(cr);
    for (std::size_t i = 0; i < Points.size(); ++i)
        (i == 0 ? cairo_move_to : cairo_line_to)(cr, Points[i].X, Points[i].Y);
    if (Closed) cairo_close_path(cr);
}

void TIconPen::Box(double X, double Y, double W, double H, TRgb Colour, double Alpha) {
    cairo_t* cr = FArt.Cr();
    cairo_new_path(cr);
    art::SetSourceColour(cr, Colour, Alpha);
    const double left = Edge(X), top = Edge(Y);
    cairo_rectangle(cr, left, top, FarEdge(X, W) - left, FarEdge(Y, H) - top);
    cairo_fill(cr);
}

void TIconPen::RoundBox(double X, double Y, double W, double H, double Radius, TRgb Colour, double Alpha) {
    cairo_t* cr = FArt.Cr();
    cairo_new_path(cr);
    art::SetSourceColour(cr, Colour, Alpha);
    const double left = Edge(X), top = Edge(Y);
    art::AddRoundedRectangle(cr, left, top, FarEdge(X, W) - left, FarEdge(Y, H) - top, Radius);
    cairo_fill(cr);
}

void TIconPen::Disc(double CX, double CY, double Radius, TRgb Colour, double Alpha) {
    cairo_t* cr = FArt.Cr();
    cairo_new_path(cr);
    art::SetSourceColour(cr, Colour, Alpha);
    cairo_arc(cr, CX, CY, Radius, 0, 2 * M_PI);
    cairo_fill(cr);
}

void TIconPen::Polygon(std::initializer_list<TPt> Points, TRgb Colour, double Alpha) {
    Path(std::vector<TPt>(Points), true);
    art::SetSourceColour(FArt.Cr(), Colour, Alpha);
    cairo_fill(FArt.Cr());
}

void TIconPen::Pie(double CX, double CY, double Radius, double From, double To, TRgb Colour) {
    cairo_t* cr = FArt.Cr();
    cairo_new_path(cr);
    art::SetSourceColour(cr, Colour, 1.0);
    // With the centre as current point, cairo_arc draws the first radius itself and closing the
    // path draws the second. cairo adds full turns to an end angle below the start, so 270 to 0 is
    // the upper right quarter.
    cairo_move_to(cr, CX, CY);
    cairo_arc(cr, CX, CY, Radius, From * Degree, To * Degree);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void TIconPen::Frame(double X, double Y, double W, double H, TRgb Line, const TRgb* Fill) {
    // The inside is what the line leaves of the box, so that the fill meets the line without a gap.
    const double left = Edge(X), top = Edge(Y), right = FarEdge(X, W), bottom = FarEdge(Y, H),
                 line = Width(1);
    cairo_t* cr = FArt.Cr();
    if (Fill != nullptr) {
        cairo_new_path(cr);
        art::SetSourceColour(cr, *Fill, 1.0);
        cairo_rectangle(cr, left + line, top + line, right - left - 2 * line, bottom - top - 2 * line);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    art::SetSourceColour(cr, Line, 1.0);
    // Under the even-odd rule the inner rectangle, covered twice, stays empty and just the line is
    // left. Both run the same way round, so the winding rule would fill the whole box.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_rectangle(cr, left + line, top + line, right - left - 2 * line, bottom - top - 2 * line);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void TIconPen::RoundFrame(double X, double Y, double W, double H, double Radius, TRgb Line,
                          const TRgb* Fill) {
    const double left = Edge(X), top = Edge(Y), right = FarEdge(X, W), bottom = FarEdge(Y, H),
                 line = Width(1);
    cairo_t* cr = FArt.Cr();
    if (Fill != nullptr) {
        cairo_new_path(cr);
        art::SetSourceColour(cr, *Fill, 1.0);
        // The fill runs half a line under the outline, which is drawn over it, so that the
        // smoothed inner corners of the line blend with the fill and not with what lies behind.
        art::AddRoundedRectangle(cr, left + line / 2, top + line / 2, right - left - line,
                                 bottom - top - line, Radius - line / 2);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    art::SetSourceColour(cr, Line, 1.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::AddRoundedRectangle(cr, left, top, right - left, bottom - top, Radius);
    art::AddRoundedRectangle(cr, left + line, top + line, right - left - 2 * line, bottom - top - 2 * line,
                             std::max(0.0, Radius - line));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void TIconPen::Ring(double CX, double CY, double Radius, TRgb Line, const TRgb* Fill) {
    // The fill comes before the thin-line guard, so it keeps the mode in force even where the line
    // loses its smoothing. With radius 7 it reaches 6.5, under the middle of a line that covers 6
    // to 7.
    if (Fill != nullptr) Disc(CX, CY, Radius - 0.5, *Fill);
    TThinLine thin(*this);
    cairo_t* cr = FArt.Cr();
    cairo_new_path(cr);
    art::SetSourceColour(cr, Line, 1.0);
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, CX, CY, Radius - 0.5, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void TIconPen::Lines(std::initializer_list<TPt> Points, TRgb Colour, double Width, bool Closed) {
    cairo_t* cr = FArt.Cr();
    std::vector<TPt> fitted;
    for (const TPt& point : Points)
        fitted.push_back({Centre(point.X, Width), Centre(point.Y, Width)});
    Path(fitted, Closed);
    art::SetSourceColour(cr, Colour, 1.0);
    cairo_set_line_width(cr, this->Width(Width));
    // Square ends reach half a width past the end points: a line from 1.5 to 4.5 covers 1 to 5,
    // whole units.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
}

void TIconPen::Stroke(std::initializer_list<TPt> Points, TRgb Colour, double Width, bool Closed) {
    Stroke(std::vector<TPt>(Points), Colour, Width, Closed);
}

void TIconPen::Stroke(const std::vector<TPt>& Points, TRgb Colour, double Width, bool Closed) {
    // Unlike in Lines, points and width go to cairo unrounded. The guard must live until
    // cairo_stroke, where the smoothing mode takes effect.
    TThinLine thin(*this, Width);
    cairo_t* cr = FArt.Cr();
    Path(Points, Closed);
    art::SetSourceColour(cr, Colour, 1.0);
    cairo_set_line_width(cr, Width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void TIconPen::Arc(double CX, double CY, double Radius, double From, double To, TRgb Colour, double Width) {
    TThinLine thin(*this, Width);
    cairo_t* cr = FArt.Cr();
    cairo_new_path(cr);
    art::SetSourceColour(cr, Colour, 1.0);
    cairo_set_line_width(cr, Width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_arc(cr, CX, CY, Radius, From * Degree, To * Degree);
    cairo_stroke(cr);
}

void TIconPen::Sine(double X0, double X1, double Y, double Amplitude, double Cycles, TRgb Colour,
                    double Phase, double Width) {
    std::vector<TPt> points;
    const int steps = std::max(8, int(std::ceil((X1 - X0) * 4)));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        points.push_back({X0 + (X1 - X0) * t, Y - Amplitude * std::sin(2 * M_PI * (Phase + Cycles * t))});
    }
    Stroke(points, Colour, Width);
}

void TIconPen::Head(double X, double Y, double DX, double DY, double Length, double Width, TRgb Colour) {
    // The direction may have any length but zero, as it is divided by it. With the tip at (10, 8),
    // direction (1, 0), Length 4 and Width 6, the base centre is (6, 8) and the corners are (6,
    // 11) and (6, 5).
    const double n = std::hypot(DX, DY);
    const double ux = DX / n, uy = DY / n;
    const double bx = X - ux * Length, by = Y - uy * Length;
    Polygon({{X, Y}, {bx - uy * Width / 2, by + ux * Width / 2}, {bx + uy * Width / 2, by - ux * Width / 2}},
            Colour);
}

void TIconPen::Bars(double X, double Y, double Pitch, std::initializer_list<double> Heights, TRgb Colour) {
    Bars(X, Y, Pitch, std::vector<double>(Heights), Colour);
}

void TIconPen::Bars(double X, double Y, double Pitch, const std::vector<double>& Heights, TRgb Colour) {
    // A bar of height 0 is left out here because Box, at a size where edges are fitted, would make
    // it a pixel high.
    for (std::size_t i = 0; i < Heights.size(); ++i)
        if (Heights[i] > 0) Box(X + Pitch * double(i), Y - Heights[i], 1, 2 * Heights[i], Colour);
}

void TIconPen::SetCrisp(bool Crisp) {
    cairo_set_antialias(FArt.Cr(), Crisp ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
}

void TIconPen::Pattern(double X, double Y, std::initializer_list<const char*> Rows,
                       std::initializer_list<std::pair<char, TRgb>> Colours) {
    double y = Y;
    for (const char* row : Rows) {
        for (std::size_t k = 0; row[k] != 0; ++k) {
            if (row[k] == '.') continue;
            bool known = false;
            for (const auto& [c, colour] : Colours)
                if (c == row[k]) {
                    Box(X + double(k), y, 1, 1, colour);
                    known = true;
                }
            if (!known)
                throw std::logic_error(std::string("no colour for '") + row[k] + "' in a pixel pattern");
        }
        y += 1;
    }
}

void TIconPen::Text(double X, double Y, const char* Text, TRgb Colour) {
    for (std::size_t k = 0; k < std::strlen(Text); ++k) {
        // Letters stand 4 units apart, three dots and a gap, so n letters take 4n - 1 units: two
        // take 7.
        const char* dots = Glyph(Text[k]);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (dots[row * 3 + col] == '1') Box(X + 4 * double(k) + col, Y + row, 1, 1, Colour);
    }
}

} // namespace commandicons
