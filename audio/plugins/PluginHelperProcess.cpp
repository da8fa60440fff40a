#include "audio/plugins/PluginHelperProcess.h"

#include "audio/AudioError.h"
#include "platform/rtl/Paths.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plugins {

THelperProcess::THelperProcess(const std::string& helperPath, const std::string& mode, int sharedMemory) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        throw EAudioError("The plugin helper cannot be started: " + std::string(std::strerror(errno)));
    // The helper finds its socket at 3 and the samples at 4; dup2 leaves them open across the exec. Either
    // may be 3 or 4 in this process already, where the first dup2 would overwrite the other: both are
    // handed over from copies above them.
    const int socketCopy = ::fcntl(pair[1], F_DUPFD_CLOEXEC, 10);
    const int memoryCopy = sharedMemory >= 0 ? ::fcntl(sharedMemory, F_DUPFD_CLOEXEC, 10) : -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, socketCopy, 3);
    if (memoryCopy >= 0) posix_spawn_file_actions_adddup2(&actions, memoryCopy, 4);
    // Nothing else of the program's goes with it: a pipe's write end held by a hung plugin would keep its
    // reader waiting for an end that never comes.
    posix_spawn_file_actions_addclosefrom_np(&actions, 5);
    std::string modeArgument = mode;
    char* argv[] = {const_cast<char*>(helperPath.c_str()), modeArgument.data(), nullptr};
    const int failed = ::posix_spawn(&FProcess, helperPath.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    ::close(socketCopy);
    if (memoryCopy >= 0) ::close(memoryCopy);
    if (failed != 0) {
        ::close(pair[0]);
        throw EAudioError("The plugin helper " + helperPath + " cannot be started: " + std::strerror(failed));
    }
    FSocket = pair[0];
}

THelperProcess::~THelperProcess() {
    Stop();
    if (FSocket >= 0) ::close(FSocket);
}

void THelperProcess::Stop() {
    if (FReaped || FProcess <= 0) return;
    // Asked to end by the socket's close first would leave a hung plugin running: it is killed outright.
    ::kill(FProcess, SIGKILL);
    while (::waitpid(FProcess, &FStatus, 0) < 0 && errno == EINTR) {
    }
    FReaped = true;
}

std::string THelperProcess::EndInWords() {
    if (!FReaped) {
        // A helper that has closed its end is given a moment to be reaped as it exits by itself.
        int status = 0;
        for (int i = 0; i < 50; ++i) {
            const pid_t done = ::waitpid(FProcess, &status, WNOHANG);
            if (done == FProcess) {
                FStatus = status;
                FReaped = true;
                break;
            }
            ::usleep(2000);
        }
        Stop();
    }
    if (WIFSIGNALED(FStatus)) {
        const int signal = WTERMSIG(FStatus);
        if (signal == SIGKILL) return "it was stopped";
        return std::string("it crashed (") + ::strsignal(signal) + ")";
    }
    if (WIFEXITED(FStatus) && WEXITSTATUS(FStatus) != 0)
        return "it ended with status " + std::to_string(WEXITSTATUS(FStatus));
    return "";
}

std::string SecondsInWords(int milliseconds) {
    const int seconds = (std::max(milliseconds, 1) + 999) / 1000;
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

std::string DefaultHelperPath(const std::string& moduleFolder) {
    if (const char* given = std::getenv("OLVA_PLUGIN_HOST"); given && *given) return given;
    struct stat info {};
    const std::string installed = moduleFolder + "/olva-plugin-host";
    if (!moduleFolder.empty() && ::stat(installed.c_str(), &info) == 0) return installed;
    return GetProgramFolder() + "/olva-plugin-host";
}

} // namespace plugins
