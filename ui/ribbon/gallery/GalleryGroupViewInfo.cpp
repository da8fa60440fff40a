/*
 * Lays out and paints one gallery group as a header strip above a grid of equal cells. The
 * constructor settles the cell size in FItemSize, and the column, row and height methods derive
 * the grid from it and a content width. CheckItemWidth may replace that size, so it has to run
 * before the grid is asked for or Calculate is called. Calculate then fills FItems with the cells
 * of the rows in view, which the paint and find methods read. Measured sizes are kept in the
 * control view info, by group index.
 */
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"

#include "platform/rtl/Numerics.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryLayoutHost.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

namespace {

// A size counts as set only when both sides are positive: 32 x 0 is treated like 0 x 0 and leads
// to the next source.
bool HasBothSides(const TSize& S) {
    return S.cx > 0 && S.cy > 0;
}

} // namespace

// ---- Header

void TovRibbonGalleryGroupHeaderViewInfo::GetText(std::string& AText) const {
    AText = FGroupViewInfo->Group()->Header()->Caption();
}

int TovRibbonGalleryGroupHeaderViewInfo::GetHeight(int AWidth, bool AWithSpace) const {
    if (!FGroupViewInfo->Group()->Header()->Visible() || !ControlViewInfo()->IsHeaderVisible() || AWidth == 0)
        return 0;
    // A text height of 16 gives 24 before scaling. The space added below is taken as it is,
    // without scaling.
    int height = uiScaleToCurrentDPI(MulDiv(uiMeasureTextHeight(GetFont()), 3, 2));
    if (AWithSpace) height += FGroupViewInfo->Group()->Options()->SpaceAfterGroupHeader();
    return height;
}

bool TovRibbonGalleryGroupHeaderViewInfo::IsVisible() const {
    // Also needs laid-out bounds: Calculate gives a hidden header a strip of height 0, which
    // counts as empty here.
    return FGroupViewInfo->Group()->Header()->Visible() && ControlViewInfo()->IsHeaderVisible() &&
           !uiIsRectEmpty(FBounds);
}

void TovRibbonGalleryGroupHeaderViewInfo::Paint(TuiCanvas* ACanvas) {
    if (!IsVisible()) return;
    TovBarPainter* painter = ControlViewInfo()->GetPainter();
    TFont font;
    // Bold is set on a copy, so the font the header shares with others keeps its style.
    font.Assign(GetFont());
    font.SetStyle(font.Style() + fsBold);
    ACanvas->SaveState();
    painter->GalleryDrawGroupHeaderBackground(ACanvas->Handle(), FBounds);
    ACanvas->SetFont(&font);
    ACanvas->Font()->SetColor(painter->GalleryGetGroupHeaderTextColor());
    // A clear brush keeps the text from painting over the header background drawn just before.
    ACanvas->Brush()->SetStyle(bsClear);
    std::string text;
    GetText(text);
    // The negative growth insets the text by 11 on the left and right: a strip from 0 to 200
    // leaves 11 to 189.
    ACanvas->DrawAlignedText(text, uiGrowRect(FBounds, -11, 0),
                             FGroupViewInfo->Group()->Header()->Alignment(), taVerticalCenter, false, true);
    ACanvas->RestoreState();
}

// ---- Group

TovRibbonGalleryGroupViewInfo::TovRibbonGalleryGroupViewInfo(
    IovRibbonGalleryControlViewInfo* AControlViewInfo, TovRibbonGalleryGroup* AGroup)
    : FControlViewInfo(AControlViewInfo), FGroup(AGroup),
      FHeader(std::make_unique<TovRibbonGalleryGroupHeaderViewInfo>(this)) {
    // Measuring builds cells that point back to this object, so it waits until the members are
    // initialized.
    InitItemSize();
}

TovRibbonGalleryGroupViewInfo::~TovRibbonGalleryGroupViewInfo() = default;

int TovRibbonGalleryGroupViewInfo::GroupIndex() const {
    return FGroup->Index();
}

void TovRibbonGalleryGroupViewInfo::InitItemSize() {
    // The first usable size wins: the shared one, then the configured one, then the measured one.
    // In the ribbon the configured size is the gallery's, in a menu it is the group's, which may
    // itself be inherited. The 0 passed for measuring means no width limit.
    const TSize shared = FControlViewInfo->SharedItemSize();
    if (HasBothSides(shared)) {
        FItemSize = shared;
        return;
    }
    const TSize configured =
        FControlViewInfo->IsInRibbon()
            ? FControlViewInfo->GalleryItem()->GalleryInRibbonOptions()->ItemSize()->Value()
            : FGroup->Options()->ItemSize()->Value();
    FItemSize = HasBothSides(configured) ? configured : CalculateItemSize(0);
}

TSize TovRibbonGalleryGroupViewInfo::CalculateItemSize(int AWidthLimit) {
    // The width limit is not part of the cache key, so a size measured under another limit would
    // be returned as it is. A caller with a new limit has to reset the cache first. The 0 x 0 of
    // an empty group never counts as cached and is worked out again.
    const TSize cached = FControlViewInfo->CachedItemSize(GroupIndex());
    if (HasBothSides(cached)) return cached;
    const TSize size = CalculateMaxItemSize(AWidthLimit);
    FControlViewInfo->SetCachedItemSize(GroupIndex(), size);
    return size;
}

TSize TovRibbonGalleryGroupViewInfo::CalculateMaxItemSize(int AWidthLimit, int APredefinedHeight) {
    TSize result{0, 0};
    TovRibbonGalleryGroupItems* items = FGroup->Items();
    for (int i = 0; i < items->Count(); ++i) {
        // A temporary cell, used for measuring and never added to FItems. Its predefined height
        // must be set before CalculateSize.
        TovRibbonGalleryGroupItemViewInfo cell(this, items->Items(i));
        cell.PredefinedHeight = APredefinedHeight;
        const TSize size = cell.CalculateSize(AWidthLimit);
        // Width and height are maximized separately, so the result may match no single item: 40 x
        // 20 and 30 x 50 give 40 x 50.
        result.cx = std::max(result.cx, size.cx);
        result.cy = std::max(result.cy, size.cy);
    }
    return result;
}

void TovRibbonGalleryGroupViewInfo::CheckItemWidth(const TRect& ARect) {
    const int available =
        uiWidthOfRect(ARect) - FControlViewInfo->GetLeftIndent() - FControlViewInfo->GetRightIndent();
    if (available >= FItemSize.cx) return;
    // Without the reset CalculateItemSize would return the old, too wide size. With a width of
    // 100, indents of 5 and 5 and cells 120 wide, the cells are measured again with a limit of 90.
    // The measured size also replaces a shared or configured one.
    FControlViewInfo->ResetItemSizeCache();
    FItemSize = CalculateItemSize(available);
}

bool TovRibbonGalleryGroupViewInfo::IsMinimalSpacing(bool AHorizontal) const {
    TovRibbonGalleryGroupOptions* options = FGroup->Options();
    return AHorizontal ? options->IsSpaceBetweenItemsHorizontallyMinimal()
                       : options->IsSpaceBetweenItemsVerticallyMinimal();
}

int TovRibbonGalleryGroupViewInfo::GetSpaceBetweenItems(bool AHorizontal) const {
    // The minimal setting is read from the group's options even in the ribbon, where the distance
    // itself comes from the gallery's.
    if (IsMinimalSpacing(AHorizontal)) return 0;
    const TovRibbonGalleryBaseOptions* options = FControlViewInfo->IsInRibbon()
                                                     ? static_cast<const TovRibbonGalleryBaseOptions*>(
                                                           FControlViewInfo->GalleryItem()->GalleryOptions())
                                                     : FGroup->Options();
    return std::max(0, AHorizontal ? options->SpaceBetweenItemsHorizontally()
                                   : options->SpaceBetweenItemsVertically());
}

int TovRibbonGalleryGroupViewInfo::GetColumnCount(int AWidth) const {
    const int hs = GetSpaceBetweenItems(true);
    // Guards the division below, for instance when an empty group has cells of width 0 and no
    // spacing.
    if (hs + FItemSize.cx <= 0) return 0;
    // N cells need only N - 1 gaps, so one gap is added to the width before dividing. Width 100,
    // indents 2 and 2, cells of 30 and a gap of 3 give 99 / 33 = 3 columns, which fill the
    // remaining 96 exactly.
    const int columns =
        (AWidth + hs - FControlViewInfo->GetLeftIndent() - FControlViewInfo->GetRightIndent()) /
        (hs + FItemSize.cx);
    // Content narrower than the indents holds no column (never a negative count).
    return std::max(columns, 0);
}

int TovRibbonGalleryGroupViewInfo::GetRowCount(int AWidth) const {
    const int columns = GetColumnCount(AWidth);
    if (columns == 0) return 0;
    // Rounds up: 7 items in 3 columns give 9 / 3 = 3 rows, and no items give 0.
    return (FGroup->Items()->Count() + columns - 1) / columns;
}

int TovRibbonGalleryGroupViewInfo::GetItemCountInRow(int ARow, int AWidth) const {
    const int columns = GetColumnCount(AWidth);
    const int rows = GetRowCount(AWidth);
    if (columns == 0 || ARow < 0 || ARow >= rows) return 0;
    if (ARow < rows - 1) return columns;
    // The last row holds the remainder, where 0 means a full row: 7 items in 3 columns leave 1,
    // and 6 leave 3.
    const int rest = FGroup->Items()->Count() % columns;
    return rest == 0 ? columns : rest;
}

int TovRibbonGalleryGroupViewInfo::GetColumnLeft(int AColumn, int ALeft) const {
    return ALeft + FControlViewInfo->GetLeftIndent() + AColumn * (FItemSize.cx + GetSpaceBetweenItems(true));
}

int TovRibbonGalleryGroupViewInfo::GetRowTop(int ARow, int ATop, int AWidth) const {
    // Rows start below the header and its space. GetRowHeight includes the gap under a row, so the
    // row number alone gives the offset.
    return ATop + FHeader->GetHeight(AWidth, true) + ARow * GetRowHeight();
}

int TovRibbonGalleryGroupViewInfo::GetHeight(int AWidth) const {
    const int rows = GetRowCount(AWidth);
    int height = FHeader->GetHeight(AWidth, true) + rows * GetRowHeight();
    // The last row has no gap below it: a header of 30 and 3 rows of 20 with gaps of 4 make 30 +
    // 72 - 4 = 98.
    if (rows > 0) height -= GetSpaceBetweenItems(false);
    return height;
}

bool TovRibbonGalleryGroupViewInfo::SpansOverlap(int AStart1, int AEnd1, int AStart2, int AEnd2) {
    // Strict comparison, so spans that merely touch, such as 0 to 10 and 10 to 20, do not overlap.
    // Identical spans have no end strictly inside the other, which is why they are tested
    // separately.
    auto inside = [](int AValue, int AStart, int AEnd) { return AValue > AStart && AValue < AEnd; };
    return inside(AStart1, AStart2, AEnd2) || inside(AEnd1, AStart2, AEnd2) ||
           inside(AStart2, AStart1, AEnd1) || inside(AEnd2, AStart1, AEnd1) ||
           (AStart1 == AStart2 && AEnd1 == AEnd2) || (AStart1 == AEnd2 && AEnd1 == AStart2);
}

void TovRibbonGalleryGroupViewInfo::Calculate(int ATop, int ABottom, const TRect& AClip) {
    FBounds = TRect{AClip.left, ATop, AClip.right, ABottom};
    const int width = uiWidthOfRect(FBounds);
    // The strip leaves out the space after the header, while GetRowTop counts it, so that space
    // stays free between strip and first row.
    FHeader->Calculate(
        TRect{FBounds.left, FBounds.top, FBounds.right, FBounds.top + FHeader->GetHeight(width, false)});
    // Destroys the cells of the previous layout, so pointers obtained from FindItemViewInfo or
    // AddItemViewInfo must not be kept across this call.
    FItems.clear();
    const int columns = GetColumnCount(width);
    const int rows = GetRowCount(width);
    for (int row = 0; row < rows; ++row) {
        const int top = GetRowTop(row, ATop, width);
        if (!SpansOverlap(top, top + GetRowHeight(), AClip.top, AClip.bottom)) continue;
        for (int column = 0; column < GetItemCountInRow(row, width); ++column) {
            const int left = GetColumnLeft(column, FBounds.left);
            // Items fill the grid row by row: with 3 columns, row 2 and column 0 is item 6.
            // Skipped rows do not shift the index.
            AddItemViewInfo(row * columns + column,
                            TRect{left, top, left + FItemSize.cx, top + FItemSize.cy});
        }
    }
}

TovRibbonGalleryGroupItemViewInfo* TovRibbonGalleryGroupViewInfo::AddItemViewInfo(int AItemIndex,
                                                                                  const TRect& ABounds) {
    // FItems owns the cell, and the returned pointer stays valid as more cells are added, until
    // the list is cleared. AItemIndex is not checked here.
    FItems.push_back(
        std::make_unique<TovRibbonGalleryGroupItemViewInfo>(this, FGroup->Items()->Items(AItemIndex)));
    FItems.back()->Calculate(ABounds);
    return FItems.back().get();
}

TovRibbonGalleryGroupItemViewInfo*
TovRibbonGalleryGroupViewInfo::FindItemViewInfo(const TovRibbonGalleryGroupItem* AItem) const {
    for (const auto& cell : FItems)
        if (cell->Item() == AItem) return cell.get();
    return nullptr;
}

void TovRibbonGalleryGroupViewInfo::Paint(TuiCanvas* ACanvas) {
    FHeader->Paint(ACanvas);
    for (const auto& cell : FItems)
        cell->Paint(ACanvas);
}

void TovRibbonGalleryGroupViewInfo::PaintItemRange(int AFrom, int ATo, TovRibbonGalleryItemRange AKind,
                                                   TuiCanvas* ACanvas) {
    // Without cells there is no first or last index to clamp to, and front() would be undefined.
    if (FItems.empty()) return;
    // An end that has no cell stands for the nearest laid-out one.
    int first = FItems.front()->Item()->Index();
    int last = first;
    for (const auto& cell : FItems) {
        first = std::min(first, cell->Item()->Index());
        last = std::max(last, cell->Item()->Index());
    }
    int from = first;
    int to = last;
    // With cells 6 to 11 laid out, a range between 9 and 2 becomes 9 and 6, which the swap turns
    // into 6 to 9. An end the kind does not use keeps the outermost cell, so girAll ignores both
    // arguments.
    if (AKind == girFromItem || AKind == girBetween) from = std::clamp(AFrom, first, last);
    if (AKind == girToItem || AKind == girBetween) to = std::clamp(ATo, first, last);
    if (from > to) std::swap(from, to);
    for (const auto& cell : FItems)
        if (const int index = cell->Item()->Index(); index >= from && index <= to) cell->Paint(ACanvas);
}

TovRibbonGalleryGroupViewInfo* GetGalleryGroupViewInfo(TovRibbonGalleryGroups* AGroups,
                                                       IovRibbonGalleryControlViewInfo* AControlViewInfo,
                                                       int AGroupIndex, bool& ACreated) {
    // Cleared first, so the caller has nothing to free when null or the laid-out view info is
    // returned.
    ACreated = false;
    if (AGroupIndex < 0 || AGroupIndex >= AGroups->Count() ||
        !AGroups->GalleryItem()->IsGroupVisible(AGroupIndex, false))
        return nullptr;
    TovRibbonGalleryGroup* group = AGroups->Items(AGroupIndex);
    if (TovRibbonGalleryGroupViewInfo* laidOut = AControlViewInfo->FindGroupViewInfo(group)) return laidOut;
    ACreated = true;
    // The new view info has its cell size but no bounds or cells until Calculate runs, so it can
    // answer grid questions at a given width right away.
    return new TovRibbonGalleryGroupViewInfo(AControlViewInfo, group);
}
