// Runs work in a child process whose user may start no more processes, and so no threads (each counts as
// one): what a machine at its limit on processes, or on memory for thread stacks, lets the program do.
// The limit does not hold for the superuser, so a child of the superuser becomes an ordinary user first;
// a file it must read is opened before and read through /proc/self/fd (OpenForChild).
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#if defined(__SANITIZE_THREAD__)
#define OLVA_PROCESS_LIMIT_AVAILABLE 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OLVA_PROCESS_LIMIT_AVAILABLE 0
#endif
#endif
#ifndef OLVA_PROCESS_LIMIT_AVAILABLE
#define OLVA_PROCESS_LIMIT_AVAILABLE 1
#endif

namespace process_limit {

// The thread sanitizer ends a child of a process with threads as soon as it tries to start one, which is
// just what the work under the limit does: there the callers skip.
constexpr bool Available = OLVA_PROCESS_LIMIT_AVAILABLE != 0;

// What Run answers besides the work's own answer (0 to 99).
constexpr int NotSet = 100, DidNotHold = 101, Threw = 102;

// The child's exit status: what `work` returned, one of the above, or minus the signal that ended it.
inline int Run(const std::function<int()>& work) {
    if (!Available) return NotSet;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return NotSet;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(NotSet);
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0) ::_exit(NotSet);
        try {
            std::thread([] {}).join();
            ::_exit(DidNotHold);
        } catch (const std::system_error&) {
        }
        try {
            ::_exit(work());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "under the process limit: %s\n", e.what());
        } catch (...) {
        }
        ::_exit(Threw);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return NotSet;
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : NotSet;
}

// A path by which the child reads the file at `path` whatever user it becomes; the descriptor stays open
// for the rest of the test.
inline std::string OpenForChild(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return file < 0 ? path : "/proc/self/fd/" + std::to_string(file);
}

} // namespace process_limit

// Expects the work run by process_limit::Run to have returned 0; skips where the limit cannot be set.
#define EXPECT_DONE_UNDER_PROCESS_LIMIT(status)                                                              \
    do {                                                                                                     \
        const int got = (status);                                                                            \
        if (got == process_limit::NotSet) GTEST_SKIP() << "the process limit cannot be set here";            \
        EXPECT_NE(got, process_limit::DidNotHold) << "the limit did not stop a thread from starting";        \
        EXPECT_GE(got, 0) << "the child ended by signal " << -got;                                           \
        EXPECT_NE(got, process_limit::Threw) << "the work failed (its message is above)";                    \
        EXPECT_EQ(got, 0);                                                                                   \
    } while (false)
