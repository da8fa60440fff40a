// Carrying a sound on past what is known of it: a waveform that repeats goes on exactly as it would have
// (in step, its harmonics in their places), either way; silence stays silence; a known part shorter than
// the search still gives a continuation of it.
#include "audio/effects/SoundContinuation.h"
#include "tests/audio/effects/PitchMeasures.h"
#include "tests/audio/effects/SignalTools.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effects_test;

namespace sound_continuation_test {

constexpr effects::TRepeatSearch Search{2048, 64, 4096};

// The largest difference between the continuation and the sound as it really went on.
double Error(const std::vector<float>& continued, const std::vector<float>& truth, std::size_t from) {
    double error = 0;
    for (std::size_t i = 0; i < continued.size(); ++i)
        error = std::max(error, static_cast<double>(std::fabs(continued[i] - truth[from + i])));
    return error;
}

TEST(SoundContinuation, ARepeatingWaveformGoesOnInStepBothWays) {
    // A square wave of 441 Hz (exactly 100 samples a period) and a 1 kHz sine (441 samples, ten periods).
    for (const auto& sound : {pitch_measures::Square(441, 0.9, 1.0, Rate), Sine(1000, 1.0)}) {
        std::vector<float> after(8000), before(8000);
        effects::ContinueAfter(sound.data(), 20000, after.data(), after.size(), Search);
        EXPECT_LT(Error(after, sound, 20000), 1e-5);
        // Known from 20000 on: what came before it.
        effects::ContinueBefore(sound.data() + 20000, sound.size() - 20000, before.data(), before.size(),
                                Search);
        EXPECT_LT(Error(before, sound, 20000 - before.size()), 1e-5);
    }
}

TEST(SoundContinuation, SilenceStaysSilentAndAShortSoundStillGoesOn) {
    const std::vector<float> silence(5000, 0.0f);
    std::vector<float> out(3000, 1.0f);
    effects::ContinueAfter(silence.data(), silence.size(), out.data(), out.size(), Search);
    EXPECT_EQ(Peak(out), 0.0);
    effects::ContinueAfter(silence.data(), 0, out.data(), out.size(), Search);
    EXPECT_EQ(Peak(out), 0.0);
    // 300 samples of a sine of 100 samples a period: too short for the search as asked, still in step.
    const auto sine = Sine(441, 0.1);
    effects::ContinueAfter(sine.data(), 300, out.data(), out.size(), Search);
    EXPECT_LT(Error(out, sine, 300), 1e-5);
}

} // namespace sound_continuation_test
