// The window of a dock control and the placing of a manager's four built-in docks on its form.
#include "platform/vcl/Form.h"
#include "platform/win/Cursors.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/core/base/Geometry.h"

namespace {

constexpr const char* kDockWindowClassName = "TovDockControlWindow";

} // namespace

// Null here means that the form has no window yet. HandleAllocated is asked first, so Handle is
// read only when there is one.
HWND TovDockControl::GetParentHandle() const {
    TCustomForm* form = FManager != nullptr ? FManager->GetParentForm() : nullptr;
    return form != nullptr && form->HandleAllocated() ? form->Handle() : nullptr;
}

// Can be called again and again: it leaves at once when the window exists, and it does nothing
// while the form has no handle, so a later call can still succeed.
void TovDockControl::HandleNeeded() {
    if (FHandle != nullptr || FManager == nullptr) return;
    HWND parent = GetParentHandle();
    if (parent == nullptr) return;
    WNDCLASS existing;
    // The class is shared by the docks, so it is registered only when GetClassInfo does not find
    // it.
    if (!::GetClassInfo(nullptr, kDockWindowClassName, &existing)) {
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &TovDockControl::DockWndProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kDockWindowClassName;
        ::RegisterClass(&wc);
    }
    // FBounds is in the parent's client coordinates, as a child window needs. WS_CLIPCHILDREN
    // keeps the dock's background fill off its child windows.
    HWND wnd = ::CreateWindowEx(0, kDockWindowClassName, "",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, FBounds.left,
                                FBounds.top, uiWidthOfRect(FBounds), uiHeightOfRect(FBounds), parent,
                                nullptr, nullptr, nullptr);
    // FHandle stays null after a failure, so the next HandleNeeded tries again.
    if (wnd == nullptr) return;
    ::SetWindowLongPtr(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    FHandle = wnd;
}

void TovDockControl::DestroyHandle() {
    if (FHandle == nullptr) return;
    HWND wnd = FHandle;
    // The field and the window's link to this object are cleared before DestroyWindow, because
    // that call sends messages. They then find no object in DockWndProc and get the default
    // handling.
    FHandle = nullptr;
    ::SetWindowLongPtr(wnd, GWLP_USERDATA, 0);
    ::DestroyWindow(wnd);
}

LRESULT TovDockControl::DockWndProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    auto* self = reinterpret_cast<TovDockControl*>(::GetWindowLongPtr(AWnd, GWLP_USERDATA));
    // The link is set only after CreateWindowEx returns, so the messages sent during creation also
    // come through here with a null self.
    if (self == nullptr) return ::DefWindowProc(AWnd, AMsg, AWParam, ALParam);
    switch (AMsg) {
    case WM_ERASEBKGND: {
        RECT client{};
        ::GetClientRect(AWnd, &client);
        self->FillBackground(reinterpret_cast<HDC>(AWParam), client, client);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = ::BeginPaint(AWnd, &ps);
        if (dc != nullptr) {
            RECT client{};
            ::GetClientRect(AWnd, &client);
            // The whole client area is filled, but BeginPaint has clipped the DC to the part that
            // needs painting.
            self->FillBackground(dc, client, client);
        }
        ::EndPaint(AWnd, &ps);
        return 0;
    }
    // The message counts as handled even when no popup opens, as during customizing.
    case WM_RBUTTONDOWN:
        if (self->GetBarManager() != nullptr && !self->GetBarManager()->IsCustomizing())
            self->ShowToolbarsPopup();
        return 0;
    case WM_MOUSEACTIVATE:
        // A click on a dock leaves the activation where it is.
        return MA_NOACTIVATE;
    default:
        return ::DefWindowProc(AWnd, AMsg, AWParam, ALParam);
    }
}

void TovDockControl::ShowToolbarsPopup() {
    BarDesignController()->ShowToolbarsPopup(FManager, GetPainter());
}

// The top and bottom docks take the full width, and the side docks fill the height between them.
// In an 800 by 600 client with a top dock 50 high, a bottom one 30 high and a left one 40 wide,
// they get {0, 0, 800, 50}, {0, 570, 800, 600} and {0, 50, 40, 570}.
void ovArrangeBuiltInDocks(TovBarManager* AManager) {
    // One flag for all managers: a call that arrives while the SetBounds calls below are running
    // returns at once instead of arranging again.
    static bool arranging = false;
    if (AManager == nullptr || arranging) return;
    TCustomForm* form = AManager->GetParentForm();
    if (form == nullptr || !form->HandleAllocated()) return;
    TovBars* bars = AManager->Bars();
    if (bars == nullptr) return;
    auto dock = [&](TovBarDockingStyle AStyle) {
        return dynamic_cast<TovDockControl*>(bars->DockControls(AStyle));
    };
    TovDockControl* top = dock(dsTop);
    TovDockControl* bottom = dock(dsBottom);
    TovDockControl* left = dock(dsLeft);
    TovDockControl* right = dock(dsRight);
    RECT client{};
    ::GetClientRect(form->Handle(), &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    arranging = true;
    // Each dock keeps its present thickness, and only its place and length change. A dock that is
    // absent counts as 0, so the side docks reach that edge of the form.
    const int topHeight = top != nullptr ? uiHeightOfRect(top->Bounds()) : 0;
    const int bottomHeight = bottom != nullptr ? uiHeightOfRect(bottom->Bounds()) : 0;
    if (top != nullptr) top->SetBounds(TRect{0, 0, width, topHeight});
    if (bottom != nullptr) bottom->SetBounds(TRect{0, height - bottomHeight, width, height});
    if (left != nullptr)
        left->SetBounds(TRect{0, topHeight, uiWidthOfRect(left->Bounds()), height - bottomHeight});
    if (right != nullptr)
        right->SetBounds(
            TRect{width - uiWidthOfRect(right->Bounds()), topHeight, width, height - bottomHeight});
    arranging = false;
}
