// What the class library's message boxes share about their text: a box never grows past the work area of
// the monitor it stands on, so a long text is wrapped (a word wider than a line is broken), a long name
// quoted in it shortened in its middle so that the rest of the text shows, and what is still too long
// cut with "..." where the lines run out, its buttons always in view; the whole text is still what Ctrl+C
// puts on the clipboard, together with the caption and the buttons.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/rtl/WinTypes.h"

#include <string>
#include <vector>

class TButton;
class TFont;
struct TMessage;

// DrawText's flags for a message box's text, when measured and when painted.
inline constexpr UINT MessageBoxTextFlags = DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
// The widest a message box's text is wrapped at, at 96 dpi: a width a reader can follow (it grows with the
// screen's density, as the text does).
inline constexpr int MessageBoxTextWidth = 400;

struct TMessageBoxText {
    std::string Shown; // the text as the box shows it
    SIZE Size{0, 0};   // of Shown, wrapped with MessageBoxTextFlags
};

// The work area of the monitor a box belonging to Owner comes up on (see DialogOwnerWindow).
RECT MessageBoxWorkArea(HWND Owner);
// Text laid out for a box whose other parts (margins, sign, buttons, frame) take AroundWidth and
// AroundHeight pixels besides the text, within WorkArea, on a screen of PixelsPerInch.
TMessageBoxText FitMessageBoxText(TFont* Font, const std::string& Text, RECT WorkArea, int AroundWidth,
                                  int AroundHeight, int PixelsPerInch = 96);
// The width of a box's button captioned `Caption` (its accelerator mark not shown) in `Font`: the caption
// whole with the margins a button keeps around it, never narrower than the standard 75 pixels at 96 dpi,
// on a screen of PixelsPerInch. A caption that says what the button does ("Find the file…") may be long.
int MessageBoxButtonWidth(TFont* Font, const std::string& Caption, int PixelsPerInch = 96);
// The width of a box's row of `Buttons`, each as wide as MessageBoxButtonWidth says in its font, `Gap`
// apart; and the row placed centred in a box `ClientWidth` wide, at `Top`, `Height` high.
int MessageBoxButtonRowWidth(const std::vector<TButton*>& Buttons, int Gap, int PixelsPerInch);
void PlaceMessageBoxButtons(const std::vector<TButton*>& Buttons, int Gap, int PixelsPerInch, int ClientWidth,
                            int Top, int Height);
// Whether a key message is the copy key of a box: Ctrl+C or Ctrl+Insert.
bool IsMessageBoxCopyKey(const TMessage& Message);
// Puts a box on the clipboard as text: its caption, its whole text and its buttons' captions (without
// their accelerator marks), between dashed lines.
void CopyMessageBoxToClipboard(HWND Owner, const std::string& Caption, const std::string& Text,
                               const std::vector<std::string>& Buttons);
