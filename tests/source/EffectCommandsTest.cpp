// The effect commands over a real editor: the dialog road (stop, select all, dialog, store, apply,
// modified, play after edit), the preview through the disk audio driver and its failures, the two
// parameter orders, and signals the effects must never blow up.
#include "EffectCommandsFixture.h"
#include "EffectTestSupport.h"

#include "audio/AudioEditor2.h"
#include "audio/devices/AudioPlayer2.h"
#include "audio/effects/AudioTransform2.h"
#include "audio/effects/EffectErrors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Timer.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/controls/ImageSlider.h"
#include "source/effects/AmplifyForm.h"
#include "source/effects/EchoForm.h"
#include "source/effects/EffectCommands.h"
#include "source/effects/EffectParameters.h"
#include "source/effects/NormalizeForm.h"
#include "tests/audio/devices/DeviceTestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace effect_commands_test {

// ---- The road, through the user's hands ------------------------------------------------------------------

TEST_F(EffectCommandsTest, EchoByKeysMousePresetPreviewAndOkAppliesToTheSelectionAndUndoRestoresIt) {
    TSlowDiskOutput disk; // the preview, a fifth of a second, lasts some seventeen
    auto* echoButton = new TButton(form);
    echoButton->SetCaption("Ech&o...");
    echoButton->SetBounds(10, 10, 90, 25);
    echoButton->SetParent(form);
    bool applied = false;
    echoButton->OnClick = TNotifyEvent([&](TObject*) { applied = Commands->Echo(); }, this);

    std::vector<float> played;
    // The handler has to be registered before the button is clicked: Echo() returns only after the
    // dialog has closed, so everything done to the open dialog happens in here, while the click
    // below is still being handled.
    WhenDialogUp([&](TEffectForm* dialog) {
        auto* echo = dynamic_cast<TEchoForm*>(dialog);
        ASSERT_NE(echo, nullptr);
        // Centred on the main window.
        EXPECT_EQ(echo->Left(), form->Left() + (form->Width() - echo->Width()) / 2);
        EXPECT_EQ(echo->Top(), form->Top() + (form->Height() - echo->Height()) / 2);
        EXPECT_EQ(echo->EditDelayTime->Text(), "200");

        // A key on the delay slider, after a click on its thumb.
        TImageSlider* delay = echo->ImageSliderDelayTime;
        const RECT thumb = delay->ThumbRect();
        // A click on the middle of the thumb gives the slider the focus without moving it, so the
        // key alone accounts for the step from 200 to 201.
        Click(delay, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        Key(VK_RIGHT);
        EXPECT_EQ(delay->Value(), 201);
        EXPECT_EQ(echo->EditDelayTime->Text(), "201");

        // The mix slider dragged 40 pixels to the right.
        TImageSlider* mix = echo->ImageSliderMixDepth;
        const RECT mixThumb = mix->ThumbRect();
        const int y = (mixThumb.top + mixThumb.bottom) / 2;
        // The thumb is grabbed 5 pixels inside its left edge and the pointer moves 40 pixels, to
        // left + 45. The slider keeps the grab offset, so the new value belongs to a thumb edge at
        // left + 40, not to the pointer's own position.
        MouseDown(mix, mixThumb.left + 5, y);
        MouseMoveTo(mix, mixThumb.left + 45, y);
        MouseUp(mix, mixThumb.left + 45, y);
        EXPECT_EQ(mix->Value(), mix->PosToValue(mixThumb.left + 40));
        EXPECT_GT(mix->Value(), 70);
        EXPECT_EQ(echo->EditMixDepth->Text(), std::to_string(mix->Value()));
        Advance(1000);

        // A preset by the keyboard: the label's accelerator, then six steps down to "Many Echoes".
        Chord({VK_MENU}, 'P');
        // The accelerator must move the focus to the combo box, or the arrow keys that follow
        // would go to another control.
        EXPECT_TRUE(echo->ComboBoxPreset->Focused());
        for (int i = 0; i < 6; ++i)
            Key(VK_DOWN);
        EXPECT_EQ(echo->ComboBoxPreset->Text(), "Many Echoes");
        // Choosing the preset has to overwrite both values set by hand above, 201 and the dragged
        // mix depth.
        EXPECT_EQ(delay->Value(), 500);
        EXPECT_EQ(mix->Value(), 50);
        EXPECT_EQ(echo->ImageSliderFeedbackGain->Value(), 70);

        // Preview: the effect is computed (the progress window hears of it) and played.
        ClickCentre(echo->ButtonPreview);
        EXPECT_TRUE(Commands->Previewing());
        // The effect is computed in full before the click returns, so the transform is idle again
        // while the sound still plays.
        EXPECT_FALSE(Commands->TransformBusy());
        EXPECT_FALSE(Host->Progress.empty());
        EXPECT_GE(Host->TransformEnds, 1);
        EXPECT_EQ(GlobalVars().PreviewOperationTypes, eiEcho);
        EXPECT_EQ(echo->ButtonPreview->Caption(), "&Stop");
        Advance(50); // the computation is over: the controls are back
        EXPECT_TRUE(echo->ButtonOK->Enabled());
        device_tests::TGrowingFloatFile output(disk.Path);
        // The device may write silence first, so the wait counts from the first sound. The 2000
        // samples are 1000 stereo frames, as many as are compared once the dialog has closed.
        ASSERT_TRUE(PumpUntil([&] {
            const auto& sofar = output.Update();
            return sofar.size() >= FirstSound(sofar) + 2000;
        }));
        // Read before Stop, while at least 2000 samples of sound are known to be in the file.
        played = output.Update();
        // Stop ends it.
        ClickCentre(echo->ButtonPreview);
        EXPECT_FALSE(Commands->Previewing());
        EXPECT_FALSE(Player->Playing());
        Advance(50);
        EXPECT_EQ(echo->ButtonPreview->Caption(), "&Preview");
        EXPECT_FALSE(echo->TimerMonitor->Enabled());

        ClickCentre(echo->ButtonOK);
    });
    ClickCentre(echoButton);

    ASSERT_TRUE(applied);
    EXPECT_EQ(Host->StopIfBusyCalls, 1);
    EXPECT_EQ(Host->SelectAllCalls, 1);
    EXPECT_EQ(Host->ModifiedCalls, std::vector<bool>{true});
    // The preview did play, but it does not go through the host, so it is not counted as a play
    // after the edit.
    EXPECT_EQ(Host->Plays, 0);
    EXPECT_EQ(GlobalVars().DefEchoDelayTime, 500);
    EXPECT_EQ(GlobalVars().DefEchoMixDepth, 50);
    EXPECT_EQ(GlobalVars().DefEchoFeedbackGain, 70);

    // What played is the selection through the echo: its start, as far as it came before Stop.
    const std::vector<float> expected = Processed(Part(4410, 13230), eiEcho);
    // The expected sound is computed only now because Processed reads the stored settings, and
    // these hold the preset's values after the preview and OK. Stop cut the preview short, so only
    // its first 2000 samples are compared.
    const std::size_t first = FirstSound(played);
    ASSERT_GE(played.size(), first + 2000);
    for (std::size_t i = 0; i < 2000; ++i)
        ASSERT_FLOAT_EQ(played[first + i], expected[i]) << "sample " << i;

    // The document: the selection changed as the preview sounded (joined to the sound around it), the
    // rest untouched; undo restores it.
    const std::vector<float> document = AppliedToPart(4410, 13230, eiEcho);
    // Samples are interleaved, so a frame number is doubled to index the vector: frames 4410 to
    // 13230 are samples 8820 to 26460. The changed part is allowed a rounding difference, the
    // parts around it must be equal exactly.
    EXPECT_LT(
        MaxDifference(Samples(4410, 13230), {document.begin() + 2 * 4410, document.begin() + 2 * 13230}),
        1e-6f);
    EXPECT_EQ(Samples(0, 4410), Part(0, 4410));
    EXPECT_EQ(Samples(13230, Rate / 2), Part(13230, Rate / 2));
    // The effect and its joining to the surrounding sound count as one edit: a single undo brings
    // back the whole original.
    Editor->Undo();
    EXPECT_EQ(Samples(0, Rate / 2), Original);
}

TEST_F(EffectCommandsTest, CancelChangesNeitherTheDocumentNorTheSettings) {
    WhenDialogUp([&](TEffectForm* dialog) {
        auto* echo = dynamic_cast<TEchoForm*>(dialog);
        echo->ImageSliderDelayTime->SetFocus();
        // The slider is moved first, so that the dialog holds a delay other than the stored 200
        // when it is cancelled.
        Key(VK_END);
        ClickCentre(echo->ButtonCancel);
    });
    EXPECT_FALSE(Commands->Echo());
    EXPECT_EQ(Samples(0, Rate / 2), Original);
    EXPECT_TRUE(Host->ModifiedCalls.empty());
    EXPECT_EQ(GlobalVars().DefEchoDelayTime, 200);
    // No preview was started, so no effect identifier was stored either.
    EXPECT_EQ(GlobalVars().PreviewOperationTypes, -1);
}

TEST_F(EffectCommandsTest, CancelAfterAPreviewStopsItAndKeepsThePreviewedValues) {
    TSlowDiskOutput disk;
    WhenDialogUp([&](TEffectForm* dialog) {
        auto* echo = dynamic_cast<TEchoForm*>(dialog);
        // Preview stores the dialog's values before it computes the sound, and Cancel does not
        // take them back. That is why 10 is still stored after the dialog has closed, although the
        // document is unchanged.
        echo->ImageSliderFeedbackGain->SetValue(10);
        ClickCentre(echo->ButtonPreview);
        ASSERT_TRUE(Commands->Previewing());
        ClickCentre(echo->ButtonCancel);
    });
    EXPECT_FALSE(Commands->Echo());
    EXPECT_FALSE(Commands->Previewing());
    EXPECT_FALSE(Player->Playing());
    EXPECT_EQ(GlobalVars().PreviewOperationTypes, eiEcho);
    EXPECT_EQ(GlobalVars().DefEchoFeedbackGain, 10);
    EXPECT_EQ(Samples(0, Rate / 2), Original);
    EXPECT_TRUE(Host->ModifiedCalls.empty());
}

// OK with an edit that holds no number: the command applies nothing, and the preview that was playing
// stops all the same.
TEST_F(EffectCommandsTest, AStoreThatFailsAppliesNothingAndStopsThePreview) {
    TSlowDiskOutput disk;
    WhenDialogUp([&](TEffectForm* dialog) {
        auto* amplify = dynamic_cast<TAmplifyForm*>(dialog);
        ClickCentre(amplify->ButtonPreview);
        ASSERT_TRUE(Commands->Previewing());
        // OK refuses an empty edit itself; the text goes only once OK has let it pass, so that the
        // store after the dialog is what fails.
        const TNotifyEvent check = amplify->ButtonOK->OnClick;
        amplify->ButtonOK->OnClick = TNotifyEvent(
            [amplify, check](TObject* Sender) {
                // The order matters: the original check must see the valid text and accept it, and
                // only then is the edit emptied. The other way round OK would refuse and the
                // dialog would stay open.
                check(Sender);
                amplify->EditAmplify->SetText("");
            },
            amplify);
        ClickCentre(amplify->ButtonOK);
    });
    // The conversion error leaves Amplify() and reaches the caller, and the preview must have been
    // stopped on the way out.
    EXPECT_THROW(Commands->Amplify(), EConvertError);
    EXPECT_FALSE(Commands->Previewing());
    EXPECT_FALSE(Player->Playing());
    EXPECT_EQ(Samples(0, Rate / 2), Original);
    EXPECT_TRUE(Host->ModifiedCalls.empty());
    EXPECT_EQ(GlobalVars().DefAmplify, 25);
}

TEST_F(EffectCommandsTest, WithoutASelectionTheWholeDocumentChangesAndPlaysAfterTheEdit) {
    // This drops the selection that SetUp made, so the command has to widen its range to the whole
    // document.
    Editor->Position().SetSelection(0);
    GlobalVars().OP_PlayAfterEdit = true;
    WhenDialogUp([&](TEffectForm* dialog) {
        auto* amplify = dynamic_cast<TAmplifyForm*>(dialog);
        ASSERT_NE(amplify, nullptr);
        amplify->EditAmplify->SetFocus();
        // With the old text selected, typing replaces it; otherwise the digits would be added to
        // the number already there.
        amplify->EditAmplify->SelectAll();
        Type("200");
        Key(VK_RETURN);
    });
    ASSERT_TRUE(Commands->Amplify());
    EXPECT_EQ(Host->Plays, 1);
    std::vector<float> doubled = Original;
    // An amplification of 200 is a percentage, so each sample doubles. The tones peak at 0.25 and
    // 0.2 and reach 0.5 and 0.4, well inside full scale.
    for (float& v : doubled)
        v *= 2;
    EXPECT_LT(MaxDifference(Samples(0, Rate / 2), doubled), 1e-6f);
}

TEST_F(EffectCommandsTest, NormalizeBringsTheSelectionsPeakToTheStoredLevel) {
    WhenDialogUp([&](TEffectForm* dialog) {
        auto* normalize = dynamic_cast<TNormalizeForm*>(dialog);
        ASSERT_NE(normalize, nullptr);
        normalize->EditNormalizePeak->SetFocus();
        normalize->EditNormalizePeak->SelectAll();
        Type("50");
        ClickCentre(normalize->ButtonOK);
    });
    ASSERT_TRUE(Commands->Normalize());
    EXPECT_EQ(GlobalVars().DefNormalize, 50);
    float peak = 0;
    // The loop runs over the interleaved samples of both sides, so the louder one decides. The
    // tones peak at 0.25, and a level of 50 is half of full scale, so the peak has to rise to
    // about 0.5.
    for (float v : Samples(4410, 13230))
        peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST_F(EffectCommandsTest, CommandsWithoutDialogStopSelectApplyAndMarkModified) {
    Commands->Reverse();
    std::vector<float> reversed = Part(4410, 13230);
    // Whole frames are swapped so that left and right keep their sides: L0 R0 L1 R1 becomes L1 R1
    // L0 R0. The selection has 17640 samples, so j starts at frame 8819.
    for (std::size_t i = 0, j = reversed.size() / 2 - 1; i < j; ++i, --j) {
        std::swap(reversed[2 * i], reversed[2 * j]);
        std::swap(reversed[2 * i + 1], reversed[2 * j + 1]);
    }
    EXPECT_EQ(Samples(4410, 13230), reversed);
    Editor->Undo();
    // Selected again so that the range of the next command does not depend on what undo leaves
    // selected.
    Select(4410, 13230);
    Commands->FadeIn();
    const std::vector<float> faded = Samples(4410, 13230);
    EXPECT_EQ(faded[0], 0.0f);
    // The index size - 2 is the left sample of the last frame, 13229 in the document. The fade has
    // all but reached full level there, hence a wider tolerance than for the first frame of the
    // fade out.
    EXPECT_NEAR(faded[faded.size() - 2], Original[13229 * 2], 1e-3f);
    Editor->Undo();
    Select(4410, 13230);
    Commands->FadeOut();
    EXPECT_NEAR(Samples(4410, 13230)[0], Original[4410 * 2], 1e-6f);
    // Each of the three commands reports one change; the undos between them go straight to the
    // editor and add none.
    EXPECT_EQ(Host->ModifiedCalls, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Host->StopIfBusyCalls, 3);
}

// ---- Preview outcomes
// ---------------------------------------------------------------------------------------

TEST_F(EffectCommandsTest, NoIdentifierPreviewsTheSelectionUnchanged) {
    TDiskOutput disk;
    // With -1 no effect is applied, so what plays can be compared with the document sample by
    // sample.
    GlobalVars().PreviewOperationTypes = -1;
    Commands->StartPreview();
    ASSERT_TRUE(Commands->Previewing());
    // The length is counted in frames: 8820, not the 17640 samples of both sides.
    EXPECT_EQ(Commands->PreviewLength(), 13230 - 4410);
    device_tests::TGrowingFloatFile output(disk.Path);
    ASSERT_TRUE(PumpUntil([&] { return !Commands->Previewing(); })); // the end of the play stops it
    const std::vector<float> played = output.Update();
    const std::vector<float> selection = Part(4410, 13230);
    // FirstSound rounds down to an even index, so the comparison starts on a left sample. That
    // matters here: at frame 4410, a tenth of a second in, the 440 Hz tone has completed 44 whole
    // cycles and its left sample is close to zero.
    const std::size_t first = FirstSound(played);
    // At least, not exactly, because the device may write silence around the sound.
    ASSERT_GE(played.size(), first + selection.size());
    EXPECT_EQ(std::vector<float>(played.begin() + first, played.begin() + first + selection.size()),
              selection);
}

TEST_F(EffectCommandsTest, ADeviceThatDoesNotOpenShowsTheErrorAndNothingPlays) {
    TEnvironmentGuard env;
    // SDL knows no driver of this name, so opening the device fails whatever hardware the machine
    // has.
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    GlobalVars().PreviewOperationTypes = eiEcho;
    WhenDialogUp([&](TEffectForm* dialog) {
        ClickCentre(dialog->ButtonPreview);
        // A device failure leaves the dialog usable: the button goes back to Preview, OK is
        // enabled again, and the command still ends through Cancel.
        EXPECT_FALSE(Commands->Previewing());
        Advance(50); // back to idle within one period of the monitor
        EXPECT_EQ(dialog->ButtonPreview->Caption(), "&Preview");
        EXPECT_TRUE(dialog->ButtonOK->Enabled());
        ClickCentre(dialog->ButtonCancel);
    });
    EXPECT_FALSE(Commands->Echo());
    // The failed preview shows one message, and cancelling the dialog adds none.
    ASSERT_EQ(BoxCount(), 1u);
    EXPECT_TRUE(BoxShowed(0, "Starting audio device error."));
}

TEST_F(EffectCommandsTest, AnEmptyResultShowsTheBufferErrorAndNothingPlays) {
    TDiskOutput disk;
    // The new document replaces the tones from SetUp, so the preview gets no frames to work on.
    // This is reported in a message box and not thrown.
    Editor->New(Rate, 2); // nothing in it
    GlobalVars().PreviewOperationTypes = eiEcho;
    Commands->StartPreview();
    EXPECT_FALSE(Commands->Previewing());
    EXPECT_FALSE(Player->Playing());
    ASSERT_EQ(BoxCount(), 1u);
    EXPECT_TRUE(BoxShowed(0, "Preview Transform Buffer error."));
}

TEST_F(EffectCommandsTest, AParameterTheProcessorRefusesEndsThePreviewWithItsError) {
    TDiskOutput disk;
    GlobalVars().PreviewOperationTypes = eiLowPass;
    GlobalVars().DefLowPassFrequency = 0;
    // Unlike the device and buffer errors, a refused parameter is thrown to the caller and shows
    // no box here. The preview must still be wound up completely, or the commands would go on
    // reporting a busy transform.
    EXPECT_THROW(Commands->StartPreview(), EAudioEffectParameter);
    EXPECT_FALSE(Commands->Previewing());
    EXPECT_FALSE(Player->Playing());
    EXPECT_FALSE(Commands->TransformBusy());
}

// ---- Parameters
// --------------------------------------------------------------------------------------------

// Both processors get every effect's fields in their own order: their results agree.
TEST_F(EffectCommandsTest, TheEditorAndThePreviewGetTheSameParametersForEveryEffect) {
    // The loop relies on the effect identifiers being consecutive from eiCompressor to
    // eiLoudnessNormalize; one added outside that range would not be compared.
    for (int id = eiCompressor; id <= eiLoudnessNormalize; ++id) {
        // With the whole document selected there is no sound around the result to join it to, so
        // the editor's output can be compared directly with the processor's.
        Select(0, Rate / 2);
        const std::vector<float> preview = Processed(Original, id);
        ASSERT_TRUE(ApplyEditorEffect(Editor->Transform(), id, GlobalVars())) << id;
        // The length is read after the effect because an effect may change it. If the two results
        // differ in length, MaxDifference returns infinity and the comparison fails.
        const std::vector<float> edited = Samples(0, Editor->Position().GetLength());
        EXPECT_LT(MaxDifference(edited, preview), 1e-5f) << "effect " << id;
        // Each effect has to start from the original samples, as the preview does.
        Editor->Undo();
    }
    // A number that stands for no effect gives false from both functions, and the samples passed
    // in stay as they were.
    EXPECT_FALSE(ApplyEditorEffect(Editor->Transform(), 23, GlobalVars()));
    std::vector<float> untouched = Original;
    TAudioTransform2 transform;
    EXPECT_FALSE(ApplyPreviewEffect(transform, untouched, -1, GlobalVars()));
    EXPECT_EQ(untouched, Original);
}

// Each field of each dialog's effect reaches the effect: changing it changes the sound.
TEST_F(EffectCommandsTest, EveryStoredFieldReachesItsEffect) {
    // One change to try: the effect, a pointer to the settings member it reads, and the value to
    // put there. The member pointer lets one loop set any of the int fields.
    struct TFieldChange {
        int Id;
        int TGlobalVars::*Field;
        int Value;
    };
    // Each value must differ from the one the field holds before the change, or both results would
    // be equal and the test would fail. A new effect field needs its own row here to be covered.
    std::vector<TFieldChange> changes{
        {eiCompressor, &TGlobalVars::DefCompressorThreshold, -30},
        {eiCompressor, &TGlobalVars::DefCompressorRate, 90},
        {eiAmplify, &TGlobalVars::DefAmplify, 60},
        {eiEcho, &TGlobalVars::DefEchoDelayTime, 50},
        {eiEcho, &TGlobalVars::DefEchoMixDepth, 20},
        {eiEcho, &TGlobalVars::DefEchoFeedbackGain, 90},
        {eiReverb, &TGlobalVars::DefReverbDelayTime, 60},
        {eiReverb, &TGlobalVars::DefReverbMixDepth, 20},
        {eiReverb, &TGlobalVars::DefReverbFeedbackGain, 20},
        {eiReverb, &TGlobalVars::DefReverbGain, 90},
        {eiReverb, &TGlobalVars::DefReverbFrequency, 500},
        {eiReverb, &TGlobalVars::DefReverbTaps, 2},
        {eiCrossFade, &TGlobalVars::DefFadeInt, 10},
        {eiCrossFade, &TGlobalVars::DefFadeFin, 90},
        {eiMixStereo, &TGlobalVars::DefMixChanLL, 10},
        {eiMixStereo, &TGlobalVars::DefMixChanLR, 10},
        {eiMixStereo, &TGlobalVars::DefMixChanRL, 10},
        {eiMixStereo, &TGlobalVars::DefMixChanRR, 10},
        {eiNoiseReduction, &TGlobalVars::DefNoiseReductionThreshold, -3},
        {eiNoiseReduction, &TGlobalVars::DefNoiseReductionRate, 20},
        {eiNoiseReduction, &TGlobalVars::DefNoiseReductionRMSTime, 5},
        {eiPhaser, &TGlobalVars::DefPhaserDelayTime, 50},
        {eiPhaser, &TGlobalVars::DefPhaserMixDepth, 90},
        {eiPhaser, &TGlobalVars::DefPhaserFeedbackGain, 90},
        {eiFlanger, &TGlobalVars::DefFlangerDelayRate, 80},
        {eiFlanger, &TGlobalVars::DefFlangerMixDepth, 90},
        {eiFlanger, &TGlobalVars::DefFlangerFeedbackGain, 90},
        {eiFlanger, &TGlobalVars::DefFlangerSweepDepth, 10},
        {eiFlanger, &TGlobalVars::DefFlangerSweepRate, 80},
        {eiFlanger, &TGlobalVars::DefFlangerSweepPhase, 200},
        {eiChorus, &TGlobalVars::DefChorusDelayRate, 80},
        {eiChorus, &TGlobalVars::DefChorusMixDepth, 90},
        {eiChorus, &TGlobalVars::DefChorusFeedbackGain, 10},
        {eiChorus, &TGlobalVars::DefChorusSweepDepth, 80}, // from 40
        {eiChorus, &TGlobalVars::DefChorusSweepRate, 50},
        {eiChorus, &TGlobalVars::DefChorusSweepPhase, 200},
        {eiVibrato, &TGlobalVars::DefVibratoSweepDepth, 90},
        {eiVibrato, &TGlobalVars::DefVibratoSweepRate, 3},
        {eiVibrato, &TGlobalVars::DefVibratoSweepPhase, 10},
        {eiHighPass, &TGlobalVars::DefHighPass, 2000},
        {eiSpeedChange, &TGlobalVars::DefSpeedChange, 120},
        {eiPitchChange, &TGlobalVars::DefPitchChange, 80},
        {eiNotch, &TGlobalVars::DefNotchFrequency, 1000},
        {eiNotch, &TGlobalVars::DefNotchSteepness, 90},
        {eiBandPass, &TGlobalVars::DefBandPassFrequency, 1000},
        {eiBandPass, &TGlobalVars::DefBandPassSteepness, 90},
        {eiLowPass, &TGlobalVars::DefLowPassFrequency, 1000},
        {eiLowPass, &TGlobalVars::DefLowPassSteepness, 90},
        {eiLowShelf, &TGlobalVars::DefLowShelfFrequency, 1000},
        {eiLowShelf, &TGlobalVars::DefLowShelfSteepness, 90},
        {eiLowShelf, &TGlobalVars::DefLowShelfGain, 10},
        {eiHighShelf, &TGlobalVars::DefHighShelfFrequency, 1000},
        {eiHighShelf, &TGlobalVars::DefHighShelfSteepness, 90},
        {eiHighShelf, &TGlobalVars::DefHighShelfGain, 10},
        {eiPeakEQ, &TGlobalVars::DefPeakEQFrequency, 1000},
        {eiPeakEQ, &TGlobalVars::DefPeakEQSteepness, 90},
        {eiPeakEQ, &TGlobalVars::DefPeakEQGain, 10},
    };
    for (int TGlobalVars::*band : EqualizerFields())
        changes.push_back({eiEqualizer, band, 120});
    // A second of noise with a loud burst in it: every level, delay and modulation leaves a mark on it.
    std::vector<float> signal(std::size_t(Rate) * 2);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the seed is fixed, so each run gets the same
        // noise.
        seed = seed * 1664525u + 1013904223u;
        // Of the 88200 samples, those after 29400 and before 44100 are loud. The rest stay at
        // 0.05, so effects with a threshold meet levels on both sides of it.
        const float loud = i > signal.size() / 3 && i < signal.size() / 2 ? 0.8f : 0.05f;
        // The shift leaves 24 bits, which a float holds exactly. Dividing by 2^24 gives 0 up to
        // just below 1, and the rest maps that to -1 up to 1: a shifted seed of 2^23 gives 0.5 and
        // then 0.
        signal[i] = loud * (float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f);
    }
    for (const TFieldChange& change : changes) {
        // All settings go back to their initial values for each row, so that a single field
        // separates the two results and no earlier change carries over.
        SetInitialValues(GlobalVars(), {"/d/", "/t/", "/m"});
        // The chorus's default sweep stands still; its rate and phase matter once it moves.
        GlobalVars().DefChorusSweepDepth = 40;
        // Processed reads the settings at the moment of the call, so this result must be taken
        // before the field is set.
        const std::vector<float> before = Processed(signal, change.Id);
        const int old = GlobalVars().*change.Field;
        GlobalVars().*change.Field = change.Value;
        const std::vector<float> after = Processed(signal, change.Id);
        // An effect that changes the length, as a new speed does, gives vectors of different
        // sizes; MaxDifference then returns infinity, which counts as a change.
        EXPECT_GT(MaxDifference(before, after), 1e-4f)
            << "effect " << change.Id << ": field from " << old << " to " << change.Value;
    }
}

// Frequencies past the file's Nyquist frequency, no taps, a still sweep: the output stays a signal.
TEST_F(EffectCommandsTest, ExtremeSettingsOnALowRateFileStayFinite) {
    Editor->New(8000, 1);
    std::vector<float> loud(8000);
    // A square wave of 50 samples a period, 160 Hz at this rate, close to full scale, to drive the
    // feedback hard.
    for (std::size_t i = 0; i < loud.size(); ++i)
        loud[i] = i % 50 < 25 ? 0.9f : -0.9f;
    Editor->PutSamples(loud);
    // A reference to the shared settings, so the values set here also reach Processed, which reads
    // them itself.
    TGlobalVars& v = GlobalVars();
    v.DefReverbFrequency = 22500; // far above 4000 Hz
    v.DefReverbTaps = 0;
    v.DefReverbFeedbackGain = 100;
    v.DefEchoDelayTime = 0;
    v.DefEchoFeedbackGain = 100;
    v.DefVibratoSweepRate = 0;
    v.DefFlangerSweepRate = 0;
    v.DefFlangerFeedbackGain = 100;
    v.DefChorusSweepDepth = 0;
    v.DefPhaserDelayTime = 0;
    v.DefPhaserFeedbackGain = 100;
    for (int id : {eiReverb, eiEcho, eiVibrato, eiFlanger, eiChorus, eiPhaser}) {
        const auto bounded = [](const std::vector<float>& s) {
            // The limit of 200 is far above full scale, 1. It lets feedback make the sound loud
            // but catches output that grows without end; isfinite rejects NaN and infinity.
            return std::all_of(s.begin(), s.end(),
                               [](float x) { return std::isfinite(x) && std::fabs(x) < 200; });
        };
        // Rate and channels must be given here, since the defaults of Processed are 44100 Hz and
        // stereo and this signal is mono at 8000 Hz.
        EXPECT_TRUE(bounded(Processed(loud, id, 8000, 1))) << "preview of effect " << id;
        Select(0, 8000);
        ApplyEditorEffect(Editor->Transform(), id, v);
        EXPECT_TRUE(bounded(Samples(0, 8000))) << "effect " << id;
        // The next effect must start from the square wave, not from this effect's output, and the
        // check at the end needs the document unchanged.
        Editor->Undo();
    }
    // A filter frequency the file cannot carry is refused with a clear error, and nothing changes.
    v.DefNotchFrequency = 5000;
    Select(0, 8000);
    EXPECT_THROW(ApplyEditorEffect(Editor->Transform(), eiNotch, v), EAudioEffectParameter);
    EXPECT_EQ(Samples(0, 8000), loud);
}

} // namespace effect_commands_test
