// A pop-up open while the desktop announces another density (the ctest olva_app_density_xvfb_wm runs these
// on a 3840 x 2160 screen with a window manager): the waveform's menu, the application menu and a ribbon
// button's drop-down, each laid out at the old density, close with the change rather than stay up in the
// old font and size among a window laid out at the new one, as the class library's menus and hints do;
// opened again, each is the size the same pop-up has in a program started at the new density. Pictures of
// the screen with each opened again under build/test-output/app/density.
#include "tests/source/AppDensityStartTest.h"

#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/source/RibbonGeometry.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

namespace app_test {

class AppDensityPopupsSdlTest : public AppDensityStartTest,
                                public ::testing::WithParamInterface<TDensityChange> {
protected:
    int StartDpi() const override { return FStartDpi; }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }

    struct TPopupRoad {
        std::string Name;
        // Opens the pop-up as the user does; returns once it has closed again.
        std::function<void()> Open;
    };
    std::vector<TPopupRoad> Roads() {
        return {
            {"waveform-menu",
             [this] {
                 POINT middle{MainForm->AudioEditor->Width() / 3, MainForm->AudioEditor->Height() / 3};
                 ClientToScreen(MainForm->AudioEditor->Handle(), &middle);
                 Bars().PopupMenu(EditingPopupMenu)->Popup(middle.x, middle.y);
             }},
            {"application-menu", [this] { Bars().RibbonControl()->ShowApplicationMenu(); }},
            {"select-drop-down", [this] { ClickSelectArrow(); }},
        };
    }
    // The arrow under the caption of the Home tab's Select button clicked where the server shows it.
    void ClickSelectArrow() {
        TovCustomRibbon* ribbon = Bars().RibbonControl();
        RECT button{};
        for (const TRibbonGroupPlace& group : ReadRibbonGeometry(ribbon).Groups)
            for (const TRibbonItemPlace& item : group.Items)
                if (item.Caption == "&Select") button = item.Bounds;
        ASSERT_FALSE(IsRectEmpty(&button)) << "no Select button on the tab shown";
        POINT arrow{(button.left + button.right) / 2, button.bottom - 4};
        ClientToScreen(ribbon->Handle(), &arrow);
        // The manager holds the maximized host over the window's client area, its frame beyond the screen.
        POINT client{0, 0};
        ClientToScreen(MainForm->Handle(), &client);
        const POINT origin = x_probe::RootPosition(HostOf(MainForm));
        Tool("mousemove " + std::to_string(origin.x + arrow.x - client.x) + " " +
             std::to_string(origin.y + arrow.y - client.y));
        Tool("click 1");
    }
    // The open pop-up's window: the bar chain's innermost pop-up while one is shown.
    static HWND OpenPopup() {
        TCustomovBarControl* bar = ovBarActiveBarControl();
        return bar != nullptr && bar->IsPopup() && bar->Handle() != nullptr &&
                       ::IsWindowVisible(bar->Handle())
                   ? bar->Handle()
                   : nullptr;
    }
    static void Escape() {
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
    }
    // The pop-up's size once it is open, then closed with Escape; a picture of the screen with it.
    std::string SizeOpened(const TPopupRoad& ARoad, const std::string& APicture) {
        std::string size;
        WhenInputWaits([&] {
            const HWND popup = OpenPopup();
            if (popup == nullptr) return false;
            RECT r{};
            GetWindowRect(popup, &r);
            size = std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
            x_probe::Run("import -window root " + PicturePath("density/" + APicture));
            Escape();
            return true;
        });
        ARoad.Open();
        EXPECT_TRUE(Until([&] { return !size.empty() && OpenPopup() == nullptr; })) << ARoad.Name;
        EXPECT_TRUE(Quiet());
        return size;
    }
    // A second of tone open, so that the commands of the pop-ups are there to use.
    void OpenATone() {
        const std::string wav = Documents + "tone.wav";
        WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
        ASSERT_TRUE(MainForm->OpenAudioFile(wav));
        ASSERT_TRUE(Quiet());
        Pump();
    }

    int FStartDpi = GetParam().To;
};

TEST_P(AppDensityPopupsSdlTest, APopupOpenThroughTheChangeClosesAndOpensAgainAsAtAStartAtTheDensity) {
    const int from = GetParam().From, to = GetParam().To;
    if (!Running || !StartManaged()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    ASSERT_TRUE(Maximize());
    const std::string at = std::to_string(to);
    std::map<std::string, std::string> started;
    for (const TPopupRoad& road : Roads())
        started[road.Name] = SizeOpened(road, "popup-" + road.Name + "-started-at-" + at);

    // The program again, started at the other density; each pop-up open when this one is announced.
    TearDown();
    FStartDpi = from;
    SetUp();
    if (!Running || !StartManaged()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    ASSERT_TRUE(Maximize());
    for (const TPopupRoad& road : Roads()) {
        SCOPED_TRACE(road.Name);
        bool openAfterTheChange = false;
        WhenInputWaits([&] {
            if (OpenPopup() == nullptr) return false;
            Source->Announce(to);
            return true;
        });
        WhenInputWaits([&] {
            if (MainForm->PixelsPerInch() != to) return false;
            // What is still open then goes by the keys, so that the test ends on the fault.
            openAfterTheChange = OpenPopup() != nullptr;
            if (openAfterTheChange) Escape();
            return true;
        });
        road.Open();
        ASSERT_TRUE(Until([&] { return MainForm->PixelsPerInch() == to && OpenPopup() == nullptr; }));
        ASSERT_TRUE(Quiet());
        EXPECT_FALSE(openAfterTheChange) << "the pop-up laid out at " << from << " dpi stayed up at " << to;
        EXPECT_EQ(SizeOpened(road, "popup-" + road.Name + "-after-" + std::to_string(from) + "-to-" + at),
                  started[road.Name])
            << "opened after " << from << " -> " << to << " dpi (left) and started at " << to << " (right)";
        // Back at the first density for the next pop-up.
        ASSERT_TRUE(ChangeDensity(from));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, AppDensityPopupsSdlTest,
                         ::testing::Values(TDensityChange{96, 192}, TDensityChange{192, 96}),
                         DensityChangeName);

} // namespace app_test
