// Where the main window's tool windows (the bookmark and region lists, the frequency analysis window)
// open: their remembered place brought onto the main window and onto the screen it is on, clear of
// another tool window that shows (see PlaceToolWindow).
#pragma once

#include "source/FormPlacement.h"

class TCustomForm;

// Gives `Window` the bounds it opens with; `Beside`, when it shows, is left uncovered where there is room.
void PlaceOnMainWindow(TCustomForm& Window, const TFormPlacement& Remembered,
                       const TCustomForm* Beside = nullptr);
