// The elements of the class library's standard controls, chosen by the control's class: buttons, check
// and radio buttons, labels, fields, sliders and spin buttons, lists and trees, page controls, forms.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <memory>

class TControl;

namespace olva::a11y {

std::unique_ptr<TAccessibleElement> MakeStandardElement(TControl* AControl);

} // namespace olva::a11y
