// Where the class library's own dialogs come up: message boxes, message dialogs and the common dialogs
// stand centred on the window they belong to — the owner a caller names, else the window the user is
// working in — kept on that window's monitor, and centred on the screen only when there is no such
// window.
#pragma once

#include "platform/rtl/WinTypes.h"

class TCustomForm;

// The window a dialog belongs to: Owner when it is a shown window, else the active window, else the
// application's main form; null when there is none.
HWND DialogOwnerWindow(HWND Owner = nullptr);
// Places Dialog (its size settled) centred on its owner's window, inside the work area of the monitor
// the owner is on; with no owner, centred on the screen.
void CentreDialogOnOwner(TCustomForm* Dialog, HWND Owner = nullptr);
