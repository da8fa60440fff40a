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
