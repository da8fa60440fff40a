// The view of a gallery inside a ribbon group: a few rows of every shown group's items as one continuous
// grid (no headers), stepping row by row, and a width the group layout negotiates by
// column count, down to the gallery's minimum, before it collapses the gallery into a button.
#pragma once

#include "ui/ribbon/gallery/GalleryControlViewInfo.h"

#include <memory>
#include <vector>

class TBitmap;
class TTimer;
class TovImageAnimationTransition;

class TovInRibbonGalleryControlViewInfo : public TovRibbonGalleryControlViewInfo,
                                          public IovBarColumnLayoutViewInfo {
public:
    explicit TovInRibbonGalleryControlViewInfo(TovRibbonGalleryControl* AControl);
    ~TovInRibbonGalleryControlViewInfo() override;

    // ---- The gallery view
    bool IsInRibbon() const override { return true; }
    int GetLeftIndent() const override;
    TRect GetBounds() const override;
    TRect GetMargins() const override;
    using TovRibbonGalleryControlViewInfo::GetWidthForColumnCount;
    int GetWidthForColumnCount(int ACount, bool& AEmpty) override;
    TSize GetItemSize() override;
    TSize GetSize() override;
    int GetScrollBarWidth() const override;
    void ShowGroupItem(TovRibbonGalleryGroupItem* AItem) override;
    void CalculateLayout(int AOffset, int AScrollCode) override;
    void DrawBackground(TuiCanvas* ACanvas, const TRect& R) override;
    bool IsDrawingIntoAnimation() const override { return FDrawingIntoAnimation; }
    void Paint(TuiCanvas* ACanvas) override;
    void Calculate() override;
    void ClearCache();

    // Left 4, top 3, right 0, bottom 3 around the grid inside the control.
    virtual TRect GetContentMargins() const { return TRect{4, 3, 0, 3}; }
    // Three group rows less the vertical content margins (cached until ClearCache).
    int GetGalleryHeight();
    // The columns of the first shown group at the content width.
    int GetGridColumnCount();
    int GetRowCount();
    // A row step slides: the rows before and after it, one row apart, over 350 div (visible rows) ms.
    bool IsAnimating() const { return FTransition != nullptr; }
    TovImageAnimationTransition* Transition() const { return FTransition.get(); }
    TovRibbonGalleryGroupItem* PendingShowItem() const { return FPendingShowItem; }
    void ForgetPendingShowItem(TovRibbonGalleryGroupItem* AItem) {
        if (FPendingShowItem == AItem) FPendingShowItem = nullptr;
        if (FTakenShowItem == AItem) FTakenShowItem = nullptr;
    }
    int TopVisibleRow() const { return FTopVisibleRow; }
    int VisibleRowCount() const { return FVisibleRowCount; }

    // ---- IovBarColumnLayoutViewInfo
    bool IsCollapsed() override;
    int GetColumnLayoutWidth(TovBarItemViewLevel ALevel) override;
    bool CanCollapse() override;
    void SetCollapsed(bool AValue) override { FLayoutCollapsed = AValue; }
    int GetColumnCount() override;
    void SetColumnCount(int AValue) override { FLayoutColumnCount = AValue; }
    int GetMinColumnCount() override;
    int GetMaxColumnCount() override;
    int GetWidthForColumnCount(int AColumnCount) override;

    int LayoutColumnCount() const { return FLayoutColumnCount; }

private:
    struct TWidthEntry {
        bool Valid = false;
        int Width = 0;
    };
    struct TPlacedItem {
        int Group;
        int Item;
    };

    int GetItemWidth(int AHeight);
    // The items of rows ATop .. ATop + ACount - 1 of the flat sequence of shown items.
    std::vector<TPlacedItem> CollectItems(int ATop, int ACount);
    void LayoutItems(const std::vector<TPlacedItem>& AItems, int ATop);
    void LayoutVisibleRows();
    void Scroll(bool ADown);
    // The first row's top: the border spacing and one pixel below the content's top.
    int RowTop() const;
    // Where the visible rows are drawn.
    TRect RowsRect() const;
    // The visible rows as laid out now, on the gallery's background, in a 32-bit picture of RowsRect.
    TBitmap* PaintRowsPicture();
    void StartSlide(TBitmap* AStart, TBitmap* AFinish, bool ADown);
    void SlideTimer(TObject* ASender);

    TovRibbonGalleryGroupItem* FPendingShowItem = nullptr;
    // The gallery's own pending item last taken over (every link's view shows it once).
    TovRibbonGalleryGroupItem* FTakenShowItem = nullptr;
    bool FLayoutCollapsed = false;
    int FLayoutColumnCount = 0;
    int FTopVisibleRow = 0;
    int FVisibleRowCount = 1;
    int FGalleryHeight = -1;
    bool FDrawingIntoAnimation = false;
    std::unique_ptr<TovImageAnimationTransition> FTransition;
    std::unique_ptr<TTimer> FSlideTimer;
    std::vector<TWidthEntry> FWidthCache;
};
