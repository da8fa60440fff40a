// The class library's system colours answered from a colour scheme the program chooses: while a scheme
// is set, clBtnFace and its kin (the faces, texts, edges and captions every form, dialog and message box
// draws with) are the scheme's, and every window is repainted in them. The desktop's own colours come
// back when the scheme is ended, by Restore or with the object.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "platform/vcl/Graphics.h"

#include <map>
#include <vector>

// One system colour (COLOR_BTNFACE, ...) and its value in the scheme.
struct TSystemColor {
    int Index = 0;
    TColor Color = clBlack;
};

// The few colours a scheme is made of; SchemeSystemColors makes every system colour from them.
struct TColorSchemeBasis {
    TColor Face = clBtnFace; // the ground of windows, dialogs and message boxes
    TColor Text = clBtnText; // what the scheme writes on it (black or white when it does not read)
    // Edit fields and lists: clNone for white beside a dark text, a deepened face beside a light one.
    TColor Field = clNone;
    TColor Accent = clHighlight; // focus, selection and marks (moved until it stands out from face and field)
    TColor Caption = clActiveCaption, InactiveCaption = clInactiveCaption;
    TColor CaptionText = clCaptionText, InactiveCaptionText = clInactiveCaptionText;
};

// Every system colour a window, a dialog or a message box draws with, made from a scheme's basis so
// that texts read on the ground they stand on (4.5:1): those on the face (button and window text
// alike, since labels and check boxes write in the window text), those in fields, on the selection and
// on captions.
std::vector<TSystemColor> SchemeSystemColors(const TColorSchemeBasis& Basis);

class TSystemColorScheme {
public:
    TSystemColorScheme() = default;
    ~TSystemColorScheme();
    TSystemColorScheme(const TSystemColorScheme&) = delete;
    TSystemColorScheme& operator=(const TSystemColorScheme&) = delete;

    // Sets the colours given (one change for all of them); those not given keep their values.
    void Apply(const std::vector<TSystemColor>& Colors);
    // The desktop's values of every colour Apply changed, back; nothing when none was.
    void Restore();
    bool Applied() const { return !FDesktop.empty(); }

private:
    // The values before the first Apply, to give back.
    std::map<int, COLORREF> FDesktop;
};
