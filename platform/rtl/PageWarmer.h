// Fresh memory made present before it is written. The first write to each page of fresh memory is a
// fault taken by the writer (and on a virtual machine the host backs the page then too); a thread of
// its own can take those faults while the writer goes on.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

// The whole pages inside [Begin, Begin + Length) made present and writable without a byte of them
// changed (the range may be in use already). False where the system cannot do so.
bool MakePagesPresent(void* Begin, std::size_t Length);

// Warms a range a bounded stretch ahead of a writer that fills it from its start: no more than the
// stretch is ever made present beyond what the writer has filled.
class TPageWarmer {
public:
    // A writer that has not moved for this long has stopped, or writes too slowly for its faults to
    // matter: the thread ends rather than wait with it.
    static constexpr std::chrono::milliseconds DefaultPatience{2000};

    explicit TPageWarmer(std::chrono::milliseconds Patience = DefaultPatience) : FPatience(Patience) {}
    ~TPageWarmer() { Stop(); }
    TPageWarmer(const TPageWarmer&) = delete;
    TPageWarmer& operator=(const TPageWarmer&) = delete;

    // Warms [Begin, Begin + Length) at most Ahead bytes past what the writer has filled (Advance); a
    // warming under way is stopped first. Without a thread the writer faults its pages in itself, as
    // it would anyway; a writer that stays still for a while is left to do so too.
    void Start(void* Begin, std::size_t Length, std::size_t Ahead);
    // The writer has filled the range up to End.
    void Advance(const void* End) {
        if (!FThread.joinable()) return;
        const std::size_t filled = Offset(End);
        FFilled.store(filled);
        if (filled >= FWakeAt.load()) Wake();
    }
    // Returns once the thread has left the range for good: the range may be freed then.
    void Stop();

private:
    std::size_t Offset(const void* At) const {
        const auto at = reinterpret_cast<std::uintptr_t>(At);
        const auto begin = reinterpret_cast<std::uintptr_t>(FBegin);
        return at <= begin ? 0 : std::min<std::size_t>(at - begin, FLength);
    }
    void Run();
    void Wake();

    const std::chrono::milliseconds FPatience;
    std::thread FThread;
    std::mutex FLock;
    std::condition_variable FWakeUp;
    char* FBegin = nullptr;
    std::size_t FLength = 0;
    std::size_t FAhead = 0;
    std::atomic<std::size_t> FFilled{0};
    // Where the writer wakes the waiting thread: past it a whole step fits in the stretch again.
    std::atomic<std::size_t> FWakeAt{SIZE_MAX};
    std::atomic<bool> FStop{false};
};
