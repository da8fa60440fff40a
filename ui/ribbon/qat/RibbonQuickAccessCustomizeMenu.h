// The quick access toolbar's customize menu: a sub item at the end of the mark's popup whose menu lists
// the toolbar's commands as check buttons (down = shown on the toolbar) under the header "Customize Quick
// Access Toolbar", followed by the ribbon's own entries. The menu is rebuilt each time it opens.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"

class TovBarControl;
class TovBarItemLink;

// The customize menu's window: a right click inside it opens nothing.
class TovRibbonQuickAccessPopupSubMenuControl : public TovBarSubMenuControl {
public:
    using TovBarSubMenuControl::TovBarSubMenuControl;

protected:
    void CustomizingClick(TovBarItemControl*) override {}
};

class TovRibbonQuickAccessPopupSubItem : public TovBarSubItem {
public:
    explicit TovRibbonQuickAccessPopupSubItem(TComponent* AOwner);
    // The toolbar whose commands the menu lists.
    void SetToolbar(TovBarControl* AToolbar) { FToolbar = AToolbar; }
    // Empties the menu and has the toolbar fill it again.
    void RefillList();
    IovBarControl* CreateBarControl() override;

private:
    TWeakLink<TovBarControl> FToolbar;
};

// One command of the toolbar in the customize menu: clicking it shows or hides that command.
class TovRibbonQuickAccessPopupSubItemButton : public TovBarButton {
public:
    explicit TovRibbonQuickAccessPopupSubItemButton(TComponent* AOwner, TovBarItemLink* ALink = nullptr);
    TovBarItemLink* StandsFor() const { return FLink; }
    // The toolbar link's Visible follows the button's Down (toggled before this runs).
    void DoClick() override;

private:
    TovBarItemLink* FLink;
};
