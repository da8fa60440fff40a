// What the quick access toolbar's mark opens: a popup toolbar that shows the commands cut before the mark
// in one row, followed by a mark-wide button whose menu is the customize menu. When nothing is cut the
// popup stays invisible and the customize menu opens straight under the mark.
#pragma once

#include "ui/bars/itemcontrols/SubItemControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"

#include <memory>

class TovRibbonQuickAccessPopupPainter : public TovRibbonQuickAccessPainter {
public:
    using TovRibbonQuickAccessPainter::TovRibbonQuickAccessPainter;

    // The popup has no mark.
    int BarMarkSize() override { return 0; }
    int GetMarkIndent() override { return 0; }
    // The skin's popup ground over the whole client area.
    void DrawBarControlBackground(TCustomovBarControl* ABarControl, HDC ADC) override;
    // The customize button: the small button in AState (none while 0), then the mark's glyph.
    void DrawSubItemButton(HDC ADC, const TRect& R, int AState);
};

class TovRibbonQuickAccessPopupBarControl : public TovRibbonQuickAccessBarControl {
public:
    explicit TovRibbonQuickAccessPopupBarControl(TovBarManager* AManager);
    ~TovRibbonQuickAccessPopupBarControl() override;

    // The quick access toolbar the popup hangs off.
    TovRibbonQuickAccessBarControl* ParentQuickAccessBarControl() const;
    // The last link, the customize button's.
    TovBarItemLink* GetSubItemLink() const;
    // A shadow only while the popup really shows (the toolbar cut some commands).
    bool CanShowShadow() const;
    // The reason the popup last closed up for.
    TovBarCloseUpReason LastCloseUpReason() const { return FClosingReason; }

    TovCustomRibbon* GetRibbon() const override;
    TRect GetItemsOffsets() const override { return TRect{3, 3, 3, 3}; }
    TovBarPainter* GetPainter() const override;
    void InitPopup(TovBarControl* AParentBarControl, TovBar* AMasterBar) override;
    // Every copied command in one row, the margins around them, no mark.
    void CalcPopupSize(TSize& ASize) override;
    // Invisible when nothing was cut: the customize menu then drops down under the toolbar's mark.
    void Popup(const TRect& AOwnerRect) override;
    void ClosePopup() override;

    // ---- A popup again
    bool IsPopup() const override { return true; }
    bool IsInternal() const override { return true; }
    bool HasMark() const override { return false; }
    TovBarDockingStyle DockingStyleOf() const override { return dsNone; }
    bool CloseUpOnOwnerDeactivate() const override { return true; }
    void CreateParams(TovBarWindowParams& AParams) const override {
        TovBarPopupControl::CreateParams(AParams);
    }
    void DoHide() override { TovBarPopupControl::DoHide(); }
    void WndProc(TMessage& AMessage) override;

protected:
    void DoCloseUp() override { TovBarPopupControl::DoCloseUp(); }

private:
    std::unique_ptr<TovRibbonQuickAccessPopupPainter> FPainter;
    TovBarCloseUpReason FClosingReason = bcrNone;
};

// The customize button at the popup's end: as wide as the toolbar's mark and drawn as it.
class TovRibbonQuickAccessPopupSubItemControl : public TovBarSubItemControl {
public:
    using TovBarSubItemControl::TovBarSubItemControl;

    int GetWidth() const override;
    void DoPaint(const TRect& R, TovBarItemPaintType APaintType) override;
    // Escape in a menu opened straight from the mark gives the mark back (selected from the keyboard);
    // any other close-up leaves the mark unselected.
    void DoCloseUp(bool AHasSubMenu) override;

private:
    TovRibbonQuickAccessPopupBarControl* Popup() const;
};

extern const TovBarItemControlClass ovRibbonQuickAccessPopupSubItemControlClass;

// What the quick access toolbar's GetQuickControlClass names.
TovBarPopupControl* ovMakeRibbonQuickAccessPopup(TovBarManager* AManager);
