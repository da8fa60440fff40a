/*
 * Checks a requested number against the control's range and queues the setter, so true means the
 * change was queued, not that it has happened.
 */
#include "platform/vcl/accessibility/NumberElement.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/accessibility/PostedAction.h"

#include <cmath>

namespace olva::a11y {

// The finite test is needed because NaN would pass both range comparisons.
bool TNumberValue::SetCurrent(double AValue) {
    if (!FReading.Set || !std::isfinite(AValue) || AValue < Minimum() || AValue > Maximum()) return false;
    return PostAction(
        [control = TWeakLink<TControl>(FControl), set = FReading.Set, value = int(std::lround(AValue))] {
            if (control) set(value);
        });
}

} // namespace olva::a11y
