// The tree view combo's "Select item" dialog: a copy of the combo's tree with OK and Cancel, sizeable when
// the combo allows resizing; with OK the chosen node's text goes into the combo, and in every case the
// next drop-down takes the dialog tree's size.
#pragma once

class TCustomForm;
class TovBarTreeViewCombo;

// Shows the dialog modally; true when it ended with OK.
bool ovRunTreeViewComboDialog(TovBarTreeViewCombo* ACombo);
// Sets a form's client size, trying again a few times while it does not hold (a window manager may
// refuse or adjust it); true when it held.
bool ovFitClientSize(TCustomForm* AForm, int AWidth, int AHeight);
