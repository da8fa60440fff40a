#include "ui/ribbon/groups/RibbonGroupsArea.h"

#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/skins/RibbonSkin.h"

void ovRibbonDrawGroupsArea(TovCustomRibbon* ARibbon, HDC ADC, const TRect& R, bool, bool AInPopup) {
    if (ARibbon == nullptr || ARibbon->Skin() == nullptr) return;
    const bool toolbarBelow = ARibbon->QuickAccessToolbar() != nullptr &&
                              ARibbon->QuickAccessToolbar()->Position() == qtpBelowRibbon;
    ARibbon->Skin()->DrawTabGroupsArea(ADC, R, toolbarBelow, AInPopup);
}
