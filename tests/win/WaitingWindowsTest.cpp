// Windows that take no input (disabled, as the windows behind a modal one are): a click on one reaches
// nothing and brings the window that holds the program forward, and no key reaches one either.
#include "WinTestSupport.h"

#include <string>
#include <vector>

using namespace win_test;

namespace {

// Hears what the window system tells its presenter of bringing windows forward.
class TForwardRecorder : public olva::win::IPresenter {
public:
    void WindowChanged(HWND) override {}
    void WindowDestroyed(HWND) override {}
    void WindowBroughtForward(HWND AWindow) override { Brought.push_back(AWindow); }
    std::vector<HWND> Brought;
};

class WaitingWindowsTest : public WinTest {
protected:
    void TearDown() override {
        olva::win::SetPresenter(nullptr);
        WinTest::TearDown();
    }
    // The top-level windows in their z-order, top first.
    static std::vector<HWND> ZOrder() {
        std::vector<HWND> order;
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
            order.push_back(h);
        return order;
    }
    static bool Above(HWND AUpper, HWND ALower) {
        for (HWND h : ZOrder()) {
            if (h == AUpper) return true;
            if (h == ALower) return false;
        }
        return false;
    }
    static POINT Middle(HWND AWindow) {
        RECT r{};
        GetWindowRect(AWindow, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

// The program as a modal dialog leaves it: the main window and a tool window of it wait (disabled), the
// dialog is active; a window that covers the dialog meanwhile, and another application, do not change
// what a click on a waiting window does.
TEST_F(WaitingWindowsTest, AClickOnAWaitingWindowBringsTheModalOneForwardAndReachesNothing) {
    const DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    struct Case {
        const char* Name;
        bool ClickTheToolWindow;
        bool OtherApplicationActive;
        bool NestedBox; // a box over the dialog: the dialog waits too, and is what is clicked
    };
    const Case cases[] = {{"the main window", false, false, false},
                          {"the tool window", true, false, false},
                          {"the main window, another application active", false, true, false},
                          {"the dialog under a box", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HWND main = MakeTop(0, 0, 600, 400);
        HWND tool = MakeTop(420, 20, 160, 200, WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_TOOLWINDOW, main);
        HWND dialog = MakeTop(100, 100, 300, 200, dialogStyle, WS_EX_DLGMODALFRAME, main);
        Pump();
        EnableWindow(main, FALSE);
        EnableWindow(tool, FALSE);
        HWND holding = dialog;
        if (c.NestedBox) {
            EnableWindow(dialog, FALSE);
            holding = MakeTop(150, 150, 200, 100, dialogStyle, WS_EX_DLGMODALFRAME, main);
        }
        SetActiveWindow(holding);
        // The tool window comes over the holding window (as a window shown by a timer may).
        SetWindowPos(tool, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Pump();
        ASSERT_EQ(GetActiveWindow(), holding);
        ASSERT_TRUE(Above(tool, holding));
        if (c.OtherApplicationActive) olva::win::ActivateOtherApplication();
        TForwardRecorder presenter;
        olva::win::SetPresenter(&presenter);
        rec.Clear();
        const HWND clicked = c.ClickTheToolWindow ? tool : c.NestedBox ? dialog : main;
        // Away from the holding window, which may cover the clicked one's middle.
        RECT r{};
        GetWindowRect(clicked, &r);
        Click(r.left + 10, r.bottom - 10);
        Pump();
        olva::win::SetPresenter(nullptr);
        for (HWND waiting : {main, tool, dialog}) {
            if (waiting == holding) continue;
            EXPECT_EQ(rec.Count(waiting, WM_LBUTTONDOWN) + rec.Count(waiting, WM_NCLBUTTONDOWN), 0);
            EXPECT_EQ(rec.Count(waiting, WM_LBUTTONUP) + rec.Count(waiting, WM_NCLBUTTONUP), 0);
        }
        EXPECT_EQ(GetActiveWindow(), holding);
        EXPECT_EQ(GetForegroundWindow(), holding) << "the program is the active application again";
        EXPECT_TRUE(Above(holding, tool)) << "the holding window is in front";
        EXPECT_TRUE(Above(holding, main));
        EXPECT_EQ(presenter.Brought, std::vector<HWND>{holding}) << "its host is raised";
        EXPECT_FALSE(IsWindowEnabled(main));
        EXPECT_FALSE(IsWindowEnabled(tool));
        for (HWND h : {holding, dialog, tool, main})
            if (IsWindow(h)) DestroyWindow(h);
        Pump();
    }
}

// A click on a window that takes no input while no other window could hold the program changes nothing.
TEST_F(WaitingWindowsTest, AClickOnADisabledWindowWithNothingToBringForwardChangesNothing) {
    HWND main = MakeTop(0, 0, 400, 300);
    Pump();
    EnableWindow(main, FALSE);
    TForwardRecorder presenter;
    olva::win::SetPresenter(&presenter);
    rec.Clear();
    const POINT p = Middle(main);
    Click(p.x, p.y);
    Pump();
    EXPECT_EQ(rec.Count(main, WM_LBUTTONDOWN), 0);
    EXPECT_TRUE(presenter.Brought.empty());
    EXPECT_EQ(GetActiveWindow(), main);
}

// The active window taking no input (disabled while active, as the main window is while a long command
// runs) gets no key at all: its shortcuts cannot run; enabled again, it gets them.
TEST_F(WaitingWindowsTest, NoKeyReachesAWindowThatTakesNoInput) {
    HWND main = MakeTop(0, 0, 400, 300);
    HWND edit = MakeChild(main, 10, 10, 100, 20);
    Pump();
    SetFocus(edit);
    EnableWindow(main, FALSE);
    ASSERT_EQ(GetActiveWindow(), main);
    ASSERT_EQ(GetFocus(), nullptr);
    auto keys = [&] {
        int count = 0;
        for (UINT message : {WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR, WM_KEYUP, WM_SYSKEYUP})
            count += rec.Count(main, message) + rec.Count(edit, message);
        return count;
    };
    rec.Clear();
    // Control goes down while the window takes input; it takes none by the time the key comes up.
    EnableWindow(main, TRUE);
    olva::win::InjectKey(VK_CONTROL, true);
    Pump();
    ASSERT_LT(GetKeyState(VK_CONTROL), 0);
    EnableWindow(main, FALSE);
    rec.Clear();
    for (int vk : {int('A')})
        olva::win::InjectKey(vk, true);
    for (int vk : {int('A'), VK_CONTROL})
        olva::win::InjectKey(vk, false);
    olva::win::InjectKey(VK_DELETE, true);
    olva::win::InjectKey(VK_DELETE, false);
    Pump();
    EXPECT_EQ(keys(), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "Control stays held after it came up";
    EnableWindow(main, TRUE);
    olva::win::InjectKey(VK_DELETE, true);
    olva::win::InjectKey(VK_DELETE, false);
    Pump();
    EXPECT_EQ(keys(), 2);
}

} // namespace
