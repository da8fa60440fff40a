/*
 * Registers the menu's two internal item classes, each with the control class that shows it, and
 * then the navigation helpers; the end function undoes these steps in exactly the reverse order,
 * so the helpers go before the classes.
 */
#include "ui/ribbon/appmenu/ApplicationMenuUnit.h"

#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/containers/ContainerItemControl.h"
#include "ui/bars/itemcontrols/ItemControlClasses.h"
#include "ui/ribbon/appmenu/ApplicationMenuAccessibility.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ExtraPaneListItem.h"

void ovApplicationMenuStart() {
    ovBarRegisterItem<TovBarExtraPaneListItem>(&ovBarContainerItemControlClass, false);
    ovBarRegisterItem<TovBarApplicationMenuButtonItem>(&ovBarApplicationMenuButtonControlClass, false);
    ovRegisterApplicationMenuHelpers();
}

void ovApplicationMenuEnd() {
    ovUnregisterApplicationMenuHelpers();
    ovBarUnregisterItem(TuiClassRef::Of<TovBarApplicationMenuButtonItem>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarExtraPaneListItem>());
}
