// An effect dialog's sliders as a screen reader reads them: each named by its parameter's caption (the
// label whose key reaches the field beside the slider), not by the range's end drawn nearest to it.
#pragma once

// Gives the effect dialogs' sliders their elements (once; after the picture sliders' own).
void RegisterEffectSliderElements();
