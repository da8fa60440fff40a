// The keyboard of the application menu: its three groups (item column, pane entries, buttons) in one
// cycle for Up, Down and Tab, Left and Right to the nearest control across them, the pin part of pinned
// entries, and accelerators searched across all three.
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"

#include "platform/win/WinKeys.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarRoutines.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ExtraPaneButtonControls.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"

#include <algorithm>
#include <type_traits>

namespace {

// The values double as the cycling order: MoveInGroups steps through them modulo GroupCount, and
// the loops over all groups run from 0 up to it. A new group needs its own case in GroupLinks, or
// it stays empty and is skipped.
enum { ItemColumnGroup = 0, ExtraPaneGroup = 1, ButtonsGroup = 2, GroupCount = 3 };

// Null for a null control as well as for an entry without a pin, so callers test only the result.
TovBarExtraPanePinnedButtonControl* AsPinned(TovBarItemControl* AControl) {
    return dynamic_cast<TovBarExtraPanePinnedButtonControl*>(AControl);
}

} // namespace

// The links are gathered afresh at each call, in display order, and only those whose control
// exists and can be selected. An unknown group number gives an empty list, which callers treat
// like a group with nothing in it.
std::vector<TovBarItemLink*> TovBarApplicationMenuControl::GroupLinks(int AGroup) const {
    std::vector<TovBarItemLink*> links;
    auto selectable = [](TovBarItemLink* ALink) {
        return ALink->Control() != nullptr && ALink->Control()->CanSelect();
    };
    switch (AGroup) {
    case ItemColumnGroup:
        for (int i = 0; FItemLinks != nullptr && i < FItemLinks->VisibleItemCount(); ++i)
            if (selectable(FItemLinks->VisibleItems(i))) links.push_back(FItemLinks->VisibleItems(i));
        break;
    case ExtraPaneGroup:
        if (TovBarExtraPaneControl* pane = ExtraPaneControl())
            for (TovBarItemControl* control : pane->EntryControls())
                if (selectable(control->ItemLink())) links.push_back(control->ItemLink());
        break;
    case ButtonsGroup:
        for (int i = 0; FButtonLinks && i < FButtonLinks->VisibleItemCount(); ++i) {
            TovBarItemLink* link = FButtonLinks->VisibleItems(i);
            // A button without a rectangle has no place in the menu, so the keyboard must not land
            // on it.
            if (selectable(link) && !uiIsRectEmpty(link->ItemRect)) links.push_back(link);
        }
        break;
    default:
        break;
    }
    return links;
}

// The pane is asked first, then the buttons. The item column is the answer for whatever neither of
// them holds, so that result does not prove that the column has the control.
int TovBarApplicationMenuControl::GroupOf(const TovBarItemControl* AControl) const {
    if (TovBarExtraPaneControl* pane = ExtraPaneControl(); pane != nullptr && pane->ContainsControl(AControl))
        return ExtraPaneGroup;
    for (int i = 0; FButtonLinks && i < FButtonLinks->Count(); ++i)
        if (FButtonLinks->Items(i)->Control() == AControl) return ButtonsGroup;
    return ItemColumnGroup;
}

// The pane is a window with a selection of its own, so both have to be asked. The two
// DoSetSelectedControl overrides clear each other's selection, which leaves one current control
// for the whole menu.
TovBarItemControl* TovBarApplicationMenuControl::CurrentControl() const {
    if (TovBarExtraPaneControl* pane = ExtraPaneControl();
        pane != nullptr && pane->SelectedControl() != nullptr)
        return pane->SelectedControl();
    return SelectedControl();
}

void TovBarApplicationMenuControl::SelectControl(TovBarItemControl* AControl) {
    if (AControl == nullptr) return;
    TovBarItemControl* previous = CurrentControl();
    TovBarExtraPaneControl* pane = ExtraPaneControl();
    TovBarExtraPanePinnedButtonControl* previousPinned = AsPinned(previous);
    // Read before the next line resets it. From the pin of one pinned entry to another,
    // previousPart is 1 and the new entry starts on its pin; coming from the item column it is
    // ovNoHotPart and the new entry starts on its text, part 0.
    const int previousPart = previousPinned != nullptr ? previousPinned->HotPartIndex() : ovNoHotPart;
    if (previousPinned != nullptr && previous != AControl) previousPinned->SetHotPartIndex(ovNoHotPart);
    switch (GroupOf(AControl)) {
    case ExtraPaneGroup:
        // The pane is not null here: GroupOf gives this group only after finding the control in an
        // existing pane.
        pane->SetSelectedControl(AControl);
        // Moving between pinned entries keeps the pin column selected.
        if (TovBarExtraPanePinnedButtonControl* pinned = AsPinned(AControl))
            pinned->SetHotPartIndex(previousPart == 1 ? 1 : 0);
        break;
    case ButtonsGroup:
        SetSelectedControl(AControl);
        break;
    default:
        SelectLink(AControl->ItemLink(), true);
        break;
    }
}

// Takes one step inside the current group, or enters the next group that is not empty at its near
// end: the first link going forward, the last going back. A current control that is no longer
// among its group's selectable links goes straight to the second case.
bool TovBarApplicationMenuControl::MoveInGroups(bool AForward) {
    TovBarItemControl* current = CurrentControl();
    int group = current != nullptr ? GroupOf(current) : ItemColumnGroup;
    std::vector<TovBarItemLink*> links = GroupLinks(group);
    if (current != nullptr) {
        const auto at = std::find(links.begin(), links.end(), current->ItemLink());
        if (at != links.end()) {
            const auto index = at - links.begin();
            const auto next = AForward ? index + 1 : index - 1;
            // The size is cast to the signed type of next, because a step back from index 0 gives
            // -1 and must count as before the start, not as a huge unsigned number.
            if (next >= 0 && next < static_cast<std::remove_const_t<decltype(next)>>(links.size())) {
                SelectControl(links[next]->Control());
                return true;
            }
        }
    } else {
        // Nothing selected yet: the item column's first item.
        if (!links.empty()) {
            // This holds for both directions: Up with nothing selected also starts at the first
            // item. If the column is empty, the loop below looks in the other groups.
            SelectControl(links.front()->Control());
            return true;
        }
    }
    // Past either end of a group the next group that has something takes over, cycling.
    for (int step = 1; step <= GroupCount; ++step) {
        // Going back adds GroupCount - step, so the sum never turns negative: from group 0, step 1
        // gives (0 + 2) % 3 = 2. The last step, 3, comes back to the starting group, which makes a
        // menu with a single filled group wrap around in itself.
        const int next = (group + (AForward ? step : GroupCount - step)) % GroupCount;
        links = GroupLinks(next);
        if (links.empty()) continue;
        SelectControl((AForward ? links.front() : links.back())->Control());
        return true;
    }
    return false;
}

// Gives the rectangle by which MoveInDirection compares controls. A pane entry is measured by the
// pane's own window, the others by the menu; a column item keeps its left and right but has its
// top and bottom replaced.
TRect TovBarApplicationMenuControl::NavigationBounds(TovBarItemControl* AControl) const {
    const int group = GroupOf(AControl);
    if (group == ExtraPaneGroup) return ExtraPaneControl()->GetItemControlRect(AControl);
    TRect bounds = GetItemControlRect(AControl);
    if (group == ItemColumnGroup) {
        // An item of the column reaches sideways over the column's whole height, so that Right from any
        // item finds the pane (or the buttons).
        const TRect items = GetVisibleItemsRect();
        // With no entry to go to, the item reaches down to the bottom of the content instead of
        // the items' bottom, which brings the buttons within reach of Right.
        const bool paneHasEntries = !GroupLinks(ExtraPaneGroup).empty();
        const TPoint origin = ScreenOrigin();
        bounds.top = origin.y + items.top;
        bounds.bottom = origin.y + (paneHasEntries ? items.bottom : GetContentRect().bottom);
    }
    return bounds;
}

bool TovBarApplicationMenuControl::MoveInDirection(int ADirection) {
    TovBarItemControl* current = CurrentControl();
    if (current == nullptr) return MoveInGroups(true);
    // The two lists grow in step, so the index found among the bounds also names the control. The
    // current control is left out, as it would otherwise compete as its own neighbour.
    std::vector<TovBarItemControl*> candidates;
    std::vector<RECT> bounds;
    for (int group = 0; group < GroupCount; ++group)
        for (TovBarItemLink* link : GroupLinks(group)) {
            if (link->Control() == current) continue;
            candidates.push_back(link->Control());
            bounds.push_back(NavigationBounds(link->Control()));
        }
    const int found =
        GetNearestAccessibleObjectInDirection(NavigationBounds(current), bounds, ADirection, true);
    // Nothing lies that way: the selection stays where it is.
    if (found < 0) return false;
    SelectControl(candidates[found]);
    return true;
}

bool TovBarApplicationMenuControl::NavigateKey(WORD AKey, TShiftState AShift) {
    StopAnimation(true);
    TovBarItemControl* current = CurrentControl();
    // An item of the column with a menu of its own opens it (Right) first.
    if (current != nullptr && current == SelectedControl() && GroupOf(current) == ItemColumnGroup &&
        IsKeyForSelectedControl(AKey))
        return true;
    switch (AKey) {
    case VK_TAB:
        return MoveInGroups(!AShift.Contains(ssShift));
    case VK_DOWN:
        return MoveInGroups(true);
    case VK_UP:
        return MoveInGroups(false);
    case VK_LEFT:
    case VK_RIGHT: {
        // On a pinned entry Left and Right go between its text and its pin first.
        if (TovBarExtraPanePinnedButtonControl* pinned = AsPinned(current)) {
            // A negative hot part counts as the text, so an entry whose part was never set still
            // goes to its pin on Right.
            const int part = std::max(pinned->HotPartIndex(), 0);
            // The first Right moves from part 0 to part 1; a second one fails this test and leaves
            // the entry through MoveInDirection. The size test keeps the selection off a pin that
            // CalcParts has not laid out.
            if (AKey == VK_RIGHT && part == 0 && pinned->Parts().size() > 1) {
                pinned->SetHotPartIndex(1);
                return true;
            }
            if (AKey == VK_LEFT && part == 1) {
                pinned->SetHotPartIndex(0);
                return true;
            }
        }
        return MoveInDirection(AKey == VK_LEFT ? ndLeft : ndRight);
    }
    default:
        return false;
    }
}

// Copies the selectable links of all groups into one internal list, so that a single search covers
// them in group order. Each copy carries its original in SourceLink, and the copy of the current
// link is where the search starts.
TovBarItemLink* TovBarApplicationMenuControl::FindLinkByAccelAcrossGroups(WORD AKey, TShiftState AShift,
                                                                          bool& ANotUnique) {
    ANotUnique = false;
    if (!FMergedLinks) FMergedLinks = std::make_unique<TovBarInternalItemLinks>(FManager, nullptr, FMenu);
    TovBarItemControl* current = CurrentControl();
    TovBarItemLink* start = nullptr;
    TovBarItemLink* result = nullptr;
    FMergedLinks->BeginUpdate();
    try {
        for (int group = 0; group < GroupCount; ++group)
            for (TovBarItemLink* link : GroupLinks(group)) {
                TovBarItemLink* copy = FMergedLinks->AddItem(link->Item());
                copy->Assign(link);
                copy->SourceLink = link;
                if (current != nullptr && link == current->ItemLink()) start = copy;
            }
    } catch (...) {
        // The update must be closed on a failure too, since the list outlives this call and is
        // used again for the next key.
        FMergedLinks->EndUpdate();
        throw;
    }
    FMergedLinks->EndUpdate();
    if (TovBarItemLink* found = FMergedLinks->FindItemWithAccel(AKey, AShift, start)) {
        // The second search starts from the link just found. If it comes back to the same link, no
        // other has the letter; if it gives a different one, the letter is shared.
        ANotUnique = FMergedLinks->FindItemWithAccel(AKey, AShift, found) != found;
        // Taken before Clear, after which the copy can no longer be asked.
        result = found->SourceLink;
    }
    // The copies are made again for every key: the groups change under the menu.
    FMergedLinks->Clear();
    return result;
}

void TovBarApplicationMenuControl::SelectByAccel(TovBarItemControl* AControl, bool AOnlySelect) {
    if (AControl == nullptr) return;
    // Selecting has to come first, because ClickCurrentControl takes no control and acts on
    // whatever is current.
    SelectControl(AControl);
    if (!AOnlySelect) ClickCurrentControl();
}

void TovBarApplicationMenuControl::ClickCurrentControl() {
    TovBarItemControl* current = CurrentControl();
    if (current == nullptr) return;
    // Only the column's items go through the menu's own ClickControl; pane entries and buttons are
    // clicked directly.
    if (GroupOf(current) == ItemColumnGroup)
        ClickControl(current, false);
    else
        current->Click(false);
}

bool TovBarApplicationMenuControl::MenuKey(WORD AKey, TShiftState AShift) {
    switch (AKey) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_TAB:
        // The result is ignored on purpose of the return below: a navigation key counts as handled
        // even when there was nowhere to move.
        NavigateKey(AKey, AShift);
        return true;
    case VK_RETURN:
        ClickCurrentControl();
        return true;
    case VK_ESCAPE:
    case VK_HOME:
    case VK_END:
        return TovBarSubMenuControl::MenuKey(AKey, AShift);
    default:
        break;
    }
    bool notUnique = false;
    TovBarItemLink* link = FindLinkByAccelAcrossGroups(AKey, AShift, notUnique);
    if (link == nullptr || link->Control() == nullptr) return false;
    // A letter that only one item has runs it; a shared one moves between the items that have it.
    SelectByAccel(link->Control(), notUnique);
    return true;
}

void TovBarApplicationMenuControl::DoSetSelectedControl(TovBarItemControl* AControl) {
    TovBarSubMenuControl::DoSetSelectedControl(AControl);
    // A null control must end here. The pane clears the menu's selection when it selects an entry
    // of its own, and going on would take that new selection away again. The second test covers a
    // selection that the base class did not accept.
    if (AControl == nullptr || SelectedControl() != AControl) return;
    // One selection in the whole menu: the pane lets go of its entry.
    if (TovBarExtraPaneControl* pane = ExtraPaneControl();
        pane != nullptr && pane->SelectedControl() != nullptr) {
        // The pin is reset while the pane can still name its entry; after the next call it has
        // none.
        if (TovBarExtraPanePinnedButtonControl* pinned = AsPinned(pane->SelectedControl()))
            pinned->SetHotPartIndex(ovNoHotPart);
        pane->SetSelectedControl(nullptr);
    }
}
