// The main window and its tool windows as a user meets them on a desktop with a window manager (the ctests
// olva_app_desktop_xvfb_wm and olva_app_desktop_xvfb_xfwm4 run these under xvfb-run with openbox and with
// xfwm4 in a D-Bus session): a maximized window minimized and brought back, Frequency Analysis and the
// marker lists minimized and restored with the main window, the lists opened after the main window moved,
// a list's menu from a right click, and the ribbon's groups after a trip round the tabs. Pointer, keys and
// the manager's commands come from outside the program (xdotool, wmctrl); what the manager did is read
// back from the server, and the screen is saved below build/test-output/app/tool-windows/. Skipped without
// a display or a manager.
#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/analysis/FreAnalysisForm.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "source/markers/BookmarkForm.h"
#include "source/markers/RegionForm.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/Bar.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace app_test {

class AppToolWindowsSdlTest : public AppRealWindowTest {
protected:
    // Up to this long for what the server, the manager and the program do under load.
    static constexpr int Deadline = 20000;

    // The manager the run has, for the pictures' names.
    static std::string ManagerName() {
        const char* name = std::getenv("OLVA_WINDOW_MANAGER");
        return name != nullptr && *name ? name : "openbox";
    }
    // The screen as the X server shows it now.
    void Picture(const std::string& AName) {
        Quiet();
        x_probe::Run("import -window root " + PicturePath("tool-windows/" + ManagerName() + "-" + AName));
    }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    static RECT Bounds(TCustomForm* AForm) {
        RECT r{};
        GetWindowRect(AForm->Handle(), &r);
        return r;
    }
    // The host's rectangle on the server.
    RECT HostOnServer(TCustomForm* AForm) {
        SDL_Window* host = HostOf(AForm);
        const POINT at = x_probe::RootPosition(host);
        int w = 0, h = 0;
        SDL_GetWindowSize(host, &w, &h);
        return RECT{at.x, at.y, at.x + w, at.y + h};
    }
    std::string Id(TCustomForm* AForm) { return std::to_string(XWindow(AForm)); }
    static TCustomForm* List(const char* AName) {
        return dynamic_cast<TCustomForm*>(Application()->FindComponent(AName));
    }
    static RECT WorkArea() {
        RECT work{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        return work;
    }
    static bool Inside(const RECT& AInner, const RECT& AOuter) {
        return AInner.left >= AOuter.left && AInner.top >= AOuter.top && AInner.right <= AOuter.right &&
               AInner.bottom <= AOuter.bottom;
    }
    static std::string Text(const RECT& R) {
        return std::to_string(R.left) + "," + std::to_string(R.top) + " - " + std::to_string(R.right) + "," +
               std::to_string(R.bottom);
    }
    void OpenATone() {
        const std::string wav = Documents + "tone.wav";
        WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
        ASSERT_TRUE(MainForm->OpenAudioFile(wav));
        ASSERT_TRUE(Until([&] { return MainForm->FileName == wav; }));
    }
    // The manager has handled every request made before this (a manager that opens a window again on a
    // request it got while minimizing it has done so by then); see x_probe::ManagerCaughtUp.
    void ManagerCaughtUp() {
        ASSERT_TRUE(x_probe::ManagerCaughtUp(HostOf(MainForm), [&](const std::function<bool()>& ADone) {
            return Until(ADone, Deadline);
        })) << "the manager never answered";
        Quiet();
    }
    // The two ways a user minimizes the main window: the manager's (a task bar, its keys) and the window's
    // own minimize button (its command).
    struct TMinimizeRoad {
        const char* Name;
        std::function<void()> Minimize;
    };
    std::vector<TMinimizeRoad> MinimizeRoads() {
        return {{"the manager's minimize",
                 [this] { ASSERT_TRUE(x_probe::Run("xdotool windowminimize " + Id(MainForm))); }},
                {"the minimize button",
                 [this] { PostMessage(MainForm->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }}};
    }
    // Brings the main window back as a task bar does.
    void RestoreFromTheTaskBar() { ASSERT_TRUE(x_probe::Run("wmctrl -i -a " + Id(MainForm))); }
    void Maximize() {
        PostMessage(MainForm->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        const RECT work = WorkArea();
        ASSERT_TRUE(Until(
            [&] {
                return IsZoomed(MainForm->Handle()) && x_probe::ManagerSaysMaximized(HostOf(MainForm)) &&
                       HostOnServer(MainForm) == work;
            },
            Deadline))
            << "the main window was not maximized: " << Text(HostOnServer(MainForm));
        Quiet();
    }
    // What is wrong with the main window's layout now: it is not maximized, or a child does not reach the
    // window's size (the layout of another size).
    std::string LayoutFault(const RECT& AMaximized) {
        const HWND main = MainForm->Handle();
        if (!IsZoomed(main) || IsIconic(main)) return "not maximized";
        if (Bounds(MainForm) != AMaximized) return "at " + Text(Bounds(MainForm));
        RECT client{}, children{};
        GetClientRect(main, &client);
        for (HWND child = GetWindow(main, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            RECT r{};
            GetWindowRect(child, &r);
            MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
            UnionRect(&children, &children, &r);
        }
        if (children.right != client.right || children.bottom != client.bottom)
            return "children over " + Text(children) + " of " + Text(client);
        return "";
    }
    // The list's host is shown by the server, above the main window's.
    bool ShowsOverTheMainWindow(TCustomForm* AForm) {
        return HostOf(AForm) != nullptr && x_probe::Viewable(HostOf(AForm)) &&
               x_probe::ShowsAbove(HostOf(AForm), HostOf(MainForm));
    }
    // Minimizes the main window by the road, then brings it back from the task bar: the tool window goes
    // with it and comes back with it, not minimized itself, and the main window stays minimized until then.
    void MinimizeAndRestoreWith(TCustomForm* ATool, const TMinimizeRoad& ARoad) {
        SCOPED_TRACE(ARoad.Name);
        ARoad.Minimize();
        EXPECT_TRUE(Until(
            [&] {
                return IsIconic(MainForm->Handle()) && !x_probe::Viewable(HostOf(MainForm)) &&
                       !x_probe::Viewable(HostOf(ATool));
            },
            Deadline))
            << "the main window or its tool window stayed on the desktop";
        ManagerCaughtUp();
        EXPECT_TRUE(IsIconic(MainForm->Handle())) << "the main window came back by itself";
        EXPECT_FALSE(x_probe::Viewable(HostOf(MainForm))) << "the main window came back by itself";
        EXPECT_FALSE(x_probe::Viewable(HostOf(ATool))) << "the tool window stayed on the desktop";
        EXPECT_FALSE(IsIconic(ATool->Handle())) << "the tool window was minimized itself";
        Picture(std::string(ATool->Name()) + "-main-window-minimized");
        RestoreFromTheTaskBar();
        EXPECT_TRUE(Until(
            [&] {
                return !IsIconic(MainForm->Handle()) && IsWindowVisible(ATool->Handle()) &&
                       ShowsOverTheMainWindow(ATool);
            },
            Deadline))
            << "the tool window did not come back over the main window";
        EXPECT_FALSE(IsIconic(ATool->Handle()));
    }
    // Where every group of the Home tab stands on the screen.
    std::vector<RECT> HomeGroups() {
        std::vector<RECT> groups;
        TovRibbonTab* tab = Bars().Tab("Home");
        for (int g = 0; g < tab->Groups()->Count(); ++g) {
            RECT r{};
            if (auto* control =
                    dynamic_cast<TCustomovBarControl*>(tab->Groups()->Items(g)->ToolBar()->GetControl()))
                GetWindowRect(control->Handle(), &r);
            groups.push_back(r);
        }
        return groups;
    }
    // Clicks the ribbon's tab with the caption and waits until it is the active one.
    void ClickTab(const std::string& ACaption) {
        TovCustomRibbon* ribbon = Bars().RibbonControl();
        TovRibbonTab* wanted = Bars().Tab(ACaption);
        ASSERT_NE(wanted, nullptr) << ACaption;
        TovRibbonTabsViewInfo* tabs = ovRibbonViewInfo(ribbon)->TabsViewInfo();
        for (int i = 0; i < tabs->TabCount(); ++i)
            if (tabs->GetTab(i)->Tab() == wanted) {
                const TRect r = tabs->GetTab(i)->Bounds;
                const TPoint p =
                    ribbon->ClientToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                ClickAtScreen(POINT{p.x, p.y});
            }
        ASSERT_TRUE(Until([&] { return ribbon->ActiveTab() == wanted; }, Deadline)) << ACaption;
        Quiet();
    }
};

// A maximized main window minimized (by the manager, or by its own button) and brought back from the task
// bar comes back maximized, with every child laid out at its size in every picture it shows, and the
// screen shows it whole.
TEST_F(AppToolWindowsSdlTest, MinimizingAndRestoringAMaximizedWindowShowsItWholeAtOnce) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    ASSERT_NO_FATAL_FAILURE(Maximize());
    const RECT maximized = Bounds(MainForm);
    ASSERT_EQ(LayoutFault(maximized), "");
    const HWND main = MainForm->Handle();
    for (const TMinimizeRoad& road : MinimizeRoads()) {
        SCOPED_TRACE(road.Name);
        road.Minimize();
        ASSERT_TRUE(Until([&] { return IsIconic(main) && !x_probe::Viewable(HostOf(MainForm)); }, Deadline))
            << "the main window was not minimized";
        ManagerCaughtUp();
        // Every picture from the restore on.
        std::vector<std::string> faults;
        int pictures = 0;
        presenter.WatchPresents([&](HWND AWindow) {
            if (AWindow != main) return;
            ++pictures;
            if (std::string fault = LayoutFault(maximized); !fault.empty())
                faults.push_back("picture " + std::to_string(pictures) + ": " + fault);
        });
        RestoreFromTheTaskBar();
        EXPECT_TRUE(Until(
            [&] {
                return !IsIconic(main) && x_probe::Viewable(HostOf(MainForm)) &&
                       x_probe::ManagerSaysMaximized(HostOf(MainForm)) && pictures > 0;
            },
            Deadline))
            << "the main window did not come back";
        ManagerCaughtUp();
        EXPECT_EQ(LayoutFault(maximized), "");
        EXPECT_EQ(HostOnServer(MainForm), WorkArea()) << "the host is not the window's size";
        const std::string screen = PicturePath("tool-windows/" + ManagerName() + "-maximized-restored");
        EXPECT_GT(AwaitShownWhole(screen, MainForm), 0.97) << "the screen does not show the window whole";
        presenter.WatchPresents(nullptr);
        EXPECT_EQ(faults, std::vector<std::string>{});
    }
}

// Frequency Analysis is a tool window of the main window for the manager: above the main window only,
// minimized and restored with it, moved with it, closed by the manager's close and by Escape.
TEST_F(AppToolWindowsSdlTest, FrequencyAnalysisGoesAndComesBackWithTheMainWindow) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    TFreAnalysisForm* analysis = MainForm->FrequencyAnalysisWindow();
    ASSERT_NE(analysis, nullptr);
    Command(MainForm->ActionFrequencyAnalysis);
    ASSERT_TRUE(Until([&] { return analysis->Showing() && ShowsOverTheMainWindow(analysis); }, Deadline))
        << "Frequency Analysis did not open over the main window";
    SDL_Window* host = HostOf(analysis);
    EXPECT_FALSE(x_probe::IsOverrideRedirect(host)) << "a popup the manager does not manage";
    EXPECT_EQ(x_probe::TransientFor(host), XWindow(MainForm));
    EXPECT_TRUE(x_probe::HasWindowType(host, "_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_FALSE(x_probe::HasState(host, "_NET_WM_STATE_ABOVE")) << "above every other program";
    EXPECT_TRUE(Inside(Bounds(analysis), Bounds(MainForm))) << "it opened off the main window";
    Picture("frequency-analysis-opened");

    // The manager moves the main window: the window goes along, on the server too.
    const RECT main = Bounds(MainForm), placed = Bounds(analysis);
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + Id(MainForm) + " -e 0," + std::to_string(main.left + 50) +
                             "," + std::to_string(main.top + 30) + ",-1,-1"));
    EXPECT_TRUE(Until(
        [&] {
            const RECT m = Bounds(MainForm), a = Bounds(analysis);
            const POINT onServer = x_probe::RootPosition(host);
            return m.left != main.left && a.left - placed.left == m.left - main.left &&
                   a.top - placed.top == m.top - main.top && onServer.x == a.left && onServer.y == a.top;
        },
        Deadline))
        << "the window stayed where it was";

    for (const TMinimizeRoad& road : MinimizeRoads())
        MinimizeAndRestoreWith(analysis, road);

    // The manager's close.
    ASSERT_TRUE(x_probe::Run("wmctrl -i -c " + Id(analysis)));
    EXPECT_TRUE(Until([&] { return !analysis->Showing() && !x_probe::Viewable(host); }, Deadline))
        << "the manager's close did nothing";
    // Escape.
    Command(MainForm->ActionFrequencyAnalysis);
    ASSERT_TRUE(Until([&] { return analysis->Showing() && HostOf(analysis) != nullptr; }, Deadline));
    ASSERT_TRUE(x_probe::Run("wmctrl -i -a " + Id(analysis)));
    ASSERT_TRUE(Until([&] { return XActive() == XWindow(analysis); }, Deadline));
    Key("Escape");
    EXPECT_TRUE(Until([&] { return !analysis->Showing() && !x_probe::Viewable(HostOf(analysis)); }, Deadline))
        << "Escape did nothing";
}

// With the Bookmark or the Region List open, the main window's minimize minimizes it, and the list goes
// with it (under xfwm4 the main window came straight back); restored, both come back.
TEST_F(AppToolWindowsSdlTest, MinimizingTheMainWindowWithAListOpenMinimizesIt) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    MainForm->AudioEditor->Position().SetSelection(-1);
    MainForm->AudioEditor->Position().SetSelectionStart(0);
    MainForm->AudioEditor->Position().SetSelectionEnd(11025);
    for (TAction* open : {MainForm->ActionOpenBookmarkList, MainForm->ActionOpenRegionList}) {
        SCOPED_TRACE(open->Name());
        Command(open);
        TCustomForm* list =
            open == MainForm->ActionOpenBookmarkList ? List("BookmarkForm") : List("RegionForm");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(Until([&] { return ShowsOverTheMainWindow(list); }, Deadline));
        for (const TMinimizeRoad& road : MinimizeRoads())
            MinimizeAndRestoreWith(list, road);
        list->Close();
        ASSERT_TRUE(Until([&] { return !x_probe::Viewable(HostOf(list)); }, Deadline));
    }
}

// The lists opened after the main window was moved partly off the screen open on the screen, beside
// the part of the main window that shows, and the second one opens above the first, not over it (at
// first start both remember the main window's bottom-right corner).
TEST_F(AppToolWindowsSdlTest, ListsOpenedAfterAMoveOpenOnTheScreenOneAboveTheOther) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    const RECT work = WorkArea();
    // Opened and closed once where the main window is.
    Command(MainForm->ActionOpenBookmarkList);
    TCustomForm* bookmarks = List("BookmarkForm");
    TCustomForm* regions = List("RegionForm");
    ASSERT_NE(bookmarks, nullptr);
    ASSERT_NE(regions, nullptr);
    ASSERT_TRUE(Until([&] { return ShowsOverTheMainWindow(bookmarks); }, Deadline));
    ASSERT_TRUE(x_probe::Run("wmctrl -i -c " + Id(bookmarks)));
    ASSERT_TRUE(Until([&] { return !bookmarks->Showing(); }, Deadline));
    // Both lists remember the same place, as at first start.
    TGlobalVars& vars = GlobalVars();
    vars.RegionFormLeft = vars.BookmarkFormLeft, vars.RegionFormTop = vars.BookmarkFormTop;
    vars.RegionFormWidth = vars.BookmarkFormWidth, vars.RegionFormHeight = vars.BookmarkFormHeight;
    // The manager moves the main window right and down, most of it past the screen's edges.
    const RECT main = Bounds(MainForm);
    const int x = work.right - 300, y = work.bottom - 250;
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + Id(MainForm) + " -e 0," + std::to_string(x) + "," +
                             std::to_string(y) + ",-1,-1"));
    ASSERT_TRUE(Until([&] { return Bounds(MainForm).left != main.left; }, Deadline)) << "the move never came";
    Quiet();
    MainForm->AudioEditor->Position().SetSelection(-1);
    MainForm->AudioEditor->Position().SetSelectionStart(0);
    MainForm->AudioEditor->Position().SetSelectionEnd(11025);
    // The ribbon's Bookmark tab is off the screen with the main window's middle: the commands run as
    // their keys would run them.
    MainForm->ActionOpenBookmarkList->Execute();
    MainForm->ActionOpenRegionList->Execute();
    ASSERT_TRUE(Until([&] { return ShowsOverTheMainWindow(bookmarks) && ShowsOverTheMainWindow(regions); },
                      Deadline));
    Quiet();
    Picture("lists-opened-after-a-move");
    for (TCustomForm* list : {bookmarks, regions}) {
        SCOPED_TRACE(list->Name());
        EXPECT_TRUE(Until([&] { return HostOnServer(list) == Bounds(list); }, Deadline))
            << "the server has the list at " << Text(HostOnServer(list)) << ", the program at "
            << Text(Bounds(list));
        EXPECT_TRUE(Inside(HostOnServer(list), work)) << "off the screen: " << Text(HostOnServer(list));
    }
    RECT overlap{};
    const RECT b = HostOnServer(bookmarks), r = HostOnServer(regions);
    EXPECT_FALSE(IntersectRect(&overlap, &b, &r)) << "one list covers the other: " << Text(overlap);
}

// A right click on a row of a list selects it and opens its menu with the row's commands available.
TEST_F(AppToolWindowsSdlTest, ARightClickOnAListRowOpensItsMenuWithTheRowsCommands) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    Then([&] { Key("Return"); }); // the bookmark's name as proposed
    Command(MainForm->ActionSetBookmark);
    auto* bookmarks = dynamic_cast<TBookmarkForm*>(List("BookmarkForm"));
    ASSERT_NE(bookmarks, nullptr);
    ASSERT_TRUE(Until([&] { return ShowsOverTheMainWindow(bookmarks); }, Deadline));
    ASSERT_EQ(bookmarks->ListView->Items()->Count(), 1);
    bookmarks->ListView->ClearSelection();
    Quiet();
    struct {
        bool Shown = false;
        std::vector<std::string> Grey;
    } seen;
    WhenInputWaits([&] {
        if (bookmarks->PopupMenu->ActiveWindow() == nullptr) return false;
        seen.Shown = true;
        TMenuItem* items = bookmarks->PopupMenu->Items();
        for (int i = 0; i < items->Count(); ++i)
            for (TAction* command :
                 {bookmarks->ActionGotoBookmark, bookmarks->ActionRename, bookmarks->ActionDelete})
                if (items->Items(i)->Action() == command && !items->Items(i)->Enabled())
                    seen.Grey.push_back(command->Name());
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
        return true;
    });
    const RECT row = bookmarks->ListView->Items()->Item(0)->DisplayRect();
    const POINT p = bookmarks->ListView->ClientToScreen(POINT{row.left + 20, (row.top + row.bottom) / 2});
    Tool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 3");
    EXPECT_TRUE(
        Until([&] { return seen.Shown && bookmarks->PopupMenu->ActiveWindow() == nullptr; }, Deadline))
        << "no menu came for a right click on the row";
    EXPECT_EQ(bookmarks->ListView->SelCount(), 1) << "the right click did not select the row";
    EXPECT_EQ(seen.Grey, std::vector<std::string>{}) << "grey in the menu of the row the click selected";
}

// The Home tab's groups stand where they stood after the user went round every tab and came back (the
// View group, which the Options tab shows too, kept the width it had there).
TEST_F(AppToolWindowsSdlTest, TheHomeTabsGroupsStayPutAfterATripRoundTheTabs) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    ASSERT_NO_FATAL_FAILURE(Maximize());
    ASSERT_NO_FATAL_FAILURE(ClickTab("Home"));
    const std::vector<RECT> before = HomeGroups();
    Picture("home-before-the-trip");
    for (const char* tab :
         {"File", "Edit", "Effect", "Noise Reduction", "Bookmark", "Options", "Help", "Home"})
        ASSERT_NO_FATAL_FAILURE(ClickTab(tab));
    Picture("home-after-the-trip");
    const std::vector<RECT> after = HomeGroups();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t g = 0; g < before.size(); ++g)
        EXPECT_EQ(Text(after[g]), Text(before[g])) << "group " << g;
}

// Frequency Analysis closed, the main window moved down and right by the manager, and the analysis opened
// again: it opens on the middle of the main window (not on its top-left corner over the caption and the
// ribbon), wholly on the screen, on the server too.
TEST_F(AppToolWindowsSdlTest, FrequencyAnalysisOpensOnTheMiddleOfTheMovedMainWindow) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    TFreAnalysisForm* analysis = MainForm->FrequencyAnalysisWindow();
    ASSERT_NE(analysis, nullptr);
    const RECT work = WorkArea();
    // Opened and closed once where the main window is: it remembers that place.
    Command(MainForm->ActionFrequencyAnalysis);
    ASSERT_TRUE(Until([&] { return analysis->Showing() && ShowsOverTheMainWindow(analysis); }, Deadline));
    ASSERT_TRUE(x_probe::Run("wmctrl -i -c " + Id(analysis)));
    ASSERT_TRUE(Until([&] { return !analysis->Showing(); }, Deadline));
    const RECT remembered = Bounds(analysis);
    // The manager moves the main window to the screen's bottom-right corner: the place remembered is
    // above and left of it.
    const RECT main = Bounds(MainForm);
    const int x = work.right - (main.right - main.left) - 8, y = work.bottom - (main.bottom - main.top) - 8;
    ASSERT_GT(x, remembered.left);
    ASSERT_GT(y, remembered.top);
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + Id(MainForm) + " -e 0," + std::to_string(x) + "," +
                             std::to_string(y) + ",-1,-1"));
    ASSERT_TRUE(Until([&] { return Bounds(MainForm).left != main.left; }, Deadline)) << "the move never came";
    Quiet();
    MainForm->ActionFrequencyAnalysis->Execute();
    ASSERT_TRUE(Until([&] { return analysis->Showing() && ShowsOverTheMainWindow(analysis); }, Deadline));
    Quiet();
    Picture("frequency-analysis-after-a-move");
    const RECT m = Bounds(MainForm), a = Bounds(analysis);
    EXPECT_TRUE(Until([&] { return HostOnServer(analysis) == Bounds(analysis); }, Deadline))
        << "the server has it at " << Text(HostOnServer(analysis)) << ", the program at " << Text(a);
    EXPECT_TRUE(Inside(a, work)) << "off the screen: " << Text(a);
    EXPECT_TRUE(Inside(a, m)) << "off the main window " << Text(m) << ": " << Text(a);
    EXPECT_LE(std::abs((a.left + a.right) - (m.left + m.right)), 2) << Text(a) << " on " << Text(m);
    EXPECT_LE(std::abs((a.top + a.bottom) - (m.top + m.bottom)), 2) << Text(a) << " on " << Text(m);
}

// A list opened while the main window is maximized, and put in the screen's bottom-right corner: when the
// main window is restored the list does not jump with the window's corner off the screen; it comes onto
// the restored window, wholly on the screen, on the server too. Maximized again, it stays where it is.
TEST_F(AppToolWindowsSdlTest, AListOpenedWhileMaximizedStaysOnTheScreenWhenTheWindowIsRestored) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    const RECT work = WorkArea();
    const RECT restored = Bounds(MainForm);
    ASSERT_NO_FATAL_FAILURE(Maximize());
    Command(MainForm->ActionOpenBookmarkList);
    TCustomForm* list = List("BookmarkForm");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Until([&] { return ShowsOverTheMainWindow(list); }, Deadline));
    // The user puts it in the screen's bottom-right corner, beyond where the restored window reaches.
    const RECT opened = Bounds(list);
    const int x = work.right - (opened.right - opened.left), y = work.bottom - (opened.bottom - opened.top);
    ASSERT_GT(x + (opened.right - opened.left), restored.right);
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + Id(list) + " -e 0," + std::to_string(x) + "," +
                             std::to_string(y) + ",-1,-1"));
    ASSERT_TRUE(Until([&] { return Bounds(list).left == x && Bounds(list).top == y; }, Deadline))
        << "the list was not moved: " << Text(Bounds(list));
    Quiet();
    PostMessage(MainForm->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(Until(
        [&] {
            return !IsZoomed(MainForm->Handle()) && !x_probe::ManagerSaysMaximized(HostOf(MainForm)) &&
                   HostOnServer(MainForm) == Bounds(MainForm);
        },
        Deadline))
        << "the main window was not restored";
    ManagerCaughtUp();
    Picture("list-after-the-restore");
    const RECT m = Bounds(MainForm);
    EXPECT_TRUE(Until([&] { return HostOnServer(list) == Bounds(list); }, Deadline))
        << "the server has the list at " << Text(HostOnServer(list)) << ", the program at "
        << Text(Bounds(list));
    EXPECT_TRUE(Inside(Bounds(list), work)) << "off the screen: " << Text(Bounds(list));
    EXPECT_TRUE(Inside(Bounds(list), m)) << "off the main window " << Text(m) << ": " << Text(Bounds(list));
    // Maximized again: the list stays where it is, on the window and the screen.
    const RECT before = Bounds(list);
    ASSERT_NO_FATAL_FAILURE(Maximize());
    ManagerCaughtUp();
    EXPECT_EQ(Text(Bounds(list)), Text(before)) << "the list moved with the maximize";
    EXPECT_EQ(Text(HostOnServer(list)), Text(before));
}

} // namespace app_test
