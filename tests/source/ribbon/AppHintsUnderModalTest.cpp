// Hints of the main window's ribbon and a window that takes the front (the welcome window at start, a
// dialog): no hint stays drawn over it, and none comes up over it later.
#include "tests/source/AppTestSupport.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/HintWindow.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <string>
#include <vector>

namespace app_test {

namespace {

// The hint windows on the screen now.
std::vector<HWND> VisibleHints() {
    std::vector<HWND> hints;
    ::EnumWindows(
        [](HWND Wnd, LPARAM Found) -> BOOL {
            if (::IsWindowVisible(Wnd) && dynamic_cast<THintWindow*>(FindControl(Wnd)) != nullptr)
                reinterpret_cast<std::vector<HWND>*>(Found)->push_back(Wnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&hints));
    return hints;
}

} // namespace

class AppHintsUnderModalTest : public AppTest {
protected:
    // Rests the pointer on a command of the first group of the ribbon's active tab.
    void RestOnARibbonCommand(int Index = 0) {
        auto& bars = dynamic_cast<TRibbonWindowBars&>(MainForm->Bars());
        TovRibbonTab* tab = bars.RibbonControl()->ActiveTab();
        ASSERT_NE(tab, nullptr);
        TovBarItemLink* link = tab->Groups()->Items(0)->ToolBar()->ItemLinks()->Items(Index);
        TovBarItemControl* control = link->Control();
        ASSERT_NE(control, nullptr);
        const TRect b = control->GetBoundsRect();
        const TPoint p =
            control->ParentBar()->ClientToScreenPoint(TPoint{(b.left + b.right) / 2, (b.top + b.bottom) / 2});
        olva::win::InjectMouse(olva::win::MouseAction::Move, p.x - 1, p.y - 1);
        Pump();
        olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y);
        Pump();
    }
};

TEST_F(AppHintsUnderModalTest, AShownHintGoesWhenTheWelcomeWindowComesUp) {
    StartApp();
    RestOnARibbonCommand();
    Advance(1500);
    ASSERT_EQ(VisibleHints().size(), 1u) << "the ribbon command shows its hint";
    Then([this] {
        ASSERT_NE(ActiveForm(), nullptr);
        EXPECT_TRUE(VisibleHints().empty());
        Advance(1500);
        EXPECT_TRUE(VisibleHints().empty());
        EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/welcome-over-a-hint")));
    });
    ThenKey(VK_ESCAPE);
    CloseWelcomeWindow = false;
    MainForm->ActionWelcomeWindow->Execute();
    EXPECT_TRUE(Unanswered.empty());
    // Back on the main window, its hints come again (as usual, once the pointer is on another command).
    RestOnARibbonCommand(1);
    Advance(1500);
    EXPECT_EQ(VisibleHints().size(), 1u);
}

TEST_F(AppHintsUnderModalTest, AHintAskedForDoesNotComeUpOverTheWelcomeWindow) {
    StartApp();
    RestOnARibbonCommand();
    Advance(300);
    EXPECT_TRUE(VisibleHints().empty()) << "the hint waits its pause";
    Then([this] {
        ASSERT_NE(ActiveForm(), nullptr);
        Advance(1500);
        EXPECT_TRUE(VisibleHints().empty());
    });
    ThenKey(VK_ESCAPE);
    CloseWelcomeWindow = false;
    MainForm->ActionWelcomeWindow->Execute();
    EXPECT_TRUE(Unanswered.empty());
}

} // namespace app_test
