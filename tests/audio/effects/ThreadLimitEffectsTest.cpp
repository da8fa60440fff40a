// Effects on a machine that lets the program start no more threads (a limit on processes or on memory for
// their stacks): the pitch change, which hands its stretches to a thread of their own and the cores, gives
// the same sound on the caller's thread alone (the refused thread failed the effect).
#include "audio/effects/AudioTransform2.h"
#include "tests/audio/effects/SignalTools.h"
#include "tests/support/ProcessLimit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effects_test;

namespace thread_limit_effects_test {

TEST(EffectsUnderAProcessLimit, APitchChangeGivesTheSameSound) {
    // Long enough for several stretches, each shifted apart.
    std::vector<float> source = Sine(330, 8.0, 0.3);
    const std::vector<float> noise = Noise(source.size(), 0.1, 5);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] += noise[i];
    std::vector<float> threaded = source;
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 1);
    transform.Pitch(threaded, 140);
    ASSERT_EQ(threaded.size(), source.size());
    const int status = process_limit::Run([&] {
        std::vector<float> alone = source;
        TAudioTransform2 limited;
        limited.SetFormat(Rate, 1);
        limited.Pitch(alone, 140);
        return alone == threaded ? 0 : 1;
    });
    EXPECT_DONE_UNDER_PROCESS_LIMIT(status);
}

} // namespace thread_limit_effects_test
