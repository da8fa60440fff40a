/*
 * Drives a control's scroll bars from content size to visible bars, and from mouse, wheel and pan
 * input back to a scroll position. A test control reports its range and page whenever the bars are
 * updated, and its Scroll override moves the position and updates the bars in turn. The fixture
 * sets up a fake painter, then a form with this control at 200 by 150, and pumps messages so that
 * posted work is done before anything is checked. A second control carries a painted bar model
 * without a window, whose mouse input goes through the scroll bars manager. Overridden system
 * metrics outlive a test unless it resets them.
 */
#include "FakePainter.h"
#include "GraphicsTestSupport.h"
#include "UiCoreTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Mouse.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/base/SystemInfo.h"
#include "ui/core/controls/BaseControl.h"
#include "ui/core/controls/ControlScrollBars.h"
#include "ui/core/controls/ScrollBarViewInfo.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ui_core_test;
using olva::win::InjectMouse;
using olva::win::MouseAction;

namespace {

// A control showing a content of a given size, scrolled by the pixel through its bars.
class TContentControl : public TuiControl {
public:
    using TuiControl::TuiControl;
    // Both the size and the position are in pixels. The initial empty content gives a maximum of
    // -1, below the minimum of 0, so it calls for no bars.
    TSize content{0, 0};
    TPoint pos{0, 0};
    bool pageLinked = false;
    std::vector<std::string> scrolls;
    void InitScrollBarsParameters() override {
        // The page is the client size at this moment, so it shrinks when the other bar takes its
        // strip. The maximum is inclusive: content of 400 has positions 0 to 399.
        const TRect client = GetClientBounds();
        SetScrollBarInfo(sbHorizontal, 0, content.cx - 1, 1, client.right - client.left, pos.x, true, true);
        SetScrollBarInfo(sbVertical, 0, content.cy - 1, 1, client.bottom - client.top, pos.y, true, true);
    }
    bool IsScrollBarPageLinked(TScrollBarKind) override { return pageLinked; }
    // For the line codes the new position is worked out here from the current one; for other codes
    // the incoming APos is used. The result is held at 0 from below, and p refers into pos, so
    // storing it scrolls the content. An entry such as v1:3 reads as the vertical bar, scroll code
    // 1, new position 3.
    void Scroll(TScrollBarKind AKind, TScrollCode ACode, int& APos) override {
        int& p = AKind == sbHorizontal ? pos.x : pos.y;
        if (ACode == scLineUp) APos = p - 1;
        if (ACode == scLineDown) APos = p + 1;
        p = std::max(0, APos);
        scrolls.push_back(std::string(AKind == sbHorizontal ? "h" : "v") + std::to_string(ACode) + ":" +
                          std::to_string(p));
        // Passes the new position on to the bars; without it they would go on showing the old one.
        UpdateScrollBars();
    }
    void DoPaint() override {
        TuiControl::DoPaint();
        GetCanvas()->FillRect(GetClientBounds(), clWhite);
        // The square is fixed at 20 to 60 in the content, so at position 10, 10 it appears at 10
        // to 50.
        GetCanvas()->FillRect(TRect{20 - pos.x, 20 - pos.y, 60 - pos.x, 60 - pos.y}, clRed);
    }
};

class ControlScrollBarsTest : public UiCoreTest {
protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        registry = std::make_unique<TFakePaintersRegistry>();
        // The painter has to be listed before the refresh below, or the look and feel could not
        // pick it up.
        registry->painters = {&ultraFlat};
        RootLookAndFeel()->Refresh();
        form = TForm::CreateNew(nullptr);
        form->SetBounds(100, 100, 400, 300);
        control = new TContentControl(form);
        control->SetBounds(10, 10, 200, 150);
        control->SetParent(form);
        form->Show();
        Pump();
    }
    void TearDown() override {
        // The form goes first and takes the control it owns with it, while the registry and its
        // painter still exist.
        form->Free();
        // The registry holds a pointer to ultraFlat, which is declared after it and would be
        // destroyed before it, so it is released here and not left to the fixture's destructor.
        registry.reset();
        UiCoreTest::TearDown();
    }
    void SetContent(int W, int H) {
        control->content = TSize{W, H};
        control->UpdateScrollBars();
        Pump();
    }
    bool HVisible() { return control->GetScrollBar(sbHorizontal)->GetVisible(); }
    bool VVisible() { return control->GetScrollBar(sbVertical)->GetVisible(); }

    std::unique_ptr<TFakePaintersRegistry> registry;
    TFakePainter ultraFlat{"UltraFlat", lfsUltraFlat};
    TForm* form = nullptr;
    TContentControl* control = nullptr;
};

TEST_F(ControlScrollBarsTest, DataRecordsTable) {
    struct Case {
        TScrollStyle style;
        int min, max, page, pos;
        bool allowHide;
        bool valid, visible, enabled;
    };
    const Case cases[] = {
        {ssBoth, 0, 99, 10, 0, true, true, true, true},
        {ssBoth, 0, 99, 100, 0, true, false, false, false},    // the page covers the range: hidden
        {ssBoth, 0, 99, 100, 0, false, false, true, false},    // ... or shown disabled
        {ssBoth, 10, 5, 1, 10, true, false, false, false},     // max below min
        {ssBoth, 10, 50, 1, 3, false, false, true, false},     // position below min
        {ssVertical, 0, 999, 10, 0, true, true, false, false}, // the horizontal bar is not allowed
    };
    for (const Case& c : cases) {
        control->SetScrollBars(c.style);
        // A reference to the bar's own record, so the checks below see what SetScrollBarInfo
        // writes. It is cleared for each row to keep flags from the row before out of the result.
        TuiScrollBarData& data = *control->GetScrollBar(sbHorizontal)->GetData();
        data = TuiScrollBarData{};
        // With a range of 0 to 99 there are 100 positions: a page of 10 leaves something to
        // scroll, a page of 100 does not. Whether such a bar is hidden or shown disabled depends
        // on the last argument.
        control->SetScrollBarInfo(sbHorizontal, c.min, c.max, 1, c.page, c.pos, true, c.allowHide);
        EXPECT_EQ(data.IsValid, c.valid);
        EXPECT_EQ(data.Visible, c.visible);
        EXPECT_EQ(data.Enabled, c.enabled);
        EXPECT_EQ(data.LargeChange, c.page);
    }
}

TEST_F(ControlScrollBarsTest, BarsFollowTheContentAndShrinkTheClientBounds) {
    SetContent(100, 100);
    EXPECT_FALSE(HVisible());
    EXPECT_FALSE(VVisible());
    EXPECT_EQ(control->GetClientBounds(), (TRect{0, 0, 200, 150}));
    SetContent(100, 400);
    EXPECT_FALSE(HVisible());
    EXPECT_TRUE(VVisible());
    // The vertical bar takes 16 pixels, so the client ends at 200 - 16 = 184. With no horizontal
    // bar the height, and so the page, stays at 150.
    EXPECT_EQ(control->GetClientBounds(), (TRect{0, 0, 184, 150}));
    EXPECT_EQ(control->GetScrollBar(sbVertical)->GetBoundsRect(), (TRect{184, 0, 200, 150}));
    EXPECT_EQ(control->GetScrollBar(sbVertical)->GetPageSize(), 150);
    // 190 wide fits beside nothing but not beside the vertical bar: both show, with the grip.
    SetContent(190, 400);
    EXPECT_TRUE(HVisible());
    EXPECT_TRUE(VVisible());
    EXPECT_TRUE(control->IsSizeGripVisible());
    // The grip fills the corner where the two strips cross, 16 by 16 at the lower right.
    EXPECT_EQ(control->GetSizeGripBounds(), (TRect{184, 134, 200, 150}));
    // ssVertical: the horizontal bar never shows.
    control->SetScrollBars(ssVertical);
    SetContent(1000, 400);
    EXPECT_FALSE(HVisible());
    EXPECT_TRUE(VVisible());
}

TEST_F(ControlScrollBarsTest, BarsThatOnlyNeedEachOtherBothHideWhenPageLinked) {
    // Each dimension fits the full client but not the client less the other bar.
    SetContent(195, 145);
    // 195 and 145 fit into 200 by 150 but not into the 184 by 134 that would be left beside two
    // bars. As neither bar is needed to begin with, neither appears.
    EXPECT_FALSE(HVisible());
    EXPECT_FALSE(VVisible());
    control->pageLinked = true;
    SetContent(195, 145);
    EXPECT_FALSE(HVisible());
    EXPECT_FALSE(VVisible());
    control->pageLinked = false;
    control->SetBounds(10, 10, 200, 150);
    // With the content needing one bar that the other makes necessary, both show.
    SetContent(195, 400);
    // A height of 400 needs the vertical bar, which leaves 184 for a width of 195, and so the
    // horizontal bar is needed too.
    EXPECT_TRUE(HVisible());
    EXPECT_TRUE(VVisible());
    control->pageLinked = true;
    SetContent(195, 400);
    EXPECT_TRUE(VVisible()); // 400 never fits: only a page-linked pair that both fit hides
}

TEST_F(ControlScrollBarsTest, OneWheelNotchScrollsThreeLines) {
    SetContent(100, 1000);
    // Drops whatever was recorded during the set-up, so that only the calls made by the wheel are
    // compared.
    control->scrolls.clear();
    const TPoint p = control->ClientToScreen(TPoint{50, 50});
    SetCursorPos(p.x, p.y);
    control->SetFocus();
    InjectMouse(MouseAction::Wheel, p.x, p.y, -1);
    Pump();
    // One notch arrives as three separate line steps rather than one jump of three, so the control
    // sees each position in between.
    EXPECT_EQ(control->scrolls, (std::vector<std::string>{"v1:1", "v1:2", "v1:3"}));
    EXPECT_EQ(control->GetScrollBar(sbVertical)->GetPosition(), 3);
    EXPECT_EQ(Mouse()->WheelScrollLines(), 3);
}

TEST_F(ControlScrollBarsTest, PanningKeepsWhatIsLessThanOnePosition) {
    SetContent(100, 1000);
    control->pos.y = 10;
    control->UpdateScrollBars();
    TuiScrollBarData& data = *control->GetScrollBar(sbVertical)->GetData();
    // A page of 7 on a 150-pixel client: 21 pixels a position; make it 20 with a 140-pixel page area.
    control->SetBounds(10, 10, 200, 140);
    control->UpdateScrollBars();
    // Replaces the page that UpdateScrollBars has just derived from the client; ApplyData then
    // hands the record on to the bar.
    control->SetScrollBarInfo(sbVertical, 0, 999, 1, 7, 10, true, true);
    control->GetScrollBar(sbVertical)->ApplyData();
    ASSERT_EQ(data.PageSize, 7);
    control->ResetGesturePanOffset();
    // At 20 pixels a position, a pan of 10 moves nothing but is remembered. The second 10
    // completes the 20, and the position drops from 10 to 9, since panning down moves back through
    // the content.
    control->DoPan(0, 10);
    EXPECT_EQ(control->pos.y, 10);
    control->DoPan(0, 10);
    EXPECT_EQ(control->pos.y, 9);
    // A page larger than the client: the step is one pixel, never a division by zero.
    control->SetScrollBarInfo(sbVertical, 0, 999, 1, 500, 9, true, true);
    control->GetScrollBar(sbVertical)->ApplyData();
    control->ResetGesturePanOffset();
    control->DoPan(0, 3);
    // At one pixel a position, a pan of 3 goes straight from 9 to 6.
    EXPECT_EQ(control->pos.y, 6);
}

TEST_F(ControlScrollBarsTest, TheSizeCheckFollowsTheSystemMetrics) {
    SetContent(400, 400);
    olva::win::SetSystemMetricOverride(SM_CXVSCROLL, 20);
    // The message is given to the control directly here; the test with WM_SETTINGCHANGE further
    // down takes the way through the system information window.
    control->Perform(0x8065, 0, 0);
    Pump();
    EXPECT_EQ(control->GetScrollBar(sbVertical)->GetWidth(), 20);
    EXPECT_EQ(control->GetClientBounds().right, 180);
    olva::win::ResetSystemOverrides();
}

// A scroll-bar model painted inside the control.
class TPaintedBarControl : public TuiControl {
public:
    explicit TPaintedBarControl(TComponent* AOwner) : TuiControl(AOwner), model(this) {
        // The view information is calculated after the bounds and the visibility are set, and the
        // model is registered last, so the manager gets a finished one.
        model.SetBounds(TRect{0, 80, 150, 96});
        model.SetVisible(true);
        model.CalculateViewInfo();
        ScrollBarsManager()->RegisterModel(&model);
    }
    // The manager refers to the model by address, so the model is unregistered before it is
    // destroyed as a member.
    ~TPaintedBarControl() override { ScrollBarsManager()->UnregisterModel(&model); }
    // Turns down the control's regular bars, so that the painted model is the one under test.
    bool NeedsScrollBars() override { return false; }
    TuiScrollBarHelper model;
};

TEST_F(ControlScrollBarsTest, TheManagerRoutesMouseInputToPaintedModelsAndHoldsTheCapture) {
    auto* painted = new TPaintedBarControl(form);
    painted->SetBounds(10, 170, 150, 100);
    painted->SetParent(form);
    Pump();
    int downs = 0;
    painted->OnMouseDown = TEvent<TObject*, TMouseButton, TShiftState, int, int>(
        [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; }, this);
    const TPoint onBar = painted->ClientToScreen(TPoint{140, 88}); // the model's line-down button
    // The move comes before the press so that the manager already knows which model is hovered.
    InjectMouse(MouseAction::Move, onBar.x, onBar.y);
    Pump();
    EXPECT_EQ(painted->ScrollBarsManager()->HoveredModel(), &painted->model);
    EXPECT_TRUE(painted->IsPointOnScrollBars({140, 88}));
    InjectMouse(MouseAction::LeftDown, onBar.x, onBar.y);
    Pump();
    EXPECT_TRUE(painted->ScrollBarsManager()->Capturing());
    // The model has no window of its own, so the capture is held by the control it is painted on.
    EXPECT_EQ(GetCapture(), painted->Handle());
    EXPECT_EQ(painted->model.Position(), 1);
    EXPECT_EQ(downs, 0); // the control's own mouse handling never saw it
    InjectMouse(MouseAction::LeftUp, onBar.x, onBar.y);
    Pump();
    EXPECT_FALSE(painted->ScrollBarsManager()->Capturing());
    EXPECT_EQ(GetCapture(), nullptr);
    // Off the model the control handles the mouse itself.
    const TPoint off = painted->ClientToScreen(TPoint{40, 20});
    // This point lies above the model, which starts at y 80, so the move ends the hover and the
    // press reaches OnMouseDown.
    InjectMouse(MouseAction::Move, off.x, off.y);
    InjectMouse(MouseAction::LeftDown, off.x, off.y);
    InjectMouse(MouseAction::LeftUp, off.x, off.y);
    Pump();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(painted->ScrollBarsManager()->HoveredModel(), nullptr);
}

TEST_F(ControlScrollBarsTest, ScreenshotOfAControlWithBothBarsAndTheGrip) {
    SetContent(600, 500);
    control->pos = TPoint{10, 10};
    control->UpdateScrollBars();
    control->Repaint();
    Pump();
    HDC dc = GetDC(control->GetScrollBar(sbVertical)->GetControl()->Handle());
    // The point lies inside the button at the top of the bar, and its colour shows that the fake
    // painter drew that part in its normal state.
    EXPECT_EQ(GetPixel(dc, 8, 8), ColorToRGB(TFakePainter::PartColor(sbpLineUp, ovbsNormal)));
    ReleaseDC(control->GetScrollBar(sbVertical)->GetControl()->Handle(), dc);
    auto* grip = static_cast<TuiControlWindowedScrollBars*>(control->ScrollBarSet())->SizeGrip();
    // Stops the test before the grip's window handle is used if there is no visible grip.
    ASSERT_TRUE(grip->Visible());
    dc = GetDC(grip->Handle());
    EXPECT_EQ(GetPixel(dc, 4, 4), ColorToRGB(TFakePainter::kGripColor));
    ReleaseDC(grip->Handle(), dc);
    EXPECT_TRUE(
        olva::win::SaveWindowPng(form->Handle(), graphics_test::OutputPath("control-scroll-bars.png")));
}

} // namespace

namespace {
TEST_F(ControlScrollBarsTest, ASystemParameterChangeChecksTheBarSizes) {
    SetContent(400, 400);
    olva::win::SetSystemMetricOverride(SM_CXVSCROLL, 22);
    // The system tells its listeners; the control posts itself the size check.
    SendMessage(ovSystemInfo()->Handle(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    // SendMessage returns once the listeners have been told, but the size check is only posted, so
    // it runs here.
    Pump();
    EXPECT_EQ(control->GetScrollBar(sbVertical)->GetWidth(), 22);
    olva::win::ResetSystemOverrides();
}
} // namespace

namespace {
TEST_F(ControlScrollBarsTest, TheBarInterfaceReadsAndWritesTheBarControl) {
    IuiControlScrollBar* bar = control->GetScrollBar(sbVertical);
    // The range is set before the position, so 20 already lies within 0 to 50 when it arrives.
    bar->SetScrollParams(0, 50, 0, 5, false);
    bar->SetPosition(20);
    bar->SetSmallChange(3);
    bar->SetUnlimitedTracking(true);
    bar->SetWidth(18);
    EXPECT_EQ(bar->GetPosition(), 20);
    EXPECT_EQ(bar->GetSmallChange(), 3);
    EXPECT_TRUE(bar->GetUnlimitedTracking());
    EXPECT_EQ(bar->GetWidth(), 18);
    EXPECT_EQ(bar->GetKind(), sbVertical);
    EXPECT_EQ(bar->GetControl()->Parent(), control);
    // The control must recognise its bar as a part of itself, while the form, its parent, is not
    // one.
    EXPECT_TRUE(control->IsInternalControl(bar->GetControl()));
    EXPECT_FALSE(control->IsInternalControl(form));
}
} // namespace
