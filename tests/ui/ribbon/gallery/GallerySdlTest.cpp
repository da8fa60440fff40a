// The demo's Fades gallery on a real SDL2 window under an X server with a window manager (run by the ctest
// olva_ui_ribbon_xvfb_wm; skipped without a display or a manager): its drop-down button opens the window,
// the grip sizes it, the wheel scrolls it and a click chooses an item that the ribbon rows then show.
// Pointer and wheel come from xdotool.
#include "../demo/RibbonDemoForm.h"
#include "GalleryDemoTab.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/WinUser.h"
#include "tests/support/RealWindowTestSupport.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Runs the demo form on a real window. When SetUp skips or fails its assertion, the test body does
// not run, so the body may rely on fades and control being set; TearDown still runs and has to
// cope with a demo that was never made.
class GallerySdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = std::make_unique<ribbon_demo::TRibbonDemoLibrary>(false);
        if (!real_window::StartOrSkip(presenter)) return;
        ribbon_demo::TRibbonDemoOptions options;
        options.Width = 1000;
        options.Height = 600;
        // The form is made hidden so that the gallery tab is active and the bounds are set before
        // its window first appears.
        options.Show = false;
        options.GalleryTab = true;
        demo = std::make_unique<ribbon_demo::TRibbonDemoForm>(options);
        demo->Ribbon()->SetActiveTab(ribbon_demo::GalleryDemoTab(*demo));
        demo->Form()->SetBounds(60, 60, 1000, 600);
        demo->Form()->Show();
        if (!real_window::AwaitWindowManager([&] { return presenter.HostOf(demo->Form()->Handle()); }))
            return;
        real_window::Quiet(&presenter, presenter.HostOf(demo->Form()->Handle()));
        fades = ribbon_demo::GalleryDemoFades(*demo);
        // The gallery item can have several links, so the loop looks for the first control that
        // sits on a toolbar, which is the one in the ribbon rows.
        for (int i = 0; i < fades->LinkCount() && control == nullptr; ++i)
            if (auto* c = dynamic_cast<TovRibbonGalleryControl*>(fades->Links(i)->Control()))
                if (c->IsOnToolbarBar()) control = c;
        ASSERT_NE(nullptr, control);
    }
    void TearDown() override {
        // The form goes before the presenter that shows its window, and the library it was built
        // on goes last.
        demo.reset();
        presenter.Stop();
        library.reset();
    }
    void MoveTo(const TPoint& P) {
        real_window::Tool("mousemove " + std::to_string(P.x) + " " + std::to_string(P.y));
    }
    // Looked up anew on every call because the drop-down comes and goes; the result is null while
    // no such window is there.
    TovRibbonDropDownGalleryControl* Window() {
        return dynamic_cast<TovRibbonDropDownGalleryControl*>(fades->ItemLinks()->BarControl());
    }

    std::unique_ptr<ribbon_demo::TRibbonDemoLibrary> library;
    olva::win::TSdlPresenter presenter;
    std::unique_ptr<ribbon_demo::TRibbonDemoForm> demo;
    TovRibbonGalleryItem* fades = nullptr;
    TovRibbonGalleryControl* control = nullptr;
};

TEST_F(GallerySdlTest, DropDownSizeScrollAndChoose) {
    const TRect button = control->ScrollBar()->DropDownButtonBounds();
    // The button's bounds are in the scroll bar's client coordinates, while the pointer tool needs
    // the screen, so the centre is converted first.
    POINT p{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ::ClientToScreen(control->ScrollBar()->Handle(), &p);
    MoveTo(TPoint{p.x, p.y});
    real_window::Tool("click 1");
    // Input arrives through the X server some time after the tool has run, so results are polled
    // for and not checked at once.
    ASSERT_TRUE(real_window::Until([&] { return Window() != nullptr && Window()->IsVisible(); }));
    TovRibbonDropDownGalleryControl* window = Window();

    // The grip in the bottom-right corner, dragged down and right.
    RECT before{};
    GetWindowRect(window->Handle(), &before);
    MoveTo(TPoint{before.right - 3, before.bottom - 3});
    real_window::Tool("mousedown 1");
    // The drag goes in two moves and ends 63 pixels right of and 83 below the point where it
    // began. The test asks only that both sides grew, not by how much.
    MoveTo(TPoint{before.right + 30, before.bottom + 40});
    MoveTo(TPoint{before.right + 60, before.bottom + 80});
    real_window::Tool("mouseup 1");
    RECT after{};
    EXPECT_TRUE(real_window::Until([&] {
        GetWindowRect(window->Handle(), &after);
        return after.right - after.left > before.right - before.left &&
               after.bottom - after.top > before.bottom - before.top;
    }));
    EXPECT_EQ(before.top, after.top);

    // The wheel over the cells.
    TovRibbonGalleryControl* inside = window->GetGalleryControl();
    // The enlarged window may already show every row, and then there is nothing to scroll. Button
    // 5 is the wheel turned down under X.
    if (inside->GetMaxScrollPosition() > 0) {
        MoveTo(TPoint{(after.left + after.right) / 2, (after.top + after.bottom) / 2});
        real_window::Tool("click 5");
        EXPECT_TRUE(real_window::Until([&] { return inside->ScrollBar()->Position() > 0; }));
    }

    // A click on the first laid-out cell of the last group chooses it.
    TovRibbonGalleryControlViewInfo* view = inside->GalleryViewInfo();
    ASSERT_GT(view->GroupCount(), 0);
    TovRibbonGalleryGroupViewInfo* group = view->Groups(view->GroupCount() - 1);
    ASSERT_GT(group->ItemViewInfoCount(), 0);
    // The cell taken is the last entry of the group, at index count - 1.
    TovRibbonGalleryGroupItemViewInfo* cell = group->ItemViewInfos(group->ItemViewInfoCount() - 1);
    // The item is kept by itself because the cell belongs to the window's layout, and that window
    // goes away after the click.
    TovRibbonGalleryGroupItem* chosen = cell->Item();
    const TRect& r = cell->Bounds();
    const TPoint at = window->ClientToScreenPoint(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    // The click destroys the window, so the raw pointer cannot be asked afterwards; the weak link
    // turns empty instead.
    TWeakLink<TCustomovBarControl> opened(window);
    MoveTo(at);
    real_window::Tool("click 1");
    EXPECT_TRUE(real_window::Until([&] { return fades->SelectedGroupItem() == chosen; }));
    EXPECT_TRUE(real_window::Until([&] { return !opened; })) << "the window closed and went";
    EXPECT_NE(nullptr, control->GalleryViewInfo()->GetGroupItemViewInfo(chosen)) << "the ribbon rows show it";
}

} // namespace
