// The groups row at design time: a group's mark in its lower left corner (drawn selected, with a black
// frame around the group, when the designer holds the group), a press on it selecting the group alone,
// the group's design menu and the row's, and the design helper of the group windows.
#include "GroupsTestSupport.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/vcl/Application.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/ui/bars/BarDesignerDouble.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarDesigner.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSelectableItem.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/customize/BarDesignHelpers.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ribbon_groups_test;

namespace {

class RibbonGroupsDesignTest : public RibbonGroupsTest {
protected:
    void SetUp() override {
        RibbonGroupsTest::SetUp();
        tab = AddTab("Home");
        ribbon->SetActiveTab(tab);
        clipboard = AddGroup(tab, "Clipboard", &clipboardGroup);
        AddLargeButton(clipboard, "Paste");
        AddSmallButton(clipboard, "Cut");
        font = AddGroup(tab, "Font", &fontGroup);
        AddSmallButton(font, "Bold");
        LayOut(800);
        manager->SetDesigner(&designer);
        // The filled menu is read (and an entry clicked) before it shows, then emptied so that it never
        // opens its loop.
        manager->OnShowCustomizingPopup = TovBarShowPopupEvent(
            [this](TovBarManager*, TovBarItemLinks* ALinks) {
                ++menus;
                entries.clear();
                for (int i = 0; i < ALinks->Count(); ++i)
                    entries.push_back((ALinks->Items(i)->BeginGroup() ? "| " : "") +
                                      ALinks->Items(i)->Item()->Caption());
                for (int i = 0; i < ALinks->Count(); ++i)
                    if (ALinks->Items(i)->Item()->Caption() == clickEntry) {
                        ALinks->Items(i)->Item()->Click();
                        break;
                    }
                ALinks->Clear();
            },
            this);
    }
    void TearDown() override {
        manager->OnShowCustomizingPopup = nullptr;
        manager->SetDesigner(nullptr);
        RibbonGroupsTest::TearDown();
    }
    void Design(bool AOn) {
        manager->SetDesigning(AOn, false);
        ribbon->SetDesigning(AOn, false);
    }
    // A press of the button on the group window at a point in window coordinates. The press may take the
    // window away (a deleted group): the release goes to the window handle, which then answers nothing.
    static void Press(TovRibbonGroupBarControl* AControl, const TPoint& AWindowPoint, bool ARight) {
        const HWND wnd = AControl->Handle();
        RECT window{};
        ::GetWindowRect(wnd, &window);
        POINT origin{0, 0};
        ::ClientToScreen(wnd, &origin);
        const LPARAM at =
            MAKELPARAM(AWindowPoint.x - (origin.x - window.left), AWindowPoint.y - (origin.y - window.top));
        ::SendMessage(wnd, ARight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, ARight ? MK_RBUTTON : MK_LBUTTON, at);
        ::SendMessage(wnd, ARight ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    }
    static TPoint Centre(const TRect& R) { return TPoint{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
    // The group's frame as the window shows it, read back at a point (window coordinates).
    static COLORREF FramePixel(TovRibbonGroupBarControl* AControl, const TPoint& P) {
        RECT window{};
        ::GetWindowRect(AControl->Handle(), &window);
        TuiBitmap32 picture(window.right - window.left, window.bottom - window.top, true);
        AControl->DrawBorder(picture.GetuiCanvas()->Handle());
        return GetPixel(picture.GetuiCanvas()->Handle(), P.x, P.y);
    }
    std::vector<TPersistent*> Selected(std::initializer_list<TPersistent*> AObjects) const {
        return AObjects;
    }

    bars_test::TBarDesignerDouble designer;
    TovRibbonTab* tab = nullptr;
    TovBar* clipboard = nullptr;
    TovBar* font = nullptr;
    TovRibbonTabGroup* clipboardGroup = nullptr;
    TovRibbonTabGroup* fontGroup = nullptr;
    int menus = 0;
    std::vector<std::string> entries;
    std::string clickEntry;
};

TEST_F(RibbonGroupsDesignTest, TheMarkShowsWhileDesigningAndASelectedGroupStandsInABlackFrame) {
    TovRibbonGroupBarControl* control = GroupControl(clipboard);
    EXPECT_TRUE(uiIsRectEmpty(control->GetDesignMarkBounds()));
    Design(true);
    RECT window{};
    ::GetWindowRect(control->Handle(), &window);
    const int height = window.bottom - window.top;
    const TRect mark = control->GetDesignMarkBounds();
    EXPECT_EQ(mark, (TRect{3, height - 17, 17, height - 3}));
    // Inside its frame and off its stripes the mark shows its fill: green, or blue once selected.
    const TPoint fill{mark.left + 1, mark.top + 1};
    EXPECT_EQ(FramePixel(control, fill), RGB(0xA0, 0xFF, 0xA0));
    const int width = window.right - window.left;
    const TPoint inside{width / 2, 2};
    const COLORREF unselectedInside = FramePixel(control, inside);
    EXPECT_NE(FramePixel(control, TPoint{1, 1}), RGB(0, 0, 0));
    // The designer selects the group and tells it so.
    designer.Selection = {clipboardGroup};
    clipboardGroup->DesignSelectionHelper()->SelectionChanged();
    EXPECT_TRUE(control->IsDesignSelected());
    EXPECT_EQ(FramePixel(control, fill), RGB(0xFF, 0x90, 0x90));
    for (const TPoint p :
         {TPoint{0, 0}, TPoint{1, 1}, TPoint{width - 1, height / 2}, TPoint{width / 2, height - 2}})
        EXPECT_EQ(FramePixel(control, p), RGB(0, 0, 0)) << p.x << "," << p.y;
    // Two pixels wide, no more.
    EXPECT_EQ(FramePixel(control, inside), unselectedInside);
    Application()->ProcessMessages();
    SavePicture("design-selected-group");
}

TEST_F(RibbonGroupsDesignTest, APressOnTheMarkSelectsTheGroupAloneAndTheRightButtonOffersItsMenu) {
    Design(true);
    designer.Selection = {font};
    TovRibbonGroupBarControl* control = GroupControl(clipboard);
    Press(control, Centre(control->GetDesignMarkBounds()), false);
    EXPECT_EQ(designer.Selection, Selected({clipboardGroup}));
    EXPECT_EQ(menus, 0);
    Press(GroupControl(font), Centre(GroupControl(font)->GetDesignMarkBounds()), true);
    EXPECT_EQ(designer.Selection, Selected({fontGroup}));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Add Empty Group", "Add Group With Toolbar", "| Delete Group"}));
    // A press elsewhere in the group leaves the selection to the bars.
    designer.Selection.clear();
    Press(control, TPoint{40, 20}, false);
    EXPECT_TRUE(std::find(designer.Selection.begin(), designer.Selection.end(), clipboardGroup) ==
                designer.Selection.end());
    // Not designing, the corner is just a corner.
    Design(false);
    Press(control, TPoint{10, 80}, true);
    EXPECT_EQ(menus, 1);
}

TEST_F(RibbonGroupsDesignTest, TheGroupsMenuAddsGroupsToItsTabAndDeletesTheSelectedGroup) {
    Design(true);
    TovRibbonGroupBarControl* control = GroupControl(font);
    const int bars = manager->Bars()->Count();
    control->DesignMenuClick(ovRibbonGroupDesignAddEmptyGroup);
    ASSERT_EQ(tab->Groups()->Count(), 3);
    TovRibbonTabGroup* empty = tab->Groups()->Items(2);
    EXPECT_EQ(empty->ToolBar(), nullptr);
    EXPECT_EQ(designer.Selection, Selected({empty}));
    control->DesignMenuClick(ovRibbonGroupDesignAddGroupWithToolbar);
    ASSERT_EQ(tab->Groups()->Count(), 4);
    ASSERT_EQ(manager->Bars()->Count(), bars + 1);
    TovBar* made = tab->Groups()->Items(3)->ToolBar();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, manager->Bars()->Items(bars));
    EXPECT_EQ(designer.Selection, Selected({made}));
    EXPECT_TRUE(manager->Modified());
    // The menu of the clipboard's mark deletes that group (and its window with it): nothing is left
    // behind that still points at it.
    clickEntry = "Delete Group";
    Press(GroupControl(clipboard), Centre(GroupControl(clipboard)->GetDesignMarkBounds()), true);
    ASSERT_EQ(tab->Groups()->Count(), 3);
    for (int i = 0; i < tab->Groups()->Count(); ++i)
        EXPECT_NE(tab->Groups()->Items(i)->ToolBar(), clipboard);
    EXPECT_TRUE(designer.Selection.empty());
    LayOut(900);
    // At run time the entries do nothing.
    Design(false);
    GroupControl(font)->DesignMenuClick(ovRibbonGroupDesignAddEmptyGroup);
    EXPECT_EQ(tab->Groups()->Count(), 3);
}

TEST_F(RibbonGroupsDesignTest, ARightClickOnTheRowOffersTheRowsMenuWhileDesigning) {
    TovRibbonGroupsDockControl* dock = Dock(tab);
    RECT client{};
    ::GetClientRect(dock->Handle(), &client);
    const LPARAM beyondTheGroups = MAKELPARAM(client.right - 4, 10);
    ::SendMessage(dock->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, beyondTheGroups);
    EXPECT_EQ(menus, 0); // no toolbars list on a ribbon at run time
    Design(true);
    struct Case {
        const char* Entry;
        int Tabs, Groups, Bars;
    };
    const int tabs = ribbon->Tabs()->Count(), bars = manager->Bars()->Count();
    for (const Case c : {Case{"Add Tab", 1, 0, 0}, Case{"Add Empty Group", 1, 1, 0},
                         Case{"Add Group With Toolbar", 1, 2, 1}}) {
        clickEntry = c.Entry;
        ::SendMessage(dock->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, beyondTheGroups);
        EXPECT_EQ(entries,
                  (std::vector<std::string>{"Add Tab", "| Add Empty Group", "Add Group With Toolbar"}));
        EXPECT_EQ(ribbon->Tabs()->Count(), tabs + c.Tabs) << c.Entry;
        EXPECT_EQ(tab->Groups()->Count(), 2 + c.Groups) << c.Entry;
        EXPECT_EQ(manager->Bars()->Count(), bars + c.Bars) << c.Entry;
        ASSERT_EQ(designer.Selection.size(), 1u) << c.Entry;
    }
    EXPECT_EQ(designer.Selection.front(), tab->Groups()->Items(3)->ToolBar());
    designer.Selection.clear();
    dock->DesignMenuClick(ovRibbonRowDesignAddTab);
    EXPECT_EQ(designer.Selection, Selected({ribbon->Tabs()->Items(tabs + 1)}));
}

TEST_F(RibbonGroupsDesignTest, GroupWindowsChooseViewLevelsTogetherAndHideTheirLayoutEntries) {
    const TCustomovBarControlDesignHelper* helper =
        BarDesignController()->GetDesignHelper(GroupControl(font));
    EXPECT_TRUE(helper->IsViewLevelsMultiChoice());
    EXPECT_EQ(helper->GetForbiddenActions(), 0x2040u);
    EXPECT_NE(helper, BarDesignController()->GetDesignHelper(nullptr));
}

} // namespace
