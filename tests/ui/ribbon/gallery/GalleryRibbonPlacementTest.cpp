// A gallery goes on a toolbar only where the ribbon shows that toolbar as a group: on a real ribbon, the
// toolbar of a group takes it (before and after the groups row made its window), a plain toolbar of the
// same bar manager refuses it with the placement text.
#include "tests/ui/ribbon/groups/GroupsTestSupport.h"

#include "platform/vcl/Form.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"

#include <gtest/gtest.h>

namespace gallery_test {
namespace {

using ribbon_groups_test::RibbonGroupsTest;

constexpr const char* PlacementText = "You can place TovRibbonGalleryItem into a submenu or Ribbon control";

class GalleryRibbonPlacementTest : public RibbonGroupsTest {
protected:
    TovRibbonGalleryItem* MakeGallery() {
        auto* gallery = new TovRibbonGalleryItem(form);
        gallery->SetName("Gallery1");
        return gallery;
    }
};

TEST_F(GalleryRibbonPlacementTest, AGroupsToolbarTakesTheGalleryAPlainToolbarRefusesIt) {
    TovBar* group = AddGroup(AddTab("Home"), "Fades");
    TovBar* plain = manager->Bars()->Add();
    plain->SetName("Plain");
    TovRibbonGalleryItem* gallery = MakeGallery();

    std::string error = "?";
    EXPECT_TRUE(gallery->CanBePlacedOn(bpToolbar, group, error)) << "docked in the groups row, no window yet";
    EXPECT_EQ("", error);
    EXPECT_FALSE(gallery->CanBePlacedOn(bpToolbar, plain, error));
    EXPECT_EQ(PlacementText, error);

    LayOut(900);
    ASSERT_NE(nullptr, GroupControl(group));
    EXPECT_TRUE(gallery->CanBePlacedOn(bpToolbar, group, error)) << "its ribbon group window made";
    EXPECT_FALSE(gallery->CanBePlacedOn(bpToolbar, plain, error));

    // The toolbar's own admission asks the same question: the group takes a link, the plain one none.
    EXPECT_TRUE(group->CanContainItem(gallery, error));
    EXPECT_FALSE(plain->CanContainItem(gallery, error));
    EXPECT_EQ(PlacementText, error);
}

} // namespace
} // namespace gallery_test
