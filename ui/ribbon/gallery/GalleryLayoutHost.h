// What the group and item layout ask of the view info of the control that shows them: the place (ribbon or
// menu), the indents of the grid, the font and painter, the cell sizes it shares and caches, the hot and
// pressed items, the text colours by state and the background behind a cell.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "platform/vcl/Graphics.h"

class TFont;
class TovBarPainter;
class TovCustomRibbonGalleryItem;
class TovRibbonGalleryGroup;
class TovRibbonGalleryGroupItem;
class TovRibbonGalleryGroupViewInfo;
class TuiCanvas;

enum TovRibbonGalleryTextColorKind { gtcNormal, gtcHot, gtcSelected, gtcDisabled };

class IovRibbonGalleryControlViewInfo {
public:
    virtual ~IovRibbonGalleryControlViewInfo() = default;

    virtual TovCustomRibbonGalleryItem* GalleryItem() const = 0;
    virtual bool IsInRibbon() const = 0;
    // Headers show in menus, never in the ribbon.
    virtual bool IsHeaderVisible() const { return !IsInRibbon(); }
    virtual int GetLeftIndent() const = 0;
    virtual int GetRightIndent() const = 0;
    virtual TFont* GetFont() const = 0;
    virtual TovBarPainter* GetPainter() const = 0;

    // The one cell size of every group when sizes are equal (0 x 0 when not).
    virtual TSize SharedItemSize() const = 0;
    // The cell size measured for a group (0 x 0: not measured yet).
    virtual TSize CachedItemSize(int AGroupIndex) const = 0;
    virtual void SetCachedItemSize(int AGroupIndex, const TSize& ASize) = 0;
    virtual void ResetItemSizeCache() = 0;
    // A menu keeps the description rectangle measured for each item; false when there is none.
    virtual bool GetCachedDescriptionRect(int AGroupIndex, int AItemIndex, TRect& R) const { return false; }
    virtual void SetCachedDescriptionRect(int AGroupIndex, int AItemIndex, const TRect& R) {}

    // The laid-out view info of a group, or null.
    virtual TovRibbonGalleryGroupViewInfo* FindGroupViewInfo(const TovRibbonGalleryGroup* AGroup) const = 0;
    virtual TovRibbonGalleryGroupItem* HotGroupItem() const = 0;
    virtual TovRibbonGalleryGroupItem* PressedGroupItem() const = 0;
    virtual TColor TextColor(TovRibbonGalleryTextColorKind AKind) const = 0;
    // Cells are painted no lower than this (the bottom of the view less its bottom margin).
    virtual int PaintBottom() const = 0;
    // Fills a rectangle with the view's background (behind a cell that shows no state).
    virtual void DrawBackground(TuiCanvas* ACanvas, const TRect& R) = 0;
    // While the in-ribbon view paints rows into the bitmap of its scroll animation, texts go through an
    // alpha-keyed bitmap.
    virtual bool IsDrawingIntoAnimation() const { return false; }
};
