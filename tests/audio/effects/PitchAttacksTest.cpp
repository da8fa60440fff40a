// Attacks in a pitch change are taken out of the frames only where the sound under them can be carried
// over them: a click over a held tone is, and so is one far above noise; one that stands little above a
// sound that never repeats itself (noise, dense music) stays in the sound, since what would be carried
// over it is not what lies under it, and the difference, put back unshifted, would come out of step with
// the shifted sound and raise the peaks.
#include "audio/effects/PitchAttacks.h"
#include "tests/audio/effects/SignalTools.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

using namespace effects_test;

namespace pitch_attacks_test {

struct TAttackCase {
    const char* Name;
    bool Noise;        // the sound under the click: noise at -40 dB, else a 220 Hz tone at -20 dB
    double Click;      // the click's peak
    std::size_t Found; // attacks taken out
};

class PitchAttackSeparation : public testing::TestWithParam<TAttackCase> {};

TEST_P(PitchAttackSeparation, TakesOutOnlyAttacksThatStandOutOfWhatCanBeCarriedOver) {
    const TAttackCase& c = GetParam();
    std::vector<float> sound = c.Noise ? Noise(Rate, 0.0173, 4) : Sine(220, 1.0, 0.1);
    const std::size_t at = Rate / 2;
    for (int k = -2; k <= 2; ++k)
        sound[at + static_cast<std::size_t>(k)] +=
            static_cast<float>(c.Click * std::cos(std::numbers::pi * k / 6));
    const effects::TPitchAttacks attacks(Rate);
    std::vector<std::vector<float>> steady;
    std::size_t found = 0;
    for (const effects::TAttack& attack : attacks.Separate({sound}, steady, 0))
        if (attack.At > static_cast<std::int64_t>(at) - 100 &&
            attack.At < static_cast<std::int64_t>(at) + 100) {
            ++found;
            EXPECT_NEAR(static_cast<double>(attack.At), static_cast<double>(at), 3.0);
        }
    ASSERT_EQ(found, c.Found);
    const std::vector<float> around(steady[0].begin() + at - 5, steady[0].begin() + at + 5),
        before(sound.begin() + at - 5, sound.begin() + at + 5);
    if (c.Found == 0)
        EXPECT_EQ(around, before);
    else // what is left for the frames is the sound under the click, without it
        EXPECT_LT(Peak(around), c.Noise ? 0.1 : 0.11);
}

INSTANTIATE_TEST_SUITE_P(Sounds, PitchAttackSeparation,
                         testing::Values(TAttackCase{"OverATone", false, 0.2, 1},
                                         TAttackCase{"FarAboveNoise", true, 0.8, 1},
                                         TAttackCase{"LittleAboveNoise", true, 0.2, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace pitch_attacks_test
