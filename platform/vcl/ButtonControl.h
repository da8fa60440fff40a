// TButtonControl: what push buttons, check boxes and radio buttons share — a windowed control painted in
// the flat look that takes the focus on a click, lights up under the mouse, is pressed by the mouse
// (released inside) or by Space (released), answers its "&" accelerator, and rings its caption in the
// accent while focused.
#pragma once

#include "platform/vcl/CustomControl.h"

// The size of the check box and radio button marks at 96 dpi.
constexpr int StdCtrlsCheckSize = 13;

class TButtonControl : public TCustomControl {
public:
    explicit TButtonControl(TComponent* AOwner);

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // Whether the button shows pressed now (mouse held inside, or Space held).
    bool Pressed() const { return FPressed; }
    // Whether the mouse is over the button.
    bool Hot() const { return FHot; }

protected:
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMDialogChar(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    // What a press does: a push button clicks, a check box toggles. Called once per completed press.
    virtual void Press() { Click(); }
    // What the accelerator does; pressing is the usual answer.
    virtual void Accelerate();
    // Draws the caption in Rect with DrawText Flags in TextColor (grey when disabled) and, when focused
    // and FocusRing, the focus ring around the text.
    void DrawCaption(HDC DC, RECT Rect, unsigned Flags, bool FocusRing, COLORREF TextColor);
    void SetPressed(bool Value);
    // The flat-look state of the button now: hot, pressed, disabled, focused.
    unsigned FlatState();
    // Paints a check box or radio button: the ground, the mark (Radio or a check box; FlatChecked,
    // FlatMixed in MarkState) centred on the height at the left, or at the right when MarkRight, and the
    // caption beside it.
    void PaintMarkAndCaption(bool Radio, unsigned MarkState, bool MarkRight);

    bool FWordWrap = false;
    bool FPressed = false;
    bool FSpaceDown = false;
    bool FHot = false;
};
