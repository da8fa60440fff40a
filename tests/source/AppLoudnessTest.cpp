// Loudness in the running program: Loudness Normalize says before OK where its gain would lift the true
// peak over the ceiling and offers the loudest target under it, applies to the selection and is undone
// as any effect; Loudness Analysis measures the document on its own thread and shows the figures.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "audio/effects/LoudnessMeter.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/Screen.h"
#include "skin/framed/FrProgressBar.h"
#include "source/GlobalVars.h"
#include "source/analysis/LoudnessAnalysisForm.h"
#include "source/controls/ImageSlider.h"
#include "source/controls/LoudnessReadout.h"
#include "source/effects/LoudnessNormalizeForm.h"
#include "source/mainform/MainForm.h"

#include <cmath>
#include <cstdio>
#include <thread>

namespace app_test {

class AppLoudnessTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Wav = Documents + "piece.wav";
        WriteSound(Wav, TestPiece(22050, 2, 3.0), 22050, 2, 1);
    }
    void Open() {
        ThenChooseFile(Wav);
        Command(MainForm->ActionOpenFile);
        ASSERT_TRUE(MainForm->DocumentOpen);
    }
    std::vector<float> All() {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        position.SetSelection(-1);
        position.SetSelectionStart(0);
        position.SetSelectionEnd(position.GetLength());
        return MainForm->AudioEditor->GetSamples(position.GetLength());
    }
    effects::TLoudnessFigures Measure(const std::vector<float>& samples) {
        effects::TLoudnessMeter meter(22050, 2);
        meter.Add(samples.data(), samples.size() / 2);
        return meter.Report().All;
    }
    // A script step: the clock goes on, the dialog's timer following the measuring, until the Loudness
    // Normalize dialog up now has the figures (and, where its OK waited, has gone on with them).
    void WaitUntilMeasured() {
        auto* dialog = dynamic_cast<TLoudnessNormalizeForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        while (dialog->Measuring()) {
            std::this_thread::yield();
            Advance(100);
        }
    }
    std::string Wav;
};

TEST_F(AppLoudnessTest, NormalizeWarnsOfThePeakBeforeOkOffersASafeTargetAndIsUndone) {
    StartApp();
    Open();
    const std::vector<float> before = All();
    const effects::TLoudnessFigures measured = Measure(before);
    GlobalVars().DefLoudnessTarget = 0;
    GlobalVars().DefLoudnessCeiling = -1;
    GlobalVars().DefLoudnessLimit = 0;
    int safeTarget = 1;
    Then([this] { WaitUntilMeasured(); });
    Then([&] {
        auto* dialog = dynamic_cast<TLoudnessNormalizeForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        const std::string warning = dialog->LabelPeakWarning->Caption();
        EXPECT_NE(warning.find("over the ceiling"), std::string::npos) << warning;
        EXPECT_NE(warning.find("limit the true peaks, or lower the target"), std::string::npos) << warning;
        ASSERT_TRUE(dialog->ButtonSafeTarget->Enabled());
        // With the limiter the warning says the peaks are held down.
        dialog->CheckBoxLimit->SetChecked(true);
        EXPECT_NE(dialog->LabelPeakWarning->Caption().find("the limiter holds"), std::string::npos);
        dialog->CheckBoxLimit->SetChecked(false);
        ClickOn(dialog->ButtonSafeTarget);
    });
    Then([&] {
        auto* dialog = dynamic_cast<TLoudnessNormalizeForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        safeTarget = dialog->ImageSliderLoudnessTarget->Value();
        EXPECT_EQ(dialog->EditLoudnessTarget->Text(), std::to_string(safeTarget));
        EXPECT_EQ(dialog->LabelPeakWarning->Caption().find("over the ceiling"), std::string::npos)
            << dialog->LabelPeakWarning->Caption();
        ClickOn(dialog->ButtonOK);
    });
    All();
    Command(MainForm->ActionLoudnessNormalize);
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_EQ(safeTarget, static_cast<int>(std::floor(-1 - (measured.TruePeak - measured.Integrated))));
    EXPECT_EQ(GlobalVars().DefLoudnessTarget, safeTarget);
    const effects::TLoudnessFigures after = Measure(All());
    EXPECT_NEAR(after.Integrated, safeTarget, 0.1);
    EXPECT_LE(after.TruePeak, -1.0);
    EXPECT_TRUE(MainForm->Modified());
    MainForm->AudioEditor->Undo();
    EXPECT_EQ(All(), before);
}

// Loudness Normalize measures the selection while its dialog is up and answering; Cancel then stops the
// measuring, and the document stays as it was.
TEST_F(AppLoudnessTest, NormalizeCancelledWhileMeasuringLeavesTheDocumentAsItWas) {
    // Ten minutes: long enough to be measured still when the dialog is up.
    WriteSound(Wav, TestPiece(22050, 1, 600.0), 22050, 1, 1);
    StartApp();
    Open();
    const std::vector<float> before = All();
    Then([&] {
        auto* dialog = dynamic_cast<TLoudnessNormalizeForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->Measuring());
        EXPECT_TRUE(dialog->ProgressBarMeasuring->Visible());
        EXPECT_NE(dialog->LabelPeakWarning->Caption().find("Measuring"), std::string::npos);
        ClickOn(dialog->ButtonCancel);
    });
    Command(MainForm->ActionLoudnessNormalize);
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_EQ(All(), before);
}

// OK pressed while the selection is still measured waits for the figures, its bar going on, and then
// does what OK does after them: where the gain would lift the true peak over the ceiling unlimited, the
// dialog stays with the warning and its two ways out; under the ceiling it applies the gain.
class AppLoudnessOkWhileMeasuring : public AppLoudnessTest {
protected:
    void SetUp() override {
        AppLoudnessTest::SetUp();
        // Ten minutes: still measured when OK is pressed.
        WriteSound(Wav, TestPiece(22050, 1, 600.0), 22050, 1, 1);
        StartApp();
        Open();
        Before = All();
        GlobalVars().DefLoudnessCeiling = -1;
        GlobalVars().DefLoudnessLimit = 0;
        Then([this] {
            auto* dialog = dynamic_cast<TLoudnessNormalizeForm*>(ActiveForm());
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->Measuring());
            ClickOn(dialog->ButtonOK);
        });
        Then([this] {
            auto* dialog = dynamic_cast<TLoudnessNormalizeForm*>(ActiveForm());
            ASSERT_NE(dialog, nullptr);
            SawWaiting = dialog->OkWaiting();
            EXPECT_TRUE(dialog->Measuring());
            EXPECT_TRUE(dialog->ProgressBarMeasuring->Visible());
            EXPECT_NE(dialog->LabelPeakWarning->Caption().find("OK goes on once it is measured"),
                      std::string::npos)
                << dialog->LabelPeakWarning->Caption();
        });
    }
    std::vector<float> Before;
    bool SawWaiting = false;
};

TEST_F(AppLoudnessOkWhileMeasuring, ShowsTheCeilingWarningOnceMeasuredWithoutApplying) {
    GlobalVars().DefLoudnessTarget = 0;
    Then([this] { WaitUntilMeasured(); });
    Then([this] {
        auto* dialog = dynamic_cast<TLoudnessNormalizeForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->OkWaiting());
        EXPECT_FALSE(dialog->ProgressBarMeasuring->Visible());
        const std::string warning = dialog->LabelPeakWarning->Caption();
        EXPECT_NE(warning.find("limit the true peaks, or lower the target"), std::string::npos) << warning;
        EXPECT_TRUE(dialog->ButtonSafeTarget->Visible() && dialog->ButtonSafeTarget->Enabled());
        EXPECT_TRUE(dialog->CheckBoxLimit->Enabled());
        ClickOn(dialog->ButtonCancel);
    });
    Command(MainForm->ActionLoudnessNormalize);
    EXPECT_TRUE(SawWaiting);
    EXPECT_TRUE(Steps.empty()) << "the dialog closed before the warning";
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_EQ(All(), Before);
}

TEST_F(AppLoudnessOkWhileMeasuring, AppliesTheGainOnceMeasuredUnderTheCeiling) {
    GlobalVars().DefLoudnessTarget = -40;
    Then([this] { WaitUntilMeasured(); });
    Command(MainForm->ActionLoudnessNormalize);
    EXPECT_TRUE(SawWaiting);
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_TRUE(MainForm->Modified());
    effects::TLoudnessMeter meter(22050, 1);
    const std::vector<float> after = All();
    meter.Add(after.data(), after.size());
    EXPECT_NEAR(meter.Integrated(), -40.0, 0.1);
}

TEST_F(AppLoudnessOkWhileMeasuring, CancelWhileOkWaitsLeavesTheDocumentAsItWas) {
    GlobalVars().DefLoudnessTarget = -40;
    Then([this] {
        auto* dialog = dynamic_cast<TLoudnessNormalizeForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        ClickOn(dialog->ButtonCancel);
    });
    Command(MainForm->ActionLoudnessNormalize);
    EXPECT_TRUE(SawWaiting);
    EXPECT_TRUE(Steps.empty());
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_EQ(All(), Before);
}

TEST_F(AppLoudnessTest, AnalysisMeasuresTheDocumentInTheBackground) {
    StartApp();
    Open();
    const effects::TLoudnessFigures measured = Measure(All());
    MainForm->AudioEditor->Position().SetSelection(0); // nothing selected: the whole file
    Command(MainForm->ActionLoudnessAnalysis);
    TLoudnessAnalysisForm* window = nullptr;
    for (int i = 0; i < Screen()->FormCount(); ++i)
        if (auto* found = dynamic_cast<TLoudnessAnalysisForm*>(Screen()->Forms(i))) window = found;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    // Its bar follows the measuring until the figures come.
    while (window->Measuring()) {
        std::this_thread::yield();
        Advance(100);
    }
    const std::string text = window->ReportText();
    char integrated[64];
    std::snprintf(integrated, sizeof integrated, "Integrated loudness: %.1f LUFS", measured.Integrated);
    EXPECT_EQ(text.rfind("The file", 0), 0u) << text;
    EXPECT_NE(text.find(integrated), std::string::npos) << text;
    EXPECT_NE(text.find("Left\n"), std::string::npos) << text;
    EXPECT_NE(text.find("True peak: "), std::string::npos) << text;
}

// Loudness Readout shows the short-term loudness under the level meters, the panel widened for it, and
// hides it again; what plays reaches it through the editor's loudness event.
TEST_F(AppLoudnessTest, ReadoutShowsUnderTheMetersAndHides) {
    StartApp();
    Open();
    const int narrow = MainForm->PanelMeter->Width();
    EXPECT_FALSE(MainForm->LabelLoudness->Visible());
    Command(MainForm->ActionLoudnessReadout);
    EXPECT_TRUE(MainForm->ActionLoudnessReadout->Checked());
    EXPECT_TRUE(MainForm->LabelLoudness->Visible());
    EXPECT_GT(MainForm->PanelMeter->Width(), narrow);
    EXPECT_LE(MainForm->LeftBar->Top() + MainForm->LeftBar->Height(), MainForm->LabelLoudness->Top());
    ASSERT_TRUE(MainForm->AudioEditor->OnLoudness);
    MainForm->AudioEditor->OnLoudness(-16.24);
    EXPECT_EQ(MainForm->LabelLoudness->Caption(), "-16.2 LUFS");
    Command(MainForm->ActionLoudnessReadout);
    EXPECT_FALSE(MainForm->LabelLoudness->Visible());
    EXPECT_EQ(MainForm->PanelMeter->Width(), narrow);
}

} // namespace app_test
