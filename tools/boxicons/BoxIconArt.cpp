// Draws the four signs of message boxes and message dialogs, each a picture of the box's size with
// straight alpha, smooth at its curves: error (a red disc with a cross), warning (an amber triangle with
// an exclamation mark), question (a blue disc with a question mark) and information (a blue disc with
// an "i"). The marks are paths, not letters of a font, so the pictures do not depend on the fonts the
// build machine has. The class library embeds them (platform/vcl/MessageSign.cpp reads them by name).
//
// Each sign is drawn at every density of platform/gdi/PictureDensity.h from one design: every length is a
// fraction of the picture's size, so a denser picture is the same sign with finer edges, not an enlarged one.
//
// Usage: olva-boxicons OUTPUT-FOLDER
// Writes the file of every kind and density of platform/vcl/MessageSignNames.h.
#include "platform/vcl/MessageSignNames.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

struct TRgb {
    double R, G, B;
};

constexpr TRgb Hex(unsigned Value) {
    return {((Value >> 16) & 255) / 255.0, ((Value >> 8) & 255) / 255.0, (Value & 255) / 255.0};
}

void Source(cairo_t* Cr, TRgb Colour, double Alpha = 1.0) {
    cairo_set_source_rgba(Cr, Colour.R, Colour.G, Colour.B, Alpha);
}

// A vertical gradient from Top at Y0 to Bottom at Y1 as the source.
void Gradient(cairo_t* Cr, double Y0, double Y1, TRgb Top, TRgb Bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, Y0, 0, Y1);
    cairo_pattern_add_color_stop_rgb(pattern, 0, Top.R, Top.G, Top.B);
    cairo_pattern_add_color_stop_rgb(pattern, 1, Bottom.R, Bottom.G, Bottom.B);
    cairo_set_source(Cr, pattern);
    cairo_pattern_destroy(pattern);
}

// One pixel of the design (the sign at 32 pixels) at Size.
double Unit(double Size) {
    return Size / box_icons::DesignSize;
}

// The disc of the round signs: a gradient body inside a rim a shade darker, one design pixel wide.
void Disc(cairo_t* Cr, double Size, TRgb Light, TRgb Dark, TRgb Rim) {
    const double u = Unit(Size), c = Size / 2, r = Size / 2 - u / 2;
    cairo_arc(Cr, c, c, r, 0, 2 * std::numbers::pi);
    Gradient(Cr, 0, Size, Light, Dark);
    cairo_fill_preserve(Cr);
    Source(Cr, Rim);
    cairo_set_line_width(Cr, u);
    cairo_stroke(Cr);
}

void Cross(cairo_t* Cr, double Size, TRgb Ink) {
    const double c = Size / 2, arm = Size * 0.19;
    cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(Cr, Size * 0.105);
    Source(Cr, Ink);
    cairo_move_to(Cr, c - arm, c - arm);
    cairo_line_to(Cr, c + arm, c + arm);
    cairo_move_to(Cr, c + arm, c - arm);
    cairo_line_to(Cr, c - arm, c + arm);
    cairo_stroke(Cr);
}

// A round dot and a stroke above or below it: the "!" of the warning and the "i" of information.
void StrokeAndDot(cairo_t* Cr, double X, double StrokeTop, double StrokeBottom, double DotY, double Width,
                  TRgb Ink) {
    Source(Cr, Ink);
    cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(Cr, Width);
    cairo_move_to(Cr, X, StrokeTop);
    cairo_line_to(Cr, X, StrokeBottom);
    cairo_stroke(Cr);
    cairo_arc(Cr, X, DotY, Width * 0.62, 0, 2 * std::numbers::pi);
    cairo_fill(Cr);
}

void Question(cairo_t* Cr, double Size, TRgb Ink) {
    const double c = Size / 2, w = Size * 0.1;
    Source(Cr, Ink);
    cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(Cr, w);
    // The hook: most of a circle's top, turning down into the stem.
    const double r = Size * 0.14, cy = Size * 0.38;
    cairo_arc(Cr, c, cy, r, std::numbers::pi * 1.0, std::numbers::pi * 2.25);
    cairo_curve_to(Cr, c + r * 0.35, cy + r * 1.2, c, cy + r * 1.15, c, cy + r * 1.75);
    cairo_stroke(Cr);
    cairo_arc(Cr, c, Size * 0.735, w * 0.62, 0, 2 * std::numbers::pi);
    cairo_fill(Cr);
}

void Triangle(cairo_t* Cr, double Size, TRgb Light, TRgb Dark, TRgb Rim) {
    // An equilateral-ish triangle with round corners, its foot on the picture's foot.
    // The round joins and the rim reach two design pixels beyond the path.
    const double u = Unit(Size);
    const double top = 2.4 * u, bottom = Size - 2.2 * u, left = 2.2 * u, right = Size - 2.2 * u, c = Size / 2;
    cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(Cr, c, top);
    cairo_line_to(Cr, right, bottom);
    cairo_line_to(Cr, left, bottom);
    cairo_close_path(Cr);
    Gradient(Cr, top, bottom, Light, Dark);
    cairo_set_line_width(Cr, Size * 0.09);
    cairo_stroke_preserve(Cr);
    cairo_fill_preserve(Cr);
    // The rim: a thin line along the outside of the rounded outline.
    cairo_set_line_width(Cr, Size * 0.09 + u);
    Source(Cr, Rim);
    cairo_stroke(Cr);
    // The body again over the rim's inner half.
    cairo_move_to(Cr, c, top);
    cairo_line_to(Cr, right, bottom);
    cairo_line_to(Cr, left, bottom);
    cairo_close_path(Cr);
    Gradient(Cr, top, bottom, Light, Dark);
    cairo_set_line_width(Cr, Size * 0.09 - u);
    cairo_stroke_preserve(Cr);
    cairo_fill(Cr);
}

bool Draw(box_icons::TKind Kind, int Size, const std::string& Path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Size, Size);
    cairo_t* cr = cairo_create(surface);
    const double s = Size;
    switch (Kind) {
    case box_icons::TKind::Error:
        Disc(cr, s, Hex(0xE5484D), Hex(0xC4262C), Hex(0xA11E23));
        Cross(cr, s, Hex(0xFFFFFF));
        break;
    case box_icons::TKind::Warning:
        Triangle(cr, s, Hex(0xFFCB45), Hex(0xF0A81C), Hex(0xC78410));
        StrokeAndDot(cr, s / 2, s * 0.39, s * 0.63, s * 0.8, s * 0.1, Hex(0x2B2006));
        break;
    case box_icons::TKind::Question:
        Disc(cr, s, Hex(0x3F82DA), Hex(0x2561B8), Hex(0x1D4F99));
        Question(cr, s, Hex(0xFFFFFF));
        break;
    case box_icons::TKind::Information:
        Disc(cr, s, Hex(0x3F82DA), Hex(0x2561B8), Hex(0x1D4F99));
        StrokeAndDot(cr, s / 2, s * 0.46, s * 0.75, s * 0.27, s * 0.1, Hex(0xFFFFFF));
        break;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool written = cairo_surface_write_to_png(surface, Path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const box_icons::TSign& sign : box_icons::Signs)
        for (int dpi : picture_density::Drawn) {
            const std::string path = folder + "/" + box_icons::FileName(sign, dpi);
            if (!Draw(sign.Kind, picture_density::Scaled(box_icons::DesignSize, dpi), path)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    return 0;
}
