// The roads of the user on a real SDL2 window under an X server with a window manager (the ctest
// olva_app_xvfb_wm runs these under xvfb-run with openbox); skipped without a display or a manager. Keys
// and clicks come from xdotool, so they travel the way a person's do: the keyboard shortcut editor takes
// keys pressed alone as pressed, and Record without an input device says why at each press.
#include "tests/source/AppRealWindowTest.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListView.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinControl.h"
#include "skin/framed/FrHotKeyEdit.h"
#include "source/ShortcutCommands.h"
#include "source/favorites/ShortcutForm.h"
#include "source/mainform/MainForm.h"
#include "source/recording/RecordControlForm.h"
#include "tests/win/XServerProbe.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace app_test {

class AppRoadsSdlTest : public AppRealWindowTest {
protected:
    // The waits pump the bare queue: keys go to the focused window, not through the program's shortcuts.
    void PumpQueue() override { olva::win::PumpMessages(); }
    // The program shown and active on the real window.
    void StartActive() {
        ASSERT_TRUE(StartManaged());
        ASSERT_TRUE(Until([&] { return GetActiveWindow() == MainForm->Handle(); }));
    }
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
};

// F7, F8 and F2 pressed alone in the key field are F7, F8 and F2 (the program's own Rewind is a plain
// F7); Delete alone is a key too, Escape with Shift is Shift+Esc (alone it closes the dialog), Ctrl
// with F7 is Ctrl+F7, and Alt with a letter is that key, not an accelerator of the dialog.
TEST_F(AppRoadsSdlTest, KeyboardShortcutsTakesKeysPressedAloneAsPressed) {
    ASSERT_NO_FATAL_FAILURE(StartActive());
    const int row = ShortcutCommandIndex("ActionSelectAll");
    struct TPress {
        const char* Keys; // as xdotool names them
        const char* Shown;
    };
    const std::vector<TPress> presses{{"F7", "F7"},
                                      {"F8", "F8"},
                                      {"F2", "F2"},
                                      {"Delete", "Del"},
                                      {"shift+Escape", "Shift+Esc"},
                                      {"ctrl+F7", "Ctrl+F7"},
                                      {"alt+n", "Alt+N"},
                                      {"alt+shift+n", "Shift+Alt+N"}};
    std::vector<std::string> recorded;
    bool stayedOpen = true;
    std::size_t next = 0;
    int looks = 0;
    WhenInputWaits([&] {
        auto* editor = dynamic_cast<TFormShortCut*>(ActiveForm());
        if (editor == nullptr) return false;
        if (++looks < 20) return false;
        if (looks == 20) {
            editor->ShortCutListView->SetSelected(editor->ShortCutListView->Items()->Item(row));
            editor->HotKey->SetFocus();
            return false;
        }
        const std::string now = editor->RowTexts()[std::size_t(row)];
        if (next > 0 && now != presses[next - 1].Shown && looks < 20000) return false;
        if (next > 0) recorded.push_back(now);
        stayedOpen = stayedOpen && ActiveForm() == editor;
        if (next < presses.size()) {
            Key(presses[next++].Keys);
            return false;
        }
        editor->SetModalResult(mrCancel);
        return true;
    });
    MainForm->EditShortcuts();
    std::vector<std::string> wanted;
    for (const TPress& press : presses)
        wanted.emplace_back(press.Shown);
    EXPECT_EQ(recorded, wanted);
    EXPECT_TRUE(stayedOpen) << "a key closed the editor";
}

// No input device: the program says so when the recording window opens, once; a click from the server on
// its disabled Record button neither says it again nor records.
TEST_F(AppRoadsSdlTest, RecordWithoutAnInputDeviceSaysWhyOnce) {
    if (!Running) return;
    Environment.Set("SDL_AUDIODRIVER", "no-such-driver");
    ASSERT_NO_FATAL_FAILURE(StartActive());
    bool recording = false, recordEnabled = true;
    ThenKey(VK_RETURN); // "New Sample": the default format
    ThenReadBox();
    ThenKey(VK_RETURN);
    Then([&] {
        auto* window = dynamic_cast<TRecordControlForm*>(ActiveForm());
        ASSERT_NE(window, nullptr);
        recordEnabled = window->ButtonRecord->Enabled();
        ClickOnServer(window->ButtonRecord);
    });
    Then([&] {
        auto* window = dynamic_cast<TRecordControlForm*>(ActiveForm());
        ASSERT_NE(window, nullptr);
        recording = window->Recording;
        window->SetModalResult(mrCancel);
    });
    MainForm->ActionRecord->Execute();
    const std::string noLine = "No Line In detected. Please check the audio device.";
    EXPECT_EQ(BoxTexts, (std::vector<std::string>{noLine}));
    EXPECT_FALSE(recordEnabled);
    EXPECT_FALSE(recording);
    EXPECT_FALSE(MainForm->DocumentOpen);
    EXPECT_TRUE(Unanswered.empty());
}

} // namespace app_test
