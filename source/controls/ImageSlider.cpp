/*
 * Keeps a value and the thumb's rectangle in step and draws them, either from pictures or in the
 * flat look. Setting a value moves the thumb through ValueToPos; dragging goes the other way,
 * through PosToValue. Changes of picture, bevel, orientation, font or size end in AdjustElements,
 * which rebuilds the ruler and places the thumb again from the value. A press on the thumb drags
 * it, a press on the ruler pages by timer, and keys step the value. Change follows each new value,
 * while Changed marks the end of a user's action.
 */
#include "source/controls/ImageSlider.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ControlCanvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Pen.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/win/Cursors.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdint>

namespace image_slider_detail {

// Distance of ruler and thumb from the slider rectangle's edges, and of the ticks below them.
constexpr int Inset = 6;
constexpr int TickGap = 7;
// How far beside the ruler, across the track, a press still pages.
constexpr int RulerSlack = 3;
constexpr UINT_PTR RepeatTimer = 1;
// The first page step comes at the press itself; this is the wait before the second and between
// the later ones.
constexpr UINT RepeatMs = 400;

// Unlike PtInRect, this counts the right and bottom edges as hits: a thumb from 10 to 20 is hit at
// 20 as well.
bool Inside(const RECT& r, int x, int y) { // edges included
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

} // namespace image_slider_detail

TImageCustomSlider::TImageCustomSlider(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle() = TControlStyle{csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
    // The size goes straight into the fields, so no resize handling runs before the pictures and
    // the ruler exist.
    FWidth = 150;
    FHeight = 40;
    SetTabStop(true);
    for (int i = 0; i < 4; ++i) {
        FImages[i] = std::make_unique<TBitmap>();
        LoadDefaultSliderImage(FImages[i].get(), static_cast<TSliderImage>(i));
        FImages[i]->OnChange = TNotifyEvent(this, &TImageCustomSlider::ImageChanged);
    }
    FRuler = std::make_unique<TBitmap>();
    // Cleared only once the ruler bitmap exists, since AdjustElements draws into it. Until then
    // the picture and font handlers do nothing.
    FConstructing = false;
    AdjustElements();
}

TImageCustomSlider::~TImageCustomSlider() {
    // The handlers point at this object, so they are taken off before its parts begin to go.
    for (auto& image : FImages)
        image->OnChange = nullptr;
    if (FTimerRunning && HandleAllocated()) ::KillTimer(Handle(), image_slider_detail::RepeatTimer);
}

bool TImageCustomSlider::Reading() const {
    return ComponentState().Contains(csReading);
}

SIZE TImageCustomSlider::ThumbSize() const {
    TBitmap* thumb = Thumb();
    // The thumb's states lie side by side in one picture: 40 pixels wide with two states makes a
    // thumb of 20. The lower bound of 1 keeps the division valid.
    const SIZE picture{thumb->Width() / std::max(FNumThumbStates, 1), thumb->Height()};
    // The flat look draws the default picture's box at the slider's density; a user's picture is
    // drawn as it is.
    if (!DrawsFlat()) return picture;
    return SIZE{AtDensity(picture.cx), AtDensity(picture.cy)};
}

// Turns a length meant for 96 dots per inch into the font's density: 6 becomes 9 at 144.
int TImageCustomSlider::AtDensity(int Design) const {
    return MulDiv(Design, Font()->PixelsPerInch(), 96);
}

void TImageCustomSlider::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    // The font tells the density the slider draws at (it changes with the form's): the thumb and the
    // track follow it.
    if (!FConstructing && !Reading()) AdjustElements();
}

RECT TImageCustomSlider::GetSliderRect() const {
    RECT r = ClientRect();
    // The bevel takes its width from all four sides, so ruler, thumb and ticks are laid out inside
    // it.
    if (FBevelStyle != bvNone) ::InflateRect(&r, -BevelWidth, -BevelWidth);
    return r;
}

// ---- Range and value -------------------------------------------------------------------------------

void TImageCustomSlider::SetRange(int Min, int Max) {
    // An empty or reversed range is ignored, except while the form is being read, when the limits
    // are taken as they come.
    if (Max <= Min && !Reading()) return;
    FMinValue = Min;
    FMaxValue = Max;
    // An increment wider than the range shrinks to it: 0 to 5 with an increment of 10 leaves 5.
    // The sum is made in 64 bits, as it could overflow near the largest int.
    if (!Reading() && static_cast<std::int64_t>(Max) < static_cast<std::int64_t>(Min) + FIncrement)
        FIncrement = Max - Min;
    if (FOptions.Contains(soShowPoints)) Invalidate();
    // Needs the new limits in place: it pulls a value that now lies outside to the nearer limit
    // and moves the thumb, even if the value stays.
    SetValue(FValue);
    RangeChanged();
}

void TImageCustomSlider::SetValue(int Value) {
    // The minimum is applied last, so it wins if the limits are reversed during reading.
    Value = std::max(FMinValue, std::min(Value, FMaxValue));
    const bool changed = Value != FValue;
    FValue = Value;
    // Done for an unchanged value too: AdjustElements and SetRange call this with the current
    // value just to get the thumb placed again.
    PlaceThumb(ValueToPos(Value));
    if (changed) Change();
}

void TImageCustomSlider::SetIncrement(int Value) {
    // Worked out in 64 bits, because the distance between two int limits may not fit in an int.
    const std::int64_t range = static_cast<std::int64_t>(FMaxValue) - FMinValue;
    if (!Reading() && (Value <= 0 || Value > range))
        throw ERangeError(Format("Value must be between %d and %d", 1, static_cast<int>(range)));
    if (Value == FIncrement) return;
    FIncrement = Value;
    // The value keeps its place even if it is no multiple of the new increment; rounding happens
    // only in a later step or drag.
    SetValue(FValue);
    Invalidate();
}

// ---- Look ------------------------------------------------------------------------------------------

void TImageCustomSlider::SetOrientation(TSliderOrientation Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    AdjustElements();
    // Turning the slider at run time swaps its sides, 150 x 40 becoming 40 x 150. During loading
    // or updating the size is left alone.
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csUpdating))
        SetBounds(FLeft, FTop, FHeight, FWidth);
}

void TImageCustomSlider::SetOptions(TSliderOptions Value) {
    if (Value == FOptions) return;
    FOptions = Value;
    Invalidate();
}

void TImageCustomSlider::SetImage(TSliderImage Index, TBitmap* Value) {
    // One bit for each picture records that the user supplied it; DrawsFlat chooses the look from
    // these bits.
    const auto bit = static_cast<std::uint8_t>(1u << Index);
    if (Value != nullptr) {
        FImages[Index]->Assign(Value);
        FUserImages |= bit;
        return;
    }
    // A null picture brings back the default one and clears its bit.
    LoadDefaultSliderImage(FImages[Index].get(), Index);
    FUserImages &= static_cast<std::uint8_t>(~bit);
    if (Reading()) return;
    // The opaque option belonged to the picture just dropped, so it goes too. While the form is
    // being read this is skipped and the options stay as they are.
    if (Index == siHThumb || Index == siVThumb)
        FOptions -= soThumbOpaque;
    else
        FOptions -= soRulerOpaque;
    Invalidate();
}

void TImageCustomSlider::ImageChanged(TObject*) {
    if (!FConstructing) AdjustElements();
}

void TImageCustomSlider::SetNumThumbStates(int Value) {
    // Only one or two states are supported; other numbers are ignored without an error.
    if (Value < 1 || Value > 2 || Value == FNumThumbStates) return;
    FNumThumbStates = Value;
    AdjustElements();
}

void TImageCustomSlider::SetEdgeSize(int Value) {
    TBitmap* ruler = RulerImage();
    const int length = Horizontal() ? ruler->Width() : ruler->Height();
    // The two end caps must leave at least one pixel to tile between them: a picture 20 long
    // accepts 9 and refuses 10. Only the current orientation's picture is checked here, so
    // BuildRuler tests the edge again.
    if (Value < 0 || 2 * Value >= length || Value == FEdgeSize) return;
    FEdgeSize = Value;
    AdjustElements();
}

void TImageCustomSlider::SetBevelStyle(TBevelCut Value) {
    if (Value == FBevelStyle) return;
    FBevelStyle = Value;
    AdjustElements();
    Repaint();
}

// ---- Layout ----------------------------------------------------------------------------------------

// The ruler keeps its two end caps and tiles its middle section to the required length; if the result
// is shorter than the picture, the picture is simply clipped.
void TImageCustomSlider::BuildRuler() {
    const RECT r = GetSliderRect();
    TBitmap* image = RulerImage();
    const int length = std::max(0, (Horizontal() ? r.right - r.left : r.bottom - r.top) - 12);
    const int thickness = Horizontal() ? image->Height() : image->Width();
    const int s = Horizontal() ? image->Width() : image->Height();
    if (Horizontal())
        FRuler->SetSize(length, thickness);
    else
        FRuler->SetSize(thickness, length);
    if (length == 0 || thickness == 0 || s == 0) return;

    // An edge that leaves no middle part (a picture changed under the edge size) counts as none.
    const int e = 2 * FEdgeSize < s ? FEdgeSize : 0;
    // For a picture of 20 with caps of 4, the middle t is 12. A ruler of 50 leaves a = 42 between
    // the caps, hence n = 3 tiles and m = 6 pixels over. The edge test above keeps t at 1 or more,
    // so the divisions hold.
    const int t = s - 2 * e;
    const int a = length - 2 * e;
    const int n = a / t;
    const int m = a % t;
    HDC dst = FRuler->Canvas()->Handle();
    HDC src = image->Canvas()->Handle();
    // What no segment covers stays transparent.
    StdCtrlsFill(dst, RECT{0, 0, FRuler->Width(), FRuler->Height()}, image->TransparentColor());
    // Copies the picture's stretch from..to to position at on the ruler, cut off at the ruler's
    // end; a stretch that starts beyond the end draws nothing.
    const auto copy = [&](int from, int to, int at) {
        const int count = std::min(to - from, length - at);
        if (count <= 0) return;
        if (Horizontal())
            ::BitBlt(dst, at, 0, count, thickness, src, from, 0, SRCCOPY);
        else
            ::BitBlt(dst, 0, at, thickness, count, src, 0, from, SRCCOPY);
    };
    // The first cap and first tile go in one piece. With the numbers above this fills 0 to 16, and
    // the loop adds tiles at 16 and 28, up to 40.
    copy(0, s - e, 0);
    for (int k = 1; k < n; ++k)
        copy(e, e + t, e + k * t);
    // The last piece joins the leftover pixels to the end cap: source 10 to 20 lands at 40 and
    // ends exactly at 50. When not even one tile fits, n is 0 or less and only the first, clipped
    // piece is drawn.
    if (n > 0) copy(e + t - m, s, e + n * t);
}

void TImageCustomSlider::AdjustElements() {
    using namespace image_slider_detail;
    // Comes first, because the ruler's size decides both the centring below and the thumb's
    // travel.
    BuildRuler();
    const RECT r = GetSliderRect();
    const SIZE thumb = ThumbSize();
    const int rw = FRuler->Width(), rh = FRuler->Height();
    POINT thumbAt{r.left + AtDensity(Inset), r.top + AtDensity(Inset)};
    FRulerOrigin = thumbAt;
    if (Horizontal()) {
        // The thinner of ruler and thumb is centred on the thicker: a thumb 20 high over a ruler 8
        // high moves the ruler down by 6.
        if (thumb.cy > rh)
            FRulerOrigin.y += (thumb.cy - rh) / 2;
        else
            thumbAt.y += (rh - thumb.cy) / 2;
        FTickOrigin = r.top + std::max<int>(thumb.cy, rh) + AtDensity(TickGap);
    } else {
        if (thumb.cx > rw)
            FRulerOrigin.x += (thumb.cx - rw) / 2;
        else
            thumbAt.x += (rw - thumb.cx) / 2;
        FTickOrigin = r.left + std::max<int>(thumb.cx, rw) + AtDensity(TickGap);
    }
    // The place along the track is only provisional here; SetValue then moves the rectangle to
    // where the value belongs.
    FThumbRect = RECT{thumbAt.x, thumbAt.y, thumbAt.x + thumb.cx, thumbAt.y + thumb.cy};
    SetValue(FValue);
    Invalidate();
}

void TImageCustomSlider::Resize() {
    TCustomControl::Resize();
    // While the form is being read, layout waits for Loaded.
    if (!Reading()) AdjustElements();
}

void TImageCustomSlider::Loaded() {
    TCustomControl::Loaded();
    // Pictures the form assigned while it was read take effect now, with the final size.
    AdjustElements();
}

// ---- Values and positions --------------------------------------------------------------------------

int TImageCustomSlider::TrackStart() const {
    const RECT r = GetSliderRect();
    return (Horizontal() ? r.left : r.top) + AtDensity(image_slider_detail::Inset);
}

int TImageCustomSlider::TrackLength() const {
    // This is the distance the thumb's leading edge can travel, not the ruler's length: a ruler of
    // 138 with a thumb of 10 gives 128. A thumb longer than the ruler gives 0.
    const SIZE thumb = ThumbSize();
    const int length = Horizontal() ? FRuler->Width() - thumb.cx : FRuler->Height() - thumb.cy;
    return std::max(length, 0);
}

// Gives the left or top edge of the thumb, not its centre. With the track starting at 6, a travel
// of 128 and a range of 0 to 100, the value 25 gives 6 + 32 = 38. An empty range puts the thumb at
// the start.
int TImageCustomSlider::ValueToPos(int Value) const {
    const int start = TrackStart();
    const double range = static_cast<double>(FMaxValue) - FMinValue;
    const int d =
        range > 0
            ? static_cast<int>(Round(TrackLength() * ((static_cast<double>(Value) - FMinValue) / range)))
            : 0;
    int pos = start + d;
    if (!Horizontal()) {
        const RECT r = GetSliderRect();
        // A vertical slider has its minimum at the bottom, so the position is mirrored. In a
        // height of 150 with a thumb of 10, the minimum lands at 150 - 6 - 10 = 134.
        pos = r.top + r.bottom - (start + d) - ThumbSize().cy;
    }
    return std::max(pos, start);
}

int TImageCustomSlider::PosToValue(int Pos) const {
    // Undoes the mirroring of ValueToPos; the bevel is equally wide at top and bottom, so the
    // client height equals the sum used there.
    if (!Horizontal()) Pos = ClientHeight() - Pos - ThumbSize().cy;
    const int length = TrackLength();
    // A ruler no longer than the thumb leaves nowhere to go but the minimum.
    if (length <= 0) return FMinValue;
    const double x =
        static_cast<double>(Pos - TrackStart()) * (static_cast<double>(FMaxValue) - FMinValue) / length;
    // Still an offset from the minimum at this point, so dragging snaps to steps counted from the
    // minimum, while StepValue counts from zero.
    std::int64_t v = Round(x);
    if (!FOptions.Contains(soSmooth)) {
        const int increment = std::max(FIncrement, 1);
        // With a travel of 128 over 0 to 100, a pointer 69 pixels along gives 54, which an
        // increment of 10 rounds to 50.
        v = Round(static_cast<double>(v) / increment) * increment;
    }
    // Rounding may overshoot the maximum when the range is no whole number of increments, hence
    // the clamp in 64 bits before narrowing.
    return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(v, 0) + FMinValue, FMaxValue));
}

void TImageCustomSlider::PlaceThumb(int Pos) {
    // Marks the old place before the rectangle changes and the new one after it; without the first
    // call a trace of the thumb could remain. The value is not touched here.
    InvalidateThumb();
    const int w = FThumbRect.right - FThumbRect.left, h = FThumbRect.bottom - FThumbRect.top;
    if (Horizontal())
        FThumbRect = RECT{Pos, FThumbRect.top, Pos + w, FThumbRect.bottom};
    else
        FThumbRect = RECT{FThumbRect.left, Pos, FThumbRect.right, Pos + h};
    InvalidateThumb();
}

void TImageCustomSlider::InvalidateThumb() {
    if (!HandleAllocated()) return;
    // The flat channel's accent part and the focus ring around the thumb move with it.
    ::InvalidateRect(Handle(), DrawsFlat() ? nullptr : &FThumbRect, FALSE);
}

void TImageCustomSlider::AdjustThumbPos(int Pos) {
    const int start = TrackStart(), end = start + TrackLength();
    Pos = std::max(start, std::min(Pos, end));
    // Going to a value and back makes the thumb rest where a permitted value lies, so without
    // soSmooth it jumps from step to step.
    Pos = std::min(ValueToPos(PosToValue(Pos)), end);
    PlaceThumb(Pos);
}

void TImageCustomSlider::MoveThumb(int Pos) {
    const int old = FValue;
    AdjustThumbPos(Pos);
    // Outside a drag only the thumb moves and the value stays as it was.
    if (!FSliding) return;
    // Stored directly instead of through SetValue, as the thumb already stands where it belongs.
    FValue = PosToValue(Horizontal() ? FThumbRect.left : FThumbRect.top);
    if (FValue != old) Change();
}

void TImageCustomSlider::StepValue(TStepKind Kind) {
    const int increment = std::max(FIncrement, 1);
    // Snap to a multiple of Increment (measured from zero, whatever MinValue is).
    const std::int64_t snapped = Round(static_cast<double>(FValue) / increment) * increment;
    std::int64_t v = FValue;
    switch (Kind) {
    case skMin:
        v = FMinValue;
        break;
    case skMax:
        v = FMaxValue;
        break;
    case skUp:
        v = snapped + increment;
        break;
    case skDown:
        v = snapped - increment;
        break;
    }
    // Steps beyond a limit stop on it, even if the limit is no multiple of the increment: from 20
    // by 5 with a maximum of 22 gives 22. The 64-bit sum keeps a step near the largest int from
    // wrapping first.
    if (v >= FMaxValue)
        v = FMaxValue;
    else if (v <= FMinValue)
        v = FMinValue;
    if (v != FValue) SetValue(static_cast<int>(v));
}

// ---- Keyboard --------------------------------------------------------------------------------------

void TImageCustomSlider::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Keys with a modifier are left for other handlers, as are the arrows that run across the
    // track.
    if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
    TStepKind kind;
    switch (Key) {
    case VK_HOME:
        kind = skMin;
        break;
    case VK_END:
        kind = skMax;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (!Horizontal()) return;
        kind = Key == VK_RIGHT ? skUp : skDown;
        break;
    case VK_UP:
    case VK_DOWN:
        if (Horizontal()) return;
        kind = Key == VK_UP ? skUp : skDown;
        break;
    default:
        return;
    }
    // Tested before the key is cleared, so a slider that may not be changed does not swallow it.
    if (!CanModify()) return;
    // Zero marks the key as handled. Changed follows even if the value was already at its limit.
    Key = 0;
    StepValue(kind);
    Changed();
}

// ---- Mouse -----------------------------------------------------------------------------------------

void TImageCustomSlider::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    using namespace image_slider_detail;
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // The second press of a double-click starts neither a drag nor paging.
    if (Button != mbLeft || Shift.Contains(ssDouble)) return;
    if (CanFocus() && !Focused()) SetFocus();
    if (Inside(FThumbRect, X, Y)) {
        ThumbMouseDown(Button, Shift, X, Y);
        return;
    }
    RECT ruler{FRulerOrigin.x, FRulerOrigin.y, FRulerOrigin.x + FRuler->Width(),
               FRulerOrigin.y + FRuler->Height()};
    if (Horizontal())
        ::InflateRect(&ruler, 0, RulerSlack);
    else
        ::InflateRect(&ruler, RulerSlack, 0);
    if (!::PtInRect(&ruler, POINT{X, Y}) || !CanModify()) return;
    SetMouseCapture(true);
    FPaging = true;
    // The point and the direction must be set before TimerStep, which reads both and takes the
    // first step at once.
    FLastPoint = POINT{X, Y};
    FPageDirection = HitTest(X, Y);
    TimerStep();
}

// Compares only along the track. In a vertical slider a point above the thumb means up, since
// values grow towards the top.
TImageCustomSlider::TPageDirection TImageCustomSlider::HitTest(int X, int Y) const {
    if (Horizontal()) {
        if (X < FThumbRect.left) return pdDown;
        if (X > FThumbRect.right) return pdUp;
    } else {
        if (Y < FThumbRect.top) return pdUp;
        if (Y > FThumbRect.bottom) return pdDown;
    }
    return pdNone;
}

void TImageCustomSlider::TimerStep() {
    // Once the thumb has reached the pointer the repeat goes on idle until the button is released.
    if (FPageDirection == pdNone || HitTest(FLastPoint.x, FLastPoint.y) != FPageDirection) return;
    StepValue(FPageDirection == pdUp ? skUp : skDown);
    if (!FTimerRunning) {
        ::SetTimer(Handle(), image_slider_detail::RepeatTimer, image_slider_detail::RepeatMs, nullptr);
        FTimerRunning = true;
    }
}

void TImageCustomSlider::StopPaging() {
    if (FTimerRunning && HandleAllocated()) ::KillTimer(Handle(), image_slider_detail::RepeatTimer);
    FTimerRunning = false;
    FPaging = false;
    SetMouseCapture(false);
}

void TImageCustomSlider::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (Shift.Contains(ssLeft) && FSliding)
        ThumbMouseMove(Shift, X, Y);
    else if (FPaging)
        FLastPoint = POINT{X, Y};
}

void TImageCustomSlider::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FPaging) {
        // The timer and the capture are gone before Changed runs, so whatever it calls finds the
        // paging finished.
        StopPaging();
        Changed();
    }
    if (FSliding) ThumbMouseUp(Button, Shift, X, Y);
}

void TImageCustomSlider::ThumbMouseDown(TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbLeft || !CanModify()) return;
    if (CanFocus() && !Focused()) SetFocus();
    FSliding = true;
    FThumbPressed = true;
    // Remembers where in the thumb it was gripped, so it does not jump under the pointer: pressed
    // at 104 with its edge at 100, it follows with its edge 4 pixels behind.
    FGrabOffset = Horizontal() ? X - FThumbRect.left : Y - FThumbRect.top;
    InvalidateThumb();
    // Paints the pressed look at once instead of waiting for the next paint message.
    Update();
}

void TImageCustomSlider::ThumbMouseMove(TShiftState Shift, int X, int Y) {
    if (!Shift.Contains(ssLeft) || !CanModify()) return;
    MoveThumb((Horizontal() ? X : Y) - FGrabOffset);
}

void TImageCustomSlider::ThumbMouseUp(TMouseButton Button, TShiftState, int, int) {
    if (Button != mbLeft) return;
    // The drag ends even if the slider has become unchangeable meanwhile; only the call to Changed
    // depends on that.
    FSliding = false;
    FThumbPressed = false;
    InvalidateThumb();
    Update();
    if (CanModify()) Changed();
}

// ---- Messages --------------------------------------------------------------------------------------

void TImageCustomSlider::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_TIMER:
        // Timers with another id are passed on to the base class.
        if (Message.WParam == image_slider_detail::RepeatTimer) {
            TimerStep();
            return;
        }
        break;
    case WM_CANCELMODE:
        // Someone took the mouse away (a modal box, a menu): the press ends here.
        if (FPaging) StopPaging();
        // The value reached so far is kept and Changed is not called. The message still goes on to
        // the base class.
        if (FSliding) {
            FSliding = false;
            FThumbPressed = false;
            InvalidateThumb();
        }
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TImageCustomSlider::WMSetFocus(TMessage& Message) {
    TCustomControl::WMSetFocus(Message);
    FFocused = true;
    if (FOptions.Contains(soShowFocus)) Invalidate();
}

void TImageCustomSlider::WMKillFocus(TMessage& Message) {
    TCustomControl::WMKillFocus(Message);
    FFocused = false;
    if (FOptions.Contains(soShowFocus)) Invalidate();
}

void TImageCustomSlider::WMSetCursor(TMessage& Message) {
    if (reinterpret_cast<HWND>(Message.WParam) == FHandle && SHORT(LOWORD(Message.LParam)) == HTCLIENT &&
        !ComponentState().Contains(csDesigning) && Screen() != nullptr) {
        // The message carries no pointer position, so it is fetched in screen coordinates and
        // converted before the test against the thumb.
        POINT p;
        ::GetCursorPos(&p);
        p = ScreenToClient(p);
        if (image_slider_detail::Inside(FThumbRect, p.x, p.y)) {
            ::SetCursor(Screen()->Cursors(crHandPoint));
            // A result of 1 tells the system that the cursor is set; passing the message on could
            // replace the hand with the control's own cursor.
            Message.Result = 1;
            return;
        }
    }
    TCustomControl::WMSetCursor(Message);
}

void TImageCustomSlider::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    InvalidateThumb();
}

// ---- Painting --------------------------------------------------------------------------------------

void TImageCustomSlider::PaintWindow(HDC DC) {
    const RECT client = ClientRect();
    if (client.right <= 0 || client.bottom <= 0) return;
    // Everything is drawn off screen and copied in one step, so the thumb never flickers.
    TBitmap buffer(client.right, client.bottom);
    HDC bufferDC = buffer.Canvas()->Handle();
    // Paint draws through Canvas, which is aimed at the buffer for the length of this call.
    static_cast<TControlCanvas*>(Canvas())->PaintOn(bufferDC, [this] { Paint(); });
    ::BitBlt(DC, 0, 0, client.right, client.bottom, bufferDC, 0, 0, SRCCOPY);
}

void TImageCustomSlider::Paint() {
    HDC dc = Canvas()->Handle();
    RECT inner = ClientRect();
    if (FBevelStyle != bvNone && DrawsFlat()) {
        flat_look::FlatFrame(dc, inner, StdCtrlsFlatColors(Color(), Font()->Color()).Line);
        ::InflateRect(&inner, -BevelWidth, -BevelWidth);
    } else if (FBevelStyle != bvNone) {
        // Light and shadow change places between a lowered and a raised bevel, as if lit from the
        // top left.
        const bool lowered = FBevelStyle == bvLowered;
        Frame3D(dc, inner, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow,
                BevelWidth);
    }
    StdCtrlsFill(dc, inner, Color());
    if (DrawsFlat()) {
        PaintFlat(dc);
        return;
    }

    if (!FRuler->Empty()) {
        HDC ruler = FRuler->Canvas()->Handle();
        const int w = FRuler->Width(), h = FRuler->Height();
        if (FOptions.Contains(soRulerOpaque))
            ::BitBlt(dc, FRulerOrigin.x, FRulerOrigin.y, w, h, ruler, 0, 0, SRCCOPY);
        else
            ::TransparentBlt(dc, FRulerOrigin.x, FRulerOrigin.y, w, h, ruler, 0, 0, w, h,
                             ColorToRGB(FRuler->TransparentColor()));
    }
    if (FOptions.Contains(soShowFocus) && FFocused && !ComponentState().Contains(csDesigning)) {
        RECT focus = GetSliderRect();
        ::InflateRect(&focus, -2, -2);
        Canvas()->DrawFocusRect(focus);
    }
    if (FOptions.Contains(soShowPoints)) {
        if (OnDrawPoints)
            OnDrawPoints(this);
        else
            DrawPoints(FIncrement, AtDensity(3), AtDensity(5));
    }

    POINT at{FThumbRect.left, FThumbRect.top};
    if (ControlState().Contains(csPaintCopy)) {
        // A picture for another control: where the value puts the thumb, without moving it.
        const int start = TrackStart(), end = start + TrackLength();
        // Takes the same way as a drag: value to position, clamped to the track, then to the
        // nearest permitted value and back. The result is used for this drawing only, so the
        // thumb's rectangle stays.
        const int pos = std::min(
            ValueToPos(PosToValue(std::max(start, std::min(ValueToPos(GetSliderValue()), end)))), end);
        (Horizontal() ? at.x : at.y) = pos;
    }
    DrawThumb(dc, at);
}

bool TImageCustomSlider::DrawsFlat() const {
    // Pictures the user gave are drawn as they are; the default ones give way to the flat look, which
    // follows the window's colours.
    const unsigned thumb = 1u << (Horizontal() ? siHThumb : siVThumb);
    const unsigned ruler = 1u << (Horizontal() ? siHRuler : siVRuler);
    // Only the two pictures of the current orientation count, and a single one from the user is
    // enough to leave the flat look.
    return (FUserImages & (thumb | ruler)) == 0;
}

void TImageCustomSlider::PaintFlat(HDC DC) {
    const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
    const RECT thumb = ThumbRect();
    const int start = TrackStart(), end = start + TrackLength();
    const SIZE size = ThumbSize();
    // The channel runs along the track through the thumb's middle, from the first thumb centre to the
    // last; the part on the minimum's side of the thumb is the accent.
    RECT channel{}, done{};
    const int g = AtDensity(2);
    if (Horizontal()) {
        const int middle = (thumb.top + thumb.bottom) / 2, half = size.cx / 2;
        // With the track from 6 to 134, a thumb of 10 and g = 2, the channel runs from 9 to 141:
        // the first and last thumb centres, 11 and 139, with 2 pixels beyond each.
        channel = RECT{start + half - g, middle - g, end + half + g, middle + g};
        done = RECT{channel.left, channel.top, (thumb.left + thumb.right) / 2, channel.bottom};
    } else {
        const int middle = (thumb.left + thumb.right) / 2, half = size.cy / 2;
        channel = RECT{middle - g, start + half - g, middle + g, end + half + g};
        // The minimum is at the bottom, so the accent runs from the thumb's middle downwards.
        done = RECT{channel.left, (thumb.top + thumb.bottom) / 2, channel.right, channel.bottom};
    }
    const unsigned disabled = Enabled() ? 0u : flat_look::FlatDisabled;
    flat_look::FlatSliderChannel(DC, channel, done, colors, disabled);
    if (FOptions.Contains(soShowPoints)) {
        if (OnDrawPoints)
            OnDrawPoints(this);
        else
            DrawPoints(FIncrement, AtDensity(3), AtDensity(5));
    }
    unsigned state = disabled;
    if (Enabled()) {
        if (FThumbPressed) state |= flat_look::FlatPressed;
        if (FOptions.Contains(soShowFocus) && FFocused && !ComponentState().Contains(csDesigning))
            state |= flat_look::FlatFocused;
    }
    // The thumb is a pill across the track, a little slimmer than its picture's box so the focus ring
    // has room around it.
    RECT knob = thumb;
    if (Horizontal())
        ::InflateRect(&knob, -g, 0);
    else
        ::InflateRect(&knob, 0, -g);
    flat_look::FlatSliderThumb(DC, knob, colors, state);
}

void TImageCustomSlider::DrawThumb(HDC DC, POINT At) {
    TBitmap* thumb = Thumb();
    const SIZE size = ThumbSize();
    if (thumb->Empty() || size.cx <= 0) return;
    // The second picture serves for both disabled and pressed. A picture made for another control
    // leaves out the pressed state, which belongs to the mouse on this one.
    bool second = !Enabled();
    if (!ControlState().Contains(csPaintCopy)) second = second || FThumbPressed;
    const int sx = FNumThumbStates == 2 && second ? size.cx : 0;
    HDC src = thumb->Canvas()->Handle();
    if (FOptions.Contains(soThumbOpaque))
        ::BitBlt(DC, At.x, At.y, size.cx, size.cy, src, sx, 0, SRCCOPY);
    else
        ::TransparentBlt(DC, At.x, At.y, size.cx, size.cy, src, sx, 0, size.cx, size.cy,
                         ColorToRGB(thumb->TransparentColor()));
}

// Draws ticks of length Inner, and of length End at the minimum and maximum. An increment of zero
// or less draws none.
void TImageCustomSlider::DrawPoints(int Increment, int Inner, int End) {
    if (Increment <= 0) return;
    const int length = TrackLength();
    const std::int64_t range = static_cast<std::int64_t>(FMaxValue) - FMinValue;
    // The smallest spacing factor that leaves at least 4 pixels between ticks (or one tick only).
    // Factors whose ticks are certainly closer than a pixel are skipped without trying them.
    std::int64_t e = std::max<std::int64_t>(1, range / (static_cast<std::int64_t>(Increment) * (length + 1)));
    std::int64_t count = 1;
    for (;; ++e) {
        // For a range of 100, an increment of 1 and a travel of 128, factors 1 to 3 give spacings
        // of 1, 2 and 3 pixels. Factor 4 gives 25 gaps of 5 pixels, so 26 ticks are drawn. The
        // search ends at the latest when one gap is left, since its spacing is the whole length.
        const std::int64_t g = Round(static_cast<double>(range) / (static_cast<double>(Increment) * e));
        count = g + 1;
        const std::int64_t f = count > 1 ? length / g : length;
        if (f >= 4 || f >= length) break;
    }
    if (DrawsFlat()) {
        const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
        Canvas()->Pen()->SetColor(TColor(flat_look::MixColors(colors.Ground, colors.Text, 0.55)));
    } else {
        Canvas()->Pen()->SetColor(clWindowText);
    }
    const SIZE thumb = ThumbSize();
    const int half = (Horizontal() ? thumb.cx : thumb.cy) / 2;
    for (std::int64_t i = 1; i <= count; ++i) {
        // The last tick always stands at the maximum, even if the steps miss it: 0 to 10 by 3
        // gives 0, 3, 6 and 10.
        const std::int64_t value = i == count ? FMaxValue : FMinValue + (i - 1) * Increment * e;
        const int tick = value == FMinValue || value == FMaxValue ? End : Inner;
        // ValueToPos gives the thumb's edge, so half a thumb is added to put the tick level with
        // its centre.
        const int pos = ValueToPos(static_cast<int>(value)) + half;
        if (Horizontal()) {
            Canvas()->MoveTo(pos, FTickOrigin);
            Canvas()->LineTo(pos, FTickOrigin + tick);
        } else {
            Canvas()->MoveTo(FTickOrigin, pos);
            Canvas()->LineTo(FTickOrigin + tick, pos);
        }
    }
}
