/*
 * Derives a table of system colours from a few basis colours, and installs and takes back such
 * tables. SchemeSystemColors settles the face first, then the text that reads on it, the field
 * that suits that text and the accent that stands out from both, because each step uses the
 * earlier results. TSystemColorScheme sets a table with SetSysColors and keeps the replaced values
 * in FDesktop, which serves both as the store for Restore and as the sign that a scheme is
 * applied.
 */
#include "platform/vcl/SystemColorScheme.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"

namespace {

using flat_look::ContrastRatio;
using flat_look::MixColors;

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// The wanted colour when it reads on Ground, else black or white, whichever reads better.
COLORREF ReadableOn(COLORREF Wanted, COLORREF Ground) {
    return ContrastRatio(Wanted, Ground) >= 4.5 ? Wanted : flat_look::ReadableOn(Ground);
}
COLORREF ReadableOn(TColor Wanted, COLORREF Ground) {
    // clNone and clDefault name no colour to measure, so they are caught before ColorToRGB and get
    // black or white.
    if (Wanted == clNone || Wanted == clDefault) return flat_look::ReadableOn(Ground);
    return ReadableOn(ColorToRGB(Wanted), Ground);
}

TColor Of(COLORREF Colour) {
    return TColor(Colour);
}

} // namespace

std::vector<TSystemColor> SchemeSystemColors(const TColorSchemeBasis& Basis) {
    const COLORREF face = ColorToRGB(Basis.Face);
    const COLORREF text = ReadableOn(Basis.Text, face);
    // A light text contrasts less with white than with black: for white text the ratios are 1:1
    // and 21:1.
    const bool lightText = ContrastRatio(text, White) < ContrastRatio(text, Black);
    // Fields go with the text: a light text writes on dark fields too, so that one text colour serves
    // labels on the face and the words in an edit.
    COLORREF field = Basis.Field != clNone ? ColorToRGB(Basis.Field)
                     : lightText           ? MixColors(face, Black, 0.3)
                                           : White;
    // Even a field named in the basis gives way when the text does not reach 4.5:1 on it: a black
    // field under black text (1:1) becomes white.
    if (ContrastRatio(field, text) < 4.5) field = lightText ? MixColors(face, Black, 0.3) : White;
    const COLORREF fieldText = ReadableOn(text, field);
    const COLORREF accent =
        flat_look::ReachContrast(ColorToRGB(Basis.Accent), lightText ? White : Black, {face, field}, 3.0);
    const COLORREF caption = ColorToRGB(Basis.Caption), inactive = ColorToRGB(Basis.InactiveCaption);
    return {
        {COLOR_3DFACE, Of(face)},
        {COLOR_BTNTEXT, Of(text)},
        {COLOR_WINDOW, Of(field)},
        {COLOR_WINDOWTEXT, Of(fieldText)},
        {COLOR_3DHIGHLIGHT, Of(MixColors(face, White, 0.75))},
        {COLOR_3DLIGHT, Of(MixColors(face, White, 0.35))},
        {COLOR_3DSHADOW, Of(MixColors(face, Black, 0.35))},
        {COLOR_3DDKSHADOW, Of(MixColors(face, Black, 0.7))},
        // Disabled text still tells its words: half way from the face to the text.
        {COLOR_GRAYTEXT, Of(MixColors(face, text, 0.5))},
        {COLOR_SCROLLBAR, Of(MixColors(face, field, 0.5))},
        {COLOR_APPWORKSPACE, Of(face)},
        {COLOR_ACTIVEBORDER, Of(face)},
        {COLOR_INACTIVEBORDER, Of(face)},
        {COLOR_HIGHLIGHT, Of(accent)},
        {COLOR_HIGHLIGHTTEXT, Of(flat_look::ReadableOn(accent))},
        {COLOR_HOTLIGHT, Of(accent)},
        {COLOR_ACTIVECAPTION, Of(caption)},
        {COLOR_GRADIENTACTIVECAPTION, Of(caption)},
        {COLOR_CAPTIONTEXT, Of(ReadableOn(Basis.CaptionText, caption))},
        {COLOR_INACTIVECAPTION, Of(inactive)},
        {COLOR_GRADIENTINACTIVECAPTION, Of(inactive)},
        {COLOR_INACTIVECAPTIONTEXT, Of(ReadableOn(Basis.InactiveCaptionText, inactive))},
    };
}

TSystemColorScheme::~TSystemColorScheme() {
    Restore();
}

void TSystemColorScheme::Apply(const std::vector<TSystemColor>& Colors) {
    std::vector<INT> indexes;
    std::vector<COLORREF> values;
    for (const TSystemColor& c : Colors) {
        // emplace leaves an existing entry alone, so after two Apply calls the map still holds the
        // value from before the first. The read has to come ahead of SetSysColors.
        FDesktop.emplace(c.Index, GetSysColor(c.Index));
        indexes.push_back(c.Index);
        values.push_back(ColorToRGB(c.Color));
    }
    if (!indexes.empty()) SetSysColors(int(indexes.size()), indexes.data(), values.data());
}

void TSystemColorScheme::Restore() {
    if (FDesktop.empty()) return;
    std::vector<INT> indexes;
    std::vector<COLORREF> values;
    for (const auto& [index, value] : FDesktop) {
        indexes.push_back(index);
        values.push_back(value);
    }
    // Emptied before the call, so code that runs in answer to the colour change already finds
    // Applied() false.
    FDesktop.clear();
    SetSysColors(int(indexes.size()), indexes.data(), values.data());
}
