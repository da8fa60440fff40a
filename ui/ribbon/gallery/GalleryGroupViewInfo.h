// A laid-out gallery group: its header strip and a grid of equally sized cells, of which only the rows
// that meet the visible range get cell view infos.
#pragma once

#include "ui/ribbon/gallery/GalleryItemViewInfo.h"

#include <memory>
#include <vector>

class TovRibbonGalleryGroup;
class TovRibbonGalleryGroups;

class TovRibbonGalleryGroupHeaderViewInfo : public TovRibbonGalleryGroupElementViewInfo {
public:
    using TovRibbonGalleryGroupElementViewInfo::TovRibbonGalleryGroupElementViewInfo;
    void GetText(std::string& AText) const override;
    // 0 without a shown header or without width; one and a half text rows, scaled to the screen, plus the
    // space after the header when asked.
    int GetHeight(int AWidth, bool AWithSpace) const;
    bool IsVisible() const;
    const TRect& GetTextBounds() const { return FBounds; }
    void Paint(TuiCanvas* ACanvas) override;
};

// Which cells PaintItemRange paints: up to an index, from an index, between two, or all.
enum TovRibbonGalleryItemRange { girToItem, girFromItem, girBetween, girAll };

class TovRibbonGalleryGroupViewInfo {
public:
    TovRibbonGalleryGroupViewInfo(IovRibbonGalleryControlViewInfo* AControlViewInfo,
                                  TovRibbonGalleryGroup* AGroup);
    virtual ~TovRibbonGalleryGroupViewInfo();

    IovRibbonGalleryControlViewInfo* ControlViewInfo() const { return FControlViewInfo; }
    TovRibbonGalleryGroup* Group() const { return FGroup; }
    int GroupIndex() const;
    const TRect& Bounds() const { return FBounds; }
    TovRibbonGalleryGroupHeaderViewInfo* Header() const { return FHeader.get(); }
    int ItemViewInfoCount() const { return static_cast<int>(FItems.size()); }
    TovRibbonGalleryGroupItemViewInfo* ItemViewInfos(int AIndex) const {
        return FItems[static_cast<std::size_t>(AIndex)].get();
    }
    // The cell of an item of the group, null when its row is not laid out.
    TovRibbonGalleryGroupItemViewInfo* FindItemViewInfo(const TovRibbonGalleryGroupItem* AItem) const;
    // The size of every cell of the group.
    const TSize& ItemSize() const { return FItemSize; }

    // ---- Spacing
    // 0 for the minimal spacing; in the ribbon the gallery's value, in menus the group's.
    int GetSpaceBetweenItems(bool AHorizontal) const;
    bool IsMinimalSpacing(bool AHorizontal) const;

    // ---- Grid at a content width
    virtual int GetColumnCount(int AWidth) const;
    int GetRowCount(int AWidth) const;
    virtual int GetItemCountInRow(int ARow, int AWidth) const;
    virtual int GetColumnLeft(int AColumn, int ALeft) const;
    virtual int GetRowTop(int ARow, int ATop, int AWidth) const;
    int GetRowHeight() const { return FItemSize.cy + GetSpaceBetweenItems(false); }
    int GetHeight(int AWidth) const;

    // Lays out the header and the cells of the rows that overlap AClip's vertical span.
    void Calculate(int ATop, int ABottom, const TRect& AClip);
    // The cells are measured again (all cached sizes go) when the content is narrower than the cells.
    void CheckItemWidth(const TRect& ARect);
    // Adds a laid-out cell of the k-th item at a given place (the in-ribbon view lays cells out row by
    // row across groups).
    TovRibbonGalleryGroupItemViewInfo* AddItemViewInfo(int AItemIndex, const TRect& ABounds);
    void ClearItemViewInfos() { FItems.clear(); }

    void Paint(TuiCanvas* ACanvas);
    void PaintItemRange(int AFrom, int ATo, TovRibbonGalleryItemRange AKind, TuiCanvas* ACanvas);

    // The largest desired width and height over the group's items (AWidthLimit > 0 wraps descriptions;
    // APredefinedHeight > 0 fits pictures into that cell height).
    TSize CalculateMaxItemSize(int AWidthLimit, int APredefinedHeight = 0);

    // Overlap test for spans: true if either endpoint of one falls strictly within the other, and also
    // for identical or reversed spans.
    static bool SpansOverlap(int AStart1, int AEnd1, int AStart2, int AEnd2);

private:
    TSize CalculateItemSize(int AWidthLimit);
    void InitItemSize();

    IovRibbonGalleryControlViewInfo* FControlViewInfo;
    TovRibbonGalleryGroup* FGroup;
    TRect FBounds{0, 0, 0, 0};
    std::unique_ptr<TovRibbonGalleryGroupHeaderViewInfo> FHeader;
    std::vector<std::unique_ptr<TovRibbonGalleryGroupItemViewInfo>> FItems;
    TSize FItemSize{0, 0};
};

// The laid-out view info of a shown group, or a temporary one (ACreated: the caller frees it); null for a
// group index out of range or a group that is not shown.
TovRibbonGalleryGroupViewInfo* GetGalleryGroupViewInfo(TovRibbonGalleryGroups* AGroups,
                                                       IovRibbonGalleryControlViewInfo* AControlViewInfo,
                                                       int AGroupIndex, bool& ACreated);
