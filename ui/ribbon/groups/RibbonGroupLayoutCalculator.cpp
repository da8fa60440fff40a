/*
 * Arranges a group's items into columns from left to right and then gives up width one step at a
 * time. InitializeLayout sets the starting forms, CalculateLayout turns the current forms into
 * bounds, rows and separators, and each reduction changes a form or a gallery and calls
 * CalculateLayout again. The public operations rebind the group and its items first, while column
 * numbers, separator indexes, reduction runs and the one-row cursor stay in fields between calls.
 * PrepareReduction must therefore follow a layout and precede stages 2 to 4 of ReduceItems, which
 * read what it and the last CalculateLayout left behind.
 */
#include "ui/ribbon/groups/RibbonGroupLayoutCalculator.h"

#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/ScreenMetrics.h"

#include <algorithm>

namespace {

// The gallery behind an item, when it has one (collapsed or not, by AOnlyOpen).
IovBarColumnLayoutViewInfo* GalleryOf(IovBarItemControlViewInfo* AItem, bool AOnlyOpen) {
    IovBarColumnLayoutViewInfo* gallery = nullptr;
    if (!AItem->SupportsColumnLayout(AOnlyOpen, gallery)) return nullptr;
    return gallery;
}

bool IsLargeLevel(TovBarItemViewLevel ALevel) {
    return ALevel == ivlLargeIconWithText || ALevel == ivlLargeControlOnly;
}

// An open gallery counts whatever its levels are, so collapsing one can change the answer.
// Otherwise the item must allow nothing beyond the two large levels; an empty set also passes.
bool ItemIsAlwaysLarge(IovBarItemControlViewInfo* AItem) {
    if (GalleryOf(AItem, true) != nullptr) return true;
    TovBarItemViewLevels others = AItem->GetAllowedViewLevels();
    others.Exclude(ivlLargeIconWithText);
    others.Exclude(ivlLargeControlOnly);
    return others.empty();
}

// A button-group position that always-large items never take part in.
TovBarButtonGroupPosition EffectiveGroupPosition(IovBarItemControlViewInfo* AItem) {
    return ItemIsAlwaysLarge(AItem) ? bgpNone : AItem->GetPositionInButtonGroup();
}

// The right end of a button group, the side on which a following neighbour needs the gap.
bool IsGroupEdge(TovBarButtonGroupPlace APlace) {
    return APlace == bgpLast || APlace == bgpSingle;
}

bool IsGroupStart(TovBarButtonGroupPlace APlace) {
    return APlace == bgpFirst || APlace == bgpSingle;
}

// True for a member that has another member of its group to its left, which must never be torn
// from it by a row or column break.
bool IsGroupInside(TovBarButtonGroupPlace APlace) {
    return APlace == bgpInner || APlace == bgpLast;
}

// How many slots stay free in the final column when ACount small items fill columns ARows high.
int EmptyRowPlaces(int ACount, int ARows) {
    // With 3 rows, 4 items leave (3 - 1) % 3 = 2 slots free. The outer remainder turns the 3 that
    // a full column would give into 0.
    return (ARows - ACount % ARows) % ARows;
}

} // namespace

// Works strictly forward, because a member looks at the place just stored on the item before it.
// Start, member, member becomes first, inner, last. A separator cuts the group: the item before it
// becomes last or single, and the member carrying it gets bgpNoGroup, as do the members following
// it until a new start.
void ovCalculateRealPositionsInButtonGroups(const std::vector<IovBarItemControlViewInfo*>& AItems) {
    const int count = static_cast<int>(AItems.size());
    auto nextIsMember = [&](int AIndex) {
        return AIndex + 1 < count && EffectiveGroupPosition(AItems[AIndex + 1]) == bgpMember &&
               !AItems[AIndex + 1]->HasSeparator();
    };
    for (int i = 0; i < count; ++i) {
        IovBarItemControlViewInfo* item = AItems[i];
        TovBarButtonGroupPlace place = bgpNoGroup;
        switch (EffectiveGroupPosition(item)) {
        case bgpStart:
            place = nextIsMember(i) ? bgpFirst : bgpSingle;
            break;
        case bgpMember:
            // A member joins only a group that is still open on its left; one with no start before
            // it is treated as an ordinary item.
            if (!item->HasSeparator() && i > 0) {
                const TovBarButtonGroupPlace previous = AItems[i - 1]->GetRealPositionInButtonGroup();
                if (previous == bgpFirst || previous == bgpInner)
                    place = nextIsMember(i) ? bgpInner : bgpLast;
            }
            break;
        default:
            break;
        }
        item->SetRealPositionInButtonGroup(place);
    }
}

TovRibbonGroupLayoutCalculator::TovRibbonGroupLayoutCalculator(int ARowHeight, int ARowCount)
    : FRowHeight(ARowHeight), FRowCount(ARowCount) {}

TovRibbonGroupLayoutCalculator::~TovRibbonGroupLayoutCalculator() = default;

// Refreshes the raw item pointers and FGroup, which the private helpers use without taking a group
// parameter. It leaves FItemColumns and the reduction state alone, so these match the items only
// while the group's item list stays the same.
void TovRibbonGroupLayoutCalculator::Bind(IovRibbonGroupViewInfo* AGroup) {
    FGroup = AGroup;
    FItems.clear();
    const int count = AGroup->GetItemCount();
    FItems.reserve(count);
    for (int i = 0; i < count; ++i)
        FItems.push_back(AGroup->GetItem(i));
}

// ---- Item predicates

int TovRibbonGroupLayoutCalculator::CurrentItemWidth(int AIndex) const {
    IovBarItemControlViewInfo* item = FItems[AIndex];
    return item->GetWidth(item->GetViewLevel());
}

// An open gallery takes the full height even if its view level is a small one.
bool TovRibbonGroupLayoutCalculator::IsLarge(int AIndex) const {
    IovBarItemControlViewInfo* item = FItems[AIndex];
    return GalleryOf(item, true) != nullptr || IsLargeLevel(item->GetViewLevel());
}

bool TovRibbonGroupLayoutCalculator::IsAlwaysLarge(int AIndex) const {
    return ItemIsAlwaysLarge(FItems[AIndex]);
}

// A separator always breaks the column, but a request for a new column is ignored on an inner or
// last group member, since obeying it would split the button group.
bool TovRibbonGroupLayoutCalculator::StartsNewColumn(int AIndex) const {
    IovBarItemControlViewInfo* item = FItems[AIndex];
    if (item->HasSeparator()) return true;
    const TovBarButtonGroupPlace place = item->GetRealPositionInButtonGroup();
    return item->GetPosition() == ipBeginsNewColumn && (place == bgpNoGroup || IsGroupStart(place));
}

// Tells whether changing this item's width would affect a row it shares. It looks left through the
// group place or ipContinuesRow, and with AWithFollowing also right, where a following item that
// starts a new column does not count.
bool TovRibbonGroupLayoutCalculator::IsInRowWithOthers(int AIndex, bool AWithFollowing) const {
    IovBarItemControlViewInfo* item = FItems[AIndex];
    const TovBarButtonGroupPlace place = item->GetRealPositionInButtonGroup();
    if (IsGroupInside(place)) return true;
    if (AWithFollowing && place == bgpFirst) return true;
    const int last = static_cast<int>(FItems.size()) - 1;
    if (AWithFollowing && AIndex < last && !StartsNewColumn(AIndex + 1) &&
        FItems[AIndex + 1]->GetPosition() == ipContinuesRow)
        return true;
    return item->GetPosition() == ipContinuesRow && AIndex > 0 && !StartsNewColumn(AIndex);
}

// ---- Layout

void TovRibbonGroupLayoutCalculator::InitializeLayout(IovRibbonGroupViewInfo* AGroup) {
    Bind(AGroup);
    // Must come before the loop, which picks each item's level by its place in a button group.
    ovCalculateRealPositionsInButtonGroups(FItems);
    for (IovBarItemControlViewInfo* item : FItems) {
        item->SetBounds(TRect{0, 0, 0, 0});
        if (item->GetRealPositionInButtonGroup() != bgpNoGroup)
            item->SetViewLevel(item->GetViewLevelForButtonGroup());
        else
            item->SetViewLevel(GetFirstViewLevel(item->GetAllowedViewLevels()));
        // Asks for collapsed galleries too, so that one collapsed by an earlier reduction is
        // opened again.
        if (IovBarColumnLayoutViewInfo* gallery = GalleryOf(item, false)) {
            gallery->SetCollapsed(false);
            gallery->SetColumnCount(gallery->GetMaxColumnCount());
        }
    }
}

// Items are first laid out from x = 0, then shifted by the left spacing, then centred if the group
// is too narrow. The old separators go first because every call places them anew.
void TovRibbonGroupLayoutCalculator::CalculateLayout(IovRibbonGroupViewInfo* AGroup) {
    Bind(AGroup);
    const int count = static_cast<int>(FItems.size());
    AGroup->DeleteSeparators();
    // Starts at -1 so that the FinishColumn call before the first column brings it to 0.
    FColumnIndex = -1;
    FCurrentWidth = 0;
    FItemColumns.assign(count, 0);
    FItemSeparators.assign(count, -1);

    int i = 0;
    while (i < count) {
        int j = i;
        // Collects a run of small items, ending before a large item or one that starts a new
        // column. The j == i test lets the run's first item be such a starter; without it the
        // outer loop would never advance.
        while (j < count && !IsLarge(j) && (j == i || !StartsNewColumn(j)))
            ++j;
        if (j > i) {
            // Closes the column to the left before anything is placed, as the gap rule may still
            // move that column and FCurrentWidth with it.
            FinishColumn(i - 1);
            PlaceSmallItems(i, j - 1);
        }
        i = j;
        while (i < count && IsLarge(i)) {
            FinishColumn(i - 1);
            PlaceLargeItem(i);
            ++i;
        }
    }
    // No further FinishColumn follows the last column, so its gap is applied here.
    if (count > 0) ApplyColumnGapRule(count - 1);

    const TovRibbonGroupSpacings spacings = AGroup->GetSpacings();
    for (int k = 0; k < count; ++k)
        ShiftItem(k, spacings.Left);
    FCurrentWidth += spacings.Left + spacings.Right;

    // The group's own minimum is compared as it stands, while the general one is scaled from 96
    // dpi first.
    const int minWidth = std::max(AGroup->GetMinWidth(), uiScaleToCurrentDPI(MinGroupWidth));
    // With a width of 24 and a minimum of 30, every item moves right by 3 and the content becomes
    // 30 wide.
    if (FCurrentWidth < minWidth) {
        // Items narrower than the group stand in its middle.
        if (FCurrentWidth > 0)
            for (int k = 0; k < count; ++k)
                ShiftItem(k, (minWidth - FCurrentWidth) / 2);
        FCurrentWidth = minWidth;
    }
    AGroup->SetContentSize(TSize{FCurrentWidth, GroupHeight()});
    // Comes last, when bounds, rows and distribution are final.
    for (IovBarItemControlViewInfo* item : FItems)
        item->CalculateViewInfo();
}

// Moves an item together with the separator in front of it, if it has one (index 0 or more). The
// group hands separators out by value, so the changed record has to be written back.
void TovRibbonGroupLayoutCalculator::ShiftItem(int AIndex, int ADelta) {
    if (ADelta == 0) return;
    IovBarItemControlViewInfo* item = FItems[AIndex];
    TRect bounds{};
    item->GetBounds(bounds);
    item->SetBounds(uiShiftRectHorz(bounds, ADelta));
    if (const int separator = FItemSeparators[AIndex]; separator >= 0) {
        TovRibbonGroupSeparator record = FGroup->GetSeparator(separator);
        record.Bounds = uiShiftRectHorz(record.Bounds, ADelta);
        FGroup->SetSeparator(separator, record);
    }
}

void TovRibbonGroupLayoutCalculator::AddSeparatorBefore(int AIndex) {
    // A separator's room and its line's ends are given at 96 dpi and grow with the density.
    const int width = uiScaleToCurrentDPI(8);
    // Placed at FCurrentWidth before the item is, so the item then starts to the right of the
    // separator's room.
    FGroup->AddSeparator(
        TovRibbonGroupSeparator{TRect{FCurrentWidth, uiScaleToCurrentDPI(5), FCurrentWidth + width,
                                      GroupHeight() - uiScaleToCurrentDPI(6)},
                                1});
    FCurrentWidth += width;
    // Remembers the index of the separator just added, which lets ShiftItem find it later.
    FItemSeparators[AIndex] = FGroup->GetSeparatorCount() - 1;
}

// Expects FinishColumn to have just opened a column for it; a large item has that column to itself
// and spans all rows.
void TovRibbonGroupLayoutCalculator::PlaceLargeItem(int AIndex) {
    IovBarItemControlViewInfo* item = FItems[AIndex];
    if (item->HasSeparator()) AddSeparatorBefore(AIndex);
    const int width = CurrentItemWidth(AIndex);
    item->SetBounds(TRect{FCurrentWidth, 0, FCurrentWidth + width, GroupHeight()});
    FItemColumns[AIndex] = FColumnIndex;
    item->SetRow(0);
    FCurrentWidth += width;
}

// Only the first item of a run can carry a separator, since CalculateLayout ends a run before the
// next one. FCurrentWidth stays at the left edge of the current column while x advances along the
// row and columnRight keeps the end of the widest row.
void TovRibbonGroupLayoutCalculator::PlaceSmallItems(int AFirst, int ALast) {
    if (FItems[AFirst]->HasSeparator()) AddSeparatorBefore(AFirst);
    const int gap = FGroup->GetSpacings().Gap;
    int row = 0;
    int x = FCurrentWidth;
    int columnRight = FCurrentWidth;
    int columnStart = AFirst;
    for (int i = AFirst; i <= ALast; ++i) {
        IovBarItemControlViewInfo* item = FItems[i];
        const TovBarButtonGroupPlace place = item->GetRealPositionInButtonGroup();
        // A row break inside a button group is ignored so that the group stays on one row.
        if (i > AFirst && item->GetPosition() == ipBeginsNewRow &&
            (place == bgpNoGroup || IsGroupStart(place))) {
            ++row;
            if (row < FRowCount) {
                x = FCurrentWidth;
            } else {
                // The column is full: the item starts the next one.
                AlignRowsInColumn(columnStart, i - 1, columnRight - FCurrentWidth);
                columnStart = i;
                row = 0;
                FCurrentWidth = columnRight;
                FinishColumn(i - 1);
                x = columnRight = FCurrentWidth;
            }
        }
        FItemColumns[i] = FColumnIndex;
        item->SetRow(row);
        if (i > AFirst && FItemColumns[i - 1] == FColumnIndex && FItems[i - 1]->GetRow() == row &&
            !IsGroupInside(place)) {
            // A button group keeps its distance from the other items of its row.
            const TovBarButtonGroupPlace previous = FItems[i - 1]->GetRealPositionInButtonGroup();
            // One gap is added at a boundary even when two groups meet: if a group ends at 40 and
            // the gap is 3, the next item starts at 43. Two ungrouped items stand flush.
            if (IsGroupStart(place) || (place == bgpNoGroup && IsGroupEdge(previous))) x += gap;
        }
        const int width = CurrentItemWidth(i);
        item->SetBounds(TRect{x, row * FRowHeight, x + width, (row + 1) * FRowHeight});
        x += width;
        columnRight = std::max(columnRight, x);
    }
    AlignRowsInColumn(columnStart, ALast, columnRight - FCurrentWidth);
    FCurrentWidth = columnRight;

    // The first item marked primary decides the distribution for the whole run, over all its
    // columns; without one, the run's first item does.
    int leader = AFirst;
    for (int i = AFirst; i <= ALast; ++i)
        if (FItems[i]->IsPrimaryForDistribution()) {
            leader = i;
            break;
        }
    const bool distributed = FItems[leader]->GetDistributed();
    for (int i = AFirst; i <= ALast; ++i)
        FItems[i]->SetDistributed(distributed);
    if (distributed) DistributeVertically(AFirst, ALast);
}

// The gap rule finds the column's items by the current FColumnIndex, so the index may grow only
// afterwards.
void TovRibbonGroupLayoutCalculator::FinishColumn(int ALastIndex) {
    ApplyColumnGapRule(ALastIndex);
    ++FColumnIndex;
}

// Pushes the column ending at ALastIndex to the right when a button group in it or in the column
// before it would stand closer than the gap. All rows count, not only those facing each other.
void TovRibbonGroupLayoutCalculator::ApplyColumnGapRule(int ALastIndex) {
    // The first column has no left neighbour, and a negative index means nothing has been placed
    // yet.
    if (FColumnIndex <= 0 || ALastIndex < 0) return;
    int first = ALastIndex;
    while (first > 0 && FItemColumns[first - 1] == FColumnIndex)
        --first;
    // The separator's room already parts the two columns.
    if (FItems[first]->HasSeparator()) return;

    int previousRight = 0;
    // -1 means that no button group ends in the previous column.
    int previousGroupRight = -1;
    for (int k = first - 1; k >= 0 && FItemColumns[k] == FColumnIndex - 1; --k) {
        TRect bounds{};
        FItems[k]->GetBounds(bounds);
        previousRight = std::max(previousRight, bounds.right);
        if (IsGroupEdge(FItems[k]->GetRealPositionInButtonGroup()))
            previousGroupRight = std::max(previousGroupRight, bounds.right);
    }
    TRect firstBounds{};
    FItems[first]->GetBounds(firstBounds);
    const int left = firstBounds.left;
    bool hasGroupLeft = false;
    int groupLeft = 0;
    for (int k = first; k <= ALastIndex; ++k)
        if (IsGroupStart(FItems[k]->GetRealPositionInButtonGroup())) {
            TRect bounds{};
            FItems[k]->GetBounds(bounds);
            groupLeft = hasGroupLeft ? std::min(groupLeft, bounds.left) : bounds.left;
            hasGroupLeft = true;
        }

    const int gap = FGroup->GetSpacings().Gap;
    int a = 0;
    int b = 0;
    // The first test covers a group on the left against this column's first item, the second a
    // group on the right against the previous column's widest extent. With a gap of 3 and both
    // edges at 40 each asks for 3, and the larger is taken, not the sum.
    if (previousGroupRight >= 0 && left - previousGroupRight < gap) a = gap - (left - previousGroupRight);
    if (hasGroupLeft && groupLeft - previousRight < gap) b = gap - (groupLeft - previousRight);
    const int shift = std::max(a, b);
    if (shift <= 0) return;
    for (int k = first; k <= ALastIndex; ++k)
        ShiftItem(k, shift);
    // Keeps the next column clear of the one just moved.
    FCurrentWidth += shift;
}

// Moves or widens only items that have a row to themselves; shared rows stay at the left. In a
// column 60 wide, an item of 20 moves by 20 for iaCenter and by 40 for iaRight, and iaClient
// widens it to 60. It relies on such items still standing at the column's left edge, so it must
// run just once per column.
void TovRibbonGroupLayoutCalculator::AlignRowsInColumn(int AStartIndex, int AEndIndex, int AColumnWidth) {
    const int end = AEndIndex;
    for (int i = AStartIndex; i <= end; ++i) {
        IovBarItemControlViewInfo* item = FItems[i];
        const int row = item->GetRow();
        const bool alone = (i == AStartIndex || FItems[i - 1]->GetRow() != row) &&
                           (i == end || FItems[i + 1]->GetRow() != row);
        if (!alone) continue;
        TRect bounds{};
        item->GetBounds(bounds);
        const int width = uiWidthOfRect(bounds);
        switch (item->GetAlign()) {
        case iaCenter:
            item->SetBounds(uiShiftRectHorz(bounds, (AColumnWidth - width) / 2));
            break;
        case iaRight:
            item->SetBounds(uiShiftRectHorz(bounds, AColumnWidth - width));
            break;
        case iaClient:
            item->SetBounds(uiResizeRectWidth(bounds, AColumnWidth));
            break;
        default:
            break;
        }
    }
}

// Spreads the rows of each column that is not full over the group's height, using the rows and
// column numbers set by PlaceSmallItems.
void TovRibbonGroupLayoutCalculator::DistributeVertically(int AFirst, int ALast) {
    const int height = GroupHeight();
    int start = AFirst;
    while (start <= ALast) {
        int end = start;
        while (end + 1 <= ALast && FItemColumns[end + 1] == FItemColumns[start])
            ++end;
        // Rows only grow within a column, so the last item gives the row count.
        const int rows = FItems[end]->GetRow() + 1;
        if (rows < FRowCount) {
            const int spacing = (height - FRowHeight * rows) / (rows + 1);
            for (int i = start; i <= end; ++i) {
                TRect bounds{};
                FItems[i]->GetBounds(bounds);
                // Counted from the bottom, so pixels lost in the division end up above the first
                // row. With height 66, row height 22 and 2 rows the spacing is 22 / 3 = 7, and the
                // tops are 66 - 58 = 8 and 66 - 29 = 37.
                bounds.top = height - (rows - FItems[i]->GetRow()) * (spacing + FRowHeight);
                bounds.bottom = bounds.top + FRowHeight;
                FItems[i]->SetBounds(bounds);
            }
        }
        for (int i = start; i <= end; ++i)
            FItems[i]->SetColumnRowCount(rows);
        start = end + 1;
    }
}

// ---- Galleries

bool TovRibbonGroupLayoutCalculator::CollapseMultiColumnItem(IovRibbonGroupViewInfo* AGroup) {
    Bind(AGroup);
    // The last open gallery that can collapse goes first, one per call. Once collapsed it is no
    // longer found here, and the layout places it by its view level.
    for (int i = static_cast<int>(FItems.size()) - 1; i >= 0; --i) {
        IovBarColumnLayoutViewInfo* gallery = GalleryOf(FItems[i], true);
        if (gallery == nullptr || !gallery->CanCollapse()) continue;
        gallery->SetCollapsed(true);
        CalculateLayout(AGroup);
        return true;
    }
    return false;
}

// Takes away one column per call, so the last gallery falls to its minimum before an earlier one
// loses any.
bool TovRibbonGroupLayoutCalculator::ReduceMultiColumnItemColumns(IovRibbonGroupViewInfo* AGroup) {
    Bind(AGroup);
    for (int i = static_cast<int>(FItems.size()) - 1; i >= 0; --i) {
        IovBarColumnLayoutViewInfo* gallery = GalleryOf(FItems[i], true);
        if (gallery == nullptr || gallery->GetColumnCount() <= gallery->GetMinColumnCount()) continue;
        gallery->SetColumnCount(gallery->GetColumnCount() - 1);
        CalculateLayout(AGroup);
        return true;
    }
    return false;
}

// ---- Items

void TovRibbonGroupLayoutCalculator::PrepareReduction(IovRibbonGroupViewInfo* AGroup) {
    Bind(AGroup);
    FReductionSequences.clear();
    TSequence run;
    int oneRowItems = 0;
    // The small items counted since the last large one belong after it, so they are stored before
    // the run is put away.
    auto closeRun = [&] {
        if (run.empty()) return;
        run.back().AfterCount = oneRowItems;
        FReductionSequences.push_back(std::move(run));
        run.clear();
    };
    const int count = static_cast<int>(FItems.size());
    for (int i = 0; i < count; ++i) {
        // An always-large item ends the run and joins none. A column starter, or a large item
        // sharing its row, ends the run too but may open the next one.
        const bool breaks =
            IsAlwaysLarge(i) || StartsNewColumn(i) || (IsLarge(i) && IsInRowWithOthers(i, true));
        if (breaks) {
            closeRun();
            oneRowItems = 0;
            if (IsAlwaysLarge(i)) continue;
        }
        if (IsLarge(i)) {
            if (!run.empty()) run.back().AfterCount = oneRowItems;
            run.push_back(TItemInfo{FItems[i], oneRowItems, 0});
            oneRowItems = 0;
        } else {
            ++oneRowItems;
        }
    }
    closeRun();
    // Stages 3 and 4 walk from the last item towards the first.
    FOneRowReductionPosition = count - 1;
}

bool TovRibbonGroupLayoutCalculator::ReduceItems(IovRibbonGroupViewInfo* AGroup, int AStage) {
    Bind(AGroup);
    if (FItems.empty()) return false;
    switch (AStage) {
    case 1:
        // One caption goes per call, the last item's first.
        for (int i = static_cast<int>(FItems.size()) - 1; i >= 0; --i) {
            IovBarItemControlViewInfo* item = FItems[i];
            if (item->GetViewLevel() == ivlLargeIconWithText &&
                item->GetAllowedViewLevels().Contains(ivlLargeControlOnly)) {
                item->SetViewLevel(ivlLargeControlOnly);
                CalculateLayout(AGroup);
                return true;
            }
        }
        return false;
    case 2:
        return ReduceWholeGroupHeight();
    case 3:
    case 4: {
        const bool reduced = ReduceOneRow(AStage == 3 ? ivlSmallIcon : ivlControlOnly);
        // Puts the cursor back at the end when a stage is exhausted, so that the next stage sees
        // all columns again.
        if (!reduced) FOneRowReductionPosition = static_cast<int>(FItems.size()) - 1;
        return reduced;
    }
    default:
        return false;
    }
}

bool TovRibbonGroupLayoutCalculator::IsSequenceEntryReducible(const TSequence& ASequence, int AIndex) const {
    const TItemInfo& entry = ASequence[AIndex];
    // The last of several large items may shrink without the slot test when no small item stands
    // directly before it; this lets a series of neighbouring large items begin to shrink.
    if (entry.BeforeCount == 0 && ASequence.size() > 1 && AIndex == static_cast<int>(ASequence.size()) - 1)
        return true;
    // Only shrink the large item if that does not increase the number of free slots.
    return EmptyRowPlaces(entry.BeforeCount, FRowCount) + EmptyRowPlaces(entry.AfterCount, FRowCount) >=
           EmptyRowPlaces(entry.BeforeCount + entry.AfterCount + 1, FRowCount);
}

// Works on the last run from its end, and drops the whole run once its last remaining entry cannot
// shrink. Three neighbouring large items in 3 rows all shrink in one call: the last by the special
// case, the next by 0 + 2 >= 1, the first by 0 + 1 >= 0, and together they fill one column.
bool TovRibbonGroupLayoutCalculator::ReduceWholeGroupHeight() {
    while (!FReductionSequences.empty()) {
        TSequence& run = FReductionSequences.back();
        int k = static_cast<int>(run.size()) - 1;
        const int last = k;
        bool mayContinue = true;
        while (k >= 0 && mayContinue && IsSequenceEntryReducible(run, k)) {
            IovBarItemControlViewInfo* item = run[k].Item;
            // PrepareReduction left out always-large items, so the item allows some level other
            // than the two large ones.
            item->SetViewLevel(GetNextViewLevel(item->GetAllowedViewLevels(), ivlLargeControlOnly));
            if (k > 0) {
                // Read before the count is changed: the step goes on only if no small items stood
                // between the two large ones. The shrunk item and those after it then count as
                // small items after its predecessor.
                mayContinue = run[k - 1].AfterCount == 0;
                run[k - 1].AfterCount += run[k].AfterCount + 1;
            }
            --k;
        }
        if (k < last) {
            // Removes the shrunk entries so that the next call goes on with the one before them. A
            // run emptied this way is popped by that call.
            run.erase(run.begin() + (k + 1), run.end());
            CalculateLayout(FGroup);
            return true;
        }
        FReductionSequences.pop_back();
    }
    return false;
}

// Walks left from the cursor column by column and stops after the first one that gets narrower
// forms. Columns and rows come from the last CalculateLayout.
bool TovRibbonGroupLayoutCalculator::ReduceOneRow(TovBarItemViewLevel ALevel) {
    struct TCandidate {
        IovBarItemControlViewInfo* Item;
        int ReducedWidth;
    };
    int position = std::min(FOneRowReductionPosition, static_cast<int>(FItems.size()) - 1);
    while (true) {
        // Large items have columns of their own and are not touched by these stages.
        while (position >= 0 && IsLarge(position))
            --position;
        if (position < 0) {
            FOneRowReductionPosition = position;
            return false;
        }
        const int column = FItemColumns[position];
        int columnWidth = 0;
        int reducedColumnWidth = 0;
        std::vector<TCandidate> candidates;
        int k = position;
        while (k >= 0 && FItemColumns[k] == column) {
            IovBarItemControlViewInfo* item = FItems[k];
            if (IsInRowWithOthers(k, true)) {
                // A row shared with other items keeps its forms; it counts as a whole.
                const int row = item->GetRow();
                int rowWidth = 0;
                while (k >= 0 && FItemColumns[k] == column && FItems[k]->GetRow() == row) {
                    rowWidth += CurrentItemWidth(k);
                    --k;
                }
                columnWidth = std::max(columnWidth, rowWidth);
                reducedColumnWidth = std::max(reducedColumnWidth, rowWidth);
                continue;
            }
            const int width = CurrentItemWidth(k);
            int reducedWidth = width;
            // A lower level value stands for a larger form here, so an item already at ALevel or
            // beyond is not a candidate.
            if (item->GetViewLevel() < ALevel && item->GetAllowedViewLevels().Contains(ALevel)) {
                reducedWidth = item->GetWidth(ALevel);
                candidates.push_back(TCandidate{item, reducedWidth});
            }
            columnWidth = std::max(columnWidth, width);
            reducedColumnWidth = std::max(reducedColumnWidth, reducedWidth);
            --k;
        }
        // The cursor passes this column whether or not it changes, so each stage tries it once.
        position = k;
        FOneRowReductionPosition = position;
        bool changed = false;
        // Only items wider than the column could become are reduced. With widths 60 and 40, both
        // reducible to 20, and a fixed 45, the column can shrink to 45: the 60 is reduced, while
        // the 40 keeps its form because reducing it would gain nothing.
        for (const TCandidate& candidate : candidates)
            if (candidate.ReducedWidth < columnWidth &&
                reducedColumnWidth < candidate.Item->GetWidth(candidate.Item->GetViewLevel())) {
                candidate.Item->SetViewLevel(ALevel);
                changed = true;
            }
        if (changed) {
            CalculateLayout(FGroup);
            return true;
        }
    }
}
