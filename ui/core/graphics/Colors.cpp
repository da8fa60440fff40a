/*
 * Computes colours in two layouts: TColor values, with red in the lowest byte, and 32-bit pixels,
 * with blue lowest and alpha highest. TColor input goes through ColorToRGB before its channels are
 * used, so system colours work as arguments and results come back as plain RGB values. The
 * brightness and lightness changes go by way of HSV or HSL doubles and are rounded back to bytes
 * at the end. Nothing is kept between calls, so the functions can be used in any order.
 */
#include "ui/core/graphics/Colors.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiRender.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Bitmap.h"
#include "platform/win/Painting.h"

#include <algorithm>
#include <cmath>

namespace colors_detail {
struct Rgb {
    int r, g, b;
};
Rgb Channels(TColor AColor) {
    const COLORREF c = ColorToRGB(AColor);
    return Rgb{static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
               static_cast<int>((c >> 16) & 0xFF)};
}
// Each channel must already lie in 0..255, since nothing is masked here: a red of 256 would set
// the lowest bit of green.
TColor Make(int r, int g, int b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}
// Halves go to the even neighbour in the default rounding mode: 126.5 gives 126 and 127.5 gives
// 128.
int RoundByte(double AValue) {
    return uiClampByte(static_cast<int>(std::nearbyint(AValue)));
}
double Clamp01(double AValue) {
    return AValue < 0 ? 0 : (AValue > 1 ? 1 : AValue);
}
} // namespace colors_detail

namespace {

// Channels are made linear before weighting, because stored values do not grow in proportion to
// light. The weights add up to 1, so black gives 0 and white gives 1.
double RelativeLuminance(TColor AColor) {
    const COLORREF c = ColorToRGB(AColor);
    auto linear = [](int AChannel) {
        const double v = AChannel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
}

} // namespace

// The lighter colour always goes on top, so the argument order does not matter. The 0.05 also
// keeps the divisor above zero: white with black gives 1.05 / 0.05 = 21.
double uiContrastRatio(TColor A, TColor B) {
    const double a = RelativeLuminance(A), b = RelativeLuminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor uiReadableTextColor(TColor AGround) {
    // A tie goes to white. Grey 128 has a luminance of about 0.216, so white reaches 3.9 and black
    // 5.3, and black is chosen.
    return uiContrastRatio(clWhite, AGround) >= uiContrastRatio(clBlack, AGround) ? clWhite : clBlack;
}

std::uint32_t uiPremultiplyPixel(std::uint32_t AStraight) {
    return gdi_render::Premultiply(AStraight);
}

void uiBlendPixel(std::uint32_t S, std::uint32_t& D, int AAlpha) {
    const float c = static_cast<float>(AAlpha) / 255.0f;
    // The effective source alpha in 0..255; e is the share of D that stays visible. S's channels
    // are scaled by c alone because they already contain their own alpha. With S alpha 128 and
    // AAlpha 255, e is about 0.498, and an opaque D keeps alpha 128 + 127 = 255.
    const float d = c * static_cast<float>(S >> 24);
    const float e = 1.0f - d / 255.0f;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const float s = static_cast<float>((S >> shift) & 0xFF);
        const float t = static_cast<float>((D >> shift) & 0xFF);
        result |= static_cast<std::uint32_t>(uiRoundClampByte(c * s + e * t)) << shift;
    }
    result |= static_cast<std::uint32_t>(uiRoundClampByte(d + e * static_cast<float>(D >> 24))) << 24;
    D = result;
}

TColor uiNearestDisplayColor(TColor AColor) {
    HDC dc = GetDC(nullptr);
    const COLORREF nearest = GetNearestColor(dc, ColorToRGB(AColor));
    ReleaseDC(nullptr, dc);
    return static_cast<TColor>(nearest);
}

TColor uiGetBlendedSystemColor(std::int8_t AFacePercent, std::int8_t AHighlightPercent,
                               std::int8_t AWindowPercent) {
    const COLORREF face = ColorToRGB(clBtnFace) & 0xFFFFFF;
    const COLORREF highlight = ColorToRGB(clHighlight) & 0xFFFFFF;
    const COLORREF window = ColorToRGB(clWindow) & 0xFFFFFF;
    if ((face == 0 || face == 0xFFFFFF) && highlight != 0) return static_cast<TColor>(highlight);
    COLORREF result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int f = static_cast<int>((face >> shift) & 0xFF);
        const int h = static_cast<int>((highlight >> shift) & 0xFF);
        const int w = static_cast<int>((window >> shift) & 0xFF);
        // MulDiv rounds each term separately, and a negative percentage subtracts, so the sum can
        // leave the byte range and must be clamped before it is shifted. With -2, 30, 72 and
        // channels 240, 0, 255: -5 + 0 + 184 = 179.
        const int channel = uiClampByte(MulDiv(f, AFacePercent, 100) + MulDiv(h, AHighlightPercent, 100) +
                                        MulDiv(w, AWindowPercent, 100));
        result |= static_cast<COLORREF>(channel) << shift;
    }
    return static_cast<TColor>(result);
}

TColor GetScaledColor(TColor AColor, std::uint8_t APercent) {
    const colors_detail::Rgb c = colors_detail::Channels(AColor);
    // Above 100 % a channel stops at 255 instead of spilling into its neighbour.
    auto scale = [APercent](int AChannel) { return uiClampByte(APercent * AChannel / 100); };
    return colors_detail::Make(scale(c.r), scale(c.g), scale(c.b));
}

TColor uiGetUltraFlatHotColor() {
    return uiNearestDisplayColor(uiGetBlendedSystemColor(14, 44, 40));
}

TColor uiGetUltraFlatSelectedColor() {
    return uiNearestDisplayColor(uiGetBlendedSystemColor(-2, 30, 72));
}

// Moves saturation and value by APercent of the distance left to their limits, so 100 gives white
// and -100 black. A value of 0.5 becomes 0.75 at 50 and 0.25 at -50.
TColor uiAdjustColorBrightness(TColor AColor, int APercent) {
    using colors_detail::Clamp01;
    TovHSV hsv = TovColorSpaceConverter::ColorToHSV(AColor);
    if (APercent >= 0) {
        if (hsv.S != 0) hsv.S = Clamp01(hsv.S - hsv.S * APercent / 100.0);
        hsv.V = hsv.V + APercent * (1 - hsv.V) / 100.0;
    } else {
        const int q = -APercent;
        // A grey has no real hue, only the default 0, which is red. Raising its saturation would
        // turn it reddish, so zero saturation stays zero.
        if (hsv.S != 0) hsv.S = Clamp01(hsv.S + (1 - hsv.S) * q / 100.0);
        hsv.V = hsv.V - q * hsv.V / 100.0;
    }
    hsv.V = Clamp01(hsv.V);
    return TovColorSpaceConverter::HSVToColor(hsv.H, hsv.S, hsv.V);
}

std::uint32_t uiColorizePixel(std::uint32_t APixel, TColor AColor) {
    const int alpha = static_cast<int>(APixel >> 24);
    // Also keeps the division by alpha below from dividing by zero.
    if (alpha == 0) return APixel;
    const colors_detail::Rgb tint = colors_detail::Channels(AColor);
    const int tints[3] = {tint.b, tint.g, tint.r}; // in pixel order: blue, green, red
    std::uint32_t result = APixel & 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const int a = tints[i];
        // Unpremultiply; a channel above its alpha (not a valid premultiplied pixel) is held at 255
        // instead of wrapping round to a dark value.
        int p = std::min(255, static_cast<int>((APixel >> (8 * i)) & 0xFF) * 255 / alpha);
        // Squared distance from mid-grey, 16384 at p = 0. For a tint channel of 100, p = 128 gives
        // 100, p = 0 gives 0 and p = 255 gives 100 + 152 = 252.
        const int s = (p - 128) * (p - 128);
        p = p >= 128 ? a + ((255 - a) * s) / 16384 : a - (a * s) / 16384;
        // Multiplying by alpha again restores the premultiplied form and keeps the channel no
        // higher than alpha.
        p = uiClampByte(p) * alpha / 255;
        result |= static_cast<std::uint32_t>(p) << (8 * i);
    }
    return result;
}

void uiColorizeBitmap(TBitmap* ABitmap, TColor AColor) {
    // The rows are read as 32-bit pixels, so a format with fewer bits would be overrun.
    if (ABitmap == nullptr || ABitmap->Empty() || ABitmap->PixelFormat() != pf32bit) return;
    for (int y = 0; y < ABitmap->Height(); ++y) {
        auto* row = static_cast<std::uint32_t*>(ABitmap->ScanLine(y));
        for (int x = 0; x < ABitmap->Width(); ++x)
            row[x] = uiColorizePixel(row[x], AColor);
    }
}

TovHSL TovColorSpaceConverter::ColorToHSL(TColor AColor) {
    const colors_detail::Rgb c = colors_detail::Channels(AColor);
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    TovHSL hsl;
    hsl.L = (max + min) / 2;
    // Greys leave with hue and saturation 0; going on would divide by d = 0.
    if (max == min) return hsl;
    const double d = max - min;
    hsl.S = hsl.L >= 0.5 ? d / (2 - max - min) : d / (max + min);
    double sector;
    if (max == r)
        sector = (g - b) / d;
    else if (max == g)
        sector = (b - r) / d + 2;
    else
        sector = (r - g) / d + 4;
    hsl.H = sector / 6;
    // Reds that lean towards blue come out negative: (255, 0, 128) gives about -0.084, which wraps
    // to 0.916.
    if (hsl.H < 0) hsl.H += 1;
    return hsl;
}

TColor TovColorSpaceConverter::HSLToColor(double H, double S, double L) {
    using colors_detail::RoundByte;
    if (S == 0) {
        const int v = RoundByte(L * 255);
        return colors_detail::Make(v, v, v);
    }
    // q is the highest channel and p the lowest, with L halfway between them. L = 0.5 and S = 1
    // give q = 1 and p = 0.
    const double q = L > 0.5 ? S + L * (1 - S) : L * (1 + S);
    const double p = 2 * L - q;
    const auto component = [p, q](double t) {
        // Dropping the whole turns lets callers pass H plus or minus a third without wrapping it.
        // Over the six sectors a channel rises, stays high for two, falls, then stays low for two.
        const double x = (t - std::floor(t)) * 6;
        double value;
        if (x < 1)
            value = p + (q - p) * x;
        else if (x < 3)
            value = q;
        else if (x < 4)
            value = p + (q - p) * (4 - x);
        else
            value = p;
        return RoundByte(value * 255);
    };
    return colors_detail::Make(component(H + 1.0 / 3), component(H), component(H - 1.0 / 3));
}

TovHSV TovColorSpaceConverter::ColorToHSV(TColor AColor) {
    const colors_detail::Rgb c = colors_detail::Channels(AColor);
    const int max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
    TovHSV hsv;
    hsv.V = max / 255.0;
    // Black has max = 0, so its saturation is set directly instead of dividing by zero.
    hsv.S = hsv.V != 0 ? 1 - static_cast<double>(min) / max : 0;
    if (max == min) return hsv;
    const double d = max - min;
    if (max == c.r)
        hsv.H = (c.g - c.b) * 60 / d;
    else if (max == c.g)
        hsv.H = (c.b - c.r) * 60 / d + 120;
    else
        hsv.H = (c.r - c.g) * 60 / d + 240;
    if (hsv.H < 0) hsv.H += 360;
    return hsv;
}

TColor TovColorSpaceConverter::HSVToColor(double H, double S, double V) {
    using colors_detail::RoundByte;
    // A hue of 360 or more (or below 0) is the same turn again; without this the sector fraction would
    // leave 0..1 and the channels the byte range.
    H = std::fmod(H, 360.0);
    if (H < 0) H += 360;
    // The sector of 60 degrees picks which channel is highest, and f is the position within it. v
    // is the highest channel, p the lowest, q falls and t rises across a sector. Hue 90 with S = V
    // = 1 gives i = 1, f = 0.5, q = 128 and so (128, 255, 0).
    const int i = static_cast<int>(H / 60) % 6;
    const double f = H / 60 - i;
    const double vb = std::nearbyint(V * 255);
    const int v = RoundByte(vb);
    const int p = RoundByte((1 - S) * vb);
    const int q = RoundByte((1 - f * S) * vb);
    const int t = RoundByte((1 - S * (1 - f)) * vb);
    switch (i) {
    case 0:
        return colors_detail::Make(v, t, p);
    case 1:
        return colors_detail::Make(q, v, p);
    case 2:
        return colors_detail::Make(p, v, t);
    case 3:
        return colors_detail::Make(p, q, v);
    case 4:
        return colors_detail::Make(t, p, v);
    default:
        return colors_detail::Make(v, p, q);
    }
}

// ADelta is added as it is, not as a percentage: lightness 0.4 with 0.25 becomes 0.65. Greys stay
// grey because their saturation is 0.
TColor TovColorHelper::ChangeLightness(TColor AColor, double ADelta) {
    TovHSL hsl = TovColorSpaceConverter::ColorToHSL(AColor);
    hsl.L = colors_detail::Clamp01(hsl.L + ADelta);
    return TovColorSpaceConverter::HSLToColor(hsl.H, hsl.S, hsl.L);
}
