// Tells windowless hot spots (bar items, scroll-bar parts, painted buttons) when the mouse has left
// them. Each tracked caller gets a 10 ms timer that polls the cursor and fires once on leaving. While
// the cursor stands still the timer pauses until some other message (movement, a key, a window
// change) arrives, so an idle mouse over a bar uses no CPU.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "ui/core/base/Timers.h"

class TWinControl;

class IuiMouseTrackingCaller {
public:
    virtual ~IuiMouseTrackingCaller() = default;
    virtual void MouseLeave() = 0;
};

// A caller that decides itself whether a point is inside it (client coordinates of the tracked
// control, or screen coordinates without one).
class IuiMouseTrackingAreaCaller : public IuiMouseTrackingCaller {
public:
    virtual bool PtInCaller(const TPoint& P) = 0;
};

class TMouseTrackingTimer : public TuiTimer {
public:
    TMouseTrackingTimer();
    TRect Bounds{};
    IuiMouseTrackingCaller* Caller = nullptr;
    TWinControl* Control = nullptr;

    // Whether the timer sleeps until the next message.
    bool Asleep() const { return FAsleep; }
    // Takes up the checks again after a sleep.
    void Wake();

private:
    void Check(TObject* Sender);
    TPoint FLastCursor{-1, -1};
    bool FChecked = false;
    bool FAsleep = false;
};

// Starts tracking ARect (client coordinates of AControl, screen coordinates without one); nothing when
// the caller is tracked already or the unit has ended.
void uiBeginMouseTracking(TWinControl* AControl, const TRect& ARect, IuiMouseTrackingCaller* ACaller);
void uiEndMouseTracking(IuiMouseTrackingCaller* ACaller);
bool IsMouseTracking(IuiMouseTrackingCaller* ACaller);
int uiMouseTrackingCount();

void uiMouseTrackingStart();
// Timers still running are freed without a word: their callers are going away with the program.
void uiMouseTrackingEnd();
