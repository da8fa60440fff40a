// The waits for the real program follow its progress: a process that works is waited for past any stall
// limit, one that does nothing is given up on after the limit, and one that ends at once, each with words
// naming what was waited for.
#include "tests/source/process/ProgramProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sched.h>
#include <string>
#include <sys/wait.h>

namespace await_progress_test {

using clock = std::chrono::steady_clock;

TEST(AwaitProgressTest, AWorkingProcessIsWaitedForPastTheStallLimit) {
    TProgramProcess busy("/bin/sh", {"-c", "while :; do :; done"}, EnvironmentWith({}));
    const auto start = clock::now();
    // Done only after four stall limits have passed: the process worked all along.
    const testing::AssertionResult waited = AwaitProgress(
        busy.Id(), "four stall limits", [&] { return clock::now() - start > std::chrono::seconds(2); }, {},
        500);
    EXPECT_TRUE(waited);
}

TEST(AwaitProgressTest, AnIdleProcessIsGivenUpOnAfterTheStallLimitNamingTheStep) {
    TProgramProcess idle("/bin/sleep", {"600"}, EnvironmentWith({}));
    const auto start = clock::now();
    const testing::AssertionResult waited = AwaitProgress(
        idle.Id(), "something that never comes", [] { return false; }, {}, 500);
    ASSERT_FALSE(waited);
    EXPECT_NE(std::string(waited.message()).find("waiting for something that never comes"), std::string::npos)
        << waited.message();
    EXPECT_NE(std::string(waited.message()).find("did no work"), std::string::npos) << waited.message();
    EXPECT_LT(clock::now() - start, std::chrono::seconds(60)) << "the wait did not end with the limit";
}

TEST(AwaitProgressTest, AProcessThatOnlyTicksOverIsGivenUpOn) {
    // Wakes twenty times a second and does next to nothing, as a program stuck on a lost key does with its
    // timers and caret: each tick takes processor time, but not the share of one that work takes.
    TProgramProcess ticking("/usr/bin/env", {"perl", "-e", "select(undef, undef, undef, 0.05) while 1"},
                            EnvironmentWith({}));
    const testing::AssertionResult waited = AwaitProgress(
        ticking.Id(), "a key's answer", [] { return false; }, {}, 1500);
    ASSERT_FALSE(waited);
    EXPECT_NE(std::string(waited.message()).find("did no work"), std::string::npos) << waited.message();
}

TEST(AwaitProgressTest, AStarvedProcessIsWaitedFor) {
    // A busy process that a busier one on the same processor leaves next to no time: it runs a few
    // milliseconds a second, but it is ready to run all along, as the program is on a machine at load 100.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int processor = 0;
    while (!CPU_ISSET(processor, &allowed))
        ++processor;
    const std::string on = std::to_string(processor);
    TProgramProcess hog("/usr/bin/env", {"taskset", "-c", on, "/bin/sh", "-c", "while :; do :; done"},
                        EnvironmentWith({}));
    TProgramProcess starved(
        "/usr/bin/env", {"taskset", "-c", on, "chrt", "--idle", "0", "/bin/sh", "-c", "while :; do :; done"},
        EnvironmentWith({}));
    const auto start = clock::now();
    EXPECT_TRUE(AwaitProgress(
        starved.Id(), "four stall limits", [&] { return clock::now() - start > std::chrono::seconds(2); }, {},
        500));
}

TEST(AwaitProgressTest, AProgressOtherThanWorkKeepsTheWaitGoing) {
    TProgramProcess idle("/bin/sleep", {"600"}, EnvironmentWith({}));
    const auto start = clock::now();
    int polls = 0;
    // The process sleeps, but what it is watched by changes at every poll (as a growing file would).
    EXPECT_TRUE(AwaitProgress(
        idle.Id(), "a growing count", [&] { return clock::now() - start > std::chrono::seconds(2); },
        [&] { return std::to_string(++polls); }, 500));
}

TEST(AwaitProgressTest, AProcessThatEndsEndsTheWait) {
    TProgramProcess quick("/bin/true", {}, EnvironmentWith({}));
    const testing::AssertionResult waited = AwaitProgress(
        quick.Id(), "the window to show", [] { return false; }, {}, 600000);
    ASSERT_FALSE(waited);
    EXPECT_NE(std::string(waited.message()).find("ended"), std::string::npos) << waited.message();
    int status = -1;
    EXPECT_TRUE(quick.AwaitEndWhileWorking(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace await_progress_test
