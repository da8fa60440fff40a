// The main window on a real SDL2 window under an X server with a window manager (the ctest
// olva_app_xvfb_wm runs these under xvfb-run with openbox); skipped without a display or a manager.
// Keys come from xdotool, so they travel the way a person's do.
#include "audio/AudioEditor2.h"
#include "tests/source/AppRealWindowTest.h"

#include "platform/gdi/PngReader.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/skins/RibbonSkinsManager.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace app_test {

class AppRibbonSdlTest : public AppRealWindowTest {
protected:
    void SetUp() override {
        AppRealWindowTest::SetUp();
        if (!Running || !StartManaged()) return;
        ASSERT_TRUE(Until([&] { return GetActiveWindow() == MainForm->Handle(); }));
    }
    void TearDown() override {
        if (MainForm != nullptr) BarNavigationController()->EndKeyboardHandling();
        AppRealWindowTest::TearDown();
    }
    // The waits pump the bare queue: keys go to the focused window, not through the program's shortcuts.
    void PumpQueue() override { olva::win::PumpMessages(); }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    TovRibbonGroupBarControl* Group(const std::string& AToolbar) {
        return dynamic_cast<TovRibbonGroupBarControl*>(Bars().Toolbar(AToolbar)->GetControl());
    }
    TovBarAccessibilityHelper* Selected() { return BarNavigationController()->GetSelectedObject(); }
    // The screen as the X server shows it, below build/test-output/app/ribbon.
    void Picture(const std::string& AName) {
        Quiet();
        x_probe::Run("import -window root " + PicturePath("ribbon/sdl-" + AName));
    }

    // A second of tone, open and settled, and the commands following the open document (the loop's idle
    // sweep).
    void OpenATone() {
        const std::string wav = Documents + "tone.wav";
        WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
        ASSERT_TRUE(MainForm->OpenAudioFile(wav));
        Quiet();
        Pump();
        // The keys a test sends next go where the focus is: on a loaded machine the manager may still be
        // handing it back from a window of the open.
        ASSERT_TRUE(MainWindowHoldsTheFocus()) << "the main window never took the focus back";
    }
};

TEST_F(AppRibbonSdlTest, EscapeFromTheCollapsedZoomGroupKeepsItSelectedAndLeftGoesOn) {
    // Home's last group, Zoom, shows as one button (as on a narrow screen; the window itself keeps the
    // width its bottom bar needs).
    TovRibbonTab* home = Bars().Tab("Home");
    for (int g = 0; g < home->Groups()->Count(); ++g)
        if (home->Groups()->Items(g)->ToolBar() == Bars().Toolbar("BarManagerBarZoom"))
            home->Groups()->Items(g)->SetRestriction(rtgrNoExpand);
    SetWindowPos(MainForm->Handle(), nullptr, 40, 40, 760, 600, SWP_NOZORDER);
    ASSERT_TRUE(Until([&] {
        RECT r{};
        GetWindowRect(MainForm->Handle(), &r);
        return r.right - r.left == 760;
    }));
    TovRibbonGroupBarControl* zoom = Group("BarManagerBarZoom");
    TovRibbonGroupBarControl* view = Group("BarManagerBarView");
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until([&] { return zoom->IsCollapsed(); }));
    TovBarAccessibilityHelper* zoomHelper = ovBarControlHelper(zoom);

    Key("F10");
    Key("Down");
    for (int i = 0; i < 60 && Selected() != zoomHelper; ++i)
        Key("Right");
    ASSERT_TRUE(Until([&] { return Selected() == zoomHelper; })) << "Right reaches the Zoom group";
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

// The window moved by another client, the first move too: the waveform's menu opens where the right
// click was, and a drag of the window's own caption moves it by the drag from there.
TEST_F(AppRibbonSdlTest, AfterAMoveByAnotherClientMenusOpenAtTheClickAndTheCaptionDragsFromThere) {
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    SDL_Window* host = presenter.HostOf(MainForm->Handle());
    const std::string id = std::to_string(x_probe::XWindowOf(host));
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + id + " -e 0,0,0,-1,-1"));
    ASSERT_TRUE(
        Until([&] { return x_probe::RootPosition(host).x == 0 && x_probe::RootPosition(host).y == 0; }));
    RECT window{};
    EXPECT_TRUE(Until([&] {
        GetWindowRect(MainForm->Handle(), &window);
        return window.left == 0 && window.top == 0;
    })) << "the window follows its host";
    Quiet();
    GetWindowRect(MainForm->Handle(), &window);

    // A right click in the middle of the waveform, where the server shows it.
    const POINT origin = x_probe::RootPosition(host);
    POINT middle{MainForm->AudioEditor->Width() / 2, MainForm->AudioEditor->Height() / 2};
    ClientToScreen(MainForm->AudioEditor->Handle(), &middle);
    const POINT click{origin.x + (middle.x - window.left), origin.y + (middle.y - window.top)};
    TovBarCustomPopupMenu* menu = Bars().PopupMenu(EditingPopupMenu);
    ASSERT_NE(menu, nullptr);
    POINT opened{-1000, -1000};
    WhenInputWaits([&] {
        TovBarSubMenuControl* control = menu->GetSubMenuControl();
        if (control == nullptr || presenter.HostOf(control->Handle()) == nullptr) return false;
        opened = x_probe::RootPosition(presenter.HostOf(control->Handle()));
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
        return true;
    });
    Tool("mousemove " + std::to_string(click.x) + " " + std::to_string(click.y));
    Tool("click 3");
    EXPECT_TRUE(Until([&] { return opened.x != -1000; })) << "the menu did not open";
    Picture("menu-after-outside-move");
    EXPECT_LE(std::abs(opened.x - click.x), 4) << opened.x << " for a click at " << click.x;
    EXPECT_LE(std::abs(opened.y - click.y), 4) << opened.y << " for a click at " << click.y;

    // The caption dragged by 200, 200 (a point of the title between the quick access toolbar and the
    // caption buttons).
    const POINT from{origin.x + 500, origin.y + 8};
    Tool("mousemove " + std::to_string(from.x) + " " + std::to_string(from.y));
    Tool("mousedown 1");
    // The press hands the drag to the manager, which takes the pointer when it gets to it: the pointer
    // moves on until the window follows.
    int nudge = 0;
    ASSERT_TRUE(Until([&] {
        x_probe::Run("xdotool mousemove " + std::to_string(from.x + 100 + nudge++ % 2) + " " +
                     std::to_string(from.y + 100));
        return x_probe::RootPosition(host).x != origin.x;
    })) << "the manager took no drag";
    Tool("mousemove " + std::to_string(from.x + 100) + " " + std::to_string(from.y + 100));
    Tool("mousemove " + std::to_string(from.x + 200) + " " + std::to_string(from.y + 200));
    Tool("mouseup 1");
    EXPECT_TRUE(Until([&] {
        const POINT now = x_probe::RootPosition(host);
        return now.x == origin.x + 200 && now.y == origin.y + 200;
    })) << x_probe::RootPosition(host).x
        << "," << x_probe::RootPosition(host).y;
    GetWindowRect(MainForm->Handle(), &window);
    EXPECT_EQ(window.left, x_probe::RootPosition(host).x);
    EXPECT_EQ(window.top, x_probe::RootPosition(host).y);
}

// A move and a size asked together by another client (as a tiling tool or wmctrl does) give the window
// both: it takes the new place and the new size, on the server too.
TEST_F(AppRibbonSdlTest, AMoveAndASizeFromAnotherClientGiveTheWindowBoth) {
    SDL_Window* host = presenter.HostOf(MainForm->Handle());
    const std::string id = std::to_string(x_probe::XWindowOf(host));
    for (const RECT& to : {RECT{10, 20, 10 + 1100, 20 + 700}, RECT{30, 40, 30 + 900, 40 + 620}}) {
        const int width = to.right - to.left, height = to.bottom - to.top;
        ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + id + " -e 0," + std::to_string(to.left) + "," +
                                 std::to_string(to.top) + "," + std::to_string(width) + "," +
                                 std::to_string(height)));
        int w = 0, h = 0;
        RECT r{};
        EXPECT_TRUE(Until([&] {
            SDL_GetWindowSize(host, &w, &h);
            GetWindowRect(MainForm->Handle(), &r);
            return w == width && h == height && r.right - r.left == width && r.bottom - r.top == height;
        })) << "asked "
            << width << "x" << height << ", the host has " << w << "x" << h << ", the window "
            << r.right - r.left << "x" << r.bottom - r.top;
        Quiet();
        SDL_GetWindowSize(host, &w, &h);
        EXPECT_EQ(w, width) << "and keeps it";
        const POINT origin = x_probe::RootPosition(host);
        GetWindowRect(MainForm->Handle(), &r);
        EXPECT_EQ(r.left, origin.x);
        EXPECT_EQ(r.top, origin.y);
    }
    Picture("moved-and-sized-from-outside");
}

// Sized by the window manager below its minimum, the window stops at the size that keeps the bottom
// bar whole, on the server too.
TEST_F(AppRibbonSdlTest, TheManagerCannotSizeTheWindowBelowItsMinimum) {
    SDL_Window* host = presenter.HostOf(MainForm->Handle());
    const std::string id = std::to_string(x_probe::XWindowOf(host));
    const int minWidth = MainForm->Constraints()->MinWidth(),
              minHeight = MainForm->Constraints()->MinHeight();
    ASSERT_GT(minWidth, 500);
    ASSERT_TRUE(x_probe::Run("xdotool windowsize " + id + " 320 200"));
    int w = 0, h = 0;
    EXPECT_TRUE(Until([&] {
        SDL_GetWindowSize(host, &w, &h);
        RECT r{};
        GetWindowRect(MainForm->Handle(), &r);
        return w == minWidth && h == minHeight && r.right - r.left == minWidth;
    })) << w
        << "x" << h;
    Picture("narrowest");
}

// A key a key tip takes types nothing: Alt, L, A opens Save As with its own proposal in the name field,
// not the "a" of the tip.
TEST_F(AppRibbonSdlTest, AKeyTipsLetterTypesNothingInTheWindowItOpens) {
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    std::string name = "(no dialog)", typed;
    int looks = 0;
    WhenInputWaits([&] {
        auto* dialog = dynamic_cast<TFileDialogForm*>(ActiveForm());
        if (dialog == nullptr) return false;
        // What typing reached the field shows once the queue has run dry around the dialog; then a
        // letter typed in the window itself reaches it.
        ++looks;
        if (looks < 20) return false;
        if (looks == 20) {
            name = dialog->NameEdit()->Text();
            Key("x");
            return false;
        }
        typed = dialog->NameEdit()->Text();
        if (typed == name && looks < 2000) return false;
        dialog->SetModalResult(mrCancel);
        return true;
    });
    Key("alt");
    Key("l");
    Key("a");
    // A file dialog lists its folder as it opens, which on a loaded machine takes its time.
    EXPECT_TRUE(Until([&] { return !typed.empty(); }, 60000)) << "Save As did not open";
    EXPECT_NE(name, "a");
    EXPECT_EQ(name.rfind("tone", 0), 0u) << name;
    EXPECT_NE(typed, name) << "a letter typed in the window the key tip opened never reached it";
    EXPECT_NE(typed.find('x'), std::string::npos) << typed;
}

// A ribbon command's hint is up when the welcome window comes: the server shows no hint over the welcome
// window, and none comes up there while the pointer rests where it was.
TEST_F(AppRibbonSdlTest, NoHintStaysOverTheWelcomeWindow) {
    SDL_Window* host = presenter.HostOf(MainForm->Handle());
    RECT window{};
    GetWindowRect(MainForm->Handle(), &window);
    const POINT origin = x_probe::RootPosition(host);
    TovRibbonTab* tab = Bars().RibbonControl()->ActiveTab();
    ASSERT_NE(tab, nullptr);
    TovBarItemControl* command = tab->Groups()->Items(0)->ToolBar()->ItemLinks()->Items(0)->Control();
    ASSERT_NE(command, nullptr);
    const TRect b = command->GetBoundsRect();
    const TPoint p =
        command->ParentBar()->ClientToScreenPoint(TPoint{(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    const int x = origin.x + (p.x - window.left), y = origin.y + (p.y - window.top);
    Tool("mousemove " + std::to_string(x - 1) + " " + std::to_string(y - 1));
    Tool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    TovBarHintController& hints = TovBarHintController::Instance();
    ASSERT_TRUE(Until([&] { return hints.IsWindowVisible(); })) << "the command shows no hint";
    Picture("hint-before-the-welcome-window");
    bool welcomed = false;
    Then([&] {
        welcomed = true;
        LetProgramTimePass(1500);
        EXPECT_FALSE(hints.IsWindowVisible());
        x_probe::Run("import -window root " + PicturePath("ribbon/sdl-welcome-window-after-a-hint"));
    });
    ThenKey(VK_ESCAPE);
    CloseWelcomeWindow = false;
    MainForm->ActionWelcomeWindow->Execute();
    EXPECT_TRUE(welcomed);
    EXPECT_TRUE(Unanswered.empty());
}

// Right after a ribbon drop-down closed with Escape, a right click on the waveform opens its menu.
TEST_F(AppRibbonSdlTest, TheWaveformsMenuOpensRightAfterADropDownClosedWithEscape) {
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    SDL_Window* host = presenter.HostOf(MainForm->Handle());
    RECT window{};
    GetWindowRect(MainForm->Handle(), &window);
    const POINT origin = x_probe::RootPosition(host);
    // Where the server shows a point of the program's screen.
    const auto onServer = [&](POINT p) {
        return std::to_string(origin.x + (p.x - window.left)) + " " +
               std::to_string(origin.y + (p.y - window.top));
    };

    // The Select drop-down of the Home tab opened from its arrow, and closed with Escape.
    TovBarItemControl* select = nullptr;
    for (TovBarItem* item : Bars().ItemsOf("Bar.Select"))
        for (int i = 0; i < item->LinkCount(); ++i)
            if (TovBarItemControl* control = item->Links(i)->Control();
                control != nullptr && control->ParentBar() != nullptr &&
                ::IsWindowVisible(control->ParentBar()->Handle()))
                select = control;
    ASSERT_NE(select, nullptr);
    const TRect bounds = select->GetBoundsRect();
    // A large button's arrow lies under its caption, a small one's at its right.
    const bool large = select->ViewInfo()->GetViewLevel() == ivlLargeIconWithText;
    const TPoint arrow = select->ParentBar()->ClientToScreenPoint(
        large ? TPoint{(bounds.left + bounds.right) / 2, bounds.bottom - 6}
              : TPoint{bounds.right - 4, (bounds.top + bounds.bottom) / 2});
    bool dropped = false;
    WhenInputWaits([&] {
        if (!select->IsDroppedDown()) return false;
        dropped = true;
        // The menu's loop takes the key as the server sends it.
        x_probe::Run("xdotool key Escape");
        return true;
    });
    Tool("mousemove " + onServer(POINT{arrow.x, arrow.y}));
    Tool("click 1");
    ASSERT_TRUE(Until([&] { return dropped; })) << "the drop-down did not open";
    ASSERT_TRUE(Until([&] { return !select->IsDroppedDown(); })) << "Escape did not close it";

    // Then the right click in the middle of the waveform.
    POINT middle{MainForm->AudioEditor->Width() / 2, MainForm->AudioEditor->Height() / 2};
    ClientToScreen(MainForm->AudioEditor->Handle(), &middle);
    TovBarCustomPopupMenu* menu = Bars().PopupMenu(EditingPopupMenu);
    ASSERT_NE(menu, nullptr);
    bool opened = false;
    WhenInputWaits([&] {
        TovBarSubMenuControl* control = menu->GetSubMenuControl();
        if (control == nullptr || !::IsWindowVisible(control->Handle())) return false;
        opened = true;
        x_probe::Run("import -window root " + PicturePath("ribbon/sdl-menu-after-escape"));
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
        return true;
    });
    Tool("mousemove " + onServer(middle));
    Tool("click 3");
    EXPECT_TRUE(Until([&] { return opened; })) << "the waveform's menu did not open";
}

// Every ribbon style in every colour scheme, at a normal size, maximized and restored again: what the X
// server shows inside the window is the window's own picture (no other window in front of it, nothing
// left undrawn). The 2013 style's solid shadow, a popup that the server keeps above the window, once
// covered the whole window at a normal size.
TEST_F(AppRibbonSdlTest, EveryStyleAndSchemeDrawsTheWindowAtEverySize) {
    SetWindowPos(MainForm->Handle(), nullptr, 60, 50, 1000, 640, SWP_NOZORDER);
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    // The share of a grid of points inside the window where the server shows the window's own pixel,
    // once it shows the window whole: a maximize or restore goes through the manager, and the window's
    // picture follows when the machine gets round to it.
    auto shownShare = [&](const std::string& AName) {
        return AwaitShownWhole(PicturePath("ribbon/sdl-style-" + AName), MainForm);
    };
    TovRibbonSkinsManager* skins = SkinsManager();
    ASSERT_GE(skins->Count(), 9);
    for (int i = 0; i < skins->Count(); ++i) {
        TovCustomRibbonSkin* skin = skins->Items(i);
        const std::string name = std::to_string(2007 + 3 * int(skin->GetStyle())) + "-" + skin->GetName();
        SCOPED_TRACE(name);
        ribbon->SetStyle(skin->GetStyle());
        ribbon->SetColorSchemeName(skin->GetName());
        ASSERT_EQ(ribbon->Skin(), skin);
        // A caret or a hint may differ at a point or two; a window covered or undrawn differs everywhere.
        EXPECT_GT(shownShare(name + "-normal"), 0.97) << "at a normal size";
        ShowWindow(MainForm->Handle(), SW_MAXIMIZE);
        EXPECT_GT(shownShare(name + "-maximized"), 0.97) << "maximized";
        ShowWindow(MainForm->Handle(), SW_RESTORE);
        EXPECT_GT(shownShare(name + "-restored"), 0.97) << "restored";
    }
    ribbon->SetStyle(rs2010);
    ribbon->SetColorSchemeName("Silver");
}

} // namespace app_test
