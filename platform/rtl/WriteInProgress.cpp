#include "platform/rtl/WriteInProgress.h"

#include <atomic>
#include <cstdint>
#include <unistd.h>

namespace write_in_progress_detail {

// The count of writes in progress and the flag of a waiting exit in one word, so that a signal handler
// on one thread and the end of the last write on another cannot both miss the exit: whichever changes
// the word last sees what the other did.
constexpr std::uint64_t ExitWaiting = std::uint64_t(1) << 32;
constexpr std::uint64_t CountMask = ExitWaiting - 1;
std::atomic<std::uint64_t> State{0};
std::atomic<int> ExitCode{0};

static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "used in signal handlers");
static_assert(std::atomic<int>::is_always_lock_free, "used in signal handlers");

} // namespace write_in_progress_detail

TWriteInProgress::TWriteInProgress() {
    write_in_progress_detail::State.fetch_add(1);
}

TWriteInProgress::~TWriteInProgress() {
    using namespace write_in_progress_detail;
    const std::uint64_t before = State.fetch_sub(1);
    if ((before & ExitWaiting) != 0 && (before & CountMask) == 1) ::_exit(ExitCode.load());
}

void ExitWhenWritesEnd(int Code) {
    using namespace write_in_progress_detail;
    ExitCode.store(Code);
    std::uint64_t state = State.load();
    for (;;) {
        if ((state & CountMask) == 0) ::_exit(Code);
        if (State.compare_exchange_weak(state, state | ExitWaiting)) return;
    }
}

bool ExitWaitsForWrites() {
    using namespace write_in_progress_detail;
    return (State.load() & ExitWaiting) != 0;
}

bool WritesInProgress() {
    using namespace write_in_progress_detail;
    return (State.load() & CountMask) != 0;
}
