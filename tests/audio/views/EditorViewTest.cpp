// The sound editor's view as the application drives it: the position event, the colour numbers, the
// channel switches, markers after edits, vertical zoom of any value, the focus cue, the play position,
// the border, the checks on the view settings and an empty document's blank time scale.
#include "ViewTestSupport.h"

#include "audio/AudioError.h"
#include "audio/views/FrequencyTimeView.h"
#include "audio/views/WavePainter.h"
#include "platform/vcl/Panel.h"

#include <climits>

namespace editor_view_test {

using namespace view_test;
using TColors = TAudioEditor2Colors;

// A stereo document whose left channel runs up and down between +0.25 and +0.75 (RMS 0.52) every 16
// frames and whose right channel is silent, so that every pixel of a lane is predictable: above 0.75
// the background, from 0.52 to 0.75 the wave, from 0.25 to 0.52 its RMS core, the zero line below.
std::vector<float> Steady(std::int64_t frames) {
    // Samples are interleaved, so frame i sits at indices 2i (left) and 2i + 1 (right). The buffer
    // starts at zero and the loop writes the even indices alone, which is what leaves the right
    // channel silent.
    std::vector<float> v(std::size_t(frames) * 2, 0.0f);
    // The distance from the middle of each 16-frame period gives the triangle: frame 0 gives 8 and
    // so 0.75, frame 4 gives 4 and so 0.5, frame 8 gives 0 and so 0.25.
    for (std::int64_t i = 0; i < frames; ++i)
        v[std::size_t(i) * 2] = 0.25f + 0.5f * float(std::abs(i % 16 - 8)) / 8.0f;
    return v;
}

// Pixel tests on a document whose picture is known beforehand. The helpers turn a sample value or
// a frame into a surface pixel, and a test compares that pixel with the colour the editor itself
// reports for a number, so the checks hold for whichever colour set is applied.
class EditorView : public EditorViewTest {
protected:
    void SetUp() override {
        EditorViewTest::SetUp();
        // 80000 frames at 8000 Hz are ten seconds.
        Load(Steady(80000), 2, 8000);
        // Cleared after loading, so that a test counts its own position events and none from the
        // setup.
        positionEvents = 0;
    }
    TAudioEditor2Position& Pos() { return editor->Position(); }
    TColor Colour(int number) { return editor->Colors().GetColor(number); }
    // The dotted grid sets every fourth pixel from a lane's corner; points two pixels off that grid
    // show what lies under it.
    static int OffGrid(int origin, int v) { return v - ((v - origin) % 4 + 4) % 4 + 2; }
    // The surface row of a sample value in a lane, at the vertical zoom in force, moved off the
    // dotted grid. With a lane top of 10, row 17 is 3 past a grid row and becomes 16, which is 2
    // past one. The move is at most two rows down or one up, so the value asked for needs that
    // much room to the next colour boundary.
    int Row(double value, int lane = 0) {
        const RECT r = Layout().LaneList.at(std::size_t(lane)).Rect;
        return OffGrid(r.top, LaneRow(r, value, Surface()->Amplitude()));
    }
    // The same shift for columns, at most two pixels from the frame's own. Use XOf itself for
    // one-pixel marks such as the cursor or a marker's line, which this would miss.
    int Col(std::int64_t frame) { return OffGrid(Layout().Wave.left, XOf(frame)); }
    // Between the RMS of 0.52 and the peak of 0.75, where the left lane shows the plain wave
    // colour.
    int WaveRow() { return Row(0.65); }
    // Above the 0.75 peak, so nothing of the wave covers the background here.
    int EmptyRow() { return Row(0.88); }
    // Sets both ends first and switches the selection on last, with -1 as true.
    void Select(std::int64_t a, std::int64_t b) {
        Pos().SetSelectionStart(a);
        Pos().SetSelectionEnd(b);
        Pos().SetSelection(-1);
    }
};

TEST_F(EditorView, PositionCallsReportAtOnceAndOnlyRealChanges) {
    Pos().SetCursor(1000);
    EXPECT_EQ(positionEvents, 1);
    Pos().SetCursor(1000);
    EXPECT_EQ(positionEvents, 1) << "the same cursor again is no change";
    Pos().SetSelectionEnd(5000);
    EXPECT_EQ(positionEvents, 1) << "the hidden end of a switched-off selection shows nowhere";
    // Switching the selection on brings the end set above into view, and that counts as a change.
    Pos().SetSelection(-1);
    EXPECT_EQ(positionEvents, 2);
    Pos().SetSelectionStart(1000);
    EXPECT_EQ(positionEvents, 3);
    Pos().SetViewStart(100);
    EXPECT_EQ(positionEvents, 3) << "the view is not a position";
    // An operation reports once, when it is done, with its results in place.
    std::int64_t lengthSeen = -1;
    // This takes the place of the handler that did the counting, so it has to raise positionEvents
    // itself for the numbers to run on. It reads the length inside the event to show that the
    // operation's result is already there.
    editor->OnChangePosition = [&] {
        ++positionEvents;
        lengthSeen = Pos().GetLength();
    };
    editor->DeleteSelection();
    EXPECT_EQ(positionEvents, 4);
    // The selection ran from 1000 to 5000, so 4000 of the 80000 frames are gone.
    EXPECT_EQ(lengthSeen, 76000);
    editor->Undo();
    EXPECT_EQ(positionEvents, 5);
    EXPECT_EQ(lengthSeen, 80000);
    editor->Close();
    EXPECT_EQ(positionEvents, 6);
    EXPECT_EQ(lengthSeen, 0);
}

TEST_F(EditorView, AHandlerThatMovesThePositionIsReportedAgainWithoutLooping) {
    int calls = 0;
    // The handler changes the very position it is being told about. The first call sees 4001 and
    // sets 4002; the second sees an even frame and sets nothing, which ends the chain at two
    // calls.
    editor->OnChangePosition = [&] {
        ++calls;
        if (Pos().GetPosition() % 2 == 1) Pos().SetCursor(Pos().GetPosition() + 1); // to the even frame
    };
    Pos().SetCursor(4001);
    EXPECT_EQ(Pos().GetPosition(), 4002);
    EXPECT_EQ(calls, 2);
}

TEST_F(EditorView, EachColourNumberPaintsItsPartInBothWorkplaces) {
    Select(40000, 56000);
    editor->Markers().Add(24000, 0, "B", "Bookmark");
    editor->Markers().Add(64000, 8000, "R", "Region");
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (dark)
            ApplyDarkWorkplace(*editor);
        else
            ApplyLightWorkplace(*editor);
        const TWaveLayout layout = Layout();
        // Frame 16000 lies before the selection of 40000 to 56000 and frame 48000 in its middle;
        // both are clear of the markers at 24000 and 64000.
        const int outside = Col(16000), inside = Col(48000);
        EXPECT_EQ(SurfaceColor(outside, EmptyRow()), Colour(TColors::Background));
        EXPECT_EQ(SurfaceColor(inside, EmptyRow()), Colour(TColors::SelectionBackground));
        EXPECT_EQ(SurfaceColor(outside, WaveRow()), Colour(TColors::Wave));
        EXPECT_EQ(SurfaceColor(inside, WaveRow()), Colour(TColors::SelectedWave));
        // The row just above the second lane belongs to neither lane.
        EXPECT_EQ(SurfaceColor(outside, layout.LaneList[1].Rect.top - 1), Colour(TColors::Separator));
        const RECT left = layout.LaneList[0].Rect;
        EXPECT_EQ(SurfaceColor(outside, LaneRow(left, 0, 1)), Colour(TColors::ZeroLine));
        EXPECT_EQ(SurfaceColor(XOf(40000), EmptyRow()), Colour(TColors::Cursor))
            << "at the selection's start";
        EXPECT_EQ(SurfaceColor(outside, layout.Markers.top + 1), Colour(TColors::MarkerBarBackground));
        EXPECT_EQ(SurfaceColor(layout.Amplitude.left + 1, layout.Amplitude.bottom - 2),
                  Colour(TColors::ScaleBackground));
        EXPECT_EQ(SurfaceColor(XOf(24000), layout.Markers.top + 2), Colour(TColors::Bookmark));
        EXPECT_EQ(SurfaceColor(XOf(24000), EmptyRow()), Colour(TColors::Bookmark)) << "the dotted line";
        EXPECT_EQ(SurfaceColor(XOf(64000), layout.Markers.top + 2), Colour(TColors::RegionFlag));
        // The region covers 64000 to 72000, so frame 70000 is inside its band and well away from
        // the flag at its start.
        EXPECT_EQ(SurfaceColor(XOf(70000), layout.Markers.bottom - 1), Colour(TColors::RegionBand));
    }
    editor->Close();
    Pump();
    EXPECT_EQ(SurfaceColor(100, 100), Colour(TColors::NoDocument));
}

// A document with no sound has no time to show: its time scale stays blank (it showed "0:00.0000" and a
// tick at the left).
TEST_F(EditorView, AnEmptyDocumentsTimeScaleIsBlank) {
    for (int format : {1, 2}) {
        SCOPED_TRACE(format == 1 ? "samples" : "time");
        // Loaded anew in each round, because the round before ends with a sound in the editor.
        Load({}, 2);
        ASSERT_EQ(editor->Document().Length(), 0);
        editor->ScaleX().SetFormat(format);
        Pump();
        const TWaveLayout layout = Layout();
        // Without this a scale of no height would pass, as the loops below would look at no pixel.
        ASSERT_GT(layout.Time.bottom, layout.Time.top);
        const TColor background = Colour(TColors::ScaleBackground);
        int inked = 0;
        for (int y = layout.Time.top; y < layout.Time.bottom; ++y)
            for (int x = layout.Time.left; x < layout.Time.right; ++x)
                inked += SurfaceColor(x, y) != background;
        EXPECT_EQ(inked, 0) << "pixels of the time scale not in its background";
        // A sound put in brings the scale back.
        Load(Steady(8000), 2, 8000);
        EXPECT_NE(SurfaceColor(layout.Time.left, layout.Time.top), background) << "the tick at the start";
    }
}

TEST_F(EditorView, ThePlayPositionShowsWhilePlayingOrPaused) {
    const int x = XOf(60000);
    // The stopped state comes last, so the line has been painted before and must disappear. The
    // position is still set to 60000 then, which leaves the state as the one reason for it not to
    // show.
    for (int state : {1, 5, 0}) {
        editor->SetPlayState(state);
        editor->SetPlayPosition(60000);
        editor->Redraw();
        if (state == 0) {
            EXPECT_NE(SurfaceColor(x, EmptyRow()), Colour(TColors::PlayPosition));
        } else {
            EXPECT_EQ(SurfaceColor(x, EmptyRow()), Colour(TColors::PlayPosition)) << state;
        }
    }
}

TEST_F(EditorView, ChannelSwitchesChooseTheLanes) {
    // The switches number the channels from 1 while a lane's Channel counts from 0, so the left
    // switch alone gives lane 0 and the right alone lane 1.
    struct TCase {
        int Left, Right;
        std::vector<int> Lanes;
    } cases[] = {{1, 1, {0, 1}}, {1, 0, {0}}, {0, 1, {1}}, {0, 0, {}}};
    for (const TCase& c : cases) {
        editor->Channel().SetChannel(1, c.Left);
        editor->Channel().SetChannel(2, c.Right);
        const TWaveLayout layout = Layout();
        std::vector<int> lanes;
        for (const TWaveLane& lane : layout.LaneList)
            lanes.push_back(lane.Channel);
        EXPECT_EQ(lanes, c.Lanes) << c.Left << c.Right;
        if (lanes.size() == 1) {
            EXPECT_EQ(layout.LaneList[0].Rect.top, layout.Wave.top);
            EXPECT_EQ(layout.LaneList[0].Rect.bottom, layout.Wave.bottom)
                << "one lane takes the whole height";
        }
    }
    // The right lane alone shows the silent channel: no wave where the left one has it.
    editor->Channel().SetChannel(2, 1);
    EXPECT_EQ(SurfaceColor(Col(8000), WaveRow()), Colour(TColors::Background));
    editor->Channel().SetChannel(1, 1);
    editor->Channel().SetChannel(2, 0);
    EXPECT_EQ(SurfaceColor(Col(8000), WaveRow()), Colour(TColors::Wave));
    // A mono document shows its one channel whatever the switches say.
    editor->Channel().SetChannel(1, 0);
    std::vector<float> mono = Steady(80000);
    // Packs the left channel to the front in place. The read index 2i is never behind the write
    // index i, so no sample is overwritten before it is read; the leftover second half is then cut
    // off.
    for (std::size_t i = 0; i < 80000; ++i)
        mono[i] = mono[i * 2];
    mono.resize(80000);
    Load(mono, 1, 8000);
    ASSERT_EQ(Layout().LaneList.size(), 1u);
    EXPECT_EQ(SurfaceColor(Col(4000), WaveRow()), Colour(TColors::Wave));
}

TEST_F(EditorView, MarkersFollowTheirPlaceAfterEdits) {
    editor->Markers().Add(48000, 0, "After the cut", "Bookmark");
    // Kept from before the edit, since XOf follows the current view. After the undo the flag has
    // to be back at this same pixel.
    const int before = XOf(48000);
    EXPECT_EQ(SurfaceColor(before, Layout().Markers.top + 1), Colour(TColors::Bookmark));
    Select(8000, 24000);
    editor->DeleteSelection();
    Pump();
    // The cut removes 24000 - 8000 = 16000 frames ahead of the marker, which moves it from 48000
    // to 32000.
    const int after = XOf(32000);
    EXPECT_LT(after, before - 50);
    const TWaveLayout layout = Layout();
    EXPECT_EQ(SurfaceColor(after, layout.Markers.top + 1), Colour(TColors::Bookmark));
    EXPECT_EQ(SurfaceColor(before, layout.Markers.top + 1), Colour(TColors::MarkerBarBackground));
    editor->Undo();
    Pump();
    EXPECT_EQ(SurfaceColor(before, Layout().Markers.top + 1), Colour(TColors::Bookmark));
    // A deleted marker goes from the bar.
    editor->Markers().SetCurrent(1);
    editor->Markers().DeleteCurrent();
    Pump();
    EXPECT_EQ(SurfaceColor(before, Layout().Markers.top + 1), Colour(TColors::MarkerBarBackground));
}

TEST_F(EditorView, AnyVerticalZoomIsDrawnWithinASaneRange) {
    // The drawn amplitude is the percentage over 100, held between 0.05 and 10: 80 gives 0.8,
    // while 1 and 1000000 / 10 are both pulled to a limit. The extreme int values check that the
    // conversion survives them.
    struct TCase {
        int Percent;
        double Amplitude;
    } cases[] = {{INT_MIN, 0.05}, {-100, 0.05}, {0, 0.05},    {1, 0.05},      {5, 0.05},
                 {80, 0.8},       {100, 1.0},   {1000, 10.0}, {100000, 10.0}, {INT_MAX, 10.0}};
    for (const TCase& c : cases) {
        editor->VerticalZoom(c.Percent);
        EXPECT_EQ(editor->VerticalZoomPercent(), c.Percent) << "the editor keeps what it was given";
        EXPECT_DOUBLE_EQ(Surface()->Amplitude(), c.Amplitude) << c.Percent;
        // The wave is drawn where the zoom puts +0.5 (at the lane's top edge when zoomed in past it).
        const RECT lane = Layout().LaneList[0].Rect;
        // Compared with the background rather than the wave colour, because +0.5 falls in the RMS
        // core, which has a colour of its own.
        EXPECT_NE(SurfaceColor(Col(8000), LaneRow(lane, 0.5, c.Amplitude)), Colour(TColors::Background))
            << c.Percent;
        // The left channel never goes below +0.25, so the mirrored row stays empty at every zoom.
        EXPECT_EQ(SurfaceColor(Col(8000), LaneRow(lane, -0.5, c.Amplitude)), Colour(TColors::Background))
            << c.Percent;
    }
}

TEST_F(EditorView, TheFocusCueShowsWhileTheViewHasTheFocus) {
    // A second control that can take the focus away; it lies below the editor's lanes.
    auto* other = new TPanel(form);
    other->SetBounds(0, 420, 40, 20);
    other->SetParent(form);
    other->SetTabStop(true);
    editor->SetFocus();
    Pump();
    EXPECT_TRUE(editor->Focused());
    const TWaveLayout layout = Layout();
    // Clearing the lowest bit rounds down to an even pixel; on an odd one the check could land in
    // a gap between two dots.
    const int x = XOf(12000) & ~1; // on the dotted frame's grid
    const int y = (layout.Wave.top + layout.Wave.bottom) / 2 & ~1;
    EXPECT_EQ(SurfaceColor(layout.Wave.right - 1, y), Colour(TColors::FocusCue));
    EXPECT_EQ(SurfaceColor(x, layout.Wave.top), Colour(TColors::FocusCue));
    other->SetFocus();
    Pump();
    EXPECT_FALSE(editor->Focused());
    EXPECT_NE(SurfaceColor(layout.Wave.right - 1, y), Colour(TColors::FocusCue));
}

TEST_F(EditorView, TheBorderFramesTheSurface) {
    // Border width in pixels, indexed by border type.
    const int widths[] = {0, 1, 2, 2, 1};
    for (int type = 0; type <= 4; ++type) {
        editor->SetTypeBorder(type);
        EXPECT_EQ(editor->TypeBorder(), type);
        EXPECT_EQ(Surface()->Left(), widths[type]);
        EXPECT_EQ(Surface()->Top(), widths[type]);
        // The border takes its width from both sides, so type 2 leaves the surface 4 pixels
        // narrower than the editor.
        EXPECT_EQ(Surface()->Width(), editor->Width() - 2 * widths[type]);
    }
}

// Numbers that choose a kind (border, view, colour, format) throw when out of range, just past
// either limit. Sizes are pulled into range instead, and any nonzero value counts as visible.
TEST_F(EditorView, UnknownViewSettingsAreRefused) {
    EXPECT_THROW(editor->SetTypeBorder(5), EAudioError);
    EXPECT_THROW(editor->SetTypeBorder(-1), EAudioError);
    EXPECT_THROW(editor->SetTypeView(2), EAudioError);
    EXPECT_THROW(editor->Colors().SetColor(0, clRed), EAudioError);
    EXPECT_THROW(editor->Colors().GetColor(18), EAudioError);
    EXPECT_THROW(editor->ScaleX().SetFormat(3), EAudioError);
    EXPECT_THROW(editor->ScaleY().SetFormat(0), EAudioError);
    editor->ScaleY().SetFormat(3);
    EXPECT_EQ(editor->ScaleY().GetFormat(), 3);
    editor->ScaleX().SetVisible(-1);
    EXPECT_TRUE(editor->ScaleX().GetVisible());
    editor->ScaleX().SetSize(-5);
    EXPECT_EQ(editor->ScaleX().GetSize(), 0) << "automatic";
    editor->ScaleX().SetSize(100000);
    EXPECT_EQ(editor->ScaleX().GetSize(), 200);
    // The size asked for is also capped at a quarter of the client height: a client 400 pixels
    // high would give a scale of 100, not 200.
    EXPECT_EQ(Layout().Time.bottom - Layout().Time.top, std::min<int>(200, Layout().Client.bottom / 4));
}

TEST_F(EditorView, TheSpectralViewShowsATonesFrequency) {
    Load(Sine(8000, 1, 1000, 0.5, 80000), 1, 8000);
    editor->SetTypeView(1);
    const RECT lane = Layout().LaneList[0].Rect;
    const int height = lane.bottom - lane.top;
    const int x = XOf(40000);
    // 1 kHz of 4 kHz lies a quarter of the way up.
    const int toneRow = lane.bottom - 1 - (height - 1) / 4;
    const int quietRow = lane.bottom - 1 - (height - 1) * 3 / 4;
    // The sum of the three colour bytes, 0 for black to 765 for white. The two limits are far
    // apart, so the exact shades of the palette do not matter.
    auto brightness = [&](int y) {
        const TColor c = SurfaceColor(x, y);
        return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
    };
    EXPECT_GT(brightness(toneRow), 500);
    EXPECT_LT(brightness(quietRow), 150);
}

TEST_F(EditorView, GetSamplesGivesWholeWindowsPaddedWithSilence) {
    // Only 100 frames are left from here to the end at 80000, so of the 256 asked for, frames 0 to
    // 99 come from the document and 100 to 255 are filled in.
    Pos().SetCursor(79900);
    const std::vector<float> block = editor->GetSamples(256);
    // 256 frames of two interleaved channels; the checks below read the left one at even indices,
    // as the right is silent anyway.
    ASSERT_EQ(block.size(), 512u);
    const std::vector<float> document = Steady(80000);
    EXPECT_FLOAT_EQ(block[0], document[79900 * 2]);
    EXPECT_FLOAT_EQ(block[99 * 2], document[79999 * 2]);
    EXPECT_FLOAT_EQ(block[100 * 2], 0.0f) << "past the end: silence";
    EXPECT_FLOAT_EQ(block[255 * 2], 0.0f);
    EXPECT_TRUE(editor->GetSamples(0).empty());
    EXPECT_TRUE(editor->GetSamples(-3).empty());
    // An absurd size is refused with the editor's own error. The cast comes before the shift
    // because a plain int is too narrow to be shifted by 40.
    EXPECT_THROW(editor->GetSamples(std::int64_t(1) << 40), EAudioError);
    // While playing, the block at the play position.
    Load(Sine(8000, 1, 1000, 0.5, 80000), 1, 8000);
    editor->SetPlayState(1);
    // Two frames are a quarter of the tone's 8-frame period, where the sine reaches its peak of
    // 0.5.
    editor->SetPlayPosition(2);
    EXPECT_FLOAT_EQ(editor->GetSamples(1)[0], 0.5f) << "sin(2 * pi * 1000 * 2 / 8000)";
    editor->SetPlayState(0);
    EXPECT_FLOAT_EQ(editor->GetSamples(1)[0], 0.0f) << "stopped: from the cursor at 0";
}

} // namespace editor_view_test
