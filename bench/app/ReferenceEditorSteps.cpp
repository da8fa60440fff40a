// The steps of olva_app_long_edit taken by the reference editor (the `audacity` package), driven through
// its scripting pipe: it starts on a virtual X server with a window manager, in a settings folder of the
// bench's own where the pipe's module is enabled, and each step is one command whose reply is waited for:
// Import2 (open), SelectAll and Amplify +3 dB, Undo, a quiet wait, the compressor over all of it, the echo
// (0.2 s, 0.7), Export2 to a 16-bit WAV file (save), ten Reverses of all of it (edits). Prints a line a step
// as olva_app_long_edit does: wall seconds from the command to its reply (a step of several commands: all
// their replies), the editor's processor seconds (all its threads; user, then kernel) and its minor page
// faults over the step, read from its process's counters. The quiet wait's processor time is what the editor
// spent in the background after Undo replied. Undo takes the scripted editor back to before the import (see
// "reopen" below).
//
// Usage: olva_reference_editor_steps SCRATCH_FOLDER IN OUT [--open-only]
//   SCRATCH_FOLDER holds the editor's settings and working files (its project of the run goes there and
//   is removed); exit code 3 when the editor or its pipe could not be had.
#include "ScreenWatch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace reference_steps {

namespace fs = std::filesystem;
using screen_watch::Clock;

constexpr const char* Program = "audacity";
constexpr const char* PipeModule = "/usr/lib/audacity/modules/mod-script-pipe.so";

// The module's pipes: fixed names in /tmp with the user's id, made by the editor when the module starts.
std::string PipePath(const char* Direction) {
    return "/tmp/audacity_script_pipe." + std::string(Direction) + "." + std::to_string(::getuid());
}

// The module's modification time as the editor stores it: a module whose stored time differs counts as
// new and is asked about in a window instead of being loaded.
std::string ModuleTime() {
    struct stat info {};
    if (::stat(PipeModule, &info) != 0) return {};
    std::tm local{};
    ::localtime_r(&info.st_mtime, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// A fresh settings folder: no splash or notice windows, the pipe's module enabled, working files below
// the scratch folder. Returns the environment that points the editor at it.
std::vector<std::string> FreshSettings(const fs::path& Folder) {
    fs::remove_all(Folder);
    const fs::path settings = Folder / ".config" / "audacity", work = Folder / "work";
    fs::create_directories(settings);
    fs::create_directories(work);
    std::ofstream cfg(settings / "audacity.cfg");
    cfg << "[GUI]\nShowSplashScreen=0\n"
        << "[Update]\nDefaultUpdatesChecking=0\nUpdateNoticeShown=1\n"
        << "[Directories]\nTempDir=" << work.string() << "\n"
        << "[Module]\nmod-script-pipe=1\n"
        << "[ModulePath]\nmod-script-pipe=" << PipeModule << "\n"
        << "[ModuleDateTime]\nmod-script-pipe=" << ModuleTime() << "\n";
    return {"HOME=" + Folder.string(), "XDG_CONFIG_HOME=" + (Folder / ".config").string(),
            "XDG_DATA_HOME=" + (Folder / ".local" / "share").string(),
            "XDG_CACHE_HOME=" + (Folder / ".cache").string()};
}

// The process id of a process running `Name` (0 when there is none): of this program's child, or of
// anyone's.
pid_t ProcessNamed(const std::string& Name, bool ChildOnly = true) {
    pid_t found = 0;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return 0;
    while (dirent* entry = ::readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        int parent = 0;
        char state = 0;
        if (line.substr(open + 1, close - open - 1) == Name &&
            std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            (!ChildOnly || parent == ::getpid()))
            found = pid;
    }
    ::closedir(proc);
    return found;
}

// A process's processor seconds (all its threads) and minor page faults so far.
struct TProcessUsage {
    double Wall = 0, User = 0, System = 0;
    long Faults = 0;
    static TProcessUsage Of(pid_t Pid) {
        TProcessUsage usage;
        usage.Wall = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        std::ifstream stat("/proc/" + std::to_string(Pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) return usage;
        // Fields after the name: state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt
        // utime stime.
        char state = 0;
        long skip = 0, minflt = 0;
        unsigned long long utime = 0, stime = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %llu %llu",
                        &state, &skip, &skip, &skip, &skip, &skip, &skip, &minflt, &skip, &skip, &skip,
                        &utime, &stime) == 13) {
            const double tick = double(::sysconf(_SC_CLK_TCK));
            usage.User = double(utime) / tick;
            usage.System = double(stime) / tick;
            usage.Faults = minflt;
        }
        return usage;
    }
};

// The two ends of the scripting pipe, opened once the editor has made them.
class TScriptPipe {
public:
    ~TScriptPipe() {
        if (FTo >= 0) ::close(FTo);
        if (FFrom >= 0) ::close(FFrom);
    }
    // Waits (up to `Limit`) for the editor to listen; false when it did not.
    bool Connect(Clock::time_point Limit) {
        while (Clock::now() < Limit) {
            FTo = ::open(PipePath("to").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (FTo >= 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (FTo < 0) return false;
        ::fcntl(FTo, F_SETFL, 0);
        FFrom = ::open(PipePath("from").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return FFrom >= 0;
    }
    // Sends a command and returns its reply (empty when none came before `LimitSeconds`).
    std::string Command(const std::string& Text, double LimitSeconds) {
        const std::string line = Text + "\n";
        if (::write(FTo, line.data(), line.size()) != ssize_t(line.size())) return {};
        const Clock::time_point limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(LimitSeconds));
        std::string reply;
        char buffer[4096];
        while (Clock::now() < limit) {
            pollfd ready{FFrom, POLLIN, 0};
            ::poll(&ready, 1, 100);
            const ssize_t got = ::read(FFrom, buffer, sizeof buffer);
            if (got > 0) {
                reply.append(buffer, std::size_t(got));
                // A reply ends with its status line and an empty line.
                const std::size_t status = reply.find("BatchCommand finished:");
                if (status != std::string::npos && reply.find("\n\n", status) != std::string::npos)
                    return reply;
            } else if (got == 0 || errno == EAGAIN) {
                // No writer yet (the editor opens its end at the first command): a short rest, not a spin.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return {};
    }

    // Reads away what comes within a moment (late replies of earlier commands).
    void Drain() {
        char buffer[4096];
        for (const Clock::time_point until = Clock::now() + std::chrono::milliseconds(500);
             Clock::now() < until;)
            if (::read(FFrom, buffer, sizeof buffer) <= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    int FTo = -1, FFrom = -1;
};

bool Succeeded(const std::string& Reply) {
    return Reply.find("BatchCommand finished: OK") != std::string::npos;
}

} // namespace reference_steps

int main(int argc, char** argv) {
    using namespace reference_steps;
    const bool openOnly = argc == 5 && std::string(argv[4]) == "--open-only";
    if (argc != 4 && !openOnly) {
        std::fprintf(stderr, "usage: olva_reference_editor_steps SCRATCH_FOLDER IN OUT [--open-only]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const fs::path scratch = fs::absolute(argv[1]);
    const std::string in = fs::absolute(argv[2]).string(), out = fs::absolute(argv[3]).string();
    // Pipes without an editor are what one ended by a signal left; an editor running holds them.
    const bool editorRunning = ProcessNamed(Program, false) != 0;
    for (const char* direction : {"to", "from"})
        if (!editorRunning) fs::remove(PipePath(direction));
    for (const char* direction : {"to", "from"})
        if (fs::exists(PipePath(direction))) {
            std::fprintf(stderr, "%s exists: another instance of the editor holds the pipe\n",
                         PipePath(direction).c_str());
            return 3;
        }
    fs::create_directories(scratch);
    const std::vector<std::string> environment = FreshSettings(scratch / "reference-home");
    int result = 0;
    {
        screen_watch::TVirtualScreen screen((scratch / "screen").string());
        if (!screen.Ok()) {
            std::fprintf(stderr, "no virtual screen\n");
            return 3;
        }
        screen_watch::TStartedProgram editor({Program}, environment);
        TScriptPipe pipe;
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(60);
        pid_t pid = 0;
        while (editor.Started() && (pid = ProcessNamed(Program)) == 0 && Clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (pid == 0 || !pipe.Connect(limit)) {
            std::fprintf(stderr, "the editor did not open its scripting pipe\n");
            return 3;
        }
        TProcessUsage at = TProcessUsage::Of(pid);
        // A command that fails ends the steps: the editor may be holding a window open.
        auto step = [&](const char* name, const std::vector<std::string>& commands) {
            if (result != 0) return;
            for (const std::string& command : commands) {
                const std::string reply = pipe.Command(command, 600);
                if (!Succeeded(reply)) {
                    std::fprintf(stderr, "%s: %s\n", command.c_str(),
                                 reply.empty() ? "no reply" : reply.c_str());
                    result = 1;
                    return;
                }
            }
            const TProcessUsage now = TProcessUsage::Of(pid);
            std::printf("%s %.3f %.3f %.3f %ld\n", name, now.Wall - at.Wall, now.User - at.User,
                        now.System - at.System, now.Faults - at.Faults);
            at = now;
        };
        // The editor answers commands once its window is up, and the first one sent before may go
        // unanswered: a harmless one is sent until one is answered, and what came late is read away.
        while (!Succeeded(pipe.Command("Help: Command=Help", 5)) && Clock::now() < limit) {
        }
        pipe.Drain();
        at = TProcessUsage::Of(pid);
        step("open", {"Import2: Filename=\"" + in + "\""});
        if (openOnly) result = -1; // no more steps
        step("amplify", {"SelectAll:", "Amplify: Ratio=1.4125375 AllowClipping=1"});
        step("undo", {"Undo:"});
        std::this_thread::sleep_for(std::chrono::seconds(3));
        step("idle", {});
        // Its scripted Import2 and the effect after it share one step of its history: Undo leaves no track.
        // The file comes in again (a line of its own, outside the steps) for the compressor.
        const std::string tracks = pipe.Command("GetInfo: Type=Tracks Format=Brief", 60);
        if (tracks.find("\"wave\"") == std::string::npos)
            step("reopen", {"Import2: Filename=\"" + in + "\""});
        step("compressor", {"SelectAll:", "Compressor: Threshold=-12 NoiseFloor=-40 Ratio=2 AttackTime=0.2 "
                                          "ReleaseTime=1 Normalize=0 UsePeak=0"});
        step("echo", {"SelectAll:", "Echo: Delay=0.2 Decay=0.7"});
        step("save", {"Export2: Filename=\"" + out + "\" NumChannels=2"});
        std::vector<std::string> reverses{"SelectAll:"};
        reverses.insert(reverses.end(), 10, "Reverse:");
        step("edits", reverses);
        editor.End();
    }
    // The editor, ended by a signal, leaves its pipes behind.
    for (const char* direction : {"to", "from"})
        fs::remove(PipePath(direction));
    fs::remove_all(scratch / "reference-home");
    return std::max(result, 0);
}
