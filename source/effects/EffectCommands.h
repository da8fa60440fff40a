// TEffectCommands: how the main window applies effects and previews them. The main window owns one
// and forwards its effect actions to it; the effect dialogs reach it as their TEffectDialogHost.
//
// A command with a dialog runs: stop the editor if busy; select everything when nothing is selected;
// the dialog, owned by and centred on the main window, filled from the settings record; on OK the
// dialog stores its values; a preview that still plays stops (on every way out); the dialog is freed;
// then, when accepted, the effect is applied to the selection with the stored values, the document is
// marked modified and, when "play after edit" is set, played.
//
// The preview plays the selection through the main window's in-memory processor and preview player, in
// the document's sample rate and channel count, with the effect and parameters the dialog stored last
// (PreviewOperationTypes). A device that does not open shows "Starting audio device error."; a computation
// that yields nothing shows "Preview Transform Buffer error."; in both cases nothing plays and Previewing
// stays false. A processor error (a parameter it refuses) stops the preview and goes on to the caller.
#pragma once

#include "source/effects/EffectHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TAudioEditor2;
class TAudioPlayer2;
class TAudioTransform2;
class TComponent;
class TEffectForm;
struct TGlobalVars;

class TEffectCommands : public TEffectDialogHost {
public:
    // The processor and the player are the main window's; the player's end event becomes StopPreview.
    TEffectCommands(TAudioEditor2& Editor, TAudioTransform2& Transform, TAudioPlayer2& Player,
                    TEffectHost& Host);
    ~TEffectCommands() override;
    TEffectCommands(const TEffectCommands&) = delete;
    TEffectCommands& operator=(const TEffectCommands&) = delete;

    // ---- Commands with a dialog; each answers whether the effect was applied.
    bool Amplify();   // "&Amplify..."
    bool Normalize(); // "&Normalize..."
    // "&Loudness Normalize...": the selection's loudness and true peak are measured before the dialog,
    // which shows what the gain would do to the peaks.
    bool LoudnessNormalize();
    bool Compressor();     // "Dynamic Range Co&mpressor..."
    bool Echo();           // "Ech&o..."
    bool Reverb();         // "&Reverb..."
    bool CrossFade();      // "CrossFade..."
    bool MixStereo();      // "&Mix Stereo Channels..."
    bool NoiseReduction(); // "&Noise Reduction..."
    bool Phaser();         // "Phaser..."
    bool Flanger();        // "Flanger..."
    bool Chorus();         // "Chorus..."
    bool HighPass();       // "&High-Pass Filter..."
    bool Equalizer();      // "E&qualizer"
    bool Envelope();       // "En&velope..."
    bool SpeedChange();    // "S&peed Change..."
    bool PitchChange();    // "&Pitch Change..."
    // The ribbon's filter and modulation buttons.
    bool Vibrato();
    bool PeakEQ();
    bool Notch();
    bool BandPass();
    bool LowPass();
    bool LowShelf();
    bool HighShelf();

    // ---- Commands without a dialog
    void Reverse(); // "Re&verse"
    void FadeIn();  // "&Fade In"
    void FadeOut(); // "&Fade Out"
    // The ribbon's one-click buttons.
    void Invert();                    // "Invert"
    void CassetteNoiseReduction();    // "Cassette Noise Reduction": -13 dB, 99 %, 55 ms
    void VoiceBreathNoiseReduction(); // "Voice Breath Noise Reduction": -30 dB, 25 %, 30 ms

    // ---- The road, for the dialogs of other commands
    using TMakeDialog = std::function<TEffectForm*(TComponent* Owner)>;
    // Runs a dialog command: MakeDialog builds the dialog (owned by Owner, with this object as its host);
    // Apply applies the effect once the dialog stored its values and is gone. ReadBack, where given,
    // takes what else the effect needs from the accepted dialog while it still exists. Fill, where given,
    // puts the values into the dialog's controls in place of the settings record (a favourite's run).
    // Answers whether the effect was applied.
    // Confirm, where given, runs once the dialog stored its values and ReadBack took what it takes:
    // false puts back what was stored before and takes the user back to the dialog (a level that would
    // clip, refused).
    bool RunDialogCommand(const TMakeDialog& MakeDialog, const std::function<void()>& Apply,
                          const std::function<void(TEffectForm& Dialog)>& ReadBack = nullptr,
                          const std::function<void(TEffectForm& Dialog)>& Fill = nullptr,
                          const std::function<bool()>& Confirm = nullptr);
    // Runs a dialog command whose result's peak is known only once it is made (every effect that can
    // raise the level but the two that ask before, Amplify and Normalize: filters and the equalizer
    // with a gain, echoes and reverbs adding to the sound, the speed and pitch changes moving every
    // frequency): the effect Id is applied as the dialog is accepted, through
    // ApplyUnlessResultRefused; a result refused returns to the dialog, to change what Remedy names.
    bool RunResultCheckedCommand(const TMakeDialog& MakeDialog, int Id, const char* Remedy = "the settings");
    // The largest sample magnitude of the selection, or of the whole document (1 is full scale), from
    // the blocks' summaries.
    double SelectionPeak() const;
    double DocumentPeak() const;
    // Where the result would pass full scale: says so with the peak it would reach and asks whether to
    // go on; No is to change what Remedy names. True to go on (or when nothing would clip).
    bool ConfirmClipping(double ResultPeak, const char* Remedy = "the level") const;
    // The questions of Amplify and Normalize before they apply the level of Vars (DefAmplify,
    // DefNormalize) to the selection: true to go on.
    bool ConfirmAmplifyLevel(const TGlobalVars& Vars) const;
    bool ConfirmNormalizeLevel(const TGlobalVars& Vars) const;
    // Apply (an effect that can raise the level) on the selection, which its result becomes; where the
    // result passes full scale the user is asked, with its peak, and No takes it back without a trace
    // in the history (nothing to redo) and selects what was selected; the question names Remedy as
    // what to change. The history's limit drops none of its steps until the user has answered. True
    // when the result is kept.
    bool ApplyUnlessResultRefused(const std::function<void()>& Apply, const char* Remedy = "the settings");
    // Runs a command without a dialog: stop, select all if empty, Confirm where given (false: nothing
    // more happens), Apply, modified, play after edit. Answers whether the effect was applied.
    bool RunWithoutDialog(const std::function<void()>& Apply, const std::function<bool()>& Confirm = nullptr);
    // The effect Id on the selection with the parameters stored in the settings record.
    void ApplyStoredEffect(int Id);
    // After an effect: the document is marked modified and played when "play after edit" is set.
    void EffectApplied();

    // ---- Preview (TEffectDialogHost)
    void StartPreview() override;
    void StopPreview() override;
    bool Previewing() const override { return FPreviewing; }
    void ClearPreviewing() override { FPreviewing = false; }
    bool TransformBusy() const override { return FHost.TransformBusy(); }
    int HtmlHelp(HWND Window, const std::string& Address, UINT Command, DWORD_PTR Data) override;
    int DocumentSampleRate() const override;

    // Runs the effect of PreviewOperationTypes over Samples in the document's format; any other value
    // leaves them as they are. False, after the error box and StopPreview, when nothing came out.
    bool PreviewTransform(std::vector<float>& Samples);
    // Frames of the selection when the preview started.
    std::int64_t PreviewLength() const { return FPreviewLength; }

private:
    TAudioEditor2& FEditor;
    TEffectHost& FHost;
    TAudioTransform2& FTransform;
    TAudioPlayer2& FPlayer;
    bool FPreviewing = false;
    bool FStopping = false;
    std::int64_t FPreviewLength = 0;
};
