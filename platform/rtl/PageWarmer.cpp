#include "platform/rtl/PageWarmer.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Pages are made present a stretch at a time: one call for many pages costs less than a fault each,
// and a short stretch lets the thread stop soon when asked.
static const std::size_t StepBytes = std::size_t(atoi(getenv("WS") ? getenv("WS") : "512")) << 10;

std::size_t PageSize() {
#if defined(__linux__)
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return page;
#else
    return 4096;
#endif
}

// The pages of [Begin, Begin + Length) present and writable, without a byte of them changed: the
// writer may be filling the first of them already. False where the system cannot do so.
bool MakePresent(char* Begin, std::size_t Length) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    return madvise(Begin, Length, MADV_POPULATE_WRITE) == 0;
#else
    (void)Begin;
    (void)Length;
    return false;
#endif
}

} // namespace

void TPageWarmer::Start(void* Begin, std::size_t Length, std::size_t Ahead) {
    Stop();
    // Only whole pages: the first page may hold the writer's bytes or another block's.
    const std::size_t page = PageSize();
    const auto begin = reinterpret_cast<std::uintptr_t>(Begin);
    const std::uintptr_t first = (begin + page - 1) & ~std::uintptr_t(page - 1);
    const std::uintptr_t last = (begin + Length) & ~std::uintptr_t(page - 1);
    if (last <= first || Ahead == 0) return;
    FBegin = reinterpret_cast<char*>(first);
    FLength = last - first;
    FAhead = Ahead;
    FFilled.store(0);
    FWarmed.store(0);
    FWakeAt.store(SIZE_MAX);
    FStop.store(false);
    try {
        FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread: the writer faults its pages in itself.
    }
}

void TPageWarmer::Stop() {
    if (!FThread.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(FLock);
        FStop.store(true);
    }
    FWakeUp.notify_one();
    FThread.join();
}

void TPageWarmer::Reach(const void* End) {
    if (!FThread.joinable() || getenv("NOREACH")) return;
    const std::size_t from = std::max(FWarmed.load(), FFilled.load() & ~(PageSize() - 1));
    const std::size_t to = Offset(End);
    if (to > from) MakePresent(FBegin + from, (to - from + PageSize() - 1) & ~(PageSize() - 1));
}

void TPageWarmer::Wake() {
    // Taking the lock orders this after the thread's last look at what is filled.
    { std::lock_guard<std::mutex> guard(FLock); }
    FWakeUp.notify_one();
}

void TPageWarmer::Run() {
    std::size_t warmed = 0; // bytes from FBegin made present (or filled by the writer)
    while (!FStop.load() && warmed < FLength) {
        const std::size_t filled = FFilled.load();
        // Pages the writer reached are its own already.
        warmed = std::max(warmed, std::min(filled & ~(PageSize() - 1), FLength));
        if (warmed >= FLength) break;
        const std::size_t count = std::min(StepBytes, FLength - warmed);
        if (filled + FAhead < warmed + count) {
            // Far enough ahead: wait until the writer has moved on by a step.
            const std::size_t wakeAt = warmed + count - FAhead;
            std::unique_lock<std::mutex> lock(FLock);
            FWakeAt.store(wakeAt);
            FWakeUp.wait(lock, [&] { return FStop.load() || FFilled.load() >= wakeAt; });
            FWakeAt.store(SIZE_MAX);
            continue;
        }
        if (!MakePresent(FBegin + warmed, count)) break;
        warmed += count;
        FWarmed.store(warmed);
    }
}
