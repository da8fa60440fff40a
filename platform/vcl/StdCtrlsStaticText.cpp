/*
 * Shows one line of caption in a window of its own and sizes the window to fit it. CanAutoSize and
 * Paint must agree on the text flags and on the frame's thickness, or the caption would not fit
 * the size measured for it. Setters that affect the size call AdjustSize before Invalidate, and
 * Dispatch does the same when the text or font changes.
 */
#include "platform/vcl/StdCtrlsStaticText.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinUser.h"

TStaticText::TStaticText(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle() =
        TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csReplicatable, csDoubleClicks, csOpaque};
    FWidth = 65;
    FHeight = 17;
    TControl::SetAutoSize(true);
}

void TStaticText::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    Invalidate();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle Value) {
    FBorderStyle = Value;
    AdjustSize();
    Invalidate();
}

void TStaticText::SetShowAccelChar(bool Value) {
    FShowAccelChar = Value;
    AdjustSize();
    Invalidate();
}

// Drops the notification from the old control before asking for one from the new, so setting the
// same control again leaves it registered. Null just clears the link.
void TStaticText::SetFocusControl(TWinControl* Value) {
    if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TStaticText::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    // Forgets a control that is going away, so CMDialogChar does not use a dangling pointer.
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

// An empty caption is measured as a space and so keeps the height of a line. The frame counts on
// both sides: text of 40 by 13 with a sunken border gives 44 by 17.
bool TStaticText::CanAutoSize(int& NewWidth, int& NewHeight) {
    const std::string text = Caption().empty() ? " " : Caption();
    const RECT r = StdCtrlsMeasureText(Font(), text, RECT{0, 0, 0, 0},
                                       DT_SINGLELINE | DT_EXPANDTABS | (FShowAccelChar ? 0 : DT_NOPREFIX));
    NewWidth = r.right + 2 * FrameWidth();
    NewHeight = r.bottom + 2 * FrameWidth();
    return true;
}

void TStaticText::Paint() {
    HDC dc = Canvas()->Handle();
    RECT r = ClientRect();
    StdCtrlsFill(dc, r, Color());
    // A sunken border is a field's: one pixel, with the second pixel it took left as space.
    if (FBorderStyle == sbsSunken) {
        // Together with the inset below, this takes the 2 pixels FrameWidth reports for a sunken
        // border; Frame3D shrinks r by the 1 pixel of a single one.
        flat_look::FlatFrame(dc, r, StdCtrlsFlatColors(Color(), Font()->Color()).Border);
        ::InflateRect(&r, -2, -2);
    } else if (FBorderStyle == sbsSingle) {
        Frame3D(dc, r, clWindowFrame, clWindowFrame, 1);
    }
    const UINT flags = DT_SINGLELINE | DT_EXPANDTABS | (FShowAccelChar ? 0 : DT_NOPREFIX) |
                       (FAlignment == taRightJustify ? DT_RIGHT
                        : FAlignment == taCenter     ? DT_CENTER
                                                     : DT_LEFT);
    StdCtrlsDrawCaption(dc, Font(), Caption(), r, flags, Enabled(), ColorToRGB(Font()->Color()));
}

void TStaticText::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED) {
        // The base class handles the change before the caption is measured again.
        TCustomControl::Dispatch(Message);
        AdjustSize();
        Invalidate();
        return;
    }
    TCustomControl::Dispatch(Message);
}

// Moves the focus only if the character is the caption's accelerator, accelerators are shown, and
// both this control and the target can take part. Result 1 marks the key as handled; otherwise the
// base class gets the message.
void TStaticText::CMDialogChar(TMessage& Message) {
    if (FFocusControl != nullptr && FShowAccelChar && Enabled() &&
        IsAccel(static_cast<TKeyChar>(Message.WParam), Caption()) && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}
