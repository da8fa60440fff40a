// Where the main window's tool windows (the bookmark and region lists, the frequency analysis window)
// open: their remembered place brought onto the main window and onto the screen it is on, clear of
// another tool window that shows (see PlaceToolWindow); and where they go when the main window moves or
// changes its size (see FollowMainWindow).
#pragma once

#include "source/FormPlacement.h"

class TCustomForm;

// Gives `Window` the bounds it opens with; `Beside`, when it shows, is left uncovered where there is room.
void PlaceOnMainWindow(TCustomForm& Window, const TFormPlacement& Remembered,
                       const TCustomForm* Beside = nullptr,
                       TToolWindowNook Nook = TToolWindowNook::NearestBelowCaption);

// Gives `Window`, which shows, the bounds that follow the main window's change from `Before` to its
// bounds now.
void FollowMainWindow(TCustomForm& Window, const TRect& Before,
                      TToolWindowNook Nook = TToolWindowNook::NearestBelowCaption);
