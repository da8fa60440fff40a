// A ribbon tab's row of groups. TovCustomRibbonDockControl is the shared base of the ribbon's docks
// (this and the quick access toolbar's): no sunken edge, no own background, none of the designer's dock
// handling, no double buffering, and its toolbars stay put even if a saved layout places them
// elsewhere. TovRibbonGroupsDockControl replaces the rows of a dock with a single line of groups whose
// view info shrinks them gradually and, as a last resort, scrolls them with two scroll buttons. It
// paints its part of the ribbon's group-area background.
#pragma once

#include "ui/bars/controls/DockControl.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"

#include <memory>

class TovCustomRibbon;
class TovRibbonTab;
class TovRibbonGroupsDockControlViewInfo;

// The entries of the groups row's design menu (their items' Tag).
enum TovRibbonRowDesignMenuEntry : int {
    ovRibbonRowDesignAddTab = 0,
    ovRibbonRowDesignAddEmptyGroup = 1,
    ovRibbonRowDesignAddGroupWithToolbar = 2
};

class TovCustomRibbonDockControl : public TovBarDockControl {
public:
    explicit TovCustomRibbonDockControl(TovBarManager* AManager);

    bool SunkenBorderInEffect() const override { return false; }
    void FillBackground(HDC ADC, const TRect& ADestRect, const TRect& AOrigin) override {}
    bool IsDesigning() const override { return false; }
    bool NeedDoubleBuffer() const override { return false; }
    bool CanUndockOnLayoutLoad() const override { return false; }
    virtual void VisibleChanged() {}
    // The docked bars repaint, then the dock.
    virtual void RepaintDockedBars();
};

class TovRibbonGroupsDockControl : public TovCustomRibbonDockControl, public IovRibbonGroupsDock {
public:
    explicit TovRibbonGroupsDockControl(TovRibbonTab* ATab);
    ~TovRibbonGroupsDockControl() override;

    TovRibbonTab* Tab() const override { return FTab; }
    TovCustomRibbon* GetRibbon() const;
    TovRibbonGroupsDockControlViewInfo* ViewInfo() const { return FViewInfo.get(); }
    TWinControl* ParentSite() const { return FSite; }
    // The bounds in the parent site (the site's client coordinates).
    TRect BoundsRect() const { return Bounds(); }
    int Left() const { return Bounds().left; }

    // Places the group windows one after another from the groups offset.
    void UpdateGroupPositions();
    // Scrolls the row so that R (client coordinates) comes into view.
    virtual void MakeRectVisible(const TRect& R);
    // The margins of the site around the groups row.
    TRect GetSiteContentOffsets() const;
    // The rectangles of the site's two scroll buttons (site coordinates); empty where none shows.
    virtual void GetSiteScrollButtonBounds(TRect& ALeft, TRect& ARight);

    // ---- The dock
    TovBarPainter* GetPainter() const override;
    void FillBackground(HDC ADC, const TRect& ADestRect, const TRect& AOrigin) override;
    HWND GetParentHandle() const override;
    void ShowToolbarsPopup() override;
    void CalcRowLayout(int ARowIndex, int ASize) override;
    // A layout asked for while the row was being laid out runs once it is done.
    void RunPendingRelayout();
    void UpdateDockSize() override {}
    void VisibleChanged() override;
    TovBarControl* CreateBarControl(TovBar* ABar) override;

    // ---- IovBarDock, as the dock control answers it
    TovBarDockingStyle DockingStyle() const override { return TovDockControl::DockingStyle(); }
    TovBarManager* BarManager() const override { return TovDockControl::BarManager(); }
    bool IsBuiltIn() const override { return false; }
    bool CanDocking(TovBar* ABar, TovBarDockingStyle AStyle) const override { return false; }
    int RowCount() const override { return TovDockControl::RowCount(); }
    void AddRow() override { TovDockControl::AddRow(); }
    // Every group shares row 0.
    int RowOf(const TovBar* ABar) const override { return TovDockControl::RowOf(ABar) >= 0 ? 0 : -1; }
    void PutInRow(TovBar* ABar, int ARow) override { TovDockControl::PutInRow(ABar, 0); }
    void RemoveBar(TovBar* ABar) override { TovDockControl::RemoveBar(ABar); }
    void DropEmptyRows() override { TovDockControl::DropEmptyRows(); }
    void UpdateDock() override { TovDockControl::UpdateDock(); }
    void SetRedraw(bool ARedraw) override;
    bool IsShownWithWindow() const override { return true; }
    bool HasWindow() const override { return Handle() != nullptr; }
    bool CanFocus() const override { return FShown; }
    RECT ScreenBounds() const override { return TovDockControl::ScreenBounds(); }
    bool CanUndockOnLayoutLoad() const override { return false; }

    // ---- IovRibbonDockControl, IovRibbonGroupsDock
    void SetBarManager(TovBarManager* AManager) override;
    bool Visible() const override { return FShown; }
    void SetVisible(bool AValue) override;
    void RepaintAll() override { RepaintDockedBars(); }
    HWND GetHandle() const override { return Handle(); }
    void SetParentSite(TWinControl* ASite) override;
    bool IsInPopup() const override;
    void UpdateInPopup() override;
    void CalculateLayout(const TRect& R) override;
    // The inherited bounds less what the site's scroll buttons cover; then the groups are placed.
    void SetBounds(const TRect& R) override;
    void Relayout() override;
    void ScrollGroups(bool ALeft, int AAvailableWidth) override;
    void PanGroups(int ADelta, int AAvailableWidth) override;
    std::uint8_t GetScrollButtons() const override;
    void BarControlsFontChanged() override;
    void FullRedraw() override;

    // Makes the row's window once its site has one (hidden while its tab is not shown).
    void EnsureWindow();

    // ---- Design time: the menu of a right click on the row ("Add Tab", "Add Empty Group", "Add Group
    // With Toolbar"), only while the ribbon is designing.
    void ShowDesignMenu();
    void AddDesignMenuItems(TovBarItemLinks* ALinks);
    void DesignMenuClick(int AEntry);

private:
    TovRibbonTab* FTab;
    std::unique_ptr<TovRibbonGroupsDockControlViewInfo> FViewInfo;
    TWinControl* FSite = nullptr;
    bool FShown = false;
    bool FCalculatingRows = false;
    bool FRelayoutPending = false;
};
