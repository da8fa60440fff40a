// The quick access toolbar's window, its dock and its painter. The window is a ribbon toolbar window in
// one row: what does not fit is cut before the mark, which stays at the right; items without an image of
// their own show the skin's group-button glyph; a right click anywhere opens the ribbon's context menu.
// The dock is a child window of the ribbon that the ribbon's layout places; showing, hiding and
// realigning it make the ribbon lay itself out again. The painter draws the toolbar's stretch of the
// ribbon behind the items and the mark as the skin's small button.
#pragma once

#include "ui/ribbon/groups/RibbonBarPainter.h"
#include "ui/ribbon/groups/RibbonCustomBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"

#include <memory>

class TBitmap;
class TovBarInternalItems;
class TovCustomRibbon;

class TovRibbonQuickAccessPainter : public TovRibbonBarPainter {
public:
    explicit TovRibbonQuickAccessPainter(TovCustomRibbon* ARibbon) : TovRibbonBarPainter(ARibbon) {}

    // Half the group row height (+ 2), always odd.
    virtual int GetMarkWidth();
    // The skin's space left of the mark.
    virtual int GetMarkIndent();
    int BarMarkSize() override { return GetMarkWidth() + GetMarkIndent(); }
    // The rightmost mark-wide strip of the client area.
    void BarGetMarkRect(TovBarControl* ABarControl, TRect& R) override;
    void BarGetMarkPaintRect(TovBarControl* ABarControl, TRect& R) override {
        BarGetMarkRect(ABarControl, R);
    }
    void BarBorderSizes(TovBar* ABar, TovBarDockingStyle ADockingStyle, TRect& R,
                        bool AWithSizeGrip) override {
        R = TRect{0, 0, 0, 0};
    }
    // The ribbon's quick access toolbar area behind the items, in ribbon coordinates.
    void DrawBarControlBackground(TCustomovBarControl* ABarControl, HDC ADC) override;
    // Hot and pressed marks are the skin's small button; a normal one shows only its arrow.
    void BarDrawMarkBackground(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R) override;
    void BarDrawMark(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R) override;
    // A group button: the skin's mark-style button in the item's state, the glyph inside its content.
    void DrawGroupButton(TovBarItemControlDrawParams* ADrawParams, const TRect& R);

protected:
    // The mark's glyph, a short line over a small down arrow, in the middle of R.
    static void DrawMarkGlyph(HDC ADC, const TRect& R);
};

class TovRibbonQuickAccessBarControl : public TovRibbonCustomBarControl,
                                       public IovRibbonQuickAccessBarControl {
public:
    TovRibbonQuickAccessBarControl(TovBarManager* AManager, TovBar* ABar);
    ~TovRibbonQuickAccessBarControl() override;

    TovCustomRibbon* GetRibbon() const override;
    // The ribbon's entries less the item ones; add or remove only when opened on an item.
    TovRibbonPopupMenuItems GetPopupMenuItems() override;
    TovBarDockingStyle DockingStyleOf() const override;
    // A mark while the ribbon has menu entries to offer.
    bool HasMark() const override;
    int GetMarkSize() const override;
    int GetMinHeight(TovBarDockingStyle AStyle) override;
    // The skin's group-button glyph, drawn once the window belongs to a ribbon.
    TBitmap* GetDefaultGlyph() const override;
    // Margins around the items (none on the toolbar).
    virtual TRect GetItemsOffsets() const { return TRect{0, 0, 0, 0}; }
    void GetMargins(TRect& R) const override { R = GetItemsOffsets(); }
    // ABitmap becomes the skin's group-button glyph at the small image size.
    void UpdateDefaultGlyph(TBitmap* ABitmap);
    // Every visible link shows (nothing was cut before the mark).
    bool AllItemsVisible() const;

    // ---- IovRibbonQuickAccessBarControl: the width and height the toolbar takes within AMaxWidth.
    TSize CalcSizeForWidth(int AMaxWidth) override;

    // ---- One row, left to right: the dock asks the toolbar's own size (the ribbon gave the dock that
    // much room), and the links are placed in order until one does not fit before the mark; that one
    // and the rest wait in the mark's popup. Nothing here keeps a count of recently used links, so a
    // toolbar that widens again shows everything.
    int GetFullWidth(TovBarDockingStyle AStyle) override;
    void CalcFloatingSize(TovBarDockingStyle AStyle, int AWidth, TSize& ASize) override;
    void CalcBarLayout() override;

    // ---- The mark's popup: the commands cut before the mark, then a sub item whose menu is the customize
    // menu, rebuilt each time it opens.
    TovBarQuickControlClass GetQuickControlClass() const override;
    void AddQuickCustomizationCommands(TovBarPopupControl* AQuickControl) override;
    // The header and a check button per command (when there are commands), then the ribbon's entries.
    void FillQuickCustomizationList(TovBarItemLinks* ALinks) override;

protected:
    // Every right click outside customizing opens the ribbon's menu, drawn with the ribbon's bar painter.
    void CustomizingClick(TovBarItemControl* AControl) override;

private:
    mutable std::unique_ptr<TBitmap> FDefaultGlyph;
    mutable bool FDefaultGlyphDrawn = false;
    // The customize menu's header and check buttons, freed before each rebuild.
    std::unique_ptr<TovBarInternalItems> FQuickItems;
};

class TovRibbonQuickAccessDockControl : public TovCustomRibbonDockControl, public IovRibbonDockControl {
public:
    explicit TovRibbonQuickAccessDockControl(TovCustomRibbon* ARibbon);
    ~TovRibbonQuickAccessDockControl() override;

    TovCustomRibbon* Ribbon() const { return FRibbon; }
    TovRibbonQuickAccessPainter* Painter() const { return FPainter.get(); }

    // ---- The dock
    TovBarPainter* GetPainter() const override { return FPainter.get(); }
    HWND GetParentHandle() const override;
    void ShowToolbarsPopup() override {}
    TovBarControl* CreateBarControl(TovBar* ABar) override;
    void CalcRowLayout(int ARowIndex, int ASize) override;
    void VisibleChanged() override;

    // ---- IovBarDock, as the dock control answers it
    TovBarDockingStyle DockingStyle() const override { return TovDockControl::DockingStyle(); }
    TovBarManager* BarManager() const override { return TovDockControl::BarManager(); }
    bool IsBuiltIn() const override { return false; }
    bool CanDocking(TovBar* ABar, TovBarDockingStyle AStyle) const override { return false; }
    int RowCount() const override { return TovDockControl::RowCount(); }
    void AddRow() override { TovDockControl::AddRow(); }
    int RowOf(const TovBar* ABar) const override { return TovDockControl::RowOf(ABar) >= 0 ? 0 : -1; }
    void PutInRow(TovBar* ABar, int ARow) override { TovDockControl::PutInRow(ABar, 0); }
    void RemoveBar(TovBar* ABar) override { TovDockControl::RemoveBar(ABar); }
    void DropEmptyRows() override { TovDockControl::DropEmptyRows(); }
    void UpdateDock() override { TovDockControl::UpdateDock(); }
    void SetRedraw(bool ARedraw) override {}
    bool IsShownWithWindow() const override { return true; }
    bool HasWindow() const override { return Handle() != nullptr; }
    bool CanFocus() const override { return FShown; }
    RECT ScreenBounds() const override { return TovDockControl::ScreenBounds(); }
    bool CanUndockOnLayoutLoad() const override { return false; }

    // ---- IovRibbonDockControl
    void SetBarManager(TovBarManager* AManager) override;
    bool Visible() const override { return FShown; }
    void SetVisible(bool AValue) override;
    void RepaintAll() override { RepaintDockedBars(); }
    HWND GetHandle() const override { return Handle(); }
    void SetDockBounds(const TRect& R, bool AMoveWindow) override;

private:
    // The dock's window, a child of the ribbon's once the ribbon has one.
    void EnsureWindow();

    TovCustomRibbon* FRibbon;
    std::unique_ptr<TovRibbonQuickAccessPainter> FPainter;
    bool FShown = false;
    bool FRealigning = false;
};
