// Moves blocks to their store's temporary file on threads of its own (see TStoredSamples::MoveToDisk),
// so that the edit that let go of them returns at once and the memory comes back soon after. Blocks go
// straight from memory to the disk, which takes several writes at once far faster than one after the
// other; the threads mostly wait for the disk.
#pragma once

#include "audio/SampleBlock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TBlockSpiller : public std::enable_shared_from_this<TBlockSpiller> {
public:
    TBlockSpiller() = default;
    // Blocks not moved yet stay where they are.
    ~TBlockSpiller();
    // Moves no more: blocks not moved yet stay where they are, and the threads have ended when this
    // returns. Its owner calls it before what the blocks are moved with goes (a hold may keep the object
    // itself a moment longer, see HoldFlushes).
    void Stop();
    TBlockSpiller(const TBlockSpiller&) = delete;
    TBlockSpiller& operator=(const TBlockSpiller&) = delete;

    void Move(std::vector<std::shared_ptr<const TSampleBlock>> blocks);
    // Called on a mover's thread with each block before it moves (and where nothing else holds it any more,
    // not at all): a place that keeps the block on the disk anyway writes it there first, so the move only
    // gives back its memory (EditJournal.h).
    void SetBeforeMove(std::function<void(const std::shared_ptr<const TSampleBlock>&)> before);
    // Called on a mover's thread once every block handed over has moved (as FlushAfterMoves asks), when any
    // went to the disk since the last call: the files they went to are flushed there (TBlockFile::Sync).
    // Written past the system's cache, the moved samples wait in the disk's own until someone's flush; left
    // there, they make the next one of anybody's wait for them all (a save right after an effect on an hour
    // that moved a version: half a second more).
    void SetAfterMoves(std::function<void()> after);
    // Asks for that call once the blocks handed over so far have moved: at the end of an edit, not while
    // one streaming through the samples hands its old ones over (each flush slows the moves it keeps
    // pace with).
    void FlushAfterMoves();
    // While the returned handle lives, an edit is under way: the flush asked for waits until it ends. A
    // flush then would make the edit's own moves wait behind the disk's whole cache (an effect right
    // after another on an hour: a third of a second with nothing done), and until the document rested a
    // moment after it, in case another follows. The handle may outlive the spiller, which must be owned
    // by a shared pointer.
    std::shared_ptr<void> HoldFlushes();
    // Returns once every block handed over so far has moved (or could not), and the flush asked for
    // after them is done.
    void Wait();
    // Returns once fewer than `blocks` wait to be moved: a caller that hands over blocks faster than
    // the disk takes them holds back, so that memory is given back as fast as it is taken.
    void WaitUntilFewer(std::size_t blocks);
    // The bytes of the blocks handed over that have not moved yet.
    std::int64_t PendingBytes();
    // The blocks the disk refused since the last call (a full temporary folder), oldest first; they stay
    // in memory and may be handed over again.
    std::vector<std::weak_ptr<const TSampleBlock>> TakeRefused();
    // Whether the last move tried was refused: the history's samples cannot leave memory now.
    bool Refusing();

private:
    void Run();

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<std::shared_ptr<const TSampleBlock>> FQueue;
    int FBusy = 0; // blocks being moved
    std::int64_t FPendingBytes = 0;
    std::vector<std::weak_ptr<const TSampleBlock>> FRefused;
    bool FRefusing = false;
    std::function<void(const std::shared_ptr<const TSampleBlock>&)> FBeforeMove;
    std::function<void()> FAfterMoves;
    bool FMovedSinceFlush = false, FFlushWanted = false, FFlushing = false;
    int FFlushHolds = 0;
    std::chrono::steady_clock::time_point FEditEnded{}; // as the last hold ended
    bool FlushWaiting() const; // asked for, nothing left to move, no edit under way; with FMutex held
    bool FlushDue() const;     // waiting, and the document rested a moment after its last edit; the same
    bool FStop = false;
    std::vector<std::thread> FThreads; // started with the first blocks
};
