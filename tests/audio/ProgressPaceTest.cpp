// The pace of progress events: growth at once, the same percentage again after a quiet stretch, never less.
#include "audio/ProgressPace.h"

#include "platform/rtl/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProgressPaceTest, GrowthIsHeardAtOnceAndAStandingPercentageAfterEachQuietStretch) {
    TFakeClock clock;
    TClockOverride useClock(clock);
    std::vector<int> heard;
    const TProgressFunc progress = [&](int Percent) { heard.push_back(Percent); };
    TProgressPace pace(progress);
    const std::uint64_t quiet = TProgressPace::QuietMs;
    struct TStep {
        std::uint64_t Advance;
        int Percent;
    };
    const TStep steps[] = {
        {0, 0},         // the first report, heard
        {0, 0},         // the same at once: not again
        {0, 1},         // growth: heard
        {quiet - 1, 1}, // standing, the quiet not over
        {1, 1},         // standing through the quiet: heard again
        {quiet, 0},     // a lower reading is heard as the highest so far
        {0, 5},         // growth right after: heard
    };
    for (const TStep& step : steps) {
        clock.Advance(step.Advance);
        pace.Report(step.Percent);
    }
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 1, 1, 5}));
}

} // namespace
