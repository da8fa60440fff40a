/*
 * Works out how much of a message fits on the owner's monitor, how wide its buttons are and where
 * they stand, and what the copy key puts on the clipboard. A dialog takes the work area first,
 * hands it with the space its other parts need to the text fitting, and sizes itself from the
 * result. The row width and the placing of buttons share one width function, so the row is centred
 * by the widths it really gets.
 */
#include "platform/vcl/MessageBoxFit.h"

#include "platform/rtl/Numerics.h"

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/DialogPlacement.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/vcl/TextShortening.h"
#include "platform/win/Clipboard.h"
#include "platform/win/WinUser.h"

#include <algorithm>

RECT MessageBoxWorkArea(HWND Owner) {
    const HWND owner = DialogOwnerWindow(Owner);
    // Without an owner window the primary monitor is used, as the point 0,0 lies on it.
    const HMONITOR monitor = owner != nullptr ? ::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                              : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info;
    // GetMonitorInfo refuses a structure whose cbSize is not filled in.
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfo(monitor, &info)) return RECT{0, 0, 640, 480};
    return info.rcWork;
}

TMessageBoxText FitMessageBoxText(TFont* Font, const std::string& Text, RECT WorkArea, int AroundWidth,
                                  int AroundHeight, int PixelsPerInch) {
    const int workWidth = WorkArea.right - WorkArea.left, workHeight = WorkArea.bottom - WorkArea.top;
    // The wrap width grows with density but stops at the room left: at 144 dpi 400 becomes 600,
    // yet a work area of 640 with 100 taken around the text gives 540. It stays at least 1 even
    // when nothing is left.
    const int width =
        std::max(1, std::min(MulDiv(MessageBoxTextWidth, PixelsPerInch, 96), workWidth - AroundWidth));
    const int lineHeight = std::max(1, StdCtrlsLineHeight(Font));
    // Whole lines only: 360 pixels left at 16 a line give 22. At least one line is kept, however
    // little room there is.
    const int lines = std::max(1, (workHeight - AroundHeight) / lineHeight);
    TMessageBoxText result;
    // A file name the box quotes shows its direction controls as marks: none can turn the text around it
    // so that a name reads in another order (its extension disguised). A long name quoted in the text
    // gives way first, so that what the text says about it still shows; what is still too long is cut at
    // its end.
    result.Shown = StdCtrlsFitText(
        Font, ShortenNameToFit(Font, WithVisibleDirectionControls(Text), width, lines, MessageBoxTextFlags),
        width, lines, MessageBoxTextFlags);
    const RECT size = StdCtrlsMeasureText(Font, result.Shown, RECT{0, 0, width, 0}, MessageBoxTextFlags);
    // Measured from the shortened text, so the box is no wider than its longest shown line needs.
    result.Size = SIZE{std::min<LONG>(size.right - size.left, width), size.bottom - size.top};
    return result;
}

int MessageBoxButtonWidth(TFont* Font, const std::string& Caption, int PixelsPerInch) {
    const RECT text = StdCtrlsMeasureText(Font, Caption, RECT{0, 0, 0, 0}, DT_SINGLELINE);
    // At 96 dpi a 40 pixel caption needs 40 + 24 = 64 and gets 75; one of 100 pixels gets 124.
    return std::max(MulDiv(75, PixelsPerInch, 96),
                    static_cast<int>(text.right - text.left) + 2 * MulDiv(12, PixelsPerInch, 96));
}

int MessageBoxButtonRowWidth(const std::vector<TButton*>& Buttons, int Gap, int PixelsPerInch) {
    // Starts one gap short, since the loop adds a gap after every button: two of 75 with a gap of
    // 6 make -6 + 81 + 81 = 156. An empty row would be negative and is raised to 0.
    int width = -Gap;
    for (TButton* button : Buttons)
        width += MessageBoxButtonWidth(button->Font(), button->Caption(), PixelsPerInch) + Gap;
    return std::max(0, width);
}

void PlaceMessageBoxButtons(const std::vector<TButton*>& Buttons, int Gap, int PixelsPerInch, int ClientWidth,
                            int Top, int Height) {
    int left = (ClientWidth - MessageBoxButtonRowWidth(Buttons, Gap, PixelsPerInch)) / 2;
    for (TButton* button : Buttons) {
        const int width = MessageBoxButtonWidth(button->Font(), button->Caption(), PixelsPerInch);
        button->SetBounds(left, Top, width, Height);
        left += width + Gap;
    }
}

bool IsMessageBoxCopyKey(const TMessage& Message) {
    if (Message.Msg != WM_KEYDOWN && Message.Msg != CN_KEYDOWN) return false;
    // The modifiers come from the message's key data. Ctrl with Alt held as well is refused, so it
    // does not count as a copy.
    const TShiftState shift = KeyDataToShiftState(Message.LParam);
    if (!shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    return Message.WParam == 'C' || Message.WParam == VK_INSERT;
}

void CopyMessageBoxToClipboard(HWND Owner, const std::string& Caption, const std::string& Text,
                               const std::vector<std::string>& Buttons) {
    const std::string rule = "---------------------------\r\n";
    std::string buttons;
    for (const std::string& button : Buttons)
        buttons += StripHotkey(button) + "   ";
    olva::win::SetClipboardText(Owner, rule + Caption + "\r\n" + rule + Text + "\r\n" + rule + buttons +
                                           "\r\n" + rule);
}
