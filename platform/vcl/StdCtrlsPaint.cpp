/*
 * Draws frames, fills and glyphs straight onto a device context and picks the flat look's colours
 * for a control. A control's colours come from its parent's colour and its own font, pass through
 * StdCtrlsFlatColors and end in the flat_look functions, while Frame3D is built from thin calls to
 * StdCtrlsFill. Nothing is kept between calls.
 */
#include "platform/vcl/StdCtrlsPaint.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/WinControl.h"

#include "platform/win/WinUser.h"
#include <algorithm>

flat_look::TFlatColors StdCtrlsFlatColors(TColor Ground, TColor Text) {
    // Colours are compared after ColorToRGB, so a plain RGB value equal to the system colour is
    // treated like it.
    COLORREF text = ColorToRGB(Text);
    // Labels and check boxes write in the window text, which a scheme makes read on its face.
    if (text == ColorToRGB(clWindowText) && ColorToRGB(Ground) == ColorToRGB(clBtnFace))
        text = ColorToRGB(clBtnText);
    return flat_look::FlatColorsOn(ColorToRGB(Ground), text);
}

flat_look::TFlatColors StdCtrlsFlatColorsOf(TControl* Control) {
    // Without a parent, the button face stands in for the ground.
    const TColor ground = Control->Parent() != nullptr ? Control->Parent()->Color() : clBtnFace;
    return StdCtrlsFlatColors(ground, Control->Font()->Color());
}

void StdCtrlsFieldFrame(HDC DC, TControl* Control, const RECT& Rect, bool Focused, bool Hot) {
    // A disabled control shows neither focus nor hover, whatever the caller passes.
    unsigned state = Control->Enabled() ? 0u : flat_look::FlatDisabled;
    if (Focused && Control->Enabled()) state |= flat_look::FlatFocused;
    if (Hot && Control->Enabled()) state |= flat_look::FlatHot;
    flat_look::FlatFieldFrame(DC, Rect, StdCtrlsFlatColorsOf(Control), state);
}

void StdCtrlsItemFocus(HDC DC, const RECT& Rect, bool Selected) {
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    const COLORREF ring =
        Selected ? flat_look::MixColors(colors.Selection, colors.SelectionText, 0.65) : colors.Accent;
    flat_look::FlatFrame(DC, Rect, ring);
}

void StdCtrlsFill(HDC DC, const RECT& Rect, TColor Color) {
    HBRUSH brush = ::CreateSolidBrush(ColorToRGB(Color));
    ::FillRect(DC, &Rect, brush);
    ::DeleteObject(brush);
}

// The bottom and right strokes come last and so own the top-right and bottom-left corner pixels.
// With Width 1, a rectangle from 0,0 to 10,10 is left as 1,1 to 9,9. The loop stops early once the
// rectangle is empty.
void Frame3D(HDC DC, RECT& Rect, TColor TopColor, TColor BottomColor, int Width) {
    for (int i = 0; i < Width && Rect.right > Rect.left && Rect.bottom > Rect.top; ++i) {
        StdCtrlsFill(DC, RECT{Rect.left, Rect.top, Rect.right, Rect.top + 1}, TopColor);
        StdCtrlsFill(DC, RECT{Rect.left, Rect.top, Rect.left + 1, Rect.bottom}, TopColor);
        StdCtrlsFill(DC, RECT{Rect.left, Rect.bottom - 1, Rect.right, Rect.bottom}, BottomColor);
        StdCtrlsFill(DC, RECT{Rect.right - 1, Rect.top, Rect.right, Rect.bottom}, BottomColor);
        ::InflateRect(&Rect, -1, -1);
    }
}

namespace stdctrlspaint_detail {

// The weights add up to 100, so a grey keeps its own value: 128 counts as dark, 192 does not.
bool IsDark(TColor C) {
    return (GetRValue(C) * 30 + GetGValue(C) * 59 + GetBValue(C) * 11) / 100 < 192;
}

} // namespace stdctrlspaint_detail

void StdCtrlsDrawGlyph(HDC DC, TBitmap* Glyph, int NumGlyphs, int Index, POINT Pos, bool Embossed) {
    using stdctrlspaint_detail::IsDark;
    if (Glyph == nullptr || Glyph->Empty() || NumGlyphs < 1) return;
    const int width = Glyph->Width() / NumGlyphs;
    const int height = Glyph->Height();
    // An Index past the end falls back to the last image: in a strip 32 wide with 2 images, Index
    // 3 reads from column 16.
    const int left = std::min(Index, NumGlyphs - 1) * width;
    TCanvas* source = Glyph->Canvas();
    // Read from the first image whatever Index is, so one colour is transparent for the whole
    // strip.
    const TColor transparent = source->Pixels(0, height - 1);
    // A disabled glyph keeps its shape in the grey of disabled texts.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TColor c = source->Pixels(left + x, y);
            if (c == transparent) continue;
            if (!Embossed)
                ::SetPixel(DC, Pos.x + x, Pos.y + y, ColorToRGB(c));
            else if (IsDark(c))
                ::SetPixel(DC, Pos.x + x, Pos.y + y, ColorToRGB(clGrayText));
        }
    }
}
