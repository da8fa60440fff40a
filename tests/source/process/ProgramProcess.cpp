#include "tests/source/process/ProgramProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::optional<std::string>>& Changes) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (Changes.count(entry.substr(0, entry.find('='))) == 0) environment.push_back(entry);
    }
    for (const auto& [name, value] : Changes)
        if (value) environment.push_back(name + "=" + *value);
    return environment;
}

std::string ProgramExecutable() {
    return (std::filesystem::path(OLVA_TEST_OUT_DIR).parent_path() / "source" / "olva").string();
}

TProgramProcess::TProgramProcess(const std::string& Executable, const std::vector<std::string>& Arguments,
                                 const std::vector<std::string>& Environment, const std::string& LogFile) {
    std::vector<std::string> arguments{Executable};
    arguments.insert(arguments.end(), Arguments.begin(), Arguments.end());
    std::vector<std::string> environment = Environment;
    std::vector<char*> argv, envp;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    FProcess = ::fork();
    if (FProcess == 0) {
        // As from a terminal: a test run in the background would pass SIGINT on ignored.
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ})
            ::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (!LogFile.empty()) {
            const int log = ::open(LogFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (log >= 0) {
                ::dup2(log, 1);
                ::dup2(log, 2);
            }
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

TProgramProcess::~TProgramProcess() {
    if (FProcess > 0 && !FEnded) {
        ::kill(FProcess, SIGKILL);
        ::waitpid(FProcess, nullptr, 0);
    }
}

std::optional<int> TProgramProcess::AwaitEnd(int TimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
        int status = 0;
        if (::waitpid(FProcess, &status, WNOHANG) == FProcess) {
            FEnded = true;
            return status;
        }
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string CommandOutput(const std::string& Command, bool* Ok) {
    std::string out;
    std::FILE* pipe = ::popen(Command.c_str(), "r");
    if (pipe == nullptr) {
        if (Ok) *Ok = false;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    if (Ok) *Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}
