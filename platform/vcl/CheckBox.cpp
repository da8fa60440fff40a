/*
 * Keeps a three-valued check state and routes each change, whether from a press, a BM_SETCHECK
 * message or a caller, through SetState, which repaints and fires the click; setting the value it
 * already has does neither.
 */
#include "platform/vcl/CheckBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/vcl/CommCtrl.h"
#include "platform/win/WinUser.h"

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    FWidth = 97;
    FHeight = 17;
}

void TCheckBox::SetState(TCheckBoxState Value) {
    if (FState == Value) return;
    // The new state is stored before Click runs, so a handler reading State sees the new value.
    FState = Value;
    Invalidate();
    Click();
}

void TCheckBox::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

// With FAllowGrayed the order is unchecked, grayed, checked, unchecked.
void TCheckBox::Press() {
    switch (FState) {
    case cbUnchecked:
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    }
}

void TCheckBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case BM_GETCHECK:
        Message.Result = FState == cbChecked  ? BST_CHECKED
                         : FState == cbGrayed ? BST_INDETERMINATE
                                              : BST_UNCHECKED;
        return;
    case BM_SETCHECK:
        // A WParam other than BST_CHECKED or BST_INDETERMINATE counts as unchecked.
        SetState(Message.WParam == BST_CHECKED         ? cbChecked
                 : Message.WParam == BST_INDETERMINATE ? cbGrayed
                                                       : cbUnchecked);
        return;
    default:
        break;
    }
    TButtonControl::Dispatch(Message);
}

void TCheckBox::Paint() {
    unsigned mark = 0;
    if (FState == cbChecked) mark = flat_look::FlatChecked;
    if (FState == cbGrayed) mark = flat_look::FlatMixed;
    PaintMarkAndCaption(false, mark, FAlignment == taLeftJustify);
}
