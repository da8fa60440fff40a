// A gallery shown in a drop-down: its height (RowCount rows plus filter band and margins), laying out
// only visible groups, and resizing that keeps the selection (or else the last row) visible.
#include "GalleryControlSupport.h"

#include "platform/vcl/Application.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryFilter.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <gtest/gtest.h>

namespace gallery_test {
namespace {

// Opens galleries with chosen group sizes in a drop-down window and measures the view: its height,
// its margins, which groups it lays out and where it scrolls to after a resize. Open has to run
// first, since the other helpers work on the gallery and window it sets. Item picks a group item,
// InView tells whether the view shows it in full, and SizeBy drags the window to a new height.
// Expected heights are built from the view's own measurements, so the tests do not depend on a
// particular font.
class GalleryInMenuTest : public GalleryControlTest {
protected:
    TovRibbonGalleryItem* gallery = nullptr;
    TovBarItemLink* link = nullptr;
    TovRibbonDropDownGalleryControl* window = nullptr;

    // Groups of the given item counts in 4 columns.
    void Open(std::vector<int> ACounts, bool ALinks = false, int ARowCount = 0) {
        // Starts without groups, because MakeGallery gives its groups equal sizes and these tests
        // need different ones.
        gallery = MakeGallery(0, 0);
        for (std::size_t g = 0; g < ACounts.size(); ++g) {
            TovRibbonGalleryGroup* group = gallery->GalleryGroups()->Add();
            // Captions count from 1 while Item counts from 0, so Item(2, 15) is "G3.16".
            group->Header()->SetCaption("Group " + std::to_string(g + 1));
            group->Header()->SetVisible(true);
            for (int i = 0; i < ACounts[g]; ++i)
                group->Items()->Add()->SetCaption("G" + std::to_string(g + 1) + "." + std::to_string(i + 1));
        }
        gallery->GalleryOptions()->SetColumnCount(4);
        gallery->GalleryOptions()->SetRowCount(ARowCount);
        // A link below the gallery is what gives the view its bottom margin.
        if (ALinks) {
            auto* more = new TovBarButton(form);
            more->SetName("More");
            manager->AddItem(more);
            more->SetCaption("More...");
            gallery->ItemLinks()->AddItem(more);
        }
        link = Place(gallery, 1000);
        Control(link)->DropDown(false);
        Application()->ProcessMessages();
        window = dynamic_cast<TovRibbonDropDownGalleryControl*>(gallery->ItemLinks()->BarControl());
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(window->IsVisible());
    }
    TovRibbonOnMenuGalleryControlViewInfo* View() {
        return dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(
            window->GetGalleryControl()->GalleryViewInfo());
    }
    TovRibbonGalleryGroupItem* Item(int AGroup, int AIndex) {
        return gallery->GalleryGroups()->Items(AGroup)->Items()->Items(AIndex);
    }
    // Only the vertical position counts, and the item has to fit completely: one cut off by a
    // single pixel is not in view.
    bool InView(TovRibbonGalleryGroupItem* AItem) {
        int top = 0, bottom = 0;
        View()->GetItemTopBottom(AItem, top, bottom);
        const TRect content = View()->GetContentRect();
        return top >= content.top && bottom <= content.bottom;
    }
    void SizeBy(int ADy) {
        RECT r{};
        ::GetWindowRect(window->Handle(), &r);
        // The drag starts 2 pixels inside the bottom right corner and ends with the same offset,
        // so the height changes by exactly ADy and the width stays. A negative ADy makes the
        // window smaller.
        window->BeginSizing(17, TPoint{r.right - 2, r.bottom - 2});
        window->DoSizing(TPoint{r.right - 2, r.bottom - 2 + ADy});
        window->EndSizing();
        Application()->ProcessMessages();
    }
};

TEST_F(GalleryInMenuTest, RowCountLimitsTheHeightToTheFirstRows) {
    // Groups of 3 and 5 rows; two rows shown: the first group's header and two of its rows.
    ASSERT_NO_FATAL_FAILURE(Open({12, 20}, false, 2));
    TovRibbonOnMenuGalleryControlViewInfo* view = View();
    const int width = uiWidthOfRect(view->GetContentRect());
    // A separate view info for the first group, used only to work out the expected height from its
    // parts.
    TovRibbonGalleryGroupViewInfo first(view, gallery->GalleryGroups()->Items(0));
    ASSERT_EQ(3, first.GetRowCount(width));
    // Each row height includes the space to the next row, and the last row shown needs none, so
    // one space comes off. With a row height of 50 and a space of 2, two rows take 98 plus the
    // header.
    const int expected =
        first.Header()->GetHeight(width, true) + 2 * first.GetRowHeight() - first.GetSpaceBetweenItems(false);
    EXPECT_EQ(expected, view->GetHeight(width));
    // Two of the group's three rows are shown, so the view is shorter than even the first group.
    EXPECT_LT(view->GetHeight(width), first.GetHeight(width));
    EXPECT_GT(window->GetGalleryControl()->GetMaxScrollPosition(), 0) << "the rest scrolls";
}

// The top margin belongs to the filter band and the bottom one to the separator above the links;
// each is zero or absent without its cause.
TEST_F(GalleryInMenuTest, TheFilterBandAndTheSeparatorAreTheMargins) {
    ASSERT_NO_FATAL_FAILURE(Open({8, 8}, true));
    TovRibbonOnMenuGalleryControlViewInfo* view = View();
    TovBarPainter* painter = view->GetPainter();
    EXPECT_EQ(painter->SubMenuControlSeparatorHeight(), view->GetMargins().bottom)
        << "links below the gallery";
    EXPECT_EQ(0, view->GetMargins().top) << "no band without a visible filter";
    gallery->GalleryFilter()->Visible = true;
    TRect offsets;
    painter->GetPartContentOffsets(65, offsets);
    // Text height plus the painter's offsets above and below it. A text of 13 with offsets of 3
    // and 3 gives a band of 19 and, with the extra pixel, a top margin of 20.
    const int band = uiMeasureTextHeight(view->GetFont()) + offsets.top + offsets.bottom;
    EXPECT_EQ(band, view->GetFilterBandHeight());
    EXPECT_EQ(band + 1, view->GetMargins().top);
}

// Eight groups of two rows each with three rows shown: halfway down, some groups lie wholly above
// the view and others wholly below.
TEST_F(GalleryInMenuTest, OnlyTheGroupsThatMeetTheViewAreLaidOut) {
    ASSERT_NO_FATAL_FAILURE(Open({8, 8, 8, 8, 8, 8, 8, 8}, false, 3));
    TovRibbonGalleryControl* control = window->GetGalleryControl();
    const int max = control->GetMaxScrollPosition();
    // Without room to scroll, the checks below would say nothing about groups out of view.
    ASSERT_GT(max, 0);
    control->SetScrollPosition(max / 2);
    TovRibbonOnMenuGalleryControlViewInfo* view = View();
    const TRect content = view->GetContentRect();
    EXPECT_GT(view->GroupCount(), 0);
    EXPECT_LT(view->GroupCount(), 8);
    // This index runs over the groups laid out, so 0 is the first one in view and not necessarily
    // the gallery's first.
    for (int i = 0; i < view->GroupCount(); ++i) {
        const TRect& bounds = view->Groups(i)->Bounds();
        // Strict comparisons: a group that only touches the edge of the content does not count as
        // in view.
        EXPECT_TRUE(bounds.bottom > content.top && bounds.top < content.bottom) << "group " << i;
    }
}

// Three groups of 16 items in four columns make 12 rows, of which four are shown at first.
TEST_F(GalleryInMenuTest, AResizedWindowKeepsTheSelectedItemOrTheEndInView) {
    ASSERT_NO_FATAL_FAILURE(Open({16, 16, 16}, false, 4));
    TovRibbonGalleryControl* control = window->GetGalleryControl();
    // At the end, then taller: no empty space stays below the last group.
    control->SetScrollPosition(control->GetMaxScrollPosition());
    const int before = View()->LayoutOffset();
    ASSERT_GT(before, 0);
    SizeBy(60);
    EXPECT_LT(View()->LayoutOffset(), before);
    // A taller window lowers the largest scroll position, and the offset has to follow it down.
    // The lower bound of 0 covers a gallery that fits completely.
    EXPECT_EQ(std::max(0, control->GetMaxScrollPosition()), View()->LayoutOffset());
    EXPECT_TRUE(InView(Item(2, 15)));

    // A selected item stays in view when the window gets smaller.
    gallery->SetSelectedGroupItem(Item(1, 9));
    // Back to the top first, so the item is not in view merely because of the earlier position.
    control->SetScrollPosition(0);
    SizeBy(-40);
    EXPECT_TRUE(InView(Item(1, 9)));
}

} // namespace
} // namespace gallery_test
