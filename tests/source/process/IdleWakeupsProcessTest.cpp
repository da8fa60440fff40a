// The real program resting with unsaved edits, as a user leaves it between two edits: once the edits are
// kept on the disk, keeping them asks nothing more of the machine while nothing changes. The program's
// threads together wake no more often than its own timers make them, the writer of the kept edits
// waiting for a change of the opened file without looking at it again and again.
#include "platform/rtl/FileUtils.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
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
    // change while the user rests.
    ASSERT_TRUE(PressKeysAndAwaitKept(user, program.Id(), display.Name(), window, "ctrl+a ctrl+h",
                                      "half volume to be kept on the disk", SomeSamplesLevelled))
        << user.LogText();
    // What the edit set going (a repaint, the release of what it let go of) ends first: the rest is counted
    // from the first stretch of the program's time in which it did no more than tick over.
    ASSERT_TRUE(AwaitRest(program.Id())) << user.LogText();

    // Counted over ten seconds of rest. The window's own timers wake it a few times a second; a writer
    // that looked at the opened file every second woke once a second more.
    constexpr int Seconds = 10;
    const std::map<std::string, std::int64_t> before = SwitchesByThread(program.Id());
    const auto from = std::chrono::steady_clock::now();
    ASSERT_TRUE(AwaitProgress(program.Id(), "ten seconds of rest", [&] {
        return std::chrono::steady_clock::now() - from >= std::chrono::seconds(Seconds);
    }));
    const std::map<std::string, std::int64_t> after = SwitchesByThread(program.Id());
    // The window's thread is the process's first, its number the process's.
    const std::string windowThread = std::to_string(program.Id()) + " ";
    std::int64_t wakeups = 0, others = 0;
    std::string byThread;
    for (const auto& [thread, count] : after) {
        const auto was = before.find(thread);
        const std::int64_t woke = count - (was == before.end() ? 0 : was->second);
        wakeups += woke;
        if (thread.rfind(windowThread, 0) != 0) others += woke;
        if (woke > 0) byThread += "\n  " + thread + ": " + std::to_string(woke);
    }
    EXPECT_LE(wakeups, 5 * Seconds) << "wake-ups in " << Seconds << " s of rest, by thread:" << byThread;
    // Only the window's timers tick: the threads that do the work sleep until they are asked for some.
    EXPECT_LE(others, 2) << "wake-ups in " << Seconds << " s of rest, by thread:" << byThread;
    EXPECT_FALSE(program.AwaitEnd(0).has_value()) << "the program ended: " << user.LogText();
}

} // namespace idle_wakeups_process_test
