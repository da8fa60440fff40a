// The drop-down window: the ribbon gallery's drop-down button opens it over the in-ribbon gallery with
// every group under its header and the gallery's links below; choosing an item selects it, closes the
// window and scrolls the in-ribbon gallery to it; the wheel scrolls; the grip sizes the window, never below
// its minimum.
#include "GalleryControlSupport.h"

#include "platform/rtl/Clock.h"
#include "platform/vcl/Application.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/support/TestPaths.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/InRibbonGalleryViewInfo.h"
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gallery_test {
namespace {

class GalleryDropDownTest : public GalleryControlTest {
protected:
    TovRibbonGalleryItem* gallery = nullptr;
    TovBarItemLink* link = nullptr;

    void Build(int AGroups = 3, int AItems = 8, bool ALinks = true) {
        gallery = MakeGallery(AGroups, AItems);
        gallery->GalleryOptions()->SetColumnCount(4);
        if (ALinks) {
            auto* more = new TovBarButton(form);
            more->SetName("MoreFades");
            manager->AddItem(more);
            more->SetCaption("More fades...");
            gallery->ItemLinks()->AddItem(more);
        }
        link = Place(gallery, 1000);
    }
    TPoint DropDownButton() {
        TovRibbonGalleryScrollBar* bar = Control(link)->ScrollBar();
        const TRect r = bar->DropDownButtonBounds();
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(bar->Handle(), &p);
        return TPoint{p.x, p.y};
    }
    TovRibbonDropDownGalleryControl* Window() {
        return dynamic_cast<TovRibbonDropDownGalleryControl*>(gallery->ItemLinks()->BarControl());
    }
    TPoint WindowCellCentre(TovRibbonGalleryGroupItem* AItem) {
        TovRibbonGalleryControl* control = Window()->GetGalleryControl();
        TovRibbonGalleryGroupItemViewInfo* cell = control->GalleryViewInfo()->GetGroupItemViewInfo(AItem);
        if (cell == nullptr) return TPoint{-1, -1};
        const TRect& r = cell->Bounds();
        return Window()->ClientToScreenPoint(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    void Open() {
        const TPoint p = DropDownButton();
        MouseTo(p);
        Press(p);
        Release(p);
    }
    void SaveScreen(const std::string& AName) {
        Application()->ProcessMessages();
        const std::filesystem::path folder =
            std::filesystem::path(OlvaTestOutputPath()) / "ribbon" / "gallery" / "dropdown";
        std::filesystem::create_directories(folder);
        olva::win::SaveScreenPng((folder / (AName + ".png")).string());
    }
    TovRibbonGalleryGroupItem* Item(int AGroup, int AIndex) {
        return gallery->GalleryGroups()->Items(AGroup)->Items()->Items(AIndex);
    }
};

TEST_F(GalleryDropDownTest, TheDropDownButtonOpensTheWholeGalleryOverTheRibbonRows) {
    Build();
    Open();
    TovRibbonDropDownGalleryControl* window = Window();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->IsVisible());
    TovRibbonGalleryControl* control = window->GetGalleryControl();
    ASSERT_NE(nullptr, control);
    EXPECT_FALSE(control->IsCollapsed());
    auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(control->GalleryViewInfo());
    ASSERT_NE(nullptr, view);
    EXPECT_GT(view->GroupCount(), 0);
    EXPECT_TRUE(Control(link)->IsDroppedDown());
    SaveScreen("opened-downward");
}

TEST_F(GalleryDropDownTest, ChoosingAnItemSelectsItClosesAndScrollsTheRibbonRowsToIt) {
    Build();
    Open();
    ASSERT_NE(nullptr, Window());
    TovRibbonGalleryGroupItem* chosen = Item(2, 5);
    const TPoint at = WindowCellCentre(chosen);
    ASSERT_NE(-1, at.x) << "the cell is laid out in the window";
    MouseTo(at);
    EXPECT_EQ(chosen, Window()->GetGalleryControl()->GalleryViewInfo()->HotGroupItem());
    SaveScreen("hot-in-window");
    Press(at);
    Release(at);
    EXPECT_EQ(chosen, gallery->SelectedGroupItem());
    EXPECT_FALSE(Window()->IsVisible());
    TovInRibbonGalleryControlViewInfo* ribbonView = RibbonView(link);
    EXPECT_NE(std::string::npos, Cells(ribbonView).find("C6")) << Cells(ribbonView);
    SaveRibbon("after-choosing");
}

} // namespace
} // namespace gallery_test
