// The name dialogs on a real SDL2 window under an X server with a window manager (the ctest
// olva_app_xvfb_wm runs these under xvfb-run with openbox); skipped without a display or a manager. The
// keys come from xdotool as a person's do: Ctrl+B and Ctrl+R open their name dialog with the proposed name
// selected, so that the name typed at once replaces it.
#include "tests/source/AppTestSupport.h"

#include "audio/AudioEditor2.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "tests/support/RealWindowTestSupport.h"
#include "tests/win/XServerProbe.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace app_test {

class AppFieldsSdlTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Running = real_window::StartOrSkip(presenter);
    }
    void TearDown() override {
        AppTest::TearDown();
        presenter.Stop();
    }
    // The program started and its main window managed and active for the program and the manager.
    bool Start() {
        if (!Running) return false;
        StartApp();
        if (!real_window::AwaitWindowManager([&] { return HostOf(MainForm); },
                                             [this] { Clock->Advance(10); }))
            return false;
        return Until([&] {
            return x_probe::ActiveWindow(HostOf(MainForm)) == x_probe::XWindowOf(HostOf(MainForm)) &&
                   GetActiveWindow() == MainForm->Handle();
        });
    }
    // Pumps as the program's loop does until ADone holds, in real time.
    bool Until(const std::function<bool()>& ADone, int ATimeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
        for (;;) {
            Application()->ProcessMessages();
            if (ADone()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Clock->Advance(10);
        }
    }
    void Settle(int AMs = 300) {
        Until([] { return false; }, AMs);
    }
    void Tool(const std::string& AArguments) {
        ASSERT_TRUE(x_probe::Run("xdotool " + AArguments)) << AArguments;
        Settle(150);
    }
    SDL_Window* HostOf(TCustomForm* AForm) {
        return AForm != nullptr ? presenter.HostOf(AForm->Handle()) : nullptr;
    }

    olva::win::TSdlPresenter presenter;
    bool Running = false;
};

TEST_F(AppFieldsSdlTest, TheNameTypedIntoANameDialogReplacesTheProposal) {
    if (!Start()) return;
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    Settle(300);
    struct TCase {
        const char* Keys; // as xdotool names them
        const char* Typed;
        std::function<void()> Before;
    };
    const std::vector<TCase> cases{
        {"ctrl+b", "Start", {}},
        {"ctrl+r", "Chorus",
         [&] {
             TAudioEditor2Position& position = MainForm->AudioEditor->Position();
             position.SetSelection(-1);
             position.SetSelectionStart(2205);
             position.SetSelectionEnd(4410);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        if (c.Before) {
            ASSERT_NO_FATAL_FAILURE(c.Before());
        }
        std::string shown, typedOver;
        bool wholeSelected = false;
        Then([&] {
            auto* edit = dynamic_cast<TEdit*>(Screen()->ActiveControl());
            ASSERT_NE(edit, nullptr);
            shown = edit->Text();
            wholeSelected = edit->SelStart() == 0 && edit->SelLength() == static_cast<int>(shown.size());
            Tool(std::string("type ") + c.Typed);
            typedOver = edit->Text();
            Tool("key Escape");
        });
        Tool(std::string("key ") + c.Keys);
        EXPECT_FALSE(shown.empty());
        EXPECT_TRUE(wholeSelected) << shown;
        EXPECT_EQ(typedOver, c.Typed);
    }
    EXPECT_TRUE(Unanswered.empty());
}

} // namespace app_test
