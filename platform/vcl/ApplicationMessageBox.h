// The application's message box: a dialog form built in code with the text, an icon for the kind of
// message and the push buttons (TButton) the flags ask for; the keyboard rules themselves are the
// form's and the buttons'.
#pragma once

#include "platform/vcl/Form.h"

#include <string>
#include <vector>

// Builds the message box (not shown); ShowModal answers the button's IDOK... value. `ButtonCaptions`, when
// given, caption the buttons of the set in their order instead of its own words, each button as wide as
// its caption needs (MessageBoxButtonWidth).
TCustomForm* CreateMessageBoxForm(const std::string& Text, const std::string& Caption, UINT Flags,
                                  const std::vector<std::string>& ButtonCaptions = {});
// The text of a message box made by CreateMessageBoxForm (what Ctrl+C copies); empty for any other form.
std::string MessageBoxText(const TCustomForm* Form);
// The same text as the box shows it, fitted to the box (see FitMessageBoxText).
std::string MessageBoxShownText(const TCustomForm* Form);
