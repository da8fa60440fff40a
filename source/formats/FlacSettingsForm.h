// "Configure FLAC Settings": the compression level (0 fastest .. 8 smallest) and the sample size (16 or
// 24 bits); the rate and channels are the sound's own.
#pragma once

#include "source/formats/FormatSettingsBaseForm.h"

class TComboBox;

class TFlacSettingsForm : public TFormatSpecifyForm {
public:
    TFlacSettingsForm(TComponent* AOwner, TGlobalVars& Vars);
    void LoadParams() override;
    void StoreParams() override;

    TComboBox* ComboBoxLevel = nullptr;
    TComboBox* ComboBoxBits = nullptr;

    void FormShow(TObject* Sender);
};
