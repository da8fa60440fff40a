// A pitch change keeps the hits of a dense drum master sharp: the worst tenth of the hits lose no more
// of how far they stand out of the sound before them than the bound, at shifts either way. Figures of
// the 8-second mix (worst tenth, dB lost) at -12, -7, +7, +12 semitones: with every channel shifted on
// its own and each hit taken out of the frames (which raised the mix's peaks from 0.93 to 1.4 .. 1.9):
// 2.6, 2.0, 4.5, 6.0; with one phase evolution for all channels and the hits of a dense mix left in
// frames that carry their phases on: 6.0, 4.6, 4.8, 7.6; with the frames that reach such a hit counting
// their phases from it: 3.8, 3.1, 4.1, 6.1 (rubberband's finer engine: 5.4, 4.1, 5.6, 8.0).
#include "audio/effects/AudioTransform2.h"
#include "tests/audio/effects/DrumMeasures.h"
#include "tests/audio/effects/PitchMeasures.h"
#include "tests/audio/effects/SignalTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace effects_test;

namespace pitch_drums_test {

struct TDrumCase {
    const char* Name;
    double Semitones;
    double MostDb; // worst tenth of the hits, sharpness lost
};

class PitchDrums : public testing::TestWithParam<TDrumCase> {};

TEST_P(PitchDrums, TheHitsOfADenseDrumMasterStaySharp) {
    const TDrumCase& c = GetParam();
    const drum_measures::TDrumMaster mix = drum_measures::DenseDrumMaster(8.0, Rate);
    std::vector<float> samples = Interleave({mix.Left, mix.Right});
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 2);
    transform.Pitch(samples, pitch_measures::PercentFor(c.Semitones));
    ASSERT_EQ(samples.size(), mix.Left.size() * 2);
    const double lost = drum_measures::WorstTenthSmearDb(mix, Channel(samples, 2, 0), Channel(samples, 2, 1),
                                                         std::exp2(c.Semitones / 12), Rate);
    EXPECT_LT(lost, c.MostDb);
    // The mix keeps its hits at all: a result that lost them would lose far more.
    EXPECT_GT(lost, -3.0);
}

INSTANTIATE_TEST_SUITE_P(Shifts, PitchDrums,
                         testing::Values(TDrumCase{"Down12", -12, 5.0}, TDrumCase{"Down7", -7, 4.0},
                                         TDrumCase{"Up7", 7, 4.4}, TDrumCase{"Up12", 12, 7.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace pitch_drums_test
