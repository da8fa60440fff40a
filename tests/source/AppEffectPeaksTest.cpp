// Every effect that can raise the level asks before a result that would pass full scale, as Amplify,
// Normalize and the speed and pitch changes do: the question names the peak the result reaches; No
// leaves the document as it was (nothing to redo) and goes back to the dialog; Yes keeps the result. A
// result within full scale asks nothing.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/dialogs/ConvertSampleRateForm.h"
#include "source/effects/EffectForm.h"
#include "source/mainform/MainForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>

namespace app_test {

class AppEffectPeaksTest : public AppTest {
protected:
    // A stereo piece of 1 s at 22050 Hz whose peak is `peak`.
    void OpenPiece(double peak) {
        std::vector<float> piece = TestPiece(22050, 2, 1.0);
        for (float& s : piece)
            s = float(s * peak / 0.75);
        const std::string wav = Documents + "loud.wav";
        WriteSound(wav, piece, 22050, 2, 1);
        ThenChooseFile(wav);
        Command(MainForm->ActionOpenFile);
        ASSERT_TRUE(MainForm->DocumentOpen);
        Source = Document();
    }
    std::vector<float> Document() {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        const std::int64_t length = position.GetLength();
        position.SetSelection(-1);
        position.SetSelectionStart(0);
        position.SetSelectionEnd(length);
        return MainForm->AudioEditor->GetSamples(length);
    }
    void SelectMiddle() {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        position.SetSelection(-1);
        position.SetSelectionStart(2205);
        position.SetSelectionEnd(19845);
    }
    bool RedoAvailable() {
        MainForm->UpdateActions();
        return MainForm->ActionRedo->Enabled();
    }
    static double PeakOf(const std::vector<float>& samples) {
        double peak = 0;
        for (float s : samples)
            peak = std::max(peak, double(std::fabs(s)));
        return peak;
    }
    // The dB figure a question names ("... would reach +3.5 dB ...").
    static double NamedDb(const std::string& text) {
        const std::size_t at = text.find("would reach ");
        return at == std::string::npos ? -1000 : std::atof(text.c_str() + at + 12);
    }
    std::vector<float> Source;
};

struct TPeakCase {
    const char* Name;
    TAction* TMainForm::*Action;
    std::function<void(TGlobalVars&)> Settings;
};

TEST_F(AppEffectPeaksTest, EveryEffectThatCanRaiseTheLevelNamesThePeakBeforeItClips) {
    const TPeakCase cases[] = {
        {"equalizer +12 dB at 500 Hz", &TMainForm::ActionEqualizer,
         [](TGlobalVars& v) { v.EqualizerBuf5 = 120; }},
        {"echo", &TMainForm::ActionEcho,
         [](TGlobalVars& v) {
             v.DefEchoDelayTime = 200, v.DefEchoMixDepth = 70, v.DefEchoFeedbackGain = 40;
         }},
        {"reverb", &TMainForm::ActionReverb,
         [](TGlobalVars& v) {
             v.DefReverbDelayTime = 30, v.DefReverbMixDepth = 100, v.DefReverbFeedbackGain = 60;
             v.DefReverbGain = 100, v.DefReverbFrequency = 11025, v.DefReverbTaps = 8;
         }},
        {"mix both channels into each", &TMainForm::ActionMixStereo,
         [](TGlobalVars& v) { v.DefMixChanLL = v.DefMixChanLR = v.DefMixChanRL = v.DefMixChanRR = 100; }},
        {"chorus", &TMainForm::ActionChorus,
         [](TGlobalVars& v) {
             v.DefChorusDelayRate = 31, v.DefChorusMixDepth = 100, v.DefChorusFeedbackGain = 60;
             v.DefChorusSweepDepth = 25, v.DefChorusSweepRate = 12, v.DefChorusSweepPhase = 90;
         }},
    };
    StartApp();
    OpenPiece(0.9);
    for (const TPeakCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Settings(GlobalVars());
        TAction* action = MainForm->*c.Action;
        // No: back in the dialog, and the document as it was.
        BoxTexts.clear();
        SelectMiddle();
        bool backInTheDialog = false;
        ThenKey(VK_RETURN);
        ThenReadBox();
        ThenKey('N');
        Then([&] { backInTheDialog = dynamic_cast<TEffectForm*>(ActiveForm()) != nullptr; });
        ThenKey(VK_ESCAPE);
        Command(action);
        EXPECT_TRUE(Unanswered.empty());
        EXPECT_TRUE(backInTheDialog);
        ASSERT_EQ(BoxTexts.size(), 1u);
        EXPECT_TRUE(BoxTexts[0].starts_with("The result would clip: its peak would reach +")) << BoxTexts[0];
        EXPECT_TRUE(BoxTexts[0].ends_with("Choose No to change the settings.")) << BoxTexts[0];
        EXPECT_EQ(Document(), Source);
        EXPECT_FALSE(MainForm->Modified());
        EXPECT_FALSE(RedoAvailable());
        // Yes: the result is kept, and its peak is the one named.
        BoxTexts.clear();
        SelectMiddle();
        ThenKey(VK_RETURN);
        ThenReadBox();
        ThenKey('Y');
        Command(action);
        ASSERT_EQ(BoxTexts.size(), 1u);
        const std::vector<float> kept = Document();
        EXPECT_NE(kept, Source);
        EXPECT_GT(PeakOf(kept), 1.0);
        EXPECT_NEAR(NamedDb(BoxTexts[0]), 20 * std::log10(PeakOf(kept)), 0.06) << BoxTexts[0];
        EXPECT_TRUE(MainForm->Modified());
        MainForm->AudioEditor->Undo();
        EXPECT_EQ(Document(), Source);
        MainForm->SetModified(false);
    }
    // The same effects on a quiet piece ask nothing.
    OpenPiece(0.2);
    BoxTexts.clear();
    for (const TPeakCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Settings(GlobalVars());
        SelectMiddle();
        ThenKey(VK_RETURN);
        Command(MainForm->*c.Action);
        EXPECT_TRUE(Unanswered.empty());
        EXPECT_NE(Document(), Source);
        MainForm->AudioEditor->Undo();
    }
    EXPECT_TRUE(BoxTexts.empty());
}

// Back in the dialog after No, the field the user came from holds the focus with its value selected
// again, so that the next value typed replaces the one that clipped.
TEST_F(AppEffectPeaksTest, BackInTheDialogAfterNoTheFieldHasItsValueSelected) {
    struct TCase {
        const char* Name;
        TAction* TMainForm::*Action;
        const char* Clipping; // typed over the field's value
    };
    const TCase cases[] = {{"amplify", &TMainForm::ActionAmplify, "300"},
                           {"normalize", &TMainForm::ActionNormalize, "200"}};
    StartApp();
    OpenPiece(0.9);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SelectMiddle();
        TFieldSeen field;
        ThenType(c.Clipping);
        ThenKey(VK_RETURN);
        ThenReadBox();
        ThenKey('N');
        Then([&] {
            auto* edit = dynamic_cast<TEdit*>(ActiveForm()->ActiveControl());
            ASSERT_NE(edit, nullptr);
            field = ReadField(*edit);
        });
        ThenKey(VK_ESCAPE);
        Command(MainForm->*c.Action);
        EXPECT_TRUE(Unanswered.empty());
        EXPECT_TRUE(field.Focused);
        EXPECT_FALSE(field.Shown.empty());
        EXPECT_TRUE(field.WholeSelected) << field.Shown;
        EXPECT_EQ(Document(), Source);
    }
}

// Convert draws the waveform anew between the samples: a sound whose samples stay under full scale may
// pass it at the new rate, and the conversion asks as the effects do, naming the peak. No goes back to
// the dialog (with the rate chosen) and leaves the document as it was; Yes keeps the conversion.
TEST_F(AppEffectPeaksTest, ConvertNamesThePeakTheNewRateReachesBeforeItClips) {
    // A quarter of the sample rate a quarter turn off its samples: every sample at 0.99, the wave
    // between them at 1.4 (+2.9 dB), which a new rate brings out.
    const auto OpenWave = [&](double level) {
        std::vector<float> wave(22050 * 2);
        for (std::size_t f = 0; f < wave.size() / 2; ++f)
            wave[2 * f] = wave[2 * f + 1] =
                float(level * std::sqrt(2.0) * std::sin(std::numbers::pi * (double(f) / 2 + 0.25)));
        const std::string wav = Documents + "wave.wav";
        WriteSound(wav, wave, 22050, 2, 1);
        ThenChooseFile(wav);
        Command(MainForm->ActionOpenFile);
        ASSERT_TRUE(MainForm->DocumentOpen);
        Source = Document();
    };
    const auto chooseRate = [&](int rate) {
        Then([rate, this] {
            auto* dialog = dynamic_cast<TConvertSampleRateForm*>(ActiveForm());
            ASSERT_NE(dialog, nullptr);
            dialog->SelectRate(rate);
        });
        ThenKey(VK_RETURN);
    };
    StartApp();
    OpenWave(0.99);
    ASSERT_NEAR(PeakOf(Source), 0.99, 0.001);
    // No: back in the dialog with the rate chosen, and the document as it was.
    int shownAgain = 0;
    chooseRate(44100);
    ThenReadBox();
    ThenKey('N');
    Then([&] {
        auto* dialog = dynamic_cast<TConvertSampleRateForm*>(ActiveForm());
        if (dialog != nullptr) shownAgain = dialog->SelectedRate();
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionConvertSampleRate);
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_EQ(shownAgain, 44100);
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_TRUE(BoxTexts[0].starts_with("The result would clip: its peak would reach +")) << BoxTexts[0];
    EXPECT_TRUE(BoxTexts[0].ends_with("Choose No to change the sample rate.")) << BoxTexts[0];
    EXPECT_EQ(MainForm->AudioEditor->FileInfo().GetSampleRate(), 22050);
    EXPECT_EQ(Document(), Source);
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_FALSE(RedoAvailable());
    // Yes: converted, and its peak is the one named.
    BoxTexts.clear();
    chooseRate(44100);
    ThenReadBox();
    ThenKey('Y');
    Command(MainForm->ActionConvertSampleRate);
    EXPECT_TRUE(Unanswered.empty());
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_EQ(MainForm->AudioEditor->FileInfo().GetSampleRate(), 44100);
    const double peak = PeakOf(Document());
    EXPECT_GT(peak, 1.3);
    EXPECT_NEAR(NamedDb(BoxTexts[0]), 20 * std::log10(peak), 0.06) << BoxTexts[0];
    EXPECT_TRUE(MainForm->Modified());
    MainForm->AudioEditor->Undo();
    EXPECT_EQ(MainForm->AudioEditor->FileInfo().GetSampleRate(), 22050);
    EXPECT_EQ(Document(), Source);
    // The same wave at half the level stays within full scale: nothing is asked.
    MainForm->SetModified(false);
    OpenWave(0.5);
    BoxTexts.clear();
    chooseRate(44100);
    Command(MainForm->ActionConvertSampleRate);
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_TRUE(BoxTexts.empty());
    EXPECT_EQ(MainForm->AudioEditor->FileInfo().GetSampleRate(), 44100);
}

} // namespace app_test
