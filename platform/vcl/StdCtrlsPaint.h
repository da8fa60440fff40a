// Painting helpers the standard controls share.
#pragma once

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/rtl/WinTypes.h"
#include "platform/vcl/Graphics.h"

// Draws Width one-pixel frames: top and left edges in TopColor, bottom and right in BottomColor, and
// shrinks Rect by what it drew.
void Frame3D(HDC DC, RECT& Rect, TColor TopColor, TColor BottomColor, int Width);
// The flat look's colours of a control that stands on Ground and writes in Text (its font's colour):
// the window's scheme for the system's face and texts, a look of its own on a ground of its own.
flat_look::TFlatColors StdCtrlsFlatColors(TColor Ground, TColor Text);
class TControl;
// The colours of the flat look for a control: the ground it stands on (its parent's colour) and its
// font's colour.
flat_look::TFlatColors StdCtrlsFlatColorsOf(TControl* Control);
// The one-pixel border of a field (edit, memo, list, combo box) in Rect: the accent while Focused,
// lighter while Disabled.
void StdCtrlsFieldFrame(HDC DC, TControl* Control, const RECT& Rect, bool Focused, bool Hot = false);
// The focus mark of a list's item: a one-pixel ring that reads on the selection and on the field.
void StdCtrlsItemFocus(HDC DC, const RECT& Rect, bool Selected);
// Fills Rect with a colour.
void StdCtrlsFill(HDC DC, const RECT& Rect, TColor Color);

class TBitmap;

// Draws image Index of a strip of NumGlyphs images at Pos; the strip's bottom-left pixel colour is
// transparent. Embossed draws the image as a disabled one: its dark parts in the grey of disabled texts.
void StdCtrlsDrawGlyph(HDC DC, TBitmap* Glyph, int NumGlyphs, int Index, POINT Pos, bool Embossed);
