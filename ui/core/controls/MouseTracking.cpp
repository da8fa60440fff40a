#include "ui/core/controls/MouseTracking.h"

#include "platform/vcl/Messages.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/WinUser.h"
#include "ui/core/controls/WindowUtils.h"

#include <memory>
#include <vector>

namespace {

bool UnitRunning = false;
std::vector<std::unique_ptr<TMouseTrackingTimer>>* TrackingList = nullptr;
// A timer whose tracking ends inside its own check is stopped and freed later, not under its own feet.
TMouseTrackingTimer* Checking = nullptr;
std::vector<std::unique_ptr<TMouseTrackingTimer>> Stopped;
// Watches the thread's messages while a timer is tracking, to wake the sleeping ones.
HHOOK WakeHook = nullptr;

LRESULT WakeOnMessage(int ACode, WPARAM AWParam, LPARAM ALParam) {
    const auto* msg = reinterpret_cast<const MSG*>(ALParam);
    if (ACode >= 0 && msg != nullptr && msg->message != WM_TIMER && msg->message != WM_PAINT &&
        TrackingList != nullptr)
        for (auto& timer : *TrackingList)
            if (timer->Asleep()) timer->Wake();
    return CallNextHookEx(WakeHook, ACode, AWParam, ALParam);
}

void WatchMessages(bool AWatch) {
    if (AWatch && WakeHook == nullptr) {
        WakeHook = SetWindowsHookEx(WH_GETMESSAGE, &WakeOnMessage, nullptr, GetCurrentThreadId());
    } else if (!AWatch && WakeHook != nullptr) {
        UnhookWindowsHookEx(WakeHook);
        WakeHook = nullptr;
    }
}

std::vector<std::unique_ptr<TMouseTrackingTimer>>& List() {
    if (TrackingList == nullptr) TrackingList = new std::vector<std::unique_ptr<TMouseTrackingTimer>>();
    return *TrackingList;
}

TMouseTrackingTimer* Find(IuiMouseTrackingCaller* ACaller) {
    if (TrackingList == nullptr) return nullptr;
    for (auto& timer : *TrackingList)
        if (timer->Caller == ACaller) return timer.get();
    return nullptr;
}

// Asks the window system for a leave notice from the window under the cursor, so that a pointer going
// off it, also to where no window of ours is, brings a message; false when it cannot promise one.
bool WakeWhenLeft(const TPoint& ACursor) {
    HWND under = WindowFromPoint(ACursor);
    if (under == nullptr) return false;
    // The window system keeps one such request: one another window made (or a non-client one) stays
    // theirs, and the tracker keeps checking instead.
    TRACKMOUSEEVENT held;
    held.dwFlags = TME_QUERY;
    if (!TrackMouseEvent(&held)) return false;
    if (held.hwndTrack != nullptr && (held.hwndTrack != under || (held.dwFlags & TME_NONCLIENT) != 0))
        return false;
    TRACKMOUSEEVENT request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = under;
    if (!TrackMouseEvent(&request)) return false;
    TRACKMOUSEEVENT query;
    query.dwFlags = TME_QUERY;
    // Where the system's pointer is not over that window yet, the leave comes at once: no sleep then.
    return TrackMouseEvent(&query) && query.hwndTrack == under && (query.dwFlags & TME_LEAVE) != 0;
}

} // namespace

TMouseTrackingTimer::TMouseTrackingTimer() : TuiTimer(nullptr) {
    SetInterval(10);
    SetOnTimer(TNotifyEvent(this, &TMouseTrackingTimer::Check));
}

void TMouseTrackingTimer::Check(TObject*) {
    if (Checking == nullptr) Stopped.clear();
    TMouseTrackingTimer* outer = Checking;
    Checking = this;
    struct Restore {
        TMouseTrackingTimer* outer;
        ~Restore() { Checking = outer; }
    } restore{outer};
    const TPoint cursor = uiGetMouseCursorPos();
    const bool hasHandle = Control != nullptr && Control->HandleAllocated();
    bool outside;
    if (hasHandle && !uiIsChildEx(Control->Handle(), uiWindowAtPoint(cursor)) &&
        GetCapture() != Control->Handle()) {
        outside = true;
    } else if (auto* area = dynamic_cast<IuiMouseTrackingAreaCaller*>(Caller)) {
        if (Control == nullptr) {
            outside = !area->PtInCaller(cursor);
        } else if (!hasHandle) {
            outside = true;
        } else {
            TPoint local = cursor;
            ScreenToClient(Control->Handle(), &local);
            outside = !area->PtInCaller(local);
        }
    } else {
        outside = !PtInRect(&Bounds, cursor);
    }
    const bool lostControl = Control != nullptr && (!hasHandle || !uiIsWindowEnabledEx(Control->Handle()));
    if (!outside && !lostControl) {
        // Inside, where the cursor was at the check before: nothing changes until a message comes.
        if (FChecked && cursor == FLastCursor && WakeWhenLeft(cursor)) {
            FAsleep = true;
            SetEnabled(false);
        }
        FChecked = true;
        FLastCursor = cursor;
        return;
    }
    IuiMouseTrackingCaller* caller = Caller;
    if (hasHandle) {
        TPoint local = cursor;
        ScreenToClient(Control->Handle(), &local);
        const TRect client = uiClientRectOf(Control->Handle());
        if (!PtInRect(&client, local) || !uiIsWindowEnabledEx(Control->Handle()))
            SendMessage(Control->Handle(), CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(Control));
    }
    caller->MouseLeave();
    uiEndMouseTracking(caller); // frees this timer
}

void TMouseTrackingTimer::Wake() {
    FAsleep = false;
    SetEnabled(true);
}

void uiBeginMouseTracking(TWinControl* AControl, const TRect& ARect, IuiMouseTrackingCaller* ACaller) {
    if (!UnitRunning || ACaller == nullptr || Find(ACaller) != nullptr) return;
    auto timer = std::make_unique<TMouseTrackingTimer>();
    timer->Control = AControl;
    timer->Caller = ACaller;
    timer->Bounds = ARect;
    if (AControl != nullptr && AControl->HandleAllocated())
        MapWindowPoints(AControl->Handle(), nullptr, reinterpret_cast<POINT*>(&timer->Bounds), 2);
    List().push_back(std::move(timer));
    WatchMessages(true);
}

void uiEndMouseTracking(IuiMouseTrackingCaller* ACaller) {
    if (TrackingList == nullptr) return;
    for (auto it = TrackingList->begin(); it != TrackingList->end(); ++it)
        if ((*it)->Caller == ACaller) {
            std::unique_ptr<TMouseTrackingTimer> timer = std::move(*it);
            TrackingList->erase(it);
            if (timer.get() == Checking) {
                timer->SetEnabled(false);
                Stopped.push_back(std::move(timer));
            }
            if (TrackingList->empty()) WatchMessages(false);
            return;
        }
}

bool IsMouseTracking(IuiMouseTrackingCaller* ACaller) {
    return UnitRunning && Find(ACaller) != nullptr;
}

int uiMouseTrackingCount() {
    return TrackingList != nullptr ? static_cast<int>(TrackingList->size()) : 0;
}

void uiMouseTrackingStart() {
    UnitRunning = true;
}

void uiMouseTrackingEnd() {
    UnitRunning = false;
    WatchMessages(false);
    delete TrackingList;
    TrackingList = nullptr;
    Stopped.clear();
}
