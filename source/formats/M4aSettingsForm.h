// "Configure M4A Settings": AAC at a bit rate, stereo or mono, or lossless ALAC at 16 or 24 bits with the
// sound's own channels.
#pragma once

#include "source/formats/FormatListControls.h"
#include "source/formats/FormatSettingsBaseForm.h"

class TComboBox;
class TRadioButton;

class TM4aSettingsForm : public TFormatSpecifyForm {
public:
    TM4aSettingsForm(TComponent* AOwner, TGlobalVars& Vars);
    void LoadParams() override;
    void StoreParams() override;

    TRadioButton* RadioButtonAac = nullptr;
    TComboBox* ComboBoxBitRate = nullptr;
    TRadioButton* RadioButtonAlac = nullptr;
    TComboBox* ComboBoxBits = nullptr;
    TTwoChoices Mode; // of AAC: "Stereo", "Mono"

    void FormShow(TObject* Sender);
    void RadioButtonCodecClick(TObject* Sender);
};
