#include "tests/source/process/OwnDisplay.h"

#include "tests/source/process/ProgramProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace own_display_detail {

// Ends a process of ours by its id and waits for it.
void End(pid_t& Process) {
    if (Process <= 0) return;
    ::kill(Process, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(Process, nullptr, WNOHANG) == Process) {
            Process = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(Process, SIGKILL);
    ::waitpid(Process, nullptr, 0);
    Process = -1;
}

pid_t Start(const std::vector<std::string>& Arguments, const std::vector<std::string>& Environment,
            int KeepOpen = -1) {
    std::vector<std::string> arguments = Arguments, environment = Environment;
    std::vector<char*> argv, envp;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t process = ::fork();
    if (process == 0) {
        const int quiet = ::open("/dev/null", O_RDWR);
        for (int fd : {0, 1, 2})
            ::dup2(quiet, fd);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != KeepOpen) ::close(fd);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return process;
}

} // namespace own_display_detail

bool HaveCommand(const std::string& Tool) {
    return std::system(("command -v " + Tool + " >/dev/null 2>&1").c_str()) == 0;
}

TOwnDisplay::TOwnDisplay(int Width, int Height) {
    using namespace own_display_detail;
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "wmctrl", "import"})
        if (!HaveCommand(tool)) {
            FMissing = tool;
            return;
        }
    // Xvfb picks a free display number and writes it to the descriptor it is given. It never starts
    // afresh: a server resets itself whenever its last client leaves, and a client connecting in the
    // middle of that (the manager after the first look for it, the program after a tool) is turned away.
    int numbers[2];
    if (::pipe(numbers) != 0) return;
    FServer =
        Start({"Xvfb", "-displayfd", std::to_string(numbers[1]), "-screen", "0",
               std::to_string(Width) + "x" + std::to_string(Height) + "x24", "-nolisten", "tcp", "-noreset"},
              EnvironmentWith({}), numbers[1]);
    ::close(numbers[1]);
    std::string number;
    char c = 0;
    while (::read(numbers[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(numbers[0]);
    if (number.empty()) {
        FMissing = "a display from Xvfb";
        return;
    }
    FName = ":" + number;
    KeysNeverRepeat(FName);
    const std::string config = std::string(OlvaTestSourcePath("tests/win/openbox-rc.xml"));
    // The manager is waited for as long as it works at coming up; one that ends at once is started again.
    for (int start = 0; start < 5 && !FManagerUp; ++start) {
        End(FManager);
        FManager = Start({"openbox", "--sm-disable", "--config-file", config},
                         EnvironmentWith({{"DISPLAY", FName}}));
        FManagerUp = AwaitProgress(FManager, "the window manager to come up", [&] {
            bool ok = false;
            Run("wmctrl -m >/dev/null 2>&1", &ok);
            return ok;
        });
    }
    if (!FManagerUp) FMissing = "a window manager that stays up";
}

TOwnDisplay::~TOwnDisplay() {
    own_display_detail::End(FManager);
    own_display_detail::End(FServer);
}

std::string TOwnDisplay::Run(const std::string& Command, bool* Ok) const {
    return CommandOutput("DISPLAY=" + FName + " " + Command, Ok);
}

void TOwnDisplay::Lose() {
    own_display_detail::End(FServer);
}
