// The colours the main window's texts are drawn in on its skin, in both looks: the skin generator draws
// the time displays and the transport bar for them, and the window gives its time labels and bar titles
// these colours. Kept here, the one place both read, so that the two cannot drift apart.
#pragma once

#include <cstdint>

namespace skin_text_colors {

// An opaque colour by its red, green and blue parts.
struct TTextRgb {
    std::uint8_t R, G, B;
};

struct TLookTextColors {
    TTextRgb DisplayText; // the time labels on the sunk displays
    TTextRgb BarText;     // the titles on the transport bar
};

// Graphite: the dark bar beside the ribbon's dark colour schemes.
inline constexpr TLookTextColors Graphite{.DisplayText = {168, 220, 248}, .BarText = {214, 220, 226}};
// Silver: the light bar beside the light ones.
inline constexpr TLookTextColors Silver{.DisplayText = {30, 57, 91}, .BarText = {30, 57, 91}};

} // namespace skin_text_colors
