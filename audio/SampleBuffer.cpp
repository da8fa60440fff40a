#include "audio/SampleBuffer.h"

#include "audio/HistoryMemory.h"
#include "audio/SampleMemory.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace sample_buffer_detail {
// Large buffers are made present in one call (a page fault per 4 KB page costs more than the call),
// and kept for reuse when they are released, so that the blocks of an edit or of a
// document opened after another one was dropped fill memory that is already there.
constexpr std::size_t kMapped = 1u << 20;
constexpr std::size_t kPage = 4096;
// Large buffers live in huge pages (2 MB) where the system gives them: a whole block of stereo samples
// is then one page and one fault instead of 512. On a virtual machine a small page costs far more than
// its fault in this process: the first write of the program to each one traps to the host as well (its
// page tables are shadowed), which shows up as slow copies after the pages were made present, not in the
// call that made them present. Measured on the build machine, 1.3 GB made present and then written: as
// small pages 0.3 to 0.6 s in that call and 4.2 to 5.0 s in the writes after it; as huge pages 0.8 to
// 5.1 s in that call (clearing memory the host had to back first) and 0.1 s in the writes.
constexpr std::size_t kHuge = 2u << 20;
// Huge pages are asked for only while the system has free 2 MB runs at hand, beyond these left to the
// rest of the system: where it must first make them (moving pages, dropping file cache) the cost has
// no bound (measured on a busy machine short of free runs, a 1-hour MP3 opened in 14 to 33 s asking for
// huge pages regardless, 12 to 13.5 s with this check, small pages taken instead).
constexpr std::int64_t kHugeRunsLeft = 256;
// How long a look at the system's free runs stays good (the runs taken meanwhile are counted off).
constexpr std::chrono::milliseconds kHugeLookFor{200};
// Released buffers are kept for reuse while they and the buffers alive stay within a quarter of the
// machine's memory (what the editor keeps a document in memory up to), and up to this many bytes
// whatever the rest holds: the memory of the samples an edit no longer needs serves the next edit,
// instead of memory taken afresh, which costs far more to fill on a virtual machine (its host backs it
// first: measured, clearing fresh pages took a third of the processor time of an effect over a
// 10-minute document). Closing a document gives it all back (GiveBackKept).
constexpr std::int64_t kPoolBytesAtLeast = 64 << 20;

std::atomic<std::int64_t> inUse{0};

std::int64_t MappedBytes(std::size_t count) {
    return std::int64_t((count * sizeof(float) + kPage - 1) / kPage * kPage);
}

// The free runs of 2 MB and more the system has now (from /proc/buddyinfo), in 2 MB runs; 0 when unknown.
std::int64_t FreeHugeRuns() {
    std::FILE* file = std::fopen("/proc/buddyinfo", "re");
    if (!file) return 0;
    std::int64_t runs = 0;
    char line[512];
    const long hugeOrder = [] {
        const long page = sysconf(_SC_PAGESIZE);
        long order = 0;
        while (page > 0 && (long(kHuge) >> order) > page)
            ++order;
        return order;
    }();
    while (std::fgets(line, sizeof line, file)) {
        // "Node 0, zone   Normal   c0 c1 ... c10": free runs of 2^order pages.
        const char* counts = std::strstr(line, "zone");
        if (!counts) continue;
        counts += 4;
        while (*counts == ' ')
            ++counts;
        while (*counts && *counts != ' ')
            ++counts; // the zone's name
        char* end = nullptr;
        for (long order = 0;; ++order) {
            const long long count = std::strtoll(counts, &end, 10);
            if (end == counts) break;
            counts = end;
            if (order >= hugeOrder) runs += std::int64_t(count) << (order - hugeOrder);
        }
    }
    std::fclose(file);
    return runs;
}

// Whether `runs` huge pages may be taken now: only from free runs beyond those left to the others.
bool TakeHugeRuns(std::int64_t runs) {
    static std::mutex mutex;
    static std::chrono::steady_clock::time_point lookedAt{};
    static std::int64_t spare = 0;
    std::lock_guard lock(mutex);
    const auto now = std::chrono::steady_clock::now();
    if (now - lookedAt >= kHugeLookFor) {
        spare = FreeHugeRuns() - kHugeRunsLeft;
        lookedAt = now;
    }
    if (spare < runs) return false;
    spare -= runs;
    return true;
}

// Fresh buffers are carved out of large mappings and made present by the thread that asks for them:
// mapping each buffer apart, the system serialises the threads that fill them (measured: 1.2 GB in
// 2 MB buffers on eight threads took 0.5 s, carved from one mapping 0.11 to 0.2 s).
class TArena {
public:
    // Page-aligned room for `bytes` (on a 2 MB boundary from 2 MB on), with no page present yet.
    char* Carve(std::size_t bytes) {
        const std::size_t align = bytes >= kHuge ? kHuge : kPage;
        std::lock_guard lock(FMutex);
        char* at = AlignUp(FNext, align);
        if (!FNext || at + bytes > FEnd) {
            const std::size_t size = std::max(kArenaBytes, (bytes + kHuge - 1) / kHuge * kHuge);
            void* mapped = mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (mapped == MAP_FAILED) throw std::bad_alloc();
            char* from = AlignUp(static_cast<char*>(mapped), kHuge);
            // The whole mapping or none: marking parts would split it, which holds every thread filling
            // memory back.
            if (TakeHugeRuns(std::int64_t(size / kHuge))) madvise(from, size, MADV_HUGEPAGE);
            FNext = from;
            FEnd = from + size;
            at = from;
        }
        FNext = at + bytes;
        return at;
    }

private:
    static constexpr std::size_t kArenaBytes = 128u << 20;
    static char* AlignUp(char* p, std::size_t align) {
        return reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(p) + align - 1) / align * align);
    }
    std::mutex FMutex;
    char* FNext = nullptr;
    char* FEnd = nullptr;
};

void* MapFresh(std::size_t bytes) {
    static TArena* arena = new TArena(); // never destroyed: buffers may be released during exit
    char* const room = arena->Carve(bytes);
    if (madvise(room, bytes, MADV_POPULATE_WRITE) != 0) {
        if (errno != EINVAL) throw std::bad_alloc();      // out of memory
        for (std::size_t at = 0; at < bytes; at += kPage) // a system without that advice
            room[at] = 0;
    }
    return room;
}

class TPool {
public:
    void* Take(std::int64_t bytes) {
        std::lock_guard lock(FMutex);
        auto found = FFree.find(bytes);
        if (found == FFree.end() || found->second.empty()) return nullptr;
        void* p = found->second.back();
        found->second.pop_back();
        FBytes -= bytes;
        return p;
    }
    bool Keep(void* p, std::int64_t bytes) {
        std::lock_guard lock(FMutex);
        if (bytes > RoomUnderLock()) return false;
        FFree[bytes].push_back(p);
        FBytes += bytes;
        return true;
    }
    std::int64_t Room() {
        std::lock_guard lock(FMutex);
        return RoomUnderLock();
    }

    void GiveBack() {
        std::map<std::int64_t, std::vector<void*>> kept;
        {
            std::lock_guard lock(FMutex);
            kept.swap(FFree);
            FBytes = 0;
        }
        for (const auto& [bytes, buffers] : kept)
            for (void* p : buffers)
                munmap(p, std::size_t(bytes));
    }

private:
    // What more may be kept now.
    std::int64_t RoomUnderLock() {
        return std::max(kPoolBytesAtLeast,
                        std::min(TSampleBuffer::QuarterOfMemory() - TSampleBuffer::InUseBytes(),
                                 SpareForKeeping())) -
               FBytes;
    }
    // What may be kept beyond what is kept now without leaving the system less than an eighth of the
    // machine's memory: others' programs may have taken it, and memory kept idle must never make the
    // machine swap. Looked at once in a while (reading it costs more than keeping a buffer).
    std::int64_t SpareForKeeping() {
        const auto now = std::chrono::steady_clock::now();
        if (now - FAvailableAt >= kAvailableLookFor) {
            FAvailable = TSampleBuffer::SystemAvailableBytes();
            FAvailableAt = now;
            FKeptAtLook = FBytes;
        }
        // A buffer kept stays as present as it was: what was kept at the look and what the system had
        // then, less the reserve, is the most to keep.
        if (FAvailable < 0) return TSampleBuffer::QuarterOfMemory();
        return FKeptAtLook + FAvailable - TSampleBuffer::QuarterOfMemory() / 2;
    }
    static constexpr std::chrono::milliseconds kAvailableLookFor{200};
    std::chrono::steady_clock::time_point FAvailableAt{};
    std::int64_t FAvailable = -1, FKeptAtLook = 0;
    std::mutex FMutex;
    std::map<std::int64_t, std::vector<void*>> FFree;
    std::int64_t FBytes = 0;
};

TPool& Pool() {
    static TPool* pool = new TPool(); // never destroyed: buffers may be released during exit
    return *pool;
}
} // namespace sample_buffer_detail

TSampleBuffer::TSampleBuffer(std::size_t count) : FSize(count) {
    using namespace sample_buffer_detail;
    std::size_t bytes = count * sizeof(float);
    void* p = nullptr;
    if (bytes >= kMapped) {
        const std::int64_t mapped = MappedBytes(count);
        p = Pool().Take(mapped);
        if (!p) p = MapFresh(std::size_t(mapped));
        inUse += mapped;
    } else {
        p = std::malloc(bytes ? bytes : 1);
        if (!p) throw std::bad_alloc();
    }
    FData = std::unique_ptr<float, TFree>(static_cast<float*>(p), TFree{FSize});
}

void TSampleBuffer::GiveBackKept() {
    sample_buffer_detail::Pool().GiveBack();
    sample_memory::GiveBackKept();
}

std::int64_t TSampleBuffer::RoomToKeep() {
    return sample_buffer_detail::Pool().Room();
}

std::int64_t TSampleBuffer::InUseBytes() {
    return sample_buffer_detail::inUse.load() + sample_memory::BytesInUse();
}

std::int64_t TSampleBuffer::QuarterOfMemory() {
    // Of the memory the program may use: the machine's, or its control group's limit where that is less.
    static const std::int64_t bytes = [] {
        const std::int64_t total = TMachineMemory::Now().Total;
        return total > 0 ? total / 4 : std::int64_t(1) << 30;
    }();
    return bytes;
}

std::int64_t TSampleBuffer::SystemAvailableBytes() {
    return TMachineMemory::Now().Available;
}

std::size_t TSampleBuffer::WholePages() const {
    using namespace sample_buffer_detail;
    return FSize * sizeof(float) >= kMapped ? std::size_t(MappedBytes(FSize)) : 0;
}

void TSampleBuffer::TFree::operator()(float* p) const {
    using namespace sample_buffer_detail;
    if (Count * sizeof(float) >= kMapped) {
        const std::int64_t mapped = MappedBytes(Count);
        inUse -= mapped;
        if (!Pool().Keep(p, mapped)) munmap(p, std::size_t(mapped));
    } else {
        std::free(p);
    }
}
