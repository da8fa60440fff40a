/*
 * Provides what the bars' windows have in common: their item links and controls, painter and
 * canvas lookup, the chain of parent and child bars, and hints. RebuildBar is the guarded way to
 * refresh a bar: it can remake the item controls, then recalculates the layout and view info and
 * asks for a repaint. Bits in FState keep creating, destroying and rebuilding from running inside
 * one another. Bars refer to each other through links that must be undone on destruction, which is
 * why the destructor works in a strict order.
 */
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/SubMenuControl.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/FadingObject.h"
#include "ui/core/controls/MouseTracking.h"
#include "ui/core/controls/WindowUtils.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ScreenMetrics.h"

namespace {
bool ClosingMenusAfterOutsidePress = false;
}

bool ovBarClosingMenusAfterOutsidePress() {
    return ClosingMenusAfterOutsidePress;
}

void ovBarSetClosingMenusAfterOutsidePress(bool AValue) {
    ClosingMenusAfterOutsidePress = AValue;
}

namespace custom_bar_control_detail {

// Passes the tracker's leave event on to the bar. The plain pointer holds because the bar owns
// this object and ends tracking in its destructor.
class TBarMouseTracker : public IuiMouseTrackingCaller {
public:
    explicit TBarMouseTracker(TCustomovBarControl* ABar) : FBar(ABar) {}
    void MouseLeave() override { FBar->TrackingMouseLeave(); }

private:
    TCustomovBarControl* FBar;
};

} // namespace custom_bar_control_detail

using custom_bar_control_detail::TBarMouseTracker;

TCustomovBarControl::TCustomovBarControl(TovBarManager* AManager, TovBarControlKind AKind)
    : FManager(AManager), FKind(AKind), FMouseTracker(std::make_unique<TBarMouseTracker>(this)) {
    FViewInfo = std::make_unique<TCustomovBarControlViewInfo>(this);
    // Enters the bar in the list that the destructor's RemoveBarControl takes it out of.
    AddBarControl(this);
}

void TCustomovBarControl::SetClientRect(const TRect& R) {
    const bool resized = R.right - R.left != FClientRect.right - FClientRect.left ||
                         R.bottom - R.top != FClientRect.bottom - FClientRect.top;
    FClientRect = R;
    // The cached background depends on the size, not the position: a bar that only moves keeps it,
    // while a resized one has it emptied.
    if (resized && FStatusBackgroundCache) FStatusBackgroundCache->SetSize(0, 0);
}

TBitmap* TCustomovBarControl::StatusBackgroundCache() const {
    // Created on first request, so a bar that never asks for it holds no bitmap.
    if (!FStatusBackgroundCache) FStatusBackgroundCache = std::make_unique<TBitmap>();
    return FStatusBackgroundCache.get();
}

TCustomovBarControl::~TCustomovBarControl() {
    FDestroying = true;
    FState |= bcsBeingDestroyed;
    if (DestroyNotify != nullptr) DestroyNotify(this);
    // The menus opened from this bar close (this bar takes no part: it is going); the bar it was opened
    // from forgets it.
    FClosingUp = true;
    // A menu opened from one of this bar's items closes without it: the item controls are gone.
    if (auto* menu = dynamic_cast<TovBarSubMenuControl*>(FChildBar.Get())) menu->SetOwnerItemControl(nullptr);
    if (FChildBar) FChildBar->CloseUp(bcrOther);
    // Closing the child may have freed it or changed its parent, so the link is checked afresh.
    // Only links that still point to this bar are cleared here and on the next line.
    if (FChildBar && FChildBar->FParentBar.Get() == this) FChildBar->FParentBar.Reset();
    if (FParentBar && FParentBar->FChildBar.Get() == this) FParentBar->FChildBar.Reset();
    if (CurrentBarControl() == this) ReleaseCurrentBarControl(this);
    // Tracking must end while the tracker object still exists, or a later leave event would call
    // into a destroyed bar.
    if (IsMouseTracking(FMouseTracker.get())) uiEndMouseTracking(FMouseTracker.get());
    // The manager's selected item would otherwise stay set to a control of a bar that is going.
    // This needs the item links, so it comes before they are released.
    if (FManager != nullptr && FManager->SelectedItem() != nullptr &&
        ContainsControl(FManager->SelectedItem()))
        FManager->SetSelectedItem(nullptr);
    if (FManager != nullptr) FManager->BarControlDestroyed(this);
    DestroyHandle();
    // Generated links never outlive the window that showed them.
    if (!FExpandedContainers.empty()) CollapseContainerLinks();
    // The links may have been given to another bar meanwhile; that bar's claim is left alone.
    if (FItemLinks != nullptr && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
    RemoveBarControl(this);
    FState |= bcsDestroyed;
}

std::unique_ptr<TCustomovBarControlViewInfo> TCustomovBarControl::CreateViewInfo() {
    return std::make_unique<TCustomovBarControlViewInfo>(this);
}

void TCustomovBarControl::SetItemLinks(TovBarItemLinks* ALinks) {
    if (FItemLinks == ALinks) return;
    // The old links are released only if they still name this bar, then the new ones are claimed,
    // so each side points to the other.
    if (FItemLinks != nullptr && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
    FItemLinks = ALinks;
    if (FItemLinks != nullptr) FItemLinks->SetBarControl(this);
}

void TCustomovBarControl::ForEachLinkControl(void (*AAction)(TovBarItemLink*)) {
    if (FItemLinks == nullptr) return;
    for (int i = 0; i < FItemLinks->Count(); ++i)
        AAction(FItemLinks->Items(i));
}

void TCustomovBarControl::ForgetItemControls() {
    // These pointers are borrowed from the links' controls. They are cleared before any control is
    // freed or remade, so nothing is left pointing at a deleted one.
    FSelectedControl = nullptr;
    FHintControl = nullptr;
    FClickedControl = nullptr;
    FPreviousTrackedLink = nullptr;
    // The view info lists controls it does not own.
    if (FViewInfo) FViewInfo->Clear();
}

void TCustomovBarControl::RecreateControls() {
    ForgetItemControls();
    ForEachLinkControl([](TovBarItemLink* ALink) { ALink->RecreateControl(); });
}

void TCustomovBarControl::CreateControls() {
    // A call arriving while controls are being created or destroyed is ignored rather than queued.
    if ((FState & (bcsCreatingControls | bcsDestroyingControls)) != 0) return;
    FState |= bcsCreatingControls;
    // Containers are expanded first so that the links they generate get controls in the same pass.
    if (FExpandedContainers.empty() && ShowsContainersInPlace()) ExpandContainerLinks();
    ForEachLinkControl([](TovBarItemLink* ALink) { ALink->CreateControl(); });
    FState &= ~bcsCreatingControls;
}

void TCustomovBarControl::DestroyControls() {
    if ((FState & (bcsCreatingControls | bcsDestroyingControls)) != 0) return;
    FState |= bcsDestroyingControls;
    ForgetItemControls();
    ForEachLinkControl([](TovBarItemLink* ALink) { ALink->FreeControl(); });
    // The reverse order of creation: controls are freed while their generated links still exist,
    // and only then are the links removed.
    if (!FExpandedContainers.empty()) CollapseContainerLinks();
    FState &= ~bcsDestroyingControls;
}

void TCustomovBarControl::RebuildBar(bool ARecreateControls) {
    // A bar without a window, locked, or already busy skips the request; nothing here remembers it
    // for later.
    if (BeingDestroyed() || FHandle == nullptr || IsLocked() ||
        (FState & (bcsCreatingControls | bcsDestroyingControls | bcsRebuilding)) != 0)
        return;
    FState |= bcsRebuilding;
    // Rebuilding may destroy the bar. The weak link tells whether FState still exists before the
    // flag is cleared, on the normal path and after an exception alike.
    TWeakLink<TCustomovBarControl> self(this);
    try {
        DoRebuild(ARecreateControls);
    } catch (...) {
        if (self) FState &= ~bcsRebuilding;
        throw;
    }
    if (self) FState &= ~bcsRebuilding;
}

void TCustomovBarControl::Rebuild() {
    RebuildBar(true);
}

void TCustomovBarControl::DoRebuild(bool ARecreateControls) {
    if (ARecreateControls) {
        // Destroying also collapses expanded containers, so CreateControls expands them again from
        // their present content.
        DestroyControls();
        CreateControls();
    }
    // Layout comes before the view info, and the repaint is requested last, so drawing sees
    // finished positions.
    CalcLayout();
    RecalcViewInfo();
    Repaint();
}

void TCustomovBarControl::Repaint() {
    // FALSE leaves the background unerased; the window's own painting has to cover it.
    if (FHandle != nullptr) ::InvalidateRect(FHandle, nullptr, FALSE);
}

TovBarPainter* TCustomovBarControl::GetPainter() const {
    // The nearest source wins: the bar's own painter, then the parent bar's (which searches the
    // same way), then the dock's, then the manager's default. Null is possible, and callers check
    // for it.
    if (FPainter != nullptr) return FPainter;
    if (FParentBar) return FParentBar->GetPainter();
    if (TovDockControl* dock = GetDockControl()) return dock->GetPainter();
    return FManager != nullptr ? FManager->DefaultPainter() : nullptr;
}

TuiCanvas* TCustomovBarControl::GetCanvas() const {
    // While the window paints, measuring and drawing go to the paint canvas.
    if (FPaintCanvas != nullptr) return FPaintCanvas;
    if (!FCanvas) {
        // A bitmap of one pixel is enough here: it only supplies a canvas on which text can be
        // measured without a window.
        FMeasureBitmap = std::make_unique<TBitmap>();
        FMeasureBitmap->SetSize(1, 1);
        FCanvas = std::make_unique<TuiCanvas>(FMeasureBitmap->Canvas());
    }
    if (TFont* font = GetFont()) {
        std::pair<LOGFONT, TColor> source{font->LogFont(), font->Color()};
        // The font is assigned only when its description or colour differs from the last one
        // copied, so repeated measuring does not set it up each time.
        if (FCanvasFontSource != source) {
            FCanvas->Font()->Assign(font);
            FCanvasFontSource = source;
        }
    }
    return FCanvas.get();
}

TFont* TCustomovBarControl::GetFont() const {
    return FManager != nullptr ? FManager->Font() : nullptr;
}

TFont* TCustomovBarControl::GetEditFont() const {
    return FManager != nullptr ? FManager->EditFont() : GetFont();
}

int TCustomovBarControl::GetTextSize() const {
    TovBarPainter* painter = GetPainter();
    // Without a painter the text size is 0, and the sizes derived from it shrink to 0 as well.
    return painter != nullptr ? painter->DefaultTextExtent(GetCanvas()) : 0;
}

int TCustomovBarControl::GetIconAreaSize() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->GetIconAreaSize(const_cast<TCustomovBarControl*>(this))
                              : GetTextSize();
}

int TCustomovBarControl::GetMenuArrowWidth() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->SubMenuControlSubArrowWidth(GetTextSize()) : 0;
}

int TCustomovBarControl::GetMenuArrowHeight() const {
    // A window computes it with its metrics; a bar without one follows its text size.
    if (FMetricsCalculated) return FMenuArrowHeight;
    // Integer division: a text size of 18 gives an arrow height of 4.
    return GetTextSize() / 4;
}

TCustomImageList* TCustomovBarControl::GetImages() const {
    // The image list belongs to the owner of the links, so a bar without links has no images.
    if (FItemLinks == nullptr || FItemLinks->LinksOwner() == nullptr) return nullptr;
    return FItemLinks->LinksOwner()->ImageListOf();
}

bool TCustomovBarControl::HasOwnBackground() const {
    return GetBackgroundBitmap() != nullptr;
}

bool TCustomovBarControl::IsCustomizing() const {
    // Design mode counts as customizing here, while IsDesigning is true for design mode alone.
    return FManager != nullptr && FManager->IsCustomizingOrDesigning();
}

bool TCustomovBarControl::IsDesigning() const {
    return FManager != nullptr && FManager->IsDesigning();
}

HBRUSH TCustomovBarControl::GetBackgroundBrush() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->BarToolbarBrushEx(const_cast<TCustomovBarControl*>(this)) : nullptr;
}

HBRUSH TCustomovBarControl::GetDownedBrush() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->BarDownedBrush(const_cast<TCustomovBarControl*>(this)) : nullptr;
}

HBRUSH TCustomovBarControl::GetDownedSelBrush() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->BarDownedSelBrush(const_cast<TCustomovBarControl*>(this)) : nullptr;
}

HBRUSH TCustomovBarControl::GetSelBrush() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->BarSelBrush(const_cast<TCustomovBarControl*>(this)) : nullptr;
}

void TCustomovBarControl::FillBackground(HDC ADC, const TRect& R, TColor AColor, HBRUSH ABrush) {
    // A given colour wins and ABrush is then ignored. With clNone the painter fills, using ABrush
    // or, if that is null, the bar's background brush; it also gets the whole client rectangle,
    // not just the part to fill.
    if (AColor != clNone) {
        HBRUSH brush = CreateSolidBrush(ColorToRGB(AColor));
        ::FillRect(ADC, &R, brush);
        DeleteObject(brush);
        return;
    }
    if (TovBarPainter* painter = GetPainter())
        painter->BarFillBackground(this, ADC, ABrush != nullptr ? ABrush : GetBackgroundBrush(), R,
                                   FClientRect);
}

void TCustomovBarControl::SetParentBarControl(TCustomovBarControl* ABar) {
    FParentBar = ABar;
    // Sets both ends of the link. Passing null clears this bar's end only, and the former parent
    // keeps its own; SetChildBar works the same way from the other side.
    if (ABar != nullptr) ABar->FChildBar = this;
}

void TCustomovBarControl::SetChildBar(TCustomovBarControl* ABar) {
    FChildBar = ABar;
    if (ABar != nullptr) ABar->FParentBar = this;
}

bool TCustomovBarControl::ContainsControl(const TovBarItemControl* AControl) const {
    if (AControl == nullptr || FItemLinks == nullptr) return false;
    // AControl is only compared by address and never dereferenced, so a pointer to a control
    // already freed can be asked about.
    for (int i = 0; i < FItemLinks->Count(); ++i)
        if (FItemLinks->Items(i)->Control() == AControl) return true;
    return false;
}

void TCustomovBarControl::RepaintItemControl(TovBarItemControl* AControl) {
    if (AControl == nullptr || BeingDestroyed()) return;
    // The painter draws from the control's draw params: they follow its new state before it is drawn.
    AControl->CalcDrawParams();
    if (FHandle == nullptr) return;
    const TRect bounds = AControl->GetBoundsRect();
    ::InvalidateRect(FHandle, &bounds, FALSE);
}

TRect TCustomovBarControl::GetItemControlRect(TovBarItemControl* AControl) const {
    const TRect bounds = AControl != nullptr ? AControl->GetBoundsRect() : TRect{};
    // Bounds are relative to the client area: (10,0,30,20) with the client origin at screen
    // 100,200 becomes (110,200,130,220).
    const TPoint origin = ClientToScreenPoint(TPoint{0, 0});
    return uiShiftRect(bounds, origin.x, origin.y);
}

TPoint TCustomovBarControl::ClientToScreenPoint(const TPoint& P) const {
    if (FHandle != nullptr) {
        POINT p = P;
        ::ClientToScreen(FHandle, &p);
        return p;
    }
    // Before there is a window, the stored screen origin stands in for the system's conversion.
    return TPoint{P.x + FScreenOrigin.x, P.y + FScreenOrigin.y};
}

IovFader* TCustomovBarControl::GetFader() const {
    return ovFaderSlot();
}

bool TCustomovBarControl::GetControlHintInfo(const TPoint&, std::string& AHint,
                                             std::string& AShortCut) const {
    AHint.clear();
    AShortCut.clear();
    GetControlHint(AHint);
    // The result is true even for an empty hint; GetBarHint is what turns an empty text into no
    // hint.
    return true;
}

bool TCustomovBarControl::GetBarHint(std::string& AText, std::string& AShortCut) {
    return GetControlHintInfo(uiGetMouseCursorPos(), AText, AShortCut) && !AText.empty();
}

TPoint TCustomovBarControl::GetBarHintPosition(const TPoint& ACursorPos, int AHintHeight) {
    TPoint P = ACursorPos;
    // A painter gets to place the hint relative to the control's hint rectangle; without one the
    // plain rule in GetHintPosition applies.
    if (TovBarPainter* painter = GetPainter())
        painter->CalcHintPosition(this, GetControlHintRect(), P, ACursorPos, AHintHeight);
    else
        GetHintPosition(P, ACursorPos, AHintHeight);
    return P;
}

void TCustomovBarControl::GetHintPosition(TPoint& P, const TPoint& ACursorPos, int AHintHeight) const {
    // The work area is that of the monitor holding the incoming P, so the caller must fill P
    // before the call, as GetBarHintPosition does with the cursor position.
    const TRect workArea = uiGetWorkAreaAtPoint(P);
    TPoint below{P.x, P.y + uiScaleToCurrentDPI(20)};
    // The hint goes 20 scaled pixels below P unless it would pass the bottom of the work area;
    // then it sits directly above the bar's client area. Unscaled, with P.y = 1000, a height of 40
    // and a work area ending at 1040, 1020 + 40 is too low, so a bar whose top is at 990 puts the
    // hint at 950. The x position is kept either way.
    if (below.y + AHintHeight > workArea.bottom) {
        const TPoint top = ClientToScreenPoint(TPoint{0, FClientRect.top});
        below.y = top.y - AHintHeight;
    }
    P = below;
}
