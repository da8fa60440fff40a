// Draws the pictures of the bar library's ready-made items at every picture density (PictureDensity.h)
// and writes them as BMP files into the folder named on the command line; the build embeds them
// (ui/bars/CMakeLists.txt) under their file names, a density's suffix after the name ("OVBARCLOSE@200").
// The sizes below are the 96-dpi ones; at another density each picture is its design drawn at that size:
//   OVBARCOLORCOMBO, OVBARFONTNAMECOMBO, OVBARDATECOMBO, OVBARTREEVIEWCOMBO, OVBARIMAGECOMBO: the items'
//     16 x 16 glyphs, 24 bits, transparent by their bottom-left pixel as the bars draw glyphs;
//   OVBARCLOSE, OVBARRESTORE, OVBARMAXIMIZE, OVBARMINIMIZE: the glyphs of a window menu's close, restore,
//     maximize and minimize entries, 16 x 16 like the items' glyphs;
//   OVBARTRUETYPEFONT, OVBARNONTRUETYPEFONT: the marks of the font list's entries (an outline letter with
//     its control points for scalable fonts, a letter of square pixels for the others), 12 x 12, the same
//     transparency;
//   OVSTATUSBAR_GRAY ... OVSTATUSBAR_PURPLE: the status bar's seven lamps, 17 x 8 with 4 bits a pixel,
//     transparent by their bottom-left pixel too.
#include "platform/gdi/PictureDensity.h"
#include "platform/vcl/Bitmap.h"
#include "tools/art/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using art::Hex;
using art::TArt;
using art::TRgb;

// The transparent colour: used by no drawn pixel.
constexpr TRgb Key = Hex(0xff00ff);
// The face colour the glyphs' soft edges are smoothed against.
constexpr TRgb Matte = Hex(0xd4d0c8);
constexpr TRgb Ink = Hex(0x3a4452);
constexpr TRgb Paper = Hex(0xffffff);

void Write(const std::string& APath, const std::string& ABytes) {
    std::ofstream out(APath, std::ios::binary | std::ios::trunc);
    out.write(ABytes.data(), std::streamsize(ABytes.size()));
    if (!out) throw std::runtime_error("cannot write " + APath);
}

// ---- The items' glyphs

void ColorCombo(TArt& A) {
    // Four swatches in a frame, the colours a colour combo offers.
    A.Fill({1, 1, 14, 14}, Ink);
    const TRgb swatches[] = {Hex(0xe23b2e), Hex(0x2fa84a), Hex(0x2f6fd6), Hex(0xf2c12e)};
    for (int i = 0; i < 4; ++i)
        A.Fill({2 + (i % 2) * 6 + (i % 2), 2 + (i / 2) * 6 + (i / 2), 6, 6}, swatches[i]);
}

// Whether the picture is drawn at the design's density, where letters and diagonals are placed pixel by
// pixel: strokes this thin would only blur there.
bool AtDesignDensity(const TArt& A) {
    return A.Scale() == 1.0;
}

void FontNameCombo(TArt& A) {
    // A capital and a small letter.
    if (AtDesignDensity(A)) {
        const char* rows[] = {"..##..........", ".####.........", "##..##........", "##..##...###..",
                              "##..##..#..##.", "######.....##.", "##..##...####.", "##..##..##.##.",
                              "##..##..##.##.", "##..##...#####"};
        for (int y = 0; y < 10; ++y)
            for (int x = 0; rows[y][x] != 0; ++x)
                if (rows[y][x] == '#') A.Fill({1 + x, 3 + y, 1, 1}, Ink);
        return;
    }
    // Denser, the same letters stroked: the capital's legs and arch two units wide, its bar across them;
    // the small letter's bowl, hook and stem narrower.
    const double capital[] = {2, 12, 2, 5.6, 4, 4, 6, 5.6, 6, 12};
    A.StrokePolyline(capital, 5, 2, Ink);
    A.Fill({1, 8, 6, 1}, Ink);
    A.StrokeArc(11.5, 11, 1.6, 0, 360, 1.5, Ink);
    A.StrokeArc(11.3, 8.6, 1.8, 200, 360, 1.5, Ink);
    const double stem[] = {13.1, 8.6, 13.1, 12.3, 14.2, 12.3};
    A.StrokePolyline(stem, 3, 1.5, Ink);
}

void DateCombo(TArt& A) {
    // A calendar page: its red band, the rings and the grid of days, today lit.
    A.Fill({1, 2, 14, 13}, Ink);
    A.Fill({2, 3, 12, 11}, Paper);
    A.Fill({2, 3, 12, 3}, Hex(0xd8382c));
    A.Fill({4, 1, 1, 3}, Ink);
    A.Fill({11, 1, 1, 3}, Ink);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            A.Fill({3 + 3 * c, 7 + 2 * r, 2, 1}, Hex(0x8a929c));
    A.Fill({9, 9, 2, 1}, Hex(0x2f6fd6));
}

void TreeViewCombo(TArt& A) {
    // A root with two children and a grandchild, joined by dotted lines.
    auto node = [&](int X, int Y, TRgb C) {
        A.Fill({X, Y, 4, 4}, Ink);
        A.Fill({X + 1, Y + 1, 2, 2}, C);
    };
    for (int y = 5; y < 13; y += 2)
        A.Fill({3, y, 1, 1}, Ink);
    for (int x = 4; x < 7; x += 2) {
        A.Fill({x, 7, 1, 1}, Ink);
        A.Fill({x, 12, 1, 1}, Ink);
    }
    for (int y = 9; y < 11; y += 2)
        A.Fill({9, y, 1, 1}, Ink);
    node(2, 1, Hex(0xf2c12e));
    node(7, 5, Hex(0x2f6fd6));
    node(7, 10, Hex(0x2f6fd6));
    node(11, 10, Hex(0x2fa84a));
}

void ImageCombo(TArt& A) {
    // A picture: a sun over hills in a frame.
    A.Fill({1, 2, 14, 12}, Ink);
    A.Fill({2, 3, 12, 10}, Hex(0xbfe0fa));
    A.FillCircle(10.5, 6, 1.8, Hex(0xf2c12e));
    const double hills[] = {2, 13, 6, 7, 9, 10, 11, 8, 14, 11, 14, 13};
    A.FillPolygon(hills, 6, Hex(0x2fa84a));
}

// ---- The window-menu glyphs: square strokes on whole pixels so they stay crisp beside the entry's text,
// each centred on the glyph's middle.

void CloseGlyph(TArt& A) {
    // A cross of square strokes two units thick, stepping one pixel at a time along the diagonals at every
    // density, so that the cross stays as crisp as at 96 dpi rather than a staircase of blocks.
    const double scale = A.Scale();
    const int from = int(std::lround(3 * scale)), to = int(std::lround(13 * scale));
    const int side = int(std::lround(2 * scale));
    TArt pixels(A.Width(), A.Height());
    for (int p = from; p + side <= to; ++p) {
        pixels.Fill({p, p, side, side}, Ink);
        pixels.Fill({from + to - side - p, p, side, side}, Ink);
    }
    A.Draw(pixels, 0, 0);
}

// A window: a one-pixel frame under a two-pixel title band, blank inside.
void WindowOutline(TArt& A, int AX, int AY, int ASize) {
    A.Fill({AX, AY, ASize, ASize}, Ink);
    A.Fill({AX + 1, AY + 2, ASize - 2, ASize - 3}, Paper);
}

void RestoreGlyph(TArt& A) {
    // Two smaller windows, the front one over the back one.
    WindowOutline(A, 6, 2, 8);
    WindowOutline(A, 2, 6, 8);
}

void MaximizeGlyph(TArt& A) {
    WindowOutline(A, 3, 3, 10);
}

void MinimizeGlyph(TArt& A) {
    // The window put down to a bar at the foot.
    A.Fill({4, 11, 8, 2}, Ink);
}

// ---- The font marks: 12 x 12

void TrueTypeMark(TArt& A) {
    // An outline "O" with the control points of its curves: a scalable outline font.
    A.StrokeArc(6, 6, 4.2, 0, 360, 1.6, Hex(0x2f6fd6));
    for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{5, 0}, {5, 10}, {0, 5}, {10, 5}}})
        A.Fill({x, y, 2, 2}, Ink);
}

void BitmapFontMark(TArt& A) {
    // A letter of square pixels: a font of fixed sizes.
    const char* rows[] = {"...##...", "..####..", ".##..##.", ".##..##.", "##....##",
                          "########", "##....##", "##....##", "##....##"};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; rows[y][x] != 0; ++x)
            if (rows[y][x] == '#') A.Fill({2 + x, 1 + y, 1, 1}, Hex(0x5b636d));
}

std::string KeyedBmp(int AWidth, int AHeight, int ADpi, const std::function<void(TArt&)>& ADraw) {
    const std::unique_ptr<TArt> art = TArt::AtDensity(AWidth, AHeight, ADpi);
    ADraw(*art);
    if (art->Pixel(0, art->Height() - 1).A != 0)
        throw std::logic_error("the bottom-left pixel must stay transparent");
    std::unique_ptr<TBitmap> bitmap = art->ToKeyedGlyph(Matte, Key);
    return art::BmpFileOf(*bitmap);
}

// ---- The lamps: 17 x 8, 4 bits a pixel

struct TLamp {
    const char* Name;
    TRgb Light, Body, Dark;
};

// A 4-bit BMP file: the palette, then rows bottom-up, two pixels a byte (high nibble first).
std::string Bmp4(int AWidth, int AHeight, const std::vector<TRgb>& APalette,
                 const std::vector<int>& APixels) {
    const int rowBytes = ((AWidth * 4 + 31) / 32) * 4;
    const int paletteBytes = 16 * 4, dataOffset = 14 + 40 + paletteBytes;
    const int fileSize = dataOffset + rowBytes * AHeight;
    std::string out;
    auto u16 = [&](int V) {
        out += char(V & 255);
        out += char((V >> 8) & 255);
    };
    auto u32 = [&](std::uint32_t V) {
        for (int i = 0; i < 4; ++i)
            out += char((V >> (8 * i)) & 255);
    };
    out += "BM";
    u32(std::uint32_t(fileSize));
    u32(0);
    u32(std::uint32_t(dataOffset));
    u32(40);
    u32(std::uint32_t(AWidth));
    u32(std::uint32_t(AHeight));
    u16(1);
    u16(4);
    u32(0);
    u32(std::uint32_t(rowBytes * AHeight));
    u32(2835);
    u32(2835);
    u32(16);
    u32(0);
    for (int i = 0; i < 16; ++i) {
        const TRgb c = i < int(APalette.size()) ? APalette[std::size_t(i)] : TRgb{};
        out += char(c.B);
        out += char(c.G);
        out += char(c.R);
        out += char(0);
    }
    for (int y = AHeight - 1; y >= 0; --y) {
        std::string row(std::size_t(rowBytes), char(0));
        for (int x = 0; x < AWidth; ++x) {
            const int index = APixels[std::size_t(y * AWidth + x)];
            row[std::size_t(x / 2)] = char(row[std::size_t(x / 2)] | (x % 2 == 0 ? index << 4 : index));
        }
        out += row;
    }
    return out;
}

// The lamp's palette entries.
enum TLampInk { KeyIndex, Rim, Light, Body, Dark, Glint };

// The lamp as the design draws it at 96 dpi, pixel by pixel.
std::vector<int> DesignLamp(int AWidth, int AHeight) {
    const char* shape[] = {"...rrrrrrrrrrr...", ".rrlllllllllllrr.", "rlglllllllllllllr",
                           "rbbbbbbbbbbbbbbbr", "rbbbbbbbbbbbbbbbr", "rdddddddddddddddr",
                           ".rrdddddddddddrr.", "...rrrrrrrrrrr..."};
    std::vector<int> pixels;
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x) {
            switch (shape[y][x]) {
            case 'r':
                pixels.push_back(Rim);
                break;
            case 'l':
                pixels.push_back(Light);
                break;
            case 'g':
                pixels.push_back(Glint);
                break;
            case 'b':
                pixels.push_back(Body);
                break;
            case 'd':
                pixels.push_back(Dark);
                break;
            default:
                pixels.push_back(KeyIndex);
                break;
            }
        }
    return pixels;
}

// Whether the centre of pixel (X, Y) lies inside a pill of AWidth x AHeight pixels inset by AInset.
bool InsidePill(int X, int Y, int AWidth, int AHeight, double AInset) {
    const double radius = AHeight / 2.0 - AInset;
    const double cx = std::clamp(X + 0.5, AHeight / 2.0, AWidth - AHeight / 2.0), cy = AHeight / 2.0;
    return std::hypot(X + 0.5 - cx, Y + 0.5 - cy) <= radius;
}

// The lamp at a denser density: the same pill, its rim as many whole pixels as the density makes of one,
// its bands and glint where the design has them, each pixel one palette entry as at 96 dpi.
std::vector<int> DenseLamp(int AWidth, int AHeight, double AScale) {
    const int rim = int(std::lround(AScale));
    std::vector<int> pixels;
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x) {
            const double designY = (y + 0.5) / AScale, designX = (x + 0.5) / AScale;
            int ink = KeyIndex;
            if (!InsidePill(x, y, AWidth, AHeight, 0))
                ink = KeyIndex;
            else if (!InsidePill(x, y, AWidth, AHeight, rim))
                ink = Rim;
            else if (designY >= 2 && designY < 3 && designX >= 2 && designX < 3)
                ink = Glint;
            else
                ink = designY < 3 ? Light : designY < 5 ? Body : Dark;
            pixels.push_back(ink);
        }
    return pixels;
}

std::string Lamp(const TLamp& L, int ADpi) {
    // A pill one pixel rimmed, lit from its top, with a glint at the left.
    const std::vector<TRgb> palette{Key, Hex(0x3a3f45), L.Light, L.Body, L.Dark, Hex(0xffffff)};
    const int width = picture_density::Scaled(17, ADpi), height = picture_density::Scaled(8, ADpi);
    const double scale = double(ADpi) / picture_density::DesignDpi;
    return Bmp4(width, height, palette,
                ADpi == picture_density::DesignDpi ? DesignLamp(width, height)
                                                   : DenseLamp(width, height, scale));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::string folder = argv[1];
        const std::pair<const char*, void (*)(TArt&)> glyphs[] = {
            {"OVBARCOLORCOMBO", ColorCombo}, {"OVBARFONTNAMECOMBO", FontNameCombo},
            {"OVBARDATECOMBO", DateCombo},   {"OVBARTREEVIEWCOMBO", TreeViewCombo},
            {"OVBARIMAGECOMBO", ImageCombo}, {"OVBARCLOSE", CloseGlyph},
            {"OVBARRESTORE", RestoreGlyph},  {"OVBARMAXIMIZE", MaximizeGlyph},
            {"OVBARMINIMIZE", MinimizeGlyph}};
        const TLamp lamps[] = {
            {"OVSTATUSBAR_GRAY", Hex(0xd9dce0), Hex(0xaab0b7), Hex(0x7e858d)},
            {"OVSTATUSBAR_YELLOW", Hex(0xfff1a6), Hex(0xf5cf2a), Hex(0xc99a0a)},
            {"OVSTATUSBAR_BLUE", Hex(0xa9cdfb), Hex(0x3d83e0), Hex(0x1f56a8)},
            {"OVSTATUSBAR_GREEN", Hex(0xb4f0a2), Hex(0x3fbf3a), Hex(0x23861f)},
            {"OVSTATUSBAR_RED", Hex(0xffb2a8), Hex(0xe2412f), Hex(0xa8231a)},
            {"OVSTATUSBAR_TEAL", Hex(0xa2ebe3), Hex(0x1fb1a3), Hex(0x117a70)},
            {"OVSTATUSBAR_PURPLE", Hex(0xdcc0f7), Hex(0x9a55d6), Hex(0x6a2ea3)},
        };
        for (const int dpi : picture_density::Drawn) {
            const auto path = [&](const char* AName) {
                return folder + "/" + picture_density::NameAt(AName, dpi) + ".bmp";
            };
            for (const auto& [name, draw] : glyphs)
                Write(path(name), KeyedBmp(16, 16, dpi, draw));
            Write(path("OVBARTRUETYPEFONT"), KeyedBmp(12, 12, dpi, TrueTypeMark));
            Write(path("OVBARNONTRUETYPEFONT"), KeyedBmp(12, 12, dpi, BitmapFontMark));
            for (const TLamp& lamp : lamps)
                Write(path(lamp.Name), Lamp(lamp, dpi));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "olva_bar_item_glyphs: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
