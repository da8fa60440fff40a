#include "ui/ribbon/groups/RibbonGroupsArea.h"

#include "platform/vcl/Canvas.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/view/RibbonPainter.h"

void ovRibbonDrawGroupsArea(TovCustomRibbon* ARibbon, HDC ADC, const TRect& R, bool AAllowContextColor,
                            bool AInPopup) {
    if (ARibbon == nullptr || ARibbon->Skin() == nullptr) return;
    // The ribbon's painter knows the context tint; a ribbon with a painter of another kind draws the plain
    // area through its skin.
    if (auto* painter = dynamic_cast<TovRibbonPainter*>(ARibbon->Painter())) {
        TCanvas canvas;
        canvas.SetHandle(ADC);
        {
            TuiCanvas uiCanvas(&canvas);
            painter->DrawGroupsArea(&uiCanvas, R, AAllowContextColor, AInPopup);
        }
        canvas.SetHandle(nullptr);
        return;
    }
    const bool toolbarBelow = ARibbon->QuickAccessToolbar() != nullptr &&
                              ARibbon->QuickAccessToolbar()->Position() == qtpBelowRibbon;
    ARibbon->Skin()->DrawTabGroupsArea(ADC, R, toolbarBelow, AInPopup);
}
