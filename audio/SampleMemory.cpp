#include "audio/SampleMemory.h"

#include "audio/AudioError.h"
#include "audio/BlockFile.h"
#include "audio/SampleBuffer.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace sample_memory_detail {

// A file of the sample memory and how many threads write it now.
struct TStripe {
    std::shared_ptr<TBlockFile> File;
    std::atomic<int> Writers{0};
    std::shared_ptr<void> Hold; // keeps what blocks let go of for reuse
};

// The files, one for each processor at most: a write holds its file alone, so threads that fill blocks
// side by side (the stretches of an open, the pieces of an effect) each write a file of their own
// (measured: 2.5 GB from eight threads into one file took 2.2 to 5.7 s, into eight files 0.6 to 1.2 s).
// What blocks let go of stays in its file for reuse (a hold on the file's freed space) until that grows
// past what may be kept: then the holds end, which gives back what is still free, and others begin.
class TFiles {
public:
    // The files, the calling thread's first; empty when the system makes no in-memory files.
    std::vector<std::shared_ptr<TStripe>> ForThisThread() {
        static std::atomic<unsigned> threads{0};
        thread_local const unsigned mine = threads++;
        std::lock_guard lock(FMutex);
        // A child made by fork shares its parent's files: it writes files of its own.
        if (FOwner != getpid()) {
            FOwner = getpid();
            FStripes.clear();
            for (unsigned i = 0; i < std::clamp(std::thread::hardware_concurrency(), 1u, 16u); ++i)
                FStripes.push_back(std::make_shared<TStripe>());
            FRefused = false;
        }
        TStripe& own = *FStripes[mine % FStripes.size()];
        if (!own.File && !FRefused) {
            own.File = TBlockFile::InMemory();
            FRefused = !own.File; // asked once: a system without them says so every time
            own.Hold = TBlockFile::HoldFreedSpace(own.File);
        }
        std::vector<std::shared_ptr<TStripe>> stripes;
        if (!own.File) return stripes;
        for (std::size_t i = 0; i < FStripes.size(); ++i)
            if (const auto& each = FStripes[(mine + i) % FStripes.size()]; each->File)
                stripes.push_back(each);
        return stripes;
    }

    // Counts `bytes` released as kept; past what may be kept, gives back what the files keep.
    void Kept(std::int64_t bytes) {
        {
            std::lock_guard lock(FMutex);
            FKept += bytes;
            if (FOwner != getpid() || FKept <= TSampleBuffer::RoomToKeep()) return;
        }
        GiveBackKept();
    }

    // Ends every hold, which gives back what its file still has free, and begins another. The holds end
    // outside the lock (giving back takes time) and their files release at once meanwhile.
    void GiveBackKept() {
        std::vector<std::shared_ptr<void>> ended;
        {
            std::lock_guard lock(FMutex);
            if (FOwner != getpid()) return;
            for (const auto& stripe : FStripes)
                if (stripe->Hold) ended.push_back(std::move(stripe->Hold));
            FKept = 0;
        }
        ended.clear();
        std::lock_guard lock(FMutex);
        for (const auto& stripe : FStripes)
            if (stripe->File && !stripe->Hold) stripe->Hold = TBlockFile::HoldFreedSpace(stripe->File);
    }

private:
    std::mutex FMutex;
    pid_t FOwner = 0;
    std::vector<std::shared_ptr<TStripe>> FStripes;
    bool FRefused = false;
    std::int64_t FKept = 0; // released since the holds began
};

TFiles& Files() {
    static TFiles* files = new TFiles(); // never destroyed: blocks may be released during exit
    return *files;
}

std::atomic<std::int64_t> inUse{0};

} // namespace sample_memory_detail

namespace sample_memory {

TSampleMemoryExtent Put(const void* data, std::int64_t bytes) {
    using namespace sample_memory_detail;
    const std::vector<std::shared_ptr<TStripe>> stripes = Files().ForThisThread();
    if (stripes.empty()) return {};
    // Room that blocks let go of, where its pages are present already: in this thread's file, else in a
    // file no other thread writes now (waiting for one that does costs more than the room saves).
    // Otherwise this thread's file grows.
    TStripe* chosen = nullptr;
    TSampleMemoryExtent extent;
    for (const std::shared_ptr<TStripe>& stripe : stripes) {
        if (stripe != stripes.front() && stripe->Writers.load() > 0) continue;
        if (const std::int64_t offset = stripe->File->AllocateInside(bytes); offset >= 0) {
            chosen = stripe.get();
            extent = {stripe->File, offset};
            break;
        }
    }
    if (!chosen) {
        chosen = stripes.front().get();
        extent = {chosen->File, chosen->File->Allocate(bytes)};
    }
    ++chosen->Writers;
    try {
        extent.File->Write(extent.Offset, data, bytes);
    } catch (const EAudioError&) {
        --chosen->Writers;
        extent.File->Release(extent.Offset, bytes);
        return {}; // no memory for them: the caller keeps them
    }
    --chosen->Writers;
    inUse += TBlockFile::Pages(bytes);
    return extent;
}

void Read(const TSampleMemoryExtent& extent, std::int64_t offset, void* data, std::int64_t bytes) {
    extent.File->Read(extent.Offset + offset, data, bytes);
}

void Release(const TSampleMemoryExtent& extent, std::int64_t bytes) {
    using namespace sample_memory_detail;
    if (!extent) return;
    extent.File->Release(extent.Offset, bytes);
    inUse -= TBlockFile::Pages(bytes);
    Files().Kept(TBlockFile::Pages(bytes));
}

void GiveBackKept() {
    sample_memory_detail::Files().GiveBackKept();
}

std::int64_t BytesInUse() {
    return sample_memory_detail::inUse.load();
}

} // namespace sample_memory
