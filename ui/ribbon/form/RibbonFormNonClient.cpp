// The ribbon form's frame: its client rectangle, hit test, sizing corners, window region, glass frame and
// non-client painting.
#include "ui/ribbon/form/RibbonForm.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/Theme.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/PaintCanvas.h"
#include "ui/ribbon/form/RibbonAutoHideMode.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"

namespace {

bool IsSizeableStyle(TFormBorderStyle AStyle) {
    return AStyle == bsSizeable || AStyle == bsSizeToolWin;
}

bool IsSizingCode(LRESULT ACode) {
    // The eight sizing codes are consecutive, from HTLEFT (10) to HTBOTTOMRIGHT (17). HTBORDER,
    // 18, lies just outside and does not count as sizing.
    return ACode >= HTLEFT && ACode <= HTBOTTOMRIGHT;
}

bool IsCaptionButtonCode(LRESULT ACode) {
    return ACode == HTMINBUTTON || ACode == HTMAXBUTTON || ACode == HTCLOSE || ACode == HTHELP;
}

} // namespace

// ---- Client rectangle

TRect TovCustomRibbonForm::GetNonClientMargins() {
    // A maximized window uses the system's border margins, since those parts hang over the edge of
    // the work area. Otherwise the caption helper's border widths apply.
    if (IsMaximizedWindow()) {
        TRect r = GetWindowBorderMargins(Handle());
        if (FormStyle() == fsMDIChild) r.top = 0;
        return r;
    }
    return FCaptionHelper->GetWindowBordersWidth();
}

void TovCustomRibbonForm::CalculateTaskbarInsets() {
    // No auto-hidden task bar is reported on this platform: a maximized window keeps the whole work area.
    FTaskbarInsets = TRect{0, 0, 0, 0};
}

void TovCustomRibbonForm::WMNCCalcSize(TMessage& Message) {
    // With WParam 0, LParam points to a single RECT and not to NCCALCSIZE_PARAMS, so that form of
    // the message must not reach the cast below.
    if (!IsNonClientDrawing() || IsMinimizedWindow() || ComponentState().Contains(csReading) ||
        Message.WParam == 0) {
        TForm::WndProc(Message);
        return;
    }
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam);
    const RECT proposed = params->rgrc[0];
    RECT r = proposed;
    if (IsGlass()) {
        // The caption area belongs to the client: the system's frame around the rest.
        TForm::WndProc(Message);
        r = params->rgrc[0];
        // TForm has overwritten rgrc[0], which is why the proposed rectangle was saved first. If
        // 100,100,900,700 was proposed and the system returns 108,131,892,692, the client becomes
        // 108,100,892,692: the side and bottom frame stay, the caption strip is won.
        r.top = proposed.top;
    } else {
        const TRect margins = GetNonClientMargins();
        r.left += margins.left;
        r.top += margins.top;
        r.right -= margins.right;
        r.bottom -= margins.bottom;
    }
    if (IsMaximizedWindow()) {
        CalculateTaskbarInsets();
        r.left += FTaskbarInsets.left;
        r.top += FTaskbarInsets.top;
        r.right -= FTaskbarInsets.right;
        r.bottom -= FTaskbarInsets.bottom;
    }
    // A very small window could otherwise end up with its right edge left of its left edge. Left
    // 108 and right 102 become 108 and 108, an empty client area.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    if (!(r == params->rgrc[0])) {
        params->rgrc[0] = r;
        PostMessage(Handle(), WM_OVRIBBONFORM_CLIENTCHANGED, 0, 0);
    }
    Message.Result = 0;
}

void TovCustomRibbonForm::AdjustClientRect(RECT& Rect) {
    TForm::AdjustClientRect(Rect);
    if (!IsNonClientDrawing()) return;
    // UpdateGlassFrame adds the same 4 pixels to the glass height of a maximized window, so the
    // two values must change together.
    if (IsGlass() && IsMaximizedWindow()) Rect.top += 4;
    // The mode's ribbon floats over the client area; the other controls stay below its caption strip.
    if (FAutoHideMode->Active()) Rect.top += FCaptionHelper->GetCaptionHeight();
}

void TovCustomRibbonForm::AlignControls(TControl* AControl, RECT& Rect) {
    TRect client = Rect;
    // The mode gets a copy of the rectangle, so whatever it takes from it does not reduce the
    // space TForm hands to the other controls.
    FAutoHideMode->AlignControls(client);
    TForm::AlignControls(AControl, Rect);
}

// ---- Hit test

void TovCustomRibbonForm::WMNCHitTest(TMessage& Message) {
    if (!IsNonClientDrawing()) {
        TForm::WndProc(Message);
        return;
    }
    // These macros keep the sign. On a monitor left of the primary one x can be -10, stored as
    // 0xFFF6, which must not be read as 65526.
    const TPoint screen{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    const bool sizeable = IsSizeableStyle(BorderStyle());
    LRESULT result = 0;
    if (IsGlass()) {
        // DWM is asked first because it knows its own caption buttons. If it declines, button
        // codes from the default handling become plain caption, as those buttons are not the ones
        // on screen.
        if (!DwmDefWindowProc(Handle(), Message.Msg, Message.WParam, Message.LParam, &result)) {
            TForm::WndProc(Message);
            result = Message.Result;
            if (IsCaptionButtonCode(result)) result = HTCAPTION;
        }
        // Caption and client are too coarse, so they go back to 0, meaning undecided, and the
        // ribbon's own tests follow. Sizing codes on a form that does not size are dropped too,
        // since AdjustWindowStyle gave it a sizing frame.
        if (result == HTCAPTION || result == HTCLIENT || (!sizeable && IsSizingCode(result))) result = 0;
    }
    if (result == 0) {
        RECT window{};
        GetWindowRect(Handle(), &window);
        const TPoint p{screen.x - window.left, screen.y - window.top};
        // Borders come before the caption, so the top edge sizes the form even where the caption
        // lies under it. HitTestBorders expects window coordinates, the caption helper screen
        // coordinates.
        if (sizeable) result = HitTestBorders(p);
        if (result == 0) result = FCaptionHelper->HitTest(screen);
        if (result == 0) result = HTCLIENT;
    }
    Message.Result = result;
}

LRESULT TovCustomRibbonForm::HitTestBorders(const TPoint& P) {
    if (!IsNormalState()) return 0;
    static constexpr LRESULT Corners[] = {HTTOPLEFT, HTTOPRIGHT, HTBOTTOMRIGHT, HTBOTTOMLEFT};
    // Corners are tested before the edges, which overlap them. The order of the codes must match
    // the squares in CalculateCornerRegions: top left, top right, bottom right, bottom left.
    for (int i = 0; i < 4; ++i)
        if (FCornerRegions[i] != nullptr && PtInRegion(FCornerRegions[i], P.x, P.y)) return Corners[i];
    RECT window{};
    GetWindowRect(Handle(), &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    const bool glass = IsGlass();
    // Under glass just the upper half of the frame height sizes: with 8, rows 0 to 3. The other
    // edges need no test there, because WMNCHitTest has already taken them from the system's
    // answer.
    if (P.y >= 0 && P.y < (glass ? FFrameHeight / 2 : FFrameHeight)) return HTTOP;
    if (glass) return 0;
    if (P.x >= width - FFrameWidth && P.x < width) return HTRIGHT;
    if (P.y >= height - FFrameHeight && P.y < height) return HTBOTTOM;
    if (P.x >= 0 && P.x < FFrameWidth) return HTLEFT;
    return 0;
}

void TovCustomRibbonForm::ClearCornerRegions() {
    // The regions are emptied, not deleted, because CombineRgn needs an existing region as its
    // target. An empty one contains no point, so the hit test passes over it.
    for (HRGN region : FCornerRegions)
        if (region != nullptr) SetRectRgn(region, 0, 0, 0, 0);
}

void TovCustomRibbonForm::CalculateCornerRegions() {
    ClearCornerRegions();
    if (!IsNonClientDrawing() || !HandleAllocated() || IsGlass() || !IsNormalState()) return;
    RECT window{};
    GetWindowRect(Handle(), &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    // A host that cannot take a shape leaves the window its rectangle: its corners still size it.
    if (GetWindowRgn(Handle(), shape) == ERROR) SetRectRgn(shape, 0, 0, width, height);
    // The square sets how far a corner reaches along the edges. Rounded corners use the caption
    // height, as the curve needs more room than the frame's own height.
    const int side = FPaintData.RoundedCorners != 0 ? GetSystemMetrics(SM_CYCAPTION) : FFrameHeight;
    const POINT inward[4] = {{FFrameWidth, FFrameHeight},
                             {-FFrameWidth, FFrameHeight},
                             {-FFrameWidth, -FFrameHeight},
                             {FFrameWidth, -FFrameHeight}};
    const RECT squares[4] = {{0, 0, side, side},
                             {width - side, 0, width, side},
                             {width - side, height - side, width, height},
                             {0, height - side, side, height}};
    HRGN moved = CreateRectRgn(0, 0, 0, 0);
    HRGN square = CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        CombineRgn(moved, shape, nullptr, RGN_COPY);
        OffsetRgn(moved, inward[i].x, inward[i].y);
        // Subtracting the shape moved inward leaves a band along two edges, which the square then
        // cuts to the corner. For an 800 by 600 window with a frame of 8 and a side of 23, the top
        // left corner is an L, 23 pixels long and 8 thick.
        CombineRgn(FCornerRegions[i], shape, moved, RGN_DIFF);
        SetRectRgn(square, squares[i].left, squares[i].top, squares[i].right, squares[i].bottom);
        CombineRgn(FCornerRegions[i], FCornerRegions[i], square, RGN_AND);
    }
    DeleteObject(square);
    DeleteObject(moved);
    DeleteObject(shape);
}

// ---- Window region

void TovCustomRibbonForm::UpdateWindowRegion(bool AMaximized) {
    if (!IsNonClientDrawing() || IsGlass() || !HandleAllocated()) return;
    if (AMaximized && FormStyle() == fsMDIChild) {
        RemoveWindowRegion();
        return;
    }
    if (AMaximized) {
        // What lies on the work area: the window less the frame the system puts outside it.
        RECT window{};
        GetWindowRect(Handle(), &window);
        const TRect borders = GetWindowBorderMargins(Handle());
        // The region is in window coordinates. A window from -8,-8 to 1928,1048 with borders of 8
        // is 1936 by 1056, so the region runs from 8,8 to 1928,1048.
        SetWindowRegion(CreateRectRgn(borders.left, borders.top, window.right - window.left - borders.right,
                                      window.bottom - window.top - borders.bottom),
                        false);
        return;
    }
    SetWindowRegion(FCaptionHelper->CreateWindowRegion(), false);
}

void TovCustomRibbonForm::SetWindowRegion(HRGN ARegion, bool ARepaint) {
    const bool visible = HandleAllocated() && IsWindowVisible(Handle());
    // A hidden window takes a shape just while its frame is being recalculated, or when a shape it
    // has is being removed. The method owns ARegion: the system takes it over on success, and the
    // other paths delete it.
    const bool apply =
        HandleAllocated() && (FRecalculatingFrame || (ARegion == nullptr && FHasWindowRegion) || visible);
    if (!apply) {
        if (ARegion != nullptr) DeleteObject(ARegion);
        return;
    }
    if (SetWindowRgn(Handle(), ARegion, ARepaint && visible) != 0) {
        FHasWindowRegion = ARegion != nullptr;
        return;
    }
    // Refused (a host without shapes): the window keeps its rectangle.
    if (ARegion != nullptr) DeleteObject(ARegion);
    FHasWindowRegion = false;
}

// ---- Glass

void TovCustomRibbonForm::UpdateGlassFrame(bool AMaximized) {
    if (!IsNonClientDrawing() || !HandleAllocated() || !IsGlass()) return;
    int top = FCaptionHelper->GetCaptionHeight() + FCaptionHelper->GetTabsGlassHeight();
    if (AMaximized && top > 0) top += 4;
    SetGlassTop(top);
}

void TovCustomRibbonForm::SetGlassTop(int ATop) {
    if (!HandleAllocated() || ATop == FGlassTop) return;
    if (ATop > FGlassTop) {
        RECT window{};
        GetWindowRect(Handle(), &window);
        // The strip covers what the glass gains: rows 30 to 54 when it grows from 30 to 54. A
        // stored -1 counts as 0. It is painted black because DWM shows glass through black GDI
        // pixels.
        const RECT strip{FChangingVisibility ? 0 : 100, std::max(FGlassTop, 0), window.right - window.left, ATop};
        if (strip.right > strip.left && strip.bottom > strip.top) {
            HDC dc = GetWindowDC(Handle());
            FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            ReleaseDC(Handle(), dc);
        }
    }
    // The new height is stored before the redraw below, because painting and erasing read it.
    FGlassTop = ATop;
    // MARGINS lists left, right, top and bottom in that order, so the third value is the top.
    const MARGINS margins{0, 0, ATop, 0};
    DwmExtendFrameIntoClientArea(Handle(), &margins);
    if (IsWindowVisible(Handle())) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Painting

void TovCustomRibbonForm::WMNCPaint(TMessage& Message) {
    // Under glass the system paints the frame, and the call below then returns without drawing.
    if (IsGlass()) TForm::WndProc(Message);
    PaintNonClientArea(false, reinterpret_cast<HRGN>(Message.WParam));
    Message.Result = 0;
}

void TovCustomRibbonForm::PaintNonClientArea(bool AWithCaption, HRGN ARegion) {
    if (!IsNonClientDrawing() || !HandleAllocated() || IsGlass()) return;
    UpdatePaintData();
    DWORD flags = DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_VALIDATE;
    const bool wholeWindow = ARegion == reinterpret_cast<HRGN>(1) || ARegion == nullptr;
    if (!wholeWindow) flags |= DCX_INTERSECTRGN;
    HDC dc = GetDCEx(Handle(), wholeWindow ? nullptr : ARegion, flags);
    if (dc == nullptr) return;
    TovFinally release([this, dc] { ReleaseDC(Handle(), dc); });
    TuiPaintCanvas* canvas = uiPaintCanvas();
    canvas->BeginPaint(dc);
    canvas->Canvas()->Lock();
    // Finalizers run in reverse order of declaration, so the canvas is unlocked and finished
    // before the device context it draws on is released. Keep the two in this order.
    TovFinally end([canvas] {
        canvas->Canvas()->Unlock();
        canvas->EndPaint();
    });
    if (IsMinimizedWindow()) {
        FCaptionHelper->PaintCaption(canvas);
        return;
    }
    if (!IsMaximizedWindow()) FCaptionHelper->DrawFrame(canvas);
    if (AWithCaption) FCaptionHelper->PaintCaption(canvas);
}

void TovCustomRibbonForm::WMPaintForm(TMessage& Message) {
    UpdatePaintData();
    if (IsGlass() && FGlassTop > 0 && Message.WParam != 0) {
        HDC dc = reinterpret_cast<HDC>(Message.WParam);
        RECT client{};
        GetClientRect(Handle(), &client);
        const RECT strip{0, 0, client.right, FGlassTop};
        FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // The black strip is cut out of the clip area, so that TForm's painting below cannot cover
        // the glass.
        ExcludeClipRect(dc, strip.left, strip.top, strip.right, strip.bottom);
    }
    TForm::WndProc(Message);
}

void TovCustomRibbonForm::WMEraseBackground(TMessage& Message) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    RECT client{};
    GetClientRect(Handle(), &client);
    // The top is limited to the bottom edge: in a client area 40 high with 54 of glass it becomes
    // 40, the rectangle is empty and no background is drawn.
    if (IsGlass()) client.top = std::min<int>(client.bottom, client.top + std::max(FGlassTop, 0));
    if (dc != nullptr && !uiIsRectEmpty(client)) FCaptionHelper->DrawFormBackground(dc, client);
    Message.Result = 1;
}
