// The dialogs' picture sliders as a screen reader reads them: sliders named by their label, with their
// value, range and step, set as the keys set them.
#pragma once

// Gives the sliders their elements (once).
void RegisterImageSliderElements();
