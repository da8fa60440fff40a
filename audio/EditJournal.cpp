#include "audio/EditJournal.h"

#include "audio/AudioError.h"
#include "audio/BlockFile.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"
#include "audio/KeptOrigins.h"
#include "platform/rtl/FileUtils.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <unordered_set>
#include <vector>
#include <xxhash.h>

namespace edit_journal_detail {

// Blocks written at once: the disk takes several writes side by side far faster than one after the
// other (see BlockSpiller.cpp).
constexpr int kWriters = 4;
// How long the document rests after an edit before the writer begins: a program that makes edits one
// right after another (a run of keys, a script) makes the next within it, where a user takes far longer.
constexpr auto kRestAfterEdit = std::chrono::milliseconds(150);
// A list being written is given up for a newer request only this early: edits that come faster than the
// disk takes them still end in a list on the disk.
constexpr auto kOvertakenWithin = std::chrono::seconds(1);
// How often the file a list names is looked at for changes other programs made where the system gives no
// notice of them: as often as recordings put their header on the disk.
constexpr auto kOriginLookedAtEvery = std::chrono::seconds(1);
// The copy of the origin's blocks gives way to an edit under way for as long as this, a block at a time:
// the edit's own list comes first, and the copy goes on after it.
constexpr auto kCopyGivesWayToEditsFor = std::chrono::hours(1);
// How often the disk's room is looked at while a copy of the origin's blocks that failed waits for it:
// the system gives no notice of room made, and a look costs nothing the disk does.
constexpr auto kRoomLookedAtEvery = std::chrono::seconds(5);

// Test hook: OLVA_TEST_EDITS_WRITER_STOP=<n> stops the writer part-way through the n-th list of its
// document that writes new samples (half its blocks written, the list not), saying so on the standard
// error, until the process ends: what a process killed in the middle of that write leaves. Nothing else
// reads it.
int StopAtList() {
    const char* value = std::getenv("OLVA_TEST_EDITS_WRITER_STOP");
    return value ? std::atoi(value) : 0;
}

// What a document's samples take as blocks.
std::int64_t SampleBytes(const TSampleSequence& Samples) {
    return Samples.Frames() * Samples.Channels() * std::int64_t(sizeof(float));
}

std::runtime_error Failure(const std::string& What) {
    return std::runtime_error(What + ": " + std::strerror(errno));
}

} // namespace edit_journal_detail

TEditJournal::TEditJournal(std::string Folder) : FParent(std::move(Folder)) {}

TEditJournal::~TEditJournal() {
    // First: a call about the origin under way ends, and none comes after.
    FOriginWatch.reset();
    StopWriting();
    if (FWriter.joinable()) FWriter.join();
    FOriginChanges.reset(); // its calls take the lock
    // The blocks the last request holds go while the file holds back the space that goes: it is given
    // back in the runs it joins into as the hold ends, not a call a block (milliseconds each on a file
    // system that trims what it frees).
    const std::shared_ptr<void> hold = [&] {
        std::lock_guard files(FFilesMutex);
        return TBlockFile::HoldFreedSpace(FFile);
    }();
    FRequest = TRequest{};
    const bool left = [&] {
        std::lock_guard lock(FMutex);
        return FLeft;
    }();
    std::lock_guard files(FFilesMutex);
    // Left for the next start, the file never gives back what its list names, whatever goes later; gone,
    // it gives back all it held.
    if (FFile && !left) FFile->HoldReleases(false);
    if (!FFolder.empty() && !left) RemoveKeptEditsFolder(FFolder);
    if (FLock >= 0) close(FLock);
}

void TEditJournal::StopWriting() {
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FChanged.notify_all();
    {
        std::lock_guard lock(FWaited->Mutex); // a writer giving way wakes to stop
    }
    FWaited->Changed.notify_all();
}

void TEditJournal::SetOrigin(const std::string& Path, const TSampleSequence& Samples) {
    FOriginWatch.reset();
    FOrigin = TFileFingerprint::Take(Path);
    FOriginUnchanged = FOrigin.has_value();
    FOriginGone = false;
    std::error_code error;
    FOriginKeptHere =
        FOrigin && std::filesystem::equivalent(std::filesystem::path(Path).parent_path(), FParent, error);
    if (FOrigin)
        FOriginWatch = WatchKeptOrigin(FOrigin->Device, FOrigin->Inode, [this] { BeforeOriginReplaced(); });
    FOriginBlocks.clear();
    std::int64_t at = 0;
    for (const TBlockSlice& slice : Samples.Slices()) {
        TOriginBlock& origin = FOriginBlocks[slice.Block.get()];
        origin.Block = slice.Block;
        const TOriginSpan span{at - slice.Offset, slice.Offset, slice.Offset + slice.Frames, slice.Gain};
        // The pieces of a block an edit split, still in their order, run on in one span.
        TOriginSpan* last = origin.Spans.empty() ? nullptr : &origin.Spans.back();
        if (last && last->Start == span.Start && last->To == span.From && last->Gain == span.Gain)
            last->To = span.To;
        else
            origin.Spans.push_back(span);
        at += slice.Frames;
    }
}

std::shared_ptr<void> TEditJournal::SavingWhole() {
    ++FSavingWhole;
    return std::shared_ptr<void>(nullptr, [this](void*) { --FSavingWhole; });
}

std::shared_ptr<void> TEditJournal::CountWhileHeld(int TWaitedWork::*Count) {
    // The writers giving way wake only where their wait may end: as the last of a kind of work ends, or
    // as someone begins to wait for the writer itself. Woken at every block the history moves (twice a
    // block, each of the writer's threads), they took the processors from the edit they gave way to.
    const bool ends = Count == &TWaitedWork::Awaited;
    {
        std::lock_guard lock(FWaited->Mutex);
        ++(*FWaited.*Count);
    }
    if (ends) FWaited->Changed.notify_all();
    return std::shared_ptr<void>(nullptr, [waited = FWaited, Count](void*) {
        bool last = false;
        {
            std::lock_guard lock(waited->Mutex);
            last = --(*waited.*Count) == 0;
            if (last && Count == &TWaitedWork::Edits) waited->EditEnded = std::chrono::steady_clock::now();
        }
        if (last) waited->Changed.notify_all();
    });
}

std::shared_ptr<void> TEditJournal::GiveWay() {
    return CountWhileHeld(&TWaitedWork::Writes);
}

std::shared_ptr<void> TEditJournal::GiveWayFlushingFirst() {
    {
        std::lock_guard lock(FWaited->Mutex);
        FWaited->FlushWanted = true;
    }
    // A writer already giving way to other writes flushes now.
    FWaited->Changed.notify_all();
    // Nothing is left wanted once the save is done, where no writer had to give way to it.
    return std::shared_ptr<void>(nullptr, [waited = FWaited, way = GiveWay()](void*) {
        std::lock_guard lock(waited->Mutex);
        waited->FlushWanted = false;
    });
}

std::shared_ptr<void> TEditJournal::EditUnderWay() {
    return CountWhileHeld(&TWaitedWork::Edits);
}

void TEditJournal::GiveWayToEditsFor(std::chrono::steady_clock::duration Time) {
    FEditGiveWay = Time;
}

int TEditJournal::WritersGivingWay() const {
    std::lock_guard lock(FWaited->Mutex);
    return FWaited->WritersGivingWay;
}

std::chrono::steady_clock::duration
TEditJournal::GiveWayToWaitedWork(std::chrono::steady_clock::time_point Began) {
    using clock = std::chrono::steady_clock;
    const auto from = clock::now();
    const auto editsUntil = Began + FEditGiveWay;
    TWaitedWork& waited = *FWaited;
    std::unique_lock lock(waited.Mutex);
    // One who waits for the writer itself (a file about to be replaced, a wait for the disk) may be the
    // edit or the save: the writer gives way to them no more.
    // Edits: while one is under way and a moment after it, up to the request's time to give way to them.
    const auto editsOverAt = [&] {
        return waited.Edits > 0
                   ? editsUntil
                   : std::min(editsUntil, waited.EditEnded + edit_journal_detail::kRestAfterEdit);
    };
    auto free = [&] {
        return waited.Awaited > 0 || (waited.Writes == 0 && clock::now() >= editsOverAt()) || Stopping();
    };
    if (free()) return {};
    ++waited.WritersGivingWay;
    while (!free())
        if (waited.Writes > 0 && waited.FlushWanted) {
            waited.FlushWanted = false;
            lock.unlock();
            FlushBlocks();
            lock.lock();
        } else if (waited.Writes > 0)
            waited.Changed.wait(lock);
        else
            waited.Changed.wait_until(lock, editsOverAt());
    --waited.WritersGivingWay;
    return clock::now() - from;
}

void TEditJournal::BeforeOriginReplaced() {
    FOriginGone = true;
    // The document saved whole is what the new file holds, and its list goes once the save is done.
    if (FSavingWhole > 0) return;
    const std::shared_ptr<void> awaited = CountWhileHeld(&TWaitedWork::Awaited);
    std::unique_lock lock(FMutex);
    // Only a list asked for can name the file: one taken away (the document saved, or its changes undone)
    // names nothing, and one left for the next start stays as it was left.
    // Nor does the list of a document let go, which goes with it.
    if (FLeft || FStop || FRequest.Kind != TRequest::TKind::Keep) return;
    const std::uint64_t asked = ++FAsked;
    FChanged.notify_all();
    FChanged.wait(lock, [&] { return FTried >= asked || !FWriter.joinable() || FStop; });
    if (FDone >= asked || FStop) return;
    throw EAudioError("The unsaved changes to the sound read from \"" + FOrigin->Path +
                      "\" could not be kept without that file" + (FProblem.empty() ? "." : ": " + FProblem));
}

void TEditJournal::Keep(const TSampleSequence& Samples, int SampleRate, std::string Note) {
    {
        std::lock_guard lock(FMutex);
        if (FLeft) return; // the program ends: what was left stays as it is
        FRequest = TRequest{TRequest::TKind::Keep, Samples, SampleRate, std::move(Note)};
        ++FAsked;
        if (!FWriter.joinable()) FWriter = std::thread([this] { Run(); });
    }
    FChanged.notify_all();
}

void TEditJournal::Forget() {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(FMutex);
        // Nothing was ever written, or what was is left for the next start: nothing to take back.
        if (!FWriter.joinable() || FLeft) return;
        FRequest = TRequest{};
        id = ++FAsked;
    }
    DropList(id);
    FChanged.notify_all();
}

void TEditJournal::Saved(const TSampleSequence& Samples) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(FMutex);
        if (FLeft) return;
        FRequest = TRequest{TRequest::TKind::Hold, Samples, 0, {}};
        id = ++FAsked;
        if (!FWriter.joinable()) FWriter = std::thread([this] { Run(); });
    }
    DropList(id);
    FChanged.notify_all();
}

void TEditJournal::DropList(std::uint64_t Request) {
    // A program killed right after the save, or the undo that made the document clean, offers nothing.
    const std::string folder = Folder();
    std::lock_guard lock(FListMutex);
    FListDroppedAt = std::max(FListDroppedAt, Request);
    if (!folder.empty()) unlink((folder + KeptEditsListName).c_str());
}

void TEditJournal::FlushBlocks() {
    std::shared_ptr<TBlockFile> file;
    {
        std::lock_guard lock(FFilesMutex);
        file = FFile;
    }
    // A failure shows where it matters: at the flush before the next list (WriteList).
    if (file) file->Sync();
}

bool TEditJournal::Settle() {
    const std::shared_ptr<void> awaited = CountWhileHeld(&TWaitedWork::Awaited);
    std::unique_lock lock(FMutex);
    if (FAsked == 0) return true;
    // What failed is tried once more: the disk may have room by now.
    if (FTried >= FAsked && FDone < FAsked) {
        ++FAsked;
        FChanged.notify_all();
    }
    const std::uint64_t asked = FAsked;
    FChanged.wait(lock, [&] { return FTried >= asked || !FWriter.joinable() || FStop; });
    return FDone >= asked;
}

std::string TEditJournal::Problem() const {
    std::lock_guard lock(FMutex);
    return FProblem;
}

std::string TEditJournal::CopyProblem() const {
    std::lock_guard lock(FMutex);
    return FCopyProblem;
}

void TEditJournal::ReportChange(std::unique_lock<std::mutex>& Lock) {
    const std::string problem = FProblem;
    Lock.unlock();
    {
        std::lock_guard report(FReportMutex);
        if (FReport) FReport(problem);
    }
    Lock.lock();
}

void TEditJournal::Leave() {
    {
        std::lock_guard lock(FMutex);
        FLeft = true;
    }
    std::lock_guard lock(FFilesMutex);
    if (FFile) FFile->HoldReleases(true);
}

void TEditJournal::ReportProblemsTo(std::function<void(const std::string& Problem)> Report) {
    std::lock_guard lock(FReportMutex);
    FReport = std::move(Report);
}

void TEditJournal::StopReporting() {
    std::lock_guard lock(FReportMutex);
    FReport = nullptr;
}

std::string TEditJournal::Folder() const {
    std::lock_guard lock(FFilesMutex);
    return FFolder;
}

bool TEditJournal::Overtaken(std::uint64_t Request) {
    std::lock_guard lock(FMutex);
    return FStop || FAsked != Request;
}

bool TEditJournal::Stopping() {
    std::lock_guard lock(FMutex);
    return FStop;
}

void TEditJournal::WaitForRequest(std::unique_lock<std::mutex>& Lock) {
    using namespace edit_journal_detail;
    const auto asked = [&] { return FStop || FAsked > FTried; };
    // Once the change was seen the list is written without the file (a write that failed is tried again
    // by the next request, or by Settle).
    while (FListNamesOrigin && FOriginUnchanged) {
        if (asked()) return;
        if (!FOriginChanges) {
            // Made outside the lock, which its calls take; the file is looked at once as it begins, for a
            // change that came before.
            Lock.unlock();
            auto watch = std::make_unique<TFileChangeWatch>(FOrigin->Path, [this] {
                {
                    std::lock_guard lock(FMutex);
                    FOriginNoticed = true;
                }
                FChanged.notify_all();
            });
            Lock.lock();
            FOriginChanges = std::move(watch);
            FOriginNoticed = true;
        }
        const bool copies = !FOriginKeptHere && !FLeft && FRequest.Kind == TRequest::TKind::Keep;
        if (copies && CopyOriginBlocksNow(Lock)) {
            // The same document's list again, naming the blocks now.
            if (!asked() && !FLeft && FRequest.Kind == TRequest::TKind::Keep) {
                ++FAsked;
                return;
            }
        }
        if (asked()) return;
        if (!copies || !FOriginCopy.Wanted()) {
            const bool watching = FOriginChanges->Watching();
            const auto woken = [&] { return asked() || (watching && FOriginNoticed); };
            // Nothing wakes the writer while nothing changes, where the system says when the file may have,
            // but for a look at the disk's room now and then while a copy that failed waits for it.
            if (watching && !(copies && FOriginCopy.WaitsForRoom()))
                FChanged.wait(Lock, woken);
            else
                FChanged.wait_for(Lock, watching ? kRoomLookedAtEvery : kOriginLookedAtEvery, woken);
            if (asked()) return;
        }
        FOriginNoticed = false;
        Lock.unlock();
        const bool changed = !FOrigin->Unchanged(); // the system's figures only: no byte is read
        Lock.lock();
        // The document as it is now is written again whole: a process ended from here on loses nothing.
        if (changed && !FLeft && FRequest.Kind == TRequest::TKind::Keep) {
            FOriginGone = true;
            ++FAsked;
            return;
        }
    }
    FChanged.wait(Lock, asked);
}

void TEditJournal::Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
        WaitForRequest(lock);
        if (FStop) return;
        const std::uint64_t id = FAsked;
        const TRequest request = FRequest; // holds the blocks it names until its list is written
        const std::string before = FProblem;
        lock.unlock();
        std::string problem;
        bool written = true;
        try {
            if (request.Kind != TRequest::TKind::Keep) RemoveList();
            if (request.Kind != TRequest::TKind::Forget) written = WriteList(request, id);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        lock.lock();
        if (!written && problem.empty()) continue; // a newer request overtook it
        FTried = std::max(FTried, id);
        if (problem.empty()) FDone = std::max(FDone, id);
        FProblem = problem;
        // A list on the disk that names the file no more (the copy done, the file changed, the list gone)
        // needs it no more.
        const bool copyDone = !FListNamesOrigin && !FCopyProblem.empty();
        if (copyDone) FCopyProblem.clear();
        FChanged.notify_all();
        if (problem != before || copyDone) ReportChange(lock);
    }
}

std::shared_ptr<TBlockFile> TEditJournal::Files() {
    using namespace edit_journal_detail;
    std::lock_guard lock(FFilesMutex);
    if (FFile) return FFile;
    if (FFolder.empty()) {
        std::string pattern = AddKeptEditsFolderName(FParent);
        if (mkdtemp(pattern.data()) == nullptr) throw Failure("Cannot make a folder in \"" + FParent + "\"");
        FFolder = pattern + "/";
        // Held for as long as the program runs: the next start takes only what no live copy holds.
        FLock = open((FFolder + KeptEditsLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (FLock < 0 || flock(FLock, LOCK_EX | LOCK_NB) != 0)
            throw Failure("Cannot lock \"" + FFolder + "\"");
    }
    FFile = TBlockFile::Named(FFolder + KeptEditsSamplesName);
    return FFile;
}

TEditJournal::TPlaced TEditJournal::Place(const std::shared_ptr<const TSampleBlock>& Block) {
    const TSampleBlock* key = Block.get();
    {
        std::unique_lock lock(FPlacedMutex);
        for (;;) {
            auto entry = FPlaced.find(key);
            // An entry of a block that went, whose place in memory another took.
            if (entry != FPlaced.end() && entry->second.Block.expired()) {
                DropPlaced(entry);
                entry = FPlaced.end();
            }
            if (entry == FPlaced.end()) break;
            if (entry->second.Offset >= 0) return entry->second;
            FPlacedChanged.wait(lock); // another thread is writing it
        }
        FPlaced[key] = TPlaced{Block, -1, Block->Bytes(), 0, false};
    }
    TPlaced placed{Block, -1, Block->Bytes(), 0, false};
    try {
        const std::shared_ptr<TBlockFile> file = Files();
        // Written there as it was stored (SamplesFile): named where it is, and given back by its samples.
        if (Block->WrittenIn(*file, placed.Offset, placed.Hash)) {
            placed.Taken = true;
            std::lock_guard lock(FPlacedMutex);
            FPlaced[key] = placed;
            FPlacedChanged.notify_all();
            return placed;
        }
        // Planar, as blocks keep their samples, in a buffer of whole pages that goes to the disk past the
        // file cache.
        const int channels = Block->Channels();
        const std::int64_t frames = Block->Frames();
        TSampleBuffer planar(std::size_t(channels * frames));
        for (int c = 0; c < channels; ++c)
            Block->Read(c, 0, frames, planar.Data() + c * frames);
        placed.Hash = XXH3_64bits(planar.Data(), std::size_t(placed.Bytes));
        try {
            placed.Offset = file->Put(planar.Data(), placed.Bytes, std::int64_t(planar.WholePages()));
        } catch (const EAudioError& e) {
            // Said as what it is: the folder of the kept edits, not a temporary one.
            const std::string why = e.Message().substr(e.Message().find(": ") + 2);
            throw EAudioError("Cannot write to \"" + FParent + "\": " + why);
        }
        placed.Taken = Block->KeepDiskCopy(file, placed.Offset);
    } catch (...) {
        std::lock_guard lock(FPlacedMutex);
        FPlaced.erase(key);
        FPlacedChanged.notify_all();
        throw;
    }
    std::lock_guard lock(FPlacedMutex);
    FPlaced[key] = placed;
    FPlacedChanged.notify_all();
    return placed;
}

std::shared_ptr<TBlockFile> TEditJournal::SamplesFile() {
    {
        std::lock_guard lock(FMutex);
        if (FStop || FLeft) return nullptr;
    }
    try {
        return Files();
    } catch (const std::exception&) {
        return nullptr; // the store writes to its own file
    }
}

bool TEditJournal::WriteBlock(const std::shared_ptr<const TSampleBlock>& Block) {
    const std::shared_ptr<void> waited = GiveWay();
    try {
        Place(Block);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TEditJournal::DropPlaced(std::unordered_map<const TSampleBlock*, TPlaced>::iterator Entry) {
    // Samples that took the extent over gave it back as they went.
    if (!Entry->second.Taken && Entry->second.Offset >= 0)
        FFile->Release(Entry->second.Offset, Entry->second.Bytes);
    FPlaced.erase(Entry);
}

void TEditJournal::DropGoneBlocks() {
    for (auto entry = FPlaced.begin(); entry != FPlaced.end();) {
        auto next = std::next(entry);
        if (entry->second.Block.expired() && entry->second.Offset >= 0) DropPlaced(entry);
        entry = next;
    }
    std::erase_if(FOriginBlocks, [](const auto& entry) { return entry.second.Block.expired(); });
    FOriginCopy.DropGone();
}

bool TEditJournal::WriteList(const TRequest& Request, std::uint64_t Id) {
    using namespace edit_journal_detail;
    const auto began = std::chrono::steady_clock::now();
    const bool listed = Request.Kind == TRequest::TKind::Keep;
    std::shared_ptr<TBlockFile> file;
    std::uint64_t released = 0;
    if (listed) {
        file = Files();
        // From here on, extents released may still be named by the list on the disk: they keep their
        // place until the list this writes replaces it. Those released before belong to blocks this list
        // does not name (it holds every block it names).
        if (!FListOnDisk) file->HoldReleases(true);
        released = file->ReleaseMark();
    }
    {
        std::lock_guard lock(FPlacedMutex);
        DropGoneBlocks();
    }
    // A file about to be replaced is named no more: the list written now must outlive it.
    if (FOriginUnchanged && (FOriginGone || !FOrigin->Unchanged())) FOriginUnchanged = false;

    TKeptEditsList list;
    list.SampleRate = Request.SampleRate;
    list.Channels = Request.Samples.Channels();
    list.Note = Request.Note;
    std::vector<std::shared_ptr<const TSampleBlock>> blocks;
    bool writesNew = false; // some of the blocks are not in the samples file yet
    // The stretches of the file, as it holds them, and the slices of the list they go with.
    std::vector<TBlockSlice> stretches;
    std::vector<std::size_t> stretchSlices;
    {
        std::unordered_set<const TSampleBlock*> named;
        std::lock_guard placed(FPlacedMutex);
        for (const TBlockSlice& slice : Request.Samples.Slices()) {
            TKeptSlice kept;
            kept.From = slice.Offset;
            kept.Frames = slice.Frames;
            kept.Gain = slice.Gain;
            // A block copied from the file is named as the block it is: the list needs the file less.
            const bool copied = Copied(slice);
            if (const TOriginSpan* span = copied ? nullptr : OriginSpan(slice)) {
                kept.FromOrigin = true;
                kept.From = span->Start + slice.Offset;
                // The file holds the block's samples, or them at the very level the stretch has.
                kept.Gain = span->Gain == 1.0f ? slice.Gain : 1.0f;
                stretches.push_back(TBlockSlice{slice.Block, slice.Offset, slice.Frames, span->Gain});
                stretchSlices.push_back(list.Slices.size());
                list.Origin = FOrigin;
            } else if (named.insert(slice.Block.get()).second) {
                blocks.push_back(slice.Block);
                writesNew = writesNew || !copied;
            }
            list.Slices.push_back(kept);
        }
    }
    // Only a list names them (a Hold writes none).
    if (listed && !stretches.empty()) {
        GiveWayToWaitedWork(began);
        const std::vector<std::uint64_t> hashes = FOriginCopy.StretchHashes(stretches);
        for (std::size_t i = 0; i < hashes.size(); ++i)
            list.Slices[stretchSlices[i]].SamplesHash = hashes[i];
    }
    if (!listed && blocks.empty()) return true;
    if (!file) file = Files();

    const bool stopPartWay = listed && writesNew && StopAtList() == ++FListsBegun;
    if (!PlaceAll(blocks, Id, began, stopPartWay)) return false;
    if (!listed) return true;

    {
        std::lock_guard lock(FPlacedMutex);
        for (TKeptSlice& kept : list.Slices) {
            if (kept.FromOrigin) continue;
            const TBlockSlice& slice = Request.Samples.Slices()[std::size_t(&kept - list.Slices.data())];
            const TPlaced& placed = FPlaced.at(slice.Block.get());
            kept.Offset = placed.Offset;
            kept.BlockFrames = slice.Block->Frames();
            kept.BlockHash = placed.Hash;
        }
    }
    // The blocks reach the disk before the list that names them.
    if (!file->Sync()) throw Failure("Cannot write the kept edits to the disk");
    {
        std::lock_guard lock(FListMutex);
        if (FListDroppedAt > Id) return false; // taken away meanwhile: the document was saved
        if (!WriteFileAtomically(FFolder + KeptEditsListName, KeptEditsListText(list)))
            throw Failure("Cannot write the list of the kept edits");
    }
    FListOnDisk = true;
    FListNamesOrigin = list.Origin.has_value();
    FOriginCopy.ListWritten();
    file->ReleaseHeldUpTo(released);
    return true;
}

const TEditJournal::TOriginSpan* TEditJournal::OriginSpan(const TBlockSlice& Slice) const {
    if (!FOriginUnchanged) return nullptr;
    const auto origin = FOriginBlocks.find(Slice.Block.get());
    // An entry of a block that went, whose place in memory another took, is no entry of this one.
    if (origin == FOriginBlocks.end() || origin->second.Block.expired()) return nullptr;
    for (const TOriginSpan& span : origin->second.Spans)
        if (span.From <= Slice.Offset && Slice.Offset + Slice.Frames <= span.To &&
            (span.Gain == 1.0f || span.Gain == Slice.Gain))
            return &span;
    return nullptr;
}

bool TEditJournal::Copied(const TBlockSlice& Slice) const {
    const auto placed = FPlaced.find(Slice.Block.get());
    // A live entry at the block's address is the block's own: the slice holds it.
    return placed != FPlaced.end() && placed->second.Offset >= 0 && !placed->second.Block.expired();
}

std::vector<std::shared_ptr<const TSampleBlock>>
TEditJournal::OriginBlocksToCopy(const TSampleSequence& Samples) {
    std::vector<std::shared_ptr<const TSampleBlock>> blocks;
    std::unordered_set<const TSampleBlock*> named;
    std::lock_guard lock(FPlacedMutex);
    for (const TBlockSlice& slice : Samples.Slices())
        if (!Copied(slice) && OriginSpan(slice) && named.insert(slice.Block.get()).second)
            blocks.push_back(slice.Block);
    return blocks;
}

bool TEditJournal::CopyOriginBlocksNow(std::unique_lock<std::mutex>& Lock) {
    using namespace edit_journal_detail;
    const TSampleSequence samples = FRequest.Samples;
    if (FOriginCopy.WaitsForRoom()) {
        Lock.unlock();
        std::int64_t needed = TKeptOriginCopy::RoomKeptForEdits(SampleBytes(samples));
        for (const std::shared_ptr<const TSampleBlock>& block : OriginBlocksToCopy(samples))
            needed += TBlockFile::Pages(block->Bytes());
        FOriginCopy.RoomLookedAt(DiskFree(FParent), needed);
        Lock.lock();
    }
    if (!FOriginCopy.Wanted()) return false;
    Lock.unlock();
    bool copied = false;
    std::string problem;
    try {
        copied = CopyOriginBlocks(samples);
    } catch (const std::exception& e) {
        // The list on the disk keeps naming the file (what the copy wrote was given back), and the copy
        // waits for room.
        problem = e.what();
        FOriginCopy.Failed(DiskFree(FParent));
    }
    Lock.lock();
    if (!problem.empty() && problem != FCopyProblem) {
        FCopyProblem = problem;
        ReportChange(Lock);
    }
    return copied;
}

bool TEditJournal::CopyOriginBlocks(const TSampleSequence& Samples) {
    using namespace edit_journal_detail;
    const std::vector<std::shared_ptr<const TSampleBlock>> blocks = OriginBlocksToCopy(Samples);
    auto lookedAt = std::chrono::steady_clock::now();
    const TKeptOriginCopy::TDisk disk{FParent, [this] { return DiskFree(FParent); },
                                      TKeptOriginCopy::RoomKeptForEdits(SampleBytes(Samples))};
    return TKeptOriginCopy::CopyBlocks(
        blocks, disk, [this](const std::shared_ptr<const TSampleBlock>& Block) { Place(Block); },
        [&] {
            // An edit's list, a save and the history's moves go first.
            GiveWayToWaitedWork(std::chrono::steady_clock::now() + kCopyGivesWayToEditsFor);
            {
                std::lock_guard lock(FMutex);
                if (FStop || FLeft || FAsked > FTried) return true;
            }
            // Another program's change to the file is seen as often as while the writer waits.
            const auto now = std::chrono::steady_clock::now();
            if (now - lookedAt < kOriginLookedAtEvery) return false;
            lookedAt = now;
            return !FOrigin->Unchanged();
        },
        [this](const TKeptOriginCopy::TBlocks& Placed) { GiveBackCopies(Placed); });
}

void TEditJournal::GiveBackCopies(const std::vector<std::shared_ptr<const TSampleBlock>>& Blocks) {
    std::shared_ptr<TBlockFile> file;
    {
        std::lock_guard files(FFilesMutex);
        file = FFile;
    }
    if (!file) return;
    std::lock_guard lock(FPlacedMutex);
    for (const std::shared_ptr<const TSampleBlock>& block : Blocks) {
        const auto entry = FPlaced.find(block.get());
        if (entry == FPlaced.end() || entry->second.Offset < 0 || entry->second.Block.lock() != block)
            continue;
        TPlaced& placed = entry->second;
        // Samples that read from their copy now keep it.
        if (placed.Taken && !block->GiveBackDiskCopy(*file, placed.Offset)) continue;
        file->ReleaseUnnamed(placed.Offset, placed.Bytes);
        FPlaced.erase(entry);
    }
}

bool TEditJournal::PlaceAll(const std::vector<std::shared_ptr<const TSampleBlock>>& Blocks, std::uint64_t Id,
                            std::chrono::steady_clock::time_point Began, bool StopPartWay) {
    using namespace edit_journal_detail;
    // The blocks on several threads, each taking the next; a newer request stops them early.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> overtaken{false};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&] {
        // Time spent giving way to work someone waits for does not count as time spent on this request.
        std::chrono::steady_clock::duration waited{};
        for (;;) {
            waited += GiveWayToWaitedWork(Began);
            const std::size_t i = next++;
            if (i >= Blocks.size() || overtaken) return;
            if (StopPartWay && i >= Blocks.size() / 2) return;
            // The journal goes: what is not written yet is needed no more (a list left for the next start
            // was written whole first, see Leave).
            const auto writing = std::chrono::steady_clock::now() - Began - waited;
            if (Stopping() || (Overtaken(Id) && writing < kOvertakenWithin)) {
                overtaken = true;
                return;
            }
            try {
                Place(Blocks[i]);
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
                overtaken = true; // the others stop too
                return;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < kWriters && std::size_t(i) < Blocks.size(); ++i)
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer writers only write more slowly
        }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure) std::rethrow_exception(failure);
    if (StopPartWay) {
        std::fprintf(stderr,
                     "The writer of the kept edits stopped part-way (OLVA_TEST_EDITS_WRITER_STOP).\n");
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [&] { return FStop; });
        return false;
    }
    return !overtaken;
}

void TEditJournal::RemoveList() {
    std::shared_ptr<TBlockFile> file;
    std::string folder;
    {
        std::lock_guard lock(FFilesMutex);
        file = FFile;
        folder = FFolder;
    }
    if (folder.empty()) return;
    if (unlink((folder + KeptEditsListName).c_str()) != 0 && errno != ENOENT)
        throw edit_journal_detail::Failure("Cannot remove the list of the kept edits");
    SyncKeptEditsFolder(folder);
    FListOnDisk = false;
    FListNamesOrigin = false;
    // No list names any extent now.
    if (file) file->HoldReleases(false);
    std::lock_guard lock(FPlacedMutex);
    if (file) DropGoneBlocks();
}
