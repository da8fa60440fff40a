// The application menu: the large menu behind the ribbon's application button, with the column of its
// own items at the left (large items), the extra pane of recent documents at the right and a row of
// command buttons along the bottom. It is a popup menu of the bar manager; its window is a
// TovBarApplicationMenuControl. The ribbon publishes it as TovBarApplicationMenu, which opens only from
// the ribbon.
#pragma once

#include "ui/bars/BarItemLinks.h"
#include "ui/bars/popupmenus/PopupMenu.h"

#include <memory>

class TovBarApplicationMenuButtons;
class TovBarApplicationMenuControl;
class TovBarApplicationMenuExtraPane;
class TovBarCustomApplicationMenu;
class TovBarExtraPaneItems;

// The menu's own links: large items; item descriptions in the sub-menus opened from it, and in its own
// column only when it has no pane; no shortcuts. Options stored in ItemOptions win.
class TovBarApplicationMenuItemLinks : public TovBarSubMenuControlItemLinks {
public:
    TovBarApplicationMenuItemLinks(TovBarManager* AManager, TovBarCustomApplicationMenu* AMenu);
    bool GetOptionValueFor(TovBarItemOption AOption, const TovBarItemLinks* AAsking) const override;

private:
    TovBarCustomApplicationMenu* FMenu;
};

class TovBarCustomApplicationMenu : public TovBarCustomPopupMenu {
public:
    explicit TovBarCustomApplicationMenu(TComponent* AOwner);
    ~TovBarCustomApplicationMenu() override;

    TovBarApplicationMenuExtraPane* ExtraPane() const { return FExtraPane.get(); }
    // Copies the other pane's settings and documents.
    void SetExtraPane(TovBarApplicationMenuExtraPane* AValue);
    TovBarApplicationMenuButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TovBarApplicationMenuButtons* AValue);
    // The options of the menu's own links (ShowShortCuts, ShowDescriptions, Size).
    TovBarItemOptions* ItemOptions() const { return FItemLinks->ItemOptions(); }
    // A published event nothing fires.
    TNotifyEvent ExtraPaneEvents;

    // The pane's settings under the names a stored form reads them by (never written).
    double ExtraPaneWidthRatio() const;
    void SetExtraPaneWidthRatio(double AValue);
    int ExtraPaneSize() const;
    void SetExtraPaneSize(int AValue);
    TovBarExtraPaneItems* ExtraPaneItems() const;
    TovBarExtraPaneItems* GetExtraPaneItems() const { return ExtraPaneItems(); }
    void SetExtraPaneItems(TovBarExtraPaneItems* AValue);
    std::string ExtraPaneHeader() const;
    void SetExtraPaneHeader(const std::string& AValue);

    TovBarSubMenuControl* CreateSubMenuControl() override;

protected:
    // The window the menu opens in (the ribbon's menu makes its own kind).
    virtual TovBarApplicationMenuControl* NewMenuControl();
    std::unique_ptr<TovBarItemLinks> CreateItemLinks() override;

private:
    std::unique_ptr<TovBarApplicationMenuExtraPane> FExtraPane;
    std::unique_ptr<TovBarApplicationMenuButtons> FButtons;
};
