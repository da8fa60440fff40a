// How a gallery tells the controls of its links what changed: options relayout and repaint (a gallery in
// an open menu repaints alone), group visibility and the filter rebuild the bar windows, once inside a
// rebuild lock.
#include "GalleryTestSupport.h"

#include "ui/ribbon/gallery/GalleryFilter.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"

namespace gallery_test {
namespace {

class GalleryPropagationTest : public GalleryTest {
protected:
    // The order matters: the base fixture is set up first, then the gallery and its groups, then
    // the links. The log is cleared last, so a test counts only the calls it causes itself.
    void SetUp() override {
        GalleryTest::SetUp();
        gallery = MakeGallery();
        first = AddGroup(gallery, 3, "First");
        second = AddGroup(gallery, 2, "Second");
        // The two links stand for the two cases to compare, a toolbar and an open submenu. Their
        // names become the prefixes in the call log, as in ribbon.Rebuild or menu/control.Repaint.
        AddLink(gallery, bckToolbar, "ribbon");
        AddLink(gallery, bckSubMenu, "menu");
        CallLog().clear();
    }

    TTestGalleryItem* gallery = nullptr;
    TovRibbonGalleryGroup* first = nullptr;
    TovRibbonGalleryGroup* second = nullptr;
};

// Compares the whole log, so order and absence count too: both controls drop their layout before
// anything is redrawn, and no menu.Rebuild may appear.
TEST_F(GalleryPropagationTest, AnOptionChangeRelaysOutAndTheMenuRepaintsOnlyTheGallery) {
    gallery->GalleryOptions()->SetSpaceBetweenGroups(4);
    EXPECT_EQ((std::vector<std::string>{"ribbon/control.ResetLayout", "menu/control.ResetLayout",
                                        "ribbon.Rebuild", "menu/control.Repaint"}),
              TakeCalls());
}

TEST_F(GalleryPropagationTest, EveryLevelOfOptionsReachesTheLinks) {
    struct TChange {
        const char* Name;
        std::function<void()> Apply;
    };
    // The lambdas run only when Apply is called, after the log has been cleared. The changes pile
    // up on one gallery, so each has to differ from the state the earlier ones left.
    const TChange changes[] = {
        {"group options", [&] { first->Options()->SetSpaceAfterGroupHeader(3); }},
        {"in-ribbon options", [&] { gallery->GalleryInRibbonOptions()->SetAlwaysShowItemCaption(true); }},
        {"in-menu options", [&] { gallery->GalleryInMenuOptions()->SetRowCount(2); }},
        {"header", [&] { second->Header()->SetAlignment(taCenter); }},
        {"item caption", [&] { first->Items()->Items(0)->SetCaption("Renamed"); }},
        {"new item", [&] { second->Items()->Add(); }},
        {"column count", [&] { gallery->GalleryOptions()->SetColumnCount(3); }},
    };
    for (const TChange& change : changes) {
        // Without this the counts would add up over the rows, and the second row would already
        // find 2 instead of 1.
        CallLog().clear();
        change.Apply();
        EXPECT_EQ(1, CountCalls("menu/control.ResetLayout")) << change.Name;
        EXPECT_EQ(1, CountCalls("ribbon.Rebuild")) << change.Name;
        EXPECT_EQ(0, CountCalls("menu.Rebuild")) << change.Name;
        EXPECT_EQ(0, CountCalls("menu.RebuildBar")) << change.Name;
    }
}

// An enabled state affects how an item is drawn but not where it lies, so even the ribbon gets by
// with repainting its control instead of a rebuild.
TEST_F(GalleryPropagationTest, AnItemsEnabledStateRepaintsWithoutANewLayout) {
    first->Items()->Items(1)->SetEnabled(false);
    EXPECT_EQ(0, CountCalls("menu/control.ResetLayout"));
    EXPECT_EQ(0, CountCalls("ribbon.Rebuild"));
    EXPECT_EQ(1, CountCalls("ribbon/control.Repaint"));
    EXPECT_EQ(1, CountCalls("menu/control.Repaint"));
}

// Both actions can change which groups are shown, which is why they rebuild the bar. A category
// has a say only once it is active, so filling it beforehand costs nothing.
TEST_F(GalleryPropagationTest, GroupVisibilityAndTheActiveCategoryRebuildTheBarWindows) {
    second->SetVisible(false);
    EXPECT_EQ(1, CountCalls("ribbon.RebuildBar"));
    EXPECT_EQ(1, CountCalls("menu.RebuildBar"));
    CallLog().clear();
    TovRibbonGalleryFilterCategory* category = gallery->GalleryFilter()->Categories()->Add();
    category->Groups()->Add(first);
    EXPECT_EQ(0, CountCalls("menu.RebuildBar")) << "no category active yet";
    gallery->GalleryFilter()->SetActiveCategoryIndex(0);
    EXPECT_EQ(1, CountCalls("menu.RebuildBar"));
    // Drops the rebuild caused by activating the category, so the count below belongs to the added
    // group alone.
    CallLog().clear();
    category->Groups()->Add(second);
    EXPECT_EQ(1, CountCalls("menu.RebuildBar")) << "the active category's groups changed";
}

// The lock counts its depth: after two locks the first unlock leaves one in force and must not
// rebuild, and the second releases the single rebuild owed for three visibility changes.
TEST_F(GalleryPropagationTest, ChangesInsideTheRebuildLockRebuildOnce) {
    gallery->LockRebuild(true);
    gallery->LockRebuild(true);
    first->SetVisible(false);
    second->SetVisible(false);
    // Undoes the first change, yet a rebuild is still due because the second group stays hidden.
    first->SetVisible(true);
    gallery->LockRebuild(false);
    EXPECT_EQ(0, CountCalls("menu.RebuildBar"));
    gallery->LockRebuild(false);
    EXPECT_EQ(1, CountCalls("menu.RebuildBar"));
    EXPECT_EQ(1, CountCalls("ribbon.RebuildBar"));
    EXPECT_FALSE(gallery->IsRebuilding());
}

TEST_F(GalleryPropagationTest, AFilterCaptionRepaintsTheBandsOnlyWhileTheBandIsShown) {
    gallery->GalleryFilter()->SetCaption("Shapes");
    EXPECT_EQ(0, CountCalls("menu/control.RepaintFilterBand"));
    gallery->GalleryFilter()->Visible = true;
    gallery->GalleryFilter()->SetCaption("Curves");
    // The log is not cleared in between, so a count of 1 also shows that neither the first caption
    // nor making the band visible repainted it this way.
    EXPECT_EQ(1, CountCalls("menu/control.RepaintFilterBand"));
}

TEST_F(GalleryPropagationTest, ADestroyedItemIsForgottenByEveryControlAndTheSelection) {
    TovRibbonGalleryGroupItem* item = first->Items()->Items(2);
    item->SetSelected(true);
    // Stops the test if the selection did not take; otherwise the null check at the end would pass
    // without proving anything.
    ASSERT_EQ(item, gallery->SelectedGroupItem());
    CallLog().clear();
    // The item is gone after this call, so the local pointer must not be used any more. The checks
    // go by the log and by the gallery's own pointers, which have to be null rather than left
    // dangling.
    item->Free();
    EXPECT_EQ(1, CountCalls("ribbon/control.ForgetGroupItem"));
    EXPECT_EQ(1, CountCalls("menu/control.ForgetGroupItem"));
    EXPECT_EQ(nullptr, gallery->SelectedGroupItem());
    EXPECT_EQ(nullptr, gallery->PendingShowItem());
}

} // namespace
} // namespace gallery_test
