// The gallery control on a ribbon group: the mouse makes cells hot and pressed and clicks them into the
// gallery's selection, disabled cells and pull-highlighting groups behave, a press on the cells never drops
// the gallery down, hint texts, sizes, the scroll bar's place and state, the collapsed order, and the parent
// kinds it accepts.
#include "GalleryControlSupport.h"
#include "GalleryTestSupport.h"

#include "platform/rtl/Clock.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarKeyTips.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/gallery/GalleryAccessibility.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/InRibbonGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <gtest/gtest.h>

namespace gallery_test {
namespace {

// Indexes count from 0 but captions from 1: ItemOf(gallery, 0, 1) is "A2".
TovRibbonGalleryGroupItem* ItemOf(TovRibbonGalleryItem* AGallery, int AGroup, int AIndex) {
    return AGallery->GalleryGroups()->Items(AGroup)->Items()->Items(AIndex);
}

// Takes one cell through hover, press and release and checks the view after each step. The
// selection and the single group click are checked after the release.
TEST_F(GalleryControlTest, TheMouseMakesCellsHotPressesThemAndSelectsOnRelease) {
    TovRibbonGalleryItem* gallery = MakeGallery(1, 8);
    TovBarItemLink* link = Place(gallery);
    TovRibbonGalleryControl* control = Control(link);
    TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
    TovRibbonGalleryGroupItem* second = ItemOf(gallery, 0, 1);
    std::vector<std::string> hotChanges;
    gallery->OnHotTrackedItemChanged = TovRibbonGalleryHotTrackedItemChangedEvent(
        [&](TovRibbonGalleryGroupItem* APrev, TovRibbonGalleryGroupItem* ANew) {
            // A missing item is written as "-", so going from no cell to A2 gives "->A2".
            hotChanges.push_back((APrev ? APrev->Caption() : "-") + ">" + (ANew ? ANew->Caption() : "-"));
        });
    int groupClicks = 0;
    gallery->OnGroupItemClick =
        TovRibbonGalleryGroupItemClickEvent([&](TObject*, TovRibbonGalleryGroupItem*) { ++groupClicks; });

    const TPoint at = CellCentre(link, second);
    MouseTo(at);
    EXPECT_EQ(second, view->HotGroupItem());
    SaveRibbon("hot");
    Press(at);
    EXPECT_EQ(second, view->PressedGroupItem());
    SaveRibbon("pressed");
    EXPECT_FALSE(control->IsDroppedDown()) << "a press on the cells never drops the gallery down";
    Release(at);
    EXPECT_EQ(nullptr, view->PressedGroupItem());
    EXPECT_EQ(second, gallery->SelectedGroupItem());
    EXPECT_EQ(1, groupClicks);
    SaveRibbon("hot-selected");

    // Off the gallery nothing is hot.
    MouseTo(TPoint{900, 100});
    // The library's clock is moved on by hand and the messages are run before the hot cell is
    // checked, so the test does not have to wait in real time.
    library->Clock()->Advance(500);
    Application()->ProcessMessages();
    EXPECT_EQ(nullptr, view->HotGroupItem());
    SaveRibbon("selected");
    // Exactly two changes: neither the press nor the release on the hot cell may report another
    // one.
    EXPECT_EQ((std::vector<std::string>{"->A2", "A2>-"}), hotChanges);
}

// The full move, press and release is played on the disabled cell, so each stage has to refuse it
// by itself: not hot, not pressed, no click on the item or the group, nothing selected.
TEST_F(GalleryControlTest, ADisabledCellIsNeverHotAndItsClickRunsNoGroupItemClick) {
    TovRibbonGalleryItem* gallery = MakeGallery(1, 8);
    TovBarItemLink* link = Place(gallery);
    TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
    TovRibbonGalleryGroupItem* third = ItemOf(gallery, 0, 2);
    third->SetEnabled(false);
    int itemClicks = 0;
    third->SetOnClick(TNotifyEvent([&](TObject*) { ++itemClicks; }));
    int groupClicks = 0;
    gallery->OnGroupItemClick =
        TovRibbonGalleryGroupItemClickEvent([&](TObject*, TovRibbonGalleryGroupItem*) { ++groupClicks; });
    const TPoint at = CellCentre(link, third);
    MouseTo(at);
    EXPECT_EQ(nullptr, view->HotGroupItem());
    Press(at);
    EXPECT_EQ(nullptr, view->PressedGroupItem());
    Release(at);
    EXPECT_EQ(0, groupClicks);
    EXPECT_EQ(0, itemClicks);
    EXPECT_EQ(nullptr, gallery->SelectedGroupItem());
}

TEST_F(GalleryControlTest, APullHighlightingGroupNeverShowsAPressedCell) {
    TovRibbonGalleryItem* gallery = MakeGallery(1, 8);
    // Set before the gallery is placed, so the first layout already has the mode.
    gallery->GalleryGroups()->Items(0)->Options()->SetItemPullHighlightingMode(iphmStartToFinish);
    TovBarItemLink* link = Place(gallery);
    TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
    const TPoint at = CellCentre(link, ItemOf(gallery, 0, 3));
    MouseTo(at);
    Press(at);
    // The hot cell is checked too: it proves that the mouse did reach the cell, so the missing
    // pressed cell comes from the pull mode and not from a miss.
    EXPECT_EQ(ItemOf(gallery, 0, 3), view->HotGroupItem());
    EXPECT_EQ(nullptr, view->PressedGroupItem());
    Release(at);
}

// The hint is chosen in a fixed order: the item's own hint, then its description if captions are
// shown, then its caption.
TEST_F(GalleryControlTest, HintTexts) {
    TovRibbonGalleryItem* gallery = MakeGallery(1, 4);
    TovBarItemLink* link = Place(gallery);
    TovRibbonGalleryControl* control = Control(link);
    TovRibbonGalleryGroupItem* item = ItemOf(gallery, 0, 0);
    struct TCase {
        const char* Hint;
        const char* Description;
        bool CaptionShown;
        const char* Expected;
    };
    const TCase cases[] = {
        {"Fades in", "Rises evenly", true, "Fades in"},
        {"", "Rises evenly", true, "Rises evenly"},
        {"", "Rises evenly", false, "A1"}, // the description only stands in for a shown caption
        {"", "", true, "A1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        item->SetHint(c.Hint);
        item->SetDescription(c.Description);
        gallery->GalleryInRibbonOptions()->SetAlwaysShowItemCaption(c.CaptionShown);
        LayOut(1000);
        // The control is fetched again after each layout, because the earlier pointer need not be
        // the link's control any more.
        control = Control(link);
        // Naming the hinted item directly takes the place of resting the mouse on it; the
        // rectangle is only a filler, as this test checks texts and not places.
        control->SetHintItem(item, TRect{0, 0, 1, 1});
        bool restart = true;
        std::string hint;
        // Starts as "x" so that the check below proves CanShowHint empties it.
        std::string shortCut = "x";
        EXPECT_TRUE(control->CanShowHint(restart, hint, shortCut));
        EXPECT_EQ(c.Expected, hint);
        EXPECT_EQ("", shortCut);
        // The hinted item is cleared before the next turn changes the item and lays the ribbon out
        // again.
        control->SetHintItem(nullptr, TRect{0, 0, 0, 0});
    }
}

TEST_F(GalleryControlTest, NaturalWidthWithoutGroupsAndAtTheScreensEdge) {
    TovRibbonGalleryItem* empty = MakeGallery(0, 0);
    TovBarItemLink* emptyLink = Place(empty);
    // With no groups there are no cells to measure, and the width falls back to a fixed 100.
    EXPECT_EQ(100, Control(emptyLink)->GetNaturalWidth());

    TovRibbonGalleryItem* wide = MakeGallery(1, 300);
    // 200 columns of 32 pixel thumbnails would come to 6400 pixels, which is meant to be far more
    // than the screen holds.
    wide->GalleryOptions()->SetColumnCount(200);
    TovBarItemLink* wideLink = Place(wide, 1200);
    TovRibbonGalleryControl* control = Control(wideLink);
    // Counted twice below, for the left and the right border.
    const int border = control->GetPainter()->SubMenuControlBorderWidth();
    EXPECT_LT(control->GetNaturalWidth(), Screen()->Width() - 2 * border) << "the layout took columns away";
    // Asked for all 200 columns, the view answers with exactly the screen's width less both
    // borders. The natural width above stays below that limit, since it goes by the columns that
    // the layout kept.
    EXPECT_EQ(Screen()->Width() - 2 * border, RibbonView(wideLink)->GetWidthForColumnCount(200));
}

TEST_F(GalleryControlTest, TheScrollBarStandsInTheRightStripAndItsLineUpWaitsForRowsAbove) {
    // Thirty items are more than the visible rows hold, so there is something to scroll to.
    TovRibbonGalleryItem* gallery = MakeGallery(1, 30);
    TovBarItemLink* link = Place(gallery);
    TovRibbonGalleryControl* control = Control(link);
    TovInRibbonGalleryControlViewInfo* view = RibbonView(link);
    TovRibbonGalleryScrollBar* bar = control->ScrollBar();
    ASSERT_TRUE(bar->Visible());
    EXPECT_TRUE(bar->IsInRibbon());
    EXPECT_TRUE(bar->Enabled());
    const TRect strip = view->GetScrollBarRect();
    EXPECT_EQ(strip, bar->BoundsRect());
    EXPECT_EQ(link->ItemRect.right, strip.right);
    EXPECT_EQ(view->GetScrollBarWidth(), uiWidthOfRect(strip));
    // Content ends one pixel inside the strip: with the strip starting at 400, the content's right
    // edge is 401.
    EXPECT_EQ(view->GetContentRect().right, strip.left + 1)
        << "the grid overlaps the bar's border by a pixel";
    // The argument is false for line up and true for line down. At the top only line down can be
    // used.
    EXPECT_FALSE(bar->IsLineButtonEnabled(false));
    EXPECT_TRUE(bar->IsLineButtonEnabled(true));
    int position = 0;
    // The scroll handler is called directly, as the line down button would do it. One line is
    // enough to leave a row above, and so to enable line up.
    bar->OnScroll(bar, scLineDown, position);
    EXPECT_TRUE(bar->IsLineButtonEnabled(false));
    SaveRibbon("scrolled");
}

// Three sources are tried in turn: with nothing set the gallery is drawn open, the option then
// collapses it, and SetCollapsed on the control overrides the option.
TEST_F(GalleryControlTest, TheCollapsedOrder) {
    TovRibbonGalleryItem* gallery = MakeGallery(1, 8);
    TovBarItemLink* link = Place(gallery);
    TovRibbonGalleryControl* control = Control(link);
    EXPECT_TRUE(control->CanDrawGallery());
    EXPECT_FALSE(control->IsCollapsed());
    gallery->GalleryInRibbonOptions()->SetCollapsed(true);
    LayOut(1000);
    // Fetched again after the layout, so that the forced value below goes to the control now in
    // use.
    control = Control(link);
    EXPECT_TRUE(control->IsCollapsed()) << "the options collapse it";
    control->SetCollapsed(false);
    EXPECT_FALSE(control->IsCollapsed()) << "a forced value comes before the options";
    SaveRibbon("collapsed-by-options");
}

TEST_F(GalleryControlTest, OnAGroupTheKeysDropItDownAndItsKeyTipStandsOverTheDropDownColumn) {
    TovRibbonGalleryItem* gallery = MakeGallery(2, 8);
    TovBarItemLink* link = Place(gallery);
    TovRibbonGalleryControl* control = Control(link);
    auto* helper = dynamic_cast<TovRibbonGalleryControlAccessibilityHelper*>(ovBarItemControlHelper(control));
    ASSERT_NE(nullptr, helper);
    // Each of these keys has to be accepted by the gallery's own helper; what a key then does is
    // checked at the end, with the down arrow.
    for (WORD key : {VK_RETURN, VK_SPACE, VK_UP, VK_DOWN})
        EXPECT_TRUE(helper->AcceptsNavigationKey(key)) << key;

    TovBarKeyTipInfo info;
    helper->GetKeyTipInfo(info);
    const TRect strip = control->GalleryViewInfo()->GetScrollBarRect();
    // Only x is compared: the key tip is centred on the strip that holds the scroll bar, not on
    // the whole control. The 0 for y is just a filler.
    EXPECT_EQ(control->ParentBar()->ClientToScreenPoint(TPoint{(strip.left + strip.right) / 2, 0}).x,
              info.BasePoint.x);
    EXPECT_EQ(1, info.HorzAlign);

    WORD key = VK_DOWN;
    // AcceptsNavigationKey only answers a question, while this call acts on the key, so the
    // gallery must be dropped down afterwards.
    EXPECT_TRUE(helper->TryNavigationKey(key, TShiftState{}));
    EXPECT_TRUE(control->IsDroppedDown());
}

TEST_F(GalleryControlTest, TextColoursByStateAndTheHintPlace) {
    TovRibbonGalleryItem* gallery = MakeGallery(1, 8);
    TovBarItemLink* link = Place(gallery);
    TovRibbonGalleryControl* control = Control(link);
    SaveRibbon("colours"); // paints, and so fills the colours
    // Disabled cells read greyer than the others; every state has its colour.
    TovRibbonGalleryControlViewInfo* view = control->GalleryViewInfo();
    EXPECT_NE(view->TextColor(gtcNormal), view->TextColor(gtcDisabled));
    // clNone would mean that painting left a state without a colour. The loop covers all four
    // kinds, not only the two compared above.
    for (TovRibbonGalleryTextColorKind kind : {gtcNormal, gtcHot, gtcSelected, gtcDisabled})
        EXPECT_NE(clNone, view->TextColor(kind)) << "kind " << int(kind);
    // In the ribbon the hint lines up with the hinted cell.
    TovRibbonGalleryGroupItem* item = gallery->GalleryGroups()->Items(0)->Items()->Items(2);
    const TRect cell = control->GalleryViewInfo()->GetGroupItemViewInfo(item)->Bounds();
    // The hint's place depends on the item and cell named here, so this has to come before
    // CalcHintPosition.
    control->SetHintItem(item, cell);
    TPoint p{0, 0};
    control->CalcHintPosition(p, TPoint{500, 100}, 20);
    // p comes back changed, with its x at the cell's left edge on the screen. Its y is left
    // unchecked.
    EXPECT_EQ(control->ParentBar()->ClientToScreenPoint(TPoint{cell.left, cell.top}).x, p.x);
    control->SetHintItem(nullptr, TRect{0, 0, 0, 0});
}

// Built on the plain gallery fixture because the test needs bars of chosen kinds, which its
// AddLink creates, and not a laid-out ribbon group.
class GalleryControlPlaceTest : public GalleryTest {};

TEST_F(GalleryControlPlaceTest, OnlyAToolbarOrAMenuMayHoldIt) {
    auto* gallery = new TovRibbonGalleryItem(form);
    gallery->SetName("Gallery1");
    // Caught by hand rather than with EXPECT_THROW, since the message is checked as well. FAIL
    // returns from the test and throws nothing, so the handler below cannot swallow it.
    try {
        AddLink(gallery, bckQuickCustomization, "Customization");
        FAIL() << "no exception";
    } catch (const EovException& e) {
        EXPECT_STREQ("Invalid TovRibbonGalleryControl parent kind", e.what());
    }
    // One gallery gets a link on each kind of bar and so two controls. Only the toolbar's control
    // has the in-ribbon view; the menu's has the other one.
    for (TovBarControlKind kind : {bckToolbar, bckSubMenu}) {
        TovBarItemLink* link = AddLink(gallery, kind, kind == bckToolbar ? "Toolbar" : "Menu");
        auto* control = dynamic_cast<TovRibbonGalleryControl*>(link->Control());
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(kind == bckToolbar, control->GalleryViewInfo()->IsInRibbon());
        // Both count as collapsed, the toolbar's too, although nothing has set the option or
        // forced a value.
        EXPECT_TRUE(control->IsCollapsed()) << "no bar control to draw on";
    }
}

} // namespace
} // namespace gallery_test
