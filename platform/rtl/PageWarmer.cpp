#include "platform/rtl/PageWarmer.h"

#include <chrono>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Pages are made present a step at a time: one call for many pages costs less than a fault each, and
// a short step lets the thread stop soon when asked.
constexpr std::size_t StepBytes = std::size_t(512) << 10;

std::uintptr_t PageSize() {
#if defined(__linux__)
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return page;
#else
    return 4096;
#endif
}

} // namespace

bool MakePagesPresent(void* Begin, std::size_t Length) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const std::uintptr_t page = PageSize();
    const auto begin = reinterpret_cast<std::uintptr_t>(Begin);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + Length) & ~(page - 1);
    if (last <= first) return true;
    return madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE) == 0;
#else
    (void)Begin;
    (void)Length;
    return false;
#endif
}

void TPageWarmer::Start(void* Begin, std::size_t Length, std::size_t Ahead) {
    Stop();
    // Whole pages only: the page the range begins in may hold the writer's bytes or another block's.
    const std::uintptr_t page = PageSize();
    const auto begin = reinterpret_cast<std::uintptr_t>(Begin);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + Length) & ~(page - 1);
    if (last <= first || Ahead < StepBytes) return;
    FBegin = reinterpret_cast<char*>(first);
    FLength = last - first;
    FAhead = Ahead;
    FFilled.store(0);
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

void TPageWarmer::Wake() {
    // Taking the lock orders this after the thread's last look at what is filled.
    { std::lock_guard<std::mutex> guard(FLock); }
    FWakeUp.notify_one();
}

void TPageWarmer::Run() {
    std::size_t warmed = 0; // bytes from FBegin made present, or filled by the writer
    while (!FStop.load()) {
        const std::size_t filled = FFilled.load();
        // Pages the writer has reached are its own already.
        warmed = std::max(warmed, filled & ~(PageSize() - 1));
        if (warmed >= FLength) return;
        const std::size_t count = std::min(StepBytes, FLength - warmed);
        if (filled + FAhead < warmed + count) {
            // Far enough ahead: wait until the writer has moved on by a step.
            const std::size_t wakeAt = warmed + count - FAhead;
            std::unique_lock<std::mutex> lock(FLock);
            FWakeAt.store(wakeAt);
            const bool moved =
                FWakeUp.wait_for(lock, FPatience, [&] { return FStop.load() || FFilled.load() >= wakeAt; });
            FWakeAt.store(SIZE_MAX);
            if (!moved) return;
            continue;
        }
        if (!MakePagesPresent(FBegin + warmed, count)) return;
        warmed += count;
    }
}
