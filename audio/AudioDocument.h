// A sound being edited: rate, channel count, samples as a shared-block sequence, markers and the undo
// history. Every change is one undoable step (or part of an open group); undo and redo swap whole
// sequences, which share their unchanged blocks, so they cost only what the step changed.
#pragma once

#include "audio/AudioMarkers.h"
#include "audio/BlockSpiller.h"
#include "audio/SampleSequence.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Progress in percent (0..100) of a long operation.
using TProgressFunc = std::function<void(int percent)>;

class TAudioDocument {
public:
    TAudioDocument(int sampleRate, int channels, std::shared_ptr<TBlockStore> store);
    TAudioDocument(int sampleRate, TSampleSequence samples, std::shared_ptr<TBlockStore> store);
    // The history's moves stop before anything they use goes.
    ~TAudioDocument() {
        if (FSpiller) FSpiller->Stop();
    }
    TAudioDocument(TAudioDocument&&) = default;
    TAudioDocument& operator=(TAudioDocument&&) = default;

    int SampleRate() const { return FSampleRate; }
    int Channels() const { return FSamples.Channels(); }
    std::int64_t Length() const { return FSamples.Frames(); }
    const TSampleSequence& Samples() const { return FSamples; }
    const std::shared_ptr<TBlockStore>& Store() const { return FStore; }
    TSequenceBuilder MakeBuilder() const { return TSequenceBuilder(FStore, Channels()); }

    // Reading: frames [start, start + count), clipped to the document.
    std::vector<float> ReadInterleaved(std::int64_t start, std::int64_t count) const;
    std::vector<std::vector<float>> ReadPlanar(std::int64_t start, std::int64_t count) const;

    // Writing: frames [start, start + count) become the given samples (any length), as one step.
    void ReplaceInterleaved(std::int64_t start, std::int64_t count, const float* data, std::int64_t frames);
    void ReplacePlanar(std::int64_t start, std::int64_t count, const std::vector<std::vector<float>>& data);
    void Replace(std::int64_t start, std::int64_t count, const TSampleSequence& samples);
    void Insert(std::int64_t at, const TSampleSequence& samples) { Replace(at, 0, samples); }
    void Erase(std::int64_t start, std::int64_t count) { Replace(start, count, TSampleSequence(Channels())); }
    // A new rate and channel count with the samples converted (best-quality resampling), as one step.
    void Convert(int sampleRate, int channels, const TProgressFunc& progress = {});

    // Undo groups: every change between the outermost BeginGroup and its EndGroup is one step.
    void BeginGroup();
    void EndGroup();
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    bool Undo();
    bool Redo();
    // Undo that leaves nothing to redo: the last step goes from the history as if it had never been
    // made (a result the user refused), and the state is the one before it. False with nothing to undo.
    bool TakeBack();
    int UndoSteps() const { return int(FUndo.size()); }
    int RedoSteps() const { return int(FRedo.size()); }
    // Which state of its history the document is in: a new number after every change, the number it had
    // before once the change is undone, and the one after it once redone. No two documents share one, so a
    // caller that noted the number when the file was saved knows whether undo brought the document back.
    std::uint64_t State() const { return FState; }

    // What the undo history may keep on the disk: the bytes of the samples only its steps hold (those
    // the document's own samples do not use). A change, undo or redo that takes it over drops the
    // oldest undo steps (and, when they are all gone, the redo steps farthest away) until it fits, and
    // OnHistoryDropped says how many went. 0 means no limit, the default.
    void SetHistoryLimit(std::int64_t bytes);
    std::int64_t HistoryLimit() const { return FHistoryLimit; }
    std::int64_t HistoryBytes() const;
    std::function<void(int steps)> OnHistoryDropped;
    // While a hold lasts the limit drops no step, so that a change the user is still being asked about
    // keeps its way back whatever its size; as the last hold ends the limit applies again (and drops
    // what it must, saying so).
    void HoldHistoryLimit() { ++FHistoryHolds; }
    void ReleaseHistoryLimit();
    // A hold for the length of a scope.
    class THistoryHold {
    public:
        explicit THistoryHold(TAudioDocument& ADocument) : FDocument(ADocument) {
            FDocument.HoldHistoryLimit();
        }
        ~THistoryHold() { FDocument.ReleaseHistoryLimit(); }
        THistoryHold(const THistoryHold&) = delete;
        THistoryHold& operator=(const THistoryHold&) = delete;

    private:
        TAudioDocument& FDocument;
    };

    TAudioMarkers& Markers() { return FMarkers; }
    const TAudioMarkers& Markers() const { return FMarkers; }

    // Blocks that only the undo history holds after a change, undo or redo stay in memory while the
    // process's sample memory keeps within what the store allows (TBlockStore::HistoryMemoryAllowed: its
    // budget, and an eighth of the machine's memory with room for the document's next version, while the
    // system keeps an eighth available); past it the oldest of them go to the store's temporary file, on
    // threads of their own. So an undo or redo within the budget moves nothing, and the samples it
    // brings back are read from memory. An edit that is streaming through the samples hands over the
    // ones it has read through this.
    void LeaveToHistory(std::vector<std::shared_ptr<const TSampleBlock>> blocks);
    // For an edit streaming through the samples: returns once the blocks on their way to the disk are
    // less than a round of blocks (16, see EffectStream.cpp) behind, so that past the budget the old
    // samples leave memory as fast as the new ones come and the new ones fill the memory the old ones
    // gave back.
    void KeepUpWithMoves() { FSpiller->WaitUntilFewer(16); }
    // While the returned handle lives an edit is under way: what the history's moves wrote is flushed
    // to the disk only after it (TBlockSpiller::HoldFlushes). It may outlive the document.
    std::shared_ptr<void> EditUnderWay() { return FSpiller->HoldFlushes(); }
    // See TBlockSpiller::SetBeforeMove.
    void SetBeforeMove(std::function<void(const std::shared_ptr<const TSampleBlock>&)> before) {
        FSpiller->SetBeforeMove(std::move(before));
    }
    // See TBlockSpiller::SetAfterMoves: `after` runs there after the store's temporary file is flushed.
    void SetAfterMoves(std::function<void()> after);
    // Whether blocks only the history holds are in memory (and may move to the disk): while they are, what
    // the process may use is watched (GiveWayToMemory), even between edits.
    bool HistoryInMemory() const;
    // Moves the oldest of the history's blocks in memory to the disk as far as the process holds more
    // sample memory than it may now (the system or the program's control group may have less room than
    // at the last edit), and then gives back what is kept for reuse (TSampleBuffer::GiveBackKept): memory
    // kept idle while others are short of it is no memory to keep. For a watch while the document rests.
    void GiveWayToMemory();
    // Waits until the blocks on their way to the disk have moved, and those the history let go of have
    // gone (they go on a thread of their own, see BackgroundRelease.h).
    void WaitForMoves();

    // Raised after every change, undo and redo, with the change of the frame axis.
    std::function<void(const TFrameChange&)> OnFramesChanged;

private:
    struct TMarkerPlace {
        int Id;
        std::int64_t Position, Length;
    };
    struct TState {
        TSampleSequence Samples{1};
        int SampleRate = 0;
        std::vector<TMarkerPlace> Markers;
    };
    struct TStep {
        TState Before, After;
        std::vector<TFrameChange> Changes;
        std::uint64_t BeforeState = 0, AfterState = 0;
    };
    TState Capture() const;
    void Restore(const TState& state, const std::vector<TFrameChange>& changes, bool backwards);
    void Commit(TState before, const TFrameChange& change);
    // Undoes the last step; KeepForRedo puts it on the redo list, else it is forgotten.
    bool StepBack(bool KeepForRedo);
    // Hands the blocks of `previous` that the document no longer uses to the history's memory; blocks
    // the document uses again leave it.
    void LeaveUnusedToHistory(const TSampleSequence& previous);
    // Moves the oldest of the history's blocks in memory to the disk while the process holds more
    // sample memory than it may; returns by how much it held more (0 or less: it did not).
    std::int64_t KeepHistoryMemoryWithinBudget();
    // The sample memory the process may hold, `held` now, before the history's samples must leave it.
    std::int64_t HistoryMemoryAllowed(std::int64_t held) const;
    // The blocks of the history that the document's own samples do not use, with the number of steps
    // holding each, and their bytes.
    struct THistoryHolders {
        std::unordered_set<const TSampleBlock*> Current; // the document's own
        std::unordered_map<const TSampleBlock*, int> Steps;
        std::int64_t Bytes = 0;
    };
    THistoryHolders CountHistoryHolders() const;
    std::vector<const TSampleBlock*> OwnBlocksOf(const TStep& step, const THistoryHolders& holders) const;
    // Drops the oldest steps while the history holds more than its limit, or more memory than it may
    // while the disk refuses its samples.
    void KeepHistoryWithinLimit();
    // Steps (and samples) the history lets go of are freed on the release thread: a step of a long
    // document holds thousands of blocks.
    void DropInBackground(std::vector<TStep> steps, TSampleSequence samples = TSampleSequence());

    int FSampleRate;
    TSampleSequence FSamples;
    std::shared_ptr<TBlockStore> FStore;
    TAudioMarkers FMarkers;
    std::vector<TStep> FUndo, FRedo;
    int FGroupDepth = 0;
    TStep FGroup;
    std::uint64_t FState;
    std::int64_t FHistoryLimit = 0;
    int FHistoryHolds = 0;
    // The history's blocks that may still be in memory, oldest first (those gone meanwhile included).
    std::deque<std::weak_ptr<const TSampleBlock>> FHistoryInMemory;
    // The history's blocks handed to the spiller, so that none is handed over twice: an edit streaming
    // through the samples hands over the blocks it read, and the version it replaced comes back with the
    // same blocks once it ends; counted twice among those on their way, they would hide as much memory
    // from the budget. Gone blocks are pruned as the set doubles.
    std::set<std::weak_ptr<const TSampleBlock>, std::owner_less<>> FSentToDisk;
    std::size_t FSentToDiskPruned = 0; // its size after the last pruning
    // Set while the process is short of room at rest: what is kept for reuse goes back once the moves end.
    // Shared with the spiller's end-of-moves call, which outlives a move of the document.
    std::shared_ptr<std::atomic<bool>> FGiveBackAfterMoves = std::make_shared<std::atomic<bool>>(false);
    // Stopped first (see the destructor); shared, since an edit's hold may outlive the document.
    std::shared_ptr<TBlockSpiller> FSpiller = std::make_shared<TBlockSpiller>();
};
