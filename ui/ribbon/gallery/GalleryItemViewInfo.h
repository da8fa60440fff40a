// One cell of a gallery group: where the picture, the caption and the description go inside it, how large
// the cell wants to be, and how it paints in its state (hot, selected, pressed, disabled; a frame around the
// picture when cells touch).
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string>

class TBitmap;
class TCustomImageList;
class TFont;
class TovRibbonGalleryGroupItem;
class TovRibbonGalleryGroupViewInfo;
class IovRibbonGalleryControlViewInfo;
class TuiCanvas;

// What a group's header and cells share: the group view info and the bounds.
class TovRibbonGalleryGroupElementViewInfo {
public:
    explicit TovRibbonGalleryGroupElementViewInfo(TovRibbonGalleryGroupViewInfo* AGroupViewInfo)
        : FGroupViewInfo(AGroupViewInfo) {}
    virtual ~TovRibbonGalleryGroupElementViewInfo() = default;

    TovRibbonGalleryGroupViewInfo* GroupViewInfo() const { return FGroupViewInfo; }
    IovRibbonGalleryControlViewInfo* ControlViewInfo() const;
    const TRect& Bounds() const { return FBounds; }
    virtual void GetText(std::string& AText) const = 0;
    // The font of the bar control the gallery sits on.
    TFont* GetFont() const;
    virtual void Calculate(const TRect& ABounds) { FBounds = ABounds; }
    virtual void Paint(TuiCanvas* ACanvas) {}

protected:
    TovRibbonGalleryGroupViewInfo* FGroupViewInfo;
    TRect FBounds{0, 0, 0, 0};
};

class TovRibbonGalleryGroupItemViewInfo : public TovRibbonGalleryGroupElementViewInfo {
public:
    TovRibbonGalleryGroupItemViewInfo(TovRibbonGalleryGroupViewInfo* AGroupViewInfo,
                                      TovRibbonGalleryGroupItem* AItem);

    TovRibbonGalleryGroupItem* Item() const { return FItem; }
    void GetText(std::string& AText) const override;
    // The cell's size for its contents: AWidthLimit > 0 wraps the description to fit.
    TSize CalculateSize(int AWidthLimit);
    void Calculate(const TRect& ABounds) override;
    void Paint(TuiCanvas* ACanvas) override;

    // The cell height the in-ribbon view imposes (0: none); pictures are scaled to fit it.
    int PredefinedHeight = 0;

    // ---- Parts
    bool IsCaptionVisible();
    bool IsDescriptionVisible();
    bool IsCaptionBold() const;
    bool HasImage() const;
    // The picture shown: the menu picture in menus when the item has one, else its glyph.
    TBitmap* ShownGlyph() const;
    int GetCaptionHeight();
    int GetCaptionWidth();
    int GetDescriptionHeight();
    int GetDescriptionWidth(int AWidthLimit);
    int DescriptionRowCount() const { return FDescriptionRowCount; }
    int GetSpaceBetweenCaptionAndDescription();
    int GetSpaceBetweenImageAndText();
    // The group's image size, else the picture's own size.
    TSize GetStoredImageSize() const;
    // The picture's size in this cell: scaled down (proportions kept) to what fits, never enlarged.
    TSize GetImageSize() const;
    const TRect& CaptionRect() const { return FCaptionRect; }
    const TRect& DescriptionRect() const { return FDescriptionRect; }
    const TRect& ImageRect() const { return FImageRect; }
    int HorizontalMargin() const;
    int VerticalMargin();

    // ---- State
    bool IsEnabled() const;
    bool IsSelected() const;
    bool IsPressed() const;
    // Hot, or pull-highlighted where its group pulls the highlight from the hot item.
    bool IsHot() const;
    bool IsPullHighlighted() const;
    // The cell shows a frame around its picture instead of a state background (cells that touch).
    bool IsImageFrameShown();
    void ResetVisibility();

private:
    enum TVisibility { vUnknown, vHidden, vVisible };

    TRect CalculateDescriptionRect(int AWidthLimit);
    int GetTextLeft();
    int GetTextRight();
    int GetTextTop();
    TCustomImageList* GroupImages() const;
    void DrawImage(TuiCanvas* ACanvas);
    void DrawText(TuiCanvas* ACanvas);
    void DrawImageFrame(TuiCanvas* ACanvas);
    bool IsMinimalSpacing() const;

    TovRibbonGalleryGroupItem* FItem;
    int FDescriptionRowCount = 1;
    int FCaptionWidth = -1;
    int FDescriptionHeight = -1;
    int FDescriptionWidth = -1;
    TVisibility FCaptionVisibility = vUnknown;
    TVisibility FDescriptionVisibility = vUnknown;
    TRect FCaptionRect{0, 0, 0, 0};
    TRect FDescriptionRect{0, 0, 0, 0};
    TRect FImageRect{0, 0, 0, 0};
};
