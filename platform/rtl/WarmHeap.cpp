#include "platform/rtl/WarmHeap.h"

#include "platform/rtl/PageWarmer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

// Sanitizers bring allocators of their own, which never take memory from the heap's break.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define OLVA_WARM_HEAP 1
#endif

namespace {

#ifdef OLVA_WARM_HEAP
constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
// The C library's own bounds once it has seen large blocks come and go: blocks up to 32 MiB come from
// the heap, which keeps up to twice that at its top.
constexpr int LargestHeapBlock = 32 << 20;
constexpr int DefaultTopPad = 128 << 10;
constexpr std::size_t BlockToGrow = std::size_t(1) << 20;

// The pages of [Begin, End) faulted in, writable, without a byte of them changed: the program may be
// using the first of them already.
void Warm(std::uintptr_t Begin, std::uintptr_t End) {
    const std::uintptr_t hugeBegin = (Begin + HugePage - 1) & ~(HugePage - 1),
                         hugeEnd = End & ~(HugePage - 1);
    if (hugeEnd > hugeBegin) madvise(reinterpret_cast<void*>(hugeBegin), hugeEnd - hugeBegin, MADV_HUGEPAGE);
    MakePagesPresent(reinterpret_cast<void*>(Begin), End - Begin);
}
#endif

} // namespace

TWarmHeap::TWarmHeap(std::size_t Bytes) {
#ifdef OLVA_WARM_HEAP
    const int pad = int(std::min<std::size_t>(Bytes, LargestHeapBlock));
    mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * LargestHeapBlock);
    mallopt(M_TOP_PAD, pad);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // The heap's next growth takes the whole pad: blocks are asked for until what is free at its top
    // runs out and it grows.
    const std::size_t limit = mallinfo2().keepcost / BlockToGrow + 2;
    std::vector<void*> blocks;
    while (reinterpret_cast<std::uintptr_t>(sbrk(0)) == before && blocks.size() < limit)
        blocks.push_back(std::malloc(BlockToGrow));
    for (void* block : blocks)
        std::free(block);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, DefaultTopPad);
    if (after <= before) return;
    try {
        FThread = std::thread([before, after] { Warm(before, after); });
        FBytes = after - before;
    } catch (const std::system_error&) {
        // No thread: the pages are faulted in as they are first used, as they would be anyway.
    }
#else
    (void)Bytes;
#endif
}

TWarmHeap::~TWarmHeap() {
    if (FThread.joinable()) FThread.join();
}
