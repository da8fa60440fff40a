/*
 * Paints the document into an off-screen buffer and turns mouse input into selections, scrolling
 * and zooming. Painting and hit testing both begin with CurrentLayout, and those that deal in
 * frames go on to CurrentMapping; both are worked out afresh, so a click lands on what is drawn
 * there. The selection and the view range belong to the editor and are changed through its
 * position object and ZoomToRange, while the surface keeps the state of the press and the drag. A
 * drag starts in MouseDown, which fixes FAnchor, continues through SelectTo from MouseMove or the
 * AutoScroll timer, and ends in MouseUp.
 */
#include "audio/views/AudioEditorSurface.h"

#include "audio/AudioEditor2.h"
#include "audio/views/EditorScalePainter.h"
#include "audio/views/ScaleTicks.h"
#include "audio/views/WavePainter.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Timer.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cmath>

using TColors = TAudioEditor2Colors;

TAudioEditorSurface::TAudioEditorSurface(TAudioEditor2& editor)
    : TCustomControl(&editor), FEditor(editor), FBuffer(std::make_unique<TPaintBuffer>()),
      FSpectrogram(std::make_unique<TSpectrogram>()) {
    ControlStyle() += TControlStyle{csOpaque};
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clBlack);
}

TAudioEditorSurface::~TAudioEditorSurface() = default;

// ---------------------------------------------------------------------------------------------------
// Geometry

std::vector<int> TAudioEditorSurface::ShownChannels() const {
    // Without a document, or with a single channel, the channel switches are not consulted and
    // there is one lane, for channel 0.
    if (!FEditor.HasDocument() || FEditor.Document().Channels() < 2) return {0};
    std::vector<int> channels;
    // The editor counts channels from 1 and the lanes from 0, so a stereo document with just
    // channel 2 switched on gives {1}.
    for (int c = 1; c <= 2; ++c)
        if (const_cast<TAudioEditor2&>(FEditor).Channel().GetChannel(c)) channels.push_back(c - 1);
    return channels;
}

double TAudioEditorSurface::Amplitude() const {
    return std::clamp(FEditor.VerticalZoomPercent(), 5, 1000) / 100.0;
}

TAudioEditorSurface::TMetrics TAudioEditorSurface::Measure() {
    // The buffer is prepared before its canvas is used, because the label sizes are measured on
    // the same canvas that later draws them.
    FBuffer->Prepare(Width(), Height());
    TCanvas& canvas = FBuffer->Canvas();
    TMetrics m;
    TAudioEditor2Scale& time = FEditor.ScaleX();
    TAudioEditor2Scale& amplitude = FEditor.ScaleY();
    UseFont(canvas, time.Font());
    const int timeText = canvas.TextHeight("0:00");
    m.MarkerHeight = timeText + 5; // marker names use the time scale's font
    if (time.GetVisible()) m.TimeHeight = time.GetSize() > 0 ? time.GetSize() : timeText + 4;
    if (amplitude.GetVisible()) {
        if (amplitude.GetSize() > 0) {
            m.AmplitudeWidth = amplitude.GetSize();
        } else {
            // The canvas still holds the time scale's font here, and the width has to be measured
            // in the font that draws these labels.
            UseFont(canvas, amplitude.Font());
            const std::string widest =
                FEditor.TypeView() == 1
                    ? scale_ticks::WidestFrequencyLabel()
                    : scale_ticks::WidestAmplitudeLabel(amplitude.GetFormat(), Amplitude());
            // The width of "-96" is a lower limit, so very short labels do not make the scale
            // narrower. With a widest label of 20 pixels and "-96" at 24, the scale becomes 24 +
            // 12 = 36 pixels wide.
            m.AmplitudeWidth = std::max(canvas.TextWidth(widest), canvas.TextWidth("-96")) + 12;
        }
    }
    return m;
}

TWaveLayout TAudioEditorSurface::CurrentLayout() {
    const TMetrics m = Measure();
    return LayoutWave(ClientRect(), m.MarkerHeight, m.TimeHeight, m.AmplitudeWidth, ShownChannels());
}

TViewMapping TAudioEditorSurface::CurrentMapping(const TWaveLayout& layout) const {
    TAudioEditor2& editor = const_cast<TAudioEditor2&>(FEditor);
    // With no document the mapping covers the single frame 0..1, so callers still get a range that
    // is not empty.
    if (!editor.HasDocument()) return TViewMapping(0, 1, layout.Wave.left, layout.WaveWidth());
    return TViewMapping(editor.Position().GetViewStart(), editor.Position().GetViewEnd(), layout.Wave.left,
                        layout.WaveWidth());
}

// Adds the surface's offset inside the editor, which is the frame of the border. With a border of
// 2 pixels, x = 10 on the surface is x = 12 for the editor's handlers.
POINT TAudioEditorSurface::ToEditor(int X, int Y) const {
    return POINT{X + Left(), Y + Top()};
}

void TAudioEditorSurface::FlushCaches() {
    FColumns.Clear();
    FSpectrogram->Clear();
}

// ---------------------------------------------------------------------------------------------------
// Painting

void TAudioEditorSurface::Paint() {
    const RECT client = ClientRect();
    // A surface with no area returns before a buffer of that size is requested.
    if (client.right <= 0 || client.bottom <= 0) return;
    // Keep this size equal to the one in Measure, which prepares the same buffer again during the
    // paint, while the painter made from it here is still in use.
    FBuffer->Prepare(client.right, client.bottom);
    TPixelPainter painter(FBuffer->Pixels(), client);
    TCanvas& canvas = FBuffer->Canvas();
    if (FEditor.HasDocument())
        PaintDocument(painter, canvas);
    else
        painter.FillRect(client, FEditor.Colors().Pixel(TColors::NoDocument));
    if (Focused()) {
        // The cue sits inside the lanes, where it does not hide a scale label.
        const RECT cue = FEditor.HasDocument() ? CurrentLayout().Wave : client;
        painter.DottedFrame(cue, FEditor.Colors().Pixel(TColors::FocusCue));
    }
    // The screen is touched once, with the finished picture, so the separate drawing steps are not
    // seen as flicker.
    FBuffer->CopyTo(Canvas()->Handle());
}

void TAudioEditorSurface::PaintDocument(TPixelPainter& painter, TCanvas& canvas) {
    const TColors& colors = FEditor.Colors();
    const TAudioDocument& doc = FEditor.Document();
    // One layout and one mapping serve the whole paint, so that lanes, markers, cursor and scales
    // line up to the pixel.
    const TWaveLayout layout = CurrentLayout();
    const TViewMapping view = CurrentMapping(layout);
    painter.FillRect(layout.TopCorner, colors.Pixel(TColors::MarkerBarBackground));
    painter.FillRect(layout.BottomCorner, colors.Pixel(TColors::ScaleBackground));
    // Lines between lanes.
    for (std::size_t i = 0; i + 1 < layout.LaneList.size(); ++i)
        painter.HorizontalLine(layout.Wave.left, layout.Wave.right - 1, layout.LaneList[i].Rect.bottom,
                               colors.Pixel(TColors::Separator));

    TAudioEditor2Scale& time = FEditor.ScaleX();
    // The ticks are worked out even when the time scale is hidden, because the grid columns come
    // from them. The font has to be selected first, since the tick spacing is given label widths
    // measured on this canvas.
    UseFont(canvas, time.Font());
    // A document with no sound has no time to mark (the view's one frame would be labelled as a time).
    const std::vector<TScaleTick> timeTicks =
        doc.Length() <= 0
            ? std::vector<TScaleTick>{}
            : scale_ticks::Time(double(view.Start()), double(view.Span()), view.Width(), time.GetFormat(),
                                doc.SampleRate(),
                                [&](const std::string& text) { return canvas.TextWidth(text); });
    // Tick offsets count from the left edge of the lanes, while the grid needs surface columns: an
    // offset of 99.6 with lanes starting at 40 gives column 140.
    std::vector<int> gridColumns;
    for (const TScaleTick& tick : timeTicks)
        if (tick.Major) gridColumns.push_back(layout.Wave.left + int(std::lround(tick.Offset)));

    // The lanes come first because they fill the area that the markers, the cursor and the play
    // position are then drawn over.
    PaintLanes(painter, layout, view, gridColumns);
    PaintMarkers(canvas, painter, layout.Markers, layout.Wave, doc.Markers().Items(), view, colors,
                 time.Font());

    // Cursor, then the play position over it.
    TPixelPainter lanes = painter.Within(layout.Wave);
    TAudioEditor2Position& position = FEditor.Position();
    const int cursor = view.XOf(position.GetSelectionStart());
    if (FEditor.TypeView() == 1)
        lanes.InvertVertical(cursor, layout.Wave.top, layout.Wave.bottom - 1); // shows on any heat colour
    else
        lanes.VerticalSpan(cursor, layout.Wave.top, layout.Wave.bottom - 1, colors.Pixel(TColors::Cursor));
    const int state = FEditor.PlayState();
    if (state == 1 || state == 5)
        lanes.VerticalSpan(view.XOf(position.GetPosition()), layout.Wave.top, layout.Wave.bottom - 1,
                           colors.Pixel(TColors::PlayPosition));

    if (time.GetVisible())
        PaintTimeScale(canvas, painter, layout.Time, timeTicks, time.Font(),
                       colors.Pixel(TColors::ScaleBackground));
    TAudioEditor2Scale& amplitude = FEditor.ScaleY();
    if (amplitude.GetVisible()) {
        // The label height depends on the font, and the canvas was last used with the time
        // scale's.
        UseFont(canvas, amplitude.Font());
        const int textHeight = canvas.TextHeight("0");
        std::vector<TAmplitudeLane> lanesScale;
        for (const TWaveLane& lane : layout.LaneList) {
            TAmplitudeLane a;
            a.Rect = lane.Rect;
            // The name depends on the document's channels and not on the number of lanes, so a
            // stereo document showing just its second channel is still labelled R.
            if (doc.Channels() == 2) a.Name = lane.Channel == 0 ? "L" : "R";
            const int height = lane.Rect.bottom - lane.Rect.top;
            // A spectrum reaches up to half the sample rate, so at 44100 Hz the top of the lane
            // stands for 22050 Hz.
            a.Ticks = FEditor.TypeView() == 1
                          ? scale_ticks::Frequency(doc.SampleRate() / 2.0, height, textHeight)
                          : scale_ticks::Amplitude(amplitude.GetFormat(), Amplitude(), height, textHeight);
            lanesScale.push_back(std::move(a));
        }
        PaintAmplitudeScale(canvas, painter, layout.Amplitude, lanesScale, amplitude.Font(),
                            colors.Pixel(TColors::ScaleBackground));
    }
}

void TAudioEditorSurface::PaintLanes(TPixelPainter& painter, const TWaveLayout& layout,
                                     const TViewMapping& view, const std::vector<int>& gridColumns) {
    const TColors& colors = FEditor.Colors();
    const TAudioDocument& doc = FEditor.Document();
    TAudioEditor2Position& position = FEditor.Position();
    std::int64_t selStart = position.GetSelectionStart(), selEnd = position.GetSelectionEnd();
    // The ends are put in order here, so the drawing below can rely on the start being the smaller
    // one.
    if (selEnd < selStart) std::swap(selStart, selEnd);
    // Both stay 0 when nothing is selected, which the drawing takes as an empty range. When both
    // ends of a short selection fall on column 50, it is drawn as 50..51.
    int selLeft = 0, selRight = 0;
    if (selEnd > selStart) {
        selLeft = view.XOf(selStart);
        selRight = std::max(selLeft + 1, view.XOf(selEnd)); // a selection never vanishes
    }
    // This list runs parallel to the lanes: index i means the same lane here, in the spectrogram
    // and in the column summaries.
    std::vector<int> channels;
    for (const TWaveLane& lane : layout.LaneList)
        channels.push_back(lane.Channel);

    if (FEditor.TypeView() == 1) {
        for (std::size_t i = 0; i < layout.LaneList.size(); ++i) {
            const RECT& r = layout.LaneList[i].Rect;
            const int height = r.bottom - r.top;
            const std::vector<std::uint32_t>& picture = FSpectrogram->Picture(
                doc.Samples(), FEditor.ContentSerial(), int(i), channels[i], view, height);
            // The picture is stored row by row, view.Width() pixels each, so row y begins at y *
            // Width. The lane has to be as wide as the view, or the copy would run past its edge.
            for (int y = 0; y < height; ++y)
                std::copy_n(picture.data() + std::size_t(y) * std::size_t(view.Width()), view.Width(),
                            painter.Row(r.top + y) + r.left);
            // The tint follows the copy because the copied rows would otherwise overwrite it.
            if (selRight > selLeft)
                painter.Within(r).TintRect(RECT{selLeft, r.top, selRight, r.bottom},
                                           colors.Pixel(TColors::SelectedWave), 80);
        }
        // The spectral view ends here: it has no grid and does not need the waveform's column
        // summaries.
        return;
    }

    // One update covers all the shown channels and must come before the loop, where PaintWaveLane
    // reads the columns by lane index.
    FColumns.Update(doc.Samples(), FEditor.ContentSerial(), view, channels);
    TWaveLook look;
    look.Colors = &colors;
    look.Amplitude = Amplitude();
    look.SelectionLeft = selLeft;
    look.SelectionRight = selRight;
    look.GridColumns = gridColumns;
    for (std::size_t i = 0; i < layout.LaneList.size(); ++i) {
        const TWaveLane& lane = layout.LaneList[i];
        // The same look object serves each lane in turn, so the rows of the lane before have to be
        // removed.
        look.GridRows.clear();
        const int height = lane.Rect.bottom - lane.Rect.top;
        // Major ticks within one pixel of the lane's middle row are left out of the grid. In a
        // lane 101 pixels high the middle is 50, so offsets from 49 to 51 give no row.
        for (const TScaleTick& tick :
             scale_ticks::Amplitude(FEditor.ScaleY().GetFormat(), look.Amplitude, height, 12))
            if (tick.Major && std::abs(tick.Offset - (height - 1) / 2.0) > 1)
                look.GridRows.push_back(int(std::lround(tick.Offset)));
        PaintWaveLane(painter, lane, int(i), FColumns, view, look);
    }
}

// ---------------------------------------------------------------------------------------------------
// Mouse and focus

std::int64_t TAudioEditorSurface::FrameAt(const TViewMapping& view, int x) const {
    // The document's length itself is allowed, one past the last frame, because a selection's end
    // is exclusive and must be able to take in the last frame.
    return std::clamp<std::int64_t>(view.PositionAt(x), 0, FEditor.Document().Length());
}

// Selects between FAnchor and the given frame, in either direction: with the anchor at 500, a drag
// to 200 selects 200..500. Back on the anchor, the selection is switched off and the cursor is
// placed there instead.
void TAudioEditorSurface::SelectTo(std::int64_t frame) {
    TAudioEditor2Position& position = FEditor.Position();
    if (frame == FAnchor) {
        position.SetSelection(0);
        position.SetCursor(frame);
        return;
    }
    // The ends first and the switch last, so that listeners see the new selection at once.
    position.SetSelectionStart(std::min(FAnchor, frame));
    position.SetSelectionEnd(std::max(FAnchor, frame));
    position.SetSelection(-1);
}

void TAudioEditorSurface::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Shift.Contains(ssDouble)) return; // the double click itself was handled; keep its result
    if (CanFocus() && !Focused()) SetFocus();
    const TWaveLayout layout = CurrentLayout();
    // Part and button are recorded for any button and even without a document, because MouseUp
    // compares them to recognise a click on a scale.
    FPressPart = layout.PartAt(POINT{X, Y});
    FPressButton = Button;
    if (Button != mbLeft || !FEditor.HasDocument()) return;
    if (FPressPart != TWaveLayout::Lanes && FPressPart != TWaveLayout::MarkerBar) return;
    const TViewMapping view = CurrentMapping(layout);
    const std::int64_t frame = FrameAt(view, X);
    TAudioEditor2Position& position = FEditor.Position();
    if (Shift.Contains(ssShift)) {
        // Extend: the end of the selection farther from the click stays (the cursor, without one).
        const std::int64_t start = position.GetSelectionStart(), end = position.GetSelectionEnd();
        // With 100..300 selected, a click at 250 is 150 from the start and 50 from the end, so 100
        // stays and the selection becomes 100..250. At equal distances the start stays.
        FAnchor = std::abs(frame - start) >= std::abs(frame - end) ? start : end;
    } else {
        FAnchor = frame;
    }
    // Must be read before SelectTo below replaces the selection, or MouseSelectionChangedLength
    // would compare the new length with itself.
    FPressLength = position.GetSelectionEnd() - position.GetSelectionStart();
    FSelecting = true;
    FDragX = X;
    SelectTo(frame);
}

// Compares lengths alone, so a selection of the same length at another place counts as unchanged.
bool TAudioEditorSurface::MouseSelectionChangedLength() const {
    if (!FSelecting || !FEditor.HasDocument()) return false;
    TAudioEditor2Position& position = FEditor.Position();
    return position.GetSelectionEnd() - position.GetSelectionStart() != FPressLength;
}

void TAudioEditorSurface::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (!FSelecting || !FEditor.HasDocument()) return;
    // The position is kept unclamped, because AutoScroll takes both the direction and the speed
    // from how far it lies past the edge. The selection itself uses the clamped one.
    FDragX = X;
    const TWaveLayout layout = CurrentLayout();
    const TViewMapping view = CurrentMapping(layout);
    SelectTo(FrameAt(view, std::clamp<int>(X, layout.Wave.left, layout.Wave.right)));
    const bool outside = X < layout.Wave.left || X >= layout.Wave.right;
    if (!outside) {
        StopAutoScroll();
        return;
    }
    // A pointer held still past the edge sends no mouse moves, so a timer keeps the view going. It
    // is created once, owned by this control, and afterwards just switched on and off.
    if (!FAutoScroll) {
        FAutoScroll = new TTimer(this);
        FAutoScroll->SetInterval(AutoScrollMs);
        FAutoScroll->OnTimer = TNotifyEvent(this, &TAudioEditorSurface::AutoScroll);
    }
    FAutoScroll->SetEnabled(true);
}

void TAudioEditorSurface::AutoScroll(TObject*) {
    // The drag may have ended or the document may have gone between two ticks, and the timer then
    // stops itself.
    if (!FSelecting || !FEditor.HasDocument()) return StopAutoScroll();
    const TWaveLayout layout = CurrentLayout();
    const TViewMapping view = CurrentMapping(layout);
    const std::int64_t length = FEditor.Document().Length();
    // Farther past the edge scrolls faster: a twentieth of the view a tick, up to half of it.
    const int beyond = FDragX < layout.Wave.left ? layout.Wave.left - FDragX : FDragX - layout.Wave.right + 1;
    // With 8000 frames in view, one pixel past the edge gives 20 + 400 = 420 frames a tick, and
    // 200 pixels or more give 4000 + 400 = 4400. The minimum of 1 keeps very short views moving,
    // where the integer divisions give 0.
    const std::int64_t step =
        std::max<std::int64_t>(1, view.Span() * std::clamp(beyond, 1, 200) / 400 + view.Span() / 20);
    std::int64_t start = view.Start() + (FDragX < layout.Wave.left ? -step : step);
    // The start stops at length minus span, so the view keeps its width at the document's end. The
    // inner maximum covers a view longer than the document, which stays at 0.
    start = std::clamp<std::int64_t>(start, 0, std::max<std::int64_t>(0, length - view.Span()));
    FEditor.ZoomToRange(start, std::min(length, start + view.Span()));
    // The selection follows the edge that was just scrolled into view, as though the pointer
    // rested on it.
    SelectTo(FDragX < layout.Wave.left ? start : std::min(length, start + view.Span()));
}

void TAudioEditorSurface::StopAutoScroll() {
    if (FAutoScroll) FAutoScroll->SetEnabled(false);
}

void TAudioEditorSurface::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // Just the left button ends a drag. Releasing another one leaves FSelecting set, so
    // MouseSelectionChangedLength can still answer while the editor's OnMouseUp runs.
    if (Button == mbLeft) {
        FSelecting = false;
        StopAutoScroll();
    }
    const TWaveLayout::TPart part = CurrentLayout().PartAt(POINT{X, Y});
    const bool onScale = part == TWaveLayout::TimeScale || part == TWaveLayout::AmplitudeScale;
    // Press and release have to be on the same scale with the same button, whichever button that
    // is. A drag that merely ends on a scale goes on to OnMouseUp below.
    if (onScale && part == FPressPart && Button == FPressButton) {
        FPressPart = TWaveLayout::None;
        if (part == TWaveLayout::TimeScale && FEditor.OnScaleXClick) FEditor.OnScaleXClick();
        if (part == TWaveLayout::AmplitudeScale && FEditor.OnScaleYClick) FEditor.OnScaleYClick();
        return;
    }
    FPressPart = TWaveLayout::None;
    const POINT p = ToEditor(X, Y);
    FEditor.OnMouseUp(&FEditor, Button, Shift, p.x, p.y);
}

void TAudioEditorSurface::DblClick() {
    TCustomControl::DblClick();
    POINT p{};
    ::GetCursorPos(&p);
    // DblClick brings no position, so the pointer is asked for, in screen coordinates until this
    // conversion.
    p = ScreenToClient(p);
    const TWaveLayout::TPart part = CurrentLayout().PartAt(p);
    if (part == TWaveLayout::Lanes || part == TWaveLayout::MarkerBar) FEditor.OnDblClick(&FEditor);
}

bool TAudioEditorSurface::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Returning true marks the wheel as handled even when there is nothing to scroll.
    if (!FEditor.HasDocument() || WheelDelta == 0) return true;
    const TWaveLayout layout = CurrentLayout();
    const TViewMapping view = CurrentMapping(layout);
    const std::int64_t length = FEditor.Document().Length();
    // A wheel notch is 120 units. The division keeps fractions, so devices that send smaller steps
    // scroll by smaller amounts.
    const double notches = WheelDelta / 120.0;
    double start = double(view.Start()), span = double(view.Span());
    if (Shift.Contains(ssCtrl)) {
        // Zoom by two a notch, keeping the frame under the pointer where it is.
        const POINT p = ScreenToClient(MousePos);
        // The pointer's share of the width fixes the pivot. With 1000 frames in view from 2000 and
        // the pointer in the middle, the pivot is 2500, and one notch in gives 500 frames from
        // 2250.
        const double fraction = std::clamp(double(p.x - layout.Wave.left) / view.Width(), 0.0, 1.0);
        const double pivot = start + fraction * span;
        const double closest = std::max(1.0, double(view.Width()) / MaxPixelsPerFrame);
        // A view 640 pixels wide shows at least 640 / 32 = 20 frames. For a document shorter than
        // that the lower limit drops to its length, since std::clamp requires the lower bound not
        // to exceed the upper.
        span = std::clamp(span * std::pow(0.5, notches),
                          std::min(closest, double(std::max<std::int64_t>(1, length))),
                          double(std::max<std::int64_t>(1, length)));
        start = pivot - fraction * span;
    } else {
        // A tenth of the view a notch; away from the user goes back towards the start.
        start -= notches * span / 10;
    }
    const std::int64_t newSpan = std::llround(span);
    // Limits the start as AutoScroll does, so scrolling against either end of the document does
    // not shrink the view.
    const std::int64_t newStart =
        std::clamp<std::int64_t>(std::llround(start), 0, std::max<std::int64_t>(0, length - newSpan));
    FEditor.ZoomToRange(newStart, std::min(length, newStart + newSpan));
    return true;
}

// Passes the drag on to the editor in the editor's coordinates, since the surface covers its
// client area and gets these calls in its place.
void TAudioEditorSurface::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    const POINT p = ToEditor(X, Y);
    FEditor.DragOver(Source, p.x, p.y, State, Accept);
}

void TAudioEditorSurface::DoEnter() {
    TCustomControl::DoEnter();
    Invalidate(); // the focus cue
}

void TAudioEditorSurface::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}
