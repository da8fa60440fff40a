// An effect applied to part of a song goes on from the sound before the part: a delayed copy of the
// part enters one delay in without a click, a swept copy goes on from the sound before, a filter comes
// out as it does over the whole sound (no ringing of a filter started from silence) and the noise
// reduction does not take the part's first milliseconds for quiet ones. Measured on a held stereo
// chord, as a listener hears it: the burst above 4 kHz around each entry of a delayed copy against
// its surroundings, the level at the part's start against its level further on.
#include "audio/AudioEditor2.h"
#include "audio/effects/AudioTransform2.h"
#include "tests/audio/effects/JoinMeasures.h"
#include "tests/audio/effects/SelectedEditor.h"
#include "tests/audio/effects/SignalTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace effects_test;

namespace delayed_entry_test {

// A held stereo chord of 1.2 s (three panned notes), with 0.4 .. 0.85 s selected.
struct TPartFixture : TSelectedEditor {
    static constexpr std::int64_t Start = Rate * 4 / 10, End = Rate * 85 / 100;

    explicit TPartFixture(std::vector<float> original = join_measures::SustainedMix(1.2, Rate))
        : TSelectedEditor(std::move(original), Start, End) {}
    static std::size_t At(double msAfterStart) {
        return std::size_t(Start) + std::size_t(std::lround(msAfterStart * Rate / 1000));
    }
};

using TApply = std::function<void(TAudioEditor2Transform&)>;

struct TEntryCase {
    const char* Name;
    std::vector<double> EntriesMs; // where a delayed copy of the part's start enters, after the start
    TApply Apply;
};

void PrintTo(const TEntryCase& c, std::ostream* os) {
    *os << c.Name;
}

class DelayedEntry : public testing::TestWithParam<TEntryCase> {};

// Before, the copies entered as a step: 8 to 12 dB on this mix (echo 8.3, chorus 8.8, flanger 8.5,
// vibrato 9.4 and 11.8); a splice with short fades measures 3 to 4 dB, the chord's own ups and downs
// up to 6.
TEST_P(DelayedEntry, TheDelayedCopyEntersWithoutAClick) {
    TPartFixture f;
    GetParam().Apply(f.Editor.Transform());
    ASSERT_EQ(f.Editor.Position().GetSelectionEnd(), f.End);
    const std::vector<float> after = f.All();
    constexpr double mostDb = 6.0;
    for (std::size_t c = 0; c < 2; ++c) {
        const std::vector<float> lane = Channel(after, 2, c);
        for (double ms : GetParam().EntriesMs)
            EXPECT_LT(join_measures::EdgeBurstDb(lane, f.At(ms), Rate), mostDb)
                << "copy entering " << ms << " ms in, channel " << c;
        // A delay line or a reverb's tail cut off at the part's end crosses over with the join.
        EXPECT_LT(join_measures::EdgeBurstDb(lane, std::size_t(f.End), Rate), mostDb) << "end, channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, DelayedEntry,
    testing::Values(
        TEntryCase{"Echo", {200}, [](auto& t) { t.Echo(200, 70, 40); }},
        TEntryCase{"EchoSmallTunnel", {26, 52}, [](auto& t) { t.Echo(26, 60, 10); }},
        // Taps at ninths of the delay, combs from 1 to 1.42 delays.
        TEntryCase{"Reverb", {13, 20, 27, 30, 38, 43}, [](auto& t) { t.Reverb(30, 60, 60, 30, 11025, 8); }},
        TEntryCase{"Phaser", {300}, [](auto& t) { t.Phaser(300, 30, 45); }},
        TEntryCase{"PhaserShowerRoom", {60}, [](auto& t) { t.Phaser(60, 30, 60); }},
        TEntryCase{"FlangerDeepSlow", {8.1, 16.2}, [](auto& t) { t.Flanger(80, 70, 50, 10, 1, 20); }},
        TEntryCase{"ChorusPsychedelic", {12.8, 25.5}, [](auto& t) { t.Chorus(31, 70, 50, 1, 1, 90); }},
        TEntryCase{"VibratoSlow", {6.4, 12.7}, [](auto& t) { t.Vibrato(40, 1, 95); }},
        TEntryCase{"VibratoDeep", {16, 32}, [](auto& t) { t.Vibrato(100, 1, 0); }}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TLevelCase {
    const char* Name;
    TApply Apply;
};

void PrintTo(const TLevelCase& c, std::ostream* os) {
    *os << c.Name;
}

class PartStart : public testing::TestWithParam<TLevelCase> {};

// On a held chord the result is as steady as the chord: from just after the join on, the part has the
// level the effect gives it further on. Before, the noise reduction began 21 dB (cassette) and 15 dB
// (music) too low and a resonant peak filter 5 dB.
TEST_P(PartStart, KeepsTheLevelTheEffectGivesFurtherOn) {
    TPartFixture f;
    GetParam().Apply(f.Editor.Transform());
    const std::vector<float> after = f.All();
    for (std::size_t c = 0; c < 2; ++c) {
        const std::vector<float> lane = Channel(after, 2, c);
        const double start = Rms(lane, f.At(12), f.At(60)), later = Rms(lane, f.At(200), f.At(250));
        ASSERT_GT(later, 0.0);
        EXPECT_NEAR(20 * std::log10(start / later), 0.0, 1.0) << "channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, PartStart,
    testing::Values(TLevelCase{"NoiseReductionCassette", [](auto& t) { t.NoiseReduction(-13, 99, 55); }},
                    TLevelCase{"NoiseReductionMusic", [](auto& t) { t.NoiseReduction(-12, 40, 100); }},
                    TLevelCase{"NoiseReductionExpand30", [](auto& t) { t.NoiseReduction(-30, 100, 100); }},
                    TLevelCase{"PeakEqResonant", [](auto& t) { t.PeakEQ(18, 220, 100); }},
                    TLevelCase{"ChorusPsychedelic", [](auto& t) { t.Chorus(31, 70, 50, 1, 1, 90); }},
                    TLevelCase{"VibratoDeep", [](auto& t) { t.Vibrato(100, 1, 0); }}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TFilterCase {
    const char* Name;
    TApply Apply;
    std::function<void(TAudioTransform2&, std::vector<float>&)> OverWholeSound;
};

void PrintTo(const TFilterCase& c, std::ostream* os) {
    *os << c.Name;
}

class FilteredPart : public testing::TestWithParam<TFilterCase> {};

// Between the joins, a filtered part is the part of the whole sound filtered, within 1e-4 (80 dB under
// the chord): no ringing of a filter started from silence. Before, a resonant peak filter differed by
// 0.4, a steep high pass by 0.009.
TEST_P(FilteredPart, IsTheWholeSoundFiltered) {
    TPartFixture f;
    GetParam().Apply(f.Editor.Transform());
    const std::vector<float> after = f.All();
    std::vector<float> whole = f.Original;
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 2);
    GetParam().OverWholeSound(transform, whole);
    double worst = 0;
    for (std::size_t i = f.At(10) * 2; i < (std::size_t(f.End) - Rate / 100) * 2; ++i)
        worst = std::max(worst, double(std::fabs(after[i] - whole[i])));
    EXPECT_LT(worst, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Filters, FilteredPart,
                         testing::Values(TFilterCase{"LowPass", [](auto& t) { t.LowPass(1000, 50); },
                                                     [](auto& t, auto& s) { t.LowPass(s, 1000, 50); }},
                                         TFilterCase{"HighPassSteep", [](auto& t) { t.HighPass(200, 100); },
                                                     [](auto& t, auto& s) { t.HighPass(s, 200, 100); }},
                                         TFilterCase{"PeakEqResonant",
                                                     [](auto& t) { t.PeakEQ(18, 220, 100); },
                                                     [](auto& t, auto& s) { t.PeakEQ(s, 18, 220, 100); }},
                                         TFilterCase{"LowShelf", [](auto& t) { t.LowShelf(300, 12, 100); },
                                                     [](auto& t, auto& s) { t.LowShelf(s, 12, 300, 100); }},
                                         TFilterCase{"BandPassNarrow", [](auto& t) { t.BandPass(5000, 100); },
                                                     [](auto& t, auto& s) { t.BandPass(s, 5000, 100); }}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A repeat comes from the part itself: echo and reverb on a silent part after a loud tone leave it
// silent (the tone before is not repeated into it), and the part's own start is repeated at its level.
TEST(DelayedEntryRepeats, ComeFromThePartOnly) {
    std::vector<float> tone = Sine(1000, 1.2, 0.5);
    std::fill(tone.begin() + TPartFixture::Start, tone.end(), 0.0f);
    for (const TApply& apply : {TApply([](auto& t) { t.Echo(200, 70, 40); }),
                                TApply([](auto& t) { t.Reverb(30, 60, 60, 30, 11025, 8); })}) {
        TPartFixture f(Interleave({tone, tone}));
        apply(f.Editor.Transform());
        const std::vector<float> after = f.All();
        EXPECT_EQ(Peak(std::vector<float>(after.begin() + std::ptrdiff_t(f.At(0) * 2),
                                          after.begin() + std::ptrdiff_t(f.End * 2))),
                  0.0f);
    }
    // The chord's first repeat, past its fade in, has the chord's level times the mix.
    TPartFixture f;
    f.Editor.Transform().Echo(200, 70, 0);
    const std::vector<float> after = f.All();
    for (std::size_t c = 0; c < 2; ++c) {
        const std::vector<float> lane = Channel(after, 2, c), source = Channel(f.Original, 2, c);
        std::vector<float> repeat(lane.begin() + std::ptrdiff_t(f.At(215)),
                                  lane.begin() + std::ptrdiff_t(f.At(245)));
        for (std::size_t i = 0; i < repeat.size(); ++i)
            repeat[i] -= source[f.At(215) + i];
        EXPECT_NEAR(Rms(repeat) / Rms(source, f.At(15), f.At(45)), 0.7, 0.01) << "channel " << c;
    }
}

} // namespace delayed_entry_test
