// What a process killed at one point of its work leaves behind: the work runs in a child process that
// calls `Say` once it has come to that point, and is killed (SIGKILL) there, waiting, as soon as it
// does; nothing of the work after that point runs.
#pragma once

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs `Work` in a child and kills it once it says so; false when the child ended before it said so.
inline bool KillWhenItSays(const std::function<void(const std::function<void()>& Say)>& Work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const auto say = [&] {
            const char said = 'x';
            (void)!::write(pipeEnds[1], &said, 1);
            for (;;)
                ::pause();
        };
        try {
            Work(say);
        } catch (...) {
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char heard = 0;
    const bool reached = child > 0 && ::read(pipeEnds[0], &heard, 1) == 1;
    ::close(pipeEnds[0]);
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return reached;
}
