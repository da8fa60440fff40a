// The main window on a real SDL2 window under an X server with a window manager (the ctest
// olva_app_xvfb_wm runs these under xvfb-run with openbox); skipped without a display or a manager.
// Keys come from xdotool, so they travel the way a person's do.
#include "tests/source/AppTestSupport.h"

#include "platform/win/SdlPresenter.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/support/RealWindowTestSupport.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/Bar.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"

#include <filesystem>
#include <string>

namespace app_test {

class AppRibbonSdlTest : public AppTest {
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
        if (MainForm != nullptr) BarNavigationController()->EndKeyboardHandling();
        AppTest::TearDown();
        presenter.Stop();
    }
    // The program's clock keeps up with the real one while the tests wait.
    real_window::TTick Tick() {
        return [this] { Clock->Advance(10); };
    }
    bool Until(const std::function<bool()>& ADone) { return real_window::Until(ADone, 5000, Tick()); }
    void Key(const std::string& AName) { real_window::Tool("key " + AName, Tick()); }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    TovRibbonGroupBarControl* Group(const std::string& AToolbar) {
        return dynamic_cast<TovRibbonGroupBarControl*>(Bars().Toolbar(AToolbar)->GetControl());
    }
    TovBarAccessibilityHelper* Selected() { return BarNavigationController()->GetSelectedObject(); }
    // The screen as the X server shows it, below build/test-output/app/ribbon.
    void Picture(const std::string& AName) {
        real_window::Settle(300, Tick());
        x_probe::Run("import -window root " + PicturePath("ribbon/sdl-" + AName));
    }

    olva::win::TSdlPresenter presenter;
};

TEST_F(AppRibbonSdlTest, EscapeFromTheCollapsedZoomGroupKeepsItSelectedAndLeftGoesOn) {
    // So narrow that Home's last group, Zoom, shows as one button.
    SetWindowPos(MainForm->Handle(), nullptr, 40, 40, 430, 600, SWP_NOZORDER);
    ASSERT_TRUE(Until([&] {
        RECT r{};
        GetWindowRect(MainForm->Handle(), &r);
        return r.right - r.left == 430;
    }));
    TovRibbonGroupBarControl* zoom = Group("BarManagerBarZoom");
    TovRibbonGroupBarControl* view = Group("BarManagerBarView");
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until([&] { return zoom->IsCollapsed(); }));
    TovBarAccessibilityHelper* zoomHelper = ovBarControlHelper(zoom);

    Key("F10");
    Key("Down");
    for (int i = 0; i < 18; ++i)
        Key("Right");
    ASSERT_TRUE(Until([&] { return Selected() == zoomHelper; })) << "Right x 18 reaches the Zoom group";
    Picture("zoom-selected");
    Key("Return");
    ASSERT_TRUE(Until([&] { return zoom->QuickPopup() != nullptr; })) << "Enter opens the group";
    TovBarPopupControl* popup = zoom->QuickPopup();
    EXPECT_TRUE(Until([&] { return Selected() == ovBarControlHelper(popup)->FirstSelectableObject(); }));
    Picture("zoom-open");
    Key("Escape");
    EXPECT_TRUE(Until([&] { return zoom->QuickPopup() == nullptr; })) << "Escape closes it";
    EXPECT_TRUE(Until([&] { return Selected() == zoomHelper; })) << "the group stays selected";
    EXPECT_EQ(zoom->GetMarkState(), 1) << "and is drawn so";
    Picture("zoom-after-escape");
    Key("Left");
    TovBarAccessibilityHelper* viewHelper = ovBarControlHelper(view);
    EXPECT_TRUE(Until([&] {
        TovBarAccessibilityHelper* selected = Selected();
        return selected != nullptr && (selected == viewHelper || selected->BarParent() == viewHelper);
    })) << "Left moves to the View group";
    Picture("view-after-left");
}

} // namespace app_test
