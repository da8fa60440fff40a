/*
 * Keeps the entries (links) of a toolbar or menu, each pointing to a shared item and able to
 * override its caption, glyph, style and width. A link is added empty and then given its item,
 * which registers the link, rebuilds the collection's lists and creates a control if a bar window
 * is attached. Everything shown derives from nested lists: available, allowed to be visible, and
 * visible after the recent-items limit. The recent order is kept separately and feeds that limit.
 * Loaded names, positions and visibility are parked first and applied later by ResolveLoadedItems.
 * Merging copies links between collections and stamps them so they can be removed again.
 */
#include "ui/bars/BarItemLinks.h"

#include "platform/rtl/Numerics.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Bitmap.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarLabels.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarWindows.h"
#include "ui/core/base/CoreServices.h"

#include <algorithm>

namespace {

// A null item gives false, because dynamic_cast of a null pointer yields null.
bool IsSeparatorItem(const TovBarItem* AItem) {
    return dynamic_cast<const TovBarSeparator*>(AItem) != nullptr;
}

bool Designing(const TovBarManager* AManager) {
    return AManager != nullptr && AManager->IsDesigning();
}

// Linear search that doubles as a membership test: -1 means the pointer is not in the list.
template <class T> int IndexIn(const std::vector<T*>& AList, const T* AValue) {
    auto it = std::find(AList.begin(), AList.end(), AValue);
    return it == AList.end() ? -1 : static_cast<int>(it - AList.begin());
}

} // namespace

// Finds the letter marked by a single ampersand, or 0 if there is none. A doubled ampersand is a
// literal one and is skipped as a pair, so "&&F" gives 0 while "&&&F" gives 'F'. With several
// marks the last one wins: "&A&B" gives 'B'. An ampersand at the very end marks nothing.
char ovBarAccelChar(const std::string& ACaption) {
    char result = 0;
    for (std::size_t i = 0; i + 1 < ACaption.size(); ++i) {
        if (ACaption[i] != '&') continue;
        ++i;
        if (ACaption[i] != '&') result = ACaption[i];
    }
    return result;
}

// ---- TovBarItemLink

TovBarItemLink::TovBarItemLink(TCollection* ACollection) : TCollectionItem(ACollection) {
    // The glyph is made before the early return below, because the destructor and the glyph
    // methods use it without a null check even for a link outside any collection.
    FUserGlyph = new TBitmap;
    FUserGlyph->OnChange = TNotifyEvent(this, &TovBarItemLink::UserGlyphChanged);
    TovBarItemLinks* links = Links();
    if (links == nullptr) return;
    if (TovBarManager* manager = links->BarManager()) {
        // A new link starts at the manager's level for recently used entries rather than at 0, so
        // it is not at once pushed out of a shortened menu.
        UseCount = manager->MostRecentlyUsedUseCount();
        links->AddToRecent(this);
        manager->DoItemLinkAdd(this);
    } else {
        links->AddToRecent(this);
    }
}

// The manager is told first, while the link still has its item and control. The owning collection
// is fetched up front because its lists hold raw pointers to this link and are cleaned last.
TovBarItemLink::~TovBarItemLink() {
    TovBarItemLinks* links = Links();
    if (TovBarManager* manager = OwningBarManager()) {
        manager->DoItemLinkDelete(this);
        // A selected control goes with its link.
        if (FControl && manager->SelectedItem() == FControl.get()) manager->SetSelectedItem(nullptr);
    }
    FControl.reset();
    if (FItem != nullptr) {
        // Copies standing for this link elsewhere (a toolbar's drop-down of hidden items, a merged menu)
        // are links of the same item: they stand for themselves from now on.
        for (int i = 0; i < FItem->LinkCount(); ++i)
            if (TovBarItemLink* copy = FItem->Links(i); copy != nullptr && copy->SourceLink == this)
                copy->SourceLink = nullptr;
        FItem->RemoveLinkRef(this);
    }
    delete FUserGlyph;
    if (links != nullptr) {
        // RebuildLists refills the other three lists but not FRecent, so a pointer left there
        // would outlive the link.
        links->RemoveFromRecent(this);
        std::erase(links->FAvailable, this);
        std::erase(links->FCanVisible, this);
        std::erase(links->FVisible, this);
    }
}

TovBarItemLinks* TovBarItemLink::Links() const {
    return static_cast<TovBarItemLinks*>(Collection());
}

TovBarManager* TovBarItemLink::OwningBarManager() const {
    return Links() ? Links()->BarManager() : nullptr;
}

IovBarControl* TovBarItemLink::LinksBarControl() const {
    return Links() ? Links()->BarControl() : nullptr;
}

// Gives the link its item, and may destroy the link: a null value for a link that has an item, or
// an item the owner refuses, deletes this object. Callers must not touch the link after passing
// null or after the exception for a refused item. The link has to be in a collection, since
// Links() is used unchecked.
void TovBarItemLink::SetItem(TovBarItem* AValue) {
    if (FItem == AValue) return;
    TovBarItemLinks* links = Links();
    links->BeginUpdate();
    // Tells the catch block whether the link still exists. While it is false the block touches
    // neither the link nor the update count, because the refusal path has already ended the update
    // and deleted the link before it throws.
    bool stored = false;
    try {
        FreeControl();
        if (FItem != nullptr) FItem->RemoveLinkRef(this);
        FItem = nullptr;
        if (AValue == nullptr) {
            // The collection is reached through the local pointer, as no member may be read once
            // the link has deleted itself.
            links->EndUpdate();
            delete this;
            return;
        }
        std::string error;
        if (!links->CanContainItem(AValue, error)) {
            // The link frees itself first, so the caller only sees the owner's message.
            links->EndUpdate();
            delete this;
            throw EovException(error);
        }
        FItem = AValue;
        stored = true;
        FItem->AddLinkRef(this);
        links->RebuildLists();
        // During loading the usage data is left alone here; ApplyLoadedUsageData sets it once all
        // links have their items.
        if (auto* owner = dynamic_cast<TComponent*>(links->OwnerObject());
            owner != nullptr && !owner->ComponentState().Contains(csLoading))
            UpdateMostRecentlyUsed();
        CreateControl();
    } catch (...) {
        if (stored) {
            if (links->UpdateCount() == 1) links->BarManager()->DoItemLinkChange(this);
            links->EndUpdate();
        }
        throw;
    }
    // A count of 1 means that only this method has an update open, so the change can be reported
    // for this one link. Inside AddItem the count is 2, and the outer update reports the list as a
    // whole instead.
    if (links->UpdateCount() == 1 && links->BarManager()) links->BarManager()->DoItemLinkChange(this);
    links->EndUpdate();
}

// The control is told directly, then Changed(false) reports this single link, which spares the
// collection a full list rebuild.
void TovBarItemLink::SetBeginGroup(bool AValue) {
    if (FBeginGroup == AValue) return;
    FBeginGroup = AValue;
    if (FControl) FControl->BeginGroupChanged();
    Changed(false);
}

// Tells whether a group line really belongs before this link, which can differ from FBeginGroup in
// both directions: the flag may be ignored, or a start may be inherited from hidden neighbours.
bool TovBarItemLink::BeginsGroupInEffect() const {
    if (FControl) {
        if (IovBarControl* parent = LinksBarControl(); parent != nullptr && !parent->ShowsGroups())
            return false;
    }
    TovBarItemLinks* links = Links();
    const int v = VisibleIndexOf();
    // The link's own flag counts unless the link is the first visible one or follows a separator
    // item, which already divides. For a link that is not visible (-1) the flag counts as it
    // stands; testing for -1 first also keeps VisibleItems from being asked for a negative index.
    if (FBeginGroup && v != 0 && (v == -1 || !IsSeparatorItem(links->VisibleItems(v - 1)->Item())))
        return true;
    if (v <= 0) return false;
    // A hidden link between the previous visible link and this one passes its group start on.
    const int from = links->IndexOf(links->VisibleItems(v - 1));
    // With A, B, C in the list, B hidden and marked as a group start, C looks at the positions
    // between A (0) and itself (2), finds B at 1 and starts the group in its place. The recursion
    // ends at once, since a hidden link has visible index -1 and answers from its own flag.
    const int to = links->IndexOf(this);
    for (int i = from + 1; i < to; ++i) {
        TovBarItemLink* hidden = links->Items(i);
        if (hidden->VisibleIndexOf() < 0 && hidden->BeginsGroupInEffect()) return true;
    }
    return false;
}

// Ignores the recent-items limit: a link left out of a shortened menu still counts as shown.
bool TovBarItemLink::IsShown() const {
    return FItem != nullptr && FItem->IsShownAtRunTime() && FVisible;
}

void TovBarItemLink::SetVisible(bool AValue) {
    TovBarManager* manager = OwningBarManager();
    // While the manager loads or the collection is being assigned, the value is only parked.
    // ApplyLoadedUsageData copies it into FVisible when asked to restore visibility.
    if ((manager != nullptr && manager->IsLoading()) || (Links() != nullptr && Links()->FAssigning)) {
        FLoadedVisible = AValue;
        return;
    }
    if (FVisible == AValue) return;
    FVisible = AValue;
    // At design time RebuildLists lists links whatever their Visible flag says, so neither the
    // lists nor the controls need to change.
    if (!Designing(manager)) ItemVisibleChanged();
    Changed(false);
}

// Brings lists, recent order and control into line after the visibility changed. The lists are
// rebuilt first because the later steps look the link up in them. A link that appears goes to the
// front of the recent order without counting as a use.
void TovBarItemLink::ItemVisibleChanged() {
    TovBarItemLinks* links = Links();
    links->RebuildLists();
    if (IsShown()) {
        MarkAsRecentlyUsed(false);
        if (links->BarControl() != nullptr) {
            if (!links->BarControl()->IsDestroying()) CreateControl();
            if (FControl) FControl->VisibleChanged();
        }
    } else {
        // A hidden link sinks to the end of the recent order, so it does not take up one of the
        // leading places that CalcRecentItemCount measures. Its control hears of the change before
        // it is freed.
        links->MoveToRecentEnd(this);
        if (FControl) {
            FControl->VisibleChanged();
            FreeControl();
        }
    }
}

void TovBarItemLink::SetMostRecentlyUsed(bool AValue) {
    if (FMostRecentlyUsed == AValue) return;
    FMostRecentlyUsed = AValue;
    UpdateMostRecentlyUsed();
    if (IovBarControl* control = LinksBarControl()) control->Rebuild();
    Changed(false);
}

// Resets the use count to the starting level that goes with the flag, discarding what was counted
// so far, and moves the link to the matching end of the recent order. The move to the front goes
// through MarkAsRecentlyUsed, so it is skipped for links that are not shown or where recent items
// are off.
void TovBarItemLink::UpdateMostRecentlyUsed() {
    TovBarManager* manager = OwningBarManager();
    if (FMostRecentlyUsed) {
        UseCount = manager ? manager->MostRecentlyUsedUseCount() : 0;
        MarkAsRecentlyUsed(false);
    } else {
        UseCount = 0;
        Links()->MoveToRecentEnd(this);
    }
}

// Moves the link to the front of the recent order and, if ACountUse is set, raises its use count.
// Passing false reorders without counting, as is done when a link merely becomes visible.
void TovBarItemLink::MarkAsRecentlyUsed(bool ACountUse) {
    if (!IsShown()) return;
    // A container's own link is out of its list while the container's entries stand in for it.
    TovBarItemLinks* links = Links();
    if (links == nullptr || !links->CanUseRecentItems()) return;
    // Has to be read before the move, because MoveToRecentFront rebuilds the lists and may make
    // the link visible.
    const bool wasVisible = VisibleIndexOf() >= 0;
    links->MoveToRecentFront(this);
    if (ACountUse) ++UseCount;
    if (CanVisibleIndexOf() < 0) return;
    // The link was hidden by the recent-items limit and has just been used, so the manager is told
    // which menu now has a different set of entries.
    if (!wasVisible && links->BarControl() != nullptr && links->BarManager() != nullptr)
        links->BarManager()->SetChangedSubMenu(links->BarControl());
    // In a sub-menu the use counts for the entry that opened it too, and so on up the menus.
    if (auto* owner = dynamic_cast<TovBarItem*>(links->OwnerObject()); owner != nullptr && links->IsMenu())
        if (TovBarItemLink* opener = owner->GetActiveItemLink())
            opener->GetSourceItemLink()->MarkAsRecentlyUsed(ACountUse);
}

int TovBarItemLink::VisibleIndexOf() const {
    return Links() ? IndexIn(Links()->FVisible, this) : -1;
}

int TovBarItemLink::CanVisibleIndexOf() const {
    return Links() ? IndexIn(Links()->FCanVisible, this) : -1;
}

// A link outside any collection has no recent list, so the position set earlier is returned from
// the pending field.
int TovBarItemLink::RecentIndex() const {
    return Links() ? IndexIn(Links()->FRecent, this) : FPendingRecentIndex;
}

void TovBarItemLink::SetRecentIndex(int AValue) {
    TovBarItemLinks* links = Links();
    if (links == nullptr) {
        FPendingRecentIndex = AValue;
        return;
    }
    // Positions past the end mean the last one: with 5 links, 9 becomes 4. Negative positions are
    // ignored.
    AValue = std::min(AValue, links->RecentCount() - 1);
    if (AValue < 0 || AValue == RecentIndex()) return;
    links->MoveInRecent(this, AValue);
    links->RebuildLists();
}

// Can be called repeatedly: it does nothing if a control exists, if there is no item, or if the
// bar window is absent or going away. An item without a control class leaves the link without a
// control, so users of FControl must test it.
void TovBarItemLink::CreateControl() {
    if (FControl || FItem == nullptr) return;
    IovBarControl* parent = LinksBarControl();
    if (parent == nullptr || parent->IsDestroying()) return;
    if (const TovBarItemControlClass* cls = FItem->GetControlClass()) FControl.reset(cls->Create(this));
}

void TovBarItemLink::RecreateControl() {
    // While updates are locked the old control stays in place, rather than being freed and built
    // again for each change.
    if (OwningBarManager() != nullptr && OwningBarManager()->IsUpdateLocked()) return;
    FreeControl();
    CreateControl();
}

// The manager keeps a plain pointer to the selected control, so the selection is cleared before
// the control is destroyed.
void TovBarItemLink::FreeControl() {
    if (TovBarManager* manager = OwningBarManager();
        manager && FControl && manager->SelectedItem() == FControl.get())
        manager->SetSelectedItem(nullptr);
    FControl.reset();
}

void TovBarItemLink::SetItemRect(const RECT& ARect) {
    // An unchanged rectangle costs no recalculation. Between BeginCalcItemRects and
    // EndCalcItemRects the new one is only stored, and the closing call recalculates the controls
    // together.
    if (ItemRect.left == ARect.left && ItemRect.top == ARect.top && ItemRect.right == ARect.right &&
        ItemRect.bottom == ARect.bottom)
        return;
    ItemRect = ARect;
    if (Links()->RectLock() == 0 && FControl) FControl->CalcDrawParamsAndParts();
}

// An override applies when its flag is set, whatever its value: an empty user caption with
// udCaption set hides the item's caption.
std::string TovBarItemLink::EffectiveCaption() const {
    if (FUserDefine.Contains(udCaption)) return FUserCaption;
    return FItem ? FItem->EffectiveCaption() : std::string();
}

TovBarPaintStyle TovBarItemLink::EffectivePaintStyle() const {
    // Without an item there is nothing to fall back on, so the link's own style is used even if it
    // is not flagged as an override.
    if (FUserDefine.Contains(udPaintStyle) || FItem == nullptr) return FUserPaintStyle;
    return FItem->PaintStyle();
}

int TovBarItemLink::EffectiveWidth() const {
    if (FUserDefine.Contains(udWidth)) return FUserWidth;
    return FItem ? FItem->Width() : 0;
}

void TovBarItemLink::NotifyControl(TovBarUserDefine AWhat) {
    if (!FControl) return;
    switch (AWhat) {
    case udCaption:
        FControl->CaptionChanged();
        break;
    case udGlyph:
        FControl->GlyphChanged();
        break;
    case udPaintStyle:
        FControl->PaintStyleChanged();
        break;
    case udWidth:
        FControl->WidthChanged();
        break;
    }
}

// Moves from the present set of overrides to AValue, one flag at a time. With caption and width
// set and only width in AValue, the caption is cleared and its flag dropped, while the width stays
// and its control hears nothing. Flags present in both sets cause no notice, which is why the
// setters below first take their own flag out.
void TovBarItemLink::ApplyUserDefine(TovBarUserDefines AValue) {
    for (TovBarUserDefine flag : {udCaption, udGlyph, udPaintStyle, udWidth}) {
        const bool had = FUserDefine.Contains(flag), has = AValue.Contains(flag);
        if (had && !has) {
            switch (flag) {
            case udCaption:
                FUserCaption.clear();
                break;
            case udGlyph: {
                // The change handler is silenced while the bitmap is emptied, so the control gets
                // one GlyphChanged, sent by NotifyControl after the flag is gone. An earlier
                // notice would find the flag still set.
                const TNotifyEvent saved = FUserGlyph->OnChange;
                FUserGlyph->OnChange = nullptr;
                FUserGlyph->SetSize(0, 0);
                FUserGlyph->OnChange = saved;
                break;
            }
            case udPaintStyle:
                FUserPaintStyle = psStandard;
                break;
            case udWidth:
                FUserWidth = 0;
                break;
            }
            FUserDefine.Exclude(flag);
            NotifyControl(flag);
        } else if (!had && has) {
            FUserDefine.Include(flag);
            NotifyControl(flag);
        }
    }
    Changed(false);
}

void TovBarItemLink::SetUserCaption(const std::string& AValue) {
    FUserCaption = AValue;
    // Taking the flag out makes ApplyUserDefine see it as newly added, so the control is told even
    // if the link already had a caption of its own and only the text changed.
    FUserDefine.Exclude(udCaption);
    ApplyUserDefine(FUserDefine + udCaption);
}

void TovBarItemLink::SetUserPaintStyle(TovBarPaintStyle AValue) {
    // Setting the value already in effect creates no override, so the link keeps following its
    // item when the item changes later. Once an override exists, an equal value is still applied.
    if (!FUserDefine.Contains(udPaintStyle) && AValue == EffectivePaintStyle()) return;
    FUserPaintStyle = AValue;
    FUserDefine.Exclude(udPaintStyle);
    ApplyUserDefine(FUserDefine + udPaintStyle);
}

void TovBarItemLink::SetUserWidth(int AValue) {
    if (!FUserDefine.Contains(udWidth) && AValue == EffectiveWidth()) return;
    FUserWidth = AValue;
    FUserDefine.Exclude(udWidth);
    ApplyUserDefine(FUserDefine + udWidth);
}

void TovBarItemLink::SetUserGlyph(TBitmap* AValue) {
    // Assigning the bitmap would fire the change handler as well; with it silenced, the single
    // notice comes from ApplyUserDefine.
    const TNotifyEvent saved = FUserGlyph->OnChange;
    FUserGlyph->OnChange = nullptr;
    FUserGlyph->Assign(AValue);
    FUserGlyph->OnChange = saved;
    FUserDefine.Exclude(udGlyph);
    ApplyUserDefine(FUserDefine + udGlyph);
}

// Covers changes made to the bitmap itself. SetUserGlyph and ApplyUserDefine switch this handler
// off while they work and notify the control themselves.
void TovBarItemLink::UserGlyphChanged(TObject*) {
    if (FControl) FControl->GlyphChanged();
}

// Makes this link a copy that shares the source's item. Merge uses it to fill the links it
// inserts.
void TovBarItemLink::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovBarItemLink*>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    Data = source->Data;
    FUserCaption = source->FUserCaption;
    FUserGlyph->Assign(source->FUserGlyph);
    FUserPaintStyle = source->FUserPaintStyle;
    FUserWidth = source->FUserWidth;
    SetItem(source->FItem);
    FUserDefine = source->FUserDefine;
    // Copies the group start in effect rather than the raw flag, so a start that the source
    // inherits from a hidden neighbour survives where that neighbour is not present.
    SetBeginGroup(source->BeginsGroupInEffect());
    ButtonGroup = source->ButtonGroup;
    Distributed = source->Distributed;
    Position = source->Position;
    ViewLayout = source->ViewLayout;
    ViewLevels = source->ViewLevels;
    SetVisible(source->FVisible);
    // Marks the copy with the toolbar being merged, which is how Unmerge recognises it later. With
    // no merge toolbar set the mark is null, and the link counts as an ordinary one.
    MergedWith = TovBarItemLinks::MergingToolbar;
}

// Applies one customization step to this link, taking the new value from ACustomizingLink. Reset
// drops the overrides and is handled first because it needs no second link.
void TovBarItemLink::ExecuteCustomizationAction(TovBarCustomizationAction AAction,
                                                TovBarItemLink* ACustomizingLink) {
    if (AAction == bcaReset) {
        ApplyUserDefine({});
        return;
    }
    if (ACustomizingLink == nullptr) return;
    switch (AAction) {
    case bcaCaption:
        // The caption goes to the item, not to this link, so other links of the item show it too
        // unless they have a caption of their own.
        if (FItem) FItem->SetCaption(ACustomizingLink->EffectiveCaption());
        break;
    case bcaPaintStyle:
        SetUserPaintStyle(ACustomizingLink->UserPaintStyle());
        break;
    case bcaPosition:
        Position = ACustomizingLink->Position;
        // These fields are plain data without a setter that reports changes, so the whole list is
        // reported here. The cases that call a setter leave the reporting to it.
        Changed(true);
        break;
    case bcaViewLevels:
        ViewLevels = ACustomizingLink->ViewLevels;
        Changed(true);
        break;
    case bcaButtonGroup:
        ButtonGroup = ACustomizingLink->ButtonGroup;
        Changed(true);
        break;
    case bcaDistributed:
        Distributed = ACustomizingLink->Distributed;
        Changed(true);
        break;
    case bcaBeginGroup:
        SetBeginGroup(ACustomizingLink->BeginsGroupInEffect());
        break;
    case bcaVisible:
        SetVisible(ACustomizingLink->Visible());
        break;
    case bcaMostRecentlyUsed:
        SetMostRecentlyUsed(ACustomizingLink->MostRecentlyUsed());
        break;
    default:
        break;
    }
}

TovBarCustomizationActions TovBarItemLink::GetSupportedActions() const {
    return FItem ? FItem->GetSupportedActions() : TovBarCustomizationActions{};
}

// ---- TovBarItemOptions

bool TovBarItemOptions::ShowDescriptions() const {
    // Falls back to a fixed default until a value has been assigned. The setter marks the option
    // as assigned even if the value equals the default, and that mark stops GetOptionValueFor from
    // asking the parent.
    return AssignedValues.Contains(ioShowDescriptions) ? FShowDescriptions : false;
}

void TovBarItemOptions::SetShowDescriptions(bool AValue) {
    FShowDescriptions = AValue;
    AssignedValues.Include(ioShowDescriptions);
}

bool TovBarItemOptions::ShowShortCuts() const {
    return AssignedValues.Contains(ioShowShortCuts) ? FShowShortCuts : true;
}

void TovBarItemOptions::SetShowShortCuts(bool AValue) {
    FShowShortCuts = AValue;
    AssignedValues.Include(ioShowShortCuts);
}

TovBarMenuItemSize TovBarItemOptions::Size() const {
    return AssignedValues.Contains(ioSize) ? FSize : misNormal;
}

void TovBarItemOptions::SetSize(TovBarMenuItemSize AValue) {
    FSize = AValue;
    AssignedValues.Include(ioSize);
}

void TovBarItemOptions::Assign(TPersistent* Source) {
    if (auto* source = dynamic_cast<TovBarItemOptions*>(Source)) {
        // The set of assigned options is copied with the values, so an option the source inherits
        // is inherited by the copy as well.
        AssignedValues = source->AssignedValues;
        FShowDescriptions = source->FShowDescriptions;
        FShowShortCuts = source->FShowShortCuts;
        FSize = source->FSize;
    } else {
        TPersistent::Assign(Source);
    }
}

// ---- TovBarItemLinks

TovBarItemLinks::TovBarItemLinks(TovBarManager* AManager, IovBarLinksOwner* AOwner)
    : TCollection(CollectionItemClass<TovBarItemLink>()), FManager(AManager), FOwner(AOwner),
      FItemOptions(std::make_unique<TovBarItemOptions>(this)) {}

TovBarItemLinks::~TovBarItemLinks() {
    // The window and the item controls go while the links still exist. The update opened next is
    // deliberately left open, so deleting the links does not run Update on a collection that is
    // being destroyed.
    FreeBarControl();
    BeginUpdate();
    Clear();
}

TovBarInternalItemLinks::TovBarInternalItemLinks(TovBarManager* AManager, IovBarControl* ABarControl,
                                                 TObject* AOwnerObject)
    : TovBarItemLinks(AManager, &FOwnerFace), FOwnerFace(this, AOwnerObject) {
    // The base constructor has only stored the address of FOwnerFace, which is built after it;
    // calls that reach the owner are possible from here on, not earlier. The flag keeps changes to
    // these links from marking the design as modified.
    NoDesignerNotification = true;
    SetBarControl(ABarControl);
}

TovBarInternalItemLinks::~TovBarInternalItemLinks() {
    // The window belongs to whoever made these links: only its item controls go.
    SetBarControl(nullptr);
}

void TovBarItemLinks::ConnectBarControl() {
    if (FBarControl != nullptr || FOwner == nullptr) return;
    SetBarControl(FOwner->CreateBarControl());
}

// Attaches or detaches the bar window. The pointer is stored first because CreateControl reads it
// back through the collection. Detaching frees the control of every link, since a link outside
// FVisible may still hold one, while attaching creates controls for the visible links only.
void TovBarItemLinks::SetBarControl(IovBarControl* AControl) {
    FBarControl = AControl;
    if (AControl == nullptr) {
        for (int i = 0; i < Count(); ++i)
            Items(i)->FreeControl();
        return;
    }
    RebuildLists();
    for (TovBarItemLink* link : FVisible)
        link->CreateControl();
}

// Detaches before destroying, so the item controls are gone before their window. A class that does
// not own its window calls SetBarControl(nullptr) in its destructor, and this method then finds
// nothing to free.
void TovBarItemLinks::FreeBarControl() {
    IovBarControl* control = FBarControl;
    if (control == nullptr) return;
    SetBarControl(nullptr);
    if (IovBarWindowFactory* factory = ovBarWindowFactory())
        factory->FreeBarControl(control);
    else
        delete control;
}

// Adding and setting the item share one update, so listeners see no empty link in between. If the
// item is refused, SetItem has already deleted the new link, so only the update needs closing here
// before the exception goes on.
TovBarItemLink* TovBarItemLinks::AddItem(TovBarItem* AItem) {
    BeginUpdate();
    TovBarItemLink* link = nullptr;
    try {
        link = Add();
        link->SetItem(AItem);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return link;
}

TovBarItemLink* TovBarItemLinks::AddItemByClass(const TuiClassRef* AItemClass) {
    if (FManager == nullptr || AItemClass == nullptr) return nullptr;
    auto* item = dynamic_cast<TovBarItem*>(AItemClass->Create(FManager->Owner()));
    if (item == nullptr) return nullptr;
    const int category = FManager->Categories()->IndexOf(uiGetResourceString(ovSBAR_DEFAULTCATEGORYNAME));
    // If the default category is not found, the item goes into the first one.
    item->SetCategory(category >= 0 ? category : 0);
    try {
        return AddItem(item);
    } catch (...) {
        // The item was created here and has no link after a failure, so it is destroyed before the
        // exception goes on.
        delete item;
        throw;
    }
}

void TovBarItemLinks::EmptyItemRects() {
    BeginCalcItemRects();
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetItemRect(RECT{});
    EndCalcItemRects();
}

void TovBarItemLinks::Move(int AFromIndex, int AToIndex) {
    if (AFromIndex == AToIndex || AFromIndex < 0 || AToIndex < 0 || AFromIndex >= Count() ||
        AToIndex >= Count())
        return;
    BeginUpdate();
    try {
        Items(AFromIndex)->SetIndex(AToIndex);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (FBarControl) FBarControl->Rebuild();
}

// A link of another collection gives -1, even though it has an index there.
int TovBarItemLinks::IndexOf(const TovBarItemLink* ALink) const {
    return ALink != nullptr && ALink->Collection() == this ? ALink->Index() : -1;
}

int TovBarItemLinks::IndexOfItemName(const std::string& AName) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Item() && Items(i)->Item()->Name() == AName) return i;
    return -1;
}

// Whatever is not owned by a toolbar counts as a menu, including a collection whose owner object
// is null.
bool TovBarItemLinks::IsMenu() const {
    return dynamic_cast<TovBar*>(OwnerObject()) == nullptr;
}

bool TovBarItemLinks::CanContainItem(TovBarItem* AItem, std::string& AErrorText) {
    if (FOwner == nullptr) return true;
    return FOwner->CanContainItem(AItem, AErrorText);
}

// Climbs from this collection through its parents to the nearest one that has the option assigned.
// The topmost answers in any case, with its default if need be: short cuts unassigned all the way
// up give true. For ioSize, true means large.
bool TovBarItemLinks::GetOptionValueFor(TovBarItemOption AOption, const TovBarItemLinks* AAsking) const {
    if (FItemOptions->AssignedValues.Contains(AOption) || ParentLinks == nullptr) {
        switch (AOption) {
        case ioShowDescriptions:
            return FItemOptions->ShowDescriptions();
        case ioShowShortCuts:
            return FItemOptions->ShowShortCuts();
        case ioSize:
            return FItemOptions->Size() == misLarge;
        }
    }
    return ParentLinks->GetOptionValueFor(AOption, AAsking);
}

// Null stands for a change to the list as a whole, a link for a change to that one alone. The
// lists are rebuilt before the check for an owner being destroyed, so that they hold no links
// already removed, but nobody else is notified then.
void TovBarItemLinks::Update(TCollectionItem* AItem) {
    if (AItem == nullptr) RebuildLists();
    if (auto* owner = dynamic_cast<TComponent*>(OwnerObject());
        owner != nullptr && owner->ComponentState().Contains(csDestroying))
        return;
    TCollection::Update(AItem);
    if (!NoDesignerNotification && FManager) FManager->DesignerModified();
    if (AItem != nullptr) {
        if (FManager) FManager->DoItemLinkChange(static_cast<TovBarItemLink*>(AItem));
    } else {
        if (FBarControl) FBarControl->Rebuild();
        OnLinksChanged(this);
    }
}

// Refills three lists in collection order, each a subset of the one before: FAvailable,
// FCanVisible, FVisible. At design time every link with an item is in all three. Otherwise
// FRecentItemCount decides the last one: -1 means no limit, 0 leaves it empty, and a positive
// number takes that many from the front of the recent order.
void TovBarItemLinks::RebuildLists() {
    if (FDeferLists > 0) {
        FListsDirty = true;
        return;
    }
    FListsDirty = false;
    FAvailable.clear();
    FCanVisible.clear();
    FVisible.clear();
    const bool designing = Designing(FManager);
    for (int i = 0; i < Count(); ++i) {
        TovBarItemLink* link = Items(i);
        if (link->Item() == nullptr || !(designing || link->Item()->IsShownAtRunTime())) continue;
        FAvailable.push_back(link);
        if (designing || link->Visible()) {
            FCanVisible.push_back(link);
            if (designing || FRecentItemCount == -1) FVisible.push_back(link);
        }
    }
    if (!designing && FRecentItemCount > 0) {
        for (TovBarItemLink* link : FRecent) {
            if (static_cast<int>(FVisible.size()) >= FRecentItemCount) break;
            if (IndexIn(FCanVisible, link) >= 0) FVisible.push_back(link);
        }
        // The links were picked in recent order but must appear in list order. With A, B, C, D
        // allowed, recent order D, B, A, C and a count of 2, D and B are picked and then shown as
        // B, D.
        std::sort(FVisible.begin(), FVisible.end(), [this](TovBarItemLink* A, TovBarItemLink* B) {
            return IndexIn(FCanVisible, A) < IndexIn(FCanVisible, B);
        });
    }
}

// Rebuilds the lists and then trims surplus separators, which RebuildLists alone does not do, so a
// later RebuildLists brings them back. During customizing or design the separators stay, so that
// they can be reached.
void TovBarItemLinks::Rebuild() {
    RebuildLists();
    if (FManager == nullptr || FManager->IsCustomizingOrDesigning() || UpdateCount() > 0) return;
    // No separator items directly before another separator or at the very end.
    bool nextIsSeparator = true;
    // Walking backwards keeps the remaining indexes valid after an erase, and starting as if a
    // separator followed drops one at the end. A, sep, sep, B, sep becomes A, sep, B. A separator
    // at the very start is kept.
    for (int i = static_cast<int>(FVisible.size()) - 1; i >= 0; --i) {
        TovBarItemLink* link = FVisible[i];
        const bool separator = IsSeparatorItem(link->Item());
        if (separator && nextIsSeparator) {
            FVisible.erase(FVisible.begin() + i);
            std::erase(FCanVisible, link);
            continue;
        }
        nextIsSeparator = separator;
    }
}

// One collection on the way up that has recent items switched off turns them off for the menus
// below it too.
bool TovBarItemLinks::CanUseRecentItems() const {
    if (FManager == nullptr || !FManager->IsRecentItemsStyle() || !UseRecentItems) return false;
    return ParentLinks == nullptr || ParentLinks->CanUseRecentItems();
}

// Works out how many leading links of the recent order a shortened menu shows, or -1 for no limit.
int TovBarItemLinks::CalcRecentItemCount() const {
    if (!CanUseRecentItems() || FCanVisible.empty()) return -1;
    int minCount = FCanVisible.front()->UseCount, maxCount = minCount;
    for (TovBarItemLink* link : FCanVisible) {
        minCount = std::min(minCount, link->UseCount);
        maxCount = std::max(maxCount, link->UseCount);
    }
    // The threshold lies between the lowest and highest use count. With counts 10, 8, 2, 0 in
    // recent order and a percentage of 80, it is 0 + 10 * 20 / 100 = 2. The last link reaching it
    // is the third, so the result is 3.
    const int threshold =
        minCount + MulDiv(maxCount - minCount, 100 - FManager->MostRecentItemsPercents(), 100);
    int count = 0;
    // Searching from the far end makes the result the deepest position that reaches the threshold,
    // so links before it are counted even if they are used less. If that covers every allowed
    // link, there is nothing to hide and -1 is returned.
    const int last = std::min(static_cast<int>(FCanVisible.size()), static_cast<int>(FRecent.size())) - 1;
    for (int i = last; i >= 0; --i)
        if (FRecent[i]->UseCount >= threshold) {
            count = i + 1;
            break;
        }
    return count == static_cast<int>(FCanVisible.size()) ? -1 : count;
}

void TovBarItemLinks::SetRecentItemCount(int ACount) {
    if (!CanUseRecentItems()) ACount = -1;
    // Saved before the equality test, so RestoreRecentItemCount undoes exactly the last call, even
    // one that changed nothing. Only one step is remembered: after two calls in a row, the count
    // from before the first is lost.
    FPrevRecentItemCount = FRecentItemCount;
    if (FRecentItemCount == ACount) return;
    FRecentItemCount = ACount;
    RebuildLists();
}

void TovBarItemLinks::RestoreRecentItemCount() {
    FRecentItemCount = FPrevRecentItemCount;
    RebuildLists();
}

void TovBarItemLinks::RemoveFromRecent(TovBarItemLink* ALink) {
    std::erase(FRecent, ALink);
}

void TovBarItemLinks::MoveToRecentFront(TovBarItemLink* ALink) {
    MoveInRecent(ALink, 0);
    RebuildLists();
}

// Unlike MoveToRecentFront this does not rebuild the lists, so FVisible follows only at the next
// rebuild.
void TovBarItemLinks::MoveToRecentEnd(TovBarItemLink* ALink) {
    MoveInRecent(ALink, RecentCount() - 1);
}

// AIndex is the position the link ends up at, since the link is taken out before the insertion.
// Moving A to 2 in A, B, C, D gives B, C, A, D. A link that is not in the list is ignored, and the
// index is clamped to the shortened list, whose size means appending.
void TovBarItemLinks::MoveInRecent(TovBarItemLink* ALink, int AIndex) {
    auto it = std::find(FRecent.begin(), FRecent.end(), ALink);
    if (it == FRecent.end()) return;
    FRecent.erase(it);
    AIndex = std::clamp(AIndex, 0, static_cast<int>(FRecent.size()));
    FRecent.insert(FRecent.begin() + AIndex, ALink);
}

void TovBarItemLinks::EndCalcItemRects() {
    // Calls may nest, and only the outermost one recalculates. A call without a matching begin is
    // ignored.
    if (FRectLock > 0 && --FRectLock == 0)
        for (int i = 0; i < Count(); ++i)
            if (TovBarItemControl* control = Items(i)->Control()) control->CalcDrawParamsAndParts();
}

// ---- Navigation

int TovBarItemLinks::GetFittingItemCount() const {
    // For a toolbar, counts the leading visible links whose rectangle is not empty and lies wholly
    // inside the window. Counting stops at the first that does not fit, because CycleSelectable
    // uses the result as the length of a usable prefix of FVisible. A menu counts all its visible
    // links.
    if (IsMenu() || FBarControl == nullptr) return VisibleItemCount();
    const RECT client = FBarControl->ClientBounds();
    int count = 0;
    for (TovBarItemLink* link : FVisible) {
        const RECT& r = link->ItemRect;
        if (r.right <= r.left || r.bottom <= r.top) break;
        if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom)
            break;
        ++count;
    }
    return count;
}

// Walks the fitting links in a circle from ALink and returns the first that qualifies, or null.
// The start itself is not returned, so a lone selectable link has no next one.
TovBarItemLink* TovBarItemLinks::CycleSelectable(TovBarItemLink* ALink, bool AAnyLink, bool AForward) const {
    const int count = GetFittingItemCount();
    if (count == 0) return nullptr;
    int start = ALink ? IndexIn(FVisible, ALink) : -1;
    if (start >= count) start = -1;
    // Without a usable start the index begins just outside the range, so the first step lands on
    // an end. With 3 links, forward goes from -1 to 0 and backward from 3 to 2. From link 1
    // forward the order is 2, 0, then the walk stops.
    int i = start < 0 ? (AForward ? -1 : count) : start;
    for (int step = 0; step < count; ++step) {
        i = AForward ? (i + 1) % count : (i - 1 + count) % count;
        if (i == start) break;
        TovBarItemLink* candidate = FVisible[i];
        if (AAnyLink || (candidate->Control() && candidate->Control()->CanSelect())) return candidate;
    }
    return nullptr;
}

TovBarItemLink* TovBarItemLinks::GetFirstSelectableLink() const {
    return CycleSelectable(nullptr, false, true);
}

TovBarItemLink* TovBarItemLinks::GetLastSelectableLink() const {
    return CycleSelectable(nullptr, false, false);
}

TovBarItemLink* TovBarItemLinks::GetNextSelectableLink(TovBarItemLink* ALink, bool AAnyLink) const {
    return CycleSelectable(ALink, AAnyLink, true);
}

TovBarItemLink* TovBarItemLinks::GetPrevSelectableLink(TovBarItemLink* ALink, bool AAnyLink) const {
    return CycleSelectable(ALink, AAnyLink, false);
}

// Translates the virtual key into a character with the current keyboard state and compares it with
// the caption's marked letter, ignoring case. Combinations with Ctrl are left out, so they stay
// free for short cuts.
bool TovBarItemLinks::LinkAccelMatches(TovBarItemLink* ALink, WORD AKey, TShiftState AShift) const {
    if (AShift.Contains(ssCtrl)) return false;
    const char accel = ovBarAccelChar(ALink->EffectiveCaption());
    if (accel == 0) return false;
    BYTE state[256] = {};
    GetKeyboardState(state);
    WORD chars[2] = {};
    // One character only: a dead key (two characters) is not taken for an accelerator.
    if (ToAsciiEx(AKey, MapVirtualKey(AKey, 0), state, chars, 0, nullptr) != 1) return false;
    return AnsiUpperCase(std::string(1, static_cast<char>(chars[0]))) == AnsiUpperCase(std::string(1, accel));
}

// Searches the links allowed to be visible, so an entry left out by the recent-items limit can
// still be reached by its letter.
TovBarItemLink* TovBarItemLinks::InternalFindItemWithAccel(WORD AKey, TShiftState AShift,
                                                           TovBarItemLink* AStartLink) {
    const int count = CanVisibleItemCount();
    if (count == 0) return nullptr;
    const int start = AStartLink ? IndexIn(FCanVisible, AStartLink) : -1;
    for (int step = 1; step <= count; ++step) {
        // Starts behind AStartLink and tries that link last, so pressing the same letter again
        // moves on among links that share it. With 3 links and a start of 1 the order is 2, 0, 1;
        // without a start it is 0, 1, 2.
        TovBarItemLink* link = FCanVisible[(start + step + count) % count];
        if (link->Item()->CanClick(link) && LinkAccelMatches(link, AKey, AShift)) return link;
    }
    return nullptr;
}

TovBarItemLink* TovBarItemLinks::FindItemWithAccel(WORD AKey, TShiftState AShift,
                                                   TovBarItemLink* AStartLink) {
    // Alt is dropped, so a letter is matched in the same way with or without it.
    AShift.Exclude(ssAlt);
    return InternalFindItemWithAccel(AKey, AShift, AStartLink);
}

// Searches a bar window rather than a menu list: the bar must be visible, and only links that fit
// and can be selected are tried.
TovBarItemLink* TovBarControlItemLinks::InternalFindItemWithAccel(WORD AKey, TShiftState AShift,
                                                                  TovBarItemLink* AStartLink) {
    if (BarControl() == nullptr || !BarControl()->IsVisible()) return nullptr;
    TovBarItemLink* first = GetNextSelectableLink(AStartLink, false);
    for (TovBarItemLink* link = first; link != nullptr;) {
        if (link->Item()->CanClick(link) && LinkAccelMatches(link, AKey, AShift)) return link;
        link = GetNextSelectableLink(link, false);
        // The selectable links form a circle, so coming back to the first one tried means that all
        // have been seen.
        if (link == first) break;
    }
    return nullptr;
}

// Turns the item names kept from loading into real items, then applies the loaded usage data,
// which needs the items in place. The loop runs backwards because links may be deleted on the way.
void TovBarItemLinks::ResolveLoadedItems() {
    BeginUpdate();
    try {
        for (int i = Count() - 1; i >= 0; --i) {
            TovBarItemLink* link = Items(i);
            if (link->LoadedItemName.empty()) continue;
            TovBarItem* item = FManager ? FManager->GetItemByName(link->LoadedItemName) : nullptr;
            // Cleared before the item is set, so a second call does not resolve the same link
            // again.
            link->LoadedItemName.clear();
            // A name the manager does not hold leaves no link.
            if (item == nullptr)
                delete link;
            else
                link->SetItem(item);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    ApplyLoadedUsageData(true);
}

void TovBarItemLinks::ApplyLoadedUsageData(bool ARestoreVisible) {
    // Each move in the recent order would otherwise rebuild all lists. While deferred, a rebuild
    // is only noted.
    BeginDeferLists();
    try {
        // Backwards, because each link moved to the front lands before those moved earlier: C,
        // then B, then A leaves A, B, C.
        for (int i = Count() - 1; i >= 0; --i)
            if (Items(i)->Item() != nullptr) Items(i)->UpdateMostRecentlyUsed();
        // Applied directly: this runs while the manager still counts as loading.
        if (ARestoreVisible)
            for (int i = 0; i < Count(); ++i)
                Items(i)->FVisible = Items(i)->FLoadedVisible;
        // Recent positions from the first up, links of the same position in list order.
        std::vector<std::pair<int, TovBarItemLink*>> placed;
        for (int i = 0; i < Count(); ++i)
            if (const int position = Items(i)->LoadedRecentIndex; position >= 0 && position < Count())
                placed.emplace_back(position, Items(i));
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& A, const auto& B) { return A.first < B.first; });
        // Going up from the lowest position, a later insertion does not push aside links already
        // placed. With A, B, C, and B wanted at 0 and C at 1, the order becomes B, A, C and then
        // B, C, A.
        for (const auto& [position, link] : placed) {
            // Must come after the loop above, which resets use counts to their starting level.
            link->UseCount = link->LoadedUseCount;
            link->SetRecentIndex(position);
            link->LoadedRecentIndex = -1;
        }
    } catch (...) {
        EndDeferLists();
        throw;
    }
    // The visible flags were written directly, which does not mark the lists as out of date, so
    // they are rebuilt in any case once deferring has ended.
    EndDeferLists();
    RebuildLists();
    if (FBarControl) FBarControl->Rebuild();
}

void TovBarItemLinks::BeginDeferLists() {
    ++FDeferLists;
}

// Only the outermost call rebuilds, and only if a rebuild was asked for in the meantime. Surplus
// calls are ignored.
void TovBarItemLinks::EndDeferLists() {
    if (FDeferLists == 0 || --FDeferLists > 0 || !FListsDirty) return;
    RebuildLists();
}

void TovBarItemLinks::UpdateItemActions() {
    for (int i = 0; i < Count(); ++i)
        if (TovBarItem* item = Items(i)->Item()) item->UpdateActionLink();
}

bool TovBarItemLinks::IsShortCut(TShortCut AShortCut) {
    if (AShortCut == 0) return false;
    // Items are brought in line with their actions first, so that the short cuts compared are
    // current.
    UpdateItemActions();
    // A copy is walked because RebuildLists clears and refills FAvailable; a rebuild set off by an
    // item would otherwise invalidate the loop.
    const std::vector<TovBarItemLink*> available = FAvailable;
    for (TovBarItemLink* link : available)
        if (link->Item() && link->Item()->IsShortCut(AShortCut)) return true;
    return false;
}

// Shared by all collections and read when a link is assigned. Merge does not set it, so the caller
// must do so beforehand; otherwise the added links carry no mark and Unmerge leaves them in place.
TovBar* TovBarItemLinks::MergingToolbar = nullptr;

// Brings the source's links in one by one: an item with a matching caption has its sub-links
// merged into the target's, another is inserted as a copy by merge order, and mkNone is passed
// over unless OnMergeItemLink decides otherwise. Source links stay where they are.
void TovBarItemLinks::Merge(TovBarItemLinks* ASourceLinks) {
    for (int s = 0; s < ASourceLinks->Count(); ++s) {
        TovBarItemLink* source = ASourceLinks->Items(s);
        TovBarItem* item = source->Item();
        if (item == nullptr) continue;
        TovBarItemMergeKind kind = item->MergeKind;
        int index = -1;
        if (kind != mkNone) {
            for (int i = 0; i < Count(); ++i) {
                TovBarItem* target = Items(i)->Item();
                if (target != nullptr && target->MergeKind == mkMergeByCaption && kind == mkMergeByCaption &&
                    Items(i)->EffectiveCaption() == source->EffectiveCaption() &&
                    target->CanMergeWith(item) && item->CanMergeWith(target))
                    index = i;
            }
            if (index >= 0) {
                kind = mkMergeByCaption;
            } else {
                // Finds the last link with the highest merge order not above the item's. With
                // target orders 0, 10, 10, 20 and an item of 10 that is index 2, so the copy goes
                // to 3. If all orders are higher, it goes to 0. Copies already inserted take part,
                // so source items of equal order keep their sequence.
                int best = -1;
                for (int i = 0; i < Count(); ++i) {
                    TovBarItem* target = Items(i)->Item();
                    if (target == nullptr || target->MergeOrder() > item->MergeOrder()) continue;
                    if (best < 0 || target->MergeOrder() >= Items(best)->Item()->MergeOrder()) best = i;
                }
                index = best + 1;
                kind = mkAdd;
            }
        }
        if (FManager != nullptr && FManager->OnMergeItemLink)
            FManager->OnMergeItemLink(FManager, this, ASourceLinks, source, kind, index);
        // The choice is checked before anything is done with it.
        std::string error;
        // Order matters: the range checks come before Items(index) or Insert use the index. For
        // adding, an index equal to Count() is valid and appends, while merging by caption needs
        // an existing link.
        if (index < 0) kind = mkNone;
        if (kind == mkMergeByCaption &&
            (index >= Count() || Items(index)->Item() == nullptr ||
             !Items(index)->Item()->CanMergeWith(item) || !item->CanMergeWith(Items(index)->Item())))
            kind = mkNone;
        if (kind == mkAdd && index > Count()) kind = mkNone;
        // Asked beforehand because SetItem, reached through Assign, would delete the new link and
        // throw if the owner refused the item.
        if (kind != mkNone && !CanContainItem(item, error)) kind = mkNone;
        if (kind == mkMergeByCaption) {
            TovBarItemLinks* targetLinks = Items(index)->Item()->LinksOf();
            if (targetLinks != nullptr && item->LinksOf() != nullptr) targetLinks->Merge(item->LinksOf());
        } else if (kind == mkAdd) {
            Insert(index)->Assign(source);
        }
    }
}

// Removes the links merged in from AToolbar, or from any toolbar if it is null, going backwards
// because deleting shifts the later ones. Links that stay are searched for merged sub-links. A
// removed copy shares its item with the source, so that item's sub-links are not entered from
// here.
void TovBarItemLinks::Unmerge(TovBar* AToolbar) {
    for (int i = Count() - 1; i >= 0; --i) {
        TovBarItemLink* link = Items(i);
        if (link->MergedWith != nullptr && (AToolbar == nullptr || link->MergedWith == AToolbar)) {
            delete link;
            continue;
        }
        if (TovBarItem* item = link->Item())
            if (TovBarItemLinks* nested = item->LinksOf()) nested->Unmerge(AToolbar);
    }
}

void TovBarItemLinks::Assign(TPersistent* Source) {
    // While set, SetVisible parks the value in FLoadedVisible instead of applying it. It has to be
    // cleared on failure too, or later visibility changes would only be parked.
    FAssigning = true;
    try {
        TCollection::Assign(Source);
    } catch (...) {
        FAssigning = false;
        throw;
    }
    FAssigning = false;
}
