/*
 * Keeps the state that the gallery's views share: laid-out groups, cell sizes, and the hot and
 * pressed items. Derived views can fill the group list through AddGroup; painting, hit tests and
 * cell lookups then read that list, so a group that is not laid out can be neither hit nor
 * repainted. Questions about the whole gallery, such as item counts or the next shown group, go by
 * gallery index instead and need no layout. A new hot or pressed item is stored first and then
 * turned into invalidated rectangles cut to the content area.
 */
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"

#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/painting/BarSkinnedPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryController.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

TovRibbonGalleryControlViewInfo::TovRibbonGalleryControlViewInfo(TovRibbonGalleryControl* AControl)
    : TovBarItemControlViewInfo(AControl), FGalleryControl(AControl) {
    // GalleryItem() reads FGalleryControl, which the initializer list has set by now. A control
    // without a gallery item starts with an empty cache.
    ResetItemSizeCache();
}

TovRibbonGalleryControlViewInfo::~TovRibbonGalleryControlViewInfo() = default;

TovCustomRibbonGalleryItem* TovRibbonGalleryControlViewInfo::GalleryItem() const {
    return FGalleryControl->GalleryItem();
}

int TovRibbonGalleryControlViewInfo::GetLeftIndent() const {
    // One less than the spacing but never negative: a spacing of 4 gives 3 here and 4 on the
    // right, while 0 and 1 both give 0.
    return std::max(1, GalleryItem()->GalleryOptions()->SpaceBetweenItemsAndBorder()) - 1;
}

int TovRibbonGalleryControlViewInfo::GetRightIndent() const {
    return GalleryItem()->GalleryOptions()->SpaceBetweenItemsAndBorder();
}

TFont* TovRibbonGalleryControlViewInfo::GetFont() const {
    TCustomovBarControl* bar = FGalleryControl->ParentBar();
    return bar != nullptr ? bar->GetFont() : nullptr;
}

TovBarPainter* TovRibbonGalleryControlViewInfo::GetPainter() const {
    return FGalleryControl->GetPainter();
}

TSize TovRibbonGalleryControlViewInfo::CachedItemSize(int AGroupIndex) const {
    // An index outside the cache reads as 0 by 0, the same as a slot that was reset and not filled
    // since.
    if (AGroupIndex < 0 || AGroupIndex >= static_cast<int>(FItemSizeCache.size())) return TSize{0, 0};
    return FItemSizeCache[static_cast<std::size_t>(AGroupIndex)];
}

void TovRibbonGalleryControlViewInfo::SetCachedItemSize(int AGroupIndex, const TSize& ASize) {
    if (AGroupIndex < 0) return;
    // A group added after the last reset gets its slot on demand; slots skipped on the way hold 0
    // by 0.
    if (AGroupIndex >= static_cast<int>(FItemSizeCache.size()))
        FItemSizeCache.resize(static_cast<std::size_t>(AGroupIndex) + 1, TSize{0, 0});
    FItemSizeCache[static_cast<std::size_t>(AGroupIndex)] = ASize;
}

void TovRibbonGalleryControlViewInfo::ResetItemSizeCache() {
    TovCustomRibbonGalleryItem* item = GalleryItem();
    const int count = item != nullptr ? item->GalleryGroups()->Count() : 0;
    // One slot per group, hidden ones included, because the cache is indexed by gallery position.
    FItemSizeCache.assign(static_cast<std::size_t>(count), TSize{0, 0});
}

TovRibbonGalleryGroupViewInfo*
TovRibbonGalleryControlViewInfo::FindGroupViewInfo(const TovRibbonGalleryGroup* AGroup) const {
    // Null means the group is not part of the current layout, not that the gallery lacks it.
    for (const auto& group : FGroups)
        if (group->Group() == AGroup) return group.get();
    return nullptr;
}

int TovRibbonGalleryControlViewInfo::PaintBottom() const {
    return GetBounds().bottom - GetMargins().bottom;
}

TRect TovRibbonGalleryControlViewInfo::GetBounds() const {
    return FGalleryControl->GetBoundsRect();
}

TSize TovRibbonGalleryControlViewInfo::GetItemSize() {
    // A stored shared size wins here, so CalculateSharedItemSize has to zero it before it asks for
    // a new measurement.
    if (FSharedItemSize.cx > 0 && FSharedItemSize.cy > 0) return FSharedItemSize;
    // Measured on fresh group views: laid-out ones keep the cell size they were made with.
    TSize result{0, 0};
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    for (int i = 0; i < groups->Count(); ++i) {
        if (!IsGroupShown(i)) continue;
        TovRibbonGalleryGroupViewInfo group(this, groups->Items(i));
        // Width and height are maximised separately, so the result may match no real cell: 40 by
        // 20 and 30 by 50 give 40 by 50.
        result.cx = std::max(result.cx, group.ItemSize().cx);
        result.cy = std::max(result.cy, group.ItemSize().cy);
    }
    return result;
}

int TovRibbonGalleryControlViewInfo::GetPartState() const {
    return TovBarSkinnedPainter::GetItemPartState(FGalleryControl->DrawParams(), 0);
}

IovSkin* TovRibbonGalleryControlViewInfo::GetSkin() const {
    // A null painter casts to null as well, so a control without one ends up with a null skin.
    auto* painter = dynamic_cast<TovBarSkinnedPainter*>(GetPainter());
    return painter != nullptr ? painter->GetSkin() : nullptr;
}

void TovRibbonGalleryControlViewInfo::ClearGroups() {
    // Destroys the group view infos; pointers obtained from Groups or FindGroupViewInfo are dead
    // after this.
    FGroups.clear();
}

void TovRibbonGalleryControlViewInfo::AddGroup(std::unique_ptr<TovRibbonGalleryGroupViewInfo> AGroup) {
    FGroups.push_back(std::move(AGroup));
}

void TovRibbonGalleryControlViewInfo::CalculateSharedItemSize() {
    // Zeroing forces GetItemSize to measure again, and 0 by 0 is also the answer that stays when
    // no common size is wanted.
    FSharedItemSize = TSize{0, 0};
    if (GalleryItem()->GalleryInMenuOptions()->EqualItemSizeInAllGroups() ||
        FGalleryControl->IsOnToolbarBar())
        FSharedItemSize = GetItemSize();
}

void TovRibbonGalleryControlViewInfo::CalculateLayout(int AOffset, int AScrollCode) {
    // The base step only refreshes the shared cell size; both arguments are left to overrides.
    CalculateSharedItemSize();
}

void TovRibbonGalleryControlViewInfo::Paint(TuiCanvas* ACanvas) {
    DrawBackground(ACanvas, GetBounds());
    ACanvas->SaveState();
    // Set after the background, which covers the margins too. Cells that reach past the content
    // area are cut off here, and restoring the state lifts the clip.
    ACanvas->IntersectClipRect(GetContentRect());
    for (const auto& group : FGroups)
        group->Paint(ACanvas);
    ACanvas->RestoreState();
}

// ---- Geometry and hit tests

TRect TovRibbonGalleryControlViewInfo::GetContentRect() const {
    TRect margins = GetMargins();
    if (FGalleryControl->IsScrollBarShown()) margins.right += GetScrollBarWidth();
    return uiShrinkRectByMargins(GetBounds(), margins);
}

TRect TovRibbonGalleryControlViewInfo::GetScrollBarRect() const {
    const TRect bounds = GetBounds();
    const TRect content = GetContentRect();
    // With the scroll bar hidden the strip has no width and sits on the right edge.
    const int width = FGalleryControl->IsScrollBarShown() ? GetScrollBarWidth() : 0;
    return TRect{bounds.right - width, content.top, bounds.right, content.bottom};
}

TovRibbonGalleryGroupItem* TovRibbonGalleryControlViewInfo::GetGroupItemAtPos(int X, int Y) const {
    const TPoint p{X, Y};
    // A partly scrolled cell can extend beyond the content area; this test keeps its hidden part
    // from being hit.
    if (!uiIsPointInRect(GetContentRect(), p)) return nullptr;
    for (const auto& group : FGroups) {
        if (!uiIsPointInRect(group->Bounds(), p)) continue;
        for (int i = 0; i < group->ItemViewInfoCount(); ++i)
            if (uiIsPointInRect(group->ItemViewInfos(i)->Bounds(), p)) return group->ItemViewInfos(i)->Item();
    }
    return nullptr;
}

TovRibbonGalleryGroupItemViewInfo*
TovRibbonGalleryControlViewInfo::GetGroupItemViewInfo(const TovRibbonGalleryGroupItem* AItem) const {
    if (AItem == nullptr) return nullptr;
    for (const auto& group : FGroups)
        if (group->Group() == AItem->GetGroup()) return group->FindItemViewInfo(AItem);
    return nullptr;
}

bool TovRibbonGalleryControlViewInfo::IsGroupShown(int AIndex) const {
    return GalleryItem()->IsGroupVisible(AIndex, false);
}

int TovRibbonGalleryControlViewInfo::GroupItemCount(int AIndex) const {
    return GalleryItem()->GalleryGroups()->Items(AIndex)->Items()->Count();
}

int TovRibbonGalleryControlViewInfo::ShownGroupCount() const {
    int count = 0;
    for (int i = 0; i < GalleryItem()->GalleryGroups()->Count(); ++i)
        if (IsGroupShown(i)) ++count;
    return count;
}

int TovRibbonGalleryControlViewInfo::GetGroupsHeight(int ACount, int AWidth) {
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    // The gap follows each counted group, the last one too: heights 50 and 70 with a gap of 4 give
    // 128. Without a positive width there is no gap.
    const int space = AWidth > 0 ? GalleryItem()->GalleryOptions()->SpaceBetweenGroups() : 0;
    int height = 0;
    for (int i = 0; i < std::min(ACount, groups->Count()); ++i) {
        bool created = false;
        TovRibbonGalleryGroupViewInfo* group = GetGalleryGroupViewInfo(groups, this, i, created);
        if (group == nullptr) continue;
        height += group->GetHeight(AWidth) + space;
        // A view info made just for this measurement belongs to the caller; one taken from the
        // layout stays owned by FGroups.
        if (created) delete group;
    }
    return height;
}

int TovRibbonGalleryControlViewInfo::GetItemCountUpToGroup(int AIndex) const {
    int count = 0;
    // AIndex itself is included; -1 gives 0, and an index past the end counts all shown groups.
    for (int i = 0; i <= AIndex && i < GalleryItem()->GalleryGroups()->Count(); ++i)
        if (IsGroupShown(i)) count += GroupItemCount(i);
    return count;
}

int TovRibbonGalleryControlViewInfo::FindShownGroup(int AStart, bool AForward) const {
    const int count = GalleryItem()->GalleryGroups()->Count();
    for (int i = AStart; i >= 0 && i < count; i += AForward ? 1 : -1)
        if (IsGroupShown(i)) return i;
    return -1;
}

int TovRibbonGalleryControlViewInfo::FindShownGroupWithItems(int AStart, bool AForward) const {
    const int count = GalleryItem()->GalleryGroups()->Count();
    // A start outside the list ends the loop at once with -1, so callers may pass the neighbour of
    // the first or last group unchecked, as tab navigation does.
    for (int i = AStart; i >= 0 && i < count; i += AForward ? 1 : -1)
        if (IsGroupShown(i) && GroupItemCount(i) > 0) return i;
    return -1;
}

bool TovRibbonGalleryControlViewInfo::CanScrollUp() const {
    if (FGroups.empty()) return false;
    TovRibbonGalleryGroupViewInfo* first = FGroups.front().get();
    // The layout begins at a later group than the gallery does, so there is content above whatever
    // the cell positions are.
    if (first->GroupIndex() != FindShownGroupWithItems(0, true)) return true;
    if (first->ItemViewInfoCount() == 0) return false;
    TovRibbonGalleryGroupItemViewInfo* cell = first->ItemViewInfos(0);
    return cell->Item()->Index() != 0 || !uiDoesRectEnclose(GetContentRect(), cell->Bounds());
}

bool TovRibbonGalleryControlViewInfo::CanScrollDown() const {
    if (FGroups.empty()) return false;
    TovRibbonGalleryGroupViewInfo* last = FGroups.back().get();
    const int lastGroup = FindShownGroupWithItems(GalleryItem()->GalleryGroups()->Count() - 1, false);
    if (last->GroupIndex() != lastGroup) return true;
    if (last->ItemViewInfoCount() == 0) return false;
    TovRibbonGalleryGroupItemViewInfo* cell = last->ItemViewInfos(last->ItemViewInfoCount() - 1);
    // With 12 items in the last group, scrolling down ends only when item 11 is laid out and lies
    // fully inside the content area.
    return cell->Item()->Index() != GroupItemCount(lastGroup) - 1 ||
           !uiDoesRectEnclose(GetContentRect(), cell->Bounds());
}

// ---- Hot and pressed cells

void TovRibbonGalleryControlViewInfo::InvalidateRect(const TRect& R) const {
    if (!uiIsRectEmpty(R)) FGalleryControl->InvalidateRect(R);
}

void TovRibbonGalleryControlViewInfo::RepaintGroupItem(TovRibbonGalleryGroupItem* AItem) {
    if (TovRibbonGalleryGroupItemViewInfo* cell = GetGroupItemViewInfo(AItem)) {
        TRect r;
        // Only the visible part is invalidated. A null item, or one that is not laid out, has no
        // cell and is ignored.
        if (uiIntersectRects(r, cell->Bounds(), GetContentRect())) InvalidateRect(r);
    }
}

bool TovRibbonGalleryControlViewInfo::IsPullHighlighting(TovRibbonGalleryGroupItem* AItem) const {
    return AItem != nullptr && AItem->GetGroup()->Options()->ItemPullHighlightingMode() != iphmNone;
}

void TovRibbonGalleryControlViewInfo::RepaintPullRange(TovRibbonGalleryGroupItem* AFrom,
                                                       TovRibbonGalleryGroupItem* ATo) {
    // The cells between the two ends, in gallery order, laid out in any group.
    auto order = [](TovRibbonGalleryGroupItem* AItem) {
        // Pairs compare by group index first, so item 7 of group 0 comes before item 0 of group 1.
        return std::make_pair(AItem->GetGroup()->Index(), AItem->Index());
    };
    auto from = order(AFrom);
    auto to = order(ATo);
    if (to < from) std::swap(from, to);
    TRect area{0, 0, 0, 0};
    for (const auto& group : FGroups)
        for (int i = 0; i < group->ItemViewInfoCount(); ++i) {
            TovRibbonGalleryGroupItemViewInfo* cell = group->ItemViewInfos(i);
            const auto at = order(cell->Item());
            // The range becomes one bounding rectangle. From (0,5) to (1,2), cells (0,7) and (1,0)
            // count and (1,3) does not, though the rectangle may still cover it.
            if (at >= from && at <= to)
                area = uiIsRectEmpty(area) ? cell->Bounds() : uiUniteRects(area, cell->Bounds());
        }
    TRect r;
    if (uiIntersectRects(r, area, GetContentRect())) InvalidateRect(r);
}

// The first item of a pull range: the gallery's first for start-to-finish, its last for finish-to-start.
static TovRibbonGalleryGroupItem* PullStart(TovRibbonGalleryControlViewInfo* AView,
                                            TovRibbonGalleryGroupItem* AItem) {
    const bool fromStart = AItem->GetGroup()->Options()->ItemPullHighlightingMode() == iphmStartToFinish;
    TovRibbonGalleryGroups* groups = AView->GalleryItem()->GalleryGroups();
    const int group = fromStart ? AView->FindShownGroupWithItems(0, true)
                                : AView->FindShownGroupWithItems(groups->Count() - 1, false);
    // With no shown group holding items, the range shrinks to the item itself.
    if (group < 0) return AItem;
    TovRibbonGalleryGroupItems* items = groups->Items(group)->Items();
    return items->Items(fromStart ? 0 : items->Count() - 1);
}

// Stores the item, brings it into view, repaints what changed and raises the change event last,
// when the view already answers with the new hot item. Null means no hot item, so overrides of
// MakeItemVisible receive null too.
void TovRibbonGalleryControlViewInfo::SetHotGroupItem(TovRibbonGalleryGroupItem* AItem) {
    TuiCanvas* canvas = FGalleryControl->GetCanvas();
    if (canvas != nullptr) canvas->SaveState();
    TovRibbonGalleryGroupItem* old = FHotGroupItem;
    FHotGroupItem = AItem;
    // Comes before the repaints because they read cell bounds, which scrolling may move.
    MakeItemVisible(AItem);
    const bool oldPulls = !IsInRibbon() && IsPullHighlighting(old);
    const bool newPulls = !IsInRibbon() && IsPullHighlighting(AItem);
    if (oldPulls && newPulls) {
        // Only the stretch between the two ends is repainted: going from item 3 to item 7 touches
        // cells 3 to 7.
        RepaintPullRange(old, AItem);
    } else if (oldPulls || newPulls) {
        TovRibbonGalleryGroupItem* pulling = oldPulls ? old : AItem;
        // The highlight appears or disappears as a whole, so it is repainted from its starting
        // end; the other item is a single cell at most.
        RepaintPullRange(PullStart(this, pulling), pulling);
        RepaintGroupItem(oldPulls ? AItem : old);
    } else {
        RepaintGroupItem(old);
        RepaintGroupItem(AItem);
    }
    if (canvas != nullptr) canvas->RestoreState();
    if (old != AItem) GalleryItem()->DoHotTrackedItemChanged(old, AItem);
}

void TovRibbonGalleryControlViewInfo::SetPressedGroupItem(TovRibbonGalleryGroupItem* AItem) {
    if (FPressedGroupItem == AItem) return;
    TovRibbonGalleryGroupItem* old = FPressedGroupItem;
    FPressedGroupItem = AItem;
    RepaintGroupItem(AItem != nullptr ? AItem : old);
    // FPressedGroupItem must be set by now, since the controller's SetHotItem drops a pressed item
    // that differs from the new hot one.
    if (AItem != nullptr && AItem != FHotGroupItem) FGalleryControl->Controller()->SetHotItem(AItem);
}

void TovRibbonGalleryControlViewInfo::ForgetGroupItem(TovRibbonGalleryGroupItem* AItem) {
    // Plain assignments, so no repaint or change event is raised for an item that is going away.
    if (FHotGroupItem == AItem) FHotGroupItem = nullptr;
    if (FPressedGroupItem == AItem) FPressedGroupItem = nullptr;
    // The cells of all groups go, so hit tests and lookups find nothing until groups are added
    // again.
    ClearGroups();
}
