// Message boxes on a real SDL2 window under an X server with a window manager (the ctest olva_app_xvfb_wm
// runs these under xvfb-run with openbox; skipped without a display or a manager): the box stands
// centred on the main window where the manager puts it, not on the screen, with a 900 x 560 window at
// the screen's top left as with one in the middle.
#include "tests/source/AppTestSupport.h"

#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "tests/support/RealWindowTestSupport.h"
#include "tests/win/XServerProbe.h"

#include <SDL.h>

#include <cstdlib>

namespace app_test {

class AppBoxPlacementSdlTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (!real_window::StartOrSkip(presenter)) return;
        StartApp();
        if (!real_window::AwaitWindowManager([&] { return presenter.HostOf(MainForm->Handle()); }, Tick()))
            return;
        ASSERT_TRUE(
            real_window::Until([&] { return GetActiveWindow() == MainForm->Handle(); }, 5000, Tick()));
    }
    void TearDown() override {
        AppTest::TearDown();
        presenter.Stop();
    }
    real_window::TTick Tick() {
        return [this] { Clock->Advance(10); };
    }
    // The host's frame on the X server: where the manager shows it.
    RECT HostFrame(HWND Window) {
        SDL_Window* host = presenter.HostOf(Window);
        const POINT at = x_probe::RootPosition(host);
        RECT frame{};
        GetWindowRect(Window, &frame);
        return RECT{at.x, at.y, at.x + (frame.right - frame.left), at.y + (frame.bottom - frame.top)};
    }

    olva::win::TSdlPresenter presenter;
};

TEST_F(AppBoxPlacementSdlTest, TheBoxStandsCentredOnTheMainWindow) {
    for (const RECT window : {RECT{0, 0, 900, 560}, RECT{300, 200, 1100, 700}}) {
        SetWindowPos(MainForm->Handle(), nullptr, window.left, window.top, window.right - window.left,
                     window.bottom - window.top, SWP_NOZORDER);
        ASSERT_TRUE(real_window::Until(
            [&] {
                const RECT host = HostFrame(MainForm->Handle());
                return host.left == window.left && host.top == window.top;
            },
            5000, Tick()));
        MainForm->SetModified(true);
        RECT box{}, main{};
        Then([&] {
            TCustomForm* form = ActiveForm();
            ASSERT_FALSE(MessageBoxText(form).empty());
            ASSERT_TRUE(real_window::Until([&] { return presenter.HostOf(form->Handle()) != nullptr; }, 5000,
                                           Tick()));
            real_window::Settle(300, Tick());
            box = HostFrame(form->Handle());
            main = HostFrame(MainForm->Handle());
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

} // namespace app_test
