/*
 * Keeps the one caret: which window owns it, where it stands and how far it is through its blink,
 * all in a single shared record. CaretPlace checks the owner and the hide count and clips to the
 * client area; VisibleCaretRect adds the paint and blink checks, and NextCaretBlink tells when the
 * blink next flips. A caller creates the caret first and then shows it, since every other change
 * needs an owner or an earlier state to act on.
 */
#include "platform/win/Caret.h"

#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace olva::win {

namespace caret_detail {
struct CaretState {
    HWND owner = nullptr;
    int width = 0;
    int height = 0;
    POINT pos;
    int hideCount = 1; // a new caret starts hidden
    // Counted apart from hideCount, so that painting does not use up the program's own HideCaret
    // and ShowCaret calls.
    int paintHides = 0;
    // The length of one half of the blink in milliseconds: shown for 530, then hidden for 530.
    UINT blink = 530;
    // The NowMs time at which a shown half began; setting it to now makes the caret show at once.
    std::uint64_t phaseStart = 0;
};
CaretState Caret;
} // namespace caret_detail

void HideCaretForPaint(HWND hwnd) {
    if (caret_detail::Caret.owner == hwnd) ++caret_detail::Caret.paintHides;
}

void ShowCaretAfterPaint(HWND hwnd) {
    // The zero check covers a caret created during the paint: its count starts at 0, with no hide
    // to match.
    if (caret_detail::Caret.owner == hwnd && caret_detail::Caret.paintHides > 0)
        --caret_detail::Caret.paintHides;
}

void DestroyCaretOf(HWND hwnd) {
    if (caret_detail::Caret.owner == hwnd) caret_detail::Caret = caret_detail::CaretState{};
}

// With a blink of 530, at 600 ms after phaseStart 600 / 530 is 1, odd, so the caret is off; at
// 1100 ms it is 2 and the caret is on again.
bool VisibleCaretRect(RECT& screenRect) {
    const auto& c = caret_detail::Caret;
    if (c.paintHides > 0) return false;
    // Shown for the first half of each blink period.
    if (c.blink != INFINITE && ((NowMs() - c.phaseStart) / c.blink) % 2 == 1) return false;
    return CaretPlace(screenRect);
}

bool CaretPlace(RECT& screenRect) {
    const auto& c = caret_detail::Caret;
    if (!c.owner || c.hideCount > 0 || !IsWindowVisible(c.owner)) return false;
    POINT p = c.pos;
    ClientToScreen(c.owner, &p);
    screenRect = RECT{p.x, p.y, p.x + c.width, p.y + c.height};
    // The caret shows only inside its window's client area: a window shrunk to nothing (an edit that
    // only takes keys) shows none.
    RECT client{};
    GetClientRect(c.owner, &client);
    POINT origin{0, 0};
    ClientToScreen(c.owner, &origin);
    // A caret 2 wide at x 99 in a client area 100 wide keeps one pixel column.
    screenRect.left = std::max<LONG>(screenRect.left, origin.x);
    screenRect.top = std::max<LONG>(screenRect.top, origin.y);
    screenRect.right = std::min<LONG>(screenRect.right, origin.x + client.right);
    screenRect.bottom = std::min<LONG>(screenRect.bottom, origin.y + client.bottom);
    // Clipping can leave nothing. screenRect has been written by then, so it means something only
    // when the result is true.
    return screenRect.left < screenRect.right && screenRect.top < screenRect.bottom;
}

bool NextCaretBlink(std::uint64_t& due) {
    const auto& c = caret_detail::Caret;
    if (!c.owner || c.hideCount > 0 || c.paintHides > 0 || c.blink == INFINITE || !IsWindowVisible(c.owner))
        return false;
    const std::uint64_t now = NowMs();
    // At 600 ms into a blink of 530, 70 ms of the hidden half have passed and 460 remain. On an
    // exact boundary a whole blink remains, so due lies after now.
    due = now + (c.blink - (now - c.phaseStart) % c.blink);
    return true;
}

} // namespace olva::win

using namespace olva::win;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!IsWindow(hwnd)) return FALSE;
    auto& c = caret_detail::Caret;
    // The blink time is a setting that outlives the caret, so it is carried across the reset.
    UINT blink = c.blink;
    c = caret_detail::CaretState{};
    c.blink = blink;
    c.owner = hwnd;
    c.width = width > 0 ? width : GetSystemMetrics(5 /*SM_CXBORDER*/);
    c.height = height > 0 ? height : GetSystemMetrics(6 /*SM_CYBORDER*/);
    c.phaseStart = NowMs();
    return TRUE;
}

BOOL DestroyCaret() {
    if (!caret_detail::Caret.owner) return FALSE;
    UINT blink = caret_detail::Caret.blink;
    caret_detail::Caret = caret_detail::CaretState{};
    caret_detail::Caret.blink = blink;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    auto& c = caret_detail::Caret;
    // A null hwnd means whichever window owns the caret. Hides add up: a new caret hidden once
    // more has a count of 2 and needs two calls here to show.
    if (!c.owner || (hwnd && hwnd != c.owner) || c.hideCount == 0) return FALSE;
    if (--c.hideCount == 0) c.phaseStart = NowMs();
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    auto& c = caret_detail::Caret;
    if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
    ++c.hideCount;
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    auto& c = caret_detail::Caret;
    if (!c.owner) return FALSE;
    c.pos = POINT{x, y};
    c.phaseStart = NowMs(); // a moved caret shows at once
    return TRUE;
}

BOOL GetCaretPos(POINT* pt) {
    if (!pt || !caret_detail::Caret.owner) return FALSE;
    *pt = caret_detail::Caret.pos;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return caret_detail::Caret.blink;
}

BOOL SetCaretBlinkTime(UINT ms) {
    // Zero would become a divisor in the blink arithmetic. INFINITE is accepted and stops the
    // blinking.
    if (ms == 0) return FALSE;
    caret_detail::Caret.blink = ms;
    return TRUE;
}
