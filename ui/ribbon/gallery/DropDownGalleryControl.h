// The window a gallery drops down into: a ribbon popup menu whose first row is a gallery control for the
// gallery item itself, laid out by the in-menu view, with the gallery item's own links below it. The window
// can be resized by a grip band at its bottom (at its top when it opened upward), and the wheel scrolls
// the gallery.
#pragma once

#include "ui/ribbon/appmenu/RibbonPopupMenus.h"

#include <memory>

class TovBarInternalItemLinks;
class TovBarItemLink;
class TovCustomRibbonGalleryItem;
class TovRibbonGalleryControl;

class TovRibbonDropDownGalleryControl : public TovRibbonPopupMenuControl {
public:
    explicit TovRibbonDropDownGalleryControl(TovBarManager* AManager);
    ~TovRibbonDropDownGalleryControl() override;

    TovCustomRibbonGalleryItem* GalleryItem() const { return FGalleryItem; }
    void SetGalleryItem(TovCustomRibbonGalleryItem* AItem) { FGalleryItem = AItem; }
    // The link that shows the gallery in the first row, and its control (made on first use).
    TovBarItemLink* GetGalleryLink();
    TovRibbonGalleryControl* GetGalleryControl();
    // The gallery's SubmenuResizing.
    int GetResizing() const;
    // The screen row the drop-down was asked to open at: below it the grip goes to the bottom.
    void SetAnchorTop(int ATop) { FAnchorTop = ATop; }
    bool IsSizeGripAtBottom() const;
    // 0 without resizing; else from the gallery's item height a: (6a + 100) div 29 for the height alone,
    // (9a + 121) div 29 for both directions.
    int GetSizeGripBandHeight() const;
    // The grip's area, P in window coordinates.
    bool IsSizeGripArea(const TPoint& P) const;
    int GetDropDownBorderSize() const;
    // The gallery's natural size with borders, margins and the links below it: no sizing goes smaller.
    TSize GetMinSize();
    int SizingMode() const { return FSizingMode; }

    void GetBorders(bool AWithDetachCaption, TRect& R) const override;
    void CalcContentSize(TSize& ASize) override;
    void CalcLayout() override;
    bool AdjustSizeByChildItemControl(TSize& ASize) override;
    bool SelectsFirstLinkFromKeyboard() const override { return false; }
    // The gallery control stands in the window beside the links.
    bool ContainsControl(const TovBarItemControl* AControl) const override;
    void MenuWndProc(TMessage& AMessage) override;
    // Inside the gallery the keys move over its cells; at its ends, and from the links around it, the
    // selection passes between the gallery and the links.
    bool MenuKey(WORD AKey, TShiftState AShift) override;
    // The gallery takes the keyboard, entering at its selected (0), last (1) or first (2) item.
    void SelectGallery(int AKind);

    // Sizing, in screen coordinates.
    void BeginSizing(int AHitCode, const TPoint& ACursor);
    void DoSizing(const TPoint& ACursor);
    void EndSizing();

protected:
    std::unique_ptr<TCustomovBarControlViewInfo> CreateViewInfo() override;

private:
    void ForwardMouse(UINT AMessage, const TPoint& P);
    void DrawGrip(HDC ADC);
    int GripHitCode(const TPoint& AWindowPoint) const;

    TovCustomRibbonGalleryItem* FGalleryItem = nullptr;
    std::unique_ptr<TovBarInternalItemLinks> FGalleryLinks;
    int FAnchorTop = 0;
    int FGripHitCode = 0;
    int FSizingMode = 0;
    TPoint FSizingOffset{0, 0};
    bool FMouseInGallery = false;
};
