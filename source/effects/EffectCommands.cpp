/*
 * Runs the effect commands and the preview behind their dialogs. Values travel through the
 * settings record: an accepted dialog stores them there, and the effect reads them from it.
 * Amplify and Normalize work out the resulting peak and ask before anything is applied, while
 * commands run through ApplyUnlessResultRefused apply first, measure the result and take it back
 * on a refusal. The preview uses its own processor and player on the selection's samples, and both
 * the end of playback and the closing of the dialog lead to StopPreview.
 */
#include "source/effects/EffectCommands.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"
#include "audio/SampleSequence.h"
#include "audio/devices/AudioPlayer2.h"
#include "audio/effects/AudioTransform2.h"
#include "audio/views/AudioTransformDisplay2.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FailureText.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/ProgramEnvironment.h"
#include "source/dialogs/DialogSupport.h"
#include "source/effects/AmplifyForm.h"
#include "source/effects/BandPassForm.h"
#include "source/effects/ChorusForm.h"
#include "source/effects/CossFadeForm.h"
#include "source/effects/DynamicRangeCompressorForm.h"
#include "source/effects/EchoForm.h"
#include "source/effects/EffectParameters.h"
#include "source/effects/EnvelopeForm.h"
#include "source/effects/EqualizerForm.h"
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

namespace effect_commands_detail {

// The builder keeps the host pointer and hands it to each dialog, so it must not outlive the
// commands object.
template <class TDialog> TEffectCommands::TMakeDialog Maker(TEffectCommands* host) {
    return [host](TComponent* owner) -> TEffectForm* { return TCustomForm::New<TDialog>(owner, host); };
}

} // namespace effect_commands_detail

TEffectCommands::TEffectCommands(TAudioEditor2& Editor, TAudioTransform2& Transform, TAudioPlayer2& Player,
                                 TEffectHost& Host)
    : FEditor(Editor), FHost(Host), FTransform(Transform), FPlayer(Player) {
    FPlayer.OnEndPlay = [this] { StopPreview(); };
}

TEffectCommands::~TEffectCommands() {
    // The handler captures this object and Stop raises the end event, so the handler is cleared
    // first; otherwise StopPreview would run in the middle of destruction.
    FPlayer.OnEndPlay = nullptr;
    FPlayer.Stop();
}

// ---- The road -------------------------------------------------------------------------------------------

bool TEffectCommands::RunDialogCommand(const TMakeDialog& MakeDialog, const std::function<void()>& Apply,
                                       const std::function<void(TEffectForm& Dialog)>& ReadBack,
                                       const std::function<void(TEffectForm& Dialog)>& Fill,
                                       const std::function<bool()>& Confirm) {
    FHost.StopIfBusy();
    // The selection must be settled before the dialog is built, since the makers of Envelope and
    // LoudnessNormalize read it.
    FHost.SelectAllIfEmpty();
    bool accepted = false;
    {
        // The dialog goes on every way out, and a preview it started stops with it.
        struct TDialogEnd {
            TEffectCommands* Commands;
            TEffectForm* Dialog = nullptr;
            ~TDialogEnd() {
                // The preview stops while its dialog still exists, and only then is the dialog
                // freed.
                if (Commands->Previewing()) Commands->StopPreview();
                // Null when MakeDialog threw before there was a dialog to free.
                if (Dialog != nullptr) Dialog->Free();
            }
        } end{this};
        // Assigned to the guard at once, so an exception from centring, filling or showing the
        // dialog still frees it.
        end.Dialog = MakeDialog(FHost.OwnerForm());
        if (FHost.OwnerForm() != nullptr) CenterOnOwner(*end.Dialog, *FHost.OwnerForm());
        if (Fill)
            Fill(*end.Dialog);
        else
            end.Dialog->LoadParams();
        // Any result but mrOk leaves the loop with accepted still false, so nothing is applied. A
        // refused Confirm comes back here and shows the same dialog again.
        while (end.Dialog->ShowModal() == mrOk) {
            // A value the user declines when warned is not kept: what was stored before goes back.
            const TEffectForm::TStoredParams before = end.Dialog->StoredParams();
            // Storing comes before Confirm because the questions and the effects read the settings
            // record, not the dialog's controls.
            end.Dialog->StoreParams();
            if (ReadBack) ReadBack(*end.Dialog);
            if (Confirm && !Confirm()) {
                // Without this, cancelling after a refusal would leave the refused values in the
                // settings record.
                end.Dialog->RestoreParams(before);
                continue; // back to the dialog to mend the value
            }
            accepted = true;
            break;
        }
    }
    if (!accepted) return false;
    // The dialog is already freed here, so Apply can use only the settings record or what ReadBack
    // copied out.
    Apply();
    EffectApplied();
    return true;
}

void TEffectCommands::ApplyStoredEffect(int Id) {
    ApplyEditorEffect(FEditor.Transform(), Id, GlobalVars());
}

void TEffectCommands::EffectApplied() {
    FHost.SetModified(true);
    if (GlobalVars().OP_PlayAfterEdit) FHost.PlayAfterEdit();
}

// ---- Commands ---------------------------------------------------------------------------------------------

namespace effect_commands_detail {

// A command whose dialog stores the fields the effect `Id` takes. Its result is named with its peak
// before it is kept where it would clip: any of these effects can raise the level somewhere (a filter's
// gain or ringing, echoes and reverbs adding to the sound, a mix of both channels into one).
template <class TDialog> bool StoredEffectCommand(TEffectCommands& commands, int id) {
    // The form type and the id must belong together: the form writes the fields that the effect
    // with this id reads, and a mismatched pair would run on values the user did not just enter.
    return commands.RunResultCheckedCommand(Maker<TDialog>(&commands), id);
}

} // namespace effect_commands_detail

using effect_commands_detail::StoredEffectCommand;

namespace effect_commands_detail {

// The largest sample magnitude of frames [start, start + count) of samples.
double PeakWithin(const TSampleSequence& samples, std::int64_t start, std::int64_t count) {
    double peak = 0;
    // A count of zero or less gives a peak of 0, so callers need no check of their own for an
    // empty range.
    if (count <= 0) return peak;
    for (int channel = 0; channel < samples.Channels(); ++channel) {
        const TRangeSummary summary = samples.Summarize(channel, start, count);
        // Both extremes count by magnitude: a channel between -0.9 and 0.4 gives 0.9. The largest
        // value over all channels is kept.
        peak = std::max({peak, std::fabs(double(summary.Min)), std::fabs(double(summary.Max))});
    }
    return peak;
}

} // namespace effect_commands_detail

double TEffectCommands::SelectionPeak() const {
    if (!FEditor.HasDocument()) return 0;
    const std::int64_t start = FEditor.Position().GetSelectionStart();
    return effect_commands_detail::PeakWithin(FEditor.Document().Samples(), start,
                                              FEditor.Position().GetSelectionEnd() - start);
}

double TEffectCommands::DocumentPeak() const {
    if (!FEditor.HasDocument()) return 0;
    const TSampleSequence& samples = FEditor.Document().Samples();
    return effect_commands_detail::PeakWithin(samples, 0, samples.Frames());
}

bool TEffectCommands::ConfirmClipping(double ResultPeak, const char* Remedy) const {
    const std::string text = ClipWarningText(ResultPeak, Remedy);
    // ClipWarningText decides whether there is anything to warn of; an empty text means going on
    // without a question.
    if (text.empty()) return true;
    // Any answer but Yes counts as a refusal.
    return Application()->MessageBox(text, ApplicationTitle, MB_YESNO | MB_ICONWARNING) == IDYES;
}

bool TEffectCommands::ConfirmAmplifyLevel(const TGlobalVars& Vars) const {
    // The gain is a percentage: a selection peaking at 0.6 with DefAmplify at 200 is expected to
    // reach 0.6 * 200 / 100 = 1.2, past full scale.
    return ConfirmClipping(SelectionPeak() * Vars.DefAmplify / 100.0);
}

bool TEffectCommands::ConfirmNormalizeLevel(const TGlobalVars& Vars) const {
    // Normalizing brings the loudest sample to the target, so the target is itself the expected
    // peak: 110 gives 1.1. A silent selection has nothing to raise and counts as 0.
    return ConfirmClipping(SelectionPeak() > 0 ? Vars.DefNormalize / 100.0 : 0);
}

bool TEffectCommands::ApplyUnlessResultRefused(const std::function<void()>& Apply, const char* Remedy) {
    // This can run from Confirm while the dialog is still open, so a preview may be playing when
    // the document is about to change.
    if (Previewing()) StopPreview();
    TAudioEditor2Position& position = FEditor.Position();
    // Read before Apply, which moves the selection to its result; a refusal needs the old ends
    // again.
    const std::int64_t start = position.GetSelectionStart(), end = position.GetSelectionEnd();
    TAudioDocument& document = FEditor.Document();
    // Comparing the state before and after tells whether Apply changed the document at all.
    const std::uint64_t stateBefore = document.State();
    // The result's step must outlive the question: a history limit it passes would otherwise drop it
    // at once, and No could not take the result back.
    const TAudioDocument::THistoryHold hold(document);
    Apply(); // the result becomes the selection
    // Nothing changed, nothing to refuse (and the step on top of the history is not this one's).
    if (document.State() == stateBefore) return true;
    // SelectionPeak now measures the result itself, since Apply left it selected.
    if (ConfirmClipping(SelectionPeak(), Remedy)) return true;
    // Without a step to take back the result stays, selected as it is.
    if (!FEditor.TakeBack()) return true;
    // The result's selection is reset before the two ends read at the start are put back, once the
    // samples they refer to have been restored.
    position.SetSelection(-1);
    position.SetSelectionStart(start);
    position.SetSelectionEnd(end);
    // Inside a dialog command, false makes RunDialogCommand restore the stored values and show the
    // dialog again.
    return false;
}

bool TEffectCommands::Amplify() {
    // The peak can be worked out from the gain, so the question comes first and the effect is
    // applied only after the dialog is gone.
    return RunDialogCommand(
        effect_commands_detail::Maker<TAmplifyForm>(this), [this] { ApplyStoredEffect(eiAmplify); }, nullptr,
        nullptr, [this] { return ConfirmAmplifyLevel(GlobalVars()); });
}

bool TEffectCommands::Normalize() {
    return RunDialogCommand(
        effect_commands_detail::Maker<TNormalizeForm>(this),
        [this] { FEditor.Transform().Normalize(static_cast<float>(GlobalVars().DefNormalize), -1); }, nullptr,
        nullptr, [this] { return ConfirmNormalizeLevel(GlobalVars()); });
}

bool TEffectCommands::LoudnessNormalize() {
    const auto make = [this](TComponent* owner) -> TEffectForm* {
        auto* dialog = TCustomForm::New<TLoudnessNormalizeForm>(owner, this);
        if (FEditor.HasDocument()) {
            const TAudioDocument& document = FEditor.Document();
            const std::int64_t a = FEditor.Position().GetSelectionStart(),
                               b = FEditor.Position().GetSelectionEnd();
            // The ends are put in order first: 500 and 200 give a start of 200 and a length of
            // 300. The measurement is started before the dialog is shown.
            dialog->MeasureInBackground(document.Samples(), std::min(a, b), std::max(a, b) - std::min(a, b),
                                        document.SampleRate());
        }
        return dialog;
    };
    return RunDialogCommand(make, [this] { ApplyStoredEffect(eiLoudnessNormalize); });
}

bool TEffectCommands::Compressor() {
    return StoredEffectCommand<TDynamicRangeCompressorForm>(*this, eiCompressor);
}

bool TEffectCommands::Echo() {
    return StoredEffectCommand<TEchoForm>(*this, eiEcho);
}

bool TEffectCommands::Reverb() {
    return StoredEffectCommand<TReverbForm>(*this, eiReverb);
}

bool TEffectCommands::CrossFade() {
    return StoredEffectCommand<TCossFadeForm>(*this, eiCrossFade);
}

bool TEffectCommands::MixStereo() {
    return StoredEffectCommand<TMixStereoForm>(*this, eiMixStereo);
}

bool TEffectCommands::NoiseReduction() {
    return StoredEffectCommand<TNoiseReductionForm>(*this, eiNoiseReduction);
}

bool TEffectCommands::Phaser() {
    return StoredEffectCommand<TPhaserForm>(*this, eiPhaser);
}

bool TEffectCommands::Flanger() {
    return StoredEffectCommand<TFlangerForm>(*this, eiFlanger);
}

bool TEffectCommands::Chorus() {
    return StoredEffectCommand<TChorusForm>(*this, eiChorus);
}

bool TEffectCommands::HighPass() {
    return StoredEffectCommand<THighPassForm>(*this, eiHighPass);
}

bool TEffectCommands::Equalizer() {
    return StoredEffectCommand<TEqualizerForm>(*this, eiEqualizer);
}

bool TEffectCommands::Envelope() {
    // The curve can rise above 0 dB: its result is named with its peak before it is kept where it
    // would clip, as every effect's that can raise the level.
    std::vector<float> gains;
    // The lambdas share gains by reference, which works because RunDialogCommand calls them all
    // before it returns. The empty Apply is deliberate: the envelope is already applied during
    // Confirm.
    return RunDialogCommand(
        [this](TComponent* owner) -> TEffectForm* {
            auto* dialog = TCustomForm::New<TEnvelopeForm>(owner, this);
            dialog->SetScaleToSelection(FEditor.Position());
            return dialog;
        },
        [] {},
        [&gains](TEffectForm& dialog) {
            // Runs on each OK, so after a refusal the redrawn curve replaces the earlier one.
            gains = static_cast<TEnvelopeForm&>(dialog).TD->GetLineArray();
            // The curve is drawn in decibels, while the transform takes gain factors, so the
            // values are converted in place.
            EnvelopeGainsFromDecibels(gains);
        },
        nullptr,
        [this, &gains] {
            return ApplyUnlessResultRefused([this, &gains] { FEditor.Transform().Envelope(gains); },
                                            "the envelope");
        });
}

bool TEffectCommands::RunResultCheckedCommand(const TMakeDialog& MakeDialog, int Id, const char* Remedy) {
    // Apply is empty because Confirm has already applied the effect by the time the dialog is
    // accepted; RunDialogCommand still goes on to EffectApplied, which marks the document
    // modified.
    return RunDialogCommand(
        MakeDialog, [] {}, nullptr, nullptr,
        [this, Id, Remedy] {
            return ApplyUnlessResultRefused([this, Id] { ApplyStoredEffect(Id); }, Remedy);
        });
}

bool TEffectCommands::SpeedChange() {
    return RunResultCheckedCommand(effect_commands_detail::Maker<TSpeedChangeForm>(this), eiSpeedChange,
                                   "the percent");
}

bool TEffectCommands::PitchChange() {
    return RunResultCheckedCommand(effect_commands_detail::Maker<TPitchChangeForm>(this), eiPitchChange,
                                   "the percent");
}

bool TEffectCommands::Vibrato() {
    return StoredEffectCommand<TVibratoForm>(*this, eiVibrato);
}

bool TEffectCommands::PeakEQ() {
    return StoredEffectCommand<TPeakEQForm>(*this, eiPeakEQ);
}

bool TEffectCommands::Notch() {
    return StoredEffectCommand<TNotchForm>(*this, eiNotch);
}

bool TEffectCommands::BandPass() {
    return StoredEffectCommand<TBandPassForm>(*this, eiBandPass);
}

bool TEffectCommands::LowPass() {
    return StoredEffectCommand<TLowPassForm>(*this, eiLowPass);
}

bool TEffectCommands::LowShelf() {
    return StoredEffectCommand<TLowShelfForm>(*this, eiLowShelf);
}

bool TEffectCommands::HighShelf() {
    return StoredEffectCommand<THighShelfForm>(*this, eiHighShelf);
}

bool TEffectCommands::RunWithoutDialog(const std::function<void()>& Apply,
                                       const std::function<bool()>& Confirm) {
    FHost.StopIfBusy();
    FHost.SelectAllIfEmpty();
    // A refusal leaves the document unmarked and unplayed, though the selection may already have
    // grown to the whole document.
    if (Confirm && !Confirm()) return false;
    Apply();
    EffectApplied();
    return true;
}

void TEffectCommands::Reverse() {
    RunWithoutDialog([this] { FEditor.Transform().Reverse(); });
}

void TEffectCommands::FadeIn() {
    // The arguments are the start and end levels in percent, silence to full level; FadeOut passes
    // them the other way round.
    RunWithoutDialog([this] { FEditor.Transform().Fade(0.0f, 100.0f); });
}

void TEffectCommands::FadeOut() {
    RunWithoutDialog([this] { FEditor.Transform().Fade(100.0f, 0.0f); });
}

void TEffectCommands::Invert() {
    RunWithoutDialog([this] { FEditor.Transform().Invert(); });
}

void TEffectCommands::CassetteNoiseReduction() {
    // The values are fixed here, so the settings of the noise reduction dialog are neither read
    // nor changed.
    RunWithoutDialog([this] { FEditor.Transform().NoiseReduction(-13.0f, 99.0f, 55.0f); });
}

void TEffectCommands::VoiceBreathNoiseReduction() {
    RunWithoutDialog([this] { FEditor.Transform().NoiseReduction(-30.0f, 25.0f, 30.0f); });
}

// ---- Preview ----------------------------------------------------------------------------------------------

void TEffectCommands::StartPreview() {
    const int rate = FEditor.FileInfo().GetSampleRate();
    const int channels = FEditor.FileInfo().GetChannels();
    // The format is set before Open, so that the device is opened for the document's sample rate
    // and channel count.
    FPlayer.SetFormat(rate, channels);
    FPlayer.Open();
    if (FPlayer.ErrorState() != 0) {
        ShowEffectError("Starting audio device error.");
        return;
    }
    FPreviewLength = FEditor.Position().GetSelectionEnd() - FEditor.Position().GetSelectionStart();
    std::vector<float> samples;
    bool transformed = false;
    try {
        // The effect works on this local vector, so a preview leaves the document's samples as
        // they are.
        samples = FEditor.GetSamples(FPreviewLength);
        transformed = PreviewTransform(samples);
    } catch (const std::bad_alloc&) {
        // The player is stopped before the memory failure is turned into an exception with a text
        // for the user.
        StopPreview();
        throw Exception(NotEnoughMemoryText("Cannot preview the effect"));
    } catch (...) {
        // The device opened for nothing: close it, and let the caller report the processor's error.
        StopPreview();
        throw;
    }
    // PreviewTransform has already shown the error and stopped the player.
    if (!transformed) return;
    FPlayer.PlayArray(samples);
    if (FPlayer.ErrorState() != 0) {
        StopPreview();
        ShowEffectError("Starting audio device error.");
        return;
    }
    // Set only once playback has started, so a failure on the way never reports a running preview.
    FPreviewing = true;
}

bool TEffectCommands::PreviewTransform(std::vector<float>& Samples) {
    // Set on each preview, since the document and its format can differ from those of the last
    // one.
    FTransform.SetFormat(FEditor.FileInfo().GetSampleRate(), FEditor.FileInfo().GetChannels());
    ApplyPreviewEffect(FTransform, Samples, GlobalVars().PreviewOperationTypes, GlobalVars());
    // An empty buffer is the sign of failure here; errors the processor throws pass through to
    // StartPreview.
    if (!Samples.empty()) return true;
    ShowEffectError("Preview Transform Buffer error.");
    StopPreview();
    return false;
}

void TEffectCommands::StopPreview() {
    // Stopping the player raises its end event, which comes back here.
    if (!FStopping) {
        FStopping = true;
        FPlayer.Stop();
        FStopping = false;
    }
    // Outside the guard, so the flag is cleared both on a direct call and when playback ends by
    // itself.
    FPreviewing = false;
}

int TEffectCommands::DocumentSampleRate() const {
    // 0 tells the dialog that no document is open.
    return FEditor.HasDocument() ? FEditor.Document().SampleRate() : 0;
}

int TEffectCommands::HtmlHelp(HWND Window, const std::string& Address, UINT Command, DWORD_PTR Data) {
    return FHost.HtmlHelp(Window, Address, Command, Data);
}
