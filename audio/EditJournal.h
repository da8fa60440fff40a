// A document's edits kept on the disk as they are made, so that an end the program cannot catch (kill -9,
// the kernel's out-of-memory kill, a crash, a power cut) loses nothing of an edit that had completed: the
// next start finds them and offers the document as it was (KeptEdits.h).
//
// In a folder of its own (".edits-XXXXXX" in the folder given, made at the first write and locked while
// the program lives) it keeps the document's sound: each block of it written once to the samples file and
// shared by every version that holds it, the stretches of the file the document was read from named
// instead while that file is unchanged, and the list that makes the document from them (KeptEditsList.h),
// written after the blocks it names have reached the disk, as a whole file that replaces the last one. So
// the disk takes only what an edit made new, and a process ended at any moment leaves the last list whole
// with every block it names. Another program may change that file too, which this program is not told
// of: while a list names it, the writer looks at it as the system says it may have changed
// (FileChangeWatch.h; every second where the system cannot say) and, once it changed, writes the list
// again with the blocks it named of the file. The writing runs on a thread of its own: each edit asks for
// its document and returns at once, a newer request overtakes one still being written (the blocks written
// for it stay), and the disk's flushes are shared by the requests that came meanwhile.
//
// Soon after a list names that file, while no request waits, the writer copies the blocks it names of it
// to the samples file at a low priority, giving way to edits and saves, and writes the list again naming
// them instead (KeptOriginCopy.h): from then on the kept edits need the file no more.
//
// The blocks the undo history moves out of memory go to the same file (WriteBlock): a block written once
// for the list needs no second write when it leaves memory, and reads come from there.
#pragma once

#include "audio/FileChangeWatch.h"
#include "audio/FileFingerprint.h"
#include "audio/KeptOriginCopy.h"
#include "audio/SampleSequence.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class TBlockFile;

class TEditJournal {
public:
    // Keeps its files in a folder of its own made in `Folder` (which must exist) when it first writes.
    explicit TEditJournal(std::string Folder);
    // Removes its folder, unless Leave was called.
    ~TEditJournal();
    TEditJournal(const TEditJournal&) = delete;
    TEditJournal& operator=(const TEditJournal&) = delete;

    // The file `Path` holds the document `Samples` exactly, sample for sample as they read (it was read
    // from it, or saved to it losslessly): while that file stays as it is, the stretches of blocks it
    // holds are named by their place in the file's sound rather than written. Before the first request.
    // Anything in this program that writes over that file or replaces it has the list stop naming it
    // first (KeptOrigins.h).
    void SetOrigin(const std::string& Path, const TSampleSequence& Samples);
    // While the returned handle lives the document is being saved whole: should the save replace the
    // file it was read from, the file then holds the document and the list goes right after (Forget,
    // Saved), so the file's samples are not copied first. The handle goes before the journal.
    std::shared_ptr<void> SavingWhole();
    // While the returned handle lives, someone waits for a write of the document's to the same disk (a
    // save): the writer's own work gives way to it, unless someone waits for the writer itself (Settle,
    // BeforeOriginReplaced, which the save's own replacing of a file may call).
    std::shared_ptr<void> GiveWay();
    // As GiveWay, and the first of the writer's threads to give way flushes the blocks it has written so
    // far: written past the system's cache they wait in the disk's own, and the save's last flush would
    // wait for them all; flushed while the save reads and writes its samples, they are out of its way.
    std::shared_ptr<void> GiveWayFlushingFirst();
    // While the returned handle lives, the document is being changed and the user waits for that: the
    // writer gives way to it for up to a second of each request (GiveWayToEditsFor), and begins only once
    // the document has rested a moment after it, so that edits made one right after another are written
    // once, as the last leaves the document, and take neither disk nor processors from each other. A longer
    // edit shares them after that: the version before it must reach the disk soon all the same. The handles
    // may outlive the journal.
    std::shared_ptr<void> EditUnderWay();
    // How long a request gives way to an edit under way; a second unless set (before the first request).
    void GiveWayToEditsFor(std::chrono::steady_clock::duration Time);
    // The writer's threads waiting now as GiveWay and EditUnderWay ask.
    int WritersGivingWay() const;

    // The document's sound as it is now, with a note the next start gets back (its format, tags ...): on
    // the disk soon. Returns at once.
    void Keep(const TSampleSequence& Samples, int SampleRate, std::string Note);
    // Nothing is to be kept any more (the document was saved, or its changes undone): the list is gone
    // when this returns, so the next start offers nothing; the blocks stay for the undo history.
    void Forget();
    // The document `Samples` was saved to a file that does not hold its samples exactly: as Forget, and
    // its blocks stay in the samples file, those only the file it was read from held written there (a
    // save may have replaced that file), so that the next edit writes only what it makes new.
    void Saved(const TSampleSequence& Samples);
    // Writes `Block` to the samples file unless it is there already (a block the undo history moves out of
    // memory, which then reads it from there). False when it could not be written. An edit may be waiting
    // for that memory: the writer's own work gives way to it meanwhile (see GiveWay).
    bool WriteBlock(const std::shared_ptr<const TSampleBlock>& Block);

    // The samples file, for a store that writes every block to the disk as it is stored
    // (TBlockStore::WriteNewSamplesTo): the blocks it writes there are not written again. Null once the
    // writer stopped or left its files, or where the file cannot be made.
    std::shared_ptr<TBlockFile> SamplesFile();

    // Waits until what was asked last is on the disk, trying once more what failed: false when it could
    // not be put there (Problem says why).
    bool Settle();
    // Makes the blocks written so far reach the disk itself (see TBlockSpiller::SetAfterMoves).
    void FlushBlocks();
    // What the last request that failed met (a full disk ...); empty while keeping works.
    std::string Problem() const;
    // What the copy of the opened file's blocks met as it failed last (a full disk, an I/O error) while the
    // list on the disk still names that file (OriginFile), which the kept edits then need where it is;
    // empty while the copy has not failed, and again once it is done or the list names the file no more.
    // A copy that failed is tried again as a list is written or as the disk gains room, looked at every
    // few seconds while it waits (and never while nothing does): TKeptOriginCopy::RoomLookedAt.
    std::string CopyProblem() const;
    // The file the document was read from (SetOrigin); empty when none.
    std::string OriginFile() const { return FOrigin ? FOrigin->Path : std::string(); }
    // `Report` is called on the writer's thread as keeping fails (with the reason) and as it works again
    // (empty), and as the copy of the opened file's blocks fails or is done (CopyProblem; with Problem()
    // as it is). Set before the first request.
    void ReportProblemsTo(std::function<void(const std::string& Problem)> Report);
    // No report is made from now on, and one being made has ended when this returns: its owner calls it
    // before it goes, since the writer may still be busy long after (it goes on another thread).
    void StopReporting();
    // Its document is let go: nothing more is written (what a request left unwritten is needed no more),
    // and what waits for the writer returns. The files go with the object, unless Leave was called.
    void StopWriting();
    // The files stay as they are when the object goes, for the next start (after Settle): the program
    // ends, and later requests change nothing.
    void Leave();
    // The folder of the files; empty until the first write.
    std::string Folder() const;

private:
    struct TRequest {
        enum class TKind { Forget, Keep, Hold } Kind = TKind::Forget; // Hold: the blocks, no list
        TSampleSequence Samples{1};
        int SampleRate = 0;
        std::string Note;
    };
    // Where a block is in the samples file.
    struct TPlaced {
        std::weak_ptr<const TSampleBlock> Block;
        std::int64_t Offset = -1; // -1 while it is being written
        std::int64_t Bytes = 0;
        std::uint64_t Hash = 0;
        bool Taken = false; // the block's samples give the extent back as they go (KeepDiskCopy)
    };
    // Frames of a block the origin file holds: those from `From` to `To`, at `Start` + the frame, as the
    // block's samples times `Gain`.
    struct TOriginSpan {
        std::int64_t Start = 0; // the frame of the file's sound where the block's first frame would be
        std::int64_t From = 0, To = 0;
        float Gain = 1.0f;
    };
    struct TOriginBlock {
        std::weak_ptr<const TSampleBlock> Block;
        std::vector<TOriginSpan> Spans;
    };

    void Run();
    // Waits, the lock held, until a request comes or the writer stops; meanwhile, while the list on the
    // disk names the origin file, asks for that list again once another program changed the file (looked
    // at as the system says it may have, FOriginChanges).
    void WaitForRequest(std::unique_lock<std::mutex>& Lock);
    // The origin file is about to be written over or replaced: a list asked for is written again with
    // every block it needs in the samples file, and is on the disk when this returns. Raises EAudioError
    // when it cannot be.
    void BeforeOriginReplaced();
    // Writes the list of `Request` after the blocks it needs (only those, for a Hold); false when a
    // newer request overtook it.
    bool WriteList(const TRequest& Request, std::uint64_t Id);
    // The span of the origin file that holds `Slice` as it reads; nothing when none does (or the file
    // changed).
    const TOriginSpan* OriginSpan(const TBlockSlice& Slice) const;
    // Whether the block of `Slice` is in the samples file. Under FPlacedMutex.
    bool Copied(const TBlockSlice& Slice) const;
    // The blocks the list of `Samples` would name of the origin file that are not in the samples file yet.
    std::vector<std::shared_ptr<const TSampleBlock>> OriginBlocksToCopy(const TSampleSequence& Samples);
    // Copies them (see TKeptOriginCopy), until a request comes, the writer stops or the file changes: true
    // once they all are in the samples file.
    bool CopyOriginBlocks(const TSampleSequence& Samples);
    // Frees the extents of `Blocks` a copy that stopped short wrote: no list names them yet.
    void GiveBackCopies(const std::vector<std::shared_ptr<const TSampleBlock>>& Blocks);
    // Copies the origin's blocks for the request asked for now, or waits for room to after a copy failed,
    // the lock held; says a failure (and the copy then done) to the owner. True once they all were copied.
    bool CopyOriginBlocksNow(std::unique_lock<std::mutex>& Lock);
    // Reports Problem() to the owner, the lock held (let go meanwhile).
    void ReportChange(std::unique_lock<std::mutex>& Lock);
    // Writes `Blocks` on several threads; false when request `Id` was overtaken first (after less than
    // a second since `Began`).
    bool PlaceAll(const std::vector<std::shared_ptr<const TSampleBlock>>& Blocks, std::uint64_t Id,
                  std::chrono::steady_clock::time_point Began, bool StopPartWay);
    // The list goes from the disk now, and no list of a request before `Request` is written after it.
    void DropList(std::uint64_t Request);
    void RemoveList();
    // The folder and the samples file, made when first needed; raises EAudioError.
    std::shared_ptr<TBlockFile> Files();
    // Where `Block` is in the samples file, written there first if need be (once, whoever asks).
    TPlaced Place(const std::shared_ptr<const TSampleBlock>& Block);
    // Drops what the samples file keeps for blocks that are gone. Under FPlacedMutex.
    void DropGoneBlocks();
    void DropPlaced(std::unordered_map<const TSampleBlock*, TPlaced>::iterator Entry);
    bool Overtaken(std::uint64_t Request);
    bool Stopping();
    // Waits while writes someone waits for are under way (GiveWay), and while an edit is (EditUnderWay)
    // up to FEditGiveWay after `Began` unless someone waits for the writer itself: the disk and the
    // processors are shared, and the writer's blocks can wait. Returns how long it waited.
    std::chrono::steady_clock::duration GiveWayToWaitedWork(std::chrono::steady_clock::time_point Began);

    const std::string FParent;
    mutable std::mutex FFilesMutex;
    std::string FFolder;
    int FLock = -1;
    std::shared_ptr<TBlockFile> FFile;
    bool FListOnDisk = false;      // only the writer's thread changes it
    bool FListNamesOrigin = false; // the list on the disk names the origin file; the writer's thread's
    int FListsBegun = 0;           // those that write new samples, by the writer's thread

    std::mutex FPlacedMutex;
    std::condition_variable FPlacedChanged;
    std::unordered_map<const TSampleBlock*, TPlaced> FPlaced;

    std::optional<TFileFingerprint> FOrigin;
    bool FOriginUnchanged = false;
    std::unordered_map<const TSampleBlock*, TOriginBlock> FOriginBlocks;
    std::shared_ptr<void> FOriginWatch; // while the origin is named
    // The system's notice of changes to the origin, made by the writer's thread as its list first names
    // the file; its calls set FOriginNoticed under FMutex.
    std::unique_ptr<TFileChangeWatch> FOriginChanges;
    bool FOriginNoticed = false;
    std::atomic<bool> FOriginGone{false}; // it is being replaced: named no more
    std::atomic<int> FSavingWhole{0};
    // The origin is a kept file of this program's own in the folder given, which only this program
    // removes, as the edits kept from it go: it is not copied.
    bool FOriginKeptHere = false;
    TKeptOriginCopy FOriginCopy; // the writer's thread's

    // Held while the list is put in place or taken away: a list being written when it is taken away
    // stays away.
    std::mutex FListMutex;
    std::uint64_t FListDroppedAt = 0; // the request that took it away last

    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    TRequest FRequest;
    std::uint64_t FAsked = 0, FTried = 0, FDone = 0;
    std::string FProblem;
    std::string FCopyProblem;
    bool FStop = false;
    bool FLeft = false;

    // Work someone waits for, under way: writes (GiveWay, WriteBlock) and edits (EditUnderWay). Shared
    // with the handles, which may outlive the journal.
    struct TWaitedWork {
        std::mutex Mutex;
        std::condition_variable Changed;
        int Writes = 0;
        int Edits = 0;
        std::chrono::steady_clock::time_point EditEnded{}; // as the last edit under way ended
        int Awaited = 0; // waits for the writer itself (Settle, BeforeOriginReplaced)
        int WritersGivingWay = 0;
        bool FlushWanted = false; // GiveWayFlushingFirst
    };
    const std::shared_ptr<TWaitedWork> FWaited = std::make_shared<TWaitedWork>();
    // One more of `Count` while the returned handle lives (it may outlive the journal).
    std::shared_ptr<void> CountWhileHeld(int TWaitedWork::*Count);
    std::chrono::steady_clock::duration FEditGiveWay = std::chrono::seconds(1);

    std::mutex FReportMutex; // held while a report is made
    std::function<void(const std::string& Problem)> FReport;
    std::thread FWriter; // started with the first request
};
