// Amplify is carried by the slices of the document's sequence as a gain: no sample is written, and yet
// every road that reads the amplified part (reading, the summaries the views and the level questions
// use, saving, the effects after it, the clipboard, undo and the history's samples on the disk) gives
// what multiplying the samples gives.
#include "AudioTestFiles.h"

#include "audio/AudioClipboard.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioOutputFormat.h"
#include "audio/SampleBlock.h"
#include "audio/views/WaveColumns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <set>

namespace amplify_gain_test {

using namespace audio_test_files;

constexpr int Rate = 44100;
// Two and a half blocks of stereo, so selections cross block edges.
constexpr std::int64_t Frames = 2 * TSampleBlock::PreferredFrames + TSampleBlock::PreferredFrames / 2;

std::vector<float> Noise(std::int64_t frames, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> value(-1, 1);
    std::vector<float> samples(std::size_t(frames) * 2);
    for (float& v : samples)
        v = value(rng);
    return samples;
}

// Frames [from, to) of interleaved stereo multiplied by gainPercent as the effect's gain.
std::vector<float> Multiplied(std::vector<float> samples, std::int64_t from, std::int64_t to,
                              float gainPercent) {
    const float gain = static_cast<float>(double(gainPercent) / 100.0);
    for (std::int64_t i = from * 2; i < to * 2; ++i)
        samples[std::size_t(i)] *= gain;
    return samples;
}

void Select(TAudioEditor2& editor, std::int64_t start, std::int64_t end) {
    editor.Position().SetSelection(-1);
    editor.Position().SetSelectionStart(start);
    editor.Position().SetSelectionEnd(end);
}

std::vector<float> All(TAudioEditor2& editor) {
    return editor.Document().ReadInterleaved(0, editor.Document().Length());
}

std::set<const TSampleBlock*> Blocks(const TSampleSequence& samples) {
    std::set<const TSampleBlock*> blocks;
    for (const TBlockSlice& slice : samples.Slices())
        blocks.insert(slice.Block.get());
    return blocks;
}

struct TExtremes {
    float Min = 0, Max = 0;
};

TExtremes ExtremesOf(const std::vector<float>& interleaved, int channel, std::int64_t from, std::int64_t to) {
    TExtremes e{interleaved[std::size_t(from * 2 + channel)], interleaved[std::size_t(from * 2 + channel)]};
    for (std::int64_t i = from; i < to; ++i) {
        e.Min = std::min(e.Min, interleaved[std::size_t(i * 2 + channel)]);
        e.Max = std::max(e.Max, interleaved[std::size_t(i * 2 + channel)]);
    }
    return e;
}

struct TGainCase {
    float Percent;
    std::int64_t Start, End;
};

void PrintTo(const TGainCase& c, std::ostream* os) {
    *os << c.Percent << "% on [" << c.Start << ", " << c.End << ")";
}

class AmplifyGain : public ::testing::TestWithParam<TGainCase> {
protected:
    void SetUp() override {
        Editor.OnEndOperation = [this] { ++Ends; };
        Editor.New(Rate, 2);
        Editor.PutSamples(Source);
        Plain.New(Rate, 2);
    }
    const std::vector<float> Source = Noise(Frames, 7);
    TAudioEditor2 Editor; // amplified through its slices
    TAudioEditor2 Plain;  // holding the multiplied samples as samples
    int Ends = 0;
};

TEST_P(AmplifyGain, ReadsSummariesSavingAndTheNextEffectSeeTheMultipliedSamples) {
    const TGainCase& c = GetParam();
    const std::vector<float> want = Multiplied(Source, c.Start, c.End, c.Percent);
    Plain.PutSamples(want);
    const std::set<const TSampleBlock*> before = Blocks(Editor.Document().Samples());
    Editor.Markers().Add(c.Start + 1000, 500, "inside", "");
    const int marker = Editor.Markers().GetCurrent();
    Select(Editor, c.Start, c.End);
    const int ends = Ends;
    Editor.Transform().Amplify(c.Percent);
    ASSERT_EQ(Editor.Markers().Count(), 1) << "markers stay where they are";
    Editor.Markers().SetCurrent(marker);
    EXPECT_EQ(Editor.Markers().GetPosition(), c.Start + 1000);
    EXPECT_EQ(Editor.Markers().GetLength(), 500);
    EXPECT_TRUE(Editor.UndoAvailable());
    EXPECT_EQ(Ends, ends + 1) << "the operation ends as every operation does";
    EXPECT_EQ(Editor.Position().GetSelectionStart(), c.Start);
    EXPECT_EQ(Editor.Position().GetSelectionEnd(), c.End);
    EXPECT_EQ(Blocks(Editor.Document().Samples()), before) << "no new block: the slices carry the gain";

    // Reading, interleaved and by channel.
    ASSERT_EQ(All(Editor), want);
    std::vector<float> right(static_cast<std::size_t>(Frames));
    Editor.Document().Samples().ReadChannel(1, 0, Frames, right.data());
    for (std::int64_t i = 0; i < Frames; i += 997)
        ASSERT_EQ(right[std::size_t(i)], want[std::size_t(i * 2 + 1)]) << i;

    // The summaries: over the selection, across its edges, and within a fine step.
    const std::pair<std::int64_t, std::int64_t> ranges[] = {
        {0, Frames},
        {c.Start, c.End},
        {std::max<std::int64_t>(0, c.Start - 300), c.Start + 300},
        {c.End - 5000, std::min(Frames, c.End + 70000)},
        {c.Start + 10, c.Start + 50}};
    for (const auto& [from, to] : ranges)
        for (int channel = 0; channel < 2; ++channel) {
            const TRangeSummary got = Editor.Document().Samples().Summarize(channel, from, to - from);
            const TExtremes exact = ExtremesOf(want, channel, from, to);
            EXPECT_EQ(got.Min, exact.Min) << from << ".." << to;
            EXPECT_EQ(got.Max, exact.Max) << from << ".." << to;
            const TRangeSummary plain = Plain.Document().Samples().Summarize(channel, from, to - from);
            EXPECT_NEAR(got.Rms(), plain.Rms(), 1e-5 * (plain.Rms() + 1e-6)) << from << ".." << to;
        }

    // The waveform view's columns: the same as for the multiplied samples, at a zoom that takes the
    // blocks' summaries and at one that takes the samples.
    const TViewMapping views[] = {TViewMapping(0, Frames, 0, 1200),
                                  TViewMapping(c.Start - 2000, c.Start + 90000, 0, 700)};
    for (const TViewMapping& view : views) {
        TWaveColumns amplified, plain;
        amplified.Update(Editor.Document().Samples(), 1, view, {0, 1});
        plain.Update(Plain.Document().Samples(), 1, view, {0, 1});
        const bool sameCuts = c.Start == 0 && c.End == Frames;
        const bool exact = view.FramesPerPixel() < TSampleBlock::FineStep;
        for (int lane = 0; lane < 2; ++lane)
            for (std::size_t i = 0; i < amplified.Columns(lane).size(); ++i) {
                const TWaveColumn& got = amplified.Columns(lane)[i];
                if (sameCuts || exact) {
                    const TWaveColumn& expected = plain.Columns(lane)[i];
                    ASSERT_EQ(got.Min, expected.Min) << lane << " column " << i;
                    ASSERT_EQ(got.Max, expected.Max) << lane << " column " << i;
                    ASSERT_NEAR(got.Rms, expected.Rms, 1e-5 * (expected.Rms + 1e-6))
                        << lane << " column " << i;
                }
            }
    }

    // Saving: the same file as the multiplied samples give.
    const std::string folder = Scratch("amplify-gain");
    std::filesystem::create_directories(folder);
    for (TAudioEditor2* editor : {&Editor, &Plain})
        editor->FileFormat().SetWAV(Rate, 2, 32);
    Editor.Save(folder + "/amplified.wav", 0, afWav);
    Plain.Save(folder + "/plain.wav", 0, afWav);
    EXPECT_EQ(ReadBytes(folder + "/amplified.wav"), ReadBytes(folder + "/plain.wav"));

    // The effects after it read the gained samples: normalize (which measures the summaries' peaks)
    // and echo over the whole document.
    for (TAudioEditor2* editor : {&Editor, &Plain}) {
        Select(*editor, 0, Frames);
        editor->Transform().Normalize(90, -1);
        editor->Transform().Echo(120, 60, 50);
    }
    EXPECT_EQ(All(Editor), All(Plain));
}

INSTANTIATE_TEST_SUITE_P(GainsAndSelections, AmplifyGain,
                         ::testing::Values(TGainCase{0, 0, Frames}, TGainCase{50, 0, Frames},
                                           TGainCase{141.25f, 0, Frames}, TGainCase{1000, 0, Frames},
                                           TGainCase{0, 100'001, 400'003}, TGainCase{50, 100'001, 400'003},
                                           TGainCase{141.25f, 262'000, 530'000},
                                           TGainCase{1000, 5, Frames - 7}));

// One ulp of x's size.
float Ulp(float x) {
    return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
}

TEST(AmplifyGainSteps, TwiceThenUndoOnceAndTwice) {
    const std::vector<float> source = Noise(Frames, 11);
    TAudioEditor2 editor;
    editor.New(Rate, 2);
    editor.PutSamples(source);
    Select(editor, 200'000, 600'000);
    editor.Transform().Amplify(141.25f);
    const std::vector<float> once = Multiplied(source, 200'000, 600'000, 141.25f);
    ASSERT_EQ(All(editor), once);
    Select(editor, 50'000, 300'000); // overlapping the first
    editor.Transform().Amplify(50);
    const std::vector<float> twice = Multiplied(once, 50'000, 300'000, 50);
    const std::vector<float> got = All(editor);
    ASSERT_EQ(got.size(), twice.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_LE(std::fabs(got[i] - twice[i]), Ulp(twice[i])) << i;
    editor.Undo();
    EXPECT_EQ(All(editor), once);
    editor.Undo();
    EXPECT_EQ(All(editor), source);
    editor.Redo();
    editor.Redo();
    EXPECT_EQ(All(editor), got);
}

// Copy, cut and paste of stretches across the amplified part's edges keep each part's level: neighbouring
// pieces of one block at different gains stay apart.
TEST(AmplifyGainSteps, ClipboardAcrossTheEdgesKeepsEachPartsGain) {
    audio_clipboard::Clear();
    const std::vector<float> source = Noise(Frames, 13);
    TAudioEditor2 editor;
    editor.New(Rate, 2);
    editor.PutSamples(source);
    const std::int64_t a = 100'000, b = 150'000; // inside one block
    Select(editor, a, b);
    editor.Transform().Amplify(200);
    std::vector<float> model = Multiplied(source, a, b, 200);
    auto part = [&](std::int64_t from, std::int64_t to) {
        return std::vector<float>(model.begin() + from * 2, model.begin() + to * 2);
    };
    // Copy across the start, paste at the document's end.
    Select(editor, a - 100, a + 100);
    editor.Copy();
    const std::vector<float> copied = part(a - 100, a + 100);
    editor.Position().SetSelection(0);
    editor.Position().SetCursor(Frames);
    editor.Paste();
    model.insert(model.end(), copied.begin(), copied.end());
    ASSERT_EQ(All(editor), model);
    // Cut across the end and paste it back at the amplified part's start: the pieces join the same
    // block's pieces of the other gain there.
    Select(editor, b - 50, b + 50);
    editor.Cut();
    const std::vector<float> cut = part(b - 50, b + 50);
    model.erase(model.begin() + (b - 50) * 2, model.begin() + (b + 50) * 2);
    ASSERT_EQ(All(editor), model);
    editor.Position().SetSelection(0);
    editor.Position().SetCursor(a);
    editor.Paste();
    model.insert(model.begin() + a * 2, cut.begin(), cut.end());
    ASSERT_EQ(All(editor), model);
    // Amplified once more over all of it, each part keeps its own level under the new gain.
    Select(editor, 0, editor.Document().Length());
    editor.Transform().Amplify(50);
    const std::vector<float> halved = Multiplied(model, 0, std::int64_t(model.size() / 2), 50);
    const std::vector<float> got = All(editor);
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_LE(std::fabs(got[i] - halved[i]), Ulp(halved[i])) << i;
}

// A block the undo history holds at one level and the document at another may go to the disk: both
// read back at their own level.
TEST(AmplifyGainSteps, ABlockOnTheDiskStillReadsAtEachSlicesGain) {
    const std::string folder = Scratch("amplify-gain-spill");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::vector<float> source = Noise(Frames, 17);
    TAudioEditor2 editor;
    editor.SetTempDirectory(folder);
    editor.New(Rate, 2);
    editor.PutSamples(source);
    Select(editor, 10'000, 300'000);
    editor.Transform().Amplify(1000);
    const std::vector<float> amplified = Multiplied(source, 10'000, 300'000, 1000);
    std::int64_t moved = 0;
    for (const TBlockSlice& slice : editor.Document().Samples().Slices())
        moved += slice.Block->MoveToDisk();
    ASSERT_GT(moved, 0) << "the blocks went to the disk";
    EXPECT_EQ(All(editor), amplified);
    TRangeSummary summary = editor.Document().Samples().Summarize(0, 0, Frames);
    EXPECT_EQ(summary.Max, ExtremesOf(amplified, 0, 0, Frames).Max);
    editor.Undo();
    EXPECT_EQ(All(editor), source);
    editor.Redo();
    EXPECT_EQ(All(editor), amplified);
}

// A selection holding a sample that is not a number goes the long way, as before: the effect makes it 0.
TEST(AmplifyGainSteps, SamplesThatAreNotNumbersBecomeZeroAsBefore) {
    std::vector<float> source = Noise(4000, 19);
    source[2001] = NAN;
    source[3001] = INFINITY;
    TAudioEditor2 editor;
    editor.New(Rate, 2);
    editor.PutSamples(source);
    Select(editor, 0, 4000);
    editor.Transform().Amplify(0);
    for (float v : All(editor))
        ASSERT_EQ(v, 0.0f);
}

} // namespace amplify_gain_test
