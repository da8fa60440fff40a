// A plugin dialog's sliders as a screen reader reads them: each named by its control's label (the name
// and unit of the plugin's port), as the program's own effect dialogs name theirs.
#pragma once

// Gives the plugin dialogs' sliders their elements (once; after the picture sliders' own).
void RegisterPluginSliderElements();
