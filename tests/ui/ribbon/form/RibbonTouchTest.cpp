// A finger on the demo form through the SDL2 presenter: finger events go into the host's event queue
// (the display's own driver under an X server, SDL's dummy driver elsewhere) and the message loop turns
// them into the gestures the ribbon asked for. A drag pans a groups row too narrow for its groups, a tap
// runs a command, and a drag over an open drop-down gallery scrolls it, going on a little after the
// finger has left.
#include "../demo/RibbonDemoForm.h"
#include "../gallery/GalleryDemoTab.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Form.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/TouchInput.h"
#include "platform/win/WinUser.h"
#include "tests/support/RealWindowTestSupport.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/core/platform/TouchGestures.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/GalleryScrollBar.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RibbonTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = std::make_unique<ribbon_demo::TRibbonDemoLibrary>(false);
        if (!real_window::StartOrSkip(presenter, false)) return;
        // The program starts the display before the library, whose gestures take the display's functions
        // at their start; here the library came first.
        ovTouchEnd();
        ovTouchStart();
    }
    void TearDown() override {
        demo.reset();
        presenter.Stop();
        library.reset();
    }
    void MakeDemo(int AWidth, bool AGalleryTab) {
        ribbon_demo::TRibbonDemoOptions options;
        options.Width = AWidth;
        options.Height = 500;
        options.Show = false;
        options.GalleryTab = AGalleryTab;
        demo = std::make_unique<ribbon_demo::TRibbonDemoForm>(options);
        if (AGalleryTab) demo->Ribbon()->SetActiveTab(ribbon_demo::GalleryDemoTab(*demo));
        demo->Form()->SetBounds(40, 40, AWidth, 500);
        demo->Form()->Show();
        ASSERT_TRUE(real_window::Until([&] { return presenter.HostOf(demo->Form()->Handle()) != nullptr; }));
        real_window::Quiet(&presenter, nullptr);
    }
    // A finger event at a screen point, into the host's queue for the window that shows there.
    void Finger(Uint32 AType, const TPoint& P) {
        HWND window = WindowFromPoint(POINT{P.x, P.y});
        HWND top = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
        SDL_Window* host = top != nullptr ? presenter.HostOf(top) : nullptr;
        ASSERT_NE(host, nullptr) << "no window at " << P.x << "," << P.y;
        RECT r{};
        GetWindowRect(top, &r);
        int w = 0, h = 0;
        SDL_GetWindowSize(host, &w, &h);
        SDL_Event e{};
        e.type = AType;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 3;
        e.tfinger.windowID = SDL_GetWindowID(host);
        e.tfinger.x = (static_cast<float>(P.x - r.left) + 0.5f) / static_cast<float>(w);
        e.tfinger.y = (static_cast<float>(P.y - r.top) + 0.5f) / static_cast<float>(h);
        SDL_PushEvent(&e);
        real_window::Quiet(&presenter, nullptr);
    }
    // Down at AFrom, through ASteps moves, up at ATo.
    void Drag(const TPoint& AFrom, const TPoint& ATo, int ASteps = 4) {
        Finger(SDL_FINGERDOWN, AFrom);
        for (int i = 1; i <= ASteps; ++i)
            Finger(SDL_FINGERMOTION, TPoint{AFrom.x + (ATo.x - AFrom.x) * i / ASteps,
                                            AFrom.y + (ATo.y - AFrom.y) * i / ASteps});
        Finger(SDL_FINGERUP, ATo);
        real_window::Quiet(&presenter, nullptr);
    }
    void Tap(const TPoint& P) {
        Finger(SDL_FINGERDOWN, P);
        Finger(SDL_FINGERUP, P);
        real_window::Quiet(&presenter, nullptr);
    }
    static TPoint Centre(HWND AWindow) {
        RECT r{};
        GetWindowRect(AWindow, &r);
        return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    std::unique_ptr<ribbon_demo::TRibbonDemoLibrary> library;
    olva::win::TSdlPresenter presenter;
    std::unique_ptr<ribbon_demo::TRibbonDemoForm> demo;
};

TEST_F(RibbonTouchTest, AFingerPansTheGroupsRowOfANarrowRibbonAndATapRunsACommand) {
    MakeDemo(480, false);
    // Home's groups keep their full form: the row overflows and scrolls.
    for (int i = 0; i < demo->Tab(0)->Groups()->Count(); ++i)
        demo->Tab(0)->Groups()->Items(i)->SetRestriction(rtgrNoCollapse);
    demo->SetWidth(460);
    real_window::Quiet(&presenter, nullptr);
    auto* dock = dynamic_cast<TovRibbonGroupsDockControl*>(demo->Tab(0)->DockControl());
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(dock->GetScrollButtons(), 0) << "the groups must overflow the narrow row";
    TovRibbonGroupsDockControlViewInfo* row = dock->ViewInfo();
    ASSERT_EQ(row->ScrollPosition(), 0);
    auto* edit = dynamic_cast<TovRibbonGroupBarControl*>(demo->Group("Edit")->ToolBar()->GetControl());
    ASSERT_NE(edit, nullptr);

    // A finger on the Edit group drags 60 pixels to the left: the row follows it.
    const TPoint from = Centre(edit->Handle());
    Drag(from, TPoint{from.x - 60, from.y});
    EXPECT_EQ(row->ScrollPosition(), -60) << "the groups row moves with the finger";
    EXPECT_EQ(olva::win::OpenGestureRecords(), 0);
    // Back to the right, further than the row goes: it stops at its start.
    const TPoint back = Centre(edit->Handle());
    Drag(back, TPoint{back.x + 120, back.y});
    EXPECT_EQ(row->ScrollPosition(), 0);

    // A tap on a command runs it.
    int clicks = 0;
    TovBarItem* undo = demo->Group("Edit")->ToolBar()->ItemLinks()->Items(0)->Item();
    undo->SetOnClick(TNotifyEvent([&clicks](TObject*) { ++clicks; }));
    TovBarItemControl* control = demo->Group("Edit")->ToolBar()->ItemLinks()->Items(0)->Control();
    const TRect bounds = control->GetBoundsRect();
    const TPoint centre = edit->ClientToScreenPoint(
        TPoint{(bounds.left + bounds.right) / 2, bounds.top + (bounds.bottom - bounds.top) / 3});
    Tap(centre);
    undo->SetOnClick(TNotifyEvent());
    EXPECT_EQ(clicks, 1) << "a tap is a click";
    EXPECT_EQ(row->ScrollPosition(), 0) << "a tap pans nothing";
}

TEST_F(RibbonTouchTest, AFingerScrollsTheDropDownGalleryAndItGoesOnAfterTheFingerLeft) {
    MakeDemo(1000, true);
    TovRibbonGalleryItem* fades = ribbon_demo::GalleryDemoFades(*demo);
    ASSERT_NE(fades, nullptr);
    fades->GalleryOptions()->SetRowCount(2);
    TovRibbonGalleryControl* control = nullptr;
    for (int i = 0; i < fades->LinkCount() && control == nullptr; ++i)
        if (auto* c = dynamic_cast<TovRibbonGalleryControl*>(fades->Links(i)->Control()))
            if (c->IsOnToolbarBar()) control = c;
    ASSERT_NE(control, nullptr);

    // A tap on the drop-down button opens the window.
    const TRect button = control->ScrollBar()->DropDownButtonBounds();
    POINT p{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ::ClientToScreen(control->ScrollBar()->Handle(), &p);
    Tap(TPoint{p.x, p.y});
    auto window = [&] {
        return dynamic_cast<TovRibbonDropDownGalleryControl*>(fades->ItemLinks()->BarControl());
    };
    ASSERT_TRUE(real_window::Until([&] { return window() != nullptr && window()->IsVisible(); }))
        << "a tap on the drop-down button opens the gallery";
    TovRibbonGalleryControl* inside = window()->GetGalleryControl();
    ASSERT_NE(inside, nullptr);
    const int most = inside->GetMaxScrollPosition();
    ASSERT_GT(most, 80) << "the gallery must have more rows than it shows";
    ASSERT_EQ(inside->ScrollBar()->Position(), 0);

    // The finger drags the cells 50 pixels up: the gallery shows what lies below, and a little more once
    // the finger has left.
    const TRect content = inside->GalleryViewInfo()->GetContentRect();
    const TPoint from = window()->ClientToScreenPoint(
        TPoint{(content.left + content.right) / 2, content.top + (content.bottom - content.top) * 3 / 4});
    Drag(from, TPoint{from.x, from.y - 50});
    ASSERT_TRUE(window() != nullptr && window()->IsVisible()) << "a drag chooses nothing";
    EXPECT_EQ(fades->SelectedGroupItem(), nullptr);
    const int scrolled = inside->ScrollBar()->Position();
    EXPECT_GT(scrolled, 50) << "the drag and its inertia scroll the gallery down";
    EXPECT_LE(scrolled, most);

    // Dragged down beyond its top, it stops there.
    Drag(from, TPoint{from.x, from.y + 150});
    EXPECT_EQ(inside->ScrollBar()->Position(), 0);
    EXPECT_EQ(olva::win::OpenGestureRecords(), 0);
}

} // namespace
