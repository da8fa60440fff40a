// Popup menus that belong to a ribbon: context menus drawn with the ribbon's bar painter, so they look
// like the ribbon they open over. A menu without a ribbon (or whose ribbon was freed) is an ordinary bar
// popup menu drawn with its manager's painter.
#pragma once

#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/core/base/ComponentCollection.h"

#include <memory>

class TovCustomRibbon;

// Holds the ribbon of a ribbon popup menu; the reference clears itself when the ribbon is freed. A menu
// made while its form is being designed takes that form's ribbon at once.
class TovRibbonHolderComponent : public TuiComponentHolder {
public:
    explicit TovRibbonHolderComponent(TComponent* AMenu);
};

// The window of a ribbon popup menu: the behaviour of the ribbon's own bar windows.
class TovRibbonPopupMenuControl : public TovBarSubMenuControl {
public:
    using TovBarSubMenuControl::TovBarSubMenuControl;
    TovBarBehaviorOptions GetBehaviorOptions() const override;
};

class TovRibbonCustomPopupMenu : public TovBarCustomPopupMenu {
public:
    explicit TovRibbonCustomPopupMenu(TComponent* AOwner);
    ~TovRibbonCustomPopupMenu() override;

    TovCustomRibbon* Ribbon() const;
    void SetRibbon(TovCustomRibbon* AValue);

    // The ribbon's bar painter is taken each time a window is made, so a changed style shows at the next
    // opening.
    TovBarSubMenuControl* CreateSubMenuControl() override;

private:
    std::unique_ptr<TovRibbonHolderComponent> FRibbonHolder;
};

class TovRibbonPopupMenu : public TovRibbonCustomPopupMenu {
public:
    using TovRibbonCustomPopupMenu::TovRibbonCustomPopupMenu;
};
