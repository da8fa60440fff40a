/*
 * Holds the data and state of a gallery: groups, filter, options, the selected item and the last
 * clicked one. It carries changes to the controls of its links. Option events end in
 * GalleryChanged, which resets the link layouts and refreshes the bars, while RebuildLinks
 * recreates whole bars and can be held back by a counted lock. Clicks enter through DoClick, which
 * applies the selection mode and then notifies the item and the gallery. Handlers may destroy the
 * gallery or an item, so weak links are tested after calling out, and RemoveGroupItemReferences
 * clears the plain pointers to an item.
 */
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include "platform/rtl/WeakLink.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/ribbon/gallery/GalleryFilter.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryLinkControl.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/groups/RibbonCustomBarControl.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"

#include <algorithm>

namespace {

// The gallery's part of a link's control, when the link has a gallery control.
IovRibbonGalleryLinkControl* GalleryControlOf(TovBarItemLink* ALink) {
    // A link without a control gives null as well, so callers use the result both as the test and
    // as the pointer.
    return dynamic_cast<IovRibbonGalleryLinkControl*>(ALink->Control());
}

// A toolbar shown in the ribbon: its window is a ribbon toolbar window, or it is docked in a ribbon
// groups row, which gives every toolbar it holds one (the window may not exist yet).
bool IsRibbonToolbar(TovBar* AToolbar) {
    if (AToolbar == nullptr) return false;
    // The cast of a missing window yields null, and the toolbar then goes on to the dock test.
    if (dynamic_cast<TovRibbonCustomBarControl*>(AToolbar->GetControl()) != nullptr) return true;
    return dynamic_cast<IovRibbonGroupsDock*>(AToolbar->GetRealDockControl()) != nullptr;
}

// Holds the item's group-item clicks for a scope.
class TClickEventsLock {
public:
    // The lock is a counter, so scopes may nest. Copying is deleted because a copy would release
    // the same lock twice.
    explicit TClickEventsLock(TovCustomRibbonGalleryItem* AItem) : FItem(AItem) {
        FItem->LockGroupItemClickEvents(true);
    }
    ~TClickEventsLock() { FItem->LockGroupItemClickEvents(false); }
    TClickEventsLock(const TClickEventsLock&) = delete;
    TClickEventsLock& operator=(const TClickEventsLock&) = delete;

private:
    TovCustomRibbonGalleryItem* FItem;
};

// Passed as a function pointer, so that a derived class can choose its options type while the base
// constructor runs, when a virtual call would not yet reach the derived class.
template <class T>
std::unique_ptr<TovCustomRibbonGalleryOptions> MakeOptions(TovCustomRibbonGalleryItem* AItem) {
    return std::make_unique<T>(AItem);
}

} // namespace

TovCustomRibbonGalleryItem::TovCustomRibbonGalleryItem(TComponent* AOwner)
    : TovCustomRibbonGalleryItem(AOwner, &MakeOptions<TovCustomRibbonGalleryOptions>) {}

TovCustomRibbonGalleryItem::TovCustomRibbonGalleryItem(TComponent* AOwner, TOptionsMaker AMakeOptions)
    : TCustomovBarSubItem(AOwner) {
    FGalleryFilter = std::make_unique<TovRibbonGalleryFilter>(this);
    FGalleryGroups = std::make_unique<TovRibbonGalleryGroups>(this);
    // The place options first: the gallery options reach into them.
    FInRibbonOptions = std::make_unique<TovInRibbonGalleryOptions>();
    FInMenuOptions = std::make_unique<TovInMenuGalleryOptions>();
    FGalleryOptions = AMakeOptions(this);
    // The handlers are attached after all option objects exist, so nothing these objects do while
    // being built reaches the gallery.
    FGalleryOptions->OnChanged = TNotifyEvent(this, &TovCustomRibbonGalleryItem::OptionsChanged);
    FGalleryOptions->OnSelectionModeChanged =
        TovRibbonGallerySelectionModeEvent(this, &TovCustomRibbonGalleryItem::GallerySelectionModeChanged);
    FGalleryOptions->OnColumnCountChanged =
        TNotifyEvent(this, &TovCustomRibbonGalleryItem::GalleryColumnCountChanged);
    FInRibbonOptions->OnChanged = TNotifyEvent(this, &TovCustomRibbonGalleryItem::OptionsChanged);
    FInRibbonOptions->OnMinColumnCountChanged =
        TNotifyEvent(this, &TovCustomRibbonGalleryItem::InRibbonMinColumnCountChanged);
    FInMenuOptions->OnChanged = TNotifyEvent(this, &TovCustomRibbonGalleryItem::OptionsChanged);
}

TovCustomRibbonGalleryItem::~TovCustomRibbonGalleryItem() {
    FDestroying = true;
    // Takes back the free notification, so the drop-down gallery keeps no reference to this item.
    SetDropDownGallery(nullptr);
    // The groups go first: each item forgets itself while the options and filter still stand.
    FGalleryGroups.reset();
    FGalleryFilter.reset();
    FGalleryOptions.reset();
    FInRibbonOptions.reset();
    FInMenuOptions.reset();
}

void TovCustomRibbonGalleryItem::BeforeDestruction() {
    // Set before the inherited call, so that changes set off by the teardown already find
    // GalleryChanged and RebuildLinks switched off.
    FDestroying = true;
    TCustomovBarSubItem::BeforeDestruction();
}

// Copies the values into the gallery's own object, as the setters below do. The object itself is
// not replaced, so its event handlers stay attached.
void TovCustomRibbonGalleryItem::SetGalleryOptions(TovCustomRibbonGalleryOptions* AValue) {
    FGalleryOptions->Assign(AValue);
}

void TovCustomRibbonGalleryItem::SetGalleryGroups(TovRibbonGalleryGroups* AValue) {
    FGalleryGroups->Assign(AValue);
}

void TovCustomRibbonGalleryItem::SetGalleryFilter(TovRibbonGalleryFilter* AValue) {
    FGalleryFilter->Assign(AValue);
}

void TovCustomRibbonGalleryItem::SetGalleryInRibbonOptions(TovInRibbonGalleryOptions* AValue) {
    FInRibbonOptions->Assign(AValue);
}

void TovCustomRibbonGalleryItem::SetGalleryInMenuOptions(TovInMenuGalleryOptions* AValue) {
    FInMenuOptions->Assign(AValue);
}

// The gallery does not own the component. The free notification lets Notification clear the
// pointer when the component is destroyed first.
void TovCustomRibbonGalleryItem::SetDropDownGallery(TComponent* AValue) {
    if (AValue == FDropDownGallery) return;
    if (FDropDownGallery != nullptr) FDropDownGallery->RemoveFreeNotification(this);
    FDropDownGallery = AValue;
    if (FDropDownGallery != nullptr) FDropDownGallery->FreeNotification(this);
}

void TovCustomRibbonGalleryItem::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomovBarSubItem::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDropDownGallery) FDropDownGallery = nullptr;
}

// ---- Loading

void TovCustomRibbonGalleryItem::Loaded() {
    TCustomovBarSubItem::Loaded();
    // In single mode the selection is one pointer in the gallery, not a flag in each item, so a
    // flag read from the stream is turned into that pointer here.
    if (FGalleryOptions->ItemSelectionMode() == gsmSingle) {
        // Restoring the stored selection must not reach OnGroupItemClick as if the user had
        // clicked.
        TClickEventsLock lock(this);
        TovRibbonGalleryGroupItem* flagged = nullptr;
        for (int i = 0; i < FGalleryGroups->Count(); ++i) {
            TovRibbonGalleryGroupItems* items = FGalleryGroups->Items(i)->Items();
            for (int j = 0; j < items->Count(); ++j)
                if (items->Items(j)->StoredSelected()) {
                    items->Items(j)->SetStoredSelected(false);
                    flagged = items->Items(j);
                    break;
                }
        }
        SetSelectedGroupItem(flagged);
    }
    FGalleryFilter->Loaded();
}

// ---- Questions of the controls

bool TovCustomRibbonGalleryItem::IsGroupVisible(int AGroupIndex, bool AIgnoreVisible) const {
    if (AGroupIndex < 0 || AGroupIndex >= FGalleryGroups->Count()) return false;
    TovRibbonGalleryGroup* group = FGalleryGroups->Items(AGroupIndex);
    return (AIgnoreVisible || group->Visible()) &&
           (group->Items()->Count() > 0 || group->Header()->Visible()) &&
           !FGalleryFilter->IsGroupFilteredOut(group);
}

bool TovCustomRibbonGalleryItem::HasShowableGroup() const {
    for (int i = 0; i < FGalleryGroups->Count(); ++i)
        if (IsGroupVisible(i, true)) return true;
    return false;
}

bool TovCustomRibbonGalleryItem::IsFilterBandVisible() const {
    return FGalleryFilter->Visible && (FGalleryFilter->Categories()->Count() > 0 || HasShowableGroup());
}

// The filter's own caption comes first, then the active category's, then the captions of the
// visible groups, such as "Fonts,Colors". Once categories exist the group captions are not used,
// even if no category is active. The resource text fills in when nothing else gave any.
void TovCustomRibbonGalleryItem::GetFilterCaption(std::string& AText) const {
    AText = FGalleryFilter->Caption();
    if (AText.empty()) {
        TovRibbonGalleryFilterCategories* categories = FGalleryFilter->Categories();
        if (categories->Count() > 0) {
            const int active = FGalleryFilter->ActiveCategoryIndex();
            if (active >= 0 && active < categories->Count()) AText = categories->Items(active)->Caption();
        } else {
            for (int i = 0; i < FGalleryGroups->Count(); ++i) {
                if (!IsGroupVisible(i, false)) continue;
                if (!AText.empty()) AText += ",";
                AText += FGalleryGroups->Items(i)->Header()->Caption();
            }
        }
    }
    if (AText.empty()) AText = uiGetResourceString(ovSBAR_GALLERYEMPTYFILTERCAPTION);
}

TCustomImageList* TovCustomRibbonGalleryItem::GetImages() const {
    // The gallery's own images win over those of the bar manager; without either the result is
    // null.
    if (FGalleryOptions->Images() != nullptr) return FGalleryOptions->Images();
    return BarManager() != nullptr ? BarManager()->ImageOptions()->Images() : nullptr;
}

const TuiClassRef* TovCustomRibbonGalleryItem::GetGroupItemClass() const {
    return TuiClassRef::Of<TovRibbonGalleryGroupItem>();
}

void TovCustomRibbonGalleryItem::GetPlacementErrorText(std::string& AText) const {
    AText = uiGetResourceString(ovSBAR_CANTPLACERIBBONGALLERY);
}

std::string TovCustomRibbonGalleryItem::GetDefaultCaption() const {
    return uiGetResourceString(ovSBAR_NEWRIBBONGALLERYITEMCAPTION);
}

std::string TovCustomRibbonGalleryItem::GetDefaultHint() const {
    return uiGetResourceString(ovSBAR_ADDGALLERYNAME);
}

bool TovCustomRibbonGalleryItem::CanBePlacedOn(TovBarPlacement AKind, TovBar* AToolbar,
                                               std::string& AErrorText) {
    // Cleared first, so the text is empty whenever placement is allowed.
    AErrorText.clear();
    if (AKind == bpMenu) return true;
    if (BarManager() != nullptr && BarManager()->IsLoading()) return true;
    if (IsRibbonToolbar(AToolbar)) return true;
    GetPlacementErrorText(AErrorText);
    return false;
}

// ---- Selection and clicks

void TovCustomRibbonGalleryItem::SetSelectedGroupItem(TovRibbonGalleryGroupItem* AItem) {
    if (FGalleryOptions->ItemSelectionMode() != gsmSingle || AItem == FSelectedGroupItem) return;
    FSelectedGroupItem = AItem;
    FPendingShowItem = AItem;
    TWeakLink<TComponent> self(this);
    if (AItem != nullptr) AItem->Click();
    // The item's click handler may have destroyed the gallery; from here on no member may be
    // touched without this test.
    if (!self) return;
    DoGroupItemClick(AItem);
    if (self) InvalidateLinks();
}

// Reports a click without changing the selection: the item first, then the gallery, provided it
// survived the item's handler.
void TovCustomRibbonGalleryItem::NotifyGroupItemClicked(TovRibbonGalleryGroupItem* AItem) {
    TWeakLink<TComponent> self(this);
    AItem->Click();
    if (self) DoGroupItemClick(AItem);
}

void TovCustomRibbonGalleryItem::DoClick() {
    // Without a link the click did not come through a gallery control, so the inherited handling
    // applies.
    if (ClickItemLink == nullptr) {
        TCustomovBarSubItem::DoClick();
        return;
    }
    TovRibbonGalleryGroupItem* clicked = FClickedGroupItem;
    if (clicked == nullptr) return;
    TWeakLink<TComponent> self(this);
    TWeakLink<TComponent> clickedAlive(clicked);
    TovRibbonGalleryGroup* group = clicked->GetGroup();
    // Groups that highlight by pulling treat a click as a plain command, whatever the selection
    // mode.
    if (group != nullptr && group->Options()->ItemPullHighlightingMode() != iphmNone) {
        NotifyGroupItemClicked(clicked);
    } else {
        switch (FGalleryOptions->ItemSelectionMode()) {
        case gsmNone:
            NotifyGroupItemClicked(clicked);
            break;
        // With item A selected, a click on B selects B. A second click on B deselects it if that
        // is allowed; otherwise B is just notified again.
        case gsmSingle:
            if (clicked != FSelectedGroupItem)
                SetSelectedGroupItem(clicked);
            else if (FGalleryOptions->ItemAllowDeselect())
                SetSelectedGroupItem(nullptr);
            else
                NotifyGroupItemClicked(clicked);
            break;
        case gsmMultiple:
        case gsmSingleInGroup:
            clicked->SetSelected(!clicked->Selected());
            break;
        }
    }
    // Handlers may have destroyed the clicked item. RemoveGroupItemReferences clears the members
    // but not this local pointer, so storing it unchecked could bring back a dangling one.
    if (self && clickedAlive) FLastClickedGroupItem = clicked;
}

void TovCustomRibbonGalleryItem::SelectionModeChanged(bool AReduce) {
    // While loading, the stored flags must survive until Loaded has read them.
    if (ComponentState().Contains(csLoading)) return;
    TClickEventsLock lock(this);
    if (FGalleryOptions->ItemSelectionMode() == gsmSingle) {
        SetSelectedGroupItem(nullptr);
        return;
    }
    if (!AReduce) return;
    // Flags are cleared directly in the items, without going through their SetSelected.
    for (int i = 0; i < FGalleryGroups->Count(); ++i) {
        TovRibbonGalleryGroupItems* items = FGalleryGroups->Items(i)->Items();
        for (int j = 0; j < items->Count(); ++j)
            items->Items(j)->SetStoredSelected(false);
    }
}

// Together with MinColumnCountChanged this keeps the minimum at or below the column count; the
// value changed last wins. Setting 3 columns with a minimum of 4 lowers the minimum to 3, and the
// opposite handler then finds both equal and changes nothing back.
void TovCustomRibbonGalleryItem::ColumnCountChanged() {
    if (FInRibbonOptions->MinColumnCount() > FGalleryOptions->ColumnCount())
        FInRibbonOptions->SetMinColumnCount(FGalleryOptions->ColumnCount());
    GalleryChanged();
}

void TovCustomRibbonGalleryItem::MinColumnCountChanged() {
    // The other direction: raising the minimum to 6 with 5 columns raises the column count to 6.
    if (FGalleryOptions->ColumnCount() < FInRibbonOptions->MinColumnCount())
        FGalleryOptions->SetColumnCount(FInRibbonOptions->MinColumnCount());
    GalleryChanged();
}

void TovCustomRibbonGalleryItem::OptionsChanged(TObject*) {
    GalleryChanged();
}

void TovCustomRibbonGalleryItem::GallerySelectionModeChanged(TObject*, bool AReduce) {
    SelectionModeChanged(AReduce);
}

// Calls nest, and the release that brings the counter to 0 rebuilds once for all changes made
// meanwhile. A release without a matching lock is ignored.
void TovCustomRibbonGalleryItem::LockRebuild(bool AEnter) {
    if (AEnter) {
        ++FRebuildLock;
        return;
    }
    if (FRebuildLock == 0) return;
    if (--FRebuildLock == 0) RebuildLinks();
}

// Locks are counted, and a surplus release cannot push the counter below 0.
void TovCustomRibbonGalleryItem::LockGroupItemClickEvents(bool AEnter) {
    if (AEnter)
        ++FGroupItemClickLock;
    else if (FGroupItemClickLock > 0)
        --FGroupItemClickLock;
}

// ---- Change propagation

void TovCustomRibbonGalleryItem::GalleryChanged() {
    if (FDestroying) return;
    // An item waiting to be scrolled into view is given up, as the layouts it was meant for are
    // reset next.
    FPendingShowItem = nullptr;
    ResetLinkLayouts();
    RefreshBarControls(ovAllBarControlKinds);
}

void TovCustomRibbonGalleryItem::ResetLinkLayouts() {
    for (int i = 0; i < LinkCount(); ++i)
        if (IovRibbonGalleryLinkControl* control = GalleryControlOf(Links(i))) control->ResetLayout();
}

void TovCustomRibbonGalleryItem::RefreshBarControls(TovBarControlKinds AKinds) {
    // A gallery in an open menu repaints itself alone: rebuilding the menu would close what the user
    // is working in (the filter menu, a scrolled position).
    const bool menus = AKinds.Contains(bckSubMenu);
    // The inherited refresh handles the remaining kinds; links in menus are dealt with one by one
    // below.
    AKinds.Exclude(bckSubMenu);
    TCustomovBarSubItem::RefreshBarControls(AKinds);
    if (!menus) return;
    for (int i = 0; i < LinkCount(); ++i) {
        TovBarItemLink* link = Links(i);
        // The parent bar is asked for just when the link has a control, which the repaint needs
        // anyway.
        IovBarControl* parent = link->Control() != nullptr ? link->LinksBarControl() : nullptr;
        if (parent != nullptr && parent->Kind() == bckSubMenu) link->Control()->Repaint();
    }
}

void TovCustomRibbonGalleryItem::RebuildLinks() {
    // A request made under the lock is not lost, since releasing the last lock rebuilds in any
    // case.
    if (FRebuildLock > 0 || FDestroying) return;
    FRebuilding = true;
    try {
        // Each rebuild may recreate the controls of every link; walk a copy of the parents.
        std::vector<IovBarControl*> parents;
        for (int i = 0; i < LinkCount(); ++i) {
            TovBarItemLink* link = Links(i);
            if (link->Control() == nullptr) continue;
            // Clears the cached measurements before any bar is rebuilt, so the new layout does not
            // work with old sizes.
            link->Control()->ViewInfo()->ClearCache();
            // A bar that holds several links to this gallery is entered once and so rebuilt once.
            if (IovBarControl* parent = link->LinksBarControl();
                parent != nullptr && std::find(parents.begin(), parents.end(), parent) == parents.end())
                parents.push_back(parent);
        }
        for (IovBarControl* parent : parents)
            parent->RebuildBar(false);
    } catch (...) {
        // The flag must not stay set after a failed rebuild; the exception itself goes on to the
        // caller.
        FRebuilding = false;
        throw;
    }
    FRebuilding = false;
}

void TovCustomRibbonGalleryItem::RepaintFilterBands() {
    for (int i = 0; i < LinkCount(); ++i)
        if (IovRibbonGalleryLinkControl* control = GalleryControlOf(Links(i))) control->RepaintFilterBand();
}

// Drops the gallery's plain pointers to the item and has each gallery control forget it too. It
// must run before the item's memory goes. Losing the selected item this way raises no click event.
void TovCustomRibbonGalleryItem::RemoveGroupItemReferences(TovRibbonGalleryGroupItem* AItem) {
    if (FSelectedGroupItem == AItem) FSelectedGroupItem = nullptr;
    if (FPendingShowItem == AItem) FPendingShowItem = nullptr;
    // A click that destroys its own item must not leave the gallery pointing at it.
    if (FClickedGroupItem == AItem) FClickedGroupItem = nullptr;
    if (FLastClickedGroupItem == AItem) FLastClickedGroupItem = nullptr;
    for (int i = 0; i < LinkCount(); ++i)
        if (IovRibbonGalleryLinkControl* control = GalleryControlOf(Links(i)))
            control->ForgetGroupItem(AItem);
}

void TovCustomRibbonGalleryItem::DoHotTrackedItemChanged(TovRibbonGalleryGroupItem* APrev,
                                                         TovRibbonGalleryGroupItem* ANew) {
    OnHotTrackedItemChanged(APrev, ANew);
}

// ---- The published item

TovRibbonGalleryItem::TovRibbonGalleryItem(TComponent* AOwner)
    : TovCustomRibbonGalleryItem(AOwner, &MakeOptions<TovRibbonGalleryOptions>) {}

// The cast holds because the constructor passes the maker for this very options type.
TovRibbonGalleryOptions* TovRibbonGalleryItem::GalleryOptions() const {
    return static_cast<TovRibbonGalleryOptions*>(TovCustomRibbonGalleryItem::GalleryOptions());
}

void TovRibbonGalleryItem::DoGroupItemClick(TovRibbonGalleryGroupItem* AItem) {
    // The click lock silences this event alone; the item's own Click has already run by then.
    if (!IsGroupItemClickLocked()) OnGroupItemClick(this, AItem);
}

void TovRibbonGalleryItem::DoInitFilterMenu(TovBarItemLinks* AItemLinks) {
    OnInitFilterMenu(this, AItemLinks);
}

// The group items' action links are separate from the gallery's own, so they are updated here
// after the inherited call; items without one are skipped.
void TovRibbonGalleryItem::UpdateActionLink() {
    TovCustomRibbonGalleryItem::UpdateActionLink();
    TovRibbonGalleryGroups* groups = GalleryGroups();
    for (int i = 0; i < groups->Count(); ++i) {
        TovRibbonGalleryGroupItems* items = groups->Items(i)->Items();
        for (int j = 0; j < items->Count(); ++j)
            if (TovRibbonGalleryGroupItemActionLink* link = items->Items(j)->ActionLink()) link->Update();
    }
}
