/*
 * Builds the Opus settings dialog and carries its choices between the controls and TGlobalVars.
 * The bit rate is kept as a row of OpusBitRateItems; the three pairs of radio buttons map to two
 * flags and a mode number. No choice depends on another, so there is no enabling to keep up and
 * FormShow only applies the font.
 */
#include "source/formats/OpusSettingsForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/RadioButton.h"
#include "source/GlobalVars.h"
#include "source/dialogs/DialogSupport.h"
#include "source/formats/OutputFormatTexts.h"

TOpusSettingsForm::TOpusSettingsForm(TComponent* AOwner, TGlobalVars& Vars)
    : TFormatSpecifyForm(AOwner, Vars) {
    TComponentLoading loading(this);
    SetName("OpusSettingsForm");
    SetUpDialogForm(*this, "Configure Opus Settings", 372, 246);
    TLabel* rate = AddLabel(this, this, "&Bit rate:", 12, 16);
    ComboBoxBitRate = MakeListCombo(this, this, "ComboBoxBitRate", OpusBitRateItems(), 100, 12, 100);
    // The label was made before its combo box, so the target of its Alt+B shortcut is set
    // afterwards.
    rate->SetFocusControl(ComboBoxBitRate);
    // First and Second follow the order of the captions: here Second is "Constant", which
    // LoadParams and StoreParams tie to OutputOpusCBR.
    RateMode = MakeTwoChoices(this, "GroupBoxRateMode", "Bit Rate", 12, 44, "RadioButtonVariable",
                              "&Variable", "RadioButtonConstant", "&Constant");
    TunedFor = MakeTwoChoices(this, "GroupBoxTunedFor", "Tuned For", 12, 98, "RadioButtonMusic", "M&usic",
                              "RadioButtonSpeech", "S&peech");
    Mode = MakeTwoChoices(this, "GroupBoxMode", "Mode", 12, 152, "RadioButtonStereo", "Stereo",
                          "RadioButtonMono", "Mono");
    AddDialogButton(this, this, "OK", 204, 212, mrOk)->SetName("ButtonOK");
    AddDialogButton(this, this, "Cancel", 285, 212, mrCancel)->SetName("ButtonCancel");
    SetActiveControl(ComboBoxBitRate);
    OnShow = TNotifyEvent(this, &TOpusSettingsForm::FormShow);
}

void TOpusSettingsForm::FormShow(TObject*) {
    ApplyDialogFont(this);
}

void TOpusSettingsForm::LoadParams() {
    ComboBoxBitRate->SetItemIndex(ListIndex(FVars.OutputOpusBitRate, ComboBoxBitRate));
    // Both buttons of a pair are set from the same flag with opposite signs, so exactly one is
    // checked.
    RateMode.First->SetChecked(!FVars.OutputOpusCBR);
    RateMode.Second->SetChecked(FVars.OutputOpusCBR);
    TunedFor.First->SetChecked(!FVars.OutputOpusSpeech);
    TunedFor.Second->SetChecked(FVars.OutputOpusSpeech);
    Mode.First->SetChecked(FVars.OutputOpusMode == 0);
    Mode.Second->SetChecked(FVars.OutputOpusMode == 1);
}

void TOpusSettingsForm::StoreParams() {
    StoreListIndex(ComboBoxBitRate, FVars.OutputOpusBitRate);
    FVars.OutputOpusCBR = RateMode.Second->Checked();
    FVars.OutputOpusSpeech = TunedFor.Second->Checked();
    // With neither button checked, as after loading a mode other than 0 or 1, the stored mode
    // stays as it was.
    if (Mode.First->Checked()) FVars.OutputOpusMode = 0;
    if (Mode.Second->Checked()) FVars.OutputOpusMode = 1;
}
