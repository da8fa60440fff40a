// What a gallery and each of its groups set alike: the images, where an item's picture sits and how large
// it is, the spaces around and between items, and pull-highlighting. The gallery's values are the
// defaults of its groups (group options, GalleryGroupOptions.h); the item size and text kind live in the
// menu options and are reached from here.
#pragma once

#include "platform/rtl/ObjectEvent.h"
#include "platform/rtl/Persistent.h"
#include "ui/ribbon/gallery/GalleryTypes.h"

#include <memory>

class TChangeLink;
class TComponent;
class TCustomImageList;
class TovCustomRibbonGalleryItem;
class TuiFreeNotificator;
class TuiItemSize;

// Pull-highlighting as the designer sets it: on or off, and the direction; answered as a mode by the
// options that own it. A parent (none in this program) would give its values until these are set.
class TovRibbonGalleryItemPullHighlighting : public TPersistent {
public:
    explicit TovRibbonGalleryItemPullHighlighting(TovRibbonGalleryItemPullHighlighting* AParent = nullptr)
        : FParent(AParent) {}

    bool Active() const;
    void SetActive(bool AValue);
    TovRibbonGalleryItemPullHighlightingDirection Direction() const;
    void SetDirection(TovRibbonGalleryItemPullHighlightingDirection AValue);
    bool IsAssigned() const { return FAssigned; }
    // Clearing takes the parent's values again (off, start to finish without a parent).
    void SetIsAssigned(bool AValue);
    bool IsActiveStored() const;
    bool IsDirectionStored() const;
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChange;

private:
    void Changed();

    TovRibbonGalleryItemPullHighlighting* FParent;
    bool FAssigned = false;
    bool FActive = false;
    TovRibbonGalleryItemPullHighlightingDirection FDirection = gphdStartToFinish;
};

class TovRibbonGalleryBaseOptions : public TPersistent {
public:
    explicit TovRibbonGalleryBaseOptions(TovCustomRibbonGalleryItem* AGalleryItem);
    ~TovRibbonGalleryBaseOptions() override;

    TovCustomRibbonGalleryItem* GalleryItem() const { return FGalleryItem; }

    TCustomImageList* Images() const { return FImages; }
    virtual void SetImages(TCustomImageList* AValue);
    virtual TovRibbonGalleryImagePosition ItemImagePosition() const { return FItemImagePosition; }
    virtual void SetItemImagePosition(TovRibbonGalleryImagePosition AValue);
    TuiItemSize* ItemImageSize() const { return FItemImageSize.get(); }
    void SetItemImageSize(TuiItemSize* AValue);
    TovRibbonGalleryItemPullHighlighting* ItemPullHighlighting() const { return FItemPullHighlighting.get(); }
    void SetItemPullHighlighting(TovRibbonGalleryItemPullHighlighting* AValue);
    // The menu options' item size and text kind here; a group's own ones in group options.
    virtual TuiItemSize* ItemSize() const;
    void SetItemSize(TuiItemSize* AValue);
    virtual TovRibbonGalleryGroupItemTextKind ItemTextKind() const;
    virtual void SetItemTextKind(TovRibbonGalleryGroupItemTextKind AValue);

    virtual int SpaceAfterGroupHeader() const { return FSpaceAfterGroupHeader; }
    virtual void SetSpaceAfterGroupHeader(int AValue);
    virtual int SpaceBetweenItemCaptionAndDescription() const {
        return FSpaceBetweenItemCaptionAndDescription;
    }
    virtual void SetSpaceBetweenItemCaptionAndDescription(int AValue);
    virtual int SpaceBetweenItemImageAndText() const { return FSpaceBetweenItemImageAndText; }
    virtual void SetSpaceBetweenItemImageAndText(int AValue);
    // -1 is the minimal spacing: item frames touch and items lose their inner margins.
    virtual int SpaceBetweenItemsHorizontally() const { return FSpaceBetweenItemsHorizontally; }
    virtual void SetSpaceBetweenItemsHorizontally(int AValue);
    virtual int SpaceBetweenItemsVertically() const { return FSpaceBetweenItemsVertically; }
    virtual void SetSpaceBetweenItemsVertically(int AValue);
    bool IsSpaceBetweenItemsHorizontallyMinimal() const { return SpaceBetweenItemsHorizontally() == -1; }
    bool IsSpaceBetweenItemsVerticallyMinimal() const { return SpaceBetweenItemsVertically() == -1; }
    // The horizontal space; setting gives both directions the value (one change).
    int GetSpaceBetweenItems() const { return SpaceBetweenItemsHorizontally(); }
    virtual void SetSpaceBetweenItems(int AValue);
    // The older single spacing value of stored galleries: both directions take it.
    void ReadSpaceBetweenItems(int AValue) { SetSpaceBetweenItems(AValue); }

    // ---- What a stored gallery keeps
    virtual bool IsItemImagePositionStored() const { return FItemImagePosition != gipLeft; }
    virtual bool IsItemImageSizeStored() const;
    virtual bool IsSpaceAfterGroupHeaderStored() const { return FSpaceAfterGroupHeader != 0; }
    virtual bool IsSpaceBetweenItemCaptionAndDescriptionStored() const {
        return FSpaceBetweenItemCaptionAndDescription != 0;
    }
    virtual bool IsSpaceBetweenItemImageAndTextStored() const { return FSpaceBetweenItemImageAndText != 0; }
    virtual bool IsSpaceBetweenItemsHorizontallyStored() const { return FSpaceBetweenItemsHorizontally != 0; }
    virtual bool IsSpaceBetweenItemsVerticallyStored() const { return FSpaceBetweenItemsVertically != 0; }

    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChanged;

protected:
    virtual void Changed();
    virtual void ImagesChanged() = 0;
    virtual void ItemImageSizeChanged() { Changed(); }
    // The switch becomes a mode: stored in the menu options here, in the group's own in group options.
    virtual void ItemPullHighlightingChanged();
    virtual void StorePullHighlightingMode(TovRibbonGalleryItemPullHighlightingMode AMode);
    static TovRibbonGalleryItemPullHighlightingMode
    PullHighlightingMode(const TovRibbonGalleryItemPullHighlighting* AValue);

    TovCustomRibbonGalleryItem* FGalleryItem;
    TovRibbonGalleryImagePosition FItemImagePosition = gipLeft;
    int FSpaceAfterGroupHeader = 0;
    int FSpaceBetweenItemCaptionAndDescription = 0;
    int FSpaceBetweenItemImageAndText = 0;
    int FSpaceBetweenItemsHorizontally = 0;
    int FSpaceBetweenItemsVertically = 0;

private:
    void ImageListChanged(TObject* ASender);
    void ImageListFreed(TComponent* AComponent);
    void ImageSizeChanged(TObject* ASender);
    void PullHighlightingChanged(TObject* ASender);

    TuiFreeNotificator* FFreeNotificator;
    std::unique_ptr<TChangeLink> FImageChangeLink;
    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TuiItemSize> FItemImageSize;
    std::unique_ptr<TovRibbonGalleryItemPullHighlighting> FItemPullHighlighting;
};
