/*
 * Keeps the tree of a ribbon gallery, where groups hold a header, options and items, and turns
 * edits in it into a repaint or a new layout. An item finds its gallery by climbing through its
 * collection and group, and gets null while either link is absent, so callers test for it. A group
 * has no items or options until Notify of the groups collection reports it added. Changes to
 * texts, pictures or the header climb from the group to that collection, which tells the gallery.
 * An action link feeds an action's properties into an item for as long as the two still agree.
 */
#include "ui/ribbon/gallery/GalleryGroups.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/gallery/GalleryFilter.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

namespace {

// Unique in the form (else the owner's tree) and numbered from the collection's count, so the n-th
// group or item of a gallery is named with n.
void NameCollectionItem(TComponent* AParent, TComponent* AComponent, int ANumber,
                        const std::string& APrefix) {
    TComponent* form = FindOuterOwnerForm(AParent);
    if (form == nullptr) form = GetRootOwner(AParent);
    // With neither an owner form nor a root owner, the application object is the scope the name is
    // made for.
    if (form == nullptr) form = Application();
    AComponent->SetName(uiGenerateComponentName(form, AParent, AComponent, ANumber, std::string(), APrefix));
}

bool IsGalleryLoading(const TovCustomRibbonGalleryItem* AItem) {
    return AItem != nullptr && AItem->ComponentState().Contains(csLoading);
}

} // namespace

// ---- Action link

TovRibbonGalleryGroupItemActionLink::TovRibbonGalleryGroupItemActionLink(TObject* AClient)
    : TActionLink(AClient), FItem(static_cast<TovRibbonGalleryGroupItem*>(AClient)) {}

// A property counts as linked only while the item still shows the action's value. If the action
// says "Open" and the item was changed to "Open file", this is false: later captions of the action
// pass the item by, and IsCaptionStored reports the item's own text as worth saving. The base test
// stands first, so CustomAction() is read only after the base has agreed.
bool TovRibbonGalleryGroupItemActionLink::IsCaptionLinked() {
    return TActionLink::IsCaptionLinked() && FItem->Caption() == CustomAction()->Caption();
}

bool TovRibbonGalleryGroupItemActionLink::IsCheckedLinked() {
    // Asks Selected() and not FSelected, so in single selection the answer depends on which item
    // the gallery has selected.
    return TActionLink::IsCheckedLinked() && FItem->Selected() == CustomAction()->Checked();
}

bool TovRibbonGalleryGroupItemActionLink::IsEnabledLinked() {
    return TActionLink::IsEnabledLinked() && FItem->Enabled() == CustomAction()->Enabled();
}

bool TovRibbonGalleryGroupItemActionLink::IsHintLinked() {
    return TActionLink::IsHintLinked() && FItem->Hint() == CustomAction()->Hint();
}

bool TovRibbonGalleryGroupItemActionLink::IsImageIndexLinked() {
    return TActionLink::IsImageIndexLinked() && FItem->ImageIndex() == CustomAction()->ImageIndex();
}

bool TovRibbonGalleryGroupItemActionLink::IsOnExecuteLinked() {
    // The base class is not asked here, so the null test on FAction has to come before it is
    // dereferenced.
    return FAction != nullptr && FItem->OnClick() == FAction->OnExecute();
}

void TovRibbonGalleryGroupItemActionLink::SetCaption(const std::string& Value) {
    // The link test compares the item with the caption the action holds at this moment. A new
    // value therefore gets through only if the action calls this before taking the value itself.
    // The other setters depend on the same order.
    if (IsCaptionLinked()) FItem->SetCaption(Value);
}

void TovRibbonGalleryGroupItemActionLink::SetChecked(bool Value) {
    // Goes through the gallery's selection mode, so in multiple and single-in-group selection a
    // change of the action's checked state also runs the item's Click.
    if (IsCheckedLinked()) FItem->SetSelected(Value);
}

void TovRibbonGalleryGroupItemActionLink::SetEnabled(bool Value) {
    if (IsEnabledLinked()) FItem->SetEnabled(Value);
}

void TovRibbonGalleryGroupItemActionLink::SetHint(const std::string& Value) {
    if (IsHintLinked()) FItem->FHint = Value;
}

void TovRibbonGalleryGroupItemActionLink::SetImageIndex(int Value) {
    if (IsImageIndexLinked()) FItem->SetImageIndex(Value);
}

void TovRibbonGalleryGroupItemActionLink::SetOnExecute(const TNotifyEvent& Value) {
    if (IsOnExecuteLinked()) FItem->SetOnClick(Value);
}

// ---- Group item

TovRibbonGalleryGroupItem::TovRibbonGalleryGroupItem(TComponent* AOwner)
    : TuiComponentCollectionItem(AOwner), FGlyph(std::make_unique<TBitmap>()),
      FMenuGlyph(std::make_unique<TBitmap>()) {
    // Both pictures report to one handler, so drawing into either of them lays the gallery out
    // again, not just replacing it.
    FGlyph->OnChange = TNotifyEvent(this, &TovRibbonGalleryGroupItem::GlyphChanged);
    FMenuGlyph->OnChange = TNotifyEvent(this, &TovRibbonGalleryGroupItem::GlyphChanged);
}

TovRibbonGalleryGroupItem::~TovRibbonGalleryGroupItem() {
    // The link holds a raw pointer to this item and calls back into it, so it goes first, while
    // the other members are still alive.
    FActionLink.reset();
}

void TovRibbonGalleryGroupItem::BeforeDestruction() {
    // The gallery is reached through the collection, so its references to the item must be dropped
    // now, while the item is still a member. Later GetGalleryItem would give null and the gallery
    // would keep a dangling pointer.
    if (TovCustomRibbonGalleryItem* gallery = GetGalleryItem()) gallery->RemoveGroupItemReferences(this);
    TuiComponentCollectionItem::BeforeDestruction();
}

TuiComponentCollection* TovRibbonGalleryGroupItem::GetCollectionFromParent(TComponent* AParent) {
    auto* group = dynamic_cast<TovRibbonGalleryGroup*>(AParent);
    // Also null for a group that has not joined a gallery yet, because its Items() is not made
    // until then.
    return group != nullptr ? group->Items() : nullptr;
}

TovRibbonGalleryGroup* TovRibbonGalleryGroupItem::GetGroup() const {
    auto* items = static_cast<TovRibbonGalleryGroupItems*>(Collection());
    return items != nullptr ? items->Group() : nullptr;
}

TovCustomRibbonGalleryItem* TovRibbonGalleryGroupItem::GetGalleryItem() const {
    TovRibbonGalleryGroup* group = GetGroup();
    return group != nullptr ? group->GalleryItem() : nullptr;
}

bool TovRibbonGalleryGroupItem::IsEnabled() const {
    TovCustomRibbonGalleryItem* gallery = GetGalleryItem();
    return FEnabled && (gallery == nullptr || gallery->GetEnabled());
}

TBasicAction* TovRibbonGalleryGroupItem::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TovRibbonGalleryGroupItem::SetAction(TBasicAction* AValue) {
    if (AValue == Action()) return;
    if (AValue == nullptr) {
        // Only the link goes. The caption, image index and other values copied from the action
        // stay in the item.
        FActionLink.reset();
        return;
    }
    TovCustomRibbonGalleryItem* gallery = GetGalleryItem();
    TovBarManager* manager = gallery != nullptr ? gallery->BarManager() : nullptr;
    // An action that is itself still loading may only fill in what the item has left at its
    // defaults. LockDesignerModified is held meanwhile, and both ways out, the throwing one
    // included, release it.
    const bool actionLoading = AValue->ComponentState().Contains(csLoading);
    if (actionLoading && manager != nullptr) manager->LockDesignerModified(true);
    try {
        if (!FActionLink) {
            FActionLink = std::make_unique<TovRibbonGalleryGroupItemActionLink>(this);
            FActionLink->OnChange = TNotifyEvent(this, &TovRibbonGalleryGroupItem::ActionChanged);
        }
        FActionLink->SetAction(AValue);
        ActionChange(AValue, actionLoading);
        // Asks to be told when the action is destroyed; Notification then drops the link.
        AValue->FreeNotification(this);
    } catch (...) {
        if (actionLoading && manager != nullptr) manager->LockDesignerModified(false, false);
        throw;
    }
    if (actionLoading && manager != nullptr) manager->LockDesignerModified(false, false);
}

void TovRibbonGalleryGroupItem::ActionChanged(TObject*) {
    // Once the link is set up, a change reported by it overwrites the item's values without
    // looking at defaults.
    if (Action() != nullptr) ActionChange(Action(), false);
}

// With ACheckDefaults a value is taken only where the item still has its default: empty caption or
// hint, not selected, enabled, image index -1, no click handler. An item with caption "Red" and
// index -1, given a loading action with caption "Colour" and index 4, keeps "Red" and gets index
// 4. Without the flag everything is overwritten. A sender that is not a TCustomAction changes
// nothing.
void TovRibbonGalleryGroupItem::ActionChange(TObject* ASender, bool ACheckDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(ASender);
    if (action == nullptr) return;
    if (!ACheckDefaults || FCaption.empty()) SetCaption(action->Caption());
    if (!ACheckDefaults || !Selected()) SetSelected(action->Checked());
    if (!ACheckDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!ACheckDefaults || FHint.empty()) FHint = action->Hint();
    if (!ACheckDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
    if (!ACheckDefaults || !FOnClick) FOnClick = action->OnExecute();
}

void TovRibbonGalleryGroupItem::Notification(TComponent* AComponent, TOperation Operation) {
    TuiComponentCollectionItem::Notification(AComponent, Operation);
    if (Operation == opRemove && FActionLink &&
        static_cast<void*>(FActionLink->Action()) == static_cast<void*>(AComponent))
        FActionLink.reset();
}

void TovRibbonGalleryGroupItem::SetCaption(const std::string& AValue) {
    if (AValue == FCaption) return;
    FCaption = AValue;
    Changed(true);
}

void TovRibbonGalleryGroupItem::SetDescription(const std::string& AValue) {
    if (AValue == FDescription) return;
    FDescription = AValue;
    Changed(true);
}

void TovRibbonGalleryGroupItem::SetEnabled(bool AValue) {
    if (AValue == FEnabled) return;
    FEnabled = AValue;
    // False reports this one item as changed, which the collection's Update answers with a repaint
    // instead of a layout.
    Changed(false);
}

void TovRibbonGalleryGroupItem::SetGlyph(TBitmap* AValue) {
    // No Changed call is needed, as Assign fires the bitmap's OnChange and so GlyphChanged.
    FGlyph->Assign(AValue);
}

void TovRibbonGalleryGroupItem::GlyphChanged(TObject*) {
    Changed(true);
}

void TovRibbonGalleryGroupItem::SetImageIndex(int AValue) {
    if (AValue == FImageIndex) return;
    FImageIndex = AValue;
    Changed(true);
}

bool TovRibbonGalleryGroupItem::Selected() const {
    TovCustomRibbonGalleryItem* gallery = GetGalleryItem();
    if (gallery == nullptr) return FSelected;
    switch (gallery->GalleryOptions()->ItemSelectionMode()) {
    case gsmSingle:
        // The gallery's pointer decides alone, so at most one item reads as selected whatever
        // FSelected still holds from loading.
        return gallery->SelectedGroupItem() == this;
    case gsmNone:
    case gsmMultiple:
    case gsmSingleInGroup:
        return FSelected;
    }
    return false;
}

void TovRibbonGalleryGroupItem::SetSelected(bool AValue) {
    TovCustomRibbonGalleryItem* gallery = GetGalleryItem();
    if (gallery == nullptr || IsGalleryLoading(gallery)) {
        // While loading, or outside a gallery, only the flag is kept: no click runs, and no other
        // item is deselected.
        FSelected = AValue;
        return;
    }
    const TovRibbonGalleryItemSelectionMode mode = gallery->GalleryOptions()->ItemSelectionMode();
    if (mode == gsmSingle) {
        // Deselecting acts only if this item is the selected one; otherwise setting false on some
        // item would clear the selection of another.
        if (AValue)
            gallery->SetSelectedGroupItem(this);
        else if (gallery->SelectedGroupItem() == this)
            gallery->SetSelectedGroupItem(nullptr);
        return;
    }
    if (AValue == FSelected) return;
    FSelected = AValue;
    if (mode == gsmMultiple || mode == gsmSingleInGroup) {
        // Click runs handlers that may destroy this item. The weak link shows that, and nothing of
        // the item is touched afterwards.
        TWeakLink<TComponent> self(this);
        Click();
        if (!self) return;
        if (mode == gsmSingleInGroup && AValue) DeselectOthersInGroup();
        gallery->DoGroupItemClick(this);
    }
    gallery->InvalidateLinks();
}

void TovRibbonGalleryGroupItem::DeselectOthersInGroup() {
    TovRibbonGalleryGroup* group = GetGroup();
    if (group == nullptr) return;
    // Writes the flags directly, because SetSelected would run Click for each item that loses its
    // selection. The repaint comes from InvalidateLinks at the end of the caller.
    for (int i = 0; i < group->Items()->Count(); ++i)
        if (TovRibbonGalleryGroupItem* other = group->Items()->Items(i); other != this)
            other->FSelected = false;
}

void TovRibbonGalleryGroupItem::Click() {
    TovCustomRibbonGalleryItem* gallery = GetGalleryItem();
    if (gallery != nullptr && gallery->IsGroupItemClickLocked()) return;
    TBasicAction* action = Action();
    // A handler of the item's own replaces the action. One equal to the action's OnExecute was
    // merely copied by ActionChange, so the click goes through the link and the action executes as
    // a whole. At design time the action is not executed, but an own handler still runs.
    if (FOnClick && (action == nullptr || !(FOnClick == action->OnExecute()))) {
        FOnClick(this);
        return;
    }
    const bool designing = gallery != nullptr && gallery->ComponentState().Contains(csDesigning);
    if (!designing && FActionLink) FActionLink->Execute(this);
}

void TovRibbonGalleryGroupItem::DoMouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    OnMouseDown(this, AButton, AShift, X, Y);
}

void TovRibbonGalleryGroupItem::DoMouseMove(TShiftState AShift, int X, int Y) {
    OnMouseMove(this, AShift, X, Y);
}

void TovRibbonGalleryGroupItem::DoMouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    OnMouseUp(this, AButton, AShift, X, Y);
}

// Without a link the value is always the item's own and is stored. The five methods below follow
// the same rule for their properties.
bool TovRibbonGalleryGroupItem::IsCaptionStored() const {
    return FActionLink == nullptr || !FActionLink->IsCaptionLinked();
}

bool TovRibbonGalleryGroupItem::IsEnabledStored() const {
    return FActionLink == nullptr || !FActionLink->IsEnabledLinked();
}

bool TovRibbonGalleryGroupItem::IsHintStored() const {
    return FActionLink == nullptr || !FActionLink->IsHintLinked();
}

bool TovRibbonGalleryGroupItem::IsImageIndexStored() const {
    return FActionLink == nullptr || !FActionLink->IsImageIndexLinked();
}

bool TovRibbonGalleryGroupItem::IsSelectedStored() const {
    return FActionLink == nullptr || !FActionLink->IsCheckedLinked();
}

bool TovRibbonGalleryGroupItem::IsOnClickStored() const {
    return FActionLink == nullptr || !FActionLink->IsOnExecuteLinked();
}

void TovRibbonGalleryGroupItem::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovRibbonGalleryGroupItem*>(Source);
    if (source == nullptr) {
        TuiComponentCollectionItem::Assign(Source);
        return;
    }
    // The action comes first because SetAction copies its values into the item. The source's own
    // values are then written over them, so a caption that differs from the action's survives the
    // copy.
    SetAction(source->Action());
    SetCaption(source->Caption());
    SetDescription(source->Description());
    SetEnabled(source->Enabled());
    SetGlyph(source->Glyph());
    FHint = source->Hint();
    SetImageIndex(source->ImageIndex());
    SetSelected(source->Selected());
    FOnClick = source->FOnClick;
    OnMouseDown = source->OnMouseDown;
    OnMouseMove = source->OnMouseMove;
    OnMouseUp = source->OnMouseUp;
}

// ---- Group items

TovRibbonGalleryGroupItems::TovRibbonGalleryGroupItems(TovRibbonGalleryGroup* AGroup)
    : TuiComponentCollection(AGroup, AGroup->GalleryItem()->GetGroupItemClass()), FGroup(AGroup) {}

void TovRibbonGalleryGroupItems::SetItemName(TComponent* AComponent) {
    NameCollectionItem(FGroup, AComponent, Count(), GetItemPrefixName());
}

void TovRibbonGalleryGroupItems::Update(TuiComponentCollectionItem* AItem,
                                        TuiComponentCollectionNotification AAction) {
    TuiComponentCollection::Update(AItem, AAction);
    // One item's state (its enabled flag) needs only a repaint; texts, pictures and the list itself lay
    // the gallery out again.
    if (AItem != nullptr && AAction == ccnChanged) {
        if (TovCustomRibbonGalleryItem* gallery = FGroup->GalleryItem()) gallery->InvalidateLinks();
        return;
    }
    FGroup->Changed(true);
}

// ---- Header

void TovRibbonGalleryGroupHeader::SetAlignment(TAlignment AValue) {
    if (AValue == FAlignment) return;
    FAlignment = AValue;
    Changed();
}

void TovRibbonGalleryGroupHeader::SetCaption(const std::string& AValue) {
    if (AValue == FCaption) return;
    FCaption = AValue;
    Changed();
}

void TovRibbonGalleryGroupHeader::SetVisible(bool AValue) {
    if (AValue == FVisible) return;
    FVisible = AValue;
    Changed();
}

void TovRibbonGalleryGroupHeader::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovRibbonGalleryGroupHeader*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    SetAlignment(source->Alignment());
    SetCaption(source->Caption());
    SetVisible(source->Visible());
}

TPersistent* TovRibbonGalleryGroupHeader::GetOwner() {
    return FGroup;
}

void TovRibbonGalleryGroupHeader::Changed() {
    // The header is not a collection item, so its changes are reported as changes of its group.
    FGroup->Changed(true);
}

// ---- Group

TovRibbonGalleryGroup::TovRibbonGalleryGroup(TComponent* AOwner)
    : TuiComponentCollectionItem(AOwner), FHeader(std::make_unique<TovRibbonGalleryGroupHeader>(this)) {}

TovRibbonGalleryGroup::~TovRibbonGalleryGroup() {
    // The items go while the group still knows its gallery, so each can forget itself there.
    if (FItems) FItems->Clear();
    // The group leaves its collection before its items and options objects are freed, so what the
    // collection does on removal still meets a whole group.
    SetCollection(nullptr);
    FItems.reset();
    FOptions.reset();
}

TuiComponentCollection* TovRibbonGalleryGroup::GetCollectionFromParent(TComponent* AParent) {
    auto* gallery = dynamic_cast<TovCustomRibbonGalleryItem*>(AParent);
    return gallery != nullptr ? gallery->GalleryGroups() : nullptr;
}

void TovRibbonGalleryGroup::GalleryAttached() {
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    if (gallery == nullptr) return;
    if (!FOptions) FOptions = std::make_unique<TovRibbonGalleryGroupOptions>(gallery->GalleryOptions(), this);
    // The constructor of the items asks the group's gallery for the item class, so it must not run
    // before GalleryItem() gives one.
    if (!FItems) FItems = std::make_unique<TovRibbonGalleryGroupItems>(this);
}

TovCustomRibbonGalleryItem* TovRibbonGalleryGroup::GalleryItem() const {
    auto* groups = static_cast<TovRibbonGalleryGroups*>(Collection());
    return groups != nullptr ? groups->GalleryItem() : nullptr;
}

void TovRibbonGalleryGroup::SetOptions(TovRibbonGalleryGroupOptions* AValue) {
    // Before the group joins a gallery there are no options to fill, and the call has no effect.
    if (FOptions) FOptions->Assign(AValue);
}

void TovRibbonGalleryGroup::SetVisible(bool AValue) {
    if (AValue == FVisible) return;
    FVisible = AValue;
    auto* groups = static_cast<TovRibbonGalleryGroups*>(Collection());
    if (groups != nullptr && !groups->IsUpdating()) groups->GalleryItem()->RebuildLinks();
}

TCustomImageList* TovRibbonGalleryGroup::GetImages() const {
    if (FOptions) return FOptions->GetImages();
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    return gallery != nullptr ? gallery->GetImages() : nullptr;
}

void TovRibbonGalleryGroup::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovRibbonGalleryGroup*>(Source);
    if (source == nullptr) {
        TuiComponentCollectionItem::Assign(Source);
        return;
    }
    FHeader->Assign(source->Header());
    // Items and options are copied only when both groups have them, that is, after each has joined
    // a gallery. Visibility comes last, so links are rebuilt with the new content in place.
    if (FItems && source->Items()) FItems->Assign(source->Items());
    if (FOptions && source->Options()) FOptions->Assign(source->Options());
    SetVisible(source->Visible());
}

// ---- Groups

TovRibbonGalleryGroups::TovRibbonGalleryGroups(TovCustomRibbonGalleryItem* AGalleryItem)
    : TuiComponentCollection(AGalleryItem, TuiClassRef::Of<TovRibbonGalleryGroup>()),
      FGalleryItem(AGalleryItem) {}

void TovRibbonGalleryGroups::SetItemName(TComponent* AComponent) {
    NameCollectionItem(FGalleryItem, AComponent, Count(), GetItemPrefixName());
}

void TovRibbonGalleryGroups::Notify(TuiComponentCollectionItem* AItem,
                                    TuiComponentCollectionNotification AAction) {
    TuiComponentCollection::Notify(AItem, AAction);
    auto* group = static_cast<TovRibbonGalleryGroup*>(AItem);
    if (AAction == ccnAdded) group->GalleryAttached();
    // The filter must not keep a group that is leaving. When the gallery itself is being destroyed
    // this is skipped, since the gallery's parts can no longer be relied on.
    if (AAction == ccnExtracting && !FGalleryItem->ComponentState().Contains(csDestroying))
        FGalleryItem->GalleryFilter()->RemoveGroup(group);
}

void TovRibbonGalleryGroups::Update(TuiComponentCollectionItem* AItem,
                                    TuiComponentCollectionNotification AAction) {
    TuiComponentCollection::Update(AItem, AAction);
    if (!FGalleryItem->ComponentState().Contains(csDestroying)) FGalleryItem->GalleryChanged();
}
