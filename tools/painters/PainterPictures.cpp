// Draws the look-and-feel painters' pictures at every picture density (PictureDensity.h) and writes them
// into the folder named on the command line; the build embeds them (ui/painters/CMakeLists.txt), a
// density's suffix after each name ("ArrowBitmap@200.bmp"). The sizes below are the 96-dpi ones; at
// another density each picture is its design drawn at that size:
//   six 12 x 12 row-indicator glyphs on white (the transparent colour), as 24-bit bitmaps: ArrowBitmap
//     (current row), EditBitmap (row being edited), InsertBitmap (new row), MultiDotBitmap (selected row),
//     MultiArrowBitmap (current and selected), FilterBitmap (filter row);
//   BackButton.png: a round back button, 24 x 24, in four rows (normal, hot, pressed, disabled);
//   CommandLinkGlyph.png: the 20 x 20 arrow of command links, normal above hot;
//   SubMenuExpand.bmp: the double chevron of personalised menus (16 x 16), in greys whose red values the
//     painters map onto the toolbar gradient; white background, black kept;
//   ExpandButtonMinus.bmp and ExpandButtonPlus.bmp: 11 x 11 tree expand buttons;
//   ZoomInGlyph.bmp and ZoomOutGlyph.bmp: 16 x 16 magnifiers with a plus or a minus, 32-bit with
//     premultiplied alpha, drawn centred on the native look's zoom buttons.
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct Rgb {
    double R, G, B;
};

std::uint32_t Pixel(const Rgb& AColor, double AAlpha = 1.0) {
    auto byte = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 255.0))); };
    return byte(AColor.B) | (byte(AColor.G) << 8) | (byte(AColor.R) << 16) | (byte(AAlpha * 255) << 24);
}

const Rgb White{255, 255, 255}, Black{0, 0, 0};

// The scale of a density: the pixels one unit of the 96-dpi design takes.
double ScaleOf(int ADpi) {
    return double(ADpi) / picture_density::DesignDpi;
}

// A 12 x 12 glyph from a list of filled cells, given as rows of text ('#' black): the row indicators as
// designed at 96 dpi, pixel by pixel.
TSurface Glyph(const char* const ARows[12]) {
    TSurface surface(12, 12);
    surface.Fill(Pixel(White));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12 && ARows[y][x] != 0; ++x)
            if (ARows[y][x] == '#') surface.SetPixel(x, y, Pixel(Black));
    return surface;
}

// A row indicator at a denser density: its shapes, given in the design's units by AInside, black on white
// wherever they cover at least half a pixel, so that the masked glyph keeps hard edges at its own pixels.
TSurface DenseGlyph(int ADpi, const std::function<bool(double, double)>& AInside) {
    const int size = picture_density::Scaled(12, ADpi);
    const double scale = ScaleOf(ADpi);
    constexpr int Samples = 6;
    TSurface surface(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int cover = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx)
                    cover += AInside((x + (sx + 0.5) / Samples) / scale, (y + (sy + 0.5) / Samples) / scale);
            surface.SetPixel(x, y, Pixel(2 * cover >= Samples * Samples ? Black : White));
        }
    return surface;
}

// Coverage-sampled drawing: AInside(x, y) answers the colour and whether a sample point is covered.
TSurface Sampled(int AWidth, int AHeight, const std::function<bool(double, double, Rgb&)>& AInside) {
    TSurface surface(AWidth, AHeight);
    constexpr int Samples = 6;
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x) {
            double sum[3] = {0, 0, 0}, cover = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    Rgb c{};
                    if (!AInside(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples, c)) continue;
                    sum[0] += c.R;
                    sum[1] += c.G;
                    sum[2] += c.B;
                    cover += 1;
                }
            if (cover == 0) {
                surface.SetPixel(x, y, 0);
                continue;
            }
            const double a = cover / (Samples * Samples);
            // Straight colour and alpha, as PNG files keep them.
            surface.SetPixel(x, y, Pixel(Rgb{sum[0] / cover, sum[1] / cover, sum[2] / cover}, a));
        }
    return surface;
}

// Distance from P to the segment AB.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// An arrow pointing left (ALeft) or right through the centre of a square of side S: a shaft and a head.
bool ArrowAt(double x, double y, double S, bool ALeft, double AThickness) {
    const double c = S / 2, reach = S * 0.27, head = S * 0.2;
    const double tipX = ALeft ? c - reach : c + reach, tailX = ALeft ? c + reach : c - reach;
    const double backX = ALeft ? tipX + head : tipX - head;
    return SegmentDistance(x, y, tailX, c, tipX, c) <= AThickness ||
           SegmentDistance(x, y, tipX, c, backX, c - head) <= AThickness ||
           SegmentDistance(x, y, tipX, c, backX, c + head) <= AThickness;
}

// A sheet of ARows pictures of side S, one above the other.
TSurface Sheet(int S, int ARows, const std::function<TSurface(int)>& ARow) {
    TSurface sheet(S, ARows * S);
    for (int row = 0; row < ARows; ++row) {
        const TSurface picture = ARow(row);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                sheet.SetPixel(x, row * S + y, picture.Pixel(x, y));
    }
    return sheet;
}

TSurface BackButton(int ADpi) {
    const int S = picture_density::Scaled(24, ADpi);
    const double scale = ScaleOf(ADpi);
    const Rgb rings[4] = {{70, 110, 170}, {40, 120, 215}, {25, 80, 160}, {160, 160, 160}};
    const Rgb fills[4] = {{235, 242, 252}, {214, 232, 255}, {176, 206, 245}, {240, 240, 240}};
    const Rgb arrows[4] = {{40, 80, 140}, {20, 90, 190}, {255, 255, 255}, {165, 165, 165}};
    return Sheet(S, 4, [&](int row) {
        return Sampled(S, S, [&](double x, double y, Rgb& c) {
            const double d = std::hypot(x - S / 2.0, y - S / 2.0);
            if (d > S / 2.0 - 0.5 * scale) return false;
            c = d > S / 2.0 - 2.0 * scale ? rings[row] : (row == 2 ? rings[row] : fills[row]);
            if (ArrowAt(x, y, S, true, 1.3 * scale)) c = arrows[row];
            return true;
        });
    });
}

TSurface CommandLinkGlyph(int ADpi) {
    const int S = picture_density::Scaled(20, ADpi);
    const double scale = ScaleOf(ADpi);
    const Rgb colours[2] = {{30, 130, 60}, {20, 170, 80}};
    return Sheet(S, 2, [&](int row) {
        return Sampled(S, S, [&](double x, double y, Rgb& c) {
            c = colours[row];
            return ArrowAt(x, y, S, false, 1.6 * scale);
        });
    });
}

// Two chevrons pointing down, shaded from red 90 at the top to red 200 at the bottom. Each arm is a band
// two units tall stepping down one unit a unit across; every pixel whose centre lies in a band is set, so
// that the arms step one pixel at a time at any density.
TSurface SubMenuExpand(int ADpi) {
    const int size = picture_density::Scaled(16, ADpi);
    const double scale = ScaleOf(ADpi);
    TSurface surface(size, size);
    surface.Fill(Pixel(White));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double cx = (x + 0.5) / scale, cy = (y + 0.5) / scale;
            for (int chevron = 0; chevron < 2; ++chevron) {
                const int top = 4 + chevron * 4;
                const double left = top + cx - 4.5, right = top + 11.5 - cx;
                const bool onLeft = cx >= 4 && cx < 8 && cy >= left && cy < left + 2;
                const bool onRight = cx >= 8 && cx < 12 && cy >= right && cy < right + 2;
                if (!onLeft && !onRight) continue;
                const double grey = 90 + (cy - 0.5 - 4) * 110.0 / 8;
                surface.SetPixel(x, y, Pixel(Rgb{grey, grey, grey}));
            }
        }
    return surface;
}

// A framed 11 x 11 button with a soft vertical gradient and a minus or plus sign: the frame and the sign
// as many whole pixels thick as the density makes of one, the corner pixels white.
TSurface ExpandButton(bool APlus, int ADpi) {
    const int size = picture_density::Scaled(11, ADpi);
    const double scale = ScaleOf(ADpi);
    const int frameWidth = int(std::lround(scale));
    // The sign's bar across the middle, in pixels: rows 5 and columns 2 to 8 of the design.
    auto at = [scale](int AUnits) { return int(std::lround(AUnits * scale)); };
    const int barTop = at(5), barBottom = at(6), barLeft = at(2), barRight = at(9);
    TSurface surface(size, size);
    const Rgb frame{120, 152, 181}, sign{0, 0, 0};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool edge =
                x < frameWidth || y < frameWidth || x >= size - frameWidth || y >= size - frameWidth;
            const bool corner = (x == 0 || x == size - 1) && (y == 0 || y == size - 1);
            const double shade = 255 - ((y + 0.5) / scale - 0.5) * 3.0;
            Rgb c = edge ? frame : Rgb{shade, shade, std::min(255.0, shade + 4)};
            if (corner) c = White;
            if (y >= barTop && y < barBottom && x >= barLeft && x < barRight) c = sign;
            if (APlus && x >= barTop && x < barBottom && y >= barLeft && y < barRight) c = sign;
            surface.SetPixel(x, y, Pixel(c));
        }
    return surface;
}

// A magnifier: a round lens with a sign inside and a handle towards the bottom right.
TSurface ZoomGlyph(bool APlus, int ADpi) {
    const int S = picture_density::Scaled(16, ADpi);
    const double k = ScaleOf(ADpi);
    const Rgb ring{52, 74, 110}, lens{226, 238, 252}, handle{92, 70, 48}, sign{30, 60, 120};
    const double cx = 6.5 * k, cy = 6.5 * k, outer = 5.6 * k, inner = 4.3 * k;
    TSurface straight = Sampled(S, S, [&](double x, double y, Rgb& c) {
        const double d = std::hypot(x - cx, y - cy);
        if (SegmentDistance(x, y, 10.4 * k, 10.4 * k, 14.6 * k, 14.6 * k) <= 1.35 * k) {
            c = handle;
            return true;
        }
        if (d > outer) return false;
        c = d > inner ? ring : lens;
        const bool horizontal = std::abs(y - cy) <= 0.75 * k && std::abs(x - cx) <= 2.8 * k;
        const bool vertical = std::abs(x - cx) <= 0.75 * k && std::abs(y - cy) <= 2.8 * k;
        if (horizontal || (APlus && vertical)) c = sign;
        return true;
    });
    // Bitmaps keep colour premultiplied with alpha, as the alpha blending expects.
    TSurface surface(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const std::uint32_t p = straight.Pixel(x, y), a = p >> 24;
            auto scale = [&](int AShift) { return (((p >> AShift) & 0xFF) * a + 127) / 255 << AShift; };
            surface.SetPixel(x, y, (a << 24) | scale(16) | scale(8) | scale(0));
        }
    return surface;
}

bool WriteBmp(const TSurface& ASurface, const std::string& APath, int ABitsPerPixel = 24) {
    std::ofstream out(APath, std::ios::binary);
    const std::string data = dib_codec::EncodeBmpFile(ASurface, ABitsPerPixel, false, {});
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// Row-indicator glyphs.
const char* const ArrowRows[12] = {"",       "",      "   #", "   ##", "   ###", "   ####",
                                   "   ###", "   ##", "   #", "",      "",       ""};
const char* const EditRows[12] = {"",       "   ## ##", "     #", "     #",   "     #", "     #",
                                  "     #", "     #",   "     #", "   ## ##", "",       ""};
const char* const InsertRows[12] = {"",          "",        "     #",   "  #  #  #", "   # # #", "    ###",
                                    "  #######", "    ###", "   # # #", "  #  #  #", "     #",   ""};
const char* const MultiDotRows[12] = {"",         "",         "",        "", "    ###", "   #####",
                                      "   #####", "   #####", "    ###", "", "",        ""};
const char* const MultiArrowRows[12] = {"",           "",           "  #",       "  ##", "  ###", "  #### ##",
                                        "  ### ####", "  ##  ####", "  #    ##", "",     "",      ""};
const char* const FilterRows[12] = {"",        "",        " #########", "  #######", "   #####", "    ###",
                                    "    ###", "    ###", "    ###",    "    ##",    "",         ""};

// The row indicators' shapes in the design's units, drawn at the denser densities: the same marks as the
// cells above, the slopes and the dots true at their size.
bool InBox(double x, double y, double ALeft, double ATop, double ARight, double ABottom) {
    return x >= ALeft && x < ARight && y >= ATop && y < ABottom;
}

// A triangle pointing right, its upright side at ALeft from ATop to ABottom, its tip at ATipX.
bool InRightArrow(double x, double y, double ALeft, double ATop, double ABottom, double ATipX) {
    const double middle = (ATop + ABottom) / 2, half = (ABottom - ATop) / 2;
    return x >= ALeft && std::abs(y - middle) <= half * (ATipX - x) / (ATipX - ALeft);
}

bool InArrow(double x, double y) {
    return InRightArrow(x, y, 3, 2, 9, 7);
}

bool InEdit(double x, double y) {
    // An I-beam: its stem and the two serifs at each end.
    return InBox(x, y, 5, 2, 6, 9) || InBox(x, y, 3, 1, 5, 2) || InBox(x, y, 6, 1, 8, 2) ||
           InBox(x, y, 3, 9, 5, 10) || InBox(x, y, 6, 9, 8, 10);
}

bool InInsert(double x, double y) {
    // A star of eight rays, one unit wide, about the middle of row 6.
    return InBox(x, y, 5, 2, 6, 11) || InBox(x, y, 2, 6, 9, 7) ||
           SegmentDistance(x, y, 2.5, 3.5, 8.5, 9.5) <= 0.55 ||
           SegmentDistance(x, y, 8.5, 3.5, 2.5, 9.5) <= 0.55;
}

bool InMultiDot(double x, double y) {
    return std::hypot(x - 5.5, y - 6.5) <= 2.6;
}

bool InMultiArrow(double x, double y) {
    return InRightArrow(x, y, 2, 2, 9, 6) || std::hypot(x - 8, y - 7) <= 2.1;
}

bool InFilter(double x, double y) {
    // A funnel: narrowing from row 2 to row 5, then its spout.
    const bool cup = y >= 2 && y < 5 && x >= 1 + (y - 2) && x < 10 - (y - 2);
    return cup || InBox(x, y, 4, 5, 7, 9) || InBox(x, y, 4, 9, 6, 10);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct TIndicator {
        const char* Name;
        const char* const* Rows;
        bool (*Inside)(double, double);
    };
    const TIndicator indicators[] = {{"ArrowBitmap.bmp", ArrowRows, InArrow},
                                     {"EditBitmap.bmp", EditRows, InEdit},
                                     {"InsertBitmap.bmp", InsertRows, InInsert},
                                     {"MultiDotBitmap.bmp", MultiDotRows, InMultiDot},
                                     {"MultiArrowBitmap.bmp", MultiArrowRows, InMultiArrow},
                                     {"FilterBitmap.bmp", FilterRows, InFilter}};
    bool ok = true;
    for (const int dpi : picture_density::Drawn) {
        const auto path = [&](const char* AName) {
            return folder + "/" + picture_density::NameAt(AName, dpi);
        };
        for (const TIndicator& indicator : indicators)
            ok &= WriteBmp(dpi == picture_density::DesignDpi ? Glyph(indicator.Rows)
                                                             : DenseGlyph(dpi, indicator.Inside),
                           path(indicator.Name));
        ok &= SaveSurfaceToPng(BackButton(dpi), path("BackButton.png"), true);
        ok &= SaveSurfaceToPng(CommandLinkGlyph(dpi), path("CommandLinkGlyph.png"), true);
        ok &= WriteBmp(SubMenuExpand(dpi), path("SubMenuExpand.bmp"));
        ok &= WriteBmp(ExpandButton(false, dpi), path("ExpandButtonMinus.bmp"));
        ok &= WriteBmp(ExpandButton(true, dpi), path("ExpandButtonPlus.bmp"));
        ok &= WriteBmp(ZoomGlyph(true, dpi), path("ZoomInGlyph.bmp"), 32);
        ok &= WriteBmp(ZoomGlyph(false, dpi), path("ZoomOutGlyph.bmp"), 32);
    }
    if (!ok) std::fprintf(stderr, "could not write the pictures into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
