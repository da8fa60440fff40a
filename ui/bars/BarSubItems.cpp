/*
 * Implements menu items that own a link list, and container items whose generated links are put
 * into another list. An expansion enters through FillItemLinks, which lets BeginPopulate refresh
 * the data and then AddListItems create links through AddLink. AddLink records each link in the
 * expansion's link data, and RemoveListItems later deletes exactly those. The population count
 * ties the two ends together: the data event fires only when no expansion is outstanding. List
 * items also keep one button per entry, shared by their expansions.
 */
#include "ui/bars/BarSubItems.h"

#include "platform/rtl/StringList.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarWindows.h"

#include <algorithm>

namespace {

// Whether ALinks holds ASubItem directly or through the link lists of the items it holds.
bool ContainsItem(TovBarItemLinks* ALinks, const TovBarItem* ASubItem, int ADepth = 0) {
    // The depth limit ends the recursion even if the lists already form a loop; anything nested
    // deeper counts as not contained.
    if (ALinks == nullptr || ADepth > 64) return false;
    for (int i = 0; i < ALinks->Count(); ++i) {
        TovBarItem* item = ALinks->Items(i)->Item();
        if (item == nullptr) continue;
        if (item == ASubItem || ContainsItem(item->LinksOf(), ASubItem, ADepth + 1)) return true;
    }
    return false;
}

} // namespace

// ---- TCustomovBarSubItem

TCustomovBarSubItem::TCustomovBarSubItem(TComponent* AOwner)
    : TovBarButtonLikeItem(AOwner),
      FItemLinks(std::make_unique<TovBarSubMenuControlItemLinks>(FBarManager, this)) {
    SetShowCaption(true);
}

TCustomovBarSubItem::~TCustomovBarSubItem() {
    ClearLinks();
    FItemLinks.reset();
}

// Placement is asked first, so its own error text is the one reported. Then the item is refused if
// it is this sub-item or leads back to it: with A holding B, adding A to B finds B among A's links
// and fails.
bool TCustomovBarSubItem::CanContainItem(TovBarItem* AItem, std::string& AErrorText) {
    if (!AItem->CanBePlacedOn(bpMenu, nullptr, AErrorText)) return false;
    if (AItem == this || ContainsItem(AItem->LinksOf(), this)) {
        AErrorText = uiGetResourceString(ovSBAR_RECURSIVEMENUS);
        return false;
    }
    return true;
}

IovBarControl* TCustomovBarSubItem::CreateBarControl() {
    IovBarWindowFactory* factory = ovBarWindowFactory();
    return factory ? factory->CreateSubMenuControl(FItemLinks.get()) : nullptr;
}

TovBarCustomizationActions TCustomovBarSubItem::GetSupportedActions() const {
    TovBarCustomizationActions actions = TovBarButtonLikeItem::GetSupportedActions();
    if (IsDesignState()) actions.Include(bcaButtonGroup);
    return actions;
}

// Container items derive from the common base and not from TovBarSubItem, so they are no match
// here.
bool TCustomovBarSubItem::CanMergeWith(TovBarItem* AItem) const {
    return dynamic_cast<TovBarSubItem*>(AItem) != nullptr;
}

// The list received its manager at construction, so a later change has to be handed on.
void TCustomovBarSubItem::BarManagerChanged() {
    FItemLinks->SetBarManager(FBarManager);
}

void TCustomovBarSubItem::BarNotification(TovBar* ABar, int AKind) {
    // Kind 1 makes the item forget the bar, so DetachingBar() answers -1 instead of comparing
    // against a stale pointer.
    if (AKind == 1 && ABar == FDetachingBar) FDetachingBar = nullptr;
}

// The bar is remembered by pointer and its index looked up on each call, so the result follows the
// bar when its place among the manager's bars changes.
int TCustomovBarSubItem::DetachingBar() const {
    if (FDetachingBar == nullptr || FBarManager == nullptr) return -1;
    TovBars* bars = FBarManager->Bars();
    for (int i = 0; i < bars->Count(); ++i)
        if (bars->GetItem(i) == FDetachingBar) return i;
    return -1;
}

void TCustomovBarSubItem::SetDetachingBar(int AValue) {
    TovBars* bars = FBarManager ? FBarManager->Bars() : nullptr;
    // With three bars the accepted values are 0 to 2; 3, -2 or a missing manager all end as -1,
    // which clears the bar.
    if (bars == nullptr || AValue < -1 || AValue >= bars->Count()) AValue = -1;
    FDetachingBar = AValue >= 0 ? bars->GetItem(AValue) : nullptr;
}

TovBarSubItem::TovBarSubItem(TComponent* AOwner) : TCustomovBarSubItem(AOwner) {}

std::string TovBarSubItem::GetDefaultCaption() const {
    return uiGetResourceString(ovSBAR_NEWSUBITEMCAPTION);
}

// ---- Container items

void TCustomovBarContainerItem::FillItemLinks(TovBarItemLinks* ALinks, TovBarContainerLinkData* ALinkData,
                                              int AIndex) {
    // While this flag is set CanUpdateLinks() is false, so strings changed by an OnGetData handler
    // do not start a visibility update in the middle of the expansion. It is reset on an exception
    // too, or later changes would stay ignored.
    FPopulating = true;
    try {
        BeginPopulate();
        AddListItems(ALinks, ALinkData, AIndex);
    } catch (...) {
        FPopulating = false;
        throw;
    }
    FPopulating = false;
}

void TCustomovBarContainerItem::BeginPopulate() {
    // A pending clear comes before the data event, so that the handler fills a list already
    // cleared. A second expansion made while the first is still out finds the count at 1 and uses
    // the data already there.
    if (FClearNeeded) ClearItemList();
    if (FPopulationCount == 0) OnGetData(this);
    ++FPopulationCount;
}

TovBarItemLink* TCustomovBarContainerItem::AddLink(TovBarItemLinks* ALinks,
                                                   TovBarContainerLinkData* ALinkData, TovBarItem* AItem,
                                                   int AIndex) {
    TovBarItemLink* link = ALinks->Add();
    link->SourceLink = ALinkData->Link;
    // Add() has already enlarged the list, so the last valid place is Count() - 1: index 7 in a
    // list that now has 5 links becomes 4.
    link->SetIndex(std::min(AIndex, ALinks->Count() - 1));
    if (ALinkData->Link != nullptr) {
        // Links created for the list count their use on the container link.
        link->UseCount = ALinkData->Link->UseCount;
        link->SetRecentIndex(ALinkData->Link->RecentIndex());
    }
    link->SetItem(AItem);
    ALinkData->Generated.push_back(link);
    return link;
}

void TCustomovBarContainerItem::RemoveListItems(TovBarContainerLinkData* ALinkData) {
    if (FPopulationCount > 0) --FPopulationCount;
    // Links go in the reverse order of their creation, and the vector is emptied afterwards so
    // that no deleted link can be reached through the link data.
    for (auto it = ALinkData->Generated.rbegin(); it != ALinkData->Generated.rend(); ++it)
        delete *it;
    ALinkData->Generated.clear();
}

bool TCustomovBarContainerItem::CanUpdateLinks() const {
    return !FPopulating && !IsDesignState();
}

TovBarContainerItem::TovBarContainerItem(TComponent* AOwner) : TCustomovBarContainerItem(AOwner) {
    ItemLinks()->OnLinksChanged = TNotifyEvent(this, &TovBarContainerItem::OwnLinksChanged);
}

void TovBarContainerItem::OwnLinksChanged(TObject*) {
    if (CanUpdateLinks()) UpdateLinksVisibility();
}

// An empty list has nothing visible, and one item shown at run time is enough. Links that all lack
// an item count as visible, since there is no item to judge by.
bool TovBarContainerItem::HasVisibleItems() const {
    TovBarItemLinks* links = ItemLinks();
    if (links->Count() == 0) return false;
    bool anyItem = false;
    for (int i = 0; i < links->Count(); ++i)
        if (TovBarItem* item = links->Items(i)->Item()) {
            anyItem = true;
            if (item->IsShownAtRunTime()) return true;
        }
    return !anyItem;
}

// A data handler is reason enough to be visible, because the content may only arrive when the item
// is expanded.
bool TovBarContainerItem::CanBeVisible() const {
    return static_cast<bool>(OnGetData) || HasVisibleItems();
}

bool TovBarContainerItem::CanMergeWith(TovBarItem* AItem) const {
    return dynamic_cast<TovBarContainerItem*>(AItem) != nullptr;
}

void TovBarContainerItem::AddListItems(TovBarItemLinks* ALinks, TovBarContainerLinkData* ALinkData,
                                       int AIndex) {
    // When the container's own list is the target, copying would add its links to itself.
    if (ALinks == ItemLinks()) return;
    TovBarItemLinks* own = ItemLinks();
    // The visible links are read right below, so the lists are rebuilt first.
    own->RebuildLists();
    ALinks->BeginUpdate();
    try {
        for (int i = 0; i < own->CanVisibleItemCount(); ++i) {
            TovBarItemLink* source = own->CanVisibleItems(i);
            TovBarItemLink* copy = AddLink(ALinks, ALinkData, source->Item(), AIndex + i);
            copy->Assign(source);
            copy->SetBeginGroup(i == 0 && FirstLinkBeginsGroup());
        }
    } catch (...) {
        ALinks->EndUpdate();
        throw;
    }
    ALinks->EndUpdate();
}

// ---- TovBarListItem

TovBarListItem::TovBarListItem(TComponent* AOwner)
    : TCustomovBarContainerItem(AOwner), FItems(new TStringList) {
    FItems->OnChange = TNotifyEvent(this, &TovBarListItem::ItemsChanged);
}

TovBarListItem::~TovBarListItem() {
    // The strings are disconnected before the teardown, so no change notice can reach a
    // half-destroyed item.
    FItems->OnChange = nullptr;
    FreeButtons();
    delete FItems;
}

void TovBarListItem::ItemsChanged(TObject*) {
    if (CanUpdateLinks()) UpdateLinksVisibility();
}

bool TovBarListItem::CanBeVisible() const {
    return static_cast<bool>(OnGetData) || FItems->Count() > 0;
}

// Translates a string index into an entry number that skips separators. For "a", "-", "b" and
// ItemIndex 2 the count is 2 and the result 1; SetDataIndex(1) leads back to 2.
int TovBarListItem::DataIndex() const {
    if (ItemIndex < 0 || ItemIndex >= FItems->Count()) return -1;
    int count = 0;
    for (int i = 0; i <= ItemIndex; ++i)
        if (FItems->Strings(i) != "-") ++count;
    return count - 1;
}

void TovBarListItem::SetDataIndex(int AValue) {
    // A value beyond the last entry selects nothing: no index past the list is ever handed out.
    ItemIndex = -1;
    if (AValue < 0) return;
    for (int i = 0; i < FItems->Count(); ++i) {
        if (FItems->Strings(i) == "-") continue;
        // The value counts down over real entries only, so it reaches 0 at the wanted one.
        if (AValue-- == 0) {
            ItemIndex = i;
            return;
        }
    }
}

void TovBarListItem::Click() {
    // The inherited click is held back while a control on one of this item's links is active.
    for (int i = 0; i < LinkCount(); ++i)
        if (Links(i)->Control() != nullptr && Links(i)->Control()->IsActive()) return;
    TCustomovBarContainerItem::Click();
}

std::string TovBarListItem::GetItemNumberText(int ANumber) const {
    if (!ShowNumbers) return {};
    if (ANumber < 9) return "&" + std::to_string(ANumber + 1) + " ";
    // Letters after the digits; there is no accelerator character after "Z".
    if (ANumber + 56 <= 'Z') return std::string("&") + static_cast<char>(ANumber + 56) + " ";
    return {};
}

std::string TovBarListItem::GetItemCaption(int AStringIndex) const {
    return GetDisplayText(FItems->Strings(AStringIndex));
}

TovBarButton* TovBarListItem::CreateListButton(int AStringIndex, int ANumber) {
    TComponent* owner = FBarManager ? FBarManager->Owner() : Owner();
    TovBarButton* button = MakeListButton(owner);
    // Generated buttons are never among the manager's items.
    if (FBarManager) FBarManager->RemoveItem(button);
    // The action is set first, so the caption, hint and enabled state written below are the last
    // to be set.
    button->SetAction(Action());
    if (ShowCheck && AStringIndex == ItemIndex) {
        button->SetButtonStyle(bsChecked);
        button->SetDown(true);
    }
    button->SetCaption(GetItemNumberText(ANumber) + GetItemCaption(AStringIndex));
    button->SetHint(GetItemHint(FItems->Strings(AStringIndex)));
    // The tag keeps the string index, not the button number: in "a", "-", "b" the second button
    // has number 1 but tag 2. The click handler copies it to ItemIndex before Click() runs.
    button->SetTag(AStringIndex);
    button->SetEnabled(Enabled());
    // The buttons belong to the form, which may free them first.
    button->FreeNotification(this);
    button->SetOnClick(TNotifyEvent(
        [this, button](TObject*) {
            ItemIndex = static_cast<int>(button->Tag());
            Click();
        },
        button));
    return button;
}

TovBarButton* TovBarListItem::MakeListButton(TComponent* AOwner) {
    return new TovBarButton(AOwner);
}

void TovBarListItem::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomovBarContainerItem::Notification(AComponent, Operation);
    // A button freed elsewhere drops out of the list here, so FreeButtons() does not delete it
    // again.
    if (Operation == opRemove)
        std::erase_if(FButtons, [AComponent](TovBarButton* AButton) {
            return static_cast<void*>(AButton) == static_cast<void*>(AComponent);
        });
}

void TovBarListItem::FreeButtons() {
    std::vector<TovBarButton*> buttons;
    // Deleting a button can call Notification(), which erases from FButtons; the swap keeps that
    // away from the vector being walked.
    buttons.swap(FButtons);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        delete *it;
}

void TovBarListItem::ClearItemList() {
    TCustomovBarContainerItem::ClearItemList();
    // The first button's links decide for the whole set: while it has any, the buttons stay and
    // the next expansion reuses them.
    if (FButtons.empty() || FButtons.front()->LinkCount() == 0) FreeButtons();
}

void TovBarListItem::AddListItems(TovBarItemLinks* ALinks, TovBarContainerLinkData* ALinkData, int AIndex) {
    // Decided once before the loop, because the first button added makes the vector non-empty.
    const bool generate = FButtons.empty();
    bool beginGroup = true;
    int number = 0;
    for (int i = 0; i < FItems->Count(); ++i) {
        // A separator yields no link but makes the next entry begin a group, so several in a row
        // act as one and a trailing one has no effect. With "a", "-", "b" at index 4 the links go
        // to 4 and 5, and both begin a group.
        if (FItems->Strings(i) == "-") {
            beginGroup = true;
            continue;
        }
        if (generate) FButtons.push_back(CreateListButton(i, number));
        TovBarItemLink* link = AddLink(ALinks, ALinkData, FButtons[number], AIndex + number);
        link->SetBeginGroup(beginGroup);
        beginGroup = false;
        ++number;
    }
}

void TovBarListItem::Assign(TPersistent* Source) {
    if (auto* source = dynamic_cast<TovBarListItem*>(Source)) {
        FItems->Assign(source->FItems);
        ShowCheck = source->ShowCheck;
        ShowNumbers = source->ShowNumbers;
    }
    TCustomovBarContainerItem::Assign(Source);
}
