// The gallery item's model: selection-mode switches, loading, column counts, placement, and the strings
// it answers.
#include "GalleryTestSupport.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/vcl/Form.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/gallery/GalleryFilter.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"

namespace gallery_test {
namespace {

using GalleryItemTest = GalleryTest;

// The two flags are set before any handler is attached, so the counter can only pick up events
// raised by the mode switch itself. Items 0 and 2 start out selected.
TEST_F(GalleryItemTest, MultipleToSingleLeavesNothingSelectedAndFiresNothing) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* group = AddGroup(gallery, 4);
    gallery->GalleryOptions()->SetItemSelectionMode(gsmMultiple);
    group->Items()->Items(0)->SetSelected(true);
    group->Items()->Items(2)->SetSelected(true);
    int events = 0;
    for (int i = 0; i < 4; ++i)
        group->Items()->Items(i)->SetOnClick(TNotifyEvent([&](TObject*) { ++events; }));
    gallery->OnGroupItemClick =
        TovRibbonGalleryGroupItemClickEvent([&](TObject*, TovRibbonGalleryGroupItem*) { ++events; });

    // Both click routes are watched here, each item's own OnClick and the gallery's
    // OnGroupItemClick, and neither may report the items that the switch deselects.
    gallery->GalleryOptions()->SetItemSelectionMode(gsmSingle);
    EXPECT_EQ(0, events);
    EXPECT_EQ(nullptr, gallery->SelectedGroupItem());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(group->Items()->Items(i)->Selected());
        EXPECT_FALSE(group->Items()->Items(i)->StoredSelected())
            << "the flags do not come back in another mode";
    }
    // Going back to multiple selection shows that the flags were really cleared. Had single mode
    // only hidden them, item 0 would show as selected again here.
    gallery->GalleryOptions()->SetItemSelectionMode(gsmMultiple);
    EXPECT_FALSE(group->Items()->Items(0)->Selected());
}

TEST_F(GalleryItemTest, LeavingSingleDropsTheSelectionQuietly) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* group = AddGroup(gallery, 3);
    // No mode is set first: the gallery from MakeGallery already works in single selection, which
    // the ASSERT relies on, as one flagged item becomes the gallery's selected item.
    group->Items()->Items(1)->SetSelected(true);
    ASSERT_EQ(group->Items()->Items(1), gallery->SelectedGroupItem());
    int events = 0;
    gallery->OnGroupItemClick =
        TovRibbonGalleryGroupItemClickEvent([&](TObject*, TovRibbonGalleryGroupItem*) { ++events; });
    gallery->GalleryOptions()->SetItemSelectionMode(gsmMultiple);
    EXPECT_EQ(nullptr, gallery->SelectedGroupItem());
    EXPECT_EQ(0, events);
}

TEST_F(GalleryItemTest, SetSelectedGroupItemIsIgnoredOutsideSingleSelection) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* group = AddGroup(gallery, 2);
    // The loop covers the three modes other than gsmSingle. In each of them the call must leave
    // both the selected item and the pending scroll target null, so a refused selection cannot
    // make a view scroll either.
    for (TovRibbonGalleryItemSelectionMode mode : {gsmNone, gsmMultiple, gsmSingleInGroup}) {
        gallery->GalleryOptions()->SetItemSelectionMode(mode);
        gallery->SetSelectedGroupItem(group->Items()->Items(1));
        EXPECT_EQ(nullptr, gallery->SelectedGroupItem()) << mode;
        EXPECT_EQ(nullptr, gallery->PendingShowItem()) << mode;
    }
    // The same call with the same item now takes effect, so it was the mode that made the loop's
    // calls do nothing.
    gallery->GalleryOptions()->SetItemSelectionMode(gsmSingle);
    gallery->SetSelectedGroupItem(group->Items()->Items(1));
    EXPECT_EQ(group->Items()->Items(1), gallery->SelectedGroupItem());
    EXPECT_EQ(group->Items()->Items(1), gallery->PendingShowItem()) << "an in-ribbon view scrolls to it next";
}

TEST_F(GalleryItemTest, LoadingInSingleSelectionKeepsTheFlagOfTheLastGroup) {
    // The form has no owner, so the test deletes it at the end. The manager and the gallery are
    // created with the form as their owner and go with it.
    TForm* loaded = TCustomForm::New<TForm>(nullptr);
    TovRibbonGalleryItem* gallery = nullptr;
    std::vector<TovRibbonGalleryGroupItem*> items;
    {
        // The inner block marks the time of loading. Flags set inside it are only stored, and they
        // are turned into a selection when the loading object leaves scope, which is why the
        // results are read after the closing brace.
        TComponentLoading loading(loaded);
        new TovBarManager(loaded);
        gallery = new TovRibbonGalleryItem(loaded);
        // Items are collected group by group, so index g * 3 + i finds item i of group g. For
        // example, items[7] is the second item of the third group, as 7 = 2 * 3 + 1.
        for (int g = 0; g < 3; ++g) {
            TovRibbonGalleryGroup* group = gallery->GalleryGroups()->Add();
            for (int i = 0; i < 3; ++i)
                items.push_back(group->Items()->Add());
        }
        items[1]->SetSelected(true); // first group
        items[2]->SetSelected(true); // first group, second flag: stays flagged
        items[7]->SetSelected(true); // third group
        EXPECT_EQ(nullptr, gallery->SelectedGroupItem()) << "only the flag is kept while loading";
    }
    // Flags were stored in groups 0 and 2, and the last flagged group supplies the selection. Its
    // flag is then cleared, because in single mode the gallery holds the selected item itself and
    // StoredSelected stays false for it.
    EXPECT_EQ(items[7], gallery->SelectedGroupItem());
    EXPECT_FALSE(items[1]->StoredSelected());
    EXPECT_TRUE(items[2]->StoredSelected()) << "only the first flag of a group is cleared";
    EXPECT_FALSE(items[7]->StoredSelected());
    delete loaded;
}

TEST_F(GalleryItemTest, LoadingResolvesTheFilterItRead) {
    TForm* loaded = TCustomForm::New<TForm>(nullptr);
    TovRibbonGalleryItem* gallery = nullptr;
    {
        TComponentLoading loading(loaded);
        new TovBarManager(loaded);
        gallery = new TovRibbonGalleryItem(loaded);
        TovRibbonGalleryFilterCategory* category = gallery->GalleryFilter()->Categories()->Add();
        // The category is read before a single group exists, so its numbers can only be kept for
        // now. They are matched to groups once loading ends.
        category->ReadCategoryGroups({1, 5, 0}); // 5 lies beyond the groups: left out
        gallery->GalleryFilter()->SetActiveCategoryIndex(0);
        for (int g = 0; g < 2; ++g)
            gallery->GalleryGroups()->Add()->Items()->Add();
        // The index set to 0 above is held back as well: until the groups are resolved, the filter
        // still answers -1, meaning no active category.
        EXPECT_EQ(-1, gallery->GalleryFilter()->ActiveCategoryIndex());
    }
    TovRibbonGalleryFilterCategory* category = gallery->GalleryFilter()->Categories()->Items(0);
    EXPECT_EQ(0, gallery->GalleryFilter()->ActiveCategoryIndex());
    // From {1, 5, 0} two entries survive, in the order they were read and not in group order.
    // Group 1 therefore comes first, and writing the category gives {1, 0} without the dropped 5.
    ASSERT_EQ(2, category->Groups()->Count());
    EXPECT_EQ(gallery->GalleryGroups()->Items(1), category->Groups()->Items(0));
    EXPECT_EQ(gallery->GalleryGroups()->Items(0), category->Groups()->Items(1));
    EXPECT_EQ((std::vector<int>{1, 0}), category->WriteCategoryGroups());
    delete loaded;
}

// The rule kept is that the minimum never exceeds the count, and the setter called last wins. From
// 5 and 2, a count of 1 pulls the minimum down to 1, and a minimum of 4 then pushes the count up
// to 4. A change that already fits the rule leaves the other value alone, as with the count of 6
// at the end.
TEST_F(GalleryItemTest, ColumnCountsFollowEachOther) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryOptions* options = gallery->GalleryOptions();
    ASSERT_EQ(5, options->ColumnCount());
    ASSERT_EQ(2, options->MinColumnCount());
    options->SetColumnCount(1);
    EXPECT_EQ(1, options->MinColumnCount());
    options->SetMinColumnCount(4);
    EXPECT_EQ(4, options->ColumnCount());
    options->SetMinColumnCount(2);
    EXPECT_EQ(4, options->ColumnCount()) << "a lower minimum leaves the count";
    options->SetColumnCount(6);
    EXPECT_EQ(2, options->MinColumnCount());
}

TEST_F(GalleryItemTest, PlacementOnMenusToolbarsAndWhileLoading) {
    TTestGalleryItem* gallery = MakeGallery();
    TovBar* toolbar = manager->Bars()->Add();
    // The text starts as "?" so that the empty string expected below proves the call overwrites it
    // on success instead of leaving it untouched.
    std::string error = "?";
    EXPECT_TRUE(gallery->CanBePlacedOn(bpMenu, nullptr, error));
    EXPECT_EQ("", error);
    EXPECT_FALSE(gallery->CanBePlacedOn(bpToolbar, toolbar, error));
    EXPECT_EQ("You can place TovRibbonGalleryItem into a submenu or Ribbon control", error);

    TForm* loaded = TCustomForm::New<TForm>(nullptr);
    {
        TComponentLoading loading(loaded);
        auto* loadingManager = new TovBarManager(loaded);
        auto* loadingGallery = new TovRibbonGalleryItem(loaded);
        TovBar* bar = loadingManager->Bars()->Add();
        // A toolbar is accepted while the form is loading, although the same kind of bar was
        // refused above. Only the result is checked, not the text left in error.
        EXPECT_TRUE(loadingGallery->CanBePlacedOn(bpToolbar, bar, error));
    }
    delete loaded;
}

TEST_F(GalleryItemTest, DefaultTextsAndImages) {
    TTestGalleryItem* gallery = MakeGallery();
    EXPECT_EQ("New Gallery", gallery->GetDefaultCaption());
    EXPECT_EQ("Gallery", gallery->GetDefaultHint());
    EXPECT_EQ(nullptr, gallery->GetImages());
}

} // namespace
} // namespace gallery_test
