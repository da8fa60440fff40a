// The view of a gallery in a menu or in its drop-down window: every shown group under its header, one
// below the other, scrolled by pixels through the control's scroll bar; it keeps the item that the keyboard
// reaches in view, can be limited to a number of rows, and shows the filter band at its top.
#pragma once

#include "ui/ribbon/gallery/GalleryControlViewInfo.h"

#include <map>
#include <utility>

class TovRibbonOnMenuGalleryControlViewInfo : public TovRibbonGalleryControlViewInfo {
public:
    using TovRibbonGalleryControlViewInfo::TovRibbonGalleryControlViewInfo;

    void MakeItemVisible(TovRibbonGalleryGroupItem* AItem) override;
    void DrawBackground(TuiCanvas* ACanvas, const TRect& R) override;
    int GetContentHeight(int AWidth) override;
    TRect GetMargins() const override;
    int GetHeight(int AWidth) override;
    int GetWidthForColumnCount(int ACount, bool& AEmpty) override;
    TSize GetSize() override;
    int GetScrollBarWidth() const override;
    void ClearGroups() override;
    void CalculateLayout(int AOffset, int AScrollCode) override;
    bool IsCollapsed() override;
    bool GetCachedDescriptionRect(int AGroupIndex, int AItemIndex, TRect& R) const override;
    void SetCachedDescriptionRect(int AGroupIndex, int AItemIndex, const TRect& R) override;

    // ---- The filter band
    int GetFilterBandHeight() const;
    bool IsPointInFilterBand(const TPoint& P) const;
    void SetFilterBandHotTrack(bool AValue);
    bool FilterBandHotTrack() const { return FFilterBandHotTrack; }
    const TRect& FilterBandRect() const { return FFilterBandRect; }
    void PaintFilterBand();
    void PaintFilterBand(TuiCanvas* ACanvas);
    // Below the band, at its content's left + 6 (screen coordinates); the band height as owner height.
    void GetFilterMenuPosition(TPoint& APoint, int& AOwnerHeight) const;

    // The item's row span in view coordinates.
    void GetItemTopBottom(TovRibbonGalleryGroupItem* AItem, int& ATop, int& ABottom);
    // The height of the first ARows rows of the shown groups, headers included.
    int GetRowsHeight(int ARows, int AWidth);

    // Mouse hot tracking never scrolls; page-up navigation never jumps to a group's top.
    void BeginMouseTracking() { ++FMouseTrackingCount; }
    void EndMouseTracking() { --FMouseTrackingCount; }
    void BeginPageUp() { ++FPageUpCount; }
    void EndPageUp() { --FPageUpCount; }

private:
    // The menu shows item links below the gallery: a separator closes the gallery's rectangle.
    bool HasLinksBelow() const;
    void CalculateFilterBand();
    void ScrollTo(int APosition);
    bool TryShowGroupTop(TovRibbonGalleryGroupItem* AItem, int ABottom);
    int GetGroupTop(int AGroupIndex, int AWidth);

    int FMouseTrackingCount = 0;
    int FPageUpCount = 0;
    TRect FFilterBandRect{0, 0, 0, 0};
    TRect FFilterBandContentRect{0, 0, 0, 0};
    bool FFilterBandHotTrack = false;
    std::map<std::pair<int, int>, TRect> FDescriptionRects;
};
