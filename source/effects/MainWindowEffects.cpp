// The main window's effect commands: its effect actions hand their command to the effect road, which
// reaches the main window back through the effect host below.
#include "platform/vcl/Action.h"
#include "source/HelpAddress.h"
#include "source/effects/EffectCommands.h"
#include "source/effects/EffectHost.h"
#include "source/mainform/EffectCommands.h"
#include "source/mainform/MainForm.h"
#include "source/plugins/PluginEffects.h"

namespace main_window_effects_detail {

// One object stands on both sides of the effect road: the main window calls it as IEffectCommands
// to start an effect, and the running effect calls it back as TEffectHost. That is why it passes
// itself as the host to both of its members.
class TMainWindowEffects : public IEffectCommands, public TEffectHost {
public:
    // AudioEditor, AudioTransform and AudioPlayer are dereferenced here, so the form must have
    // created them before this object is made. The two lambdas that show and hide the plugins'
    // progress keep a reference to the form, not to this object.
    explicit TMainWindowEffects(TMainForm& Form)
        : FForm(Form), FCommands(*Form.AudioEditor, *Form.AudioTransform, *Form.AudioPlayer, *this),
          FPlugins(*Form.AudioEditor, *this,
                   {[&Form](int Percent) { Form.ShowProgress(Percent, false); },
                    [&Form] { Form.HideProgress(); }}) {}

    // Each command maps to one call, apart from FadeOutAndTrim, which is put together here. There
    // is no default case, so a value without a case of its own does nothing; a new TEffectCommand
    // needs a case added here.
    void RunEffect(TEffectCommand Command) override {
        switch (Command) {
        case TEffectCommand::Amplify:
            FCommands.Amplify();
            break;
        case TEffectCommand::Normalize:
            FCommands.Normalize();
            break;
        case TEffectCommand::LoudnessNormalize:
            FCommands.LoudnessNormalize();
            break;
        case TEffectCommand::DynamicRangeCompressor:
            FCommands.Compressor();
            break;
        case TEffectCommand::Echo:
            FCommands.Echo();
            break;
        case TEffectCommand::Reverb:
            FCommands.Reverb();
            break;
        case TEffectCommand::Reverse:
            FCommands.Reverse();
            break;
        case TEffectCommand::FadeIn:
            FCommands.FadeIn();
            break;
        case TEffectCommand::FadeOut:
            FCommands.FadeOut();
            break;
        case TEffectCommand::FadeOutAndTrim:
            // The fade, then the editing command that trims the selection's end.
            FForm.StopIfBusy();
            // The selection is settled before the fade, so that the fade and the trim after it
            // start from the same range even when the user had selected nothing.
            FForm.SelectAllIfEmpty();
            FCommands.FadeOut();
            // The trim goes through the form's action, as it belongs to the editing commands and
            // FCommands is not asked for it. It must come last, since it works on the end that the
            // fade has just brought down.
            FForm.ActionTrimEnd->Execute();
            break;
        case TEffectCommand::CrossFade:
            FCommands.CrossFade();
            break;
        case TEffectCommand::MixStereo:
            FCommands.MixStereo();
            break;
        case TEffectCommand::NoiseReduction:
            FCommands.NoiseReduction();
            break;
        case TEffectCommand::Phaser:
            FCommands.Phaser();
            break;
        case TEffectCommand::Flanger:
            FCommands.Flanger();
            break;
        case TEffectCommand::Chorus:
            FCommands.Chorus();
            break;
        case TEffectCommand::HighPass:
            FCommands.HighPass();
            break;
        case TEffectCommand::Equalizer:
            FCommands.Equalizer();
            break;
        case TEffectCommand::Envelope:
            FCommands.Envelope();
            break;
        case TEffectCommand::SpeedChange:
            FCommands.SpeedChange();
            break;
        case TEffectCommand::PitchChange:
            FCommands.PitchChange();
            break;
        case TEffectCommand::Vibrato:
            FCommands.Vibrato();
            break;
        case TEffectCommand::PeakEQ:
            FCommands.PeakEQ();
            break;
        case TEffectCommand::NotchFilter:
            FCommands.Notch();
            break;
        case TEffectCommand::BandPass:
            FCommands.BandPass();
            break;
        case TEffectCommand::LowPass:
            FCommands.LowPass();
            break;
        case TEffectCommand::LowShelf:
            FCommands.LowShelf();
            break;
        case TEffectCommand::HighShelf:
            FCommands.HighShelf();
            break;
        case TEffectCommand::Invert:
            FCommands.Invert();
            break;
        case TEffectCommand::CassetteNoiseReduction:
            FCommands.CassetteNoiseReduction();
            break;
        case TEffectCommand::VoiceBreathNoiseReduction:
            FCommands.VoiceBreathNoiseReduction();
            break;
        case TEffectCommand::Plugins:
            FPlugins.ShowList();
            break;
        }
    }

    // Points at a member, so it is not null, the caller must not delete it, and it is valid as
    // long as this object lives.
    TEffectCommands* Road() override { return &FCommands; }

    TCustomForm* OwnerForm() override { return &FForm; }
    void StopIfBusy() override { FForm.StopIfBusy(); }
    void SelectAllIfEmpty() override { FForm.SelectAllIfEmpty(); }
    void SetModified(bool Modified) override { FForm.SetModified(Modified); }
    // Playing starts through the form's action rather than by a direct call to the player, so it
    // takes the same way as the Play command.
    void PlayAfterEdit() override { FForm.ActionPlay->Execute(); }
    bool TransformBusy() const override { return FForm.TransformBusy; }
    int HtmlHelp(HWND Window, const std::string& Address, UINT Command, DWORD_PTR Data) override {
        // The leading :: is needed: inside the class the plain name finds this method first, and
        // the call would go back into itself without end.
        return ::HtmlHelp(Window, Address, Command, Data);
    }

private:
    // Members are built in this order, and FForm comes first because the host methods answer
    // through it. A call back from the constructor of FCommands or FPlugins would therefore find
    // the form already set. The form is held by reference, not owned, and must outlive this
    // object.
    TMainForm& FForm;
    TEffectCommands FCommands;
    TPluginEffects FPlugins;
};

} // namespace main_window_effects_detail

// The caller owns the result and sees it as IEffectCommands alone; the host side stays known to
// the effects it was passed to.
std::unique_ptr<IEffectCommands> CreateEffectCommands(TMainForm& Form) {
    return std::make_unique<main_window_effects_detail::TMainWindowEffects>(Form);
}
