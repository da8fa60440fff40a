// Tearing a menu off: a press on the detach caption of a detachable sub-item's menu lets the toolbar the
// sub-item names follow the mouse. Once the mouse leaves the caption (give or take 15 pixels) the menu
// closes and the toolbar floats under the cursor; coming back puts the menu back, Escape too; releasing
// the button keeps the toolbar where it is.
#include "ui/bars/controls/SubMenuControl.h"

#include "platform/rtl/WeakLink.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/core/base/Geometry.h"

namespace {

// How far beyond the caption the mouse may wander before the menu is torn off.
constexpr int DetachSlack = 15;

// Everything the loop needs after the menu has gone.
struct TDetachRun {
    TWeakLink<TovBarItemControl> Owner;
    TWeakLink<TovBar> Toolbar;
    TRect Zone{};
    HWND Capture = nullptr;
    bool Pulled = false;
    bool Released = false;
};

bool Inside(const TRect& R, const POINT& P) {
    return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
}

// The toolbar's caption as its window has it: the middle of its band, in window coordinates.
TPoint CaptionGrip(TovBar* ABar) {
    auto* control = dynamic_cast<TovBarControl*>(ABar->GetControl());
    if (control == nullptr || control->Handle() == nullptr) return TPoint{0, 0};
    RECT window{};
    ::GetWindowRect(control->Handle(), &window);
    const TRect caption = control->GetCaptionClientRect();
    const int middle = caption.bottom > caption.top ? (caption.top + caption.bottom) / 2 : 0;
    return TPoint{(window.right - window.left) / 2, middle};
}

int CaptionHeight(TovBar* ABar) {
    auto* control = dynamic_cast<TovBarControl*>(ABar->GetControl());
    if (control == nullptr) return 0;
    const TRect caption = control->GetCaptionClientRect();
    return caption.bottom - caption.top;
}

void ReopenMenu(TDetachRun& ARun) {
    if (TovBarItemControl* owner = ARun.Owner.Get(); owner != nullptr && !owner->IsActive())
        owner->ControlActivate(true, true);
}

// The first move out of the zone: the menu closes and the toolbar floats under the cursor.
void PullOut(TDetachRun& ARun, const POINT& ACursor) {
    ARun.Pulled = true;
    if (TovBarItemControl* owner = ARun.Owner.Get()) owner->ControlInactivate(true);
    TovBar* bar = ARun.Toolbar.Get();
    if (bar == nullptr) return;
    if (bar->DockingStyle() != dsNone) {
        bar->SetVisible(false);
        bar->ChangeDockingStyle(dsNone, nullptr);
    }
    if (!bar->Visible()) {
        bar->SetFloatLeft(ACursor.x - 100);
        bar->SetFloatTop(ACursor.y - CaptionHeight(bar) / 2);
        bar->SetVisible(true);
    }
}

void MoveToolbar(TDetachRun& ARun, const POINT& ACursor) {
    TovBar* bar = ARun.Toolbar.Get();
    IovBarControl* control = bar != nullptr ? bar->GetControl() : nullptr;
    if (control == nullptr || control->Handle() == nullptr) return;
    const TPoint grip = CaptionGrip(bar);
    ::SetWindowPos(control->Handle(), nullptr, ACursor.x - grip.x, ACursor.y - grip.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RunDetachLoop(TDetachRun& ARun) {
    POINT last{};
    ::GetCursorPos(&last);
    while (::GetCapture() == ARun.Capture) {
        MSG msg{};
        const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                if (ARun.Pulled) {
                    if (TovBar* bar = ARun.Toolbar.Get()) bar->SetVisible(false);
                    ARun.Pulled = false;
                }
                ReopenMenu(ARun);
                return;
            }
            break;
        case WM_MOUSEMOVE: {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            if (cursor.x == last.x && cursor.y == last.y) break;
            last = cursor;
            const bool inside = Inside(ARun.Zone, cursor);
            if (!ARun.Pulled) {
                if (!inside) {
                    PullOut(ARun, cursor);
                    // Closing the menu and showing the toolbar may have taken the mouse away: the loop
                    // keeps it until the button comes up.
                    if (::GetCapture() != ARun.Capture && ::IsWindow(ARun.Capture))
                        ::SetCapture(ARun.Capture);
                    MoveToolbar(ARun, cursor);
                }
            } else if (inside) {
                // Back over the caption: the menu comes back instead of the toolbar.
                if (TovBar* bar = ARun.Toolbar.Get()) bar->SetVisible(false);
                ARun.Pulled = false;
                ReopenMenu(ARun);
                return;
            } else {
                MoveToolbar(ARun, cursor);
            }
            break;
        }
        case WM_LBUTTONUP:
            ARun.Released = true;
            return;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            break;
        }
    }
}

} // namespace

void TovBarSubMenuControl::DetachCaptionClick() {
    TovBarItemControl* owner = GetOwnerItemControl();
    auto* subItem = owner != nullptr ? dynamic_cast<TCustomovBarSubItem*>(owner->Item()) : nullptr;
    if (subItem == nullptr) return;
    TWeakLink<TCustomovBarControl> self(this);
    subItem->OnDetaching(subItem);
    if (!self || !CanDetach()) return;
    TCustomovBarControl* parent = ParentBarControl();
    if (parent == nullptr || parent->Handle() == nullptr || FHandle == nullptr) return;
    TDetachRun run;
    run.Owner = owner;
    run.Toolbar = subItem->DetachingToolbar();
    TRect caption = GetDetachCaptionRect();
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    run.Zone = uiGrowRect(uiShiftRect(caption, window.left, window.top), DetachSlack, DetachSlack);
    run.Capture = parent->Handle();
    TovBarManager* manager = FManager;
    TWeakLink<TCustomovBarControl> parentLink(parent);
    SetDetachCaptionSelected(false);
    TovBarHintController::Instance().HideHint(manager);
    // From here on the menu may go at any step: only the run is used.
    ::SetCapture(run.Capture);
    auto finish = [&run, &parentLink] {
        if (::GetCapture() == run.Capture) ::ReleaseCapture();
        if (!run.Pulled) return;
        if (run.Released) {
            TovBarManager::CloseActiveBarControl();
            // The pointer is over the new toolbar: the bar the menu dropped from draws its title plain.
            if (parentLink) parentLink->ClearSelection();
        } else if (TovBar* bar = run.Toolbar.Get())
            bar->SetVisible(false);
    };
    try {
        RunDetachLoop(run);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
