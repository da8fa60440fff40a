/*
 * The two dialogs that ask for one whole number share a builder, which lays out the controls and
 * wires the check behind OK. Each constructor passes its own texts, length limit and default, then
 * renames the edit it gets back. Digits are guarded by the key filter, by the numbers-only setting
 * made at show time and last by OK, which also catches an empty field.
 */
#include "source/editing/NumberDialogs.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/StrConvert.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Keyboard.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/NumberFieldTip.h"

namespace number_dialogs_detail {

// A one-line dialog: the label, a digits-only edit of at most `MaxLength` digits, OK and Cancel. OK
// closes only on a number, else it says so (naming the field as its label does) and the edit keeps the
// focus.
TEdit* BuildNumberDialog(TCustomForm* Form, const char* Caption, const char* Label, int MaxLength,
                         const char* Default) {
    SetUpDialogForm(*Form, Caption, 250, 78);
    auto* edit = PlaceControl<TEdit>(Form, Form, "Edit", 170, 12, 68, 21);
    edit->SetMaxLength(MaxLength);
    edit->SetText(Default);
    TakeDigitsOnly(edit);
    AddLabel(Form, Form, Label, 12, 15, edit);
    TButton* ok = AddDialogButton(Form, Form, "OK", 82, 46);
    ok->SetDefault(true);
    // Makes the label fit a sentence: "&Repeat number of times:" becomes "Repeat number of times",
    // and the refusal goes on with "must be a whole number".
    std::string name = StripHotkey(Label);
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    // The handler runs long after this function has returned, so it holds the pointers and the
    // name by value.
    ok->OnClick = TNotifyEvent(
        [Form, edit, name](TObject*) {
            int value = 0;
            // Empty text fails the conversion and is refused, while 0 passes. The longest entry,
            // 999999, fits an int.
            if (!TryStrToInt(edit->Text(), value) || value < 0) {
                RefuseField(edit, name + " must be a whole number. Please try again.");
                return;
            }
            Form->SetModalResult(mrOk);
        },
        Form);
    AddDialogButton(Form, Form, "Cancel", 163, 46, mrCancel);
    Form->SetActiveControl(edit);
    return edit;
}

} // namespace number_dialogs_detail

TRepeatLoopForm::TRepeatLoopForm(TComponent* AOwner) : TForm(AOwner) {
    TComponentLoading loading(this);
    SetName("RepeatLoopForm");
    EditTimes =
        number_dialogs_detail::BuildNumberDialog(this, "Repeat Loop", "&Repeat number of times:", 1, "1");
    EditTimes->SetName("EditTimes");
    OnShow = TNotifyEvent(this, &TRepeatLoopForm::FormShow);
}

void TRepeatLoopForm::FormShow(TObject*) {
    EditTimes->SetNumbersOnly(true);
    ApplyDialogFont(this);
}

TInsertSilenceForm::TInsertSilenceForm(TComponent* AOwner) : TForm(AOwner) {
    TComponentLoading loading(this);
    SetName("InsertSilenceForm");
    EditTime =
        number_dialogs_detail::BuildNumberDialog(this, "Insert Silence", "Silence &Time (ms):", 6, "0");
    EditTime->SetName("EditTime");
    OnShow = TNotifyEvent(this, &TInsertSilenceForm::FormShow);
}

void TInsertSilenceForm::FormShow(TObject*) {
    EditTime->SetNumbersOnly(true);
    ApplyDialogFont(this);
}
