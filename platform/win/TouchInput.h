// Touch from the host's touch screen. A finger that goes down asks the window under it, with
// WM_GESTURENOTIFY, which gestures it wants (the window, or one it passes the message up to, says so with
// SetGestureConfig). Where it wants a single-finger pan, a drag past the drag distance becomes the gesture
// messages of a pan: WM_GESTURE with GID_BEGIN, GID_PAN (GF_BEGIN, the moves, the moves of inertia once
// the finger has left when the window wants inertia, GF_END) and GID_END, each record read with
// GetGestureInfo and let go with CloseGestureInfoHandle. A finger that does not pan is the mouse: a tap
// clicks, and a drag where no pan is wanted presses, moves and releases the left button.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "platform/win/Gestures.h"

#include <cstdint>

namespace olva::win {

enum class TouchAction { Down, Move, Up };

// A finger at a screen point. Only the first finger down is followed until it goes up.
void InjectTouch(TouchAction action, std::int64_t finger, int x, int y);

// The window system's gesture functions, which the presenter installs while it shows the windows.
const TGestureEntryPoints& TouchGestureEntryPoints();

// How many gesture records wait to be read and let go (a window that never passed one on keeps it).
int OpenGestureRecords();

// Back to no finger and no records (the window system's reset).
void ResetTouch();

} // namespace olva::win
