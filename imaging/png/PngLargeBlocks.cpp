#include "imaging/png/PngLargeBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace png_large_blocks {

namespace {
// Sanitized builds take every block from the heap, where the sanitizer watches its bounds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Mapping = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool Mapping = false;
#else
constexpr bool Mapping = true;
#endif
#else
constexpr bool Mapping = true;
#endif

constexpr std::size_t HugePage = std::size_t(2) << 20;
// From this size a block is mapped (smaller ones come from the heap); the rounding up to whole huge
// pages wastes at most a third of it.
constexpr std::size_t Large = std::size_t(4) << 20;

std::size_t Mapped(std::size_t size) {
    return (size + HugePage - 1) / HugePage * HugePage;
}
} // namespace

void* Allocate(std::size_t Size, bool Zeroed) {
    if (!Mapping || Size < Large) return Zeroed ? std::calloc(Size, 1) : std::malloc(Size);
    const std::size_t size = Mapped(Size);
    // A huge page must start on a huge page's boundary: map one more and give back the ends.
    void* area = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return nullptr;
    const std::uintptr_t start = std::uintptr_t(area), aligned = (start + HugePage - 1) & ~(HugePage - 1);
    if (aligned > start) ::munmap(area, aligned - start);
    if (aligned + size < start + size + HugePage)
        ::munmap(reinterpret_cast<void*>(aligned + size), start + size + HugePage - (aligned + size));
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    ::madvise(block, size, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(block, size, MADV_POPULATE_WRITE);
#endif
    return block; // a new mapping reads as zeros
}

void Free(void* Block, std::size_t Size) noexcept {
    if (!Block) return;
    if (!Mapping || Size < Large)
        std::free(Block);
    else
        ::munmap(Block, Mapped(Size));
}

} // namespace png_large_blocks
