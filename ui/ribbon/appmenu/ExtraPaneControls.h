// The windows of the application menu's extra pane: a dock of its own inside the menu's window, over the
// pane's rectangle, holding the pane's toolbar stretched over it; and that toolbar's window, which draws
// the header ("Recent Files") with a separator under it and lists the entries one per row. The pane
// takes its painter, options and mouse routing from its menu; the menu drives its keys.
#pragma once

#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/ToolbarControl.h"

class TovBarApplicationMenuControl;
class TovBarExtraPaneListItem;

class TovBarExtraPaneDockControl : public TovBarDockControl {
public:
    explicit TovBarExtraPaneDockControl(TovBarApplicationMenuControl* AMenu);

    TovBarApplicationMenuControl* Menu() const { return FMenu; }
    HWND GetParentHandle() const override;
    TovBarControl* CreateBarControl(TovBar* ABar) override;
    TovBarPainter* GetPainter() const override;
    void FillBackground(HDC ADC, const TRect& ADestRect, const TRect& AOrigin) override;
    // The one toolbar covers the dock's client area.
    void CalcRowLayout(int ARowIndex, int ASize) override;
    // The dock keeps the bounds its menu gives it.
    void UpdateDockSize() override {}
    bool SunkenBorderInEffect() const override { return false; }
    void ShowToolbarsPopup() override {}

private:
    TovBarApplicationMenuControl* FMenu;
};

class TovBarExtraPaneControl : public TovBarControl {
public:
    TovBarExtraPaneControl(TovBarApplicationMenuControl* AMenu, TovBar* ABar);
    ~TovBarExtraPaneControl() override;

    TovBarApplicationMenuControl* Menu() const { return FMenu; }
    TovBarExtraPaneListItem* ListItem() const;
    // The header band at the top of the items, and the entries' area below it (client coordinates).
    TRect HeaderRect() const { return FHeaderRect; }
    // Separator size + the bold header font's text height + 8; kept when the header is empty.
    int GetHeaderHeight() const;
    // One row per entry: the painter's item height for a 16-pixel glyph.
    int GetEntryHeight() const;
    // The rows that fit under the header.
    int GetVisibleItemCount() const;
    // The entry controls shown, top to bottom.
    std::vector<TovBarItemControl*> EntryControls() const;

    TovBarPainter* GetPainter() const override;
    TFont* GetFont() const override;
    TovBarBehaviorOptions GetBehaviorOptions() const override;
    bool IsInActiveBarChain() const override;
    bool CanMove() const override { return false; }
    bool HasCaption() const override { return false; }
    bool HasCloseButton() const override { return false; }
    bool HasSizeGrip() const override { return false; }
    bool HasMark() const override { return false; }
    void GetMargins(TRect& R) const override { R = TRect{0, 0, 0, 0}; }
    void CreateControls() override;
    void DestroyControls() override;
    void CalcItemsRect() override;
    void CalcLayout() override;
    void CalcBarLayout() override {}
    void Rebuild() override;
    void Paint(TuiCanvas* ACanvas) override;
    void FillBackground(HDC ADC, const TRect& R, TColor AColor, HBRUSH ABrush) override;
    void WndProc(TMessage& AMessage) override;
    void DoSetSelectedControl(TovBarItemControl* AControl) override;
    void CustomizingClick(TovBarItemControl* AControl) override;

protected:
    std::unique_ptr<TCustomovBarControlViewInfo> CreateViewInfo() override;
    void DoCloseUp() override;
    void DoLeftMouseDown(TShiftState AShift, const TPoint& P, TovBarItemControl* AControl,
                         bool AInClient) override;
    void DoMouseUp(TMouseButton AButton, TShiftState AShift, const TPoint& P, TovBarItemControl* AControl,
                   bool AInClient) override;

private:
    TovBarApplicationMenuControl* FMenu;
    TRect FHeaderRect{0, 0, 0, 0};
    bool FControlsMade = false;
    bool FRemaking = false;
    TovBarItemControl* FPressedControl = nullptr;
};
