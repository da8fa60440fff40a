/*
 * Lays out, scrolls and paints a gallery whose groups stand one below the other. CalculateLayout
 * stores the scroll offset, builds views for the groups that overlap the content rectangle, and
 * then places the filter band in the strip that GetMargins keeps free at the top. MakeItemVisible
 * works out an item's span in view coordinates and asks the control for a new scroll position. It
 * relies on the offset of the last layout, just as band painting and hit tests rely on the
 * rectangles stored there.
 */
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"

#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Pen.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryController.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

namespace {

// The band's height and its content rectangle both take their offsets from this one part, so the
// caption fits the height reserved for it.
constexpr int FilterBandPart = 65;
constexpr int FilterBandTextPart = 66;
constexpr int FilterBandFillPart = 451;

} // namespace

bool TovRibbonOnMenuGalleryControlViewInfo::IsCollapsed() {
    return GalleryItem()->GalleryInMenuOptions()->CollapsedInSubmenu();
}

int TovRibbonOnMenuGalleryControlViewInfo::GetScrollBarWidth() const {
    return GetSystemMetrics(SM_CXVSCROLL);
}

bool TovRibbonOnMenuGalleryControlViewInfo::HasLinksBelow() const {
    TovBarItemLinks* links = GalleryItem()->ItemLinks();
    return links != nullptr && links->VisibleItemCount() > 0;
}

// One line of text plus the painter's offsets above and below it. Without a painter or font the
// result is 0, and a visible band then costs GetMargins just its extra pixel.
int TovRibbonOnMenuGalleryControlViewInfo::GetFilterBandHeight() const {
    TovBarPainter* painter = GetPainter();
    TFont* font = GetFont();
    if (painter == nullptr || font == nullptr) return 0;
    TRect offsets;
    painter->GetPartContentOffsets(FilterBandPart, offsets);
    return uiMeasureTextHeight(font) + offsets.top + offsets.bottom;
}

TRect TovRibbonOnMenuGalleryControlViewInfo::GetMargins() const {
    TRect margins{0, 0, 0, 0};
    // One pixel more than the band itself; PaintFilterBand likewise grows the rectangle it fills
    // and invalidates by one pixel.
    if (GalleryItem()->IsFilterBandVisible()) margins.top = GetFilterBandHeight() + 1;
    if (HasLinksBelow() && GetPainter() != nullptr)
        margins.bottom = GetPainter()->SubMenuControlSeparatorHeight();
    return margins;
}

// The groups' sum counts a space after each group, so the last one is taken off again. Groups of
// 100 and 80 with a space of 10 sum to 200 and give 190, or 191 when the vertical item spacing is
// minimal. The result is not allowed below 0.
int TovRibbonOnMenuGalleryControlViewInfo::GetContentHeight(int AWidth) {
    TovCustomRibbonGalleryOptions* options = GalleryItem()->GalleryOptions();
    const int minimal = options->IsSpaceBetweenItemsVerticallyMinimal() ? 1 : 0;
    return std::max(0, GetGroupsHeight(GalleryItem()->GalleryGroups()->Count(), AWidth) -
                           options->SpaceBetweenGroups() + minimal);
}

// Takes rows group by group until ARows are counted; the last group may be counted in part. For 3
// rows, header 20, row height 50, item spacing 4 and group space 10, a group of 2 rows gives 20 +
// 96 = 116, and a larger second group adds 10 + 20 + 46, so 192 in all.
int TovRibbonOnMenuGalleryControlViewInfo::GetRowsHeight(int ARows, int AWidth) {
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    const int space = GalleryItem()->GalleryOptions()->SpaceBetweenGroups();
    int height = 0;
    int taken = 0;
    bool first = true;
    for (int i = 0; i < groups->Count() && taken < ARows; ++i) {
        bool created = false;
        TovRibbonGalleryGroupViewInfo* group = GetGalleryGroupViewInfo(groups, this, i, created);
        if (group == nullptr) continue;
        if (!first) height += space;
        first = false;
        const int rows = std::min(group->GetRowCount(AWidth), ARows - taken);
        height += group->Header()->GetHeight(AWidth, true) +
                  std::max(0, rows * group->GetRowHeight() - group->GetSpaceBetweenItems(false));
        taken += rows;
        // A view made just for this measurement belongs to the caller; one that came back without
        // the flag must not be deleted here.
        if (created) delete group;
    }
    return height;
}

// A positive row count limits the height to that many rows, otherwise the whole content counts.
// The control's natural height is the lower bound in both cases.
int TovRibbonOnMenuGalleryControlViewInfo::GetHeight(int AWidth) {
    const int rows = GalleryItem()->GalleryOptions()->RowCount();
    const int height = rows > 0 ? GetRowsHeight(rows, AWidth) : GetContentHeight(AWidth);
    return std::max(height, GalleryControl()->GetNaturalHeight());
}

// The widest group decides: 4 columns of 30 with a spacing of 2 need 120 + 6 = 126. AEmpty stays
// true until some group has an item width above 0.
int TovRibbonOnMenuGalleryControlViewInfo::GetWidthForColumnCount(int ACount, bool& AEmpty) {
    AEmpty = true;
    int width = 0;
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    for (int i = 0; i < groups->Count(); ++i) {
        bool created = false;
        TovRibbonGalleryGroupViewInfo* group = GetGalleryGroupViewInfo(groups, this, i, created);
        if (group == nullptr) continue;
        const int cell = group->ItemSize().cx;
        if (cell > 0) AEmpty = false;
        width = std::max(width, ACount * cell + std::max(0, ACount - 1) * group->GetSpaceBetweenItems(true));
        if (created) delete group;
    }
    return width;
}

// With no groups the height drops to 0, margins included, while the width is still reported.
TSize TovRibbonOnMenuGalleryControlViewInfo::GetSize() {
    const TRect margins = GetMargins();
    return TSize{uiHorzMarginsSum(margins) + GalleryControl()->GetNaturalWidth(),
                 GroupCount() > 0 ? uiVertMarginsSum(margins) + GalleryControl()->GetNaturalHeight() : 0};
}

// The cached rectangles are keyed by group and item index, so they have to go when the groups are
// dropped for good.
void TovRibbonOnMenuGalleryControlViewInfo::ClearGroups() {
    TovRibbonGalleryControlViewInfo::ClearGroups();
    FDescriptionRects.clear();
}

bool TovRibbonOnMenuGalleryControlViewInfo::GetCachedDescriptionRect(int AGroupIndex, int AItemIndex,
                                                                     TRect& R) const {
    auto found = FDescriptionRects.find({AGroupIndex, AItemIndex});
    // A miss leaves R untouched; the caller must look at the result before using it.
    if (found == FDescriptionRects.end()) return false;
    R = found->second;
    return true;
}

void TovRibbonOnMenuGalleryControlViewInfo::SetCachedDescriptionRect(int AGroupIndex, int AItemIndex,
                                                                     const TRect& R) {
    FDescriptionRects[{AGroupIndex, AItemIndex}] = R;
}

void TovRibbonOnMenuGalleryControlViewInfo::CalculateLayout(int AOffset, int AScrollCode) {
    TovRibbonGalleryControlViewInfo::CalculateLayout(AOffset, AScrollCode);
    FLayoutOffset = AOffset;
    const TRect content = GetContentRect();
    if (GalleryControl()->Resized()) {
        TovRibbonGalleryGroupItem* selected = GalleryItem()->SelectedGroupItem();
        // After a resize a selected item in a shown group is kept in view; without one, the offset
        // is just pulled back so that no blank area remains under the content.
        if (selected != nullptr && IsGroupShown(selected->GetGroup()->Index())) {
            MakeItemVisible(selected);
        } else {
            const int height = GetContentHeight(uiWidthOfRect(content));
            const int available = uiHeightOfRect(content);
            // With a content height of 500, 200 available and an offset of 350, just 150 would be
            // filled, so the position moves to 300. Content shorter than the view goes to 0.
            if (height - FLayoutOffset < available) ScrollTo(std::max(0, height - available));
        }
    }
    // The base version is named explicitly: the override would also empty the description
    // rectangles, which this rebuild of the group views can keep.
    TovRibbonGalleryControlViewInfo::ClearGroups();
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    const int space = GalleryItem()->GalleryOptions()->SpaceBetweenGroups();
    const int width = uiWidthOfRect(content);
    // The first group starts above the content by the scroll offset, so y may be negative.
    int y = content.top - FLayoutOffset;
    bool met = false;
    for (int i = 0; i < groups->Count(); ++i) {
        if (!IsGroupShown(i)) continue;
        auto group = std::make_unique<TovRibbonGalleryGroupViewInfo>(this, groups->Items(i));
        group->CheckItemWidth(content);
        const int bottom = y + group->GetHeight(width) + space;
        if (TovRibbonGalleryGroupViewInfo::SpansOverlap(y, bottom, content.top, content.bottom)) {
            group->Calculate(y, bottom, content);
            AddGroup(std::move(group));
            met = true;
        } else if (met) {
            // Groups run downwards without overlap, so after the first one past the visible span
            // no later group can be visible.
            break;
        }
        y = bottom;
    }
    CalculateFilterBand();
}

void TovRibbonOnMenuGalleryControlViewInfo::CalculateFilterBand() {
    // Emptied first, so that a hidden band leaves no old rectangle behind to be painted or
    // invalidated.
    FFilterBandRect = TRect{0, 0, 0, 0};
    FFilterBandContentRect = FFilterBandRect;
    if (!GalleryItem()->IsFilterBandVisible()) return;
    const TRect bounds = GetBounds();
    FFilterBandRect = TRect{bounds.left, bounds.top, bounds.right, bounds.top + GetFilterBandHeight()};
    TRect offsets{0, 0, 0, 0};
    if (GetPainter() != nullptr) GetPainter()->GetPartContentOffsets(FilterBandPart, offsets);
    FFilterBandContentRect = uiShrinkRectByMargins(FFilterBandRect, offsets);
}

// ---- Keeping the hot item in view

int TovRibbonOnMenuGalleryControlViewInfo::GetGroupTop(int AGroupIndex, int AWidth) {
    // The height of the groups before this one is its top, measured from the start of the
    // unscrolled content.
    return GetGroupsHeight(AGroupIndex, AWidth);
}

void TovRibbonOnMenuGalleryControlViewInfo::GetItemTopBottom(TovRibbonGalleryGroupItem* AItem, int& ATop,
                                                             int& ABottom) {
    const TRect content = GetContentRect();
    const int width = uiWidthOfRect(content);
    const int groupIndex = AItem->GetGroup()->Index();
    bool created = false;
    TovRibbonGalleryGroupViewInfo* group =
        GetGalleryGroupViewInfo(GalleryItem()->GalleryGroups(), this, groupIndex, created);
    // Both ends start at the group's top, so a group without a view yields an empty span there.
    ATop = ABottom = content.top - FLayoutOffset + GetGroupTop(groupIndex, width);
    if (group == nullptr) return;
    // At least one column, since the item index is divided by it: item 7 in 3 columns lies in row
    // 2, counted from 0.
    const int columns = std::max(1, group->GetColumnCount(width));
    ATop = group->GetRowTop(AItem->Index() / columns, ATop, width);
    ABottom = ATop + group->ItemSize().cy;
    if (created) delete group;
}

void TovRibbonOnMenuGalleryControlViewInfo::ScrollTo(int APosition) {
    GalleryControl()->SetScrollPosition(APosition);
}

// Scrolls to the group's top, so that its header shows too, if the top is hidden and everything
// from there to the item's bottom fits. With a group top of 100, an offset of 120, a view 200 high
// and an item ending at 270 in the content, 170 fits and the position becomes 100. False means
// that the caller must scroll by itself.
bool TovRibbonOnMenuGalleryControlViewInfo::TryShowGroupTop(TovRibbonGalleryGroupItem* AItem, int ABottom) {
    if (FPageUpCount > 0) return false;
    const TRect content = GetContentRect();
    const int top = GetGroupTop(AItem->GetGroup()->Index(), uiWidthOfRect(content));
    // ABottom in layout coordinates: the item's bottom as if the view were not scrolled.
    const int bottom = ABottom - content.top + FLayoutOffset;
    if (bottom - top <= uiHeightOfRect(content) && top - FLayoutOffset < 0) {
        ScrollTo(top);
        return true;
    }
    return false;
}

// Scrolls by the smallest distance unless the group's top can be shown as well. With content from
// 0 to 200 and an offset of 50, an item top at -20 leads to position 30, and an item bottom at 230
// leads to 80.
void TovRibbonOnMenuGalleryControlViewInfo::MakeItemVisible(TovRibbonGalleryGroupItem* AItem) {
    if (AItem == nullptr || FMouseTrackingCount > 0) return;
    const TRect content = GetContentRect();
    int top = 0;
    int bottom = 0;
    GetItemTopBottom(AItem, top, bottom);
    if (top < content.top) {
        if (!TryShowGroupTop(AItem, bottom)) ScrollTo(FLayoutOffset + top - content.top);
    } else if (bottom > content.bottom) {
        if (!TryShowGroupTop(AItem, bottom))
            ScrollTo(FLayoutOffset + bottom - content.top - uiHeightOfRect(content));
    } else {
        // The item is in view already, but its group's header may still be scrolled out.
        TryShowGroupTop(AItem, bottom);
    }
}

// ---- Painting

void TovRibbonOnMenuGalleryControlViewInfo::DrawBackground(TuiCanvas* ACanvas, const TRect& R) {
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr) return;
    ACanvas->SaveState();
    // The clip also confines the band and the separator to R; RestoreState lifts it again.
    ACanvas->IntersectClipRect(R);
    painter->DropDownGalleryDrawBackground(ACanvas->Handle(), R);
    PaintFilterBand(ACanvas);
    if (HasLinksBelow()) {
        const TRect bounds = GetBounds();
        painter->SubMenuControlPaintSeparator(
            ACanvas->Handle(), TRect{bounds.left, bounds.bottom - painter->SubMenuControlSeparatorHeight(),
                                     bounds.right, bounds.bottom});
    }
    ACanvas->RestoreState();
}

bool TovRibbonOnMenuGalleryControlViewInfo::IsPointInFilterBand(const TPoint& P) const {
    // The rectangle dates from the last layout, so the current visibility is asked as well.
    return GalleryItem()->IsFilterBandVisible() && uiIsPointInRect(FFilterBandRect, P);
}

void TovRibbonOnMenuGalleryControlViewInfo::SetFilterBandHotTrack(bool AValue) {
    if (FFilterBandHotTrack == AValue) return;
    FFilterBandHotTrack = AValue;
    PaintFilterBand();
}

void TovRibbonOnMenuGalleryControlViewInfo::PaintFilterBand() {
    // Requests a repaint and draws nothing itself; the overload with a canvas draws when
    // DrawBackground runs.
    if (!uiIsRectEmpty(FFilterBandRect)) InvalidateRect(uiGrowRectSides(FFilterBandRect, 0, 0, 1, 0));
}

void TovRibbonOnMenuGalleryControlViewInfo::PaintFilterBand(TuiCanvas* ACanvas) {
    TovBarPainter* painter = GetPainter();
    if (!GalleryItem()->IsFilterBandVisible() || painter == nullptr || uiIsRectEmpty(FFilterBandRect)) return;
    ACanvas->FillRect(uiGrowRectSides(FFilterBandRect, 0, 0, 1, 0),
                      painter->GetPartColor(FilterBandFillPart, 0));
    painter->GalleryDrawFilterBand(ACanvas->Handle(), FFilterBandRect);
    const TColor color = painter->GetPartColor(FilterBandTextPart, FFilterBandHotTrack ? 2 : 0);
    std::string text;
    GalleryItem()->GetFilterCaption(text);
    TFont font;
    font.Assign(GetFont());
    font.SetColor(color);
    ACanvas->SaveState();
    ACanvas->SetFont(&font);
    ACanvas->Brush()->SetStyle(bsClear);
    const int blank = ACanvas->TextWidth(" ");
    TRect r = uiGrowRect(FFilterBandContentRect, -11, 0);
    // Leaves room for the arrow after the text. With a content rectangle from 0 to 200 and a blank
    // of 3, the text may run from 11 to 178; the arrow of a text that fills it starts at 182 and
    // ends at 188, still inside the band.
    r.right -= 7 + blank + 1;
    const int textWidth = std::min(ACanvas->TextWidth(text), std::max(0, uiWidthOfRect(r)));
    ACanvas->DrawAlignedText(text, r, taLeftJustify, taVerticalCenter, false, true);
    const int arrowLeft = r.left + textWidth + blank + 1;
    const int arrowTop = FFilterBandContentRect.top + (uiHeightOfRect(FFilterBandContentRect) - 4) / 2;
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(color);
    ACanvas->Pen()->SetColor(color);
    ACanvas->Polygon(
        {TPoint{arrowLeft, arrowTop}, TPoint{arrowLeft + 6, arrowTop}, TPoint{arrowLeft + 3, arrowTop + 3}});
    ACanvas->RestoreState();
}

// Without a parent bar the point stays in view coordinates.
void TovRibbonOnMenuGalleryControlViewInfo::GetFilterMenuPosition(TPoint& APoint, int& AOwnerHeight) const {
    APoint = TPoint{FFilterBandContentRect.left + 6, FFilterBandRect.bottom};
    if (TCustomovBarControl* bar = GalleryControl()->ParentBar()) APoint = bar->ClientToScreenPoint(APoint);
    AOwnerHeight = uiHeightOfRect(FFilterBandRect);
}
