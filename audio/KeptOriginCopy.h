// The kept edits' side of the file a document was read from (EditJournal.h). While a list names stretches
// of that file, each carries the hash of the samples the file must hold there, worked out once a stretch,
// so that the next start knows the file by its content (KeptOriginCheck.h). And soon after such a list is
// on the disk, as the disk allows and giving way to what the user waits for, the writer copies the blocks
// those stretches come from to the samples file, each once, so that the next list names blocks instead:
// from then on the file may be moved, changed or gone and the kept edits still make the document.
//
// The copy is optional and the edits are not: it never takes the room the edits' own blocks need, which
// is as much as the document takes again (the room a change over all of it writes) and a megabyte for
// the list (RoomKeptForEdits). A copy that would leave less than that on the disk is not begun, one that
// comes to leave less (another program took room meanwhile) or fails (a full disk, an I/O error) stops,
// and a copy that stops so gives back what it wrote: the list on the disk still names the file for it.
#pragma once

#include "audio/SampleSequence.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class TKeptOriginCopy {
public:
    TKeptOriginCopy();

    // The hashes of the samples the file holds where it holds each of `Slices` (their blocks' samples
    // times the slice's gain): worked out the first time, side by side, then remembered while the block
    // lives.
    std::vector<std::uint64_t> StretchHashes(const std::vector<TBlockSlice>& Slices);
    // Forgets the hashes of blocks that went.
    void DropGone();

    // Whether the blocks are to be copied now: not while a copy that failed (a full disk, an I/O error)
    // waits for room, nor where the test hook holds the copy back.
    bool Wanted() const { return !FHeld && !FFailed; }
    // Whether a copy failed and waits for room to be tried again (RoomLookedAt).
    bool WaitsForRoom() const { return !FHeld && FFailed; }
    // The copy failed, the disk having `Room` bytes free after it (-1 where it does not say).
    void Failed(std::int64_t Room) {
        FFailed = true;
        FRoomAtFailure = Room;
        FListSinceFailure = false;
    }
    void ListWritten() { FListSinceFailure = true; }
    // The disk has `Room` bytes free now (-1 where it does not say), and the blocks left to copy take
    // `Needed`: a copy that failed is wanted again once they fit, as a list was written since or once the
    // disk has more room than it had as the copy failed; where the disk does not say, as a list was
    // written. So a disk that stays full, or a copy that fails whatever the room, is not tried again and
    // again. `Needed` counts the room kept for the edits.
    void RoomLookedAt(std::int64_t Room, std::int64_t Needed);

    // The room on the disk a copy leaves to the edits of a document of `DocumentBytes`.
    static std::int64_t RoomKeptForEdits(std::int64_t DocumentBytes);

    // The disk the copy goes to: its folder (as said in a failure), its free bytes now (-1 where it does
    // not say) and the room the copy leaves to the edits (RoomKeptForEdits).
    struct TDisk {
        std::string Folder;
        std::function<std::int64_t()> Free;
        std::int64_t KeptForEdits = 0;
    };
    using TBlocks = std::vector<std::shared_ptr<const TSampleBlock>>;
    // Copies `Blocks` one after another by `Place`, at the lowest priority the disk gives this process's
    // own work, while the disk keeps its room for the edits. Before each, `GiveWayOrStop` waits while
    // work someone waits for goes on and says whether to stop here. True once all were copied. Where the
    // disk has no room for them, or `Place` raises, `GiveBack` gets those it placed and what was met is
    // raised.
    static bool CopyBlocks(const TBlocks& Blocks, const TDisk& Disk,
                           const std::function<void(const std::shared_ptr<const TSampleBlock>&)>& Place,
                           const std::function<bool()>& GiveWayOrStop,
                           const std::function<void(const TBlocks&)>& GiveBack);

private:
    struct THash {
        std::weak_ptr<const TSampleBlock> Block;
        std::uint64_t Value = 0;
    };
    // By block, first frame, frames and the gain's bits.
    std::map<std::tuple<const TSampleBlock*, std::int64_t, std::int64_t, float>, THash> FHashes;
    bool FHeld = false;
    bool FFailed = false;
    std::int64_t FRoomAtFailure = -1;
    bool FListSinceFailure = false;
};
