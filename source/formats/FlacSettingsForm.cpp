/*
 * Lays out the FLAC dialog, two drop-down lists beside their labels, and moves their choices from
 * and to the settings record. LoadParams selects the stored items before the dialog is shown, and
 * StoreParams is for the caller to run after OK; closing the dialog stores nothing by itself.
 */
#include "source/formats/FlacSettingsForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Label.h"
#include "source/GlobalVars.h"
#include "source/dialogs/DialogSupport.h"
#include "source/formats/FormatListControls.h"
#include "source/formats/OutputFormatTexts.h"

TFlacSettingsForm::TFlacSettingsForm(TComponent* AOwner, TGlobalVars& Vars)
    : TFormatSpecifyForm(AOwner, Vars) {
    TComponentLoading loading(this);
    SetName("FlacSettingsForm");
    SetUpDialogForm(*this, "Configure FLAC Settings", 300, 118);
    TLabel* level = AddLabel(this, this, "Compression &level:", 12, 16);
    ComboBoxLevel = MakeListCombo(this, this, "ComboBoxLevel", FlacLevelItems(), 140, 12, 148);
    // The label can be tied to its list only once the list exists; the tie lets the caption's
    // access key move the focus there.
    level->SetFocusControl(ComboBoxLevel);
    TLabel* bits = AddLabel(this, this, "&Sample size:", 12, 48);
    ComboBoxBits = MakeListCombo(this, this, "ComboBoxBits", LosslessBitsItems(), 140, 44, 148);
    bits->SetFocusControl(ComboBoxBits);
    AddDialogButton(this, this, "OK", 132, 82, mrOk)->SetName("ButtonOK");
    AddDialogButton(this, this, "Cancel", 213, 82, mrCancel)->SetName("ButtonCancel");
    SetActiveControl(ComboBoxLevel);
    OnShow = TNotifyEvent(this, &TFlacSettingsForm::FormShow);
}

void TFlacSettingsForm::FormShow(TObject*) {
    ApplyDialogFont(this);
}

void TFlacSettingsForm::LoadParams() {
    ComboBoxLevel->SetItemIndex(ListIndex(FVars.OutputFLACLevel, ComboBoxLevel));
    ComboBoxBits->SetItemIndex(ListIndex(FVars.OutputFLACBits, ComboBoxBits));
}

// Pairs with LoadParams: a stored value outside its list was loaded as no selection, and unless
// the user picks an item that setting keeps its old value here.
void TFlacSettingsForm::StoreParams() {
    StoreListIndex(ComboBoxLevel, FVars.OutputFLACLevel);
    StoreListIndex(ComboBoxBits, FVars.OutputFLACBits);
}
