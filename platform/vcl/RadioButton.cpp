/*
 * Keeps one button checked among the radio buttons of a parent. Presses, BM_SETCHECK and focus
 * gained by an arrow key all lead to SetChecked, which moves the tab stop, clears the siblings and
 * reports the click.
 */
#include "platform/vcl/RadioButton.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/CommCtrl.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    FWidth = 113;
    FHeight = 17;
    // Only the checked button of a group is reached by Tab.
    SetTabStop(false);
}

// The early return makes repeated calls harmless. Siblings are cleared through this same method,
// but with false they return before the loop, so the calls go no deeper.
void TRadioButton::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    SetTabStop(Value);
    Invalidate();
    if (!Value) return;
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
            if (sibling != nullptr && sibling != this) sibling->SetChecked(false);
        }
    }
    // Click comes last, so a handler finds the siblings already unchecked. Unchecking does not get
    // here.
    Click();
}

void TRadioButton::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

// Focus gained while no arrow key is down, as with Tab, leaves the choice alone.
void TRadioButton::WMSetFocus(TMessage& Message) {
    TButtonControl::WMSetFocus(Message);
    // Reached with an arrow key, the button is chosen, as a user moving through a group expects.
    const bool arrow = ::GetKeyState(VK_LEFT) < 0 || ::GetKeyState(VK_RIGHT) < 0 ||
                       ::GetKeyState(VK_UP) < 0 || ::GetKeyState(VK_DOWN) < 0;
    if (arrow) SetChecked(true);
}

void TRadioButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case BM_GETCHECK:
        Message.Result = FChecked ? BST_CHECKED : BST_UNCHECKED;
        return;
    case BM_SETCHECK:
        // Checking by message takes the full path, so it clears the siblings and calls Click too.
        SetChecked(Message.WParam == BST_CHECKED);
        return;
    default:
        break;
    }
    TButtonControl::Dispatch(Message);
}

void TRadioButton::Paint() {
    PaintMarkAndCaption(true, FChecked ? flat_look::FlatChecked : 0u, FAlignment == taLeftJustify);
}
