#include "audio/KeptOriginCopy.h"

#include "audio/AudioError.h"
#include "audio/BlockFile.h"
#include "audio/KeptOriginCheck.h"
#include "audio/effects/ParallelFor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// The room kept for the list of the kept edits and the small files beside it, over the document's blocks.
constexpr std::int64_t kRoomForTheList = 1 << 20;

std::string Megabytes(std::int64_t Bytes) {
    return std::to_string((Bytes + (1 << 19)) >> 20) + " MB";
}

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

std::int64_t TKeptOriginCopy::RoomKeptForEdits(std::int64_t DocumentBytes) {
    return DocumentBytes + kept_origin_copy_detail::kRoomForTheList;
}

bool TKeptOriginCopy::CopyBlocks(const TBlocks& Blocks, const TDisk& Disk,
                                 const std::function<void(const std::shared_ptr<const TSampleBlock>&)>& Place,
                                 const std::function<bool()>& GiveWayOrStop,
                                 const std::function<void(const TBlocks&)>& GiveBack) {
    using namespace kept_origin_copy_detail;
    const kept_origin_copy_detail::TLowDiskPriority priority;
    std::vector<std::int64_t> left(Blocks.size() + 1, 0); // the bytes from each block to the end
    for (std::size_t i = Blocks.size(); i-- > 0;)
        left[i] = left[i + 1] + TBlockFile::Pages(Blocks[i]->Bytes());
    TBlocks placed;
    try {
        for (std::size_t i = 0; i < Blocks.size(); ++i) {
            if (GiveWayOrStop()) return false;
            // Looked at before each block too: other programs may take room meanwhile.
            const std::int64_t free = Disk.Free ? Disk.Free() : -1;
            if (free >= 0 && free - left[i] < Disk.KeptForEdits)
                throw EAudioError("Cannot write to \"" + Disk.Folder + "\": " + std::strerror(ENOSPC) +
                                  " for the copy (" + Megabytes(left[i]) + ") and the edits' own room (" +
                                  Megabytes(Disk.KeptForEdits) + "); " + Megabytes(free) + " free");
            placed.push_back(Blocks[i]);
            Place(Blocks[i]);
        }
    } catch (...) {
        GiveBack(placed);
        throw;
    }
    return true;
}
