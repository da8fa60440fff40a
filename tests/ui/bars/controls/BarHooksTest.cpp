// The bar system's hooks: they exist while a manager exists, Delete reaches the design controller only
// while customizing, an exception inside a hook never leaves it, and right-button releases outside an
// open chain are consumed.
#include "BarWindowTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/support/TestWindowClass.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/hooks/BarHooks.h"
#include "ui/core/platform/SystemHooks.h"

using namespace bars_test;

namespace {

// A focused window that records the keys and button messages it receives.
struct TKeyTarget {
    // A function-local static lets the window procedure, which gets no object, and the tests share
    // one list. It outlives each target window, so Create empties it.
    static std::vector<std::pair<UINT, WPARAM>>& Messages() {
        static std::vector<std::pair<UINT, WPARAM>> messages;
        return messages;
    }
    static LRESULT Proc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
        if (AMsg == WM_KEYDOWN || AMsg == WM_RBUTTONUP || AMsg == WM_LBUTTONDOWN)
            Messages().emplace_back(AMsg, AWParam);
        // Recording does not swallow the message; default handling still follows.
        return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
    }
    static HWND Create() {
        EnsureTestWindowClass("BarHooksTestTarget", &Proc);
        Messages().clear();
        // The window covers (10, 400) to (210, 500) on the screen. The tests inject the mouse at
        // (50, 450), inside it and left of the menus they open at x 300.
        HWND wnd = CreateWindowEx(0, "BarHooksTestTarget", "", WS_OVERLAPPED | WS_VISIBLE, 10, 400, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
        SetActiveWindow(wnd);
        // Injected keys go to the window with the focus, so without this call no key would be
        // counted.
        SetFocus(wnd);
        olva::win::PumpMessages();
        return wnd;
    }
    // Both values must match. For a key press the WPARAM is the virtual key; for a button message
    // it holds the buttons still down, so a left press is looked up with MK_LBUTTON and a right
    // release with 0.
    static int Count(UINT AMsg, WPARAM AWParam) {
        int n = 0;
        for (const auto& [msg, wparam] : Messages())
            if (msg == AMsg && wparam == AWParam) ++n;
        return n;
    }
};

class BarHooksTest : public BarWindowTest {
protected:
    void TearDown() override {
        // The hook points are global and may hold lambdas that refer to locals of a test body that
        // has ended. They are emptied before the base class takes the fixture down, so nothing
        // destroyed there can call them.
        ovBarHookPoints() = TovBarHookPoints{};
        BarWindowTest::TearDown();
    }
};

} // namespace

TEST_F(BarHooksTest, TheHooksExistWhileAManagerExists) {
    // The fixture's manager is alive.
    EXPECT_TRUE(ovBarHooksInstalled());
    EXPECT_TRUE(ovIsHookInstalled(hkKeyboard));
    EXPECT_TRUE(ovIsHookInstalled(hkMouse));
    EXPECT_TRUE(ovIsHookInstalled(hkCallWndProc));
    // The count is compared with itself later rather than with a fixed number, so it does not
    // matter how many other procedures use the keyboard hook.
    const int keyboardProcs = ovHookProcCount(hkKeyboard);
    auto* secondForm = TCustomForm::New<TForm>(nullptr);
    // The form owns the manager, so the pointer is not kept; deleting the form below ends the
    // manager too.
    new TovBarManager(secondForm);
    EXPECT_EQ(keyboardProcs, ovHookProcCount(hkKeyboard)) << "a second manager installs nothing more";
    delete secondForm;
    EXPECT_TRUE(ovBarHooksInstalled()) << "one manager is left";
    EXPECT_EQ(keyboardProcs, ovHookProcCount(hkKeyboard));
    // The menus are built on the manager, so they go before the form that takes the manager with
    // it. Both pointers are then nulled, so neither keeps the address of a deleted object.
    menus.clear();
    delete form;
    form = nullptr;
    manager = nullptr;
    EXPECT_FALSE(ovBarHooksInstalled());
    // A manager made after the last one went has to install the hooks again, not find them used
    // up.
    auto* owner = TCustomForm::New<TForm>(nullptr);
    new TovBarManager(owner);
    EXPECT_TRUE(ovBarHooksInstalled());
    delete owner;
    EXPECT_FALSE(ovBarHooksInstalled());
}

TEST_F(BarHooksTest, DeleteReachesTheDesignControllerOnlyWhileCustomizing) {
    int deletes = 0;
    ovBarHookPoints().DeleteSelectedObjects = [&](TovBarManager* AManager, bool) {
        EXPECT_EQ(manager, AManager);
        ++deletes;
        return true;
    };
    HWND target = TKeyTarget::Create();
    ASSERT_EQ(target, GetFocus());

    // The counts run on over the three presses: deletes go 0, 1, 1 and the target's key-downs 1,
    // 1, 2. Each press is thus seen by exactly one side.
    PressKey(VK_DELETE);
    EXPECT_EQ(0, deletes) << "Delete typed in the editor is the editor's";
    EXPECT_EQ(1, TKeyTarget::Count(WM_KEYDOWN, VK_DELETE));

    manager->SetIsCustomizing(true);
    PressKey(VK_DELETE);
    EXPECT_EQ(1, deletes);
    EXPECT_EQ(1, TKeyTarget::Count(WM_KEYDOWN, VK_DELETE)) << "the customizing Delete is consumed";

    manager->SetIsCustomizing(false);
    PressKey(VK_DELETE);
    EXPECT_EQ(1, deletes);
    EXPECT_EQ(2, TKeyTarget::Count(WM_KEYDOWN, VK_DELETE));
    DestroyWindow(target);
}

TEST_F(BarHooksTest, AnExceptionNeverLeavesAHookProcedure) {
    // One hook point throws for each of the three hooks: this one under the keyboard hook, the
    // next under the mouse hook, the last under the window message hook.
    ovBarHookPoints().IsKeyForNavigation = [](WORD, TShiftState) -> bool {
        throw Exception("navigation failed");
    };
    ovBarHookPoints().MouseDownLeavesNavigation = [](HWND) { throw Exception("mouse failed"); };
    ovBarHookPoints().RouteWindowMessage = [](HWND, UINT AMsg, WPARAM, LPARAM) {
        // Only one message number throws, because the hook also sees the messages sent while the
        // target window is being created.
        if (AMsg == WM_USER + 5) throw Exception("routing failed");
    };
    HWND target = TKeyTarget::Create();
    EXPECT_NO_THROW(PressKey('A'));
    EXPECT_NO_THROW(olva::win::InjectMouse(olva::win::MouseAction::LeftDown, 50, 450));
    EXPECT_NO_THROW(olva::win::PumpMessages());
    EXPECT_NO_THROW(SendMessage(target, WM_USER + 5, 0, 0));
    EXPECT_EQ(1, TKeyTarget::Count(WM_LBUTTONDOWN, MK_LBUTTON)) << "the press still arrives";
    // Three is a lower bound, one report for each hook, since one input can run a hook more than
    // once.
    EXPECT_GE(reportedErrors.size(), 3u);

    // Called straight, each procedure reports and returns.
    LRESULT result = 0;
    EXPECT_NO_THROW(ovBarKeyboardHookProc(HC_ACTION, 'B', 0, result));
    MOUSEHOOKSTRUCT data{};
    data.hwnd = target;
    EXPECT_NO_THROW(ovBarMouseHookProc(HC_ACTION, WM_LBUTTONDOWN, data, result));
    EXPECT_NO_THROW(ovBarCallWndProcHookProc(target, WM_USER + 5, 0, 0));
    DestroyWindow(target);
}

TEST_F(BarHooksTest, ARightButtonReleaseOutsideAnOpenChainIsConsumed) {
    HWND target = TKeyTarget::Create();
    OpenMenu(300, 100, {"One"});
    // The cursor is moved over the target first, so the release would be the target's if the hook
    // let it through.
    olva::win::InjectMouse(olva::win::MouseAction::Move, 50, 450);
    olva::win::InjectMouse(olva::win::MouseAction::RightUp, 50, 450);
    olva::win::PumpMessages();
    EXPECT_EQ(0, TKeyTarget::Count(WM_RBUTTONUP, 0));
    ASSERT_NE(nullptr, ovBarActiveBarControl()) << "a release closes nothing";
    DestroyWindow(target);
}

TEST_F(BarHooksTest, TheKeyUpOfAKeyThatClosedTheBarsIsConsumed) {
    HWND target = TKeyTarget::Create();
    TWindowedMenu* menu = OpenMenu(300, 100, {"One"});
    // Press and release are injected separately, so the menu can be checked as closed while the
    // key is still down.
    olva::win::InjectKey(VK_ESCAPE, true);
    olva::win::PumpMessages();
    EXPECT_FALSE(menu->IsActive());
    olva::win::InjectKey(VK_ESCAPE, false);
    olva::win::PumpMessages();
    EXPECT_EQ(0, TKeyTarget::Count(WM_KEYDOWN, VK_ESCAPE));
    // The next Escape is the focused window's again.
    PressKey(VK_ESCAPE);
    // A total of one means that the first Escape left no key-down here and the second arrived.
    EXPECT_EQ(1, TKeyTarget::Count(WM_KEYDOWN, VK_ESCAPE));
    DestroyWindow(target);
}

namespace {

class WheelMenu : public TWindowedMenu {
public:
    using TWindowedMenu::TWindowedMenu;
    bool HandlesMouseWheel() const override { return Handles; }
    bool Handles = false;
};

} // namespace

TEST_F(BarHooksTest, TheMouseWheelKindFollowsTheActiveBar) {
    // The kind runs through 3 with no active bar, 0 for an active bar that leaves the wheel alone,
    // 1 for one that handles it, and 3 again once the bar is inactive.
    EXPECT_EQ(3, ovBarActiveBarMouseWheelKind());
    WheelMenu menu(manager);
    menu.SetActive(true);
    EXPECT_EQ(0, ovBarActiveBarMouseWheelKind());
    menu.Handles = true;
    EXPECT_EQ(1, ovBarActiveBarMouseWheelKind());
    menu.SetActive(false);
    EXPECT_EQ(3, ovBarActiveBarMouseWheelKind());
}

namespace {

// An item whose control stands for an in-place editor that has the keyboard focus.
class EditorControl : public TovBarItemControl {
public:
    using TovBarItemControl::TovBarItemControl;
    // No editor window exists. The control only claims to be one with the focus, while the test's
    // target window holds the real focus in its place.
    bool IsWinControl() const override { return true; }
    bool Focused() const override { return true; }
};

// Items hand out this object's address, so it lives at namespace scope and outlasts them.
const TovBarItemControlClass EditorControlClass{"EditorControl", &ovMakeItemControl<EditorControl>};

class EditorItem : public TovBarButton {
public:
    using TovBarButton::TovBarButton;
    const TovBarItemControlClass* GetControlClass(bool) const override { return &EditorControlClass; }
};

} // namespace

TEST_F(BarHooksTest, AKeyTypedInAnOpenMenusEditorReachesTheEditor) {
    HWND target = TKeyTarget::Create();
    TWindowedMenu* menu = OpenMenu(300, 100, {"One"});
    TovBarItemLink* link = menu->Add(new EditorItem(form));
    // The link was added after the menu had opened, so the menu is laid out again before its
    // control is used.
    menu->Layout(120);
    ASSERT_NE(nullptr, dynamic_cast<EditorControl*>(link->Control()));
    menu->SetSelectedControl(link->Control());
    PressKey(VK_DOWN);
    // Down would move the selection of an ordinary menu, so an unchanged selection shows that the
    // key was left to the editor.
    EXPECT_EQ(link->Control(), menu->SelectedControl()) << "the menu did not take the key";
    EXPECT_EQ(1, TKeyTarget::Count(WM_KEYDOWN, VK_DOWN)) << "the focused window (the editor) got it";
    DestroyWindow(target);
}
