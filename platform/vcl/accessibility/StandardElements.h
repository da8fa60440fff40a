// The elements of the class library's standard controls, chosen by the control's class: buttons, check
// and radio buttons, labels, fields, sliders and spin buttons, lists and trees, page controls, forms.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <functional>
#include <memory>
#include <string>

class TControl;
class TCustomLabel;

namespace olva::a11y {

std::unique_ptr<TAccessibleElement> MakeStandardElement(TControl* AControl);
// A label that shows a state ("[ Recording ]"): a change of its text is announced, in the words AWords
// makes of it.
std::unique_ptr<TAccessibleElement>
MakeStatusLabelElement(TCustomLabel* ALabel, std::function<std::string(const std::string&)> AWords);

} // namespace olva::a11y
