#include "audio/SampleBuffer.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace sample_buffer_detail {
// Large buffers are mapped with their pages made present in one call (a page fault per 4 KB page costs
// more than the call), and kept for reuse when they are released, so that the blocks of an edit or of a
// document opened after another one was dropped fill memory that is already there.
//
// They are not asked for as huge pages. A virtual machine that hands the host back the memory its guest
// frees (free page reporting does so for free blocks of 2 MB and more) makes every huge page the guest
// takes afresh a block the host must back again while the guest clears it: measured on such a machine
// with four other cores busy, a 10-minute stereo document opened, changed and saved took 0.5 to 1.7 s of
// kernel time with huge pages against 0.3 to 0.45 s with small ones (the whole run 0.8 to 2.4 s against
// 0.6 to 1.0 s), most of it clearing those pages.
constexpr std::size_t kMapped = 1u << 20;
constexpr std::size_t kPage = 4096;
// Released buffers kept for reuse, at most this many bytes: enough for the working blocks of an edit
// or of a document being opened, little enough not to hold memory a closed document gave back.
constexpr std::size_t kPoolBytes = 64u << 20;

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
        if (FBytes + bytes > kPoolBytes) return false;
        FFree[bytes].push_back(p);
        FBytes += bytes;
        return true;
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

void TSampleBuffer::TFree::operator()(float* p) const {
    using namespace sample_buffer_detail;
    if (Count * sizeof(float) >= kMapped) {
        std::size_t mapped = MappedBytes(Count);
        if (!Pool().Keep(p, mapped)) munmap(p, mapped);
    } else {
        std::free(p);
    }
}
