// Windows as a screen reader meets them: the application (named by its title) holds one element for each
// top-level window that shows; the main window is a frame, another window a dialog, a message box an alert
// whose text is its description. Each is named by its title.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <memory>
#include <vector>

class TCustomForm;

namespace olva::a11y {

std::unique_ptr<TAccessibleElement> MakeFormElement(TCustomForm* AForm);
// The top-level windows that show now, in the screen's order of forms.
std::vector<TCustomForm*> ShownForms();
// The name the application element has (the program's title).
void SetApplicationName(const std::string& AName);

} // namespace olva::a11y
