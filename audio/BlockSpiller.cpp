#include "audio/BlockSpiller.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace block_spiller_detail {
// Writes under way at once: measured on a virtual machine's disk, 1.2 GB of 2 MB blocks went in 3.3 s
// one at a time and in 1.1 to 1.4 s four to eight at a time.
constexpr int kWriters = 4;
// How long the document rests after an edit before what the moves wrote is flushed: edits made one right
// after another (a run of keys, a script) begin within it, where a user takes far longer.
constexpr auto kRestAfterEdit = std::chrono::milliseconds(150);
} // namespace block_spiller_detail

TBlockSpiller::~TBlockSpiller() {
    Stop();
}

void TBlockSpiller::Stop() {
    {
        std::lock_guard lock(FMutex);
        FStop = true;
        FQueue.clear();
    }
    FChanged.notify_all();
    for (std::thread& thread : FThreads)
        if (thread.joinable()) thread.join();
}

void TBlockSpiller::Move(std::vector<std::shared_ptr<const TSampleBlock>> blocks) {
    if (blocks.empty()) return;
    {
        std::lock_guard lock(FMutex);
        for (auto& block : blocks) {
            FPendingBytes += block->Bytes();
            FQueue.push_back(std::move(block));
        }
        if (FThreads.empty())
            for (int i = 0; i < block_spiller_detail::kWriters; ++i)
                try {
                    FThreads.emplace_back([this] { Run(); });
                } catch (const std::system_error&) {
                    if (FThreads.empty()) throw; // fewer writers only move the blocks more slowly
                    break;
                }
    }
    FChanged.notify_all();
}

void TBlockSpiller::SetBeforeMove(std::function<void(const std::shared_ptr<const TSampleBlock>&)> before) {
    std::lock_guard lock(FMutex);
    FBeforeMove = std::move(before);
}

void TBlockSpiller::SetAfterMoves(std::function<void()> after) {
    std::lock_guard lock(FMutex);
    FAfterMoves = std::move(after);
}

void TBlockSpiller::FlushAfterMoves() {
    {
        std::lock_guard lock(FMutex);
        // Only for moves handed over by now: a later effect's are flushed as that ends, not at a drain.
        const bool wanted = FMovedSinceFlush || !FQueue.empty() || FBusy > (FFlushing ? 1 : 0);
        // The memory watch asks every second between edits: with nothing moved, the movers sleep on.
        if (wanted == FFlushWanted) return;
        FFlushWanted = wanted;
    }
    FChanged.notify_all();
}

std::shared_ptr<void> TBlockSpiller::HoldFlushes() {
    {
        std::lock_guard lock(FMutex);
        ++FFlushHolds;
    }
    return std::shared_ptr<void>(nullptr, [weak = weak_from_this()](void*) {
        const std::shared_ptr<TBlockSpiller> spiller = weak.lock();
        if (!spiller) return;
        {
            std::lock_guard lock(spiller->FMutex);
            if (--spiller->FFlushHolds == 0) spiller->FEditEnded = std::chrono::steady_clock::now();
        }
        spiller->FChanged.notify_all();
    });
}

void TBlockSpiller::Wait() {
    std::unique_lock lock(FMutex);
    // A flush asked for and not yet begun is waited for too: the moves end with it.
    FChanged.wait(lock, [&] { return FQueue.empty() && FBusy == 0 && !FlushWaiting(); });
}

bool TBlockSpiller::FlushWaiting() const {
    return FQueue.empty() && FBusy == 0 && FFlushWanted && FMovedSinceFlush && FFlushHolds == 0;
}

bool TBlockSpiller::FlushDue() const {
    return FlushWaiting() &&
           std::chrono::steady_clock::now() >= FEditEnded + block_spiller_detail::kRestAfterEdit;
}

void TBlockSpiller::WaitUntilFewer(std::size_t blocks) {
    std::unique_lock lock(FMutex);
    FChanged.wait(lock, [&] { return FQueue.size() < blocks; });
}

std::int64_t TBlockSpiller::PendingBytes() {
    std::lock_guard lock(FMutex);
    return FPendingBytes;
}

std::vector<std::weak_ptr<const TSampleBlock>> TBlockSpiller::TakeRefused() {
    std::lock_guard lock(FMutex);
    return std::exchange(FRefused, {});
}

bool TBlockSpiller::Refusing() {
    std::lock_guard lock(FMutex);
    return FRefusing;
}

void TBlockSpiller::Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
        FChanged.wait(lock, [&] { return FStop || !FQueue.empty() || FlushWaiting(); });
        if (FStop) return;
        if (FQueue.empty() && !FlushDue()) {
            FChanged.wait_until(lock, FEditEnded + block_spiller_detail::kRestAfterEdit);
            continue;
        }
        if (FlushDue()) {
            // Counted busy, so that Wait waits for it too; blocks handed over meanwhile go on the others.
            FFlushWanted = FMovedSinceFlush = false;
            ++FBusy;
            FFlushing = true;
            const auto after = FAfterMoves;
            lock.unlock();
            if (after) after();
            lock.lock();
            FFlushing = false;
            --FBusy;
            FChanged.notify_all();
            continue;
        }
        std::shared_ptr<const TSampleBlock> block = std::move(FQueue.front());
        FQueue.pop_front();
        ++FBusy;
        const std::int64_t bytes = block->Bytes();
        const auto before = FBeforeMove;
        lock.unlock();
        // A block nothing else holds any more (its undo step was dropped) needs no place on the disk.
        const bool tried = block.use_count() > 1;
        if (tried && before) before(block);
        const bool refused = tried && block->MoveToDisk() == 0 && block->InMemory();
        std::weak_ptr<const TSampleBlock> kept = block;
        block.reset(); // the last holder may be this thread: the block goes here, outside the lock
        lock.lock();
        if (refused) FRefused.push_back(std::move(kept));
        if (tried) FRefusing = refused;
        if (tried && !refused) FMovedSinceFlush = true;
        FPendingBytes -= bytes;
        --FBusy;
        FChanged.notify_all();
    }
}
