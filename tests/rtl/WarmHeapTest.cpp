// The warmed heap: memory the program asks for after the start holds pages already faulted in.
#include "platform/rtl/WarmHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Faults taken while a fresh block of Bytes is written through.
long FaultsWriting(std::size_t Bytes) {
    const long before = MinorFaults();
    auto* block = static_cast<char*>(std::malloc(Bytes));
    std::memset(block, 0x5A, Bytes);
    // The writes must happen: a block written and freed unread could be left out altogether.
    asm volatile("" : : "r"(block) : "memory");
    const long faults = MinorFaults() - before;
    std::free(block);
    return faults;
}

} // namespace

TEST(WarmHeapTest, BlocksAskedForAfterTheStartAreWrittenWithoutFaults) {
    constexpr std::size_t bytes = std::size_t(16) << 20, block = std::size_t(8) << 20;
    {
        TWarmHeap heap(bytes);
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        ASSERT_GE(heap.Warming(), bytes);
#else
        // The allocator here does not take memory from the heap's break.
        EXPECT_EQ(heap.Warming(), 0u);
        return;
#endif
    } // the pages are in once the thread is done
    // 8 MiB cold would be 2048 faults of 4 KiB pages.
    EXPECT_LT(FaultsWriting(block), 64);
}
