// Input entering the window system. Real input (the SDL2 presenter) and scripted input (tests) take
// the same path: events wait in the input queue and become window messages when they are retrieved,
// with hit testing, capture, hooks, activation and double-click detection applied then.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string_view>

namespace olva::win {

enum class MouseAction { Move, LeftDown, LeftUp, RightDown, RightUp, MiddleDown, MiddleUp, Wheel };

// Screen coordinates; wheelDelta in WHEEL_DELTA units for MouseAction::Wheel.
void InjectMouse(MouseAction action, int x, int y, int wheelDelta = 0);
// A key going down (again, while held: an auto-repeat) or up.
void InjectKey(int vk, bool down);
// Text typed through an input method: one WM_CHAR per code point, to the focused window.
void InjectText(std::string_view utf8);
// The host's text of the key press injected last, which follows that key: typed as InjectText, unless
// the key types nothing (an accelerator, a command, a key a keyboard hook took).
void InjectKeyText(std::string_view utf8);
// An input method's composition takes the same queue: InjectComposition (InputComposition.h).
// While something takes letters as keys of its own (key tips), the host's input method must not take
// them first: the host then gives every key as a key and translation makes the characters. Holds nest;
// the host's text input comes back when the last one ends.
class THostTextInputHold {
public:
    THostTextInputHold();
    ~THostTextInputHold();
    THostTextInputHold(const THostTextInputHold&) = delete;
    THostTextInputHold& operator=(const THostTextInputHold&) = delete;
};
// The lock keys' toggles as the real keyboard has them (the host seeds them at start and whenever one of
// our windows gains its focus, since it tells us no key presses made while another program had the focus).
void SetLockKeyToggles(bool capsLock, bool numLock, bool scrollLock);

// The user switches to another application and back. Leaving: the active window hears WM_NCACTIVATE and
// WM_ACTIVATE (WA_INACTIVE, no window of ours), every top-level window WM_ACTIVATEAPP (FALSE, the other
// application's thread), the focus goes and a capture is let go. Returning: the window that was active
// (else the first one that can be) is activated again, WM_ACTIVATEAPP (TRUE) first. The SDL2 presenter
// does the same when every host window lost the host's focus, and when one gains it.
void ActivateOtherApplication();
void ReturnToApplication();

// Dispatches every message that is ready now (posted, input, paint and due timers) and returns how
// many were dispatched; stops at WM_QUIT, which it leaves in the queue.
int PumpMessages();

} // namespace olva::win
