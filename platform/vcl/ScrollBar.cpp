/*
 * Keeps a position within a range and turns mouse, wheel, keys, timer ticks and scroll bar
 * messages into moves of it. Geometry is reckoned along the bar's length whichever way it lies,
 * and hit testing, dragging and painting share the same figures. Moves by the user go through
 * Scroll, which tells OnScroll before it sets the position. FHit holds the pressed part until the
 * button is released or the press is cancelled, and steers repeating and dragging; FHot is the
 * part under the mouse and serves only the painting.
 */
#include "platform/vcl/ScrollBar.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RangeQuery.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdint>

namespace scrollbar_detail {

constexpr UINT_PTR RepeatTimer = 1;
// The first wait, in milliseconds, is longer than the later ones, so that a short click makes a
// single step.
constexpr UINT FirstRepeatDelay = 400;
constexpr UINT RepeatDelay = 50;
constexpr int MinThumb = 8;

// a * b / c without overflow for the whole int range.
int Scale(std::int64_t a, std::int64_t b, std::int64_t c) {
    return c == 0 ? 0 : static_cast<int>(a * b / c);
}

} // namespace scrollbar_detail

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle() = TControlStyle{csFramed, csDoubleClicks, csOpaque, csCaptureMouse};
    FWidth = 121;
    FHeight = 17;
    SetTabStop(true);
}

TScrollBar::~TScrollBar() {
    StopRepeat();
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    // A bar turned on its side keeps its length and thickness.
    SetBounds(FLeft, FTop, FHeight, FWidth);
    Invalidate();
}

// The page occupies the end of the range: 0 to 100 with a page of 10 ends at 91, where the page
// covers 91 to 100. A page larger than the range leaves FMin as the only position.
int TScrollBar::MaxPosition() const {
    if (FPageSize <= 0) return FMax;
    return std::max(FMin, FMax - FPageSize + 1);
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMax < AMin) AMax = AMin;
    FMin = AMin;
    FMax = AMax;
    // The limits must be ordered and stored by now: MaxPosition reads them, and std::clamp needs a
    // lower bound that is not above the upper one.
    const int position = std::clamp(APosition, FMin, MaxPosition());
    const bool moved = position != FPosition;
    FPosition = position;
    Invalidate();
    // Fires after all fields are set, and also when a new range or page size pushes the position:
    // at 100 in 0 to 100, setting a page of 10 moves it to 91.
    if (moved) OnChange(this);
}

void TScrollBar::SetPageSize(int Value) {
    FPageSize = std::max(0, Value);
    SetParams(FPosition, FMin, FMax);
}

int TScrollBar::Length() const {
    return FKind == sbVertical ? FHeight : FWidth;
}

int TScrollBar::Thickness() const {
    return FKind == sbVertical ? FWidth : FHeight;
}

int TScrollBar::ArrowSize() const {
    // Short bars share their length between the two arrows.
    return std::min(Thickness(), Length() / 2);
}

// Without a page size the thumb is as long as the bar is thick. Otherwise it takes the page's
// share of the track: a bar of 121 by 17 has a track of 87, and a page of 25 in 0 to 100 gives 87
// * 25 / 101 = 21. A page larger than the range would outgrow the track and gives 0.
int TScrollBar::ThumbLength() const {
    using namespace scrollbar_detail;
    const int track = Length() - 2 * ArrowSize();
    int thumb = Thickness();
    if (FPageSize > 0) {
        const std::int64_t range = static_cast<std::int64_t>(FMax) - FMin + 1;
        thumb = std::max(MinThumb, Scale(track, FPageSize, range));
    }
    return thumb > track ? 0 : thumb; // no room: no thumb
}

// Spreads the positions over the room the thumb leaves free. In a bar of 121 by 17 with no page
// size, the room is 87 - 17 = 70, so position 50 of 0 to 100 starts at 17 + 35 = 52. With a single
// possible position the thumb rests against the first arrow.
int TScrollBar::ThumbStart() const {
    using namespace scrollbar_detail;
    const int track = Length() - 2 * ArrowSize();
    const int room = track - ThumbLength();
    const std::int64_t span = static_cast<std::int64_t>(MaxPosition()) - FMin;
    return ArrowSize() + (span <= 0 ? 0 : Scale(room, static_cast<std::int64_t>(FPosition) - FMin, span));
}

// Each test relies on the ones before it. With the thumb at 52 and 17 long in a bar of 121, 17 to
// 51 pages back, 52 to 68 is the thumb, 69 to 103 pages forward and 104 begins the arrow.
TScrollBar::THit TScrollBar::HitTest(int Along) const {
    if (Along < ArrowSize()) return THit::ArrowBack;
    if (Along >= Length() - ArrowSize()) return THit::ArrowForward;
    if (ThumbLength() == 0) return THit::None;
    if (Along < ThumbStart()) return THit::PageBack;
    if (Along >= ThumbStart() + ThumbLength()) return THit::PageForward;
    return THit::Thumb;
}

// NewPos arrives unclamped, so a step back from FMin reaches OnScroll below the range. The handler
// runs first, and what pos holds afterwards is what gets set.
void TScrollBar::Scroll(TScrollCode Code, int NewPos) {
    int pos = NewPos;
    OnScroll(this, Code, pos);
    SetPosition(pos);
}

// Makes one step for the held part, both at the press and at each timer tick. A held thumb does
// nothing here, as MouseMove drags it.
void TScrollBar::RepeatHit() {
    switch (FHit) {
    case THit::ArrowBack:
        Scroll(scLineUp, FPosition - FSmallChange);
        break;
    case THit::ArrowForward:
        Scroll(scLineDown, FPosition + FSmallChange);
        break;
    case THit::PageBack:
        // Paging stops once the thumb reaches the mouse.
        if (FLastAlong < ThumbStart()) Scroll(scPageUp, FPosition - FLargeChange);
        break;
    case THit::PageForward:
        if (FLastAlong >= ThumbStart() + ThumbLength()) Scroll(scPageDown, FPosition + FLargeChange);
        break;
    default:
        break;
    }
}

void TScrollBar::StopRepeat() {
    if (FRepeating && HandleAllocated()) ::KillTimer(FHandle, scrollbar_detail::RepeatTimer);
    FRepeating = false;
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && Enabled()) {
        const int along = AlongOf(X, Y);
        FLastAlong = along;
        FHit = HitTest(along);
        if (FHit == THit::Thumb) {
            // Remembers where the thumb was gripped, so that it does not jump to put its start
            // under the mouse.
            FDragOffset = along - ThumbStart();
        } else if (FHit != THit::None) {
            // The first step comes at once; the timer only adds the repeats.
            RepeatHit();
            FRepeating = ::SetTimer(Handle(), scrollbar_detail::RepeatTimer,
                                    scrollbar_detail::FirstRepeatDelay, nullptr) != 0;
        }
        Invalidate();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
    // Kept up to date even without a drag, because RepeatHit compares it with the thumb to know
    // when to stop paging.
    FLastAlong = AlongOf(X, Y);
    const THit hot = Enabled() ? HitTest(FLastAlong) : THit::None;
    if (hot != FHot) {
        FHot = hot;
        Invalidate();
    }
    if (FHit == THit::Thumb) {
        using namespace scrollbar_detail;
        const int room = Length() - 2 * ArrowSize() - ThumbLength();
        const int offset = std::clamp(FLastAlong - FDragOffset - ArrowSize(), 0, std::max(0, room));
        const std::int64_t span = static_cast<std::int64_t>(MaxPosition()) - FMin;
        // The inverse of ThumbStart, rounded to the nearest by adding half the room: with a room
        // of 70 and a span of 100, offset 34 gives (3400 + 35) / 70 = 49, where plain division
        // would give 48.
        const int pos = FMin + (room <= 0 ? 0 : static_cast<int>((offset * span + room / 2) / room));
        if (pos != FPosition) Scroll(scTrack, pos);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FHit != THit::None) {
        // Saved because FHit is cleared before the handlers run. A released thumb reports its
        // final position first, then the end that every press reports.
        const bool thumb = FHit == THit::Thumb;
        FHit = THit::None;
        StopRepeat();
        if (thumb) Scroll(scPosition, FPosition);
        Scroll(scEndScroll, FPosition);
        Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TScrollBar::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // A notch is 120 units. A delta of 240 goes back six small changes in one Scroll call, while
    // one below 120 gives 0 and is reported as not handled.
    const int notches = WheelDelta / 120;
    if (notches == 0) return false;
    Scroll(notches > 0 ? scLineUp : scLineDown, FPosition - notches * 3 * FSmallChange);
    return true;
}

void TScrollBar::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Read after the base class has had the key, so a key set to 0 there falls to the default and
    // does not scroll.
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
        Scroll(scLineUp, FPosition - FSmallChange);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        Scroll(scLineDown, FPosition + FSmallChange);
        break;
    case VK_PRIOR:
        Scroll(scPageUp, FPosition - FLargeChange);
        break;
    case VK_NEXT:
        Scroll(scPageDown, FPosition + FLargeChange);
        break;
    case VK_HOME:
        Scroll(scTop, FMin);
        break;
    case VK_END:
        Scroll(scBottom, MaxPosition());
        break;
    default:
        return;
    }
    // Marks the key as used.
    Key = 0;
}

void TScrollBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_TIMER:
        // Setting the timer again under the same number replaces the long first delay with the
        // short one. It is done before the step, so that a handler that ends the press also stops
        // this timer.
        if (Message.WParam == scrollbar_detail::RepeatTimer && FRepeating) {
            ::SetTimer(FHandle, scrollbar_detail::RepeatTimer, scrollbar_detail::RepeatDelay, nullptr);
            RepeatHit();
            return;
        }
        break;
    // The press ends without scPosition or scEndScroll, and the message still goes on to the base
    // class.
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
        StopRepeat();
        FHit = THit::None;
        break;
    case CM_MOUSELEAVE:
        if (Message.LParam == 0 && FHot != THit::None) {
            FHot = THit::None;
            Invalidate();
        }
        break;
    case SBM_GETPOS:
        Message.Result = FPosition;
        return;
    case SBM_SETPOS: {
        const int old = FPosition;
        SetPosition(static_cast<int>(Message.WParam));
        Message.Result = old;
        return;
    }
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        SetParams(FPosition, static_cast<int>(Message.WParam), static_cast<int>(Message.LParam));
        return;
    case SBM_GETRANGE:
        AnswerRangeQuery(Message, FMin, FMax);
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TScrollBar::Paint() {
    HDC dc = Canvas()->Handle();
    const RECT client = ClientRect();
    const bool vertical = FKind == sbVertical;
    const int arrow = ArrowSize();
    // Turns a stretch along the bar into a rectangle across its full thickness, so the drawing
    // below is written once for both directions.
    auto span = [&](int from, int to) {
        return vertical ? RECT{0, from, client.right, to} : RECT{from, 0, to, client.bottom};
    };
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    flat_look::FlatScrollTrack(dc, client, colors);
    const int length = Length();
    // The track under a held page area shows darker.
    if (FHit == THit::PageBack) StdCtrlsFill(dc, span(arrow, ThumbStart()), TColor(colors.PressedFace));
    if (FHit == THit::PageForward)
        StdCtrlsFill(dc, span(ThumbStart() + ThumbLength(), length - arrow), TColor(colors.PressedFace));
    // A bar without a thumb has nothing to scroll by, so its arrows look disabled even when the
    // control is enabled. For the rest, pressed takes precedence over hot.
    const unsigned inactive = Enabled() && ThumbLength() > 0 ? 0u : flat_look::FlatDisabled;
    auto state = [&](THit Part) {
        if (inactive != 0) return inactive;
        return FHit == Part   ? unsigned(flat_look::FlatPressed)
               : FHot == Part ? unsigned(flat_look::FlatHot)
                              : 0u;
    };
    using flat_look::TFlatArrow;
    flat_look::FlatScrollArrow(dc, span(0, arrow), vertical ? TFlatArrow::Up : TFlatArrow::Left, colors,
                               state(THit::ArrowBack));
    flat_look::FlatScrollArrow(dc, span(length - arrow, length),
                               vertical ? TFlatArrow::Down : TFlatArrow::Right, colors,
                               state(THit::ArrowForward));
    if (ThumbLength() > 0 && Enabled()) {
        const RECT thumb = span(ThumbStart(), ThumbStart() + ThumbLength());
        flat_look::FlatScrollThumb(dc, thumb, vertical, colors, state(THit::Thumb));
        // The ring is drawn on the thumb, so a focused bar without one shows no focus.
        if (Focused()) flat_look::FlatFocusRing(dc, thumb, colors);
    }
}
