// TovBarApplicationMenuControl: the application menu's window. Its client holds three groups: the item
// column at the left (the menu's own links as large items), the extra pane at the right (a docked
// toolbar of recent-document entries in a dock of its own, a child window of the menu) and the row of
// command buttons along the bottom, right-aligned. Layout and painting are in ApplicationMenuControl.cpp,
// the keys across the three groups in ApplicationMenuControlKeys.cpp.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/SubMenuControl.h"

#include <memory>
#include <vector>

class TovBar;
class TovBarAccessibilityHelper;
class TovBarCustomApplicationMenu;
class TovBarExtraPaneControl;
class TovBarExtraPaneDockControl;

// The links of the command buttons: bound to the menu's window, laid out as toolbar buttons.
class TovBarApplicationMenuButtonItemLinks : public TovBarInternalItemLinks {
public:
    static constexpr int ButtonSpacing = 6;

    TovBarApplicationMenuButtonItemLinks(TovBarManager* AManager, IovBarControl* AMenuControl,
                                         TObject* AOwnerObject);
    bool IsMenu() const override { return false; }
    // The visible buttons placed from ARow's left, each as wide as its control and as high as the row,
    // ButtonSpacing apart, until one would pass ARow's right edge (it and those after it get no
    // rectangle); then moved right so that the last placed one ends at ARow's right edge.
    void CalcButtonsLayout(const TRect& ARow);
};

class TovBarApplicationMenuControl : public TovBarSubMenuControl {
public:
    // The narrowest the menu's content is.
    static constexpr int MinContentWidth = 240;

    TovBarApplicationMenuControl(TovBarManager* AManager, TovBarCustomApplicationMenu* AMenu);
    ~TovBarApplicationMenuControl() override;

    TovBarCustomApplicationMenu* Menu() const { return FMenu; }
    TovBarApplicationMenuButtonItemLinks* ButtonLinks() const { return FButtonLinks.get(); }
    // The pane's toolbar, its dock and its window (null without a pane).
    TovBar* ExtraPaneBar() const { return FExtraPaneBar.Get(); }
    TovBarExtraPaneDockControl* ExtraPaneDockControl() const { return FExtraPaneDockControl.get(); }
    TovBarExtraPaneControl* ExtraPaneControl() const;
    TovBarItemLinks* GetExtraPaneItemLinks() const;
    int ExtraPaneWidth() const { return FExtraPaneWidth; }
    // In client coordinates, from the last layout.
    TRect ExtraPaneRect() const { return FExtraPaneRect; }
    TRect ButtonsRect() const { return FButtonsRect; }
    // The client less the painter's menu content offsets.
    TRect GetContentRect() const;
    // The item column, the pane and the side band together.
    TRect GetItemsArea() const;
    // The pane's rectangle on the screen; False without a pane.
    bool GetChildBarBounds(TRect& R) const;

    // The pane's width for the item column's size: 0 without a pane; a fixed Size scaled by the text
    // size against the painter's base text size; else WidthRatio times the column's width, rounded.
    virtual int CalculateExtraPaneWidth(const TSize& AContentSize);
    // The rule itself: ASize (when not 0) × ATextSize ÷ ABaseTextSize, else ARatio × AColumnWidth rounded
    // to the nearest (halves to the even neighbour).
    static int ExtraPaneWidthFor(int AColumnWidth, int ASize, double ARatio, int ATextSize,
                                 int ABaseTextSize);
    // The content's width: the column and the pane, at least MinContentWidth.
    static int ContentWidthFor(int AColumnWidth, int AExtraPaneWidth);
    // The dock the pane lives in (the class a descendant wants).
    virtual std::unique_ptr<TovBarExtraPaneDockControl> CreateExtraPaneDockControl();
    // The pane's list item shows as many entries as its window has rows.
    void UpdateVisibleExtraPaneItemCount();

    // ---- Keys across the three groups (ApplicationMenuControlKeys.cpp)
    // Up, Down, Left, Right, Tab and Shift+Tab; True when used.
    bool NavigateKey(WORD AKey, TShiftState AShift);
    // The selected control of whichever group has one (null when none).
    TovBarItemControl* CurrentControl() const;
    // Selects a control of any group; the other groups let go of theirs.
    void SelectControl(TovBarItemControl* AControl);
    // The link under an accelerator in the item column, the pane and the buttons, searched after the
    // current control's; null when none. ANotUnique: another link has it too.
    TovBarItemLink* FindLinkByAccelAcrossGroups(WORD AKey, TShiftState AShift, bool& ANotUnique);
    // Selects the control and, unless AOnlySelect, runs it as Enter would.
    void SelectByAccel(TovBarItemControl* AControl, bool AOnlySelect);
    // The selected control runs (a pane entry, a button or an item of the column).
    void ClickCurrentControl();

    // The helper the menu's key tips hang under: its windows show them, and Escape from them comes back
    // to it. The plain menu has none (no key tips show); the ribbon's supplies its ribbon's.
    virtual TovBarAccessibilityHelper* KeyTipOwnerHelper() const { return nullptr; }
    // A right click outside customizing on AControl (null: beside every item) of this window or of its
    // pane (ABarControl). The plain menu offers nothing; the ribbon's offers its context menu.
    virtual void ShowItemContextMenu(TCustomovBarControl* ABarControl, TovBarItemControl* AControl) {}

    // ---- Overrides
    TovBarBehaviorOptions GetBehaviorOptions() const override;
    bool IsInActiveBarChain() const override { return true; }
    bool ContainsControl(const TovBarItemControl* AControl) const override;
    void GetBorders(bool AWithDetachCaption, TRect& R) const override { R = TRect{0, 0, 0, 0}; }
    TRect GetVisibleItemsRect() const override;
    void CalcContentSize(TSize& ASize) override;
    TSize CalcMenuSize() override;
    void CalcLayout() override;
    void FillBackground(HDC ADC, const TRect& R, TColor AColor, HBRUSH ABrush) override;
    bool MenuKey(WORD AKey, TShiftState AShift) override;
    void DoSetSelectedControl(TovBarItemControl* AControl) override;

protected:
    void MenuWndProc(TMessage& AMessage) override;
    void ShowMenuWindow() override;
    void DoCloseUp() override;
    std::unique_ptr<TCustomovBarControlViewInfo> CreateViewInfo() override;

private:
    void FillButtonLinks();
    void CreateExtraPane();
    void PrepareExtraPaneList();
    void DockExtraPane();
    void DestroyExtraPaneWindows();
    void FreeExtraPane();
    // The links of the three groups, selectable and shown, in order.
    std::vector<TovBarItemLink*> GroupLinks(int AGroup) const;
    int GroupOf(const TovBarItemControl* AControl) const;
    bool MoveInGroups(bool AForward);
    bool MoveInDirection(int ADirection);
    TRect NavigationBounds(TovBarItemControl* AControl) const;

    TovBarCustomApplicationMenu* FMenu;
    std::unique_ptr<TovBarApplicationMenuButtonItemLinks> FButtonLinks;
    std::unique_ptr<TovBarItemLinks> FMergedLinks;
    std::unique_ptr<TovBarExtraPaneDockControl> FExtraPaneDockControl;
    TWeakLink<TovBar> FExtraPaneBar;
    int FExtraPaneWidth = 0;
    TRect FExtraPaneRect{0, 0, 0, 0};
    TRect FButtonsRect{0, 0, 0, 0};
};
