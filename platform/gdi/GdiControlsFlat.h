// The flat look of the standard controls: one-pixel borders on the face of the window's colour scheme,
// faces that answer the mouse (hot, pressed), marks and focus in the scheme's accent, and curves drawn
// smooth. The colours come from the system colours, which a program's colour scheme sets, or from the
// ground and text a control was given, so that a control on a page of its own colour takes that
// page's look. Every colour that carries meaning (focus, check and radio marks, slider thumbs, the
// borders of marks) stands out from its ground by at least 3:1, and texts by 4.5:1. The classic 3-D
// drawing of DrawEdge and DrawFrameControl stays for the looks that ask for it by name.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <initializer_list>

namespace flat_look {

// ---- Colour arithmetic

// The contrast of two colours as WCAG 2 defines it, from 1 (none) to 21 (black on white).
double ContrastRatio(COLORREF A, COLORREF B);
// A + (B - A) * T, channel by channel.
COLORREF MixColors(COLORREF A, COLORREF B, double T);
// Black or white, whichever reads better on Ground.
COLORREF ReadableOn(COLORREF Ground);
// The first colour on the way from From to Toward that stands out from every colour of Against by
// Ratio; Toward when none on the way does.
COLORREF ReachContrast(COLORREF From, COLORREF Toward, std::initializer_list<COLORREF> Against, double Ratio);

// The colours of one kind of ground.
struct TFlatColors {
    COLORREF Ground = 0;       // what the controls stand on
    COLORREF Text = 0;         // texts on the ground
    COLORREF DisabledText = 0; // texts of disabled controls
    COLORREF Face = 0;         // a button's face
    COLORREF HotFace = 0;      // ... under the mouse
    COLORREF PressedFace = 0;  // ... held down
    COLORREF Border = 0;       // the border of buttons and fields
    COLORREF HotBorder = 0;    // ... under the mouse
    COLORREF MarkBorder = 0;   // the border of check and radio marks: 3:1 against ground and field
    COLORREF Field = 0;        // edit fields, lists, the inside of marks
    COLORREF FieldText = 0;
    COLORREF Accent =
        0; // focus, checked marks, default button, thumbs, progress: 3:1 against ground and field
    COLORREF AccentText = 0; // marks and texts on the accent
    COLORREF Selection = 0;  // selected items of lists
    COLORREF SelectionText = 0;
    COLORREF Track = 0;         // the track of scroll bars
    COLORREF Thumb = 0;         // scroll-bar thumbs: 3:1 against the track
    COLORREF ThumbHot = 0;      // ... under the mouse
    COLORREF ThumbPressed = 0;  // ... held
    COLORREF Glyph = 0;         // arrows of scroll bars and drop-downs: 3:1 against the track
    COLORREF DisabledGlyph = 0; // ... when disabled: faint on purpose
    COLORREF Line = 0;          // group frames, separators, the border of tab pages
};

// The colours of controls on the window's own face: those of the system colours.
TFlatColors SystemFlatColors();
// The colours of controls that stand on a ground of their own and write in a text colour of their
// own: the system's when those are the system's face and button text.
TFlatColors FlatColorsOn(COLORREF Ground, COLORREF Text);

// States, combined.
enum : unsigned {
    FlatHot = 1,
    FlatPressed = 2,
    FlatDisabled = 4,
    FlatFocused = 8,
    FlatDefault = 16,
    FlatChecked = 32,
    FlatMixed = 64,
};

enum class TFlatArrow { Up, Down, Left, Right };

// ---- Drawing (logical coordinates of the DC, through its clip)

void FlatFill(HDC DC, const RECT& Rect, COLORREF Colour);
// A one-pixel frame along the inside of Rect.
void FlatFrame(HDC DC, const RECT& Rect, COLORREF Colour);
// A box with smooth corners of Radius, its inside in Fill and a one-pixel border.
void FlatRoundBox(HDC DC, const RECT& Rect, int Radius, COLORREF Fill, COLORREF Border);
// A one-pixel ring with smooth corners along the inside of Rect.
void FlatRoundRing(HDC DC, const RECT& Rect, int Radius, COLORREF Colour);
// A smooth disc filling a square centred in Rect.
void FlatDisc(HDC DC, const RECT& Rect, COLORREF Colour);

// A push button's face and border; answers the colour its caption is written in.
COLORREF FlatPushButton(HDC DC, const RECT& Rect, const TFlatColors& Colors, unsigned State);
// A check box's square (FlatChecked, FlatMixed) and a radio button's circle (FlatChecked) in Box.
void FlatCheckMark(HDC DC, const RECT& Box, const TFlatColors& Colors, unsigned State);
void FlatRadioMark(HDC DC, const RECT& Box, const TFlatColors& Colors, unsigned State);
// The focus mark around a caption or a part: a one-pixel ring in the accent.
void FlatFocusRing(HDC DC, const RECT& Rect, const TFlatColors& Colors);
// The border of a field (edits, lists, combo boxes): the accent while focused, with a second pixel at
// its foot.
void FlatFieldFrame(HDC DC, const RECT& Rect, const TFlatColors& Colors, unsigned State);
// An arrow: a chevron of a drop-down or spin button, pointing in Direction, centred in Rect.
void FlatChevron(HDC DC, const RECT& Rect, TFlatArrow Direction, COLORREF Colour);
// A solid triangle (scroll-bar arrows), centred in Rect.
void FlatTriangle(HDC DC, const RECT& Rect, TFlatArrow Direction, COLORREF Colour);

// The symbol of a caption button (DFCS_CAPTIONCLOSE, DFCS_CAPTIONMAX, DFCS_CAPTIONMIN,
// DFCS_CAPTIONRESTORE, else help) drawn flat on the caption, centred in Rect.
void FlatCaptionGlyph(HDC DC, const RECT& Rect, UINT Kind, COLORREF Colour);

// Scroll bars: the track, an arrow button (its face and triangle) and the thumb.
void FlatScrollTrack(HDC DC, const RECT& Rect, const TFlatColors& Colors);
void FlatScrollArrow(HDC DC, const RECT& Rect, TFlatArrow Direction, const TFlatColors& Colors,
                     unsigned State);
void FlatScrollThumb(HDC DC, const RECT& Rect, bool Vertical, const TFlatColors& Colors, unsigned State);
// Track bars: the channel (the part from the start to the thumb in the accent) and the thumb.
void FlatSliderChannel(HDC DC, const RECT& Channel, const RECT& Filled, const TFlatColors& Colors,
                       unsigned State);
void FlatSliderThumb(HDC DC, const RECT& Rect, const TFlatColors& Colors, unsigned State);
// Progress bars: the frame and its track, and the done part in the accent.
void FlatProgress(HDC DC, const RECT& Frame, const RECT& Done, const TFlatColors& Colors);

} // namespace flat_look
