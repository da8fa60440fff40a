/*
 * Wraps window-system calls and parent-chain walks in small functions that keep no state of their
 * own. Rectangle helpers turn a failed query into an empty rectangle, and the work-area helpers
 * all end in uiGetMonitorWorkArea. Two kinds of chain are followed: window handles, through the
 * system's parent calls, and controls, through Parent(); uiControlOfHandle is the bridge from the
 * first to the second.
 */
#include "ui/core/controls/WindowUtils.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"

TRect uiWindowRectOf(HWND AWnd) {
    TRect r;
    if (!GetWindowRect(AWnd, &r)) return TRect{};
    return r;
}

TRect uiClientRectOf(HWND AWnd) {
    TRect r;
    if (!GetClientRect(AWnd, &r)) return TRect{};
    return r;
}

TRect uiGetControlWindowRect(TWinControl* AControl) {
    if (AControl == nullptr || !AControl->HandleAllocated()) return TRect{};
    return uiWindowRectOf(AControl->Handle());
}

TRect uiWindowBoundsOf(HWND AWnd) {
    TRect r = uiWindowRectOf(AWnd);
    // The shift arguments are computed before r is changed, so (100, 50, 400, 250) becomes (0, 0,
    // 300, 200).
    OffsetRect(&r, -r.left, -r.top);
    return r;
}

TRect uiGetControlWindowBounds(TWinControl* AControl) {
    TRect r = uiGetControlWindowRect(AControl);
    OffsetRect(&r, -r.left, -r.top);
    return r;
}

TPoint uiClientPointToScreen(HWND AWnd, const TPoint& P) {
    TPoint result = P;
    ClientToScreen(AWnd, &result);
    return result;
}

TPoint uiClientToParent(TControl* AControl, const TPoint& P, TWinControl* AParent) {
    if (AControl->Parent() == nullptr)
        throw EInvalidOperation(Format("Control '%s' has no parent window", {AControl->Name()}));
    if (AParent == nullptr) AParent = AControl->Parent();
    // The sum starts with the control's own offset and then takes in each parent below AParent,
    // whose own position is left out. Point (1, 2) in a control at (10, 20) on a panel at (5, 5)
    // becomes (11, 22) on the panel and (16, 27) on the panel's parent.
    TPoint result{P.x + AControl->Left(), P.y + AControl->Top()};
    TWinControl* parent = AControl->Parent();
    while (parent != AParent) {
        // The chain ran out without meeting AParent, so no sum of offsets would be meaningful.
        if (parent == nullptr)
            throw EInvalidOperation(Format("Parent given is not a parent of '%s'", {AControl->Name()}));
        result.x += parent->Left();
        result.y += parent->Top();
        parent = parent->Parent();
    }
    return result;
}

TRect uiGetMonitorWorkArea(HMONITOR AMonitor) {
    if (AMonitor == nullptr) {
        TRect r;
        // Without a monitor the system's setting answers, which describes the primary monitor.
        SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
        return r;
    }
    MONITORINFO info;
    // GetMonitorInfo requires the structure's size to be filled in before the call.
    info.cbSize = sizeof(info);
    GetMonitorInfo(AMonitor, &info);
    return info.rcWork;
}

TRect uiGetWorkAreaAtPoint(const TPoint& P) {
    return uiGetMonitorWorkArea(MonitorFromPoint(P, MONITOR_DEFAULTTONEAREST));
}

void uiAdjustRectToWorkArea(TRect& R, const TPoint& P) {
    const TRect work = uiGetWorkAreaAtPoint(P);
    // Right and bottom are corrected first so that left and top have the last word. With a work
    // area of 0..1920, a span of 1900..2100 moves to 1720..1920, while 0..2000 is pulled to
    // -80..1920 and then pushed back to 0..2000.
    if (R.right > work.right) OffsetRect(&R, work.right - R.right, 0);
    if (R.bottom > work.bottom) OffsetRect(&R, 0, work.bottom - R.bottom);
    if (R.left < work.left) OffsetRect(&R, work.left - R.left, 0);
    if (R.top < work.top) OffsetRect(&R, 0, work.top - R.top);
}

bool IsWindowSmallerThanWorkArea(HWND AWnd) {
    const TRect work = uiGetMonitorWorkArea(MonitorFromWindow(AWnd, MONITOR_DEFAULTTONEAREST));
    const TRect r = uiWindowRectOf(AWnd);
    // One shorter side is enough; the result is false only when the window is at least as large as
    // the work area both ways.
    return r.right - r.left < work.right - work.left || r.bottom - r.top < work.bottom - work.top;
}

TPoint uiGetMouseCursorPos() {
    TPoint p;
    if (!GetCursorPos(&p)) return TPoint{-1, -1};
    return p;
}

HWND uiWindowAtPoint(const TPoint& P) {
    HWND result = WindowFromPoint(P);
    if (result == nullptr) return nullptr;
    for (;;) {
        TPoint local = P;
        ScreenToClient(result, &local);
        // Only direct children are searched, in client coordinates of the window at hand, so the
        // point is converted anew at each level. A result equal to the window itself means no
        // child lies there and ends the descent. Disabled children are still found, since only
        // invisible ones are skipped.
        HWND child = ChildWindowFromPointEx(result, local, CWP_SKIPINVISIBLE);
        if (child == nullptr || child == result) return result;
        result = child;
    }
}

std::string uiGetWindowText(HWND AWnd) {
    return olva::win::WindowText(AWnd);
}

bool uiIsChildClassWindow(HWND AWnd) {
    return (GetWindowLong(AWnd, GWL_STYLE) & WS_CHILD) != 0;
}

bool uiIsChildEx(HWND AParent, HWND AWnd) {
    return AParent != nullptr && (AParent == AWnd || IsChild(AParent, AWnd));
}

bool uiIsOwnerWindow(HWND AOwner, HWND AWnd) {
    // GetParent gives the owner for an owned top-level window, so the walk passes from child
    // windows on to owners. AWnd itself counts as a match.
    for (HWND wnd = AWnd; wnd != nullptr; wnd = GetParent(wnd))
        if (wnd == AOwner) return true;
    return false;
}

bool uiIsWindowEnabledEx(HWND AWnd) {
    if (!IsWindowEnabled(AWnd)) return false;
    if (!uiIsChildClassWindow(AWnd)) return true;
    for (HWND parent = GetParent(AWnd); parent != nullptr; parent = GetParent(parent)) {
        if (!IsWindowEnabled(parent)) return false;
        // The walk ends at the first window that is not a child, because GetParent would lead from
        // there to an owner, whose state is not asked for here.
        if (!uiIsChildClassWindow(parent)) break;
    }
    return true;
}

bool uiIsControlVisible(TWinControl* AControl) {
    return AControl->HandleAllocated() && IsWindowVisible(AControl->Handle());
}

TWinControl* uiControlOfHandle(HWND AWnd) {
    // GA_PARENT follows real parents and not owners, so a control that merely owns the window is
    // not found.
    for (HWND wnd = AWnd; wnd != nullptr; wnd = GetAncestor(wnd, GA_PARENT))
        if (TWinControl* control = FindControl(wnd)) return control;
    return nullptr;
}

TWinControl* ovParentControlOf(HWND AWnd) {
    return uiControlOfHandle(AWnd);
}

TCustomForm* ovFindParentForm(HWND AWnd) {
    TControl* control = uiControlOfHandle(AWnd);
    while (control != nullptr) {
        if (auto* form = dynamic_cast<TCustomForm*>(control)) return form;
        control = control->Parent();
    }
    return nullptr;
}

// Tells whether asking the control for its handle can succeed, without creating it. A control
// without a parent window passes the question up to its parent; at the top only a form qualifies,
// and only when the application has a handle.
bool uiCanAllocateHandle(TWinControl* AControl) {
    if (AControl->HandleAllocated()) return true;
    if (AControl->ComponentState().Contains(csDestroying)) return false;
    if (AControl->ParentWindow() != nullptr) return true;
    if (AControl->Parent() != nullptr) return uiCanAllocateHandle(AControl->Parent());
    return Application() != nullptr && Application()->Handle() != nullptr &&
           dynamic_cast<TCustomForm*>(AControl) != nullptr;
}

bool uiIsMDIForm(TCustomForm* AForm) {
    return !AForm->ComponentState().Contains(csDesigning) && AForm->FormStyle() == fsMDIForm;
}

bool uiIsMDIChildForm(TCustomForm* AForm) {
    return !AForm->ComponentState().Contains(csDesigning) && AForm->FormStyle() == fsMDIChild;
}

void uiBroadcastToParents(TControl* AControl, UINT AMsg) {
    for (TControl* control = AControl; control != nullptr && dynamic_cast<TCustomForm*>(control) == nullptr;
         control = control->Parent())
        control->Perform(AMsg, 0, 0);
}

bool uiHasWindowStyle(HWND AWnd, DWORD AStyle) {
    // All bits of AStyle must be present. WS_CAPTION consists of two bits, so a window that has
    // only WS_BORDER gives false.
    return (static_cast<DWORD>(GetWindowLong(AWnd, GWL_STYLE)) & AStyle) == AStyle;
}

void uiSetWindowStyle(HWND AWnd, DWORD AValue, int AMode, int AIndex) {
    const int index = AIndex == 0 ? GWL_STYLE : GWL_EXSTYLE;
    DWORD style = static_cast<DWORD>(GetWindowLong(AWnd, index));
    switch (AMode) {
    case 0:
        style = AValue;
        break;
    case 1:
        style |= AValue;
        break;
    case 2:
        style &= ~AValue;
        break;
    default:
        // An unknown mode leaves the window untouched, without even writing the old style back.
        return;
    }
    SetWindowLong(AWnd, index, static_cast<LONG>(style));
}

LONG_PTR uiSetWindowProc(HWND AWnd, LONG_PTR AProc) {
    // The result is the previous procedure, which a caller needs in order to chain to it or put it
    // back.
    return SetWindowLongPtr(AWnd, GWLP_WNDPROC, AProc);
}

void uiSetWindowZOrder(HWND AWnd, HWND AWndInsertAfter, bool AActivate, UINT AFlags) {
    // Position and size are excluded by these flags, so the zeros passed below have no effect.
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | AFlags;
    if (!AActivate) flags |= SWP_NOACTIVATE;
    SetWindowPos(AWnd, AWndInsertAfter, 0, 0, 0, 0, flags);
}

void uiSetLayeredWindowAlpha(HWND AWnd, BYTE AAlpha) {
    // The window system always has SetLayeredWindowAttributes (a presenter that cannot show alpha refuses
    // it).
    const bool layered = (GetWindowLong(AWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    if (AAlpha < 255) {
        // The layered style has to be there first, because SetLayeredWindowAttributes works only
        // on layered windows.
        if (!layered) uiSetWindowStyle(AWnd, WS_EX_LAYERED, 1, 1);
        SetLayeredWindowAttributes(AWnd, 0, AAlpha, LWA_ALPHA);
    } else if (layered) {
        uiSetWindowStyle(AWnd, WS_EX_LAYERED, 2, 1);
        // After the style is gone, the frame, the background and all children are invalidated so
        // that the window paints itself normally again.
        RedrawWindow(AWnd, nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    }
}
