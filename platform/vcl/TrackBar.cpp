/*
 * Draws a slider and turns mouse, wheel, keys and TBM_ messages into a position between FMin and
 * FMax. User input goes through SetPosition, which clamps the value, repaints and calls Changed
 * only when the position really moves; TBM_SETPOS writes the field itself. PositionToPixel and
 * PixelToPosition convert between positions and the thumb's centre along the bar, and painting and
 * hit testing share ThumbRect, so the thumb is grabbed where it is drawn.
 */
#include "platform/vcl/TrackBar.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdint>

namespace trackbar_detail {

// The thumb's size along the bar and the margin between the ends and the thumb's travel.
constexpr int ThumbWidth = 11;
constexpr int Margin = 8;

} // namespace trackbar_detail

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
    // Mouse capture keeps the moves coming when a drag leaves the control, and csOpaque fits
    // Paint, which fills the whole client area.
    ControlStyle() = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks};
    FWidth = 150;
    FHeight = 45;
    FColor = clBtnFace;
    SetTabStop(true);
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
    if (FOrientation == Value) return;
    FOrientation = Value;
    // Width and height change places so the bar keeps its length along the new axis: 150 by 45
    // becomes 45 by 150.
    SetBounds(FLeft, FTop, FHeight, FWidth);
    Invalidate();
}

void TTrackBar::SetMin(int Value) {
    FMin = Value;
    // Keeps FMin <= FMax, which std::clamp in SetPosition requires. The old position is then
    // clamped anew: at position 3 in 0..10, a minimum of 5 moves it to 5 and fires OnChange.
    if (FMax < FMin) FMax = FMin;
    SetPosition(FPosition);
    Invalidate();
}

void TTrackBar::SetMax(int Value) {
    FMax = Value;
    // The minimum gives way here: a maximum of 2 set on 5..10 leaves the range 2..2.
    if (FMin > FMax) FMin = FMax;
    SetPosition(FPosition);
    Invalidate();
}

void TTrackBar::SetPosition(int Value) {
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Invalidate();
    Changed();
}

void TTrackBar::SetFrequency(int Value) {
    FFrequency = Value;
    Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
    FTickMarks = Value;
    Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
    FTickStyle = Value;
    Invalidate();
}

void TTrackBar::SetThumbLength(int Value) {
    FThumbLength = std::max(4, Value);
    Invalidate();
}

int TTrackBar::TrackStart() const {
    // Half a thumb inside the margin, 8 + 5 = 13, so at the start the thumb's edge lies on pixel
    // 8, where the channel begins.
    return trackbar_detail::Margin + trackbar_detail::ThumbWidth / 2;
}

int TTrackBar::TrackEnd() const {
    const int length = FOrientation == trHorizontal ? FWidth : FHeight;
    // The same distance from the far end: a length of 150 gives 150 - 1 - 13 = 136. On a bar too
    // short for any travel the end falls back to the start, so the span is 0 and never negative.
    return std::max(TrackStart(), length - 1 - TrackStart());
}

int TTrackBar::PositionToPixel(int Pos) {
    // Taken in 64 bits, since FMax - FMin can exceed an int, as can its product with the pixels.
    // With 0..10 and a track from 13 to 136, position 3 lands on 13 + 3 * 123 / 10 = 49.
    const std::int64_t range = static_cast<std::int64_t>(FMax) - FMin;
    if (range <= 0) return TrackStart();
    return TrackStart() +
           static_cast<int>((static_cast<std::int64_t>(Pos) - FMin) * (TrackEnd() - TrackStart()) / range);
}

int TTrackBar::PixelToPosition(int Pixel) {
    const int span = TrackEnd() - TrackStart();
    if (span <= 0) return FMin;
    const std::int64_t range = static_cast<std::int64_t>(FMax) - FMin;
    const int offset = std::clamp(Pixel - TrackStart(), 0, span);
    // Adding half the span rounds to the nearest position, which undoes the truncation in
    // PositionToPixel: pixel 49 gives (36 * 10 + 61) / 123 = 3.
    return FMin + static_cast<int>((offset * range + span / 2) / span);
}

RECT TTrackBar::ThumbRect() {
    const int centre = PositionToPixel(FPosition);
    const int half = trackbar_detail::ThumbWidth / 2;
    // With 45 pixels across and a thumb of 20, the thumb starts at 17 for ticks above, 12 for both
    // sides and 8 for ticks below.
    const int across = FOrientation == trHorizontal ? FHeight : FWidth;
    // Ticks on one side only leave the thumb nearer the other side.
    const int start = FTickMarks == tmTopLeft ? across - 8 - FThumbLength
                      : FTickMarks == tmBoth  ? (across - FThumbLength) / 2
                                              : 8;
    if (FOrientation == trHorizontal)
        return RECT{centre - half, start, centre + half + 1, start + FThumbLength};
    return RECT{start, centre - half, start + FThumbLength, centre + half + 1};
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        const RECT thumb = ThumbRect();
        if (::PtInRect(&thumb, POINT{X, Y})) {
            FDragging = true;
            // How far from the thumb's centre it was grabbed; MouseMove takes this off again, so
            // the thumb doesn't jump to the pointer when the drag begins.
            FDragOffset = Along(X, Y) - PositionToPixel(FPosition);
        } else {
            // A click on the channel pages towards it.
            const int pos = PixelToPosition(Along(X, Y));
            // A page never passes the clicked place: from 0 with a page of 2, a click at 5 goes to
            // 2 and a click at 1 stops at 1.
            if (pos > FPosition)
                SetPosition(std::min(pos, FPosition + FPageSize));
            else if (pos < FPosition)
                SetPosition(std::max(pos, FPosition - FPageSize));
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
    if (FDragging) SetPosition(PixelToPosition(Along(X, Y) - FDragOffset));
    // Read after the drag step, so the hot state is judged against the thumb's new place.
    const RECT thumb = ThumbRect();
    SetHotThumb(::PtInRect(&thumb, POINT{X, Y}) != FALSE);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TTrackBar::SetHotThumb(bool Value) {
    if (FHotThumb == Value) return;
    FHotThumb = Value;
    Invalidate();
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FDragging) {
        FDragging = false;
        Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TTrackBar::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Whole notches only: a delta of less than one divides to 0, and the wheel is reported as not
    // handled.
    const int notches = WheelDelta / WHEEL_DELTA;
    if (notches == 0) return false;
    // Turning the wheel away from the user moves towards the start, as the Up key does.
    SetPosition(FPosition - notches * FLineSize);
    return true;
}

void TTrackBar::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Key is read after the base call, so a value changed there is the one acted on. The steps
    // need no bounds check, as SetPosition clamps them.
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        SetPosition(FPosition - FLineSize);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        SetPosition(FPosition + FLineSize);
        break;
    case VK_PRIOR:
        SetPosition(FPosition - FPageSize);
        break;
    case VK_NEXT:
        SetPosition(FPosition + FPageSize);
        break;
    case VK_HOME:
        SetPosition(FMin);
        break;
    case VK_END:
        SetPosition(FMax);
        break;
    default:
        return;
    }
    // Marks the key as used; the default branch returns earlier and leaves other keys as they
    // were.
    Key = 0;
}

void TTrackBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case TBM_GETPOS:
        Message.Result = FPosition;
        return;
    case TBM_SETPOS: {
        // Set in code: no OnChange, as the control's window sends no notification then.
        const int pos = std::clamp(static_cast<int>(Message.LParam), FMin, FMax);
        FPosition = pos;
        Invalidate();
        return;
    }
    case TBM_GETRANGEMIN:
        Message.Result = FMin;
        return;
    case TBM_GETRANGEMAX:
        Message.Result = FMax;
        return;
    case TBM_SETRANGEMIN:
        // Goes through the setter, so unlike TBM_SETPOS it fires OnChange when the new range
        // pushes the position.
        SetMin(static_cast<int>(Message.LParam));
        return;
    case TBM_SETRANGEMAX:
        SetMax(static_cast<int>(Message.LParam));
        return;
    case TBM_GETPAGESIZE:
        Message.Result = FPageSize;
        return;
    case TBM_SETPAGESIZE:
        // The answer is the previous size, so it must be taken before the field is overwritten.
        Message.Result = FPageSize;
        FPageSize = static_cast<int>(Message.LParam);
        return;
    case TBM_GETLINESIZE:
        Message.Result = FLineSize;
        return;
    case TBM_SETLINESIZE:
        Message.Result = FLineSize;
        FLineSize = static_cast<int>(Message.LParam);
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        if (Message.LParam == 0) SetHotThumb(false);
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TTrackBar::Paint() {
    HDC dc = Canvas()->Handle();
    const RECT client = ClientRect();
    StdCtrlsFill(dc, client, Color());
    const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
    const bool horizontal = FOrientation == trHorizontal;
    const RECT thumb = ThumbRect();
    // The channel runs through the thumb's middle; the part from the start to the thumb is the accent.
    const int middle = horizontal ? (thumb.top + thumb.bottom) / 2 : (thumb.left + thumb.right) / 2;
    // The accent ends at the thumb's centre; the thumb is drawn last and covers the joint.
    const int at = PositionToPixel(FPosition);
    const RECT channel =
        horizontal ? RECT{trackbar_detail::Margin, middle - 2, FWidth - trackbar_detail::Margin, middle + 2}
                   : RECT{middle - 2, trackbar_detail::Margin, middle + 2, FHeight - trackbar_detail::Margin};
    const RECT done = horizontal ? RECT{channel.left, channel.top, at, channel.bottom}
                                 : RECT{channel.left, channel.top, channel.right, at};
    const unsigned disabled = Enabled() ? 0u : flat_look::FlatDisabled;
    flat_look::FlatSliderChannel(dc, channel, done, colors, disabled);
    // A frequency of 0 or less would keep the loop below from ever reaching FMax.
    if (FTickStyle == tsAuto && FFrequency > 0) {
        const TColor tickColor = TColor(flat_look::MixColors(colors.Ground, colors.Text, 0.55));
        auto tick = [&](int pos) {
            const int p = PositionToPixel(pos);
            const bool near = FTickMarks != tmTopLeft;
            const bool far = FTickMarks != tmBottomRight;
            if (horizontal) {
                if (near) StdCtrlsFill(dc, RECT{p, thumb.bottom + 2, p + 1, thumb.bottom + 5}, tickColor);
                if (far) StdCtrlsFill(dc, RECT{p, thumb.top - 5, p + 1, thumb.top - 2}, tickColor);
            } else {
                if (near) StdCtrlsFill(dc, RECT{thumb.right + 2, p, thumb.right + 5, p + 1}, tickColor);
                if (far) StdCtrlsFill(dc, RECT{thumb.left - 5, p, thumb.left - 2, p + 1}, tickColor);
            }
        };
        // The counter has 64 bits so that a step past the largest int doesn't overflow. The end
        // gets its own tick, whatever the frequency: 0..10 by 4 marks 0, 4, 8 and 10.
        for (std::int64_t pos = FMin; pos < FMax; pos += FFrequency)
            tick(static_cast<int>(pos));
        tick(FMax);
    }
    unsigned state = disabled;
    if (Enabled()) {
        if (FDragging) state |= flat_look::FlatPressed;
        if (FHotThumb) state |= flat_look::FlatHot;
        if (Focused()) state |= flat_look::FlatFocused;
    }
    flat_look::FlatSliderThumb(dc, thumb, colors, state);
}
