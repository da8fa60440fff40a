#include "audio/KeptOriginCopy.h"

#include "audio/KeptOriginCheck.h"
#include "audio/effects/ParallelFor.h"

#include <cstdlib>
#include <sys/syscall.h>
#include <unistd.h>
#include <unordered_set>

namespace kept_origin_copy_detail {

// Test hook: OLVA_TEST_KEPT_COPY_HOLD=1 holds the copy of the opened file's blocks back for as long as the
// process lives, so that a test sees what a process ended before the copy leaves. Nothing else reads it.
bool CopyHeldBack() {
    const char* value = std::getenv("OLVA_TEST_KEPT_COPY_HOLD");
    return value && std::atoi(value) != 0;
}

// The system's figures for a thread's disk priority (linux/ioprio.h, which not every system installs).
constexpr int kPriorityOfThread = 1; // IOPRIO_WHO_PROCESS with 0: the calling thread
constexpr int kClassShift = 13;
constexpr int kBestEffort = 2;
constexpr int kLowestLevel = 7;

// While it lives the calling thread's reads and writes come after those of the process's other threads
// (where the disk's scheduler weighs them at all); then it has its own priority back.
class TLowDiskPriority {
public:
    TLowDiskPriority() : FBefore(int(syscall(SYS_ioprio_get, kPriorityOfThread, 0))) {
        if (FBefore >= 0)
            syscall(SYS_ioprio_set, kPriorityOfThread, 0, kBestEffort << kClassShift | kLowestLevel);
    }
    ~TLowDiskPriority() {
        if (FBefore >= 0) syscall(SYS_ioprio_set, kPriorityOfThread, 0, FBefore);
    }
    TLowDiskPriority(const TLowDiskPriority&) = delete;
    TLowDiskPriority& operator=(const TLowDiskPriority&) = delete;

private:
    const int FBefore;
};

} // namespace kept_origin_copy_detail

TKeptOriginCopy::TKeptOriginCopy() : FHeld(kept_origin_copy_detail::CopyHeldBack()) {}

std::vector<std::uint64_t> TKeptOriginCopy::StretchHashes(const std::vector<TBlockSlice>& Slices) {
    std::vector<THash*> hashes;
    std::vector<std::size_t> missing;
    std::unordered_set<const THash*> scheduled;
    for (const TBlockSlice& slice : Slices) {
        THash& hash = FHashes[{slice.Block.get(), slice.Offset, slice.Frames, slice.Gain}];
        // An entry of a block that went, whose place in memory another took, is no entry of this one. A
        // stretch the document holds twice is worked out once: two workers would write the one entry.
        if (hash.Block.expired() && scheduled.insert(&hash).second) {
            hash.Block.reset();
            missing.push_back(hashes.size());
        }
        hashes.push_back(&hash);
    }
    // A stretch is a block's at most: each is a piece of work of its own.
    effects::ParallelEach(missing.size(), missing.size() > 1, [&](std::size_t i) {
        const TBlockSlice& slice = Slices[missing[i]];
        TSampleSequence stretch(slice.Block->Channels());
        stretch.AppendSlice(slice);
        hashes[missing[i]]->Value = KeptSamplesHash(stretch);
    });
    std::vector<std::uint64_t> values;
    for (std::size_t i = 0; i < Slices.size(); ++i) {
        hashes[i]->Block = Slices[i].Block;
        values.push_back(hashes[i]->Value);
    }
    return values;
}

void TKeptOriginCopy::DropGone() {
    std::erase_if(FHashes, [](const auto& entry) { return entry.second.Block.expired(); });
}

void TKeptOriginCopy::RoomLookedAt(std::int64_t Room, std::int64_t Needed) {
    if (!FFailed) return;
    const bool again =
        Room < 0 ? FListSinceFailure : Room >= Needed && (FListSinceFailure || Room > FRoomAtFailure);
    FListSinceFailure = false;
    if (again) FFailed = false;
}

bool TKeptOriginCopy::CopyBlocks(const std::vector<std::shared_ptr<const TSampleBlock>>& Blocks,
                                 const std::function<void(const std::shared_ptr<const TSampleBlock>&)>& Place,
                                 const std::function<bool()>& GiveWayOrStop) {
    const kept_origin_copy_detail::TLowDiskPriority priority;
    for (const std::shared_ptr<const TSampleBlock>& block : Blocks) {
        if (GiveWayOrStop()) return false;
        Place(block);
    }
    return true;
}
