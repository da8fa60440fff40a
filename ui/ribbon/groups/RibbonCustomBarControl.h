// TovRibbonCustomBarControl: the window of a toolbar shown inside the ribbon (a ribbon group, the quick
// access toolbar). It is a popup-capable toolbar window (a collapsed group opens its items in one) that
// draws with the ribbon's group font, never shows the toolbar's mark, grip, caption bar or main-menu
// behaviour, lets the ribbon decide whether it fades, and turns a right click into the ribbon's context
// menu. Docked, it behaves as a docked toolbar; only the popup descendants answer as popups.
#pragma once

#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/ribbon/RibbonTypes.h"

class TovCustomRibbon;
class TuiCanvas;

class TovRibbonCustomBarControl : public TovBarPopupControl {
public:
    TovRibbonCustomBarControl(TovBarManager* AManager, TovBar* ABar);

    virtual TovCustomRibbon* GetRibbon() const = 0;
    // What lies behind the window (a group shows the groups area there); nothing in the base.
    virtual void DrawContainerBackground(TuiCanvas* ACanvas) {}
    // The mouse cursor lies in the strip of the window below its client area.
    virtual bool IsMouseOnCaption() const;
    // The ribbon's context menu entries this window offers (never the item entries).
    virtual TovRibbonPopupMenuItems GetPopupMenuItems();

    // ---- Answers of a ribbon toolbar window
    bool IsItemStretched(TovBarItemControl* AControl) const override { return true; }
    TovBarBehaviorOptions GetBehaviorOptions() const override;
    TFont* GetFont() const override;
    TFont* GetEditFont() const override;
    void GetItemControlDropRect(TovBarItemControl* AControl, TRect& R) const override;
    bool IsMainMenu() const override { return false; }
    bool HasMark() const override { return false; }
    bool AllowFading() const override;
    bool CanMove() const override { return false; }
    bool IsMultiLine() const override { return false; }
    bool HasMDIButtons() const override { return false; }

    // ---- Docked, it is a toolbar window like any other: the popup answers belong to the popups
    bool IsPopup() const override { return false; }
    bool IsInternal() const override { return false; }
    TovBarDockingStyle DockingStyleOf() const override { return TovBarControl::DockingStyleOf(); }
    bool HasCaption() const override { return false; }
    bool CloseUpOnOwnerDeactivate() const override { return false; }
    void CreateParams(TovBarWindowParams& AParams) const override { TovBarControl::CreateParams(AParams); }
    // The ribbon's hit test; outside design time a double click arrives as a second press.
    void WndProc(TMessage& AMessage) override;
    void DoHide() override { TovBarControl::DoHide(); }

protected:
    void DoCloseUp() override { TovBarControl::DoCloseUp(); }
    // Outside customizing and designing: on an item, or on the caption strip, the ribbon's context menu.
    void CustomizingClick(TovBarItemControl* AControl) override;
    // The ribbon's context menu opened on ALink (null: on the window), drawn by APainter.
    void ShowRibbonPopupMenu(TovBarItemLink* ALink, TovBarPainter* APainter);
    // The menu's entries: the ribbon's, for GetPopupMenuItems.
    virtual void AddCustomizingPopupItems(TovBarItemLinks* ALinks);
    // An entry was clicked: the ribbon acts, then this window closes up when it is still there.
    void DoPopupMenuItemClick(TObject* ASender);
    // The ribbon's hit test: the whole window is client area to the mouse (the caption strip included).
    void RibbonNCHitTest(TMessage& AMessage);
};
