// A whole group on the demo form's quick access toolbar as one button (Silver 2010): glyph only, its hint
// the group's caption as it changes, a press drops the group's items under it, a press while open closes
// it for good, and a button without a group is drawn disabled and opens nothing.
#include "RibbonQatDemoTest.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/itemcontrols/ItemControlTypes.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButtonControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ribbon_demo;

namespace {

// Puts a ribbon group on the quick access toolbar as one button and follows it from press to
// closed popup. PutOnQuickAccess() adds the button, ControlOf() finds the control that shows it,
// and ScreenBounds() and ClickAt() turn that control into injected mouse input. The tests then
// read PopupBarControl(), which is null while nothing is dropped down. Later tests open the popup
// from the keyboard, mix keys with clicks, and compare its pixels under different active tabs.
// Messages must be pumped between an action and its check.
class QuickAccessGroupButtonPopupTest : public QatDemoTest {
protected:
    TovRibbonQuickAccessGroupButtonControl* ControlOf(TovRibbonQuickAccessGroupButton* AButton) const {
        // A button may have several links, and a link may have no control or one of another kind.
        // The cast skips those, and the first match is returned.
        for (int i = 0; i < AButton->LinkCount(); ++i)
            if (auto* control =
                    dynamic_cast<TovRibbonQuickAccessGroupButtonControl*>(AButton->Links(i)->Control()))
                return control;
        return nullptr;
    }
    // The whole group put on the quick access toolbar as one button, and the toolbar redrawn; null when
    // the toolbar takes no button for it.
    TovRibbonQuickAccessGroupButton* PutOnQuickAccess(TovRibbonTabGroup* AGroup) {
        TovRibbonQuickAccessGroupButton* button =
            demo->Ribbon()->QuickAccessToolbar()->AddGroupButton(AGroup->ToolBar());
        // The control is created as the toolbar is laid out again, so callers look for it after
        // this pump.
        demo->Pump();
        return button;
    }
    // The same, asserting that the button and its control are there.
    void PutOnQuickAccess(TovRibbonTabGroup* AGroup, TovRibbonQuickAccessGroupButtonControl*& AControl) {
        TovRibbonQuickAccessGroupButton* button = PutOnQuickAccess(AGroup);
        // A failed ASSERT leaves only this helper, not the test. Callers therefore wrap the call
        // in ASSERT_NO_FATAL_FAILURE, or they would go on with a null control.
        ASSERT_NE(button, nullptr);
        AControl = ControlOf(button);
        ASSERT_NE(AControl, nullptr);
    }
    TRect ScreenBounds(TovBarItemControl* AControl) const {
        const TRect r = AControl->GetBoundsRect();
        // Only the top left corner is converted and the size is carried over. Bounds of (10, 4) to
        // (32, 26) whose corner lands at (110, 204) become (110, 204) to (132, 226).
        const TPoint topLeft = AControl->ParentBar()->ClientToScreenPoint(TPoint{r.left, r.top});
        return TRect{topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top};
    }
    // Clicks the middle of a screen rectangle. Messages run after the move, the press and the
    // release, so the hover and the press are handled before the next step comes.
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
    TovRibbonQuickAccessGroupButtonControl* control = nullptr;
    ASSERT_NO_FATAL_FAILURE(PutOnQuickAccess(group, control));
    EXPECT_EQ(control->GetHint(), "Clipboard");
    EXPECT_TRUE(control->GetViewStructure().Contains(ivpGlyph));
    EXPECT_FALSE(control->GetViewStructure().Contains(ivpCaption));
    group->SetCaption("Clips");
    // The hint is read straight after the caption changes, with no pump between, so it must be
    // taken from the group and not from a stored copy.
    EXPECT_EQ(control->GetHint(), "Clips") << "the hint follows the group";
    group->SetCaption("Clipboard");

    // The bounds are kept because they serve three times: for the opening press, for the popup's
    // expected place, and for the closing press.
    const TRect bounds = ScreenBounds(control);
    ClickAt(bounds);
    TovRibbonQuickAccessGroupButtonPopupBarControl* popup = control->PopupBarControl();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(control->IsDroppedDown());
    ASSERT_NE(popup->Handle(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(popup->Handle()));
    EXPECT_EQ(popup->Group(), group);
    // The popup must offer as many items as the group's own toolbar has.
    EXPECT_EQ(popup->ItemLinks()->Count(), group->ToolBar()->ItemLinks()->Count());
    RECT window{};
    ::GetWindowRect(popup->Handle(), &window);
    EXPECT_EQ(window.top, bounds.bottom) << "it hangs under the button";
    EXPECT_EQ(window.left, bounds.left);
    SaveScreenPictureAround(TRect(window), bounds, "group-button-popup.png");

    ClickAt(bounds);
    EXPECT_EQ(control->PopupBarControl(), nullptr) << "a press while open closes it for good";
    // A second round of messages shows that nothing still queued from the press opens the popup
    // again.
    demo->Pump();
    EXPECT_EQ(control->PopupBarControl(), nullptr);
}

TEST_F(QuickAccessGroupButtonPopupTest, WithoutAGroupTheButtonIsDisabledAndOpensNothing) {
    // SetToolbar() is never called here, so the button has no group and its hint falls back to the
    // default caption.
    auto* button = new TovRibbonQuickAccessGroupButton(demo->BarManager());
    demo->QuickAccessBar()->ItemLinks()->AddItem(button);
    demo->Pump();
    TovRibbonQuickAccessGroupButtonControl* control = ControlOf(button);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetHint(), "GroupButton");
    // The draw parameters are computed on request, so this must come before Enabled is read.
    control->CalcDrawParams();
    EXPECT_FALSE(control->DrawParams()->Enabled);
    // The drop-down is asked for directly, so the refusal has to come from the control itself and
    // not from a disabled button ignoring the mouse.
    control->DoDropDown(true);
    EXPECT_EQ(control->PopupBarControl(), nullptr);
}

} // namespace

namespace {

TEST_F(QuickAccessGroupButtonPopupTest,
       DroppedFromTheKeyboardItSelectsItsFirstCommandAndEscapeSelectsTheButton) {
    TovRibbonTabGroup* group = demo->Group("Clipboard");
    ASSERT_NE(group, nullptr);
    TovRibbonQuickAccessGroupButtonControl* control = nullptr;
    ASSERT_NO_FATAL_FAILURE(PutOnQuickAccess(group, control));
    TovBarNavigationController* navigation = BarNavigationController();
    TovBarAccessibilityHelper* helper = ovBarItemControlHelper(control);
    ASSERT_NE(helper, nullptr);
    // Navigation is entered on the toolbar first and the selection is then moved to the button,
    // which gives Escape a selected object to come back to.
    navigation->EnterNavigationMode(ovBarControlHelper(Window()));
    navigation->ChangeSelectedObject(false, helper);
    // Sends a full key stroke, down and up, and lets it be handled before the next check.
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
    // This proves only that the selection has left the button for another object.
    EXPECT_NE(selected, helper) << "the popup's first command is selected";
    key(VK_ESCAPE);
    EXPECT_EQ(control->PopupBarControl(), nullptr);
    // Escape closes one level: the popup goes, but keyboard navigation stays on with the button
    // selected.
    EXPECT_EQ(navigation->GetSelectedObject(), helper);
    // The controller is reached through a global function, so navigation is ended here to keep it
    // from reaching into later tests.
    navigation->EndKeyboardHandling();
}

} // namespace

namespace {

// Adds helpers that reach the button with real key strokes instead of setting the selection
// through the controller. The tests built on it open a menu by keyboard and finish with a mouse
// click, which must run the command.
class QuickAccessGroupButtonPopupKeysTest : public QuickAccessGroupButtonPopupTest {
protected:
    void Key(WORD AKey) {
        olva::win::InjectKey(AKey, true);
        olva::win::InjectKey(AKey, false);
        demo->Pump();
    }
    // The group's button on the quick access toolbar, selected by F10, Up and Tab.
    TovRibbonQuickAccessGroupButtonControl* SelectGroupButton(TovRibbonTabGroup* AGroup) {
        TovRibbonQuickAccessGroupButton* button = PutOnQuickAccess(AGroup);
        TovRibbonQuickAccessGroupButtonControl* control = button != nullptr ? ControlOf(button) : nullptr;
        // Covers both a toolbar that refused the button and a button that has no control yet.
        if (control == nullptr) return nullptr;
        ::SetActiveWindow(demo->Form()->Handle());
        Key(VK_F10);
        Key(VK_UP);
        TovBarAccessibilityHelper* helper = ovBarItemControlHelper(control);
        TabTo(control, 12);
        // The tabbing may give up without arriving, so the control is returned only when it really
        // is selected; otherwise the caller gets null.
        return BarNavigationController()->GetSelectedObject() == helper ? control : nullptr;
    }
    // Tab, at most `ATries` times, until the item is selected.
    void TabTo(TovBarItemControl* AControl, int ATries) {
        TovBarAccessibilityHelper* helper = ovBarItemControlHelper(AControl);
        // The selection is checked before each Tab, so an item already selected costs no key. The
        // limit ends the walk if the item is never reached.
        for (int i = 0; i < ATries && BarNavigationController()->GetSelectedObject() != helper; ++i)
            Key(VK_TAB);
    }
    // A "More Effects" sub-menu holding "Echo", added at the end of the group.
    struct MoreEffects {
        TovBarSubItem* More;
        TovBarButton* Echo;
    };
    MoreEffects AddMoreEffects(TovRibbonTabGroup* AGroup) {
        auto* more = new TovBarSubItem(demo->Form());
        more->SetCaption("More Effects");
        auto* echo = new TovBarButton(demo->Form());
        echo->SetCaption("Echo");
        more->ItemLinks()->AddItem(echo);
        // The sub-menu joins the group's own toolbar, so it appears in the ribbon and also in a
        // popup opened for the group afterwards.
        AGroup->ToolBar()->ItemLinks()->AddItem(more);
        demo->Pump();
        return {more, echo};
    }
    TRect ItemScreenRect(TovBarItemControl* AControl) const { return ScreenBounds(AControl); }
};

TEST_F(QuickAccessGroupButtonPopupKeysTest, AClickInThePopupTheKeyboardOpenedRunsTheCommand) {
    TovRibbonTabGroup* group = demo->Group("Effects");
    ASSERT_NE(group, nullptr);
    // The sub-menu is added before the button is made, so the group is complete when its popup
    // opens.
    TovBarSubItem* more = AddMoreEffects(group).More;
    TovRibbonQuickAccessGroupButtonControl* control = SelectGroupButton(group);
    ASSERT_NE(control, nullptr) << "F10, Up and Tab reach the group's button";

    // Down drops the group under the button, Tab walks to its sub-menu, Enter opens it.
    Key(VK_DOWN);
    TovRibbonQuickAccessGroupButtonPopupBarControl* popup = control->PopupBarControl();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetBehaviorOptions().Contains(bboClickNeedsFocus))
        << "a click in the popup takes the menu focus first";
    TovBarItemControl* moreControl = nullptr;
    TovBarItemControl* fadeIn = nullptr;
    // The popup has its own controls for the group's items. The sub-menu is matched by its item,
    // the other command by its caption.
    for (int i = 0; i < popup->ItemLinks()->Count(); ++i) {
        TovBarItemControl* item = popup->ItemLinks()->Items(i)->Control();
        if (item->Item() == more) moreControl = item;
        if (item->GetCaption() == "Fade In") fadeIn = item;
    }
    ASSERT_NE(moreControl, nullptr);
    ASSERT_NE(fadeIn, nullptr);
    TabTo(moreControl, 12);
    Key(VK_RETURN);
    ASSERT_NE(moreControl->GetChildMenuControl(), nullptr) << "Enter opens the sub-menu";

    // The mouse goes to another command of the popup and clicks it: it runs, once, and the popup closes.
    int clicks = 0;
    TovBarItem* fadeInItem = fadeIn->Item();
    // The handler refers to the local counter, so it is taken off again before the counter goes
    // out of scope.
    fadeInItem->SetOnClick(TNotifyEvent([&clicks](TObject*) { ++clicks; }));
    ClickAt(ItemScreenRect(fadeIn));
    fadeInItem->SetOnClick(TNotifyEvent());
    // A count of 0 would mean the click was spent on closing the sub-menu or moving the focus; 2
    // would mean the command ran twice.
    EXPECT_EQ(clicks, 1) << "the click ran the command";
    demo->Pump();
    EXPECT_EQ(control->PopupBarControl(), nullptr);
}

TEST_F(QuickAccessGroupButtonPopupKeysTest, AClickInAMenuTheKeyboardOpenedInTheRibbonRunsItsCommand) {
    TovRibbonTabGroup* group = demo->Group("Effects");
    ASSERT_NE(group, nullptr);
    const MoreEffects added = AddMoreEffects(group);
    TovBarSubItem* more = added.More;
    TovBarButton* echo = added.Echo;
    ::SetActiveWindow(demo->Form()->Handle());
    Key(VK_F10);
    // Here Down leads from the tabs into the ribbon's groups, so the sub-menu is reached in the
    // ribbon itself and no quick access button takes part.
    Key(VK_DOWN);
    // The sub-menu was added to one list only, the group's, so its first link is the one in the
    // ribbon.
    TovBarItemControl* moreControl = more->Links(0)->Control();
    ASSERT_NE(moreControl, nullptr);
    TabTo(moreControl, 30);
    Key(VK_DOWN);
    ASSERT_NE(moreControl->GetChildMenuControl(), nullptr) << "Down opens the sub-menu";
    TovBarItemControl* echoControl = nullptr;
    // The button may have links without a control; the one that has a control is the one on show
    // in the opened menu.
    for (int i = 0; i < echo->LinkCount(); ++i)
        if (echo->Links(i)->Control() != nullptr) echoControl = echo->Links(i)->Control();
    ASSERT_NE(echoControl, nullptr);
    int clicks = 0;
    echo->SetOnClick(TNotifyEvent([&clicks](TObject*) { ++clicks; }));
    ClickAt(ItemScreenRect(echoControl));
    echo->SetOnClick(TNotifyEvent());
    EXPECT_EQ(clicks, 1) << "the click on the menu's command ran it";
    // Running the command by mouse must also end the keyboard navigation that F10 began.
    EXPECT_FALSE(BarNavigationController()->NavigationMode());
}

} // namespace

namespace {

// The composed screen's pixels inside R, row by row.
std::vector<std::uint32_t> ScreenPixels(const RECT& R) {
    std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    // The composed picture starts at the virtual screen's corner, which can be negative. With a
    // left edge of -1920, screen x 100 is column 100 + 1920 = 2020 of the picture.
    const RECT origin = olva::win::VirtualScreen();
    std::vector<std::uint32_t> pixels;
    for (int y = R.top; y < R.bottom; ++y)
        for (int x = R.left; x < R.right; ++x)
            pixels.push_back(screen->Pixel(x - origin.left, y - origin.top) & 0xFFFFFF);
    return pixels;
}

TEST_F(QuickAccessGroupButtonPopupTest, ThePopupNeverTakesTheContextualTabsTint) {
    TovRibbonTabGroup* group = demo->Group("Input");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Tab()->Context(), nullptr) << "the group stands on a contextual tab";
    TovRibbonQuickAccessGroupButtonControl* control = nullptr;
    ASSERT_NO_FATAL_FAILURE(PutOnQuickAccess(group, control));
    // The popup as it shows under each active tab: a plain one and the contextual one.
    auto popupPicture = [&](TovRibbonTab* AActive, const std::string& APicture) {
        demo->Ribbon()->SetActiveTab(AActive);
        demo->Pump();
        // The button is measured again for each tab, since a change of tab may lay the ribbon out
        // anew.
        const TRect bounds = ScreenBounds(control);
        ClickAt(bounds);
        TovRibbonQuickAccessGroupButtonPopupBarControl* popup = control->PopupBarControl();
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return std::vector<std::uint32_t>{};
        EXPECT_FALSE(popup->IsContextColorAllowed());
        RECT window{};
        ::GetWindowRect(popup->Handle(), &window);
        SaveScreenPictureAround(TRect(window), bounds, APicture);
        std::vector<std::uint32_t> pixels = ScreenPixels(window);
        // The popup must be closed here, or the click of the next call would close it instead of
        // opening it.
        ClickAt(bounds);
        return pixels;
    };
    const std::vector<std::uint32_t> plain = popupPicture(demo->Tab(0), "group-button-popup-plain-tab.png");
    const std::vector<std::uint32_t> contextual =
        popupPicture(group->Tab(), "group-button-popup-contextual-tab.png");
    // Two failed runs would both give empty lists and compare as equal, so an empty one is ruled
    // out first.
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(contextual == plain) << "the popup took the contextual tab's tint";
}

} // namespace
