#include "tests/source/process/ProgramProcess.h"

#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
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

testing::AssertionResult TProgramProcess::AwaitEndWhileWorking(int& Status, const std::string& Step) {
    return AwaitProgress(FProcess, Step, [&] {
        const std::optional<int> status = AwaitEnd(0);
        if (status) Status = *status;
        return status.has_value();
    });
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

namespace program_process_detail {

// A process's line in /proc: its state, its parent and the pages it had to read in.
struct TProcessStat {
    char State = 0;
    pid_t Parent = 0;
    std::uint64_t PagesReadIn = 0;
    std::uint64_t EndedChildrenTicks = 0; // the processor time of its children that ended, in clock ticks
    std::uint64_t StartTicks = 0;         // when it started, in clock ticks after the system's start
};

// The state of a process or thread from its stat line: the name, in parentheses, may hold spaces and
// parentheses of its own, so the fields are those after the last.
std::optional<TProcessStat> ParseStat(const std::string& Stat) {
    const std::size_t close = Stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(Stat.substr(close + 1));
    TProcessStat result;
    std::uint64_t ignored = 0;
    fields >> result.State >> result.Parent;
    for (int field = 5; field <= 11; ++field) // group, session, terminal, its group, flags, minor faults
        fields >> ignored;
    fields >> result.PagesReadIn;
    if (!fields) return std::nullopt;
    // Its children's read-ins and its own times; its ended children's times; priority, niceness, threads
    // and an unused field; its start.
    std::uint64_t user = 0, system = 0;
    fields >> ignored >> ignored >> ignored >> user >> system;
    for (int field = 18; field <= 21; ++field)
        fields >> ignored;
    fields >> result.StartTicks;
    if (fields) result.EndedChildrenTicks = user + system;
    return result;
}

std::optional<TProcessStat> ReadStat(const std::string& Folder) {
    return ParseStat(ReadFileBytes(Folder + "/stat").value_or(""));
}

std::string ProcessFolder(pid_t Process) {
    return "/proc/" + std::to_string(Process);
}

bool Alive(const std::optional<TProcessStat>& Stat) {
    return Stat && Stat->State != 'Z' && Stat->State != 'X';
}

// The last line of a process's state and where it sleeps in the kernel, for a failure's words.
std::string Whereabouts(pid_t Process) {
    const std::optional<TProcessStat> stat = ReadStat(ProcessFolder(Process));
    if (!stat) return "gone";
    std::string wchan = ReadFileBytes(ProcessFolder(Process) + "/wchan").value_or("");
    return std::string("state ") + stat->State + (wchan.empty() || wchan == "0" ? "" : ", in " + wchan);
}

// Calls `Each` with the folder of every thread of a process.
template <class TEach> void ForEachThread(pid_t Process, TEach&& Each) {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(ProcessFolder(Process) + "/task", error))
        Each(task.path().string());
}

// Whether a process whose first thread has ended still has threads on their way out: a process ends
// thread by thread, and its parent can collect it only once the last has gone.
bool ThreadsLeaving(pid_t Process) {
    bool leaving = false;
    ForEachThread(Process, [&](const std::string& Thread) { leaving = leaving || Alive(ReadStat(Thread)); });
    return leaving;
}

// Adds the time the threads of one process ran on a processor (the scheduler's own account) to `Work`.
void AddThreads(pid_t Process, TWorkDone& Work) {
    ForEachThread(Process, [&](const std::string& Thread) {
        std::istringstream times(ReadFileBytes(Thread + "/schedstat").value_or(""));
        std::uint64_t running = 0;
        if (times >> running) Work.RunNs += running;
    });
}

// The most processor time a program that only ticks over takes in two seconds. A sanitized build's every
// tick of the window's timers costs several times as much (measured at a load of 34-42 on 8 cores: 40-60 ms
// in two seconds, where the ordinary build takes a few): there it is the share that counts as work.
constexpr std::uint64_t TickingOverNs =
    AddressSanitizedBuild || ThreadSanitizedBuild ? 100'000'000 : 20'000'000;

} // namespace program_process_detail

std::optional<TProcessPlace> ProcessPlaceOf(pid_t Process) {
    using namespace program_process_detail;
    const std::optional<TProcessStat> stat = ReadStat(ProcessFolder(Process));
    if (!stat) return std::nullopt;
    return TProcessPlace{stat->State, stat->Parent};
}

std::optional<TWorkDone> WorkDone(pid_t Process) {
    using namespace program_process_detail;
    const std::optional<TProcessStat> own = ReadStat(ProcessFolder(Process));
    if (!Alive(own)) return std::nullopt;
    // Every process with its parent, for the processes below this one.
    std::multimap<pid_t, std::pair<pid_t, TProcessStat>> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (const std::optional<TProcessStat> stat = ReadStat(entry.path().string()))
            children.emplace(stat->Parent, std::pair{pid_t(std::stol(name)), *stat});
    }
    TWorkDone work;
    const auto add = [&](pid_t Member, const TProcessStat& Stat) {
        work.PagesReadIn += Stat.PagesReadIn;
        work.EndedChildrenTicks += Stat.EndedChildrenTicks;
        work.LatestStartTicks = std::max(work.LatestStartTicks, Stat.StartTicks);
        AddThreads(Member, work);
    };
    add(Process, *own);
    std::vector<pid_t> below{Process};
    while (!below.empty()) {
        const pid_t parent = below.back();
        below.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto child = first; child != last; ++child) {
            add(child->second.first, child->second.second);
            below.push_back(child->second.first);
        }
    }
    return work;
}

testing::AssertionResult AwaitProgress(pid_t Process, const std::string& Step,
                                       const std::function<bool()>& Done,
                                       const std::function<std::string()>& Progress, int StallMs) {
    using clock = std::chrono::steady_clock;
    // The share of a processor judged over a span short beside the limit, so that a process that works
    // is seen to work well before the limit runs out.
    const auto span = std::chrono::milliseconds(std::clamp(StallMs / 4, 50, 1000));
    constexpr double WorkingShare = 0.05;
    std::optional<TWorkDone> work = WorkDone(Process);
    if (!work) work = TWorkDone{};
    TWorkDone spanStart = *work;
    auto spanStarted = clock::now();
    std::string progress = Progress ? Progress() : std::string();
    auto lastWork = clock::now();
    for (;;) {
        if (Done()) return testing::AssertionSuccess();
        const std::optional<TWorkDone> now = WorkDone(Process);
        if (!now) {
            // What the process did as it ended may be what was waited for.
            while (program_process_detail::ThreadsLeaving(Process))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (Done()) return testing::AssertionSuccess();
            return testing::AssertionFailure()
                   << "waiting for " << Step << ": process " << Process << " ended";
        }
        const auto time = clock::now();
        const std::string progressNow = Progress ? Progress() : std::string();
        // A process of its own started or ended is progress, as a script's commands one after another
        // are, each too short to be seen working.
        if (progressNow != progress || now->PagesReadIn != work->PagesReadIn ||
            now->EndedChildrenTicks != work->EndedChildrenTicks ||
            now->LatestStartTicks != work->LatestStartTicks)
            lastWork = time;
        progress = progressNow;
        work = now;
        if (time - spanStarted >= span) {
            const double spanNs =
                double(std::chrono::duration_cast<std::chrono::nanoseconds>(time - spanStarted).count());
            // Threads that exit take their time with them: a smaller sum is no work.
            const double runNs = now->RunNs > spanStart.RunNs ? double(now->RunNs - spanStart.RunNs) : 0.0;
            if (runNs >= WorkingShare * spanNs) lastWork = time;
            spanStart = *now;
            spanStarted = time;
        }
        if (time - lastWork > std::chrono::milliseconds(StallMs)) {
            return testing::AssertionFailure()
                   << "waiting for " << Step << ": process " << Process << " did no work for "
                   << StallMs / 1000.0 << " s (" << program_process_detail::Whereabouts(Process) << ")";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(50, StallMs / 20 + 1)));
    }
}

testing::AssertionResult AwaitRest(pid_t Process) {
    std::optional<TWorkDone> mark = WorkDone(Process);
    auto markedAt = std::chrono::steady_clock::now();
    return AwaitProgress(Process, "the program to come to rest", [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - markedAt < std::chrono::seconds(2)) return false;
        const std::optional<TWorkDone> work = WorkDone(Process);
        const bool rested = mark && work && work->RunNs - mark->RunNs < program_process_detail::TickingOverNs;
        mark = work;
        markedAt = now;
        return rested;
    });
}
