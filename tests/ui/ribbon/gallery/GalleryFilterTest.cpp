// Groups and the filter: which groups show, the filter band's caption, the active category, deleted
// groups, category lists across galleries, and group items that follow actions.
#include "GalleryTestSupport.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Form.h"
#include "ui/core/base/CoreServices.h"
#include "ui/ribbon/gallery/GalleryFilter.h"
#include "ui/ribbon/gallery/GalleryGroups.h"

namespace gallery_test {
namespace {

using GalleryFilterTest = GalleryTest;

// The second argument of IsGroupVisible says whether to ignore the group's own Visible setting. It
// lifts only that condition: an empty group, a group outside the active category and an index out
// of range stay invisible even with true.
TEST_F(GalleryFilterTest, WhichGroupsShow) {
    TTestGalleryItem* gallery = MakeGallery();
    AddGroup(gallery, 0);           // nothing to show
    AddGroup(gallery, 0, "Header"); // a header alone shows
    TovRibbonGalleryGroup* hidden = AddGroup(gallery, 2);
    hidden->SetVisible(false);
    TovRibbonGalleryGroup* filtered = AddGroup(gallery, 2);
    TovRibbonGalleryFilterCategory* category = gallery->GalleryFilter()->Categories()->Add();
    category->Groups()->Add(gallery->GalleryGroups()->Items(1));
    category->Groups()->Add(hidden);
    // The categories start to filter only when one is active. This one lists groups 1 and 2, which
    // leaves group 3 out.
    gallery->GalleryFilter()->SetActiveCategoryIndex(0);
    EXPECT_FALSE(gallery->IsGroupVisible(0, true));
    // Group 1 has no items, but its header caption gives it something to show and the category
    // lists it.
    EXPECT_TRUE(gallery->IsGroupVisible(1, false));
    EXPECT_FALSE(gallery->IsGroupVisible(2, false));
    EXPECT_TRUE(gallery->IsGroupVisible(2, true)) << "visibility may be ignored";
    EXPECT_FALSE(gallery->IsGroupVisible(3, true)) << "filtered out";
    EXPECT_TRUE(gallery->GalleryFilter()->IsGroupFilteredOut(filtered));
    // Four groups have the indexes 0 to 3, so 4 and -1 lie just past either end and give false
    // instead of an error.
    EXPECT_FALSE(gallery->IsGroupVisible(4, true));
    EXPECT_FALSE(gallery->IsGroupVisible(-1, true));
}

// Walks up the order of precedence: the filter's own caption wins over the active category's, and
// that over the captions of the visible groups joined by commas. Where the deciding level has
// nothing to offer, the text is "<empty>".
TEST_F(GalleryFilterTest, TheFilterCaption) {
    TTestGalleryItem* gallery = MakeGallery();
    std::string text;
    gallery->GetFilterCaption(text);
    EXPECT_EQ("<empty>", text);
    TovRibbonGalleryGroup* a = AddGroup(gallery, 1, "Fade in");
    AddGroup(gallery, 1, "Fade out");
    gallery->GetFilterCaption(text);
    EXPECT_EQ("Fade in,Fade out", text);
    // The hidden group drops out together with its comma.
    a->SetVisible(false);
    gallery->GetFilterCaption(text);
    EXPECT_EQ("Fade out", text);

    TovRibbonGalleryFilterCategory* category = gallery->GalleryFilter()->Categories()->Add();
    category->SetCaption("Curves");
    gallery->GetFilterCaption(text);
    // The visible group "Fade out" no longer counts here: as soon as a category exists, the group
    // captions are not used.
    EXPECT_EQ("<empty>", text) << "categories but none active";
    gallery->GalleryFilter()->SetActiveCategoryIndex(0);
    gallery->GetFilterCaption(text);
    EXPECT_EQ("Curves", text);
    // "Curves" is still active at this point, so the next check shows which of the two captions
    // wins.
    gallery->GalleryFilter()->SetCaption("All fades");
    gallery->GetFilterCaption(text);
    EXPECT_EQ("All fades", text);
}

// Two conditions have to hold together: the filter is switched on and the gallery has a group.
// Each is missing once, at the start and at the end.
TEST_F(GalleryFilterTest, TheFilterBandShowsOnlyWithSomethingToFilter) {
    TTestGalleryItem* gallery = MakeGallery();
    gallery->GalleryFilter()->Visible = true;
    EXPECT_FALSE(gallery->IsFilterBandVisible());
    AddGroup(gallery, 1);
    EXPECT_TRUE(gallery->IsFilterBandVisible());
    gallery->GalleryFilter()->Visible = false;
    EXPECT_FALSE(gallery->IsFilterBandVisible());
}

// With three categories the valid indexes are 0 to 2, and -1 means none is active. The two kinds
// of bad value are treated differently: one too large is ignored, while a negative one clears the
// choice.
TEST_F(GalleryFilterTest, TheActiveCategoryIndexKeepsToTheCategories) {
    TTestGalleryItem* gallery = MakeGallery();
    for (int i = 0; i < 3; ++i)
        gallery->GalleryFilter()->Categories()->Add();
    gallery->GalleryFilter()->SetActiveCategoryIndex(1);
    // 7 is past the last category, so the earlier choice of 1 stays.
    gallery->GalleryFilter()->SetActiveCategoryIndex(7);
    EXPECT_EQ(1, gallery->GalleryFilter()->ActiveCategoryIndex());
    // -5 is stored as -1, so callers need to test for only one negative value.
    gallery->GalleryFilter()->SetActiveCategoryIndex(-5);
    EXPECT_EQ(-1, gallery->GalleryFilter()->ActiveCategoryIndex());
    gallery->GalleryFilter()->SetActiveCategoryIndex(2);
    gallery->GalleryFilter()->Categories()->Delete(2);
    EXPECT_EQ(-1, gallery->GalleryFilter()->ActiveCategoryIndex()) << "its category went";
}

// Group a is in both categories and b only in the first, so after the deletion one list keeps an
// entry and the other becomes empty.
TEST_F(GalleryFilterTest, ADeletedGroupLeavesEveryCategory) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* a = AddGroup(gallery, 1);
    TovRibbonGalleryGroup* b = AddGroup(gallery, 1);
    TovRibbonGalleryFilterCategory* first = gallery->GalleryFilter()->Categories()->Add();
    TovRibbonGalleryFilterCategory* second = gallery->GalleryFilter()->Categories()->Add();
    first->Groups()->Add(a);
    first->Groups()->Add(b);
    second->Groups()->Add(a);
    gallery->GalleryFilter()->SetActiveCategoryIndex(1);
    // The group is freed directly and not removed through a list, so its destruction has to clear
    // the category entries; otherwise they would point to a dead object.
    a->Free();
    EXPECT_EQ(1, first->Groups()->Count());
    EXPECT_EQ(0, second->Groups()->Count());
    EXPECT_EQ(1, gallery->GalleryFilter()->ActiveCategoryIndex()) << "an emptied active category stays";
    // Index 0 is now group b, which moved up. The active second category does not list it, and an
    // empty category filters everything out instead of nothing.
    EXPECT_FALSE(gallery->IsGroupVisible(0, true)) << "and shows no group";
}

// Add returns the position of the new entry, or -1 when it refuses a group that is already listed
// or belongs to another gallery.
TEST_F(GalleryFilterTest, CategoriesListEachGroupOfTheirGalleryOnce) {
    TTestGalleryItem* gallery = MakeGallery("Gallery1");
    TTestGalleryItem* other = MakeGallery("Gallery2");
    TovRibbonGalleryGroup* own = AddGroup(gallery, 1);
    TovRibbonGalleryGroup* foreign = AddGroup(other, 1);
    TovRibbonGalleryFilterCategory* category = gallery->GalleryFilter()->Categories()->Add();
    EXPECT_EQ(0, category->Groups()->Add(own));
    EXPECT_EQ(-1, category->Groups()->Add(own));
    EXPECT_EQ(-1, category->Groups()->Add(foreign));
    // The gallery has one group, so 3 and -1 name nothing and the second 0 is a repeat; one entry
    // remains.
    category->ReadCategoryGroups({0, 3, -1, 0});
    EXPECT_EQ(1, category->Groups()->Count()) << "indexes out of range and repeats are left out";
}

// Groups are carried over by position and not by pointer: the source's group 2 becomes the
// target's own group 2. That mapping needs equal group counts, so three against two is refused.
TEST_F(GalleryFilterTest, AssigningGroupsNeedsGalleriesOfTheSameGroupCount) {
    TTestGalleryItem* source = MakeGallery("Source");
    TTestGalleryItem* target = MakeGallery("Target");
    for (int i = 0; i < 3; ++i)
        AddGroup(source, 1);
    AddGroup(target, 1);
    AddGroup(target, 1);
    TovRibbonGalleryFilterCategory* from = source->GalleryFilter()->Categories()->Add();
    from->Groups()->Add(source->GalleryGroups()->Items(2));
    TovRibbonGalleryFilterCategory* to = target->GalleryFilter()->Categories()->Add();
    to->Groups()->Add(target->GalleryGroups()->Items(0));
    // Caught by hand so that the message can be compared too. FAIL leaves the test if nothing is
    // thrown.
    try {
        to->Groups()->AssignGroups(from->Groups());
        FAIL() << "a different group count is refused";
    } catch (const EovException& e) {
        EXPECT_EQ(
            std::string(
                "Invalid GalleryGroups count in given instance of TovRibbonGalleryFilterCategoryGroups"),
            e.Message());
    }
    // The refusal comes before any change, so the list still holds the group it had.
    ASSERT_EQ(1, to->Groups()->Count());
    EXPECT_EQ(target->GalleryGroups()->Items(0), to->Groups()->Items(0)) << "the list is left as it was";
    // Now both galleries have three groups and the same call succeeds.
    AddGroup(target, 1);
    to->Groups()->AssignGroups(from->Groups());
    ASSERT_EQ(1, to->Groups()->Count());
    EXPECT_EQ(target->GalleryGroups()->Items(2), to->Groups()->Items(0));
}

// The item takes caption, image and click from its action. Although a click could reach the
// handler both through the item and through the action, it has to run once.
TEST_F(GalleryFilterTest, AnItemWhoseClickIsItsActionsExecutesTheActionOnce) {
    TTestGalleryItem* gallery = MakeGallery();
    TovRibbonGalleryGroup* group = AddGroup(gallery, 2);
    auto* action = new TAction(form);
    int executed = 0;
    action->SetOnExecute(TNotifyEvent([&](TObject*) { ++executed; }, &executed));
    action->SetCaption("Fade in");
    action->SetImageIndex(3);
    TovRibbonGalleryGroupItem* item = group->Items()->Items(0);
    // Emptied before the action is linked, so the caption read below can only come from the
    // action.
    item->SetCaption("");
    item->SetAction(action);
    EXPECT_EQ("Fade in", item->Caption());
    EXPECT_EQ(3, item->ImageIndex());
    // Values that come from the action are not reported as the item's own stored ones.
    EXPECT_FALSE(item->IsCaptionStored());
    EXPECT_FALSE(item->IsOnClickStored());
    item->Click();
    EXPECT_EQ(1, executed);
    action->SetCaption("Fade in (linear)");
    EXPECT_EQ("Fade in (linear)", item->Caption()) << "the caption follows the action";
    action->Free();
    // The item drops its link when the action dies, so it keeps no dead pointer.
    EXPECT_EQ(nullptr, item->Action());
    item->Click();
    EXPECT_EQ(2, executed) << "the handler stays as the item's own";
}

} // namespace
} // namespace gallery_test
