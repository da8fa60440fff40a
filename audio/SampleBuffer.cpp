#include "audio/SampleBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace sample_buffer_detail {
// Large buffers are mapped with their pages made present in one call (a page fault per 4 KB page costs
// more than the call), and kept for reuse when they are released, so that the blocks of an edit or of a
// document opened after another one was dropped fill memory that is already there.
//
// They are not asked for as huge pages. A virtual machine that hands the host back the memory its guest
// frees (free page reporting does so for free runs of 2 MB and more) makes every huge page the guest
// takes afresh a run the host must back again while the guest clears it, where small pages mostly come
// from memory the host still backs. Measured on such a machine: 1.2 GB made present took 2.5 to 3.4 s of
// processor time as huge pages (0.5 to 0.8 s as small ones), and opening a 10-minute stereo document
// 1.05 s of kernel time as huge pages taken only where the system had free 2 MB runs at hand (0.19 s as
// small ones). What keeps the faults down is reuse (see PoolBytes).
constexpr std::size_t kMapped = 1u << 20;
constexpr std::size_t kPage = 4096;
// Released buffers are kept for reuse up to a quarter of the machine's memory (what the editor keeps a
// document in memory up to) and at least this many bytes: the old samples an edit moves to the disk give
// their memory to its new ones, and after an Undo the memory of the samples undone serves the next edit,
// instead of memory taken afresh, which costs far more to fill on a virtual machine (its host backs it
// first: measured, clearing fresh pages took a third of the processor time of an effect over a
// 10-minute document). Closing a document gives it all back (GiveBackKept).
constexpr std::size_t kPoolBytesAtLeast = 64u << 20;

std::size_t PoolBytes() {
    static const std::size_t bytes = [] {
        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
        const std::size_t quarter =
            pages > 0 && pageSize > 0 ? std::size_t(pages) * std::size_t(pageSize) / 4 : 0;
        return std::max(kPoolBytesAtLeast, quarter);
    }();
    return bytes;
}

std::size_t MappedBytes(std::size_t count) {
    return (count * sizeof(float) + kPage - 1) / kPage * kPage;
}

void* MapFresh(std::size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

class TPool {
public:
    void* Take(std::size_t bytes) {
        std::lock_guard lock(FMutex);
        auto found = FFree.find(bytes);
        if (found == FFree.end() || found->second.empty()) return nullptr;
        void* p = found->second.back();
        found->second.pop_back();
        FBytes -= bytes;
        return p;
    }
    bool Keep(void* p, std::size_t bytes) {
        std::lock_guard lock(FMutex);
        if (FBytes + bytes > PoolBytes()) return false;
        FFree[bytes].push_back(p);
        FBytes += bytes;
        return true;
    }

    void GiveBack() {
        std::map<std::size_t, std::vector<void*>> kept;
        {
            std::lock_guard lock(FMutex);
            kept.swap(FFree);
            FBytes = 0;
        }
        for (const auto& [bytes, buffers] : kept)
            for (void* p : buffers)
                munmap(p, bytes);
    }

private:
    std::mutex FMutex;
    std::map<std::size_t, std::vector<void*>> FFree;
    std::size_t FBytes = 0;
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
        std::size_t mapped = MappedBytes(count);
        p = Pool().Take(mapped);
        if (!p) p = MapFresh(mapped);
    } else {
        p = std::malloc(bytes ? bytes : 1);
        if (!p) throw std::bad_alloc();
    }
    FData = std::unique_ptr<float, TFree>(static_cast<float*>(p), TFree{FSize});
}

void TSampleBuffer::GiveBackKept() {
    sample_buffer_detail::Pool().GiveBack();
}

std::size_t TSampleBuffer::WholePages() const {
    using namespace sample_buffer_detail;
    return FSize * sizeof(float) >= kMapped ? MappedBytes(FSize) : 0;
}

void TSampleBuffer::TFree::operator()(float* p) const {
    using namespace sample_buffer_detail;
    if (Count * sizeof(float) >= kMapped) {
        std::size_t mapped = MappedBytes(Count);
        if (!Pool().Keep(p, mapped)) munmap(p, mapped);
    } else {
        std::free(p);
    }
}
