// Bar control metrics, the menu layout, the drop position and the painting pipeline; and the picture of a
// menu window with a hot item on the headless screen (build/test-output/bars/).
#include "BarWindowTestSupport.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/painting/BarFlatPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

#include <cmath>

using namespace bars_test;

namespace {

// A painter whose default text size a test chooses.
class TextSizePainter : public TovBarPainter {
public:
    // The canvas is ignored, so the metrics depend on the chosen number and not on the fonts of
    // the machine.
    int DefaultTextExtent(TuiCanvas*) override { return TextSize; }
    int TextSize = 19;
};

// A menu window whose items may be clipped at its bottom.
class ClippingMenu : public TWindowedMenu {
public:
    using TWindowedMenu::TWindowedMenu;
    // The answer is the same for any rectangle, so the layout alone decides which item the
    // question matters for.
    bool IsItemClipped(const TRect&) const override { return Clip; }
    bool IsVerticalLayout() const override { return true; }
    // Records which controls the pipeline draws and marks their places grey.
    void DrawItemControl(TovBarItemControl* AControl, TuiCanvas* ACanvas, const TRect& R) override {
        // The control is noted before the branch, so the list is complete whether the place is
        // filled or really painted.
        Drawn.push_back(AControl);
        if (Record) {
            // A flat fill gives each drawn item a known colour, which the painter's own look would
            // not.
            FillRect(ACanvas->Handle(), &R, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            return;
        }
        TWindowedMenu::DrawItemControl(AControl, ACanvas, R);
    }
    std::vector<TovBarItemControl*> Drawn;
    bool Record = false;
    // The base menu layout from the top of the client, links' rectangles from their controls' heights.
    void LayOut() {
        // The order runs from the area for the items, through the links' rectangles, to the view
        // info, whose entries the tests compare with those rectangles.
        CalcItemsRect();
        CalcItemControlsPositions(iptMenu, 0);
        RecalcViewInfo();
    }
    bool Clip = false;
};

} // namespace

TEST_F(BarWindowTest, MetricsFollowTheTextSize) {
    // The ratio is the text size over 19 but never under 1, so 12 still gives 1.0. The arrow
    // heights fit four times the ratio cut down to an even number: 24 gives 5.05 and so 4, 30
    // gives 6.3 and so 6, 40 gives 8.4 and so 8.
    struct {
        int TextSize;
        double Ratio;
        int ArrowHeight;
    } cases[] = {{12, 1.0, 4}, {19, 1.0, 4}, {24, 24.0 / 19, 4}, {30, 30.0 / 19, 6}, {40, 40.0 / 19, 8}};
    // The painter is declared before the menu that uses it, so it is destroyed after the menu.
    TextSizePainter sized;
    TWindowedMenu menu(manager);
    menu.SetPainter(&sized);
    for (const auto& c : cases) {
        sized.TextSize = c.TextSize;
        // Changing the painter's answer does not reach the menu by itself; the metrics are worked
        // out anew for each size.
        menu.CalcMetrics();
        EXPECT_DOUBLE_EQ(c.Ratio, menu.GetRatio()) << c.TextSize;
        EXPECT_EQ(c.ArrowHeight, menu.GetMenuArrowHeight()) << c.TextSize;
    }
    EXPECT_GT(menu.GetComboArrowWidth(), 0);
}

TEST_F(BarWindowTest, TheMenuLayoutStopsAtTheBottomAndClipsOnlyWhenAsked) {
    for (const bool clip : {false, true}) {
        ClippingMenu menu(manager);
        menu.SetPainter(painter.get());
        for (const char* caption : {"One", "Two", "Three", "Four"})
            menu.Add(Button(caption));
        // The height is asked from a real control because it depends on font and painter. It is
        // needed before the bounds, which are built from it.
        const int height = menu.ItemLinks()->VisibleItems(0)->Control()->GetRealHeight();
        menu.Clip = clip;
        // Room for one and a half items.
        menu.SetBounds(TRect{0, 0, 150, height + height / 2});
        // With a height of 20 the client ends at 30. The first item takes 0 to 20, the second
        // would take 20 to 40 and cross the bottom, and the third would start at 40, wholly
        // outside.
        menu.LayOut();
        const TRect first = menu.ItemLinks()->VisibleItems(0)->ItemRect;
        const TRect second = menu.ItemLinks()->VisibleItems(1)->ItemRect;
        const TRect third = menu.ItemLinks()->VisibleItems(2)->ItemRect;
        EXPECT_EQ(0, first.top);
        EXPECT_EQ(height, first.bottom);
        EXPECT_EQ(150, first.right);
        if (clip) {
            EXPECT_EQ(height, second.top);
            // Clipping happens when painting; the rectangle itself is not shortened to the client.
            EXPECT_EQ(2 * height, second.bottom) << "the clipped item keeps its whole rectangle";
            EXPECT_EQ(2, menu.ViewInfo()->ItemControlCount());
        } else {
            // Without clipping an item that does not fit whole gets an empty rectangle and no
            // entry in the view info.
            EXPECT_TRUE(uiIsRectEmpty(second));
            EXPECT_EQ(1, menu.ViewInfo()->ItemControlCount());
        }
        EXPECT_TRUE(uiIsRectEmpty(third)) << "items after the bottom get nothing";
        EXPECT_EQ(menu.ItemLinks()->VisibleItems(0)->Control(), menu.ItemControlAtPos(TPoint{10, 2}));
        // Three heights down lies below the client and below every rectangle, so nothing may be
        // hit there in either round.
        EXPECT_EQ(nullptr, menu.ItemControlAtPos(TPoint{10, 3 * height}));
    }
}

TEST_F(BarWindowTest, TheDropPositionIsTheNearerHalfOfTheItemUnderThePoint) {
    ClippingMenu menu(manager);
    menu.SetPainter(painter.get());
    for (const char* caption : {"One", "Two", "Three"})
        menu.Add(Button(caption));
    // The height of 300 leaves room for all three items and for empty space under them, which the
    // last check needs.
    menu.SetBounds(TRect{0, 0, 150, 300});
    menu.LayOut();
    const TRect second = menu.ItemLinks()->VisibleItems(1)->ItemRect;
    // Bottom is exclusive, so the two points lie on the second row from each end of the item,
    // clearly in its upper and its lower half.
    struct {
        int Y;
        bool Before;
    } cases[] = {{second.top + 1, true}, {second.bottom - 2, false}};
    for (const auto& c : cases) {
        TovBarItemLink* link = nullptr;
        bool vertical = false, before = false, onSeparator = false;
        menu.CalcDropPosition(TPoint{20, c.Y}, link, vertical, before, onSeparator);
        EXPECT_EQ(menu.ItemLinks()->VisibleItems(1), link);
        EXPECT_EQ(c.Before, before) << c.Y;
        EXPECT_FALSE(onSeparator);
    }
    TovBarItemLink* none = nullptr;
    bool vertical = false, before = false, onSeparator = false;
    // The point is inside the client but under the last item, so the link has to stay null.
    menu.CalcDropPosition(TPoint{20, 290}, none, vertical, before, onSeparator);
    EXPECT_EQ(nullptr, none) << "below the items nothing is found";
}

TEST_F(BarWindowTest, PaintingSkipsAControlOutsideTheViewInfoButNeverCoversIt) {
    ClippingMenu menu(manager);
    menu.SetPainter(painter.get());
    for (const char* caption : {"One", "Two"})
        menu.Add(Button(caption));
    menu.SetBounds(TRect{0, 0, 150, 100});
    menu.LayOut();
    // The rectangle is copied first, so the test still knows the place after the control's entry
    // is gone.
    const TRect second = menu.ItemLinks()->VisibleItems(1)->ItemRect;
    TovBarItemControl* control = menu.ItemLinks()->VisibleItems(1)->Control();
    // Only the view info entry goes. The link keeps its control and its place, which is the state
    // the pipeline has to skip.
    menu.ViewInfo()->DeleteItemControl(menu.ViewInfo()->IndexOfItemControl(control));
    EXPECT_FALSE(menu.CanDrawItemControl(control));

    const TRect first = menu.ItemLinks()->VisibleItems(0)->ItemRect;
    // Fuchsia is used by neither the grey item fill nor the black fill below, so a pixel that
    // still has it was never touched.
    TPicture picture = Picture(150, 100, clFuchsia);
    menu.Record = true;
    menu.DrawItemControls(picture.Canvas.get());
    EXPECT_EQ(std::vector<TovBarItemControl*>{menu.ItemLinks()->VisibleItems(0)->Control()}, menu.Drawn);
    // What is drawn afterwards reaches neither item's place.
    const RECT all{0, 0, 150, 100};
    // The fill covers the whole picture but works under the clip that drawing the items left
    // behind. The first item stays grey, the second keeps the fuchsia ground, and the rest turns
    // black.
    FillRect(picture.DC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The clip is lifted before the pixels are read, so no reading can depend on it.
    SelectClipRgn(picture.DC(), nullptr);
    EXPECT_EQ(Rgb(clFuchsia), picture.At(second.left + 5, (second.top + second.bottom) / 2))
        << "the skipped control is neither drawn nor covered";
    EXPECT_EQ(Rgb(clGray), picture.At(first.left + 5, first.top + 1));
    EXPECT_EQ(Rgb(clBlack), picture.At(5, 95)) << "below the items the clip is open";
}

TEST_F(BarWindowTest, AMenuWindowWithAHotItemOnTheScreen) {
    // The flat look draws the selection under a menu item.
    painter = std::make_unique<TovBarFlatPainter>();
    // The assignment above freed the previous painter, so the factory gets the new one before a
    // menu is opened.
    paintingFactory.Painter = painter.get();
    TWindowedMenu* menu = OpenMenu(300, 120, {"&New", "&Open...", "&Save", "Save &As...", "E&xit"});
    // The disabled item is there for the picture only; the comparisons below use items 1, 2 and 4.
    ButtonOf(menu, 3)->SetEnabled(false);
    MoveTo(ItemCentre(menu, 1));
    olva::win::PumpMessages();
    ASSERT_TRUE(olva::win::SaveWindowPng(menu->Handle(), OutputPath("barwindow-menu-hot.png")));
    ASSERT_TRUE(olva::win::SaveScreenPng(OutputPath("barwindow-screen.png")));
    const RECT hot = menu->ItemLinks()->VisibleItems(1)->ItemRect;
    const RECT normal = menu->ItemLinks()->VisibleItems(2)->ItemRect;
    const RECT below = menu->ItemLinks()->VisibleItems(4)->ItemRect;
    // The copy is as large as the client area, so the items' rectangles address the same pixels in
    // it.
    TPicture copy = Picture(menu->GetClientRect().right, menu->GetClientRect().bottom);
    // WM_PRINTCLIENT makes the window paint into the device context given in WPARAM, so the
    // colours can be read without going through the screen.
    SendMessage(menu->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(copy.DC()), 0);
    // One column serves all three samples, so a difference can come only from the row.
    const int x = (hot.left + hot.right) / 2 + 20;
    EXPECT_NE(copy.At(x, (hot.top + hot.bottom) / 2), copy.At(x, (normal.top + normal.bottom) / 2))
        << "the hot item stands out";
    // Two ordinary items have to match, otherwise the difference above would say nothing about the
    // hot one.
    EXPECT_EQ(copy.At(x, (normal.top + normal.bottom) / 2), copy.At(x, (below.top + below.bottom) / 2));
    // The screen shows what the window painted.
    auto image = olva::win::WindowImage(menu->Handle());
    ASSERT_NE(nullptr, image);
}

TEST_F(BarWindowTest, ContainerItemsShowTheirLinksInPlaceAndTakeThemBack) {
    auto* list = new TovBarListItem(form);
    list->Items()->SetCommaText("alpha,beta");
    TWindowedMenu menu(manager);
    menu.SetPainter(painter.get());
    menu.Add(Button("Before"));
    // The link is kept to check later that the very same object returns, not a new one for the
    // same item.
    TovBarItemLink* own = menu.ItemLinks()->AddItem(list);
    menu.Add(Button("After"));
    ASSERT_EQ(3, menu.ItemLinks()->Count());
    // The captions are read from the menu at each call, so the one lambda serves before and after
    // each change. Links without an item are left out.
    auto captions = [&menu] {
        std::vector<std::string> result;
        for (int i = 0; i < menu.ItemLinks()->Count(); ++i)
            if (TovBarItem* item = menu.ItemLinks()->Items(i)->Item()) result.push_back(item->Caption());
        return result;
    };

    // The generated entries stand in for the list's own link, which leaves the menu meanwhile.
    menu.ExpandContainerLinks();
    EXPECT_EQ(1, menu.ExpandedContainerCount());
    // Two entries replace one link, so three links become four. Each generated caption starts with
    // its number as accelerator: alpha becomes "&1 alpha".
    EXPECT_EQ((std::vector<std::string>{"Before", "&1 alpha", "&2 beta", "After"}), captions());

    menu.CollapseContainerLinks();
    EXPECT_EQ(0, menu.ExpandedContainerCount());
    EXPECT_EQ((std::vector<std::string>{"Before", list->Caption(), "After"}), captions());
    EXPECT_EQ(own, menu.ItemLinks()->Items(1)) << "the own link is back in its place";

    // A menu's window makes its item controls with the containers expanded, and takes them back with them.
    menu.HandleNeeded();
    EXPECT_EQ(1, menu.ExpandedContainerCount());
    EXPECT_EQ(4, menu.ItemLinks()->Count());
    EXPECT_NE(nullptr, menu.ItemLinks()->Items(1)->Control());
    // Dropping the controls also collapses the containers, so a later creation starts from the
    // menu's own links.
    menu.DestroyControls();
    EXPECT_EQ(0, menu.ExpandedContainerCount());
    EXPECT_EQ(3, menu.ItemLinks()->Count());

    // While the bars are customized every link is edited as itself.
    manager->SetIsCustomizing(true);
    // The mode is set before the controls are made, because their creation is what expands the
    // containers.
    menu.CreateControls();
    EXPECT_EQ(0, menu.ExpandedContainerCount());
    EXPECT_EQ(3, menu.ItemLinks()->Count());
    menu.DestroyControls();
    manager->SetIsCustomizing(false);
}

TEST_F(BarWindowTest, AContainerThatGoesWhileExpandedTakesItsLinksWithIt) {
    auto* list = new TovBarListItem(form);
    list->Items()->SetCommaText("alpha,beta");
    TWindowedMenu menu(manager);
    menu.SetPainter(painter.get());
    menu.Add(Button("Before"));
    menu.ItemLinks()->AddItem(list);
    menu.ExpandContainerLinks();
    // The list dies while its two entries stand in the menu. They have to go along with its own
    // link, and the collapse that follows must cope with a container that is no longer there,
    // leaving just "Before".
    delete list;
    menu.CollapseContainerLinks();
    ASSERT_EQ(1, menu.ItemLinks()->Count());
    EXPECT_EQ("Before", menu.ItemLinks()->Items(0)->Item()->Caption());
}

namespace {

class OwnedMenu : public TWindowedMenu {
public:
    using TWindowedMenu::TWindowedMenu;
    TRect GetOwnerBounds() const override { return Owner; }
    TRect Owner{0, 0, 0, 0};
};

} // namespace

TEST_F(BarWindowTest, TheOwnerEdgeIsTheStripWhereTheBarMeetsItsOwner) {
    // The strip is the stretch shared with the owner, less one pixel at each end. In the first
    // case the owner spans 120 to 160, so the strip runs from 121 to 159 on the screen, or 21 to
    // 59 from the bar's left edge at 100. It is the bar's row 0 in the window and row 99 when
    // moved one pixel outwards.
    struct {
        const char* Where;
        TRect Owner;
        TRect Edge;       // window coordinates
        TRect EdgeScreen; // one pixel outwards, screen coordinates
    } cases[] = {
        // The bar is at (100, 100)-(200, 180).
        {"below its owner", {120, 80, 160, 100}, {21, 0, 59, 1}, {121, 99, 159, 100}},
        {"above its owner", {90, 180, 150, 200}, {1, 79, 49, 80}, {101, 180, 149, 181}},
        {"right of its owner", {60, 110, 100, 130}, {0, 11, 1, 29}, {99, 111, 100, 129}},
        {"left of its owner", {200, 100, 230, 200}, {99, 1, 100, 79}, {200, 101, 201, 179}},
        {"apart from its owner", {300, 300, 320, 320}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    OwnedMenu menu(manager);
    menu.SetBounds(TRect{100, 100, 200, 180});
    for (const auto& c : cases) {
        menu.Owner = c.Owner;
        // The expected adjacency is derived from the expected strip: an empty one means that the
        // bar and its owner do not touch.
        EXPECT_EQ(!uiIsRectEmpty(c.Edge), menu.IsAdjacentToOwner()) << c.Where;
        // The argument picks the form of the strip: false for the bar's own edge in window
        // coordinates, true for the neighbouring pixels on the screen.
        const TRect edge = menu.CalcOwnerEdgeRect(false);
        const TRect screen = menu.CalcOwnerEdgeRect(true);
        EXPECT_TRUE(edge.left == c.Edge.left && edge.top == c.Edge.top && edge.right == c.Edge.right &&
                    edge.bottom == c.Edge.bottom)
            << c.Where << ": " << edge.left << "," << edge.top << "," << edge.right << "," << edge.bottom;
        EXPECT_TRUE(screen.left == c.EdgeScreen.left && screen.top == c.EdgeScreen.top &&
                    screen.right == c.EdgeScreen.right && screen.bottom == c.EdgeScreen.bottom)
            << c.Where << ": " << screen.left << "," << screen.top << "," << screen.right << ","
            << screen.bottom;
    }
}
