// Metrics, layout, hit testing, the drop position and the painting pipeline of a bar control: every size
// and every drawing step comes from the bar painter.
#include "ui/bars/controls/CustomBarControl.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>

// ---- Metrics

void TCustomovBarControl::CalcMetrics() {
    TovBarPainter* painter = GetPainter();
    // Without a painter nothing is measured: the old metrics stay and FMetricsCalculated is not
    // set here.
    if (painter == nullptr) return;
    TuiCanvas* canvas = GetCanvas();
    FTextSize = painter->DefaultTextExtent(canvas);
    const int baseTextSize = painter->GetBaseTextSize();
    // The ratio never falls below 1.0: a text size of 18 over a base of 12 gives 1.5, while 9 over
    // 12 gives 1.0. A base of zero or less also gives 1.0, which keeps the division from running
    // on it.
    FRatio = baseTextSize > 0 ? std::max(static_cast<double>(FTextSize) / baseTextSize, 1.0) : 1.0;
    // Integer division, with a floor of 4: a text size of 23 gives 4 and one of 30 gives 6.
    FMenuArrowHeight = std::max(4, FTextSize / 5);
    FIconAreaSize = painter->GetIconAreaSize(this);
    TSize zero{0, 0};
    // The digit is measured in the edit font on the shared canvas, so the canvas font is copied
    // aside and put back; otherwise later measuring on this canvas would use the edit font. With
    // no edit font both extents stay 0, and the two painter calls below receive 0.
    if (TFont* editFont = GetEditFont()) {
        TFont previous;
        previous.Assign(canvas->Font());
        canvas->Font()->Assign(editFont);
        zero = canvas->TextExtent("0");
        canvas->Font()->Assign(&previous);
    }
    FEditTextSize = painter->GetEditTextSize(this, zero.cy);
    FComboArrowWidth = painter->GetComboBoxArrowWidth(this, zero.cx);
    FMetricsCalculated = true;
    // Item controls keep the bar's text size as they found it when they were made: a bar made before it
    // was docked (a ribbon group moved from one tab to another) measured it with another painter, and its
    // buttons would keep that width. They take it again from the bar as it measures now.
    ForEachLinkControl([](TovBarItemLink* ALink) {
        if (TovBarItemControl* control = ALink->Control()) control->UpdateStyles();
    });
}

// ---- Layout

void TCustomovBarControl::CalcLayout() {
    CalcItemsRect();
}

// Insets the client rectangle by the margins: a client area of 0,0,200,30 with margins of 2 gives
// 2,2,198,28. FClientRect must be up to date first, which is why UpdateClientRect sets it before
// it calls CalcLayout.
void TCustomovBarControl::CalcItemsRect() {
    TRect margins{};
    GetMargins(margins);
    FItemsRect = TRect{FClientRect.left + margins.left, FClientRect.top + margins.top,
                       FClientRect.right - margins.right, FClientRect.bottom - margins.bottom};
}

void TCustomovBarControl::CalcItemControlsPositions(TovBarItemPaintType APaintType, int ATopIndex) {
    // Each pass starts again from the full items area, so changes made to the visible area in an
    // earlier pass do not add up.
    FVisibleItemsRect = FItemsRect;
    AdjustVisibleItemsTop();
    if (FItemLinks == nullptr) return;
    FItemLinks->BeginCalcItemRects();
    try {
        // CalcMenuLayout leaves the links past the bottom edge untouched, so the rectangles have
        // to be reset before it runs and not after.
        FItemLinks->EmptyItemRects();
        if (APaintType == iptMenu) {
            int top = 0;
            CalcMenuLayout(ATopIndex, top);
        } else if (APaintType == iptHorizontal || APaintType == iptVertical) {
            CalcBarLayout();
        }
    } catch (...) {
        // Begin and End must pair up on the failing path too, so the exception is passed on only
        // after the calculation has been closed.
        FItemLinks->EndCalcItemRects();
        throw;
    }
    FItemLinks->EndCalcItemRects();
    AdjustVisibleItemsBottom();
}

// Stacks the visible links downwards from AFromIndex, each starting where the previous one ended.
// On return ATop is the bottom of the last item placed, or the bottom of the visible area when a
// clipped item was kept. A negative index counts as 0.
void TCustomovBarControl::CalcMenuLayout(int AFromIndex, int& ATop) {
    ATop = FVisibleItemsRect.top;
    if (FItemLinks == nullptr) return;
    for (int i = std::max(AFromIndex, 0); i < FItemLinks->VisibleItemCount(); ++i) {
        TovBarItemLink* link = FItemLinks->VisibleItems(i);
        TRect r{};
        CalcItemRect(
            link, TRect{FVisibleItemsRect.left, ATop, FVisibleItemsRect.right, FVisibleItemsRect.bottom}, r);
        // The first item that crosses the bottom edge ends the layout, whether or not it is kept.
        // IsItemClipped decides if it still gets its rectangle, which then reaches below the
        // visible area; the links after it get none from this pass.
        if (r.bottom > FVisibleItemsRect.bottom) {
            if (IsItemClipped(r)) {
                link->SetItemRect(r);
                ATop = FVisibleItemsRect.bottom;
            }
            return;
        }
        link->SetItemRect(r);
        ATop = r.bottom;
    }
}

// Places one item at the top of the given area, below its group offset: a top of 40, an offset of
// 5 and a height of 20 give 45 to 65. The bottom of ATopLeftRect does not limit the result, so the
// caller has to compare it, as CalcMenuLayout does.
void TCustomovBarControl::CalcItemRect(TovBarItemLink* ALink, const TRect& ATopLeftRect, TRect& R) {
    TovBarItemControl* control = ALink->Control();
    // A link without a control takes no height, but its group offset still moves the next item
    // down.
    const int height = control != nullptr ? control->GetRealHeight() : 0;
    const int offset = GetBeginGroupOffset(ALink);
    R = TRect{ATopLeftRect.left, ATopLeftRect.top + offset, ATopLeftRect.right,
              ATopLeftRect.top + offset + height};
}

int TCustomovBarControl::GetBeginGroupOffset(TovBarItemLink* ALink) const {
    if (ALink == nullptr || FItemLinks == nullptr || !ALink->BeginGroup()) return 0;
    // The first visible item gets no offset even if it begins a group, since there is nothing
    // above it to be separated from.
    return FItemLinks->VisibleItemCount() > 0 && FItemLinks->VisibleItems(0) != ALink ? GetBeginGroupSize()
                                                                                      : 0;
}

void TCustomovBarControl::RecalcViewInfo() {
    // The constructor can only make the base view info: the class the control asks for takes its place
    // at the first layout, before anything was listed in it.
    if (!FViewInfoOfClass) {
        FViewInfo = CreateViewInfo();
        FViewInfoOfClass = true;
    }
    // The class swap above happens even under a lock; only the refill waits. This tests the bar's
    // own count alone, whereas IsLocked also takes in the manager's update lock.
    if (FLockCount > 0 || !FViewInfo) return;
    FViewInfo->ComputeLayout();
}

bool TCustomovBarControl::IsLocked() const {
    return FLockCount > 0 || (FManager != nullptr && FManager->IsUpdateLocked());
}

// Searches the view info and not the links, so only controls listed by the last layout can be hit.
// The first one whose bounds hold the point wins. While customizing, a bar that can't be
// customized reports no hit at all.
TovBarItemControl* TCustomovBarControl::ItemControlAtPos(const TPoint& P) const {
    if (!FViewInfo) return nullptr;
    const bool customizing = IsCustomizing();
    if (customizing && !CanCustomize()) return nullptr;
    for (int i = 0; i < FViewInfo->ItemControlCount(); ++i) {
        TovBarItemControl* control = FViewInfo->ItemControlAt(i);
        if (!uiIsPointInRect(control->GetBoundsRect(), P)) continue;
        // A transparent control ends the search instead of letting a later control under the same
        // point answer.
        if (customizing && control->IsCustomizingTransparent()) return nullptr;
        return control;
    }
    return nullptr;
}

void TCustomovBarControl::GetItemControlDropRect(TovBarItemControl* AControl, TRect& R) const {
    R = AControl != nullptr ? AControl->GetBoundsRect() : TRect{0, 0, 0, 0};
}

void TCustomovBarControl::CalcDropPosition(const TPoint& P, TovBarItemLink*& ALink, bool& AIsVertical,
                                           bool& ABefore, bool& AOnSeparator) {
    // The direction is set on every call, but the other three results are written only on a hit,
    // and AOnSeparator only when it becomes true. The caller must give them starting values.
    AIsVertical = IsVerticalLayout();
    if (FItemLinks == nullptr) return;
    for (int i = 0; i < FItemLinks->VisibleItemCount(); ++i) {
        TovBarItemLink* link = FItemLinks->VisibleItems(i);
        TovBarItemControl* control = link->Control();
        if (control == nullptr || !control->IsLinkManagerItem()) continue;
        TRect drop{};
        GetItemControlDropRect(control, drop);
        // The item's area takes in the separator band placed before it.
        TRect area = control->GetBoundsRect();
        // Stays -1 when the control has no separator record; the test further down relies on that.
        int separator = -1;
        TRect separatorRect{};
        if (FViewInfo && FViewInfo->FindSeparatorOfItemControl(control, separator)) {
            FViewInfo->GetSeparatorInfo(separator, separatorRect);
            area =
                TRect{std::min(area.left, separatorRect.left), std::min(area.top, separatorRect.top),
                      std::max(area.right, separatorRect.right), std::max(area.bottom, separatorRect.bottom)};
        }
        if (!uiIsPointInRect(area, P)) continue;
        ALink = link;
        bool vertical = AIsVertical;
        // The point lies in the joint area but outside the item itself, so the separator becomes
        // the drop target and the halves are measured on it. In a horizontal bar a point above the
        // item is judged from top to bottom, because the band then lies over the item and not
        // beside it.
        if (!uiIsPointInRect(drop, P) && separator >= 0) {
            AOnSeparator = true;
            vertical = vertical || P.y < drop.top;
            drop = separatorRect;
        }
        // The nearer edge decides: with a target from 100 to 140, x = 115 compares 15 with 25 and
        // drops before, while x = 120 compares 20 with 20 and drops after.
        ABefore = vertical ? (P.y - drop.top < drop.bottom - P.y) : (P.x - drop.left < drop.right - P.x);
        return;
    }
}

// ---- Painting

void TCustomovBarControl::Paint(TuiCanvas* ACanvas) {
    // The painter's items draw only what differs from the bar's background (a normal menu item is text
    // on it), so the background goes first.
    DrawBackgroundArea(ACanvas->Handle(), FClientRect, true, clNone, GetBackgroundBrush());
    DrawItemControls(ACanvas);
}

void TCustomovBarControl::DrawItemControls(TuiCanvas* ACanvas) {
    if (FItemLinks == nullptr) return;
    TuiCanvas* previousCanvas = FPaintCanvas;
    FPaintCanvas = ACanvas;
    // Puts the previous canvas back however the loop ends, also when an item throws. WMPaint has
    // set FPaintCanvas already, but the WM_PRINTCLIENT branch has not, so for that branch this is
    // where items get their canvas.
    struct TCanvasReset {
        TuiCanvas*& Slot;
        TuiCanvas* Value;
        ~TCanvasReset() { Slot = Value; }
    } reset{FPaintCanvas, previousCanvas};
    for (int i = 0; i < FItemLinks->VisibleItemCount(); ++i) {
        TovBarItemControl* control = FItemLinks->VisibleItems(i)->Control();
        if (control == nullptr) continue;
        if (CanDrawItemControl(control)) PaintItemControl(ACanvas, control);
        // Whatever a subclass paints afterwards (frames, marks, its own background) never covers an item,
        // not even one this paint skipped.
        const TRect bounds = control->GetBoundsRect();
        if (!uiIsRectEmpty(bounds)) ACanvas->ExcludeClipRect(bounds);
    }
}

bool TCustomovBarControl::CanDrawItemControl(TovBarItemControl* AControl) const {
    if (BeingDestroyed() || AControl == nullptr || AControl->ItemLink() == nullptr) return false;
    // The link must still point back to this very control; one that has been replaced or is going
    // away is not painted.
    if (AControl->ItemLink()->Control() != AControl || AControl->Destroying()) return false;
    // Refuses an item while another is being painted, which stops a nested paint, and while either
    // the bar or its manager is locked.
    if ((FState & bcsPaintingItem) != 0 || IsLocked()) return false;
    return FViewInfo && FViewInfo->ContainsItemControl(AControl);
}

void TCustomovBarControl::PaintItemControl(TuiCanvas* ACanvas, TovBarItemControl* AControl) {
    // The flag has to come off on both paths below; if it stayed set, CanDrawItemControl would
    // refuse every later item.
    FState |= bcsPaintingItem;
    try {
        FCurrentBackgroundBrush = GetBackgroundBrush();
        // The painter draws on the canvas of the draw params: this paint's.
        AControl->CalcDrawParams(false);
        DrawItemControl(AControl, ACanvas, AControl->GetBoundsRect());
    } catch (...) {
        FState &= ~bcsPaintingItem;
        throw;
    }
    FState &= ~bcsPaintingItem;
}

void TCustomovBarControl::DrawItemControl(TovBarItemControl* AControl, TuiCanvas* ACanvas, const TRect& R) {
    // The clip is narrowed for this item only and restored on both paths. DrawItemControls
    // excludes the item's bounds after this returns, so that exclusion is not undone by the
    // restore.
    ACanvas->SaveClipRegion();
    try {
        ACanvas->IntersectClipRect(AControl->GetBoundsRect());
        AControl->Paint(ACanvas, R, GetPaintType());
    } catch (...) {
        ACanvas->RestoreClipRegion();
        throw;
    }
    ACanvas->RestoreClipRegion();
}

void TCustomovBarControl::DrawBackgroundArea(HDC ADC, const TRect& R, bool AIsClientArea, TColor AColor,
                                             HBRUSH ABrush) {
    FillBackground(ADC, R, AColor, ABrush);
}

void TCustomovBarControl::DrawBackgroundInRegion(HDC ADC, HRGN ARegion, bool AIsClientArea, HBRUSH ABrush) {
    HRGN saved = nullptr;
    bool exists = false;
    SaveCurrentClipRegion(ADC, saved, exists);
    try {
        // RGN_AND narrows the clip already in force instead of replacing it, so nothing outside
        // the caller's clip is painted.
        ExtSelectClipRgn(ADC, ARegion, RGN_AND);
        TRect bounds = FBounds;
        // The fill covers the whole bar, moved to origin 0,0, and the clip cuts it down to the
        // region.
        DrawBackgroundArea(ADC, TRect{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top},
                           AIsClientArea, clNone, ABrush);
    } catch (...) {
        RestoreSavedClipRegion(ADC, saved, exists);
        throw;
    }
    RestoreSavedClipRegion(ADC, saved, exists);
}

// ---- The joint with the owner item

bool TCustomovBarControl::IsAdjacentToOwner() const {
    const TRect owner = GetOwnerBounds();
    if (uiIsRectEmpty(owner)) return false;
    const TRect& bar = FBounds;
    // The comparisons are strict, so a bar that touches its owner only at a corner has no shared
    // span and is not adjacent.
    const bool horizontalSpans = bar.left < owner.right && owner.left < bar.right;
    const bool verticalSpans = bar.top < owner.bottom && owner.top < bar.bottom;
    return ((bar.bottom == owner.top || bar.top == owner.bottom) && horizontalSpans) ||
           ((bar.right == owner.left || bar.left == owner.right) && verticalSpans);
}

// Finds the one-pixel strip where bar and owner meet: the bar's own edge in bar coordinates, or
// with AInParent the owner's facing edge in the coordinates of FBounds. With an owner of
// 100,50,160,70 and a bar of 100,70,300,200 the first is 1,0,59,1 and the second 101,69,159,70.
// Without a joint the result is empty.
TRect TCustomovBarControl::CalcOwnerEdgeRect(bool AInParent) const {
    if (!IsAdjacentToOwner()) return TRect{0, 0, 0, 0};
    const TRect ownerScreen = GetOwnerBounds();
    TRect bar{0, 0, FBounds.right - FBounds.left, FBounds.bottom - FBounds.top};
    TRect owner = uiShiftRect(ownerScreen, -FBounds.left, -FBounds.top);
    // A bar beside its owner meets it along a column: the same computation with X and Y exchanged.
    const bool vertical = !(bar.top == owner.bottom || bar.bottom == owner.top);
    // Exchanging the axes twice restores the rectangle, so the same helper turns the result back
    // at the end.
    auto swap = [](TRect& R) { R = TRect{R.top, R.left, R.bottom, R.right}; };
    if (vertical) {
        swap(bar);
        swap(owner);
    }
    const bool belowOwner = bar.top == owner.bottom;
    TRect r = belowOwner ? TRect{bar.left, bar.top, bar.right, bar.top + 1}
                         : TRect{bar.left, bar.bottom - 1, bar.right, bar.bottom};
    // One pixel across the joint, up or down, moves the strip from the bar's edge row to the
    // owner's. This has to happen before the axes are swapped back.
    if (AInParent) r = uiShiftRect(r, 0, belowOwner ? -1 : 1);
    // Only the shared span counts, less one pixel at each end so the corners are left alone. An
    // overlap of two pixels leaves an empty strip.
    r.left = std::max(bar.left, owner.left) + 1;
    r.right = std::min(bar.right, owner.right) - 1;
    if (vertical) swap(r);
    if (AInParent) r = uiShiftRect(r, FBounds.left, FBounds.top);
    return r;
}
