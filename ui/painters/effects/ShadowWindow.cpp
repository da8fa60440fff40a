/*
 * Shows shadow popups beside an owner window in one of two ways. A layered shadow is drawn into a
 * 32-bit bitmap and uploaded; a solid one is painted on WM_PAINT and cut by a window region to the
 * band around the owner. FTransparent picks the way and is settled at construction, so
 * ovBindShadowWindows has to run before shadows are created for them to become layered. The form
 * shadow hooks its owner's window procedure: size, position and activation messages lead to
 * UpdateVisibility and UpdateBounds, and a resize ends in RefreshShadow.
 */
#include "ui/painters/effects/ShadowWindow.h"

#include "platform/gdi/Gdi.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/ExceptionReport.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/base/SystemInfo.h"
#include "ui/core/base/WindowProcChain.h"
#include "ui/core/controls/WindowUtils.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/Region.h"
#include "ui/core/graphics/WindowPainting.h"
#include "ui/core/skins/SkinImage.h"
#include "ui/painters/effects/ScreenDepth.h"

namespace shadow_window_detail {

// Null until ovBindShadowWindows or the setter fills it; while null, CanUseLayeredShadow is false
// and new shadows are solid.
TovUpdateLayeredWindowProc UpdateLayeredWindowProc = nullptr;
constexpr int MaskMargin = 5;

} // namespace shadow_window_detail

TovUpdateLayeredWindowProc ovUpdateLayeredWindowProc() {
    return shadow_window_detail::UpdateLayeredWindowProc;
}

void ovSetUpdateLayeredWindowProc(TovUpdateLayeredWindowProc AProc) {
    shadow_window_detail::UpdateLayeredWindowProc = AProc;
}

void ovBindShadowWindows() {
    ovSetUpdateLayeredWindowProc(&::UpdateLayeredWindow);
}

bool IsDropShadowEnabled() {
    return ovSystemInfo()->IsDropShadow() && !TovSystemInfo::IsRemoteSession();
}

// Having no presenter counts as being able to show alpha. An unreadable colour depth comes back as
// 0, fails the test against 8 and so leads to the solid shadow.
bool CanUseLayeredShadow() {
    // The presenter on screen must be able to show per-pixel alpha, or the window would stay empty.
    olva::win::IPresenter* presenter = olva::win::CurrentPresenter();
    const bool shown = presenter == nullptr || presenter->SupportsPerPixelAlpha();
    return ovUpdateLayeredWindowProc() != nullptr && shown && IsDropShadowEnabled() &&
           ovScreenBitsPerPixel() > 8;
}

bool UpdateLayeredShadow(HWND AWnd, TuiBitmap32* ABitmap, BYTE AAlpha) {
    TovUpdateLayeredWindowProc update = ovUpdateLayeredWindowProc();
    if (update == nullptr || ABitmap == nullptr) return false;
    SIZE size{ABitmap->Width(), ABitmap->Height()};
    POINT source{0, 0};
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = AAlpha;
    blend.AlphaFormat = AC_SRC_ALPHA;
    // The null destination point leaves the window where it is, while the size makes it as large
    // as the bitmap. With AC_SRC_ALPHA the bitmap's colours must already be premultiplied by their
    // alpha.
    return update(AWnd, nullptr, nullptr, &size, ABitmap->Canvas()->Handle(), &source, 0, &blend,
                  ULW_ALPHA) != FALSE;
}

// ---- TovCustomShadowWindow

TovCustomShadowWindow::TovCustomShadowWindow(TWinControl* AOwnerWindow)
    : TCustomControl(nullptr), FOwnerWindow(AOwnerWindow), FShadowMask(std::make_unique<TovSkinImage>()) {
    FShadowMask->LoadFromResource(nullptr, "OVSHADOWMASK", "PNG");
    FShadowMask->Margins()->SetAll(shadow_window_detail::MaskMargin);
    // No handle exists yet, so this only settles FTransparent; it stays false where layered
    // shadows cannot be used.
    SetTransparent(true);
    // CreateParams turns this into WS_DISABLED, which keeps mouse input away from the shadow.
    SetEnabled(false);
}

// Defined here because the header only forward-declares TovSkinImage, and unique_ptr needs the
// complete type to delete it.
TovCustomShadowWindow::~TovCustomShadowWindow() = default;

void TovCustomShadowWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // Replaces the inherited style altogether, so neither WS_CHILD nor WS_VISIBLE survives: the
    // window starts as a hidden popup.
    Params.Style = WS_POPUP;
    if (!Enabled()) Params.Style |= WS_DISABLED;
    // For a popup this is the owner, not a parent: Windows keeps the shadow above it in the
    // z-order and destroys it together with the owner.
    Params.WndParent = FOwnerWindow != nullptr ? FOwnerWindow->Handle() : nullptr;
    Params.WindowClassStyle = 0;
    Params.ExStyle = FTransparent ? WS_EX_LAYERED : 0;
    // A topmost owner needs a topmost shadow, or the two would belong to different z-order bands.
    if (Params.WndParent != nullptr && (GetWindowLong(Params.WndParent, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0)
        Params.ExStyle |= WS_EX_TOPMOST;
}

// Asking for true can still leave false. WS_EX_LAYERED is set only in CreateParams, so an existing
// window has to be recreated to change over.
void TovCustomShadowWindow::SetTransparent(bool AValue) {
    const bool transparent = AValue && CanUseLayeredShadow();
    if (transparent == FTransparent) return;
    FTransparent = transparent;
    if (HandleAllocated()) RecreateWnd();
}

// Asks Windows instead of keeping a flag, so the answer also holds after the window was destroyed
// or hidden from elsewhere.
bool TovCustomShadowWindow::IsShadowVisible() {
    return HandleAllocated() && IsWindowVisible(Handle()) != FALSE;
}

void TovCustomShadowWindow::SetShadowVisible(bool AValue) {
    if (AValue == IsShadowVisible()) return;
    if (AValue)
        ShowShadow();
    else
        HideShadow();
}

void TovCustomShadowWindow::ShowShadow() {
    HWND owner =
        FOwnerWindow != nullptr && FOwnerWindow->HandleAllocated() ? FOwnerWindow->Handle() : nullptr;
    // Handle() creates the window if HideShadow destroyed it or it never existed. Showing comes
    // before RefreshShadow because UpdateLayeredContent does nothing for an invisible window.
    uiSetWindowZOrder(Handle(), owner, false, SWP_SHOWWINDOW);
    RefreshShadow();
}

void TovCustomShadowWindow::HideShadow() {
    if (!HandleAllocated()) return;
    ShowWindow(Handle(), SW_HIDE);
    // The window goes too, not just its visibility, so the next ShowShadow builds it afresh
    // through CreateParams with the owner's current handle and topmost state.
    DestroyHandle();
}

// A layered window gets its new picture at once; a solid one waits for the next WM_PAINT.
void TovCustomShadowWindow::RefreshShadow() {
    if (FTransparent)
        UpdateLayeredContent();
    else if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, FALSE);
}

// Draws through the virtual DrawShadow, so a descendant's clipping ends up in the uploaded
// picture. The constant alpha of 255 leaves the mask's own alpha unscaled.
void TovCustomShadowWindow::UpdateLayeredContent() {
    if (!IsShadowVisible()) return;
    RECT client{};
    GetClientRect(Handle(), &client);
    TuiBitmap32 bitmap(client.right - client.left, client.bottom - client.top, true);
    DrawShadow(bitmap.GetuiCanvas());
    UpdateLayeredShadow(Handle(), &bitmap, 255);
}

void TovCustomShadowWindow::DrawShadow(TuiCanvas* ACanvas) {
    RECT client{};
    if (HandleAllocated()) GetClientRect(Handle(), &client);
    FShadowMask->Draw(ACanvas->Handle(), client, 0, esNormal);
}

// Serves the solid shadow only, since WndProc answers WM_PAINT itself for a layered one.
void TovCustomShadowWindow::Paint() {
    RECT client{};
    GetClientRect(Handle(), &client);
    HBRUSH brush = CreateSolidBrush(ColorToRGB(cl3DDkShadow));
    FillRect(Canvas()->Handle(), &client, brush);
    DeleteObject(brush);
}

void TovCustomShadowWindow::Resize() {
    TCustomControl::Resize();
    // An uploaded picture does not stretch with its window, so each new size needs a new upload.
    RefreshShadow();
}

void TovCustomShadowWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCHITTEST:
        // Hands the hit test on to the windows of the same thread beneath, so the shadow does not
        // catch the mouse.
        Message.Result = HTTRANSPARENT;
        return;
    case WM_ERASEBKGND:
        // Erasing is skipped because Paint fills the whole client area and a layered window gets
        // its pixels by upload.
        Message.Result = 0;
        return;
    case WM_PAINT:
        if (FTransparent) {
            // The picture comes from UpdateLayeredWindow; the paint request is only validated.
            DefWindowProc(Handle(), Message.Msg, Message.WParam, Message.LParam);
            Message.Result = 0;
            return;
        }
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

// ---- TovShadowWindow

TovShadowWindow::TovShadowWindow(TWinControl* AOwnerForm) : TovCustomShadowWindow(AOwnerForm) {
    if (AOwnerForm != nullptr)
        FOwnerLink = uiWindowProcController()->AddControlWindowProc(
            AOwnerForm, TEvent<TMessage&>(this, &TovShadowWindow::OwnerWndProc));
    // WM_NCACTIVATE reports only later changes, so the state at the start has to be read here.
    FOwnerActive =
        AOwnerForm != nullptr && AOwnerForm->HandleAllocated() && GetActiveWindow() == AOwnerForm->Handle();
    SetShadowMargins(TRect{4, 4, 4, 4});
}

TovShadowWindow::~TovShadowWindow() {
    if (FOwnerLink != nullptr) {
        // During shutdown the controller may already be gone, and then there is nothing to unlink
        // from.
        if (TuiWindowProcController* controller = uiWindowProcControllerIfExists())
            controller->RemoveWindowProc(FOwnerLink);
    }
}

bool TovShadowWindow::CanShow() {
    TWinControl* owner = OwnerWindow();
    if (owner == nullptr || !owner->HandleAllocated()) return false;
    HWND wnd = owner->Handle();
    if (!Transparent()) {
        const olva::win::IPresenter* presenter = olva::win::CurrentPresenter();
        if (presenter != nullptr && !presenter->SupportsWindowShapes()) return false;
    }
    // FClicked bridges the moment when a click on the shadow takes activation from the owner.
    // FOwnerActive is false then, and without the flag UpdateVisibility would destroy the window
    // in the middle of the click.
    return (FOwnerActive || FClicked) && IsWindowVisible(wnd) && IsDropShadowEnabled() && !IsZoomed(wnd) &&
           !IsIconic(wnd) && (GetWindowLong(wnd, GWL_STYLE) & WS_CHILD) == 0;
}

void TovShadowWindow::UpdateVisibility() {
    SetShadowVisible(CanShow());
}

// With margins of 4, an owner at (100, 100) to (300, 200) gives a shadow at (96, 96), 208 wide and
// 108 high. A solid shadow is cut again each time, because its hole must follow the owner's size.
void TovShadowWindow::UpdateBounds() {
    TWinControl* owner = OwnerWindow();
    if (owner == nullptr) return;
    const RECT r = owner->HandleAllocated() ? uiWindowRectOf(owner->Handle()) : owner->BoundsRect();
    SetBounds(r.left - FShadowMargins.left, r.top - FShadowMargins.top,
              r.right - r.left + FShadowMargins.left + FShadowMargins.right,
              r.bottom - r.top + FShadowMargins.top + FShadowMargins.bottom);
    if (HandleAllocated()) CutOutOwner();
}

// Builds the region as the shadow's full rectangle minus the owner's shape. Layered shadows skip
// this, as DrawShadow leaves the owner's shape out of their picture.
void TovShadowWindow::CutOutOwner() {
    TWinControl* owner = OwnerWindow();
    if (Transparent() || owner == nullptr || !owner->HandleAllocated()) return;
    const RECT bounds = uiWindowRectOf(Handle());
    const RECT ownerBounds = uiWindowRectOf(owner->Handle());
    HRGN band = CreateRectRgn(0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    // ERROR means that the owner has no region of its own, so its full rectangle is used.
    if (GetWindowRgn(owner->Handle(), shape) == ERROR)
        SetRectRgn(shape, 0, 0, ownerBounds.right - ownerBounds.left, ownerBounds.bottom - ownerBounds.top);
    // The owner's region counts from its own top-left corner and must be moved into the shadow's
    // coordinates, by (4, 4) with margins of 4.
    OffsetRgn(shape, ownerBounds.left - bounds.left, ownerBounds.top - bounds.top);
    CombineRgn(band, band, shape, RGN_DIFF);
    DeleteObject(shape);
    // After a successful call the system owns the region, so it may be deleted here only on
    // failure.
    if (SetWindowRgn(Handle(), band, TRUE) == 0) DeleteObject(band);
}

void TovShadowWindow::ShowShadow() {
    // UpdateBounds cuts only an existing window. For a new solid one, CutOutOwner creates the
    // handle once the bounds are set, so the region is in place before the window is first shown.
    const bool made = HandleAllocated();
    UpdateBounds();
    if (!made) CutOutOwner();
    TovCustomShadowWindow::ShowShadow();
}

void TovShadowWindow::SetShadowMargins(const TRect& AMargins) {
    if (AMargins.left == FShadowMargins.left && AMargins.top == FShadowMargins.top &&
        AMargins.right == FShadowMargins.right && AMargins.bottom == FShadowMargins.bottom)
        return;
    FShadowMargins = AMargins;
    // A hidden shadow needs no update now, since ShowShadow works out the bounds anyway.
    if (IsShadowVisible()) UpdateBounds();
}

void TovShadowWindow::SetSizingEnabled(bool AValue) {
    if (AValue == FSizingEnabled) return;
    FSizingEnabled = AValue;
    // A disabled window gets no mouse input, so the hit testing in WndProc only takes effect once
    // this enables it.
    SetEnabled(AValue);
}

void TovShadowWindow::DrawShadow(TuiCanvas* ACanvas) {
    TWinControl* owner = OwnerWindow();
    // Without both handles the owner's shape cannot be placed, so the whole mask is drawn.
    if (owner == nullptr || !owner->HandleAllocated() || !HandleAllocated()) {
        TovCustomShadowWindow::DrawShadow(ACanvas);
        return;
    }
    // The owner covers its own shadow: its shape is cut out, so nothing shows through a translucent owner.
    ACanvas->SaveClipRegion();
    TuiRegion* shape = TuiRegion::CreateFromWindow(owner->Handle());
    const TPoint origin = uiMapWindowPoint(owner->Handle(), Handle(), TPoint{0, 0}, false);
    shape->Offset(origin.x, origin.y);
    ACanvas->SetClipRegion(shape, roSubtract);
    TovCustomShadowWindow::DrawShadow(ACanvas);
    ACanvas->RestoreClipRegion();
}

void TovShadowWindow::OwnerWndProc(TMessage& AMessage) {
    // The owner handles the message first, so the checks in CanShow see its new state.
    FOwnerLink->CallPrevWindowProc(AMessage);
    try {
        switch (AMessage.Msg) {
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(AMessage.LParam);
            // Skipped only when both size and position stay the same; a change to either one is
            // enough to update.
            if (pos == nullptr || (pos->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) {
                UpdateVisibility();
                UpdateBounds();
            }
            break;
        }
        case WM_NCACTIVATE:
            // Also reached through the WM_NCACTIVATE that WndProc below sends after a click on the
            // shadow.
            FOwnerActive = AMessage.WParam != 0;
            UpdateVisibility();
            break;
        default:
            break;
        }
    } catch (...) {
        // Errors from updating the shadow are reported here so that they do not escape into the
        // owner's message handling.
        uiHandleException(this);
    }
}

// Takes a screen point. The window less the system's sizing frame is the inner part, which lets
// the mouse through; the rest is split into edges and corners.
LRESULT TovShadowWindow::HitTest(const TPoint& P) {
    const RECT bounds = uiWindowRectOf(Handle());
    const int dx = GetSystemMetrics(SM_CXFRAME), dy = GetSystemMetrics(SM_CYFRAME);
    const RECT inner{bounds.left + dx, bounds.top + dy, bounds.right - dx, bounds.bottom - dy};
    if (P.x >= inner.left && P.x < inner.right && P.y >= inner.top && P.y < inner.bottom)
        return HTTRANSPARENT;
    auto byRow = [&](LRESULT ATop, LRESULT AMiddle, LRESULT ABottom) {
        if (P.y <= inner.top) return ATop;
        if (P.y < inner.bottom) return AMiddle;
        return ABottom;
    };
    // With an inner part of (100, 100) to (300, 200), the point (302, 150) gives HTRIGHT, (150,
    // 98) gives HTTOP and (98, 98) gives HTTOPLEFT.
    if (P.x >= inner.right) return byRow(HTTOPRIGHT, HTRIGHT, HTBOTTOMRIGHT);
    if (P.x > inner.left) return P.y > inner.top ? HTBOTTOM : HTTOP;
    return byRow(HTTOPLEFT, HTLEFT, HTBOTTOMLEFT);
}

void TovShadowWindow::Sizing(RECT* AProposed) {
    TWinControl* owner = OwnerWindow();
    if (owner == nullptr || AProposed == nullptr) return;
    // The owner takes the size inside the margins; its own constraints decide, and the shadow follows.
    owner->SetBounds(AProposed->left + FShadowMargins.left, AProposed->top + FShadowMargins.top,
                     AProposed->right - AProposed->left - FShadowMargins.left - FShadowMargins.right,
                     AProposed->bottom - AProposed->top - FShadowMargins.top - FShadowMargins.bottom);
    // Read back because the owner may have refused the size. With margins of 4, a proposed width
    // of 108 asks the owner for 100; if it stays at 150, the proposal becomes 158.
    const RECT r = owner->BoundsRect();
    *AProposed = RECT{r.left - FShadowMargins.left, r.top - FShadowMargins.top,
                      r.right + FShadowMargins.right, r.bottom + FShadowMargins.bottom};
}

void TovShadowWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCHITTEST:
        if (FSizingEnabled) {
            // The words are read as signed because screens left of or above the primary one have
            // negative coordinates: 0xFFF0 is -16.
            const TPoint p{static_cast<short>(LOWORD(Message.LParam)),
                           static_cast<short>(HIWORD(Message.LParam))};
            Message.Result = HitTest(p);
            return;
        }
        break;
    case WM_SIZING:
        if (FSizingEnabled) Sizing(reinterpret_cast<RECT*>(Message.LParam));
        break;
    case WM_MOUSEACTIVATE:
        // Arrives before the WM_ACTIVATE of the same click and marks that activation as the user's
        // own.
        FClicked = true;
        break;
    case WM_ACTIVATE: {
        const bool activation = LOWORD(Message.WParam) != WA_INACTIVE;
        // Deactivation and activation by a click take the normal course. Any other activation is
        // passed straight back to the owner below.
        if (FClicked || !activation) {
            TovCustomShadowWindow::WndProc(Message);
            // The window that was active (the owner) keeps its active caption.
            if (activation && Message.LParam != 0)
                SendMessage(reinterpret_cast<HWND>(Message.LParam), WM_NCACTIVATE, TRUE, 0);
            // If the owner was the window deactivated, the message just sent has set FOwnerActive
            // again, so CanShow no longer depends on the click.
            FClicked = false;
        } else {
            TWinControl* owner = OwnerWindow();
            if (owner != nullptr && owner->HandleAllocated()) SetActiveWindow(owner->Handle());
            Message.Result = 0;
        }
        return;
    }
    default:
        break;
    }
    TovCustomShadowWindow::WndProc(Message);
}
