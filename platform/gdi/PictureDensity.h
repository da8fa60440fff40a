// The densities the program's own pictures are drawn at. Every generator in tools/ draws its pictures
// once for each density of Drawn, from the same design: a picture is the generator's own art at that
// size, its lines on whole pixels, never a 96-dpi picture enlarged. The program takes the pictures of the
// density in use, or of the next denser one scaled down with an area filter (PictureScaling.h) when the
// screen's density lies between two of them. Header-only and free of the program's layers, so that
// every generator and the build's own lists (cmake/PictureDensities.cmake reads Drawn from here) agree.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace picture_density {

// The density the pictures were designed at: one pixel a unit of the design.
inline constexpr int DesignDpi = 96;
// The densities drawn: 100, 125, 150, 175, 200, 250 and 300 %.
inline constexpr std::array<int, 7> Drawn{96, 120, 144, 168, 192, 240, 288};

// A length of the design at Dpi, rounded half away from zero (as MulDiv rounds): the one rule by which the
// generators size what they draw and the program sizes where it draws it.
constexpr int Scaled(int Length, int Dpi) {
    const long long product = static_cast<long long>(Length) * Dpi;
    const long long half = DesignDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / DesignDpi : -((-product + half) / DesignDpi));
}

// The drawn density to take at Dpi: the least drawn one at least as dense; the densest beyond them all.
constexpr int DrawnFor(int Dpi) {
    for (int drawn : Drawn)
        if (drawn >= Dpi) return drawn;
    return Drawn.back();
}

// The density in percent of the design's (120 dpi: 125).
constexpr int Percent(int Dpi) {
    return Dpi * 100 / DesignDpi;
}

// The name (of a resource or a file) of a picture drawn at a drawn density: the name itself at the
// design's, else the name followed by "@" and the percent ("RIBBONBLUE@150"). Before an extension when
// the name has one ("Drag.png" becomes "Drag@150.png").
inline std::string NameAt(std::string_view Name, int Dpi) {
    if (Dpi == DesignDpi) return std::string(Name);
    const std::string suffix = "@" + std::to_string(Percent(Dpi));
    const std::size_t dot = Name.rfind('.');
    if (dot == std::string_view::npos) return std::string(Name) + suffix;
    return std::string(Name.substr(0, dot)) + suffix + std::string(Name.substr(dot));
}

} // namespace picture_density
