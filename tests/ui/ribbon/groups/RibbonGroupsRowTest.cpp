// The groups row of a tab: which groups it holds, the fit test, reduction from the rightmost group stage
// by stage, the two restrictions, the scroll state, bringing a rectangle into view, the collapsed and
// expanded events, and bounds while the ribbon is locked.
#include "GroupsTestSupport.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <string>
#include <vector>

using namespace ribbon_groups_test;

namespace {

class RibbonGroupsRowTest : public RibbonGroupsTest {
protected:
    void SetUp() override {
        RibbonGroupsTest::SetUp();
        tab = AddTab("Home");
        ribbon->SetActiveTab(tab);
    }
    // A group of one large button and three small ones, which every stage can shrink.
    TovBar* AddShrinkableGroup(const std::string& ACaption, TovRibbonTabGroup** AGroup = nullptr) {
        TovBar* bar = AddGroup(tab, ACaption, AGroup);
        AddLargeButton(bar, ACaption + " Large");
        AddSmallButton(bar, ACaption + " First");
        AddSmallButton(bar, ACaption + " Second");
        AddSmallButton(bar, ACaption + " Third");
        return bar;
    }
    // Groups that never collapse: a row of them overflows and scrolls.
    void AddOpenGroups(int ACount) {
        for (int i = 0; i < ACount; ++i) {
            TovRibbonTabGroup* group = nullptr;
            AddShrinkableGroup("Open " + std::to_string(i + 1), &group);
            group->SetRestriction(rtgrNoCollapse);
        }
    }
    TovRibbonGroupsDockControlViewInfo* Row() const { return Dock(tab)->ViewInfo(); }
    int WidthOf(TovBar* ABar) const { return GroupControl(ABar)->GroupViewInfo()->GetGroupSize().cx; }
    bool IsCollapsed(TovBar* ABar) const { return GroupControl(ABar)->GroupViewInfo()->Collapsed(); }
    // Lays the row out for a width and answers the groups' widths.
    std::vector<int> Widths(const std::vector<TovBar*>& ABars, int AWidth) {
        Row()->Calculate(TRect{0, 0, AWidth, 90});
        std::vector<int> result;
        for (TovBar* bar : ABars)
            result.push_back(WidthOf(bar));
        return result;
    }

    TovRibbonTab* tab = nullptr;
};

TEST_F(RibbonGroupsRowTest, ATabWithoutGroupsAlwaysFits) {
    EXPECT_EQ(Row()->GetGroupCount(), 0);
    EXPECT_EQ(Row()->GetGroupsWidth(), 0);
    EXPECT_TRUE(Row()->GroupsFit(0));
    Row()->Calculate(TRect{0, 0, 0, 90});
    EXPECT_TRUE(Row()->ScrollButtons().empty());
    EXPECT_EQ(Row()->ScrollPosition(), 0);
}

TEST_F(RibbonGroupsRowTest, AGroupWhoseToolbarLiesInAnotherTabIsNotInThisRow) {
    TovBar* own = AddShrinkableGroup("Own");
    TovRibbonTab* other = AddTab("Other");
    TovBar* foreign = AddGroup(other, "Foreign");
    AddSmallButton(foreign, "Elsewhere");
    EXPECT_EQ(Row()->GetGroupCount(), 1);
    EXPECT_EQ(Row()->GetGroupBarControl(0), GroupControl(own));
    EXPECT_EQ(Row()->GetGroupViewInfo(1), nullptr);
    EXPECT_FALSE(Row()->IsGroupInDockControl(other->Groups()->Items(0)));
}

TEST_F(RibbonGroupsRowTest, TheRowNeedsTheGroupsAndOneGapBetweenNeighbours) {
    TovBar* a = AddShrinkableGroup("Alpha");
    TovBar* b = AddShrinkableGroup("Beta");
    const std::vector<int> full = Widths({a, b}, 2000);
    // The 2010 skins draw the groups' borders edge to edge (no gap); the others leave one pixel.
    const int gap = Row()->GetGap();
    EXPECT_GE(gap, 0);
    const int total = full[0] + full[1] + gap;
    EXPECT_EQ(Row()->GetGroupsWidth(), total);
    // Exactly the width fits and nothing shrinks; one pixel less shrinks the right group only.
    EXPECT_EQ(Widths({a, b}, total), full);
    EXPECT_TRUE(Row()->ScrollButtons().empty());
    const std::vector<int> tight = Widths({a, b}, total - 1);
    EXPECT_EQ(tight[0], full[0]);
    EXPECT_LT(tight[1], full[1]);
    EXPECT_TRUE(Row()->GroupsFit(total - 1));
}

TEST_F(RibbonGroupsRowTest, GroupsShrinkFromTheRightStageByStage) {
    std::vector<TovBar*> bars = {AddShrinkableGroup("Alpha"), AddShrinkableGroup("Beta"),
                                 AddShrinkableGroup("Gamma")};
    const std::vector<int> full = Widths(bars, 3000);
    // Going narrower pixel by pixel: a group shrinks only once every group on its right has shrunk at
    // least as far in the same stage, so widths never grow back and the left groups are touched last.
    std::vector<int> previous = full;
    bool leftTouched = false;
    for (int width = Row()->GetGroupsWidth(); width > 60; width -= 3) {
        const std::vector<int> now = Widths(bars, width);
        for (size_t i = 0; i < bars.size(); ++i) {
            if (now[i] < full[i] && i + 1 < bars.size()) {
                EXPECT_LT(now[i + 1], full[i + 1])
                    << "group " << i << " shrank before its right neighbour at " << width << ": " << now[0]
                    << " " << now[1] << " " << now[2] << " of " << full[0] << " " << full[1] << " "
                    << full[2];
            }
        }
        if (now[0] < full[0]) leftTouched = true;
        previous = now;
    }
    EXPECT_TRUE(leftTouched);
    // At the end every group is collapsed.
    for (TovBar* bar : bars)
        EXPECT_TRUE(IsCollapsed(bar));
}

TEST_F(RibbonGroupsRowTest, RestrictionsKeepAGroupCollapsedOrExpanded) {
    TovRibbonTabGroup* neverExpands = nullptr;
    TovRibbonTabGroup* neverCollapses = nullptr;
    TovBar* fixedCollapsed = AddShrinkableGroup("Fixed", &neverExpands);
    TovBar* fixedOpen = AddShrinkableGroup("Open", &neverCollapses);
    neverExpands->SetRestriction(rtgrNoExpand);
    neverCollapses->SetRestriction(rtgrNoCollapse);
    Widths({fixedCollapsed, fixedOpen}, 3000);
    EXPECT_TRUE(IsCollapsed(fixedCollapsed));
    EXPECT_FALSE(IsCollapsed(fixedOpen));
    const int collapsedWidth = WidthOf(fixedCollapsed);
    // Far too narrow: the open group takes every item stage but never collapses, the other never
    // changes, and the row scrolls.
    Widths({fixedCollapsed, fixedOpen}, 40);
    EXPECT_TRUE(IsCollapsed(fixedCollapsed));
    EXPECT_EQ(WidthOf(fixedCollapsed), collapsedWidth);
    EXPECT_FALSE(IsCollapsed(fixedOpen));
    EXPECT_EQ(Row()->ScrollButtons(), TovRibbonScrollButtons{rsbRight});
    EXPECT_EQ(Row()->ScrollPosition(), 0);
}

TEST_F(RibbonGroupsRowTest, TheScrollStateMovesAsTheButtonsAndTheWidthAsk) {
    AddOpenGroups(6);
    // The row at its smallest, and a form that leaves the groups 25 pixels less than that.
    LayOut(1000);
    const int frame = 1000 - AvailableWidth();
    LayOut(400 + frame);
    const int total = Row()->GetGroupsWidth();
    const int narrow = total - 25;
    LayOut(narrow + frame);
    ASSERT_EQ(AvailableWidth(), narrow);
    ASSERT_EQ(Row()->GetGroupsWidth(), total);
    const TovRibbonScrollButtons left{rsbLeft}, right{rsbRight}, both{rsbLeft, rsbRight};
    EXPECT_EQ(Row()->ScrollButtons(), right);
    EXPECT_EQ(Row()->ScrollPosition(), 0);
    struct Step {
        const char* What;
        bool MoveLeft;
        TovRibbonScrollButtons Buttons;
        int Position;
    };
    const Step steps[] = {
        {"one step left shows both buttons", true, both, -10},
        {"a second step", true, both, -20},
        {"the third reaches the end: only the left button", true, left, narrow - total},
        {"further steps stay at the end", true, left, narrow - total},
        {"a step back shows both again", false, both, narrow - total + 10},
        {"another", false, both, narrow - total + 20},
        {"back to the start: only the right button", false, right, 0},
        {"no further than the start", false, right, 0},
    };
    for (const Step& s : steps) {
        Row()->ScrollGroups(s.MoveLeft, narrow);
        EXPECT_EQ(Row()->ScrollButtons(), s.Buttons) << s.What;
        EXPECT_EQ(Row()->ScrollPosition(), s.Position) << s.What;
    }
    // Scrolling moves the groups: the first one starts at the scroll position (the left button narrows
    // the dock, and the offset keeps the groups where they were in the site).
    Row()->ScrollGroups(true, narrow);
    const int firstLeft = Row()->GetGroupBarControl(0)->BoundsRect().left + Dock(tab)->BoundsRect().left;
    EXPECT_EQ(firstLeft, Dock(tab)->GetSiteContentOffsets().left - 10);

    // The widths alone: widening with both buttons until the right end shows keeps only the left one
    // with the right end at the edge; widening until everything fits removes both and starts over.
    Row()->CalculateScrollButtons(narrow);
    ASSERT_EQ(Row()->ScrollButtons(), both);
    Row()->CalculateScrollButtons(total - 12);
    EXPECT_EQ(Row()->ScrollButtons(), both);
    EXPECT_EQ(Row()->ScrollPosition(), -10);
    Row()->CalculateScrollButtons(total - 10);
    EXPECT_EQ(Row()->ScrollButtons(), left);
    EXPECT_EQ(Row()->ScrollPosition(), -10);
    Row()->CalculateScrollButtons(total - 4);
    EXPECT_EQ(Row()->ScrollButtons(), left);
    EXPECT_EQ(Row()->ScrollPosition(), -4);
    Row()->CalculateScrollButtons(total);
    EXPECT_TRUE(Row()->ScrollButtons().empty());
    EXPECT_EQ(Row()->ScrollPosition(), 0);
    // An overflow of ten pixels or less: one step goes straight to the end.
    LayOut(total - 7 + frame);
    EXPECT_EQ(Row()->ScrollButtons(), right);
    Row()->ScrollGroups(true, total - 7);
    EXPECT_EQ(Row()->ScrollButtons(), left);
    EXPECT_EQ(Row()->ScrollPosition(), -7);
}

TEST_F(RibbonGroupsRowTest, MakeRectVisibleScrollsTheLeastThatShowsTheRectangle) {
    AddOpenGroups(6);
    LayOut(500);
    TovRibbonGroupsDockControl* dock = Dock(tab);
    const int client = dock->GetClientRect().right;
    ASSERT_GT(Row()->GetGroupsWidth(), client);
    struct Case {
        const char* What;
        TRect R;
        int Delta; // the expected change of the scroll position
    };
    const Case cases[] = {
        {"inside: nothing", TRect{10, 0, 40, 20}, 0},
        {"beyond the right edge: its right edge meets the client's", TRect{client - 10, 0, client + 20, 20},
         -20},
        {"partly beyond the left edge: to the left edge", TRect{-15, 0, 10, 20}, 15},
        {"wider than the client: its left edge to the client's", TRect{5, 0, client + 40, 20}, -5},
    };
    for (const Case& c : cases) {
        const int before = Row()->ScrollPosition();
        dock->MakeRectVisible(c.R);
        EXPECT_EQ(Row()->ScrollPosition() - before, c.Delta) << c.What;
    }
}

TEST_F(RibbonGroupsRowTest, EachCollapseOrExpansionIsToldOnce) {
    TovBar* a = AddShrinkableGroup("Alpha");
    TovBar* b = AddShrinkableGroup("Beta");
    std::vector<std::string> told;
    ribbon->OnTabGroupCollapsed = TovRibbonTabGroupNotifyEvent(
        [&](TovCustomRibbon*, TovRibbonTab*, TovRibbonTabGroup* G) {
            told.push_back("collapsed " + G->ToolBar()->Caption());
        },
        this);
    ribbon->OnTabGroupExpanded = TovRibbonTabGroupNotifyEvent(
        [&](TovCustomRibbon*, TovRibbonTab*, TovRibbonTabGroup* G) {
            told.push_back("expanded " + G->ToolBar()->Caption());
        },
        this);
    Widths({a, b}, 3000);
    told.clear();
    Widths({a, b}, 20);
    EXPECT_EQ(told, (std::vector<std::string>{"collapsed Alpha", "collapsed Beta"}));
    told.clear();
    Widths({a, b}, 20);
    EXPECT_TRUE(told.empty());
    Widths({a, b}, 3000);
    EXPECT_EQ(told, (std::vector<std::string>{"expanded Alpha", "expanded Beta"}));
}

TEST_F(RibbonGroupsRowTest, WhileTheRibbonIsLockedBoundsMoveNoGroup) {
    TovBar* a = AddShrinkableGroup("Alpha");
    TovBar* b = AddShrinkableGroup("Beta");
    LayOut(1000);
    TovRibbonGroupsDockControl* dock = Dock(tab);
    const TRect placed = GroupControl(b)->BoundsRect();
    ribbon->BeginUpdate();
    Row()->Calculate(TRect{0, 0, 3000, 90});
    GroupControl(a)->GroupViewInfo()->ContentSize.cx += 50;
    const TRect wanted{7, 3, 507, 93};
    dock->SetBounds(wanted);
    EXPECT_EQ(dock->BoundsRect(), wanted);
    EXPECT_EQ(GroupControl(b)->BoundsRect(), placed);
    ribbon->EndUpdate();
}

// The groups give way in the order that keeps captions longest: before any command loses its caption,
// whole groups collapse from the right; a group collapsed early that fits again once a wider group to its
// left has collapsed shows its commands again.
TEST_F(RibbonGroupsRowTest, GroupsCollapseBeforeCaptionsGoAndOneThatFitsAgainExpands) {
    TovRibbonTabGroup* fixed = nullptr;
    TovBar* open = AddGroup(tab, "Open", &fixed);
    fixed->SetRestriction(rtgrNoCollapse);
    TovBar* wide = AddGroup(tab, "Wide");
    TovBar* narrow = AddGroup(tab, "Narrow");
    // Wide enough for a form whose ribbon shows.
    for (int i = 0; i < 12; ++i)
        AddSmallButton(open, "Open command " + std::to_string(i + 1));
    for (int i = 0; i < 6; ++i)
        AddSmallButton(wide, "Wide command " + std::to_string(i + 1));
    AddSmallButton(narrow, "Narrow");
    const std::vector<TovBar*> bars{open, wide, narrow};
    // The form's frame around its groups row: a form that much wider than a row is laid out as a user
    // sizes it.
    LayOut(1200);
    const int frame = 1200 - AvailableWidth();
    const std::vector<int> full = Widths(bars, 3000);
    const std::vector<int> collapsed = Widths(bars, 1);
    ASSERT_TRUE(IsCollapsed(wide));
    ASSERT_TRUE(IsCollapsed(narrow));
    // Room for the open group, the wide one collapsed and the narrow one whole, not for the wide one whole
    // beside the narrow one collapsed.
    const int width = full[0] + collapsed[1] + full[2] + 2 * Row()->GetGap();
    ASSERT_GT(full[0] + full[1] + collapsed[2] + 2 * Row()->GetGap(), width);
    LayOut(width + frame);
    ASSERT_EQ(AvailableWidth(), width);
    EXPECT_TRUE(IsCollapsed(wide));
    EXPECT_FALSE(IsCollapsed(narrow)) << "the narrow group fits again beside the collapsed wide one";
    EXPECT_TRUE(Row()->GroupsFit(width));
    SavePicture("collapse-before-captions-go");
    for (TovBar* bar : {open, narrow})
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
            TovBarItemControl* control = bar->ItemLinks()->Items(i)->Control();
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->ViewInfo()->GetViewLevel(), ivlSmallIconWithText)
                << control->GetCaption() << " lost its caption";
        }
    // A little narrower the narrow group collapses too, and still every shown command keeps its caption.
    LayOut(width + frame - 4);
    EXPECT_TRUE(IsCollapsed(wide));
    EXPECT_TRUE(IsCollapsed(narrow));
    for (int i = 0; i < open->ItemLinks()->Count(); ++i)
        EXPECT_EQ(open->ItemLinks()->Items(i)->Control()->ViewInfo()->GetViewLevel(), ivlSmallIconWithText);
}

} // namespace
