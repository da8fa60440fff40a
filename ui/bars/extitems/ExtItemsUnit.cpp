/*
 * Pairs each ready-made item class with the control class that displays it, and undoes this at
 * shut-down. Start only registers; the shared dialogs and font marks are not made then. End takes
 * the same classes out again and afterwards frees what the combos share, so a class added to one
 * list needs its line in the other.
 */
#include "ui/bars/extitems/ExtItemsUnit.h"

#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/containers/ContainerItemControl.h"
#include "ui/bars/extitems/BarColorCombo.h"
#include "ui/bars/extitems/BarControlContainerItem.h"
#include "ui/bars/extitems/BarDateCombo.h"
#include "ui/bars/extitems/BarFontNameCombo.h"
#include "ui/bars/extitems/BarImageCombo.h"
#include "ui/bars/extitems/BarInPlaceSubItem.h"
#include "ui/bars/extitems/BarMRUListItem.h"
#include "ui/bars/extitems/BarSpinEdit.h"
#include "ui/bars/extitems/BarStaticItems.h"
#include "ui/bars/extitems/BarTreeViewCombo.h"
#include "ui/bars/extitems/BarToolbarsListItem.h"
#include "ui/bars/extitems/ColorComboControl.h"
#include "ui/bars/extitems/ControlContainerControl.h"
#include "ui/bars/extitems/DateComboControl.h"
#include "ui/bars/extitems/ExtItemsShared.h"
#include "ui/bars/extitems/ImageComboControl.h"
#include "ui/bars/extitems/SpinEditControl.h"
#include "ui/bars/extitems/StaticItemControls.h"
#include "ui/bars/extitems/TreeViewComboControl.h"
#include "ui/bars/itemcontrols/ItemControlClasses.h"

void ovBarExtItemsStart() {
    ovBarRegisterItem<TovBarStatic>(&ovBarStaticControlClass, true);
    ovBarRegisterItem<TovBarColorCombo>(&ovBarColorComboControlClass, true);
    // Uses the general ovBarComboControlClass rather than a control class of its own, so whatever
    // is particular to this combo must come from the item.
    ovBarRegisterItem<TovBarFontNameCombo>(&ovBarComboControlClass, true);
    ovBarRegisterItem<TovBarDateCombo>(&ovBarDateComboControlClass, true);
    ovBarRegisterItem<TovBarTreeViewCombo>(&ovBarTreeViewComboControlClass, true);
    ovBarRegisterItem<TovBarImageCombo>(&ovBarImageComboControlClass, true);
    ovBarRegisterItem<TovBarToolbarsListItem>(&ovBarToolbarsListItemControlClass, true);
    ovBarRegisterItem<TovBarSpinEdit>(&ovBarSpinEditControlClass, true);
    ovBarRegisterItem<TovBarControlContainerItem>(&ovBarControlContainerControlClass, true);
    ovBarRegisterItem<TovBarProgressItem>(&ovBarProgressControlClass, true);
    // This one too is paired with a general class, the container items' control.
    ovBarRegisterItem<TovBarMRUListItem>(&ovBarContainerItemControlClass, true);
    ovBarRegisterItem<TovBarInPlaceSubItem>(&ovBarInPlaceSubItemControlClass, true);
}

void ovBarExtItemsEnd() {
    // Runs from the last registered class back to the first, except that the image combo goes
    // before the toolbars list.
    ovBarUnregisterItem(TuiClassRef::Of<TovBarInPlaceSubItem>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarMRUListItem>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarProgressItem>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarControlContainerItem>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarSpinEdit>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarImageCombo>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarToolbarsListItem>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarTreeViewCombo>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarDateCombo>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarFontNameCombo>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarColorCombo>());
    ovBarUnregisterItem(TuiClassRef::Of<TovBarStatic>());
    // Comes last, when no item class that could ask for a shared dialog is registered any more.
    ovBarExtItemsFreeShared();
}
