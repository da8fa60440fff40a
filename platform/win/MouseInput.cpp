// Mouse input: hit testing down the window tree, capture, click activation, cursors set through
// WM_SETCURSOR, double clicks, and leave/hover tracking.
#include "platform/gdi/Surface.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace olva::win {

// Pairs a press with the one RememberClick stored. The raw message must match, so a left press
// followed by a right one, or a client press followed by a caption one, makes no pair. The
// unsigned time difference stays right when the tick counter wraps. The metrics give the full
// width and height of the allowed box, so half applies to each side: with a metric of 4, a second
// press up to 2 pixels away still counts.
bool IsSecondClick(HWND hwnd, UINT down, POINT pt, DWORD time) {
    const auto& last = Sys().LastClick;
    return last.message == down && last.hwnd == hwnd && time - last.time <= GetDoubleClickTime() &&
           std::abs(pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

void RememberClick(HWND hwnd, UINT down, POINT pt, DWORD time) {
    auto& last = Sys().LastClick;
    last.message = down;
    last.hwnd = hwnd;
    last.time = time;
    last.pt = pt;
}

namespace mouse_detail {

// The region is kept relative to the window's top left corner, hence the subtraction. The
// rectangle test comes first, so a region reaching past the window adds nothing to its shape.
bool InWindowShape(const Window* w, POINT screen) {
    RECT r = WindowRectOnScreen(w);
    if (!PtInRect(&r, screen)) return false;
    if (w->windowRegion) return w->windowRegion->Contains(screen.x - r.left, screen.y - r.top);
    return true;
}

// Layered windows let the mouse through where they show nothing: fully transparent pixels of a
// per-pixel-alpha picture, and pixels of the colour key.
bool LayeredPixelIsHole(const Window* w, POINT screen) {
    // Without a surface there are no pixels to judge by, so the window counts as solid.
    if (!(w->exStyle & WS_EX_LAYERED) || !w->surface) return false;
    POINT o = WindowOriginOnScreen(w);
    std::uint32_t pixel = w->surface->Pixel(screen.x - o.x, screen.y - o.y);
    if (w->layeredContentSet && w->layeredPerPixelAlpha && (pixel >> 24) == 0) return true;
    // The key is brought into the surface's pixel layout and compared without the top byte, which
    // holds alpha and takes no part in the colour.
    if ((w->layeredFlags & LWA_COLORKEY) && (pixel & 0xFFFFFF) == (ColorRefToPixel(w->layeredKey) & 0xFFFFFF))
        return true;
    return false;
}

// The deepest window under the point inside w (w included), asking WM_NCHITTEST on the way back up.
Window* HitTestWindow(Window* w, POINT screen, LRESULT& hit) {
    if (w->style & WS_DISABLED) {
        // Returning null lets the caller go on to siblings further down the list, and then to the
        // parent itself.
        if (w->style & WS_CHILD) return nullptr; // a disabled child belongs to its parent
        // A disabled top-level window answers for its whole area, and neither it nor its children
        // are sent WM_NCHITTEST. HTERROR later makes PrepareMouse build a non-client message for
        // it.
        hit = HTERROR;
        return w;
    }
    if (!(w->style & WS_MINIMIZE)) {
        RECT client = ClientRectOnScreen(w);
        if (PtInRect(&client, screen)) {
            // Handles are copied because WM_NCHITTEST runs window procedures, which may destroy or
            // reorder children during the loop. Each handle is looked up again before use.
            std::vector<HWND> children;
            for (Window* c : w->children)
                children.push_back(c->handle);
            for (HWND h : children) {
                Window* c = Sys().Find(h);
                if (!c || !(c->style & WS_VISIBLE) || !InWindowShape(c, screen)) continue;
                // The first child to accept the point wins, so the order of the children list
                // decides between overlapping siblings.
                if (Window* found = HitTestWindow(c, screen, hit)) return found;
            }
        }
    }
    HWND handle = w->handle;
    // Going through SHORT keeps the sign of coordinates left of or above the origin: -5 is packed
    // as 0xFFFB and reads back as -5 when the receiver sign-extends it.
    hit = SendMessage(handle, WM_NCHITTEST, 0, MAKELPARAM(WORD(SHORT(screen.x)), WORD(SHORT(screen.y))));
    // The handler may have destroyed the window, so the handle is checked before w is handed back.
    // HTTRANSPARENT passes the point on to whatever lies behind, within the same search.
    if (!Sys().Find(handle) || hit == HTTRANSPARENT) return nullptr;
    return w;
}

// Runs the search over the desktop's children, again by handle because HitTestWindow sends
// messages. Visibility, shape, click-through and layered holes are settled here for top-level
// windows; HitTestWindow checks visibility and shape for the children it descends into.
Window* HitTestScreen(POINT screen, LRESULT& hit) {
    std::vector<HWND> tops;
    for (Window* c : Sys().Desktop()->children)
        tops.push_back(c->handle);
    for (HWND h : tops) {
        Window* top = Sys().Find(h);
        if (!top || !(top->style & WS_VISIBLE) || !InWindowShape(top, screen)) continue;
        if (top->exStyle & WS_EX_LAYERED && (top->exStyle & WS_EX_TRANSPARENT)) continue; // click-through
        if (LayeredPixelIsHole(top, screen)) continue;
        if (Window* found = HitTestWindow(top, screen, hit)) return found;
    }
    // A window that declined the point may have left its own answer, such as HTTRANSPARENT, in
    // hit, so it is overwritten.
    hit = HTNOWHERE;
    return nullptr;
}

// Bit 0x80 of a key state byte means held down; the toggle bit 0x01 is ignored. QueueMouse passes
// the state at the time of input, CheckHover the state as of the messages already taken.
WPARAM MouseKeys(const BYTE* state) {
    WPARAM keys = 0;
    if (state[VK_LBUTTON] & 0x80) keys |= MK_LBUTTON;
    if (state[VK_RBUTTON] & 0x80) keys |= MK_RBUTTON;
    if (state[VK_MBUTTON] & 0x80) keys |= MK_MBUTTON;
    if (state[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
    if (state[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
    return keys;
}

// Indexed by RawInput::button, where 0 is left, 1 right and 2 middle. ButtonDown must keep the
// same order.
constexpr int ButtonVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
UINT DoubleClickTime = 500;
// Empty means the pointer may go anywhere; Clipped then returns its point unchanged.
std::optional<RECT> CursorClip;

// Right and bottom are exclusive, so with a clip from 0 to 100 an x of 150 becomes 99. The inner
// max keeps the upper bound from falling below the lower one for an empty rectangle, which
// std::clamp does not allow.
POINT Clipped(POINT p) {
    if (!CursorClip) return p;
    const RECT& r = *CursorClip;
    p.x = std::clamp<LONG>(p.x, r.left, std::max<LONG>(r.left, r.right - 1));
    p.y = std::clamp<LONG>(p.y, r.top, std::max<LONG>(r.top, r.bottom - 1));
    return p;
}
constexpr UINT ButtonDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};

// Double clicks count as presses too, since ApplyDoubleClick may already have changed the message
// by the time DeliverMouse asks.
bool IsButtonDown(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_NCLBUTTONDOWN ||
           m == WM_NCRBUTTONDOWN || m == WM_NCMBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK ||
           m == WM_MBUTTONDBLCLK || m == WM_NCLBUTTONDBLCLK || m == WM_NCRBUTTONDBLCLK ||
           m == WM_NCMBUTTONDBLCLK;
}

// The non-client mouse messages have numbers below WM_MOUSEFIRST, so one range check tells the two
// families apart.
bool IsClientMouse(UINT m) {
    return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}

// A second press close enough in time and place becomes a double click; a third starts over.
void ApplyDoubleClick(MSG& msg, Window* w, bool commit) {
    WindowSystem& sys = Sys();
    const bool nonClient = !IsClientMouse(msg.message);
    const UINT down = msg.message;
    if (down != WM_LBUTTONDOWN && down != WM_RBUTTONDOWN && down != WM_MBUTTONDOWN &&
        down != WM_NCLBUTTONDOWN && down != WM_NCRBUTTONDOWN && down != WM_NCMBUTTONDOWN)
        return;
    // In the client area the window class has to ask for double clicks with CS_DBLCLKS; on the
    // frame and caption they come regardless.
    const bool eligible = nonClient || (w->cls->style & CS_DBLCLKS);
    const bool isDouble = eligible && IsSecondClick(msg.hwnd, down, msg.pt, msg.time);
    if (isDouble) msg.message = down + 2; // ...BUTTONDOWN + 2 == ...BUTTONDBLCLK
    // A peek leaves LastClick alone, so merely looking at a press does not make it the first of a
    // pair.
    if (!commit) return;
    if (isDouble)
        sys.LastClick = {};
    else
        RememberClick(msg.hwnd, down, msg.pt, msg.time);
}

// Posts the message and leaves the tracking record as it is; UpdateTracking clears it afterwards.
void PostLeave(const MouseTracking& t) {
    const bool nc = (t.flags & TME_NONCLIENT) != 0;
    PostMessage(t.hwnd, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

// After the mouse moved to (target, client-ness), a tracked window it left hears of it.
void UpdateTracking(HWND target, bool overClient) {
    MouseTracking& t = Sys().Tracking;
    if (!t.hwnd || !(t.flags & TME_LEAVE)) return;
    const bool wantClient = !(t.flags & TME_NONCLIENT);
    // Moving between the client area and the frame of the same window counts as leaving, because a
    // request covers one of the two.
    if (target != t.hwnd || overClient != wantClient) {
        PostLeave(t);
        // A request is good for one leave. Clearing the record also drops a pending hover, and the
        // window has to call TrackMouseEvent again to hear more.
        t = MouseTracking{};
    }
}

void RestartHover(POINT pt) {
    MouseTracking& t = Sys().Tracking;
    if (!t.hwnd || !(t.flags & TME_HOVER)) return;
    UINT width = 4, height = 4;
    // The pointer may wander 2 pixels each way from where the hover began. From an origin of x =
    // 100, 102 lets the clock run on, while 103 restarts it with 103 as the new origin.
    if (std::abs(pt.x - t.hoverOrigin.x) > int(width / 2) ||
        std::abs(pt.y - t.hoverOrigin.y) > int(height / 2)) {
        t.hoverOrigin = pt;
        t.hoverStart = NowMs();
        t.hoverFired = false;
    }
}

} // namespace mouse_detail

// Picks the target window and builds the message for one queued input, leaving activation, key
// state and tracking to DeliverMouse. Setting prepared also stops QueueMouse from replacing this
// entry with a newer move.
void PrepareMouse(RawInput& raw) {
    using namespace mouse_detail;
    WindowSystem& sys = Sys();
    raw.prepared = true;
    MSG& msg = raw.msg;
    msg = MSG{};
    msg.pt = raw.pt;
    msg.time = raw.time;
    // These are the keys held when the input was queued, so a message handled late still reports
    // the buttons as they were at that moment.
    const WPARAM keys = raw.keyData;
    const LPARAM screenLp = MAKELPARAM(WORD(SHORT(raw.pt.x)), WORD(SHORT(raw.pt.y)));
    if (raw.kind == RawInput::MouseWheel) {
        // The wheel goes to the window with the keyboard, as on the desktop of this generation.
        HWND target = sys.Focus ? sys.Focus : sys.Active;
        // The window under the pointer gets the wheel when there is neither a focus nor an active
        // window.
        if (!target) {
            LRESULT hit;
            Window* w = HitTestScreen(raw.pt, hit);
            target = w ? w->handle : nullptr;
        }
        if (!target) {
            raw.discard = true;
            return;
        }
        msg.hwnd = target;
        msg.message = WM_MOUSEWHEEL;
        // The signed delta goes into the high word: -120 becomes 0xFF88 there, with the held keys
        // in the low word.
        msg.wParam = MAKEWPARAM(WORD(keys), WORD(SHORT(raw.wheelDelta)));
        msg.lParam = screenLp;
        raw.hit = HTCLIENT;
        return;
    }
    Window* target = nullptr;
    LRESULT hit = HTCLIENT;
    // Under capture no hit test is made and hit stays HTCLIENT, so the owner gets client messages
    // even with the pointer far outside it, where client coordinates can be negative. A capture
    // handle whose window is gone falls through to the normal search.
    if (Window* cap = sys.Find(sys.Capture)) {
        target = cap;
    } else {
        target = HitTestScreen(raw.pt, hit);
    }
    if (!target) {
        raw.discard = true;
        return;
    }
    raw.hit = hit;
    msg.hwnd = target->handle;
    UINT clientMsg = WM_MOUSEMOVE;
    if (raw.kind == RawInput::MouseDown) clientMsg = ButtonDown[raw.button];
    // Each button's up message is numbered one above its down message.
    if (raw.kind == RawInput::MouseUp) clientMsg = ButtonDown[raw.button] + 1;
    if (hit == HTCLIENT) {
        POINT p = raw.pt;
        ScreenToClient(target->handle, &p);
        msg.message = clientMsg;
        msg.wParam = keys;
        msg.lParam = MAKELPARAM(WORD(SHORT(p.x)), WORD(SHORT(p.y)));
    } else {
        // Client and non-client messages run in parallel, a fixed distance apart: WM_LBUTTONDOWN
        // 0x201 less 0x160 gives WM_NCLBUTTONDOWN 0xA1. These carry the hit code instead of the
        // keys, and screen coordinates instead of client ones.
        msg.message = clientMsg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
        msg.wParam = WPARAM(hit);
        msg.lParam = screenLp;
    }
}

// Returns whether the caller gets the message in raw.msg. With remove false this is a peek that
// ends after the hooks, before key state, tracking, activation or the cursor are touched. With
// remove true the steps below happen in order, and false means the input was used up here.
bool DeliverMouse(RawInput& raw, bool remove) {
    using namespace mouse_detail;
    WindowSystem& sys = Sys();
    if (raw.discard) {
        if (remove) {
            // Over no window at all, a null target matches no tracked window, so one that asked
            // for a leave gets it now.
            UpdateTracking(nullptr, false);
            sys.LastMouseWindow = nullptr;
        }
        return false;
    }
    MSG& msg = raw.msg;
    // Keeps the window object alive through the hooks and messages below, any of which may destroy
    // the window. That is why w->dead is checked again after such calls.
    auto w = sys.Hold(msg.hwnd);
    if (!w) return false;
    // Runs before the hooks so that they see the double click message too.
    ApplyDoubleClick(msg, w.get(), remove);
    if (HasHooks(WH_MOUSE)) {
        MOUSEHOOKSTRUCTEX mh;
        mh.pt = msg.pt;
        mh.hwnd = msg.hwnd;
        mh.wHitTestCode = UINT(raw.hit);
        if (msg.message == WM_MOUSEWHEEL) mh.mouseData = DWORD(HIWORD(msg.wParam)) << 16;
        LRESULT eaten =
            RunHooks(WH_MOUSE, remove ? HC_ACTION : HC_NOREMOVE, msg.message, reinterpret_cast<LPARAM>(&mh));
        // A hook can swallow a message that is being removed, but its answer to a peek is ignored.
        // A swallowed press or release returns before KeyState changes.
        if (remove && eaten) {
            if (IsButtonDown(msg.message) && HasHooks(WH_CBT))
                RunHooks(WH_CBT, HCBT_CLICKSKIPPED, msg.message, reinterpret_cast<LPARAM>(&mh));
            return false;
        }
        if (w->dead) return false;
    }
    if (!remove) return true;
    if (raw.kind == RawInput::MouseDown || raw.kind == RawInput::MouseUp) {
        // KeyState follows the messages as they are taken, whereas QueueMouse changes
        // AsyncKeyState as soon as input arrives. A press flips the toggle bit and sets the down
        // bit: from 0x00 it gives 0x81, the release leaves 0x01, and the next press gives 0x80.
        BYTE& s = sys.KeyState[ButtonVk[raw.button]];
        if (raw.kind == RawInput::MouseDown)
            s = BYTE((s & 0x01) ^ 0x01) | 0x80;
        else
            s &= 0x01;
    }
    // The wheel follows the keyboard focus and says nothing about where the pointer is, so it must
    // not disturb tracking, activation or the cursor.
    if (msg.message == WM_MOUSEWHEEL) return true;
    const bool overClient = IsClientMouse(msg.message);
    // Leaving is settled before RestartHover, so a window whose leave was just posted does not
    // have its hover clock restarted.
    UpdateTracking(msg.hwnd, overClient);
    RestartHover(msg.pt);
    sys.LastMouseWindow = msg.hwnd;
    sys.LastMouseHit = raw.hit;

    Window* top = TopLevelOf(w.get());
    bool disabled = false;
    // A window counts as disabled when it or an ancestor below the desktop is. The capture path
    // skips the hit test, so the check there rests on this loop.
    for (Window* p = w.get(); p && p != sys.Desktop(); p = p->parent)
        if (p->style & WS_DISABLED) disabled = true;
    if (disabled) {
        // Disabled windows get no input; a click lets the window say so (a modal owner beeps), and a click
        // on a window that waits behind a modal one brings that one forward, as the user looks for it.
        if (IsButtonDown(msg.message)) {
            // Both values are read before WM_SETCURSOR is sent, because its handler may destroy
            // the top-level window or change its style.
            const HWND topHandle = top->handle;
            const bool waiting = (top->style & WS_DISABLED) != 0;
            SendMessage(msg.hwnd, WM_SETCURSOR, WPARAM(msg.hwnd),
                        MAKELPARAM(WORD(SHORT(HTERROR)), WORD(msg.message)));
            if (Window* still = sys.Find(topHandle); still && waiting) BringHoldingWindowForward(still);
        }
        return false;
    }
    // While the mouse is captured, a press activates nothing and no WM_SETCURSOR is sent.
    if (sys.Capture) return true;
    bool eat = false;
    // A press in the window that is already active, while the application is active, skips the
    // question.
    if (IsButtonDown(msg.message) && (sys.Active != top->handle || !sys.AppActive)) {
        LRESULT how = SendMessage(msg.hwnd, WM_MOUSEACTIVATE, WPARAM(top->handle),
                                  MAKELPARAM(WORD(SHORT(raw.hit)), WORD(msg.message)));
        if (w->dead) return false;
        // An answer of 0 is taken as MA_ACTIVATE. WS_EX_NOACTIVATE blocks the activation but not
        // the eating of the click, which depends on the answer alone.
        if ((how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT || how == 0) &&
            !(top->exStyle & WS_EX_NOACTIVATE))
            ActivateWindow(top, WA_CLICKACTIVE);
        eat = how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT;
        if (w->dead) return false;
    }
    SendMessage(msg.hwnd, WM_SETCURSOR, WPARAM(msg.hwnd),
                MAKELPARAM(WORD(SHORT(raw.hit)), WORD(msg.message)));
    // The cursor is updated even for an eaten click; the message itself is then withheld.
    return !eat && !w->dead;
}

// Gives the time at which CheckHover would fire, for a caller that must decide how long to wait.
// When it returns false, due is left unset.
bool NextHoverDue(std::uint64_t& due) {
    const MouseTracking& t = Sys().Tracking;
    if (!t.hwnd || !(t.flags & TME_HOVER) || t.hoverFired) return false;
    due = t.hoverStart + t.hoverTime;
    return true;
}

// Posts the hover once the pointer has rested for hoverTime. RestartHover moves hoverStart on each
// larger movement, so the time is counted from the last of those.
void CheckHover() {
    WindowSystem& sys = Sys();
    MouseTracking& t = sys.Tracking;
    if (!t.hwnd || !(t.flags & TME_HOVER) || t.hoverFired) return;
    if (NowMs() - t.hoverStart < t.hoverTime) return;
    t.hoverFired = true;
    // A hover request is used up by one message, while a leave request on the same record stays in
    // force.
    t.flags &= ~TME_HOVER;
    if (t.flags & TME_NONCLIENT) {
        PostMessage(t.hwnd, WM_NCMOUSEHOVER, WPARAM(sys.LastMouseHit),
                    MAKELPARAM(WORD(SHORT(sys.CursorPos.x)), WORD(SHORT(sys.CursorPos.y))));
    } else {
        POINT p = sys.CursorPos;
        ScreenToClient(t.hwnd, &p);
        PostMessage(t.hwnd, WM_MOUSEHOVER, mouse_detail::MouseKeys(sys.KeyState),
                    MAKELPARAM(WORD(SHORT(p.x)), WORD(SHORT(p.y))));
    }
    // With no leave request left there is nothing to watch for, so the record is freed.
    if (!(t.flags & TME_LEAVE)) t = MouseTracking{};
}

void QueueMouse(int actionCode, int x, int y, int wheelDelta) {
    WindowSystem& sys = Sys();
    const auto action = MouseAction(actionCode);
    RawInput raw;
    // Clipping comes first, so the stored cursor position and the queued message agree and both
    // respect ClipCursor.
    raw.pt = mouse_detail::Clipped(POINT{x, y});
    raw.time = TickNow();
    switch (action) {
    case MouseAction::Move:
        raw.kind = RawInput::MouseMove;
        break;
    case MouseAction::LeftDown:
        raw.kind = RawInput::MouseDown, raw.button = 0;
        break;
    case MouseAction::LeftUp:
        raw.kind = RawInput::MouseUp, raw.button = 0;
        break;
    case MouseAction::RightDown:
        raw.kind = RawInput::MouseDown, raw.button = 1;
        break;
    case MouseAction::RightUp:
        raw.kind = RawInput::MouseUp, raw.button = 1;
        break;
    case MouseAction::MiddleDown:
        raw.kind = RawInput::MouseDown, raw.button = 2;
        break;
    case MouseAction::MiddleUp:
        raw.kind = RawInput::MouseUp, raw.button = 2;
        break;
    case MouseAction::Wheel:
        raw.kind = RawInput::MouseWheel, raw.wheelDelta = wheelDelta;
        break;
    }
    // The key state changes before keyData is taken from it, so a left press reports MK_LBUTTON as
    // held and its release does not.
    if (raw.kind == RawInput::MouseDown) sys.AsyncKeyState[mouse_detail::ButtonVk[raw.button]] |= 0x80;
    if (raw.kind == RawInput::MouseUp) sys.AsyncKeyState[mouse_detail::ButtonVk[raw.button]] &= 0x7F;
    raw.keyData = DWORD(mouse_detail::MouseKeys(sys.AsyncKeyState));
    sys.CursorPos = raw.pt;
    raw.sequence = sys.NextInputSequence++;
    // Moves coalesce: a move waiting at the end of the queue is replaced by the newer one.
    if (raw.kind == RawInput::MouseMove && !sys.Input.empty() &&
        sys.Input.back().kind == RawInput::MouseMove && !sys.Input.back().prepared) {
        // Comparing with the last entry alone keeps moves in order around presses and releases. A
        // prepared move stays, because its target and message were already worked out from its own
        // position.
        sys.Input.back() = raw;
        return;
    }
    sys.Input.push_back(raw);
}

} // namespace olva::win

using namespace olva::win;

void olva::win::InjectMouse(MouseAction action, int x, int y, int wheelDelta) {
    QueueMouse(int(action), x, y, wheelDelta);
}

// Returns the previous owner. An invalid handle changes nothing and gives null, so giving up the
// capture is left to ReleaseCapture.
HWND SetCapture(HWND hwnd) {
    WindowSystem& sys = Sys();
    HWND old = sys.Capture;
    if (!IsWindow(hwnd)) return nullptr;
    if (old == hwnd) return old;
    // The new owner is stored before the old one is told, so a WM_CAPTURECHANGED handler calling
    // GetCapture sees the new state.
    sys.Capture = hwnd;
    if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    WindowSystem& sys = Sys();
    HWND old = sys.Capture;
    // Cleared before the message goes out; a handler that calls ReleaseCapture again finds no
    // owner, and no second message is sent.
    sys.Capture = nullptr;
    if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return Sys().Capture;
}

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = Sys().CursorPos;
    return TRUE;
}

// CursorPos changes at once, clipped if need be, while the windows learn of the move when the
// queue is read.
BOOL SetCursorPos(int x, int y) {
    // Moving the pointer is input like any other: the windows under it hear of it.
    QueueMouse(int(MouseAction::Move), x, y, 0);
    return TRUE;
}

// Uses the full hit test, so it sends WM_NCHITTEST to candidate windows and a disabled child
// yields its parent.
HWND WindowFromPoint(POINT pt) {
    LRESULT hit;
    Window* w = mouse_detail::HitTestScreen(pt, hit);
    return w ? w->handle : nullptr;
}

// Looks one level down by geometry alone, sending no messages. The first child in list order that
// passes the flags and contains the point is returned, the parent itself when none does, and null
// when the point is outside the parent's client area.
HWND ChildWindowFromPointEx(HWND parentHandle, POINT pt, UINT flags) {
    Window* parent = Sys().Find(parentHandle);
    if (!parent) return nullptr;
    RECT client{0, 0, parent->client.right - parent->client.left, parent->client.bottom - parent->client.top};
    if (parent != Sys().Desktop() && !PtInRect(&client, pt)) return nullptr;
    POINT screen = pt;
    ClientToScreen(parentHandle, &screen);
    for (Window* c : parent->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
        if (mouse_detail::InWindowShape(c, screen)) return c->handle;
    }
    return parentHandle;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    return ChildWindowFromPointEx(parent, pt, CWP_ALL);
}

// There is one tracking record for the whole system, shared with UpdateTracking, RestartHover and
// CheckHover. A query comes before the handle check because hwndTrack is then an output.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme) {
    WindowSystem& sys = Sys();
    if (!tme || tme->cbSize < sizeof(TRACKMOUSEEVENT)) return FALSE;
    MouseTracking& t = sys.Tracking;
    if (tme->dwFlags & TME_QUERY) {
        tme->dwFlags = t.hwnd ? t.flags : 0;
        tme->hwndTrack = t.hwnd;
        tme->dwHoverTime = t.hoverTime;
        return TRUE;
    }
    if (!IsWindow(tme->hwndTrack)) return FALSE;
    if (tme->dwFlags & TME_CANCEL) {
        if (t.hwnd == tme->hwndTrack) {
            // Cancels just the kinds named in the call: cancelling a hover leaves a leave request
            // standing.
            t.flags &= ~(tme->dwFlags & (TME_LEAVE | TME_HOVER));
            if (!(t.flags & (TME_LEAVE | TME_HOVER))) t = MouseTracking{};
        }
        return TRUE;
    }
    const bool nonClient = (tme->dwFlags & TME_NONCLIENT) != 0;
    const bool overClient = sys.LastMouseHit == HTCLIENT;
    // True when the last delivered mouse message was over the part asked about. With HTCAPTION as
    // the last hit, overClient is false, so a TME_NONCLIENT request matches and a client one does
    // not.
    const bool over = sys.LastMouseWindow == tme->hwndTrack && overClient != nonClient;
    if ((tme->dwFlags & TME_LEAVE) && !over) {
        // Not over the window any more: the leave comes at once.
        PostMessage(tme->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        // Nothing is recorded on this path, so a hover asked for in the same call is not started.
        return TRUE;
    }
    // A request for another window replaces the old one, and the earlier window gets no leave
    // message for it.
    if (t.hwnd != tme->hwndTrack) t = MouseTracking{};
    t.hwnd = tme->hwndTrack;
    // Leave and hover add up over calls for the same window, but the choice between client and
    // non-client is taken afresh from the latest call.
    t.flags = (t.flags & ~TME_NONCLIENT) | (tme->dwFlags & (TME_LEAVE | TME_HOVER | TME_NONCLIENT));
    if (tme->dwFlags & TME_HOVER) {
        t.hoverTime = tme->dwHoverTime == HOVER_DEFAULT ? 400 : tme->dwHoverTime;
        t.hoverStart = NowMs();
        t.hoverOrigin = sys.CursorPos;
        t.hoverFired = false;
    }
    return TRUE;
}

BOOL DragDetect(HWND hwnd, POINT pt) {
    // Capture the mouse until the button comes up (no drag) or the pointer leaves the drag rectangle.
    if (!IsWindow(hwnd)) return FALSE;
    POINT origin = pt;
    ClientToScreen(hwnd, &origin);
    // The extra 1 makes the box even, since PtInRect leaves out the right and bottom edges. With a
    // drag metric of 4 and an origin of x = 100, 96 to 104 are still no drag, while 95 and 105
    // are.
    RECT dragRect{origin.x - GetSystemMetrics(SM_CXDRAG), origin.y - GetSystemMetrics(SM_CYDRAG),
                  origin.x + GetSystemMetrics(SM_CXDRAG) + 1, origin.y + GetSystemMetrics(SM_CYDRAG) + 1};
    SetCapture(hwnd);
    BOOL result = FALSE;
    for (;;) {
        MSG msg;
        // Mouse messages taken here are consumed and not dispatched, and so are the key messages
        // below.
        if (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (msg.message == WM_LBUTTONUP) break;
            if (msg.message == WM_MOUSEMOVE && !PtInRect(&dragRect, msg.pt)) {
                result = TRUE;
                break;
            }
            continue;
        }
        if (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            if (msg.message == WM_KEYDOWN && msg.wParam == WPARAM(VK_ESCAPE)) break;
            continue;
        }
        // A quit (the program asked to end) is left for the loops around this one.
        if (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) break;
        // Waiting on makes no sense once the window is gone or another one has taken the capture.
        if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
        if (Sys().Input.empty()) {
            // Nothing more will come from a script; from the real world, wait for it.
            if (!Sys().AsyncKeyState[VK_LBUTTON]) break;
            WaitMessage();
        }
    }
    // The capture may have moved to another window during the loop, and that owner must keep it.
    if (GetCapture() == hwnd) ReleaseCapture();
    return result;
}

// These two settings live in file-level variables and not in the window system object, so they
// need a reset of their own.
void olva::win::ResetMouseSettings() {
    mouse_detail::DoubleClickTime = 500;
    mouse_detail::CursorClip.reset();
}

// Swapping is not supported; FALSE reports that the buttons were not swapped before.
BOOL SwapMouseButton(BOOL) {
    return FALSE;
}

UINT GetDoubleClickTime() {
    return mouse_detail::DoubleClickTime;
}

BOOL SetDoubleClickTime(UINT ms) {
    // Zero brings back the default of 500 milliseconds.
    mouse_detail::DoubleClickTime = ms ? ms : 500;
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    mouse_detail::CursorClip = rect ? std::optional<RECT>(*rect) : std::nullopt;
    // The clip is stored first because Clipped reads it. A pointer left outside is then brought to
    // the nearest point inside through the input queue, so the windows hear of the move.
    if (rect && !PtInRect(rect, Sys().CursorPos)) {
        POINT p = mouse_detail::Clipped(Sys().CursorPos);
        QueueMouse(int(MouseAction::Move), p.x, p.y, 0);
    }
    return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
    if (!rect) return FALSE;
    *rect = mouse_detail::CursorClip ? *mouse_detail::CursorClip : olva::win::VirtualScreen();
    return TRUE;
}
