/*
 * DoAction refuses at once what cannot be done now and posts the rest; PressButton is a run it can
 * carry.
 */
#include "platform/vcl/accessibility/ControlActions.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/CommCtrl.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/WinControl.h"
#include "platform/vcl/accessibility/PostedAction.h"
#include "platform/win/WinUser.h"

namespace olva::a11y {

bool TControlAction::DoAction(int AIndex) {
    if (AIndex != 0 || !FControl->Enabled() || !FControl->Visible()) return false;
    // The run is copied and the control held weakly, so the posted call does not depend on this
    // object.
    return PostAction([control = TWeakLink<TControl>(FControl), run = FRun] {
        if (control) run(control.Get());
    });
}

void PressButton(TControl* AControl) {
    if (auto* window = dynamic_cast<TWinControl*>(AControl)) {
        window->Perform(BM_CLICK, 0, 0);
        return;
    }
    AControl->Click();
}

} // namespace olva::a11y
