// The view info of a gallery control: it owns the laid-out groups, knows the content rectangle (the control
// less its margins and scroll bar), answers hit tests, keeps the hot and pressed cells and repaints them.
// The in-ribbon view (a few rows of one continuous grid) and the in-menu view (every group under its
// header, scrolled by pixels) derive from it.
#pragma once

#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/ribbon/gallery/GalleryLayoutHost.h"

#include <memory>
#include <vector>

class IovSkin;
class TovRibbonGalleryControl;
class TovRibbonGalleryGroupItemViewInfo;

class TovRibbonGalleryControlViewInfo : public TovBarItemControlViewInfo,
                                        public IovRibbonGalleryControlViewInfo {
public:
    explicit TovRibbonGalleryControlViewInfo(TovRibbonGalleryControl* AControl);
    ~TovRibbonGalleryControlViewInfo() override;

    TovRibbonGalleryControl* GalleryControl() const { return FGalleryControl; }

    // ---- What the group and item layout ask
    TovCustomRibbonGalleryItem* GalleryItem() const override;
    bool IsInRibbon() const override { return false; }
    int GetLeftIndent() const override;
    int GetRightIndent() const override;
    TFont* GetFont() const override;
    TovBarPainter* GetPainter() const override;
    TSize SharedItemSize() const override { return FSharedItemSize; }
    TSize CachedItemSize(int AGroupIndex) const override;
    void SetCachedItemSize(int AGroupIndex, const TSize& ASize) override;
    void ResetItemSizeCache() override;
    TovRibbonGalleryGroupViewInfo* FindGroupViewInfo(const TovRibbonGalleryGroup* AGroup) const override;
    TovRibbonGalleryGroupItem* HotGroupItem() const override { return FHotGroupItem; }
    TovRibbonGalleryGroupItem* PressedGroupItem() const override { return FPressedGroupItem; }
    TColor TextColor(TovRibbonGalleryTextColorKind AKind) const override { return FTextColors[AKind]; }
    void SetTextColor(TovRibbonGalleryTextColorKind AKind, TColor AColor) { FTextColors[AKind] = AColor; }
    int PaintBottom() const override;

    // ---- The view's own answers
    virtual void MakeItemVisible(TovRibbonGalleryGroupItem* AItem) {}
    using TovBarItemControlViewInfo::GetBounds;
    // The control's bounds.
    virtual TRect GetBounds() const;
    virtual int GetContentHeight(int AWidth) { return 1; }
    virtual TRect GetMargins() const = 0;
    virtual int GetHeight(int AWidth) { return 0; }
    virtual int GetWidthForColumnCount(int ACount, bool& AEmpty) = 0;
    // The shared size when it has both sides, else the largest cell over the shown groups.
    virtual TSize GetItemSize();
    // The skin state of the gallery's background for the control's draw params.
    int GetPartState() const;
    // The skin of the parent bar control's painter (a skinned painter), null without one.
    IovSkin* GetSkin() const;
    virtual TSize GetSize() = 0;
    virtual int GetScrollBarWidth() const = 0;
    virtual void ClearGroups();
    virtual void ShowGroupItem(TovRibbonGalleryGroupItem* AItem) {}
    // AScrollCode: a TScrollCode (line up 0, line down 1, position 4).
    virtual void CalculateLayout(int AOffset, int AScrollCode);
    virtual bool IsCollapsed() = 0;
    virtual void Paint(TuiCanvas* ACanvas);

    // ---- Shared helpers
    // The bounds less the margins, the right margin widened by the scroll bar while it shows.
    TRect GetContentRect() const;
    // The right strip the scroll bar takes, from the content top to its bottom.
    TRect GetScrollBarRect() const;
    TovRibbonGalleryGroupItem* GetGroupItemAtPos(int X, int Y) const;
    TovRibbonGalleryGroupItemViewInfo* GetGroupItemViewInfo(const TovRibbonGalleryGroupItem* AItem) const;
    int GetGroupsHeight(int ACount, int AWidth);
    int GetItemCountUpToGroup(int AIndex) const;
    int FindShownGroup(int AStart, bool AForward) const;
    int FindShownGroupWithItems(int AStart, bool AForward) const;
    bool CanScrollUp() const;
    bool CanScrollDown() const;
    void SetHotGroupItem(TovRibbonGalleryGroupItem* AItem);
    void SetPressedGroupItem(TovRibbonGalleryGroupItem* AItem);
    void RepaintGroupItem(TovRibbonGalleryGroupItem* AItem);
    // A group item is going: no longer hot or pressed, and the laid-out cells go.
    void ForgetGroupItem(TovRibbonGalleryGroupItem* AItem);

    int GroupCount() const { return static_cast<int>(FGroups.size()); }
    TovRibbonGalleryGroupViewInfo* Groups(int AIndex) const {
        return FGroups[static_cast<std::size_t>(AIndex)].get();
    }
    int LayoutOffset() const { return FLayoutOffset; }
    int ShownGroupCount() const;
    bool IsGroupShown(int AIndex) const;
    int GroupItemCount(int AIndex) const;

    // The shared cell size is measured when sizes are equal in all groups or the control is on a toolbar.
    void CalculateSharedItemSize();

protected:
    void AddGroup(std::unique_ptr<TovRibbonGalleryGroupViewInfo> AGroup);
    // Invalidates a rectangle of the parent bar control.
    void InvalidateRect(const TRect& R) const;
    // Cells between two items of a pull range (both ends included) are painted again.
    void RepaintPullRange(TovRibbonGalleryGroupItem* AFrom, TovRibbonGalleryGroupItem* ATo);
    bool IsPullHighlighting(TovRibbonGalleryGroupItem* AItem) const;

    TSize FSharedItemSize{0, 0};
    int FLayoutOffset = 0;

private:
    TovRibbonGalleryControl* FGalleryControl;
    std::vector<std::unique_ptr<TovRibbonGalleryGroupViewInfo>> FGroups;
    std::vector<TSize> FItemSizeCache;
    TovRibbonGalleryGroupItem* FHotGroupItem = nullptr;
    TovRibbonGalleryGroupItem* FPressedGroupItem = nullptr;
    TColor FTextColors[4] = {clBlack, clBlack, clBlack, clGray};
};
