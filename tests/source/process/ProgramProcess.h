// The program started as a process, as a user starts it: its own executable (build/source/olva) with the
// arguments and the environment given, the signals a terminal leaves it (none ignored or blocked), its
// output kept in a file for the test to read.
#pragma once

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
    bool Ended() const { return FEnded; }

private:
    pid_t FProcess = -1;
    bool FEnded = false;
};

// Runs a command through the shell and gives what it wrote on its standard output; `Ok`, when given, says
// whether it ended with 0.
std::string CommandOutput(const std::string& Command, bool* Ok = nullptr);
