// The gallery inside a ribbon group: one continuous grid of every shown group's items, the cell height
// fitted to the rows, scrolling row by row, showing an item, and the width the group layout negotiates.
#include "GalleryControlSupport.h"

#include "platform/rtl/Clock.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ScrollBar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/core/base/Geometry.h"
#include "ui/painters/effects/ImageAnimationTransition.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/InRibbonGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <gtest/gtest.h>

namespace gallery_test {
namespace {

// Places galleries with known cell sizes in a ribbon group and checks the grid they form, the
// fitting of rows, scrolling by row and the columns left as the ribbon narrows. PlaceSized sets
// the options and then places the gallery; Step feeds the scroll bar's handler, and the tests read
// the outcome from the view. Cells writes the visible grid as text, with a bar between rows.
// Changing options or laying out again can replace the control and view, so tests that do so fetch
// them again.
class GalleryInRibbonTest : public GalleryControlTest {
protected:
    // Cells of a fixed size in the ribbon, AColumns columns, vertical spacing AVs, border spacing 1.
    TovBarItemLink* PlaceSized(TovRibbonGalleryItem* AGallery, int AColumns, TSize ACell, int AVs = 2) {
        // The options are set before the gallery is placed, so the first layout already uses them.
        AGallery->GalleryOptions()->SetColumnCount(AColumns);
        AGallery->GalleryOptions()->ItemSizeInRibbon()->SetSize(ACell);
        AGallery->GalleryOptions()->SetSpaceBetweenItemsVertically(AVs);
        AGallery->GalleryOptions()->SetSpaceBetweenItemsHorizontally(2);
        return Place(AGallery, 1200);
    }
    // One step of the scroll bar's line buttons.
    void Step(TovBarItemLink* ALink, TScrollCode ACode) {
        TovRibbonGalleryControl* control = Control(ALink);
        // The handler is called directly with the bar's current position, so no mouse press or
        // repeat timer takes part and one call is one step.
        int position = control->ScrollBar()->Position();
        control->ScrollBar()->OnScroll(control->ScrollBar(), ACode, position);
    }
};

// Groups do not start a new row: six items of A in four columns leave two cells free, and B1 and
// B2 fill them.
TEST_F(GalleryInRibbonTest, RowsRunOnFromOneGroupIntoTheNext) {
    TovBarItemLink* link = PlaceSized(MakeGallery(2, 6), 4, TSize{30, 18});
    TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
    ASSERT_NE(nullptr, view);
    ASSERT_EQ(66, uiHeightOfRect(view->GetContentRect())) << "three group rows less the content margins";
    EXPECT_EQ(4, view->GetGridColumnCount());
    EXPECT_EQ(3, view->GetRowCount());
    EXPECT_EQ("A1 A2 A3 A4 | A5 A6 B1 B2 | B3 B4 B5 B6", Cells(view));
    // All twelve items fit in the three rows shown, so there is nothing to scroll to either way.
    EXPECT_FALSE(view->CanScrollUp());
    EXPECT_FALSE(view->CanScrollDown());

    // A hidden group leaves no gap in the sequence.
    TovRibbonGalleryItem* three = MakeGallery(3, 3);
    three->GalleryGroups()->Items(1)->SetVisible(false);
    TovBarItemLink* second = PlaceSized(three, 4, TSize{30, 18});
    EXPECT_EQ("A1 A2 A3 C1 | C2 C3", Cells(RibbonView(second)));
}

// The configured cell height only decides how many rows fit, with one as the minimum; the rows
// then share the height left after the gaps. For a cell height of 40 in a content of 66, 62 div 42
// gives one row, which grows to 62. A remainder of the division stays unused.
TEST_F(GalleryInRibbonTest, TheCellHeightFillsTheRowsThatFit) {
    struct TCase {
        int Content;
        int Vs;
        int CellHeight;
        int Border;
        int Rows;
        int Height;
    };
    const TCase cases[] = {
        {60, 2, 18, 1, 2, 27},  // (60 - 4) div 20 = 2 rows; (60 - 2 - 4) div 2
        {66, 2, 18, 1, 3, 19},  // (66 - 4) div 20 = 3; (66 - 4 - 4) div 3
        {66, 2, 40, 1, 1, 62},  // one row takes the whole height
        {66, -1, 20, 1, 3, 20}, // minimal spacing: no gap between rows
        {66, 2, 18, 40, 1, 0},  // the border spacing takes more than there is: no negative height
    };
    // Twelve items in three columns make four rows, more than the largest expected count of three,
    // so it is the height and not a lack of items that limits the visible rows.
    TovRibbonGalleryItem* gallery = MakeGallery(1, 12);
    TovBarItemLink* link = PlaceSized(gallery, 3, TSize{30, 18});
    // Kept as the common starting point, because each case changes the link's rectangle.
    const TRect placed = link->ItemRect;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "content " << c.Content << " vs " << c.Vs << " cell "
                                        << c.CellHeight << " border " << c.Border);
        gallery->GalleryOptions()->SetSpaceBetweenItemsVertically(c.Vs);
        gallery->GalleryOptions()->SetSpaceBetweenItemsAndBorder(c.Border);
        gallery->GalleryOptions()->ItemSizeInRibbon()->SetSize(TSize{30, c.CellHeight});
        link->ItemRect = placed;
        // The content is 6 pixels lower than the link's rectangle, so a content of 60 needs a
        // rectangle of 66.
        link->ItemRect.bottom = placed.top + c.Content + 6;
        // An option change rebuilds the bar: the control and its view are new ones.
        TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
        ASSERT_NE(view, nullptr);
        // The rectangle was changed by hand, so the layout has to be worked out again before the
        // sizes are read.
        view->CalculateLayout(0, scPosition);
        EXPECT_EQ(c.Height, view->SharedItemSize().cy);
        EXPECT_EQ(30, view->SharedItemSize().cx);
        EXPECT_EQ(c.Rows, view->VisibleRowCount());
    }
}

// Twenty items in four columns make five rows, and three are visible, so the top row can only be
// 0, 1 or 2.
TEST_F(GalleryInRibbonTest, TheLineButtonsStepOneRowAndStopAtTheEnds) {
    TovBarItemLink* link = PlaceSized(MakeGallery(1, 20), 4, TSize{30, 18});
    TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
    ASSERT_EQ(3, view->VisibleRowCount());
    EXPECT_EQ(5, view->GetRowCount());
    EXPECT_FALSE(view->CanScrollUp());
    EXPECT_TRUE(view->CanScrollDown());

    Step(link, scLineUp);
    EXPECT_EQ(0, view->TopVisibleRow()) << "line up at the top does nothing";
    Step(link, scLineDown);
    EXPECT_EQ(1, view->TopVisibleRow());
    // Top row 1 starts after one row of four, at A5.
    EXPECT_EQ("A5 A6 A7 A8 | A9 A10 A11 A12 | A13 A14 A15 A16", Cells(view));
    EXPECT_TRUE(view->CanScrollUp());
    Step(link, scLineDown);
    EXPECT_EQ(2, view->TopVisibleRow());
    EXPECT_FALSE(view->CanScrollDown());
    Step(link, scLineDown);
    EXPECT_EQ(2, view->TopVisibleRow()) << "line down at the last row does nothing";
    EXPECT_EQ("A9 A10 A11 A12 | A13 A14 A15 A16 | A17 A18 A19 A20", Cells(view));
    // The end of one scroll must not disturb the next: the line up that follows still goes from
    // row 2 to row 1.
    Step(link, scEndScroll);
    Step(link, scLineUp);
    EXPECT_EQ(1, view->TopVisibleRow());
}

// The library's clock moves only when the test advances it, so the slide can be stopped midway
// without real waiting. Messages are processed after each advance so that the animation can act on
// the new time.
TEST_F(GalleryInRibbonTest, ALineStepSlidesByOneRowOnTheClock) {
    TovBarItemLink* link = PlaceSized(MakeGallery(1, 20), 4, TSize{30, 18});
    TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
    ASSERT_EQ(3, view->VisibleRowCount());
    Step(link, scLineDown);
    ASSERT_TRUE(view->IsAnimating());
    EXPECT_EQ(1, view->Transition()->Mode()) << "rows move up";
    // Integer division gives 116. The first advance to 50 falls inside that time, and the second,
    // to 250, falls beyond it.
    EXPECT_EQ(350 / 3, view->Transition()->Time());
    // The distance is the cell height plus the vertical gap of 2, so a cell of 19 slides by 21.
    EXPECT_EQ(view->SharedItemSize().cy + 2, view->Transition()->Length()) << "one row";
    // The slide is only a matter of drawing; scrolling and hit positions need not wait for it.
    EXPECT_EQ(1, view->TopVisibleRow()) << "the layout is final at once";
    library->Clock()->Advance(50);
    Application()->ProcessMessages();
    EXPECT_TRUE(view->IsAnimating());
    EXPECT_GT(view->Transition()->Position(), 0);
    EXPECT_LT(view->Transition()->Position(), view->Transition()->Length());
    SaveRibbon("row-slide-midway");
    library->Clock()->Advance(200);
    Application()->ProcessMessages();
    EXPECT_FALSE(view->IsAnimating());
    // Started after the first slide has finished, so the direction read below belongs to this step
    // alone.
    Step(link, scLineUp);
    ASSERT_TRUE(view->IsAnimating());
    EXPECT_EQ(3, view->Transition()->Mode()) << "rows move down";
    library->Clock()->Advance(500);
    Application()->ProcessMessages();
    EXPECT_FALSE(view->IsAnimating());
    SaveRibbon("row-slide-done");
}

// The view scrolls only as far as needed to show the item's row, so a row below the view ends up
// as the last one visible.
TEST_F(GalleryInRibbonTest, ShowingAnItemBringsItsRowToTheBottom) {
    TovRibbonGalleryItem* gallery = MakeGallery(1, 40);
    TovBarItemLink* link = PlaceSized(gallery, 4, TSize{30, 18});
    TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
    ASSERT_EQ(3, view->VisibleRowCount());
    // Index 29 is A30, in row 29 div 4 = 7. With rows 5, 6 and 7 shown, the top row is 7 - 3 + 1 =
    // 5.
    view->ShowGroupItem(gallery->GalleryGroups()->Items(0)->Items()->Items(29));
    EXPECT_EQ(5, view->TopVisibleRow()) << "row 7 with three rows shown";
    EXPECT_EQ("A21 A22 A23 A24 | A25 A26 A27 A28 | A29 A30 A31 A32", Cells(view));

    // Selecting an item from elsewhere shows it at the next layout.
    gallery->SetSelectedGroupItem(gallery->GalleryGroups()->Items(0)->Items()->Items(2));
    view->CalculateLayout(0, scPosition);
    // Index 2 is in row 0, above the view, so the top row moves back to 0.
    EXPECT_EQ(0, view->TopVisibleRow());
}

// Two columns need 2 + 16 + 1 for indents and scroll bar, 60 for cells, 2 for the gap and 4 for
// the margin, 85 in all; six columns need 213.
TEST_F(GalleryInRibbonTest, TheWidthForAColumnCountIsItsCellsSpacingIndentsAndScrollBar) {
    TovRibbonGalleryItem* gallery = MakeGallery(1, 20);
    TovBarItemLink* link = PlaceSized(gallery, 6, TSize{30, 18});
    TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
    const int scrollBar = view->GetScrollBarWidth();
    // The width follows from the height of 66 by integer division, which gives 16.
    EXPECT_EQ(66 / 4, scrollBar);
    // Indents 2 and 1, content margins 4 and 0, cells 30 with 2 between.
    for (int columns : {2, 3, 6})
        EXPECT_EQ(2 + scrollBar + 1 + columns * 30 + (columns - 1) * 2 + 4,
                  view->GetWidthForColumnCount(columns))
            << columns << " columns";
    // The ribbon is wide enough that the group layout takes no column away.
    EXPECT_EQ(view->GetWidthForColumnCount(6), uiWidthOfRect(link->ItemRect)) << "laid out at its full width";
    EXPECT_EQ(6, view->GetGridColumnCount());
}

// Narrows the ribbon in steps of 20 and follows the gallery from six columns towards its minimum
// of three, and from there to the collapsed state.
TEST_F(GalleryInRibbonTest, ANarrowingGroupTakesColumnsAwayThenCollapsesTheGallery) {
    TovRibbonGalleryItem* gallery = MakeGallery(2, 10);
    gallery->GalleryOptions()->SetColumnCount(6);
    gallery->GalleryInRibbonOptions()->SetMinColumnCount(3);
    TovBarItemLink* link = Place(gallery, 1200);
    // Six more groups compete for the width, so the gallery has to give way well before the ribbon
    // reaches 300.
    for (int i = 0; i < 6; ++i)
        AddLargeButton(AddGroup(ribbon->ActiveTab(), "More " + std::to_string(i)),
                       "Button " + std::to_string(i));
    // One more than the largest possible count, so the first comparison in the loop always holds.
    int lastColumns = 7;
    bool sawFewer = false;
    bool collapsed = false;
    for (int width = 1400; width >= 300 && !collapsed; width -= 20) {
        LayOut(width);
        // Fetched again after each layout, as an earlier view may no longer be the current one.
        TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
        ASSERT_NE(nullptr, view);
        collapsed = view->IsCollapsed();
        // A collapsed gallery has no column count to compare, so the loop ends before those
        // checks. If it never collapses, the flag stays false and the check after the loop fails.
        if (collapsed) break;
        const int columns = view->LayoutColumnCount();
        EXPECT_LE(columns, lastColumns) << "at " << width;
        EXPECT_GE(columns, 3) << "never below the minimum at " << width;
        EXPECT_EQ(columns, view->GetGridColumnCount()) << "the grid follows the layout at " << width;
        sawFewer = sawFewer || columns < 6;
        lastColumns = columns;
    }
    EXPECT_TRUE(sawFewer);
    EXPECT_TRUE(collapsed);
    EXPECT_TRUE(Control(link)->IsCollapsed());
    // The collapsed gallery shows no rows, so its scroll bar has to go as well.
    EXPECT_FALSE(Control(link)->ScrollBar()->Visible());
    SaveRibbon("collapsed");
    // Collapsing is not final: with the width back, all six columns return.
    LayOut(1400);
    EXPECT_FALSE(Control(link)->IsCollapsed());
    EXPECT_EQ(6, RibbonView(link)->LayoutColumnCount());
}

} // namespace
} // namespace gallery_test
