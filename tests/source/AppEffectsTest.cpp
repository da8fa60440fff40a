// The effect commands of the running program: an effect chosen from the command menu opens its
// dialog over the main window, applies to the selection on OK (undo restores it) and changes nothing
// on Cancel; the ribbon's filter and one-click buttons, items of the command menu for now, run theirs.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "audio/SelectionJoin.h"
#include "audio/views/AudioTransformDisplay2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Panel.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/controls/ImageSlider.h"
#include "source/effects/AmplifyForm.h"
#include "source/effects/EchoForm.h"
#include "source/effects/EffectParameters.h"
#include "source/effects/EnvelopeForm.h"
#include "source/effects/EqualizerForm.h"
#include "source/effects/HighPassForm.h"
#include "source/effects/NormalizeForm.h"
#include "source/effects/PeakEQForm.h"
#include "source/effects/PitchChangeForm.h"
#include "source/effects/SpeedChangeForm.h"
#include "source/mainform/EffectCommands.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/BarItem.h"

#include <cmath>

namespace app_test {

class AppEffectsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Wav = Documents + "piece.wav";
        WriteSound(Wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    }
    // The document's samples from start to end.
    std::vector<float> Samples(std::int64_t start, std::int64_t end) {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        position.SetSelection(-1);
        position.SetSelectionStart(start);
        position.SetSelectionEnd(end);
        return MainForm->AudioEditor->GetSamples(end - start);
    }
    void OpenAndSelect(std::int64_t start, std::int64_t end) {
        ThenChooseFile(Wav);
        Command(MainForm->ActionOpenFile);
        ASSERT_TRUE(MainForm->DocumentOpen);
        Before = Samples(0, 22050);
        Samples(start, end);
    }
    std::string Wav;
    std::vector<float> Before;
};

// A dialog that opens with a number field in the focus has the field's value selected, so that what the
// user types replaces it; and so again the next time the dialog opens.
TEST_F(AppEffectsTest, ADialogsFocusedFieldHasItsValueSelected) {
    StartApp();
    OpenAndSelect(0, 11025);
    struct Case {
        TAction* Command;
        const char* Typed;
    };
    const std::vector<Case> cases{{MainForm->ActionAmplify, "50"},
                                  {MainForm->ActionNormalize, "90"},
                                  {MainForm->ActionAmplify, "75"},
                                  {MainForm->ActionHighPass, "300"},
                                  {MainForm->ActionSpeedChange, "120"},
                                  {MainForm->ActionPitchChange, "110"},
                                  {MainForm->ActionInsertSilenceCurrent, "5"},
                                  {MainForm->ActionSelectSpecifiedTime, "0.100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command->Name());
        TFieldSeen field;
        Then([&] {
            auto* edit = dynamic_cast<TEdit*>(ActiveForm()->ActiveControl());
            ASSERT_NE(edit, nullptr);
            field = ReadField(*edit);
        });
        ThenType(c.Typed);
        Then([&] {
            field.TypedOver = dynamic_cast<TEdit*>(ActiveForm()->ActiveControl())->Text();
            ActiveForm()->SetModalResult(mrCancel);
        });
        Command(c.Command);
        EXPECT_TRUE(field.Focused);
        EXPECT_FALSE(field.Shown.empty());
        EXPECT_TRUE(field.WholeSelected) << field.Shown;
        EXPECT_EQ(field.TypedOver, c.Typed);
    }
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(AppEffectsTest, EchoFromTheMenuAppliesToTheSelectionAndUndoRestoresIt) {
    StartApp();
    OpenAndSelect(2205, 11025);
    Then([this] {
        auto* echo = dynamic_cast<TEchoForm*>(ActiveForm());
        ASSERT_NE(echo, nullptr);
        EXPECT_EQ(echo->Left(), MainForm->Left() + (MainForm->Width() - echo->Width()) / 2);
        EXPECT_EQ(echo->Top(), MainForm->Top() + (MainForm->Height() - echo->Height()) / 2);
        echo->ImageSliderFeedbackGain->SetFocus();
    });
    ThenKey(VK_END); // feedback 100
    ThenKey('P', {VK_MENU});
    ThenKey(VK_DOWN); // the preset "Echo": 200, 70, 40
    ThenPicture("effect-echo-over-main-window");
    ThenKey(VK_RETURN);
    // The echoes added to this loud piece pass full scale: asked, with the peak, and kept.
    ThenReadBox();
    ThenKey('Y');
    Command(MainForm->ActionEcho);
    EXPECT_TRUE(Unanswered.empty());
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_TRUE(BoxTexts[0].starts_with("The result would clip: its peak would reach +")) << BoxTexts[0];
    EXPECT_TRUE(BoxTexts[0].ends_with("Choose No to change the settings.")) << BoxTexts[0];
    EXPECT_EQ(GlobalVars().DefEchoDelayTime, 200);
    EXPECT_EQ(GlobalVars().DefEchoFeedbackGain, 40);
    EXPECT_TRUE(MainForm->Modified());
    const std::vector<float> after = Samples(0, 22050);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 2205 * 2, Before.begin()));
    EXPECT_FALSE(std::equal(after.begin() + 2205 * 2, after.begin() + 11025 * 2, Before.begin() + 2205 * 2));
    MainForm->AudioEditor->Undo();
    EXPECT_EQ(Samples(0, 22050), Before);
}

// A level that would clip says so, with the peak it would reach, before anything changes: No goes back
// to the dialog to mend the level, Yes applies it; a level within full scale asks nothing.
TEST_F(AppEffectsTest, AmplifyAndNormalizeSayWhenTheResultWouldClip) {
    StartApp();
    OpenAndSelect(0, 22050);
    GlobalVars().DefAmplify = 500;
    ThenKey(VK_RETURN); // the dialog's OK with 500 %
    ThenPicture("amplify-would-clip");
    ThenReadBox();
    ThenKey('N');
    Then([this] { EXPECT_NE(dynamic_cast<TAmplifyForm*>(ActiveForm()), nullptr); }); // back to mend it
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionAmplify);
    EXPECT_TRUE(Unanswered.empty());
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_TRUE(BoxTexts[0].starts_with("The result would clip: its peak would reach +")) << BoxTexts[0];
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_EQ(Samples(0, 22050), Before);
    // Yes applies it as asked.
    Samples(0, 22050);
    ThenKey(VK_RETURN);
    ThenKey('Y');
    Command(MainForm->ActionAmplify);
    EXPECT_TRUE(MainForm->Modified());
    EXPECT_NE(Samples(0, 22050), Before);
    // Normalizing to 100 % reaches full scale and no further: nothing to ask.
    BoxTexts.clear();
    GlobalVars().DefNormalize = 100;
    Samples(0, 22050);
    ThenKey(VK_RETURN);
    Command(MainForm->ActionNormalize);
    EXPECT_TRUE(BoxTexts.empty());
    EXPECT_TRUE(Unanswered.empty());
}

// A level declined when warned is not kept: typed, refused with No, then the dialog cancelled, the
// stored level is what it was, and the next dialog (and the batch converter's Normalize) starts from it.
TEST_F(AppEffectsTest, ALevelDeclinedWhenWarnedIsNotStored) {
    StartApp();
    OpenAndSelect(0, 22050);
    GlobalVars().DefNormalize = 80;
    Then([this] {
        auto* normalize = dynamic_cast<TNormalizeForm*>(ActiveForm());
        ASSERT_NE(normalize, nullptr);
        normalize->EditNormalizePeak->SetFocus();
        normalize->EditNormalizePeak->SelectAll();
    });
    ThenType("500");
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenKey('N');
    Then([this] {
        auto* normalize = dynamic_cast<TNormalizeForm*>(ActiveForm());
        ASSERT_NE(normalize, nullptr); // back to mend it, the typed text still there
        EXPECT_EQ(normalize->EditNormalizePeak->Text(), "500");
        EXPECT_EQ(GlobalVars().DefNormalize, 80);
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionNormalize);
    EXPECT_TRUE(Unanswered.empty());
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_TRUE(BoxTexts[0].starts_with("The result would clip: its peak would reach +14.0 dB (500%"))
        << BoxTexts[0];
    EXPECT_EQ(GlobalVars().DefNormalize, 80);
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_EQ(Samples(0, 22050), Before);
    // A level accepted after the warning is kept, as it was applied.
    Samples(0, 22050);
    Then([this] {
        auto* normalize = dynamic_cast<TNormalizeForm*>(ActiveForm());
        ASSERT_NE(normalize, nullptr);
        EXPECT_EQ(normalize->EditNormalizePeak->Text(), "80");
        normalize->EditNormalizePeak->SetFocus();
        normalize->EditNormalizePeak->SelectAll();
    });
    ThenType("120");
    ThenKey(VK_RETURN);
    ThenKey('Y');
    Command(MainForm->ActionNormalize);
    EXPECT_EQ(GlobalVars().DefNormalize, 120);
    EXPECT_TRUE(MainForm->Modified());
    EXPECT_TRUE(Unanswered.empty());
}

TEST(ClipWarningTest, ThePeakIsGivenInDecibelsAndPercentOnlyBeyondFullScale) {
    EXPECT_EQ(ClipWarningText(0.5), "");
    EXPECT_EQ(ClipWarningText(1.0), "");
    EXPECT_EQ(ClipWarningText(2.0),
              "The result would clip: its peak would reach +6.0 dB (200% of full scale), "
              "and the louder parts would be cut off.\n\nApply it anyway? Choose No to "
              "change the level.");
    EXPECT_TRUE(
        ClipWarningText(9.99).starts_with("The result would clip: its peak would reach +20.0 dB (999%"));
    EXPECT_TRUE(ClipWarningText(1.5, "the percent").ends_with("Choose No to change the percent."));
}

// A speed or pitch change moves every harmonic of a sound, and the peaks of a sound near full scale can
// rise past it (a square wave's flat top gains the ripple of its highest harmonics): the result is
// named with its peak before it is kept. No takes it back, selection and all, leaving no trace in the
// history (nothing to redo, clean or modified as before), and returns to the dialog; Yes keeps it; a
// result within full scale asks nothing.
TEST_F(AppEffectsTest, SpeedAndPitchChangesSayWhenTheResultClips) {
    std::vector<float> square(22050 * 2);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 2) % 50 < 25 ? 0.999f : -0.999f; // 441 Hz at 22050 Hz
    WriteSound(Wav, square, 22050, 2, 1);
    StartApp();
    OpenAndSelect(0, 22050);
    const std::vector<float> source = Before;
    const auto document = [&] { return Samples(0, MainForm->AudioEditor->Position().GetLength()); };
    const auto redoAvailable = [&] {
        MainForm->UpdateActions();
        return MainForm->ActionRedo->Enabled();
    };
    struct TCase {
        TAction* Action;
        int* Field;
        int Percent;
        std::function<bool(TCustomForm*)> IsTheDialog;
    };
    const TCase cases[] = {
        {MainForm->ActionPitchChange, &GlobalVars().DefPitchChange, 97,
         [](TCustomForm* f) { return dynamic_cast<TPitchChangeForm*>(f) != nullptr; }},
        {MainForm->ActionSpeedChange, &GlobalVars().DefSpeedChange, 150,
         [](TCustomForm* f) { return dynamic_cast<TSpeedChangeForm*>(f) != nullptr; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action->Name());
        BoxTexts.clear();
        *c.Field = c.Percent;
        Samples(0, 22050);
        ThenKey(VK_RETURN);
        ThenPicture(c.Action->Name() + "-result-clips");
        ThenReadBox();
        ThenKey('N');
        bool backInTheDialog = false;
        Then([&] { backInTheDialog = c.IsTheDialog(ActiveForm()); });
        ThenKey(VK_ESCAPE);
        Command(c.Action);
        EXPECT_TRUE(backInTheDialog);
        EXPECT_TRUE(Unanswered.empty());
        ASSERT_EQ(BoxTexts.size(), 1u);
        EXPECT_TRUE(BoxTexts[0].starts_with("The result would clip: its peak would reach +")) << BoxTexts[0];
        EXPECT_TRUE(BoxTexts[0].ends_with("Choose No to change the percent.")) << BoxTexts[0];
        EXPECT_FALSE(MainForm->Modified());
        EXPECT_FALSE(redoAvailable());
        EXPECT_EQ(MainForm->AudioEditor->Position().GetSelectionEnd(), 22050);
        EXPECT_EQ(Samples(0, 22050), source);
        // Yes keeps it.
        Samples(0, 22050);
        ThenKey(VK_RETURN);
        ThenKey('Y');
        Command(c.Action);
        EXPECT_TRUE(MainForm->Modified());
        const std::vector<float> kept = document();
        EXPECT_NE(kept, source);
        // Refused on the changed document: it stays changed, with its own step to undo and none to redo.
        BoxTexts.clear();
        ThenKey(VK_RETURN);
        ThenReadBox();
        ThenKey('N');
        ThenKey(VK_ESCAPE);
        Command(c.Action);
        EXPECT_EQ(BoxTexts.size(), 1u);
        EXPECT_EQ(document(), kept);
        EXPECT_TRUE(MainForm->Modified());
        EXPECT_FALSE(redoAvailable());
        MainForm->AudioEditor->Undo();
        EXPECT_EQ(document(), source);
        EXPECT_FALSE(MainForm->Modified());
    }
    // The same changes on a sound well within full scale ask nothing.
    BoxTexts.clear();
    WriteSound(Wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    OpenAndSelect(0, 22050);
    for (const TCase& c : cases) {
        Samples(0, 22050);
        ThenKey(VK_RETURN);
        Command(c.Action);
    }
    EXPECT_TRUE(BoxTexts.empty());
    EXPECT_TRUE(Unanswered.empty());
}

// A history limit the result's step passes at once (any old samples are too many) still lets No take
// the result back, selection and all: the step stays until the answer. Kept, the step goes as the
// limit says, with its notice.
TEST_F(AppEffectsTest, ARefusedResultGoesBackEvenWhereTheHistoryLimitWouldDropItsStep) {
    std::vector<float> square(22050 * 2);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 2) % 50 < 25 ? 0.999f : -0.999f;
    WriteSound(Wav, square, 22050, 2, 1);
    StartApp();
    OpenAndSelect(0, 22050);
    const std::vector<float> source = Before;
    MainForm->AudioEditor->SetHistoryLimit(1);
    TAudioEditor2Position& position = MainForm->AudioEditor->Position();
    const auto undoAvailable = [&] {
        MainForm->UpdateActions();
        return MainForm->ActionUndo->Enabled() || MainForm->ActionRedo->Enabled();
    };
    GlobalVars().DefSpeedChange = 150; // two thirds as long
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenKey('N');
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionSpeedChange);
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_EQ(position.GetLength(), 22050);
    EXPECT_EQ(position.GetSelectionStart(), 0);
    EXPECT_EQ(position.GetSelectionEnd(), 22050);
    EXPECT_EQ(Samples(0, 22050), source);
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_FALSE(undoAvailable());
    EXPECT_FALSE(MainForm->PanelNotice->Visible());
    // Yes keeps it, selected; the limit then drops its step and says so.
    Samples(0, 22050);
    ThenKey(VK_RETURN);
    ThenKey('Y');
    Command(MainForm->ActionSpeedChange);
    EXPECT_EQ(position.GetLength(), 14700);
    EXPECT_EQ(position.GetSelectionEnd(), 14700);
    EXPECT_TRUE(MainForm->Modified());
    EXPECT_FALSE(undoAvailable());
    ASSERT_TRUE(MainForm->PanelNotice->Visible());
    EXPECT_EQ(MainForm->PanelNotice->Caption(),
              "The undo history reached its limit on the disk: the oldest undo step was dropped.");
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(AppEffectsTest, CancelLeavesTheDocumentAndItsMarkAlone) {
    StartApp();
    OpenAndSelect(0, 22050);
    Then([this] { ASSERT_NE(dynamic_cast<TEffectForm*>(ActiveForm()), nullptr); });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionFlanger);
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_EQ(Samples(0, 22050), Before);
}

// Every dialog of these commands comes up over the main window; Esc leaves the document alone.
TEST_F(AppEffectsTest, TheFilterEqualizerSpeedPitchAndEnvelopeCommandsOpenTheirDialogs) {
    StartApp();
    OpenAndSelect(2205, 11025);
    const std::vector<std::pair<TAction*, std::function<bool(TCustomForm*)>>> commands{
        {MainForm->ActionHighPass, [](TCustomForm* f) { return dynamic_cast<THighPassForm*>(f) != nullptr; }},
        {MainForm->ActionEqualizer,
         [](TCustomForm* f) { return dynamic_cast<TEqualizerForm*>(f) != nullptr; }},
        {MainForm->ActionEnvelope, [](TCustomForm* f) { return dynamic_cast<TEnvelopeForm*>(f) != nullptr; }},
        {MainForm->ActionSpeedChange,
         [](TCustomForm* f) { return dynamic_cast<TSpeedChangeForm*>(f) != nullptr; }},
        {MainForm->ActionPitchChange,
         [](TCustomForm* f) { return dynamic_cast<TPitchChangeForm*>(f) != nullptr; }},
    };
    for (const auto& [action, isTheDialog] : commands) {
        bool shown = false;
        Then([&, isTheDialog = isTheDialog] {
            shown = isTheDialog(ActiveForm());
            if (shown && action == MainForm->ActionEnvelope) {
                EXPECT_EQ(static_cast<TEnvelopeForm*>(ActiveForm())->TD->ScaleXMax(), 11025.0f);
            }
        });
        ThenKey(VK_ESCAPE);
        Command(action);
        EXPECT_TRUE(shown) << action->Name();
    }
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_TRUE(BoxTexts.empty());
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_EQ(Samples(0, 22050), Before);
}

// A speed of 0 is refused with its own message; the dialog stays open with the text as typed.
TEST_F(AppEffectsTest, SpeedChangeRefusesZero) {
    StartApp();
    OpenAndSelect(0, 22050);
    ThenKey(VK_HOME);
    ThenKey(VK_END, {VK_SHIFT});
    ThenType("0");
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenPicture("speed-change-refuses-zero");
    ThenKey(VK_RETURN);
    Then([this] {
        auto* speed = dynamic_cast<TSpeedChangeForm*>(ActiveForm());
        ASSERT_NE(speed, nullptr);
        EXPECT_EQ(speed->EditSpeedAdjust->Text(), "0");
        EXPECT_TRUE(speed->EditSpeedAdjust->Focused());
    });
    ThenPicture("speed-change-after-refusal");
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionSpeedChange);
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_EQ(BoxTexts,
              std::vector<std::string>{"Speed Change Percent must be more than 0. Please try again."});
    EXPECT_FALSE(MainForm->Modified());
}

TEST_F(AppEffectsTest, TheRibbonsOneClickAndFilterButtonsRunFromTheCommandMenu) {
    StartApp();
    OpenAndSelect(2205, 11025);
    BarCommand("Invert");
    std::vector<float> after = Samples(0, 22050);
    // Turned upside down, crossing over from the sound around the selection and back to it within the
    // selection's first and last 10 ms.
    const std::size_t first = 2205 * 2, last = 11025 * 2,
                      join = std::size_t(std::llround(SelectionJoinMs / 1000 * 22050)) * 2;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool turned = i >= first + join && i < last - join, around = i < first || i >= last;
        if (turned || around) {
            ASSERT_EQ(after[i], turned ? -Before[i] : Before[i]) << i;
        }
    }
    EXPECT_NEAR(after[first], Before[first], 0.01);
    EXPECT_NEAR(after[last - 1], Before[last - 1], 0.01);
    EXPECT_TRUE(MainForm->Modified());
    MainForm->AudioEditor->Undo();
    Samples(2205, 11025);
    BarCommand("Voice Breath Noise Reduction");
    after = Samples(0, 22050);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 2205 * 2, Before.begin()));
    EXPECT_NE(after, Before);
    MainForm->AudioEditor->Undo();
    // A filter button opens its dialog; Esc changes nothing.
    Samples(2205, 11025);
    Then([this] { ASSERT_NE(dynamic_cast<TPeakEQForm*>(ActiveForm()), nullptr); });
    ThenKey(VK_ESCAPE);
    BarCommand("Peak EQ");
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_EQ(Samples(0, 22050), Before);
}

// Each of the ten buttons reaches its own effect command, and the availability rule can grey it.
TEST_F(AppEffectsTest, EachBarButtonRunsItsEffectCommandAndCanBeDisabled) {
    class TRecorder : public IEffectCommands {
    public:
        explicit TRecorder(std::vector<TEffectCommand>& Ran) : FRan(Ran) {}
        void RunEffect(TEffectCommand Command) override { FRan.push_back(Command); }

    private:
        std::vector<TEffectCommand>& FRan;
    };
    StartApp();
    // The buttons work on a document: without one the availability rule disables them.
    ThenChooseFile(Wav);
    Command(MainForm->ActionOpenFile);
    ASSERT_TRUE(MainForm->DocumentOpen);
    std::vector<TEffectCommand> ran;
    MainForm->SetEffectCommands(std::make_unique<TRecorder>(ran));
    const std::pair<std::string, TEffectCommand> buttons[] = {
        {"Vibrato", TEffectCommand::Vibrato},
        {"Peak EQ", TEffectCommand::PeakEQ},
        {"Notch Filter", TEffectCommand::NotchFilter},
        {"Band Pass", TEffectCommand::BandPass},
        {"Low Pass", TEffectCommand::LowPass},
        {"Low Shelf", TEffectCommand::LowShelf},
        {"High Shelf", TEffectCommand::HighShelf},
        {"Invert", TEffectCommand::Invert},
        {"Cassette Noise Reduction", TEffectCommand::CassetteNoiseReduction},
        {"Voice Breath Noise Reduction", TEffectCommand::VoiceBreathNoiseReduction},
    };
    for (const auto& [caption, command] : buttons) {
        ran.clear();
        BarCommand(caption);
        EXPECT_EQ(ran, std::vector<TEffectCommand>{command}) << caption;
    }
    auto* bars = dynamic_cast<TRibbonWindowBars*>(&MainForm->Bars());
    ASSERT_NE(bars, nullptr);
    const std::vector<TovBarItem*> lowShelf = bars->ItemsOf("Bar.LowShelf");
    ASSERT_FALSE(lowShelf.empty());
    MainForm->Bars().BarItems().SetEnabled(TBarItem::LowShelf, false);
    for (TovBarItem* item : lowShelf)
        EXPECT_FALSE(item->Enabled());
    EXPECT_FALSE(MainForm->Bars().BarItems().Enabled(TBarItem::LowShelf));
    for (TovBarItem* item : bars->ItemsOf("Bar.CassetteNoiseReduction"))
        EXPECT_TRUE(item->Enabled());
}

} // namespace app_test
