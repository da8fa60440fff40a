// Windows as a screen reader meets them: the application (named by its title) holds one element for each
// top-level window that shows; the main window is a frame, another window a dialog, a message box an alert
// whose text is its description. Each is named by its title.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <functional>
#include <memory>
#include <vector>

class TCustomForm;

namespace olva::a11y {

std::unique_ptr<TAccessibleElement> MakeFormElement(TCustomForm* AForm);
// The top-level windows that show now, in the screen's order of forms.
std::vector<TCustomForm*> ShownForms();
// Top-level windows that are no forms (an open popup menu): a layer adds what it shows.
void AddTopLevelSource(std::function<std::vector<TAccessibleElement*>()> ASource);
// The application's children: the shown forms' elements, then those of the other sources.
std::vector<TAccessibleElement*> TopLevelElements();
// The application's notification: the words said at once (the watched elements' news), a child of the
// application from the first announcement on.
TAccessibleElement* AnnouncementElement();
bool AnnouncementShown();
void ShowAnnouncement(const std::string& AText);
// The name the application element has (the program's title).
void SetApplicationName(const std::string& AName);

} // namespace olva::a11y
