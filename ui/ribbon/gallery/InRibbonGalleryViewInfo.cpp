/*
 * Lays out, scrolls and paints the rows of a gallery that stands in the ribbon itself. The items
 * of the shown groups run on as one grid: CalculateLayout applies a scroll code, then collects the
 * items of the visible rows from FTopVisibleRow on and places them in freshly built group view
 * infos. GetItemSize also sets FVisibleRowCount, which that row layout reads. A scroll by one row
 * paints a picture before and after, and a timer steps the slide between them while Paint draws
 * its frames. Measured widths and the gallery height are cached until ClearCache.
 */
#include "ui/ribbon/gallery/InRibbonGalleryViewInfo.h"

#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Timer.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/skin/SkinInterface.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/effects/ImageAnimationTransition.h"
#include "ui/painters/lookandfeel/PainterTypes.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"

#include <algorithm>

TovInRibbonGalleryControlViewInfo::TovInRibbonGalleryControlViewInfo(TovRibbonGalleryControl* AControl)
    : TovRibbonGalleryControlViewInfo(AControl) {
    FPendingShowItem = GalleryItem()->PendingShowItem();
    // Marked as taken at once, so that CalculateLayout does not queue the same item a second time.
    FTakenShowItem = FPendingShowItem;
    FLayoutColumnCount = GetMaxColumnCount();
}

TovInRibbonGalleryControlViewInfo::~TovInRibbonGalleryControlViewInfo() = default;

int TovInRibbonGalleryControlViewInfo::GetLeftIndent() const {
    // The border spacing plus one pixel, the same offset RowTop keeps above the first row; the
    // default spacing of 1 gives 2.
    return GalleryItem()->GalleryOptions()->SpaceBetweenItemsAndBorder() + 1;
}

TRect TovInRibbonGalleryControlViewInfo::GetBounds() const {
    return uiShrinkRectByMargins(GalleryControl()->GetBoundsRect(), GetContentMargins());
}

TRect TovInRibbonGalleryControlViewInfo::GetMargins() const {
    // One pixel of the grid lies under the scroll bar's edge.
    return GalleryControl()->IsScrollBarShown() ? TRect{0, 0, -1, 0} : TRect{0, 0, 0, 0};
}

void TovInRibbonGalleryControlViewInfo::Calculate() {
    // The item layout's bounds stay as the group layout set them; the grid's own bounds follow the control.
}

int TovInRibbonGalleryControlViewInfo::GetGalleryHeight() {
    // A negative value means not measured yet; 0 is a valid cached height.
    if (FGalleryHeight >= 0) return FGalleryHeight;
    const TRect margins = GetContentMargins();
    auto* ribbonPainter = dynamic_cast<IovRibbonBarPainter*>(GetPainter());
    TCustomovBarControl* bar = GalleryControl()->ParentBar();
    // On a ribbon the height comes from three group rows, not from the control's present bounds: a
    // row height of 22 and vertical margins of 4 give 62. Without a ribbon painter or a bar the
    // control's own height is used.
    int rows = 0;
    if (ribbonPainter != nullptr && bar != nullptr)
        rows = 3 * ribbonPainter->GetGroupRowHeight(TovBarPainter::GetSmallImageSize(), bar->GetFont());
    else
        rows = uiHeightOfRect(GalleryControl()->GetBoundsRect());
    FGalleryHeight = std::max(0, rows - uiVertMarginsSum(margins));
    return FGalleryHeight;
}

int TovInRibbonGalleryControlViewInfo::GetScrollBarWidth() const {
    // The method is const, but GetGalleryHeight fills its cache on the first call, hence the cast.
    auto* self = const_cast<TovInRibbonGalleryControlViewInfo*>(this);
    int width = (self->GetGalleryHeight() - uiVertMarginsSum(GetMargins())) / 4;
    ovAdjustToTouchableSize(width);
    return width;
}

int TovInRibbonGalleryControlViewInfo::GetItemWidth(int AHeight) {
    const TSize configured = GalleryItem()->GalleryInRibbonOptions()->ItemSize()->Value();
    // A configured size counts only when both sides are set, and just its width is used here;
    // GetItemSize fits the height to the rows.
    if (configured.cx > 0 && configured.cy > 0) return configured.cx;
    int width = 0;
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    for (int i = 0; i < groups->Count(); ++i) {
        // Tells whether the view info was made for this measurement alone; such a one belongs to
        // this method and is deleted after use.
        bool created = false;
        TovRibbonGalleryGroupViewInfo* group = GetGalleryGroupViewInfo(groups, this, i, created);
        if (group == nullptr) continue;
        width = std::max(width, group->CalculateMaxItemSize(0, AHeight).cx);
        if (created) delete group;
    }
    return width;
}

TSize TovInRibbonGalleryControlViewInfo::GetItemSize() {
    // On this early return FVisibleRowCount keeps the value of the last full computation.
    if (FSharedItemSize.cx > 0 && FSharedItemSize.cy > 0) return FSharedItemSize;
    TSize size = TovRibbonGalleryControlViewInfo::GetItemSize();
    TovCustomRibbonGalleryOptions* options = GalleryItem()->GalleryOptions();
    int a = uiHeightOfRect(GetContentRect());
    // While the content rectangle has no height yet, the height the gallery will have in the
    // ribbon stands in for it.
    if (a <= 0) a = GetGalleryHeight();
    const int vs = options->IsSpaceBetweenItemsVerticallyMinimal()
                       ? 0
                       : std::max(0, options->SpaceBetweenItemsVertically());
    // The border spacing and one pixel, at the top and at the bottom: a spacing of 1 gives 4.
    const int e = 2 * options->SpaceBetweenItemsAndBorder() + 2;
    int rows = 1;
    // First the rows that fit are counted, then the cells are stretched to fill the height. With a
    // = 62, e = 4, vs = 2 and a cell height of 18, 58 / 20 gives 2 rows, and each cell becomes (62
    // - 2 - 4) / 2 = 28 high. At least one row remains.
    if (a > 0 && vs + size.cy > 0) rows = std::max(1, (a - e) / (vs + size.cy));
    // A wide border spacing leaves no room: the cells shrink to nothing, never below.
    size.cy = std::max(0, (a - vs * (rows - 1) - e) / rows);
    // The width is measured for the fitted height, so this has to follow the row computation.
    size.cx = GetItemWidth(size.cy);
    FVisibleRowCount = rows;
    return size;
}

int TovInRibbonGalleryControlViewInfo::GetWidthForColumnCount(int ACount, bool& AEmpty) {
    const TSize cell = GetItemSize();
    AEmpty = cell.cx == 0;
    TovCustomRibbonGalleryOptions* options = GalleryItem()->GalleryOptions();
    const int hs = options->IsSpaceBetweenItemsHorizontallyMinimal()
                       ? 0
                       : std::max(0, options->SpaceBetweenItemsHorizontally());
    const TRect margins = GetContentMargins();
    // Gaps lie between columns only: 5 columns of 40 with a gap of 2 and side margins of 3 each
    // take 200 + 8 + 6 = 214.
    return ACount * cell.cx + std::max(0, ACount - 1) * hs + margins.left + margins.right;
}

TSize TovInRibbonGalleryControlViewInfo::GetSize() {
    const TRect r = GalleryControl()->GetBoundsRect();
    return TSize{uiWidthOfRect(r), uiHeightOfRect(r)};
}

int TovInRibbonGalleryControlViewInfo::GetGridColumnCount() {
    // The first shown group sets the column count for the whole grid, since the groups share their
    // rows. The result is 0 when no group is shown, and callers must test for that before dividing
    // by it.
    const int first = FindShownGroup(0, true);
    if (first < 0) return 0;
    bool created = false;
    TovRibbonGalleryGroupViewInfo* group =
        GetGalleryGroupViewInfo(GalleryItem()->GalleryGroups(), this, first, created);
    if (group == nullptr) return 0;
    const int columns = group->GetColumnCount(uiWidthOfRect(GetContentRect()));
    if (created) delete group;
    return columns;
}

int TovInRibbonGalleryControlViewInfo::GetRowCount() {
    const int columns = GetGridColumnCount();
    if (columns <= 0) return 0;
    const int lastGroup = FindShownGroupWithItems(GalleryItem()->GalleryGroups()->Count() - 1, false);
    const int items = lastGroup < 0 ? 0 : GetItemCountUpToGroup(lastGroup);
    // Rounds up, so a part-filled last row counts: 12 items in 5 columns make 3 rows.
    return (items + columns - 1) / columns;
}

std::vector<TovInRibbonGalleryControlViewInfo::TPlacedItem>
TovInRibbonGalleryControlViewInfo::CollectItems(int ATop, int ACount) {
    std::vector<TPlacedItem> result;
    const int columns = GetGridColumnCount();
    if (columns <= 0 || ACount <= 0) return result;
    // Rows are turned into a count of items to pass over. With 5 columns, ATop 1 and ACount 2, 5
    // items are skipped and 10 wanted; groups of 3, 4 and 20 items then give nothing, items 2 and
    // 3, and items 0 to 7.
    int skip = ATop * columns;
    const int wanted = ACount * columns;
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    for (int g = 0; g < groups->Count() && static_cast<int>(result.size()) < wanted; ++g) {
        if (!IsGroupShown(g)) continue;
        const int count = GroupItemCount(g);
        if (skip >= count) {
            skip -= count;
            continue;
        }
        for (int i = skip; i < count && static_cast<int>(result.size()) < wanted; ++i)
            result.push_back(TPlacedItem{g, i});
        // Only the first group that contributes can start in its middle; the later ones start at
        // their first item.
        skip = 0;
    }
    return result;
}

void TovInRibbonGalleryControlViewInfo::LayoutItems(const std::vector<TPlacedItem>& AItems, int ATop) {
    ClearGroups();
    const TRect content = GetContentRect();
    const int columns = GetGridColumnCount();
    if (columns <= 0) return;
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    TovRibbonGalleryGroupViewInfo* current = nullptr;
    int top = ATop;
    for (std::size_t k = 0; k < AItems.size(); ++k) {
        const TPlacedItem& placed = AItems[k];
        // The items come in group order, so a change of index starts a new view info and no group
        // gets two.
        if (current == nullptr || current->GroupIndex() != placed.Group) {
            auto group = std::make_unique<TovRibbonGalleryGroupViewInfo>(this, groups->Items(placed.Group));
            group->Calculate(content.top, content.bottom, content);
            // Calculate is needed for the group's cell size and columns; item view infos it may
            // have made are dropped, because the shared grid places the items itself.
            group->ClearItemViewInfos();
            current = group.get();
            AddGroup(std::move(group));
        }
        // Counted over all items, not per group, so a group may begin in mid-row: with 5 columns
        // and 3 items before it, its first item stands in column 3.
        const int column = static_cast<int>(k) % columns;
        const int left = current->GetColumnLeft(column, content.left);
        const TSize size = current->ItemSize();
        current->AddItemViewInfo(placed.Item, TRect{left, top, left + size.cx, top + size.cy});
        if (column == columns - 1) top += current->GetRowHeight();
    }
}

int TovInRibbonGalleryControlViewInfo::RowTop() const {
    return GetContentRect().top + GalleryItem()->GalleryOptions()->SpaceBetweenItemsAndBorder() + 1;
}

void TovInRibbonGalleryControlViewInfo::LayoutVisibleRows() {
    // Items may have gone or columns been added since the last layout, so the top row is held to
    // the last existing one, or to 0 when there are no rows.
    FTopVisibleRow = std::min(FTopVisibleRow, std::max(GetRowCount() - 1, 0));
    LayoutItems(CollectItems(FTopVisibleRow, FVisibleRowCount), RowTop());
}

void TovInRibbonGalleryControlViewInfo::Scroll(bool ADown) {
    if (GetGridColumnCount() < 1 || ShownGroupCount() < 1) return;
    if (ADown ? !CanScrollDown() : !CanScrollUp()) return;
    const int oldTop = FTopVisibleRow;
    const int newTop = ADown ? std::min(FTopVisibleRow + 1, std::max(GetRowCount() - 1, 0))
                             : std::max(FTopVisibleRow - 1, 0);
    if (newTop == oldTop) return;
    TCustomovBarControl* bar = GalleryControl()->ParentBar();
    const bool slide = bar != nullptr && bar->Handle() != nullptr && !uiIsRectEmpty(RowsRect());
    // Painted before the top row changes, while the group view infos still hold the old rows.
    std::unique_ptr<TBitmap> start(slide ? PaintRowsPicture() : nullptr);
    FTopVisibleRow = newTop;
    // Without a window or any room for rows there is no slide; the new top row is stored and
    // CalculateLayout lays it out.
    if (!slide) return;
    // The second picture is painted from the group view infos, so they must hold the new rows
    // first.
    LayoutVisibleRows();
    StartSlide(start.release(), PaintRowsPicture(), ADown);
}

TRect TovInRibbonGalleryControlViewInfo::RowsRect() const {
    const TRect content = GetContentRect();
    return TRect{content.left, RowTop(), content.right, content.bottom};
}

TBitmap* TovInRibbonGalleryControlViewInfo::PaintRowsPicture() {
    const TRect rows = RowsRect();
    auto* picture = new TBitmap;
    picture->SetPixelFormat(pf32bit);
    picture->SetSize(uiWidthOfRect(rows), uiHeightOfRect(rows));
    TuiCanvas canvas(picture->Canvas());
    HDC dc = canvas.Handle();
    // The rows land at the picture's top; the background behind them as on screen.
    ::SetWindowOrgEx(dc, rows.left, rows.top, nullptr);
    DrawBackground(&canvas, GetContentRect());
    for (int i = 0; i < GroupCount(); ++i)
        Groups(i)->Paint(&canvas);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    return picture;
}

void TovInRibbonGalleryControlViewInfo::StartSlide(TBitmap* AStart, TBitmap* AFinish, bool ADown) {
    // A scroll during a slide drops the running one; the new slide starts from the settled rows,
    // not from the frame last shown.
    FTransition.reset();
    // At least 1, because 350 is divided by it below; 3 visible rows give 116.
    const int rows = std::max(1, FVisibleRowCount);
    const int rowHeight = FSharedItemSize.cy +
                          (GalleryItem()->GalleryOptions()->IsSpaceBetweenItemsVerticallyMinimal()
                               ? 0
                               : std::max(0, GalleryItem()->GalleryOptions()->SpaceBetweenItemsVertically()));
    // Downward the rows move up (code 1), upward down (code 3), by one row.
    FTransition = std::make_unique<TovImageAnimationTransition>(AStart, AFinish, 350 / rows, ADown ? 1 : 3, 0,
                                                                std::max(1, rowHeight), true);
    // FTransition owns the object. If it freed itself at the end, SlideTimer would ask a deleted
    // object whether it has finished, and the pointer would delete it again.
    FTransition->FreeWhenFinished = false;
    FTransition->ResetTimes();
    FTransition->Step();
    if (!FSlideTimer) {
        FSlideTimer = std::make_unique<TTimer>(nullptr);
        FSlideTimer->SetInterval(10);
        FSlideTimer->OnTimer = TNotifyEvent(this, &TovInRibbonGalleryControlViewInfo::SlideTimer);
    }
    FSlideTimer->SetEnabled(true);
}

void TovInRibbonGalleryControlViewInfo::SlideTimer(TObject* ASender) {
    if (FTransition) FTransition->Step();
    if (!FTransition || FTransition->Finished()) {
        // Dropped before the repaint is asked for, so the last tick brings back the normal
        // painting of the laid-out rows.
        FTransition.reset();
        FSlideTimer->SetEnabled(false);
    }
    GalleryControl()->InvalidateRect(GetContentRect());
}

void TovInRibbonGalleryControlViewInfo::CalculateLayout(int AOffset, int AScrollCode) {
    TovRibbonGalleryControlViewInfo::CalculateLayout(AOffset, AScrollCode);
    if (ShownGroupCount() < 1) {
        ClearGroups();
        return;
    }
    // Code 0 scrolls up and 1 down, by one row; with another code the rows are only laid out
    // again.
    if (AScrollCode == 0 || AScrollCode == 1) {
        // Only laid-out rows tell whether there is anything further to scroll to.
        if (GroupCount() == 0) LayoutVisibleRows();
        Scroll(AScrollCode == 1);
    }
    // Needed after a scroll as well, since Scroll may return early or change only the top row.
    LayoutVisibleRows();
    // An item selected since (by code or in another link) is shown once.
    if (TovRibbonGalleryGroupItem* pending = GalleryItem()->PendingShowItem(); pending != FTakenShowItem) {
        // Null is remembered too, so an item that is pending again after a spell without one
        // counts as new.
        FTakenShowItem = pending;
        if (pending != nullptr) FPendingShowItem = pending;
    }
    if (FPendingShowItem != nullptr) {
        TovRibbonGalleryGroupItem* item = FPendingShowItem;
        // Cleared before the call, because ShowGroupItem puts the item back when it cannot show it
        // yet.
        FPendingShowItem = nullptr;
        ShowGroupItem(item);
    }
}

void TovInRibbonGalleryControlViewInfo::ShowGroupItem(TovRibbonGalleryGroupItem* AItem) {
    // With no rows to scroll, the item waits in FPendingShowItem for a later CalculateLayout.
    if (AItem == nullptr || IsCollapsed() || FVisibleRowCount < 1 || GroupCount() == 0) {
        FPendingShowItem = AItem;
        return;
    }
    const int columns = GetGridColumnCount();
    if (columns <= 0) return;
    const int group = AItem->GetGroup()->Index();
    const int row = (GetItemCountUpToGroup(group - 1) + AItem->Index()) / columns;
    // Puts the item's row at the bottom of the visible ones, even if it was in view already. The
    // fifth item of a group with 10 items before it has row (10 + 4) / 5 = 2; with 2 visible rows
    // the top row becomes 1.
    FTopVisibleRow = std::max(0, row - FVisibleRowCount + 1);
    LayoutVisibleRows();
    GalleryControl()->Repaint();
}

void TovInRibbonGalleryControlViewInfo::DrawBackground(TuiCanvas* ACanvas, const TRect& R) {
    if (FDrawingIntoAnimation) return;
    ACanvas->SaveState();
    ACanvas->IntersectClipRect(R);
    // The skin part is stretched over the whole content rectangle and merely clipped to R, so a
    // partial repaint matches what stands around it.
    if (IovSkin* skin = GetSkin())
        skin->DrawBackground(ACanvas->Handle(), GetContentRect(), ovSkinPartInRibbonGalleryBackground,
                             GetPartState());
    ACanvas->RestoreState();
}

void TovInRibbonGalleryControlViewInfo::Paint(TuiCanvas* ACanvas) {
    if (!FTransition) {
        TovRibbonGalleryControlViewInfo::Paint(ACanvas);
        return;
    }
    // Mid-slide: the frame of the two pictures over the rows.
    DrawBackground(ACanvas, GetBounds());
    ACanvas->SaveState();
    ACanvas->IntersectClipRect(GetContentRect());
    FTransition->DrawFrame(ACanvas, RowsRect());
    ACanvas->RestoreState();
}

void TovInRibbonGalleryControlViewInfo::ClearCache() {
    // The three are cleared together because they build on each other: column widths on the cell
    // size, and the cell size on the gallery height.
    ResetItemSizeCache();
    FWidthCache.clear();
    FGalleryHeight = -1;
}

// ---- The group layout's column interface

bool TovInRibbonGalleryControlViewInfo::IsCollapsed() {
    // Either the group layout or the user's option is enough to collapse the gallery.
    return FLayoutCollapsed || GalleryItem()->GalleryInRibbonOptions()->Collapsed();
}

int TovInRibbonGalleryControlViewInfo::GetColumnLayoutWidth(TovBarItemViewLevel ALevel) {
    // The view level plays no part; the width follows from the current column count alone.
    return GetWidthForColumnCount(GetColumnCount());
}

bool TovInRibbonGalleryControlViewInfo::CanCollapse() {
    return GalleryItem()->GalleryInRibbonOptions()->CanCollapse();
}

int TovInRibbonGalleryControlViewInfo::GetColumnCount() {
    return FLayoutColumnCount;
}

int TovInRibbonGalleryControlViewInfo::GetMinColumnCount() {
    return GalleryItem()->GalleryInRibbonOptions()->MinColumnCount();
}

int TovInRibbonGalleryControlViewInfo::GetMaxColumnCount() {
    return GalleryItem()->GalleryOptions()->ColumnCount();
}

int TovInRibbonGalleryControlViewInfo::GetWidthForColumnCount(int AColumnCount) {
    if (AColumnCount < 0) return 0;
    // The cache is indexed by column count and grows on demand; entries in between stay invalid
    // until they are asked for.
    if (AColumnCount >= static_cast<int>(FWidthCache.size()))
        FWidthCache.resize(static_cast<std::size_t>(AColumnCount) + 1);
    TWidthEntry& entry = FWidthCache[static_cast<std::size_t>(AColumnCount)];
    if (!entry.Valid) {
        // The column count is lent to the measurement, so that GetColumnCount answers AColumnCount
        // meanwhile, and put back after it; trying out a width does not change the layout in
        // force.
        const int previous = FLayoutColumnCount;
        FLayoutColumnCount = AColumnCount;
        entry.Width = GalleryControl()->GetNaturalWidth();
        FLayoutColumnCount = previous;
        entry.Valid = true;
    }
    return entry.Width;
}
