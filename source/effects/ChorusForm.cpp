/*
 * Supplies the chorus dialog with its title, effect id, settings fields and presets. The
 * parameters come from SweptDelayParameters and the controls from the swept-delay base, so this
 * code holds only what is particular to chorus.
 */
#include "source/effects/ChorusForm.h"

#include "source/GlobalVars.h"
#include "source/effects/EffectParameters.h"

const TEffectDialogModel& TChorusForm::DialogModel() {
    // Built on the first call and shared by every later one. Each preset needs six values, one for
    // each field listed here: Simple Chorus gives delay 7, mix 45, feedback 2, sweep depth 0,
    // sweep rate 1 and phase 90.
    static const TEffectDialogModel model{
        "Chorus",
        eiChorus,
        TOkForm::FocusFirst,
        {},
        SweptDelayParameters({&TGlobalVars::DefChorusDelayRate, &TGlobalVars::DefChorusMixDepth,
                              &TGlobalVars::DefChorusFeedbackGain, &TGlobalVars::DefChorusSweepDepth,
                              &TGlobalVars::DefChorusSweepRate, &TGlobalVars::DefChorusSweepPhase}),
        {
            // values in the order of the parameters above
            {"Bathroom", {10, 20, 60, 0, 0, 90}},
            {"Bathroom with Light Flanger", {31, 45, 60, 25, 12, 90}},
            {"Cassete Tape Hard Stretched", {31, 45, 60, 90, 25, 0}},
            {"Cassete Tape Light Stretched", {8, 50, 25, 1, 25, 90}},
            {"Electronic Voice", {7, 60, 0, 15, 90, 90}},
            {"Flying Hard Flanger", {90, 50, 90, 2, 12, 90}},
            {"Psychedelic", {31, 70, 50, 1, 1, 90}},
            {"Simple Chorus", {7, 45, 2, 0, 1, 90}},
            {"Slow Metallic Flanger", {31, 45, 60, 12, 9, 120}},
            {"Stereo Chorus Left", {5, 30, 60, 2, 12, 90}},
            {"Stereo Chorus Right", {7, 30, 60, 3, 10, 90}},
        },
        {}};
    return model;
}

TChorusForm::TChorusForm(TComponent* AOwner, TEffectDialogHost* Host)
    : TSweptDelayForm(AOwner, DialogModel(), Host) {}
