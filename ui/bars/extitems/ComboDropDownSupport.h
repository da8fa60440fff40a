// What the drop-downs and dialogs of the ready-made combos share: the bar painter they draw with, text
// measured before a window exists, and the dialogs' buttons.
#pragma once

#include "platform/vcl/ControlTypes.h"

#include <string>

class TButton;
class TCustomovBarCombo;
class TFont;
class TForm;
class TovBarPainter;
struct TResStringRec;

// The painter of the combo's active control, else its bar manager's; null without either.
TovBarPainter* ovComboDropDownPainter(TCustomovBarCombo* ACombo);
// The size of a text in a font, measured on a screen canvas.
SIZE ovMeasureText(TFont* AFont, const std::string& AText);
// A push button on the form with a resource-string caption that ends the modal form with AResult.
TButton* ovAddDialogButton(TForm* AForm, const TResStringRec& ACaption, TModalResult AResult);
