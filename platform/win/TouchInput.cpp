/*
 * Turns the down, move and up events of one finger into either posted gesture messages or injected
 * mouse input. A single static state holds the finger being followed, and its phase decides what
 * each event does: Down asks the window and chooses a first phase, Move settles a waiting finger
 * as a pan or a mouse drag, and Up finishes the sequence and clears the finger. Each gesture
 * message carries in its lParam the key of a record in the same state. The window reads the record
 * by that key through the entry points, and it stays there until it is closed.
 */
#include "platform/win/TouchInput.h"

#include "platform/win/Input.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace olva::win {

namespace touch_input_detail {

// After the finger has left, each move of inertia is this share of the one before, until it is less than
// a pixel; at most this many moves.
constexpr int InertiaShare = 85; // per cent
constexpr int MostInertiaMoves = 40;

// Waiting is a finger on a window that wants a pan, not yet moved far enough to decide. Once
// Panning or Mouse is reached, it holds until the finger goes up.
enum class Phase { None, Waiting, Panning, Mouse };

struct TTouch {
    Phase phase = Phase::None;
    std::int64_t finger = 0;
    HWND target = nullptr;
    POINT start{};
    POINT last{};
    // The latest movement between two different positions; inertia starts from it.
    POINT lastStep{};
    bool panHorizontally = false;
    bool panVertically = false;
    bool inertia = false;
    DWORD instance = 0;
};

struct TTouchState {
    TTouch touch;
    DWORD nextInstance = 0;
    DWORD nextSequence = 0;
    // Raised before each use, so the first key is 1 and a null handle finds no record.
    std::uintptr_t nextRecord = 0;
    std::map<std::uintptr_t, GESTUREINFO> records;
    // The configurations given while the window under the finger is asked (WM_GESTURENOTIFY).
    bool collecting = false;
    std::vector<GESTURECONFIG> collected;
};

TTouchState& State() {
    static TTouchState state;
    return state;
}

POINTS ToPoints(POINT p) {
    return POINTS{static_cast<SHORT>(p.x), static_cast<SHORT>(p.y)};
}

void PostGesture(const TTouch& touch, DWORD id, DWORD flags, POINT at, ULONGLONG arguments = 0) {
    TTouchState& state = State();
    GESTUREINFO info;
    info.cbSize = sizeof(GESTUREINFO);
    info.dwFlags = flags;
    info.dwID = id;
    info.hwndTarget = touch.target;
    info.ptsLocation = ToPoints(at);
    info.dwInstanceID = touch.instance;
    info.dwSequenceID = ++state.nextSequence;
    info.ullArguments = arguments;
    const std::uintptr_t record = ++state.nextRecord;
    state.records[record] = info;
    // The message carries only the key, so the record is stored first. If posting fails, no window
    // would ever close the record, so it is dropped here.
    if (!PostMessage(touch.target, WM_GESTURE, id, static_cast<LPARAM>(record))) state.records.erase(record);
}

// What the window under the finger wants of a pan, asked as the system asks it.
void AskForGestures(TTouch& touch) {
    TTouchState& state = State();
    state.collected.clear();
    state.collecting = true;
    GESTURENOTIFYSTRUCT notify;
    notify.hwndTarget = touch.target;
    notify.ptsLocation = ToPoints(touch.start);
    notify.dwInstanceID = touch.instance;
    // Sent, not posted: the window's calls to SetConfig happen inside this call, while collecting
    // is on.
    SendMessage(touch.target, WM_GESTURENOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    state.collecting = false;
    // Of several pan configurations the last one wins. With no usable answer both directions stay
    // false, and the finger becomes the mouse.
    for (const GESTURECONFIG& config : state.collected) {
        if (config.dwID != GID_PAN || (config.dwWant & GC_PAN) == 0) continue;
        touch.panVertically = (config.dwWant & GC_PAN_WITH_SINGLE_FINGER_VERTICALLY) != 0;
        touch.panHorizontally = (config.dwWant & GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY) != 0;
        touch.inertia = (config.dwWant & GC_PAN_WITH_INERTIA) != 0;
    }
}

// The limit itself counts: with a metric of 4, both 4 and -4 are beyond and 3 is not. The minimum
// of 1 keeps a finger that has not moved from counting as a drag.
bool Beyond(int distance, int metric) {
    return std::abs(distance) >= std::max(1, GetSystemMetrics(metric));
}

// The press goes to where the finger first touched, not where it is now, so a drag takes hold of
// what was under it at the start.
void BecomeMouse(TTouch& touch, POINT now) {
    touch.phase = Phase::Mouse;
    InjectMouse(MouseAction::Move, touch.start.x, touch.start.y);
    InjectMouse(MouseAction::LeftDown, touch.start.x, touch.start.y);
    if (now.x != touch.start.x || now.y != touch.start.y) InjectMouse(MouseAction::Move, now.x, now.y);
}

void Down(std::int64_t finger, POINT at) {
    TTouchState& state = State();
    if (state.touch.phase != Phase::None) return;
    TTouch touch;
    touch.finger = finger;
    touch.start = at;
    touch.last = at;
    touch.target = WindowFromPoint(at);
    touch.instance = ++state.nextInstance;
    // With no window there, the stored phase stays None and the rest of this finger's events are
    // ignored.
    if (touch.target == nullptr) return;
    AskForGestures(touch);
    if (touch.panHorizontally || touch.panVertically) {
        touch.phase = Phase::Waiting;
        state.touch = touch;
        return;
    }
    // Stored first, so that BecomeMouse sets the phase on the kept touch and not on the local
    // copy.
    state.touch = touch;
    BecomeMouse(state.touch, at);
}

void Move(std::int64_t finger, POINT at) {
    TTouch& touch = State().touch;
    if (touch.phase == Phase::None || touch.finger != finger) return;
    switch (touch.phase) {
    case Phase::Waiting: {
        const int dx = at.x - touch.start.x, dy = at.y - touch.start.y;
        // The wanted direction is tested first: with limits of 4 and a vertical pan only, a move
        // of (10, 4) pans, while (10, 3) becomes a mouse drag.
        const bool alongPan = (touch.panHorizontally && Beyond(dx, SM_CXDRAG)) ||
                              (touch.panVertically && Beyond(dy, SM_CYDRAG));
        if (alongPan) {
            touch.phase = Phase::Panning;
            PostGesture(touch, GID_BEGIN, GF_BEGIN, touch.start);
            PostGesture(touch, GID_PAN, GF_BEGIN, touch.start);
            // The first move covers the whole way from the start, so the distance spent waiting is
            // not lost to the pan.
            PostGesture(touch, GID_PAN, 0, at);
            touch.lastStep = POINT{at.x - touch.start.x, at.y - touch.start.y};
            touch.last = at;
        } else if (Beyond(dx, SM_CXDRAG) || Beyond(dy, SM_CYDRAG)) {
            // A drag the window does not pan that way: the finger is the mouse.
            BecomeMouse(touch, at);
        }
        break;
    }
    case Phase::Panning:
        // A repeated position must not set lastStep to zero, or the inertia would be lost.
        if (at.x == touch.last.x && at.y == touch.last.y) break;
        PostGesture(touch, GID_PAN, 0, at);
        touch.lastStep = POINT{at.x - touch.last.x, at.y - touch.last.y};
        touch.last = at;
        break;
    case Phase::Mouse:
        InjectMouse(MouseAction::Move, at.x, at.y);
        break;
    case Phase::None:
        break;
    }
}

void Up(std::int64_t finger, POINT at) {
    TTouch& touch = State().touch;
    if (touch.phase == Phase::None || touch.finger != finger) return;
    switch (touch.phase) {
    case Phase::Waiting:
        // A tap: a click where the finger was.
        InjectMouse(MouseAction::Move, touch.start.x, touch.start.y);
        InjectMouse(MouseAction::LeftDown, touch.start.x, touch.start.y);
        InjectMouse(MouseAction::LeftUp, touch.start.x, touch.start.y);
        break;
    case Phase::Mouse:
        InjectMouse(MouseAction::Move, at.x, at.y);
        InjectMouse(MouseAction::LeftUp, at.x, at.y);
        break;
    case Phase::Panning: {
        if (at.x != touch.last.x || at.y != touch.last.y) {
            PostGesture(touch, GID_PAN, 0, at);
            touch.lastStep = POINT{at.x - touch.last.x, at.y - touch.last.y};
            touch.last = at;
        }
        POINT end = touch.last;
        if (touch.inertia) {
            // The content goes on the way the finger last moved, slowing down.
            POINT step = touch.lastStep;
            for (int i = 0; i < MostInertiaMoves; ++i) {
                // Division drops the fraction, towards zero in both directions. A last step of 10
                // gives 8, 6, 5, 4, 3, 2, 1 and then stops, 29 pixels further on. These moves are
                // all posted at once, without a timer.
                step = POINT{step.x * InertiaShare / 100, step.y * InertiaShare / 100};
                if (step.x == 0 && step.y == 0) break;
                end = POINT{end.x + step.x, end.y + step.y};
                PostGesture(touch, GID_PAN, GF_INERTIA, end);
            }
        }
        // Ends where the inertia stopped, so the content does not jump back to the finger's last
        // place.
        PostGesture(touch, GID_PAN, GF_END, end);
        PostGesture(touch, GID_END, GF_END, end);
        break;
    }
    case Phase::None:
        break;
    }
    // Lets the next finger in. The records stay, as their messages may still be unread.
    touch = TTouch{};
}

// Copies the record without removing it, so it can be read again until it is closed.
BOOL GetInfo(HGESTUREINFO handle, GESTUREINFO* result) {
    auto& records = State().records;
    const auto it = records.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == records.end() || result == nullptr) return FALSE;
    *result = it->second;
    return TRUE;
}

// A second close of the same handle finds nothing and answers FALSE.
BOOL CloseInfo(HGESTUREINFO handle) {
    return State().records.erase(reinterpret_cast<std::uintptr_t>(handle)) > 0 ? TRUE : FALSE;
}

BOOL SetConfig(HWND, DWORD, UINT count, GESTURECONFIG* configs, UINT) {
    TTouchState& state = State();
    if (configs == nullptr) return FALSE;
    // Only what the window under a finger answers counts; a configuration at any other time keeps
    // nothing (the next finger asks again).
    if (state.collecting) state.collected.insert(state.collected.end(), configs, configs + count);
    return TRUE;
}

// Logical and physical points are treated as the same, so the point is left as it is.
BOOL SamePoint(HWND, POINT*) {
    return TRUE;
}

BOOL Aware() {
    return TRUE;
}

} // namespace touch_input_detail

void InjectTouch(TouchAction action, std::int64_t finger, int x, int y) {
    using namespace touch_input_detail;
    const POINT at{x, y};
    switch (action) {
    case TouchAction::Down:
        Down(finger, at);
        break;
    case TouchAction::Move:
        Move(finger, at);
        break;
    case TouchAction::Up:
        Up(finger, at);
        break;
    }
}

const TGestureEntryPoints& TouchGestureEntryPoints() {
    using namespace touch_input_detail;
    static const TGestureEntryPoints entries = [] {
        TGestureEntryPoints e;
        e.GetGestureInfo = &GetInfo;
        e.CloseGestureInfoHandle = &CloseInfo;
        e.SetGestureConfig = &SetConfig;
        e.LogicalToPhysicalPoint = &SamePoint;
        e.PhysicalToLogicalPoint = &SamePoint;
        e.IsProcessDPIAware = &Aware;
        return e;
    }();
    return entries;
}

int OpenGestureRecords() {
    return static_cast<int>(touch_input_detail::State().records.size());
}

// Record keys start again at 1, so a handle from before the reset must not be used after it.
void ResetTouch() {
    touch_input_detail::State() = touch_input_detail::TTouchState{};
}

} // namespace olva::win
