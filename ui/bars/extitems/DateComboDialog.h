// The date combo's "Select the date" dialog: an edit, a month page and the OK, Cancel, Today and Clear
// buttons. With OK the combo takes the edited date.
#pragma once

class TovBarDateCombo;

// Shows the dialog modally; true when it ended with OK.
bool ovRunDateComboDialog(TovBarDateCombo* ACombo);
