// The main window's ribbon under the pointer and the keyboard on a real SDL2 window under an X server
// with a window manager (the ctest olva_app_xvfb_wm runs these under xvfb-run with openbox); skipped
// without a display or a manager. The pointer and the keys come from xdotool, as a person's do: the hints
// of the quick access toolbar's mark and of a collapsed group, and where the key tips of a tab stand.
#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioEditor2.h"
#include "platform/vcl/HintWindow.h"
#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <set>
#include <string>
#include <vector>

namespace app_test {

namespace {

// Real-window waits: the manager and the server answer when they answer.
constexpr int kDeadlineMs = 20000;

} // namespace

class AppRibbonHintsSdlTest : public AppRealWindowTest {
protected:
    void SetUp() override {
        AppRealWindowTest::SetUp();
        if (!Running || !StartManaged()) return;
        ASSERT_TRUE(Until([&] { return GetActiveWindow() == MainForm->Handle(); }, kDeadlineMs));
    }
    void TearDown() override {
        if (MainForm != nullptr) BarNavigationController()->EndKeyboardHandling();
        AppRealWindowTest::TearDown();
    }
    // The waits pump the bare queue: keys go to the focused window, not through the program's shortcuts.
    void PumpQueue() override { olva::win::PumpMessages(); }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    TovCustomRibbon* Ribbon() { return Bars().RibbonControl(); }
    // The screen as the X server shows it, below build/test-output/app/ribbon.
    void Picture(const std::string& AName) {
        Quiet();
        x_probe::Run("import -window root " + PicturePath("ribbon/sdl-" + AName));
    }
    // The pointer moved, as the server takes it, to a point of the program's screen.
    void PointAt(const TPoint& P) {
        RECT window{};
        GetWindowRect(MainForm->Handle(), &window);
        const POINT origin = x_probe::RootPosition(presenter.HostOf(MainForm->Handle()));
        const int x = origin.x + (P.x - window.left), y = origin.y + (P.y - window.top);
        // A step before the point, so that the last move lands on it.
        Tool("mousemove " + std::to_string(x - 1) + " " + std::to_string(y - 1));
        Tool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    }
    // The text of the bar hint on the screen, empty while none shows.
    static std::string ShownHint() {
        TovBarHintController& hints = TovBarHintController::Instance();
        if (!hints.IsWindowVisible()) return {};
        char text[128] = {};
        GetWindowText(hints.Window()->Handle(), text, sizeof(text));
        return text;
    }
    static RECT ShownHintRect() {
        RECT r{};
        GetWindowRect(TovBarHintController::Instance().Window()->Handle(), &r);
        return r;
    }
    static TPoint Centre(const TRect& R) { return TPoint{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
};

// The pointer rests on the quick access toolbar's mark: the mark lights and its hint, "More Buttons",
// comes under the pointer; the pointer moving off it takes both away.
TEST_F(AppRibbonHintsSdlTest, RestingOnTheQuickAccessToolbarsMarkShowsMoreButtons) {
    auto* toolbar = dynamic_cast<TovBarControl*>(Ribbon()->QuickAccessToolbar()->Toolbar()->GetControl());
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->HasMark());
    const TPoint mark = Centre(toolbar->GetMarkScreenRect());
    PointAt(mark);
    ASSERT_TRUE(Until([&] { return toolbar->GetMarkState() == 1; }, kDeadlineMs)) << "the mark lights";
    EXPECT_TRUE(Until([&] { return ShownHint() == "More Buttons"; }, kDeadlineMs))
        << "the hint shows \"" << ShownHint() << "\"";
    const RECT shown = ShownHintRect();
    EXPECT_EQ(shown.left, mark.x);
    EXPECT_EQ(shown.top, mark.y + 20) << "under the pointer";
    EXPECT_NE(presenter.HostOf(TovBarHintController::Instance().Window()->Handle()), nullptr)
        << "a window of its own on the server";
    Picture("qat-mark-hint");

    RECT window{};
    GetWindowRect(MainForm->Handle(), &window);
    PointAt(TPoint{(window.left + window.right) / 2, window.bottom - 60});
    EXPECT_TRUE(Until([&] { return toolbar->GetMarkState() == 0 && ShownHint().empty(); }, kDeadlineMs))
        << "the hint stays: \"" << ShownHint() << "\"";
}

// At 900 pixels the Home tab's View group shows as one button: resting on it shows its caption, "View",
// just below the ribbon where the pointer is.
TEST_F(AppRibbonHintsSdlTest, RestingOnTheCollapsedViewGroupAt900PixelsShowsItsCaption) {
    SetWindowPos(MainForm->Handle(), nullptr, 40, 40, 900, 640, SWP_NOZORDER);
    ASSERT_TRUE(Until(
        [&] {
            RECT r{};
            GetWindowRect(MainForm->Handle(), &r);
            return r.right - r.left == 900;
        },
        kDeadlineMs));
    Bars().Ribbon().SetActiveTab("Home");
    auto* view = dynamic_cast<TovRibbonGroupBarControl*>(Bars().Toolbar("BarManagerBarView")->GetControl());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until([&] { return view->IsCollapsed() && IsWindowVisible(view->Handle()); }, kDeadlineMs))
        << "the View group keeps its rows at 900 pixels";
    RECT group{}, ribbon{};
    GetWindowRect(view->Handle(), &group);
    GetWindowRect(Ribbon()->Handle(), &ribbon);
    const TPoint at{(group.left + group.right) / 2, (group.top + group.bottom) / 2};
    PointAt(at);
    ASSERT_TRUE(Until([&] { return view->GetMarkState() == 1; }, kDeadlineMs)) << "the group lights";
    EXPECT_TRUE(Until([&] { return ShownHint() == "View"; }, kDeadlineMs))
        << "the hint shows \"" << ShownHint() << "\"";
    const RECT shown = ShownHintRect();
    EXPECT_EQ(shown.left, at.x);
    EXPECT_EQ(shown.top, std::max(ribbon.bottom, group.bottom + 2)) << "just below the ribbon";
    Picture("collapsed-view-group-hint");
}

// Maximized, Alt then T: the Effect tab's key tips all stand inside the ribbon (none over the side panel
// or the waveform), the large commands' tips on one row.
TEST_F(AppRibbonHintsSdlTest, AltThenTOnTheMaximizedWindowKeepsEveryKeyTipInsideTheRibbon) {
    ShowWindow(MainForm->Handle(), SW_MAXIMIZE);
    ASSERT_TRUE(Until(
        [&] {
            return IsZoomed(MainForm->Handle()) != FALSE && x_probe::ManagerSaysMaximized(HostOf(MainForm));
        },
        kDeadlineMs));
    Quiet();
    auto* root = dynamic_cast<TovRibbonAccessibilityHelper*>(ovRibbonAccessibilityHelper(Ribbon()));
    ASSERT_NE(root, nullptr);
    // The tips on the screen now.
    const auto shownTips = [&] {
        std::vector<TovRibbonKeyTipWindow*> tips;
        TovRibbonCustomKeyTipWindows* windows = root->KeyTipWindows();
        for (int i = 0; windows != nullptr && i < windows->Count(); ++i)
            if (TovRibbonKeyTipWindow* window = windows->Window(i);
                window->HandleAllocated() && IsWindowVisible(window->Handle()))
                tips.push_back(window);
        return tips;
    };
    Key("alt");
    Key("t");
    ASSERT_TRUE(Until(
        [&] {
            if (Ribbon()->ActiveTab() != Bars().Tab("Effect")) return false;
            for (TovRibbonKeyTipWindow* tip : shownTips())
                if (tip->Caption() == "A") return true; // Amplify's
            return false;
        },
        kDeadlineMs))
        << "Alt, T shows the Effect tab's tips";
    Quiet();
    Picture("effect-key-tips-maximized");

    RECT ribbon{};
    GetWindowRect(Ribbon()->Handle(), &ribbon);
    RECT waveform{};
    GetWindowRect(MainForm->AudioEditor->Handle(), &waveform);
    // The large commands of the tab, by their tips' captions.
    std::set<std::string> large;
    TovRibbonTab* tab = Ribbon()->ActiveTab();
    for (int g = 0; g < tab->Groups()->Count(); ++g) {
        TovBarItemLinks* links = tab->Groups()->Items(g)->ToolBar()->ItemLinks();
        for (int i = 0; i < links->Count(); ++i)
            if (TovBarItemControl* control = links->Items(i)->Control();
                control != nullptr && !uiIsRectEmpty(control->GetBoundsRect()) &&
                control->ViewInfo()->GetViewLevel() == ivlLargeIconWithText)
                large.insert(links->Items(i)->Item()->KeyTip);
    }
    ASSERT_FALSE(large.empty());
    // At this width the tab gives up one group at most, the widest, and every open group shows its large
    // commands large: a command more in Amplitude takes no large button from the other groups.
    int collapsed = 0;
    for (int g = 0; g < tab->Groups()->Count(); ++g) {
        TovBar* bar = tab->Groups()->Items(g)->ToolBar();
        auto* group = dynamic_cast<TovRibbonGroupBarControl*>(bar->GetControl());
        ASSERT_NE(group, nullptr) << bar->Caption();
        if (group->GroupViewInfo()->Collapsed()) {
            ++collapsed;
            continue;
        }
        TovBarItemLinks* links = bar->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            if (!links->Items(i)->ViewLevels.Contains(ivlLargeIconWithText)) continue;
            EXPECT_EQ(links->Items(i)->Control()->ViewInfo()->GetViewLevel(), ivlLargeIconWithText)
                << links->Items(i)->Item()->Caption() << " of " << bar->Caption() << " is not large";
        }
    }
    EXPECT_LE(collapsed, 1);
    EXPECT_TRUE(large.count("LN") != 0 || large.count("A") != 0) << "the Amplitude group is open";
    std::set<int> largeRows;
    for (TovRibbonKeyTipWindow* tip : shownTips()) {
        RECT r{};
        GetWindowRect(tip->Handle(), &r);
        EXPECT_TRUE(r.top >= ribbon.top && r.bottom <= ribbon.bottom && r.left >= ribbon.left &&
                    r.right <= ribbon.right)
            << tip->Caption() << " lies outside the ribbon: " << r.top << "-" << r.bottom
            << ", the ribbon ends at " << ribbon.bottom;
        EXPECT_FALSE(r.left < waveform.right && waveform.left < r.right && r.top < waveform.bottom &&
                     waveform.top < r.bottom)
            << tip->Caption() << " covers the waveform";
        if (large.count(tip->Caption()) != 0) largeRows.insert(r.top);
    }
    EXPECT_EQ(largeRows.size(), 1u) << "the large commands' tips stand on one row";
    Key("Escape");
    Key("Escape");
}

} // namespace app_test
