// The waits for the real program follow its progress: a process that works is waited for past any stall
// limit, also beside a busy machine, one that does nothing (however long its ticks wait for a processor)
// is given up on after the limit, and one that ends at once, each with words naming what was waited for.
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <vector>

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

TEST(AwaitProgressTest, AScriptRunningCommandsOneAfterAnotherIsWaitedFor) {
    // Each command waits a little and ends, as a script's mounts one after another do under load: the
    // script itself takes next to no processor time, but its commands starting and ending are its progress.
    TProgramProcess script("/bin/sh", {"-c", "i=0; while [ $i -lt 80 ]; do sleep 0.05; i=$((i+1)); done"},
                           EnvironmentWith({}));
    EXPECT_TRUE(AwaitProgress(
        script.Id(), "the script to end", [&] { return !WorkDone(script.Id()).has_value(); }, {}, 1000));
}

// The first processor this process may run on, as taskset names it.
std::string FirstAllowedProcessor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return "0";
    int processor = 0;
    while (!CPU_ISSET(processor, &allowed))
        ++processor;
    return std::to_string(processor);
}

// Four busy workers on one processor, as a machine at load: none when stress-ng is not installed.
std::unique_ptr<TProgramProcess> BusyProcessor(const std::string& Processor) {
    if (!HaveCommand("stress-ng")) return nullptr;
    return std::make_unique<TProgramProcess>(
        "/usr/bin/env",
        std::vector<std::string>{"taskset", "-c", Processor, "stress-ng", "--cpu", "4", "--timeout", "300"},
        EnvironmentWith({}));
}

TEST(AwaitProgressTest, ABusyProcessBesideABusyMachineIsWaitedFor) {
    // Its share of the one processor is a fifth: it runs, though it waits most of the time.
    const std::string on = FirstAllowedProcessor();
    const std::unique_ptr<TProgramProcess> load = BusyProcessor(on);
    if (!load) GTEST_SKIP() << "stress-ng is not installed";
    TProgramProcess busy("/usr/bin/env", {"taskset", "-c", on, "/bin/sh", "-c", "while :; do :; done"},
                         EnvironmentWith({}));
    const auto start = clock::now();
    EXPECT_TRUE(AwaitProgress(
        busy.Id(), "four stall limits", [&] { return clock::now() - start > std::chrono::seconds(2); }, {},
        500));
}

// A process that only ticks over on a processor busy with others waits for it at every tick, ready: that
// is no work, and the wait gives up once its limit has passed, naming what it waited for.
TEST(AwaitProgressTest, AnIdleProcessBesideABusyMachineIsGivenUpOnAfterTheLimit) {
    const std::string on = FirstAllowedProcessor();
    const std::unique_ptr<TProgramProcess> load = BusyProcessor(on);
    if (!load) GTEST_SKIP() << "stress-ng is not installed";
    TProgramProcess ticking("/usr/bin/env",
                            {"taskset", "-c", on, "perl", "-e", "select(undef, undef, undef, 0.005) while 1"},
                            EnvironmentWith({}));
    const auto start = clock::now();
    const testing::AssertionResult waited = AwaitProgress(
        ticking.Id(), "the answer", [] { return false; }, {}, 1500);
    ASSERT_FALSE(waited);
    EXPECT_NE(std::string(waited.message()).find("waiting for the answer"), std::string::npos)
        << waited.message();
    EXPECT_LT(clock::now() - start, std::chrono::seconds(15)) << "the wait did not end with its limit";
}

// The real program left at a dialog no test expects (a file it cannot read, named at its start), on a
// processor busy with others: the wait for its document gives up after the wait's own limit, naming the
// step, rather than waiting on for as long as the test runner lets it.
TEST(AwaitProgressTest, TheProgramIdleAtAnUnexpectedDialogFailsFastBesideABusyMachine) {
    const std::string on = FirstAllowedProcessor();
    const std::unique_ptr<TProgramProcess> load = BusyProcessor(on);
    if (!load) GTEST_SKIP() << "stress-ng is not installed";
    TProgramUser user("await-progress-dialog");
    { std::ofstream(user.Documents() + "notes.wav") << "not a sound at all, but a note"; }
    TOwnDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    TProgramProcess program("/usr/bin/env",
                            {"taskset", "-c", on, ProgramExecutable(), user.Documents() + "notes.wav"},
                            user.Environment(display.Name()), user.Log());
    const auto start = clock::now();
    const int limit = 5000;
    const testing::AssertionResult waited = AwaitProgress(
        program.Id(), "notes.wav to show",
        [&] { return !WindowsNamed(display.Name(), "notes.wav - \\[.*\\] - OLVA").empty(); }, {}, limit);
    ASSERT_FALSE(waited) << user.LogText();
    EXPECT_NE(std::string(waited.message()).find("waiting for notes.wav to show"), std::string::npos)
        << waited.message();
    EXPECT_NE(std::string(waited.message()).find("did no work"), std::string::npos) << waited.message();
    // It was given up on while the program waited at its dialog, not after it ended.
    EXPECT_TRUE(WorkDone(program.Id()).has_value());
    EXPECT_LT(clock::now() - start, std::chrono::seconds(90)) << "the wait did not end with its limit";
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
