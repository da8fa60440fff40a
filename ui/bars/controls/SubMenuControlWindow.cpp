// The menu's window: created when the menu shows, placed beside its owner inside the monitor, opened with
// the manager's animation, painted through the bar painter, closed along the chain of open menus.
#include "ui/bars/controls/SubMenuControl.h"

#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/Cursors.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/controls/SubMenuControlAnimation.h"
#include "ui/bars/controls/SubMenuControlPlacement.h"
#include "ui/bars/controls/SubMenuControlTimers.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarSystemServices.h"
#include "ui/core/base/ExceptionReport.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/WindowUtils.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>
#include <random>

namespace {

constexpr const char* MenuWindowClass = "TovBarSubMenuWindow";
constexpr int MenuFadeTime = 150;

// Finds the menu through the window's user data. CreateMenuWindow stores it only after the window
// exists and DestroyMenuWindow clears it before the window goes, so messages sent during creation
// and destruction get default handling and never reach the menu.
LRESULT MenuWindowProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    auto* menu = reinterpret_cast<TovBarSubMenuControl*>(GetWindowLongPtr(AWnd, GWLP_USERDATA));
    if (menu == nullptr) return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
    TMessage message{AMsg, AWParam, ALParam, 0};
    // Nothing may unwind through the window system's dispatch.
    try {
        menu->MenuWndProc(message);
    } catch (...) {
        uiHandleException(menu);
    }
    return message.Result;
}

void RegisterMenuWindowClass() {
    WNDCLASS existing;
    // The class is shared by all menu windows, so a later menu finds it already registered.
    if (GetClassInfo(nullptr, MenuWindowClass, &existing)) return;
    WNDCLASS wc;
    // With this style the second press of a double click arrives as WM_LBUTTONDBLCLK, which
    // MenuWndProc treats as a plain press.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &MenuWindowProc;
    wc.lpszClassName = MenuWindowClass;
    RegisterClass(&wc);
}

// The casts to short keep the sign, since a point can lie left of or above the client area: a low
// word of 0xFFFB becomes -5, not 65531.
TPoint MenuPointFromLParam(LPARAM ALParam) {
    return TPoint{static_cast<short>(ALParam & 0xFFFF), static_cast<short>((ALParam >> 16) & 0xFFFF)};
}

} // namespace

// Hands out the source by reference, so a caller can replace it with one that gives known values.
// The default one seeds its engine once, at the first call, and returns 0 to 99.
std::function<int()>& ovBarMenuAnimationRandom() {
    static std::function<int()> source = [] {
        static std::minstd_rand engine{std::random_device{}()};
        return static_cast<int>(engine() % 100);
    };
    return source;
}

TovBarSubMenuControl::~TovBarSubMenuControl() {
    FDestroying = true;
    // The child must lose its link to this menu before the menu goes, because closing a menu
    // follows that link upwards.
    if (FChildBar) FChildBar->SetParentBarControl(nullptr);
    DestroyMenuWindow();
    ReleaseCurrentBarControl(this);
}

// While PaintClient runs, code that asks the menu for its canvas gets the one being painted on,
// which may belong to the animation's picture and not to the window.
TuiCanvas* TovBarSubMenuControl::GetCanvas() const {
    return FMenuPaintCanvas != nullptr ? FMenuPaintCanvas : TCustomovBarControl::GetCanvas();
}

bool TovBarSubMenuControl::IsVisible() const {
    if (!FOwnWindow) return TCustomovBarControl::IsVisible();
    // The window itself is asked, because Show sets FVisible before the window has been created.
    return FHandle != nullptr && ::IsWindowVisible(FHandle) != FALSE;
}

void TovBarSubMenuControl::Repaint() {
    if (!FOwnWindow) {
        TCustomovBarControl::Repaint();
        return;
    }
    // RDW_FRAME makes the borders repaint too; invalidating alone would cover just the client
    // area.
    if (FHandle != nullptr) ::RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void TovBarSubMenuControl::Rebuild() {
    if (!FOwnWindow) {
        TCustomovBarControl::Rebuild();
        return;
    }
    if (FHandle == nullptr) return;
    bool flippedX = false, flippedY = false;
    ApplyRecentItemCount();
    const TPoint position = FPosition;
    // Placement starts again from the point asked for, since PlaceWindow overwrites FPosition with
    // the result. A right-aligned menu 200 wide asked for at x 500 is placed at 300; starting from
    // 300 would move it on to 100.
    FPosition = FPositionAtShow;
    CalcPosition(TSize{0, 0}, flippedX, flippedY);
    if (FPosition.x != position.x || FPosition.y != position.y) Repaint();
    // Scrolled and nothing more below: scroll back while the items before still fit.
    while (FTopIndex > 0 && !CanScrollDown()) {
        SetTopIndex(FTopIndex - 1);
        if (CanScrollDown()) {
            SetTopIndex(FTopIndex + 1);
            break;
        }
    }
    Repaint();
}

// ---- Showing

void TovBarSubMenuControl::Show() {
    // The notification and the painting done while showing can lead back here; a nested call must
    // not start a second showing.
    if (FShowing) return;
    FShowing = true;
    // A popup handler may destroy the menu, so members are touched after it only while this link
    // still holds.
    TWeakLink<TCustomovBarControl> self(this);
    try {
        if (OnPopupNotify) OnPopupNotify(this);
        if (!self) return;
        TovBarMenuAnimations kind = FManager != nullptr ? FManager->MenuAnimations : maNone;
        // The random kind is resolved first, because the tests below and ShowMenuWindow need the
        // kind that will really run.
        if (kind == maRandom) kind = ovBarResolveRandomAnimation(ovBarMenuAnimationRandom()());
        FAnimationKind = kind;
        // The flag is only narrowed here, never switched on: an animation must have been requested
        // beforehand. Fading is left out because ShowMenuWindow does it without the stepwise
        // animation.
        FShowAnimation = FShowAnimation && kind != maNone && kind != maFade && FItemLinks != nullptr &&
                         FItemLinks->CanVisibleItemCount() > 0 &&
                         !(FManager != nullptr && FManager->IsCustomizingOrDesigning());
        FVisible = true;
        ShowMenuWindow();
    } catch (...) {
        if (self) FShowing = false;
        throw;
    }
    if (self) FShowing = false;
}

void TovBarSubMenuControl::ShowMenuWindow() {
    FMousePosAtPopup = uiGetMouseCursorPos();
    FLastMousePos = TPoint{-1, -1};
    if (FHandle == nullptr) CreateMenuWindow();
    // A running animation brings the window up by itself, and FinishAnimation gives it its final
    // bounds. If StartAnimation gave up on an empty window, nothing is running and the menu is
    // shown normally below.
    if (FHandle == nullptr || (FAnimation && FAnimation->Running())) return;
    if (FAnimationKind == maFade) {
        // Without window alpha this shows the window at once.
        ProcessPaintMessages();
        FadeInWindow(FHandle, MenuFadeTime);
    } else {
        ::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    ProcessPaintMessages();
}

// Creates the window hidden and with no size, then lets CalcPosition size it. Recent items and
// container links have to be settled before that, since they decide what is measured. Showing is
// left to ShowMenuWindow or the animation.
void TovBarSubMenuControl::CreateMenuWindow() {
    RegisterMenuWindowClass();
    HWND owner = FParentWindow;
    // Without a given parent the manager's form owns the window, but only if its handle already
    // exists; asking for it otherwise would create it.
    if (owner == nullptr && FManager != nullptr)
        if (auto* form = dynamic_cast<TWinControl*>(FManager->Owner()))
            if (form->HandleAllocated()) owner = form->Handle();
    FHandle = ::CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, MenuWindowClass, "",
                               WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, FPosition.x, FPosition.y, 0, 0,
                               owner, nullptr, nullptr, nullptr);
    if (FHandle == nullptr) throw EOutOfResources("Error creating window");
    FOwnWindow = true;
    ::SetWindowLongPtr(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Saved before CalcPosition replaces FPosition, as the starting point for every later Rebuild.
    FPositionAtShow = FPosition;
    if (FLightBrush == nullptr) FLightBrush = ::CreateSolidBrush(LightColor());
    // The open menu becomes the active bar: the bar hooks hand it the keys.
    SetActive(true);
    // While the window is up the links of its container items stand in place of their own links (a list
    // item's entries, a container's copies); the window takes them back when it goes.
    if (ExpandedContainerCount() == 0 && ShowsContainersInPlace()) ExpandContainerLinks();
    ApplyRecentItemCount();
    FTopIndex = 0;
    bool flippedX = false, flippedY = false;
    CalcPosition(TSize{0, 0}, flippedX, flippedY);
    if (FShowAnimation) StartAnimation(flippedX, flippedY);
    // The idle timer uses the PressMark id directly, so after 4 seconds the menu expands without
    // the extra pause on a selected mark.
    if (FManager != nullptr && FManager->ShowFullMenusAfterDelay && HasMark() && !MenusExpanded())
        StartExpandTimer(sub_menu_timers::PressMark, sub_menu_timers::ExpandAfterIdle);
}

void TovBarSubMenuControl::DestroyMenuWindow() {
    // Makes a second call harmless, such as the destructor's after DoCloseUp. FOwnWindow stays
    // set, so a closed menu still answers for itself and not through the base class.
    if (FHandle == nullptr || !FOwnWindow) return;
    StopAnimation(false);
    FAnimation.reset();
    StopScrollTimer();
    KillExpandTimer();
    HideHostedControls();
    if (ExpandedContainerCount() > 0) {
        // The generated links go with their controls; a click on one of them still runs its item.
        ForgetItemControls();
        CollapseContainerLinks();
    }
    // FHandle is cleared before the window is destroyed, so code that runs meanwhile already sees
    // a menu without a window.
    HWND handle = FHandle;
    FHandle = nullptr;
    ::SetWindowLongPtr(handle, GWLP_USERDATA, 0);
    ::DestroyWindow(handle);
    if (FLightBrush != nullptr) ::DeleteObject(FLightBrush);
    // The next CreateMenuWindow makes a new brush, with the light colour valid at that time.
    FLightBrush = nullptr;
}

// ---- Placement

void TovBarSubMenuControl::CalcPosition(TSize ASize, bool& AFlippedX, bool& AFlippedY) {
    TovSubMenuPlacementRequest request;
    request.Position = FPosition;
    MonitorWorkAreaAt(request.Position, request.WorkArea);
    // A zero size means measure the menu and apply the alignment. The second run below passes a
    // real size and starts from the placed position, so aligning again would shift the menu twice.
    // At x 500 and width 200, paRight gives 300 and paCenter 400.
    if (ASize.cx == 0 && ASize.cy == 0) {
        ASize = CalcMenuSize();
        // No menu is wider than the work area of its monitor: an entry too long for it (a file name of 255
        // bytes) is cut by the painter's ellipsis instead of carrying the menu off the screen.
        const int workWidth = request.WorkArea.right - request.WorkArea.left;
        // An empty work area must not squeeze the width to nothing.
        if (workWidth > 0) ASize.cx = std::min<int>(ASize.cx, workWidth);
        if (FPopupAlignment == paRight)
            request.Position.x -= ASize.cx;
        else if (FPopupAlignment == paCenter)
            request.Position.x -= ASize.cx / 2;
    }
    request.Size = ASize;
    request.OwnerWidth = FOwnerWidth;
    request.OwnerHeight = FOwnerHeight;
    request.OpensLeft = FOpensLeft;
    request.OpensUp = FOpensUp;
    request.WidthReducible = true;
    GetMonitorBounds(request.Position, request.Monitor);
    const TovSubMenuPlacement placement = ovCalcSubMenuPlacement(request);
    AFlippedX = placement.FlippedX;
    AFlippedY = placement.FlippedY;
    PlaceWindow(placement.Bounds);
    // A child item control (a gallery) may want the placed menu bigger: placed once more at that size,
    // the flips of both runs combined.
    if (FSizeAdjustLock) return;
    TSize adjusted{0, 0};
    if (!AdjustSizeByChildItemControl(adjusted)) return;
    // Keeps the inner run from asking the child for a size again and recursing. It is released on
    // an exception too, otherwise later placements would skip the adjustment.
    FSizeAdjustLock = true;
    bool flippedX = false, flippedY = false;
    try {
        CalcPosition(adjusted, flippedX, flippedY);
    } catch (...) {
        FSizeAdjustLock = false;
        throw;
    }
    FSizeAdjustLock = false;
    // The inner run starts from the outer result, so flipping in both brings the menu back to the
    // side asked for: true and true give false.
    AFlippedX = AFlippedX != flippedX;
    AFlippedY = AFlippedY != flippedY;
}

// Makes position, client origin, client rectangle and window agree before CalcLayout runs. A
// window of 200 by 300 with borders of 3 on every side gets a client rectangle of 194 by 294. This
// works without a window as well, but then OnPlaced is not called.
void TovBarSubMenuControl::PlaceWindow(const TRect& ABounds) {
    FPosition = TPoint{ABounds.left, ABounds.top};
    TRect borders{};
    GetBorders(true, borders);
    FScreenOrigin = TPoint{ABounds.left + borders.left, ABounds.top + borders.top};
    FClientRect = TRect{0, 0, std::max(uiWidthOfRect(ABounds) - borders.left - borders.right, 0),
                        std::max(uiHeightOfRect(ABounds) - borders.top - borders.bottom, 0)};
    if (FHandle != nullptr)
        ::SetWindowPos(FHandle, nullptr, ABounds.left, ABounds.top, uiWidthOfRect(ABounds),
                       uiHeightOfRect(ABounds), SWP_NOACTIVATE | SWP_NOZORDER);
    CalcLayout();
    if (FHandle != nullptr && OnPlaced) OnPlaced(this);
}

void TovBarSubMenuControl::Reposition(const TPoint& AScreenPoint) {
    FPosition = AScreenPoint;
    FScreenOrigin = AScreenPoint;
    // Without a window the point is only stored, and CreateMenuWindow picks it up later.
    if (FHandle == nullptr || !FOwnWindow) return;
    // The new point also replaces the starting point, or the next Rebuild would take the menu back
    // to the old place.
    FPositionAtShow = AScreenPoint;
    bool flippedX = false, flippedY = false;
    CalcPosition(TSize{0, 0}, flippedX, flippedY);
}

// ---- Animation

void TovBarSubMenuControl::StartAnimation(bool AFlippedX, bool AFlippedY) {
    RECT bounds{};
    ::GetWindowRect(FHandle, &bounds);
    const int width = uiWidthOfRect(bounds), height = uiHeightOfRect(bounds);
    if (width <= 0 || height <= 0) return;
    // A flip reverses the preferred direction, hence the comparisons: a menu that prefers left but
    // was flipped unrolls to the right.
    const TovBarAnimationInfo info =
        ovBarMakeAnimationInfo(FAnimationKind, bounds, 0, 0, FOpensLeft != AFlippedX, FOpensUp != AFlippedY);
    // The menu paints once, into the picture every step shows a part of.
    auto image = std::make_unique<TBitmap>(width, height);
    {
        // The block ends the canvas wrapper before the bitmap passes to the animation, which owns
        // it from then on.
        TuiCanvas canvas(image->Canvas());
        PaintWindowTo(&canvas);
    }
    FAnimation =
        std::make_unique<TovBarMenuAnimation>(FHandle, info, std::move(image), [this] { FinishAnimation(); });
    FAnimation->Start();
}

void TovBarSubMenuControl::FinishAnimation() {
    // The request is used up by one run; the next showing is animated only if the flag is set
    // again.
    FShowAnimation = false;
    if (FHandle == nullptr || FAnimation == nullptr) return;
    const TovBarAnimationInfo& info = FAnimation->Info();
    ::SetWindowPos(FHandle, nullptr, info.FinalLeft, info.FinalTop, info.FinalClientWidth + info.BorderWidth,
                   info.FinalClientHeight + info.BorderHeight,
                   SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
    // Paint messages draw nothing while the animation runs, so the finished window needs a full
    // repaint.
    Repaint();
}

void TovBarSubMenuControl::StopAnimation(bool AFinish) {
    if (FAnimation) FAnimation->Stop(AFinish);
}

// ---- Closing

void TovBarSubMenuControl::DoCloseUp() {
    if (!FOwnWindow) {
        TCustomovBarControl::DoCloseUp();
        return;
    }
    // Closing the child and the close notification can both destroy this menu, so the link is
    // tested after each.
    TWeakLink<TCustomovBarControl> self(this);
    if (FChildBar) FChildBar->CloseUp(FCloseUpReason);
    if (!self) return;
    // The item that opened the menu closes it when it is deactivated (Escape, Left, another item chosen):
    // then the menus above stay open.
    TovBarItemControl* owner = GetOwnerItemControl();
    const bool closedByOwner = owner != nullptr && !owner->IsActive();
    // Remembered before the window goes, so that closing a menu that was not open sends no
    // notification.
    const bool wasOpen = FHandle != nullptr;
    SetActive(false);
    DestroyMenuWindow();
    FVisible = false;
    FSelectedControl = nullptr;
    // The expanded state lasts as long as some bar is still current; it is dropped only when the
    // whole menu session is over.
    if (FManager != nullptr && CurrentBarControl() == nullptr) SetMenusExpanded(false);
    if (wasOpen && OnCloseUpNotify) OnCloseUpNotify(this, FCloseUpReason);
    if (!self) return;
    TCustomovBarControl* parent = FParentBar.Get();
    if (parent == nullptr) {
        // The chain ends here. Menus that closed upwards into this one have already lost their
        // windows, so what they covered can be painted now.
        ProcessPaintMessages();
        return;
    }
    // The same reason goes up the chain, so each parent closes as this menu did.
    if (!closedByOwner) parent->CloseUp(FCloseUpReason);
}

// ---- Painting

void TovBarSubMenuControl::PaintFrame(HDC ADC) {
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr) return;
    // Covers the whole window, client area included, in window coordinates. A caller must
    // therefore clip the client area out or paint it afterwards.
    const TRect window = GetWindowRectLocal();
    FillBackground(ADC, window, clNone, GetBackgroundBrush());
    painter->SubMenuControlDrawBorder(this, ADC, window);
    // The inner border lies one pixel inside the outer one and starts below the detach caption:
    // with a caption area 10 high its top is 11.
    painter->SubMenuControlDrawInnerBorder(
        this, ADC, GetFrameBrush(),
        TRect{1, 1 + GetDetachCaptionAreaHeight(), window.right - 1, window.bottom - 1});
}

void TovBarSubMenuControl::PaintClient(TuiCanvas* ACanvas) {
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr || FItemLinks == nullptr) return;
    // The previous canvas is put back at the end, so GetCanvas returns to its former answer.
    TuiCanvas* previous = FMenuPaintCanvas;
    FMenuPaintCanvas = ACanvas;
    if (TFont* font = GetFont()) ACanvas->Font()->Assign(font);
    HDC dc = ACanvas->Handle();
    FillBackground(dc, FClientRect, clNone, GetBackgroundBrush());
    // FNonRecent is borrowed during the loop to tell the painter about the current item, so the
    // menu's own value is kept here and restored before the scroll buttons and the mark are drawn.
    const bool menuNonRecent = FNonRecent;
    for (int i = 0; FViewInfo != nullptr && i < FViewInfo->ItemControlCount(); ++i) {
        TovBarItemControl* control = FViewInfo->ItemControlAt(i);
        // A rarely used item darkens the menu's band beside it, and stands on the light brush unless the
        // painter draws such items on the menu's own.
        FNonRecent = menuNonRecent || control->NonRecent();
        int separator = -1;
        if (FViewInfo->FindSeparatorOfItemControl(control, separator)) {
            TRect group{};
            FViewInfo->GetSeparatorInfo(separator, group);
            painter->SubMenuControlDrawBeginGroup(this, control, group, dc);
        }
        // Set only around this one item's Paint, so neither the next separator nor the mark is
        // drawn in the light state.
        FPaintingLight = control->NonRecent() && !painter->NonRecentItemsUseMenuBrush();
        control->Paint(ACanvas, control->GetBoundsRect(), iptMenu);
        FPaintingLight = false;
    }
    FNonRecent = menuNonRecent;
    if (CanScrollUp()) painter->SubMenuControlDrawScrollButton(this, ACanvas, false);
    if (CanScrollDown()) painter->SubMenuControlDrawScrollButton(this, ACanvas, true);
    if (HasMark()) painter->SubMenuControlDrawMark(this, ACanvas, FMarkRect, FMarkState != 0);
    FMenuPaintCanvas = previous;
}

// Paints the window in one go onto any canvas. The clip rectangle is set while the origin is still
// the window's corner, as its coordinates are relative to that. Then the origin moves to the
// client corner, so PaintClient can draw from 0,0 as it does for WM_PAINT.
void TovBarSubMenuControl::PaintWindowTo(TuiCanvas* ACanvas) {
    HDC dc = ACanvas->Handle();
    PaintFrame(dc);
    const TPoint offset = GetClientOffset();
    ACanvas->SaveClipRegion();
    ::IntersectClipRect(dc, offset.x, offset.y, offset.x + uiWidthOfRect(FClientRect),
                        offset.y + uiHeightOfRect(FClientRect));
    ::OffsetViewportOrgEx(dc, offset.x, offset.y, nullptr);
    PaintClient(ACanvas);
    ::OffsetViewportOrgEx(dc, -offset.x, -offset.y, nullptr);
    ACanvas->RestoreClipRegion();
}

// ---- Messages

void TovBarSubMenuControl::MenuWndProc(TMessage& AMessage) {
    // A handler may close the menu and clear FHandle, so the rest of the message uses this copy.
    const HWND handle = FHandle;
    auto defaultHandling = [&] {
        AMessage.Result = DefWindowProc(handle, AMessage.Msg, AMessage.WParam, AMessage.LParam);
    };
    const bool animating = FAnimation && FAnimation->Running();
    switch (AMessage.Msg) {
    case WM_NCCALCSIZE: {
        TRect borders{};
        GetBorders(true, borders);
        // With a nonzero WParam the window rectangle is the first of a parameter block, otherwise
        // LParam points to it directly.
        RECT* r = AMessage.WParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(AMessage.LParam)->rgrc[0]
                                       : reinterpret_cast<RECT*>(AMessage.LParam);
        r->left += borders.left;
        r->top += borders.top;
        // The borders must be the ones PlaceWindow subtracts, or FClientRect would not match the
        // real client area. A window smaller than its borders gets an empty client area, not an
        // inverted one.
        r->right = std::max(r->left, r->right - borders.right);
        r->bottom = std::max(r->top, r->bottom - borders.bottom);
        AMessage.Result = 0;
        return;
    }
    case WM_NCPAINT: {
        if (animating) return;
        HDC dc = ::GetWindowDC(handle);
        // The client area is cut out because PaintFrame fills the whole window and would wipe the
        // items.
        const TPoint offset = GetClientOffset();
        ::ExcludeClipRect(dc, offset.x, offset.y, offset.x + uiWidthOfRect(FClientRect),
                          offset.y + uiHeightOfRect(FClientRect));
        PaintFrame(dc);
        ::ReleaseDC(handle, dc);
        return;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased; PaintClient fills it itself, and erasing first would
        // flicker.
        AMessage.Result = 1;
        return;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Called during an animation too, since it validates the window; without it WM_PAINT would
        // keep coming back.
        HDC dc = ::BeginPaint(handle, &ps);
        if (!animating) {
            TCanvas canvas;
            canvas.SetHandle(dc);
            {
                TuiCanvas ui(&canvas);
                CalcLayout();
                PaintClient(&ui);
            }
            // The canvas only borrows the device context and must let go of it before EndPaint
            // releases it.
            canvas.SetHandle(nullptr);
        }
        ::EndPaint(handle, &ps);
        return;
    }
    case WM_MOUSEACTIVATE:
        // A click must not take the activation away from the window the user was working in.
        AMessage.Result = MA_NOACTIVATE;
        return;
    case WM_SETCURSOR:
        // The move cursor over a selected detach caption.
        if (reinterpret_cast<HWND>(AMessage.WParam) == handle && LOWORD(AMessage.LParam) == HTCLIENT) {
            ::SetCursor(::LoadCursor(nullptr, FDetachCaptionHot ? IDC_SIZEALL : IDC_ARROW));
            AMessage.Result = 1;
            return;
        }
        defaultHandling();
        return;
    case WM_NCHITTEST: {
        // The detach caption lies in the frame but takes the mouse like the client area.
        RECT window{};
        ::GetWindowRect(handle, &window);
        // The message carries screen coordinates, negative on a monitor left of or above the main
        // one; subtracting the window's corner gives the coordinates the caption rectangle uses.
        const TPoint p{static_cast<short>(LOWORD(AMessage.LParam)) - window.left,
                       static_cast<short>(HIWORD(AMessage.LParam)) - window.top};
        if (HasDetachCaption() && uiIsPointInRect(GetDetachCaptionRect(), p)) {
            AMessage.Result = HTCLIENT;
            return;
        }
        defaultHandling();
        return;
    }
    case WM_MOUSEMOVE:
        MenuMouseMove(MenuPointFromLParam(AMessage.LParam));
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MenuMouseDown(MenuPointFromLParam(AMessage.LParam), false);
        return;
    case WM_RBUTTONDOWN:
        MenuMouseDown(MenuPointFromLParam(AMessage.LParam), true);
        return;
    case WM_LBUTTONUP:
        MenuMouseUp(MenuPointFromLParam(AMessage.LParam), false);
        return;
    case WM_RBUTTONUP:
        MenuMouseUp(MenuPointFromLParam(AMessage.LParam), true);
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        TShiftState shift;
        if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
        if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
        if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
        // Result 0 tells the sender that the menu used the key, 1 that it did not.
        AMessage.Result = MenuKey(static_cast<WORD>(AMessage.WParam), shift) ? 0 : 1;
        return;
    }
    case WM_TIMER:
        if (AMessage.WParam == TovBarMenuAnimation::TimerId) {
            // A tick already queued can arrive after the animation has been dropped.
            if (FAnimation) FAnimation->Tick();
        } else if (AMessage.WParam == sub_menu_timers::Scroll) {
            ScrollTimerStep();
        } else {
            // Both mark timers end here and are told apart by their id.
            ExpandTimerFired(AMessage.WParam);
        }
        return;
    case WM_COMMAND:
        // An in-place editor's change notification: the base hands it back to the editor.
        TCustomovBarControl::WndProc(AMessage);
        return;
    default:
        defaultHandling();
    }
}
