/*
 * Keeps a position within a range and paints it as a bar. Setters, steps and the PBM_ messages all
 * end in SetRange or SetPosition, which hold FMin <= FPosition <= FMax and ask for a repaint.
 * Paint then turns the position into a length through FilledPixels and draws it as blocks or as
 * one piece.
 */
#include "platform/vcl/ProgressBar.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdint>

namespace progressbar_detail {

constexpr int Frame = 1;
constexpr int BlockGap = 2;

} // namespace progressbar_detail

TProgressBar::TProgressBar(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle() = TControlStyle{csOpaque};
    FWidth = 150;
    FHeight = 17;
    FColor = clBtnFace;
}

// Reversed limits are swapped, since std::clamp needs them in order here and in SetPosition. The
// position is pulled along: at 50, a new range of 60 to 100 moves it to 60.
void TProgressBar::SetRange(int AMin, int AMax) {
    if (AMax < AMin) std::swap(AMin, AMax);
    FMin = AMin;
    FMax = AMax;
    FPosition = std::clamp(FPosition, FMin, FMax);
    Invalidate();
}

void TProgressBar::SetPosition(int Value) {
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Invalidate();
}

void TProgressBar::SetSmooth(bool Value) {
    FSmooth = Value;
    Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
    if (FOrientation == Value) return;
    FOrientation = Value;
    Invalidate();
}

// The overshoot is carried into the next round: in 0 to 100, a step of 10 from 95 gives 105 and
// lands on 5, and a step of -10 from 5 lands on 95. The sum is formed in 64 bits so that it cannot
// overflow.
void TProgressBar::StepIt() {
    // Stepping past the end starts again at the beginning, as the control does.
    std::int64_t next = static_cast<std::int64_t>(FPosition) + FStep;
    if (next > FMax) next = FMin + (next - FMax);
    if (next < FMin) next = FMax - (FMin - next);
    // A step longer than the range can still be outside after one wrap: in 0 to 10, a step of 30
    // from 5 gives 25 and is held at 10.
    SetPosition(static_cast<int>(std::clamp<std::int64_t>(next, FMin, FMax)));
}

// With the default width of 150 the inside is 148, so position 50 of 0 to 100 fills 74 pixels.
// Division rounds down, so the bar is full only at FMax. An empty range gives 0 and avoids
// dividing by zero.
int TProgressBar::FilledPixels() {
    using namespace progressbar_detail;
    const RECT client = ClientRect();
    const int inside = (FOrientation == pbHorizontal ? client.right : client.bottom) - 2 * Frame;
    const std::int64_t range = static_cast<std::int64_t>(FMax) - FMin;
    if (range <= 0 || inside <= 0) return 0;
    return static_cast<int>((static_cast<std::int64_t>(FPosition) - FMin) * inside / range);
}

void TProgressBar::Paint() {
    using namespace progressbar_detail;
    HDC dc = Canvas()->Handle();
    const RECT client = ClientRect();
    StdCtrlsFill(dc, client, Color());
    const RECT frame{client.left + Frame, client.top + Frame, client.right - Frame, client.bottom - Frame};
    // One bar in the accent, whole or in blocks, on the field inside a one-pixel border.
    const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
    flat_look::FlatProgress(dc, client, RECT{}, colors);
    const int filled = FilledPixels();
    const bool horizontal = FOrientation == pbHorizontal;
    const int thickness = horizontal ? frame.bottom - frame.top : frame.right - frame.left;
    // Blocks are two thirds as long as the bar is thick.
    const int block = FSmooth ? filled : std::max(2, thickness * 2 / 3);
    for (int start = 0; start < filled; start += block + (FSmooth ? 0 : BlockGap)) {
        // The last block is cut off at the filled length. A vertical bar measures the same offsets
        // up from the bottom.
        const int end = std::min(filled, start + block);
        const RECT r = horizontal ? RECT{frame.left + start, frame.top, frame.left + end, frame.bottom}
                                  : RECT{frame.left, frame.bottom - end, frame.right, frame.bottom - start};
        StdCtrlsFill(dc, r, TColor(colors.Accent));
        if (FSmooth) break;
    }
}

// Messages that change the position or the 16-bit range answer with the old value, so the result
// is stored before the change.
void TProgressBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case PBM_SETRANGE: {
        Message.Result = MAKELONG(static_cast<WORD>(FMin), static_cast<WORD>(FMax));
        // The limits arrive as unsigned 16-bit halves, so negative or larger ones need
        // PBM_SETRANGE32.
        SetRange(LOWORD(Message.LParam), HIWORD(Message.LParam));
        return;
    }
    case PBM_SETRANGE32:
        SetRange(static_cast<int>(Message.WParam), static_cast<int>(Message.LParam));
        return;
    case PBM_GETRANGE:
        Message.Result = Message.WParam != 0 ? FMin : FMax;
        return;
    case PBM_SETPOS:
        Message.Result = FPosition;
        SetPosition(static_cast<int>(Message.WParam));
        return;
    case PBM_GETPOS:
        Message.Result = FPosition;
        return;
    case PBM_DELTAPOS:
        Message.Result = FPosition;
        // Unlike PBM_STEPIT, this stops at the limits instead of wrapping.
        StepBy(static_cast<int>(Message.WParam));
        return;
    case PBM_STEPIT:
        Message.Result = FPosition;
        StepIt();
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}
