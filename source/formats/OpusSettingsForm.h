// "Configure Opus Settings": a bit rate of 6 to 510 kbps, variable or constant, tuned for music or for
// speech, stereo or mono. Opus is coded at 48 kHz; the file's header tells the sound's own rate.
#pragma once

#include "source/formats/FormatListControls.h"
#include "source/formats/FormatSettingsBaseForm.h"

class TComboBox;

class TOpusSettingsForm : public TFormatSpecifyForm {
public:
    TOpusSettingsForm(TComponent* AOwner, TGlobalVars& Vars);
    void LoadParams() override;
    void StoreParams() override;

    TComboBox* ComboBoxBitRate = nullptr;
    TTwoChoices RateMode; // "Variable", "Constant"
    TTwoChoices TunedFor; // "Music", "Speech"
    TTwoChoices Mode;     // "Stereo", "Mono"

    void FormShow(TObject* Sender);
};
