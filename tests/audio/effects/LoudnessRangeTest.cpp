// The loudness range: the measuring standard's own range signals (1 kHz tones in steps) and its gates,
// and the short-term loudness the range is taken from, summed from 100 ms windows, set beside the
// library's own 3 s reading every 100 ms.
#include "audio/effects/LoudnessRange.h"
#include "tests/audio/effects/LoudnessSignals.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace loudness_test;

namespace loudness_range_test {

struct TRangeCase {
    const char* Name;
    std::vector<std::pair<double, double>> Steps; // seconds, dBFS of a stereo 1 kHz tone
    double Expected;
};

class LoudnessRangeSteps : public testing::TestWithParam<TRangeCase> {};

TEST_P(LoudnessRangeSteps, ReadsTheRangeOfTheSteps) {
    std::vector<float> sound;
    for (const auto& [seconds, dbfs] : GetParam().Steps)
        Append(sound, Tone(48000, 2, {0, 1}, seconds, dbfs));
    EXPECT_NEAR(Measure(sound, 48000, 2, true).All.Range, GetParam().Expected, 0.1);
}

// The first four are the standard's range signals; in the fourth the quietest steps lie under the
// relative gate. A part under the absolute gate counts neither in the power mean the relative gate
// hangs from nor in the range.
INSTANTIATE_TEST_SUITE_P(
    Signals, LoudnessRangeSteps,
    testing::Values(TRangeCase{"TenLu", {{20, -20}, {20, -30}}, 10},
                    TRangeCase{"FiveLu", {{20, -20}, {20, -15}}, 5},
                    TRangeCase{"TwentyLu", {{20, -40}, {20, -20}}, 20},
                    TRangeCase{"FifteenLu", {{20, -50}, {20, -35}, {20, -20}, {20, -35}, {20, -50}}, 15},
                    TRangeCase{"UnderTheAbsoluteGate", {{20, -75}, {60, -65}}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The meter sums each short-term value from the last 30 windows of 100 ms rather than reading the
// library's 3 s window every 100 ms: both must give the same values, so the same range and maximum.
TEST(LoudnessRange, ShortTermFromWindowsIsTheLibrarysThreeSecondReading) {
    const int rate = 44100;
    const std::size_t step = rate / 10;
    const std::vector<float> sound = MusicLike(rate, 30, 7);
    ebur128_state* state = ebur128_init(2, rate, EBUR128_MODE_S);
    ASSERT_NE(state, nullptr);
    effects::TLoudnessRange range;
    double maxShortTerm = -HUGE_VAL;
    for (std::size_t f = 0; f + step <= sound.size() / 2; f += step) {
        ebur128_add_frames_float(state, sound.data() + f * 2, step);
        if (f + step < 30 * step) continue; // a full 3 s window only
        double shortTerm = 0;
        ASSERT_EQ(ebur128_loudness_shortterm(state, &shortTerm), EBUR128_SUCCESS);
        maxShortTerm = std::max(maxShortTerm, shortTerm);
        range.Add(std::pow(10.0, (shortTerm + 0.691) / 10));
    }
    ebur128_destroy(&state);
    const effects::TLoudnessFigures ours = Measure(sound, rate, 2).All;
    EXPECT_GT(range.Range(), 5.0); // the loud and the quiet passages
    EXPECT_NEAR(ours.Range, range.Range(), 1e-6);
    EXPECT_NEAR(ours.MaxShortTerm, maxShortTerm, 1e-6);
}

} // namespace loudness_range_test
