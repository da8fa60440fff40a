#include "ui/ribbon/form/RibbonFormCaptionHelper.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/Theme.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/base/Timers.h"
#include "ui/core/base/WindowProcChain.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/PaintCanvas.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <algorithm>

namespace {

// The rounding of the window's corners.
constexpr int ovRibbonFormCornerDiameter = 10;

// The attribute that answers where the system draws the caption buttons on glass.
constexpr DWORD DwmCaptionButtonBounds = 5;
// How often the hot button checks whether the cursor left it.
constexpr unsigned HotTimerInterval = 20;

TRect RectOfWindowRegion(int AWidth, int AHeight) {
    return TRect{0, 0, AWidth, AHeight};
}

HRGN CopyRegion(HRGN ASource) {
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, ASource, nullptr, RGN_COPY);
    return copy;
}

} // namespace

TovRibbonFormCaptionHelper::TovRibbonFormCaptionHelper(TovCustomRibbon* ARibbon) : FRibbon(ARibbon) {
    FNonClientHelper = dynamic_cast<IovRibbonFormNonClientHelper*>(ARibbon);
    FCaptionBitmap = std::make_unique<TuiBitmap32>();
    FWindowProcLink = uiWindowProcController()->AddControlWindowProc(
        ARibbon, TuiWindowMethod(this, &TovRibbonFormCaptionHelper::RibbonWndProc));
}

TovRibbonFormCaptionHelper::~TovRibbonFormCaptionHelper() {
    StopHotTimer();
    if (FWindowProcLink != nullptr)
        if (TuiWindowProcController* controller = uiWindowProcControllerIfExists())
            controller->RemoveWindowProc(FWindowProcLink);
    FreeRegions();
}

// ---- State

bool TovRibbonFormCaptionHelper::IsGlass() const {
    return IsCaptionOnGlass(FFormData);
}

bool TovRibbonFormCaptionHelper::IsRibbonReady() const {
    return FRibbon->HandleAllocated() && !FRibbon->IsLoading() && !FRibbon->IsDestroying();
}

TPoint TovRibbonFormCaptionHelper::ScreenToRibbon(const TPoint& P) const {
    POINT p = P;
    if (FRibbon->HandleAllocated()) ScreenToClient(FRibbon->Handle(), &p);
    return p;
}

TPoint TovRibbonFormCaptionHelper::ToCaptionPoint(const TPoint& AScreenPoint) const {
    if (!FFormData.IsMinimized()) return ScreenToRibbon(AScreenPoint);
    // A minimized caption is laid out in window coordinates.
    RECT window{};
    GetWindowRect(FormHandle(), &window);
    return TPoint{AScreenPoint.x - window.left, AScreenPoint.y - window.top};
}

void TovRibbonFormCaptionHelper::SetFormData(const TovRibbonFormPaintData& AData) {
    if (AData == FFormData) return;
    FFormData = AData;
    Calculate();
}

void TovRibbonFormCaptionHelper::SetVisibleButtons(TovRibbonFormCaptionButtons AButtons) {
    if (AButtons == FVisibleButtons) return;
    FHotButton = 0;
    FPressedButton = 0;
    FVisibleButtons = AButtons;
    Calculate();
}

bool TovRibbonFormCaptionHelper::IsHelpButtonInCaption() {
    if (FNonClientHelper == nullptr || !FNonClientHelper->HasHelpButtonHandler()) return false;
    if (FNonClientHelper->GetStyle() != rs2013) return false;
    TCustomForm* form = FRibbon->OwnerForm();
    return form != nullptr && !form->BorderIcons().Contains(biHelp) && !IsGlass();
}

bool TovRibbonFormCaptionHelper::UseRoundedCorners() {
    // A top-level window the screen cannot shape keeps square corners, and its frame is drawn square.
    const olva::win::IPresenter* presenter = olva::win::CurrentPresenter();
    if (presenter != nullptr && !presenter->SupportsWindowShapes() && !FFormData.Embedded) return false;
    return FNonClientHelper != nullptr && FNonClientHelper->UseRoundedWindowCorners() &&
           FNonClientHelper->GetApplicationMenuState() != 3;
}

// ---- Pass-throughs

int TovRibbonFormCaptionHelper::GetTabsGlassHeight() {
    return FNonClientHelper != nullptr ? FNonClientHelper->GetTabsGlassHeight() : 0;
}

std::string TovRibbonFormCaptionHelper::GetWindowCaption() {
    return FNonClientHelper != nullptr ? FNonClientHelper->GetWindowCaption() : std::string();
}

TRect TovRibbonFormCaptionHelper::GetWindowBordersWidth() {
    return FNonClientHelper != nullptr ? FNonClientHelper->GetWindowBordersWidth() : uiZeroRect;
}

int TovRibbonFormCaptionHelper::GetCaptionHeight() {
    if (FFormData.IsMinimized()) return uiHeightOfRect(FFormData.WindowBounds);
    return FNonClientHelper != nullptr ? FNonClientHelper->GetCaptionHeightWithQuickAccessToolbar() : 0;
}

int TovRibbonFormCaptionHelper::GetCaptionHeightWithoutToolbar() {
    return FNonClientHelper != nullptr ? FNonClientHelper->GetCaptionHeight() : 0;
}

int TovRibbonFormCaptionHelper::GetApplicationMenuState() {
    return FNonClientHelper != nullptr ? FNonClientHelper->GetApplicationMenuState() : 0;
}

void TovRibbonFormCaptionHelper::ApplicationMenuNotify(std::vector<TWinControl*>& AList) {
    if (FNonClientHelper != nullptr) FNonClientHelper->ApplicationMenuNotify(AList);
}

void TovRibbonFormCaptionHelper::RepaintAll() {
    if (FNonClientHelper != nullptr) FNonClientHelper->RepaintAll();
}

int TovRibbonFormCaptionHelper::GetStreamedHeight() {
    return FNonClientHelper != nullptr ? FNonClientHelper->GetStreamedHeight() : FRibbon->Height();
}

void TovRibbonFormCaptionHelper::DrawFrame(TuiCanvas* ACanvas) {
    if (FNonClientHelper != nullptr)
        FNonClientHelper->DrawFormBorders(ACanvas, FFormData, GetWindowBordersWidth());
}

void TovRibbonFormCaptionHelper::DrawFormBackground(HDC DC, const TRect& R) {
    if (FNonClientHelper != nullptr) FNonClientHelper->DrawFormBackground(DC, R);
}

TColor TovRibbonFormCaptionHelper::GetFormColor() {
    if (FNonClientHelper != nullptr) return FNonClientHelper->GetFormColor();
    if (TCustomForm* form = FRibbon->OwnerForm()) return form->Color();
    return clBtnFace;
}

// ---- Geometry

void TovRibbonFormCaptionHelper::FreeRegions() {
    for (HRGN* region : {&FCaptionRegion, &FRibbonCaptionRegion, &FHitRegion})
        if (*region != nullptr) {
            DeleteObject(*region);
            *region = nullptr;
        }
}

TRect TovRibbonFormCaptionHelper::CaptionArea() {
    if (!HasFormHandle()) return FRibbon->ClientRect();
    if (FFormData.IsMinimized()) {
        TRect r = FFormData.WindowBounds;
        r.right -= GetWindowBordersWidth().left;
        return r;
    }
    RECT client{};
    GetClientRect(FormHandle(), &client);
    return client;
}

void TovRibbonFormCaptionHelper::Calculate() {
    // A minimized window is a caption strip here (without a manager) and is laid out like one.
    if (!HasFormHandle()) return;
    FreeRegions();
    CreateCaptionRegion();
    const int captionHeight = GetCaptionHeight();
    const TRect area = CaptionArea();
    const TRect borders = GetWindowBordersWidth();
    if (FFormData.IsMinimized()) {
        FCaptionBounds = area;
        FCaptionBounds.right += borders.left;
    } else {
        FCaptionBounds =
            TRect{area.left - borders.left, area.top - borders.top, area.right + borders.right, 0};
        FCaptionBounds.bottom = FCaptionBounds.top + captionHeight;
    }
    FCaptionBitmap->SetSize(std::max(uiWidthOfRect(FCaptionBounds), 0), std::max(captionHeight, 0));
    CalculateSystemButtonsArea();
    CalculateIcon();
    CalculateTextBounds();
}

void TovRibbonFormCaptionHelper::CreateCaptionRegion() {
    if (!HasFormHandle()) return;
    const int captionHeight = GetCaptionHeight();
    const int width = uiWidthOfRect(FFormData.WindowBounds);
    FCaptionRegion = CreateRectRgn(0, 0, width, captionHeight);
    FRibbonCaptionRegion = CopyRegion(FCaptionRegion);
    RECT window{};
    if (!FFormData.IsMaximized() && GetWindowRect(FormHandle(), &window)) {
        const TRect borders = GetWindowBordersWidth();
        HRGN strip = CreateRectRgn(0, 0, borders.left, captionHeight);
        CombineRgn(FRibbonCaptionRegion, FRibbonCaptionRegion, strip, RGN_DIFF);
        SetRectRgn(strip, width - borders.right, 0, width, captionHeight);
        CombineRgn(FRibbonCaptionRegion, FRibbonCaptionRegion, strip, RGN_DIFF);
        DeleteObject(strip);
        OffsetRgn(FRibbonCaptionRegion, -borders.left, -borders.top);
    }
    FHitRegion = CopyRegion(FRibbonCaptionRegion);
    if (GetApplicationMenuState() == 3 || FNonClientHelper == nullptr || FFormData.IsMinimized()) return;
    if (HRGN elements = FNonClientHelper->GetNonClientElementsRegion()) {
        CombineRgn(FHitRegion, FHitRegion, elements, RGN_DIFF);
        DeleteObject(elements);
    }
    if (HRGN glass = FNonClientHelper->CreateGlassRegion()) {
        CombineRgn(FHitRegion, FHitRegion, glass, RGN_OR);
        DeleteObject(glass);
    }
}

TSize TovRibbonFormCaptionHelper::GetButtonSize(int AIndex) {
    const bool small =
        !HasFormHandle() || FFormData.BorderStyle == bsToolWindow || FFormData.BorderStyle == bsSizeToolWin;
    TSize size = small ? TSize{GetSystemMetrics(SM_CXSMSIZE), GetSystemMetrics(SM_CYSMSIZE)}
                       : TSize{GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)};
    if (FNonClientHelper != nullptr)
        FNonClientHelper->AdjustCaptionButtonSize(GetButtonKind(AIndex), small, size);
    return size;
}

int TovRibbonFormCaptionHelper::GetButtonKind(int AIndex) {
    switch (AIndex) {
    case rfcbClose:
        return 3;
    case rfcbMinimize:
        return FFormData.IsMinimized() ? 2 : 0;
    case rfcbMaximize:
        return FFormData.IsMaximized() ? 2 : 1;
    case rfcbHelp:
        return 4;
    case rfcbAutoHide:
        return 5;
    default:
        return 6;
    }
}

int TovRibbonFormCaptionHelper::GetButtonState(int AIndex) {
    const int kind = AIndex + 1;
    if (FFormData.IsActive) {
        if (kind != FHotButton) return 0;
        return FPressedButton == FHotButton ? 2 : 1;
    }
    return kind == FHotButton ? 4 : 3;
}

void TovRibbonFormCaptionHelper::CalculateSystemButtonsArea() {
    if (IsGlass() && HasFormHandle()) {
        for (TRect& r : FButtonBounds)
            r = uiZeroRect;
        RECT bounds{};
        if (DwmGetWindowAttribute(FormHandle(), DwmCaptionButtonBounds, &bounds, sizeof bounds) >= 0) {
            const int right = GetWindowBorderMargins(FormHandle()).right;
            OffsetRect(&bounds, -right, 0);
            FButtonsArea = bounds;
        } else {
            FButtonsArea = uiZeroRect;
        }
        return;
    }
    CalculateSystemButtons();
}

void TovRibbonFormCaptionHelper::CalculateSystemButtons() {
    const TSize size = GetButtonSize(rfcbClose);
    const int height = GetCaptionHeight();
    TRect r = CaptionArea();
    const int v = (height - size.cy) / 2;
    r.top = v;
    r.bottom = v + size.cy;
    if (FFormData.IsMinimized()) r.bottom -= 1;
    const TRect borders = GetWindowBordersWidth();
    r.right -= std::max(0, v - borders.right);
    r.left += std::max(0, v - borders.left);
    FButtonsArea = r;
    static constexpr TovRibbonFormCaptionButton Classic[] = {rfcbClose, rfcbHelp, rfcbMaximize, rfcbMinimize,
                                                             rfcbAutoHide};
    static constexpr TovRibbonFormCaptionButton Flat[] = {rfcbClose, rfcbMaximize, rfcbMinimize, rfcbAutoHide,
                                                          rfcbHelp};
    const bool flat = FNonClientHelper != nullptr && FNonClientHelper->GetStyle() == rs2013;
    for (TovRibbonFormCaptionButton button : flat ? Flat : Classic) {
        FButtonBounds[button] = uiZeroRect;
        if (!FVisibleButtons.Contains(button)) continue;
        const int width = GetButtonSize(button).cx;
        FButtonBounds[button] = TRect{r.right - width, r.top, r.right, r.bottom};
        r.right -= width;
    }
    if (FVisibleButtons.Contains(rfcbShowRibbon)) {
        FButtonBounds[rfcbShowRibbon] = TRect{FButtonsArea.left, r.top, r.right, r.bottom};
    } else {
        FButtonBounds[rfcbShowRibbon] = uiZeroRect;
        FButtonsArea.left = r.right;
        if (!uiIsRectEmpty(FIconBounds))
            FButtonsArea.left = std::max<int>(FButtonsArea.left, FIconBounds.right + 2);
    }
}

bool TovRibbonFormCaptionHelper::IsIconVisible() {
    if (!HasFormHandle() || (GetWindowLongPtr(FormHandle(), GWL_STYLE) & WS_SYSMENU) == 0) return false;
    return FFormData.BorderStyle == bsSingle || FFormData.BorderStyle == bsSizeable;
}

TRect TovRibbonFormCaptionHelper::GetSystemMenuBounds() {
    const int top = GetWindowBorderMargins(FormHandle()).top;
    if (IsGlass()) {
        const int caption = GetSystemMetrics(SM_CYCAPTION);
        return TRect{0, top, caption, top + caption};
    }
    return TRect{0, top, GetSystemMetrics(SM_CYSIZE) + 2, GetCaptionHeight() - 2};
}

void TovRibbonFormCaptionHelper::CalculateIcon() {
    FSystemMenuBounds = uiZeroRect;
    FIconBounds = uiZeroRect;
    if (!IsIconVisible()) return;
    FSystemMenuBounds = GetSystemMenuBounds();
    const int x = std::max(2, GetSystemMetrics(SM_CXFRAME) - GetWindowBordersWidth().left);
    const int size = GetSystemMetrics(SM_CYSMICON);
    const TRect toolbar =
        FNonClientHelper != nullptr ? FNonClientHelper->GetQuickAccessToolbarBounds() : uiZeroRect;
    const int y = uiIsRectEmpty(toolbar) ? GetWindowBorderMargins(FormHandle()).top +
                                               (uiHeightOfRect(FSystemMenuBounds) - size) / 2 - 2
                                         : (toolbar.top + toolbar.bottom - size) / 2;
    FIconBounds = TRect{x, y, x + size, y + size};
    if (FFormData.IsMinimized()) OffsetRect(&FIconBounds, 4, 4);
}

void TovRibbonFormCaptionHelper::CalculateTextBounds() {
    const TRect area = CaptionArea();
    FTextBounds = TRect{FIconBounds.right, area.top + 1, area.right, GetCaptionHeight()};
    if (!FVisibleButtons.empty()) FTextBounds.right = FButtonsArea.left;
}

TRect TovRibbonFormCaptionHelper::GetCaptionAreaBounds() {
    // What the caption text, the context headers and a quick access toolbar in the caption share.
    return FTextBounds;
}

HRGN TovRibbonFormCaptionHelper::CreateWindowRegion() {
    TCustomForm* form = FRibbon->OwnerForm();
    if (form == nullptr || !form->HandleAllocated()) return nullptr;
    RECT window{};
    if (!GetWindowRect(form->Handle(), &window)) return nullptr;
    const int width = window.right - window.left, height = window.bottom - window.top;
    if (!UseRoundedCorners()) {
        const TRect r = RectOfWindowRegion(width, height);
        return CreateRectRgnIndirect(&r);
    }
    // Our regions cover their right and bottom edges exclusively, so the window's own size gives corners
    // that mirror each other; this rounding leaves out exactly the pixels the skins' frames keep clear.
    HRGN region =
        CreateRoundRectRgn(0, 0, width, height, ovRibbonFormCornerDiameter, ovRibbonFormCornerDiameter);
    const TFormBorderStyle style = form->BorderStyle();
    const bool squareLowerCorners = style == bsSingle || style == bsDialog || style == bsToolWindow ||
                                    form->FormStyle() == fsMDIChild || FFormData.IsMinimized() ||
                                    FFormData.RoundedCorners == 0;
    if (squareLowerCorners) {
        HRGN lower = CreateRectRgn(0, ovRibbonFormCornerDiameter, width, height);
        CombineRgn(region, region, lower, RGN_OR);
        DeleteObject(lower);
    }
    return region;
}

// ---- Hit test and mouse

bool TovRibbonFormCaptionHelper::IsInCaptionArea(const TPoint& AScreenPoint) {
    if (FCaptionRegion == nullptr || !FRibbon->HandleAllocated() || FRibbon->IsLoading()) return false;
    if (FFormData.IsMinimized()) return true;
    const TPoint p = ScreenToRibbon(AScreenPoint);
    return FHitRegion != nullptr && PtInRegion(FHitRegion, p.x, p.y);
}

int TovRibbonFormCaptionHelper::ButtonAt(const TPoint& P) const {
    for (int i = 0; i < ovRibbonFormCaptionButtonCount; ++i)
        if (FVisibleButtons.Contains(static_cast<TovRibbonFormCaptionButton>(i)) &&
            uiIsPointInRect(FButtonBounds[i], P))
            return i;
    return -1;
}

LRESULT TovRibbonFormCaptionHelper::HitTest(const TPoint& AScreenPoint) {
    if (!IsInCaptionArea(AScreenPoint)) return HTNOWHERE;
    const TPoint p = ToCaptionPoint(AScreenPoint);
    if (uiIsPointInRect(FButtonsArea, p)) {
        StartHotTimer();
        if (const int index = ButtonAt(p); index >= 0) {
            SetHotButton(index + 1);
            return HTNOWHERE;
        }
    }
    SetHotButton(0);
    return uiIsPointInRect(FSystemMenuBounds, p) ? HTSYSMENU : HTCAPTION;
}

bool TovRibbonFormCaptionHelper::MouseDown(const TPoint& AScreenPoint, TMouseButton AButton) {
    if (AButton != mbLeft || !IsRibbonReady() || IsGlass()) return false;
    const TPoint p = ToCaptionPoint(AScreenPoint);
    if (!uiIsPointInRect(FButtonsArea, p)) return false;
    SetPressedButton(ButtonAt(p) + 1);
    SetCapture(FormHandle());
    FCaptureTaken = true;
    return true;
}

bool TovRibbonFormCaptionHelper::MouseUp(const TPoint& AScreenPoint, TMouseButton AButton) {
    if (!IsRibbonReady()) return false;
    if (FNonClientHelper != nullptr)
        if (TovBarManager* manager = FNonClientHelper->GetBarManager())
            TovBarHintController::Instance().HideHint(manager);
    const TPoint p = ToCaptionPoint(AScreenPoint);
    if (AButton == mbRight) {
        const LONG_PTR style = GetWindowLongPtr(FormHandle(), GWL_STYLE);
        if (uiIsPointInRect(FButtonsArea, p) || (style & WS_SYSMENU) == 0 || (style & WS_CHILD) != 0)
            return false;
        SendMessage(FormHandle(), WM_OVRIBBONFORM_SHOWSYSTEMMENU, 0, 0);
        return true;
    }
    if (AButton != mbLeft) return false;
    TWeakLink<TObject> alive(this);
    bool taken = false;
    if (uiIsPointInRect(FButtonsArea, p) && !IsGlass() && FPressedButton != 0) {
        // Released over another button than the pressed one: nothing runs.
        const int index = ButtonAt(p);
        if (index + 1 == FPressedButton)
            SendMessage(FormHandle(), WM_OVRIBBONFORM_CAPTIONBUTTON, static_cast<WPARAM>(index), 0);
        if (!alive) return true;
        SetPressedButton(0);
        taken = true;
    }
    if (FCaptureTaken && GetCapture() == FormHandle()) ReleaseCapture();
    FCaptureTaken = false;
    return taken;
}

void TovRibbonFormCaptionHelper::CancelMode() {
    SetPressedButton(0);
    FCaptureTaken = false;
}

// ---- Hot button, hint and timer

void TovRibbonFormCaptionHelper::SetHotButton(int AKind) {
    if (AKind == FHotButton) return;
    FHotButton = AKind;
    if (FNonClientHelper != nullptr)
        if (TovBarManager* manager = FNonClientHelper->GetBarManager()) {
            if (AKind != 0)
                TovBarHintController::Instance().ActivateHint(manager, true, std::string(), this);
            else
                TovBarHintController::Instance().HideHint(manager);
        }
    RedrawButtons();
}

void TovRibbonFormCaptionHelper::SetPressedButton(int AKind) {
    if (AKind == FPressedButton) return;
    FPressedButton = AKind;
    RedrawButtons();
}

bool TovRibbonFormCaptionHelper::GetBarHint(std::string& AText, std::string& AShortCut) {
    AShortCut.clear();
    switch (FHotButton) {
    case rfcbClose + 1:
        AText = uiGetResourceString(ovSBAR_RIBBONFORM_CLOSE);
        break;
    case rfcbMinimize + 1:
        AText = uiGetResourceString(FFormData.IsMinimized() ? ovSBAR_RIBBONFORM_RESTOREUP
                                                            : ovSBAR_RIBBONFORM_MINIMIZE);
        break;
    case rfcbMaximize + 1:
        AText = uiGetResourceString(FFormData.IsMaximized() ? ovSBAR_RIBBONFORM_RESTOREDOWN
                                                            : ovSBAR_RIBBONFORM_MAXIMIZE);
        break;
    case rfcbHelp + 1:
        AText = uiGetResourceString(ovSBAR_RIBBONFORM_HELP);
        break;
    case rfcbAutoHide + 1:
        AText = uiGetResourceString(ovSBAR_RIBBONFORM_FULLSCREEN);
        break;
    default:
        AText.clear();
        break;
    }
    return !AText.empty();
}

TPoint TovRibbonFormCaptionHelper::GetBarHintPosition(const TPoint& ACursorPos, int) {
    return TPoint{ACursorPos.x, ACursorPos.y + 20};
}

void TovRibbonFormCaptionHelper::StartHotTimer() {
    if (FHotTimer != nullptr) return;
    FHotTimer = std::make_unique<TuiTimer>(nullptr);
    FHotTimer->SetInterval(HotTimerInterval);
    FHotTimer->SetOnTimer(TNotifyEvent(this, &TovRibbonFormCaptionHelper::HotTimerTick));
}

void TovRibbonFormCaptionHelper::StopHotTimer() {
    FHotTimer.reset();
}

void TovRibbonFormCaptionHelper::HotTimerTick(TObject*) {
    if (!HasFormHandle() || !IsRibbonReady()) {
        StopHotTimer();
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    POINT local = cursor;
    bool left;
    if (FFormData.IsMinimized()) {
        RECT window{};
        GetWindowRect(FormHandle(), &window);
        local = POINT{cursor.x - window.left, cursor.y - window.top};
        left = !uiIsPointInRect(FButtonsArea, local) || WindowFromPoint(cursor) != FormHandle();
    } else {
        ScreenToClient(FormHandle(), &local);
        left = !uiIsPointInRect(FButtonsArea, local) ||
               ChildWindowFromPointEx(FormHandle(), local, CWP_SKIPINVISIBLE) != FRibbon->Handle();
    }
    if (!left) return;
    // The timer goes first: the redraw below may run a nested loop that ticks again.
    StopHotTimer();
    SetHotButton(0);
}

// ---- Painting

void TovRibbonFormCaptionHelper::ClipToRegion(TuiCanvas* ACanvas, HRGN ARegion) {
    HDC dc = ACanvas->Handle();
    POINT viewport{}, window{};
    GetViewportOrgEx(dc, &viewport);
    GetWindowOrgEx(dc, &window);
    HRGN region = CopyRegion(ARegion);
    OffsetRgn(region, viewport.x - window.x, viewport.y - window.y);
    ExtSelectClipRgn(dc, region, RGN_AND);
    DeleteObject(region);
}

void TovRibbonFormCaptionHelper::ExcludeCaptionFromClip(TuiCanvas* ACanvas) {
    if (FRibbonCaptionRegion == nullptr) return;
    HDC dc = ACanvas->Handle();
    POINT viewport{}, window{};
    GetViewportOrgEx(dc, &viewport);
    GetWindowOrgEx(dc, &window);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(dc, clip) != 1) SetRectRgn(clip, 0, 0, 30000, 30000);
    HRGN caption = CopyRegion(FRibbonCaptionRegion);
    OffsetRgn(caption, viewport.x - window.x, viewport.y - window.y);
    CombineRgn(clip, clip, caption, RGN_DIFF);
    SelectClipRgn(dc, clip);
    DeleteObject(caption);
    DeleteObject(clip);
}

void TovRibbonFormCaptionHelper::DrawSystemButtons(TuiCanvas* ACanvas) {
    if (IsGlass() || FNonClientHelper == nullptr) return;
    ACanvas->SaveClipRegion();
    TovFinally restore([ACanvas] { ACanvas->RestoreClipRegion(); });
    ACanvas->IntersectClipRect(FButtonsArea);
    for (int i = 0; i < ovRibbonFormCaptionButtonCount; ++i)
        if (!uiIsRectEmpty(FButtonBounds[i]))
            FNonClientHelper->DrawFormBorderIcon(ACanvas, FButtonBounds[i], GetButtonKind(i),
                                                 GetButtonState(i));
}

void TovRibbonFormCaptionHelper::PaintCaptionBitmap(TuiCanvas* ACanvas) {
    if (FNonClientHelper == nullptr || FCaptionBitmap->Width() <= 0 || FCaptionBitmap->Height() <= 0) return;
    HDC dc = ACanvas->Handle();
    const int saved = ::SaveDC(dc);
    TovFinally restore([dc, saved] { ::RestoreDC(dc, saved); });
    FCaptionBitmap->Clear();
    TuiCanvas* bitmapCanvas = FCaptionBitmap->GetuiCanvas();
    FNonClientHelper->DrawFormCaption(bitmapCanvas, FCaptionBounds, FFormData);
    DrawSystemButtons(bitmapCanvas);
    if (!FFormData.IsMinimized() && FRibbonCaptionRegion != nullptr)
        ClipToRegion(ACanvas, FRibbonCaptionRegion);
    BitBlt(dc, 0, 0, FCaptionBitmap->Width(), FCaptionBitmap->Height(), bitmapCanvas->Handle(), 0, 0,
           SRCCOPY);
}

void TovRibbonFormCaptionHelper::DrawCaption(TuiCanvas* ACanvas) {
    if (ACanvas != nullptr)
        PaintCaptionBitmap(ACanvas);
    else
        PaintCaption(nullptr);
}

void TovRibbonFormCaptionHelper::DrawCaptionFace(TuiCanvas* ACanvas) {
    if (ACanvas != nullptr && FNonClientHelper != nullptr)
        FNonClientHelper->DrawFormCaption(ACanvas, FCaptionBounds, FFormData);
}

void TovRibbonFormCaptionHelper::PaintCaption(TuiCanvas* ACanvas) {
    if (!FRibbon->HandleAllocated() || FRibbon->IsLoading() || FNonClientHelper == nullptr) return;
    if (FIsPainting || IsGlass()) {
        TuiCanvas* canvas = FRibbon->GetCanvas();
        HDC dc = canvas->Handle();
        {
            const int saved = ::SaveDC(dc);
            TovFinally restore([dc, saved] { ::RestoreDC(dc, saved); });
            if (FRibbonCaptionRegion != nullptr) ClipToRegion(canvas, FRibbonCaptionRegion);
            FNonClientHelper->DrawFormCaption(canvas, FCaptionBounds, FFormData);
            DrawSystemButtons(canvas);
        }
        // The rest of the ribbon's painting leaves the caption alone.
        if (FIsPainting) ExcludeCaptionFromClip(canvas);
        return;
    }
    if (FFormData.IsMinimized()) {
        if (ACanvas != nullptr) PaintCaptionBitmap(ACanvas);
        return;
    }
    TuiCanvas* canvas = FRibbon->GetCanvas();
    canvas->Canvas()->Lock();
    TovFinally unlock([canvas] { canvas->Canvas()->Unlock(); });
    PaintCaptionBitmap(canvas);
}

void TovRibbonFormCaptionHelper::RedrawButtons() {
    if (!IsRibbonReady() || IsGlass() || !HasFormHandle()) return;
    if (FFormData.IsMinimized()) {
        HDC dc = GetDCEx(FormHandle(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_VALIDATE);
        if (dc == nullptr) return;
        TovFinally release([this, dc] { ReleaseDC(FormHandle(), dc); });
        TuiPaintCanvas* canvas = uiPaintCanvas();
        canvas->BeginPaint(dc);
        TovFinally end([canvas] { canvas->EndPaint(); });
        canvas->IntersectClipRect(FButtonsArea);
        PaintCaptionBitmap(canvas);
        return;
    }
    TuiCanvas* canvas = FRibbon->GetCanvas();
    canvas->Canvas()->Lock();
    TovFinally unlock([canvas] { canvas->Canvas()->Unlock(); });
    HDC dc = canvas->Handle();
    const int saved = ::SaveDC(dc);
    TovFinally restore([dc, saved] { ::RestoreDC(dc, saved); });
    canvas->IntersectClipRect(FButtonsArea);
    PaintCaptionBitmap(canvas);
}

// ---- The ribbon's window procedure

void TovRibbonFormCaptionHelper::RibbonWndProc(TMessage& AMessage) {
    TuiWindowProcLinkedObject* link = FWindowProcLink;
    if (FRibbon->IsDesigning()) {
        link->CallPrevWindowProc(AMessage);
        return;
    }
    switch (AMessage.Msg) {
    case WM_SIZE:
        Calculate();
        break;
    case WM_PAINT: {
        FIsPainting = true;
        TovFinally done([this] { FIsPainting = false; });
        link->CallPrevWindowProc(AMessage);
        return;
    }
    case WM_ERASEBKGND:
        return;
    case WM_SHOWWINDOW:
        FHotButton = 0;
        FPressedButton = 0;
        if (AMessage.WParam != 0) Calculate();
        break;
    case WM_NCHITTEST:
        if (FHitRegion != nullptr && GetCapture() == nullptr) {
            const TPoint p =
                ScreenToRibbon(TPoint{GET_X_LPARAM(AMessage.LParam), GET_Y_LPARAM(AMessage.LParam)});
            if (PtInRegion(FHitRegion, p.x, p.y)) {
                AMessage.Result = HTTRANSPARENT;
                return;
            }
        }
        break;
    default:
        break;
    }
    link->CallPrevWindowProc(AMessage);
}
