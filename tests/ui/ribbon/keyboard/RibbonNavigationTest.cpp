// Moving the keyboard selection through the ribbon: Alt released enters navigation on the active tab;
// Left and Right follow the navigation list (tabs, the tab row's buttons, the application button) and
// switch tabs on the way, wrapping at both ends; Up stays on a tab without a quick access toolbar; Down
// and Tab go from a tab into its groups.
#include "RibbonKeyboardTestSupport.h"

#include "platform/win/WinKeys.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

using namespace ribbon_keys_test;

namespace {

ribbon_demo::TRibbonDemoOptions WithoutQuickAccessToolbar() {
    ribbon_demo::TRibbonDemoOptions options = KeysTestOptions();
    options.QuickAccessToolbar = false;
    return options;
}

} // namespace

class RibbonNavigationTest : public RibbonKeyboardTest {
protected:
    TovBarAccessibilityHelper* ApplicationButtonHelper() {
        return ovRibbonApplicationButtonHelper(Ribbon()->ApplicationButton());
    }
    // The helpers the groups row of the tab holds (its groups and, below them, their items).
    bool IsInGroupsOf(TovBarAccessibilityHelper* AHelper, int ATab) {
        TovBarAccessibilityHelper* groups = TabHelper(ATab)->BarChild(0);
        for (TovBarAccessibilityHelper* h = AHelper; h != nullptr; h = h->BarParent())
            if (h == groups) return true;
        return false;
    }
};

TEST_F(RibbonNavigationTest, TheNavigationListHoldsTheVisibleTabsTheRowsButtonsAndTheApplicationButton) {
    MakeDemo();
    const std::vector<TovBarAccessibilityHelper*> list = ovRibbonNavigationList(Ribbon());
    TovRibbonTabsAreaButtonsViewInfo* buttons = ovRibbonViewInfo(Ribbon())->TabsAreaButtonsViewInfo();
    ASSERT_EQ(static_cast<int>(list.size()), demo->TabCount() + buttons->GetCount() + 1);
    for (int i = 0; i < demo->TabCount(); ++i)
        EXPECT_EQ(list[i], TabHelper(i));
    for (int i = 0; i < buttons->GetCount(); ++i)
        EXPECT_EQ(list[demo->TabCount() + i], buttons->Button(i)->GetAccessibilityHelper());
    EXPECT_EQ(list.back(), ApplicationButtonHelper());
    // A hidden tab leaves the list, and a helper outside the list has no neighbour in it.
    demo->Tab(1)->SetVisible(false);
    demo->Pump();
    const std::vector<TovBarAccessibilityHelper*> shorter = ovRibbonNavigationList(Ribbon());
    EXPECT_EQ(shorter.size(), list.size() - 1);
    EXPECT_EQ(ovRibbonNavigationListNeighbour(Ribbon(), TabHelper(1), bndRight), nullptr);
    EXPECT_EQ(ovRibbonNavigationListNeighbour(Ribbon(), TabHelper(0), bndRight), TabHelper(2));
}

TEST_F(RibbonNavigationTest, LeftAndRightWalkTheTabsSwitchingThemAndWrapAround) {
    MakeDemo();
    AltTap();
    ASSERT_TRUE(Controller()->NavigationMode());
    ASSERT_EQ(Selected(), TabHelper(0)) << "navigation starts on the active tab";
    // An arrow key puts the key tips away and moves the selection.
    Key(VK_RIGHT);
    EXPECT_FALSE(Controller()->AreKeyTipsShown());
    EXPECT_EQ(Selected(), TabHelper(1));
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(1)) << "selecting a tab makes it active";
    Key(VK_RIGHT);
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(2));
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(Selected(), TabHelper(0));
    // Left from the first entry wraps to the last one, the application button; Right from there wraps back.
    Key(VK_LEFT);
    EXPECT_EQ(Selected(), ApplicationButtonHelper());
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(0)) << "the active tab stays";
    Key(VK_RIGHT);
    EXPECT_EQ(Selected(), TabHelper(0));
}

TEST_F(RibbonNavigationTest, UpStaysOnATabWithoutAToolbarAndDownAndTabEnterTheGroups) {
    MakeDemo(WithoutQuickAccessToolbar());
    AltTap();
    ASSERT_EQ(Selected(), TabHelper(0));
    Key(VK_UP);
    EXPECT_EQ(Selected(), TabHelper(0));
    Key(VK_DOWN);
    EXPECT_TRUE(IsInGroupsOf(Selected(), 0));
    EXPECT_EQ(Selected(), TabHelper(0)->BarChild(0)->FirstSelectableObject());

    // Tab goes from a tab into its groups too.
    Controller()->ChangeSelectedObject(false, TabHelper(0));
    ASSERT_EQ(Selected(), TabHelper(0));
    Key(VK_TAB);
    EXPECT_TRUE(IsInGroupsOf(Selected(), 0));
}

TEST_F(RibbonNavigationTest, InAMinimizedRibbonSelectingATabKeepsItAndEnterOpensItsGroups) {
    MakeDemo();
    Ribbon()->SetShowTabGroups(false);
    demo->Pump();
    AltTap();
    // Without groups on screen navigation starts on the application button.
    ASSERT_EQ(Selected(), ApplicationButtonHelper());
    Key(VK_RIGHT);
    ASSERT_EQ(Selected(), TabHelper(0));
    Key(VK_RIGHT);
    EXPECT_EQ(Selected(), TabHelper(1));
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(0)) << "a minimized ribbon does not switch tabs";
    EXPECT_FALSE(Ribbon()->IsTabGroupsPopupVisible());
    Key(VK_RETURN);
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(1));
    EXPECT_TRUE(Ribbon()->IsTabGroupsPopupVisible());
}
