// The gallery control's fixture: the groups row's real ribbon (Silver 2010) with a gallery of fade-curve
// thumbnails on a group's toolbar, and helpers that read the laid-out cells, press them with the mouse and
// save the ribbon as a picture under build/test-output/ribbon/gallery/control.
#pragma once

#include "tests/ui/ribbon/groups/GroupsTestSupport.h"

#include <string>
#include <vector>

class TovBar;
class TovBarItemLink;
class TovInRibbonGalleryControlViewInfo;
class TovRibbonGalleryControl;
class TovRibbonGalleryGroup;
class TovRibbonGalleryGroupItem;
class TovRibbonGalleryItem;

namespace gallery_test {

class GalleryControlTest : public ribbon_groups_test::RibbonGroupsTest {
protected:
    void SetUp() override;

    // A gallery with AGroups groups of AItems thumbnails ("A1".."A6", "B1".."B6", …), ASize pixels square.
    TovRibbonGalleryItem* MakeGallery(int AGroups, int AItems, int ASize = 32);
    // The gallery's link on the group's toolbar, laid out at the width.
    TovBarItemLink* Place(TovRibbonGalleryItem* AGallery, int AWidth = 1000);
    TovRibbonGalleryControl* Control(TovBarItemLink* ALink) const;
    TovInRibbonGalleryControlViewInfo* RibbonView(TovBarItemLink* ALink) const;
    // The laid-out cells row by row: "A1 A2 A3 A4 | A5 A6 B1 B2".
    static std::string Cells(TovInRibbonGalleryControlViewInfo* AView);
    // The centre of an item's cell in screen coordinates.
    TPoint CellCentre(TovBarItemLink* ALink, TovRibbonGalleryGroupItem* AItem) const;
    void MouseTo(const TPoint& P);
    void Press(const TPoint& P);
    void Release(const TPoint& P);
    void SaveRibbon(const std::string& AName);

    TovBar* group = nullptr;
};

} // namespace gallery_test
