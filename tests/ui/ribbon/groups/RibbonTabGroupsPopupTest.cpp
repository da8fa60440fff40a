// The minimized ribbon's tab-groups popup: where it opens, how it borrows and returns the groups site,
// which presses outside close it and what they do, the keyboard, the slide of the 2013 style, the
// shadow rule and the rounded window.
#include "GroupsTestSupport.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/win/DeferredPositions.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/groups/RibbonTabGroupsPopupWindow.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <memory>
#include <utility>
#include <vector>

using namespace ribbon_groups_test;

namespace {

// Records the slides it is asked for (the window system shows and hides at once).
class TRecordingPopup : public TovRibbonTabGroupsPopupWindow {
public:
    using TovRibbonTabGroupsPopupWindow::TovRibbonTabGroupsPopupWindow;
    // One (time, flags) pair per call, in call order. It is public so that a test can clear it
    // between steps and compare only what came after.
    std::vector<std::pair<DWORD, DWORD>> Slides;

protected:
    // The call is noted before it is passed on, so the popup still goes through its normal showing
    // and hiding while the test reads the arguments.
    void AnimateWindowCall(DWORD ATime, DWORD AFlags) override {
        Slides.emplace_back(ATime, AFlags);
        TovRibbonTabGroupsPopupWindow::AnimateWindowCall(ATime, AFlags);
    }
};

// Each test starts from a minimized ribbon with two tabs, Home being active, and no popup opened
// yet by the fixture.
class RibbonTabGroupsPopupTest : public RibbonGroupsTest {
protected:
    // The ribbon is laid out once with its groups showing and again after they are hidden, so the
    // tests start from a ribbon that was minimized, not one that never had a groups row. The order
    // of the buttons matters: Paste is item 0 and Cut is item 1 of the Clipboard group, and the
    // click test picks Cut by that index.
    void SetUp() override {
        RibbonGroupsTest::SetUp();
        home = AddTab("Home");
        edit = AddTab("Edit");
        TovBar* clipboard = AddGroup(home, "Clipboard");
        AddLargeButton(clipboard, "Paste");
        AddSmallButton(clipboard, "Cut");
        TovBar* trim = AddGroup(edit, "Trim");
        AddSmallButton(trim, "Trim");
        ribbon->SetActiveTab(home);
        LayOut(800);
        ribbon->SetShowTabGroups(false);
        LayOut(800);
    }
    // Gives null while the ribbon has no popup window, or has one of another class, so callers
    // assert on the result before using it.
    TovRibbonTabGroupsPopupWindow* Popup() const {
        return dynamic_cast<TovRibbonTabGroupsPopupWindow*>(ribbon->TabGroupsPopupWindow());
    }
    // Only the top left corner is mapped to the screen and the size is added to it. With tabs at
    // {0, 30, 800, 54} and that corner landing on (100, 230), the result is {100, 230, 900, 254}.
    TRect TabRowOnScreen() const {
        auto* viewInfo = dynamic_cast<TovRibbonViewInfo*>(ribbon->ViewInfo());
        const TRect tabs = viewInfo->TabsViewInfo()->Bounds;
        const TPoint topLeft = ribbon->ClientToScreen(TPoint{tabs.left, tabs.top});
        return TRect{topLeft.x, topLeft.y, topLeft.x + tabs.right - tabs.left,
                     topLeft.y + tabs.bottom - tabs.top};
    }
    // The centre of a tab in screen coordinates, the form in which the closing-click tests hand
    // over their points. The tab must be present in the laid-out tab row, since the result of
    // FindTab is used at once.
    TPoint TabCentre(TovRibbonTab* ATab) const {
        auto* viewInfo = dynamic_cast<TovRibbonViewInfo*>(ribbon->ViewInfo());
        const TRect r = viewInfo->TabsViewInfo()->FindTab(ATab)->Bounds;
        return ribbon->ClientToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    TovRibbonTab* home = nullptr;
    TovRibbonTab* edit = nullptr;
};

TEST_F(RibbonTabGroupsPopupTest, OpensBelowTheTabRowWithTheActiveTabsGroups) {
    ribbon->ShowTabGroupsPopup();
    TovRibbonTabGroupsPopupWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsVisible());
    const TRect bounds = popup->BoundsRect();
    const TRect tabs = TabRowOnScreen();
    // The popup does not start exactly at the row's lower edge but overlaps it by this part size,
    // which is asked from the ribbon so that the check follows the current style.
    EXPECT_EQ(bounds.top, tabs.bottom - ribbon->GetPartSize(1013));
    EXPECT_EQ(bounds.right - bounds.left, ribbon->Width());
    EXPECT_EQ(bounds.bottom - bounds.top,
              dynamic_cast<TovRibbonViewInfo*>(ribbon->ViewInfo())->GetGroupsAreaHeight(true));
    // The site lives in the popup, as large as it, with the active tab's groups row shown.
    TWinControl* site = ribbon->GroupsDockControlSite();
    EXPECT_EQ(site->Parent(), popup);
    // These bounds are relative to the popup, the site's new parent, hence the origin of 0, 0 and
    // the popup's own width and height.
    EXPECT_EQ(site->BoundsRect(), (TRect{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top}));
    auto* dock = Dock(home);
    EXPECT_TRUE(dock->Visible());
    EXPECT_EQ(dock->ViewInfo()->GetGroupCount(), 1);
    EXPECT_TRUE(dock->IsInPopup());
    // Closing gives the site back to the ribbon with empty bounds.
    ribbon->CloseTabGroupsPopup(true);
    // The popup is still asked through the old pointer here, so the test also relies on closing
    // hiding the window and leaving the object alive.
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(site->Parent(), ribbon);
    EXPECT_EQ(site->BoundsRect(), (TRect{0, 0, 0, 0}));
}

TEST_F(RibbonTabGroupsPopupTest, NearTheScreenBottomItOpensAboveExceptIn2013) {
    const TRect work = GetMonitorWorkArea(nullptr);
    // The form's top is only 120 pixels above the end of the work area, which is meant to leave
    // too little room for the groups under the tab row. The same bounds are set again after
    // LayOut, so the test does not depend on where that leaves the form.
    form->SetBounds(0, work.bottom - 120, 800, 300);
    LayOut(800);
    form->SetBounds(0, work.bottom - 120, 800, 300);
    Application()->ProcessMessages();
    struct Case {
        TovRibbonStyle Style;
        bool Above;
    };
    for (const Case c : {Case{rs2010, true}, Case{rs2007, true}, Case{rs2013, false}}) {
        // Messages are processed after the style change and before anything is measured, because
        // the tab row's place and the part size are read afresh for each style.
        ribbon->SetStyle(c.Style);
        Application()->ProcessMessages();
        const TRect bounds = Popup() != nullptr ? Popup()->CalculateBounds() : TRect{};
        ribbon->ShowTabGroupsPopup();
        ASSERT_NE(Popup(), nullptr);
        const TRect shown = Popup()->CalculateBounds();
        const TRect tabs = TabRowOnScreen();
        // Above, the popup stops one pixel short of the row: with the row's top at 900 its bottom
        // is 899. Below, the usual overlap holds even though the popup may run past the work area.
        if (c.Above)
            EXPECT_EQ(shown.bottom, tabs.top - 1) << c.Style;
        else
            EXPECT_EQ(shown.top, tabs.bottom - ribbon->GetPartSize(1013)) << c.Style;
        EXPECT_EQ(c.Above, shown.bottom <= tabs.top) << c.Style;
        // Closing at the end of each pass makes the next style open the popup anew.
        ribbon->CloseTabGroupsPopup(true);
        (void)bounds;
    }
}

TEST_F(RibbonTabGroupsPopupTest, PressesOutsideCloseItAsTheirPlaceAsks) {
    ribbon->ShowTabGroupsPopup();
    TovRibbonTabGroupsPopupWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Counts how often the handler is consulted; together with refuse it lets one handler serve
    // all the cases.
    int asked = 0;
    bool refuse = false;
    ribbon->OnHideMinimizedByClick = TovRibbonHideMinimizedByClickEvent(
        [&](TovCustomRibbon*, HWND, TShiftState, const TPoint&, bool& AAllow) {
            ++asked;
            AAllow = !refuse;
        },
        this);
    // A top-level window without an owner, belonging to neither the ribbon nor the form. It is
    // never shown, as only its handle is needed to stand for the place of the press.
    HWND elsewhere =
        ::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const TPoint inRibbonBelowTabs = ribbon->ClientToScreen(TPoint{5, ribbon->Height() - 2});
    // Ignored is the expected answer of IgnoresClosingClick, and Switching the expected
    // SwitchingTab after it. Refuse makes the handler deny the closing.
    struct Case {
        const char* What;
        HWND Window;
        UINT Message;
        TShiftState Shift;
        TPoint Point;
        bool Refuse;
        bool Ignored;
        bool Switching;
    };
    // The tab centres are computed while the table is built, so all cases use the places the tabs
    // had before the first call.
    const Case cases[] = {
        {"the active tab: closes for good",
         ribbon->Handle(),
         WM_LBUTTONDOWN,
         {},
         TabCentre(home),
         false,
         true,
         false},
        {"another tab: closes to reopen",
         ribbon->Handle(),
         WM_LBUTTONDOWN,
         {},
         TabCentre(edit),
         false,
         true,
         true},
        {"a double click on a tab passes",
         ribbon->Handle(),
         WM_LBUTTONDOWN,
         {ssDouble},
         TabCentre(edit),
         false,
         false,
         false},
        {"the ribbon off the tabs passes",
         ribbon->Handle(),
         WM_LBUTTONDOWN,
         {},
         inRibbonBelowTabs,
         false,
         false,
         false},
        {"the form passes", form->Handle(), WM_LBUTTONDOWN, {}, TPoint{5, 250}, false, false, false},
        {"another window passes", elsewhere, WM_LBUTTONDOWN, {}, TPoint{5, 5}, false, false, false},
        {"another window the handler keeps", elsewhere, WM_LBUTTONDOWN, {}, TPoint{5, 5}, true, true, false},
    };
    // No mouse input is made here: the popup is asked directly, one press after another, on the
    // same object. The active tab comes before the other tab, so its expected false is checked
    // before a case has set the switching mark.
    for (const Case& c : cases) {
        refuse = c.Refuse;
        EXPECT_EQ(popup->IgnoresClosingClick(c.Window, c.Message, c.Point, c.Shift), c.Ignored) << c.What;
        // SwitchingTab is compared only for presses on the ribbon that the popup ignores; for the
        // other cases the table's value is not checked.
        if (c.Window == ribbon->Handle() && c.Ignored) {
            EXPECT_EQ(popup->SwitchingTab(), c.Switching) << c.What;
        }
    }
    // The two cases with the separate window account for both calls, which leaves none for presses
    // on the ribbon or the form.
    EXPECT_EQ(asked, 2);
    ::DestroyWindow(elsewhere);
}

TEST_F(RibbonTabGroupsPopupTest, EscapeClosesAndAnArrowSelectsTheFirstItem) {
    ribbon->ShowTabGroupsPopup();
    TovRibbonTabGroupsPopupWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    TovRibbonGroupBarControl* group = Dock(home)->ViewInfo()->GetGroupBarControl(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->SelectedControl(), nullptr);
    // A letter is not a navigation key and must leave the selection empty, so the selection found
    // after the arrow can only come from the arrow.
    popup->ProcessNavigationKey('A');
    EXPECT_EQ(group->SelectedControl(), nullptr);
    popup->ProcessNavigationKey(VK_DOWN);
    ASSERT_NE(group->SelectedControl(), nullptr);
    EXPECT_EQ(group->SelectedControl(), group->ViewInfo()->ItemControlAt(0));
    ::SendMessage(popup->Handle(), WM_CHAR, 27, 0);
    // SendMessage returns after the window has handled the Escape character (27), so the result
    // can be checked without processing messages first.
    EXPECT_FALSE(popup->IsVisible());
}

namespace {

// A left click as the user makes it, at the centre of R in the window's client coordinates.
void ClickAt(HWND AWindow, const TRect& R) {
    // The centre is found in client coordinates and then mapped, because the injected mouse works
    // on the screen. {10, 20, 50, 44} gives (30, 32) before the mapping.
    POINT p{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
    ::ClientToScreen(AWindow, &p);
    // Messages are processed after each step, so that the window has seen the move before the
    // press and the press before the release.
    olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y);
    Application()->ProcessMessages();
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, p.x, p.y);
    Application()->ProcessMessages();
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, p.x, p.y);
    Application()->ProcessMessages();
}

} // namespace

TEST_F(RibbonTabGroupsPopupTest, AClickOnACommandRunsItAndClosesThePopup) {
    // In the group itself, and in the popup of the group collapsed to one button.
    for (const bool collapsed : {false, true}) {
        TovRibbonGroupBarControl* group = Dock(home)->ViewInfo()->GetGroupBarControl(0);
        ASSERT_NE(group, nullptr);
        // The restriction is set before the popup opens, so the groups row is laid out with the
        // group already collapsed or free to expand.
        group->Group()->SetRestriction(collapsed ? rtgrNoExpand : rtgrNone);
        ribbon->ShowTabGroupsPopup();
        TovRibbonTabGroupsPopupWindow* popup = Popup();
        ASSERT_NE(popup, nullptr);
        Application()->ProcessMessages();
        ASSERT_EQ(group->IsCollapsed(), collapsed);
        TCustomovBarControl* shown = group;
        if (collapsed) {
            RECT client{};
            ::GetClientRect(group->Handle(), &client);
            ClickAt(group->Handle(), TRect(client));
            // A collapsed group shows only its button, so the commands have to be looked for in
            // the popup which the click on that button opened.
            shown = group->QuickPopup();
            ASSERT_NE(shown, nullptr);
        }
        TovBarItemLink* cut = shown->ItemLinks()->Items(1);
        ASSERT_NE(cut->Control(), nullptr);
        // The popup's links go with it: the item stays.
        TovBarItem* item = cut->Item();
        int clicks = 0;
        item->SetOnClick(TNotifyEvent([&clicks](TObject*) { ++clicks; }, &clicks));
        ClickAt(shown->Handle(), cut->Control()->GetBoundsRect());
        // Exactly one click is expected, so a command run a second time while the popups close
        // would fail here.
        EXPECT_EQ(clicks, 1) << collapsed;
        EXPECT_FALSE(popup->IsVisible()) << collapsed;
        EXPECT_EQ(group->QuickPopup(), nullptr) << collapsed;
        // Running a command closes the popup but does not restore the ribbon, which stays
        // minimized.
        EXPECT_FALSE(ribbon->ShowTabGroups());
        // The handler refers to the counter of this pass, while the item lives on, so it must be
        // taken off before the counter goes out of scope.
        item->SetOnClick(TNotifyEvent());
    }
}

TEST_F(RibbonTabGroupsPopupTest, EscapeFromAGroupClosesThePopupAndTheKeyboardGoesBackToTheTab) {
    ribbon->ShowTabGroupsPopup();
    TovRibbonTabGroupsPopupWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    TovRibbonGroupBarControl* group = Dock(home)->ViewInfo()->GetGroupBarControl(0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->HostingTabGroupsPopup(), popup);
    TovBarNavigationController* navigation = BarNavigationController();
    navigation->EnterNavigationMode(ovBarControlHelper(group));
    ASSERT_TRUE(navigation->NavigationMode());
    // The closing is asked of the group, not of the popup; with the Escape reason it must carry
    // through to the popup hosting it.
    group->CloseUp(bcrEscape);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(group->HostingTabGroupsPopup(), nullptr);
    EXPECT_EQ(navigation->GetSelectedObject(), ovRibbonTabHelper(home));
    // The navigation controller is reached through a free function and is not owned by this test,
    // so its selection and mode are cleared for whatever runs next.
    navigation->SetSelectedObject(nullptr, nullptr);
    navigation->LeaveNavigationMode();
}

TEST_F(RibbonTabGroupsPopupTest, The2013StyleSlidesOpenAndClosedButNotWhenSwitchingTabs) {
    // This popup is made apart from the ribbon's own, so that the recording class is used and the
    // animation mark can be set by hand, whatever the ribbon's style.
    std::unique_ptr<TRecordingPopup> owned(TCustomForm::New<TRecordingPopup>(ribbon));
    TRecordingPopup& popup = *owned;
    const TRect owner{0, 0, ribbon->Width(), ribbon->Height()};
    constexpr DWORD open = AW_SLIDE | AW_VER_POSITIVE, close = AW_HIDE | AW_SLIDE | AW_VER_NEGATIVE;
    popup.SetAnimationMark(true);
    popup.Popup(owner, form);
    ASSERT_TRUE(popup.IsVisible());
    popup.ClosePopup();
    // Opening takes 230 milliseconds downwards and closing 100 upwards, with exactly one call for
    // each.
    EXPECT_EQ(popup.Slides, (std::vector<std::pair<DWORD, DWORD>>{{230, open}, {100, close}}));
    // Without the mark (the 2007 and 2010 styles), nothing slides.
    popup.Slides.clear();
    popup.SetAnimationMark(false);
    popup.Popup(owner, form);
    popup.ClosePopup();
    EXPECT_TRUE(popup.Slides.empty());
    // A press on another tab closes without the slide, and the popup the ribbon opens again for that tab
    // comes without it too; closing that one slides again.
    popup.SetAnimationMark(true);
    popup.Popup(owner, form);
    // Drops the slide of the opening just made, so the list shows only what the tab switch adds.
    popup.Slides.clear();
    EXPECT_TRUE(popup.IgnoresClosingClick(ribbon->Handle(), WM_LBUTTONDOWN, TabCentre(edit), {}));
    popup.ClosePopup();
    popup.Popup(owner, form);
    EXPECT_TRUE(popup.Slides.empty());
    // The switching mark lasts for one reopening: showing the popup again has used it up, which is
    // why the next closing slides.
    EXPECT_FALSE(popup.SwitchingTab());
    popup.ClosePopup();
    EXPECT_EQ(popup.Slides, (std::vector<std::pair<DWORD, DWORD>>{{100, close}}));
}

TEST_F(RibbonTabGroupsPopupTest, ShadowOnlyIn2007And2010WithSystemShadowsOn) {
    struct Case {
        TovRibbonStyle Style;
        bool Enabled, Shadow;
    };
    // All six combinations of style and system setting; a shadow is expected only when the setting
    // is on and the style is not 2013.
    for (const Case c : {Case{rs2007, true, true}, Case{rs2010, true, true}, Case{rs2013, true, false},
                         Case{rs2007, false, false}, Case{rs2010, false, false}, Case{rs2013, false, false}})
        EXPECT_EQ(TovRibbonTabGroupsPopupWindow::NeedShadowFor(c.Style, c.Enabled), c.Shadow)
            << c.Style << " " << c.Enabled;
}

TEST_F(RibbonTabGroupsPopupTest, TheWindowHasRoundedCornersWhereTheSkinAsks) {
    for (TovRibbonStyle style : {rs2010, rs2013}) {
        ribbon->SetStyle(style);
        ribbon->ShowTabGroupsPopup();
        ASSERT_NE(Popup(), nullptr);
        // One pixel wider than before, so this is a real change of size and not a repeat of the
        // present bounds.
        Popup()->SetBounds(Popup()->Left(), Popup()->Top(), Popup()->Width() + 1, Popup()->Height());
        // GetWindowRgn copies into a region that must already exist, so an empty one is made
        // first; being the test's own copy, it is also deleted here.
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        const int kind = ::GetWindowRgn(Popup()->Handle(), region);
        ::DeleteObject(region);
        // GetWindowRgn answers ERROR for a window that has no region, so a region must be there
        // exactly when the ribbon says its corners are rounded.
        EXPECT_EQ(kind != ERROR, ribbon->UseRoundedWindowCorners()) << style;
        ribbon->CloseTabGroupsPopup(true);
    }
}

} // namespace
