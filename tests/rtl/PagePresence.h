// What the tests of memory made present ahead of a writer look at: the pages of a range that are
// present, the faults the calling thread takes, and a wait for work another thread does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace page_presence {

inline std::size_t PageBytes() {
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Bytes of the pages overlapping [Begin, Begin + Length) that are present.
inline std::size_t PresentBytes(const void* Begin, std::size_t Length) {
    const std::uintptr_t page = PageBytes();
    const auto begin = reinterpret_cast<std::uintptr_t>(Begin) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(Begin) + Length + page - 1) & ~(page - 1);
    std::vector<unsigned char> present((end - begin) / page);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, present.data()) != 0) return 0;
    std::size_t count = 0;
    for (unsigned char flags : present)
        count += flags & 1;
    return count * page;
}

// Whether the system makes pages present on request; where it does not, nothing is warmed ahead.
inline bool SystemMakesPagesPresent() {
#ifdef MADV_POPULATE_WRITE
    const std::size_t bytes = 2 * PageBytes();
    void* probe = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) return false;
    const bool made = madvise(probe, bytes, MADV_POPULATE_WRITE) == 0 && PresentBytes(probe, bytes) == bytes;
    munmap(probe, bytes);
    return made;
#else
    return false;
#endif
}

// Minor faults the calling thread has taken so far.
inline long ThreadFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Minor faults the calling thread takes while Write runs.
inline long FaultsDuring(const std::function<void()>& Write) {
    const long before = ThreadFaults();
    Write();
    return ThreadFaults() - before;
}

// Whether a write's faults say how warm its pages were: the address sanitizer's own bookkeeping of the
// writes takes faults of its own.
#ifndef __SANITIZE_ADDRESS__
constexpr bool FaultsTellWarmth = true;
#else
constexpr bool FaultsTellWarmth = false;
#endif

// Waits for another thread's work to show; the limit only keeps a broken warmer from hanging the run.
inline bool Eventually(const std::function<bool()>& Done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace page_presence
