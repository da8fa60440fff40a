// The quick access toolbar from the keyboard: Tab and Shift+Tab walk its commands in their order, take
// its mark last and climb to the ribbon at either end; Enter on the mark of a toolbar too narrow for its
// commands opens its popup with the first cut command selected.
#include "RibbonKeyboardTestSupport.h"

#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonBarAccessibilityHelpers.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"

#include <string>
#include <vector>

using namespace ribbon_keys_test;

namespace {

class RibbonQuickAccessKeysTest : public RibbonKeyboardTest {
protected:
    TovBarControl* Toolbar() const {
        return dynamic_cast<TovBarControl*>(demo->QuickAccessBar()->GetControl());
    }
    TovBarAccessibilityHelper* ItemHelper(int AIndex) const {
        return ovBarItemControlHelper(demo->QuickAccessBar()->ItemLinks()->Items(AIndex)->Control());
    }
    TovBarAccessibilityHelper* MarkHelper() const { return ovBarMarkHelper(Toolbar()); }
    void ShiftTab() {
        olva::win::InjectKey(VK_SHIFT, true);
        Key(VK_TAB);
        olva::win::InjectKey(VK_SHIFT, false);
        demo->Pump();
    }
};

TEST_F(RibbonQuickAccessKeysTest, TabWalksTheToolbarInOrderThenItsMarkAndClimbsToTheRibbon) {
    MakeDemo();
    const int count = demo->QuickAccessBar()->ItemLinks()->Count();
    ASSERT_GE(count, 3);
    ASSERT_TRUE(Toolbar()->HasMark());
    // F10, then Up from the active tab to the toolbar's command above it: the last one.
    Key(VK_F10);
    Key(VK_UP);
    ASSERT_EQ(Selected(), ItemHelper(count - 1));

    // Shift+Tab back through the commands in their order; from the first the ribbon's object before the
    // toolbar, the application button.
    for (int i = count - 2; i >= 0; --i) {
        ShiftTab();
        EXPECT_EQ(Selected(), ItemHelper(i)) << i;
    }
    ShiftTab();
    EXPECT_EQ(Selected(), ovRibbonApplicationButtonHelper(Ribbon()->ApplicationButton()))
        << "Shift+Tab on the first command climbs to the ribbon";

    // Tab forward again: the commands, the mark last, then on round the ribbon to its first tab.
    Key(VK_TAB);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(Selected(), ItemHelper(i)) << i;
        Key(VK_TAB);
    }
    EXPECT_EQ(Selected(), MarkHelper()) << "the mark is the toolbar's last child";
    Key(VK_TAB);
    EXPECT_EQ(Selected(), TabHelper(0)) << "Tab on the mark climbs to the ribbon";
}

TEST_F(RibbonQuickAccessKeysTest, EnterOnTheMarkOfANarrowToolbarSelectsTheFirstCutCommandInItsPopup) {
    MakeDemo();
    TovBar* toolbar = demo->QuickAccessBar();
    while (toolbar->ItemLinks()->Count() < 20) {
        auto* button = new TovBarButton(demo->Form());
        button->SetCaption("Command " + std::to_string(toolbar->ItemLinks()->Count() + 1));
        toolbar->ItemLinks()->AddItem(button);
    }
    demo->SetWidth(500);
    demo->Pump();
    auto* quickAccess = dynamic_cast<TovRibbonQuickAccessBarControl*>(Toolbar());
    ASSERT_NE(quickAccess, nullptr);
    ASSERT_FALSE(quickAccess->AllItemsVisible()) << "the toolbar must be too narrow for its commands";
    const int fitting = toolbar->ItemLinks()->GetFittingItemCount();
    ASSERT_GT(fitting, 0);

    // F10, Up to the toolbar, Tab along its shown commands to the mark.
    Key(VK_F10);
    Key(VK_UP);
    for (int i = 0; i < 30 && Selected() != MarkHelper(); ++i)
        Key(VK_TAB);
    ASSERT_EQ(Selected(), MarkHelper());
    EXPECT_EQ(MarkHelper()->ComposeKeyTip(), "00");

    Key(VK_RETURN);
    TovBarPopupControl* popup = Toolbar()->QuickPopup();
    ASSERT_NE(popup, nullptr) << "Enter opens the toolbar's popup";
    EXPECT_EQ(Toolbar()->GetMarkState(), 2);
    TovBarAccessibilityHelper* first = ovBarControlHelper(popup)->FirstSelectableObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Selected(), first) << "the keyboard goes on in the popup";
    EXPECT_EQ(first->BarParent(), ovBarControlHelper(popup));
    // Right walks on among the cut commands.
    Key(VK_RIGHT);
    EXPECT_NE(Selected(), first);
    EXPECT_EQ(Selected() != nullptr ? Selected()->BarParent() : nullptr, ovBarControlHelper(popup));
}

TEST_F(RibbonQuickAccessKeysTest, AToolbarWhoseCommandsAllFitHasNoTipOnItsMark) {
    MakeDemo();
    auto* quickAccess = dynamic_cast<TovRibbonQuickAccessBarControl*>(Toolbar());
    ASSERT_NE(quickAccess, nullptr);
    ASSERT_TRUE(quickAccess->AllItemsVisible());
    EXPECT_EQ(MarkHelper()->ComposeKeyTip(), "");
    TovBarKeyTipDataList data;
    ovRibbonQuickAccessToolbarHelper(Ribbon())->GetChildrenKeyTipData(data);
    for (const auto& tip : data)
        EXPECT_NE(tip->Info.KeyTip, "00");
}

} // namespace
