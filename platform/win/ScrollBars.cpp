// The standard scroll bars of a window: state, layout, classic drawing and mouse tracking.
#include "platform/win/ScrollBars.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/win/Painting.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace olva::win {

namespace scroll_bars_detail {

// What one bar remembers between calls. SetScrollInfo keeps pos between min and MaxScrollPos and
// page within the range; trackPos parts from pos just while the thumb is dragged.
struct BarState {
    // A new window's bars scroll 0..100, as the desktop's do.
    int min = 0;
    int max = 100;
    // 0 means the program gave no page: the thumb then has a fixed length instead of one in
    // proportion.
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT disabledArrows = 0;    // ESB_ flags
    bool disabledByFit = false; // SIF_DISABLENOSCROLL turned the bar off because everything fits
    bool tracking = false;      // the thumb is being dragged: it is drawn at trackPos
    ScrollPart pressed = ScrollPart::None;
};

struct WindowBars {
    BarState horz;
    BarState vert;
};

// Handles only ever grow, so an entry left behind by a window that did not reach DefWindowProc on
// its way out can never be mistaken for another window's.
std::map<HWND, WindowBars>& Table() {
    static std::map<HWND, WindowBars> table;
    return table;
}

// Adds an entry with default state if the window has none. The reference holds until
// ForgetScrollBars erases the entry, which a message handler may bring about, so code that sends
// messages fetches it again afterwards.
BarState& StateOf(HWND hwnd, int bar) {
    WindowBars& bars = Table()[hwnd];
    return bar == SB_HORZ ? bars.horz : bars.vert;
}

// Unlike StateOf this adds nothing to the table, so painting and queries leave no entries behind.
const BarState* FindState(HWND hwnd, int bar) {
    auto it = Table().find(hwnd);
    if (it == Table().end()) return nullptr;
    return bar == SB_HORZ ? &it->second.horz : &it->second.vert;
}

DWORD StyleOf(int bar) {
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

// The largest position the thumb can reach: the last page ends at max.
int MaxScrollPos(const BarState& s) {
    // For 0..100 with a page of 10 the last page is 91..100, so the result is 91; a page of 0 or 1
    // gives 100. The sums are 64 bits wide since max and page may lie near the limits of their
    // types.
    const std::int64_t last = std::int64_t(s.max) - std::max<std::int64_t>(std::int64_t(s.page) - 1, 0);
    return int(std::max<std::int64_t>(last, s.min));
}

// Whether there is anything to scroll: the range is wider than the page.
bool Scrollable(const BarState& s) {
    // The range includes both ends, so 0..100 holds 101 positions: a page of 100 still scrolls by
    // one, a page of 101 does not.
    return s.max > s.min && std::int64_t(s.page) <= std::int64_t(s.max) - s.min;
}

// With both arrows disabled the bar has no thumb, even if the range would scroll.
bool ThumbAllowed(const BarState& s) {
    return Scrollable(s) && (s.disabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH;
}

// The empty rectangle confines this to the frame, where the bars lie. A null one would mean the
// whole client area and repaint the window's contents on each step.
void RedrawFrame(HWND hwnd) {
    RECT nothing{0, 0, 0, 0};
    RedrawWindow(hwnd, &nothing, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// Adds or removes a bar's style and lets the window recompute its client area.
void SetBarShown(HWND hwnd, Window* w, DWORD styleBits, bool show) {
    // The frame is recomputed just on a real change, as SWP_FRAMECHANGED makes the window work out
    // its client area again and may run its own code.
    const DWORD before = w->style;
    if (show)
        w->style |= styleBits;
    else
        w->style &= ~styleBits;
    if (w->style != before)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Along(POINT p, int bar) {
    return bar == SB_HORZ ? p.x : p.y;
}

// Thumb length and offset from the track's start for a position.
struct ThumbGeometry {
    int length = 0;
    int offset = 0;
};

// Keeps the thumb large enough to grab: a page of 1 in 0..9999 on a track of 200 pixels would
// otherwise come to 0 pixels.
constexpr int kMinThumb = 8;

// A track of 200 pixels for 0..100 with a page of 10 gives a length of 200 * 10 / 101 = 19. Of the
// 181 pixels left, position 45 out of 91 takes 181 * 45 / 91 = 89, and position 91 takes all 181,
// so the thumb ends flush with the track.
std::optional<ThumbGeometry> Thumb(const BarState& s, int trackLength, int pos) {
    if (!ThumbAllowed(s)) return std::nullopt;
    const std::int64_t range = std::int64_t(s.max) - s.min + 1;
    int length = s.page ? int(std::int64_t(trackLength) * s.page / range) : GetSystemMetrics(SM_CYVTHUMB);
    length = std::max(length, kMinThumb);
    // On a track too short to leave room for movement the thumb is left out, which also keeps the
    // offset below from going negative.
    if (length >= trackLength) return std::nullopt;
    const std::int64_t span = std::int64_t(MaxScrollPos(s)) - s.min;
    const int clamped = std::clamp(pos, s.min, MaxScrollPos(s));
    const int offset = span > 0 ? int((trackLength - length) * (std::int64_t(clamped) - s.min) / span) : 0;
    return ThumbGeometry{length, offset};
}

// The position a thumb whose start lies `offset` pixels into the track stands for.
int PosForOffset(const BarState& s, int trackLength, int thumbLength, int offset) {
    // The reverse of Thumb's offset. Adding half the divisor rounds to the nearest position: with
    // 181 free pixels and a span of 91, offset 89 gives (91 * 89 + 90) / 181 = 45, the position
    // Thumb placed there. Offsets beyond the track are held at its ends.
    const int free = trackLength - thumbLength;
    if (free <= 0) return s.min;
    offset = std::clamp(offset, 0, free);
    const std::int64_t span = std::int64_t(MaxScrollPos(s)) - s.min;
    return int(s.min + (span * offset + free / 2) / free);
}

// The bars lie just outside the client rectangle, to its right and below it, in the same
// coordinates. Without the bar's style the layout stays empty, which callers recognize by an empty
// bar.
ScrollBarLayout LayoutFor(const Window* w, int bar, const BarState& s, bool atTrackPos) {
    ScrollBarLayout l;
    const RECT c = w->client;
    if (bar == SB_VERT) {
        if (!(w->style & WS_VSCROLL)) return l;
        l.bar = RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    } else {
        if (!(w->style & WS_HSCROLL)) return l;
        l.bar = RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    }
    const bool vertical = bar == SB_VERT;
    const int start = vertical ? l.bar.top : l.bar.left;
    const int end = vertical ? l.bar.bottom : l.bar.right;
    // On a short bar the arrows share the length: 20 pixels with arrows of 16 make two of 10 and
    // leave no track.
    const int arrow = std::min(vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL),
                               (end - start) / 2);
    l.lineUp = l.bar;
    l.lineDown = l.bar;
    if (vertical) {
        l.lineUp.bottom = start + arrow;
        l.lineDown.top = end - arrow;
    } else {
        l.lineUp.right = start + arrow;
        l.lineDown.left = end - arrow;
    }
    l.trackStart = start + arrow;
    l.trackEnd = end - arrow;
    // The drag position is used if the caller asks for it and a drag is under way. When Thumb
    // finds no room the thumb rectangle stays empty.
    if (auto t = Thumb(s, l.trackEnd - l.trackStart, atTrackPos && s.tracking ? s.trackPos : s.pos)) {
        l.thumb = l.bar;
        const int a = l.trackStart + t->offset, b = a + t->length;
        if (vertical) {
            l.thumb.top = a;
            l.thumb.bottom = b;
        } else {
            l.thumb.left = a;
            l.thumb.right = b;
        }
    }
    return l;
}

// A window whose bars were never set is treated as scrolling 0..100 from position 0, without being
// given an entry.
const BarState& StateOrDefault(HWND hwnd, int bar) {
    static const BarState fallback{};
    const BarState* s = FindState(hwnd, bar);
    return s ? *s : fallback;
}

void PaintBar(const Window* w, HDC dc, int bar) {
    const BarState& s = StateOrDefault(w->handle, bar);
    // Laid out at the drag position, so the thumb follows the mouse even if the program does
    // nothing on SB_THUMBTRACK.
    const ScrollBarLayout l = LayoutFor(w, bar, s, true);
    if (IsRectEmpty(&l.bar)) return;
    const bool vertical = bar == SB_VERT;
    // The flat look of the window's colour scheme: a track, arrows on its ground, a thumb that stands
    // out from it.
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    RECT track = l.bar;
    if (vertical) {
        track.top = l.trackStart;
        track.bottom = l.trackEnd;
    } else {
        track.left = l.trackStart;
        track.right = l.trackEnd;
    }
    flat_look::FlatScrollTrack(dc, track, colors);
    if (!IsRectEmpty(&l.thumb) && (s.pressed == ScrollPart::PageUp || s.pressed == ScrollPart::PageDown)) {
        // The part of the track being paged through is shown darker while the button is held.
        RECT held = track;
        if (s.pressed == ScrollPart::PageUp)
            (vertical ? held.bottom : held.right) = vertical ? l.thumb.top : l.thumb.left;
        else
            (vertical ? held.top : held.left) = vertical ? l.thumb.bottom : l.thumb.right;
        flat_look::FlatFill(dc, held, colors.PressedFace);
    }
    // Both arrows look disabled when everything fits, whatever their own flags say.
    const bool inactive = !Scrollable(s);
    auto arrow = [&](const RECT& r, flat_look::TFlatArrow direction, UINT disableFlag, ScrollPart part) {
        unsigned state = 0;
        if (inactive || (s.disabledArrows & disableFlag)) state |= flat_look::FlatDisabled;
        if (s.pressed == part) state |= flat_look::FlatPressed;
        flat_look::FlatScrollArrow(dc, r, direction, colors, state);
    };
    using flat_look::TFlatArrow;
    arrow(l.lineUp, vertical ? TFlatArrow::Up : TFlatArrow::Left, ESB_DISABLE_LTUP, ScrollPart::LineUp);
    arrow(l.lineDown, vertical ? TFlatArrow::Down : TFlatArrow::Right, ESB_DISABLE_RTDN,
          ScrollPart::LineDown);
    if (!IsRectEmpty(&l.thumb))
        flat_look::FlatScrollThumb(dc, l.thumb, vertical, colors,
                                   s.pressed == ScrollPart::Thumb || s.tracking ? flat_look::FlatPressed
                                                                                : 0u);
}

// ---- the modal loop of a click

// Our own timer on the window while a button or the track is held; far from the ids programs choose.
constexpr UINT_PTR kRepeatTimer = 0xFFFA;
// In milliseconds: the first step comes with the press, the second 200 later, and from then on one
// about every 50.
constexpr UINT kFirstRepeatDelay = 200;
constexpr UINT kRepeatDelay = 50;

// Takes the next message for the modal loop, or returns false when the loop should end.
bool NextTrackMessage(MSG& msg) {
    for (;;) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // WM_QUIT was meant for the program's main loop, so it is posted again with its
                // exit code before this loop gives up.
                PostQuitMessage(int(msg.wParam));
                return false;
            }
            return true;
        }
        // With the button already up and no input queued, a WM_LBUTTONUP may never arrive; waiting
        // for it would leave the loop hanging.
        if (!(Sys().AsyncKeyState[VK_LBUTTON] & 0x80) && Sys().Input.empty()) return false;
        WaitMessage();
    }
}

POINT ToWindow(const Window* w, POINT screen) {
    POINT origin = WindowOriginOnScreen(w);
    return POINT{screen.x - origin.x, screen.y - origin.y};
}

// The message has 16 bits for the position, so 70000 arrives as 4464. Programs with larger ranges
// read it with GetScrollInfo and SIF_TRACKPOS.
void Notify(HWND hwnd, int bar, WORD code, int pos = 0) {
    SendMessage(hwnd, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, WORD(pos)), 0);
}

} // namespace scroll_bars_detail

// The layout as it is painted, with the thumb at its drag position during a drag. ScrollPartAt
// measures with the thumb at pos instead.
ScrollBarLayout LayoutScrollBar(const Window* w, int bar) {
    using namespace scroll_bars_detail;
    return LayoutFor(w, bar, StateOrDefault(w->handle, bar), true);
}

// The arrows are tested before the track. Without a thumb the track belongs to no part, as there
// is nothing to page towards; otherwise the side of the thumb decides the direction.
ScrollPart ScrollPartAt(const Window* w, int bar, POINT p) {
    using namespace scroll_bars_detail;
    const BarState& s = StateOrDefault(w->handle, bar);
    const ScrollBarLayout l = LayoutFor(w, bar, s, false);
    if (!PtInRect(&l.bar, p)) return ScrollPart::None;
    if (PtInRect(&l.lineUp, p)) return ScrollPart::LineUp;
    if (PtInRect(&l.lineDown, p)) return ScrollPart::LineDown;
    if (IsRectEmpty(&l.thumb)) return ScrollPart::None;
    if (PtInRect(&l.thumb, p)) return ScrollPart::Thumb;
    const int at = Along(p, bar);
    return at < (bar == SB_VERT ? l.thumb.top : l.thumb.left) ? ScrollPart::PageUp : ScrollPart::PageDown;
}

void PaintScrollBars(Window* w, HDC dc) {
    using namespace scroll_bars_detail;
    PaintBar(w, dc, SB_VERT);
    PaintBar(w, dc, SB_HORZ);
    // With both bars shown, the square where they meet belongs to neither and has to be filled
    // here. The size grip appears on windows that have a sizing frame.
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
        const RECT c = w->client;
        RECT box{c.right, c.bottom, c.right + GetSystemMetrics(SM_CXVSCROLL),
                 c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        flat_look::FlatFill(dc, box, flat_look::SystemFlatColors().Track);
        if (w->style & WS_THICKFRAME)
            DrawFrameControl(dc, &box, DFC_SCROLL, DFCS_SCROLLSIZEGRIP | DFCS_TRANSPARENT);
    }
}

// Ends the life of references got from StateOf for this window; a later StateOf starts again from
// the defaults.
void ForgetScrollBars(HWND hwnd) {
    scroll_bars_detail::Table().erase(hwnd);
}

// Runs a click on a bar from press to release inside this call, with its own message loop. The
// program's handlers run meanwhile and may change the range or destroy the window; w is held so
// that its dead flag can still be read, and the bar's state is fetched anew after messages.
void TrackScrollBar(HWND hwnd, LRESULT hit, POINT screen) {
    using namespace scroll_bars_detail;
    auto w = Sys().Hold(hwnd);
    if (!w) return;
    const int bar = hit == HTHSCROLL ? SB_HORZ : SB_VERT;
    const ScrollPart part = ScrollPartAt(w.get(), bar, ToWindow(w.get(), screen));
    if (part == ScrollPart::None) return;
    BarState& s = StateOf(hwnd, bar);
    if ((part == ScrollPart::LineUp && (s.disabledArrows & ESB_DISABLE_LTUP)) ||
        (part == ScrollPart::LineDown && (s.disabledArrows & ESB_DISABLE_RTDN)) || !Scrollable(s))
        return;

    const WORD code = part == ScrollPart::LineUp     ? SB_LINEUP
                      : part == ScrollPart::LineDown ? SB_LINEDOWN
                      : part == ScrollPart::PageUp   ? SB_PAGEUP
                                                     : SB_PAGEDOWN;
    // Track and thumb are measured once at the press. The drag uses these lengths throughout, so a
    // program that changes its page meanwhile does not shift the thumb under the mouse.
    const ScrollBarLayout start = LayoutFor(w.get(), bar, s, false);
    const int trackLength = start.trackEnd - start.trackStart;
    const int thumbLength =
        Along(POINT{start.thumb.right - start.thumb.left, start.thumb.bottom - start.thumb.top}, bar);
    // The distance from the thumb's start to the mouse, taken off again on each move so the thumb
    // does not jump. Pressed at 60 on a thumb starting at 50 it is 10; with the track starting at
    // 16, the mouse at 80 means offset 80 - 10 - 16 = 54.
    const int grab =
        Along(ToWindow(w.get(), screen), bar) - (bar == SB_VERT ? start.thumb.top : start.thumb.left);

    // Whether the held part still lies under the mouse: arrows while over them, the track until the
    // thumb has reached the mouse.
    auto stillUnder = [&](POINT screenPoint) {
        if (w->dead) return false;
        return ScrollPartAt(w.get(), bar, ToWindow(w.get(), screenPoint)) == part;
    };

    // Capture brings the moves and the release here even outside the window. Losing it, for
    // example to a window opened by a handler, ends the loop.
    SetCapture(hwnd);
    if (part == ScrollPart::Thumb) {
        // While this is set SetScrollInfo leaves trackPos alone, so a program updating its
        // position does not pull the thumb from the mouse.
        s.tracking = true;
        s.trackPos = s.pos;
    } else {
        s.pressed = part;
        RedrawFrame(hwnd);
        // Started before the first notification, whose handler may run long or destroy the window.
        SetTimer(hwnd, kRepeatTimer, kFirstRepeatDelay, nullptr);
        Notify(hwnd, bar, code);
    }
    POINT mouse = screen;
    MSG msg{};
    while (!w->dead && GetCapture() == hwnd && NextTrackMessage(msg)) {
        if (msg.message == WM_LBUTTONUP) break;
        if (msg.message == WM_MOUSEMOVE) {
            mouse = msg.pt;
            if (part == ScrollPart::Thumb) {
                BarState& live = StateOf(hwnd, bar);
                const int offset = Along(ToWindow(w.get(), mouse), bar) - grab - start.trackStart;
                const int pos = PosForOffset(live, trackLength, thumbLength, offset);
                // Moves within the pixels of one position send nothing, so the program scrolls
                // once per new position.
                if (pos != live.trackPos) {
                    live.trackPos = pos;
                    RedrawFrame(hwnd);
                    Notify(hwnd, bar, SB_THUMBTRACK, pos);
                }
            } else {
                // Leaving the part releases its pressed look but not the loop: the timer goes on,
                // and steps resume when the mouse returns.
                const ScrollPart shown = stillUnder(mouse) ? part : ScrollPart::None;
                BarState& live = StateOf(hwnd, bar);
                if (live.pressed != shown) {
                    live.pressed = shown;
                    RedrawFrame(hwnd);
                }
            }
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kRepeatTimer) {
            // Setting the same timer id again replaces the long first delay with the short one.
            SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
            // Paging stops by itself here: once the thumb has moved under the mouse, ScrollPartAt
            // answers Thumb and no longer the held part.
            if (stillUnder(mouse)) {
                Notify(hwnd, bar, code);
                RedrawFrame(hwnd);
            }
            continue;
        }
        if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
            (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST))
            continue; // the bar owns the mouse and the keyboard until the button is released
        // Painting, other timers and the like still reach their windows, so the program stays
        // alive during the hold.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (w->dead) {
        // StateOf may have made a new entry after the window's own was erased, so it is removed
        // again.
        ForgetScrollBars(hwnd);
        return;
    }
    KillTimer(hwnd, kRepeatTimer);
    // Capture that has passed to another window is left with it.
    if (GetCapture() == hwnd) ReleaseCapture();
    BarState& live = StateOf(hwnd, bar);
    live.pressed = ScrollPart::None;
    if (part == ScrollPart::Thumb) {
        // Copied first, as the handler may change the state. The drag flag stays set during
        // SB_THUMBPOSITION, so GetScrollInfo still reports this position as the tracked one; once
        // it is cleared the thumb is drawn at pos, and jumps back if the program did not store the
        // new position.
        const int final = live.trackPos;
        Notify(hwnd, bar, SB_THUMBPOSITION, final);
        if (w->dead) return;
        StateOf(hwnd, bar).tracking = false;
    }
    RedrawFrame(hwnd);
    Notify(hwnd, bar, SB_ENDSCROLL);
}

} // namespace olva::win

using namespace olva::win;
using namespace olva::win::scroll_bars_detail;

// Applies range, page and position in that order, because each is limited by the one before, and
// returns the position as it ended up. Changing the range or page also decides whether the bar is
// shown.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    auto w = Sys().Hold(hwnd);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    BarState& s = StateOf(hwnd, bar);
    if (info->fMask & SIF_RANGE) {
        s.min = info->nMin;
        s.max = std::max(info->nMax, info->nMin);
    }
    if (info->fMask & SIF_PAGE) s.page = info->nPage;
    // The page never exceeds the range.
    const std::int64_t range = std::int64_t(s.max) - s.min + 1;
    // A page of 500 for 0..100 is stored as 101, which Scrollable then reports as everything
    // fitting.
    if (std::int64_t(s.page) > range) s.page = UINT(range);
    if (info->fMask & SIF_POS) s.pos = info->nPos;
    // Done even when no position was given: a smaller range or larger page pulls the old one in.
    // For 0..100 with a page of 10, position 200 becomes 91.
    s.pos = std::clamp(s.pos, s.min, MaxScrollPos(s));
    if (!s.tracking) s.trackPos = s.pos;

    bool styleChange = false;
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        // A bar with nothing to scroll is hidden, unless SIF_DISABLENOSCROLL asks to keep it in
        // view with its arrows disabled.
        const bool show = Scrollable(s) || (info->fMask & SIF_DISABLENOSCROLL);
        if (Scrollable(s)) {
            // Just a disabling made here is undone; arrows the program turned off with
            // EnableScrollBar stay off.
            if (s.disabledByFit) s.disabledArrows = ESB_ENABLE_BOTH;
            s.disabledByFit = false;
        } else if (info->fMask & SIF_DISABLENOSCROLL) {
            s.disabledArrows = ESB_DISABLE_BOTH;
            s.disabledByFit = true;
        }
        const DWORD bit = StyleOf(bar);
        styleChange = bool(w->style & bit) != show;
        if (styleChange) SetBarShown(hwnd, w.get(), bit, show);
    }
    // Read again from the table, since showing or hiding the bar can run the window's code.
    const int pos = StateOf(hwnd, bar).pos;
    if (redraw && !styleChange && !w->dead) RedrawFrame(hwnd);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    auto w = Sys().Hold(hwnd);
    if (!w || !info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    const BarState& s = StateOrDefault(hwnd, bar);
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = s.page;
    if (info->fMask & SIF_POS) info->nPos = s.pos;
    // The position under the mouse during a drag, in full width, unlike the one in the message.
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.tracking ? s.trackPos : s.pos;
    return TRUE;
}

// Returns the position from before the call, where SetScrollInfo returns the new one.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (!Sys().Hold(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    const int previous = StateOrDefault(hwnd, bar).pos;
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO si;
    si.fMask = SIF_POS;
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

// Refuses a reversed range, which SetScrollInfo would instead shrink to its minimum. The page is
// kept, and a range with equal ends hides the bar, as nothing is left to scroll.
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (!Sys().Hold(hwnd) || (bar != SB_HORZ && bar != SB_VERT) || maxPos < minPos) return FALSE;
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = minPos;
    si.nMax = maxPos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    if (!minPos || !maxPos || !GetScrollInfo(hwnd, bar, &si)) return FALSE;
    *minPos = si.nMin;
    *maxPos = si.nMax;
    return TRUE;
}

// Changes the window's style alone. Range and position are kept, and a later SetScrollInfo with a
// range or page decides anew whether the bar shows.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    auto w = Sys().Hold(hwnd);
    if (!w) return FALSE;
    DWORD bits = 0;
    if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
    if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
    if (!bits) return FALSE;
    SetBarShown(hwnd, w.get(), bits, show != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    auto w = Sys().Hold(hwnd);
    if (!w || (bar != UINT(SB_HORZ) && bar != UINT(SB_VERT) && bar != UINT(SB_BOTH))) return FALSE;
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != UINT(SB_BOTH) && bar != UINT(b)) continue;
        BarState& s = StateOf(hwnd, b);
        const UINT wanted = arrows & ESB_DISABLE_BOTH;
        changed = changed || s.disabledArrows != wanted;
        s.disabledArrows = wanted;
        // The arrows are now the program's own choice, so a later SetScrollInfo must not enable
        // them just because the contents no longer fit.
        s.disabledByFit = false;
    }
    if (changed) RedrawFrame(hwnd);
    // As the desktop does: FALSE tells the caller the arrows were already in that state.
    return changed ? TRUE : FALSE;
}
