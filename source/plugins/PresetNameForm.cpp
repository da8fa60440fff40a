/*
 * Builds a small modal dialog in code, with no form resource, and decides when it may close. The
 * constructor fills the edit with the proposed name; the OK handler and the caller both read the
 * text back through Name(), so what was checked is what gets saved.
 */
#include "source/plugins/PresetNameForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "source/dialogs/ControlPlacing.h"
#include "source/effects/EffectForm.h"
#include "source/plugins/PluginPresetStore.h"

TPresetNameForm::TPresetNameForm(TComponent* AOwner, const std::string& Name) : TForm(AOwner) {
    using dialog_controls::Make;
    TComponentLoading loading(this);
    SetBorderStyle(bsDialog);
    SetCaption("Save Preset");
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    constexpr int margin = 12, width = 260, buttonWidth = 75, buttonHeight = 25;
    LabelName = dialog_controls::MakeLabel(this, this, "LabelName",
                                           "Preset &name:", RECT{margin, margin, margin + width, margin + 16},
                                           taLeftJustify);
    EditName = Make<TEdit>(this, this, "EditName", RECT{margin, margin + 18, margin + width, margin + 39});
    EditName->SetText(Name);
    // The "&" in the caption makes N the label's access key, which needs this link to reach the
    // edit.
    LabelName->SetFocusControl(EditName);
    const int y = margin + 51;
    const int cancelX = margin + width - buttonWidth;
    // Laid out from the right edge: Cancel starts at 12 + 260 - 75 = 197, OK at 197 - 6 - 75 =
    // 116.
    const int okX = cancelX - 6 - buttonWidth;
    ButtonOK = Make<TButton>(this, this, "ButtonOK", RECT{okX, y, okX + buttonWidth, y + buttonHeight});
    ButtonOK->SetCaption("OK");
    ButtonOK->SetDefault(true);
    ButtonOK->OnClick = TNotifyEvent(this, &TPresetNameForm::ButtonOKClick);
    ButtonCancel =
        Make<TButton>(this, this, "ButtonCancel", RECT{cancelX, y, cancelX + buttonWidth, y + buttonHeight});
    ButtonCancel->SetCaption("Cancel");
    ButtonCancel->SetCancel(true);
    // Cancel closes the dialog by its own result; OK is given none, so only ButtonOKClick can
    // accept.
    ButtonCancel->SetModalResult(mrCancel);
    SetClientSize(2 * margin + width, y + buttonHeight + margin);
    SetActiveControl(EditName);
}

std::string TPresetNameForm::Name() const {
    return EditName->Text();
}

void TPresetNameForm::ButtonOKClick(TObject*) {
    const std::string problem = CheckPluginPresetName(Name());
    if (problem.empty()) {
        SetModalResult(mrOk);
        return;
    }
    // Focus and selection come before the message, so typing afterwards replaces the refused name.
    if (EditName->CanFocus()) EditName->SetFocus();
    EditName->SelectAll();
    ShowEffectError(problem);
}
