/*
 * Shared helpers for building and running small dialogs. A form's constructor typically sets the
 * frame first and then adds labels and buttons, which the form owns and the given parent displays.
 * The remaining helpers act later: placing the dialog, applying the font, refusing a field's
 * content and filtering typed keys.
 */
#include "source/dialogs/DialogSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinUser.h"
#include "source/ProgramEnvironment.h"
#include "source/UiFont.h"
#include "source/dialogs/NumberFieldTip.h"

// The designed position makes the form keep the Top and Left set here. An owner at left 100, 800
// wide, puts a dialog 290 wide at 100 + 510 / 2 = 355.
void CenterOnOwner(TCustomForm& Dialog, const TControl& Owner) {
    Dialog.SetPosition(poDesigned);
    Dialog.SetTop(Owner.Top() + (Owner.Height() - Dialog.Height()) / 2);
    Dialog.SetLeft(Owner.Left() + (Owner.Width() - Dialog.Width()) / 2);
}

void ApplyDialogFont(TWinControl* Window) {
    ApplyUiFont(Window, "Tahoma", Screen()->HintFont()->Name());
}

void SetUpDialogForm(TCustomForm& Dialog, const std::string& Caption, int ClientWidth, int ClientHeight) {
    Dialog.SetBorderStyle(bsDialog);
    Dialog.SetBorderIcons(TBorderIcons{biSystemMenu});
    Dialog.SetCaption(Caption);
    Dialog.SetClientSize(ClientWidth, ClientHeight);
}

TButton* AddDialogButton(TCustomForm* Form, TWinControl* Parent, const std::string& Caption, int Left,
                         int Top, TModalResult Result) {
    auto* button = new TButton(Form);
    button->SetCaption(Caption);
    button->SetBounds(Left, Top, 75, 23);
    button->SetModalResult(Result);
    // The result also chooses the keyboard role: mrOk answers Enter and mrCancel answers Esc. With
    // mrNone the button has neither role and does not close the dialog, so the caller attaches a
    // handler.
    button->SetDefault(Result == mrOk);
    button->SetCancel(Result == mrCancel);
    button->SetParent(Parent);
    return button;
}

TLabel* AddLabel(TCustomForm* Form, TWinControl* Parent, const std::string& Caption, int Left, int Top,
                 TWinControl* Control) {
    auto* label = new TLabel(Form);
    label->SetCaption(Caption);
    label->SetLeft(Left);
    label->SetTop(Top);
    label->SetFocusControl(Control);
    label->SetParent(Parent);
    return label;
}

void RefuseField(TWinControl* Field, const std::string& Message) {
    // Focusing a control that is hidden or disabled raises an exception, hence the test. Focus and
    // selection come before the box, which blocks until it is dismissed.
    if (Field->CanFocus()) Field->SetFocus();
    if (auto* edit = dynamic_cast<TCustomEdit*>(Field)) edit->SelectAll();
    Application()->MessageBox(Message, ApplicationTitle, MB_OK | MB_ICONERROR);
}

void SignedEditKeyPress(TEdit* Edit, TKeyChar& Key) {
    // Control characters are the field's own keys (Backspace, Ctrl+A, the clipboard's, Ctrl+Z): it passes
    // over those it has no use for.
    bool allowed = (Key >= '0' && Key <= '9') || Key == '-' || Key < 0x20 || Key == 0x7F || Key == '.';
    // With "12" and the caret at the start, a minus gives "-12"; a second one is refused unless
    // the whole text is selected. An empty text counts as wholly selected, since both lengths are
    // 0.
    if (Key == '-') {
        const std::string text = Edit->Text();
        const bool replacesAll = Edit->SelLength() == int(text.size());
        const bool atStart = text.find('-') == std::string::npos && Edit->SelStart() == 0;
        allowed = replacesAll || atStart;
    }
    // Removes the tip left by an earlier refused key; it is shown again below if this one is
    // refused too.
    HideNumbersOnlyTip(Edit);
    if (!allowed) {
        // A character the field cannot take: the tip says why.
        ShowNumbersOnlyTip(Edit);
        // A zero key tells the edit to ignore the character.
        Key = 0;
        ::MessageBeep(0);
    }
}
