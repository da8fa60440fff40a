// Message boxes on a real SDL2 window under an X server with a window manager (the ctest olva_app_xvfb_wm
// runs these under xvfb-run with openbox; skipped without a display or a manager): the box stands
// centred on the main window where the manager puts it, not on the screen, with a 900 x 560 window at
// the screen's top left as with one in the middle.
#include "tests/source/AppRealWindowTest.h"

#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "tests/win/XServerProbe.h"

#include <SDL.h>

#include <cstdlib>

namespace app_test {

class AppBoxPlacementSdlTest : public AppRealWindowTest {
protected:
    void SetUp() override {
        AppRealWindowTest::SetUp();
        if (!Running || !StartManaged()) return;
        ASSERT_TRUE(Until([&] { return GetActiveWindow() == MainForm->Handle(); }));
    }
    // The waits pump the bare queue, not the program's loop: some run inside the box's own.
    void PumpQueue() override { olva::win::PumpMessages(); }
    // The host's frame on the X server: where the manager shows it.
    RECT HostFrame(HWND Window) {
        SDL_Window* host = presenter.HostOf(Window);
        const POINT at = x_probe::RootPosition(host);
        RECT frame{};
        GetWindowRect(Window, &frame);
        return RECT{at.x, at.y, at.x + (frame.right - frame.left), at.y + (frame.bottom - frame.top)};
    }
};

TEST_F(AppBoxPlacementSdlTest, TheBoxStandsCentredOnTheMainWindow) {
    for (const RECT window : {RECT{0, 0, 900, 560}, RECT{300, 200, 1100, 700}}) {
        SetWindowPos(MainForm->Handle(), nullptr, window.left, window.top, window.right - window.left,
                     window.bottom - window.top, SWP_NOZORDER);
        ASSERT_TRUE(Until([&] {
            const RECT host = HostFrame(MainForm->Handle());
            return host.left == window.left && host.top == window.top;
        }));
        MainForm->SetModified(true);
        RECT box{}, main{};
        Then([&] {
            TCustomForm* form = ActiveForm();
            ASSERT_FALSE(MessageBoxText(form).empty());
            ASSERT_TRUE(Until([&] { return presenter.HostOf(form->Handle()) != nullptr; }));
            // The manager maps the box where it likes first; then it stands where the program put it.
            Until([&] {
                box = HostFrame(form->Handle());
                main = HostFrame(MainForm->Handle());
                return std::abs((box.left + box.right) / 2 - (main.left + main.right) / 2) <= 2 &&
                       std::abs((box.top + box.bottom) / 2 - (main.top + main.bottom) / 2) <= 2;
            });
            Quiet();
            x_probe::Run("import -window root " +
                         PicturePath("box-on-main-window-" + std::to_string(window.left)));
        });
        ThenKey(VK_ESCAPE);
        CloseMainWindow();
        EXPECT_TRUE(MainForm->Visible()) << "Cancel keeps the program running";
        MainForm->SetModified(false);
        const int boxX = (box.left + box.right) / 2, boxY = (box.top + box.bottom) / 2;
        const int mainX = (main.left + main.right) / 2, mainY = (main.top + main.bottom) / 2;
        EXPECT_LE(std::abs(boxX - mainX), 2) << "window at " << window.left;
        EXPECT_LE(std::abs(boxY - mainY), 2) << "window at " << window.left;
        EXPECT_GE(box.left, main.left) << "the box lies on its window";
        EXPECT_LE(box.right, main.right);
    }
}

class AppLongNameBoxSdlTest : public AppRealWindowTest {
protected:
    void PumpQueue() override { olva::win::PumpMessages(); }
};

// The program started with a file of 5,000 characters that is not there: the box that says so stands
// wholly on the screen and shows why (the name loses its middle, the reason shows whole), on the server
// as in the program.
TEST_F(AppLongNameBoxSdlTest, ABoxWithAFiveThousandCharacterNameShowsItsReason) {
    if (!Running) return;
    const std::string name = Documents + std::string(5000, 'x') + "/Concert take 12.wav";
    const std::string reason = "\nFile not found.\nCheck the file name and try again.";
    std::string shown, whole;
    RECT box{}, work{};
    Then([&] {
        TCustomForm* form = ActiveForm();
        ASSERT_NE(form, nullptr);
        whole = MessageBoxText(form);
        shown = MessageBoxShownText(form);
        ASSERT_TRUE(
            real_window::AwaitWindowManager([&] { return presenter.HostOf(form->Handle()); }, Tick()));
        SDL_Window* host = presenter.HostOf(form->Handle());
        EXPECT_TRUE(Until([&] { return x_probe::Viewable(host); }));
        Quiet();
        const POINT at = x_probe::RootPosition(host);
        GetWindowRect(form->Handle(), &box);
        OffsetRect(&box, at.x - box.left, at.y - box.top);
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        x_probe::Run("import -window root " + PicturePath("box-with-a-five-thousand-character-name"));
        EXPECT_TRUE(x_probe::Run("xdotool key Return"));
    });
    StartApp({name});
    ASSERT_FALSE(whole.empty()) << "no box came up";
    EXPECT_EQ(whole, name + reason) << "Ctrl+C copies all of it";
    ASSERT_GT(shown.size(), reason.size());
    EXPECT_EQ(shown.substr(shown.size() - reason.size() - 19), "Concert take 12.wav" + reason);
    EXPECT_EQ(shown.substr(0, 20), name.substr(0, 20)) << "the name's start";
    EXPECT_NE(shown.find("..."), std::string::npos);
    EXPECT_TRUE(box.left >= work.left && box.top >= work.top && box.right <= work.right &&
                box.bottom <= work.bottom)
        << "the box is not wholly on the screen";
}

} // namespace app_test
