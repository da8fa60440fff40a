// Draws the program's splash picture, "splash.png": a dark card with rounded corners, a sound wave
// running across it and the program's name, with its own transparency at the corners. It is drawn once for
// every density of PictureDensity.h, each from the design (in 96-dpi pixels) at its own size, and written
// beside OUTPUT with the density's name ("splash@200.png"). The build runs it and puts the pictures beside
// the program.
//
// Usage: olva_splash_art OUTPUT.png
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>

namespace {

// The design, in 96-dpi pixels.
constexpr int Width = 480;
constexpr int Height = 270;
constexpr double CornerRadius = 14.0;
constexpr int WaveTop = 126, WaveBottom = 222;
constexpr int WaveLeft = 24, WaveRight = Width - 24;

struct TRgb {
    double R, G, B;
};

TRgb Mix(TRgb a, TRgb b, double t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

std::uint32_t Pixel(TRgb c, int alpha = 255) {
    auto byte = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    return byte(c.B) | (byte(c.G) << 8) | (byte(c.R) << 16) | (std::uint32_t(alpha) << 24);
}

TRgb ColorOf(std::uint32_t pixel) {
    return {double((pixel >> 16) & 0xFF), double((pixel >> 8) & 0xFF), double(pixel & 0xFF)};
}

// The picture at a density: its size in pixels and the pixels a design pixel takes.
struct TDensity {
    int Dpi;
    double Scale() const { return double(Dpi) / picture_density::DesignDpi; }
    int Pixels(int Design) const { return picture_density::Scaled(Design, Dpi); }
    // The design's coordinate of a pixel's centre.
    double Design(int Pixel) const { return (Pixel + 0.5) / Scale(); }
};

// How much of a pixel lies inside the card's rounded rectangle (0 .. 1).
double CardCoverage(const TDensity& D, int x, int y) {
    const double radius = CornerRadius * D.Scale();
    const double width = D.Pixels(Width), height = D.Pixels(Height);
    const double cx = x + 0.5, cy = y + 0.5;
    const double dx = std::max({radius - cx, 0.0, cx - (width - radius)});
    const double dy = std::max({radius - cy, 0.0, cy - (height - radius)});
    if (dx == 0 || dy == 0) return 1.0;
    return std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
}

// The height of the wave (half its span) at column x: a phrase of notes that swell and fade.
double WaveHalfHeight(double x) {
    // Across the wave's span, rising from nothing at its start and dying away at its end.
    const double t = std::clamp((x - WaveLeft) / double(WaveRight - WaveLeft), 0.0, 1.0);
    const double phrase = std::pow(std::sin(std::numbers::pi * t), 0.6);
    const double notes = 0.55 + 0.45 * std::abs(std::sin(7.0 * std::numbers::pi * t));
    const double detail = 0.8 + 0.2 * std::sin(83.0 * t) * std::sin(31.0 * t);
    return (WaveBottom - WaveTop) / 2.0 * phrase * notes * detail;
}

void DrawBackground(const TDensity& D, TSurface& s) {
    const TRgb top{14, 27, 46}, bottom{20, 64, 92};
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const double u = D.Design(x) - 0.5, v = D.Design(y) - 0.5;
            TRgb c = Mix(top, bottom, std::clamp(v / (Height - 1), 0.0, 1.0));
            // A soft light from the upper left.
            const double d = std::hypot(u - 90.0, v - 40.0) / 420.0;
            c = Mix(c, TRgb{60, 110, 150}, std::max(0.0, 0.28 * (1.0 - d)));
            s.Row(y)[x] = Pixel(c);
        }
}

// The wave's edges stay one pixel soft at every density (distances in pixels), its glow as wide for the
// eye (in design pixels).
void DrawWave(const TDensity& D, TSurface& s) {
    const double k = D.Scale();
    const double middle = (WaveTop + WaveBottom) / 2.0 * k;
    const TRgb left{102, 255, 102}, right{80, 200, 255};
    for (int x = D.Pixels(WaveLeft); x < D.Pixels(WaveRight); ++x) {
        const double u = D.Design(x) - 0.5;
        const double half = WaveHalfHeight(u) * k;
        const TRgb ink = Mix(left, right, std::clamp((u - WaveLeft) / (WaveRight - WaveLeft), 0.0, 1.0));
        for (int y = D.Pixels(WaveTop - 4); y <= D.Pixels(WaveBottom + 4); ++y) {
            // Coverage of the wave's band at this pixel, with a faint glow around it.
            const double distance = std::abs(y + 0.5 - middle) - half;
            const double body = std::clamp(0.5 - distance, 0.0, 1.0);
            const double glow = distance > 0 ? 0.25 * std::exp(-distance / (2.5 * k)) : 0.0;
            const double a =
                std::max(body * (0.75 + 0.25 * (1.0 - std::abs(y + 0.5 - middle) / (half + k))), glow);
            if (a <= 0) continue;
            s.Row(y)[x] = Pixel(Mix(ColorOf(s.Row(y)[x]), ink, a));
        }
    }
    // The centre line, a design pixel thick.
    const int lineTop = D.Pixels(int(middle / k)), lineBottom = D.Pixels(int(middle / k) + 1);
    for (int y = lineTop; y < lineBottom; ++y)
        for (int x = D.Pixels(WaveLeft); x < D.Pixels(WaveRight); ++x)
            s.Row(y)[x] = Pixel(Mix(ColorOf(s.Row(y)[x]), TRgb{220, 255, 230}, 0.5));
}

// The text at its true size for the density: the fonts made at their height in pixels there.
void DrawText(const TDensity& D, const std::shared_ptr<TSurface>& s) {
    HDC dc = GdiCreateSurfaceDC(s, POINT{0, 0}, nullptr);
    SetBkMode(dc, TRANSPARENT);
    auto text = [dc, &D](const char* face, int height, int weight, COLORREF color, int x, int y,
                         const char* line) {
        HFONT font =
            CreateFont(-D.Pixels(height), 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, face);
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, color);
        TextOut(dc, D.Pixels(x), D.Pixels(y), line, int(std::strlen(line)));
        SelectObject(dc, old);
        DeleteObject(font);
    };
    text("Tahoma", 46, FW_BOLD, RGB(240, 248, 255), 30, 22, "OLVA");
    text("Tahoma", 22, FW_NORMAL, RGB(168, 220, 248), 33, 78, "Audio Editor");
    text("Tahoma", 12, FW_NORMAL, RGB(120, 160, 190), 33, 240, "Open, edit and save sound files");
    DeleteDC(dc);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: olva_splash_art OUTPUT.png\n");
        return 2;
    }
    for (int dpi : picture_density::Drawn) {
        const TDensity density{dpi};
        auto surface = std::make_shared<TSurface>(density.Pixels(Width), density.Pixels(Height));
        DrawBackground(density, *surface);
        DrawWave(density, *surface);
        DrawText(density, surface);
        // Drawing leaves the alpha alone; the card's shape gives it.
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x) {
                std::uint32_t& p = surface->Row(y)[x];
                p = (p & 0x00FFFFFF) | (std::uint32_t(std::lround(255 * CardCoverage(density, x, y))) << 24);
            }
        const std::string path = picture_density::NameAt(argv[1], dpi);
        if (!SaveSurfaceToPng(*surface, path, true)) {
            std::fprintf(stderr, "olva_splash_art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
