/*
 * Lays out the M4A dialog, a choice between AAC with bit rate and mode and ALAC with sample size,
 * and moves it from and to the settings record. The caller runs LoadParams before showing it and
 * StoreParams after OK. Whenever the codec changes, and once on showing, RadioButtonCodecClick
 * enables only the controls of the chosen codec.
 */
#include "source/formats/M4aSettingsForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/RadioButton.h"
#include "source/GlobalVars.h"
#include "source/dialogs/DialogSupport.h"
#include "source/formats/OutputFormatTexts.h"

TM4aSettingsForm::TM4aSettingsForm(TComponent* AOwner, TGlobalVars& Vars) : TFormatSpecifyForm(AOwner, Vars) {
    TComponentLoading loading(this);
    SetName("M4aSettingsForm");
    SetUpDialogForm(*this, "Configure M4A Settings", 372, 184);
    const TNotifyEvent enabling(this, &TM4aSettingsForm::RadioButtonCodecClick);
    RadioButtonAac = PlaceControl<TRadioButton>(this, this, "RadioButtonAac", 12, 14, 180, 17);
    RadioButtonAac->SetCaption("&AAC, bit rate:");
    RadioButtonAac->OnClick = enabling;
    ComboBoxBitRate = MakeListCombo(this, this, "ComboBoxBitRate", AacBitRateItems(), 200, 12, 100);
    RadioButtonAlac = PlaceControl<TRadioButton>(this, this, "RadioButtonAlac", 12, 46, 180, 17);
    RadioButtonAlac->SetCaption("A&LAC (lossless), sample size:");
    RadioButtonAlac->OnClick = enabling;
    ComboBoxBits = MakeListCombo(this, this, "ComboBoxBits", LosslessBitsItems(), 200, 44, 100);
    Mode = MakeTwoChoices(this, "GroupBoxMode", "AAC Mode", 12, 84, "RadioButtonStereo", "Stereo",
                          "RadioButtonMono", "Mono");
    AddDialogButton(this, this, "OK", 204, 148, mrOk)->SetName("ButtonOK");
    AddDialogButton(this, this, "Cancel", 285, 148, mrCancel)->SetName("ButtonCancel");
    SetActiveControl(RadioButtonAac);
    OnShow = TNotifyEvent(this, &TM4aSettingsForm::FormShow);
}

void TM4aSettingsForm::FormShow(TObject*) {
    ApplyDialogFont(this);
    // Sets the enabled states for the loaded codec without relying on LoadParams having raised a
    // click.
    RadioButtonCodecClick(this);
}

void TM4aSettingsForm::RadioButtonCodecClick(TObject*) {
    const bool aac = RadioButtonAac->Checked();
    // The group box and its two buttons are disabled one by one, so that the buttons look disabled
    // too and not just their frame.
    for (TControl* control : {static_cast<TControl*>(ComboBoxBitRate), static_cast<TControl*>(Mode.Group),
                              static_cast<TControl*>(Mode.First), static_cast<TControl*>(Mode.Second)})
        control->SetEnabled(aac);
    ComboBoxBits->SetEnabled(RadioButtonAlac->Checked());
}

void TM4aSettingsForm::LoadParams() {
    RadioButtonAlac->SetChecked(FVars.OutputM4AALAC);
    RadioButtonAac->SetChecked(!FVars.OutputM4AALAC);
    ComboBoxBitRate->SetItemIndex(ListIndex(FVars.OutputM4ABitRate, ComboBoxBitRate));
    ComboBoxBits->SetItemIndex(ListIndex(FVars.OutputM4ABits, ComboBoxBits));
    // A mode other than 0 or 1 leaves both buttons unchecked, and StoreParams then keeps the
    // stored value unless the user picks one.
    Mode.First->SetChecked(FVars.OutputM4AMode == 0);
    Mode.Second->SetChecked(FVars.OutputM4AMode == 1);
}

// Stores the settings of both codecs, including the disabled controls, so the AAC bit rate and
// mode survive a switch to ALAC and back.
void TM4aSettingsForm::StoreParams() {
    FVars.OutputM4AALAC = RadioButtonAlac->Checked();
    StoreListIndex(ComboBoxBitRate, FVars.OutputM4ABitRate);
    StoreListIndex(ComboBoxBits, FVars.OutputM4ABits);
    if (Mode.First->Checked()) FVars.OutputM4AMode = 0;
    if (Mode.Second->Checked()) FVars.OutputM4AMode = 1;
}
