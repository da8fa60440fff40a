// A process ended by std::terminate (an exception nothing caught) runs the display loss actions first,
// on the thread that asked for it: what they keep reaches the disk before the abort.
#include "platform/win/DisplayLoss.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <thread>

namespace {

TEST(KeepOnTerminateTest, AnExceptionNothingCaughtRunsTheLossActionsBeforeTheAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const olva::win::TKeepOnTerminate keep;
            const olva::win::TDisplayLossAction action([] { std::fputs("the changes were kept\n", stderr); });
            // As from a message handler whose failure nobody caught.
            auto fail = [] { throw std::runtime_error("nobody catches this"); };
            try {
                fail();
            } catch (...) {
                std::terminate();
            }
        },
        ::testing::KilledBySignal(SIGABRT), "the changes were kept");
}

// Once it is gone, the end is as before: nothing runs (an action would read what is no longer there).
TEST(KeepOnTerminateTest, GoneItLeavesTheEndAsItWas) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            { const olva::win::TKeepOnTerminate keep; }
            const olva::win::TDisplayLossAction action([] { std::fputs("the changes were kept\n", stderr); });
            std::fputs("ending\n", stderr);
            std::terminate();
        },
        ::testing::KilledBySignal(SIGABRT),
        ::testing::AllOf(::testing::HasSubstr("ending"), ::testing::Not(::testing::HasSubstr("kept"))));
}

} // namespace
