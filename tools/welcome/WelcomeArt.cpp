// Draws the welcome window's banner, "welcome.png": a dark strip with a greeting at the left and a row
// of level bars at the right that rise and fall like a sound, fading at its foot into the window's own
// colour so that the links below sit on one surface. It is drawn once for every density of
// PictureDensity.h, each from the design (in 96-dpi pixels) at its own size, and written beside OUTPUT with
// the density's name ("welcome@200.png"). The build runs it and puts the pictures beside the program.
//
// Usage: olva_welcome_art OUTPUT.png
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
constexpr int Width = 600;
constexpr int Height = 100;
constexpr int FadeRows = 14;
// The welcome window's background (source/welcome/WelcomeStartForm.cpp paints the same colour).
constexpr double WindowR = 24, WindowG = 38, WindowB = 54;

struct TShade {
    double R, G, B;
    TShade Toward(const TShade& other, double t) const {
        return {R + (other.R - R) * t, G + (other.G - G) * t, B + (other.B - B) * t};
    }
    std::uint32_t Opaque() const {
        auto channel = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
        return 0xFF000000u | (channel(R) << 16) | (channel(G) << 8) | channel(B);
    }
    static TShade Of(std::uint32_t pixel) {
        return {double((pixel >> 16) & 0xFF), double((pixel >> 8) & 0xFF), double(pixel & 0xFF)};
    }
};

// The picture at a density: its size in pixels and the pixels a design pixel takes.
struct TDensity {
    int Dpi;
    double Scale() const { return double(Dpi) / picture_density::DesignDpi; }
    int Pixels(int Design) const { return picture_density::Scaled(Design, Dpi); }
    // The design's coordinate of a pixel's centre.
    double Design(int Pixel) const { return (Pixel + 0.5) / Scale(); }
};

void Blend(TSurface& s, int x, int y, const TShade& ink, double amount) {
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height() || amount <= 0) return;
    std::uint32_t& p = s.Row(y)[x];
    p = TShade::Of(p).Toward(ink, std::min(amount, 1.0)).Opaque();
}

void PaintBackground(const TDensity& D, TSurface& s) {
    const TShade left{16, 30, 50}, right{18, 58, 84};
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const double u = D.Design(x) - 0.5, v = D.Design(y) - 0.5;
            TShade c = left.Toward(right, std::clamp(u / (Width - 1), 0.0, 1.0));
            // A soft light behind the greeting.
            const double d = std::hypot((u - 120.0) / 1.8, v - 30.0) / 220.0;
            c = c.Toward(TShade{70, 120, 160}, std::max(0.0, 0.22 * (1.0 - d)));
            s.Row(y)[x] = c.Opaque();
        }
}

// Bars 4 design pixels wide with 2 between, their heights following a phrase that swells and dies away;
// each bar's edges on whole pixels of the density.
void PaintLevelBars(const TDensity& D, TSurface& s) {
    constexpr int First = 300, Last = Width - 24, Base = 78, Tallest = 54;
    const TShade low{102, 255, 102}, high{80, 200, 255};
    for (int x = First; x + 4 <= Last; x += 6) {
        const double t = double(x - First) / (Last - First);
        const double phrase = std::pow(std::sin(std::numbers::pi * t), 0.7);
        const double notes = 0.5 + 0.5 * std::abs(std::sin(5.0 * std::numbers::pi * t + 0.4));
        const double detail = 0.75 + 0.25 * std::sin(61.0 * t) * std::cos(23.0 * t);
        const int height = std::max(2, int(std::lround(Tallest * phrase * notes * detail)));
        const TShade ink = low.Toward(high, t);
        const int left = D.Pixels(x), right = D.Pixels(x + 4), base = D.Pixels(Base);
        const int top = D.Pixels(Base - height), foot = D.Pixels(Base + 1 + height / 4);
        // The bar's outer columns are a design pixel wide, dimmer.
        auto edge = [&](int px) { return px < D.Pixels(x + 1) || px >= D.Pixels(x + 3); };
        for (int y = top; y < base; ++y) {
            // Brighter toward the top of each bar, as a meter's light.
            const double glow = 0.55 + 0.45 * double(base - y) / (base - top);
            for (int px = left; px < right; ++px)
                Blend(s, px, y, ink, glow * (edge(px) ? 0.7 : 0.95));
        }
        // A faint reflection under the base line.
        for (int y = D.Pixels(Base + 1); y < foot; ++y)
            for (int px = left; px < right; ++px)
                Blend(s, px, y, ink, 0.18 * (1.0 - (y - base) / (D.Scale() * (height / 4.0 + 1))));
    }
}

// The text at its true size for the density: the fonts made at their height in pixels there.
void PaintGreeting(const TDensity& D, const std::shared_ptr<TSurface>& s) {
    HDC dc = GdiCreateSurfaceDC(s, POINT{0, 0}, nullptr);
    SetBkMode(dc, TRANSPARENT);
    auto line = [dc, &D](int height, int weight, COLORREF color, int x, int y, const char* text) {
        HFONT font = CreateFont(-D.Pixels(height), 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0,
                                "Tahoma");
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, color);
        TextOut(dc, D.Pixels(x), D.Pixels(y), text, int(std::strlen(text)));
        SelectObject(dc, old);
        DeleteObject(font);
    };
    line(30, FW_BOLD, RGB(240, 248, 255), 24, 14, "Welcome");
    line(13, FW_NORMAL, RGB(154, 215, 243), 26, 54, "Create, record, edit and convert sound");
    DeleteDC(dc);
}

void FadeIntoWindow(const TDensity& D, TSurface& s) {
    const TShade window{WindowR, WindowG, WindowB};
    const int first = D.Pixels(Height - FadeRows), rows = s.Height() - first;
    for (int y = first; y < s.Height(); ++y) {
        const double t = double(y - first + 1) / rows;
        for (int x = 0; x < s.Width(); ++x)
            Blend(s, x, y, window, t * t);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: olva_welcome_art OUTPUT.png\n");
        return 2;
    }
    for (int dpi : picture_density::Drawn) {
        const TDensity density{dpi};
        auto surface = std::make_shared<TSurface>(density.Pixels(Width), density.Pixels(Height));
        PaintBackground(density, *surface);
        PaintLevelBars(density, *surface);
        PaintGreeting(density, surface);
        FadeIntoWindow(density, *surface);
        const std::string path = picture_density::NameAt(argv[1], dpi);
        if (!SaveSurfaceToPng(*surface, path)) {
            std::fprintf(stderr, "olva_welcome_art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
