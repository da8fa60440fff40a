/*
 * Holds the shared base of bar components and the collections and option objects a bar manager
 * works with. Components tell their listeners about changes, component lists subscribe to what
 * they contain, and groups hand their enabled and visible state down to members. An item refers to
 * its category by position, so the category list renumbers items whenever an insertion, deletion,
 * move or exchange shifts positions. The image options follow external image lists they do not
 * own, and the backgrounds own their bitmaps; both report changes so that dependent drawing can be
 * renewed.
 */
#include "ui/bars/BarComponents.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/graphics/ScreenMetrics.h"

#include <algorithm>

// ---- TovBarComponent

TovBarComponent::~TovBarComponent() = default;

// With AAll the listeners receive a null component, which stands for a change not tied to a single
// one; otherwise they receive this component.
void TovBarComponent::NotifyChangeListeners(bool AAll) {
    // A listener may leave while it is told; work on a copy.
    const std::vector<IovBarComponentListener*> listeners = FListeners;
    for (IovBarComponentListener* listener : listeners)
        listener->BarComponentChanged(AAll ? nullptr : this);
}

bool TovBarComponent::CanDelete(bool) {
    // Without a manager there is no designer to ask, so deletion is allowed.
    return FBarManager == nullptr || FBarManager->DesignerCanDelete(this);
}

bool TovBarComponent::SelectedInDesigner() {
    return FBarManager != nullptr && FBarManager->DesignerSelectionStatus(this) == 1;
}

void TovBarComponent::AddChangeListener(IovBarComponentListener* AListener) {
    // A listener is held once, however often it is added, so it gets one call per change and a
    // single removal is enough.
    if (std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
        FListeners.push_back(AListener);
}

void TovBarComponent::RemoveChangeListener(IovBarComponentListener* AListener) {
    std::erase(FListeners, AListener);
}

// ---- TovBarComponentList

TovBarComponentList::~TovBarComponentList() {
    // The components may outlive the list, and would otherwise keep a pointer to a destroyed
    // listener.
    for (int i = 0; i < Count(); ++i)
        Components(i)->RemoveChangeListener(this);
}

void TovBarComponentList::BarComponentChanged(TovBarComponent* AComponent) {
    OnComponentChanged(AComponent);
}

bool TovBarComponentList::IsItemClass(TComponent* AComponent) const {
    return dynamic_cast<TovBarComponent*>(AComponent) != nullptr;
}

void TovBarComponentList::DoNotify(TComponent* AComponent, TListNotification AAction) {
    if (auto* component = dynamic_cast<TovBarComponent*>(AComponent)) {
        // Any action other than an addition ends the subscription, so a component that leaves the
        // list stops reporting to it.
        if (AAction == lnAdded)
            component->AddChangeListener(this);
        else
            component->RemoveChangeListener(this);
    }
    TuiComponentList::DoNotify(AComponent, AAction);
}

// ---- TovBarGroup

TovBarGroup::TovBarGroup(TComponent* AOwner) : TovBarComponent(AOwner) {}

TovBarGroup::~TovBarGroup() {
    if (FBarManager != nullptr) FBarManager->RemoveGroupRef(this);
}

TovBarComponent* TovBarGroup::Items(int AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FMembers[AIndex] : nullptr;
}

int TovBarGroup::IndexOf(TovBarComponent* AMember) const {
    const auto it = std::find(FMembers.begin(), FMembers.end(), AMember);
    return it != FMembers.end() ? static_cast<int>(it - FMembers.begin()) : -1;
}

// ATo is the member's final position, since it is inserted after the erase. Moving 0 to 2 in A, B,
// C, D leaves B, C, D after the erase and gives B, C, A, D. An index out of range changes nothing.
void TovBarGroup::Move(int AFrom, int ATo) {
    if (AFrom == ATo || AFrom < 0 || ATo < 0 || AFrom >= Count() || ATo >= Count()) return;
    TovBarComponent* member = FMembers[AFrom];
    FMembers.erase(FMembers.begin() + AFrom);
    FMembers.insert(FMembers.begin() + ATo, member);
}

// A deep search also descends into nested groups. It ends because Add refuses any group that would
// close a cycle.
bool TovBarGroup::Contains(TovBarComponent* AMember, bool ADeep) const {
    for (TovBarComponent* member : FMembers) {
        if (member == AMember) return true;
        if (ADeep)
            if (auto* group = dynamic_cast<TovBarGroup*>(member); group && group->Contains(AMember, true))
                return true;
    }
    return false;
}

void TovBarGroup::Add(TovBarComponent* AMember) {
    // Null and direct duplicates are ignored silently. A member that also sits in a nested group
    // is still accepted, as this check is shallow.
    if (AMember == nullptr || Contains(AMember, false)) return;
    // Checked before the list is touched, so a refused group leaves the members unchanged. Both
    // the group itself and a group that already holds this one at any depth are refused.
    if (auto* group = dynamic_cast<TovBarGroup*>(AMember);
        group && (group == this || group->Contains(this, true)))
        throw EovException(uiGetResourceString(ovSBAR_RECURSIVEGROUPS));
    FMembers.push_back(AMember);
    // Asks to be told when the member is freed; Notification then drops the pointer.
    AMember->FreeNotification(this);
}

void TovBarGroup::Remove(TovBarComponent* AMember) {
    std::erase(FMembers, AMember);
}

void TovBarGroup::SetEnabled(bool AValue) {
    TovBarComponent::SetEnabled(AValue);
    // Decided once and kept, so that BeginUpdate and EndUpdate stay paired even if the component
    // state changes in between. The bracket joins the members' changes into one manager update and
    // is left out while loading or being destroyed.
    const bool bracket = FBarManager != nullptr && !ComponentState().Contains(csLoading) &&
                         !ComponentState().Contains(csDestroying);
    if (bracket) FBarManager->BeginUpdate();
    try {
        for (TovBarComponent* member : FMembers)
            member->SetEnabled(AValue);
    } catch (...) {
        // The manager must leave its update state before the exception travels on.
        if (bracket) FBarManager->EndUpdate(true);
        throw;
    }
    if (bracket) FBarManager->EndUpdate(true);
}

void TovBarGroup::SetVisible(TovBarItemVisible AValue) {
    TovBarComponent::SetVisible(AValue);
    // Same bracket as in SetEnabled: the choice is made once, and each exit path closes what was
    // opened.
    const bool bracket = FBarManager != nullptr && !ComponentState().Contains(csLoading) &&
                         !ComponentState().Contains(csDestroying);
    if (bracket) FBarManager->BeginUpdate();
    try {
        for (TovBarComponent* member : FMembers)
            member->SetVisible(AValue);
    } catch (...) {
        if (bracket) FBarManager->EndUpdate(true);
        throw;
    }
    if (bracket) FBarManager->EndUpdate(true);
}

void TovBarGroup::Notification(TComponent* AComponent, TOperation Operation) {
    TovBarComponent::Notification(AComponent, Operation);
    // The component may be partly destroyed by now, so it is compared by address and not examined
    // with dynamic_cast. Components that are not members simply match nothing.
    if (Operation == opRemove)
        std::erase(FMembers, static_cast<TovBarComponent*>(static_cast<void*>(AComponent)));
}

// ---- TovBarManagerCategories

TovBarManagerCategories::TovBarManagerCategories(TovBarManager* AManager) : FManager(AManager) {
    // A manager that is loading starts with an empty list; otherwise there is a default category
    // from the beginning.
    if (!FManager->IsLoading()) AddDefault();
}

TovBarManagerCategories::~TovBarManagerCategories() {
    // The list owns the category data attached to its strings, so it is freed while the strings
    // can still lead to it.
    for (int i = 0; i < Count(); ++i)
        delete Data(i);
    TStringList::Clear();
}

void TovBarManagerCategories::AddDefault() {
    TStringList::Add(uiGetResourceString(ovSBAR_DEFAULTCATEGORYNAME));
}

// Returns null both for an invalid index and for a category whose data has not been created yet.
TovBarCategoryData* TovBarManagerCategories::Data(int AIndex) const {
    return ValidIndex(AIndex) ? static_cast<TovBarCategoryData*>(Objects(AIndex)) : nullptr;
}

// Creates the data on first need and attaches it to the string, which makes the list its owner.
// Null comes back just for an invalid index.
TovBarCategoryData* TovBarManagerCategories::EnsureData(int AIndex) {
    if (!ValidIndex(AIndex)) return nullptr;
    TovBarCategoryData* data = Data(AIndex);
    if (data == nullptr) {
        data = new TovBarCategoryData;
        PutObject(AIndex, data);
    }
    return data;
}

void TovBarManagerCategories::ReadItemsVisibles(const std::vector<TovBarItemVisible>& AValues) {
    // Values are matched by position. With three values and two categories the third is dropped;
    // with fewer values the remaining categories keep their state.
    for (int i = 0; i < static_cast<int>(AValues.size()) && i < Count(); ++i)
        FManager->SetCategoryItemsVisible(i, AValues[i]);
}

void TovBarManagerCategories::ReadVisibles(const std::vector<bool>& AValues) {
    for (int i = 0; i < static_cast<int>(AValues.size()) && i < Count(); ++i)
        FManager->SetCategoryVisible(i, AValues[i]);
}

std::vector<TovBarItemVisible> TovBarManagerCategories::ItemsVisibles() const {
    std::vector<TovBarItemVisible> values;
    for (int i = 0; i < Count(); ++i)
        values.push_back(FManager->GetCategoryItemsVisible(i));
    return values;
}

std::vector<bool> TovBarManagerCategories::Visibles() const {
    std::vector<bool> values;
    for (int i = 0; i < Count(); ++i)
        values.push_back(FManager->GetCategoryVisible(i));
    return values;
}

// Items moved to ATo can no longer be told from those already there. Callers shifting several
// categories must therefore work in an order that has emptied ATo first.
void TovBarManagerCategories::RenumberItems(int AFrom, int ATo) {
    for (int i = 0; i < FManager->ItemCount(); ++i) {
        TovBarItem* item = FManager->Items(i);
        if (item->Category() == AFrom) item->SetCategoryDirect(ATo);
    }
}

void TovBarManagerCategories::Clear() {
    for (int i = 0; i < Count(); ++i)
        delete Data(i);
    TStringList::Clear();
}

void TovBarManagerCategories::Delete(int AIndex) {
    // During Move the items are already renumbered, so just the string goes, and its data must
    // survive to be inserted again.
    if (FMoving) {
        TStringList::Delete(AIndex);
        return;
    }
    if (ValidIndex(AIndex)) {
        // Items of the category go with it; later categories move one down.
        std::vector<TovBarItem*> doomed;
        // The items are collected first, because deleting them while walking the manager's own
        // list would change it underfoot.
        FManager->GetItemsByCategory(AIndex, doomed);
        for (TovBarItem* item : doomed)
            delete item;
        // Ascending order fills each gap before opening the next. Deleting category 1 of four
        // turns 2 into 1, then 3 into 2.
        for (int j = AIndex + 1; j < Count(); ++j)
            RenumberItems(j, j - 1);
        delete Data(AIndex);
        TStringList::Delete(AIndex);
    }
    // Deleting the last category brings the default one back, so the list does not end up empty
    // here.
    if (Count() == 0) AddDefault();
}

void TovBarManagerCategories::Insert(int AIndex, const std::string& S) {
    InsertObject(AIndex, S, nullptr);
}

void TovBarManagerCategories::InsertObject(int AIndex, const std::string& S, TObject* AObject) {
    // Works from the end so that no two categories merge. Inserting at 1 among three turns 2 into
    // 3, then 1 into 2; the other way round, items of 1 would be carried on to 3. Appending shifts
    // nothing.
    if (!FMoving && ValidIndex(AIndex))
        for (int j = Count() - 1; j >= AIndex; --j)
            RenumberItems(j, j + 1);
    TStringList::InsertObject(AIndex, S, AObject);
}

void TovBarManagerCategories::Exchange(int AIndex1, int AIndex2) {
    if (!ValidIndex(AIndex1) || !ValidIndex(AIndex2)) return;
    std::vector<TovBarItem*> first, second;
    // Both sets are collected before either is changed; otherwise items just moved to the second
    // category would be picked up and moved back.
    FManager->GetItemsByCategory(AIndex1, first);
    FManager->GetItemsByCategory(AIndex2, second);
    for (TovBarItem* item : first)
        item->SetCategoryDirect(AIndex2);
    for (TovBarItem* item : second)
        item->SetCategoryDirect(AIndex1);
    TStringList::Exchange(AIndex1, AIndex2);
}

void TovBarManagerCategories::Move(int ACurIndex, int ANewIndex) {
    if (!ValidIndex(ACurIndex) || !ValidIndex(ANewIndex) || ACurIndex == ANewIndex) return;
    // A number outside the valid positions keeps the moving items apart while the others shift.
    // Moving 0 to 2 parks the items of 0, turns 1 into 0 and 2 into 1, then gives the parked ones
    // 2.
    constexpr int kParked = -1000;
    std::vector<TovBarItem*> moving;
    FManager->GetItemsByCategory(ACurIndex, moving);
    for (TovBarItem* item : moving)
        item->SetCategoryDirect(kParked);
    if (ACurIndex < ANewIndex)
        for (int j = ACurIndex + 1; j <= ANewIndex; ++j)
            RenumberItems(j, j - 1);
    else
        for (int j = ACurIndex - 1; j >= ANewIndex; --j)
            RenumberItems(j, j + 1);
    for (TovBarItem* item : moving)
        item->SetCategoryDirect(ANewIndex);
    // The items already carry their final numbers. The flag makes Delete and InsertObject handle
    // strings alone when the base Move goes through them, so nothing is deleted or renumbered
    // twice.
    FMoving = true;
    try {
        TStringList::Move(ACurIndex, ANewIndex);
    } catch (...) {
        FMoving = false;
        throw;
    }
    FMoving = false;
}

void TovBarManagerCategories::CustomSort(const TStringListSortCompare& ACompare) {
    // A list that keeps itself sorted is left alone, and fewer than two categories need no
    // sorting.
    if (Sorted() || Count() < 2) return;
    BeginUpdate();
    // Quicksort through the renumbering Exchange, so the items follow their categories.
    std::function<void(int, int)> sort = [&](int L, int R) {
        while (L < R) {
            int I = L, J = R, P = (L + R) / 2;
            do {
                while (ACompare(this, I, P) < 0)
                    ++I;
                while (ACompare(this, J, P) > 0)
                    --J;
                if (I <= J) {
                    if (I != J) Exchange(I, J);
                    // The comparison takes positions, so P must follow the pivot when an exchange
                    // moves it. For b, a, c the pivot is a at 1; exchanging 0 and 1 puts it at 0,
                    // and P changes from 1 to 0.
                    if (P == I)
                        P = J;
                    else if (P == J)
                        P = I;
                    ++I;
                    --J;
                }
            } while (I <= J);
            // Recursion handles the left part, while the loop goes on with the right part.
            if (L < J) sort(L, J);
            L = I;
        }
    };
    sort(0, Count() - 1);
    EndUpdate();
}

void TovBarManagerCategories::Changed() {
    TStringList::Changed();
    FManager->DesignerModified();
}

// ---- TovBarImageOptions

class TovBarImageOptions::TWatcher : public TComponent {
public:
    // A helper component without an owner, through which the options receive free notifications
    // for their image lists.
    explicit TWatcher(TovBarImageOptions* AOptions) : TComponent(nullptr), FOptions(AOptions) {}

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove) return;
        // The search does not stop at the first match, because the same list may fill several
        // slots. Only addresses are compared, as the list is being destroyed.
        for (int i = 0; i < 5; ++i)
            if (static_cast<void*>(FOptions->FImages[i]) == static_cast<void*>(AComponent))
                FOptions->ImageListFreed(i);
    }

private:
    TovBarImageOptions* FOptions;
};

TovBarImageOptions::TovBarImageOptions(TovBarManager* AManager)
    : FManager(AManager), FWatcher(std::make_unique<TWatcher>(this)) {
    for (int i = 0; i < 5; ++i) {
        FChangeLinks[i] = new TChangeLink;
        // Each link captures its slot number, so a change in a list is reported for the slot it
        // belongs to.
        FChangeLinks[i]->OnChange = TNotifyEvent([this, i](TObject*) { ImageListChanged(i); }, this);
    }
    CalcGlyphSize();
}

TovBarImageOptions::~TovBarImageOptions() {
    for (int i = 0; i < 5; ++i) {
        // The lists are not owned and may live on, so they must let go of the links and the
        // watcher before those are destroyed.
        if (FImages[i] != nullptr) {
            FImages[i]->UnRegisterChanges(FChangeLinks[i]);
            FImages[i]->RemoveFreeNotification(FWatcher.get());
        }
        delete FChangeLinks[i];
    }
}

void TovBarImageOptions::SetImageList(int AIndex, TCustomImageList* AValue) {
    TCustomImageList*& slot = FImages[AIndex];
    if (slot == AValue) return;
    // The old list is detached before the slot changes, so it cannot go on reporting for a slot it
    // has left.
    if (slot != nullptr) {
        slot->UnRegisterChanges(FChangeLinks[AIndex]);
        slot->RemoveFreeNotification(FWatcher.get());
    }
    slot = AValue;
    if (slot != nullptr) {
        slot->RegisterChanges(FChangeLinks[AIndex]);
        slot->FreeNotification(FWatcher.get());
    }
    // Slot 1 can determine the glyph size, so when large icons take their size from it the size
    // change is announced ahead of the list change.
    if (AIndex == 1 && FLargeIcons && FUseLargeImagesForLargeIcons) OnSizeChanged(this);
    ImageListChanged(AIndex);
}

void TovBarImageOptions::ImageListFreed(int AIndex) {
    // The list is half gone: nothing of it is called; it has already let go of the change link.
    FImages[AIndex] = nullptr;
    if (AIndex == 1 && FLargeIcons && FUseLargeImagesForLargeIcons) OnSizeChanged(this);
    ImageListChanged(AIndex);
}

void TovBarImageOptions::ImageListChanged(int AIndex) {
    OnImageListChanged(AIndex);
}

void TovBarImageOptions::Appearance() {
    OnAppearanceChanged(this);
}

void TovBarImageOptions::SetImageListBkColor(TColor AValue) {
    if (FImageListBkColor == AValue) return;
    FImageListBkColor = AValue;
    Appearance();
}

void TovBarImageOptions::SetLargeIcons(bool AValue) {
    if (FLargeIcons == AValue) return;
    FLargeIcons = AValue;
    OnSizeChanged(this);
}

void TovBarImageOptions::SetMakeDisabledImagesFaded(bool AValue) {
    if (FMakeDisabledImagesFaded == AValue) return;
    FMakeDisabledImagesFaded = AValue;
    Appearance();
}

void TovBarImageOptions::SetUseLargeImagesForLargeIcons(bool AValue) {
    if (FUseLargeImagesForLargeIcons == AValue) return;
    FUseLargeImagesForLargeIcons = AValue;
    Appearance();
}

void TovBarImageOptions::SetUseLeftBottomPixelAsTransparent(bool AValue) {
    if (FUseLeftBottomPixelAsTransparent == AValue) return;
    FUseLeftBottomPixelAsTransparent = AValue;
    Appearance();
}

void TovBarImageOptions::CalcGlyphSize() {
    // Small icons use 16, and large ones use 32 or the width of the large images when those are
    // enabled and present. The result is stored, so this has to run again after one of its inputs
    // changes.
    FGlyphSizeOfImages = FLargeIcons && FUseLargeImagesForLargeIcons && LargeImages() != nullptr;
    if (!FLargeIcons)
        FGlyphSize = 16;
    else if (FGlyphSizeOfImages)
        FGlyphSize = LargeImages()->Width();
    else
        FGlyphSize = 32;
}

int TovBarImageOptions::GlyphSize() const {
    // The width of real images is returned unscaled, while the nominal 16 and 32 are scaled to the
    // current DPI. Large images 48 wide thus give 48 at any DPI.
    return FGlyphSizeOfImages ? FGlyphSize : uiScaleToCurrentDPI(FGlyphSize);
}

void TovBarImageOptions::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovBarImageOptions*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Going through the setters announces each real difference and skips equal values. The image
    // lists are shared with the source, not copied.
    for (int i = 0; i < 5; ++i)
        SetImageList(i, source->FImages[i]);
    SetImageListBkColor(source->FImageListBkColor);
    SetLargeIcons(source->FLargeIcons);
    SetMakeDisabledImagesFaded(source->FMakeDisabledImagesFaded);
    SmoothGlyphs = source->SmoothGlyphs;
    StretchGlyphs = source->StretchGlyphs;
    SetUseLargeImagesForLargeIcons(source->FUseLargeImagesForLargeIcons);
    SetUseLeftBottomPixelAsTransparent(source->FUseLeftBottomPixelAsTransparent);
}

// ---- TovBarBackgrounds

TovBarBackgrounds::TovBarBackgrounds(TovBarManager* AManager)
    : FManager(AManager), FBar(new TBitmap), FSubMenu(new TBitmap) {
    // Only the bar picture is watched; changing the submenu picture does not recreate the painter.
    FBar->OnChange = TNotifyEvent(this, &TovBarBackgrounds::BarChanged);
}

TovBarBackgrounds::~TovBarBackgrounds() {
    delete FBar;
    delete FSubMenu;
}

void TovBarBackgrounds::SetBar(TBitmap* AValue) {
    const bool hadPicture = !FBar->Empty();
    // Null and an empty bitmap both mean no picture. Clearing is done by shrinking the owned
    // bitmap, so FBar itself stays valid, and nothing happens if it was already empty.
    if (AValue == nullptr || AValue->Empty()) {
        if (!hadPicture) return;
        FBar->SetWidth(0);
        FBar->SetHeight(0);
        return; // the change event recreates the painter
    }
    FBar->Assign(AValue);
}

void TovBarBackgrounds::SetSubMenu(TBitmap* AValue) {
    FSubMenu->Assign(AValue);
}

void TovBarBackgrounds::BarChanged(TObject*) {
    FManager->RecreatePainter();
}

void TovBarBackgrounds::Assign(TPersistent* Source) {
    if (auto* source = dynamic_cast<TovBarBackgrounds*>(Source)) {
        SetBar(source->FBar);
        SetSubMenu(source->FSubMenu);
    } else {
        TPersistent::Assign(Source);
    }
}
