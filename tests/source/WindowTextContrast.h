// The contrast of the texts a window shows, read from its picture: every enabled control that writes
// (labels, buttons, check and radio boxes, group captions, edits, combo and list boxes, tabs, skinned
// buttons) is measured where it writes, the ground being the colour most of that place shows and the
// ink the pixel that stands out from it most. Texts of disabled controls are faint on purpose and left
// out; so is the focused control, whose focus ring would be taken for ink.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string>
#include <vector>

class TWinControl;

namespace app_test {

struct TTextContrast {
    std::string Where; // the window's caption and the control's name and text
    double Ratio = 0;
    COLORREF Ink = 0, Ground = 0;
};

// The measured texts of Window's controls (and of the texts a message box paints itself).
std::vector<TTextContrast> MeasureWindowTexts(TWinControl* Window);
// The contrast of the text in a rectangle of a window's picture (window coordinates), and its colours.
TTextContrast MeasureTextIn(HWND Window, const RECT& Rect);

} // namespace app_test
