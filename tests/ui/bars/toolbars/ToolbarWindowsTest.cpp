// Toolbar windows on the headless screen: docked children of their docks, floating tool windows that
// never activate, the drag loop end to end with scripted mouse and keys, double-clicks on the grip and
// caption, and floating sizing through the platform's sizing loop.
#include "../BarsTestSupport.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindowFactory.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/painters/PaintersInit.h"

#include <filesystem>
#include <functional>
#include <set>

using namespace bars_test;
using olva::win::InjectKey;
using olva::win::InjectMouse;
using olva::win::MouseAction;

namespace {

std::string BarPaintingTestOutput(const std::string& AName) {
    const std::filesystem::path file = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / AName;
    // The parent is taken from the joined path because AName may hold a folder of its own, as
    // "completion/floating-alpha-160.png" does. Existing folders are left as they are.
    std::filesystem::create_directories(file.parent_path());
    return file.string();
}

// Windows made and freed while a recorder lives and the condition holds.
struct WindowEvents {
    int Created = 0;
    int Destroyed = 0;
};
// Hook procedures are plain functions without a context argument, so what they need is kept in
// globals. TearDown clears them for the next test.
WindowEvents* RecordedEvents = nullptr;
// An empty function means no condition, and then all events are counted.
std::function<bool()> RecordWhile;
HHOOK CbtHook = nullptr;

LRESULT CbtProc(int ACode, WPARAM AWParam, LPARAM ALParam) {
    if (RecordedEvents != nullptr && (!RecordWhile || RecordWhile())) {
        if (ACode == HCBT_CREATEWND) ++RecordedEvents->Created;
        if (ACode == HCBT_DESTROYWND) ++RecordedEvents->Destroyed;
    }
    // The next hook's answer is passed back. A nonzero value from here would make Windows refuse
    // to create or destroy the window being counted.
    return CallNextHookEx(CbtHook, ACode, AWParam, ALParam);
}

// Runs toolbars in real windows on a shown form. Tests queue input and then call PumpMessages,
// which delivers it and runs any drag loop it starts, so results are read only after pumping.
class DockedToolbarWindowsTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        uiPaintersInitialize();
        // The unit's own factory, with the toolbar and dock makers it registered.
        ovSetBarWindowFactory(ovBarWindows());
        // A fixed place keeps the screen coordinates computed in the tests on the form.
        form->SetBounds(100, 100, 640, 480);
        form->Show();
        olva::win::PumpMessages();
        manager = MakeManager();
    }
    void TearDown() override {
        // The hook goes before the form does, so that the windows destroyed with the form are no
        // longer reported to it.
        if (CbtHook != nullptr) UnhookWindowsHookEx(CbtHook);
        CbtHook = nullptr;
        RecordedEvents = nullptr;
        RecordWhile = nullptr;
        delete form;
        form = nullptr;
        // The painters are released after the form, whose windows may still use them while they
        // go.
        uiPaintersFinalize();
        BarsTest::TearDown();
    }
    TovBar* AddToolbar(int AButtons = 4) {
        TovBar* bar = manager->AddToolbar(false, false);
        for (int i = 0; i < AButtons; ++i) {
            auto* button = new TovBarButton(form);
            button->SetCaption("B" + std::to_string(i));
            // The form is the button's owner, while the bar gets a link to it. Deleting the bar
            // therefore does not by itself mean that its buttons are deleted.
            bar->ItemLinks()->AddItem(button);
        }
        // Pumped so that whatever the new toolbar queued has been handled before the caller looks
        // at its window.
        olva::win::PumpMessages();
        return bar;
    }
    // Gives null when the bar has no control at the moment, for instance while it is hidden.
    // Docking and floating swap the control, so it should be fetched again after either.
    static TovBarControl* Window(TovBar* ABar) { return dynamic_cast<TovBarControl*>(ABar->GetControl()); }
    TovDockControl* Dock(TovBarDockingStyle AStyle) const {
        return dynamic_cast<TovDockControl*>(manager->Bars()->DockControls(AStyle));
    }
    // A point on the toolbar's grip (docked) or caption (floating), in screen coordinates.
    static POINT GripPoint(TovBar* ABar) {
        TovBarControl* control = Window(ABar);
        const RECT r = control->ScreenBounds();
        const TRect borders = control->BorderSizes();
        if (control->DockingStyleOf() == dsNone) {
            // Beside the mark, which is pressed rather than dragged by (the Standard look keeps it at the
            // caption's left end).
            const TRect mark = control->HasMark() ? control->GetMarkRectInWindow() : TRect{0, 0, 0, 0};
            // A mark that begins in the left half pushes the point 3 pixels past its right end:
            // with a mark from 4 to 16 in a window 200 wide, the point is at 19. A mark at the
            // right end, or the empty rectangle used for none, leaves it 4 pixels inside the
            // border.
            const int left = mark.right > mark.left && mark.left < (r.right - r.left) / 2 ? mark.right + 3
                                                                                          : borders.left + 4;
            return POINT{r.left + left, r.top + borders.top / 2 + 2};
        }
        // One pixel in from the left edge, halfway down.
        return POINT{r.left + 1, (r.top + r.bottom) / 2};
    }
    // Presses at AFrom, moves through APath and releases at the last point, with Ctrl held when asked.
    void Drag(POINT AFrom, const std::vector<POINT>& APath, bool ACtrl = false, bool AEscape = false) {
        // The whole drag is queued before the pump that runs it, since the drag loop does not
        // return here until it has ended and must find its input waiting. APath must hold at least
        // one point, because the release uses its last one.
        SetCursorPos(AFrom.x, AFrom.y);
        olva::win::PumpMessages();
        // Ctrl goes down ahead of the button so that it is already held when the drag begins.
        if (ACtrl) InjectKey(VK_CONTROL, true);
        InjectMouse(MouseAction::LeftDown, AFrom.x, AFrom.y);
        for (const POINT& p : APath) {
            InjectMouse(MouseAction::Move, p.x, p.y);
            // A key between two moves keeps the queue from merging them into one.
            InjectKey(VK_SHIFT, true);
            InjectKey(VK_SHIFT, false);
        }
        // Escape is queued ahead of the release, so the loop ends on the key and the release
        // arrives when the drag is over.
        if (AEscape) {
            InjectKey(VK_ESCAPE, true);
            InjectKey(VK_ESCAPE, false);
        }
        InjectMouse(MouseAction::LeftUp, APath.back().x, APath.back().y);
        // The key is held for the whole drag: it goes up only after the loop ran.
        olva::win::PumpMessages();
        if (ACtrl) InjectKey(VK_CONTROL, false);
        olva::win::PumpMessages();
    }
    void RecordWindowsWhileMoving(WindowEvents& AEvents) {
        // Kept by address, so AEvents has to live for as long as windows are being counted.
        RecordedEvents = &AEvents;
        // Limits the count to the drag itself. Windows made before it starts or freed after it
        // ends are allowed and stay out of the numbers.
        RecordWhile = [this] { return manager->Bars()->Moving(); };
        CbtHook = SetWindowsHookEx(WH_CBT, &CbtProc, nullptr, 0);
    }
    // The middle of the form's client area, far from every dock.
    POINT Middle() const {
        RECT r{};
        GetWindowRect(form->Handle(), &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    TovBarManager* manager = nullptr;
};

} // namespace

TEST_F(DockedToolbarWindowsTest, DockedWindowsAreChildrenOfTheirDockAndFloatingOnesNeverActivate) {
    TovBar* bar = AddToolbar();
    TovBarControl* docked = Window(bar);
    ASSERT_NE(docked, nullptr);
    ASSERT_NE(docked->Handle(), nullptr);
    // A docked toolbar is a real child window of its dock, not of the form.
    EXPECT_EQ(GetParent(docked->Handle()), Dock(dsTop)->Handle());
    EXPECT_NE(GetWindowLong(docked->Handle(), GWL_STYLE) & WS_CHILD, 0);
    EXPECT_GT(Dock(dsTop)->Bounds().bottom, 0) << "the top dock grew to its row";
    EXPECT_TRUE(IsWindowVisible(docked->Handle()));

    bar->ChangeDockingStyle(dsNone, nullptr);
    olva::win::PumpMessages();
    // Fetched again because floating replaces the docked control with another one.
    TovBarControl* floating = Window(bar);
    ASSERT_NE(floating, nullptr);
    ASSERT_NE(floating->Handle(), nullptr);
    const LONG style = GetWindowLong(floating->Handle(), GWL_STYLE);
    const LONG exStyle = GetWindowLong(floating->Handle(), GWL_EXSTYLE);
    EXPECT_NE(style & WS_POPUP, 0);
    EXPECT_EQ(style & WS_CAPTION, 0) << "it draws its own caption";
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0);
    EXPECT_NE(exStyle & WS_EX_NOACTIVATE, 0);
    // With its only toolbar gone the top dock has no row left, so its height must be back at zero.
    EXPECT_EQ(Dock(dsTop)->Bounds().bottom - Dock(dsTop)->Bounds().top, 0) << "the emptied dock shrank";
    const POINT caption = GripPoint(bar);
    // A press and release on the caption without a move is a plain click, the case in which an
    // ordinary window would be activated.
    InjectMouse(MouseAction::LeftDown, caption.x, caption.y);
    InjectMouse(MouseAction::LeftUp, caption.x, caption.y);
    olva::win::PumpMessages();
    EXPECT_NE(GetActiveWindow(), Window(bar)->Handle()) << "a click never activates a floating toolbar";
}

TEST_F(DockedToolbarWindowsTest, DraggingADockedToolbarOutFloatsItWithoutMakingWindows) {
    TovBar* bar = AddToolbar();
    // The handle is kept as a bare value, so that it can be asked about later with IsWindow even
    // when the window is gone.
    const HWND before = Window(bar)->Handle();
    WindowEvents events;
    RecordWindowsWhileMoving(events);
    const POINT grip = GripPoint(bar);
    const POINT middle = Middle();
    RECT frame{};
    GetWindowRect(form->Handle(), &frame);
    // Into the left dock, back into the top one, into the left again, then out into the middle.
    const POINT left{frame.left + 12, middle.y}, top{middle.x, grip.y};
    std::string styles;
    // Each change adds the number of the new style, so the string records the order of the changes
    // as well as their count. A toolbar reported twice for one change would lengthen it.
    manager->OnBarDockingStyleChange = TovBarEvent(
        [&styles](TovBarManager*, TovBar* ABar) { styles += std::to_string(ABar->DockingStyle()); }, this);
    Drag(grip, {left, top, left, middle});
    EXPECT_EQ(styles, "1210") << "left, top, left, floating";
    EXPECT_EQ(bar->DockingStyle(), dsNone);
    // Only events inside the drag count here: the toolbar changes place four times on this path
    // without one window being made or freed.
    EXPECT_EQ(events.Created, 0) << "no window is made during the drag";
    EXPECT_EQ(events.Destroyed, 0) << "none is freed during it";
    TovBarControl* control = Window(bar);
    ASSERT_NE(control, nullptr);
    // The toolbar ends in a different window from the one it began in. The docked window is kept
    // during the drag and freed after it, which is why the destroy count above can be zero while
    // the handle is dead.
    EXPECT_NE(control->Handle(), before) << "the floating window of the drag stays";
    EXPECT_FALSE(IsWindow(before)) << "the docked one went at the end";
    EXPECT_NE(GetWindowLong(control->Handle(), GWL_STYLE) & WS_POPUP, 0);
    EXPECT_TRUE(IsWindowVisible(control->Handle()));
    // The drag must give the mouse back, or later input would still go to the toolbar.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(manager->Bars()->Moving());
    const RECT r = control->ScreenBounds();
    EXPECT_EQ(bar->FloatLeft(), r.left) << "the floating place is saved";
}

TEST_F(DockedToolbarWindowsTest, DraggingBetweenDocksCtrlAndEscape) {
    TovBar* bar = AddToolbar();
    const POINT middle = Middle();
    RECT form_r{};
    GetWindowRect(form->Handle(), &form_r);
    // Into the left dock's zone.
    Drag(GripPoint(bar), {POINT{form_r.left + 12, middle.y}});
    // The release alone decides here: a toolbar dragged out of one dock goes straight into another
    // without a wait.
    EXPECT_EQ(bar->DockingStyle(), dsLeft);
    ASSERT_NE(Window(bar), nullptr);
    EXPECT_EQ(GetParent(Window(bar)->Handle()), Dock(dsLeft)->Handle());
    EXPECT_GT(Dock(dsLeft)->Bounds().right, 0);
    // Ctrl keeps it floating even over a dock.
    Drag(GripPoint(bar), {POINT{middle.x, form_r.top + 60}, POINT{middle.x, form_r.top + 40}}, true);
    // The path ends 40 pixels below the form's top edge, near the dock, so without Ctrl this drag
    // could end docked.
    EXPECT_EQ(bar->DockingStyle(), dsNone);
    // Escape ends the drag where the toolbar stands.
    const RECT before = Window(bar)->ScreenBounds();
    Drag(GripPoint(bar), {POINT{middle.x - 50, middle.y + 40}}, false, true);
    EXPECT_EQ(bar->DockingStyle(), dsNone);
    EXPECT_FALSE(manager->Bars()->Moving());
    EXPECT_NE(Window(bar)->ScreenBounds().left, before.left) << "the moves before Escape stay";
}

TEST_F(DockedToolbarWindowsTest, DoubleClickingTheGripFloatsAndTheCaptionDocks) {
    TovBar* bar = AddToolbar();
    // A second toolbar takes a row of its own, so the top dock still has a row when the first one
    // floats.
    AddToolbar(2);
    ASSERT_EQ(Dock(dsTop)->DockRowCount(), 2);
    // Worked out once, since both clicks must hit the same point to count as a double-click.
    const POINT grip = GripPoint(bar);
    InjectMouse(MouseAction::LeftDown, grip.x, grip.y);
    InjectMouse(MouseAction::LeftUp, grip.x, grip.y);
    InjectMouse(MouseAction::LeftDown, grip.x, grip.y);
    InjectMouse(MouseAction::LeftUp, grip.x, grip.y);
    // Both clicks are queued before this pump, so they are handled one right after the other.
    olva::win::PumpMessages();
    EXPECT_EQ(bar->DockingStyle(), dsNone) << "a double-click on the grip floats the toolbar";

    // A toolbar that was never docked docks in a new row after the others.
    TovBar* fresh = AddToolbar(3);
    fresh->ChangeDockingStyle(dsNone, nullptr);
    // AddToolbar docks the new toolbar at the top, which gives it a docked place. Zeroing that
    // place lets it stand for one that was never docked.
    fresh->SetDockedLeft(0);
    fresh->SetDockedTop(0);
    olva::win::PumpMessages();
    // Counted once the toolbar floats, so its own former row is not included.
    const int rows = Dock(dsTop)->DockRowCount();
    const POINT caption = GripPoint(fresh);
    InjectMouse(MouseAction::LeftDown, caption.x, caption.y);
    InjectMouse(MouseAction::LeftUp, caption.x, caption.y);
    InjectMouse(MouseAction::LeftDown, caption.x, caption.y);
    InjectMouse(MouseAction::LeftUp, caption.x, caption.y);
    olva::win::PumpMessages();
    EXPECT_EQ(fresh->DockingStyle(), dsTop);
    EXPECT_EQ(Dock(dsTop)->DockRowCount(), rows + 1);
    // Rows count from zero, so the new last row has the old row count as its index: with one row
    // before, it is row 1 of two.
    EXPECT_EQ(fresh->Row(), rows) << "the new last row";
}

TEST_F(DockedToolbarWindowsTest, AFloatingToolbarSizesFromItsEdgesOnly) {
    // Eight buttons are enough for the floating toolbar to have several rows, so widening it can
    // reduce them.
    TovBar* bar = AddToolbar(8);
    bar->ChangeDockingStyle(dsNone, nullptr);
    olva::win::PumpMessages();
    TovBarControl* control = Window(bar);
    ASSERT_NE(control, nullptr);
    const RECT start = control->ScreenBounds();
    const int midY = (start.top + start.bottom) / 2;
    // The left edge, dragged left: wider, fewer rows, the right edge kept.
    Drag(POINT{start.left + 1, midY}, {POINT{start.left - 150, midY}});
    // The name misleads: the left edge was pulled outwards by about 150 pixels, so this is the
    // wider rectangle, as the checks below require.
    const RECT narrower = control->ScreenBounds();
    EXPECT_EQ(narrower.right, start.right) << "dragging the left edge keeps the right one";
    EXPECT_GT(narrower.right - narrower.left, start.right - start.left);
    EXPECT_LT(narrower.bottom - narrower.top, start.bottom - start.top);
    // The client is always what the links need at that width.
    TSize need{};
    control->CalcFloatingSize(dsNone, control->GetClientRect().right, need);
    EXPECT_EQ(control->GetClientRect().bottom, need.cy);
    // A corner does nothing.
    EXPECT_EQ(control->LogicalHitTest(POINT{0, 0}), HTTOP) << "the top strip wins over the left one";
    // The top edge never goes above -15.
    const RECT wanted{narrower.left, -200, narrower.right, narrower.bottom};
    const RECT sized = control->SizingRect(wanted, WMSZ_TOP);
    EXPECT_GE(sized.top, -15);
    // A tiny rectangle offered for the bottom right corner leaves left and right as they were: a
    // corner does not size the width.
    const RECT corner = control->SizingRect(RECT{0, 0, 5, 5}, WMSZ_BOTTOMRIGHT);
    EXPECT_EQ(corner.left, narrower.left);
    EXPECT_EQ(corner.right, narrower.right);
    TovBarControl* tiny = control;
    MINMAXINFO info{};
    SendMessage(tiny->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The smallest size told to Windows is 10 x 10; the links' own needs come in through the
    // sizing rectangle instead.
    EXPECT_EQ(info.ptMinTrackSize.x, 10);
    EXPECT_EQ(info.ptMinTrackSize.y, 10);
}

TEST_F(DockedToolbarWindowsTest, TheFloatingCloseButtonHidesTheToolbar) {
    TovBar* bar = AddToolbar();
    bar->ChangeDockingStyle(dsNone, nullptr);
    olva::win::PumpMessages();
    TovBarControl* control = Window(bar);
    ASSERT_NE(control, nullptr);
    const RECT r = control->ScreenBounds();
    POINT close{};
    bool found = false;
    // Searches the caption from its right end and from the top down, stopping at the first point
    // whose hit code is 20, which the check below takes for the close button. The hit test wants
    // coordinates relative to the window, so its corner is subtracted.
    for (int x = r.right - 1; x > r.left && !found; --x)
        for (int y = r.top; y < r.top + 20 && !found; ++y)
            if (control->LogicalHitTest(POINT{x - r.left, y - r.top}) == 20) {
                close = POINT{x, y};
                found = true;
            }
    ASSERT_TRUE(found) << "the caption has a close button";
    ASSERT_TRUE(IsWindowVisible(control->Handle()));
    // Makes sure no other window covers the point, since injected mouse input goes to the window
    // found there.
    EXPECT_EQ(WindowFromPoint(close), control->Handle());
    TovBar* closed = nullptr;
    manager->OnBarClose = TovBarEvent([&closed](TovBarManager*, TovBar* ABar) { closed = ABar; }, this);
    // Pressed and released away from it: nothing.
    InjectMouse(MouseAction::LeftDown, close.x, close.y);
    // 40 pixels left and 30 down is off the button, so letting go there must cancel the press.
    InjectMouse(MouseAction::Move, close.x - 40, close.y + 30);
    InjectMouse(MouseAction::LeftUp, close.x - 40, close.y + 30);
    olva::win::PumpMessages();
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(closed, nullptr);
    InjectMouse(MouseAction::LeftDown, close.x, close.y);
    // Pumped between press and release, because the pressed state exists only in between.
    olva::win::PumpMessages();
    EXPECT_EQ(control->CloseButtonState(), 2) << "pressed";
    // The capture keeps the release coming to the toolbar even when the mouse has left it.
    EXPECT_EQ(GetCapture(), control->Handle());
    InjectMouse(MouseAction::LeftUp, close.x, close.y);
    olva::win::PumpMessages();
    EXPECT_FALSE(bar->Visible());
    // The event must name this bar; a hidden toolbar without the event would leave the pointer
    // null.
    EXPECT_EQ(closed, bar);
}

TEST_F(DockedToolbarWindowsTest, AFloatingToolbarOffEveryMonitorComesBackUnderTheCursor) {
    TovBar* bar = AddToolbar();
    bar->ChangeDockingStyle(dsNone, nullptr);
    olva::win::PumpMessages();
    TovBarControl* control = Window(bar);
    ASSERT_NE(control, nullptr);
    MONITORINFO info{};
    // The cursor is placed first because the toolbar is brought back to the monitor under it,
    // whose work area is asked for on the next line.
    SetCursorPos(300, 300);
    GetMonitorInfo(MonitorFromPoint(POINT{300, 300}, MONITOR_DEFAULTTONEAREST), &info);
    // Beyond the left and the top edge at once. SWP_NOSIZE makes the two zeros for the size count
    // for nothing.
    SetWindowPos(control->Handle(), nullptr, -5000, -4000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT r = control->ScreenBounds();
    EXPECT_EQ(r.left, info.rcWork.left) << "off to the left and above: both corrections apply";
    EXPECT_EQ(r.top, info.rcWork.top);
    SetWindowPos(control->Handle(), nullptr, info.rcWork.right + 100, 200, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    r = control->ScreenBounds();
    // Moved off to the right, the toolbar is brought back until its right edge meets the work
    // area, not its left one.
    EXPECT_EQ(r.right, info.rcWork.right);
    EXPECT_EQ(r.top, 200) << "the other axis stays";
    SetWindowPos(control->Handle(), nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(control->ScreenBounds().left, 50) << "on screen it goes where it is put";
}

namespace {

// Drives the time of a drag from inside its loop: after the drag's move either the fake clock runs on by a
// rest too short for the docking wait and the mouse is released, or the release waits for the wait's
// timer.
struct RestingDrag {
    TFakeClock* Clock = nullptr;
    TovBars* Bars = nullptr;
    // How far to move the fake clock, in milliseconds.
    int Rest = 0;
    // Chooses between the two ways to end: false releases right after the rest, true waits for the
    // timer.
    bool ReleaseAfterTimer = false;
    // Where the button is let go, in screen coordinates; the same point the drag moved to.
    POINT At{};
    // Set once the drag's first move has been taken.
    bool Rested = false;
    // Set once the clock has been moved for the timer case, so that a second key message does not
    // move it again.
    bool Waited = false;
    // Set just before the release is injected; from then on the hook does nothing more.
    bool Released = false;
};
RestingDrag* Resting = nullptr;
HHOOK GetMessageHook = nullptr;

LRESULT RestingProc(int ACode, WPARAM AWParam, LPARAM ALParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(ALParam);
    // A message can be looked at several times before it is removed. Acting only on PM_REMOVE
    // handles it once, and Moving() keeps out messages from before and after the drag.
    if (Resting != nullptr && AWParam == PM_REMOVE && Resting->Bars->Moving() && !Resting->Released) {
        if (msg->message == WM_MOUSEMOVE && !Resting->Rested) {
            Resting->Rested = true;
            if (!Resting->ReleaseAfterTimer) {
                // The move is followed by a rest shorter than the wait, then the release.
                Resting->Clock->Advance(static_cast<std::uint64_t>(Resting->Rest));
                Resting->Released = true;
                InjectMouse(MouseAction::LeftUp, Resting->At.x, Resting->At.y);
            }
        } else if (msg->message == WM_KEYDOWN && Resting->Rested && Resting->ReleaseAfterTimer &&
                   !Resting->Waited) {
            // Taken after the move set the wait going: the toolbar rests the whole wait.
            Resting->Waited = true;
            Resting->Clock->Advance(static_cast<std::uint64_t>(Resting->Rest));
        } else if (msg->message == WM_TIMER && Resting->ReleaseAfterTimer && msg->hwnd == nullptr &&
                   msg->lParam != 0 && Resting->Bars->DockingWaitPending()) {
            // The docking wait's own timer: it docks the toolbar as it is dispatched, then the release.
            Resting->Released = true;
            InjectMouse(MouseAction::LeftUp, Resting->At.x, Resting->At.y);
        }
    }
    return CallNextHookEx(GetMessageHook, ACode, AWParam, ALParam);
}

} // namespace

TEST_F(DockedToolbarWindowsTest, AFloatingToolbarDocksOnlyAfterRestingOverADock) {
    struct TCase {
        int RestDelta;
        TovBarDockingStyle Expected;
    };
    // Resting one millisecond short of WaitForDockingTime keeps it floating; the full wait docks it.
    for (const TCase& c : {TCase{-1, dsNone}, TCase{1, dsTop}}) {
        TovBar* bar = AddToolbar();
        bar->ChangeDockingStyle(dsNone, nullptr);
        olva::win::PumpMessages();
        ASSERT_NE(Window(bar), nullptr);
        const POINT caption = GripPoint(bar);
        RECT client{};
        GetClientRect(form->Handle(), &client);
        // The middle of the form's width, 4 pixels below the top of its client area, where the top
        // dock lies even while it is empty.
        POINT over{client.right / 2, 4};
        ClientToScreen(form->Handle(), &over);
        RestingDrag drag;
        drag.Clock = clock.get();
        drag.Bars = manager->Bars();
        // If the wait were 500, the two rests would be 499 and 501 milliseconds.
        drag.Rest = manager->WaitForDockingTime() + c.RestDelta;
        drag.ReleaseAfterTimer = c.RestDelta > 0;
        // The hook reads the drag through a global pointer to this local, so both are in place
        // before the first input and taken away again before the local ends.
        drag.At = over;
        Resting = &drag;
        GetMessageHook = SetWindowsHookEx(WH_GETMESSAGE, &RestingProc, nullptr, 0);
        SetCursorPos(caption.x, caption.y);
        olva::win::PumpMessages();
        InjectMouse(MouseAction::LeftDown, caption.x, caption.y);
        // No release is queued here: the hook injects it, so the pump below returns from the drag
        // only after the hook has done its part.
        InjectMouse(MouseAction::Move, over.x, over.y);
        // Keeps the move a message of its own and, in the longer case, tells the hook that the
        // wait is running.
        InjectKey(VK_SHIFT, true);
        InjectKey(VK_SHIFT, false);
        olva::win::PumpMessages();
        UnhookWindowsHookEx(GetMessageHook);
        Resting = nullptr;
        // Without this check the floating case could pass although the hook had not acted at all.
        EXPECT_TRUE(drag.Released);
        EXPECT_EQ(bar->DockingStyle(), c.Expected) << "rested " << drag.Rest << " ms";
        ASSERT_NE(Window(bar), nullptr);
        if (c.Expected == dsTop) {
            EXPECT_EQ(GetParent(Window(bar)->Handle()), Dock(dsTop)->Handle());
        }
        EXPECT_FALSE(manager->Bars()->Moving());
        // The top dock must be empty again, so that the second case starts from the same state as
        // the first.
        delete bar;
        olva::win::PumpMessages();
    }
}

TEST_F(DockedToolbarWindowsTest, AFloatingToolbarFollowsTheMouseByWhatItMoved) {
    TovBar* bar = AddToolbar();
    bar->ChangeDockingStyle(dsNone, nullptr);
    olva::win::PumpMessages();
    ASSERT_NE(Window(bar), nullptr);
    // A known place well away from the screen's edges, so that the drag below is not corrected on
    // the way.
    SetWindowPos(Window(bar)->Handle(), nullptr, 300, 320, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT before = Window(bar)->ScreenBounds();
    EXPECT_EQ(bar->FloatLeft(), 300) << "a moved floating toolbar keeps its place in its bar";
    EXPECT_EQ(bar->FloatTop(), 320);
    const POINT caption = GripPoint(bar);
    // The distance from the grab point to the window's corner must stay fixed, so a move of (50,
    // 30) has to shift the window by exactly that.
    Drag(caption, {POINT{caption.x + 50, caption.y + 30}});
    ASSERT_EQ(bar->DockingStyle(), dsNone);
    const RECT after = Window(bar)->ScreenBounds();
    EXPECT_EQ(after.left - before.left, 50) << "the grab point stays under the mouse";
    EXPECT_EQ(after.top - before.top, 30);
}

TEST_F(DockedToolbarWindowsTest, APictureOfTheWindowsOnTheScreen) {
    // The flat look draws the frames and grips.
    manager->SetStyle(bmsFlat);
    TovBar* first = AddToolbar(3);
    TovBar* second = AddToolbar(4);
    // The third link begins a group, so the picture has a separator to show.
    second->ItemLinks()->Items(2)->SetBeginGroup(true);
    TovBar* left = AddToolbar(3);
    left->ChangeDockingStyle(dsLeft, nullptr);
    TovBar* right = AddToolbar(2);
    right->ChangeDockingStyle(dsRight, nullptr);
    TovBar* bottom = AddToolbar(2);
    bottom->ChangeDockingStyle(dsBottom, nullptr);
    TovBar* floating = AddToolbar(5);
    floating->SetCaption("Floating");
    floating->ChangeDockingStyle(dsNone, nullptr);
    olva::win::PumpMessages();
    RECT frame{};
    GetWindowRect(form->Handle(), &frame);
    // 200 pixels in from the form's corner puts the floating toolbar over the middle of the form,
    // clear of the docks.
    SetWindowPos(Window(floating)->Handle(), nullptr, frame.left + 200, frame.top + 200, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Asks for the frames and child windows too; the docks and toolbars are children and would
    // otherwise keep what they last painted.
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    olva::win::PumpMessages();
    ASSERT_TRUE(olva::win::SaveScreenPng(BarPaintingTestOutput("toolbar-windows-screen.png")));
    for (TovBar* bar : {first, second, left, right, bottom, floating})
        EXPECT_TRUE(IsWindowVisible(Window(bar)->Handle()));
    // The two toolbars left at the top have a row each; those sent elsewhere must not leave empty
    // rows behind.
    EXPECT_EQ(Dock(dsTop)->DockRowCount(), 2);
}

TEST_F(DockedToolbarWindowsTest, AFloatingToolbarHiddenAndShownAgainKeepsItsPlaceAndWidth) {
    TovBar* bar = AddToolbar(8);
    bar->ChangeDockingStyle(dsNone, nullptr);
    olva::win::PumpMessages();
    TovBarControl* control = Window(bar);
    ASSERT_NE(control, nullptr);
    const RECT start = control->ScreenBounds();
    // Half the height hits the left edge away from the corners, which do not size.
    const int midY = (start.top + start.bottom) / 2;
    // Wider through its left edge, then moved.
    Drag(POINT{start.left + 1, midY}, {POINT{start.left - 120, midY}});
    SetWindowPos(Window(bar)->Handle(), nullptr, 260, 270, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Recorded after both changes; this is the shape that hiding and showing must bring back.
    const RECT shaped = Window(bar)->ScreenBounds();
    bar->SetVisible(false);
    // Hiding does away with the control and does not just hide the window, so the old pointer must
    // not be used from here on.
    EXPECT_EQ(bar->GetControl(), nullptr);
    EXPECT_EQ(bar->FloatLeft(), 260) << "its place was saved before the window went";
    EXPECT_EQ(bar->FloatTop(), 270);
    bar->SetVisible(true);
    olva::win::PumpMessages();
    // Showing makes a new control, which has only what the bar saved to take its place and width
    // from.
    ASSERT_NE(Window(bar), nullptr);
    const RECT again = Window(bar)->ScreenBounds();
    EXPECT_EQ(again.left, shaped.left);
    EXPECT_EQ(again.top, shaped.top);
    EXPECT_EQ(again.right - again.left, shaped.right - shaped.left) << "the width the user gave it";
    EXPECT_EQ(again.bottom - again.top, shaped.bottom - shaped.top);
}

// A toolbar button whose click (Enter while the toolbar has the keyboard) frees the button, its toolbar or
// the whole manager, docked and floating: the click runs once and nothing touches what it freed (the sanitize
// build runs this under AddressSanitizer).
TEST_F(DockedToolbarWindowsTest, AMouseClickOnADockedButtonRunsItOnce) {
    TovBar* bar = AddToolbar(2);
    auto* play = new TovBarButton(form);
    play->SetCaption("Play");
    int runs = 0;
    // The handler is bound to the button itself and counts its runs in a local of this test.
    play->SetOnClick(TNotifyEvent([&runs](TObject*) { ++runs; }, play));
    bar->ItemLinks()->AddItem(play);
    olva::win::PumpMessages();
    TovBarControl* control = Window(bar);
    ASSERT_NE(control, nullptr);
    // The new button was added last, so its link is the last one.
    TovBarItemLink* link = bar->ItemLinks()->Items(bar->ItemLinks()->Count() - 1);
    ASSERT_NE(link->Control(), nullptr);
    const TRect r = link->ItemRect;
    // The link's rectangle is relative to the toolbar window. The next line turns its middle into
    // the screen point that the injected mouse needs.
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(control->Handle(), &p);
    // The second round shows that the first click left nothing behind that would swallow or double
    // the next one.
    for (int click = 1; click <= 2; ++click) {
        olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, p.x, p.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, p.x, p.y);
        olva::win::PumpMessages();
        EXPECT_EQ(runs, click);
        EXPECT_FALSE(control->IsActive()) << "the toolbar lets the focus go after the click";
    }
    // A press that leaves the button before the release runs nothing.
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, p.x, p.y);
    // 200 pixels below the button is outside the toolbar, so the release must not count as a
    // click.
    olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y + 200);
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, p.x, p.y + 200);
    olva::win::PumpMessages();
    EXPECT_EQ(runs, 2);
}

TEST_F(DockedToolbarWindowsTest, AClickThatFreesTheButtonTheToolbarOrTheManagerIsSurvived) {
    enum class Freed { Button, Toolbar, Manager };
    const struct {
        const char* name;
        Freed freed;
        bool floating;
    } cases[] = {
        {"button, docked", Freed::Button, false},    {"toolbar, docked", Freed::Toolbar, false},
        {"manager, docked", Freed::Manager, false},  {"button, floating", Freed::Button, true},
        {"toolbar, floating", Freed::Toolbar, true}, {"manager, floating", Freed::Manager, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases that free the manager leave the member null, so the next case makes a new one.
        if (manager == nullptr) manager = MakeManager();
        TovBar* bar = AddToolbar(2);
        if (c.floating) bar->ChangeDockingStyle(dsNone, nullptr);
        auto* drop = new TovBarButton(form);
        drop->SetCaption("Drop");
        int runs = 0;
        // Freeing the item frees this handler's closure too: everything it needs is copied out first.
        drop->SetOnClick(TNotifyEvent(
            [&](TObject*) {
                const Freed freed = c.freed;
                TovBarButton* button = drop;
                TovBar* toolbar = bar;
                // Refers to the fixture's own member and not to the closure, so it can still be
                // used when the closure is gone.
                TovBarManager*& owner = manager;
                ++runs;
                if (freed == Freed::Button) {
                    delete button;
                } else if (freed == Freed::Toolbar) {
                    delete toolbar;
                } else {
                    TovBarManager* doomed = owner;
                    // Cleared before the delete, because the closure and its captures may be gone
                    // afterwards.
                    owner = nullptr;
                    delete doomed;
                }
            },
            drop));
        bar->ItemLinks()->AddItem(drop);
        olva::win::PumpMessages();
        TovBarControl* control = Window(bar);
        ASSERT_NE(control, nullptr);
        TovBarItemLink* link = bar->ItemLinks()->Items(bar->ItemLinks()->Count() - 1);
        // The link needs its control, since the keyboard focus is given to that control.
        ASSERT_NE(link->Control(), nullptr);
        // The toolbar takes the keyboard on the button and Enter clicks it.
        HWND window = control->Handle();
        control->BarGetFocus(link->Control());
        ::SendMessage(window, WM_KEYDOWN, VK_RETURN, 0);
        olva::win::PumpMessages();
        // The count is a local of the test, so it can be read even when the button, the toolbar
        // and the manager are gone.
        EXPECT_EQ(runs, 1);
        // Nothing queued runs it again.
        olva::win::PumpMessages();
        EXPECT_EQ(runs, 1);
        // The two buttons from AddToolbar remain. In the other two cases the bar has been freed
        // already, so it is neither read nor deleted here.
        if (c.freed == Freed::Button) {
            EXPECT_EQ(bar->ItemLinks()->Count(), 2) << "its link went with it";
            delete bar;
        }
    }
}

namespace {

// A host that cannot make windows translucent (an X server without a compositor).
class OpaquePresenter : public olva::win::IPresenter {
public:
    // The two notices are ignored, as the test needs only the answer given by SupportsWindowAlpha.
    void WindowChanged(HWND) override {}
    void WindowDestroyed(HWND) override {}
    bool SupportsWindowAlpha() const override { return false; }
};

// A top-level window of diagonal stripes for translucent windows to stand over.
LRESULT StripesProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    if (AMsg != WM_PAINT) return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(AWnd, &ps);
    RECT client{};
    GetClientRect(AWnd, &client);
    HBRUSH dark = CreateSolidBrush(RGB(40, 70, 140)), light = CreateSolidBrush(RGB(240, 200, 60));
    // Fills cells of 4 x 4. The colour changes whenever x + y passes a multiple of 12: (0, 0) is
    // dark, (12, 0) gives 1 and is light, and (24, 0) is dark again, which makes diagonal stripes.
    for (int y = 0; y < client.bottom; y += 4)
        for (int x = 0; x < client.right; x += 4) {
            const RECT cell{x, y, x + 4, y + 4};
            FillRect(dc, &cell, ((x + y) / 12) % 2 == 0 ? dark : light);
        }
    // FillRect does not take the brushes over, so they are freed on each paint.
    DeleteObject(dark);
    DeleteObject(light);
    // Marks the area as painted. Without it Windows would go on sending WM_PAINT.
    EndPaint(AWnd, &ps);
    return 0;
}

HWND MakeStripesWindow(const RECT& R) {
    // A window class can be registered only once under its name, so later calls go straight to
    // creating the window. The caller has to destroy the window it gets.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = StripesProc;
        wc.lpszClassName = "ToolbarTestStripes";
        RegisterClass(&wc);
        registered = true;
    }
    return CreateWindowEx(WS_EX_NOACTIVATE, "ToolbarTestStripes", "", WS_POPUP | WS_VISIBLE, R.left, R.top,
                          R.right - R.left, R.bottom - R.top, nullptr, nullptr, nullptr, nullptr);
}

// Reports the opacity a window is shown with. A window without the layered style is opaque, so it
// counts as 255, and so does one whose attributes cannot be read.
BYTE ShownAlpha(HWND AWnd) {
    BYTE alpha = 255;
    if ((GetWindowLong(AWnd, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED)) == 0) return 255;
    return GetLayeredWindowAttributes(AWnd, nullptr, &alpha, nullptr) ? alpha : 255;
}

} // namespace

TEST_F(DockedToolbarWindowsTest, AFloatingToolbarTakesItsOpacityWhereTheScreenCanShowIt) {
    // Lives outside the loop because it is set by address and must last until the presenter is
    // reset at the end.
    OpaquePresenter opaque;
    for (bool translucent : {true, false}) {
        SCOPED_TRACE(translucent ? "alpha shown" : "opaque host");
        olva::win::SetPresenter(translucent ? nullptr : &opaque);
        TovBar* bar = AddToolbar(3);
        // Set while the toolbar is docked: the value has to be kept for later without showing yet.
        bar->SetAlphaBlendValue(160);
        olva::win::PumpMessages();
        EXPECT_EQ(ShownAlpha(Window(bar)->Handle()), 255) << "docked toolbars stay opaque";
        bar->ChangeDockingStyle(dsNone, nullptr);
        olva::win::PumpMessages();
        // The same value gives 160 or stays at 255 depending only on whether the host can show
        // alpha. The window itself must be visible either way.
        EXPECT_EQ(ShownAlpha(Window(bar)->Handle()), translucent ? 160 : 255);
        EXPECT_TRUE(IsWindowVisible(Window(bar)->Handle()));
        bar->SetAlphaBlendValue(255);
        EXPECT_EQ(ShownAlpha(Window(bar)->Handle()), 255);
        EXPECT_EQ(GetWindowLong(Window(bar)->Handle(), GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED), 0)
            << "fully opaque takes the layered style off";
        // Made translucent again first, so that docking has something to take off.
        bar->SetAlphaBlendValue(160);
        bar->ChangeDockingStyle(dsTop, nullptr);
        olva::win::PumpMessages();
        EXPECT_EQ(ShownAlpha(Window(bar)->Handle()), 255) << "docked again";
        // Hides this pass's toolbar before the next pass adds its own.
        bar->SetVisible(false);
        olva::win::PumpMessages();
    }
    // Puts the default back before the local presenter goes out of scope, since later windows
    // would otherwise report to an object that is gone.
    olva::win::SetPresenter(nullptr);
}

TEST_F(DockedToolbarWindowsTest, APictureOfAFloatingToolbarAtAlpha160OverStripes) {
    manager->SetStyle(bmsOffice11);
    TovBar* bar = AddToolbar(5);
    bar->SetCaption("Effects");
    // The form spans x from 100 to 740, so a toolbar at 820 stands clear of it with only the
    // stripes behind. The place is set before floating, which uses it.
    bar->SetFloatLeft(820);
    bar->SetFloatTop(320);
    bar->ChangeDockingStyle(dsNone, nullptr);
    bar->SetAlphaBlendValue(160);
    olva::win::PumpMessages();
    RECT r{};
    GetWindowRect(Window(bar)->Handle(), &r);
    // A margin of 30 pixels at the sides and 20 above and below lets the picture show bare stripes
    // around the toolbar for comparison.
    const RECT area{r.left - 30, r.top - 20, r.right + 30, r.bottom + 20};
    HWND stripes = MakeStripesWindow(area);
    // Behind the toolbar.
    SetWindowPos(stripes, Window(bar)->Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    olva::win::PumpMessages();
    std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    ASSERT_NE(screen, nullptr);
    // The composed surface counts its pixels from 0, while the desktop may begin at a negative
    // place. With a left edge of -1280, the screen's x of 100 is pixel 1380.
    const RECT origin = olva::win::VirtualScreen();
    TSurface picture(area.right - area.left, area.bottom - area.top);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, screen->Pixel(area.left + x - origin.left, area.top + y - origin.top));
    EXPECT_TRUE(SaveSurfaceToPng(picture, BarPaintingTestOutput("completion/floating-alpha-160.png")));
    // The stripes show through the toolbar: two pixels of its face over light and dark stripes differ.
    std::set<std::uint32_t> seen;
    // Walks one line a little below the middle and leaves out 4 pixels at each end, so that the
    // frame adds no colours.
    for (int x = r.left + 4; x < r.right - 4; ++x)
        seen.insert(screen->Pixel(x - origin.left, (r.top + r.bottom) / 2 + 8 - origin.top));
    // One uniform opaque face would give a single colour along this line; stripes showing through
    // it bring more.
    EXPECT_GT(seen.size(), 2u);
    DestroyWindow(stripes);
}
