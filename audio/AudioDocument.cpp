/*
 * Turns edits of a sound into history steps and keeps that history within its limits of disk and
 * memory. An edit captures the old state, swaps in a new sample sequence and calls Commit, which
 * shifts the markers, records the step and tells the listener. Only then are the replaced samples
 * sorted into the history's memory list and let go on the release thread. Undo and redo pass
 * through Restore, which puts a captured state back and replays the frame changes. Blocks over the
 * memory budget go to the spiller, and steps over the history limit are dropped, oldest first.
 */
#include "audio/AudioDocument.h"

#include "audio/AudioError.h"
#include "audio/AudioResampler.h"
#include "audio/BackgroundRelease.h"
#include "audio/SampleBuffer.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>
#include <utility>

TAudioDocument::TAudioDocument(int sampleRate, int channels, std::shared_ptr<TBlockStore> store)
    : TAudioDocument(sampleRate, TSampleSequence(channels), std::move(store)) {}

namespace document_state_detail {

// One counter serves all documents, and being atomic it gives distinct numbers to documents
// changed on different threads. The first number given is 1.
std::uint64_t NewState() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace document_state_detail

TAudioDocument::TAudioDocument(int sampleRate, TSampleSequence samples, std::shared_ptr<TBlockStore> store)
    : FSampleRate(sampleRate), FSamples(std::move(samples)), FStore(std::move(store)),
      FState(document_state_detail::NewState()) {
    if (sampleRate <= 0 || sampleRate > 768000)
        throw EAudioError("Invalid sample rate: " + std::to_string(sampleRate) + ".");
    if (FSamples.Channels() != 1 && FSamples.Channels() != 2)
        throw EAudioError("A document has one or two channels.");
    SetAfterMoves({});
}

// The callback holds shared pointers and not `this`, so it stays valid when the document is moved.
// The constructor calls this with an empty function, so flushing and giving back work without a
// caller's callback.
void TAudioDocument::SetAfterMoves(std::function<void()> after) {
    FSpiller->SetAfterMoves([giveBack = FGiveBackAfterMoves, store = FStore, after = std::move(after)] {
        store->FlushTemporaryFile();
        if (after) after();
        // The memory the moves gave back is kept for reuse as they end: at rest, short of room, it goes.
        if (giveBack->exchange(false)) TSampleBuffer::GiveBackKept();
    });
}

void TAudioDocument::GiveWayToMemory() {
    const bool shortOfRoom = KeepHistoryMemoryWithinBudget() > 0;
    // Set before the flush is asked for, so that a callback running as the moves end finds it.
    // Whichever side exchanges the flag to false first gives the kept memory back, and the other
    // does nothing.
    if (shortOfRoom) *FGiveBackAfterMoves = true;
    FSpiller->FlushAfterMoves();
    // Nothing on its way to the disk: what is kept goes back now.
    if (shortOfRoom && FSpiller->PendingBytes() == 0 && FGiveBackAfterMoves->exchange(false))
        TSampleBuffer::GiveBackKept();
}

std::vector<float> TAudioDocument::ReadInterleaved(std::int64_t start, std::int64_t count) const {
    // The start is clamped first so that the room left for the count cannot be negative. With 100
    // frames, a read of 50 from 90 returns 10, and a read from 120 returns none.
    start = std::clamp<std::int64_t>(start, 0, Length());
    count = std::clamp<std::int64_t>(count, 0, Length() - start);
    std::vector<float> out(count * Channels());
    FSamples.ReadInterleaved(start, count, out.data());
    return out;
}

std::vector<std::vector<float>> TAudioDocument::ReadPlanar(std::int64_t start, std::int64_t count) const {
    start = std::clamp<std::int64_t>(start, 0, Length());
    count = std::clamp<std::int64_t>(count, 0, Length() - start);
    std::vector<std::vector<float>> out(Channels(), std::vector<float>(count));
    for (int c = 0; c < Channels(); ++c)
        FSamples.ReadChannel(c, start, count, out[c].data());
    return out;
}

void TAudioDocument::ReplaceInterleaved(std::int64_t start, std::int64_t count, const float* data,
                                        std::int64_t frames) {
    TSequenceBuilder builder = MakeBuilder();
    builder.AppendInterleaved(data, frames);
    Replace(start, count, builder.Finish());
}

void TAudioDocument::ReplacePlanar(std::int64_t start, std::int64_t count,
                                   const std::vector<std::vector<float>>& data) {
    // Since a document has at least one channel, passing this check also means that data[0] exists
    // for the code below.
    if (int(data.size()) != Channels())
        throw EAudioError("The samples have " + std::to_string(data.size()) + " channels; the document has " +
                          std::to_string(Channels()) + ".");
    std::vector<const float*> pointers;
    for (const auto& channel : data) {
        if (channel.size() != data[0].size())
            throw EAudioError("The channels of the samples differ in length.");
        pointers.push_back(channel.data());
    }
    TSequenceBuilder builder = MakeBuilder();
    builder.AppendPlanar(pointers.data(), std::int64_t(data[0].size()));
    Replace(start, count, builder.Finish());
}

// Copying the sequence shares its blocks, so a capture stays cheap for a long sound. Of each
// marker it takes the id, position and length, which is what Restore can put back.
TAudioDocument::TState TAudioDocument::Capture() const {
    TState state{FSamples, FSampleRate, {}};
    for (const TAudioMarker& m : FMarkers.Items())
        state.Markers.push_back({m.Id, m.Position, m.Length});
    return state;
}

// Expects the samples and rate to be the new ones already, and `before` to hold the old. Within a
// group `before` is ignored, since BeginGroup captured the state that undo returns to.
void TAudioDocument::Commit(TState before, const TFrameChange& change) {
    // The markers move before Capture runs, so that the step's After state holds their new places.
    FMarkers.Apply(change);
    const std::uint64_t previousState = FState;
    FState = document_state_detail::NewState();
    if (FGroupDepth > 0) {
        FGroup.Changes.push_back(change);
    } else {
        FUndo.push_back(TStep{std::move(before), Capture(), {change}, previousState, FState});
    }
    // A new change makes the undone steps unreachable. The exchange leaves FRedo empty at once,
    // while the steps themselves are freed on the release thread.
    if (!FRedo.empty()) DropInBackground(std::exchange(FRedo, {}));
    if (FGroupDepth == 0) KeepHistoryWithinLimit();
    if (OnFramesChanged) OnFramesChanged(change);
}

// Replacing 50 frames at 100 with 80 makes the document 30 frames longer and reports Splice(100,
// 50, 80). An empty `samples` is accepted whatever its channel count, and so erases.
void TAudioDocument::Replace(std::int64_t start, std::int64_t count, const TSampleSequence& samples) {
    if (!samples.Empty() && samples.Channels() != Channels())
        throw EAudioError("The samples have " + std::to_string(samples.Channels()) +
                          " channels; the document has " + std::to_string(Channels()) + ".");
    start = std::clamp<std::int64_t>(start, 0, Length());
    count = std::clamp<std::int64_t>(count, 0, Length() - start);
    // A change of nothing adds no step and leaves the redo list as it was.
    if (count == 0 && samples.Empty()) return;
    TState before = FGroupDepth > 0 ? TState{} : Capture();
    // Keeps the old blocks alive until LeaveUnusedToHistory has compared them with the new ones,
    // and lets the last reference to them end on the release thread.
    TSampleSequence previous = FSamples;
    FSamples = FSamples.Replace(start, count, samples);
    Commit(std::move(before), TFrameChange::Splice(start, count, samples.Frames()));
    LeaveUnusedToHistory(previous);
    // Inside a group no step holds the samples between its changes.
    DropInBackground({}, std::move(previous));
}

void TAudioDocument::WaitForMoves() {
    FSpiller->Wait();
    background_release::Wait();
}

void TAudioDocument::DropInBackground(std::vector<TStep> steps, TSampleSequence samples) {
    // Members are destroyed in the reverse of their order here, so Hold must stay first to end
    // last.
    struct TDropped {
        std::shared_ptr<void> Hold; // ends after the samples went, giving back their disk space at once
        std::vector<TStep> Steps;
        TSampleSequence Samples;
    };
    background_release::ReleaseValue(
        TDropped{FStore->HoldFreedSpace(), std::move(steps), std::move(samples)});
}

// A block handed over twice before it moves may be listed twice. The insert into FSentToDisk lets
// only the first of them through to the spiller.
void TAudioDocument::LeaveToHistory(std::vector<std::shared_ptr<const TSampleBlock>> blocks) {
    for (const auto& block : blocks)
        if (!FSentToDisk.count(block)) FHistoryInMemory.push_back(block);
    KeepHistoryMemoryWithinBudget();
}

// Call it after FSamples has changed and while `previous` still lives. It rebuilds the list in its
// old order without blocks that are gone, in use again or repeated, then appends those newly out
// of use, so the oldest stay in front.
void TAudioDocument::LeaveUnusedToHistory(const TSampleSequence& previous) {
    std::unordered_set<const TSampleBlock*> used;
    for (const TBlockSlice& slice : FSamples.Slices())
        used.insert(slice.Block.get());
    // Blocks an undo or redo gave back to the document are its own again; those no step holds are gone.
    std::unordered_set<const TSampleBlock*> listed;
    std::deque<std::weak_ptr<const TSampleBlock>> kept;
    for (auto& entry : FHistoryInMemory) {
        const std::shared_ptr<const TSampleBlock> block = entry.lock();
        if (block && !used.count(block.get()) && listed.insert(block.get()).second)
            kept.push_back(std::move(entry));
    }
    FHistoryInMemory = std::move(kept);
    for (const TBlockSlice& slice : previous.Slices())
        if (!used.count(slice.Block.get()) && !FSentToDisk.count(slice.Block) &&
            listed.insert(slice.Block.get()).second)
            FHistoryInMemory.push_back(slice.Block);
    KeepHistoryMemoryWithinBudget();
    FSpiller->FlushAfterMoves(); // the edit is done: what its moves wrote is flushed once they end
}

// Passes the size of the document's own samples too: 10 million stereo frames are 10,000,000 * 2 *
// 4 = 80,000,000 bytes.
std::int64_t TAudioDocument::HistoryMemoryAllowed(std::int64_t held) const {
    return FStore->HistoryMemoryAllowed(held, FSamples.Frames() * Channels() * std::int64_t(sizeof(float)));
}

// A negative budget means that nothing moves to the disk, so there is nothing to watch. Blocks
// already handed to the spiller do not count, even while still in memory.
bool TAudioDocument::HistoryInMemory() const {
    if (FStore->HistoryMemoryBudget() < 0) return false;
    for (const std::weak_ptr<const TSampleBlock>& entry : FHistoryInMemory)
        if (const std::shared_ptr<const TSampleBlock> block = entry.lock())
            if (block->InMemory() && !FSentToDisk.count(block)) return true;
    return false;
}

std::int64_t TAudioDocument::KeepHistoryMemoryWithinBudget() {
    if (FStore->HistoryMemoryBudget() < 0) {
        FHistoryInMemory.clear(); // nothing of it ever moves
        return 0;
    }
    // Blocks the disk refused are tried again first (the temporary folder may have room by now).
    const auto refused = FSpiller->TakeRefused();
    // Walking backwards while pushing to the front keeps the order: refused A, B ahead of a
    // waiting C gives A, B, C. Each must leave FSentToDisk first, or the loop below would pass
    // over it as already sent.
    for (auto entry = refused.rbegin(); entry != refused.rend(); ++entry)
        if (const std::shared_ptr<const TSampleBlock> block = entry->lock()) {
            FSentToDisk.erase(block);
            FHistoryInMemory.push_front(block);
        }
    // What the process holds once the blocks on their way have gone.
    const std::int64_t held = TSampleBuffer::InUseBytes() - FSpiller->PendingBytes();
    // With 900 MB in use, 200 MB of it on its way out, and 600 MB allowed, `held` is 700 and
    // `over` is 100. Blocks are then taken from the front until their sizes cover those 100 MB.
    std::int64_t over = held - HistoryMemoryAllowed(held);
    const std::int64_t wasOver = over;
    std::vector<std::shared_ptr<const TSampleBlock>> moving;
    while (over > 0 && !FHistoryInMemory.empty()) {
        std::shared_ptr<const TSampleBlock> block = FHistoryInMemory.front().lock();
        FHistoryInMemory.pop_front();
        // Blocks that are gone or already sent leave the list without lowering `over`, as sending
        // them would free nothing more.
        if (!block || !FSentToDisk.insert(block).second) continue;
        over -= block->Bytes();
        moving.push_back(std::move(block));
    }
    FSpiller->Move(std::move(moving));
    // The first pruning comes when the set passes 128 entries. If 100 survive, the next comes past
    // 200, so the cost of the full scan is spread over many inserts.
    if (FSentToDisk.size() > 2 * std::max<std::size_t>(FSentToDiskPruned, 64)) {
        std::erase_if(FSentToDisk, [](const auto& block) { return block.expired(); });
        FSentToDiskPruned = FSentToDisk.size();
    }
    // The excess from before this call's moves, so that GiveWayToMemory learns of a shortage even
    // when the blocks just sent make up for it.
    return wasOver;
}

void TAudioDocument::Convert(int sampleRate, int channels, const TProgressFunc& progress) {
    if (sampleRate <= 0 || sampleRate > 768000)
        throw EAudioError("Invalid sample rate: " + std::to_string(sampleRate) + ".");
    if (channels != 1 && channels != 2) throw EAudioError("A document has one or two channels.");
    if (sampleRate == FSampleRate && channels == Channels()) return;
    // The conversion runs before any member changes, so an exception from it leaves the document
    // and its history as they were.
    TSampleSequence converted =
        ConvertSequence(FSamples, FSampleRate, sampleRate, channels, FStore, progress);
    TState before = FGroupDepth > 0 ? TState{} : Capture();
    TSampleSequence previous = std::exchange(FSamples, std::move(converted));
    int oldRate = FSampleRate;
    FSampleRate = sampleRate;
    // A change of channels alone moves no frame, but Commit still needs a change to record, hence
    // the empty splice. From 44100 to 48000 Hz, Scale(48000, 44100) takes the one-second mark from
    // frame 44100 to frame 48000.
    Commit(std::move(before),
           sampleRate == oldRate ? TFrameChange::Splice(0, 0, 0) : TFrameChange::Scale(sampleRate, oldRate));
    LeaveUnusedToHistory(previous);
    DropInBackground({}, std::move(previous));
}

// Only the outermost call captures the state; nested ones just raise the depth.
void TAudioDocument::BeginGroup() {
    if (FGroupDepth++ == 0) FGroup = TStep{Capture(), {}, {}, FState, FState};
}

void TAudioDocument::EndGroup() {
    // An EndGroup without an open group does nothing. That also covers callers whose group
    // StepBack has closed for them.
    if (FGroupDepth == 0) return;
    if (--FGroupDepth > 0) return;
    // A group in which nothing changed leaves no step behind.
    if (!FGroup.Changes.empty()) {
        FGroup.After = Capture();
        FGroup.AfterState = FState;
        FUndo.push_back(std::move(FGroup));
    }
    // Lets go of the captured samples of a group that recorded nothing, and clears what the move
    // left otherwise.
    FGroup = TStep{};
    KeepHistoryWithinLimit();
}

// Undoing a group of changes c1, c2 replays the inverse of c2 and then that of c1, since each
// change is stated in the frames its predecessor left.
void TAudioDocument::Restore(const TState& state, const std::vector<TFrameChange>& changes, bool backwards) {
    FSamples = state.Samples;
    FSampleRate = state.SampleRate;
    // Markers made after the step, and the listener's positions, follow the changes undone or redone;
    // markers the step knew get their exact place back.
    std::vector<TFrameChange> replay;
    if (backwards)
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            replay.push_back(it->Inverse());
    else
        replay = changes;
    for (const TFrameChange& change : replay)
        FMarkers.Apply(change);
    // Goes over the markers that exist now, so a marker removed since the step was made is not
    // brought back here.
    for (TAudioMarker& m : FMarkers.MutableItems()) {
        auto known = std::find_if(state.Markers.begin(), state.Markers.end(),
                                  [&](const TMarkerPlace& p) { return p.Id == m.Id; });
        if (known != state.Markers.end()) {
            m.Position = known->Position;
            m.Length = known->Length;
        }
    }
    if (OnFramesChanged)
        for (const TFrameChange& change : replay)
            OnFramesChanged(change);
}

bool TAudioDocument::Undo() {
    return StepBack(true);
}

bool TAudioDocument::TakeBack() {
    return StepBack(false);
}

bool TAudioDocument::StepBack(bool KeepForRedo) {
    if (FGroupDepth > 0) { // an open group ends before it can be undone
        // Closes all nested levels at once, so that EndGroup files the whole group as the step
        // undone next.
        FGroupDepth = 1;
        EndGroup();
    }
    if (FUndo.empty()) return false;
    TStep step = std::move(FUndo.back());
    FUndo.pop_back();
    // Holds the blocks being left until they are sorted into the history or released, as in
    // Replace.
    TSampleSequence previous = FSamples;
    Restore(step.Before, step.Changes, true);
    FState = step.BeforeState;
    // A step taken back is forgotten: the samples only it held go with it, nothing moves to the disk.
    if (!KeepForRedo) {
        std::vector<TStep> gone;
        gone.push_back(std::move(step));
        DropInBackground(std::move(gone), std::move(previous));
        return true;
    }
    FRedo.push_back(std::move(step));
    KeepHistoryWithinLimit();
    LeaveUnusedToHistory(previous);
    DropInBackground({}, std::move(previous));
    return true;
}

bool TAudioDocument::Redo() {
    if (FRedo.empty()) return false;
    TStep step = std::move(FRedo.back());
    FRedo.pop_back();
    TSampleSequence previous = FSamples;
    Restore(step.After, step.Changes, false);
    FState = step.AfterState;
    FUndo.push_back(std::move(step));
    KeepHistoryWithinLimit();
    LeaveUnusedToHistory(previous);
    DropInBackground({}, std::move(previous));
    return true;
}

namespace document_detail {

using TBlockSet = std::unordered_set<const TSampleBlock*>;

// The set holds plain pointers, so it is valid only while something else keeps the blocks alive.
TBlockSet BlocksOf(const TSampleSequence& samples) {
    TBlockSet blocks;
    for (const TBlockSlice& slice : samples.Slices())
        blocks.insert(slice.Block.get());
    return blocks;
}

// The blocks a step holds that the document's own samples do not use, each once.
std::vector<const TSampleBlock*> OwnBlocks(const TSampleSequence& before, const TSampleSequence& after,
                                           const TBlockSet& current) {
    TBlockSet seen;
    std::vector<const TSampleBlock*> blocks;
    for (const TSampleSequence* samples : {&before, &after})
        for (const TBlockSlice& slice : samples->Slices())
            if (!current.count(slice.Block.get()) && seen.insert(slice.Block.get()).second)
                blocks.push_back(slice.Block.get());
    return blocks;
}

} // namespace document_detail

// OwnBlocksOf names a block once per step, so each count is a number of steps. The bytes are added
// when a count leaves 0, so a block shared by several steps weighs once.
TAudioDocument::THistoryHolders TAudioDocument::CountHistoryHolders() const {
    THistoryHolders holders{document_detail::BlocksOf(FSamples), {}, 0};
    for (const std::vector<TStep>* steps : {&FUndo, &FRedo})
        for (const TStep& step : *steps)
            for (const TSampleBlock* block : OwnBlocksOf(step, holders))
                if (holders.Steps[block]++ == 0) holders.Bytes += block->Bytes();
    return holders;
}

std::vector<const TSampleBlock*> TAudioDocument::OwnBlocksOf(const TStep& step,
                                                             const THistoryHolders& holders) const {
    return document_detail::OwnBlocks(step.Before.Samples, step.After.Samples, holders.Current);
}

std::int64_t TAudioDocument::HistoryBytes() const {
    return CountHistoryHolders().Bytes;
}

void TAudioDocument::SetHistoryLimit(std::int64_t bytes) {
    // A negative limit becomes 0, which means no limit.
    FHistoryLimit = std::max<std::int64_t>(0, bytes);
    KeepHistoryWithinLimit();
}

void TAudioDocument::ReleaseHistoryLimit() {
    // A release without a matching hold is ignored, so the count cannot go below zero.
    if (FHistoryHolds > 0 && --FHistoryHolds == 0) KeepHistoryWithinLimit();
}

void TAudioDocument::KeepHistoryWithinLimit() {
    if (FHistoryHolds > 0 || (FUndo.empty() && FRedo.empty())) return;
    // While the disk refuses the history's samples (the temporary folder is full) they stay in memory,
    // where they would pile up edit after edit until the machine ran out of it: past the memory the
    // history may take, its oldest steps go instead, as far as that gives memory back.
    const bool refusing = FStore->HistoryMemoryBudget() >= 0 && FSpiller->Refusing();
    if (FHistoryLimit <= 0 && !refusing) return;
    // Dropping a step frees exactly the blocks no other step holds.
    THistoryHolders holders = CountHistoryHolders();
    std::int64_t memoryOver = 0, historyInMemory = 0;
    if (refusing) {
        for (const auto& [block, steps] : holders.Steps)
            if (block->InMemory()) historyInMemory += block->Bytes();
        const std::int64_t held = TSampleBuffer::InUseBytes();
        memoryOver = held - HistoryMemoryAllowed(held);
    }
    // The second condition ends once no history block is left in memory, because dropping more
    // steps would then give no memory back.
    auto overLimit = [&] {
        return (FHistoryLimit > 0 && holders.Bytes > FHistoryLimit) ||
               (memoryOver > 0 && historyInMemory > 0);
    };
    // Keeps the dropped steps whole until the loop ends, so that the plain pointers in `holders`
    // still point to live blocks.
    std::vector<TStep> dropped;
    while (overLimit() && !(FUndo.empty() && FRedo.empty())) {
        // The oldest undo step, or once there is none, the redo step farthest from the document.
        std::vector<TStep>& steps = FUndo.empty() ? FRedo : FUndo;
        // Say the limit is 100 MB, step 1 holds A (60 MB) and step 2 holds A and B (60 MB each),
        // 120 in all. Dropping step 1 only takes A's count from 2 to 1 and frees nothing, so step
        // 2 goes as well.
        for (const TSampleBlock* block : OwnBlocksOf(steps.front(), holders))
            if (--holders.Steps[block] == 0) {
                holders.Bytes -= block->Bytes();
                if (refusing && block->InMemory()) {
                    memoryOver -= block->Bytes();
                    historyInMemory -= block->Bytes();
                }
            }
        dropped.push_back(std::move(steps.front()));
        steps.erase(steps.begin());
    }
    const int steps = int(dropped.size());
    if (steps > 0) DropInBackground(std::move(dropped));
    // Called last, when the lists are already cut down, so a listener that asks for the step
    // counts gets the new ones.
    if (steps > 0 && OnHistoryDropped) OnHistoryDropped(steps);
}
