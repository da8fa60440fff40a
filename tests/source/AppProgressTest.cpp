// Long work as a user waits for it: the progress window comes up once the work has lasted a moment and
// offers Cancel, which ends an open or an effect and leaves the document as it was; work done within a
// moment shows no window at all; what the start-up schedules waits for a
// command's progress loop to end.
#include "CancellableCommandCases.h"
#include "audio/AudioEditor2.h"
#include "audio/devices/AudioPlayer2.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/ProgramEnvironment.h"
#include "source/ProgramStart.h"
#include "source/ProgressForm.h"
#include "source/effects/EffectForm.h"
#include "source/mainform/MainForm.h"
#include "tests/audio/devices/DeviceTestSupport.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FileSizeLimit.h"

namespace app_test {

class AppProgressTest : public CancellableCommandTest {
protected:
    // The user clicks Cancel as soon as the progress window shows (a picture of it is kept).
    void CancelWhenTheProgressWindowShows() {
        TFormProgress* progress = MainForm->FormProgress;
        TNotifyEvent shown = progress->OnShow;
        progress->OnShow = TNotifyEvent(
            [this, progress, shown](TObject* Sender) {
                shown(Sender);
                Shown.push_back(progress->ButtonCancel->Visible());
                // The picture once the window is up and drawn, as the click reaches the button.
                TNotifyEvent clicked = progress->ButtonCancel->OnClick;
                progress->ButtonCancel->OnClick = TNotifyEvent(
                    [progress, clicked](TObject* Button) {
                        RedrawWindow(progress->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                        olva::win::SaveWindowPng(progress->Handle(), PicturePath("progress-with-cancel"));
                        TNotifyEvent restored = clicked;
                        progress->ButtonCancel->OnClick = restored;
                        restored(Button);
                    },
                    progress);
                ClickOn(progress->ButtonCancel);
                // Last: this handler goes with it.
                TNotifyEvent restored = shown;
                progress->OnShow = restored;
            },
            this);
    }
    std::vector<bool> Shown; // whether Cancel was offered, each time the window showed
};

TEST_F(AppProgressTest, CancelEndsAnOpenOrAnEffectAndLeavesTheDocumentAsItWas) {
    StartApp();
    WorkLasts();
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    for (const Case& c : LongCommands()) {
        SCOPED_TRACE(c.Name);
        const DocumentState before = StateOfTheDocument();
        Shown.clear();
        CancelWhenTheProgressWindowShows();
        EXPECT_THROW(c.Command(), EAbort);
        Pump();
        EXPECT_EQ(Shown, std::vector<bool>{true});
        ExpectTheDocumentAsBefore(before);
        EXPECT_FALSE(MainForm->Modified());
        // The window is the user's again, and the progress window is gone.
        EXPECT_TRUE(MainForm->Enabled());
        EXPECT_FALSE(MainForm->FormProgress->Showing());
    }
    // Without a Cancel the same open goes through.
    EXPECT_TRUE(MainForm->OpenAudioFile(Second));
    EXPECT_EQ(MainForm->FileName, Second);
}

// The window shows only for work that lasts: by what a step reports after how long (on the program's
// clock), it comes, or not; once shown it stays until the work ends, and the next work starts afresh.
TEST_F(AppProgressTest, TheWindowShowsOnlyForWorkThatLasts) {
    StartApp();
    struct TStep {
        int AfterMs; // since the previous step
        int Percent;
        bool Shown;
    };
    struct Case {
        const char* Work;
        std::vector<TStep> Steps;
    };
    const std::vector<Case> cases{
        {"done within a moment", {{0, 0, false}, {150, 40, false}, {150, 100, false}}},
        {"lasting", {{0, 0, false}, {300, 20, false}, {300, 40, true}, {300, 60, true}, {300, 100, true}}},
        {"nearly done when the moment is over", {{0, 0, false}, {450, 80, false}, {100, 95, false}}},
        {"not saying how far it is", {{0, 0, false}, {499, 0, false}, {1, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Work);
        for (const TStep& step : c.Steps) {
            Advance(step.AfterMs);
            MainForm->AudioEditor->OnBlockOperation(step.Percent);
            EXPECT_EQ(MainForm->FormProgress->Showing(), step.Shown) << step.Percent << "%";
        }
        MainForm->AudioEditor->OnEndOperation();
        EXPECT_FALSE(MainForm->FormProgress->Showing());
        EXPECT_TRUE(MainForm->Enabled());
    }
}

// Work done within a moment, an effect on the whole document among it, brings no progress window up.
TEST_F(AppProgressTest, QuickWorkShowsNoWindow) {
    StartApp();
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    int shown = 0;
    MainForm->FormProgress->OnShow = TNotifyEvent([&](TObject*) { ++shown; }, this);
    for (const Case& c : LongCommands())
        c.Command();
    TAudioEditor2* editor = MainForm->AudioEditor;
    editor->Position().SetSelection(-1);
    editor->Position().SetSelectionStart(0);
    editor->Position().SetSelectionEnd(editor->Position().GetLength());
    editor->Transform().Amplify(300.0f);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(MainForm->FormProgress->Showing());
    EXPECT_TRUE(MainForm->Enabled());
}

// The preview of an effect dialog offers Cancel while it computes: Cancel stops the preview before it
// plays, the dialog is back to Preview and stays open, and the document is as it was.
TEST_F(AppProgressTest, CancelStopsAnEffectsPreviewAndLeavesTheDocumentAsItWas) {
    // What plays goes to a file (its size limited), as no sound card may be there.
    TEnvironmentGuard env;
    TFileSizeLimit limit{device_tests::kMaxFileBytes};
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", device_tests::TempPath("preview-cancel.raw"));
    // Long enough for the preview's computation to report its work in several steps.
    const std::string longer = Documents + "longer.wav";
    WriteSound(longer, TestPiece(11025, 1, 75.0), 11025, 1, 1);
    StartApp();
    WorkLasts();
    ASSERT_TRUE(MainForm->OpenAudioFile(longer));
    TAudioEditor2& editor = *MainForm->AudioEditor;
    const std::vector<float> before = editor.Document().ReadInterleaved(0, editor.Document().Length());
    bool busy = true, showing = true, stillOpen = false;
    std::string caption;
    Then([&] {
        auto* dialog = dynamic_cast<TEffectForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->ButtonPreview, nullptr);
        CancelWhenTheProgressWindowShows();
        ClickOn(dialog->ButtonPreview);
        for (int i = 0; i < 3; ++i)
            Advance(60); // the dialog's monitor looks again
        busy = MainForm->TransformBusy;
        showing = MainForm->FormProgress->Showing();
        caption = dialog->ButtonPreview->Caption();
        stillOpen = ActiveForm() == dialog;
        dialog->SetModalResult(mrCancel);
    });
    Command(MainForm->ActionEcho);
    EXPECT_EQ(Shown, std::vector<bool>{true}) << "the progress window offered Cancel";
    EXPECT_FALSE(busy);
    EXPECT_FALSE(showing);
    EXPECT_EQ(caption, "&Preview");
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(MainForm->AudioPlayer->Playing());
    EXPECT_EQ(editor.Document().ReadInterleaved(0, editor.Document().Length()), before);
    EXPECT_FALSE(MainForm->Modified());
    EXPECT_TRUE(MainForm->Enabled());
}

TEST_F(AppProgressTest, TheWelcomeWindowWaitsForAnOpenThatRunsWhenItIsDue) {
    CloseWelcomeWindow = false;
    SetProgramEnvironment({ProgramFolder, {}});
    MainForm = StartProgram();
    MainForm->Show();
    Pump();
    // The start's timer is due when the open begins: its progress loop handles the messages.
    Clock->Advance(250);
    bool openWhenWelcomed = false;
    Then([&] {
        openWhenWelcomed = MainForm->DocumentOpen;
        ActiveForm()->SetModalResult(mrCancel);
    });
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    Advance(250);
    EXPECT_TRUE(Steps.empty()) << "the welcome window never came";
    EXPECT_TRUE(openWhenWelcomed) << "the welcome window came inside the open";
}

} // namespace app_test
