// Where the samples of immutable blocks live. A store takes planar samples once and hands back a
// read-only handle; the samples are released when the last handle goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/HistoryMemory.h"
#include "audio/SampleBuffer.h"

class TBlockFile;

class TStoredSamples {
public:
    virtual ~TStoredSamples() = default;
    virtual int Channels() const = 0;
    virtual std::int64_t Frames() const = 0;
    // Copies `count` frames of one channel, starting at `offset`, to `dst`.
    virtual void Read(int channel, std::int64_t offset, std::int64_t count, float* dst) const = 0;
    // Moves samples held in memory to the store's temporary file, where reads keep finding them; for
    // blocks only the undo history needs. Returns the bytes of memory given back (0 when the samples
    // were not in memory, or the store has no such file, or the file has no room for them).
    virtual std::int64_t MoveToDisk() const { return 0; }
    // Whether the samples are held in memory (and could move to the disk).
    virtual bool InMemory() const { return false; }
    // The same samples are at `offset` of `file` too (written there for the next start, EditJournal.h):
    // true when these take the extent over, giving it back to the file as they go, and a move to the disk
    // then only gives back their memory; false when they do not (the caller keeps the extent).
    virtual bool KeepDiskCopy(std::shared_ptr<TBlockFile> file, std::int64_t offset) const {
        (void)file;
        (void)offset;
        return false;
    }
    // The copy KeepDiskCopy took over at `offset` of `file` is given back to the caller, who frees the
    // extent: true unless the samples took no such copy or are read from it now (moved to the disk).
    virtual bool GiveBackDiskCopy(const TBlockFile& file, std::int64_t offset) const {
        (void)file;
        (void)offset;
        return false;
    }
    // Whether the samples were written to `file` when they were stored (see TBlockStore::WriteNewSamplesTo):
    // then `offset` says where, and `hash` is the xxHash (XXH3, 64 bits) of their planar bytes. They give
    // the extent back to the file as they go.
    virtual bool WrittenIn(const TBlockFile& file, std::int64_t& offset, std::uint64_t& hash) const {
        (void)file;
        (void)offset;
        (void)hash;
        return false;
    }
};

class TBlockStore {
public:
    virtual ~TBlockStore() = default;
    // `planar` holds `channels` runs of `frames` samples each. Raises EAudioError when the store
    // cannot keep them (a full disk, for example); nothing is half-stored then.
    virtual std::shared_ptr<const TStoredSamples> Store(const float* planar, int channels,
                                                        std::int64_t frames) = 0;
    // The same for samples the caller gives away, which a store may keep without copying.
    virtual std::shared_ptr<const TStoredSamples> StoreOwned(TSampleBuffer&& planar, int channels,
                                                             std::int64_t frames) {
        return Store(planar.Data(), channels, frames);
    }
    // While the returned hold lasts, space that blocks free in the store's temporary file stays taken;
    // as it ends that space goes back to the file system in as few pieces as it joins into (see
    // TBlockFile::HoldFreedSpace): for freeing many blocks at once. Null when there is no such file.
    virtual std::shared_ptr<void> HoldFreedSpace() { return nullptr; }
    // Makes what was moved to the temporary file so far reach the disk itself (see
    // TBlockSpiller::SetAfterMoves); nothing where there is no such file.
    virtual void FlushTemporaryFile() {}
    // A store that writes every block to the disk as it is stored writes new ones to the file `file` gives
    // (the kept edits' samples file, EditJournal.h) instead of its temporary file, so that a block the
    // kept edits need is written once; while `file` gives none (or that file cannot take them), to its
    // own. Others keep their samples in memory, and the history's blocks that leave it go there through
    // TStoredSamples::KeepDiskCopy.
    virtual void WriteNewSamplesTo(std::function<std::shared_ptr<TBlockFile>()> file) { (void)file; }
    // The disk space the store's temporary file takes now; 0 when it has none.
    virtual std::int64_t TemporaryFileBytes() const { return 0; }
    // The most sample memory the process may hold, whatever the machine has, before samples only the
    // undo history holds move to the temporary file, oldest first; -1 when none ever move.
    virtual std::int64_t HistoryMemoryBudget() const { return -1; }
    // The most sample memory the process may hold (TSampleBuffer::InUseBytes, `held` now) with those
    // samples in memory, for a document of `documentBytes`: the budget, within what the machine has
    // (HistoryMemory.h); -1 when none ever move.
    virtual std::int64_t HistoryMemoryAllowed(std::int64_t held, std::int64_t documentBytes) const {
        (void)held;
        (void)documentBytes;
        return -1;
    }
};

// Keeps the samples in memory; with a spill folder, samples only the undo history holds can move to a
// temporary file there once the process's sample memory passes `historyMemoryBudget` (a quarter of the
// machine's memory when negative) or what the machine has room for (HistoryMemoryAllowed in
// HistoryMemory.h, with the figures `machine` gives: the system's own unless given).
std::shared_ptr<TBlockStore> MakeMemoryBlockStore(const std::string& spillFolder = {},
                                                  std::int64_t historyMemoryBudget = -1,
                                                  std::function<TMachineMemory()> machine = {});

// Keeps the samples in one unlinked temporary file inside `folder` (which must exist); the file
// vanishes with the store and with the process.
std::shared_ptr<TBlockStore> MakeFileBlockStore(const std::string& folder);
