/*
 * Change handling for three sets of gallery options: those of the gallery itself, those for its
 * in-ribbon view and those for its menu. Most setters compare first, store the value and raise a
 * notification only when it differs, so setting the same value again costs nothing. Several
 * gallery options have no storage here: they read and write the in-ribbon or in-menu options
 * reached through the gallery item, so both routes see one value and the notification comes from
 * the object that holds it. Assign goes through the same setters, so one copy can raise several
 * notifications, one after another.
 */
#include "ui/ribbon/gallery/GalleryOptions.h"

#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

namespace {

// Returns true only when the field was written, so callers notify after the new value is in place.
// Both arguments deduce the same T, so a value has to have exactly the field's type. Setters that
// limit a value do so before the call, which makes the comparison use the limited value.
template <class T> bool StoreChanged(T& AField, T AValue) {
    if (AField == AValue) return false;
    AField = AValue;
    return true;
}

} // namespace

// ---- Gallery options

TovCustomRibbonGalleryOptions::TovCustomRibbonGalleryOptions(TovCustomRibbonGalleryItem* AGalleryItem)
    : TovRibbonGalleryBaseOptions(AGalleryItem) {}

void TovCustomRibbonGalleryOptions::SetItemSelectionMode(TovRibbonGalleryItemSelectionMode AValue) {
    if (AValue == FItemSelectionMode) return;
    // True when the new mode may allow fewer selected items than the old one. Going from
    // gsmSingleInGroup to gsmSingle gives true; going from gsmSingle to gsmSingleInGroup gives
    // false, since a single selected item also satisfies the wider mode.
    const bool reduce =
        FItemSelectionMode != gsmSingle && (AValue == gsmSingle || AValue == gsmSingleInGroup);
    // Runs before the field is written: during this call FItemSelectionMode still holds the old
    // mode, and the handler learns about the new one only through the reduce flag. Changed follows
    // once the new mode is stored.
    OnSelectionModeChanged(this, reduce);
    FItemSelectionMode = AValue;
    Changed();
}

void TovCustomRibbonGalleryOptions::SetItemAllowDeselect(bool AValue) {
    if (StoreChanged(FItemAllowDeselect, AValue)) Changed();
}

void TovCustomRibbonGalleryOptions::SetShowItemHint(bool AValue) {
    if (StoreChanged(FShowItemHint, AValue)) Changed();
}

void TovCustomRibbonGalleryOptions::SetColumnCount(int AValue) {
    // A new column count is reported through its own event instead of Changed, and the value is
    // stored without a limit.
    if (StoreChanged(FColumnCount, AValue)) OnColumnCountChanged(this);
}

void TovCustomRibbonGalleryOptions::SetSpaceBetweenGroups(int AValue) {
    if (StoreChanged(FSpaceBetweenGroups, AValue)) Changed();
}

void TovCustomRibbonGalleryOptions::SetSpaceBetweenItemsAndBorder(int AValue) {
    // Negative values become 0 before the comparison: setting -5 while 0 is stored changes nothing
    // and notifies no one.
    if (StoreChanged(FSpaceBetweenItemsAndBorder, std::max(AValue, 0))) Changed();
}

bool TovCustomRibbonGalleryOptions::CanCollapse() const {
    return FGalleryItem->GalleryInRibbonOptions()->CanCollapse();
}

void TovCustomRibbonGalleryOptions::SetCanCollapse(bool AValue) {
    FGalleryItem->GalleryInRibbonOptions()->SetCanCollapse(AValue);
}

bool TovCustomRibbonGalleryOptions::Collapsed() const {
    return FGalleryItem->GalleryInRibbonOptions()->Collapsed();
}

void TovCustomRibbonGalleryOptions::SetCollapsed(bool AValue) {
    FGalleryItem->GalleryInRibbonOptions()->SetCollapsed(AValue);
}

int TovCustomRibbonGalleryOptions::MinColumnCount() const {
    return FGalleryItem->GalleryInRibbonOptions()->MinColumnCount();
}

void TovCustomRibbonGalleryOptions::SetMinColumnCount(int AValue) {
    FGalleryItem->GalleryInRibbonOptions()->SetMinColumnCount(AValue);
}

TuiItemSize* TovCustomRibbonGalleryOptions::ItemSizeInRibbon() const {
    return FGalleryItem->GalleryInRibbonOptions()->ItemSize();
}

void TovCustomRibbonGalleryOptions::SetItemSizeInRibbon(TuiItemSize* AValue) {
    FGalleryItem->GalleryInRibbonOptions()->SetItemSize(AValue);
}

int TovCustomRibbonGalleryOptions::RowCount() const {
    return FGalleryItem->GalleryInMenuOptions()->RowCount();
}

// The lower limit of the in-menu setter applies here too, so -3 is stored as 0.
void TovCustomRibbonGalleryOptions::SetRowCount(int AValue) {
    FGalleryItem->GalleryInMenuOptions()->SetRowCount(AValue);
}

bool TovCustomRibbonGalleryOptions::EqualItemSizeInAllGroups() const {
    return FGalleryItem->GalleryInMenuOptions()->EqualItemSizeInAllGroups();
}

void TovCustomRibbonGalleryOptions::SetEqualItemSizeInAllGroups(bool AValue) {
    FGalleryItem->GalleryInMenuOptions()->SetEqualItemSizeInAllGroups(AValue);
}

TovRibbonGallerySubmenuResizing TovCustomRibbonGalleryOptions::SubmenuResizing() const {
    return FGalleryItem->GalleryInMenuOptions()->DropDownGalleryResizing;
}

void TovCustomRibbonGalleryOptions::SetSubmenuResizing(TovRibbonGallerySubmenuResizing AValue) {
    // A plain field of the in-menu options, so changing it raises no notification.
    FGalleryItem->GalleryInMenuOptions()->DropDownGalleryResizing = AValue;
}

void TovCustomRibbonGalleryOptions::Assign(TPersistent* Source) {
    TovRibbonGalleryBaseOptions::Assign(Source);
    auto* source = dynamic_cast<TovCustomRibbonGalleryOptions*>(Source);
    // A source of another type, or null, has been offered to the base class by now and contributes
    // nothing more.
    if (source == nullptr) return;
    SetCanCollapse(source->CanCollapse());
    SetCollapsed(source->Collapsed());
    SetColumnCount(source->ColumnCount());
    SetEqualItemSizeInAllGroups(source->EqualItemSizeInAllGroups());
    SetItemAllowDeselect(source->ItemAllowDeselect());
    SetItemSelectionMode(source->ItemSelectionMode());
    // Copies the contents into this gallery's own size object; the two galleries don't end up
    // sharing one.
    SetItemSizeInRibbon(source->ItemSizeInRibbon());
    SetRowCount(source->RowCount());
    SetShowItemHint(source->ShowItemHint());
    SetSpaceBetweenGroups(source->SpaceBetweenGroups());
    SetSpaceBetweenItemsAndBorder(source->SpaceBetweenItemsAndBorder());
    SetSubmenuResizing(source->SubmenuResizing());
}

void TovCustomRibbonGalleryOptions::ImagesChanged() {
    FGalleryItem->GalleryChanged();
}

// ---- In-ribbon options

TovInRibbonGalleryOptions::TovInRibbonGalleryOptions() : FItemSize(std::make_unique<TuiItemSize>(this)) {
    // The size object can be edited directly through ItemSize(), bypassing SetItemSize, so its own
    // change event is what reports edits. That is why SetItemSize neither compares nor calls
    // Changed.
    FItemSize->OnChange = TNotifyEvent(this, &TovInRibbonGalleryOptions::ItemSizeChanged);
}

TovInRibbonGalleryOptions::~TovInRibbonGalleryOptions() = default;

void TovInRibbonGalleryOptions::SetAlwaysShowItemCaption(bool AValue) {
    if (StoreChanged(FAlwaysShowItemCaption, AValue)) Changed();
}

void TovInRibbonGalleryOptions::SetCanCollapse(bool AValue) {
    if (StoreChanged(FCanCollapse, AValue)) Changed();
}

void TovInRibbonGalleryOptions::SetCollapsed(bool AValue) {
    if (StoreChanged(FCollapsed, AValue)) Changed();
}

void TovInRibbonGalleryOptions::SetItemSize(TuiItemSize* AValue) {
    FItemSize->Assign(AValue);
}

void TovInRibbonGalleryOptions::SetMinColumnCount(int AValue) {
    // At least one column is kept: 0 or a negative value is stored as 1. The change goes out
    // through a separate event, not Changed.
    if (StoreChanged(FMinColumnCount, std::max(AValue, 1))) OnMinColumnCountChanged(this);
}

void TovInRibbonGalleryOptions::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovInRibbonGalleryOptions*>(Source);
    // A null source or one of another type is left entirely to TPersistent::Assign, and none of
    // the options below are touched.
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    SetAlwaysShowItemCaption(source->AlwaysShowItemCaption());
    SetCanCollapse(source->CanCollapse());
    SetCollapsed(source->Collapsed());
    SetItemSize(source->ItemSize());
    SetMinColumnCount(source->MinColumnCount());
}

// ---- In-menu options

TovInMenuGalleryOptions::TovInMenuGalleryOptions() : FItemSize(std::make_unique<TuiItemSize>(this)) {
    FItemSize->OnChange = TNotifyEvent(this, &TovInMenuGalleryOptions::ItemSizeChanged);
}

TovInMenuGalleryOptions::~TovInMenuGalleryOptions() = default;

void TovInMenuGalleryOptions::SetCollapsedInSubmenu(bool AValue) {
    if (StoreChanged(FCollapsedInSubmenu, AValue)) Changed();
}

void TovInMenuGalleryOptions::SetEqualItemSizeInAllGroups(bool AValue) {
    if (StoreChanged(FEqualItemSizeInAllGroups, AValue)) Changed();
}

void TovInMenuGalleryOptions::SetItemPullHighlightingMode(TovRibbonGalleryItemPullHighlightingMode AValue) {
    if (StoreChanged(FItemPullHighlightingMode, AValue)) Changed();
}

void TovInMenuGalleryOptions::SetItemSize(TuiItemSize* AValue) {
    FItemSize->Assign(AValue);
}

void TovInMenuGalleryOptions::SetItemTextKind(TovRibbonGalleryGroupItemTextKind AValue) {
    if (StoreChanged(FItemTextKind, AValue)) Changed();
}

void TovInMenuGalleryOptions::SetRowCount(int AValue) {
    // Unlike the minimum column count, 0 is accepted here; only negative values are raised to it.
    if (StoreChanged(FRowCount, std::max(AValue, 0))) Changed();
}

bool TovInMenuGalleryOptions::IsItemSizeStored() const {
    // One stored value of the two is enough for the whole size to count as stored.
    return FItemSize->IsValueStored(0) || FItemSize->IsValueStored(1);
}

void TovInMenuGalleryOptions::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovInMenuGalleryOptions*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    SetCollapsedInSubmenu(source->CollapsedInSubmenu());
    // Written directly because this option has no setter here, so a difference in it alone raises
    // no notification.
    DropDownGalleryResizing = source->DropDownGalleryResizing;
    SetEqualItemSizeInAllGroups(source->EqualItemSizeInAllGroups());
    SetItemPullHighlightingMode(source->ItemPullHighlightingMode());
    SetItemSize(source->ItemSize());
    SetItemTextKind(source->ItemTextKind());
    SetRowCount(source->RowCount());
}
