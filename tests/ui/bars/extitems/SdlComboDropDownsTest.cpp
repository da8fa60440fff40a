// The date and tree combos' drop-downs under the SDL2 presenter on a real X server with a window manager
// (run by tests/win/with-window-manager.sh under xvfb-run; skipped otherwise): each drops down as a host
// window of its own that floats over the menu holding the combo and never takes the host's focus; the
// tree's size grip sizes it through the platform's sizing loop fed by the host's pointer, and the host
// window follows.
#include "tests/ui/bars/extitems/DateItemsTestSupport.h"

#include "platform/vcl/TreeView.h"
#include "platform/win/Input.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinUser.h"
#include "tests/support/RealWindowTestSupport.h"
#include "ui/bars/extitems/BarDateCombo.h"
#include "ui/bars/extitems/BarDateNavigator.h"
#include "ui/bars/extitems/BarTreeView.h"
#include "ui/bars/extitems/BarTreeViewCombo.h"
#include "ui/bars/extitems/DateComboControl.h"
#include "ui/bars/extitems/TreeViewComboControl.h"

#include <SDL.h>

namespace sdl_combo_drop_downs_test {

class SdlComboDropDownsTest : public date_items_test::DateItemsTest {
protected:
    void SetUp() override {
        DateItemsTest::SetUp();
        // The host's pointer is moved for the grip: only a real X server with a window manager does that.
        if (!real_window::WindowManagerExpected()) GTEST_SKIP() << "runs under a window manager";
        if (!real_window::StartOrSkip(presenter, false)) return;
        // The form existed before the host did: shown again, it gets its host window.
        ShowWindow(form->Handle(), SW_HIDE);
        ShowWindow(form->Handle(), SW_SHOW);
        olva::win::PumpMessages();
        // The manager maps and focuses the form when it gets to it; a focus change arriving in the middle
        // of a test would close the drop-down it opened.
        if (!real_window::AwaitWindowManager([&] { return presenter.HostOf(form->Handle()); })) return;
        ASSERT_TRUE(real_window::Until([&] {
            return SDL_GetKeyboardFocus() == presenter.HostOf(form->Handle());
        })) << "the manager never focused the form";
        real_window::Quiet(&presenter, presenter.HostOf(form->Handle()));
    }
    void TearDown() override {
        menus.clear();
        presenter.Stop();
        DateItemsTest::TearDown();
    }
    // Whether the host of ADropDown lies over the host of AMenu: both shown, the drop-down top-most and
    // never focusable.
    void ExpectFloatsOver(HWND ADropDown, HWND AMenu) {
        SDL_Window* drop = presenter.HostOf(ADropDown);
        SDL_Window* menu = presenter.HostOf(AMenu);
        ASSERT_NE(drop, nullptr) << "the drop-down is a host window of its own";
        ASSERT_NE(menu, nullptr);
        const Uint32 flags = SDL_GetWindowFlags(drop);
        EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
        EXPECT_TRUE(flags & SDL_WINDOW_ALWAYS_ON_TOP);
        EXPECT_FALSE(flags & SDL_WINDOW_INPUT_FOCUS) << "the combo's edit keeps the focus";
        int x = 0, y = 0;
        SDL_GetWindowPosition(drop, &x, &y);
        RECT bounds = WindowRect(ADropDown);
        EXPECT_EQ(x, bounds.left);
        EXPECT_EQ(y, bounds.top);
    }

    olva::win::TSdlPresenter presenter;
};

} // namespace sdl_combo_drop_downs_test
using namespace sdl_combo_drop_downs_test;

TEST_F(SdlComboDropDownsTest, TheDateNavigatorFloatsOverTheMenuAsAHostWindow) {
    auto* combo = new TovBarDateCombo(form);
    combo->SetCaption("Date");
    combo->SetWidth(140);
    edit_controls_test::TRecordingMenu* menu = nullptr;
    auto* control = OpenFocused<TovBarDateComboControl>(combo, menu);
    ASSERT_NE(control, nullptr);
    PressKey(VK_F4);
    TovBarDateNavigator* navigator = combo->Navigator();
    ASSERT_TRUE(navigator->HandleAllocated() && ::IsWindowVisible(navigator->Handle()));
    ExpectFloatsOver(navigator->Handle(), menu->Handle());
    PressKey(VK_RIGHT);
    PressKey(VK_RETURN);
    EXPECT_EQ(combo->Date(), friday + 1);
    EXPECT_FALSE(::IsWindowVisible(navigator->Handle()));
}

TEST_F(SdlComboDropDownsTest, TheTreeDropDownFloatsAndItsGripSizesIt) {
    auto* combo = new TovBarTreeViewCombo(form);
    combo->SetCaption("Effect");
    combo->SetWidth(140);
    TTreeNode* delay = combo->Items()->Add(nullptr, "Delay");
    combo->Items()->AddChild(delay, "Echo");
    combo->Items()->Add(nullptr, "Filters");
    edit_controls_test::TRecordingMenu* menu = nullptr;
    OpenFocused<TovBarTreeViewComboControl>(combo, menu);
    TovBarTreeView* tree = combo->Tree();
    if (!::IsWindowVisible(tree->Handle())) PressKey(VK_F4);
    ASSERT_TRUE(::IsWindowVisible(tree->Handle()));
    ExpectFloatsOver(tree->Handle(), menu->Handle());

    const RECT start = WindowRect(tree->Handle());
    const RECT grip = tree->GripRect();
    ASSERT_LT(grip.left, grip.right);
    const POINT at{(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2};
    SDL_Window* host = presenter.HostOf(tree->Handle());
    int sizings = 0;
    {
        real_window::TScriptedSizing sizing(tree->Handle(), POINT{at.x + 70, at.y + 50},
                                            SDL_GetWindowID(host));
        SDL_WarpMouseGlobal(at.x, at.y);
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.windowID = SDL_GetWindowID(host);
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = at.x - start.left;
        down.button.y = at.y - start.top;
        presenter.HandleEvent(down);
        olva::win::PumpMessages();
        sizings = sizing.Sizings();
    }
    EXPECT_GE(sizings, 1) << "the sizing loop asked the drop-down";
    const RECT sized = WindowRect(tree->Handle());
    EXPECT_EQ(sized.left, start.left);
    EXPECT_EQ(sized.top, start.top);
    EXPECT_EQ(sized.right - sized.left, start.right - start.left + 70);
    EXPECT_EQ(sized.bottom - sized.top, start.bottom - start.top + 50);
    int hw = 0, hh = 0;
    SDL_GetWindowSize(host, &hw, &hh);
    EXPECT_EQ(hw, sized.right - sized.left) << "the host follows";
    EXPECT_EQ(hh, sized.bottom - sized.top);
    EXPECT_EQ(combo->DropDownWidth(), sized.right - sized.left);
}
