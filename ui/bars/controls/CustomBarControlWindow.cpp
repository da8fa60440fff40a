// The window of a bar control: its class, creation and destruction, and the message handling the base
// gives every bar window (painting, mouse, keys, focus and the private messages).
#include "ui/bars/controls/CustomBarControl.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/CommCtrl.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Keyboard.h"
#include "platform/win/Cursors.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/core/base/Components.h"
#include "ui/core/base/ExceptionReport.h"
#include "ui/core/graphics/Canvas.h"

namespace bar_control_window_detail {

// Used both to register the class and to recognise a bar's window in FromHandle, so the two must
// stay the same text.
constexpr const char* BarWindowClassName = "TovBarControlWindow";

bool IsMouseMessage(UINT AMsg) {
    // Both ranges include their ends. WM_MOUSEACTIVATE and WM_SETCURSOR lie outside them, so
    // WndProc still handles those for a bar that is not in the active chain.
    return (AMsg >= WM_NCMOUSEMOVE && AMsg <= WM_NCMBUTTONDBLCLK) ||
           (AMsg >= WM_MOUSEMOVE && AMsg <= WM_MOUSEWHEEL);
}

TShiftState MouseShiftState(WPARAM AKeys, bool ADouble) {
    TShiftState shift = KeysToShiftState(static_cast<WORD>(AKeys));
    // The wParam of a mouse message carries Ctrl and Shift but not Alt, so Alt is read from the
    // keyboard state, where the high bit means down.
    if ((GetKeyState(VK_MENU) & 0x8000) != 0) shift.Include(ssAlt);
    if (ADouble) shift.Include(ssDouble);
    return shift;
}

} // namespace bar_control_window_detail

using namespace bar_control_window_detail;

LRESULT TCustomovBarControl::MainWndProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    TCustomovBarControl* self = FromHandle(AWnd);
    // Messages sent during CreateWindowEx arrive before the bar pointer is stored, and those after
    // DestroyHandle has cleared it find none; both get the default handling.
    if (self == nullptr) return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
    TMessage message{AMsg, AWParam, ALParam, 0};
    // A handler may free the bar (a click that closes its menu); the message and its result live here.
    try {
        self->WndProc(message);
    } catch (...) {
        // The exception is reported here because it must not travel on through the system code
        // that called the window procedure.
        uiHandleException(nullptr);
    }
    return message.Result;
}

TCustomovBarControl* TCustomovBarControl::FromHandle(HWND AWnd) {
    if (AWnd == nullptr || !IsWindow(AWnd)) return nullptr;
    // The class name is checked before the user data is read: in a window of another class that
    // slot may hold anything, and casting it to a bar would be wrong.
    if (GetWindowClassNameText(AWnd) != BarWindowClassName) return nullptr;
    return reinterpret_cast<TCustomovBarControl*>(::GetWindowLongPtr(AWnd, GWLP_USERDATA));
}

TCustomovBarControl* TCustomovBarControl::FromChildHandle(HWND AWnd) {
    // The window itself is tried first, then its parents. For a popup GetParent gives the owner
    // window, so the walk can pass from a popup to the bar that owns it.
    for (HWND wnd = AWnd; wnd != nullptr; wnd = ::GetParent(wnd))
        if (TCustomovBarControl* bar = FromHandle(wnd)) return bar;
    return nullptr;
}

void TCustomovBarControl::CreateParams(TovBarWindowParams& AParams) const {
    AParams.Style = WS_POPUP | WS_CLIPCHILDREN;
    AParams.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    TCustomForm* form = FManager != nullptr ? FManager->GetParentForm() : nullptr;
    // The form's Handle is read only when it is already allocated; otherwise the popup is created
    // without an owner.
    AParams.Parent = form != nullptr && form->HandleAllocated() ? form->Handle() : nullptr;
}

void TCustomovBarControl::HandleNeeded() {
    // Calling this again with a window in place does nothing, and a bar being destroyed gets no
    // new window.
    if (FHandle != nullptr || BeingDestroyed()) return;
    WNDCLASS existing;
    // The class is shared by all bars, so only the first one to get here registers it.
    if (!GetClassInfo(nullptr, BarWindowClassName, &existing)) {
        WNDCLASS wc;
        // Without CS_DBLCLKS Windows would send no double-click messages, and WMMouse would see
        // two plain presses.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &TCustomovBarControl::MainWndProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = BarWindowClassName;
        RegisterClass(&wc);
    }
    TovBarWindowParams params;
    CreateParams(params);
    HWND wnd = CreateWindowEx(params.ExStyle, BarWindowClassName, "", params.Style, FBounds.left, FBounds.top,
                              FBounds.right - FBounds.left, FBounds.bottom - FBounds.top, params.Parent,
                              nullptr, nullptr, nullptr);
    // After a failure FHandle is still null, so a later call can try again.
    if (wnd == nullptr) return;
    // The handle must be stored before CreateWindowHandle runs, since UpdateClientRect returns at
    // once without it.
    FHandle = wnd;
    ::SetWindowLongPtr(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    FVisible = false;
    CreateWindowHandle();
}

void TCustomovBarControl::CreateWindowHandle() {
    // The order matters: CalcMetrics updates the styles of controls that must already exist, and
    // the layout in UpdateClientRect comes after the measuring.
    CreateControls();
    CalcMetrics();
    UpdateClientRect();
}

void TCustomovBarControl::DestroyWindowHandle() {
    // Runs while the window still exists, from DestroyHandle or from WM_DESTROY, so the active
    // item and the hosted controls can be put away before it goes.
    if (FSelectedControl != nullptr && FSelectedControl->IsActive())
        FSelectedControl->ControlInactivate(true);
    FClickedControl = nullptr;
    HideHostedControls();
}

void TCustomovBarControl::HideHostedControls() {
    // Walks all links and not just the visible ones, so a hosted control whose item has dropped
    // out of view is hidden too.
    if (FItemLinks != nullptr)
        for (int i = 0; i < FItemLinks->Count(); ++i)
            if (TovBarItemControl* control = FItemLinks->Items(i)->Control())
                if (TovBarItem* item = control->Item(); item != nullptr && item->HostsControl())
                    item->HideHostedControl(control);
}

void TCustomovBarControl::DestroyHandle() {
    // The flag stops a second entry if the cleanup below leads back here.
    if (FHandle == nullptr || (FState & bcsDestroyingWindow) != 0) return;
    FState |= bcsDestroyingWindow;
    DestroyWindowHandle();
    // The handle is kept in a local because FHandle is cleared before the window is destroyed;
    // code that runs meanwhile sees a bar without a window.
    HWND wnd = FHandle;
    FHandle = nullptr;
    FVisible = false;
    // The window's last messages find no bar behind it.
    ::SetWindowLongPtr(wnd, GWLP_USERDATA, 0);
    ::DestroyWindow(wnd);
    FState &= ~bcsDestroyingWindow;
}

void TCustomovBarControl::SetBounds(const TRect& ABounds) {
    FBounds = ABounds;
    // With a window, the move comes back as WM_WINDOWPOSCHANGED and a change of size as WM_SIZE,
    // which updates the client area and layout. Without one, the client area is worked out here:
    // bounds of 100,50,300,80 give 0,0,200,30.
    if (FHandle != nullptr)
        ::SetWindowPos(FHandle, nullptr, ABounds.left, ABounds.top, ABounds.right - ABounds.left,
                       ABounds.bottom - ABounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        FClientRect = TRect{0, 0, ABounds.right - ABounds.left, ABounds.bottom - ABounds.top};
}

void TCustomovBarControl::Show() {
    FVisible = true;
    if (FHandle == nullptr) return;
    ::ShowWindow(FHandle, SW_SHOWNOACTIVATE);
}

void TCustomovBarControl::Hide() {
    FVisible = false;
    if (FHandle != nullptr) ::ShowWindow(FHandle, SW_HIDE);
}

void TCustomovBarControl::UpdateClientRect() {
    if (FHandle == nullptr) return;
    RECT client{};
    ::GetClientRect(FHandle, &client);
    // The steps feed each other: the client area gives the items area, and the view info then
    // lists the items.
    FClientRect = client;
    CalcLayout();
    RecalcViewInfo();
}

void TCustomovBarControl::DefaultHandler(TMessage& AMessage) {
    // A handler may have destroyed the window by now; the message then keeps the result it has.
    if (FHandle != nullptr)
        AMessage.Result = DefWindowProc(FHandle, AMessage.Msg, AMessage.WParam, AMessage.LParam);
}

void TCustomovBarControl::WndProc(TMessage& AMessage) {
    FCurrentMessage = AMessage;
    const UINT msg = AMessage.Msg;
    // Mouse input reaches only the bars of the active chain.
    if (IsMouseMessage(msg) && !IsInActiveBarChain()) return;
    switch (msg) {
    case WM_MOUSEACTIVATE:
        DefaultHandler(AMessage);
        // Set after the default handling so that it overrides its answer: a click on the bar must
        // not activate its window.
        AMessage.Result = MA_NOACTIVATE;
        return;
    case WM_ERASEBKGND:
        // Reports the background as erased, because Paint fills the whole client area itself;
        // erasing first would only add flicker.
        AMessage.Result = 1;
        return;
    case WM_PAINT:
        if (BeingDestroyed())
            DefaultHandler(AMessage);
        else
            WMPaint(AMessage);
        return;
    case WM_PRINTCLIENT: {
        // The DC is the caller's: its clip region and selections come back as they were.
        HDC dc = reinterpret_cast<HDC>(AMessage.WParam);
        const int saved = SaveDC(dc);
        TCanvas canvas;
        canvas.SetHandle(dc);
        try {
            TuiCanvas paintCanvas(&canvas);
            if (TFont* font = GetFont()) paintCanvas.Font()->Assign(font);
            Paint(&paintCanvas);
        } catch (...) {
            canvas.SetHandle(nullptr);
            RestoreDC(dc, saved);
            throw;
        }
        // The canvas gives up the DC before RestoreDC, here and on the failing path.
        canvas.SetHandle(nullptr);
        RestoreDC(dc, saved);
        return;
    }
    case WM_NCPAINT:
        WMNCPaint(AMessage);
        return;
    case WM_PRINT:
        // DefWindowProc asks for the client part through WM_PRINTCLIENT; the bar then draws its
        // own frame over the default one if the caller wants the non-client area.
        DefaultHandler(AMessage);
        if ((AMessage.LParam & PRF_NONCLIENT) != 0) DrawNonClientArea(reinterpret_cast<HDC>(AMessage.WParam));
        return;
    case WM_SETCURSOR:
        // Over its own client area the bar shows its own cursor (the move cursor over a drag handle).
        if (reinterpret_cast<HWND>(AMessage.WParam) == FHandle && LOWORD(AMessage.LParam) == HTCLIENT) {
            ::SetCursor(LoadCursor(nullptr, FCursor != nullptr ? FCursor : IDC_ARROW));
            AMessage.Result = 1;
            return;
        }
        DefaultHandler(AMessage);
        return;
    case WM_NCACTIVATE:
        // The owner's caption stays active while a bar is used, and the bar's frame always draws active.
        if (AMessage.WParam != 0 && !IsCustomizing())
            if (HWND parent = ::GetParent(FHandle)) ::SendMessage(parent, WM_NCACTIVATE, 1, 0);
        // Changed only after the test above, which needs the real value.
        AMessage.WParam = 1;
        DefaultHandler(AMessage);
        return;
    case WM_COMMAND:
        DefaultHandler(AMessage);
        // An in-place editor's change notification goes back to the editor's own window.
        if (AMessage.Result == 0 && HIWORD(AMessage.WParam) == EN_CHANGE && AMessage.LParam != 0)
            AMessage.Result = ::SendMessage(reinterpret_cast<HWND>(AMessage.LParam), WM_COMMAND,
                                            AMessage.WParam, AMessage.LParam);
        return;
    case WM_SIZE:
        DefaultHandler(AMessage);
        if (!BeingDestroyed()) UpdateClientRect();
        return;
    case WM_WINDOWPOSCHANGED: {
        DefaultHandler(AMessage);
        // Tested after the default handling, since that sends WM_SIZE and other messages whose
        // handlers may end the window.
        if (BeingDestroyed() || FHandle == nullptr) return;
        RECT window{};
        ::GetWindowRect(FHandle, &window);
        HWND parent = ::GetParent(FHandle);
        // GetWindowRect answers in screen coordinates, but a child bar keeps its bounds in those
        // of its parent. Only the corner is converted and the size is carried over: a window from
        // 300 to 400 whose left maps to 20 becomes 20 to 120.
        if (parent != nullptr && (::GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD) != 0) {
            POINT topLeft{window.left, window.top};
            ::ScreenToClient(parent, &topLeft);
            window = RECT{topLeft.x, topLeft.y, topLeft.x + window.right - window.left,
                          topLeft.y + window.bottom - window.top};
        }
        FBounds = window;
        FVisible = ::IsWindowVisible(FHandle) != FALSE;
        DoWindowPosChanged();
        return;
    }
    case WM_SETFOCUS:
        // The bar keeps the focus only when the selected item is a windowed control; otherwise it
        // hands it on.
        if (FSelectedControl != nullptr && FSelectedControl->IsWinControl())
            DefaultHandler(AMessage);
        else
            PassFocus();
        return;
    case WM_KILLFOCUS:
        DefaultHandler(AMessage);
        // The wParam is the window that receives the focus. The bar closes only when there is
        // none, so moving the focus to an editor inside it leaves it open.
        if (AMessage.WParam == 0) CloseUp(bcrOther);
        return;
    case WM_CAPTURECHANGED:
        DefaultHandler(AMessage);
        // Without the capture the button release may never arrive, so a drag or a press in
        // progress is dropped here.
        CancelItemDrag();
        FClickedControl = nullptr;
        return;
    case WM_CANCELMODE:
        DefaultHandler(AMessage);
        CloseUp(bcrOther);
        return;
    case WM_CLOSE:
        // The close request goes to the form and not to DefWindowProc, which would destroy the
        // bar's window.
        if (TCustomForm* form = FManager != nullptr ? FManager->GetParentForm() : nullptr)
            if (form->HandleAllocated()) ::SendMessage(form->Handle(), WM_CLOSE, 0, 0);
        return;
    case WM_DESTROY:
        if (!BeingDestroyed()) DestroyWindowHandle();
        DefaultHandler(AMessage);
        // Destroyed from outside (its owner window went): the bar lives on without a window.
        if ((FState & bcsDestroyingWindow) == 0 && FHandle != nullptr) {
            ::SetWindowLongPtr(FHandle, GWLP_USERDATA, 0);
            FHandle = nullptr;
            FVisible = false;
            // Comes last, so that the bar is already without a window when it is deactivated.
            if (FActive) SetActive(false);
        }
        return;
    case WM_KEYDOWN:
        WMKeyDown(AMessage);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        WMMouse(AMessage);
        return;
    case WM_OVBAR_REBUILD:
        Rebuild();
        return;
    case WM_OVBAR_CLOSEUP:
        // Only the low byte holds the reason: 0x0102 gives 2.
        CloseUp(static_cast<TovBarCloseUpReason>(AMessage.WParam & 0xFF));
        return;
    default:
        DefaultHandler(AMessage);
        return;
    }
}

void TCustomovBarControl::WMPaint(TMessage& AMessage) {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(FHandle, &ps);
    // No DC means BeginPaint failed, so there is no EndPaint to match it.
    if (dc == nullptr) return;
    TCanvas canvas;
    canvas.SetHandle(dc);
    try {
        TuiCanvas paintCanvas(&canvas);
        if (TFont* font = GetFont()) paintCanvas.Font()->Assign(font);
        // Points at a local canvas, so it must be cleared on both paths before that canvas goes
        // out of scope.
        FPaintCanvas = &paintCanvas;
        Paint(&paintCanvas);
        FPaintCanvas = nullptr;
    } catch (...) {
        FPaintCanvas = nullptr;
        canvas.SetHandle(nullptr);
        ::EndPaint(FHandle, &ps);
        throw;
    }
    canvas.SetHandle(nullptr);
    ::EndPaint(FHandle, &ps);
    AMessage.Result = 0;
}

void TCustomovBarControl::WMNCPaint(TMessage& AMessage) {
    if (!HasNonClientArea()) {
        DefaultHandler(AMessage);
        return;
    }
    HDC dc = GetNCDC();
    try {
        // The default frame is drawn first so that the bar's own goes over it.
        DefaultHandler(AMessage);
        DrawNonClientArea(dc);
    } catch (...) {
        ReleaseNCDC(dc);
        throw;
    }
    ReleaseNCDC(dc);
}

HDC TCustomovBarControl::GetNCDC() {
    // A window DC has its origin at the window's corner and not the client area's. Each one must
    // go back through ReleaseNCDC, as WMNCPaint does on both paths.
    return ::GetWindowDC(FHandle);
}

void TCustomovBarControl::ReleaseNCDC(HDC ADC) {
    ::ReleaseDC(FHandle, ADC);
}

void TCustomovBarControl::SetMoveCursor(bool AMoving) {
    // Only remembers the choice; it shows at the next WM_SETCURSOR, where null means the arrow.
    FCursor = AMoving ? IDC_SIZEALL : nullptr;
}

void TCustomovBarControl::WMMouse(TMessage& AMessage) {
    const UINT msg = AMessage.Msg;
    // The cast to short keeps the sign: with the mouse captured a point left of the window arrives
    // as 0xFFFB, which must read as -5 and not 65531.
    const int x = static_cast<short>(LOWORD(AMessage.LParam));
    const int y = static_cast<short>(HIWORD(AMessage.LParam));
    const bool isDouble = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK;
    const TShiftState shift = MouseShiftState(AMessage.WParam, isDouble);
    // A mouse handler may free the bar, so the follow-up calls below first ask this link whether
    // it still exists.
    TWeakLink<TCustomovBarControl> self(this);
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The flag is left set on the press and cleared only by the release, so both halves of the
        // left click are swallowed. The other buttons do not look at it.
        if (FIgnoreNextClick) return;
        MouseDown(mbLeft, shift, x, y);
        return;
    case WM_LBUTTONUP:
        if (FIgnoreNextClick) {
            FIgnoreNextClick = false;
            return;
        }
        MouseUp(mbLeft, shift, x, y);
        if (self) DoLButtonUp(AMessage);
        return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        MouseDown(mbRight, shift, x, y);
        return;
    case WM_RBUTTONUP:
        MouseUp(mbRight, shift, x, y);
        return;
    case WM_MBUTTONDOWN:
        MouseDown(mbMiddle, shift, x, y);
        return;
    case WM_MBUTTONUP:
        MouseUp(mbMiddle, shift, x, y);
        return;
    case WM_MOUSEMOVE:
        MouseMove(shift, x, y);
        if (self) TrackMousePosition(shift, x, y);
        return;
    default:
        DefaultHandler(AMessage);
        return;
    }
}

void TCustomovBarControl::WMKeyDown(TMessage& AMessage) {
    DefaultHandler(AMessage);
    TWeakLink<TCustomovBarControl> self(this);
    if (ovBarActiveBarControl() == nullptr) return;
    WORD key = static_cast<WORD>(AMessage.WParam);
    ProcessNavigationKey(key, KeyDataToShiftState(AMessage.LParam) + KeyboardStateToShiftState());
    // Navigation may have closed the menus or freed the bar; in either case no member is touched
    // after this point.
    if (!self || ovBarActiveBarControl() == nullptr) return;
    // The key is written back because navigation may have changed it. A value of 0 means it was
    // used up, and a key meant for the selected control is not processed here either.
    AMessage.WParam = key;
    if (key != 0 && !IsKeyForSelectedControl(key)) ProcessKey(AMessage);
}
