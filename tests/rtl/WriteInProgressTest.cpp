// A process end asked for while writes are in progress waits for the last of them, and comes at once when
// none is; each case runs in a process of its own, which the end ends.
#include "platform/rtl/WriteInProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The child says how far it got on its standard error; the end's code is its exit code.
TEST(WriteInProgressDeathTest, AnExitWaitsForTheLastWriteInProgress) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* Name;
        int Writes; // nested writes in progress when the exit is asked for
    };
    for (const Case& c : {Case{"one write", 1}, Case{"two nested writes", 2}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EXIT(
            {
                {
                    TWriteInProgress outer;
                    {
                        std::optional<TWriteInProgress> inner;
                        if (c.Writes > 1) inner.emplace();
                        ExitWhenWritesEnd(143);
                        if (!ExitWaitsForWrites()) std::exit(1);
                        std::fprintf(stderr, "the write goes on;");
                    }
                    std::fprintf(stderr, "the outer write goes on;");
                }
                std::fprintf(stderr, "after the writes;");
                std::exit(0);
            },
            ::testing::ExitedWithCode(143),
            ::testing::AllOf(::testing::HasSubstr("the write goes on;the outer write goes on;"),
                             ::testing::Not(::testing::HasSubstr("after the writes"))));
    }
}

TEST(WriteInProgressDeathTest, AnExitWithNoWriteInProgressComesAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            { TWriteInProgress finished; }
            ExitWhenWritesEnd(130);
            std::fprintf(stderr, "still running");
            std::exit(0);
        },
        ::testing::ExitedWithCode(130), ::testing::Not(::testing::HasSubstr("still running")));
}

} // namespace
