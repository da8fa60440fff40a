/*
 * Holds the look settings shared by a gallery and its groups and reports their changes. Plain
 * values go through setters that limit the value, skip an unchanged one and then call Changed,
 * which raises OnChanged. The owned sub-objects (image size, pull-highlighting) and the image list
 * report through handlers wired in the constructor, and these lead to virtual methods that derived
 * options can redirect. Item size, text kind and the highlighting mode are not kept here but
 * passed on to the gallery's in-menu options.
 */
#include "ui/ribbon/gallery/GalleryBaseOptions.h"

#include "platform/vcl/ImageList.h"
#include "ui/core/base/CoreClasses.h"
#include "ui/core/graphics/ImageDrawing.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

// ---- Pull-highlighting

bool TovRibbonGalleryItemPullHighlighting::Active() const {
    // While unassigned, an object with a parent reads through to it on each call, so later changes
    // of the parent show at once. The own field counts once the object is assigned, or when there
    // is no parent.
    return FParent != nullptr && !FAssigned ? FParent->Active() : FActive;
}

void TovRibbonGalleryItemPullHighlighting::SetActive(bool AValue) {
    FActive = AValue;
    Changed();
}

TovRibbonGalleryItemPullHighlightingDirection TovRibbonGalleryItemPullHighlighting::Direction() const {
    return FParent != nullptr && !FAssigned ? FParent->Direction() : FDirection;
}

void TovRibbonGalleryItemPullHighlighting::SetDirection(
    TovRibbonGalleryItemPullHighlightingDirection AValue) {
    FDirection = AValue;
    Changed();
}

// Setting true keeps the own fields as they stand; clearing overwrites them with the parent's
// present values or the defaults. OnChange is not raised from here.
void TovRibbonGalleryItemPullHighlighting::SetIsAssigned(bool AValue) {
    if (AValue == FAssigned) return;
    FAssigned = AValue;
    if (!AValue) {
        FActive = FParent != nullptr ? FParent->Active() : false;
        FDirection = FParent != nullptr ? FParent->Direction() : gphdStartToFinish;
    }
}

// A value taken from the parent is not stored, and neither is the default: without a parent, only
// an active switch is kept.
bool TovRibbonGalleryItemPullHighlighting::IsActiveStored() const {
    return (FParent == nullptr || FAssigned) && Active();
}

bool TovRibbonGalleryItemPullHighlighting::IsDirectionStored() const {
    return (FParent == nullptr || FAssigned) && Direction() != gphdStartToFinish;
}

void TovRibbonGalleryItemPullHighlighting::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovRibbonGalleryItemPullHighlighting*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Reading through the getters turns values the source inherits from its parent into own values
    // here. The fields are written directly, so that Changed runs once for both.
    FActive = source->Active();
    FDirection = source->Direction();
    Changed();
}

// Setting a value marks the object as assigned even if the value is the same as before. The flag
// goes up before OnChange, so a handler that asks for the values gets the own ones and not the
// parent's.
void TovRibbonGalleryItemPullHighlighting::Changed() {
    FAssigned = true;
    OnChange(this);
}

// ---- Base options

TovRibbonGalleryBaseOptions::TovRibbonGalleryBaseOptions(TovCustomRibbonGalleryItem* AGalleryItem)
    : FGalleryItem(AGalleryItem), FFreeNotificator(new TuiFreeNotificator(nullptr)),
      FImageChangeLink(std::make_unique<TChangeLink>()), FItemImageSize(std::make_unique<TuiItemSize>(this)),
      FItemPullHighlighting(std::make_unique<TovRibbonGalleryItemPullHighlighting>()) {
    FFreeNotificator->OnComponentFreed =
        TuiComponentFreedEvent(this, &TovRibbonGalleryBaseOptions::ImageListFreed);
    FImageChangeLink->OnChange = TNotifyEvent(this, &TovRibbonGalleryBaseOptions::ImageListChanged);
    FItemImageSize->OnChange = TNotifyEvent(this, &TovRibbonGalleryBaseOptions::ImageSizeChanged);
    FItemPullHighlighting->OnChange =
        TNotifyEvent(this, &TovRibbonGalleryBaseOptions::PullHighlightingChanged);
}

// The image list is not owned and can outlive these options. Both registrations are taken back
// first, since the list would otherwise notify a link and a notificator that no longer exist. The
// notificator is a raw pointer, so it is freed by hand, last.
TovRibbonGalleryBaseOptions::~TovRibbonGalleryBaseOptions() {
    if (FImages != nullptr) {
        FImages->UnRegisterChanges(FImageChangeLink.get());
        FImages->RemoveFreeNotification(FFreeNotificator);
    }
    FFreeNotificator->Free();
}

void TovRibbonGalleryBaseOptions::SetImages(TCustomImageList* AValue) {
    uiAttachImageList(AValue, FImages, FImageChangeLink.get(), FFreeNotificator);
}

void TovRibbonGalleryBaseOptions::ImageListChanged(TObject*) {
    ImagesChanged();
}

void TovRibbonGalleryBaseOptions::ImageListFreed(TComponent* AComponent) {
    // The component is compared with the current list, so a notice about some other component
    // leaves the images alone.
    if (AComponent == FImages) SetImages(nullptr);
}

void TovRibbonGalleryBaseOptions::SetItemImagePosition(TovRibbonGalleryImagePosition AValue) {
    if (AValue == FItemImagePosition) return;
    FItemImagePosition = AValue;
    Changed();
}

void TovRibbonGalleryBaseOptions::SetItemImageSize(TuiItemSize* AValue) {
    // The owned object takes over the values and is not replaced, so its OnChange stays wired to
    // ImageSizeChanged.
    FItemImageSize->Assign(AValue);
}

void TovRibbonGalleryBaseOptions::ImageSizeChanged(TObject*) {
    ItemImageSizeChanged();
}

void TovRibbonGalleryBaseOptions::SetItemPullHighlighting(TovRibbonGalleryItemPullHighlighting* AValue) {
    FItemPullHighlighting->Assign(AValue);
}

void TovRibbonGalleryBaseOptions::PullHighlightingChanged(TObject*) {
    ItemPullHighlightingChanged();
}

// The switch is tested before the direction, because a direction means nothing while highlighting
// is off: inactive with finish-to-start still gives iphmNone.
TovRibbonGalleryItemPullHighlightingMode
TovRibbonGalleryBaseOptions::PullHighlightingMode(const TovRibbonGalleryItemPullHighlighting* AValue) {
    if (!AValue->Active()) return iphmNone;
    return AValue->Direction() == gphdStartToFinish ? iphmStartToFinish : iphmFinishToStart;
}

void TovRibbonGalleryBaseOptions::ItemPullHighlightingChanged() {
    StorePullHighlightingMode(PullHighlightingMode(FItemPullHighlighting.get()));
}

void TovRibbonGalleryBaseOptions::StorePullHighlightingMode(TovRibbonGalleryItemPullHighlightingMode AMode) {
    FGalleryItem->GalleryInMenuOptions()->SetItemPullHighlightingMode(AMode);
}

TuiItemSize* TovRibbonGalleryBaseOptions::ItemSize() const {
    return FGalleryItem->GalleryInMenuOptions()->ItemSize();
}

// Writes through the virtual getter, so an override of ItemSize redirects setting as well as
// reading.
void TovRibbonGalleryBaseOptions::SetItemSize(TuiItemSize* AValue) {
    ItemSize()->Assign(AValue);
}

TovRibbonGalleryGroupItemTextKind TovRibbonGalleryBaseOptions::ItemTextKind() const {
    return FGalleryItem->GalleryInMenuOptions()->ItemTextKind();
}

void TovRibbonGalleryBaseOptions::SetItemTextKind(TovRibbonGalleryGroupItemTextKind AValue) {
    FGalleryItem->GalleryInMenuOptions()->SetItemTextKind(AValue);
}

void TovRibbonGalleryBaseOptions::SetSpaceAfterGroupHeader(int AValue) {
    // Limited before the comparison: -5 over a current 0 becomes 0 and raises no change.
    AValue = std::max(AValue, 0);
    if (AValue == FSpaceAfterGroupHeader) return;
    FSpaceAfterGroupHeader = AValue;
    Changed();
}

void TovRibbonGalleryBaseOptions::SetSpaceBetweenItemCaptionAndDescription(int AValue) {
    AValue = std::max(AValue, 0);
    if (AValue == FSpaceBetweenItemCaptionAndDescription) return;
    FSpaceBetweenItemCaptionAndDescription = AValue;
    Changed();
}

void TovRibbonGalleryBaseOptions::SetSpaceBetweenItemImageAndText(int AValue) {
    AValue = std::max(AValue, 0);
    if (AValue == FSpaceBetweenItemImageAndText) return;
    FSpaceBetweenItemImageAndText = AValue;
    Changed();
}

void TovRibbonGalleryBaseOptions::SetSpaceBetweenItemsHorizontally(int AValue) {
    // The floor is -1 and not 0, because -1 is a setting of its own, the minimal spacing: -7
    // becomes -1, while 0 stays ordinary spacing without a gap.
    AValue = std::max(AValue, -1);
    if (AValue == FSpaceBetweenItemsHorizontally) return;
    FSpaceBetweenItemsHorizontally = AValue;
    Changed();
}

void TovRibbonGalleryBaseOptions::SetSpaceBetweenItemsVertically(int AValue) {
    AValue = std::max(AValue, -1);
    if (AValue == FSpaceBetweenItemsVertically) return;
    FSpaceBetweenItemsVertically = AValue;
    Changed();
}

void TovRibbonGalleryBaseOptions::SetSpaceBetweenItems(int AValue) {
    AValue = std::max(AValue, -1);
    // Leaves early only if both directions match already: 3 over (3, 0) still counts as a change.
    // Writing both fields before Changed keeps listeners from seeing a half-made pair.
    if (AValue == FSpaceBetweenItemsHorizontally && AValue == FSpaceBetweenItemsVertically) return;
    FSpaceBetweenItemsHorizontally = AValue;
    FSpaceBetweenItemsVertically = AValue;
    Changed();
}

// One of the two values being stored is enough to keep the whole size.
bool TovRibbonGalleryBaseOptions::IsItemImageSizeStored() const {
    return FItemImageSize->IsValueStored(0) || FItemImageSize->IsValueStored(1);
}

void TovRibbonGalleryBaseOptions::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovRibbonGalleryBaseOptions*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Goes through the setters, so limits and overrides apply and each value that differs reports
    // its own change. The listener can therefore be called several times in one Assign.
    SetImages(source->Images());
    SetItemImagePosition(source->ItemImagePosition());
    SetItemImageSize(source->ItemImageSize());
    SetSpaceAfterGroupHeader(source->SpaceAfterGroupHeader());
    SetSpaceBetweenItemsHorizontally(source->SpaceBetweenItemsHorizontally());
    SetSpaceBetweenItemsVertically(source->SpaceBetweenItemsVertically());
    SetSpaceBetweenItemCaptionAndDescription(source->SpaceBetweenItemCaptionAndDescription());
    SetSpaceBetweenItemImageAndText(source->SpaceBetweenItemImageAndText());
}

void TovRibbonGalleryBaseOptions::Changed() {
    OnChanged(this);
}
