// The real program resting with unsaved edits, as a user leaves it between two edits: once the edits are
// kept on the disk, keeping them asks nothing more of the machine while nothing changes. The program's
// threads together wake no more often than its own timers make them, the writer of the kept edits
// waiting for a change of the opened file without looking at it again and again, and after effects over
// all of a long document the threads that move its history to the disk waiting for blocks to move, while
// the window's timer watches the memory the history takes.
#include "platform/rtl/FileUtils.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/MemoryGroup.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProcessMemory.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace idle_wakeups_process_test {

// The time a thread started, in clock ticks since the machine started (its stat line's 22nd field); the
// largest number where it cannot be read (a thread that ended).
std::int64_t StartedAt(const std::string& TaskFolder) {
    const std::string stat = ReadFileBytes(TaskFolder + "/stat").value_or("");
    const std::size_t end = stat.rfind(") ");
    std::istringstream fields(end == std::string::npos ? std::string() : stat.substr(end + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return std::numeric_limits<std::int64_t>::max();
    return std::stoll(field);
}

// The times each thread of `Program` went to sleep so far, by thread: each is a wake-up once it runs
// again. A thread made to give way to another while it ran did not sleep, and on a busy machine that
// happens to a thread many times a second: those switches are not counted.
std::map<std::string, std::int64_t> SwitchesByThread(pid_t Program) {
    std::map<std::string, std::int64_t> switches;
    std::error_code error;
    const std::string folder = "/proc/" + std::to_string(Program) + "/task";
    // The thread sanitizer's run time keeps a thread of its own that wakes ten times a second whatever the
    // program does. It starts it as the program starts its first thread: the oldest thread but the window's
    // (of two started within one clock tick, the one numbered first).
    std::string sanitizers;
    std::pair<std::int64_t, long> oldest{std::numeric_limits<std::int64_t>::max(), 0};
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::istringstream status(ReadFileBytes(entry.path().string() + "/status").value_or(""));
        std::int64_t count = 0;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                count += std::stoll(line.substr(line.find(':') + 1));
        const std::string name = ReadFileBytes(entry.path().string() + "/comm").value_or("?\n");
        const std::string thread = entry.path().filename().string() + " " + name.substr(0, name.find('\n'));
        switches[thread] = count;
        if (!ThreadSanitizedBuild || entry.path().filename() == std::to_string(Program)) continue;
        const std::pair<std::int64_t, long> started{StartedAt(entry.path().string()),
                                                    std::stol(entry.path().filename().string())};
        if (started < oldest) {
            oldest = started;
            sanitizers = thread;
        }
    }
    switches.erase(sanitizers);
    return switches;
}

// The wake-ups of `Program`'s threads over `Seconds` of rest: all of them, those of the threads but the
// window's, and each thread's, for a failure's words.
struct TRestWakeups {
    std::int64_t All = 0, Others = 0;
    std::string ByThread;
};

testing::AssertionResult CountWakeupsAtRest(pid_t Program, int Seconds, TRestWakeups& Counted) {
    const std::map<std::string, std::int64_t> before = SwitchesByThread(Program);
    const auto from = std::chrono::steady_clock::now();
    testing::AssertionResult waited = AwaitProgress(Program, "seconds of rest", [&] {
        return std::chrono::steady_clock::now() - from >= std::chrono::seconds(Seconds);
    });
    if (!waited) return waited;
    const std::map<std::string, std::int64_t> after = SwitchesByThread(Program);
    // The window's thread is the process's first, its number the process's.
    const std::string windowThread = std::to_string(Program) + " ";
    Counted = TRestWakeups{};
    for (const auto& [thread, count] : after) {
        const auto was = before.find(thread);
        const std::int64_t woke = count - (was == before.end() ? 0 : was->second);
        Counted.All += woke;
        if (thread.rfind(windowThread, 0) != 0) Counted.Others += woke;
        if (woke > 0) Counted.ByThread += "\n  " + thread + ": " + std::to_string(woke);
    }
    return testing::AssertionSuccess();
}

// Counted over ten seconds of rest. The window's own timers wake it a few times a second; only they tick:
// the threads that do the work sleep until they are asked for some.
void ExpectOnlyTheWindowsTimersWake(pid_t Program, const TProgramUser& User) {
    constexpr int Seconds = 10;
    TRestWakeups counted;
    ASSERT_TRUE(CountWakeupsAtRest(Program, Seconds, counted)) << User.LogText();
    EXPECT_LE(counted.All, 5 * Seconds)
        << "wake-ups in " << Seconds << " s of rest, by thread:" << counted.ByThread;
    EXPECT_LE(counted.Others, 2) << "wake-ups in " << Seconds << " s of rest, by thread:" << counted.ByThread;
}

TEST(IdleWakeupsProcessTest, AProgramRestingWithUnsavedEditsWakesOnlyForItsTimers) {
    TProgramUser user("idle-wakeups");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string document = user.WriteDocument("rest.wav", Tone(10));
    TProgramProcess program(ProgramExecutable(), {document}, user.Environment(display.Name()), user.Log());
    std::string window;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "rest.wav - \\[.*\\] - OLVA Audio Editor",
                            "the document to show", window))
        << user.LogText();
    // Half Volume over all of it: the list names the opened file's samples, which another program could
    // change while the user rests; a writer that looked at the opened file every second woke once a second
    // more.
    ASSERT_TRUE(PressKeysAndAwaitKept(user, program.Id(), display.Name(), window, "ctrl+a ctrl+h",
                                      "half volume to be kept on the disk", SomeSamplesLevelled))
        << user.LogText();
    // What the edit set going (a repaint, the release of what it let go of) ends first: the rest is counted
    // from the first stretch of the program's time in which it did no more than tick over.
    ASSERT_TRUE(AwaitRest(program.Id())) << user.LogText();
    ExpectOnlyTheWindowsTimersWake(program.Id(), user);
    EXPECT_FALSE(program.AwaitEnd(0).has_value()) << "the program ended: " << user.LogText();
}

// Effects over all of a document whose history outgrows the memory it may take (a memory group of the
// test's own stands for a long document on a machine): the oldest versions went to the disk, the newest
// stays in memory, and the program looks at the room every second. That look is the window's own timer:
// the threads that move the history to the disk sleep until it hands them blocks.
TEST(IdleWakeupsProcessTest, AfterWholeDocumentEditsOnlyTheWindowWakesToWatchTheHistory) {
    constexpr std::int64_t MiB = std::int64_t(1) << 20;
    TMemoryGroup group(1536 * MiB);
    if (!group.Ready()) GTEST_SKIP() << "no memory group can be made here: " << group.Why();
    TProgramUser user("idle-wakeups-history");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    // The history's samples may take an eighth of the group less the document's own size again: about a
    // version and a half of this document, so that one stays in memory and the ones before it move.
    constexpr int Seconds = 160;
    const std::int64_t versionBytes = std::int64_t(Seconds) * 44100 * 2 * std::int64_t(sizeof(float));
    const std::string document = user.WriteDocument("long.wav", Tone(Seconds));
    TProgramProcess program(group.Launcher(), group.Arguments(ProgramExecutable(), {document}),
                            user.Environment(display.Name()), user.Log());
    std::string window;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "long.wav - \\[.*\\] - OLVA Audio Editor",
                            "the document to show", window))
        << user.LogText();
    // Each effect after Half Volume, a level that makes no samples, so that none clips and asks.
    constexpr int Edits = 3;
    for (int edit = 0; edit < Edits; ++edit) {
        SCOPED_TRACE("edit " + std::to_string(edit + 1));
        ASSERT_TRUE(PressKeysAndAwaitKept(user, program.Id(), display.Name(), window, "ctrl+a ctrl+h",
                                          "half volume to be kept on the disk", SomeSamplesLevelled))
            << group.Account() << "\n"
            << user.LogText();
        ASSERT_TRUE(PressKeysAndAwaitKept(user, program.Id(), display.Name(), window,
                                          edit % 2 == 0 ? "ctrl+3" : "ctrl+4",
                                          "the effect to be kept on the disk", AllSamplesNew))
            << group.Account() << "\n"
            << user.LogText();
    }
    ASSERT_TRUE(AwaitRest(program.Id())) << user.LogText();
    // The history's newest version in memory beside the document: the program watches the room.
    const std::int64_t held = InMemorySampleBytes(program.Id());
    ASSERT_GE(held, 2 * versionBytes) << "the history left memory: nothing is watched\n" << group.Account();
    ExpectOnlyTheWindowsTimersWake(program.Id(), user);
    EXPECT_FALSE(program.AwaitEnd(0).has_value()) << "the program ended: " << user.LogText();
}

} // namespace idle_wakeups_process_test
