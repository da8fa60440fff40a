// A group's look: every value the group has not set itself (AssignedValues) is the gallery's — the
// spacing, image position and image size of the gallery options, the item size, text kind and
// pull-highlighting mode of the menu options. Setting a value, even to the one already shown, makes it the
// group's own and stored.
#pragma once

#include "ui/ribbon/gallery/GalleryBaseOptions.h"

class TovRibbonGalleryGroup;

class TovRibbonGalleryGroupOptions : public TovRibbonGalleryBaseOptions {
public:
    TovRibbonGalleryGroupOptions(TovRibbonGalleryBaseOptions* AParentOptions, TovRibbonGalleryGroup* AGroup);
    ~TovRibbonGalleryGroupOptions() override;

    TovRibbonGalleryGroup* Group() const { return FGroup; }
    TovRibbonGalleryBaseOptions* ParentOptions() const { return FParentOptions; }

    TovRibbonGalleryGroupOptionsAssignedValues AssignedValues() const { return FAssignedValues; }
    // A new set is stored; the sizes follow their flags (a cleared one goes back to 0 x 0).
    void SetAssignedValues(const TovRibbonGalleryGroupOptionsAssignedValues& AValue);
    bool IsAssigned(TovRibbonGalleryGroupOptionsAssignedValue AValue) const {
        return FAssignedValues.Contains(AValue);
    }

    TovRibbonGalleryImagePosition ItemImagePosition() const override;
    void SetItemImagePosition(TovRibbonGalleryImagePosition AValue) override;
    TuiItemSize* ItemSize() const override { return FItemSize.get(); }
    TovRibbonGalleryGroupItemTextKind ItemTextKind() const override;
    void SetItemTextKind(TovRibbonGalleryGroupItemTextKind AValue) override;
    TovRibbonGalleryItemPullHighlightingMode ItemPullHighlightingMode() const;
    void SetItemPullHighlightingMode(TovRibbonGalleryItemPullHighlightingMode AValue);
    int SpaceAfterGroupHeader() const override;
    void SetSpaceAfterGroupHeader(int AValue) override;
    int SpaceBetweenItemCaptionAndDescription() const override;
    void SetSpaceBetweenItemCaptionAndDescription(int AValue) override;
    int SpaceBetweenItemImageAndText() const override;
    void SetSpaceBetweenItemImageAndText(int AValue) override;
    int SpaceBetweenItemsHorizontally() const override;
    void SetSpaceBetweenItemsHorizontally(int AValue) override;
    int SpaceBetweenItemsVertically() const override;
    void SetSpaceBetweenItemsVertically(int AValue) override;
    void SetSpaceBetweenItems(int AValue) override;
    // The group's images, else the gallery's (the gallery options', else the manager's).
    TCustomImageList* GetImages() const;

    // ---- Stored exactly when assigned
    bool IsItemImagePositionStored() const override { return IsAssigned(avItemImagePosition); }
    bool IsItemImageSizeStored() const override { return IsAssigned(avItemImageSize); }
    bool IsItemSizeStored() const { return IsAssigned(avItemSize); }
    bool IsItemTextKindStored() const { return IsAssigned(avItemTextKind); }
    bool IsItemPullHighlightingModeStored() const { return IsAssigned(avItemPullHighlightingMode); }
    bool IsSpaceAfterGroupHeaderStored() const override { return IsAssigned(avSpaceAfterGroupHeader); }
    bool IsSpaceBetweenItemCaptionAndDescriptionStored() const override {
        return IsAssigned(avSpaceBetweenItemCaptionAndDescription);
    }
    bool IsSpaceBetweenItemImageAndTextStored() const override {
        return IsAssigned(avSpaceBetweenItemImageAndText);
    }
    bool IsSpaceBetweenItemsHorizontallyStored() const override {
        return IsAssigned(avSpaceBetweenItemsHorizontally);
    }
    bool IsSpaceBetweenItemsVerticallyStored() const override {
        return IsAssigned(avSpaceBetweenItemsVertically);
    }

    // From another group's options: the pull mode, item size and text kind in effect there; from the
    // gallery's options: what the base options copy.
    void Assign(TPersistent* Source) override;

protected:
    void Changed() override;
    void ImagesChanged() override;
    void ItemImageSizeChanged() override;
    void StorePullHighlightingMode(TovRibbonGalleryItemPullHighlightingMode AMode) override;

private:
    void ItemSizeChanged(TObject* ASender);
    void MarkAssigned(TovRibbonGalleryGroupOptionsAssignedValue AValue) { FAssignedValues.Include(AValue); }
    // The value becomes the group's own (even when it equals the one shown); a change of the value in
    // effect is announced.
    template <class T>
    void SetOwnValue(TovRibbonGalleryGroupOptionsAssignedValue AFlag, T& AField, T AValue, T AShown) {
        MarkAssigned(AFlag);
        AField = AValue;
        if (AValue != AShown) Changed();
    }

    TovRibbonGalleryBaseOptions* FParentOptions;
    TovRibbonGalleryGroup* FGroup;
    TovRibbonGalleryGroupOptionsAssignedValues FAssignedValues;
    std::unique_ptr<TuiItemSize> FItemSize;
    TovRibbonGalleryGroupItemTextKind FItemTextKind = itkCaption;
    TovRibbonGalleryItemPullHighlightingMode FItemPullHighlightingMode = iphmNone;
};
