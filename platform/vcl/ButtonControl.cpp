/*
 * Turns mouse, Space, accelerator and BM_CLICK input into one virtual call, Press, and paints what
 * descendants have in common. Mouse and key handlers keep FPressed, FSpaceDown and FHot, whose
 * changes in look ask for a repaint; FlatState turns them into drawing flags when painting comes.
 * Press can run code that destroys the button, so the handlers either finish with it or hold a
 * weak link across it.
 */
#include "platform/vcl/ButtonControl.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/CommCtrl.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle() = TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse, csOpaque};
    SetTabStop(true);
}

void TButtonControl::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    Invalidate();
}

// Repaints on a real change only, so MouseMove and repeated Space messages can call it freely.
void TButtonControl::SetPressed(bool Value) {
    if (FPressed == Value) return;
    FPressed = Value;
    Invalidate();
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        SetPressed(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
    // Held down, the button shows pressed only while the mouse is over it.
    if (MouseCapture() && Shift.Contains(ssLeft)) {
        const RECT r = ClientRect();
        SetPressed(::PtInRect(&r, POINT{X, Y}) != FALSE);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Read before SetPressed clears it. MouseMove has already reset FPressed if the mouse was
    // dragged off, and set it again if it came back.
    const bool wasPressed = FPressed && Button == mbLeft;
    if (Button == mbLeft) SetPressed(false);
    // The inherited MouseUp may lead to the button's destruction; the link then turns null and no
    // member is touched afterwards.
    TWeakLink<TButtonControl> self(this);
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!self) return;
    const RECT r = ClientRect();
    // Enabled is asked here, after the inherited call, so a button disabled during it is not
    // pressed.
    if (wasPressed && ::PtInRect(&r, POINT{X, Y}) && Enabled()) Press();
}

void TButtonControl::WMKillFocus(TMessage& Message) {
    // Forgetting the held Space makes its later release do nothing, so moving the focus away
    // cancels the press.
    FSpaceDown = false;
    SetPressed(false);
    TCustomControl::WMKillFocus(Message);
}

void TButtonControl::Accelerate() {
    if (CanFocus()) SetFocus();
    Press();
}

void TButtonControl::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<TKeyChar>(Message.WParam), Caption()) && CanFocus()) {
        Accelerate();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}

void TButtonControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
        // Space with Shift, Ctrl or Alt does not arm the button. Auto-repeat just sets the same
        // values again.
        if (Message.WParam == VK_SPACE && KeyDataToShiftState(Message.LParam).empty()) {
            FSpaceDown = true;
            SetPressed(true);
        }
        break;
    case WM_KEYUP:
        // A release counts only if this button saw the key go down; a Space pressed in another
        // control and released here is ignored. Both flags are cleared before Press, so code run
        // by it finds the button up.
        if (Message.WParam == VK_SPACE && FSpaceDown) {
            FSpaceDown = false;
            SetPressed(false);
            TWeakLink<TButtonControl> self(this);
            Press();
            if (!self) return;
        }
        break;
    case BM_CLICK:
        // A click sent by a program is a completed press.
        Press();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // Only the button's own entering and leaving; its children's come with the child in LParam.
        if (Message.LParam == 0 && FHot != (Message.Msg == CM_MOUSEENTER)) {
            FHot = Message.Msg == CM_MOUSEENTER;
            Invalidate();
        }
        break;
    // The look depends on focus, caption and enabled state, so these repaint, then go on to the
    // inherited Dispatch for their normal handling.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TButtonControl::DrawCaption(HDC DC, RECT Rect, unsigned Flags, bool FocusRing, COLORREF TextColor) {
    const std::string caption = Caption();
    // DrawText centres vertically only for a single line, so wrapping has to drop both flags
    // together.
    if (FWordWrap) Flags = (Flags & ~static_cast<unsigned>(DT_SINGLELINE | DT_VCENTER)) | DT_WORDBREAK;
    const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
    StdCtrlsDrawCaption(DC, Font(), caption, Rect, Flags, Enabled(), TextColor, colors.DisabledText);
    if (!Focused() || !FocusRing) return;
    // An empty caption is measured as a space so that the ring still has a height. Without the
    // alignment flags the text is measured from the left edge, so text.right is its width.
    RECT text =
        StdCtrlsMeasureText(Font(), caption.empty() ? " " : caption, RECT{0, 0, Rect.right - Rect.left, 0},
                            Flags & ~static_cast<unsigned>(DT_VCENTER | DT_CENTER | DT_RIGHT));
    // The ring is centred as the text is: in a Rect from 0 to 25 with text 13 high, top is 6 and
    // the ring runs from 5 to 20.
    const int top = Rect.top + ((Rect.bottom - Rect.top) - text.bottom) / 2;
    RECT focus{Rect.left - 2, top - 1, Rect.left + text.right + 2, top + text.bottom + 1};
    // Right-aligned text ends at Rect.right: 40 wide in a Rect of 100, it moves the ring 60 to the
    // right.
    if ((Flags & DT_RIGHT) != 0) ::OffsetRect(&focus, (Rect.right - Rect.left) - text.right, 0);
    // The ring stays inside the control.
    const RECT client = ClientRect();
    ::IntersectRect(&focus, &focus, &client);
    flat_look::FlatFocusRing(DC, focus, colors);
}

unsigned TButtonControl::FlatState() {
    // Disabled stands alone, hiding any hot, pressed or focused state.
    if (!Enabled()) return flat_look::FlatDisabled;
    unsigned state = 0;
    if (FHot) state |= flat_look::FlatHot;
    if (FPressed) state |= flat_look::FlatPressed;
    if (Focused()) state |= flat_look::FlatFocused;
    return state;
}

void TButtonControl::PaintMarkAndCaption(bool Radio, unsigned MarkState, bool MarkRight) {
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    const RECT client = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(client);
    // The mark and the gap after it grow with the screen's density, as the caption's text does.
    const int size = GdiAtScreenDensity(StdCtrlsCheckSize);
    const int gap = GdiAtScreenDensity(4);
    // The client area starts at 0, so its bottom is its height: a mark of 13 in a height of 17
    // goes from 2 to 15.
    const int top = (client.bottom - size) / 2;
    RECT mark{0, top, size, top + size};
    if (MarkRight) ::OffsetRect(&mark, client.right - size, 0);
    const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
    // The mark does not take the focus: the caption's ring shows it.
    const unsigned state = (FlatState() & ~flat_look::FlatFocused) | MarkState;
    if (Radio)
        flat_look::FlatRadioMark(dc, mark, colors, state);
    else
        flat_look::FlatCheckMark(dc, mark, colors, state);
    // The caption gets what the mark and gap leave over, on the side away from the mark.
    RECT text = client;
    if (MarkRight)
        text.right -= size + gap;
    else
        text.left += size + gap;
    DrawCaption(dc, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, true, colors.Text);
}
