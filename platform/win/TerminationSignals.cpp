#include "platform/win/TerminationSignals.h"

#include "platform/win/WinUser.h"
#include "platform/win/WindowSystem.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <sys/time.h>
#include <unistd.h>

namespace olva::win {

namespace termination_detail {

std::atomic<int> Arrived{0}; // written by the handler
std::atomic<bool> Posted{false};
int WakeDescriptor = -1; // the window system's wake-up, read by the handler
struct sigaction SavedTerm {
}, SavedInt{}, SavedAlarm{};
bool IntWatched = false;
int DeadlineMs = 0; // 0: none

extern "C" void OnTerminationSignal(int Signal) {
    int expected = 0;
    if (!Arrived.compare_exchange_strong(expected, Signal)) return;
    // The orderly end has begun: the next signal of either kind is not waited on.
    ::signal(SIGTERM, SIG_DFL);
    if (IntWatched) ::signal(SIGINT, SIG_DFL);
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

// The orderly end took too long: whatever runs (work that never looks at its messages) is cut short.
extern "C" void OnDeadline(int) {
    ::_exit(128 + Arrived.load());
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
    // Neither signal interrupts the handler of the other.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, nullptr, &SavedInt);
    IntWatched = SavedInt.sa_handler != SIG_IGN;
    ::sigaction(SIGTERM, &action, &SavedTerm);
    if (IntWatched) ::sigaction(SIGINT, &action, nullptr);
    if (DeadlineMs > 0) {
        struct sigaction alarm {};
        alarm.sa_handler = &OnDeadline;
        sigemptyset(&alarm.sa_mask);
        ::sigaction(SIGALRM, &alarm, &SavedAlarm);
    }
}

TTerminationSignals::~TTerminationSignals() {
    using namespace termination_detail;
    ::sigaction(SIGTERM, &SavedTerm, nullptr);
    if (IntWatched) ::sigaction(SIGINT, &SavedInt, nullptr);
    if (DeadlineMs > 0) {
        const itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &SavedAlarm, nullptr);
        DeadlineMs = 0;
    }
    WakeDescriptor = -1;
    Arrived = 0; // what comes later is no longer asked to end in order
    Posted = false;
}

int TerminationSignal() {
    return termination_detail::Arrived.load();
}

void DeliverTerminationSignal() {
    using namespace termination_detail;
    const int signal = Arrived.load();
    if (signal == 0 || Posted.exchange(true)) return;
    PostQuitMessage(128 + signal);
}

} // namespace olva::win
