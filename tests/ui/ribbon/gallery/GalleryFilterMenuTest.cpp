// The filter band and its menu in the drop-down window: entries for groups and for categories, "Hide all
// groups" in one go with the menu still open and usable, a group toggled back, a category chosen (the menu
// closes), and a press on the band while the menu is open closes it without opening it again.
#include "GalleryControlSupport.h"

#include "platform/vcl/Application.h"
#include "platform/win/Presenter.h"
#include "tests/support/TestPaths.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryFilter.h"
#include "ui/ribbon/gallery/GalleryFilterMenu.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gallery_test {
namespace {

// Drives the filter band of a drop-down gallery with simulated mouse input and reads the result
// back from the filter menu and the gallery. A test first fills gallery, link and window, through
// Open or by the same steps of its own, because View and BandCentre work on window. Clicking
// BandCentre opens the menu; Entries and EntryCentre then look that menu up afresh on each call,
// so nothing here keeps a pointer to a menu that may have closed. The change counter shows how
// many notifications a click caused.
class GalleryFilterMenuTest : public GalleryControlTest {
protected:
    TovRibbonGalleryItem* gallery = nullptr;
    TovBarItemLink* link = nullptr;
    TovRibbonDropDownGalleryControl* window = nullptr;
    // Raised by the OnFilterChanged handler, so it counts notifications and not the groups that
    // changed.
    int filterChanges = 0;

    // The fatal assertion at the end leaves only this method, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Open() {
        gallery = MakeGallery(3, 6);
        gallery->GalleryOptions()->SetColumnCount(3);
        // Set before the window drops down, so that its first layout already has the band that
        // BandCentre aims at.
        gallery->GalleryFilter()->Visible = true;
        gallery->OnFilterChanged = TNotifyEvent([this](TObject*) { ++filterChanges; });
        link = Place(gallery, 1000);
        Control(link)->DropDown(false);
        Application()->ProcessMessages();
        window = dynamic_cast<TovRibbonDropDownGalleryControl*>(gallery->ItemLinks()->BarControl());
        ASSERT_NE(nullptr, window);
    }
    // Fetched anew on each use instead of being kept, since the view belongs to the control and
    // can change with it.
    TovRibbonOnMenuGalleryControlViewInfo* View() {
        return dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(
            window->GetGalleryControl()->GalleryViewInfo());
    }
    // The band's rectangle counts as client coordinates of the window, while the mouse helpers
    // take screen points. A band from 0 to 100 across and 0 to 20 down gives (50, 10) before the
    // conversion.
    TPoint BandCentre() {
        const TRect band = View()->FilterBandRect();
        return window->ClientToScreenPoint(
            TPoint{(band.left + band.right) / 2, (band.top + band.bottom) / 2});
    }
    // The move comes first, so the pointer is already over the target when the button goes down.
    void Click(const TPoint& P) {
        MouseTo(P);
        Press(P);
        Release(P);
    }
    // The entries of the open filter menu: "caption" with "[x]" for a checked, down entry.
    std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        TovRibbonGalleryFilterMenuControl* menu = ovOpenGalleryFilterMenu();
        // With no menu open the list is empty, so a comparison with expected entries fails with a
        // readable difference.
        if (menu == nullptr) return entries;
        for (int i = 0; i < menu->ItemLinks()->Count(); ++i) {
            auto* button = dynamic_cast<TovBarButton*>(menu->ItemLinks()->Items(i)->Item());
            // Both conditions are needed for the mark: a hidden group and a plain command such as
            // "Show all groups" therefore both appear without it.
            entries.push_back(button->Caption() + (button->Checkable() && button->Down() ? " [x]" : ""));
        }
        return entries;
    }
    // Needs an open menu, which callers assert first. The index is the position in Entries, so 1
    // is "Group B" and 4 is "Hide all groups" in a gallery of three groups without categories.
    TPoint EntryCentre(int AIndex) {
        TovRibbonGalleryFilterMenuControl* menu = ovOpenGalleryFilterMenu();
        const TRect r = menu->ItemLinks()->Items(AIndex)->ItemRect;
        return menu->ClientToScreenPoint(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    void SaveScreen(const std::string& AName) {
        // Lets queued messages run first, so the picture shows the state after the last action.
        Application()->ProcessMessages();
        const std::filesystem::path folder =
            std::filesystem::path(OlvaTestOutputPath()) / "ribbon" / "gallery" / "dropdown";
        // Creates missing parent folders too, and an existing folder is no error.
        std::filesystem::create_directories(folder);
        olva::win::SaveScreenPng((folder / (AName + ".png")).string());
    }
};

// One menu session from hovering to toggling. The change counter goes from 0 to 1 when three
// groups are hidden together, and to 2 when one comes back.
TEST_F(GalleryFilterMenuTest, GroupEntriesHideAllInOneGoAndTheMenuStaysUsable) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(gallery->IsFilterBandVisible());
    EXPECT_GT(View()->GetMargins().top, 0) << "the band takes the top of the gallery";
    MouseTo(BandCentre());
    EXPECT_TRUE(View()->FilterBandHotTrack());
    SaveScreen("band-hot");
    Click(BandCentre());
    ASSERT_NE(nullptr, ovOpenGalleryFilterMenu());
    EXPECT_FALSE(View()->FilterBandHotTrack()) << "not hot while its menu is open";
    // The groups start visible and so carry the mark; the two commands follow them at positions 3
    // and 4.
    EXPECT_EQ((std::vector<std::string>{"Group A [x]", "Group B [x]", "Group C [x]", "Show all groups",
                                        "Hide all groups"}),
              Entries());
    SaveScreen("filter-menu");

    Click(EntryCentre(4));
    ASSERT_NE(nullptr, ovOpenGalleryFilterMenu()) << "the menu stays open";
    for (int g = 0; g < 3; ++g)
        EXPECT_FALSE(gallery->GalleryGroups()->Items(g)->Visible());
    EXPECT_EQ(1, filterChanges) << "one change for all groups";
    EXPECT_EQ(
        (std::vector<std::string>{"Group A", "Group B", "Group C", "Show all groups", "Hide all groups"}),
        Entries());
    SaveScreen("all-groups-hidden");

    // The menu still works: group B comes back.
    Click(EntryCentre(1));
    ASSERT_NE(nullptr, ovOpenGalleryFilterMenu());
    EXPECT_TRUE(gallery->GalleryGroups()->Items(1)->Visible());
    EXPECT_FALSE(gallery->GalleryGroups()->Items(0)->Visible());
    EXPECT_EQ(2, filterChanges);
    EXPECT_EQ("Group B [x]", Entries()[1]);
}

// Three clicks at the same point have to give open, closed, open. The middle one is the delicate
// case, because its press both dismisses the menu and lands on the band that opens it.
TEST_F(GalleryFilterMenuTest, APressOnTheBandWhileTheMenuIsOpenClosesIt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Click(BandCentre());
    ASSERT_NE(nullptr, ovOpenGalleryFilterMenu());
    Click(BandCentre());
    EXPECT_EQ(nullptr, ovOpenGalleryFilterMenu()) << "closed, and not opened again by the same press";
    // Closing the menu must not take down the drop-down window beneath it.
    EXPECT_TRUE(window->IsVisible());
    Click(BandCentre());
    EXPECT_NE(nullptr, ovOpenGalleryFilterMenu()) << "the next press opens it";
}

// Repeats the steps of Open by hand because the categories are to exist before the window drops
// down.
TEST_F(GalleryFilterMenuTest, ACategoryEntryFiltersAndCloses) {
    gallery = MakeGallery(3, 6);
    TovRibbonGalleryFilterCategory* fadeIn = gallery->GalleryFilter()->Categories()->Add();
    fadeIn->SetCaption("Fade in");
    fadeIn->Groups()->Add(gallery->GalleryGroups()->Items(0));
    TovRibbonGalleryFilterCategory* cross = gallery->GalleryFilter()->Categories()->Add();
    cross->SetCaption("Cross-fade");
    // The middle group, index 1, is in neither category.
    cross->Groups()->Add(gallery->GalleryGroups()->Items(2));
    gallery->GalleryFilter()->Visible = true;
    gallery->OnFilterChanged = TNotifyEvent([this](TObject*) { ++filterChanges; });
    link = Place(gallery, 1000);
    Control(link)->DropDown(false);
    Application()->ProcessMessages();
    window = dynamic_cast<TovRibbonDropDownGalleryControl*>(gallery->ItemLinks()->BarControl());
    ASSERT_NE(nullptr, window);
    Click(BandCentre());
    // Once there are categories the menu lists them in place of the groups, and ends with a
    // command to clear the filter.
    EXPECT_EQ((std::vector<std::string>{"Fade in", "Cross-fade", "Clear filter"}), Entries());
    Click(EntryCentre(1));
    EXPECT_EQ(nullptr, ovOpenGalleryFilterMenu()) << "a category closes the menu";
    // Menu position 1 is also category index 1, "Cross-fade".
    EXPECT_EQ(1, gallery->GalleryFilter()->ActiveCategoryIndex());
    EXPECT_EQ(1, filterChanges);
    EXPECT_TRUE(window->IsVisible()) << "the gallery's window stays";
    // Group 0 was never hidden by its own Visible setting; the active category alone keeps it out.
    EXPECT_FALSE(gallery->IsGroupVisible(0, false));
    EXPECT_TRUE(gallery->IsGroupVisible(2, false));
}

} // namespace
} // namespace gallery_test
