// The drop-down window: the ribbon gallery's drop-down button opens it over the in-ribbon gallery with
// every group under its header and the gallery's links below; choosing an item selects it, closes the
// window and scrolls the in-ribbon gallery to it; the wheel scrolls; the grip sizes the window, never below
// its minimum.
#include "GalleryControlSupport.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/support/TestPaths.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/gallery/DropDownGallery.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"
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

// Fixture for one gallery placed on the ribbon and the drop-down it opens. A test calls Build
// first, then Open, which goes through the real mouse path, and looks at the result through
// Window. The mouse helpers take screen coordinates, so the two point methods convert before they
// return.
class GalleryDropDownTest : public GalleryControlTest {
protected:
    // Both stay null until Build has run, and the other helpers dereference them unchecked.
    TovRibbonGalleryItem* gallery = nullptr;
    TovBarItemLink* link = nullptr;

    // Makes AGroups groups of AItems items in 4 columns; the defaults give 3 groups of 8, two rows
    // each. The column count is set before Place, so the first layout at width 1000 already uses
    // it. Without ALinks the gallery has no links of its own.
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
    // The bounds are relative to the scroll bar's window, so the centre is converted to screen
    // coordinates with that window's handle.
    TPoint DropDownButton() {
        TovRibbonGalleryScrollBar* bar = Control(link)->ScrollBar();
        const TRect r = bar->DropDownButtonBounds();
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(bar->Handle(), &p);
        return TPoint{p.x, p.y};
    }
    // Looks the window up afresh on each call, and gives null once the gallery's links have no
    // drop-down. It knows the gallery's own links alone: a window opened over the links of an
    // attached component has to be sought there.
    TovRibbonDropDownGalleryControl* Window() {
        return dynamic_cast<TovRibbonDropDownGalleryControl*>(gallery->ItemLinks()->BarControl());
    }
    // Gives the cell's centre on the screen, or {-1, -1} when the view has no cell for the item.
    // Window() must not be null here.
    TPoint WindowCellCentre(TovRibbonGalleryGroupItem* AItem) {
        TovRibbonGalleryControl* control = Window()->GetGalleryControl();
        TovRibbonGalleryGroupItemViewInfo* cell = control->GalleryViewInfo()->GetGroupItemViewInfo(AItem);
        if (cell == nullptr) return TPoint{-1, -1};
        const TRect& r = cell->Bounds();
        return Window()->ClientToScreenPoint(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // Moves, presses and releases on the button as a user would, so the hit test and button
    // handling of the scroll bar are covered too, which a direct DropDown call would skip.
    void Open() {
        const TPoint p = DropDownButton();
        MouseTo(p);
        Press(p);
        Release(p);
    }
    // Messages are processed first so that the window is painted when the screen is captured. The
    // result of the save is dropped: a picture that cannot be written does not fail the test.
    void SaveScreen(const std::string& AName) {
        Application()->ProcessMessages();
        const std::filesystem::path folder =
            std::filesystem::path(OlvaTestOutputPath()) / "ribbon" / "gallery" / "dropdown";
        std::filesystem::create_directories(folder);
        olva::win::SaveScreenPng((folder / (AName + ".png")).string());
    }
    // Both indices count from 0, so Item(2, 5) is the sixth item of the third group.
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

    // Closed, the gallery is no longer dropped down and opens again at once, in a window of its own.
    TWeakLink<TCustomovBarControl> first(window);
    // The old window is held through a weak link because it may be freed from here on; the plain
    // pointer must not be used after this call.
    window->CloseUp(bcrOther);
    EXPECT_FALSE(Control(link)->IsDroppedDown());
    Control(link)->DropDown(false);
    ASSERT_NE(nullptr, Window());
    EXPECT_NE(first.Get(), Window()) << "each opening has its window";
    EXPECT_TRUE(Window()->IsVisible());
    Application()->ProcessMessages();
    EXPECT_FALSE(first) << "the closed window is freed once its close-up is over";
}

// Changes both things a window could hand on, its scroll position and its size, then closes it and
// compares the next one with the measurements taken at the start.
TEST_F(GalleryDropDownTest, AClosedWindowIsFreedAndTheNextOpeningStartsAtTheTopInItsNaturalSize) {
    // 12 items in 4 columns make 3 rows a group, 18 rows in all, against the 4 rows set below, so
    // there is enough to scroll.
    Build(6, 12);
    gallery->GalleryOptions()->SetRowCount(4);
    Open();
    TovRibbonDropDownGalleryControl* window = Window();
    ASSERT_NE(nullptr, window);
    TWeakLink<TCustomovBarControl> first(window);
    RECT natural{};
    ::GetWindowRect(window->Handle(), &natural);
    // The user scrolls with the wheel and makes the window taller with the grip.
    RECT r = natural;
    const TPoint inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // In the message that follows, the high word of wParam carries the wheel delta, negative for
    // scrolling down, and lParam carries the pointer in screen coordinates.
    MouseTo(inside);
    ::SendMessage(window->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(-WHEEL_DELTA) << 16,
                  MAKELPARAM(inside.x, inside.y));
    ASSERT_GT(window->GetGalleryControl()->ScrollBar()->Position(), 0);
    // Right and bottom lie just outside the window, so 3 pixels back from both is a point inside
    // the corner grip.
    const TPoint corner{r.right - 3, r.bottom - 3};
    MouseTo(corner);
    Press(corner);
    MouseTo(TPoint{corner.x + 40, corner.y + 60});
    Release(TPoint{corner.x + 40, corner.y + 60});
    RECT grown{};
    ::GetWindowRect(window->Handle(), &grown);
    // Proves that the drag took effect: 60 pixels down moved the bottom edge by 60. Without this,
    // the size comparison at the end could pass with nothing having changed.
    ASSERT_EQ(natural.bottom + 60, grown.bottom);

    // Escape closes it; once the key is handled the window is gone.
    olva::win::InjectKey(VK_ESCAPE, true);
    olva::win::InjectKey(VK_ESCAPE, false);
    // A key the bars take ends a pump; the loop goes on with the next.
    for (int i = 0; i < 3 && first; ++i)
        Application()->ProcessMessages();
    EXPECT_FALSE(Control(link)->IsDroppedDown());
    EXPECT_FALSE(first) << "the closed window was not freed";

    // The same button is pressed again with nothing reset by the test, so position 0 and the first
    // size have to come from the new window itself.
    Open();
    ASSERT_NE(nullptr, Window());
    EXPECT_EQ(0, Window()->GetGalleryControl()->ScrollBar()->Position())
        << "the scroll position carried over";
    RECT again{};
    ::GetWindowRect(Window()->Handle(), &again);
    EXPECT_EQ(natural.bottom - natural.top, again.bottom - again.top)
        << "the size set with the grip carried over";
    EXPECT_EQ(natural.right - natural.left, again.right - again.left);
}

TEST_F(GalleryDropDownTest, ChoosingAnItemSelectsItClosesAndScrollsTheRibbonRowsToIt) {
    Build();
    Open();
    ASSERT_NE(nullptr, Window());
    // Index 5 in 4 columns is the second cell of the second row in the last group, away from the
    // top rows where the ribbon gallery starts.
    TovRibbonGalleryGroupItem* chosen = Item(2, 5);
    const TPoint at = WindowCellCentre(chosen);
    ASSERT_NE(-1, at.x) << "the cell is laid out in the window";
    MouseTo(at);
    EXPECT_EQ(chosen, Window()->GetGalleryControl()->GalleryViewInfo()->HotGroupItem());
    SaveScreen("hot-in-window");
    Press(at);
    Release(at);
    EXPECT_EQ(chosen, gallery->SelectedGroupItem());
    // Window() is asked again instead of keeping a pointer, since the window may be gone after the
    // release.
    EXPECT_EQ(nullptr, Window()) << "the window closed and went";
    TovInRibbonGalleryControlViewInfo* ribbonView = RibbonView(link);
    // "C6" is the third group's sixth item, the one chosen above; finding it among the cells shows
    // that the ribbon rows have moved to it.
    EXPECT_NE(std::string::npos, Cells(ribbonView).find("C6")) << Cells(ribbonView);
    SaveRibbon("after-choosing");
}

TEST_F(GalleryDropDownTest, TheGripBandFollowsTheItemHeightAndTheResizingKind) {
    Build();
    Open();
    TovRibbonDropDownGalleryControl* window = Window();
    ASSERT_NE(nullptr, window);
    // The item height depends on the font, so it is measured and the expected bands are worked out
    // from it rather than fixed.
    const int a = window->GetPainter()->GalleryGetItemHeight(16, window->GetFont());
    struct TCase {
        TovRibbonGallerySubmenuResizing Resizing;
        int Expected;
    };
    // Integer division drops the remainder. With a = 22, height alone gives (132 + 100) / 29 = 8,
    // and width and height give (198 + 121) / 29 = 11.
    for (const TCase& c : {TCase{gsrNone, 0}, TCase{gsrHeight, (6 * a + 100) / 29},
                           TCase{gsrWidthAndHeight, (9 * a + 121) / 29}}) {
        // The option changes while the window is open, so the band height has to be worked out
        // from the current value.
        gallery->GalleryOptions()->SetSubmenuResizing(c.Resizing);
        EXPECT_EQ(c.Expected, window->GetSizeGripBandHeight()) << "resizing " << int(c.Resizing);
    }
    // The loop ended with gsrWidthAndHeight, so this is the band for both directions. It is
    // checked where the font gives exactly 22 and skipped elsewhere.
    if (a == 22) {
        EXPECT_EQ(11, window->GetSizeGripBandHeight()) << "an item height of 22 gives 11";
    }
}

TEST_F(GalleryDropDownTest, TheGripSizesTheWindowNeverBelowItsMinimum) {
    Build();
    Open();
    TovRibbonDropDownGalleryControl* window = Window();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->IsSizeGripAtBottom()) << "opened downward";
    RECT r{};
    ::GetWindowRect(window->Handle(), &r);
    // The bottom-right corner is the grip of both directions; the top-left corner is not.
    EXPECT_TRUE(window->IsSizeGripArea(TPoint{r.right - r.left - 2, r.bottom - r.top - 2}));
    // The points are relative to the window. Bottom left and top right each lie on one of the two
    // sizing edges, and that is not enough for the corner grip.
    EXPECT_FALSE(window->IsSizeGripArea(TPoint{2, r.bottom - r.top - 2}));
    EXPECT_FALSE(window->IsSizeGripArea(TPoint{r.right - r.left - 2, 2}));

    const TPoint corner{r.right - 3, r.bottom - 3};
    MouseTo(corner);
    Press(corner);
    // The mode is 4 while this corner is dragged and returns to 0 on release, checked at the end.
    EXPECT_EQ(4, window->SizingMode());
    MouseTo(TPoint{corner.x + 60, corner.y + 90});
    RECT grown{};
    ::GetWindowRect(window->Handle(), &grown);
    // The edge moves by as much as the pointer does and does not jump to it: the pointer ends at
    // r.right + 57, since it took hold 3 pixels inside, and the edge at r.right + 60.
    EXPECT_EQ(r.right + 60, grown.right);
    EXPECT_EQ(r.bottom + 90, grown.bottom);
    EXPECT_EQ(r.top, grown.top);
    SaveScreen("enlarged");
    // Far up and left: the window stops at its minimum.
    MouseTo(TPoint{r.left + 5, r.top + 5});
    RECT shrunk{};
    ::GetWindowRect(window->Handle(), &shrunk);
    // Keeping the same 3 pixel hold, the pointer asks for a window of about 8 by 8 pixels, so both
    // sides must stop at the minimum.
    const TSize minimum = window->GetMinSize();
    EXPECT_EQ(minimum.cx, shrunk.right - shrunk.left);
    EXPECT_EQ(minimum.cy, shrunk.bottom - shrunk.top);
    Release(TPoint{r.left + 5, r.top + 5});
    EXPECT_EQ(0, window->SizingMode());
    // The release ends the sizing and nothing else; the window must stay open.
    EXPECT_TRUE(window->IsVisible());
}

// Sends the wheel messages straight to the window and compares the scroll bar with the layout,
// which have to move together.
TEST_F(GalleryDropDownTest, TheWheelScrollsThreeAverageRows) {
    Build(6, 12);
    gallery->GalleryOptions()->SetRowCount(4);
    Open();
    TovRibbonDropDownGalleryControl* window = Window();
    ASSERT_NE(nullptr, window);
    TovRibbonGalleryControl* control = window->GetGalleryControl();
    const int step = GetGalleryMouseWheelStep(control);
    // A view info made by the test for the first group, to ask for its row height. As the groups
    // are alike, their average row equals this one and the step is three times it.
    TovRibbonGalleryGroupViewInfo row(control->GalleryViewInfo(), gallery->GalleryGroups()->Items(0));
    EXPECT_EQ(3 * row.GetRowHeight(), step) << "all groups' rows are alike here";
    // The range must exceed one step, or the first notch would be cut short at the end and the
    // position below would not equal the step.
    ASSERT_GT(control->GetMaxScrollPosition(), step);
    ::SendMessage(window->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(-120) << 16, 0);
    EXPECT_EQ(step, control->ScrollBar()->Position());
    EXPECT_EQ(step, control->GalleryViewInfo()->LayoutOffset());
    SaveScreen("scrolled");
    ::SendMessage(window->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
    ::SendMessage(window->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
    // Two notches up after one down would lead to minus one step; the position has to stop at 0.
    EXPECT_EQ(0, control->ScrollBar()->Position()) << "never above the top";
}

TEST_F(GalleryDropDownTest, OpenedUpwardTheGripIsOnTop) {
    Build(6, 12);
    // The form low on the screen: the drop-down has no room below.
    form->SetBounds(0, 860, 1000, 300);
    Application()->ProcessMessages();
    LayOut(1000);
    // Set a second time so that the form stands at 860 when the drop-down opens, whatever the
    // layout did to its bounds.
    form->SetBounds(0, 860, 1000, 300);
    Application()->ProcessMessages();
    Open();
    TovRibbonDropDownGalleryControl* window = Window();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->IsVisible());
    EXPECT_FALSE(window->IsSizeGripAtBottom());
    RECT r{};
    ::GetWindowRect(window->Handle(), &r);
    // Opened upward, the window grows at its top edge, so the corner that counts is now top right,
    // 1 pixel below the edge.
    EXPECT_TRUE(window->IsSizeGripArea(TPoint{r.right - r.left - 2, 1}));
    SaveScreen("opened-upward");
}

TEST_F(GalleryDropDownTest, WithoutResizingNoGripAndTheScrollBarOnlyWhenNeeded) {
    // One group of 8 items in 4 columns is two rows, little enough to fit without scrolling.
    Build(1, 8);
    gallery->GalleryOptions()->SetSubmenuResizing(gsrNone);
    Open();
    TovRibbonDropDownGalleryControl* window = Window();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0, window->GetSizeGripBandHeight());
    EXPECT_FALSE(window->GetGalleryControl()->IsScrollBarShown()) << "everything fits";
    window->CloseUp(bcrOther);
    gallery->GalleryOptions()->SetSubmenuResizing(gsrHeight);
    Open();
    // The first window was closed, so the pointer has to be fetched again before it is used.
    window = Window();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->GetGalleryControl()->IsScrollBarShown())
        << "shown, disabled, when the height may change";
    EXPECT_FALSE(window->GetGalleryControl()->ScrollBar()->Enabled());

    // Taller than its content, the window has a negative room to scroll: a scroll request stays at the top.
    RECT r{};
    ::GetWindowRect(window->Handle(), &r);
    // Sizes the window by direct calls instead of the mouse. The pointer goes from 2 pixels above
    // the bottom edge to 100 below it, 102 in all, while x stays the same.
    window->BeginSizing(15, TPoint{r.left + 10, r.bottom - 2});
    window->DoSizing(TPoint{r.left + 10, r.bottom + 100});
    window->EndSizing();
    TovRibbonGalleryControl* control = window->GetGalleryControl();
    ASSERT_LT(control->GetMaxScrollPosition(), 0);
    int position = 40;
    // The handler takes the position by reference and corrects it. The lower limit has to win:
    // with a range of, say, -100, cutting 40 down to the maximum and stopping there would leave
    // -100 instead of 0.
    control->ScrollBar()->OnScroll(control->ScrollBar(), scPosition, position);
    EXPECT_EQ(0, position);
    EXPECT_EQ(0, control->GalleryViewInfo()->LayoutOffset());
}

TEST_F(GalleryDropDownTest, ADropDownGalleryComponentShowsItsGalleryOnlyOnItsOwnBarManager) {
    Build(2, 6, false);
    auto* component = new TovRibbonDropDownGallery(form);
    component->SetRibbon(ribbon);
    component->SetGalleryItem(gallery);
    ASSERT_TRUE(component->IsGalleryItemValid());
    // The caller owns the control that is returned, so a unique_ptr frees it at the end of the
    // test.
    std::unique_ptr<TovBarSubMenuControl> own(component->CreateSubMenuControl());
    auto* window = dynamic_cast<TovRibbonDropDownGalleryControl*>(own.get());
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(gallery, window->GalleryItem());

    // A gallery of another bar manager: a plain ribbon popup menu.
    TForm* other = TCustomForm::New<TForm>(nullptr);
    // The manager and the foreign gallery are owned by the second form, so deleting that form
    // frees both.
    auto* otherManager = new TovBarManager(other);
    auto* foreign = new TovRibbonGalleryItem(other);
    otherManager->AddItem(foreign);
    component->SetGalleryItem(foreign);
    EXPECT_FALSE(component->IsGalleryItemValid());
    std::unique_ptr<TovBarSubMenuControl> plain(component->CreateSubMenuControl());
    EXPECT_EQ(nullptr, dynamic_cast<TovRibbonDropDownGalleryControl*>(plain.get()));
    EXPECT_NE(nullptr, dynamic_cast<TovRibbonPopupMenuControl*>(plain.get()));
    // The component still refers to the foreign gallery at this point, so it has to drop the
    // pointer when the item is destroyed.
    delete other;
    EXPECT_EQ(nullptr, component->GalleryItem()) << "the freed item is forgotten";
}

// The gallery is built without links, so whatever the window lists must come from the component.
TEST_F(GalleryDropDownTest, AnAttachedDropDownGalleryLendsItsLinks) {
    Build(2, 6, false);
    auto* component = new TovRibbonDropDownGallery(form);
    component->SetRibbon(ribbon);
    component->SetGalleryItem(gallery);
    auto* extra = new TovBarButton(form);
    extra->SetName("FromTheComponent");
    manager->AddItem(extra);
    extra->SetCaption("From the component");
    component->ItemLinks()->AddItem(extra);
    gallery->SetDropDownGallery(component);
    Open();
    // The window is looked up through the component's links, because those are the ones it shows;
    // the gallery's own links have no part in it.
    auto* window = dynamic_cast<TovRibbonDropDownGalleryControl*>(component->ItemLinks()->BarControl());
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(component->ItemLinks(), window->ItemLinks());
    EXPECT_EQ(gallery, window->GalleryItem());
    // The ribbon control must know that it is dropped down even though the window hangs on the
    // links of another object.
    EXPECT_TRUE(Control(link)->IsDroppedDown());
    SaveScreen("attached-links");
}

} // namespace
} // namespace gallery_test
