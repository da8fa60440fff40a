// Keyboard in an open menu: Up/Down cycle, Tab steps down; Right (on an item with nothing to open) and
// Left pass to the neighbouring main-menu entries; Escape with key tips on closes the menu and shows
// the main menu's tips again.
#include "BarNavigationFixture.h"

#include "platform/vcl/Form.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"

using namespace navigation_test;
using bar_standins::TStandInMenu;
using bar_standins::TStandInToolbar;

namespace {

// Holds two linked levels of menu: a main menu with its first entry selected, and a popup parented
// to it that has the keyboard selection. The tests can then see which level a key acts on, reading
// SelectedCaption() or the popup for one level and MainSelection() for the other.
class MenuNavigationTest : public BarNavigationTest {
protected:
    void SetUp() override {
        BarNavigationTest::SetUp();
        main = MainMenu({"&File", "&Edit", "&View"}, true);
        // Item 0 has to be the main menu's selection before the popup is used: the tests take it
        // for the item that opened the popup, and the Escape test expects its helper as the
        // popup's key-tip parent.
        main->BarGetFocus(main->Links()->Items(0)->Control());
        menu = Menu();
        for (const char* caption : {"&New", "&Open", "&Save"})
            menu->Add(CountedButton(caption));
        menu->Layout();
        menu->SetScreenOrigin(TPoint{0, 30});
        menu->SetParentBarControl(main);
        // The open menu is the active bar, as when the mouse or the keyboard opened it.
        SetCurrentBarControl(menu);
        controller->ChangeSelectedObject(false, HelperOf(menu->Links()->Items(0)));
    }
    void TearDown() override {
        // Undoes SetCurrentBarControl from SetUp while the menu still exists, so it runs before
        // the base fixture is torn down.
        ReleaseCurrentBarControl(menu);
        BarNavigationTest::TearDown();
    }
    std::string MainSelection() {
        TovBarItemControl* control = main->SelectedControl();
        return control != nullptr ? control->Item()->Caption() : "(none)";
    }

    TStandInToolbar* main = nullptr;
    TStandInMenu* menu = nullptr;
};

TEST_F(MenuNavigationTest, UpAndDownGoRoundTheItemsAndTabGoesDown) {
    // The rows form one chain, each starting where the previous one ended, so they cannot be
    // reordered. From index 0 the selection goes 1, 2, round to 0, back to 2, round to 0 by Tab,
    // and back to 2 by Shift+Tab.
    const struct {
        WORD Key;
        TShiftState Shift;
        const char* Selected;
    } steps[] = {{VK_DOWN, {}, "&Open"}, {VK_DOWN, {}, "&Save"}, {VK_DOWN, {}, "&New"},
                 {VK_UP, {}, "&Save"},   {VK_TAB, {}, "&New"},   {VK_TAB, {ssShift}, "&Save"}};
    for (const auto& step : steps) {
        // The keys go straight to ProcessKey here, not through a hook, so the test itself checks
        // first that the controller claims the key.
        ASSERT_TRUE(controller->IsKeyForNavigation(step.Key, step.Shift));
        controller->ProcessKey(step.Key, step.Shift);
        EXPECT_EQ(SelectedCaption(), step.Selected) << "key " << step.Key;
    }
    // Index 2 is "&Save", where the last step ended: the menu's own selection has to agree with
    // the controller's.
    EXPECT_EQ(menu->SelectedControl(), menu->Links()->Items(2)->Control());
    EXPECT_EQ(MainSelection(), "&File") << "the main menu keeps the item that opened the menu";
}

TEST_F(MenuNavigationTest, RightAndLeftMoveTheMainMenuFromAnItemWithoutASubMenu) {
    // The selection is on "&New", a plain button, so Right has nothing to open and moves the main
    // menu on from "&File". The empty click list at the end shows that no item ran on the way.
    controller->ProcessKey(VK_RIGHT, {});
    EXPECT_EQ(MainSelection(), "&Edit");
    controller->ProcessKey(VK_RIGHT, {});
    EXPECT_EQ(MainSelection(), "&View");
    controller->ProcessKey(VK_LEFT, {});
    EXPECT_EQ(MainSelection(), "&Edit");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuNavigationTest, EscapeFromTheMenusKeyTipsClosesItAndShowsTheMainMenus) {
    TovBarAccessibilityHelper* menuHelper = ovBarControlHelper(menu);
    // This parent link is what Escape follows below: the level it returns to is the main menu that
    // holds this item.
    EXPECT_EQ(menuHelper->KeyTipParent(), HelperOf(main->Links()->Items(0))) << "the item that opened it";
    controller->ShowKeyTips(menuHelper, "");
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"N", "O", "S"}));
    controller->ProcessKey(VK_ESCAPE, {});
    EXPECT_EQ(menu->CloseUpReason(), bcrEscape);
    EXPECT_EQ(controller->KeyTipContainer(), ovBarControlHelper(main));
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"F", "E", "V"}));
}

TEST_F(MenuNavigationTest, RightOnASubMenuItemOpensItsMenuInstead) {
    auto* recent = new TovBarSubItem(form);
    recent->SetCaption("&Recent");
    // One button inside gives the sub-item something to open, which is what makes Right act
    // differently here than on the fixture's plain buttons.
    recent->ItemLinks()->AddItem(CountedButton("One.wav"));
    TovBarItemLink* link = menu->Add(recent);
    menu->Layout();
    controller->ChangeSelectedObject(false, HelperOf(link));
    controller->ProcessKey(VK_RIGHT, {});
    EXPECT_EQ(MainSelection(), "&File") << "the main menu stays where it is";
    EXPECT_TRUE(link->Control()->IsDroppedDown());
    EXPECT_TRUE(clicks.empty());
    // The stand-in frees its item controls before its base closes the menus they opened: the sub-item
    // goes first, taking its open menu with it.
    delete recent;
}

TEST_F(MenuNavigationTest, APersonalisedMenuExpandsOnCtrlDownAndOnDownPastItsLastShownItem) {
    manager->SetStyle(bmsFlat);
    manager->MenusShowRecentItemsFirst = true;
    // One pass for each way to expand, each with a fresh menu, since the first pass leaves its own
    // menu expanded.
    for (const bool ctrl : {true, false}) {
        TStandInMenu* personal = Menu();
        personal->Links()->UseRecentItems = true;
        for (const char* caption : {"Undo", "Cut", "Copy", "Mix paste", "Crossfade"})
            personal->Add(CountedButton(caption));
        // Items 3 and 4 drop out of the recently used ones, so the collapsed menu shows 5 - 2 = 3
        // items, as asserted below.
        for (int i = 3; i < 5; ++i)
            personal->Links()->Items(i)->SetMostRecentlyUsed(false);
        // Collapsed, as a personalised menu opens.
        personal->Links()->SetRecentItemCount(personal->Links()->CalcRecentItemCount());
        personal->Layout();
        ASSERT_TRUE(personal->HasMark());
        ASSERT_EQ(personal->Links()->VisibleItemCount(), 3);
        SetCurrentBarControl(personal);
        // Ctrl+Down starts on the first item, where a plain Down would merely step to the next
        // one. Plain Down starts on index 2, the last of the three shown, so the step past it has
        // to expand the menu.
        controller->ChangeSelectedObject(false, HelperOf(personal->Links()->Items(ctrl ? 0 : 2)));
        controller->ProcessKey(VK_DOWN, ctrl ? TShiftState{ssCtrl} : TShiftState{});
        EXPECT_EQ(personal->Links()->VisibleItemCount(), 5) << (ctrl ? "Ctrl+Down" : "Down on the last item");
        if (ctrl) {
            EXPECT_EQ(SelectedCaption(), "Undo") << "Ctrl+Down only expands";
        }
        ReleaseCurrentBarControl(personal);
        personal->CloseUp(bcrOther);
        // The expanded state is static, shared by the menus, so it is reset here. Otherwise the
        // second pass and later tests could start with an expanded menu.
        TovBarSubMenuControl::SetMenusExpanded(false);
    }
}

} // namespace
