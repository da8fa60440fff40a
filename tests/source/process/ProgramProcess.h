// The program started as a process, as a user starts it: its own executable (build/source/olva) with the
// arguments and the environment given, the signals a terminal leaves it (none ignored or blocked), its
// output kept in a file for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// This run's environment with `Changes` made: a name mapped to nothing is removed.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::optional<std::string>>& Changes);

// The program's executable beside the test output folder.
std::string ProgramExecutable();

class TProgramProcess {
public:
    // Starts `Executable` with `Arguments` in `Environment` (NAME=value lines), its standard output and error
    // into `LogFile` when one is given.
    TProgramProcess(const std::string& Executable, const std::vector<std::string>& Arguments,
                    const std::vector<std::string>& Environment, const std::string& LogFile = {});
    ~TProgramProcess(); // a process still running is killed (SIGKILL) and waited for
    TProgramProcess(const TProgramProcess&) = delete;
    TProgramProcess& operator=(const TProgramProcess&) = delete;

    pid_t Id() const { return FProcess; }
    // Waits up to `TimeoutMs` for the end: its wait status, or nothing while it still runs.
    std::optional<int> AwaitEnd(int TimeoutMs);
    // Waits for the end for as long as the process works (AwaitProgress), its wait status in `Status`.
    testing::AssertionResult AwaitEndWhileWorking(int& Status,
                                                  const std::string& Step = "the program to end");
    bool Ended() const { return FEnded; }

private:
    pid_t FProcess = -1;
    bool FEnded = false;
};

// Runs a command through the shell and gives what it wrote on its standard output; `Ok`, when given, says
// whether it ended with 0.
std::string CommandOutput(const std::string& Command, bool* Ok = nullptr);

// Which sanitizer the tests and the program they start were built with, if any.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizedBuild = true;
#else
constexpr bool AddressSanitizedBuild = false;
#endif
#if defined(__SANITIZE_THREAD__)
constexpr bool ThreadSanitizedBuild = true;
#else
constexpr bool ThreadSanitizedBuild = false;
#endif

// How long a process a test waits on may do no work before the wait gives up on it: a minute in which it
// neither ran a twentieth of the time on a processor nor read a page in from the disk is a process that is
// stuck. Only what it did counts: the time it waited, ready, for a processor is no work (on a busy machine
// a program idle at a dialog spends its every timer's tick waiting for a processor).
constexpr int ProgressStallMs = 60000;

// The work `Process` and the processes it started have done so far.
struct TWorkDone {
    // The time their threads ran on a processor.
    std::uint64_t RunNs = 0;
    // The pages they had to read in from the disk.
    std::uint64_t PagesReadIn = 0;
    // The processor time of their children that ended, and when the last of them started (clock ticks):
    // these change as a script runs its commands.
    std::uint64_t EndedChildrenTicks = 0;
    std::uint64_t LatestStartTicks = 0;
};

// Nothing once the process has ended (or never was).
std::optional<TWorkDone> WorkDone(pid_t Process);

// A process's state as /proc tells it ('R', 'S', 'Z' for one ended that its parent has not collected...)
// and its parent; nothing once it is gone.
struct TProcessPlace {
    char State = 0;
    pid_t Parent = 0;
};
std::optional<TProcessPlace> ProcessPlaceOf(pid_t Process);

// Polls `Done` until it holds, for as long as `Process` is alive and working: running on a processor a
// twentieth of the time or more, reading pages in, or `Progress` (when given: a window's picture, a file's
// size...) changing. A process that only ticks over (timers, a blinking caret) is not working: it waits
// for something that will not come, however long each tick waits for a processor. There is no limit on the
// time itself, so that a working process is waited for at any load; the wait fails once the process has
// ended, or has done no work for `StallMs`, saying what it waited for (`Step`, as in "the document to
// show") and why it gave up.
testing::AssertionResult AwaitProgress(pid_t Process, const std::string& Step,
                                       const std::function<bool()>& Done,
                                       const std::function<std::string()>& Progress = {},
                                       int StallMs = ProgressStallMs);

// Waits (AwaitProgress) until `Process` comes to rest: two seconds of its time in which it ran on a
// processor no more than a program that only ticks over does (20 ms; more in a sanitized build).
testing::AssertionResult AwaitRest(pid_t Process);
