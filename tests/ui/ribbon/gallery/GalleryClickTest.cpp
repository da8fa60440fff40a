// What a click on a group item means under each selection mode: the selection afterwards, which of the
// item's own click and the gallery's group-item event fire, and the last clicked item.
#include "GalleryTestSupport.h"

#include "ui/bars/BarManager.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"

namespace gallery_test {
namespace {

// One row of the click table: the gallery's settings and the item's state before the click, then
// what must hold after it.
struct TClickCase {
    const char* Name;
    TovRibbonGalleryItemSelectionMode Mode;
    bool AllowDeselect;
    // Pull highlighting is switched on for the item's group; both rows that use it expect the
    // click to leave the selection as it was.
    bool PullGroup;
    bool AlreadySelected;
    bool SelectedAfter;
    int ItemClicks;         // the group item's own OnClick
    const char* GroupEvent; // what OnGroupItemClick received: "item", "nil" or "none"
};

// The rows that differ most are the second clicks. In gsmSingle a selected item stays selected and
// both events fire, but once deselecting is allowed it is dropped, its own OnClick stays silent
// and the group event receives null. In gsmMultiple a second click deselects without that option,
// and both events still fire with the item.
const TClickCase ClickCases[] = {
    {"none", gsmNone, false, false, false, false, 1, "item"},
    {"single-new", gsmSingle, false, false, false, true, 1, "item"},
    {"single-again", gsmSingle, false, false, true, true, 1, "item"},
    {"single-again-deselect", gsmSingle, true, false, true, false, 0, "nil"},
    {"multiple-on", gsmMultiple, false, false, false, true, 1, "item"},
    {"multiple-off", gsmMultiple, false, false, true, false, 1, "item"},
    {"in-group-on", gsmSingleInGroup, false, false, false, true, 1, "item"},
    {"in-group-off", gsmSingleInGroup, true, false, true, false, 1, "item"},
    {"pull-single", gsmSingle, false, true, false, false, 1, "item"},
    {"pull-multiple-selected", gsmMultiple, false, true, true, true, 1, "item"},
};

class GalleryClickTest : public GalleryTest, public ::testing::WithParamInterface<TClickCase> {};

TEST_P(GalleryClickTest, ClickRouting) {
    const TClickCase& c = GetParam();
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* group = AddGroup(gallery, 3);
    AddLink(gallery, bckSubMenu, "menu");
    gallery->GalleryOptions()->SetItemSelectionMode(c.Mode);
    gallery->GalleryOptions()->SetItemAllowDeselect(c.AllowDeselect);
    TovRibbonGalleryGroupItem* item = group->Items()->Items(1);
    // The item is selected under the click lock and before the handlers below are attached, so the
    // set-up cannot show up in either result.
    if (c.AlreadySelected) {
        gallery->LockGroupItemClickEvents(true);
        item->SetSelected(true);
        gallery->LockGroupItemClickEvents(false);
    }
    if (c.PullGroup) group->Options()->SetItemPullHighlightingMode(iphmStartToFinish);
    int itemClicks = 0;
    item->SetOnClick(TNotifyEvent([&](TObject*) { ++itemClicks; }));
    std::string groupEvent = "none";
    gallery->OnGroupItemClick =
        TovRibbonGalleryGroupItemClickEvent([&](TObject*, TovRibbonGalleryGroupItem* AItem) {
            // "nil" means the event fired with a null item, while "none" means it never fired.
            // "other" matches no row, so an event for the wrong item fails the test.
            groupEvent = AItem == item ? "item" : AItem == nullptr ? "nil" : "other";
        });

    ClickThroughLink(gallery, item);

    EXPECT_EQ(c.SelectedAfter, item->Selected()) << c.Name;
    EXPECT_EQ(c.ItemClicks, itemClicks) << c.Name;
    EXPECT_EQ(std::string(c.GroupEvent), groupEvent) << c.Name;
    // The last clicked item is recorded in every row, even where the click took the selection
    // away.
    EXPECT_EQ(item, gallery->LastClickedGroupItem()) << c.Name;
}

// Test names in gtest may hold only letters, digits and underscores, so "single-again" is
// registered as "single_again". The names must also differ from each other.
INSTANTIATE_TEST_SUITE_P(Modes, GalleryClickTest, ::testing::ValuesIn(ClickCases), [](const auto& AInfo) {
    std::string name = AInfo.param.Name;
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
});

using GalleryClickRoadTest = GalleryTest;

// The third click falls in the first group again: it takes the selection from that group's item 0,
// while the item chosen in the second group keeps its own.
TEST_F(GalleryClickRoadTest, SingleInGroupDeselectsOnlyTheOthersOfTheSameGroup) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* first = AddGroup(gallery, 3);
    TovRibbonGalleryGroup* second = AddGroup(gallery, 2);
    AddLink(gallery, bckSubMenu, "menu");
    gallery->GalleryOptions()->SetItemSelectionMode(gsmSingleInGroup);
    ClickThroughLink(gallery, first->Items()->Items(0));
    ClickThroughLink(gallery, second->Items()->Items(1));
    ClickThroughLink(gallery, first->Items()->Items(2));
    EXPECT_FALSE(first->Items()->Items(0)->Selected());
    EXPECT_TRUE(first->Items()->Items(2)->Selected());
    EXPECT_TRUE(second->Items()->Items(1)->Selected());
}

// The clicked item is set by hand and Click is called directly. The gallery's own OnClick runs,
// but without a link there is no group event, no selection and no last clicked item.
TEST_F(GalleryClickRoadTest, AClickNotThroughALinkRunsOnlyTheItemsOwnClick) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* group = AddGroup(gallery, 2);
    int galleryClicks = 0;
    int groupEvents = 0;
    gallery->SetOnClick(TNotifyEvent([&](TObject*) { ++galleryClicks; }));
    gallery->OnGroupItemClick =
        TovRibbonGalleryGroupItemClickEvent([&](TObject*, TovRibbonGalleryGroupItem*) { ++groupEvents; });
    gallery->SetClickedGroupItem(group->Items()->Items(0));
    gallery->Click();
    EXPECT_EQ(1, galleryClicks);
    EXPECT_EQ(0, groupEvents);
    EXPECT_EQ(nullptr, gallery->SelectedGroupItem());
    EXPECT_EQ(nullptr, gallery->LastClickedGroupItem());
}

TEST_F(GalleryClickRoadTest, ALinkClickWithoutAGroupItemDoesNothing) {
    TTestGalleryItem* gallery = MakeGallery();
    AddGroup(gallery, 2);
    AddLink(gallery, bckSubMenu, "menu");
    int galleryClicks = 0;
    gallery->SetOnClick(TNotifyEvent([&](TObject*) { ++galleryClicks; }));
    // Here there is a link but no group item, and then even the gallery's own OnClick must stay
    // silent, unlike in the direct Click above.
    ClickThroughLink(gallery, nullptr);
    EXPECT_EQ(0, galleryClicks);
    EXPECT_EQ(nullptr, gallery->LastClickedGroupItem());
}

TEST_F(GalleryClickRoadTest, TheClickLockSilencesGroupItemClicks) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* group = AddGroup(gallery, 2);
    AddLink(gallery, bckSubMenu, "menu");
    gallery->GalleryOptions()->SetItemSelectionMode(gsmNone);
    int itemClicks = 0;
    int groupEvents = 0;
    group->Items()->Items(0)->SetOnClick(TNotifyEvent([&](TObject*) { ++itemClicks; }));
    gallery->OnGroupItemClick =
        TovRibbonGalleryGroupItemClickEvent([&](TObject*, TovRibbonGalleryGroupItem*) { ++groupEvents; });
    gallery->LockGroupItemClickEvents(true);
    ClickThroughLink(gallery, group->Items()->Items(0));
    gallery->LockGroupItemClickEvents(false);
    EXPECT_EQ(0, itemClicks);
    EXPECT_EQ(0, groupEvents);
    // The same click again without the lock: both counts reach 1, which shows that the zeros came
    // from the lock and not from handlers that were never connected.
    ClickThroughLink(gallery, group->Items()->Items(0));
    EXPECT_EQ(1, itemClicks);
    EXPECT_EQ(1, groupEvents);
}

// The handler frees the very item whose click is running. The gallery must therefore drop its
// pointers to the item during the click and not use it once the handler has returned.
TEST_F(GalleryClickRoadTest, AnItemDestroyedByItsOwnClickIsForgottenAsClickedAndLastClicked) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* group = AddGroup(gallery, 2);
    AddLink(gallery, bckSubMenu, "menu");
    gallery->GalleryOptions()->SetItemSelectionMode(gsmNone);
    TovRibbonGalleryGroupItem* doomed = group->Items()->Items(0);
    doomed->SetOnClick(TNotifyEvent([&](TObject*) { doomed->Free(); }));
    ClickThroughLink(gallery, doomed);
    EXPECT_EQ(nullptr, gallery->ClickedGroupItem());
    EXPECT_EQ(nullptr, gallery->LastClickedGroupItem());
    EXPECT_EQ(1, group->Items()->Count());

    // The survivor has moved up to index 0. It is freed after its click is over, which checks that
    // the stored pointers are also cleared outside a running click.
    TovRibbonGalleryGroupItem* other = group->Items()->Items(0);
    ClickThroughLink(gallery, other);
    ASSERT_EQ(other, gallery->LastClickedGroupItem());
    other->Free();
    EXPECT_EQ(nullptr, gallery->LastClickedGroupItem());
    EXPECT_EQ(nullptr, gallery->ClickedGroupItem());
}

} // namespace
} // namespace gallery_test
