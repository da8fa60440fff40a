// A whole group on the demo form's quick access toolbar as one button (Silver 2010): glyph only, its hint
// the group's caption as it changes, a press drops the group's items under it, a press while open closes
// it for good, and a button without a group is drawn disabled and opens nothing.
#include "RibbonQatDemoTest.h"

#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButtonControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ribbon_demo;

namespace {

class QuickAccessGroupButtonPopupTest : public QatDemoTest {
protected:
    TovRibbonQuickAccessGroupButtonControl* ControlOf(TovRibbonQuickAccessGroupButton* AButton) const {
        for (int i = 0; i < AButton->LinkCount(); ++i)
            if (auto* control =
                    dynamic_cast<TovRibbonQuickAccessGroupButtonControl*>(AButton->Links(i)->Control()))
                return control;
        return nullptr;
    }
    TRect ScreenBounds(TovBarItemControl* AControl) const {
        const TRect r = AControl->GetBoundsRect();
        const TPoint topLeft = AControl->ParentBar()->ClientToScreenPoint(TPoint{r.left, r.top});
        return TRect{topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top};
    }
    void ClickAt(const TRect& R) {
        const int x = (R.left + R.right) / 2, y = (R.top + R.bottom) / 2;
        olva::win::InjectMouse(olva::win::MouseAction::Move, x, y);
        demo->Pump();
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, x, y);
        demo->Pump();
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, x, y);
        demo->Pump();
    }
};

TEST_F(QuickAccessGroupButtonPopupTest, APressDropsTheGroupsItemsAndASecondPressClosesThem) {
    TovRibbonTabGroup* group = demo->Group("Clipboard");
    ASSERT_NE(group, nullptr);
    TovRibbonQuickAccessGroupButton* button =
        demo->Ribbon()->QuickAccessToolbar()->AddGroupButton(group->ToolBar());
    ASSERT_NE(button, nullptr);
    demo->Pump();
    TovRibbonQuickAccessGroupButtonControl* control = ControlOf(button);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetHint(), "Clipboard");
    EXPECT_TRUE(control->GetViewStructure().Contains(ivpGlyph));
    EXPECT_FALSE(control->GetViewStructure().Contains(ivpCaption));
    group->SetCaption("Clips");
    EXPECT_EQ(control->GetHint(), "Clips") << "the hint follows the group";
    group->SetCaption("Clipboard");

    const TRect bounds = ScreenBounds(control);
    ClickAt(bounds);
    TovRibbonQuickAccessGroupButtonPopupBarControl* popup = control->PopupBarControl();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(control->IsDroppedDown());
    ASSERT_NE(popup->Handle(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(popup->Handle()));
    EXPECT_EQ(popup->Group(), group);
    EXPECT_EQ(popup->ItemLinks()->Count(), group->ToolBar()->ItemLinks()->Count());
    RECT window{};
    ::GetWindowRect(popup->Handle(), &window);
    EXPECT_EQ(window.top, bounds.bottom) << "it hangs under the button";
    EXPECT_EQ(window.left, bounds.left);
    SaveScreenPictureAround(TRect(window), bounds, "group-button-popup.png");

    ClickAt(bounds);
    EXPECT_EQ(control->PopupBarControl(), nullptr) << "a press while open closes it for good";
    demo->Pump();
    EXPECT_EQ(control->PopupBarControl(), nullptr);
}

TEST_F(QuickAccessGroupButtonPopupTest, WithoutAGroupTheButtonIsDisabledAndOpensNothing) {
    auto* button = new TovRibbonQuickAccessGroupButton(demo->BarManager());
    demo->QuickAccessBar()->ItemLinks()->AddItem(button);
    demo->Pump();
    TovRibbonQuickAccessGroupButtonControl* control = ControlOf(button);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetHint(), "GroupButton");
    control->CalcDrawParams();
    EXPECT_FALSE(control->DrawParams()->Enabled);
    control->DoDropDown(true);
    EXPECT_EQ(control->PopupBarControl(), nullptr);
}

} // namespace

namespace {

TEST_F(QuickAccessGroupButtonPopupTest,
       DroppedFromTheKeyboardItSelectsItsFirstCommandAndEscapeSelectsTheButton) {
    TovRibbonTabGroup* group = demo->Group("Clipboard");
    ASSERT_NE(group, nullptr);
    TovRibbonQuickAccessGroupButton* button =
        demo->Ribbon()->QuickAccessToolbar()->AddGroupButton(group->ToolBar());
    ASSERT_NE(button, nullptr);
    demo->Pump();
    TovRibbonQuickAccessGroupButtonControl* control = ControlOf(button);
    ASSERT_NE(control, nullptr);
    TovBarNavigationController* navigation = BarNavigationController();
    TovBarAccessibilityHelper* helper = ovBarItemControlHelper(control);
    ASSERT_NE(helper, nullptr);
    navigation->EnterNavigationMode(ovBarControlHelper(Window()));
    navigation->ChangeSelectedObject(false, helper);
    auto key = [&](WORD AKey) {
        olva::win::InjectKey(AKey, true);
        olva::win::InjectKey(AKey, false);
        demo->Pump();
    };
    // What the item's helper does for Enter on a drop-down.
    control->DropDown(false);
    demo->Pump();
    TovRibbonQuickAccessGroupButtonPopupBarControl* popup = control->PopupBarControl();
    ASSERT_NE(popup, nullptr);
    TovBarAccessibilityHelper* selected = navigation->GetSelectedObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected, helper) << "the popup's first command is selected";
    key(VK_ESCAPE);
    EXPECT_EQ(control->PopupBarControl(), nullptr);
    EXPECT_EQ(navigation->GetSelectedObject(), helper);
    navigation->EndKeyboardHandling();
}

} // namespace
