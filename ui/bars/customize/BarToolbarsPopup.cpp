/*
 * Fills a popup with a manager's toolbar entries and passes a chosen painter on to the menu window
 * when that window is created.
 */
#include "ui/bars/customize/BarToolbarsPopup.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/core/base/ClassRefs.h"

TovBarToolbarsPopup::TovBarToolbarsPopup(TovBarManager* AManager, TovBarPainter* APainter)
    : TovBarCustomPopupMenu(AManager), FPainter(APainter) {}

TovBarSubMenuControl* TovBarToolbarsPopup::CreateSubMenuControl() {
    TovBarSubMenuControl* menu = TovBarCustomPopupMenu::CreateSubMenuControl();
    // With no painter given, the window keeps the one it was created with.
    if (menu != nullptr && FPainter != nullptr) menu->SetPainter(FPainter);
    return menu;
}

TovBar* TovBarToolbarsPopup::ToolbarOf(TovBarItem* AEntry) const {
    return TovBarDesignController::ToolbarOfEntry(BarManager(), AEntry);
}

bool TovBarToolbarsPopup::Fill() {
    TovBarManager* manager = BarManager();
    if (manager == nullptr) return false;
    TovBarDesignController* controller = BarDesignController();
    controller->AddToolbarItems(ItemLinks());
    controller->AddCustomizeItem(ItemLinks(), uiClassOf<TovBarButton>(), true);
    // Called last, so the handler sees the complete list; the count is taken afterwards, so a
    // handler that removes every link makes the answer False.
    manager->OnShowToolbarsPopup(manager, ItemLinks());
    return ItemLinks()->Count() > 0;
}
