/*
 * Pairs the toolbar's own item classes with their control classes in the bars' registry at start
 * and takes them out again at the end.
 */
#include "ui/ribbon/qat/QuickAccessUnit.h"

#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/itemcontrols/ItemControlClasses.h"
#include "ui/ribbon/qat/RibbonQuickAccessCustomizeMenu.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButtonControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessPopupBarControl.h"

void ovRibbonQuickAccessStart() {
    // None of them is offered in the customizing lists: the toolbar makes them itself.
    ovBarRegisterItem<TovRibbonQuickAccessPopupSubItem>(&ovRibbonQuickAccessPopupSubItemControlClass, false);
    // The check buttons need no control class of their own: the ordinary bar button's serves them.
    ovBarRegisterItem<TovRibbonQuickAccessPopupSubItemButton>(&ovBarButtonControlClass, false);
    ovBarRegisterItem<TovRibbonQuickAccessGroupButton>(&ovRibbonQuickAccessGroupButtonControlClass, false);
}

void ovRibbonQuickAccessEnd() {
    // Undoes the registrations in reverse order.
    ovBarUnregisterItem(TuiClassRef::Of<TovRibbonQuickAccessGroupButton>());
    ovBarUnregisterItem(TuiClassRef::Of<TovRibbonQuickAccessPopupSubItemButton>());
    ovBarUnregisterItem(TuiClassRef::Of<TovRibbonQuickAccessPopupSubItem>());
}
