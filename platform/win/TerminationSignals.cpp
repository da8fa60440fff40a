#include "platform/win/TerminationSignals.h"

#include "platform/rtl/WriteInProgress.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowSystem.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <optional>
#include <sys/time.h>
#include <unistd.h>

namespace olva::win {

namespace termination_detail {

// The signals that ask for the orderly end. SIGTERM is always watched; the others only when the program
// was not started with them ignored. SIGUSR1 and SIGUSR2 mean nothing to this program, and their default
// action would end it there and then, losing the open work: they end it in order too.
constexpr int Watched[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2};
constexpr int WatchedCount = sizeof Watched / sizeof Watched[0];

std::atomic<int> Arrived{0}; // written by the handler
std::atomic<bool> Posted{false};
int WakeDescriptor = -1; // the window system's wake-up, read by the handler
struct sigaction Saved[WatchedCount] {
}, SavedAlarm{}, SavedFileSize{};
bool Watching[WatchedCount]{};
int DeadlineMs = 0; // 0: none
// Held on the user-interface thread from the quit's delivery until the close in order has written what
// it keeps: the deadline waits for it as for a file being written.
std::optional<TWriteInProgress> ClosingInOrder;

// A signal after the first. A hang-up is never a request to hurry: one closed terminal reaches a process
// from the shell and again from the system as its session ends, and a logout's session manager follows its
// SIGTERM with a SIGHUP; it is the same end, already under way. Any other is the user insisting: the
// process ends at once, by that signal, unless a write is in progress (a settings file, the close in order,
// the unsaved changes being kept), which is finished first, the process ending right after it.
void OnLaterSignal(int Signal) {
    if (Signal == SIGHUP) return;
    if (!WritesInProgress()) {
        ::signal(Signal, SIG_DFL);
        ::raise(Signal); // delivered, with its default action, as the handler returns
        return;
    }
    ExitWhenWritesEnd(128 + Signal);
}

extern "C" void OnTerminationSignal(int Signal) {
    int expected = 0;
    if (!Arrived.compare_exchange_strong(expected, Signal)) {
        OnLaterSignal(Signal);
        return;
    }
    if (DeadlineMs > 0) {
        itimerval deadline{};
        deadline.it_value.tv_sec = DeadlineMs / 1000;
        deadline.it_value.tv_usec = DeadlineMs % 1000 * 1000;
        ::setitimer(ITIMER_REAL, &deadline, nullptr);
    }
    if (WakeDescriptor >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(WakeDescriptor, &one, sizeof one);
    }
}

// The orderly end took too long: whatever runs (work that never looks at its messages) is cut short, but
// a file being written is finished first, or it would be lost and its temporary copy left behind.
extern "C" void OnDeadline(int) {
    ExitWhenWritesEnd(128 + Arrived.load());
}

} // namespace termination_detail

TTerminationSignals::TTerminationSignals(int Deadline) {
    using namespace termination_detail;
    Arrived = 0;
    Posted = false;
    WakeDescriptor = Sys().WakeFd;
    DeadlineMs = Deadline > 0 ? Deadline : 0;
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    // None of them interrupts the handler of another.
    sigemptyset(&action.sa_mask);
    for (int signal : Watched)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < WatchedCount; ++i) {
        ::sigaction(Watched[i], nullptr, &Saved[i]);
        Watching[i] = Watched[i] == SIGTERM || Saved[i].sa_handler != SIG_IGN;
        if (Watching[i]) ::sigaction(Watched[i], &action, nullptr);
    }
    // A write past the process's file size limit (a shell's ulimit -f) would end the program on the spot
    // by SIGXFSZ, losing the work open and cutting the write: ignored, the write fails (EFBIG) as on a
    // full disk, and the writer says so and keeps what it can (a recording keeps what reached the file).
    ::sigaction(SIGXFSZ, nullptr, &SavedFileSize);
    if (SavedFileSize.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
    if (DeadlineMs > 0) {
        struct sigaction alarm {};
        alarm.sa_handler = &OnDeadline;
        sigemptyset(&alarm.sa_mask);
        // The handler returns while a write is finished: the write's calls go on rather than fail.
        alarm.sa_flags = SA_RESTART;
        ::sigaction(SIGALRM, &alarm, &SavedAlarm);
    }
}

TTerminationSignals::~TTerminationSignals() {
    using namespace termination_detail;
    for (int i = 0; i < WatchedCount; ++i)
        if (Watching[i]) ::sigaction(Watched[i], &Saved[i], nullptr);
    ::sigaction(SIGXFSZ, &SavedFileSize, nullptr);
    if (DeadlineMs > 0) {
        const itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &SavedAlarm, nullptr);
        DeadlineMs = 0;
    }
    WakeDescriptor = -1;
    Arrived = 0; // what comes later is no longer asked to end in order
    Posted = false;
    ClosingInOrder.reset();
}

int TerminationSignal() {
    return termination_detail::Arrived.load();
}

void DeliverTerminationSignal() {
    using namespace termination_detail;
    const int signal = Arrived.load();
    if (signal == 0 || Posted.exchange(true)) return;
    // The thread looks at its messages: it is not stuck in work that ignores them, and ends in order.
    // Under load that end may take longer than the deadline; the settings and the bars' layout it
    // writes are the user's, and are not cut off before their write has even begun.
    if (DeadlineMs > 0) ClosingInOrder.emplace();
    PostQuitMessage(128 + signal);
}

void TerminationWritesDone() {
    using namespace termination_detail;
    if (!ClosingInOrder) return;
    // The rest is the program's own tidying up: no deadline cuts it in the middle.
    if (DeadlineMs > 0 && !ExitWaitsForWrites()) {
        const itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
    }
    ClosingInOrder.reset(); // ends the process here when the deadline passed meanwhile
}

} // namespace olva::win
