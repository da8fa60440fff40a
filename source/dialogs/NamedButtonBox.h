// A message box whose buttons say what they do ("Open", "Delete", "Later") rather than "Yes", "No" and
// "Cancel", where the answer to a question does something that the words Yes and No would hide.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string>
#include <vector>

// The application's message box of `Flags` (its button set, icon and default button, as for
// Application()->MessageBox), its buttons captioned with `Captions` in their order: the answer is the
// button's IDYES, IDNO, IDCANCEL ... as in the box's own set; Esc and the close box answer as there.
int AskWithNamedButtons(const std::string& Text, UINT Flags, const std::vector<std::string>& Captions);
