/*
 * Builds the mix dialog from two percent fields and a pair of radio buttons, and lets OK close it
 * only when neither percentage is above 100. The form copies its values nowhere: the caller reads
 * the public edits and radio buttons after mrOk. Both fields start at 100 and share the same digit
 * filter, show-time setting and check.
 */
#include "source/editing/PasteMixForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/StrConvert.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/RadioButton.h"
#include "source/HelpAddress.h"
#include "source/ProgramEnvironment.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/NumberFieldTip.h"

TPasteMixForm::TPasteMixForm(TComponent* AOwner) : TForm(AOwner) {
    TComponentLoading loading(this);
    SetName("PasteMixForm");
    SetUpDialogForm(*this, "Paste Mix", 300, 196);

    GroupBoxVolume = PlaceControl<TGroupBox>(this, this, "GroupBoxVolume", 10, 8, 280, 76);
    GroupBoxVolume->SetCaption("&Mix Volume");
    // Makes one percent field with its label, 3 pixels lower than the edit to line up the texts.
    // It places both in GroupBoxVolume, which must therefore exist before the first call.
    auto percent = [this](const char* Name, const char* Caption, int Top) {
        auto* edit = PlaceControl<TEdit>(this, GroupBoxVolume, Name, 200, Top, 64, 21);
        // Three digits are needed for 100 but also let in 101 to 999, which ButtonOKClick has to
        // refuse.
        edit->SetMaxLength(3);
        edit->SetText("100");
        TakeDigitsOnly(edit);
        AddLabel(this, GroupBoxVolume, Caption, 12, Top + 3, edit);
        return edit;
    };
    EditSelectPart = percent("EditSelectPart", "&Select Part (%):", 18);
    EditAudioInBuffer = percent("EditAudioInBuffer", "&Audio in the Buffer (%):", 46);

    GroupBoxLonger = PlaceControl<TGroupBox>(this, this, "GroupBoxLonger", 10, 90, 280, 66);
    GroupBoxLonger->SetCaption("If mi&x audio is longer that selection:");
    RadioButtonIncrease =
        PlaceControl<TRadioButton>(this, GroupBoxLonger, "RadioButtonIncrease", 12, 20, 250, 17);
    RadioButtonIncrease->SetCaption("Increase se&lection");
    // One choice is checked from the start, so the caller finds an answer even if the user touches
    // neither.
    RadioButtonIncrease->SetChecked(true);
    RadioButtonInsertSilence =
        PlaceControl<TRadioButton>(this, GroupBoxLonger, "RadioButtonInsertSilence", 12, 42, 250, 17);
    RadioButtonInsertSilence->SetCaption("&Insert silence");

    ButtonOK = AddDialogButton(this, this, "OK", 53, 164);
    ButtonOK->SetDefault(true);
    ButtonOK->OnClick = TNotifyEvent(this, &TPasteMixForm::ButtonOKClick);
    // Closes through its modal result, so the percentages are not checked on Cancel.
    ButtonCancel = AddDialogButton(this, this, "Cancel", 134, 164, mrCancel);
    ButtonHelp = AddDialogButton(this, this, "&Help", 215, 164);
    ButtonHelp->OnClick = TNotifyEvent(this, &TPasteMixForm::ButtonHelpClick);
    SetActiveControl(EditSelectPart);
    OnShow = TNotifyEvent(this, &TPasteMixForm::FormShow);
}

void TPasteMixForm::FormShow(TObject*) {
    EditSelectPart->SetNumbersOnly(true);
    EditAudioInBuffer->SetNumbersOnly(true);
    ApplyDialogFont(this);
}

// The fields are checked from top to bottom and the first one too high gets the focus. With 150 in
// both, the second is reported only at the next OK, once the first is put right.
void TPasteMixForm::ButtonOKClick(TObject*) {
    // An empty field raises the conversion error and the dialog stays open.
    for (TEdit* edit : {EditSelectPart, EditAudioInBuffer}) {
        if (StrToInt(edit->Text()) > 100) {
            Application()->MessageBox("Mix Volume must be less than 100%. Please try again.",
                                      ApplicationTitle, MB_OK | MB_ICONERROR);
            edit->SetFocus();
            return;
        }
    }
    SetModalResult(mrOk);
}

void TPasteMixForm::ButtonHelpClick(TObject*) {
    ShowHelpPage(Handle(), "Editing");
}
