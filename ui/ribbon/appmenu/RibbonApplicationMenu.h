// TovBarApplicationMenu: the application menu as the ribbon opens it. It opens only from its ribbon
// (under the application button, from the tab row's top), draws with the ribbon's bar painter and offers
// the ribbon's context menu on a right click over its items. The ribbon and the application button drive
// it through IovRibbonApplicationMenu.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/ribbon/RibbonApplicationMenuInterface.h"

class TovBarPainter;
class TovCustomRibbon;

class TovBarApplicationMenu : public TovBarCustomApplicationMenu, public IovRibbonApplicationMenu {
public:
    using TovBarCustomApplicationMenu::TovBarCustomApplicationMenu;

    // Raises EovException unless the ribbon is opening the menu: it shows nowhere else.
    void Popup(int X, int Y) override;
    // Whether the last close-up was by Escape.
    bool ClosedByEscape() const { return FClosedByEscape; }
    // The ribbon that has the menu open (null while closed).
    TovCustomRibbon* OpeningRibbon() const { return FRibbon.Get(); }

    // ---- IovRibbonApplicationMenu
    bool CanShowPopup(TovCustomRibbon* ARibbon) override { return true; }
    bool ClosePopup() override;
    // The menu has one view only.
    int GetDisplayMode() override { return 0; }
    TPoint GetOrigin(bool AClientOrigin) override;
    std::string QueryText() override { return {}; }
    void GetTabOrderList(std::vector<TWinControl*>& AList) override {}
    bool Popup(TovCustomRibbon* ARibbon, bool& AClosedByEscape) override;
    void RibbonFormResized() override {}
    void SelectFirstItem() override;
    void ShowKeyTips() override;
    void RibbonRepainted() override {}

protected:
    TovBarApplicationMenuControl* NewMenuControl() override;
    void DoPopup() override;
    void DoCloseUp() override;

private:
    TovBarPainter* FRibbonPainter = nullptr;
    TWeakLink<TovCustomRibbon> FRibbon;
    bool FClosedByEscape = false;
};

// The window of the ribbon's application menu.
class TovRibbonApplicationMenuControl : public TovBarApplicationMenuControl {
public:
    using TovBarApplicationMenuControl::TovBarApplicationMenuControl;

    TovBarBehaviorOptions GetBehaviorOptions() const override;
    // The ribbon that opened the menu (null when none did).
    TovCustomRibbon* OwnerRibbon() const;
    // A right click on AControl (of this window or of its pane, ABarControl) outside customizing opens the
    // ribbon's context menu over the open menu; beside every item it opens nothing.
    void ShowItemContextMenu(TCustomovBarControl* ABarControl, TovBarItemControl* AControl) override;
    // The entries of that menu: the ribbon's, without adding a recent document to the quick access
    // toolbar (a document is no command).
    void AddCustomizingPopupItems(TovBarItemLinks* AItemLinks);
    // An entry of that menu ran: the ribbon does its work, then the menu closes when it still exists.
    void PopupMenuItemClick(TObject* ASender);
    // The ribbon's helper: the menu's key tips show in its windows, Escape from them shows the ribbon's.
    TovBarAccessibilityHelper* KeyTipOwnerHelper() const override;
    // Clicks on the area covering the application button fall through to the ribbon.
    bool IsOverApplicationButton(const TPoint& AScreenPoint) const;

protected:
    void MenuWndProc(TMessage& AMessage) override;
};
