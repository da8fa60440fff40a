// The ribbon's sub-objects that other parts of the library supply: each factory answers the part's
// object once it exists, null until then (the ribbon then runs without it). A part that lands makes its
// factory here answer its class.
#include "ui/ribbon/controller/RibbonController.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"
#include "ui/ribbon/ribbon/RibbonTouchModeHelper.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonGroupsDockControlSite.h"
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include "ui/bars/painting/BarPainter.h"
#include "ui/ribbon/groups/RibbonBarPainter.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonTabGroupsPopupWindow.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"

// ---- The model's own

TovRibbonApplicationButton* TovCustomRibbon::CreateApplicationButton() {
    return new TovRibbonApplicationButton(this);
}

TovRibbonHelpButton* TovCustomRibbon::CreateHelpButton() {
    return new TovRibbonHelpButton(this);
}

TovRibbonQuickAccessToolbar* TovCustomRibbon::CreateQuickAccessToolbar() {
    return new TovRibbonQuickAccessToolbar(this);
}

TovRibbonTouchModeHelper* TovCustomRibbon::CreateTouchModeHelper() {
    return new TovRibbonTouchModeHelper(this);
}

const TuiClassRef* TovCustomRibbon::GetTabClass() {
    return uiClassOf<TovRibbonTab>();
}

// ---- The view information, painter, controller and groups site of the ribbon's head

IovRibbonViewInfo* TovCustomRibbon::CreateViewInfo() {
    return new TovRibbonViewInfo(this);
}

IovRibbonPainter* TovCustomRibbon::CreatePainter() {
    return new TovRibbonPainter(this);
}

TWinControl* TovCustomRibbon::CreateGroupsDockControlSite() {
    return new TovRibbonGroupsDockControlSite(this);
}

IovRibbonController* TovCustomRibbon::CreateController() {
    return new TovRibbonController(this);
}

// ---- The groups row: bar painter, groups docks, the minimized ribbon's popup

TovBarPainter* TovCustomRibbon::CreateBarPainter() {
    return new TovRibbonBarPainter(this);
}

IovRibbonGroupsDock* TovCustomRibbon::CreateGroupsDockControl(TovRibbonTab* ATab) {
    return new TovRibbonGroupsDockControl(ATab);
}

IovRibbonTabGroupsPopup* TovCustomRibbon::CreateTabGroupsPopupWindow() {
    return TCustomForm::New<TovRibbonTabGroupsPopupWindow>(this);
}

// ---- The quick access toolbar's row

IovRibbonDockControl* TovCustomRibbon::CreateQuickAccessDockControl() {
    return new TovRibbonQuickAccessDockControl(this);
}

// ---- The ribbon form's caption

IovRibbonFormCaptionHelper* TovCustomRibbon::CreateFormCaptionHelper() {
    return new TovRibbonFormCaptionHelper(this);
}
