/*
 * Turns mouse and keyboard input into the gallery's hot, pressed and hinted items. The paths meet
 * in SetHotItem, which hands the item to the view info and remembers it as the start for keyboard
 * movement; that memory outlives the hot state. One flag suspends hot tracking between a press on
 * empty space and its release, another keeps a key-chosen item hot while the mouse crosses gaps.
 * Arrow keys walk a group's grid and go on to other groups or bar links, Tab follows item order,
 * and paging compares row positions. In a submenu the controller also drives the filter band.
 */
#include "ui/ribbon/gallery/GalleryController.h"

#include "platform/win/WinUser.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"
#include "ui/ribbon/gallery/GalleryFilterMenu.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <set>
#include <vector>

TovRibbonGalleryGroupItem* TovRibbonGalleryController::GetEnabledItem(TovRibbonGalleryGroupItem* AItem) {
    // A disabled item becomes null, so to the mouse handlers a disabled cell is the same as empty
    // space.
    return AItem == nullptr || AItem->IsEnabled() ? AItem : nullptr;
}

TovRibbonGalleryGroupItem* TovRibbonGalleryController::ItemAt(int X, int Y) const {
    return GetEnabledItem(FOwner->GalleryViewInfo()->GetGroupItemAtPos(X, Y));
}

TovRibbonGalleryGroupItem* TovRibbonGalleryController::GetFirstItem() const {
    TovCustomRibbonGalleryItem* gallery = FOwner->GalleryItem();
    TovRibbonGalleryGroups* groups = gallery->GalleryGroups();
    for (int g = 0; g < groups->Count(); ++g) {
        // Hidden groups are passed over, and groups whose items are all disabled fall through to
        // the next one.
        if (!gallery->IsGroupVisible(g, false)) continue;
        TovRibbonGalleryGroupItems* items = groups->Items(g)->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Items(i)->IsEnabled()) return items->Items(i);
    }
    return nullptr;
}

TovRibbonGalleryGroupItem* TovRibbonGalleryController::GetLastItem() const {
    TovCustomRibbonGalleryItem* gallery = FOwner->GalleryItem();
    TovRibbonGalleryGroups* groups = gallery->GalleryGroups();
    for (int g = groups->Count() - 1; g >= 0; --g) {
        if (!gallery->IsGroupVisible(g, false)) continue;
        TovRibbonGalleryGroupItems* items = groups->Items(g)->Items();
        // Empty groups are passed over on the way back from the end; null means no visible group
        // has items.
        if (items->Count() > 0) return items->Items(items->Count() - 1);
    }
    return nullptr;
}

TovRibbonGalleryGroupItem* TovRibbonGalleryController::GetKeyboardHotItem() const {
    if (FKeyboardHotItem == nullptr) return nullptr;
    // An item in a hidden group is withheld but not forgotten, so it counts again once its group
    // is shown.
    return FOwner->GalleryItem()->IsGroupVisible(FKeyboardHotItem->GetGroup()->Index(), false)
               ? FKeyboardHotItem
               : nullptr;
}

// Makes AItem hot, or clears the hot item on null. Null leaves FKeyboardHotItem alone, so after
// the mouse leaves, the arrow keys go on from the last hot item.
void TovRibbonGalleryController::SetHotItem(TovRibbonGalleryGroupItem* AItem) {
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    if (AItem == view->HotGroupItem()) return;
    view->SetHotGroupItem(AItem);
    if (AItem != nullptr) FKeyboardHotItem = AItem;
    // A press does not survive a move to another item. Clearing it with null cannot call back into
    // this method, because the view sets a hot item only for a non-null pressed one.
    if (view->PressedGroupItem() != nullptr && view->PressedGroupItem() != AItem)
        view->SetPressedGroupItem(nullptr);
}

void TovRibbonGalleryController::SetKeyboardHotItem(TovRibbonGalleryGroupItem* AItem) {
    // Stored here first because SetHotItem returns early when the item is already hot and does not
    // store a null.
    FKeyboardHotItem = AItem;
    SetHotItem(AItem);
}

void TovRibbonGalleryController::SetHintItem(TovRibbonGalleryGroupItem* AItem) {
    // Repeated moves over one cell stop here, so the owner is told only when the hinted item
    // changes.
    if (FHintItem == AItem) return;
    FHintItem = AItem;
    TRect bounds{0, 0, 0, 0};
    // An item without a laid-out cell, null included, is passed on with an empty rectangle.
    if (TovRibbonGalleryGroupItemViewInfo* cell = FOwner->GalleryViewInfo()->GetGroupItemViewInfo(AItem))
        bounds = cell->Bounds();
    FOwner->SetHintItem(AItem, bounds);
}

void TovRibbonGalleryController::ForgetGroupItem(TovRibbonGalleryGroupItem* AItem) {
    // Clears only the controller's own pointers; the hot and pressed items are held by the view
    // info, which has its own ForgetGroupItem.
    if (FMouseDownItem == AItem) FMouseDownItem = nullptr;
    if (FKeyboardHotItem == AItem) FKeyboardHotItem = nullptr;
    if (FHintItem == AItem) FHintItem = nullptr;
}

void TovRibbonGalleryController::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    if (!FOwner->GalleryItem()->Enabled()) return;
    // The hint goes; it comes back only over another item.
    FOwner->SetHintItem(nullptr, TRect{0, 0, 0, 0});
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    TovRibbonGalleryGroupItem* item = ItemAt(X, Y);
    // Kept so that MouseUp can report the release to the item that got the press, wherever the
    // mouse is by then.
    FMouseDownItem = item;
    // Items get coordinates relative to their cell: a press at X 130 on a cell whose left is 100
    // arrives as 30.
    if (item != nullptr)
        if (TovRibbonGalleryGroupItemViewInfo* cell = view->GetGroupItemViewInfo(item))
            item->DoMouseDown(AButton, AShift, X - cell->Bounds().left, Y - cell->Bounds().top);
    // A press beside the cells switches hot tracking off until the button is released, so dragging
    // from empty space highlights nothing.
    FHotTracking = item != nullptr;
    // Pull-highlighting groups never show a pressed cell.
    if (item != nullptr && item->GetGroup()->Options()->ItemPullHighlightingMode() == iphmNone)
        view->SetPressedGroupItem(item);
}

void TovRibbonGalleryController::MouseMove(TShiftState AShift, int X, int Y) {
    if (!FOwner->GalleryItem()->Enabled()) return;
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    TovRibbonGalleryGroupItem* item = ItemAt(X, Y);
    // The item hears of the move even while hot tracking is off; only the highlighting below
    // depends on it.
    if (item != nullptr)
        if (TovRibbonGalleryGroupItemViewInfo* cell = view->GetGroupItemViewInfo(item))
            item->DoMouseMove(AShift, X - cell->Bounds().left, Y - cell->Bounds().top);
    if (!FHotTracking) return;
    auto* menuView = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(view);
    // Paired with EndMouseTracking below; a return added in between would leave the view in its
    // tracking state.
    if (menuView != nullptr) menuView->BeginMouseTracking();
    SetHintItem(item);
    // Moving off the cells keeps a hot item that the keyboard chose.
    if (item != nullptr || GetKeyboardHotItem() == nullptr || !FKeyboard) {
        // The mouse takes over from the keyboard here. With a key-chosen item hot, a move over a
        // gap skips this block; the first move onto an enabled cell enters it.
        FKeyboard = false;
        SetHotItem(item);
    }
    if (menuView != nullptr) menuView->EndMouseTracking();
}

void TovRibbonGalleryController::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    if (!FOwner->GalleryItem()->Enabled()) return;
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    // The release goes to the pressed item even when the mouse is elsewhere, so the relative
    // coordinates can be negative or lie beyond the cell.
    if (FMouseDownItem != nullptr)
        if (TovRibbonGalleryGroupItemViewInfo* cell = view->GetGroupItemViewInfo(FMouseDownItem))
            FMouseDownItem->DoMouseUp(AButton, AShift, X - cell->Bounds().left, Y - cell->Bounds().top);
    // FHotTracking still holds what MouseDown stored, so this must come before it is set back to
    // true.
    if (FHotTracking && ItemAt(X, Y) != nullptr) view->SetPressedGroupItem(nullptr);
    FHotTracking = true;
}

void TovRibbonGalleryController::MouseLeave() {
    if (!FOwner->GalleryItem()->Enabled()) return;
    // Clears the highlight but not the remembered keyboard start.
    SetHotItem(nullptr);
    SetHintItem(nullptr);
}

// ---- In menus

void TovRibbonOnSubmenuGalleryController::UpdateFilterBandHotTrack() {
    auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(Owner()->GalleryViewInfo());
    TCustomovBarControl* bar = Owner()->ParentBar();
    if (view == nullptr || bar == nullptr) return;
    TPoint p{0, 0};
    // Reads the live cursor position instead of taking a point, so each handler can call this
    // without arguments; the position is then converted to the bar's client coordinates.
    GetCursorPos(&p);
    ::ScreenToClient(bar->Handle(), &p);
    // Hot only while no filter menu is open.
    const bool hot = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0 &&
                     view->IsPointInFilterBand(TPoint{p.x, p.y}) && ovOpenGalleryFilterMenu() == nullptr;
    view->SetFilterBandHotTrack(hot);
}

void TovRibbonOnSubmenuGalleryController::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    // Runs first, and even for a press that is ignored below, so cells get their normal handling.
    TovRibbonGalleryController::MouseDown(AButton, AShift, X, Y);
    // The press that closed the filter menu from the band does not open it again.
    if (ovTakeIgnoreNextBandPress()) return;
    auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(Owner()->GalleryViewInfo());
    if (AButton == mbLeft && view != nullptr && view->IsPointInFilterBand(TPoint{X, Y})) {
        // A press on the band of an open filter menu closes it; the next one opens it again.
        if (TovRibbonGalleryFilterMenuControl* open = ovOpenGalleryFilterMenu())
            open->Close();
        else
            ovShowGalleryFilterMenu(Owner());
        // The base handler turns tracking off when no cell was hit, as on the band; turning it on
        // again keeps cells highlighting without waiting for the release.
        SetHotTracking(true);
    }
    UpdateFilterBandHotTrack();
}

void TovRibbonOnSubmenuGalleryController::MouseMove(TShiftState AShift, int X, int Y) {
    TovRibbonGalleryController::MouseMove(AShift, X, Y);
    if (Owner()->GalleryItem()->IsFilterBandVisible()) UpdateFilterBandHotTrack();
}

void TovRibbonOnSubmenuGalleryController::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    TovRibbonGalleryController::MouseUp(AButton, AShift, X, Y);
    // The band cannot be hot while the left button is down, so its state is worked out again after
    // the release.
    UpdateFilterBandHotTrack();
}

void TovRibbonOnSubmenuGalleryController::MouseLeave() {
    TovRibbonGalleryController::MouseLeave();
    // Cleared directly rather than through UpdateFilterBandHotTrack, which would go by the cursor
    // position.
    if (auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(Owner()->GalleryViewInfo()))
        if (Owner()->GalleryItem()->IsFilterBandVisible()) view->SetFilterBandHotTrack(false);
}

// ---- Keyboard navigation

namespace {

// A group's grid at the content width, from its laid-out view or a temporary one.
class TGroupGrid {
public:
    TGroupGrid(TovRibbonGalleryControlViewInfo* AView, int AGroupIndex) {
        // FCreated reports whether the view info was made for this call; the destructor deletes
        // only such a one, since a laid-out one belongs to the view.
        FGroup = GetGalleryGroupViewInfo(AView->GalleryItem()->GalleryGroups(), AView, AGroupIndex, FCreated);
        const TRect content = AView->GetContentRect();
        FWidth = uiWidthOfRect(content);
        FLeft = content.left;
    }
    ~TGroupGrid() {
        if (FCreated) delete FGroup;
    }
    // A copy would delete a temporary view info twice.
    TGroupGrid(const TGroupGrid&) = delete;
    TGroupGrid& operator=(const TGroupGrid&) = delete;

    // Has to hold before the other members are used: they dereference FGroup, and callers divide
    // by Columns().
    bool Valid() const { return FGroup != nullptr && Columns() > 0; }
    int Columns() const { return FGroup->GetColumnCount(FWidth); }
    int Rows() const { return FGroup->GetRowCount(FWidth); }
    int InRow(int ARow) const { return FGroup->GetItemCountInRow(ARow, FWidth); }
    int Left(int AColumn) const { return FGroup->GetColumnLeft(AColumn, FLeft); }
    int Right(int AColumn) const { return Left(AColumn) + FGroup->ItemSize().cx; }
    TovRibbonGalleryGroupItem* Item(int ARow, int AColumn) const {
        // Items fill the grid row by row: with 4 columns, row 2 and column 1 is item 9.
        return FGroup->Group()->Items()->Items(ARow * Columns() + AColumn);
    }

private:
    TovRibbonGalleryGroupViewInfo* FGroup = nullptr;
    bool FCreated = false;
    int FWidth = 0;
    int FLeft = 0;
};

} // namespace

TovBarItemLink* TovRibbonGalleryController::BarLink(bool AFirst) const {
    TCustomovBarControl* bar = FOwner->ParentBar();
    TovBarItemLinks* links = bar != nullptr ? bar->ItemLinks() : nullptr;
    if (links == nullptr) return nullptr;
    TovBarItemLink* link = AFirst ? links->GetFirstSelectableLink() : links->GetLastSelectableLink();
    // The gallery's own link does not count as a way out, so null tells callers to wrap around
    // inside the gallery.
    return link != nullptr && link->Control() != FOwner ? link : nullptr;
}

void TovRibbonGalleryController::SelectBarLink(TovBarItemLink* ALink) {
    // Set so that a null navigation result can be told apart from finding nothing. The remembered
    // keyboard item stays.
    FLeftTheGroups = true;
    SetHotItem(nullptr);
    if (ALink != nullptr && ALink->Control() != nullptr && FOwner->ParentBar() != nullptr)
        FOwner->ParentBar()->SetSelectedControl(ALink->Control());
}

// Finds the item in the nearest row, from AGroupIndex onwards, whose cell overlaps the horizontal
// span. This carries vertical movement between groups whose columns differ in width. Null means
// nothing matched or the selection went to a bar link.
TovRibbonGalleryGroupItem* TovRibbonGalleryController::FindItemInGroup(int AGroupIndex, int ASpanLeft,
                                                                       int ASpanRight, bool AForward) {
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    const int count = FOwner->GalleryItem()->GalleryGroups()->Count();
    int index = AGroupIndex;
    // Every group is searched at most once; a wrap past the ends counts as one more visit.
    for (int visits = 0; visits <= count + 1 && count > 0; ++visits) {
        if (index >= count || index < 0) {
            // Past the bottom the bar's first selectable link is tried, above the top its last;
            // the groups wrap around only when there is none.
            if (BarLink(index >= count) != nullptr) {
                SelectBarLink(BarLink(index >= count));
                return nullptr;
            }
            index = index >= count ? 0 : count - 1;
        }
        if (view->IsGroupShown(index) && view->GroupItemCount(index) > 0) {
            TGroupGrid grid(view, index);
            for (int r = 0; grid.Valid() && r < grid.Rows(); ++r) {
                // Moving down enters a group at its top row, moving up at its bottom row.
                const int row = AForward ? r : grid.Rows() - 1 - r;
                int found = -1;
                for (int c = 0; c < grid.InRow(row); ++c) {
                    const bool match = TovRibbonGalleryGroupViewInfo::SpansOverlap(
                        grid.Left(c), grid.Right(c), ASpanLeft, ASpanRight);
                    // Going forward takes the leftmost overlapping cell, going back the rightmost.
                    // For a span of 100 to 150 over cells 80 to 120, 120 to 160 and 170 to 210,
                    // that is column 0 forward and column 1 back.
                    if (match && (AForward || found < 0 || found == c - 1)) {
                        found = c;
                        if (AForward) break;
                    } else if (found >= 0) {
                        break;
                    }
                }
                if (found >= 0) return grid.Item(row, found);
            }
        }
        index += AForward ? 1 : -1;
    }
    return nullptr;
}

// Moves one cell: 0 is left, 1 up, 2 right and anything else down. The result may be disabled;
// NavigateFrom deals with that.
TovRibbonGalleryGroupItem* TovRibbonGalleryController::Step(TovRibbonGalleryGroupItem* AItem,
                                                            int ADirection) {
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    const int groupIndex = AItem->GetGroup()->Index();
    TGroupGrid grid(view, groupIndex);
    if (!grid.Valid()) return nullptr;
    const int columns = grid.Columns();
    const int row = AItem->Index() / columns;
    const int column = AItem->Index() % columns;
    const int inRow = grid.InRow(row);
    switch (ADirection) {
    case 0:
        // Left and right stay in the row and wrap at its real length. With 7 items in 3 columns
        // the last row holds only item 6, so both directions return item 6 itself.
        return grid.Item(row, column == 0 ? inRow - 1 : column - 1);
    case 2:
        return grid.Item(row, column >= inRow - 1 ? 0 : column + 1);
    case 1:
        if (row > 0) return grid.Item(row - 1, column);
        return FindItemInGroup(groupIndex - 1, grid.Left(column), grid.Right(column), false);
    default:
        // A shorter last row may have no cell below. With 7 items in 3 columns, down from item 5
        // (row 1, column 2) finds only one cell in row 2 and goes on to the next group.
        if (row + 1 < grid.Rows() && grid.InRow(row + 1) > column) return grid.Item(row + 1, column);
        return FindItemInGroup(groupIndex + 1, grid.Left(column), grid.Right(column), true);
    }
}

// Repeats Step over disabled cells until an enabled one turns up. With the middle of three cells
// disabled, right from the first lands on the third.
TovRibbonGalleryGroupItem* TovRibbonGalleryController::NavigateFrom(TovRibbonGalleryGroupItem* AItem,
                                                                    int ADirection) {
    FLeftTheGroups = false;
    std::set<TovRibbonGalleryGroupItem*> visited{AItem};
    TovRibbonGalleryGroupItem* current = AItem;
    while (current != nullptr) {
        TovRibbonGalleryGroupItem* next = Step(current, ADirection);
        // A null step also ends the walk; it covers both no match and a selection that has moved
        // to a bar link.
        if (next == nullptr || next->IsEnabled()) return next;
        // Every cell at most once: a walk over disabled cells only ends.
        if (!visited.insert(next).second) return nullptr;
        current = next;
    }
    return nullptr;
}

void TovRibbonGalleryController::Navigate(int ADirection) {
    TovRibbonGalleryGroupItem* start = GetKeyboardHotItem();
    // Without a remembered item the first key press only enters the gallery, whatever its
    // direction.
    TovRibbonGalleryGroupItem* result = start == nullptr ? GetFirstItem() : NavigateFrom(start, ADirection);
    // After a move to a bar link the result is null and the hot item is already cleared, so this
    // changes nothing.
    SetHotItem(result);
    FKeyboard = true;
}

void TovRibbonGalleryController::TabNavigate(bool ABackward) {
    FLeftTheGroups = false;
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    TovRibbonGalleryGroups* groups = FOwner->GalleryItem()->GalleryGroups();
    TovRibbonGalleryGroupItem* start = GetKeyboardHotItem();
    TovRibbonGalleryGroupItem* result = nullptr;
    // Both helpers need a group with items, which FindShownGroupWithItems guarantees for the
    // indexes passed to them.
    auto firstOf = [&](int AGroup) { return groups->Items(AGroup)->Items()->Items(0); };
    auto lastOf = [&](int AGroup) {
        TovRibbonGalleryGroupItems* items = groups->Items(AGroup)->Items();
        return items->Items(items->Count() - 1);
    };
    if (start == nullptr) {
        result = GetFirstItem();
    } else if (!ABackward) {
        TovRibbonGalleryGroupItems* items = start->GetGroup()->Items();
        // Forward order of choice: next item in the group, first item of the next shown group,
        // first bar link, then the gallery's first group again.
        if (start->Index() + 1 < items->Count()) {
            result = items->Items(start->Index() + 1);
        } else if (const int next = view->FindShownGroupWithItems(start->GetGroup()->Index() + 1, true);
                   next >= 0) {
            result = firstOf(next);
        } else if (TovBarItemLink* link = BarLink(true)) {
            SelectBarLink(link);
            // SelectBarLink has already cleared the hot item, so the shared ending is skipped and
            // FKeyboard stays as it was.
            return;
        } else if (const int first = view->FindShownGroupWithItems(0, true); first >= 0) {
            result = firstOf(first);
        }
    } else {
        // The mirror of the forward case: previous item, last item of the previous shown group,
        // last bar link, then the end of the gallery.
        if (start->Index() > 0) {
            result = start->GetGroup()->Items()->Items(start->Index() - 1);
        } else if (const int previous = view->FindShownGroupWithItems(start->GetGroup()->Index() - 1, false);
                   previous >= 0) {
            result = lastOf(previous);
        } else if (TovBarItemLink* link = BarLink(false)) {
            SelectBarLink(link);
            return;
        } else if (const int last = view->FindShownGroupWithItems(groups->Count() - 1, false); last >= 0) {
            result = lastOf(last);
        }
    }
    SetHotItem(result);
    FKeyboard = true;
}

namespace {

// One grid row inside a single group. First and Last are the same item when the row holds one
// cell.
struct TGalleryRow {
    TovRibbonGalleryGroupItem* First;
    TovRibbonGalleryGroupItem* Last;
    int Top;
    int Bottom;
};

// Every row of the shown groups in gallery order, with its span in view coordinates.
std::vector<TGalleryRow> CollectRows(TovRibbonOnMenuGalleryControlViewInfo* AView) {
    std::vector<TGalleryRow> rows;
    TovRibbonGalleryGroups* groups = AView->GalleryItem()->GalleryGroups();
    for (int g = 0; g < groups->Count(); ++g) {
        if (!AView->IsGroupShown(g) || AView->GroupItemCount(g) == 0) continue;
        TGroupGrid grid(AView, g);
        for (int r = 0; grid.Valid() && r < grid.Rows(); ++r) {
            TGalleryRow row{grid.Item(r, 0), grid.Item(r, grid.InRow(r) - 1), 0, 0};
            // The first cell's top and bottom stand for the whole row.
            AView->GetItemTopBottom(row.First, row.Top, row.Bottom);
            rows.push_back(row);
        }
    }
    return rows;
}

int RowOf(const std::vector<TGalleryRow>& ARows, TovRibbonGalleryGroupItem* AItem) {
    // An item index lies between First and Last of exactly one row of its group; an item in a
    // group that was not collected gives -1.
    for (std::size_t i = 0; i < ARows.size(); ++i)
        if (ARows[i].First->GetGroup() == AItem->GetGroup() && AItem->Index() >= ARows[i].First->Index() &&
            AItem->Index() <= ARows[i].Last->Index())
            return static_cast<int>(i);
    return -1;
}

} // namespace

static TovRibbonGalleryGroupItem* PageStart(TovRibbonGalleryController* AController) {
    TovRibbonGalleryControl* owner = AController->Owner();
    // The hot item comes first, then the selected one if the gallery allows a single selection,
    // then the first enabled item.
    if (TovRibbonGalleryGroupItem* hot = owner->GalleryViewInfo()->HotGroupItem()) return hot;
    TovCustomRibbonGalleryItem* gallery = owner->GalleryItem();
    if (gallery->GalleryOptions()->ItemSelectionMode() == gsmSingle &&
        gallery->SelectedGroupItem() != nullptr)
        return gallery->SelectedGroupItem();
    return AController->GetFirstItem();
}

void TovRibbonGalleryController::PageDown() {
    auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(FOwner->GalleryViewInfo());
    TovRibbonGalleryGroupItem* start = PageStart(this);
    if (view == nullptr || start == nullptr) return;
    const std::vector<TGalleryRow> rows = CollectRows(view);
    const int from = RowOf(rows, start);
    if (from < 0) return;
    const int height = FOwner->GetVisibleHeight();
    const int bottom = rows[static_cast<std::size_t>(from)].Bottom;
    TovRibbonGalleryGroupItem* answer = nullptr;
    for (std::size_t i = static_cast<std::size_t>(from); i < rows.size(); ++i) {
        // Bottoms are compared, so one page is less than the visible height. With rows 40 high, a
        // height of 100 and a start row ending at 40, the row ending at 120 is 80 away and fits,
        // the one ending at 160 is 120 away and stops the search; the last item of the former
        // becomes hot.
        if (rows[i].Bottom - bottom >= height) {
            SetHotItem(answer);
            FKeyboard = true;
            return;
        }
        answer = rows[i].Last;
    }
    // Reached when the remaining rows all fit into one page.
    SetKeyboardHotItem(GetLastItem());
    FKeyboard = true;
}

void TovRibbonGalleryController::PageUp() {
    auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(FOwner->GalleryViewInfo());
    TovRibbonGalleryGroupItem* start = PageStart(this);
    if (view == nullptr || start == nullptr) return;
    const std::vector<TGalleryRow> rows = CollectRows(view);
    const int from = RowOf(rows, start);
    if (from < 0) return;
    const int height = FOwner->GetVisibleHeight();
    const int top = rows[static_cast<std::size_t>(from)].Top;
    TovRibbonGalleryGroupItem* answer = nullptr;
    for (int i = from; i >= 0; --i) {
        // Works on tops, towards the start. From a row at 160 with a height of 100, the row at 80
        // still fits and the row at 40 does not, so the first item of the row at 80 becomes hot.
        if (top - rows[static_cast<std::size_t>(i)].Top >= height) {
            // The view does not jump to the group's header on the way up.
            view->BeginPageUp();
            SetHotItem(answer);
            // Must follow SetHotItem, whose scrolling is what the page-up state is meant to
            // affect.
            view->EndPageUp();
            FKeyboard = true;
            return;
        }
        answer = rows[static_cast<std::size_t>(i)].First;
    }
    SetKeyboardHotItem(GetFirstItem());
    FKeyboard = true;
}

void TovRibbonGalleryController::Home() {
    SetKeyboardHotItem(GetFirstItem());
    // Keeps the item hot while the mouse moves over gaps, as after the other keyboard moves.
    FKeyboard = true;
}

void TovRibbonGalleryController::End() {
    SetKeyboardHotItem(GetLastItem());
    FKeyboard = true;
}

void TovRibbonGalleryController::SelectItemOnFocus(int AKind) {
    TovRibbonGalleryGroupItem* item = nullptr;
    if (AKind == 0) item = FOwner->GalleryItem()->SelectedGroupItem();
    // Kind 0 prefers the selected item and falls back to the first one, 1 takes the last, and
    // other values take the first.
    if (item == nullptr) item = AKind == 1 ? GetLastItem() : GetFirstItem();
    SetKeyboardHotItem(item);
    FKeyboard = true;
}
