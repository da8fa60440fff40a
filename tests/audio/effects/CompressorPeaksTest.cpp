// The compressor at heavy settings lets no peak through at the start of what it compresses: a part of a
// sound that is loud from its first sample comes out as loud as the rest of it, not with its first
// milliseconds uncompressed; and its gain moves at audio rates no more at the start than once settled.
#include "audio/effects/AudioTransform2.h"
#include "tests/audio/effects/SignalTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace effects_test;

namespace compressor_peaks_test {

struct TStartCase {
    float ThresholdDb, RatePercent;
};

class CompressorStart : public testing::TestWithParam<TStartCase> {};

TEST_P(CompressorStart, ALoudStartIsCompressedFromItsFirstPeak) {
    const TStartCase c = GetParam();
    // A loud 110 Hz tone with a harmonic, from its first sample, on both channels.
    std::vector<float> tone = Sine(110, 0.5, 0.7), overtone = Sine(330, 0.5, 0.2);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] += overtone[i];
    std::vector<float> samples = Interleave({tone, tone});
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 2);
    transform.Compressor(samples, c.ThresholdDb, c.RatePercent, 100);
    const std::vector<float> left = Channel(samples, 2, 0);
    const auto peak = [&](std::size_t from, std::size_t to) {
        return Peak(
            std::vector<float>(left.begin() + std::ptrdiff_t(from), left.begin() + std::ptrdiff_t(to)));
    };
    const double start = peak(0, Rate / 50), settled = peak(Rate / 4, Rate / 2);
    // Rising from silence the level let the first cycles through at up to twice the settled peak.
    EXPECT_LT(start, 1.1 * settled) << "start " << start << ", settled " << settled;
    EXPECT_GT(start, 0.5 * settled);
}

INSTANTIATE_TEST_SUITE_P(Settings, CompressorStart,
                         testing::Values(TStartCase{-30, 75}, TStartCase{-30, 50}, TStartCase{-30, 90},
                                         TStartCase{-10, 50}));

// The start of a signal that begins quietly is left as it is: nothing is compressed ahead of a loud
// sound that comes only later.
TEST(CompressorStart, AQuietStartIsNotPulledDown) {
    std::vector<float> samples = Sine(440, 0.3, 0.01);
    const std::vector<float> loud = Sine(440, 0.2, 0.8);
    samples.insert(samples.end(), loud.begin(), loud.end());
    const std::vector<float> before = samples;
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 1);
    transform.Compressor(samples, -30, 75, 100);
    for (std::size_t i = 0; i < std::size_t(Rate / 10); ++i)
        ASSERT_FLOAT_EQ(samples[i], before[i]) << i;
}

} // namespace compressor_peaks_test
