// The ribbon controller under scripted input on the fake clock: tab clicks and double clicks, the
// minimized ribbon's popup, held scroll buttons, clicks on buttons, the wheel and its hook, hints.
#include "RibbonHeadTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "tests/ui/bars/BarDesignerDouble.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarDesigner.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/controller/RibbonController.h"
#include "ui/ribbon/ribbon/RibbonApplicationMenuInterface.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonGroupsDockControlSite.h"
#include "ui/ribbon/view/RibbonHitInfo.h"
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <functional>

using namespace ribbon_head_test;

namespace {

TPoint TabPoint(TovRibbonTabsViewInfo* ATabs, int AIndex) {
    return Centre(ATabs->GetTab(AIndex)->Bounds);
}

// An application menu that counts its showings and runs a test's step while it is open.
class TMenuDouble : public TComponent, public IovRibbonApplicationMenu {
public:
    explicit TMenuDouble(TComponent* AOwner) : TComponent(AOwner) {}
    bool CanShowPopup(TovCustomRibbon*) override { return true; }
    bool ClosePopup() override {
        ++Closed;
        const bool was = FShown;
        FShown = false;
        return was;
    }
    int GetDisplayMode() override { return 0; }
    TPoint GetOrigin(bool) override { return {}; }
    std::string QueryText() override { return {}; }
    void GetTabOrderList(std::vector<TWinControl*>&) override {}
    bool Popup(TovCustomRibbon*, bool& AClosedByEscape) override {
        FShown = true;
        ++Shown;
        if (WhileOpen) WhileOpen();
        FShown = false;
        AClosedByEscape = false;
        return true;
    }
    void RibbonFormResized() override {}
    void SelectFirstItem() override {}
    void ShowKeyTips() override {}
    void RibbonRepainted() override {}
    int Shown = 0, Closed = 0;
    std::function<void()> WhileOpen;

private:
    bool FShown = false;
};

} // namespace

TEST_F(RibbonHeadTest, ClicksActivateTabsAndDoubleClicksMinimizeOnlyOnTheActiveTab) {
    MakeDemo(HeadTestOptions(false));
    ASSERT_EQ(Ribbon()->ActiveTab(), demo->Tab(0));
    Click(TabPoint(Tabs(), 2));
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(2));
    EXPECT_TRUE(Ribbon()->ShowTabGroups());
    // Double-clicking another tab only activates it.
    DoubleClick(TabPoint(Tabs(), 3));
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(3));
    EXPECT_TRUE(Ribbon()->ShowTabGroups());
    // Double-clicking the active tab minimizes; double-clicking a tab of the minimized ribbon restores it.
    DoubleClick(TabPoint(Tabs(), 3));
    EXPECT_FALSE(Ribbon()->ShowTabGroups());
    DoubleClick(TabPoint(Tabs(), 1));
    EXPECT_TRUE(Ribbon()->ShowTabGroups());
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(1));
    // Without MinimizeOnTabDblClick a double click never minimizes.
    Ribbon()->MinimizeOnTabDblClick = false;
    DoubleClick(TabPoint(Tabs(), 1));
    EXPECT_TRUE(Ribbon()->ShowTabGroups());
}

TEST_F(RibbonHeadTest, AMinimizedRibbonShowsTheGroupsPopupExceptWhenTheClickJustClosedIt) {
    HeadParts().Popup = true;
    MakeDemo(HeadTestOptions(false));
    Ribbon()->SetShowTabGroups(false);
    demo->Pump();
    Click(TabPoint(Tabs(), 2));
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(2));
    ASSERT_TRUE(Ribbon()->IsTabGroupsPopupVisible());
    auto* popup = dynamic_cast<TPopupDouble*>(Ribbon()->TabGroupsPopupWindow());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Shown, 1);
    // The press on the active tab closed the popup (its own hook): the click does not open it again,
    // and the just-closed mark is read away.
    popup->CloseByPress();
    Click(TabPoint(Tabs(), 2));
    EXPECT_FALSE(Ribbon()->IsTabGroupsPopupVisible());
    EXPECT_EQ(popup->Shown, 1);
    EXPECT_FALSE(popup->JustClosed);
    // Another tab opens it with its groups.
    popup->CloseByPress();
    Click(TabPoint(Tabs(), 4));
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(4));
    EXPECT_TRUE(Ribbon()->IsTabGroupsPopupVisible());
    EXPECT_EQ(popup->Shown, 2);
}

TEST_F(RibbonHeadTest, AHeldTabScrollButtonMoves14ThenThreeEvery20MsAfter400AndPausesOffTheButton) {
    MakeDemo(HeadTestOptions(true));
    demo->SetWidth(340);
    ASSERT_EQ(Tabs()->ScrollPosition, 0);
    ASSERT_GT(Tabs()->ScrollWidth, 40);
    const TPoint button = Centre(Tabs()->ScrollButtonRight()->Bounds);
    Press(button);
    EXPECT_EQ(Controller()->ScrollKind(), ribbonHitTabScrollRight);
    EXPECT_EQ(Tabs()->ScrollPosition, 14);
    Advance(399);
    EXPECT_EQ(Tabs()->ScrollPosition, 14);
    Advance(1);
    EXPECT_EQ(Tabs()->ScrollPosition, 17);
    Advance(20);
    EXPECT_EQ(Tabs()->ScrollPosition, 20);
    Advance(20);
    EXPECT_EQ(Tabs()->ScrollPosition, 23);
    // Off the button the repeat pauses, the timer keeps running; back on it goes on.
    Move(TabPoint(Tabs(), 1));
    Advance(60);
    EXPECT_EQ(Tabs()->ScrollPosition, 23);
    EXPECT_TRUE(Controller()->ScrollKind() != 0);
    Move(Centre(Tabs()->ScrollButtonRight()->Bounds));
    Advance(20);
    EXPECT_EQ(Tabs()->ScrollPosition, 26);
    Release(Centre(Tabs()->ScrollButtonRight()->Bounds));
    EXPECT_EQ(Controller()->ScrollKind(), 0);
    Advance(200);
    EXPECT_EQ(Tabs()->ScrollPosition, 26);
    // The left button moves back the same way; the position never goes below 0.
    Press(Centre(Tabs()->ScrollButtonLeft()->Bounds));
    EXPECT_EQ(Tabs()->ScrollPosition, 12);
    Advance(400 + 20 * 10);
    EXPECT_EQ(Tabs()->ScrollPosition, 0);
    Release(Centre(Tabs()->ScrollButtonLeft()->Bounds));
}

TEST_F(RibbonHeadTest, GroupsRowScrollButtonsArePressedThroughTheSite) {
    HeadParts().Docks = true;
    HeadParts().DockScrollButtons = ovRibbonScrollLeft | ovRibbonScrollRight;
    MakeDemo(HeadTestOptions(false));
    auto* dock = dynamic_cast<TOverflowDock*>(demo->Tab(0)->DockControl());
    ASSERT_NE(dock, nullptr);
    TovRibbonGroupsDockControlSiteViewInfo* site = ViewInfo()->GetGroupsDockControlSiteViewInfo();
    TWinControl* window = Ribbon()->GroupsDockControlSite();
    const TRect left = site->ScrollButtonLeft()->Bounds;
    ASSERT_GT(left.right, left.left);
    const TPoint point{window->Left() + (left.left + left.right) / 2,
                       window->Top() + (left.top + left.bottom) / 2};
    Press(point);
    EXPECT_EQ(dock->LeftSteps, 1);
    Advance(400);
    EXPECT_EQ(dock->LeftSteps, 2);
    Advance(40);
    EXPECT_EQ(dock->LeftSteps, 4);
    Release(point);
    Advance(100);
    EXPECT_EQ(dock->LeftSteps, 4);
    EXPECT_EQ(dock->RightSteps, 0);
}

TEST_F(RibbonHeadTest, OnlyAReleaseOnThePressedEnabledButtonClicksIt) {
    ribbon_demo::TRibbonDemoOptions options = HeadTestOptions(false);
    options.HelpButton = true;
    MakeDemo(options);
    TovRibbonTabsAreaButtonsViewInfo* buttons = ViewInfo()->TabsAreaButtonsViewInfo();
    const TPoint minimize = Centre(buttons->Button(0)->Bounds);
    const TPoint help = Centre(buttons->Button(1)->Bounds);
    Advance(600);
    Press(minimize);
    EXPECT_EQ(buttons->Button(0)->State(), ovRibbonButtonPressed);
    Release(help);
    EXPECT_TRUE(Ribbon()->ShowTabGroups());
    EXPECT_EQ(demo->HelpClicks(), 0);
    EXPECT_EQ(buttons->Button(0)->State(), ovRibbonButtonNormal);
    Click(help);
    EXPECT_EQ(demo->HelpClicks(), 1);
    Click(minimize);
    EXPECT_FALSE(Ribbon()->ShowTabGroups());
}

TEST_F(RibbonHeadTest, TheWheelSwitchesTabsWithoutWrappingWhileTheGroupsShow) {
    MakeDemo(HeadTestOptions(false));
    const TPoint over = TabPoint(Tabs(), 3);
    // Toward the user: the next tab; the tab row's order counts (the context's tabs last).
    Wheel(over, -120);
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(1));
    Wheel(over, 120);
    Wheel(over, 120);
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(0));
    Ribbon()->SetActiveTab(demo->Tab(8));
    Wheel(over, -120);
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(8));
    // Minimized, the wheel leaves the tabs alone.
    Ribbon()->SetShowTabGroups(false);
    Wheel(over, 120);
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(8));
    Ribbon()->SetShowTabGroups(true);
    // Direct answers of the controller: whether the tab changed.
    EXPECT_TRUE(Controller()->MouseWheelUp());
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(7));
    Ribbon()->SetActiveTab(demo->Tab(0));
    EXPECT_FALSE(Controller()->MouseWheelUp());
}

TEST_F(RibbonHeadTest, TheWheelHookReachesTheRibbonFromItsGroupsWhateverHasTheFocus) {
    MakeDemo(HeadTestOptions(false));
    ASSERT_TRUE(ovRibbonMouseWheelHookInstalled());
    // The wheel over the groups area (the site, a child of the ribbon) with the focus on the form.
    SetFocus(demo->Form()->Handle());
    Wheel(Centre(ViewInfo()->GroupsDockControlSiteBounds), -120);
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(1));
    // A ribbon that shows neither tabs nor groups lets the wheel pass.
    Ribbon()->SetShowTabHeaders(false);
    Ribbon()->SetShowTabGroups(false);
    EXPECT_FALSE(Ribbon()->CanProcessMouseWheel());
}

TEST_F(RibbonHeadTest, HintsOfTabsOnlyWhenShortenedAndOfButtonsAtTheCursor) {
    MakeDemo(HeadTestOptions(true));
    TovRibbonController* controller = Controller();
    std::string text, shortcut;
    Move(TabPoint(Tabs(), 2));
    EXPECT_EQ(controller->HintHitInfo()->HitTest, ribbonHitTab);
    EXPECT_FALSE(controller->GetBarHint(text, shortcut));
    demo->SetWidth(600);
    ASSERT_TRUE(Tabs()->HintNeeded);
    Move(TabPoint(Tabs(), 0));
    Move(TabPoint(Tabs(), 2));
    ASSERT_TRUE(controller->GetBarHint(text, shortcut));
    EXPECT_EQ(text, demo->Tab(2)->Caption());
    EXPECT_TRUE(shortcut.empty());
    // Buttons: their hint text, 20 pixels below the cursor.
    Move(Centre(ViewInfo()->TabsAreaButtonsViewInfo()->Button(0)->Bounds));
    ASSERT_TRUE(controller->GetBarHint(text, shortcut));
    EXPECT_EQ(text, "Collapse the Ribbon");
    EXPECT_EQ(controller->GetBarHintPosition(TPoint{500, 300}, 20), (TPoint{500, 320}));
    EXPECT_FALSE(controller->WantsScreenTipStyleHint());
    // The application button without a screen tip offers none; its hint goes below the button.
    Move(Centre(ViewInfo()->ApplicationButtonViewInfo()->Bounds));
    EXPECT_EQ(controller->HintHitInfo()->HitTest, ribbonHitApplicationButton);
    EXPECT_FALSE(controller->GetBarHint(text, shortcut));
    EXPECT_TRUE(controller->WantsScreenTipStyleHint());
    const TRect button = ViewInfo()->ApplicationButtonViewInfo()->Bounds;
    const TPoint below = demo->RibbonToScreen(TPoint{button.left, button.bottom});
    EXPECT_EQ(controller->GetBarHintPosition(TPoint{0, 0}, 40), below);
    // Without room in the work area below, above the ribbon.
    const TPoint top = demo->RibbonToScreen(TPoint{button.left, 0});
    EXPECT_EQ(controller->GetBarHintPosition(TPoint{0, 0}, 5000), (TPoint{top.x, top.y - 5000}));
    // Leaving the ribbon for the form below it forgets the hint and the hot parts.
    Move(TPoint{200, Ribbon()->Height() + 60});
    EXPECT_EQ(controller->HintHitInfo()->HitTest, ribbonHitNone);
    EXPECT_EQ(Ribbon()->HotObject(), nullptr);
    EXPECT_FALSE(ViewInfo()->ApplicationButtonViewInfo()->IsHot());
}

TEST_F(RibbonHeadTest, AClickOnTheApplicationButtonWhileAnotherRibbonsMenuIsOpenShowsItsMenuAfterwards) {
    MakeDemo(HeadTestOptions(true));
    ribbon_demo::TRibbonDemoForm other(HeadTestOptions(true));
    auto* menu = new TMenuDouble(demo->Form());
    auto* otherMenu = new TMenuDouble(other.Form());
    Ribbon()->ApplicationButton()->SetMenu(menu);
    other.Ribbon()->ApplicationButton()->SetMenu(otherMenu);
    const TPoint button = Centre(ViewInfo()->ApplicationButtonViewInfo()->Bounds);
    // While the other ribbon's menu runs, this ribbon's button is pressed: the other menu closes, this one
    // waits until that menu's loop has returned.
    otherMenu->WhileOpen = [&] {
        Controller()->MouseDown(mbLeft, TShiftState(), button.x, button.y);
        EXPECT_EQ(otherMenu->Closed, 1);
        EXPECT_EQ(menu->Shown, 0);
    };
    ASSERT_TRUE(other.Ribbon()->ShowApplicationMenu());
    EXPECT_EQ(menu->Shown, 0);
    demo->Pump();
    EXPECT_EQ(menu->Shown, 1);
    EXPECT_FALSE(Ribbon()->IsApplicationMenuShown());
    // Without another menu open, the press shows the menu at once.
    Controller()->MouseDown(mbLeft, TShiftState{ssLeft}, button.x, button.y);
    EXPECT_EQ(menu->Shown, 2);
}

TEST_F(RibbonHeadTest, ADoubleClickOnTheApplicationButtonClosesTheFormOnlyInThe2007Style) {
    for (TovRibbonStyle style : {rs2007, rs2010}) {
        ribbon_demo::TRibbonDemoOptions options = HeadTestOptions(true);
        options.Style = style;
        MakeDemo(options);
        const TRect bounds = ViewInfo()->ApplicationButtonViewInfo()->GetContentBounds();
        ASSERT_FALSE(uiIsRectEmpty(bounds)) << style;
        Controller()->MouseDown(mbLeft, TShiftState{ssLeft, ssDouble}, Centre(bounds).x, Centre(bounds).y);
        demo->Pump();
        EXPECT_EQ(demo->Form()->Visible(), style != rs2007) << style;
        demo.reset();
    }
}

namespace {

std::vector<std::string> Captions(TovBarItemLinks* ALinks) {
    std::vector<std::string> result;
    for (int i = 0; i < ALinks->Count(); ++i)
        result.push_back((ALinks->Items(i)->BeginGroup() ? "| " : "") + ALinks->Items(i)->Item()->Caption());
    return result;
}

} // namespace

TEST_F(RibbonHeadTest, TheDesignMenuAddsAndDeletesTabsAndGroups) {
    MakeDemo(HeadTestOptions(false));
    bars_test::TBarDesignerDouble designer;
    designer.NameSuffix = "1";
    TovBarManager* manager = demo->BarManager();
    manager->SetDesigner(&designer);
    Ribbon()->SetDesigning(true, false);
    auto* menu = new TovBarPopupMenu(manager);
    // Without a selection there is nothing to delete.
    Controller()->AddDesignMenuItems(menu->ItemLinks());
    EXPECT_EQ(Captions(menu->ItemLinks()),
              (std::vector<std::string>{"Add Tab", "| Add Empty Group", "Add Group With Toolbar"}));
    const auto click = [&](int AIndex) { menu->ItemLinks()->Items(AIndex)->Item()->Click(); };
    const int tabs = Ribbon()->Tabs()->Count();
    click(0);
    ASSERT_EQ(Ribbon()->Tabs()->Count(), tabs + 1);
    EXPECT_TRUE(manager->Modified());
    TovRibbonTab* active = Ribbon()->ActiveTab();
    const int groups = active->Groups()->Count();
    click(1);
    ASSERT_EQ(active->Groups()->Count(), groups + 1);
    EXPECT_EQ(designer.Selection, (std::vector<TPersistent*>{active->Groups()->Items(groups)}));
    const int bars = manager->Bars()->Count();
    click(2);
    ASSERT_EQ(active->Groups()->Count(), groups + 2);
    ASSERT_EQ(manager->Bars()->Count(), bars + 1);
    TovBar* bar = active->Groups()->Items(groups + 1)->ToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(designer.Selection, (std::vector<TPersistent*>{bar}));
    // With the new tab selected, "Delete Tab" comes second and takes it away.
    designer.Selection = {Ribbon()->Tabs()->Items(tabs)};
    menu->ItemLinks()->Clear();
    Controller()->AddDesignMenuItems(menu->ItemLinks());
    ASSERT_EQ(
        Captions(menu->ItemLinks()),
        (std::vector<std::string>{"Add Tab", "Delete Tab", "| Add Empty Group", "Add Group With Toolbar"}));
    click(1);
    EXPECT_EQ(Ribbon()->Tabs()->Count(), tabs);
    EXPECT_TRUE(designer.Selection.empty());
    // At run time the entries do nothing.
    Ribbon()->SetDesigning(false, false);
    Controller()->DesignMenuAction(ovRibbonDesignAddTab);
    EXPECT_EQ(Ribbon()->Tabs()->Count(), tabs);
    manager->SetDesigner(nullptr);
}

TEST_F(RibbonHeadTest, AnOpenMenuKeepsTheWheelFromSwitchingTabs) {
    MakeDemo(HeadTestOptions(false));
    TovBarManager* manager = demo->BarManager();
    auto* menu = new TovBarPopupMenu(manager);
    auto* item = new TovBarButton(manager);
    item->SetCaption("Normalize");
    menu->ItemLinks()->AddItem(item);
    // Open without a loop of its own, well away from the tab row.
    const TPoint corner = demo->RibbonToScreen(TPoint{900, Ribbon()->Height() + 150});
    menu->PopupEx(corner.x, corner.y, 0, 0, false, nullptr, false, nullptr);
    demo->Pump();
    ASSERT_NE(menu->GetSubMenuControl(), nullptr);
    const TPoint over = Centre(Tabs()->GetTab(0)->Bounds);
    Wheel(over, -120);
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(0));
    EXPECT_FALSE(Controller()->MouseWheelDown());
    // Once it is closed the wheel switches tabs again.
    TCustomovBarControl* control = menu->GetSubMenuControl();
    control->CloseUp(bcrOther);
    demo->Pump();
    Wheel(over, -120);
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(1));
}
