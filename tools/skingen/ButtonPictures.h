// The pictures on the windows' buttons: the transport and command-bar glyphs and the zoom images in the
// main window's look (light symbols on graphite, dark ones on silver), and the recording window's
// images. Each set is indexed in the order of its name list in assets/skins/SkinResourceNames.h.
#pragma once

#include "tools/skingen/Palette.h"
#include "tools/skingen/SkinArt.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace skingen {

// How a symbol is being drawn: once as its soft shadow one pixel lower, once in its own colours.
struct TInk {
    TRgb Colour;
    double Alpha = 1.0;
    bool Shadow = false;
    // The look's accent, for a part of a symbol drawn in it.
    TRgb Accent = Hex(0x5cb8f2);
    // The colour a coloured part of a symbol takes (the shadow's own colour in the shadow pass).
    TRgb Or(TRgb Own) const { return Shadow ? Colour : Own; }
};

using TSymbol = std::function<void(TArt& Art, const TInk& Ink)>;

// The symbol of an index in a set; std::out_of_range past the set.
template <std::size_t N> const TSymbol& PickSymbol(const TSymbol (&Symbols)[N], int Index) {
    if (Index < 0 || Index >= int(N)) throw std::out_of_range("no such button picture");
    return Symbols[Index];
}

// A picture of the symbol, designed Size x Size, drawn at Dpi, in Ink over its shadow (black, or a light
// edge on a light look) one design pixel lower.
std::unique_ptr<TArt> DrawSymbol(int Size, int Dpi, const TSymbol& Symbol, TRgb Ink,
                                 TRgb Shadow = Hex(0x000000), double ShadowAlpha = 0.55,
                                 TRgb Accent = Hex(0x5cb8f2));

// Each picture at Dpi (PictureDensity.h): its design's size at that density, drawn anew.
std::unique_ptr<TArt> DrawTransportGlyph(int Index, const palette::TMainWindowLook& Look, int Dpi);
std::unique_ptr<TArt> DrawCommandBarGlyph(int Index, const palette::TMainWindowLook& Look, int Dpi);
std::unique_ptr<TArt> DrawZoomImage(int Index, const palette::TMainWindowLook& Look, int Dpi);
std::unique_ptr<TArt> DrawRecordingImage(int Index, int Dpi);

} // namespace skingen
