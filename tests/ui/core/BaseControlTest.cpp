/*
 * Drives a real control inside a shown form and checks what it logs, paints, focuses and reports.
 * Input arrives either as messages sent straight to the control with Perform or as injected mouse
 * actions, which take effect once the message queue is pumped. Painting is checked by reading
 * pixels back from device contexts, against colours chosen so that client area, border and outer
 * band can be told apart. The small control classes override single hooks of the base control and
 * feed it known answers.
 */
#include "FakePainter.h"
#include "GraphicsTestSupport.h"
#include "UiCoreTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Pen.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "ui/core/controls/BaseControl.h"
#include "ui/core/controls/ControlServices.h"
#include "ui/core/controls/DragAndDrop.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"

#include <memory>
#include <string>
#include <vector>

using namespace ui_core_test;
using olva::win::InjectMouse;
using olva::win::MouseAction;

namespace {

// A control that fills its client bounds and records what it was asked to do.
class TTestControl : public TuiControl {
public:
    using TuiControl::TuiControl;
    // Calls are kept in the order they came. Tests clear the log before the step they measure,
    // since creating and showing the control already leaves entries.
    std::vector<std::string> log;
    TColor fill = clYellow;
    bool erases = false;
    void EraseBackground(TuiCanvas* ACanvas, const TRect& R) override {
        log.push_back("erase");
        TuiControl::EraseBackground(ACanvas, R);
    }
    bool IsEraseBackgroundNeeded() override { return erases; }
    void DoPaint() override {
        log.push_back("paint");
        TuiControl::DoPaint();
        // The fill comes after the inherited painting and stops at the client bounds, so a border
        // drawn outside them stays visible to the pixel checks.
        GetCanvas()->FillRect(GetClientBounds(), fill);
    }
    void DoInitializeNotifications() override { log.push_back("notifications"); }
};

// Stands in for a popup menu: it claims the key 'K' as its shortcut and notes each requested
// position instead of opening a window.
class TFakePopupMenu : public TComponent, public IuiPopupMenuComponent {
public:
    using TComponent::TComponent;
    bool IsShortCut(TMessage& AMessage) override { return AMessage.WParam == 'K'; }
    void Popup(int X, int Y) override { shownAt.push_back({X, Y}); }
    std::vector<TPoint> shownAt;
};

class BaseControlTest : public UiCoreTest {
protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        registry = std::make_unique<TFakePaintersRegistry>();
        // The fake painter is registered before the look and feel is refreshed and before any
        // control exists, so the controls paint with it from the start.
        registry->painters = {&ultraFlat};
        RootLookAndFeel()->Refresh();
        form = TForm::CreateNew(nullptr);
        form->SetBounds(100, 100, 400, 300);
        control = Put(10, 10, 200, 100);
        other = Put(220, 10, 100, 100);
        form->Show();
        Pump();
    }
    void TearDown() override {
        // The form goes first and takes its controls along while the painter is still registered.
        // The registry holds a pointer to the ultraFlat member, so it is dropped here, before that
        // member is destroyed.
        form->Free();
        registry.reset();
        UiCoreTest::TearDown();
    }
    // The form is both owner and parent: it frees the control, and the bounds are in its client
    // coordinates.
    TTestControl* Put(int X, int Y, int W, int H) {
        auto* c = new TTestControl(form);
        c->SetBounds(X, Y, W, H);
        c->SetParent(form);
        return c;
    }
    void Click(TControl* AControl, int X, int Y) {
        // Injected mouse input is in screen coordinates, so the point inside the control is
        // converted first. Press and release share one point, and Pump then delivers both.
        const TPoint p = AControl->ClientToScreen(TPoint{X, Y});
        InjectMouse(MouseAction::LeftDown, p.x, p.y);
        InjectMouse(MouseAction::LeftUp, p.x, p.y);
        Pump();
    }
    std::unique_ptr<TFakePaintersRegistry> registry;
    TFakePainter ultraFlat{"UltraFlat", lfsUltraFlat};
    TForm* form = nullptr;
    TTestControl* control = nullptr;
    TTestControl* other = nullptr;
};

TEST_F(BaseControlTest, PaintsThroughAMemoryBitmapOnWindows7AndErasesOnlyFromItsOwnPainting) {
    EXPECT_EQ(control->log.front(), "notifications");
    EXPECT_FALSE(control->DoubleBuffered());
    EXPECT_TRUE(control->IsDoubleBufferedNeeded());
    control->log.clear();
    control->Invalidate();
    Pump();
    // The exact list matters: one invalidation gives one erase and one paint, with the erase
    // first.
    EXPECT_EQ(control->log, (std::vector<std::string>{"erase", "paint"}));
    HDC dc = GetDC(control->Handle());
    EXPECT_EQ(GetPixel(dc, 50, 50), ColorToRGB(clYellow));
    ReleaseDC(control->Handle(), dc);
    // A system erase (WParam differs from LParam) is refused unless the control needs one.
    HDC screen = GetDC(control->Handle());
    control->log.clear();
    // The zero LParam differs from the device context in WParam, which is what marks this as an
    // erase from outside the control's own buffered painting.
    EXPECT_EQ(control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen), 0), 0);
    EXPECT_TRUE(control->log.empty());
    control->erases = true;
    EXPECT_EQ(control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen), 0), 1);
    EXPECT_TRUE(control->log.empty()); // needed, but buffered painting erases later
    ReleaseDC(control->Handle(), screen);
}

TEST_F(BaseControlTest, TheDefaultBorderIsThePaintersAndShrinksTheClientBounds) {
    ultraFlat.borderWidth = 2;
    EXPECT_EQ(control->GetBorderSize(), 0);
    control->SetBorderStyle(ovcbsDefault);
    EXPECT_EQ(control->GetBorderSize(), 2);
    // A 2-pixel border on each side of a 200 x 100 control leaves 2 to 198 across and 2 to 98
    // down.
    EXPECT_EQ(control->GetClientBounds(), (TRect{2, 2, 198, 98}));
    control->Repaint();
    Pump();
    HDC dc = GetDC(control->Handle());
    EXPECT_EQ(GetPixel(dc, 0, 0), ColorToRGB(TFakePainter::kBorderColor));
    // Columns 0 and 1 belong to the border and column 2 is the first one with the control's own
    // fill.
    EXPECT_EQ(GetPixel(dc, 1, 50), ColorToRGB(TFakePainter::kBorderColor));
    EXPECT_EQ(GetPixel(dc, 2, 50), ColorToRGB(clYellow));
    ReleaseDC(control->Handle(), dc);
    control->SetBoundsOverride(TRect{10, 10, 50, 40});
    // The border is taken off the override too: 10 + 2 = 12 at the left and top, 50 - 2 = 48 and
    // 40 - 2 = 38 at the right and bottom.
    EXPECT_EQ(control->GetClientBounds(), (TRect{12, 12, 48, 38}));
}

TEST_F(BaseControlTest, MouseEnterAndLeaveAlternateStrictly) {
    int enters = 0, leaves = 0;
    control->OnMouseEnter = TNotifyEvent([&](TObject*) { ++enters; }, this);
    control->OnMouseLeave = TNotifyEvent([&](TObject*) { ++leaves; }, this);
    control->Perform(CM_MOUSEENTER, 0, 0);
    // The repeated enter is swallowed because the control already counts the mouse as inside.
    control->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(enters, 1);
    // LParam names another control here, so this leave is not taken as the control's own. Below,
    // its own pointer and zero come in a row and yield a single event between them.
    control->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(other));
    EXPECT_EQ(leaves, 0);
    control->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(control));
    control->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(control->MouseEnterCounter(), 0);
    // After a completed leave the next enter is reported again, so the pair can repeat.
    control->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(enters, 2);
}

TEST_F(BaseControlTest, AClickFocusesUnlessFocusOnClickIsOffButMouseDownStillFires) {
    int downs = 0;
    other->OnMouseDown = TEvent<TObject*, TMouseButton, TShiftState, int, int>(
        [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; }, this);
    Click(control, 20, 20);
    EXPECT_TRUE(control->Focused());
    EXPECT_EQ(control->MouseDownPos(), (TPoint{20, 20}));
    // With focus on click off, the press still reaches OnMouseDown, yet the focus stays on the
    // control clicked before.
    other->SetFocusOnClick(false);
    Click(other, 20, 20);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(control->Focused());
    EXPECT_FALSE(other->Focused());
    // A second click at once would be a double click, which never moves the focus.
    other->SetFocusOnClick(true);
    Click(other, 20, 20);
    EXPECT_FALSE(other->Focused());
    // Enough time passes for the next press to count as a fresh single click, which may move the
    // focus again.
    Run(1000);
    Click(other, 20, 20);
    EXPECT_TRUE(other->Focused());
}

TEST_F(BaseControlTest, TheKeyboardContextMenuOpensAtTheTopLeftCorner) {
    TFakePopupMenu menu(nullptr);
    control->SetPopupMenu(&menu);
    EXPECT_EQ(control->PopupMenuComponent(), &menu);
    // Both coordinates at 0xFFFF are how Windows reports a context menu asked for by keyboard.
    // There is no mouse position to use, so the menu opens at the client origin, converted to
    // screen coordinates.
    control->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()), MAKELPARAM(0xFFFF, 0xFFFF));
    ASSERT_EQ(menu.shownAt.size(), 1u);
    EXPECT_EQ(menu.shownAt[0], control->ClientToScreen(TPoint{0, 0}));
    const TPoint at = control->ClientToScreen(TPoint{30, 40});
    control->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()),
                     MAKELPARAM(WORD(at.x), WORD(at.y)));
    ASSERT_EQ(menu.shownAt.size(), 2u);
    EXPECT_EQ(menu.shownAt[1], at);
    TComponent notAMenu(nullptr);
    // A component that does not implement the popup menu interface can be assigned, but it is not
    // reported as a popup menu.
    control->SetPopupMenu(&notAMenu);
    EXPECT_EQ(control->PopupMenuComponent(), nullptr);
}

TEST_F(BaseControlTest, KeysGoToThePopupMenuTheFormAndTheDialogCodes) {
    TFakePopupMenu menu(nullptr);
    form->SetFocusedControl(control);
    control->SetPopupMenu(&menu);
    EXPECT_EQ(control->Perform(CN_KEYDOWN, 'K', 0), 1); // the menu's shortcut
    // A result of 1 means the key was consumed; 0 leaves it for normal processing.
    EXPECT_EQ(control->Perform(CN_KEYDOWN, 'Z', 0), 0); // nobody wants it: it goes on
    bool formAsked = false;
    form->OnShortCut = TShortCutEvent(
        [&](TMessage& AMessage, bool& AHandled) {
            formAsked = true;
            // The handler claims 'F' alone, so the result below shows that the form's answer
            // decides whether the key is consumed.
            AHandled = AMessage.WParam == 'F';
        },
        this);
    EXPECT_EQ(control->Perform(CN_KEYDOWN, 'F', 0), 1);
    EXPECT_TRUE(formAsked);
    struct Case {
        TuiKeys keys;
        LRESULT code;
    };
    // Each row pairs a set of wanted keys with the exact dialog code it must give. The comparison
    // is for equality, so a stray extra flag fails as well; two keys in one set combine their
    // flags.
    const Case cases[] = {{{}, 0},
                          {{kArrows}, DLGC_WANTARROWS},
                          {{kAll, kChars}, DLGC_WANTALLKEYS | DLGC_WANTCHARS},
                          {{kTab}, DLGC_WANTTAB}};
    for (const Case& c : cases) {
        control->SetKeys(c.keys);
        EXPECT_EQ(control->Perform(WM_GETDLGCODE, 0, 0), c.code);
    }
    // Without the arrow keys in its dialog code an arrow goes to the form as a dialog key.
    control->SetKeys({});
    // The form treats the arrow as navigation and moves the focus on to the neighbouring control.
    EXPECT_EQ(control->Perform(CN_KEYDOWN, VK_RIGHT, 0), 1);
    EXPECT_TRUE(other->Focused());
    control->SetKeys({kArrows});
    other->SetFocus();
    EXPECT_EQ(other->Perform(CN_KEYDOWN, VK_DOWN, 0), 1);
    // The menu is a local of this test while the control lives until TearDown, so the link is cut
    // before the menu goes away.
    control->SetPopupMenu(nullptr);
}

TEST_F(BaseControlTest, AVeryWideControlReadsTheCursorInsteadOfTheMessage) {
    // The left edge lies far outside the form so that a visible point has a large client
    // coordinate. Form x 100 is control x 100 + 35000 = 35100, above 32767, the most a signed
    // 16-bit message coordinate can hold; read from the message it would come out as -30436.
    // Vertically, 170 - 150 = 20.
    TTestControl* wide = Put(-35000, 150, 40000, 50);
    Pump();
    // Starts at a point the click cannot produce, so a handler that never ran is noticed.
    TPoint down{-1, -1};
    wide->OnMouseDown = TEvent<TObject*, TMouseButton, TShiftState, int, int>(
        [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
            down = {X, Y};
        },
        this);
    const TPoint screen = form->ClientToScreen(TPoint{100, 170});
    InjectMouse(MouseAction::LeftDown, screen.x, screen.y);
    InjectMouse(MouseAction::LeftUp, screen.x, screen.y);
    Pump();
    EXPECT_EQ(down, (TPoint{35100, 20}));
}

TEST_F(BaseControlTest, AHandlerFreeingTheControlMidClickEndsTheHandlingSafely) {
    TTestControl* doomed = Put(10, 150, 100, 50);
    Pump();
    doomed->OnMouseDown = TEvent<TObject*, TMouseButton, TShiftState, int, int>(
        [&](TObject*, TMouseButton, TShiftState, int, int) { delete doomed; }, this);
    const TPoint p = form->ClientToScreen(TPoint{20, 160});
    InjectMouse(MouseAction::LeftDown, p.x, p.y);
    InjectMouse(MouseAction::LeftUp, p.x, p.y);
    Pump();
    // The two controls made in SetUp remain, which shows that the deleted one has also left its
    // parent.
    EXPECT_EQ(form->ControlCount(), 2);
}

TEST_F(BaseControlTest, GesturesDefaultToPanAndPressAndTapAndTheLookAndFeelIsProvided) {
    EXPECT_TRUE(control->AllowGesture(GID_PAN));
    EXPECT_TRUE(control->AllowGesture(GID_PRESSANDTAP));
    EXPECT_FALSE(control->AllowGesture(GID_ZOOM));
    EXPECT_EQ(control->GetPanOptions(), 31);
    EXPECT_TRUE(control->IsPointInClientArea({5, 5}));
    // The point is in client coordinates, and 500 lies beyond the control's width of 200.
    EXPECT_FALSE(control->IsPointInClientArea({500, 5}));
    EXPECT_EQ(dynamic_cast<IuiLookAndFeelProvider*>(control)->GetLookAndFeel(), control->LookAndFeel());
    EXPECT_EQ(control->GetPainter(), &ultraFlat);
    EXPECT_TRUE(control->TabStop());
    EXPECT_NE(GetWindowLong(control->Handle(), GWL_STYLE) & WS_CLIPCHILDREN, 0);
}

class TChild : public TuiControlChildComponent {
public:
    using TuiControlChildComponent::TuiControlChildComponent;
};

TEST_F(BaseControlTest, ChildComponentsJoinAndLeaveTheirControl) {
    auto* child = new TChild(control, true);
    EXPECT_EQ(child->Control(), control);
    // The component belongs to the control's owner, the form, while the control itself is its
    // parent.
    EXPECT_EQ(child->Owner(), form);
    EXPECT_TRUE(child->HasParent());
    delete child;
    // This one lives on the stack and is destroyed when the test body ends, before TearDown frees
    // the form and the control it joined.
    TChild loose(nullptr);
    EXPECT_FALSE(loose.HasParent());
    loose.SetParentComponent(control);
    EXPECT_EQ(loose.Control(), control);
}

} // namespace

namespace {

// Supplies a ready picture: a horizontal colour ramp over its whole client area.
class TReadyImageControl : public TTestControl, public IuiReadyImage {
public:
    explicit TReadyImageControl(TComponent* AOwner) : TTestControl(AOwner) {}
    // Returns false until MakeImage has run. The caller gets a borrowed pointer: the bitmap stays
    // owned by this control and is replaced if MakeImage runs again.
    bool GetReadyImage(TBitmap*& AImage, TControl*& AOwner) override {
        if (!image) return false;
        AImage = image.get();
        AOwner = this;
        return true;
    }
    // Red follows the column and starts over after 255, so a pixel tells which column it came
    // from: column 37 is RGB(37, 40, 200).
    static COLORREF RampAt(int X) { return RGB(X % 256, 40, 200); }
    // The bitmap takes the control's current size, so the bounds must be set before this is
    // called.
    void MakeImage() {
        image = std::make_unique<TuiBitmap>(Width(), Height());
        for (int x = 0; x < Width(); ++x) {
            image->Canvas()->Pen()->SetColor(static_cast<TColor>(RampAt(x)));
            image->Canvas()->MoveTo(x, 0);
            // LineTo leaves out its end point, so ending at Height() still covers the last row,
            // Height() - 1.
            image->Canvas()->LineTo(x, Height());
        }
    }
    std::unique_ptr<TuiBitmap> image;
};

// Offers a drag image of adjustable size, filled red; setting the size to zero gives the case with
// nothing to show.
class TDragImagesControl : public TTestControl {
public:
    using TTestControl::TTestControl;
    bool HasDragImages() override { return true; }
    TSize GetDragImagesSize() override { return size; }
    void DrawDragImage(TuiCanvas* ACanvas, const TRect& R) override { ACanvas->FillRect(R, clRed); }
    TSize size{20, 10};
};

} // namespace

TEST_F(BaseControlTest, ChildrenCopyTheirPartOfAParentsReadyImage) {
    auto* ready = new TReadyImageControl(form);
    ready->SetBounds(10, 120, 200, 60);
    ready->SetParent(form);
    Pump();
    ready->MakeImage();
    // The first pump painted the control without a picture, so it has to paint again once the
    // image exists. Finding the ramp colour instead of the yellow fill shows that the ready image
    // was used.
    ready->Repaint();
    Pump();
    HDC dc = GetDC(ready->Handle());
    EXPECT_EQ(GetPixel(dc, 37, 10), TReadyImageControl::RampAt(37));
    ReleaseDC(ready->Handle(), dc);
}

TEST_F(BaseControlTest, DragImagesComeFromDrawDragImageAndOnlyWhenThereIsOne) {
    auto* dragging = new TDragImagesControl(form);
    dragging->SetParent(form);
    // Asking for the handle creates the window, and the drag image style is checked after that.
    dragging->Handle();
    EXPECT_TRUE(dragging->ControlStyle().Contains(csDisplayDragImage));
    TDragImageList* images = dragging->GetDragImages();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->Count(), 1);
    EXPECT_EQ(images->Width(), 20);
    TuiDragControlObject object(dragging);
    // The drag object passes on the control's own list rather than building a second one.
    EXPECT_EQ(object.GetDragImages(), images);
    auto* empty = new TDragImagesControl(form);
    empty->size = TSize{0, 0};
    // A control that claims drag images but gives an empty size gets no list, the same result as
    // for a control without any.
    EXPECT_EQ(empty->GetDragImages(), nullptr);
    EXPECT_EQ(control->GetDragImages(), nullptr);
}

namespace {

// Keeps a 4-pixel band around its client area and paints it magenta.
class TBandedControl : public TTestControl {
public:
    using TTestControl::TTestControl;
    bool HasNonClientArea() override { return true; }
    // The four values are the band's thickness on each side, not the corners of a rectangle.
    TRect GetNonClientArea() override { return TRect{4, 4, 4, 4}; }
    void DrawNonClientArea(TuiCanvas* ACanvas) override {
        // The fill covers the whole window rectangle, client area included, so the test also
        // checks that the client pixels end up in the control's own colour.
        ACanvas->FillRect(TRect{0, 0, Width(), Height()}, clFuchsia);
    }

protected:
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_NCCALCSIZE) {
            // LParam points either to a rectangle or to a structure that begins with one, so this
            // cast fits both forms of the message. Shrinking it by 4 on each side sets the client
            // area; the message must not go on to the inherited handler, which would calculate its
            // own.
            auto* r = reinterpret_cast<RECT*>(Message.LParam);
            InflateRect(r, -4, -4);
            Message.Result = 0;
            return;
        }
        TTestControl::WndProc(Message);
    }
};

} // namespace

TEST_F(BaseControlTest, TheNonClientBandIsDrawnByTheControl) {
    auto* banded = new TBandedControl(form);
    banded->SetBounds(20, 130, 100, 60);
    banded->SetParent(form);
    Pump();
    // RDW_FRAME makes the non-client part repaint along with the client area, and RDW_UPDATENOW
    // does so before the call returns.
    RedrawWindow(banded->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    EXPECT_EQ(banded->ClientRect(), (TRect{0, 0, 92, 52}));
    // A window device context starts at the window's corner, not the client's. In the 100 x 60
    // window the client covers 4 to 95 across and 4 to 55 down, so (1, 1) and (98, 58) fall in the
    // band and (50, 30) inside.
    HDC dc = GetWindowDC(banded->Handle());
    EXPECT_EQ(GetPixel(dc, 1, 1), ColorToRGB(clFuchsia));
    EXPECT_EQ(GetPixel(dc, 98, 58), ColorToRGB(clFuchsia));
    EXPECT_EQ(GetPixel(dc, 50, 30), ColorToRGB(clYellow)); // the client area is the control's own paint
    ReleaseDC(banded->Handle(), dc);
    EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), graphics_test::OutputPath("base-controls.png")));
}

TEST_F(BaseControlTest, APaintCopyHoldsTheBandAndTheClientAreaInPlace) {
    auto* banded = new TBandedControl(form);
    banded->SetBounds(20, 130, 100, 60);
    banded->SetParent(form);
    Pump();
    TuiBitmap copy(100, 60);
    // The state flag marks the WM_PAINT below as a copy into the device context given in WParam.
    // It is removed right after, so later painting goes to the window as usual.
    banded->ControlState().Include(csPaintCopy);
    banded->Perform(WM_PAINT, reinterpret_cast<WPARAM>(copy.Canvas()->Handle()), 0);
    banded->ControlState().Exclude(csPaintCopy);
    EXPECT_EQ(GetPixel(copy.Canvas()->Handle(), 1, 1), ColorToRGB(clFuchsia));
    // The client area sits 4 pixels in from the copy's corner, so this is client point (50, 30).
    EXPECT_EQ(GetPixel(copy.Canvas()->Handle(), 54, 34), ColorToRGB(clYellow));
    EXPECT_EQ(GetPixel(copy.Canvas()->Handle(), 97, 57), ColorToRGB(clFuchsia));
}
