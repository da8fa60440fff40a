// The window of a toolbar: docked it is a child of its dock, floating an owned tool window that never
// activates and draws its own frame and caption. It answers its own hit tests (edges size a floating
// toolbar, the grip and caption drag it), keeps a floating toolbar's size to what its links allow while
// the platform's sizing loop runs, and swaps between the windows of both states during a drag so that no
// window is made or freed while the mouse moves.
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarSystemServices.h"
#include "ui/core/base/Components.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>

namespace {

// Posted to itself: the double-click's change of docking frees the window, so it runs on its own.
constexpr UINT WM_OVBAR_TOGGLEDOCKING = 0x8000 + 220;
// A floating toolbar's caption stays reachable: its top never goes above this.
constexpr int kTopmostFloatingTop = -15;
// What a hit on the floating caption's close button answers.
constexpr int kCloseButtonHit = 20;
// Stands for the close button in the caption button methods; they pass all other indexes on to
// TovBarDockedControl.
constexpr int kCloseButtonIndex = -2;

} // namespace

// Gives one of three kinds of window: the base class's own when the style is docked but the dock
// has no window yet, a child of the dock when it has one, or a popup tool window when floating.
// CreateStateWindow repeats the last two sets of styles for a drag, so a change here has to be
// made there as well.
void TovBarControl::CreateParams(TovBarWindowParams& AParams) const {
    if (DockingStyleOf() != dsNone) {
        // Without a dock window to live in, the toolbar is a window of its own like any bar.
        if (FDockControl == nullptr || FDockControl->Handle() == nullptr) {
            TovBarDockedControl::CreateParams(AParams);
            return;
        }
        AParams.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        AParams.ExStyle = 0;
        AParams.Parent = FDockControl->Handle();
        return;
    }
    AParams.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    AParams.ExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    TCustomForm* form = FManager != nullptr ? FManager->GetParentForm() : nullptr;
    // For a WS_POPUP window the parent is its owner, so the toolbar stays above the form and is
    // hidden when the form is minimized. Without a form window it has no owner.
    AParams.Parent = form != nullptr && form->HandleAllocated() ? form->Handle() : nullptr;
}

// Decides in WndProc whether this class answers the frame messages itself. A docked toolbar whose
// dock has no window gets its window from the base class in CreateParams, so the base class must
// handle its messages too; the two tests have to agree.
bool TovBarControl::HasOwnFrame() const {
    if (DockingStyleOf() == dsNone) return true;
    return FDockControl != nullptr && FDockControl->Handle() != nullptr;
}

// Stays all zero without a painter. WM_NCCALCSIZE, the hit tests, the mouse coordinates and
// PaintNonClient all take the borders from here, which keeps the drawn frame and the client area
// in step.
TRect TovBarControl::BorderSizes() const {
    TRect r{};
    if (TovBarPainter* painter = GetPainter())
        painter->BarBorderSizes(FBar, DockingStyleOf(), r, HasSizeGrip());
    return r;
}

IovBarDock* TovBarControl::DockControl() const {
    return FDockControl;
}

// Asks the window when there is one. Before that, a docked toolbar answers from FBoundsInDock
// moved by the dock's origin on the screen, and a floating one from its own bounds.
RECT TovBarControl::ScreenBounds() const {
    if (FHandle != nullptr) {
        RECT r{};
        ::GetWindowRect(FHandle, &r);
        return r;
    }
    if (DockingStyleOf() != dsNone && FDockControl != nullptr) {
        const TPoint origin = FDockControl->ClientToScreen(TPoint{0, 0});
        return RECT{origin.x + FBoundsInDock.left, origin.y + FBoundsInDock.top,
                    origin.x + FBoundsInDock.right, origin.y + FBoundsInDock.bottom};
    }
    return BoundsRect();
}

// ---- Place

void TovBarControl::ChangeStyle(TovBarDockingStyle AStyle, IovBarDock* ADock) {
    if (FBar == nullptr || FManager == nullptr || BeingDestroyed()) return;
    // A dock that is not a TovDockControl counts as none here, and the manager's dock for the
    // style is taken instead. Floating leaves dock null.
    auto* dock = AStyle != dsNone ? dynamic_cast<TovDockControl*>(ADock) : nullptr;
    if (AStyle != dsNone && dock == nullptr)
        dock = dynamic_cast<TovDockControl*>(FManager->Bars()->DockControls(AStyle));
    const bool wasDocked = DockingStyleOf() != dsNone;
    const HWND oldParent = FDockControl != nullptr ? FDockControl->Handle() : nullptr;
    // The old dock lets go while FStyle and FDockControl still describe the old state. A change
    // within the same dock skips this.
    if (FDockControl != nullptr && FDockControl != dock) FDockControl->UndockBarControl(this, true);
    if (AStyle != DockingStyleOf()) FTruncated = false;
    FStyle = AStyle;
    FHasStyle = true;
    FDockControl = dock;
    const bool docked = AStyle != dsNone;
    // During a drag the windows of both states already exist, so the change only swaps them and
    // must not reach DestroyHandle below.
    if (FMoving) {
        SwapToStateWindow();
        return;
    }
    // Outside a drag the window is made again for its new state.
    const HWND newParent = dock != nullptr ? dock->Handle() : nullptr;
    // Only the old window goes here; InsertAt makes the next one through HandleNeeded. Moving from
    // one dock to another also needs a new window, since the parent differs, while a toolbar that
    // stays in its dock keeps the one it has.
    if (FHandle != nullptr && (wasDocked != docked || (docked && oldParent != newParent))) DestroyHandle();
}

// Puts the toolbar at a screen point in the state that ChangeStyle set before. Docked, it hands
// the point to the dock in the dock's client coordinates; floating, it sets its own bounds.
void TovBarControl::InsertAt(POINT AScreenPoint) {
    const TovBarDockingStyle style = DockingStyleOf();
    TSize size{};
    if (style != dsNone && FDockControl != nullptr) {
        // The dock's window has to exist first: the point is converted against it, and
        // CreateParams makes a child only when the dock has a handle.
        FDockControl->HandleNeeded();
        // The built-in docks are arranged before the point is converted, because ScreenToClient
        // depends on where the dock lies.
        if (FDockControl->IsBuiltIn()) ovArrangeBuiltInDocks(FManager);
        CalcSizeForDockingStyle(style, size);
        const TPoint client = FDockControl->ScreenToClient(TPoint{AScreenPoint.x, AScreenPoint.y});
        FBoundsInDock = TRect{client.x, client.y, client.x + size.cx, client.y + size.cy};
        if (!FMoving) HandleNeeded();
        // Outside a drag the window takes the place its bar keeps.
        const bool fromModel = !FManager->Bars()->Moving();
        // While the internal update lasts, DoRebuild does not call UpdateDock and
        // DoWindowPosChanged stops after its base part, so docking does not start a second round
        // of layout.
        if (fromModel) BeginInternalUpdate();
        FDockControl->DockBarControl(this, client, true);
        if (fromModel) EndInternalUpdate();
        return;
    }
    CalcSizeForDockingStyle(dsNone, size);
    POINT topLeft = AScreenPoint;
    // The grab point is scaled, because the toolbar may have another size in its new state.
    // Grabbed at x = 100 of a width of 400 and now 200 wide, it gets its left edge MulDiv(200,
    // 100, 400) = 50 pixels left of the mouse. The size checks also keep the divisor from being
    // zero.
    if (FMoving && FGrabSize.cx > 0 && FGrabSize.cy > 0) {
        // During a drag the point is the mouse: the grab point goes under it.
        topLeft.x -= MulDiv(size.cx, FGrabPoint.x, FGrabSize.cx);
        topLeft.y -= MulDiv(size.cy, FGrabPoint.y, FGrabSize.cy);
    }
    const TRect bounds{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
    FWindowRect = TRect{0, 0, size.cx, size.cy};
    if (!FMoving) HandleNeeded();
    SetBounds(bounds);
    if (FHandle != nullptr)
        ::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TovBarControl::MoveInDock(POINT AScreenPoint) {
    if (FDockControl == nullptr) return;
    FDockControl->MoveBarControl(this, FDockControl->ScreenToClient(TPoint{AScreenPoint.x, AScreenPoint.y}));
}

void TovBarControl::RemoveFromDock() {
    if (FDockControl != nullptr) FDockControl->UndockBarControl(this, true);
}

void TovBarControl::DoRebuild(bool ARecreateControls) {
    TovBarDockedControl::DoRebuild(ARecreateControls);
    // During an internal update the size is being set by the caller, so measuring again here would
    // start the sizing over.
    if (FHandle == nullptr || IsInternalUpdating()) return;
    if (DockingStyleOf() != dsNone) {
        if (FDockControl != nullptr) FDockControl->UpdateDock();
        return;
    }
    // A floating toolbar takes the size its links need at its current client width.
    TSize size{};
    // The client width is kept as the limit and the borders are added to the result. With borders
    // of 3 left, right and below and 20 above, a result of 290 by 52 gives a window of 296 by 75,
    // with its top left corner unmoved.
    CalcFloatingSize(dsNone, uiWidthOfRect(FClientRect), size);
    const TRect borders = BorderSizes();
    const TRect bounds = BoundsRect();
    const TRect wanted{bounds.left, bounds.top, bounds.left + size.cx + borders.left + borders.right,
                       bounds.top + size.cy + borders.top + borders.bottom};
    if (wanted != bounds) {
        // Without this bracket the new size would run through DoWindowPosChanged as if the user
        // had moved the toolbar, and its position would be saved.
        BeginInternalUpdate();
        SetBounds(wanted);
        EndInternalUpdate();
    }
}

void TovBarControl::DoWindowPosChanged() {
    TovBarDockedControl::DoWindowPosChanged();
    // Places passed during a drag are not saved; EndMoving saves the last one.
    if (FMoving || IsInternalUpdating() || BeingDestroyed()) return;
    if (DockingStyleOf() == dsNone) SavePosition();
    // An open quick customization popup stays at the mark.
    MoveQuickPopup();
}

void TovBarControl::CreateWindowHandle() {
    TovBarDockedControl::CreateWindowHandle();
    if (FHandle == nullptr) return;
    ::SetWindowText(FHandle, GetCaption().c_str());
    UpdateTransparency();
}

// SWP_FRAMECHANGED makes the platform send WM_NCCALCSIZE although neither size nor place changes,
// so new border sizes take effect before Rebuild lays out the items.
void TovBarControl::UpdateFrame() {
    if (FHandle == nullptr) return;
    ::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Rebuild();
}

void TovBarControl::CaptionChanged() {
    if (FHandle == nullptr) return;
    ::SetWindowText(FHandle, GetCaption().c_str());
    // The caption is drawn by PaintNonClient, so setting the window text alone would leave the old
    // text on the screen.
    PaintNonClient();
}

void TovBarControl::FontChanged() {
    // The metrics are renewed even during an internal update; only the rebuild is left out then.
    CalcMetrics();
    if (IsInternalUpdating()) return;
    HotTrackItemControl(nullptr);
    Rebuild();
}

// Only a floating toolbar that is not internal takes the bar's alpha; otherwise it is opaque at
// 255. During a drag, the floating window that is waiting while the toolbar is docked gets its
// alpha here too, so it is right when it is swapped in.
void TovBarControl::UpdateTransparency() {
    const BYTE alpha =
        FBar != nullptr && DockingStyleOf() == dsNone && !IsInternal() ? FBar->AlphaBlendValue() : 255;
    if (FHandle != nullptr) ovBarSetWindowAlpha(FHandle, alpha);
    if (FMoving && FFloatingHandle != nullptr && FFloatingHandle != FHandle)
        ovBarSetWindowAlpha(FFloatingHandle,
                            FBar != nullptr && !IsInternal() ? FBar->AlphaBlendValue() : 255);
}

// ---- Moving with the windows of both states

HWND TovBarControl::CreateStateWindow(bool ADocked) {
    // Using the class of the present window gives the second window the same window procedure.
    // Without a present window there is no class to copy and the result is null.
    const std::string className = FHandle != nullptr ? GetWindowClassNameText(FHandle) : std::string();
    if (className.empty()) return nullptr;
    TCustomForm* form = FManager != nullptr ? FManager->GetParentForm() : nullptr;
    HWND formHandle = form != nullptr && form->HandleAllocated() ? form->Handle() : nullptr;
    HWND parent = formHandle;
    if (ADocked) {
        // While the toolbar floats there may be no dock yet, so the top dock serves as a first
        // parent. SwapToStateWindow moves the window to the actual dock later.
        auto* dock = FDockControl != nullptr
                         ? FDockControl
                         : dynamic_cast<TovDockControl*>(FManager->Bars()->DockControls(dsTop));
        if (dock != nullptr && dock->Handle() != nullptr) parent = dock->Handle();
    }
    const DWORD style =
        ADocked ? WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN : WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const DWORD exStyle = ADocked ? 0 : WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    // The window is made hidden and with a placeholder size; it gets its place only once it is
    // swapped in.
    HWND wnd = ::CreateWindowEx(exStyle, className.c_str(), "", style, 0, 0, 10, 10, parent, nullptr, nullptr,
                                nullptr);
    // Ties the window to this object. It is set after creation, so messages sent from within
    // CreateWindowEx arrive without it.
    if (wnd != nullptr) ::SetWindowLongPtr(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return wnd;
}

// Makes the window of the other state next to the present one, so that both FDockedHandle and
// FFloatingHandle are ready for SwapToStateWindow. Each call needs an EndMoving, which frees the
// one not in use.
void TovBarControl::BeginMoving() {
    if (FMoving || FHandle == nullptr) return;
    const bool docked = DockingStyleOf() != dsNone;
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    // Where the mouse was when the press that starts the drag happened.
    const DWORD pos = ::GetMessagePos();
    // The casts keep the sign of coordinates left of or above the primary monitor: a low word of
    // 65436 is -100.
    const POINT cursor{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    FGrabPoint = POINT{cursor.x - window.left, cursor.y - window.top};
    FGrabSize = SIZE{window.right - window.left, window.bottom - window.top};
    FDockedHandle = docked ? FHandle : CreateStateWindow(true);
    FFloatingHandle = docked ? CreateStateWindow(false) : FHandle;
    // Has to be set before UpdateTransparency, which looks at FFloatingHandle only during a move.
    FMoving = true;
    // The floating window of the drag shows as the toolbar will when it floats.
    UpdateTransparency();
}

// Makes the prepared window for the current style the toolbar's FHandle. If that window could not
// be made, the toolbar goes on with the one it has.
void TovBarControl::SwapToStateWindow() {
    const bool docked = DockingStyleOf() != dsNone;
    HWND target = docked ? FDockedHandle : FFloatingHandle;
    if (target == nullptr) return;
    // Comes before the test against FHandle, because a drag from one dock to another keeps the
    // docked window and changes only its parent.
    if (docked && FDockControl != nullptr && FDockControl->Handle() != nullptr &&
        ::GetParent(target) != FDockControl->Handle())
        ::SetParent(target, FDockControl->Handle());
    if (target == FHandle) return;
    HWND previous = FHandle;
    FHandle = target;
    if (previous != nullptr) ::ShowWindow(previous, SW_HIDE);
    // The window swapped in is still hidden, either new or hidden by an earlier swap, so the flag
    // must not keep the value of the previous window.
    FVisible = false;
    UpdateTransparency();
}

// Keeps whichever window FHandle names at the end of the drag and frees the other.
void TovBarControl::EndMoving() {
    if (!FMoving) return;
    FMoving = false;
    // The user data is cleared first, so that the messages of the destruction no longer find this
    // object through it.
    for (HWND spare : {FDockedHandle, FFloatingHandle})
        if (spare != nullptr && spare != FHandle) {
            ::SetWindowLongPtr(spare, GWLP_USERDATA, 0);
            ::DestroyWindow(spare);
        }
    FDockedHandle = nullptr;
    FFloatingHandle = nullptr;
    SavePosition();
}

void TovBarControl::ToggleDocking() {
    if (FBar == nullptr || FManager == nullptr) return;
    TovBar* bar = FBar;
    if (DockingStyleOf() != dsNone) {
        bar->ChangeDockingStyle(dsNone, nullptr);
        return;
    }
    // A bar that has no docked style on record goes to the top.
    const TovBarDockingStyle style = bar->DockedDockingStyle() != dsNone ? bar->DockedDockingStyle() : dsTop;
    IovBarDock* dock = bar->DockedDockControl();
    // No remembered dock together with an offset of 0, 0 is taken to mean that the bar has not
    // been docked before.
    if (dock == nullptr && bar->DockedLeft() == 0 && bar->DockedTop() == 0) {
        // Never docked: a new row after the others.
        IovBarDock* target = FManager->Bars()->DockControls(style);
        if (target != nullptr) {
            // The row index equals the row count: with two rows, 0 and 1, the bar opens row 2.
            // Without a target dock, ChangeDockingStyle below takes over.
            bar->DockAt(style, target, target->RowCount(), 0);
            return;
        }
    }
    bar->ChangeDockingStyle(style, dock);
}

// ---- Hit tests and sizing

int TovBarControl::LogicalHitTest(POINT AWindowPoint) const {
    // The point is in window coordinates, with 0, 0 at the top left corner of the frame, so
    // callers holding client coordinates add the borders first.
    RECT window{};
    if (FHandle != nullptr)
        ::GetWindowRect(FHandle, &window);
    else
        window = BoundsRect();
    const int width = window.right - window.left, height = window.bottom - window.top;
    const TRect borders = BorderSizes();
    const POINT p = AWindowPoint;
    TovBarPainter* painter = GetPainter();
    if (DockingStyleOf() == dsNone && painter != nullptr) {
        const int frameWidth = painter->GetFloatingFrameWidth(),
                  frameHeight = painter->GetFloatingFrameHeight();
        // The edges are tested one after the other and the first match wins, so corners have no
        // answer of their own. With a frame 3 pixels thick and a width of 200, the point 199, 1
        // gives HTTOP, not a corner.
        if (p.y < frameHeight) return HTTOP;
        if (p.x >= width - frameWidth) return HTRIGHT;
        if (p.y >= height - frameHeight) return HTBOTTOM;
        if (p.x < frameWidth) return HTLEFT;
        if (HasCloseButton()) {
            TRect caption{};
            painter->GetBarCaptionRect(FBar, TRect{0, 0, width, height}, caption);
            // The button is a square as wide as the caption is high, at the right end. With
            // caption.right at 196 and a height of 18, it takes x from 178 to 195.
            const int size = painter->BarCaptionHeight();
            if (p.x >= caption.right - size && p.x < caption.right && p.y >= caption.top &&
                p.y < caption.bottom)
                return kCloseButtonHit;
        }
    }
    const TPoint client{p.x - borders.left, p.y - borders.top};
    // The mark is pressed, not dragged by; a floating toolbar keeps it in its caption strip (window
    // coordinates), a docked one in its client area.
    if (HasMark() && !IsCustomizing() &&
        uiIsPointInRect(GetMarkRectInWindow(), DockingStyleOf() == dsNone ? TPoint{p.x, p.y} : client))
        return HTCLIENT;
    // What is left of the border once edges, close button and mark are ruled out, such as the grip
    // or the caption, drags the toolbar.
    if (client.x < 0 || client.y < 0 || client.x >= width - borders.left - borders.right ||
        client.y >= height - borders.top - borders.bottom)
        return HTCAPTION;
    TovBarItemControl* control = ItemControlAtPos(client);
    // Empty space between the items also drags, except while customizing, when the whole client
    // area belongs to the items.
    return control != nullptr || IsCustomizing() ? HTCLIENT : HTCAPTION;
}

// Turns the rectangle wanted by the sizing loop into one that fits the links. The dragged edge
// picks the width or height, the other dimension follows from the layout, and the edge opposite
// the dragged one stays put.
RECT TovBarControl::SizingRect(const RECT& AWanted, int AEdge) const {
    RECT current{};
    if (FHandle != nullptr)
        ::GetWindowRect(FHandle, &current);
    else
        current = BoundsRect();
    auto* self = const_cast<TovBarControl*>(this);
    const int horz = GetHorzBorderSize(dsNone), vert = GetVertBorderSize(dsNone);
    RECT r = AWanted;
    TSize size{};
    switch (AEdge) {
    case WMSZ_LEFT:
    case WMSZ_RIGHT:
        // The layout works without borders, so they are taken off first and added again. Dragging
        // the left edge to 100 with the right at 400 and borders of 6 asks for 294; if the links
        // come to 280, left becomes 400 - 286 = 114.
        self->CalcFloatingSize(dsNone, AWanted.right - AWanted.left - horz, size);
        if (AEdge == WMSZ_LEFT)
            r.left = AWanted.right - (size.cx + horz);
        else
            r.right = AWanted.left + size.cx + horz;
        // The top comes from the present window, so a change in the number of rows moves only the
        // bottom edge.
        r.top = current.top;
        r.bottom = current.top + size.cy + vert;
        break;
    case WMSZ_TOP:
    case WMSZ_BOTTOM:
        self->CalcFloatingSizeByHeight(dsNone, AWanted.bottom - AWanted.top - vert, size);
        r.left = current.left;
        r.right = current.left + size.cx + horz;
        if (AEdge == WMSZ_TOP)
            r.top = AWanted.bottom - (size.cy + vert);
        else
            r.bottom = AWanted.top + size.cy + vert;
        break;
    default:
        // No sizing from a corner.
        r = current;
        break;
    }
    // The whole rectangle moves down, keeping its height: top -40 and bottom 60 become -15 and 85.
    // The bottom has to be changed first, while r.top still holds the old value.
    if (r.top < kTopmostFloatingTop) {
        r.bottom += kTopmostFloatingTop - r.top;
        r.top = kTopmostFloatingTop;
    }
    return r;
}

void TovBarControl::KeepOnScreen(WINDOWPOS& APos) const {
    // Calls that neither move nor size, such as those with SWP_FRAMECHANGED in UpdateFrame, pass
    // unchanged.
    if ((APos.flags & SWP_NOMOVE) != 0 && (APos.flags & SWP_NOSIZE) != 0) return;
    RECT current{};
    if (FHandle != nullptr) ::GetWindowRect(FHandle, &current);
    RECT r{APos.x, APos.y, APos.x + APos.cx, APos.y + APos.cy};
    // With SWP_NOMOVE the position in APos does not count, so the present one is used; the next
    // step does the same for the size under SWP_NOSIZE.
    if ((APos.flags & SWP_NOMOVE) != 0) OffsetRect(&r, current.left - r.left, current.top - r.top);
    if ((APos.flags & SWP_NOSIZE) != 0) {
        r.right = r.left + (current.right - current.left);
        r.bottom = r.top + (current.bottom - current.top);
    }
    // A toolbar that reaches into the work area of some monitor stays where it is put.
    MONITORINFO info{};
    HMONITOR nearest = ::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
    if (nearest != nullptr && ::GetMonitorInfo(nearest, &info)) {
        RECT overlap{};
        if (::IntersectRect(&overlap, &r, &info.rcWork)) return;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (!::GetMonitorInfo(::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &info)) return;
    const RECT work = info.rcWork;
    const int width = r.right - r.left, height = r.bottom - r.top;
    int x = r.left, y = r.top;
    if (r.right <= work.left)
        x = work.left;
    else if (r.left >= work.right)
        x = work.right - width;
    if (r.bottom <= work.top)
        y = work.top;
    else if (r.top >= work.bottom)
        y = work.bottom - height;
    APos.x = x;
    APos.y = y;
    APos.flags &= ~SWP_NOMOVE;
}

// ---- Messages

void TovBarControl::Paint(TuiCanvas* ACanvas) {
    // Set before the base class paints, so that the item texts already use the angle.
    if (IsTextRotated()) ACanvas->SetFontAngle(270);
    TovBarDockedControl::Paint(ACanvas);
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr) return;
    HDC dc = ACanvas->Handle();
    // The group lines, then the docked mark, over the background the items left.
    for (const TSeparator& separator : FSeparators)
        painter->BarDrawSeparator(this, dc, separator.Horizontal, GetBackgroundBrush(), separator.Bounds);
    // Only the docked mark lies in the client area; a floating toolbar has it in its caption
    // strip, outside this canvas.
    if (HasMark() && DockingStyleOf() != dsNone)
        painter->BarDrawMark(this, dc, GetBackgroundBrush(), GetMarkRectInWindow());
}

// Paints the frame and caption through a device context of the whole window. The client area is
// cut out of the clip region before the background is filled, so the items are not painted over.
void TovBarControl::PaintNonClient() {
    if (FHandle == nullptr) return;
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr) return;
    RECT screen{};
    ::GetWindowRect(FHandle, &screen);
    const TRect window{0, 0, screen.right - screen.left, screen.bottom - screen.top};
    const TRect borders = BorderSizes();
    HDC dc = ::GetWindowDC(FHandle);
    if (dc == nullptr) return;
    ::ExcludeClipRect(dc, borders.left, borders.top, window.right - borders.right,
                      window.bottom - borders.bottom);
    ::FillRect(dc, &window, GetBackgroundBrush());
    FWindowRect = window;
    if (DockingStyleOf() == dsNone) {
        painter->BarPaintFloatingFrame(this, dc, window);
        if (HasCaption()) {
            TRect caption{};
            painter->GetBarCaptionRect(FBar, window, caption);
            painter->BarDrawFloatingBarCaption(this, dc, GetBackgroundBrush(), window, caption);
        }
    } else {
        TRect frame = window;
        painter->BarDrawDockedBarBorder(this, dc, frame);
    }
    ::ReleaseDC(FHandle, dc);
}

int TovBarControl::GetCaptionButtonAtPos(POINT P) const {
    if (DockingStyleOf() == dsNone && LogicalHitTest(P) == kCloseButtonHit) return kCloseButtonIndex;
    return TovBarDockedControl::GetCaptionButtonAtPos(P);
}

void TovBarControl::CaptionButtonClick(int AIndex) {
    if (AIndex != kCloseButtonIndex) {
        TovBarDockedControl::CaptionButtonClick(AIndex);
        return;
    }
    // Hiding the bar may free this control, so bar and manager are copied first and no member is
    // touched after SetVisible.
    TovBar* bar = FBar;
    TovBarManager* manager = FManager;
    bar->SetVisible(false);
    manager->DesignerModified();
    manager->OnBarClose(manager, bar);
}

void TovBarControl::UpdateCaptionButtonStates(POINT P, bool APressed, int AIndex) {
    if (AIndex != kCloseButtonIndex) {
        TovBarDockedControl::UpdateCaptionButtonStates(P, APressed, AIndex);
        return;
    }
    const bool over = GetCaptionButtonAtPos(P) == kCloseButtonIndex;
    // Pressed with the mouse over the button gives 2, hovering or a press that has slid off gives
    // 1, anything else 0. The frame is repainted only when this value changes.
    const int state = APressed && over ? 2 : (over || APressed ? 1 : 0);
    if (state != FCloseButtonState) {
        FCloseButtonState = state;
        if (FHandle != nullptr) PaintNonClient();
    }
}

void TovBarControl::WndProc(TMessage& AMessage) {
    // Tested before HasOwnFrame, so the mark's hint timer works whichever class handles the frame.
    if (AMessage.Msg == WM_TIMER && AMessage.WParam == 1 && FMarkHintTimer) {
        MarkHintTimer();
        return;
    }
    if (!HasOwnFrame()) {
        TovBarDockedControl::WndProc(AMessage);
        return;
    }
    switch (AMessage.Msg) {
    case WM_NCCALCSIZE: {
        // LParam points to a RECT or to NCCALCSIZE_PARAMS, whose first member is the same
        // rectangle, so one cast serves both forms.
        auto* r = reinterpret_cast<RECT*>(AMessage.LParam);
        const TRect borders = BorderSizes();
        r->left += borders.left;
        r->top += borders.top;
        // Keeps the client area from turning inside out in a very small window: from 0 to 4 with
        // borders of 3, left becomes 3 and right max(3, 1) = 3, an empty width.
        r->right = std::max(r->left, r->right - borders.right);
        r->bottom = std::max(r->top, r->bottom - borders.bottom);
        AMessage.Result = 0;
        return;
    }
    case WM_NCPAINT:
        PaintNonClient();
        AMessage.Result = 0;
        return;
    case WM_NCHITTEST: {
        RECT window{};
        ::GetWindowRect(FHandle, &window);
        const POINT p{static_cast<short>(LOWORD(AMessage.LParam)) - window.left,
                      static_cast<short>(HIWORD(AMessage.LParam)) - window.top};
        // Since the caption and close button are reported as client area, presses on them arrive
        // below as WM_LBUTTONDOWN and the platform does not start its own move loop.
        const int hit = LogicalHitTest(p);
        // The edges size a floating toolbar through the platform's loop; everything else is the client's.
        AMessage.Result = hit == HTLEFT || hit == HTTOP || hit == HTRIGHT || hit == HTBOTTOM ? hit : HTCLIENT;
        return;
    }
    case WM_SETFOCUS:
        // A toolbar never takes the focus.
        return;
    // The small minimum replaces the platform's default, which could be wider than a narrow
    // toolbar. The fitting sizes come from SizingRect.
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(AMessage.LParam);
        info->ptMinTrackSize = POINT{10, 10};
        info->ptMaxSize = POINT{30000, 30000};
        info->ptMaxPosition = POINT{30000, 30000};
        info->ptMaxTrackSize = POINT{30000, 30000};
        AMessage.Result = 0;
        return;
    }
    case WM_SIZING:
        if (DockingStyleOf() != dsNone) break;
        *reinterpret_cast<RECT*>(AMessage.LParam) =
            SizingRect(*reinterpret_cast<RECT*>(AMessage.LParam), static_cast<int>(AMessage.WParam));
        AMessage.Result = TRUE;
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const TRect borders = BorderSizes();
        // Client coordinates are turned into window coordinates for LogicalHitTest. A press on the
        // caption has a negative y: -12 with a top border of 20 gives 8.
        const POINT p{static_cast<short>(LOWORD(AMessage.LParam)) + borders.left,
                      static_cast<short>(HIWORD(AMessage.LParam)) + borders.top};
        const int hit = LogicalHitTest(p);
        // A quick second press on the close button is a press like any other.
        if (hit == kCloseButtonHit) {
            // With the mouse captured, moves and the release reach this window even outside it,
            // and WM_CAPTURECHANGED ends the tracking if the capture is lost.
            BeginCaptionButtonTracking(p);
            ::SetCapture(FHandle);
            return;
        }
        if (hit != HTCAPTION) break;
        if (AMessage.Msg == WM_LBUTTONDBLCLK) {
            ::PostMessage(FHandle, WM_OVBAR_TOGGLEDOCKING, 0, 0);
            return;
        }
        // A docked toolbar that may not move swallows the press instead of passing it to the base
        // class.
        if (DockingStyleOf() != dsNone && !CanMove()) return;
        TovBar* bar = FBar;
        TovBars* bars = FManager->Bars();
        // Kept apart because FHandle may name the other window once SwapToStateWindow runs during
        // the drag.
        HWND capture = FHandle;
        BeginMoving();
        bars->DragBar(bar, capture);
        // The drag may have given the bar another control and freed this one. The test goes
        // through the local bar and only compares the pointer, so no member is read unless this
        // control is still in use.
        if (bar->GetControl() == this) EndMoving();
        return;
    }
    case WM_MOUSEMOVE:
        if (TrackedCaptionButton() == kCloseButtonIndex) {
            const TRect borders = BorderSizes();
            TrackCaptionButton(POINT{static_cast<short>(LOWORD(AMessage.LParam)) + borders.left,
                                     static_cast<short>(HIWORD(AMessage.LParam)) + borders.top});
            return;
        }
        break;
    case WM_LBUTTONUP:
        if (TrackedCaptionButton() == kCloseButtonIndex) {
            const TRect borders = BorderSizes();
            const HWND wnd = FHandle;
            // The click may hide the bar and free this window: only the handle is looked at afterwards.
            EndCaptionButtonTracking(POINT{static_cast<short>(LOWORD(AMessage.LParam)) + borders.left,
                                           static_cast<short>(HIWORD(AMessage.LParam)) + borders.top});
            // Released only if this window still holds the capture, so a capture taken by another
            // window during the click is left alone.
            if (::GetCapture() == wnd) ::ReleaseCapture();
            return;
        }
        break;
    case WM_CAPTURECHANGED:
        CancelCaptionButtonTracking();
        break;
    case WM_WINDOWPOSCHANGING:
        // KeepOnScreen changes the WINDOWPOS in place, before the platform acts on it, and the
        // base class then sees the corrected values. A docked toolbar is placed by its dock.
        if (DockingStyleOf() == dsNone) KeepOnScreen(*reinterpret_cast<WINDOWPOS*>(AMessage.LParam));
        break;
    case WM_OVBAR_TOGGLEDOCKING:
        ToggleDocking();
        return;
    default:
        break;
    }
    TovBarDockedControl::WndProc(AMessage);
}
