// Draws the program's icon: a waveform of six bars on a rounded blue tile, a lighter band across the
// middle bars as a selection shows in the editor. One drawing makes every picture of it: the PNG of each
// size the desktop's icon theme takes (the smaller of which the window system embeds for captions and task
// bars) and the scalable SVG. At the small sizes every edge falls on a whole pixel, so that the bars stay
// crisp at 16 pixels; the scalable picture keeps the exact shapes.
//
// Usage: olva-appicon OUTPUT-FOLDER
// Writes the files platform/win/ApplicationIconNames.h names.
#include "platform/win/ApplicationIconNames.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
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

constexpr TRgb TileTop = Hex(0x3D82DC), TileBottom = Hex(0x143C7C), Rim = Hex(0x0B244F);
constexpr TRgb Wave = Hex(0xE6F6FF);

// The waveform in sixteenths of the tile, centred on it: six bars across the middle, a burst that swells and
// dies away as a short sound looks in an editor, and the selection band behind the two tallest. (Snapped at
// 16 pixels, the half sixteenths round alike, so the picture sits half a pixel right of the middle.)
constexpr double BarHalfHeights[] = {2, 4, 5, 4, 3, 2};
constexpr double FirstBar = 2.5, BarPitch = 2, BarWidth = 1;
constexpr double SelectionLeft = 5.5, SelectionRight = 10.5;

// Pixel positions at one size: snapped to whole pixels for the raster pictures, exact for the scalable one.
class TGrid {
public:
    TGrid(double Size, bool Snap) : FSnap(Snap) {
        // The larger pictures leave the tile a margin, as icon themes do; the small ones need every pixel.
        FMargin = Size >= 32 ? At(Size / 32) : 0;
        FTile = Size - 2 * FMargin;
        FUnit = FTile / 16;
    }
    double At(double V) const { return FSnap ? std::round(V) : V; }
    // A length of at least one pixel.
    double Length(double V) const { return std::max(1.0, At(V)); }
    // A position in sixteenths of the tile.
    double X(double Sixteenths) const { return FMargin + At(Sixteenths * FUnit); }
    double Margin() const { return FMargin; }
    double Tile() const { return FTile; }
    double Unit() const { return FUnit; }

private:
    bool FSnap;
    double FMargin = 0, FTile = 0, FUnit = 0;
};

void Source(cairo_t* Cr, TRgb Colour, double Alpha = 1.0) {
    cairo_set_source_rgba(Cr, Colour.R, Colour.G, Colour.B, Alpha);
}

void RoundedRectangle(cairo_t* Cr, double X, double Y, double W, double H, double Radius) {
    Radius = std::clamp(Radius, 0.0, std::min(W, H) / 2);
    if (Radius <= 0) {
        cairo_rectangle(Cr, X, Y, W, H);
        return;
    }
    constexpr double Quarter = std::numbers::pi / 2;
    cairo_new_sub_path(Cr);
    cairo_arc(Cr, X + W - Radius, Y + Radius, Radius, -Quarter, 0);
    cairo_arc(Cr, X + W - Radius, Y + H - Radius, Radius, 0, Quarter);
    cairo_arc(Cr, X + Radius, Y + H - Radius, Radius, Quarter, 2 * Quarter);
    cairo_arc(Cr, X + Radius, Y + Radius, Radius, 2 * Quarter, 3 * Quarter);
    cairo_close_path(Cr);
}

void DrawIcon(cairo_t* Cr, double Size, bool Snap) {
    const TGrid grid(Size, Snap);
    const double m = grid.Margin(), tile = grid.Tile();
    const double radius = std::max(2.0, tile / 5);
    const double rim = grid.Length(tile / 48);
    // The rim, then the body inside it.
    RoundedRectangle(Cr, m, m, tile, tile, radius);
    Source(Cr, Rim);
    cairo_fill(Cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, m, 0, m + tile);
    cairo_pattern_add_color_stop_rgb(body, 0, TileTop.R, TileTop.G, TileTop.B);
    cairo_pattern_add_color_stop_rgb(body, 1, TileBottom.R, TileBottom.G, TileBottom.B);
    RoundedRectangle(Cr, m + rim, m + rim, tile - 2 * rim, tile - 2 * rim, radius - rim);
    cairo_set_source(Cr, body);
    cairo_fill(Cr);
    cairo_pattern_destroy(body);
    // The selection spans the tile's height inside the rim, as a selection spans the waveform view.
    const double left = grid.X(SelectionLeft), right = grid.X(SelectionRight);
    cairo_rectangle(Cr, left, m + rim, right - left, tile - 2 * rim);
    Source(Cr, Wave, 0.24);
    cairo_fill(Cr);
    // The bars, with round ends once they are wide enough to show them.
    const double width = grid.Length(BarWidth * grid.Unit());
    const double middle = m + tile / 2;
    for (std::size_t i = 0; i < std::size(BarHalfHeights); ++i) {
        const double x = grid.X(FirstBar + BarPitch * double(i));
        const double half = grid.At(BarHalfHeights[i] * grid.Unit());
        RoundedRectangle(Cr, x, grid.At(middle - half), width, 2 * half, width >= 4 ? width / 2 : 0);
    }
    Source(Cr, Wave);
    cairo_fill(Cr);
}

bool WritePng(int Size, const std::string& Path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Size, Size);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, Size, true);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, Path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

// The scalable picture at the size themes draw it at by default.
bool WriteSvg(const std::string& Path) {
    constexpr double Size = 256;
    cairo_surface_t* surface = cairo_svg_surface_create(Path.c_str(), Size, Size);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, Size, false);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    for (int size : application_icon::ThemeSizes)
        if (!WritePng(size, folder + application_icon::FileName(size))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], application_icon::FileName(size).c_str());
            return 1;
        }
    if (!WriteSvg(folder + application_icon::ScalableFileName)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], application_icon::ScalableFileName);
        return 1;
    }
    return 0;
}
