// What the quick access toolbar's mark opens on the demo form (Silver 2010): the commands cut before the
// mark in one row with the customize button after them, or, when nothing is cut, no visible popup and the
// customize menu straight under the mark; Escape there gives the mark back.
#include "RibbonQatDemoTest.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/popupcontrols/BarQuickControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/qat/RibbonQuickAccessCustomizeMenu.h"
#include "ui/ribbon/qat/RibbonQuickAccessPopupBarControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"

#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"

#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ribbon_demo;

namespace {

// Puts the mark of the demo form's quick access toolbar into its states by number and checks what
// opens. State 2 presses it, and PressMark then fetches the quick control that is open; OpenMenu
// goes on from that popup, through its customize button, to the menu dropped from it. The form and
// toolbar come from the base fixture and carry the state between steps, so the demo's messages are
// pumped after a change before anything is looked up. Popup and menu pointers are fetched again
// after another press.
class QuickAccessPopupTest : public QatDemoTest {
protected:
    // Lets go of the mark and pumps before the base fixture tears down, so that a test which ends
    // or fails with the popup open does not take it along. Window() may be null here.
    void TearDown() override {
        if (TovRibbonQuickAccessBarControl* window = Window()) window->SetMarkState(0);
        demo->Pump();
        QatDemoTest::TearDown();
    }
    // Commands up to ACount on the toolbar, the form narrow enough that some are cut.
    void Crowd(int ACount, int AFormWidth) {
        // Crowd(20, 500) asks for up to 20 commands on a form 500 wide. Callers still check
        // AllItemsVisible() afterwards, since this method does not verify that something was cut.
        FillQuickAccessToolbar(ACount);
        demo->SetWidth(AFormWidth);
        demo->Pump();
    }
    // Needs a toolbar window. The result is null both when no quick control is open and when the
    // open one is of another type, so callers assert on it first.
    TovRibbonQuickAccessPopupBarControl* PressMark() {
        Window()->SetMarkState(2);
        demo->Pump();
        return dynamic_cast<TovRibbonQuickAccessPopupBarControl*>(ovBarOpenQuickControl());
    }
    static TovBarItemControl* SubItemControl(TovRibbonQuickAccessPopupBarControl* APopup) {
        return APopup->GetSubItemLink() != nullptr ? APopup->GetSubItemLink()->Control() : nullptr;
    }
    // Null means either that the customize button has no control or that it is not dropped down;
    // the tests read it as "the menu is closed".
    static TCustomovBarControl* OpenMenu(TovRibbonQuickAccessPopupBarControl* APopup) {
        TovBarItemControl* control = SubItemControl(APopup);
        return control != nullptr && control->IsDroppedDown() ? control->GetChildMenuControl() : nullptr;
    }
    // Screen coordinates, so that the popup, the menu and the mark's screen rectangle can be
    // compared directly.
    static TRect ScreenRect(TCustomovBarControl* AControl) {
        RECT r{};
        ::GetWindowRect(AControl->Handle(), &r);
        return TRect(r);
    }
};

TEST_F(QuickAccessPopupTest, CutCommandsDropInOneRowFollowedByAMarkWideCustomizeButton) {
    Crowd(20, 500);
    TovRibbonQuickAccessBarControl* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->AllItemsVisible()) << "the toolbar must be too narrow for its commands";
    TovBarItemLinks* links = demo->QuickAccessBar()->ItemLinks();
    // Counted before the press, from the toolbar alone. A command is cut when its link has no
    // control or an empty rectangle.
    int cut = 0;
    for (int i = 0; i < links->Count(); ++i)
        if (links->Items(i)->Control() == nullptr || uiIsRectEmpty(TRect(links->Items(i)->ItemRect))) ++cut;

    TovRibbonQuickAccessPopupBarControl* popup = PressMark();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ParentQuickAccessBarControl(), window);
    EXPECT_EQ(popup->GetRibbon(), demo->Ribbon());
    EXPECT_TRUE(popup->CanShowShadow());
    EXPECT_TRUE(::IsWindowVisible(popup->Handle()));
    // One link more than the cut commands, for the customize button: with 6 commands cut the popup
    // holds 7 links.
    ASSERT_EQ(popup->ItemLinks()->Count(), cut + 1);
    EXPECT_NE(dynamic_cast<TovRibbonQuickAccessPopupSubItem*>(popup->GetSubItemLink()->Item()), nullptr);
    EXPECT_EQ(OpenMenu(popup), nullptr) << "the customize menu waits for its button";

    // One row, 3-pixel margins, each command where the last one ended, the customize button as wide as
    // the toolbar's mark.
    int x = 3;
    for (int i = 0; i < popup->ItemLinks()->Count(); ++i) {
        const TRect r(popup->ItemLinks()->Items(i)->ItemRect);
        SCOPED_TRACE(i);
        EXPECT_EQ(r.left, x);
        EXPECT_EQ(r.top, 3);
        // The next link must start where this one ends: a first command 22 pixels wide covers 3 to
        // 25, so the second has to begin at 25. After the loop x is the right edge of the
        // customize button.
        x = r.right;
    }
    auto* painter = dynamic_cast<TovRibbonQuickAccessPainter*>(window->GetPainter());
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(uiWidthOfRect(TRect(popup->GetSubItemLink()->ItemRect)), painter->GetMarkWidth());
    EXPECT_EQ(popup->GetClientRect().right, x + 3);
    // It hangs under the mark, right-aligned with it.
    const TRect mark = window->GetMarkScreenRect();
    EXPECT_EQ(ScreenRect(popup).top, mark.bottom);
    SaveScreenPictureAround(ScreenRect(popup), mark, "overflow-popup.png");

    auto* button = dynamic_cast<TovBarSubItemControl*>(SubItemControl(popup));
    ASSERT_NE(button, nullptr);
    // Until now the menu was closed; dropping the button is what makes OpenMenu return a window.
    button->DropDown(true);
    demo->Pump();
    TCustomovBarControl* menu = OpenMenu(popup);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(::IsWindowVisible(menu->Handle()));
    EXPECT_EQ(menu->ItemLinks()->Items(0)->Item()->Caption(), "Customize Quick Access Toolbar");
    // Every command of the toolbar has its check button in the menu, shown ones down.
    ASSERT_EQ(menu->ItemLinks()->Count(), 1 + links->Count() + 3);
    // Link 0 is the heading and the last three are the ribbon's own entries, so the toolbar's
    // commands sit at 1 up to and including links->Count(). With 20 commands that is 1 to 20 out
    // of 24.
    for (int i = 1; i <= links->Count(); ++i)
        EXPECT_NE(menu->ItemLinks()->Items(i)->Control(), nullptr) << i;
    SaveScreenPictureAround(ScreenRect(menu), ScreenRect(popup), "overflow-popup-menu.png");
}

TEST_F(QuickAccessPopupTest, WhenAllCommandsFitTheCustomizeMenuOpensStraightUnderTheMark) {
    TovRibbonQuickAccessBarControl* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->AllItemsVisible());
    TovRibbonQuickAccessPopupBarControl* popup = PressMark();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->CanShowShadow());
    EXPECT_EQ(popup->ItemLinks()->Count(), 1) << "only the customize button";
    // The popup shows nothing: its window region is empty.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must exist already, and returns ERROR when the window
    // has no region at all. The check tells that case, a fully shown window, from a region that is
    // set but empty.
    ASSERT_NE(::GetWindowRgn(popup->Handle(), region), ERROR);
    RECT box{};
    ::GetRgnBox(region, &box);
    ::DeleteObject(region);
    EXPECT_TRUE(uiIsRectEmpty(TRect(box)));
    TCustomovBarControl* menu = OpenMenu(popup);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(::IsWindowVisible(menu->Handle()));
    const TRect mark = window->GetMarkScreenRect();
    EXPECT_EQ(ScreenRect(menu).left, mark.left);
    EXPECT_EQ(ScreenRect(menu).top, mark.bottom);
    // The mark stays pressed as long as its menu is open.
    EXPECT_EQ(window->GetMarkState(), 2);
    SaveScreenPictureAround(ScreenRect(menu), mark, "customize-menu.png");
    // Back to 0 first, then to 1 for the hot picture. The popup and menu pointers from the first
    // press are not used past here.
    window->SetMarkState(0);
    demo->Pump();
    window->SetMarkState(1);
    demo->Pump();
    SaveScreenPictureAround(ScreenRect(window), mark, "mark-hot.png");
    popup = PressMark();
    ASSERT_NE(popup, nullptr);
    SaveScreenPictureAround(ScreenRect(window), mark, "mark-pressed.png");

    // Escape closes the menu and, with nothing else open, gives the mark back.
    menu = OpenMenu(popup);
    ASSERT_NE(menu, nullptr);
    olva::win::InjectKey(VK_ESCAPE, true);
    olva::win::InjectKey(VK_ESCAPE, false);
    demo->Pump();
    EXPECT_EQ(window->GetMarkState(), 0);
    EXPECT_EQ(ovBarOpenQuickControl(), nullptr);
}

TEST_F(QuickAccessPopupTest, WithoutItemEntriesTheMenuHoldsOnlyTheRibbonsEntries) {
    // This is a copy of the ribbon's set; excluding an entry has no effect until the set is handed
    // back with SetPopupMenuItems.
    TovRibbonPopupMenuItems items = demo->Ribbon()->PopupMenuItems();
    items.Exclude(rpmiItems);
    demo->Ribbon()->SetPopupMenuItems(items);
    TovRibbonQuickAccessPopupBarControl* popup = PressMark();
    ASSERT_NE(popup, nullptr);
    TCustomovBarControl* menu = OpenMenu(popup);
    ASSERT_NE(menu, nullptr);
    // Without rpmiItems both the heading and the check buttons are gone, which leaves the three
    // ribbon entries and moves the first of them to index 0.
    ASSERT_EQ(menu->ItemLinks()->Count(), 3);
    EXPECT_EQ(menu->ItemLinks()->Items(0)->Item()->Caption(), "&More Commands...");
}

TEST_F(QuickAccessPopupTest, AGroupButtonCutFromTheToolbarDropsInThePopupToo) {
    Crowd(20, 500);
    // The group button goes last, so it is among the cut commands.
    demo->Ribbon()->QuickAccessToolbar()->AddGroupButton(demo->Group("Clipboard")->ToolBar());
    demo->Pump();
    ASSERT_FALSE(Window()->AllItemsVisible());
    TovRibbonQuickAccessPopupBarControl* popup = PressMark();
    ASSERT_NE(popup, nullptr);
    // Looked for by the item's type, not by position, because the number of cut commands before it
    // depends on the widths.
    bool groupButtonThere = false;
    for (int i = 0; i < popup->ItemLinks()->Count(); ++i)
        if (dynamic_cast<TovRibbonQuickAccessGroupButton*>(popup->ItemLinks()->Items(i)->Item()) != nullptr)
            groupButtonThere = true;
    EXPECT_TRUE(groupButtonThere);
}

} // namespace
