// Keys in the drop-down window: arrows over the grid (wrapping in a row, across groups by column span, on
// to the links past the ends or wrapping without them), Tab and Shift+Tab, Home and End, Page Down and Up,
// walks that end over disabled cells, the selection passing between the links and the gallery, and the
// arrow-chosen item that stays hot when the mouse moves off the cells.
#include "GalleryControlSupport.h"

#include "platform/vcl/Application.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"
#include "ui/ribbon/gallery/GalleryController.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <gtest/gtest.h>

namespace gallery_test {
namespace {

class GalleryKeysTest : public GalleryControlTest {
protected:
    TovRibbonGalleryItem* gallery = nullptr;
    TovBarItemLink* link = nullptr;
    TovRibbonDropDownGalleryControl* window = nullptr;

    // Group A of 8 and group B of 6 items in 4 columns; "More fades..." below when ALinks.
    void Open(bool ALinks, int AItemsB = 6) {
        gallery = MakeGallery(1, 8);
        TovRibbonGalleryGroup* b = gallery->GalleryGroups()->Add();
        b->Header()->SetCaption("Group B");
        b->Header()->SetVisible(true);
        for (int i = 0; i < AItemsB; ++i)
            b->Items()->Add()->SetCaption("B" + std::to_string(i + 1));
        gallery->GalleryOptions()->SetColumnCount(4);
        gallery->GalleryInMenuOptions()->ItemSize()->SetSize(TSize{40, 30});
        for (int g = 0; g < 2; ++g)
            gallery->GalleryGroups()->Items(g)->Options()->ItemSize()->SetSize(TSize{40, 30});
        if (ALinks) {
            auto* more = new TovBarButton(form);
            more->SetName("MoreFades");
            manager->AddItem(more);
            more->SetCaption("More fades...");
            gallery->ItemLinks()->AddItem(more);
        }
        link = Place(gallery, 1000);
        Control(link)->DropDown(false);
        Application()->ProcessMessages();
        window = dynamic_cast<TovRibbonDropDownGalleryControl*>(gallery->ItemLinks()->BarControl());
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(window->IsVisible());
    }
    TovRibbonGalleryGroupItem* Find(const std::string& ACaption) {
        for (int g = 0; g < gallery->GalleryGroups()->Count(); ++g) {
            TovRibbonGalleryGroupItems* items = gallery->GalleryGroups()->Items(g)->Items();
            for (int i = 0; i < items->Count(); ++i)
                if (items->Items(i)->Caption() == ACaption) return items->Items(i);
        }
        return nullptr;
    }
    // What is chosen after the key: the hot item's caption, "link" when a link of the window took the
    // selection, "-" for nothing.
    std::string After(const std::string& AStart, WORD AKey, bool AShift = false) {
        TovRibbonGalleryControl* control = window->GetGalleryControl();
        window->SetSelectedControl(control);
        control->Controller()->SetKeyboardHotItem(Find(AStart));
        TShiftState shift;
        if (AShift) shift.Include(ssShift);
        window->MenuKey(AKey, shift);
        if (window->SelectedControl() != control) return "link";
        TovRibbonGalleryGroupItem* hot = control->GalleryViewInfo()->HotGroupItem();
        return hot != nullptr ? hot->Caption() : "-";
    }
};

struct TKeyCase {
    const char* Start;
    WORD Key;
    bool Shift;
    const char* Expected;
};

TEST_F(GalleryKeysTest, ArrowsTabAndEndsWithLinksBelow) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    const TKeyCase cases[] = {
        {"A4", VK_RIGHT, false, "A1"}, // wraps inside the row
        {"A1", VK_LEFT, false, "A4"},
        {"B5", VK_LEFT, false, "B6"}, // a short row wraps at its own end
        {"A1", VK_DOWN, false, "A5"},
        {"A7", VK_DOWN, false, "B3"},   // into the next group by the column's
                                        // span
        {"B3", VK_DOWN, false, "link"}, // the short last row has no third column: past the end, the links
        {"B1", VK_UP, false, "A5"},
        {"A3", VK_UP, false, "link"}, // before the first row: the last link
        {"A8", VK_TAB, false, "B1"},
        {"B1", VK_TAB, true, "A8"},
        {"B6", VK_TAB, false, "link"},
        {"B4", VK_HOME, false, "A1"},
        {"A2", VK_END, false, "B6"},
    };
    for (const TKeyCase& c : cases)
        EXPECT_EQ(c.Expected, After(c.Start, c.Key, c.Shift))
            << c.Start << " key " << c.Key << (c.Shift ? " with Shift" : "");
}

TEST_F(GalleryKeysTest, WithoutLinksTheWalksWrapAndEndOverDisabledCells) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    const TKeyCase cases[] = {
        {"B3", VK_DOWN, false, "A3"}, // wraps to the first group's first row
        {"A3", VK_UP, false, "B3"},   // the last row (B5 B6) has no third column: the row above it
        {"B6", VK_TAB, false, "A1"},
        {"A1", VK_TAB, true, "B6"},
    };
    for (const TKeyCase& c : cases)
        EXPECT_EQ(c.Expected, After(c.Start, c.Key, c.Shift)) << c.Start << " key " << c.Key;

    Find("A2")->SetEnabled(false);
    EXPECT_EQ("A3", After("A1", VK_RIGHT)) << "a disabled cell is stepped over";
    for (const char* caption : {"B1", "B2", "B3", "B4", "B5", "B6"})
        Find(caption)->SetEnabled(false);
    EXPECT_EQ("A1", After("A5", VK_DOWN)) << "over a disabled group, around to the top";
    for (const char* caption : {"A1", "A3", "A4", "A5", "A6", "A7", "A8"})
        Find(caption)->SetEnabled(false);
    EXPECT_EQ("-", After("A1", VK_DOWN)) << "nothing enabled in reach: the walk ends with no item";
    EXPECT_EQ("-", After("A5", VK_RIGHT));
}

TEST_F(GalleryKeysTest, TheSelectionPassesBetweenTheLinksAndTheGallery) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    TovRibbonGalleryControl* control = window->GetGalleryControl();
    window->SetSelectedControl(nullptr);
    window->MenuKey(VK_DOWN, TShiftState{});
    EXPECT_EQ(control, window->SelectedControl());
    EXPECT_EQ(Find("A1"), control->GalleryViewInfo()->HotGroupItem()) << "entered at its first item";

    TovBarItemControl* more = gallery->ItemLinks()->Items(0)->Control();
    window->SetSelectedControl(more);
    window->MenuKey(VK_UP, TShiftState{});
    EXPECT_EQ(control, window->SelectedControl());
    EXPECT_EQ(Find("B6"), control->GalleryViewInfo()->HotGroupItem())
        << "up from the first link: the last item";

    // Enter clicks the keyboard's item.
    window->MenuKey(VK_RETURN, TShiftState{});
    EXPECT_EQ(Find("B6"), gallery->SelectedGroupItem());
}

TEST_F(GalleryKeysTest, AnArrowChosenItemStaysHotWhenTheMouseMovesOffTheCells) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    TovRibbonGalleryControl* control = window->GetGalleryControl();
    EXPECT_EQ("A6", After("A2", VK_DOWN));
    const TRect content = control->GalleryViewInfo()->GetContentRect();
    // Over group A's header, inside the gallery but on no cell.
    ASSERT_EQ(nullptr, control->GalleryViewInfo()->GetGroupItemAtPos(content.left + 20, content.top + 3));
    control->Controller()->MouseMove(TShiftState{}, content.left + 20, content.top + 3);
    EXPECT_EQ(Find("A6"), control->GalleryViewInfo()->HotGroupItem());
}

TEST_F(GalleryKeysTest, PageDownStopsAViewBelowAndEndsAtTheLastItem) {
    ASSERT_NO_FATAL_FAILURE(Open(false, 40));
    // Three rows high: the rest scrolls.
    gallery->GalleryOptions()->SetRowCount(3);
    window->CloseUp(bcrOther);
    Control(link)->DropDown(false);
    Application()->ProcessMessages();
    // Each opening has a window of its own.
    window = dynamic_cast<TovRibbonDropDownGalleryControl*>(gallery->ItemLinks()->BarControl());
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->IsVisible());
    TovRibbonGalleryControl* control = window->GetGalleryControl();
    auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(control->GalleryViewInfo());
    ASSERT_NE(nullptr, view);
    const int height = control->GetVisibleHeight();
    ASSERT_GT(height, 0);
    window->SetSelectedControl(control);
    control->Controller()->SetKeyboardHotItem(Find("A1"));
    int top = 0, startBottom = 0;
    view->GetItemTopBottom(Find("A1"), top, startBottom);
    startBottom += view->LayoutOffset();
    // Page Down lands on the last item of the last row less than one view below the start's row.
    window->MenuKey(VK_NEXT, TShiftState{});
    TovRibbonGalleryGroupItem* landed = view->HotGroupItem();
    ASSERT_NE(nullptr, landed);
    EXPECT_NE(Find("A1"), landed);
    EXPECT_TRUE(landed->Index() % 4 == 3 || landed->Index() == landed->GetGroup()->Items()->Count() - 1)
        << landed->Caption() << " ends its row";
    int landedTop = 0, landedBottom = 0;
    view->GetItemTopBottom(landed, landedTop, landedBottom);
    landedBottom += view->LayoutOffset();
    EXPECT_LT(landedBottom - startBottom, height);
    EXPECT_GT(view->LayoutOffset(), 0) << "the view followed";
    const int scrolled = view->LayoutOffset();
    // Many pages on, the very last item.
    for (int i = 0; i < 20; ++i)
        window->MenuKey(VK_NEXT, TShiftState{});
    EXPECT_EQ(Find("B40"), view->HotGroupItem());
    EXPECT_GT(view->LayoutOffset(), scrolled);
    // And back to the first item.
    for (int i = 0; i < 20; ++i)
        window->MenuKey(VK_PRIOR, TShiftState{});
    EXPECT_EQ(Find("A1"), view->HotGroupItem());
    EXPECT_EQ(0, view->LayoutOffset());
}

} // namespace
} // namespace gallery_test
