/*
 * Turns a favourite's effect name into a run of that effect. RunFavorite looks the name up in two
 * tables, one giving the settings fields and one the dialog and effect identifier. An effect
 * without a dialog is applied at once; for the others the values are parsed and then go into a
 * filled dialog or into a changed copy of the settings. ClipChecked pairs the effect with the
 * question about clipping, and the TEffectCommands object is handed both to run.
 */
#include "source/favorites/FavoriteRunners.h"

#include "audio/AudioEditor2.h"
#include "platform/rtl/StrConvert.h"
#include "platform/vcl/Edit.h"
#include "source/Favorites.h"
#include "source/GlobalVars.h"
#include "source/controls/ImageSlider.h"
#include "source/effects/AmplifyForm.h"
#include "source/effects/BandPassForm.h"
#include "source/effects/ChorusForm.h"
#include "source/effects/CossFadeForm.h"
#include "source/effects/DynamicRangeCompressorForm.h"
#include "source/effects/EchoForm.h"
#include "source/effects/EffectCommands.h"
#include "source/effects/EffectParameters.h"
#include "source/effects/FlangerForm.h"
#include "source/effects/HighPassForm.h"
#include "source/effects/HighShelfForm.h"
#include "source/effects/LoudnessNormalizeForm.h"
#include "source/effects/LowPassForm.h"
#include "source/effects/LowShelfForm.h"
#include "source/effects/MixStereoForm.h"
#include "source/effects/NoiseReductionForm.h"
#include "source/effects/NormalizeForm.h"
#include "source/effects/NotchForm.h"
#include "source/effects/PeakEQForm.h"
#include "source/effects/PhaserForm.h"
#include "source/effects/PitchChangeForm.h"
#include "source/effects/ReverbForm.h"
#include "source/effects/SpeedChangeForm.h"
#include "source/effects/VibratoForm.h"

#include <cstring>
#include <functional>

namespace favorite_runners_detail {

// Gives every dialog class the same plain function type, so that the table can hold their creation
// as pointers; the dialog comes back as its TEffectForm base.
template <class TDialog> TEffectForm* Make(TComponent* Owner, TEffectDialogHost* Host) {
    return TCustomForm::New<TDialog>(Owner, Host);
}

// In the order in which a favourite's Flag is matched (the order of FavoriteEffects()).
const TFavoriteRunner Runners[] = {
    {"Echo", eiEcho, &Make<TEchoForm>},
    {"Vibrato", eiVibrato, &Make<TVibratoForm>},
    {"Reverb", eiReverb, &Make<TReverbForm>},
    {"Amplify", eiAmplify, &Make<TAmplifyForm>},
    {"Fade", eiCrossFade, &Make<TCossFadeForm>},
    {"Normalize", eiNone, &Make<TNormalizeForm>},
    {"Compressor", eiCompressor, &Make<TDynamicRangeCompressorForm>},
    {"Chorus", eiChorus, &Make<TChorusForm>},
    {"Flanger", eiFlanger, &Make<TFlangerForm>},
    {"Phaser", eiPhaser, &Make<TPhaserForm>},
    {"Speed Change", eiSpeedChange, &Make<TSpeedChangeForm>},
    {"Pitch Change", eiPitchChange, &Make<TPitchChangeForm>},
    {"PeakEQ", eiPeakEQ, &Make<TPeakEQForm>},
    {"Notch Filter", eiNotch, &Make<TNotchForm>},
    {"Band Pass", eiBandPass, &Make<TBandPassForm>},
    {"Low Pass", eiLowPass, &Make<TLowPassForm>},
    {"High Pass", eiHighPass, &Make<THighPassForm>},
    {"Low Shelf", eiLowShelf, &Make<TLowShelfForm>},
    {"High Shelf", eiHighShelf, &Make<THighShelfForm>},
    {"Mix Stereo", eiMixStereo, &Make<TMixStereoForm>},
    {"Invert", eiNone, nullptr},
    {"Reverse", eiNone, nullptr},
    {"Noise Reduction", eiNoiseReduction, &Make<TNoiseReductionForm>},
    {"Loudness Normalize", eiLoudnessNormalize, &Make<TLoudnessNormalizeForm>},
};

} // namespace favorite_runners_detail

// Walks the table from the top and answers a pointer into it, which stays valid while the program
// runs. Letter case counts: "echo" finds nothing.
const TFavoriteRunner* FindFavoriteRunner(std::string_view Flag) {
    for (const TFavoriteRunner& runner : favorite_runners_detail::Runners)
        if (Flag == runner.Flag) return &runner;
    return nullptr;
}

// Pairs parameter i of the dialog's model with value i and stops at the shorter of the two: with
// five parameters and three values, the last two controls keep what they show. A parameter with
// neither slider nor edit still uses up its value.
void FillFavoriteDialog(TEffectForm& Dialog, const TFavoriteParams& Params) {
    const std::size_t count = Dialog.Model().Parameters.size();
    for (std::size_t i = 0; i < count && i < Params.size(); ++i) {
        const int index = static_cast<int>(i);
        if (TImageSlider* slider = Dialog.ParameterSlider(index))
            slider->SetValue(Params[i]);
        else if (TEdit* edit = Dialog.ParameterEdit(index))
            edit->SetText(IntToStr(Params[i]));
    }
}

std::string FavoriteDialogValues(TEffectForm& Dialog) {
    std::string text;
    const std::size_t count = Dialog.Model().Parameters.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        std::string value;
        if (TImageSlider* slider = Dialog.ParameterSlider(index)) {
            value = IntToStr(slider->Value());
        } else if (TEdit* edit = Dialog.ParameterEdit(index)) {
            // Kept as typed, but only a whole number can be a favourite's value.
            value = edit->Text();
            // Called for its exception only; the number is dropped, and a bad edit ends the method
            // before any list is returned.
            StrToInt(value);
        }
        // Tests the position, not the text so far, so a parameter without a control leaves an
        // empty place and later values keep theirs: 50, none, 7 gives "50,,7".
        if (i > 0) text += ',';
        text += value;
    }
    return text;
}

// Fields holds pointers to members of TGlobalVars, and value i goes into field i of the copy.
// Fields beyond the end of Params keep the value from Vars, and Vars itself is not changed.
TGlobalVars WithFavoriteValues(const TGlobalVars& Vars, const TFavoriteEffect& Effect,
                               const TFavoriteParams& Params) {
    TGlobalVars result = Vars;
    for (std::size_t i = 0; i < Effect.Fields.size() && i < Params.size(); ++i)
        result.*(Effect.Fields[i]) = Params[i];
    return result;
}

// Normalize, Invert and Reverse all carry eiNone, so they can only be told apart by name; every
// other runner is chosen by its identifier.
void ApplyFavoriteEffect(TAudioEditor2Transform& Transform, const TFavoriteRunner& Runner,
                         const TGlobalVars& Vars) {
    if (std::strcmp(Runner.Flag, "Normalize") == 0)
        Transform.Normalize(static_cast<float>(Vars.DefNormalize), -1);
    else if (std::strcmp(Runner.Flag, "Invert") == 0)
        Transform.Invert();
    else if (std::strcmp(Runner.Flag, "Reverse") == 0)
        Transform.Reverse();
    else
        ApplyEditorEffect(Transform, Runner.EffectId, Vars);
}

namespace favorite_runners_detail {

// The effect applied with Vars behind the question its own command asks where the result would clip:
// Confirm runs first (false: nothing more happens), then Apply. Amplify and Normalize know their
// result's peak before; every other effect that can raise the level knows it only once its result is
// made, so it is applied in Confirm, which takes a refused one back. Invert and Reverse keep the peak.
struct TClipCheckedApply {
    std::function<void()> Apply;
    std::function<bool()> Confirm;
};

TClipCheckedApply ClipChecked(TEffectCommands& Road, TAudioEditor2Transform& Transform,
                              const TFavoriteRunner& Runner, const TGlobalVars& Vars) {
    // Vars is held by reference, so values the dialog stores in the settings after this call are
    // the ones applied. The caller must keep Vars and Runner alive until both functions have run.
    const auto apply = [&Transform, &Runner, &Vars] { ApplyFavoriteEffect(Transform, Runner, Vars); };
    if (std::strcmp(Runner.Flag, "Normalize") == 0)
        return {apply, [&Road, &Vars] { return Road.ConfirmNormalizeLevel(Vars); }};
    if (std::strcmp(Runner.Flag, "Invert") == 0 || std::strcmp(Runner.Flag, "Reverse") == 0)
        return {apply, nullptr};
    switch (Runner.EffectId) {
    case eiAmplify:
        return {apply, [&Road, &Vars] { return Road.ConfirmAmplifyLevel(Vars); }};
    case eiSpeedChange:
    case eiPitchChange:
        // Confirm already applies the effect here, so Apply is empty; calling the effect there too
        // would run it twice. The lambda copies apply, a local that is gone once this method
        // returns.
        return {[] {}, [&Road, apply] { return Road.ApplyUnlessResultRefused(apply, "the percent"); }};
    default:
        return {[] {}, [&Road, apply] { return Road.ApplyUnlessResultRefused(apply); }};
    }
}

} // namespace favorite_runners_detail

bool RunFavorite(TEffectCommands& Road, TAudioEditor2& Editor, const TFavorite& Favorite) {
    using favorite_runners_detail::ClipChecked;
    const TFavoriteEffect* effect = FindFavoriteEffect(Favorite.Flag);
    const TFavoriteRunner* runner = FindFavoriteRunner(Favorite.Flag);
    if (effect == nullptr || runner == nullptr) return false;
    TAudioEditor2Transform& transform = Editor.Transform();
    if (runner->MakeDialog == nullptr) {
        Road.RunWithoutDialog([&] { ApplyFavoriteEffect(transform, *runner, GlobalVars()); });
        return true;
    }
    // Parsed before anything happens: a list that does not parse leaves the document and the player alone.
    const TFavoriteParams params = FavoriteParamsFor(Favorite, *effect, GlobalVars());
    if (Favorite.ShowDialog) {
        // The dialog stores its values in the settings, which the effect then takes, as its command does.
        const auto checked = ClipChecked(Road, transform, *runner, GlobalVars());
        return Road.RunDialogCommand(
            [&](TComponent* owner) { return runner->MakeDialog(owner, &Road); }, checked.Apply, nullptr,
            [&](TEffectForm& dialog) { FillFavoriteDialog(dialog, params); }, checked.Confirm);
    }
    // Only this copy takes the favourite's values; the settings stay as they are. It must live
    // until RunWithoutDialog returns, because checked refers to it.
    const TGlobalVars values = WithFavoriteValues(GlobalVars(), *effect, params);
    const auto checked = ClipChecked(Road, transform, *runner, values);
    return Road.RunWithoutDialog(checked.Apply, checked.Confirm);
}
