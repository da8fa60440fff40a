// The group layout on fake items: rows and columns, button groups and their gaps, separators, minimum
// width, vertical distribution, and the reduction stages.
#include "ui/ribbon/groups/RibbonGroupLayoutCalculator.h"
#include "FakeGroupItems.h"

#include <gtest/gtest.h>

#include <string>

using namespace ribbon_groups_test;

namespace {

// The expected rectangles below are mostly literals built on this height: rows start at 0, 22 and
// 44, and a large item ends at 66. A different row height therefore breaks those numbers as well
// as the checks that use the constant.
constexpr int kRowHeight = 22;
// The factor is the same 3 that is passed to the calculator's constructor as its second argument;
// the two have to change together.
constexpr int kGroupHeight = 3 * kRowHeight;

// A calculator that has initialised and laid out the group.
struct TLaidOut {
    // Both passes run in the constructor, so a test has to add and set up its items before it
    // creates this. Initialising comes first because it chooses the view levels that the layout
    // then measures. PrepareReduction is left to the tests that go on to shrink the group.
    explicit TLaidOut(TFakeGroup& AGroup) : Group(AGroup), Calculator(kRowHeight, 3) {
        Calculator.InitializeLayout(&Group);
        Calculator.CalculateLayout(&Group);
    }
    // Held by reference: the group has to be declared before this object and outlive it.
    TFakeGroup& Group;
    TovRibbonGroupLayoutCalculator Calculator;
};

// The third and fourth arguments are the right and bottom edges, not a width and a height.
TRect R(int L, int T, int Rt, int B) {
    return TRect{L, T, Rt, B};
}

} // namespace

// With no items there is nothing to give up, so each kind of reduction has to answer false and
// leave the width at 30. A true here would tell a caller that shrinks in a loop that it had made
// progress.
TEST(RibbonGroupLayoutCalculatorTest, AnEmptyGroupIsThirtyWideAndCannotShrink) {
    TFakeGroup group;
    TLaidOut layout(group);
    EXPECT_EQ(group.ContentSize.cx, 30);
    EXPECT_EQ(group.ContentSize.cy, kGroupHeight);
    layout.Calculator.PrepareReduction(&group);
    EXPECT_FALSE(layout.Calculator.ReduceMultiColumnItemColumns(&group));
    EXPECT_FALSE(layout.Calculator.CollapseMultiColumnItem(&group));
    for (int stage = 1; stage <= 4; ++stage)
        EXPECT_FALSE(layout.Calculator.ReduceItems(&group, stage)) << stage;
    EXPECT_EQ(group.ContentSize.cx, 30);
}

// The group is at least 30 wide even when its own minimum is smaller, and the spare width is split
// evenly on both sides. For 30, the item needs 24, so 6 are spare and it starts at 2 + 3 = 5; for
// 100, 76 are spare and it starts at 2 + 38 = 40.
TEST(RibbonGroupLayoutCalculatorTest, NarrowItemsStandInTheMiddleOfTheMinimumWidth) {
    struct Case {
        int MinWidth, Width, Left;
    };
    // One 20-pixel item takes 2 + 20 + 2.
    for (const Case c : {Case{0, 30, 5}, Case{10, 30, 5}, Case{100, 100, 40}, Case{24, 30, 5}}) {
        TFakeGroup group;
        group.MinWidth = c.MinWidth;
        group.AddSmall(20);
        TLaidOut layout(group);
        EXPECT_EQ(group.ContentSize.cx, c.Width) << c.MinWidth;
        EXPECT_EQ(group.BoundsOf(0), R(c.Left, 0, c.Left + 20, 22)) << c.MinWidth;
        EXPECT_EQ(group.Item(0).Calculated, 1);
    }
}

// A column is as wide as its widest item, here 50, so the next one starts at 2 + 50 = 52. The
// total is 52 + 20 + 2 = 74.
TEST(RibbonGroupLayoutCalculatorTest, ThreeNewRowItemsFillAColumnAndTheFourthStartsTheNext) {
    TFakeGroup group;
    for (int width : {30, 50, 40, 20})
        group.AddSmall(width);
    TLaidOut layout(group);
    EXPECT_EQ(group.BoundsOf(0), R(2, 0, 32, 22));
    EXPECT_EQ(group.BoundsOf(1), R(2, 22, 52, 44));
    EXPECT_EQ(group.BoundsOf(2), R(2, 44, 42, 66));
    EXPECT_EQ(group.BoundsOf(3), R(52, 0, 72, 22));
    // Row numbers start again at 0 in each new column.
    EXPECT_EQ(group.Item(3).Row, 0);
    EXPECT_EQ(group.ContentSize.cx, 74);
}

TEST(RibbonGroupLayoutCalculatorTest, DistributedRowsShareTheColumnHeightEvenly) {
    for (bool distributed : {false, true}) {
        TFakeGroup group;
        // The flag is set on the first item alone; the second has to take it over from there
        // during the layout.
        group.AddSmall(30).Distributed = distributed;
        group.AddSmall(30);
        TLaidOut layout(group);
        // Two rows of 22 in 66: a third of a row above, between and below (7, the remainder on top).
        const int firstTop = distributed ? 8 : 0, secondTop = distributed ? 37 : 22;
        // Distributed, 66 - 44 leaves 22 pixels for three gaps: 7 each and 1 over, which goes on
        // top. The first row starts at 8 and the second at 8 + 22 + 7 = 37, leaving 7 below it.
        EXPECT_EQ(group.BoundsOf(0), R(2, firstTop, 32, firstTop + 22)) << distributed;
        EXPECT_EQ(group.BoundsOf(1), R(2, secondTop, 32, secondTop + 22)) << distributed;
        EXPECT_EQ(group.Item(1).Distributed, distributed) << "every item of the run follows the first";
        EXPECT_EQ(group.Item(0).ColumnRowCount, distributed ? 2 : 0);
    }
}

// The first item makes the column 60 wide, from 2 to 62, and the 30-pixel item is placed within
// that. Centred it starts at 2 + (60 - 30) / 2 = 17, on the right at 62 - 30 = 32, and iaClient
// stretches it over the full 60.
TEST(RibbonGroupLayoutCalculatorTest, AnItemAloneInItsRowFollowsItsAlignment) {
    struct Case {
        TovBarItemAlign Align;
        TRect Bounds;
    };
    for (const Case c : {Case{iaLeft, R(2, 22, 32, 44)}, Case{iaCenter, R(17, 22, 47, 44)},
                         Case{iaRight, R(32, 22, 62, 44)}, Case{iaClient, R(2, 22, 62, 44)}}) {
        TFakeGroup group;
        group.AddSmall(60);
        group.AddSmall(30).Align = c.Align;
        TLaidOut layout(group);
        EXPECT_EQ(group.BoundsOf(1), c.Bounds) << c.Align;
    }
}

TEST(RibbonGroupLayoutCalculatorTest, RealPositionsInButtonGroups) {
    struct Case {
        std::string Positions; // s start, m member, n none, M member after a separator, L always large start
        std::string Places;    // f first, i middle, l last, s single, n none
    };
    // A member counts only when it directly follows an item of an open button group. A separator
    // ends the group ("sM"), a plain item never opens one ("nm"), and a start that is always large
    // cannot hold one ("Lm"), so in these cases the member is placed as if it had no group. A
    // second start closes the group before it, which gives "flfl".
    const Case cases[] = {{"smm", "fil"}, {"s", "s"},       {"sM", "sn"}, {"m", "n"},
                          {"nm", "nn"},   {"smsm", "flfl"}, {"sn", "sn"}, {"Lm", "nn"}};
    for (const Case& c : cases) {
        TFakeGroup group;
        for (char p : c.Positions) {
            // Large is the single level allowed for this button, so it cannot take the small form
            // that button groups use.
            TFakeItem& item = p == 'L' ? group.AddButton(0, {ivlLargeIconWithText}) : group.AddSmall(20);
            item.GroupPosition = p == 's' || p == 'L' ? bgpStart : p == 'n' ? bgpNone : bgpMember;
            item.Separator = p == 'M';
        }
        TLaidOut layout(group);
        std::string places;
        // Place serves as an index into the letters, so its values have to run in the order none,
        // first, middle, last, single.
        for (auto& item : group.Items)
            places += "nfils"[item->Place];
        EXPECT_EQ(places, c.Places) << c.Positions;
    }
}

TEST(RibbonGroupLayoutCalculatorTest, ButtonGroupsTakeTheirFormAndTheOthersTheirLargest) {
    TFakeGroup group;
    group.AddButton().GroupPosition = bgpStart;
    group.AddButton().GroupPosition = bgpMember;
    group.Item(1).Position = ipContinuesRow;
    group.AddButton();
    // Leftover bounds from an earlier layout, which InitializeLayout has to clear.
    group.Item(2).Bounds = R(1, 1, 5, 5);
    // The calculator is used directly here because TLaidOut would also calculate the layout, and
    // that would overwrite the cleared bounds checked below.
    TovRibbonGroupLayoutCalculator calculator(kRowHeight, 3);
    calculator.InitializeLayout(&group);
    EXPECT_EQ(group.Item(0).Level, ivlSmallIcon);
    EXPECT_EQ(group.Item(1).Level, ivlSmallIcon);
    EXPECT_EQ(group.Item(2).Level, ivlLargeIconWithText);
    EXPECT_EQ(group.BoundsOf(2), R(0, 0, 0, 0));
}

// Traced from the left: 2 + 30 = 32, a gap of 3 puts the group at 35, its two members run on to
// 75, another gap of 3 gives 78, and 78 + 25 + 2 makes 105.
TEST(RibbonGroupLayoutCalculatorTest, AButtonGroupKeepsTheGapFromItsRowNeighbours) {
    TFakeGroup group;
    group.AddSmall(30);
    group.AddSmall(20, ipContinuesRow).GroupPosition = bgpStart;
    group.AddSmall(20, ipContinuesRow).GroupPosition = bgpMember;
    group.AddSmall(25, ipContinuesRow);
    TLaidOut layout(group);
    EXPECT_EQ(group.BoundsOf(0), R(2, 0, 32, 22));
    EXPECT_EQ(group.BoundsOf(1), R(35, 0, 55, 22)) << "3 pixels before the group";
    EXPECT_EQ(group.BoundsOf(2), R(55, 0, 75, 22)) << "members touch";
    EXPECT_EQ(group.BoundsOf(3), R(78, 0, 103, 22)) << "3 pixels after the group";
    EXPECT_EQ(group.ContentSize.cx, 105);
}

TEST(RibbonGroupLayoutCalculatorTest, ColumnsBesideAButtonGroupKeepTheGap) {
    {
        // The previous column ends with a group.
        TFakeGroup group;
        // The group ends at 2 + 30 + 20 = 52, so the next column starts at 55 instead of 52.
        group.AddSmall(30).GroupPosition = bgpStart;
        group.AddSmall(20, ipContinuesRow).GroupPosition = bgpMember;
        group.AddSmall(40, ipBeginsNewColumn);
        TLaidOut layout(group);
        EXPECT_EQ(group.BoundsOf(1), R(32, 0, 52, 22));
        EXPECT_EQ(group.BoundsOf(2), R(55, 0, 95, 22));
        EXPECT_EQ(group.ContentSize.cx, 97);
    }
    {
        // The next column starts with one.
        TFakeGroup group;
        group.AddSmall(30);
        // The first column ends at 32 and the gap moves the group to 35. The gap stands before the
        // group as a whole, so its second member still follows directly at 55.
        group.AddSmall(20, ipBeginsNewColumn).GroupPosition = bgpStart;
        group.AddSmall(20, ipContinuesRow).GroupPosition = bgpMember;
        TLaidOut layout(group);
        EXPECT_EQ(group.BoundsOf(1), R(35, 0, 55, 22));
        EXPECT_EQ(group.BoundsOf(2), R(55, 0, 75, 22));
    }
    {
        // Plain columns touch.
        TFakeGroup group;
        group.AddSmall(30);
        group.AddSmall(20, ipBeginsNewColumn);
        TLaidOut layout(group);
        EXPECT_EQ(group.BoundsOf(1), R(32, 0, 52, 22));
    }
}

// The separator takes its 8 pixels between the columns: 2 + 40 = 42, then 50, then 90, plus 2 at
// the right edge. Vertically it keeps 5 pixels clear at the top and 6 at the bottom of the 66.
TEST(RibbonGroupLayoutCalculatorTest, ASeparatorIsEightWideAndStandsInsideTheGroupHeight) {
    TFakeGroup group;
    group.AddButton();
    group.AddButton().Separator = true;
    TLaidOut layout(group);
    EXPECT_EQ(group.BoundsOf(0), R(2, 0, 42, 66));
    ASSERT_EQ(group.Separators.size(), 1u);
    EXPECT_EQ(group.Separators[0].Bounds, R(42, 5, 50, 60));
    EXPECT_EQ(group.Separators[0].Kind, 1);
    EXPECT_EQ(group.BoundsOf(1), R(50, 0, 90, 66));
    EXPECT_EQ(group.ContentSize.cx, 92);
    // A second pass starts again from no separators.
    layout.Calculator.CalculateLayout(&group);
    EXPECT_EQ(group.Separators.size(), 1u);
}

TEST(RibbonGroupLayoutCalculatorTest, StageOneDropsTheCaptionsOfLargeItemsFromTheRight) {
    TFakeGroup group;
    group.AddButton();
    // This button's levels lack ivlLargeControlOnly, so stage one has to skip it and go on to the
    // next one on the left.
    group.AddButton(0, {ivlLargeIconWithText, ivlSmallIconWithText});
    group.AddButton();
    TLaidOut layout(group);
    layout.Calculator.PrepareReduction(&group);
    // One call reduces one item here and lays the group out again before it returns, which is why
    // the new width can be read straight away. False means that the stage has nothing left to do.
    EXPECT_TRUE(layout.Calculator.ReduceItems(&group, 1));
    EXPECT_EQ(group.Item(2).Level, ivlLargeControlOnly);
    EXPECT_EQ(group.ContentSize.cx, 2 + 40 + 40 + 36 + 2);
    EXPECT_TRUE(layout.Calculator.ReduceItems(&group, 1));
    EXPECT_EQ(group.Item(0).Level, ivlLargeControlOnly) << "the item without that form is passed over";
    EXPECT_EQ(group.Item(1).Level, ivlLargeIconWithText);
    EXPECT_FALSE(layout.Calculator.ReduceItems(&group, 1));
}

// A large button fills a whole column, so turning it small pays off only if it shares a column
// afterwards. In "SSL" it takes the free third row, and in "LL" and "SSSLL" two neighbours stack
// together. In "SSSLSSS" and "LSSSL" the full columns of small items would leave it in a column of
// its own, so it stays large.
TEST(RibbonGroupLayoutCalculatorTest, StageTwoTurnsLargeItemsSmallOnlyWhereNoRowPlacesAreLost) {
    struct Case {
        std::string Items; // S a small item, L a large button
        bool Reduced;
        std::string After; // s a large button turned small
    };
    const Case cases[] = {
        {"SSSLSSS", false, "SSSLSSS"}, {"SSL", true, "SSs"},     {"LL", true, "ss"}, {"L", false, "L"},
        {"SSSLL", true, "SSSss"},      {"LSSSL", false, "LSSSL"}};
    for (const Case& c : cases) {
        TFakeGroup group;
        for (char kind : c.Items)
            kind == 'L' ? group.AddButton() : group.AddSmall(20);
        TLaidOut layout(group);
        layout.Calculator.PrepareReduction(&group);
        EXPECT_EQ(layout.Calculator.ReduceItems(&group, 2), c.Reduced) << c.Items;
        std::string after;
        // Small items are copied as they are; the level is read just for the large buttons.
        for (int i = 0; i < static_cast<int>(c.Items.size()); ++i)
            after += c.Items[i] == 'S' ? 'S' : group.Item(i).Level == ivlSmallIconWithText ? 's' : 'L';
        EXPECT_EQ(after, c.After) << c.Items;
    }
}

// The small forms are 70 and 60 wide. Stacked in one column they need 2 + 70 + 2 = 74, the wider
// of the two setting the width.
TEST(RibbonGroupLayoutCalculatorTest, LargeItemsTurnedSmallStackInOneColumn) {
    TFakeGroup group;
    group.AddButton(10);
    group.AddButton();
    TLaidOut layout(group);
    layout.Calculator.PrepareReduction(&group);
    ASSERT_TRUE(layout.Calculator.ReduceItems(&group, 2));
    EXPECT_EQ(group.BoundsOf(0), R(2, 0, 72, 22));
    EXPECT_EQ(group.BoundsOf(1), R(2, 22, 62, 44));
    EXPECT_EQ(group.ContentSize.cx, 74);
}

TEST(RibbonGroupLayoutCalculatorTest, StagesThreeAndFourNeverReduceItemsSharingARow) {
    for (int stage : {3, 4}) {
        const TovBarItemViewLevel level = stage == 3 ? ivlSmallIcon : ivlControlOnly;
        // No large form is allowed, so the buttons start out as small icons with text, the form
        // that stages three and four reduce.
        const TovBarItemViewLevels allowed{ivlSmallIconWithText, ivlSmallIcon, ivlControlOnly};
        TFakeGroup group;
        // Being alone in its row and the widest at 160, this button can shrink and make the column
        // narrower. The second row holds 60 + 60 = 120 and is left alone, so a second call finds
        // nothing to do.
        group.AddButton(100, allowed); // 160 wide, alone in its row
        group.AddButton(0, allowed);   // 60
        group.AddButton(0, allowed).Position = ipContinuesRow;
        TLaidOut layout(group);
        layout.Calculator.PrepareReduction(&group);
        EXPECT_TRUE(layout.Calculator.ReduceItems(&group, stage)) << stage;
        EXPECT_EQ(group.Item(0).Level, level) << stage;
        EXPECT_EQ(group.Item(1).Level, ivlSmallIconWithText) << stage;
        EXPECT_EQ(group.Item(2).Level, ivlSmallIconWithText) << stage;
        EXPECT_EQ(group.ContentSize.cx, 2 + 120 + 2) << "the shared row is now the widest";
        EXPECT_FALSE(layout.Calculator.ReduceItems(&group, stage)) << stage;
    }
}

// Here one call works on a whole column, the last one first, and reduces both of its items
// together. In the first column the button alone in row 0 could shrink, but the shared row would
// hold the width at 120, so its caption would be lost for no gain.
TEST(RibbonGroupLayoutCalculatorTest, StageThreeShrinksAColumnOnlyWhenItGetsNarrower) {
    const TovBarItemViewLevels allowed{ivlSmallIconWithText, ivlSmallIcon};
    TFakeGroup group;
    group.AddButton(0, allowed);
    group.AddButton(0, allowed);
    group.AddButton(0, allowed).Position = ipContinuesRow; // row 1 holds 120 and keeps it
    group.AddButton(0, allowed).Position = ipBeginsNewColumn;
    group.AddButton(20, allowed);
    TLaidOut layout(group);
    layout.Calculator.PrepareReduction(&group);
    // The last column (80 and 60 wide) becomes 22 wide.
    ASSERT_TRUE(layout.Calculator.ReduceItems(&group, 3));
    EXPECT_EQ(group.Item(3).Level, ivlSmallIcon);
    EXPECT_EQ(group.Item(4).Level, ivlSmallIcon);
    // The first column would stay 120 wide: nothing there is reduced, and the stage is done.
    EXPECT_FALSE(layout.Calculator.ReduceItems(&group, 3));
    EXPECT_EQ(group.Item(0).Level, ivlSmallIconWithText);
}

TEST(RibbonGroupLayoutCalculatorTest, GalleriesLoseColumnsThenCollapse) {
    TFakeGroup group;
    // The gallery shows from 2 to 4 columns of 50 pixels and adds 10 of its own: 4 * 50 + 10 = 210
    // at first, then 160 with three columns.
    TFakeGallery& gallery = group.AddGallery(2, 4, 50);
    group.AddButton();
    TLaidOut layout(group);
    EXPECT_EQ(group.ContentSize.cx, 2 + 210 + 40 + 2);
    layout.Calculator.PrepareReduction(&group);
    EXPECT_TRUE(layout.Calculator.ReduceMultiColumnItemColumns(&group));
    EXPECT_EQ(gallery.Columns, 3);
    EXPECT_EQ(group.ContentSize.cx, 2 + 160 + 40 + 2);
    EXPECT_TRUE(layout.Calculator.ReduceMultiColumnItemColumns(&group));
    EXPECT_FALSE(layout.Calculator.ReduceMultiColumnItemColumns(&group)) << "two is the minimum";
    // Collapsing is a separate step from losing columns and comes after the gallery is down to its
    // minimum.
    EXPECT_TRUE(layout.Calculator.CollapseMultiColumnItem(&group));
    EXPECT_TRUE(gallery.Collapsed);
    EXPECT_EQ(group.ContentSize.cx, 2 + 40 + 40 + 2) << "collapsed, a large button";
    EXPECT_FALSE(layout.Calculator.CollapseMultiColumnItem(&group));
    // The next pass opens it again at its most columns.
    layout.Calculator.InitializeLayout(&group);
    EXPECT_FALSE(gallery.Collapsed);
    EXPECT_EQ(gallery.Columns, 4);
}

TEST(RibbonGroupLayoutCalculatorTest, AGalleryThatCannotCollapseStaysOpen) {
    TFakeGroup group;
    // The least and the most columns are both 1, so there is no column to lose, and the last
    // argument forbids collapsing.
    TFakeGallery& gallery = group.AddGallery(1, 1, 50, false);
    TLaidOut layout(group);
    EXPECT_FALSE(layout.Calculator.ReduceMultiColumnItemColumns(&group));
    EXPECT_FALSE(layout.Calculator.CollapseMultiColumnItem(&group));
    EXPECT_FALSE(gallery.Collapsed);
    layout.Calculator.PrepareReduction(&group);
    EXPECT_FALSE(layout.Calculator.ReduceItems(&group, 2)) << "an open gallery is always large";
}
