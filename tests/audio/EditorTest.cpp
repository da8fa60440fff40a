// The editor's commands as the main window drives them: selection rules, clipboard, group edits,
// silence, mixing, markers, and the end event after every operation, also a failed one.
#include "audio/AudioClipboard.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace editor_test {

// Sample i is base + i * 1e-5 counted across the interleaved channels, so 1000 stereo frames run
// from 0 to 0.01999. No two samples are equal, which makes a shifted frame or a swapped channel
// show in a comparison, and with base 0 none is negative.
std::vector<float> Ramp(std::int64_t frames, int channels, float base = 0) {
    std::vector<float> v(frames * channels);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = base + float(i) * 1e-5f;
    return v;
}

class EditorTest : public ::testing::Test {
protected:
    // The clipboard is shared between editors, so it is emptied here to keep one test's clip out
    // of the next. The end event is hooked up before New and PutSamples, so Ends need not be 0
    // when a test starts; compare it with a value taken in the test.
    void SetUp() override {
        audio_clipboard::Clear();
        Editor.OnEndOperation = [this] { ++Ends; };
        Editor.New(8000, 2);
        Source = Ramp(1000, 2);
        Editor.PutSamples(Source);
    }
    // Switches the selection on (-1) and sets the start before the end. Setting the start also
    // moves the cursor there, and several tests count on that when they call GetSamples or
    // PutSamples next.
    void SelectRange(std::int64_t start, std::int64_t end) {
        Editor.Position().SetSelection(-1);
        Editor.Position().SetSelectionStart(start);
        Editor.Position().SetSelectionEnd(end);
    }
    std::vector<float> All() { return Editor.Document().ReadInterleaved(0, Editor.Document().Length()); }
    // Frames [from, to) of the untouched source; the factor 2 is its channel count.
    std::vector<float> Slice(std::int64_t from, std::int64_t to) {
        return std::vector<float>(Source.begin() + from * 2, Source.begin() + to * 2);
    }
    TAudioEditor2 Editor;
    std::vector<float> Source;
    int Ends = 0;
};

TEST_F(EditorTest, CutPasteAndUndoRestoreTheSamples) {
    SelectRange(100, 300);
    Editor.Cut();
    EXPECT_EQ(Editor.Position().GetLength(), 800);
    Editor.Position().SetSelection(0);
    // The document is 200 frames shorter by now, so cursor 700 stands at source frame 900. That
    // gives the expected order 0-100, 300-900, 100-300, 900-1000.
    Editor.Position().SetCursor(700);
    Editor.Paste();
    std::vector<float> expected = Slice(0, 100);
    for (auto part : {Slice(300, 900), Slice(100, 300), Slice(900, 1000)})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(All(), expected);
    EXPECT_EQ(Editor.Position().GetSelectionStart(), 700); // the pasted stretch is selected
    EXPECT_EQ(Editor.Position().GetSelectionEnd(), 900);
    // The first undo takes back the paste, the second the cut.
    Editor.Undo();
    Editor.Undo();
    EXPECT_EQ(All(), Source);
    EXPECT_TRUE(Editor.RedoAvailable());
}

TEST_F(EditorTest, SelectionOffReportsTheCursorAndStartMovesTheCursor) {
    Editor.Position().SetSelection(0);
    Editor.Position().SetCursor(250);
    EXPECT_EQ(Editor.Position().GetSelectionStart(), 250);
    EXPECT_EQ(Editor.Position().GetSelectionEnd(), 250);
    // A start beyond the end is allowed for a moment.
    SelectRange(600, 400);
    EXPECT_EQ(Editor.Position().GetSelectionStart(), 600);
    EXPECT_EQ(Editor.Position().GetPosition(), 600);
    Editor.Position().SetSelectionEnd(5000); // clamped to the length
    EXPECT_EQ(Editor.Position().GetSelectionEnd(), 1000);
}

TEST_F(EditorTest, TrimAsTheMainWindowDoesItIsOneUndoStep) {
    SelectRange(200, 500);
    Editor.BeginGroup();
    // SelectRange left the cursor at 200, so these 300 frames are 200 to 500, the selection
    // itself.
    std::vector<float> kept = Editor.GetSamples(300);
    // Selecting from 0 also brings the cursor to 0, where the kept samples go in once all else is
    // deleted. The group joins the deletion and the insertion, so the single undo below brings
    // back all 1000 frames.
    SelectRange(0, Editor.Position().GetLength());
    Editor.DeleteSelection();
    Editor.PutSamples(kept);
    Editor.EndGroup();
    EXPECT_EQ(All(), Slice(200, 500));
    Editor.Undo();
    EXPECT_EQ(All(), Source);
}

TEST_F(EditorTest, RepeatLoopAddsCopiesRightAfterTheSelection) {
    SelectRange(100, 200);
    std::int64_t len = 100;
    std::vector<float> loop = Editor.GetSamples(len);
    Editor.BeginGroup();
    for (int i = 0; i < 3; ++i) {
        // PutSamples leaves the cursor where the samples went in, so moving on by len each time
        // places the copies at 200, 300 and 400. The first round starts from 100, the start of the
        // selection.
        std::int64_t c = Editor.Position().GetPosition();
        Editor.Position().SetCursor(c + len);
        Editor.PutSamples(loop);
    }
    Editor.EndGroup();
    std::vector<float> expected = Slice(0, 200);
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), loop.begin(), loop.end());
    auto rest = Slice(200, 1000);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(All(), expected);
    Editor.Undo();
    EXPECT_EQ(All(), Source);
}

TEST_F(EditorTest, SilenceInvertReverseAndInsertSilenceWorkOnTheSelection) {
    SelectRange(10, 20);
    Editor.Transform().Silence();
    SelectRange(200, 400); // long enough for its joins (10 ms, 80 frames) to leave it turned between them
    Editor.Transform().Invert();
    SelectRange(50, 60);
    Editor.Transform().Reverse();
    // The insertion comes last because it shifts what lies behind it: the ranges used above stay
    // valid, and only source frames from 990 on are found 40 frames later.
    Editor.Position().SetSelection(0);
    Editor.Position().SetCursor(990);
    Editor.Transform().InsertSilence(5); // 40 frames at 8000 Hz
    std::vector<float> got = All();
    ASSERT_EQ(got.size(), 1040u * 2);
    for (int f = 0; f < 1040; ++f)
        for (int c = 0; c < 2; ++c) {
            float v = got[f * 2 + c];
            // The order of the branches matters: 280 to 320, where the sound is fully turned, lies
            // inside 200 to 400 and must be tested first. In the joins a sample x becomes x * (1 -
            // 2 * share), which is never larger than x in size. Reversing 50 to 60 puts source
            // frame 109 - f at f, so 50 gets 59.
            if (f >= 10 && f < 20)
                EXPECT_EQ(v, 0.0f);
            else if (f >= 280 && f < 320)
                EXPECT_EQ(v, -Source[f * 2 + c]);
            else if (f >= 200 && f < 400) // crossing over from the sound around and back to it
                EXPECT_LE(std::fabs(v), Source[f * 2 + c]) << f;
            else if (f >= 50 && f < 60)
                EXPECT_EQ(v, Source[(109 - f) * 2 + c]);
            else if (f >= 990 && f < 1030)
                EXPECT_EQ(v, 0.0f);
            else
                EXPECT_EQ(v, Source[(f < 990 ? f : f - 40) * 2 + c]);
        }
    // The outermost frames of the joins are still almost the original sound. Sample 400 is 0.004,
    // so a hard turn there would be off by 0.008, far more than the tolerance.
    EXPECT_NEAR(got[200 * 2], Source[200 * 2], 1e-4);
    EXPECT_NEAR(got[399 * 2], Source[399 * 2], 1e-4);
}

TEST_F(EditorTest, PasteMixMixesLevelsAndExtendsTheSelection) {
    SelectRange(0, 100);
    Editor.Copy();
    SelectRange(500, 550); // shorter than the clip: the mix runs on to 600
    // The document is taken at 50 percent and the clip at 200. Frame 550 becomes 0.5 * 0.011 + 2 *
    // 0.001 = 0.0075. Mixing overlays the clip, so the length stays the same.
    Editor.PasteMix(50, 200);
    std::vector<float> got = All();
    ASSERT_EQ(got.size(), Source.size());
    for (int f = 500; f < 600; ++f)
        EXPECT_NEAR(got[f * 2], 0.5f * Source[f * 2] + 2.0f * Source[(f - 500) * 2], 1e-6);
    EXPECT_EQ(got[400 * 2], Source[400 * 2]);
    EXPECT_EQ(Editor.Position().GetSelectionEnd(), 600);
}

TEST_F(EditorTest, PasteIntoAnotherFormatConverts) {
    SelectRange(0, 1000);
    Editor.Copy();
    TAudioEditor2 other;
    other.New(16000, 1);
    // The pasted clip takes on the format of the document it goes into: 1000 stereo frames at 8000
    // Hz become 2000 mono frames at 16000 Hz.
    other.Paste();
    EXPECT_EQ(other.Position().GetLength(), 2000);
    EXPECT_EQ(other.Document().Channels(), 1);
}

TEST_F(EditorTest, MarkersNumberDeleteAndFollowEdits) {
    auto& m = Editor.Markers();
    m.Add(100, 0, "one", "Bookmark", 0, 0, 0, 0, 0);
    m.Add(300, 200, "two", "Region", 0, 0, 0, 0, 0);
    m.Add(800, 0, "three", "Bookmark", 0, 0, 0, 0, 0);
    EXPECT_EQ(m.Count(), 3);
    SelectRange(0, 50);
    // Removing 50 frames ahead of the markers moves them to 50, 250 and 750; the region keeps its
    // length.
    Editor.DeleteSelection();
    m.SetCurrent(2);
    EXPECT_EQ(m.GetPosition(), 250);
    EXPECT_EQ(m.GetLength(), 200);
    EXPECT_EQ(m.GetName(), "two");
    m.SetCurrent(1);
    // Markers are numbered from 1 and close up after a deletion, so "two" becomes number 1 and,
    // with two left, number 3 is refused.
    m.DeleteCurrent();
    m.SetCurrent(1);
    EXPECT_EQ(m.GetName(), "two");
    EXPECT_THROW(m.SetCurrent(3), EAudioError);
}

TEST_F(EditorTest, TransformSelectionReplacesTheSelectionAndRefusesAnEmptyResult) {
    SelectRange(100, 200);
    // The callback gets one vector per channel and may return another length. Here 100 frames
    // become 200, so the document grows to 1100 and the selection ends at 300.
    Editor.TransformSelection([](std::vector<std::vector<float>>&& planar) {
        for (auto& channel : planar)
            channel.resize(channel.size() * 2, 0.0f); // twice as long
        return std::move(planar);
    });
    EXPECT_EQ(Editor.Position().GetLength(), 1100);
    EXPECT_EQ(Editor.Position().GetSelectionEnd(), 300);
    Editor.Undo();
    // A result is empty both with no channels at all and with two channels that hold no samples.
    // Either must throw and leave the document as it was.
    for (auto failed : {std::vector<std::vector<float>>{}, std::vector<std::vector<float>>(2)}) {
        SelectRange(100, 200);
        EXPECT_THROW(Editor.TransformSelection([&](std::vector<std::vector<float>>&&) { return failed; }),
                     EAudioError);
        EXPECT_EQ(All(), Source);
    }
}

TEST_F(EditorTest, SelectionFollowsConvertAndItsUndo) {
    SelectRange(200, 400);
    // Doubling the sample rate doubles positions counted in frames, so 200 and 400 become 400 and
    // 800, and undo has to bring them back along with the samples.
    Editor.Convert(16000, 1);
    EXPECT_EQ(Editor.Position().GetLength(), 2000);
    EXPECT_EQ(Editor.Position().GetSelectionStart(), 400);
    EXPECT_EQ(Editor.Position().GetSelectionEnd(), 800);
    Editor.Undo();
    EXPECT_EQ(Editor.Document().SampleRate(), 8000);
    EXPECT_EQ(Editor.Position().GetSelectionStart(), 200);
    EXPECT_EQ(Editor.Position().GetSelectionEnd(), 400);
    EXPECT_EQ(All(), Source);
}

TEST_F(EditorTest, ZoomOperationsSetTheViewRangeWithinTheDocument) {
    int redraws = 0;
    Editor.OnRedraw = [&] { ++redraws; };
    using TRange = std::pair<std::int64_t, std::int64_t>;
    auto view = [&] { return TRange(Editor.Position().GetViewStart(), Editor.Position().GetViewEnd()); };
    Editor.ZoomToRange(600, 200); // given backwards
    EXPECT_EQ(view(), TRange(200, 600));
    Editor.ZoomOut(); // span 400 → 800 around the centre 400
    EXPECT_EQ(view(), TRange(0, 800));
    // Doubling 800 around the centre 400 would give -400 to 1200, which is cut to 0 to 1000.
    Editor.ZoomOut(); // cannot pass the document's ends
    EXPECT_EQ(view(), TRange(0, 1000));
    SelectRange(300, 350);
    Editor.ZoomToSelection();
    EXPECT_EQ(view(), TRange(300, 350));
    Editor.Position().SetSelection(0);
    Editor.ZoomToSelection(); // nothing selected: the view stays
    EXPECT_EQ(view(), TRange(300, 350));
    Editor.ZoomFull();
    EXPECT_EQ(view(), TRange(0, 1000));
    Editor.VerticalZoom(-20); // no bounds
    EXPECT_EQ(Editor.VerticalZoomPercent(), -20);
    // Seven zoom calls were made, but the one with nothing selected changes nothing and asks for
    // no redraw.
    EXPECT_EQ(redraws, 6);
    Editor.Transform().Invert(); // every operation ends with a redraw
    EXPECT_EQ(redraws, 7);
}

TEST_F(EditorTest, PositionIsThePlayPositionOnlyWhilePlayingOrPaused) {
    Editor.Position().SetCursor(100);
    Editor.SetPlayPosition(700);
    // The play position stays set throughout; the state alone decides whether it or the cursor is
    // reported. States 1 and 5 give 700, 0 and 2 give 100.
    for (auto [state, expected] : {std::pair{1, 700}, {5, 700}, {0, 100}, {2, 100}}) {
        Editor.SetPlayState(state);
        EXPECT_EQ(Editor.Position().GetPosition(), expected) << state;
    }
}

TEST_F(EditorTest, MillisecondsAndSamplesRoundTheSameWay) {
    auto& p = Editor.Position();
    // At 8000 Hz a millisecond is 8 samples, so 3 samples are 0.375 ms and round down to 0.
    EXPECT_EQ(p.MsToSamples(1), 8);
    EXPECT_EQ(p.SamplesToMs(4), 1); // 0.5 ms rounds up
    EXPECT_EQ(p.SamplesToMs(3), 0);
    EXPECT_EQ(p.MsToSamples(p.SamplesToMs(8000)), 8000);
}

TEST_F(EditorTest, EveryOperationEndsWithTheEndEventAlsoWhenItFails) {
    // SetUp has already raised end events, so only the difference counts.
    int before = Ends;
    Editor.Position().SetSelection(0);
    EXPECT_THROW(Editor.Cut(), EAudioError); // nothing selected
    EXPECT_THROW(Editor.Open("/nonexistent/file.wav"), EAudioError);
    EXPECT_EQ(Ends, before + 2);
    EXPECT_EQ(All(), Source); // the failed open left the document alone
    Editor.Close();
    EXPECT_THROW(Editor.Paste(), EAudioError);
    // Close and the failed paste together add a single event.
    EXPECT_EQ(Ends, before + 3);
}

} // namespace editor_test
