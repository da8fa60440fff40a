// A recording on the real window under an X server with a window manager (the ctest olva_app_xvfb_wm runs
// these under xvfb-run with openbox), SDL's disk driver as the input: Escape and Discard, pressed as a
// user presses them, ask before a recording is thrown away; a termination signal keeps the recording on
// the disk, and the start after offers it back.
#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioEditor2.h"
#include "audio/devices/AudioRecord2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Timer.h"
#include "platform/win/Input.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinControl.h"
#include "source/GlobalVars.h"
#include "source/mainform/MainForm.h"
#include "source/recording/InterruptedRecordings.h"
#include "source/recording/RecordControlForm.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/win/XServerProbe.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace app_test {

namespace {

class AppRecordingSdlTest : public AppRealWindowTest {
protected:
    void PumpQueue() override { olva::win::PumpMessages(); }
    // The disk driver's input: a tone at about the pace of real time, longer than any wait here (after
    // it the driver goes on with silence, which is recorded all the same).
    void UseToneInput() {
        const std::string path = Root->Path() + "capture-in.raw";
        std::vector<float> samples(std::size_t(48000) * 2 * 40);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(0.5 * std::sin(2 * M_PI * 440.0 * double(i / 2) / 48000.0));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 4));
        Environment.Set("SDL_AUDIODRIVER", "disk");
        Environment.Set("SDL_DISKAUDIOFILEIN", path);
        Environment.Set("SDL_DISKAUDIOFILE", Root->Path() + "capture-out.raw");
        Environment.Set("SDL_DISKAUDIODELAY", "10");
    }
    void StartActive() {
        ASSERT_TRUE(StartManaged());
        ASSERT_TRUE(Until([&] { return GetActiveWindow() == MainForm->Handle(); }));
    }
    TRecordControlForm* RecordingWindow() const { return dynamic_cast<TRecordControlForm*>(ActiveForm()); }
    // A click of the left button at the middle of a control, where the server shows it.
    void ClickOnServer(TControl* AControl) {
        TCustomForm* form = GetParentForm(AControl);
        SDL_Window* host = presenter.HostOf(form->Handle());
        RECT window{};
        GetWindowRect(form->Handle(), &window);
        const POINT origin = x_probe::RootPosition(host);
        const POINT middle = AControl->ClientToScreen(POINT{AControl->Width() / 2, AControl->Height() / 2});
        Tool("mousemove " + std::to_string(origin.x + middle.x - window.left) + " " +
             std::to_string(origin.y + middle.y - window.top) + " click 1");
    }
    // A push button of the message box up now, by its caption.
    TButton* BoxButton(const std::string& Caption) {
        TCustomForm* box = ActiveForm();
        for (int i = 0; box != nullptr && i < box->ComponentCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(box->Components(i));
                button && button->Caption() == Caption)
                return button;
        return nullptr;
    }
    // The next steps wait until `Done` holds (up to a generous deadline): a key or click sent through
    // the server reaches the program some time after the step that sent it.
    void ThenWaitFor(std::function<bool()> Done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        Then([this, Done = std::move(Done), deadline] { WaitFor(Done, deadline); });
    }
    void WaitFor(const std::function<bool()>& Done, std::chrono::steady_clock::time_point Deadline) {
        if (!Done() && std::chrono::steady_clock::now() < Deadline)
            Steps.push_front([this, Done, Deadline] { WaitFor(Done, Deadline); });
    }
    // A key pressed on the server, left to the window's own loop: this fixture's waits pump the bare
    // queue, which would hand the key to the focused control past the dialog's keys (Escape, Return).
    void KeyToTheLoop(const std::string& Name) { ASSERT_TRUE(x_probe::Run("xdotool key " + Name)) << Name; }
    bool BoxUp() const { return !MessageBoxText(ActiveForm()).empty(); }
    // The recording window records, and has taken some sound.
    void ThenRecording() {
        Then([this] {
            TRecordControlForm* window = RecordingWindow();
            ASSERT_NE(window, nullptr);
            ClickOnServer(window->ButtonRecord);
            ASSERT_TRUE(Until([&] { return window->AudioRecord->FramesCaptured() > 9600; }));
        });
    }
};

// Escape during a recording asks; Return there is Cancel (the default), and the recording goes on. The
// Discard button asks the same; Discard there throws the recording away, and no document is made.
TEST_F(AppRecordingSdlTest, EscapeAndDiscardAskBeforeARecordingIsThrownAway) {
    if (!Running) return;
    UseToneInput();
    ASSERT_NO_FATAL_FAILURE(StartActive());
    bool goesOn = false;
    ThenKey(VK_RETURN); // "New Sample": the default format
    ThenRecording();
    Then([this] { KeyToTheLoop("Escape"); });
    ThenWaitFor([this] { return BoxUp(); });
    ThenReadBox();
    Then([this] { KeyToTheLoop("Return"); }); // Cancel, the default answer
    ThenWaitFor([this] { return !BoxUp(); });
    Then([&] {
        TRecordControlForm* window = RecordingWindow();
        ASSERT_NE(window, nullptr) << "the recording window went";
        const std::int64_t before = window->AudioRecord->FramesCaptured();
        goesOn =
            window->Recording && Until([&] { return window->AudioRecord->FramesCaptured() > before + 9600; });
        ClickOnServer(window->ButtonDiscard);
    });
    ThenWaitFor([this] { return BoxUp(); });
    ThenReadBox();
    Then([this] {
        TButton* discard = BoxButton("&Discard");
        ASSERT_NE(discard, nullptr);
        ClickOnServer(discard);
    });
    MainForm->ActionRecord->Execute();
    const std::string question =
        "Do you want to discard the recording?\r\n\r\nDiscard throws away what was recorded, Keep puts it "
        "into the document, and Cancel goes back to the recording.";
    EXPECT_EQ(BoxTexts, (std::vector<std::string>{question, question}));
    EXPECT_TRUE(goesOn) << "Cancel did not go on recording";
    EXPECT_FALSE(MainForm->DocumentOpen);
    EXPECT_FALSE(std::filesystem::exists(GlobalVars().RecordingFile));
    EXPECT_TRUE(Unanswered.empty()) << Unanswered.front();
}

// SIGTERM in the middle of a recording: no question, the recording stays on the disk whole, and the start
// after (the timer after showing) offers it; Yes puts it into a new document, which asks to be saved, its
// file staying on the disk until it is.
TEST_F(AppRecordingSdlTest, ASignalKeepsTheRecordingAndTheNextStartOffersIt) {
    if (!Running) return;
    UseToneInput();
    ASSERT_NO_FATAL_FAILURE(StartActive());
    std::int64_t captured = 0;
    {
        olva::win::TTerminationSignals signals;
        ThenKey(VK_RETURN);
        ThenRecording();
        Then([&] {
            captured = RecordingWindow()->AudioRecord->FramesCaptured();
            ::raise(SIGTERM);
        });
        MainForm->ActionRecord->Execute();
        EXPECT_EQ(olva::win::TerminationSignal(), SIGTERM);
    }
    Application()->ResumeAfterQuit();
    EXPECT_TRUE(BoxTexts.empty()) << BoxTexts.front();
    const std::vector<std::string> kept = FindInterruptedRecordings(StateFolder);
    ASSERT_EQ(kept.size(), 1u);
    const TDecoded sound = ReadSound(kept[0]);
    EXPECT_GE(std::int64_t(sound.Samples.size() / std::size_t(sound.Channels)), captured);

    // The next start: the timer after showing offers it.
    ThenReadBox();
    ThenKey(VK_RETURN); // Yes
    MainForm->TimerAfterShow->SetEnabled(true);
    ASSERT_TRUE(Until([&] { return !MainForm->TimerAfterShow->Enabled() && ActiveForm() == MainForm; }));
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_NE(BoxTexts[0].find("was interrupted when the program last ended"), std::string::npos)
        << BoxTexts[0];
    EXPECT_TRUE(MainForm->DocumentOpen);
    EXPECT_TRUE(MainForm->Modified());
    EXPECT_EQ(MainForm->AudioEditor->Position().GetLength(),
              std::int64_t(sound.Samples.size()) / sound.Channels);
    EXPECT_EQ(FindInterruptedRecordings(StateFolder).size(), 1u) << "the kept file went before it was saved";
}

// A disk that fills while recording (a real small file system where this process may mount one, a file
// size limit elsewhere) ends the recording with a box that says what was recorded is kept; Record then
// asks before it would replace it, and Escape there (Cancel) leaves it. Keep puts it into a new document.
TEST_F(AppRecordingSdlTest, RecordAfterAFullDiskAsksBeforeReplacingWhatWasKept) {
    if (!Running) return;
    UseToneInput();
    constexpr std::size_t diskBytes = 512 * 1024;
    TSmallFileSystem disk(Root->Path() + "small-disk", diskBytes);
    std::unique_ptr<TFileSizeLimit> limit;
    if (!disk.Mounted()) limit = std::make_unique<TFileSizeLimit>(diskBytes);
    ASSERT_NO_FATAL_FAILURE(StartActive());
    // The folder of kept work, made by the program, on the small disk.
    if (disk.Mounted()) GlobalVars().StateFolder = disk.Folder() + "/OLVA/";
    std::int64_t kept = -1;
    std::string recordingFile;
    ThenKey(VK_RETURN); // "New Sample": the default format
    ThenRecording();
    ThenWaitFor([this] { return BoxUp(); }); // the disk filled
    ThenReadBox();
    Then([this] { KeyToTheLoop("Return"); });
    ThenWaitFor([this] { return !BoxUp(); });
    Then([&] {
        limit.reset();
        TRecordControlForm* window = RecordingWindow();
        ASSERT_NE(window, nullptr);
        recordingFile = GlobalVars().RecordingFile;
        kept = std::int64_t(ReadSound(recordingFile).Samples.size());
        ClickOnServer(window->ButtonRecord);
    });
    ThenWaitFor([this] { return BoxUp(); });
    ThenReadBox();
    Then([this] { KeyToTheLoop("Escape"); }); // Cancel
    ThenWaitFor([this] { return !BoxUp(); });
    Then([&] {
        TRecordControlForm* window = RecordingWindow();
        ASSERT_NE(window, nullptr) << "the recording window went";
        EXPECT_FALSE(window->Recording);
        EXPECT_EQ(std::int64_t(ReadSound(recordingFile).Samples.size()), kept) << "what was kept changed";
        ClickOnServer(window->ButtonKeep);
    });
    MainForm->ActionRecord->Execute();
    ASSERT_EQ(BoxTexts.size(), 2u);
    EXPECT_NE(BoxTexts[0].find("The recording has ended; what was recorded until then is kept."),
              std::string::npos)
        << BoxTexts[0];
    EXPECT_EQ(
        BoxTexts[1].rfind("The recording that ended is still here, and recording again would replace it.", 0),
        0u)
        << BoxTexts[1];
    ASSERT_GT(kept, 0);
    EXPECT_TRUE(MainForm->DocumentOpen);
    EXPECT_EQ(MainForm->AudioEditor->Position().GetLength() * 2, kept);
    EXPECT_TRUE(Unanswered.empty()) << Unanswered.front();
}

} // namespace

} // namespace app_test
