/*
 * Connects the ribbon to the keyboard navigation of the bars. Start installs a hook that finds the
 * navigation root for a window and registers factories that supply ribbon helpers for dock
 * controls, bar windows, toolbar marks and item controls. Each factory checks the control it is
 * given and answers null when it is not one of the ribbon's. End takes all of this out again,
 * using the ids that Start stored.
 */
#include "ui/ribbon/keyboard/RibbonKeyboardAccess.h"

#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/hooks/BarHooks.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonBarAccessibilityHelpers.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButtonControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"

namespace {

// Ids from the registrations, 0 while nothing is registered. A second Start without an End between
// would overwrite them, and the first factories could no longer be unregistered.
int DockFactoryId = 0;
int BarFactoryId = 0;
int ItemFactoryId = 0;
int MarkFactoryId = 0;

bool IsHiddenByAutoHide(TovCustomRibbon* ARibbon) {
    IovRibbonFormHost* form = ARibbon->GetRibbonForm();
    return form != nullptr && form->IsAutoHideModeActive() && form->IsRibbonUIHiddenByAutoHide();
}

} // namespace

TovBarAccessibilityHelper* GetRibbonNavigationRoot(HWND AWnd) {
    TovCustomRibbon* ribbon = AWnd != nullptr ? FindRibbonOfWindow(AWnd) : nullptr;
    if (ribbon == nullptr || !ribbon->Visible()) return nullptr;
    // A ribbon hidden by its form's auto-hide mode still counts as a root, since the key-tip
    // windows bring it back when an update begins; one hidden for another reason does not.
    if (ribbon->IsHidden() && !IsHiddenByAutoHide(ribbon)) return nullptr;
    // Either the tab headers or the groups are enough; with both off there is no root.
    if (!ribbon->ShowTabHeaders() && !ribbon->ShowTabGroups()) return nullptr;
    // While the application menu is shown, navigation starts in the current bar control, not the
    // ribbon. If the current control is not a bar control, the answer is null and the ribbon is
    // not used in its place.
    if (ribbon->IsApplicationMenuShown()) {
        auto* menu = dynamic_cast<TCustomovBarControl*>(CurrentBarControl());
        return menu != nullptr ? ovBarControlHelper(menu) : nullptr;
    }
    return ovRibbonAccessibilityHelper(ribbon);
}

void ovRibbonKeyboardAccessStart() {
    ovBarHookPoints().NavigationRoot = GetRibbonNavigationRoot;
    DockFactoryId =
        ovRegisterDockControlHelperFactory([](TovDockControl* ADock) -> TovBarAccessibilityHelper* {
            auto* groups = dynamic_cast<TovRibbonGroupsDockControl*>(ADock);
            return groups != nullptr ? new TovRibbonGroupsDockControlAccessibilityHelper(groups) : nullptr;
        });
    BarFactoryId =
        ovRegisterBarControlHelperFactory([](TCustomovBarControl* AControl) -> TovBarAccessibilityHelper* {
            // Groups are tested first, so a group's window gets the group helper without the quick
            // access toolbar being looked at. The static_cast further down relies on a ribbon
            // being answered only for controls that are a TovBarControl.
            if (auto* group = dynamic_cast<TovRibbonGroupBarControl*>(AControl))
                return new TovRibbonGroupBarControlAccessibilityHelper(group);
            // The quick access toolbar numbers its items, whichever bar window shows it.
            if (TovCustomRibbon* ribbon = ovRibbonOfQuickAccessBarControl(AControl))
                return new TovRibbonQuickAccessBarControlAccessibilityHelper(
                    static_cast<TovBarControl*>(AControl), ribbon);
            return nullptr;
        });
    MarkFactoryId = ovRegisterBarMarkHelperFactory([](TovBarControl* AToolbar) -> TovBarAccessibilityHelper* {
        return ovRibbonOfQuickAccessBarControl(AToolbar) != nullptr
                   ? new TovRibbonQuickAccessBarControlMarkAccessibilityHelper(AToolbar)
                   : nullptr;
    });
    ItemFactoryId =
        ovRegisterItemControlHelperFactory([](TovBarItemControl* AControl) -> TovBarAccessibilityHelper* {
            auto* button = dynamic_cast<TovRibbonQuickAccessGroupButtonControl*>(AControl);
            return button != nullptr ? new TovRibbonQuickAccessGroupButtonControlAccessibilityHelper(button)
                                     : nullptr;
        });
}

// Each id goes back to 0 once its factory is unregistered. Start does not keep the hook's earlier
// value, so the hook ends as null and not as what it was before.
void ovRibbonKeyboardAccessEnd() {
    ovUnregisterBarMarkHelperFactory(MarkFactoryId);
    MarkFactoryId = 0;
    ovUnregisterItemControlHelperFactory(ItemFactoryId);
    ItemFactoryId = 0;
    ovUnregisterBarControlHelperFactory(BarFactoryId);
    BarFactoryId = 0;
    ovUnregisterDockControlHelperFactory(DockFactoryId);
    DockFactoryId = 0;
    ovBarHookPoints().NavigationRoot = nullptr;
}
