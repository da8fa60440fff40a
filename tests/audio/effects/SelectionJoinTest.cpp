// An effect applied to part of a sound joins the sound around the selection without a click: at both
// ends of the selection the burst above 4 kHz stays as low as a splice with short fades gives, for every
// effect that changes the selection's length or phase; between the two joins the result is the
// effect's own, and effects that keep every frame in step are put in exactly as they come.
#include "audio/AudioEditor2.h"
#include "audio/EffectLeadIn.h"
#include "audio/effects/AudioEffect.h"
#include "audio/effects/AudioTransform2.h"
#include "tests/audio/effects/JoinMeasures.h"
#include "tests/audio/effects/SelectedEditor.h"
#include "tests/audio/effects/SignalTools.h"

#include <gtest/gtest.h>

#include <functional>

using namespace effects_test;

namespace selection_join_test {

// A held stereo chord of 1.2 s with 0.4 .. 0.85 s selected (not a whole number of echo delays long, so
// that what is measured at the end is the join, not the echo of the selection's own start).
struct TJoinFixture : TSelectedEditor {
    static constexpr std::int64_t Start = Rate * 4 / 10, End = Rate * 85 / 100;

    TJoinFixture() : TSelectedEditor(join_measures::SustainedMix(1.2, Rate), Start, End) {}
};

struct TJoinCase {
    const char* Name;
    std::function<void(TAudioEditor2Transform&)> Apply;
};

void PrintTo(const TJoinCase& c, std::ostream* os) {
    *os << c.Name;
}

class SelectionJoin : public testing::TestWithParam<TJoinCase> {};

TEST_P(SelectionJoin, BothEndsOfTheSelectionJoinWithoutAClick) {
    TJoinFixture f;
    GetParam().Apply(f.Editor.Transform());
    const std::int64_t resultEnd = f.Editor.Position().GetSelectionEnd();
    const std::vector<float> after = f.All();
    // A plain splice with 3 ms fades measures 3 to 4 dB on this mix; a click 8 to 15 dB.
    constexpr double mostDb = 6.0;
    for (std::size_t c = 0; c < 2; ++c) {
        const std::vector<float> lane = Channel(after, 2, c);
        EXPECT_LT(join_measures::EdgeBurstDb(lane, std::size_t(f.Start), Rate), mostDb)
            << "start, channel " << c;
        EXPECT_LT(join_measures::EdgeBurstDb(lane, std::size_t(resultEnd), Rate), mostDb)
            << "end, channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, SelectionJoin,
    testing::Values(TJoinCase{"PitchDown3", [](auto& t) { t.Pitch(118.92f); }},
                    TJoinCase{"PitchDown12", [](auto& t) { t.Pitch(200.0f); }},
                    TJoinCase{"Speed125", [](auto& t) { t.Speed(125); }},
                    TJoinCase{"Speed80", [](auto& t) { t.Speed(80); }},
                    TJoinCase{"LowPass", [](auto& t) { t.LowPass(1000, 50); }},
                    TJoinCase{"HighPass", [](auto& t) { t.HighPass(200, 100); }},
                    TJoinCase{"Echo", [](auto& t) { t.Echo(200, 70, 40); }},
                    TJoinCase{"Phaser", [](auto& t) { t.Phaser(60, 30, 60); }},
                    TJoinCase{"Chorus", [](auto& t) { t.Chorus(31, 45, 60, 25, 12, 90); }},
                    TJoinCase{"Vibrato", [](auto& t) { t.Vibrato(50, 5, 0); }},
                    TJoinCase{"Compressor", [](auto& t) { t.Compressor(-30, 75, 100); }},
                    TJoinCase{"NoiseReduction", [](auto& t) { t.NoiseReduction(-30, 25, 30); }},
                    TJoinCase{"Invert", [](auto& t) { t.Invert(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Between its first and last 10 ms the selection is what the effect makes of it (led in by the sound
// before it), and a selection that is the whole sound has nothing to join: the result is the effect's
// own from end to end.
TEST(SelectionJoin, TheResultIsTheEffectsOwnBetweenTheJoinsAndEverywhereOnAWholeSound) {
    TJoinFixture f;
    const std::size_t from = std::size_t(f.Start) * 2, to = std::size_t(f.End) * 2;
    std::vector<float> expected(f.Original.begin() + std::ptrdiff_t(from),
                                f.Original.begin() + std::ptrdiff_t(to));
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 2);
    const auto lowPass = [](TAudioTransform2& t, std::vector<float>& s) { t.LowPass(s, 1000, 50); };
    const auto effect = transform.MakeEffect(lowPass, std::uint64_t(f.End - f.Start));
    LeadInFromSource(*effect, f.Editor.Document().Samples(), f.Start);
    effect->Process(expected, true);
    f.Editor.Transform().LowPass(1000, 50);
    const std::vector<float> after = f.All();
    ASSERT_EQ(after.size(), f.Original.size());
    const std::size_t fade = std::size_t(Rate / 100) * 2;
    for (std::size_t i = fade; i + fade < expected.size(); ++i)
        ASSERT_FLOAT_EQ(after[from + i], expected[i]) << i;
    // The joins cross over: their first sample is still nearly the sound around, their last nearly the
    // effect's.
    EXPECT_NEAR(after[from], f.Original[from], 0.01);
    EXPECT_NEAR(after[to - 2], f.Original[to - 2], 0.01);
    // The sound around the selection is untouched.
    for (std::size_t i = 0; i < from; ++i)
        ASSERT_EQ(after[i], f.Original[i]) << i;
    for (std::size_t i = to; i < after.size(); ++i)
        ASSERT_EQ(after[i], f.Original[i]) << i;

    TJoinFixture whole;
    whole.Select(0, whole.Editor.Position().GetLength());
    std::vector<float> all = whole.Original;
    transform.SetFormat(Rate, 2);
    transform.LowPass(all, 1000, 50);
    whole.Editor.Transform().LowPass(1000, 50);
    const std::vector<float> wholeAfter = whole.All();
    ASSERT_EQ(wholeAfter.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_FLOAT_EQ(wholeAfter[i], all[i]) << i;
}

// Effects that change each frame by its own value and place are put in exactly as they come, up to the
// selection's first and last samples: a fade in starts from silence, an amplified part is amplified to
// its edges.
TEST(SelectionJoin, FrameEffectsGoInAsTheyComeUpToTheSelectionsEdges) {
    TJoinFixture f;
    f.Editor.Transform().Fade(0, 100);
    const std::vector<float> after = f.All();
    EXPECT_EQ(after[std::size_t(f.Start) * 2], 0.0f);
    EXPECT_EQ(after[std::size_t(f.Start) * 2 + 1], 0.0f);
    f.Select(f.Start, f.End);
    f.Editor.Undo();
    f.Select(f.Start, f.End);
    f.Editor.Transform().Amplify(50);
    const std::vector<float> half = f.All();
    for (std::size_t i = std::size_t(f.Start) * 2; i < std::size_t(f.End) * 2; ++i)
        ASSERT_FLOAT_EQ(half[i], f.Original[i] * 0.5f) << i;
}

} // namespace selection_join_test
