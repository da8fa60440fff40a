// What a number field says when a key it cannot take is typed into it: a tip under the field, "You can
// only type a number here.", instead of swallowing the key without a word. The tip goes at the field's
// next key, when the field loses the focus, or after a few seconds. It belongs to the field's window and
// goes with it.
#pragma once

#include "platform/vcl/ControlTypes.h"

class TEdit;
class TWinControl;

// Shows the tip under Field.
void ShowNumbersOnlyTip(TWinControl* Field);
// Hides the tip of Field's window, if one shows.
void HideNumbersOnlyTip(TWinControl* Field);
// Whether the tip of Field's window shows now.
bool NumbersOnlyTipShowing(TWinControl* Field);

// The key filter of edits that take digits only (their OnKeyPress): a printable key that is no digit is
// swallowed and the tip says why; any other key hides an earlier tip.
void DigitsOnlyKeyPress(TEdit* Edit, TKeyChar& Key);
// Gives Edit that filter as its OnKeyPress.
void TakeDigitsOnly(TEdit* Edit);
