/*
 * Builds the filter dialogs in layers: each constructor binds one more parameter after its base
 * has bound the earlier ones. SteepFilterModel supplies the matching parameters in the same order,
 * frequency 0, steepness 1, gain 2. A form bound to more parameters than its model holds would ask
 * for an index that is not there.
 */
#include "source/effects/FilterForm.h"

#include <utility>

TFilterForm::TFilterForm(TComponent* AOwner, const TEffectDialogModel& Model, TEffectDialogHost* Host)
    : TEffectForm(AOwner, Model, Host) {
    Bind(0, LabelFrequency, EditFrequency);
    CheckAudibleFrequency(0);
}

TSteepFilterForm::TSteepFilterForm(TComponent* AOwner, const TEffectDialogModel& Model,
                                   TEffectDialogHost* Host)
    : TFilterForm(AOwner, Model, Host) {
    Bind(1, LabelSteepness, EditSteepness, ImageSliderSteepness, LabelSteepnessMin, LabelSteepnessMax);
}

TGainFilterForm::TGainFilterForm(TComponent* AOwner, const TEffectDialogModel& Model, TEffectDialogHost* Host)
    : TSteepFilterForm(AOwner, Model, Host) {
    Bind(2, LabelGain, EditGain, ImageSliderGain, LabelGainMin, LabelGainMax);
}

// A null Gain leaves out both the gain parameter and the presets' third value, so the two lists
// stay equally long.
TEffectDialogModel SteepFilterModel(const std::string& Caption, int Identifier, const std::string& Prefix,
                                    int TGlobalVars::*Frequency, int TGlobalVars::*Steepness,
                                    int TGlobalVars::*Gain) {
    TEffectDialogModel model;
    model.Caption = Caption;
    model.Identifier = Identifier;
    model.OkForm = TOkForm::FocusFirst;
    // The frequency has no range of its own: the document's sample rate bounds it, checked on OK.
    model.Parameters.push_back(PlainEdit("Frequency", "Frequency (Hz):", 5, Frequency));
    model.Parameters.push_back(Slider("Steepness", "&Steepness (%):", "0 %", "100 %", 0, 100, 4, Steepness));
    if (Gain != nullptr)
        model.Parameters.push_back(Slider("Gain", "&Gain (dB):", "-90 dB", "90 dB", -90, 90, 4, Gain, true));
    // frequency Hz, steepness %, gain dB
    const std::pair<const char*, int> presets[] = {{" 10kHz", 10000}, {" 1kHz", 1000}, {" 200Hz", 200}};
    for (const auto& [name, frequency] : presets) {
        // With the prefix "HighShelf Filter" the first preset is "HighShelf Filter 10kHz" with the
        // values {10000, 50}, and -10 is added when there is a gain.
        TEffectPreset preset{Prefix + name, {frequency, 50}};
        if (Gain != nullptr) preset.Values.push_back(-10);
        model.Presets.push_back(preset);
    }
    return model;
}
