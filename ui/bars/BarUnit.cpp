#include "ui/bars/BarUnit.h"
#include "ui/bars/navigation/BarAccessibleElements.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/win/Screen.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarCursors.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarLabels.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/BarWindowFactory.h"
#include "ui/bars/containers/ContainerItemControl.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarWindowFactory.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/extitems/ExtItemsUnit.h"
#include "ui/bars/itemcontrols/ItemControlClasses.h"
#include "ui/bars/mdi/SystemMenuSubItem.h"
#include "ui/bars/navigation/BarNavigationHooks.h"
#include "ui/bars/owner/BarOwnerRouting.h"
#include "ui/bars/painting/BarFlatPainter.h"
#include "ui/bars/painting/BarUnitState.h"
#include "ui/bars/statusbar/StatusBar.h"

// The bar cursors' pictures, embedded at build time.
void OlvaRegisterResources_olva_ui_bars();

namespace {

bool Initialized = false;
int CursorsDensityFollower = 0;
int OpenBarsDensityFollower = 0;

} // namespace

void uiBarsInitialize() {
    if (Initialized) return;
    ovBarStringsStart();
    RegisterClass<TovBar>();
    RegisterClass<TovBarGroup>();
    ovBarDrawingStateStart();
    ovBarRegistriesStart();
    ovBarOwnerMessagesStart();
    // What a screen reader is told of the bars, when one runs.
    ovBarAccessibleElementsStart();
    // The window item controls (edits, combos) come with the bar windows: until then their rows name no
    // control class.
    ovBarRegisterItem<TovBarButton>(&ovBarButtonControlClass, true);
    ovBarRegisterItem<TovBarLargeButton>(&ovBarLargeButtonControlClass, true);
    ovBarRegisterItem<TovBarEdit>(&ovBarEditControlClass, true);
    ovBarRegisterItem<TCustomovBarCombo>(&ovCustomBarComboControlClass, true);
    ovBarRegisterItem<TovBarCombo>(&ovBarComboControlClass, true);
    ovBarRegisterItem<TovBarSubItem>(&ovBarSubItemControlClass, true);
    ovBarRegisterItem<TovBarListItem>(&ovBarContainerItemControlClass, true);
    ovBarRegisterItem<TovBarContainerItem>(&ovBarContainerItemControlClass, true);
    ovBarRegisterItem<TovBarLabel>(&ovBarCustomStaticControlClass, false);
    ovBarRegisterItem<TovBarSeparator>(&ovBarSeparatorControlClass, true);
    // The MDI child's system menu on a frame's main menu: never offered for customization.
    ovBarRegisterItem<TSystemMenuSubItem>(&ovSystemMenuSubItemControlClass, false);
    // Window items on rotated bars show as plain buttons.
    TovBarWindowItem::RotatedControlClass = &ovBarButtonControlClass;
    ovBarExtItemsStart();
    ovStatusBarStart();
    OlvaRegisterResources_olva_ui_bars();
    ovBarLoadCursors();
    // The drag and sizing cursors are drawn for the density in use: a new one takes its own.
    CursorsDensityFollower = olva::win::AddScreenDensityFollower(&ovBarLoadCursors);
    // A menu, drop-down or popup bar laid out at one density does not stay up through a change to
    // another: the open chain closes, as the class library's menus do, before the windows under it are
    // laid out again, and opens again at the new density's sizes.
    OpenBarsDensityFollower = olva::win::AddScreenDensityFollower(&TovBarManager::CloseActiveBarControl);
    ovBarWindowsStart();
    ovRegisterToolbarWindows();
    ovBarRegisterSubMenuWindows();
    ovBarNavigationStart();
    ovBarDesignControllerStart();
    Initialized = true;
}

void uiBarsFinalize() {
    if (!Initialized) return;
    Initialized = false;
    ovBarAccessibleElementsEnd();
    ovBarDesignControllerEnd();
    ovBarNavigationEnd();
    ovBarWindowsEnd();
    olva::win::RemoveScreenDensityFollower(OpenBarsDensityFollower);
    OpenBarsDensityFollower = 0;
    olva::win::RemoveScreenDensityFollower(CursorsDensityFollower);
    CursorsDensityFollower = 0;
    ovBarFreeCursors();
    FreeBarFlatPainter();
    ovBarOwnerMessagesEnd();
    ovStatusBarEnd();
    ovBarExtItemsEnd();
    ovBarRegistriesEnd();
    TovBarWindowItem::RotatedControlClass = nullptr;
    ovBarDrawingStateEnd();
    UnRegisterClass<TovBarGroup>();
    UnRegisterClass<TovBar>();
    ovBarStringsEnd();
}

bool uiBarsInitialized() {
    return Initialized;
}
