// When the changes are looked for a screen reader: at every rest of the window's thread, and while it
// never rests, once each busy interval, so that a program that redraws without a pause is still heard.
#include "platform/vcl/accessibility/RefreshCadence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace refresh_cadence_test {

using olva::a11y::TRefreshCadence;

TEST(RefreshCadenceTest, LooksAtEveryRestAndOnceAnIntervalWhileBusy) {
    struct TStep {
        std::uint64_t NowMs;
        bool AboutToSleep;
        bool Looks;
    };
    const TStep steps[] = {
        {1000, false, true},                        // the first chance looks, busy or not
        {1010, false, false},                       // busy: not again before the interval is over
        {1150, false, false}, {1160, true, true},   // a rest always looks
        {1165, true, true},   {1200, false, false}, // the interval counts from the last look, a rest's too
        {1364, false, false}, {1365, false, true},  // busy all along: once the interval is over
        {1366, false, false}, {1600, false, true},  // a long busy stretch is looked at each interval
        {500, false, true},                         // a clock that went back starts afresh
        {600, false, false},
    };
    TRefreshCadence cadence(200);
    for (const TStep& step : steps) {
        SCOPED_TRACE(std::to_string(step.NowMs) + (step.AboutToSleep ? " at rest" : " busy"));
        EXPECT_EQ(cadence.Due(step.NowMs, step.AboutToSleep), step.Looks);
    }
}

} // namespace refresh_cadence_test
