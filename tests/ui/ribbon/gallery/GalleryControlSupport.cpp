/*
 * Fills galleries with captioned thumbnails, puts them on a ribbon group, reads back where the
 * cells landed and plays the mouse over them. A gallery has to be made first and then placed,
 * since placing adds the link and runs the layout that the control, view and cell helpers read
 * from. Cell positions go from the laid-out view through the parent bar to screen coordinates,
 * which the mouse helpers take. Each mouse helper also runs the message loop, so a test can check
 * the outcome as soon as it returns.
 */
#include "GalleryControlSupport.h"
#include "GalleryArt.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "tests/support/TestPaths.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/InRibbonGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <filesystem>
#include <map>
#include <memory>

namespace gallery_test {

void GalleryControlTest::SetUp() {
    // The base fixture goes first, because the tab and the group are added to the ribbon it sets
    // up.
    RibbonGroupsTest::SetUp();
    group = AddGroup(AddTab("Home"), "Fades");
}

TovRibbonGalleryItem* GalleryControlTest::MakeGallery(int AGroups, int AItems, int ASize) {
    auto* gallery = new TovRibbonGalleryItem(form);
    // The counter keeps names apart when a test makes several galleries; components of one owner
    // may not share a name.
    gallery->SetName("Gallery" + std::to_string(++nextItem));
    manager->AddItem(gallery);
    gallery->SetCaption("Fades");
    for (int g = 0; g < AGroups; ++g) {
        TovRibbonGalleryGroup* added = gallery->GalleryGroups()->Add();
        // Group 0 is "A", group 1 "B"; the letters last for 26 groups.
        const std::string prefix(1, static_cast<char>('A' + g));
        added->Header()->SetCaption("Group " + prefix);
        added->Header()->SetVisible(true);
        for (int i = 0; i < AItems; ++i) {
            TovRibbonGalleryGroupItem* item = added->Items()->Add();
            item->SetCaption(prefix + std::to_string(i + 1));
            TBitmap glyph;
            // The group picks the kind of fade and the item its curve, both wrapping round: the
            // tenth item of group B is a fade out in shape 1. Captions stay distinct where
            // pictures repeat.
            gallery_art::DrawFadeThumbnail(&glyph, static_cast<gallery_art::TFadeKind>(g % 3),
                                           i % gallery_art::FadeShapeCount, ASize);
            item->SetGlyph(&glyph);
        }
    }
    return gallery;
}

TovBarItemLink* GalleryControlTest::Place(TovRibbonGalleryItem* AGallery, int AWidth) {
    TovBarItemLink* link = group->ItemLinks()->AddItem(AGallery);
    LayOut(AWidth);
    return link;
}

TovRibbonGalleryControl* GalleryControlTest::Control(TovBarItemLink* ALink) const {
    // Null if the link has no control yet or one of another class.
    return dynamic_cast<TovRibbonGalleryControl*>(ALink->Control());
}

TovInRibbonGalleryControlViewInfo* GalleryControlTest::RibbonView(TovBarItemLink* ALink) const {
    TovRibbonGalleryControl* control = Control(ALink);
    return control != nullptr ? dynamic_cast<TovInRibbonGalleryControlViewInfo*>(control->GalleryViewInfo())
                              : nullptr;
}

// Both maps are sorted, by top and then by left, so the text follows reading order whatever order
// the view gives its cells in. Cells at (left, top) = (0, 0), (32, 0) and (0, 32) read "A1 A2 |
// A3". Cells of different groups with the same top share a row.
std::string GalleryControlTest::Cells(TovInRibbonGalleryControlViewInfo* AView) {
    std::map<int, std::map<int, std::string>> rows;
    for (int g = 0; g < AView->GroupCount(); ++g) {
        TovRibbonGalleryGroupViewInfo* laidOut = AView->Groups(g);
        for (int i = 0; i < laidOut->ItemViewInfoCount(); ++i) {
            const TRect& r = laidOut->ItemViewInfos(i)->Bounds();
            rows[r.top][r.left] = laidOut->ItemViewInfos(i)->Item()->Caption();
        }
    }
    std::string text;
    for (const auto& [top, cells] : rows) {
        if (!text.empty()) text += " | ";
        std::string row;
        for (const auto& [left, caption] : cells)
            row += (row.empty() ? "" : " ") + caption;
        text += row;
    }
    return text;
}

TPoint GalleryControlTest::CellCentre(TovBarItemLink* ALink, TovRibbonGalleryGroupItem* AItem) const {
    TovRibbonGalleryControl* control = Control(ALink);
    TovRibbonGalleryGroupItemViewInfo* cell = control->GalleryViewInfo()->GetGroupItemViewInfo(AItem);
    // An item without a laid-out cell gives (-1, -1). The link's control itself must exist, as it
    // is not checked here.
    if (cell == nullptr) return TPoint{-1, -1};
    const TRect& r = cell->Bounds();
    // Cell bounds are relative to the parent bar, so the bar converts them, not the gallery
    // control.
    return control->ParentBar()->ClientToScreenPoint(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void GalleryControlTest::MouseTo(const TPoint& P) {
    olva::win::InjectMouse(olva::win::MouseAction::Move, P.x, P.y);
    Application()->ProcessMessages();
}

// The button stays down on return so that the pressed state can be examined; a Release should
// follow.
void GalleryControlTest::Press(const TPoint& P) {
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, P.x, P.y);
    Application()->ProcessMessages();
}

void GalleryControlTest::Release(const TPoint& P) {
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, P.x, P.y);
    Application()->ProcessMessages();
}

void GalleryControlTest::SaveRibbon(const std::string& AName) {
    // Waiting messages, paints among them, are handled first so that the picture shows the current
    // state.
    Application()->ProcessMessages();
    const std::filesystem::path folder =
        std::filesystem::path(OlvaTestOutputPath()) / "ribbon" / "gallery" / "control";
    std::filesystem::create_directories(folder);
    olva::win::SaveWindowPng(form->Handle(), (folder / (AName + ".png")).string());
}

} // namespace gallery_test
