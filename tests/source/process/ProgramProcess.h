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

// How long a process a test waits on may do no work before the wait gives up on it: a minute in which it
// neither took nor waited for a tenth of a processor, read a page in or waited for the disk is a process
// that is stuck, however loaded the machine is (a starved process waits, ready, for its share all along).
constexpr int ProgressStallMs = 60000;

// The work `Process` and the processes it started have done so far.
struct TWorkDone {
    // The time their threads ran on a processor or waited, ready, for one.
    std::uint64_t BusyNs = 0;
    // The pages they had to read in from the disk.
    std::uint64_t PagesReadIn = 0;
    // Their threads running, ready to run or waiting for the disk now: the scheduler adds up the time a
    // thread waited for a processor only as it gets one, which a starved thread does seldom.
    int ReadyThreads = 0;
};

// Nothing once the process has ended (or never was).
std::optional<TWorkDone> WorkDone(pid_t Process);

// Polls `Done` until it holds, for as long as `Process` is alive and working: taking (or waiting, ready,
// for) a tenth of a processor or more, ready to run or waiting for the disk most of the time, reading pages
// in, or `Progress` (when given: a
// window's picture, a file's size...) changing. A process that only ticks over (timers, a blinking caret)
// is not working: it waits for something that will not come. There is no limit on the time
// itself, so that a machine at any load passes; the wait fails once the process has ended, or has done
// no work for `StallMs`, saying what it waited for (`Step`, as in "the document to show") and why it
// gave up.
testing::AssertionResult AwaitProgress(pid_t Process, const std::string& Step,
                                       const std::function<bool()>& Done,
                                       const std::function<std::string()>& Progress = {},
                                       int StallMs = ProgressStallMs);
