/*
 * Resolves a group's appearance values: a plain getter returns the group's own field when its flag
 * in FAssignedValues is set and otherwise asks the gallery's options, so a later change there
 * shows through. The single-value setters go through SetOwnValue, which raises the flag, stores
 * the value and calls Changed when the value in effect moved. The two size objects report their
 * changes through ItemSizeChanged and ItemImageSizeChanged, which raise the matching flags.
 * Changed runs the base announcement first and then tells the group.
 */
#include "ui/ribbon/gallery/GalleryGroupOptions.h"

#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

// The two sizes inherit from different places: the item size from the menu options, the image size
// from AParentOptions. The parent, its gallery item and that item's menu options are all
// dereferenced here, so they must exist before a group's options are built.
TovRibbonGalleryGroupOptions::TovRibbonGalleryGroupOptions(TovRibbonGalleryBaseOptions* AParentOptions,
                                                           TovRibbonGalleryGroup* AGroup)
    : TovRibbonGalleryBaseOptions(AParentOptions->GalleryItem()), FParentOptions(AParentOptions),
      FGroup(AGroup), FItemSize(std::make_unique<TuiItemSize>(
                          this, AParentOptions->GalleryItem()->GalleryInMenuOptions()->ItemSize())) {
    ItemImageSize()->SetParent(AParentOptions->ItemImageSize());
    // Hooked up last, so that building the object cannot run ItemSizeChanged and mark the item
    // size as the group's own.
    FItemSize->OnChange = TNotifyEvent(this, &TovRibbonGalleryGroupOptions::ItemSizeChanged);
}

TovRibbonGalleryGroupOptions::~TovRibbonGalleryGroupOptions() = default;

void TovRibbonGalleryGroupOptions::SetAssignedValues(
    const TovRibbonGalleryGroupOptionsAssignedValues& AValue) {
    if (AValue == FAssignedValues) return;
    // For the plain values only the flags change. Their fields keep what they held, so clearing
    // avSpaceAfterGroupHeader uncovers the parent's spacing, and setting the flag again brings
    // back the number last stored.
    FAssignedValues = AValue;
    FItemSize->SetAssigned(AValue.Contains(avItemSize));
    ItemImageSize()->SetAssigned(AValue.Contains(avItemImageSize));
    Changed();
}

TovRibbonGalleryImagePosition TovRibbonGalleryGroupOptions::ItemImagePosition() const {
    return IsAssigned(avItemImagePosition) ? FItemImagePosition : FParentOptions->ItemImagePosition();
}

void TovRibbonGalleryGroupOptions::SetItemImagePosition(TovRibbonGalleryImagePosition AValue) {
    // The shown value is passed as an argument, so it is read before SetOwnValue raises the flag.
    // Read afterwards, it would come from the group's own field and not from the parent.
    SetOwnValue(avItemImagePosition, FItemImagePosition, AValue, ItemImagePosition());
}

TovRibbonGalleryGroupItemTextKind TovRibbonGalleryGroupOptions::ItemTextKind() const {
    // Falls back to the base class's getter, not to FParentOptions as the image position does.
    return IsAssigned(avItemTextKind) ? FItemTextKind : TovRibbonGalleryBaseOptions::ItemTextKind();
}

void TovRibbonGalleryGroupOptions::SetItemTextKind(TovRibbonGalleryGroupItemTextKind AValue) {
    SetOwnValue(avItemTextKind, FItemTextKind, AValue, ItemTextKind());
}

TovRibbonGalleryItemPullHighlightingMode TovRibbonGalleryGroupOptions::ItemPullHighlightingMode() const {
    // Bypasses FParentOptions: an unset mode is read from the gallery's menu options at each call.
    return IsAssigned(avItemPullHighlightingMode)
               ? FItemPullHighlightingMode
               : GalleryItem()->GalleryInMenuOptions()->ItemPullHighlightingMode();
}

void TovRibbonGalleryGroupOptions::SetItemPullHighlightingMode(
    TovRibbonGalleryItemPullHighlightingMode AValue) {
    SetOwnValue(avItemPullHighlightingMode, FItemPullHighlightingMode, AValue, ItemPullHighlightingMode());
}

void TovRibbonGalleryGroupOptions::StorePullHighlightingMode(TovRibbonGalleryItemPullHighlightingMode AMode) {
    // The base class's hook ends in the ordinary setter, so a mode stored this way also becomes
    // the group's own.
    SetItemPullHighlightingMode(AMode);
}

int TovRibbonGalleryGroupOptions::SpaceAfterGroupHeader() const {
    return IsAssigned(avSpaceAfterGroupHeader) ? FSpaceAfterGroupHeader
                                               : FParentOptions->SpaceAfterGroupHeader();
}

void TovRibbonGalleryGroupOptions::SetSpaceAfterGroupHeader(int AValue) {
    // With 4 inherited, setting 4 raises the flag without an announcement, while setting -3 stores
    // 0 and announces it.
    SetOwnValue(avSpaceAfterGroupHeader, FSpaceAfterGroupHeader, std::max(AValue, 0),
                SpaceAfterGroupHeader());
}

int TovRibbonGalleryGroupOptions::SpaceBetweenItemCaptionAndDescription() const {
    return IsAssigned(avSpaceBetweenItemCaptionAndDescription)
               ? FSpaceBetweenItemCaptionAndDescription
               : FParentOptions->SpaceBetweenItemCaptionAndDescription();
}

void TovRibbonGalleryGroupOptions::SetSpaceBetweenItemCaptionAndDescription(int AValue) {
    SetOwnValue(avSpaceBetweenItemCaptionAndDescription, FSpaceBetweenItemCaptionAndDescription,
                std::max(AValue, 0), SpaceBetweenItemCaptionAndDescription());
}

int TovRibbonGalleryGroupOptions::SpaceBetweenItemImageAndText() const {
    return IsAssigned(avSpaceBetweenItemImageAndText) ? FSpaceBetweenItemImageAndText
                                                      : FParentOptions->SpaceBetweenItemImageAndText();
}

void TovRibbonGalleryGroupOptions::SetSpaceBetweenItemImageAndText(int AValue) {
    SetOwnValue(avSpaceBetweenItemImageAndText, FSpaceBetweenItemImageAndText, std::max(AValue, 0),
                SpaceBetweenItemImageAndText());
}

int TovRibbonGalleryGroupOptions::SpaceBetweenItemsHorizontally() const {
    return IsAssigned(avSpaceBetweenItemsHorizontally) ? FSpaceBetweenItemsHorizontally
                                                       : FParentOptions->SpaceBetweenItemsHorizontally();
}

void TovRibbonGalleryGroupOptions::SetSpaceBetweenItemsHorizontally(int AValue) {
    // -1 is let through here, unlike for the header and text spacings, and anything lower becomes
    // -1. The group view info's GetSpaceBetweenItems turns a negative value into 0 for the layout.
    SetOwnValue(avSpaceBetweenItemsHorizontally, FSpaceBetweenItemsHorizontally, std::max(AValue, -1),
                SpaceBetweenItemsHorizontally());
}

int TovRibbonGalleryGroupOptions::SpaceBetweenItemsVertically() const {
    return IsAssigned(avSpaceBetweenItemsVertically) ? FSpaceBetweenItemsVertically
                                                     : FParentOptions->SpaceBetweenItemsVertically();
}

void TovRibbonGalleryGroupOptions::SetSpaceBetweenItemsVertically(int AValue) {
    SetOwnValue(avSpaceBetweenItemsVertically, FSpaceBetweenItemsVertically, std::max(AValue, -1),
                SpaceBetweenItemsVertically());
}

void TovRibbonGalleryGroupOptions::SetSpaceBetweenItems(int AValue) {
    AValue = std::max(AValue, -1);
    // Compared before the flags are raised, because afterwards both getters would return the
    // group's own fields. With 2 and 3 inherited, setting 3 changes only the horizontal gap, yet
    // both become the group's own and one announcement covers them.
    const bool changed = AValue != SpaceBetweenItemsHorizontally() || AValue != SpaceBetweenItemsVertically();
    MarkAssigned(avSpaceBetweenItemsHorizontally);
    MarkAssigned(avSpaceBetweenItemsVertically);
    FSpaceBetweenItemsHorizontally = AValue;
    FSpaceBetweenItemsVertically = AValue;
    if (changed) Changed();
}

TCustomImageList* TovRibbonGalleryGroupOptions::GetImages() const {
    return Images() != nullptr ? Images() : GalleryItem()->GetImages();
}

void TovRibbonGalleryGroupOptions::Assign(TPersistent* Source) {
    if (auto* source = dynamic_cast<TovRibbonGalleryGroupOptions*>(Source)) {
        // The getters give the values in effect, so a mode or text kind the source merely inherits
        // becomes this group's own. The early return skips the base copy, so spacings, image
        // position and images stay untouched.
        SetItemPullHighlightingMode(source->ItemPullHighlightingMode());
        FItemSize->SetSize(source->ItemSize()->Value());
        SetItemTextKind(source->ItemTextKind());
        return;
    }
    TovRibbonGalleryBaseOptions::Assign(Source);
}

void TovRibbonGalleryGroupOptions::Changed() {
    TovRibbonGalleryBaseOptions::Changed();
    // FGroup may be null, in which case only the base announcement is made.
    if (FGroup != nullptr) FGroup->Changed(true);
}

void TovRibbonGalleryGroupOptions::ImagesChanged() {
    Changed();
}

void TovRibbonGalleryGroupOptions::ItemImageSizeChanged() {
    // The flag goes up before Changed, so whoever reacts to the announcement already finds the
    // image size assigned.
    MarkAssigned(avItemImageSize);
    Changed();
}

void TovRibbonGalleryGroupOptions::ItemSizeChanged(TObject*) {
    MarkAssigned(avItemSize);
    Changed();
}
