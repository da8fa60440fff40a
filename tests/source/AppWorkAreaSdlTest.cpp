// The first start's window on a laptop's desktop, on a real SDL2 window under an X server with a window
// manager (the ctest olva_app_workarea_xvfb_wm runs these on a 1366 x 768 screen; skipped without a display,
// a manager or xrdb): at 125 % announced through the X resources, with a 40-pixel panel along the screen's
// foot that reserves its strip, the main window is centred and sized on the work area the manager
// announces, never reaching under the panel. Its picture lands under
// build/test-output/app/workarea/first-start-1366x768-125.png for the eye.
#include "tests/source/AppRealWindowTest.h"

#include "platform/rtl/Numerics.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/DesktopDensity.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "source/mainform/MainForm.h"
#include "tests/support/DesktopDensitySource.h"
#include "tests/win/XServerProbe.h"

#include <memory>
#include <string>

namespace app_test {

namespace {

constexpr int PanelHeight = 40;

} // namespace

class AppWorkAreaSdlTest : public AppRealWindowTest {
protected:
    void SetUp() override {
        std::string missing;
        Source = TDesktopDensitySource::Make(TDensityAnnouncement::Resources, 120, missing);
        if (Source == nullptr) GTEST_SKIP() << missing;
        ASSERT_TRUE(Source->SeenAs(120)) << "the announcement did not come";
        // The panel is on the desktop before the program starts, as a task bar is.
        Panel = x_probe::BottomPanel(PanelHeight);
        if (!Panel) GTEST_SKIP() << "no window manager took the panel's strip off its work area";
        olva::win::TDesktopDensity density;
        olva::win::SetScreenDensity(density.Read());
        AppRealWindowTest::SetUp();
    }
    void TearDown() override {
        if (Source != nullptr && Panel) AppRealWindowTest::TearDown();
        x_probe::BottomPanel(0);
        olva::win::SetScreenDensity(96);
        Source.reset();
    }

    std::unique_ptr<TDesktopDensitySource> Source;
    bool Panel = false;
};

TEST_F(AppWorkAreaSdlTest, TheFirstStartsWindowIsCentredOnTheWorkAreaAboveThePanel) {
    if (!Running || !StartManaged()) return;
    const RECT screen{0, 0, Screen()->Width(), Screen()->Height()};
    const RECT work = Screen()->WorkAreaRect();
    // The program sees the work area the manager announces: the screen less the panel's strip.
    EXPECT_EQ(work.bottom, screen.bottom - PanelHeight);
    const RECT announced = x_probe::ManagerWorkArea();
    EXPECT_EQ(work.top, announced.top);
    EXPECT_EQ(work.bottom, announced.bottom);
    EXPECT_EQ(Screen()->PixelsPerInch(), 120);
    Quiet();
    // 900 x 560 at 96 dpi grown to 125 %, centred on the work area.
    EXPECT_NEAR(MainForm->Width(), MulDiv(900, 120, 96), 2);
    EXPECT_NEAR(MainForm->Height(), MulDiv(560, 120, 96), 2);
    EXPECT_NEAR(MainForm->Left(), work.left + (work.right - work.left - MainForm->Width()) / 2, 1);
    EXPECT_NEAR(MainForm->Top(), work.top + (work.bottom - work.top - MainForm->Height()) / 2, 1);
    EXPECT_LE(MainForm->Top() + MainForm->Height(), work.bottom) << "the window reaches under the panel";
    // Where the server really shows it: above the panel too.
    const POINT shown = x_probe::RootPosition(HostOf(MainForm));
    EXPECT_GE(shown.y, work.top);
    EXPECT_LE(shown.y + MainForm->Height(), work.bottom);
    EXPECT_TRUE(
        olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("workarea/first-start-1366x768-125")));
}

} // namespace app_test
