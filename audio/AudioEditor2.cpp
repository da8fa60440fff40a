#include "audio/AudioEditor2.h"

#include "audio/AudioClipboard.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"
#include "audio/AudioResampler.h"
#include "audio/AudioText.h"
#include "audio/AudioTime.h"
#include "audio/AudioWriter.h"
#include "audio/BackgroundRelease.h"
#include "audio/EditJournal.h"
#include "audio/EffectLeadIn.h"
#include "audio/EffectStream.h"
#include "audio/SampleBuffer.h"
#include "audio/SelectionJoin.h"
#include "audio/devices/EditorPlayback.h"
#include "audio/effects/AudioEffect.h"
#include "audio/effects/EffectMath.h"
#include "audio/effects/ParallelFor.h"
#include "platform/vcl/Timer.h"

#include <algorithm>
#include <cmath>
#include <sys/statvfs.h>
#include <unistd.h>
#include <unordered_set>

namespace editor_detail {

constexpr std::int64_t kChunk = 65536;

void Report(const TProgressFunc& progress, std::int64_t done, std::int64_t total, int& last) {
    if (!progress || total <= 0) return;
    int percent = int(std::min<std::int64_t>(100, done * 100 / total));
    if (percent != last) progress(last = percent);
}

} // namespace editor_detail

TAudioEditor2::TAudioEditor2(TComponent* AOwner) : TCustomControl(AOwner) {
    // Documents up to a quarter of the memory the program may use stay in memory; larger ones go to the
    // file store.
    FMemoryLimit = TSampleBuffer::QuarterOfMemory();
    SetTag(11); // the document is clean
    FChannel.OnChange = [this] { InvalidateView(); };
    CreateView();
}

TAudioEditor2::~TAudioEditor2() {
    FMemoryWatch.reset();
    DestroyView();     // the surface reads the editor while it goes
    FPlayback.reset(); // playback stops before what it reads goes
    // Nothing is said to the owner, which may be going too.
    LetGo(std::move(FDocument), TakeEdits(false), false);
}

void TAudioEditor2::LetGo(std::unique_ptr<TAudioDocument> document, std::shared_ptr<TEditJournal> edits,
                          bool giveBackMemory) {
    if (!document) return;
    document->OnFramesChanged = nullptr;
    document->OnHistoryDropped = nullptr;
    // The hold ends once the document went, giving back the disk space of its history in a few pieces.
    std::shared_ptr<void> hold = document->Store()->HoldFreedSpace();
    background_release::Release(std::shared_ptr<TAudioDocument>(std::move(document)),
                                [hold = std::move(hold), edits = std::move(edits), giveBackMemory]() mutable {
                                    // The kept edits go with their document (unless left for the next
                                    // start), their files with them, and with them the version their
                                    // writer was last asked to keep: its samples are let go of before
                                    // what is kept for reuse goes back, or they would stay kept. Their
                                    // disk space stays until the hold ends.
                                    edits.reset();
                                    // Memory kept for the next edit's samples is not kept for a
                                    // document that is gone; it goes before the disk space, since
                                    // giving that back can take the file system seconds.
                                    if (giveBackMemory) TSampleBuffer::GiveBackKept();
                                    hold.reset();
                                });
}

std::shared_ptr<TEditJournal> TAudioEditor2::TakeEdits(bool sayItToTheOwner) {
    // Its writer may still be busy when the editor has let it go, or has gone itself: it says nothing to
    // the editor from here on (a report under way ends first, while the editor is whole).
    // Nor does it write any more: the document it keeps is let go (its edits left for the next start are
    // on the disk whole already), and the disk is the next document's.
    if (!FEdits) return nullptr;
    FEdits->StopReporting();
    FEdits->StopWriting();
    std::shared_ptr<TEditJournal> taken = std::move(FEdits);
    // What was said about its problems holds no more: the owner looks again (at the next writer, or at
    // none), and finds the editor without this one.
    ++FKeptEditsRound;
    if (sayItToTheOwner && OnKeptEditsProblem) OnKeptEditsProblem(std::string());
    return taken;
}

void TAudioEditor2::StartKeepingEdits() {
    FEdits = std::make_shared<TEditJournal>(FEditsFolder);
    FEdits->ReportProblemsTo([this](const std::string& problem) {
        if (OnKeptEditsProblem) OnKeptEditsProblem(problem);
    });
    // The history's blocks that leave memory are written where the kept edits are: a block written there
    // once is not written again.
    FDocument->SetBeforeMove(
        [edits = std::weak_ptr<TEditJournal>(FEdits)](const std::shared_ptr<const TSampleBlock>& block) {
            if (const std::shared_ptr<TEditJournal> journal = edits.lock()) journal->WriteBlock(block);
        });
    FDocument->SetAfterMoves([edits = std::weak_ptr<TEditJournal>(FEdits)] {
        if (const std::shared_ptr<TEditJournal> journal = edits.lock()) journal->FlushBlocks();
    });
    // A document kept on the disk writes its new blocks there once, for itself and for the kept edits.
    FDocument->Store()->WriteNewSamplesTo(
        [edits = std::weak_ptr<TEditJournal>(FEdits)]() -> std::shared_ptr<TBlockFile> {
            const std::shared_ptr<TEditJournal> journal = edits.lock();
            return journal ? journal->SamplesFile() : nullptr;
        });
}

void TAudioEditor2::KeepEditsAfterSave(const std::string& path, bool fileHoldsSamples) {
    FSavedJustNow = true;
    FEditsKept = false;
    if (!FEdits) return;
    if (!fileHoldsSamples) {
        FEdits->Saved(FDocument->Samples());
        return;
    }
    // The saved file holds the document now: its folder in the state folder goes (on the release thread,
    // once its writer stopped; its list at once), and edits from here on are kept by a new writer in a
    // new one. The history's blocks that were moved there are still read from its file, which the system
    // keeps until they go.
    FEdits->Forget();
    background_release::Release(TakeEdits());
    StartKeepingEdits();
    FEdits->SetOrigin(path, FDocument->Samples());
}

bool TAudioEditor2::WatchesMemory() const {
    return FMemoryWatch && FMemoryWatch->Enabled();
}

void TAudioEditor2::WatchHistoryMemory() {
    const bool needed = FDocument && FOperationDepth == 0 && FDocument->HistoryInMemory();
    if (!needed) {
        if (FMemoryWatch) FMemoryWatch->SetEnabled(false);
        return;
    }
    if (!FMemoryWatch) {
        FMemoryWatch = std::make_unique<TTimer>(nullptr);
        FMemoryWatch->SetInterval(1000);
        FMemoryWatch->OnTimer = TNotifyEvent(this, &TAudioEditor2::MemoryWatchTick);
    }
    FMemoryWatch->SetEnabled(true);
}

void TAudioEditor2::MemoryWatchTick(TObject*) {
    // An operation that lets messages through (its progress) moves the history as it goes itself.
    if (FOperationDepth > 0 || !FDocument) return;
    FDocument->GiveWayToMemory();
    WatchHistoryMemory();
}

void TAudioEditor2::KeepEditsCurrent() {
    // In the middle of an operation the document may be changed part way: what is kept is what it was
    // when the last one ended, until this one ends.
    if (!FEdits || !FDocument || FOperationDepth > 0) return;
    bool unsaved = HasUnsavedChanges ? HasUnsavedChanges() : FDocument->State() != FSavedState;
    // The operation that saved the document whole ends before its caller says it is saved.
    if (std::exchange(FSavedJustNow, false) && FDocument->State() == FSavedState) unsaved = false;
    if (!unsaved) {
        if (FEditsKept) FEdits->Forget();
        FEditsKept = false;
        return;
    }
    std::string note = KeptEditsNote ? KeptEditsNote() : std::string();
    if (FEditsKept && FKeptState == FDocument->State() && FKeptNote == note) return;
    FEdits->Keep(FDocument->Samples(), FDocument->SampleRate(), note);
    FEditsKept = true;
    FKeptState = FDocument->State();
    FKeptNote = std::move(note);
}

bool TAudioEditor2::LeaveEditsForNextStart() {
    if (!FEdits || !FEditsKept || !FEdits->Settle()) return false;
    FEdits->Leave();
    return true;
}

void TAudioEditor2::StopKeepingEdits() {
    if (FEdits) FEdits->StopWriting();
}

std::string TAudioEditor2::KeptEditsProblem() const {
    return FEdits ? FEdits->Problem() : std::string();
}

std::string TAudioEditor2::KeptEditsCopyProblem() const {
    return FEdits ? FEdits->CopyProblem() : std::string();
}

std::string TAudioEditor2::KeptEditsOriginFile() const {
    return FEdits ? FEdits->OriginFile() : std::string();
}

bool TAudioEditor2::SettleKeptEdits() {
    return !FEdits || FEdits->Settle();
}

std::string TAudioEditor2::KeptEditsFolder() const {
    return FEdits ? FEdits->Folder() : std::string();
}

std::string TAudioEditor2::SpillFolder() const {
    return FTempDirectory.empty() ? DefaultTempDirectory() : FTempDirectory;
}

std::int64_t TAudioEditor2::DocumentHistoryLimit() const {
    if (FHistoryLimit > 0) return FHistoryLimit;
    struct statvfs disk {};
    if (statvfs(SpillFolder().c_str(), &disk) != 0) return 0; // nothing known: no limit
    // A full disk gives the smallest limit (a byte: no old samples kept), not none.
    return std::max<std::int64_t>(1, std::int64_t(disk.f_bavail) * std::int64_t(disk.f_frsize) / 2);
}

void TAudioEditor2::SetHistoryLimit(std::int64_t bytes) {
    FHistoryLimit = std::max<std::int64_t>(0, bytes);
    if (FDocument) FDocument->SetHistoryLimit(DocumentHistoryLimit());
}

TAudioDocument& TAudioEditor2::Document() {
    if (!FDocument) throw EAudioError("No sound file is open.");
    return *FDocument;
}

const TAudioDocument& TAudioEditor2::Document() const {
    if (!FDocument) throw EAudioError("No sound file is open.");
    return *FDocument;
}

void TAudioEditor2::Operation(const std::function<void(const TProgressFunc&)>& work, bool changesDocument) {
    TProgressFunc progress = [this](int percent) {
        if (OnBlockOperation) OnBlockOperation(percent);
    };
    if (FOperationDepth == 0 && FDocument)
        FBeforeOperation =
            TSoundBeforeOperation{FDocument->Samples(), FDocument->SampleRate(), FDocument->State()};
    // The user waits for the operation: the kept edits' writer gives way to it for a while, until the
    // document it leaves is asked for.
    std::shared_ptr<void> editing = FOperationDepth == 0 && FEdits ? FEdits->EditUnderWay() : nullptr;
    // Nor are the history's moves flushed to the disk meanwhile.
    std::shared_ptr<void> moving =
        FOperationDepth == 0 && changesDocument && FDocument ? FDocument->EditUnderWay() : nullptr;
    ++FOperationDepth;
    // The sound held from before goes with the operation, on the release thread: the blocks the
    // operation replaced may have had no other holder left.
    auto ended = [this, &editing, &moving] {
        if (--FOperationDepth == 0 && FBeforeOperation) {
            std::function<void()> after;
            if (std::exchange(FGiveBackAfterOperation, false))
                after = [hold = std::exchange(FReplacedHold, nullptr)]() mutable {
                    TSampleBuffer::GiveBackKept(); // as LetGo does: the memory first, the disk space after
                    hold.reset();
                };
            background_release::ReleaseValue(std::move(*FBeforeOperation), std::move(after));
            FBeforeOperation.reset();
        }
        if (FOperationDepth == 0) {
            KeepEditsCurrent();
            WatchHistoryMemory();
        }
        editing.reset();
        moving.reset();
    };
    try {
        work(progress);
    } catch (...) {
        ended();
        ViewChanged();
        if (OnEndOperation) OnEndOperation();
        throw;
    }
    ended();
    ViewChanged();
    Redraw(); // the document, the selection or the view may have changed
    if (OnEndOperation) OnEndOperation();
}

void TAudioEditor2::Attach(std::unique_ptr<TAudioDocument> document) {
    Stop(); // a new document ends the play of the old one
    // The new one is whole already (an open replaces the document only once it has read all of it): the
    // memory the old one held, its history's and what was kept for its next edit, goes back to the system
    // as soon as it is gone, rather than waiting for the new one's edits until it closes. Within an
    // operation the sound held from before it still shares the old one's blocks: that is once it goes.
    std::unique_ptr<TAudioDocument> replaced = std::exchange(FDocument, std::move(document));
    const bool shared = replaced && FBeforeOperation;
    if (shared) {
        FGiveBackAfterOperation = true;
        FReplacedHold = replaced->Store()->HoldFreedSpace();
    }
    LetGo(std::move(replaced), TakeEdits(), !shared);
    FEditsKept = false;
    FSavedState = FDocument->State();
    if (!FEditsFolder.empty()) StartKeepingEdits();
    FDocument->OnFramesChanged = [this](const TFrameChange& change) { FollowChange(change); };
    FDocument->OnHistoryDropped = [this](int steps) {
        if (OnHistoryDropped) OnHistoryDropped(steps);
    };
    FDocument->SetHistoryLimit(DocumentHistoryLimit());
    FSelectionOn = false;
    FSelStart = FSelEnd = FCursor = 0;
    FViewStart = 0;
    FViewEnd = FDocument->Length();
    FCurrentMarker = 0;
    ++FContentSerial;
    FEditSelections.clear();
    FKnownState = FDocument->State();
}

void TAudioEditor2::FollowChange(const TFrameChange& change) {
    // An edit: the selection it was made on is noted by the state it started from (the first change of
    // a group notes the group's), for Undo and Redo to give back.
    if (!FMovingInHistory) {
        FEditSelections[FKnownState] = TEditSelection{FSelectionOn, FSelStart, FSelEnd, FCursor};
        FKnownState = FDocument->State();
    }
    ++FContentSerial;
    for (std::int64_t* p : {&FSelStart, &FSelEnd, &FCursor, &FViewStart, &FViewEnd})
        *p = change.Map(*p);
    ClampPositions();
}

void TAudioEditor2::ClampPositions() {
    std::int64_t length = FDocument ? FDocument->Length() : 0;
    for (std::int64_t* p : {&FSelStart, &FSelEnd, &FCursor, &FViewStart, &FViewEnd})
        *p = std::clamp<std::int64_t>(*p, 0, length);
    if (FCurrentMarker > (FDocument ? FDocument->Markers().Count() : 0)) FCurrentMarker = 0;
    ViewChanged();
}

std::int64_t TAudioEditor2::SelStart() const {
    return FSelectionOn ? std::min(FSelStart, FSelEnd) : FCursor;
}

std::int64_t TAudioEditor2::SelEnd() const {
    return FSelectionOn ? std::max(FSelStart, FSelEnd) : FCursor;
}

void TAudioEditor2::Select(std::int64_t start, std::int64_t end) {
    FSelectionOn = end > start;
    FSelStart = start;
    FSelEnd = end;
    FCursor = start;
    ClampPositions();
}

// ---------------------------------------------------------------------------------------------------
// Playback

TEditorPlayback& TAudioEditor2::Playback() {
    if (!FPlayback) {
        FPlayback = std::make_unique<TEditorPlayback>(*this);
        FPlayback->OnMeter = [this](int left, int right) {
            if (OnMeter) OnMeter(left, right);
        };
        FPlayback->OnLoudness = [this](double lufs) {
            if (OnLoudness) OnLoudness(lufs);
        };
        FPlayback->OnChangePlayPosition = [this] {
            InvalidateView(); // the play position moves
            if (OnChangePlayPosition) OnChangePlayPosition();
        };
        FPlayback->OnEndPlay = [this] {
            InvalidateView();
            if (OnEndPlay) OnEndPlay();
        };
    }
    return *FPlayback;
}

void TAudioEditor2::Play(int mode) {
    Playback().Play(mode);
    InvalidateView();
}

void TAudioEditor2::Stop() {
    if (FPlayback) FPlayback->Stop();
    InvalidateView();
}

void TAudioEditor2::Pause() {
    if (FPlayback) FPlayback->Pause();
    InvalidateView();
}

void TAudioEditor2::Resume() {
    if (FPlayback) FPlayback->Resume();
    InvalidateView();
}

// ---------------------------------------------------------------------------------------------------
// Documents

void TAudioEditor2::Open(const std::string& path, int) {
    Operation([&](const TProgressFunc& progress) {
        TLoadOptions options;
        options.TempDirectory = FTempDirectory;
        options.MemoryLimitBytes = FMemoryLimit;
        options.Machine = FMachineMemory;
        TLoadedAudio loaded = LoadAudioFile(path, options, progress);
        auto document =
            std::make_unique<TAudioDocument>(loaded.SampleRate, std::move(loaded.Samples), loaded.Store);
        // Only a completely decoded file replaces the document that was open.
        Attach(std::move(document));
        // Its samples, as long as it stays as it is, need no copy to be kept.
        if (FEdits) FEdits->SetOrigin(path, FDocument->Samples());
        FTags = loaded.Tags;
        FDescription = loaded.Description;
        FLengthNote = loaded.LengthNote;
    });
}

void TAudioEditor2::New(int sampleRate, int channels) {
    Operation([&](const TProgressFunc&) {
        if (channels != 1 && channels != 2)
            throw EAudioError("A sound has one or two channels, not " + std::to_string(channels) + ".");
        auto document = std::make_unique<TAudioDocument>(
            sampleRate, channels, MakeMemoryBlockStore(SpillFolder(), FMemoryLimit, FMachineMemory));
        Attach(std::move(document));
        FTags = TAudioTags();
        FLengthNote.clear();
        FDescription =
            "PCM, " + audio_text::Thousands(sampleRate) + " Hz, " + (channels == 1 ? "Mono" : "Stereo");
    });
}

void TAudioEditor2::Save(const std::string& path, int selectionOnly, int format) {
    const auto save = [&](const TProgressFunc& progress) {
        const TAudioDocument& doc = Document();
        std::int64_t start = 0, end = doc.Length();
        if (selectionOnly != 0) {
            start = SelStart();
            end = SelEnd();
            if (end <= start) throw EAudioError("Nothing is selected.");
        }
        TOutputFormat output = FFileFormat.Format();
        output.Code = format;
        // The whole document replacing the file it was read from is what the file holds then, and the
        // list naming that file goes right after: its samples are not copied first. A selection is only
        // part of the document, which stays unsaved: the list stops naming the file before it goes.
        std::shared_ptr<void> savingWhole = selectionOnly == 0 && FEdits ? FEdits->SavingWhole() : nullptr;
        // The user waits for the save; the kept edits' writer waits for it, up to the file's replacing
        // (which may need that writer, see BeforeOriginReplaced).
        std::shared_ptr<void> givingWay = FEdits ? FEdits->GiveWayFlushingFirst() : nullptr;
        TAudioWriter writer(path, output, doc.SampleRate(), doc.Channels(), FTags,
                            TAudioWriter::TPlace::Aside, end - start);
        // A block's length at a time, read from the blocks on all cores into block memory (a buffer
        // kept from earlier work where there is one: fresh memory costs more to fill than the copy).
        constexpr std::int64_t chunk = TSampleBlock::PreferredFrames;
        const int channels = doc.Channels();
        TSampleBuffer buffer(std::size_t(chunk * channels));
        int last = -1;
        for (std::int64_t pos = start; pos < end; pos += chunk) {
            std::int64_t n = std::min(chunk, end - pos);
            effects::ParallelFor(
                std::size_t(n), editor_detail::kChunk, [&](std::size_t from, std::size_t to) {
                    doc.Samples().ReadInterleaved(pos + std::int64_t(from), std::int64_t(to - from),
                                                  buffer.Data() + from * std::size_t(channels));
                });
            writer.Write(buffer.Data(), n);
            editor_detail::Report(progress, pos + n - start, end - start, last);
        }
        // Through the file's flush too, which would wait for the writer's blocks besides its own; the
        // file's replacing may wait for the writer (BeforeOriginReplaced), which then goes on.
        writer.Close();
        givingWay.reset();
        savingWhole.reset(); // before the journal may go (KeepEditsAfterSave)
        // The whole document saved is that file now: it is described as the file written (its format,
        // rate, bit rate), not as the one it was read from.
        if (selectionOnly == 0) {
            FSavedState = doc.State();
            FLengthNote.clear();
            KeepEditsAfterSave(path, writer.ReadsBackAsWritten());
            try {
                FDescription = TAudioDecoder(path).Description();
            } catch (const Exception&) {
            }
        }
    };
    // It leaves the document as it is: what the history moved may be flushed meanwhile.
    Operation(save, false);
}

void TAudioEditor2::Close() {
    Stop();
    LetGo(std::move(FDocument), TakeEdits(), true);
    WatchHistoryMemory();
    FEditsKept = false;
    FTags = TAudioTags();
    FDescription.clear();
    FLengthNote.clear();
    FSelectionOn = false;
    FSelStart = FSelEnd = FCursor = FViewStart = FViewEnd = 0;
    FCurrentMarker = 0;
    ++FContentSerial;
    ViewChanged();
}

// ---------------------------------------------------------------------------------------------------
// View

void TAudioEditor2::ZoomToRange(std::int64_t start, std::int64_t end) {
    const std::int64_t length = Document().Length();
    if (end < start) std::swap(start, end);
    FViewStart = std::clamp<std::int64_t>(start, 0, length);
    FViewEnd = std::clamp<std::int64_t>(end, 0, length);
    Redraw();
}

void TAudioEditor2::ZoomToSelection() {
    if (SelEnd() > SelStart()) ZoomToRange(SelStart(), SelEnd());
}

void TAudioEditor2::ZoomOut() {
    const std::int64_t length = Document().Length();
    std::int64_t span = std::max<std::int64_t>(1, FViewEnd - FViewStart) * 2;
    std::int64_t start = FViewStart - span / 4;
    start = std::clamp<std::int64_t>(start, 0, std::max<std::int64_t>(0, length - span));
    ZoomToRange(start, std::min(length, start + span));
}

void TAudioEditor2::ZoomFull() {
    ZoomToRange(0, Document().Length());
}

void TAudioEditor2::Redraw() {
    InvalidateView();
    if (OnRedraw) OnRedraw();
}

// ---------------------------------------------------------------------------------------------------
// Samples

std::vector<float> TAudioEditor2::GetSamples(std::int64_t count) {
    const TAudioDocument& doc = Document();
    if (count <= 0) return {};
    // Callers ask for whole analysis windows, which may run past the end; a count far beyond the
    // document is a mistake, not a request for that much silence.
    constexpr std::int64_t maxPadding = 1 << 20;
    if (count > doc.Length() + maxPadding)
        throw EAudioError("Cannot read " + std::to_string(count) + " samples from a sound of " +
                          std::to_string(doc.Length()) + ".");
    const bool playing = FPlayState == 1 || FPlayState == 5;
    std::vector<float> samples = doc.ReadInterleaved(playing ? FPlayPosition : SelStart(), count);
    samples.resize(std::size_t(count) * std::size_t(doc.Channels()), 0.0f); // silence past the end
    return samples;
}

void TAudioEditor2::PutSamples(const std::vector<float>& samples) {
    Operation([&](const TProgressFunc&) {
        TAudioDocument& doc = Document();
        if (samples.size() % std::size_t(doc.Channels()) != 0)
            throw EAudioError("The sample array does not hold whole frames.");
        std::int64_t at = FCursor;
        // A switched-off selection is reported as the cursor. A hidden end standing there stays with the
        // cursor, so switching the selection on shows what was reported before; ends elsewhere follow
        // their audio, as a shown selection's do.
        const bool startAtCursor = !FSelectionOn && FSelStart == at;
        const bool endAtCursor = !FSelectionOn && FSelEnd == at;
        doc.ReplaceInterleaved(at, 0, samples.data(), std::int64_t(samples.size()) / doc.Channels());
        FCursor = at; // the cursor stays where the samples went in
        if (startAtCursor) FSelStart = at;
        if (endAtCursor) FSelEnd = at;
    });
}

// ---------------------------------------------------------------------------------------------------
// Editing

namespace editor_detail {

// Marks the changes of an undo or redo as such for as long as it runs.
class THistoryMove {
public:
    explicit THistoryMove(bool& moving) : FMoving(moving) { FMoving = true; }
    ~THistoryMove() { FMoving = false; }
    THistoryMove(const THistoryMove&) = delete;
    THistoryMove& operator=(const THistoryMove&) = delete;

private:
    bool& FMoving;
};

} // namespace editor_detail

void TAudioEditor2::SelectAsAtEdit(std::uint64_t state) {
    const auto it = FEditSelections.find(state);
    if (it == FEditSelections.end()) return;
    FSelectionOn = it->second.SelectionOn;
    FSelStart = it->second.SelStart;
    FSelEnd = it->second.SelEnd;
    FCursor = it->second.Cursor;
    ClampPositions();
}

void TAudioEditor2::Undo() {
    Operation([&](const TProgressFunc&) {
        const editor_detail::THistoryMove move(FMovingInHistory);
        TAudioDocument& document = Document();
        if (document.Undo()) SelectAsAtEdit(document.State());
        FKnownState = document.State();
    });
}

void TAudioEditor2::Redo() {
    Operation([&](const TProgressFunc&) {
        const editor_detail::THistoryMove move(FMovingInHistory);
        TAudioDocument& document = Document();
        if (document.CanRedo()) SelectAsAtEdit(document.State());
        document.Redo();
        FKnownState = document.State();
    });
}

bool TAudioEditor2::TakeBack() {
    bool taken = false;
    Operation([&](const TProgressFunc&) {
        const editor_detail::THistoryMove move(FMovingInHistory);
        taken = Document().TakeBack();
        FKnownState = Document().State();
    });
    return taken;
}

void TAudioEditor2::Copy() {
    Operation([&](const TProgressFunc&) {
        const TAudioDocument& doc = Document();
        if (SelEnd() <= SelStart()) throw EAudioError("Nothing is selected.");
        audio_clipboard::Set({doc.Samples().Sub(SelStart(), SelEnd() - SelStart()), doc.SampleRate()});
    });
}

void TAudioEditor2::Cut() {
    Operation([&](const TProgressFunc&) {
        TAudioDocument& doc = Document();
        std::int64_t start = SelStart(), end = SelEnd();
        if (end <= start) throw EAudioError("Nothing is selected.");
        audio_clipboard::Set({doc.Samples().Sub(start, end - start), doc.SampleRate()});
        doc.Erase(start, end - start);
        Select(start, start);
    });
}

TSampleSequence TAudioEditor2::FitToDocument(const TSampleSequence& samples, int sampleRate,
                                             const TProgressFunc& progress) {
    const TAudioDocument& doc = Document();
    return ConvertSequence(samples, sampleRate, doc.SampleRate(), doc.Channels(), doc.Store(), progress);
}

void TAudioEditor2::Paste() {
    Operation([&](const TProgressFunc& progress) {
        TAudioDocument& doc = Document();
        std::optional<TAudioClip> clip = audio_clipboard::Get();
        if (!clip || clip->Samples.Empty()) throw EAudioError("The clipboard is empty.");
        TSampleSequence samples = FitToDocument(clip->Samples, clip->SampleRate, progress);
        std::int64_t at = FCursor;
        doc.Insert(at, samples);
        Select(at, at + samples.Frames());
    });
}

TSampleSequence TAudioEditor2::LoadConverted(const std::string& path, const TProgressFunc& progress) {
    TLoadOptions options;
    options.Store = Document().Store();
    TLoadedAudio loaded = LoadAudioFile(path, options, progress);
    return FitToDocument(loaded.Samples, loaded.SampleRate, progress);
}

void TAudioEditor2::InsertFile(const std::string& path) {
    Operation([&](const TProgressFunc& progress) {
        TSampleSequence samples = LoadConverted(path, progress);
        std::int64_t at = FCursor;
        Document().Insert(at, samples);
        Select(at, at + samples.Frames());
    });
}

void TAudioEditor2::Mix(const TSampleSequence& added, float selectionLevel, float addedLevel,
                        const TProgressFunc& progress) {
    TAudioDocument& doc = Document();
    const int channels = doc.Channels();
    const std::int64_t start = SelStart(), selEnd = SelEnd(), length = doc.Length();
    const std::int64_t end = std::max(selEnd, start + added.Frames());
    const float a = selectionLevel / 100.0f, b = addedLevel / 100.0f;
    TSequenceBuilder builder = doc.MakeBuilder();
    std::vector<float> mine(editor_detail::kChunk * channels), theirs(editor_detail::kChunk * channels);
    int last = -1;
    for (std::int64_t pos = start; pos < end; pos += editor_detail::kChunk) {
        std::int64_t n = std::min(editor_detail::kChunk, end - pos);
        std::fill(mine.begin(), mine.end(), 0.0f);
        std::fill(theirs.begin(), theirs.end(), 0.0f);
        doc.Samples().ReadInterleaved(pos, n, mine.data());
        added.ReadInterleaved(pos - start, n, theirs.data());
        for (std::int64_t i = 0; i < n * channels; ++i)
            mine[i] = mine[i] * a + theirs[i] * b;
        builder.AppendInterleaved(mine.data(), n);
        editor_detail::Report(progress, pos + n - start, end - start, last);
    }
    doc.Replace(start, std::min(end, length) - start, builder.Finish());
    Select(start, end);
}

void TAudioEditor2::PasteMix(float selectionLevel, float addedLevel) {
    Operation([&](const TProgressFunc& progress) {
        std::optional<TAudioClip> clip = audio_clipboard::Get();
        if (!clip || clip->Samples.Empty()) throw EAudioError("The clipboard is empty.");
        Mix(FitToDocument(clip->Samples, clip->SampleRate, progress), selectionLevel, addedLevel, progress);
    });
}

void TAudioEditor2::MixFile(const std::string& path, float selectionLevel, float addedLevel) {
    Operation([&](const TProgressFunc& progress) {
        Mix(LoadConverted(path, progress), selectionLevel, addedLevel, progress);
    });
}

TSampleSequence TAudioEditor2::ReadFileToMix(const std::string& path) {
    TSampleSequence added;
    Operation([&](const TProgressFunc& progress) { added = LoadConverted(path, progress); });
    return added;
}

void TAudioEditor2::MixRead(const TSampleSequence& added, float selectionLevel, float addedLevel) {
    Operation([&](const TProgressFunc& progress) { Mix(added, selectionLevel, addedLevel, progress); });
}

void TAudioEditor2::DeleteSelection() {
    Operation([&](const TProgressFunc&) {
        TAudioDocument& doc = Document();
        std::int64_t start = SelStart(), end = SelEnd();
        if (end > start) doc.Erase(start, end - start);
        Select(start, start);
    });
}

void TAudioEditor2::Convert(int sampleRate, int channels) {
    Operation([&](const TProgressFunc& progress) { Document().Convert(sampleRate, channels, progress); });
}

void TAudioEditor2::BeginGroup() {
    Document().BeginGroup();
}

void TAudioEditor2::EndGroup() {
    Document().EndGroup();
}

void TAudioEditor2::TransformSelection(
    const std::function<std::vector<std::vector<float>>(std::vector<std::vector<float>>&&)>& process) {
    Operation([&](const TProgressFunc&) {
        TAudioDocument& doc = Document();
        std::int64_t start = SelStart(), end = SelEnd();
        if (end <= start) throw EAudioError("Nothing is selected.");
        std::vector<std::vector<float>> result = process(doc.ReadPlanar(start, end - start));
        // An effect that hands back nothing has failed; it never silently deletes the selection.
        if (result.empty() || result[0].empty()) throw EAudioError("The effect failed.");
        doc.ReplacePlanar(start, end - start, result);
        Select(start, start + std::int64_t(result[0].size()));
    });
}

void TAudioEditor2::StreamSelection(effects::TAudioEffect& effect) {
    Operation([&](const TProgressFunc& progress) { StreamSelected(effect, progress); });
}

void TAudioEditor2::ScaleSelection(float gain, effects::TAudioEffect& effect) {
    Operation([&](const TProgressFunc& progress) {
        TAudioDocument& doc = Document();
        const auto [start, end] = SelectionFor(effect);
        const TSampleSequence& source = doc.Samples();
        // A sample that is not a number becomes 0 on the way through an effect; the gain would keep
        // it as it is (and 0 times infinity is not a number), so such a selection goes the long way.
        for (int c = 0; c < doc.Channels(); ++c) {
            const TRangeSummary summary = source.Summarize(c, start, end - start);
            if (!std::isfinite(summary.Min) || !std::isfinite(summary.Max) ||
                !std::isfinite(summary.SumSquares)) {
                StreamSelected(effect, progress);
                return;
            }
        }
        // The selection's slices, their gains multiplied: no sample is read, copied or summarized again.
        doc.Replace(start, end - start, source.Sub(start, end - start).Scaled(gain));
        Select(start, end);
        int last = -1;
        editor_detail::Report(progress, 1, 1, last);
    });
}

void TAudioEditor2::RebuildSelection(const TSelectionMaker& make) {
    Operation([&](const TProgressFunc& progress) {
        TAudioDocument& doc = Document();
        const std::int64_t start = SelStart(), end = SelEnd();
        if (end <= start) throw EAudioError("Nothing is selected.");
        TSequenceBuilder builder = doc.MakeBuilder();
        int last = -1;
        make(doc.Samples(), start, end - start, builder,
             [&](std::int64_t done) { editor_detail::Report(progress, done, end - start, last); });
        const TSampleSequence result = builder.Finish();
        // A maker that hands back nothing has failed; it never silently deletes the selection.
        if (result.Empty()) throw EAudioError("The effect failed.");
        doc.Replace(start, end - start, result);
        Select(start, start + result.Frames());
    });
}

std::pair<std::int64_t, std::int64_t> TAudioEditor2::SelectionFor(const effects::TAudioEffect& effect) {
    const TAudioDocument& doc = Document();
    const std::int64_t start = SelStart(), end = SelEnd();
    if (end <= start) throw EAudioError("Nothing is selected.");
    if (effect.Channels() != doc.Channels() || effect.SampleRate() != doc.SampleRate())
        throw EAudioError("The effect was made for another sound format.");
    return {start, end};
}

void TAudioEditor2::StreamSelected(effects::TAudioEffect& effect, const TProgressFunc& progress) {
    {
        TAudioDocument& doc = Document();
        // Plain variables, not a structured binding: the lambdas below take them, which clang 14 (the
        // fuzz targets' compiler) does not allow of a binding.
        const std::pair<std::int64_t, std::int64_t> selection = SelectionFor(effect);
        const std::int64_t start = selection.first, end = selection.second;
        const TSampleSequence& source = doc.Samples();
        LeadInFromSource(effect, source, start);
        const int channels = doc.Channels();
        const std::int64_t total = end - start;
        // A block at a time, so that the new blocks are cut where the reads are and filled in place;
        // effects that change the length (and run their stretches side by side) get a few at a time.
        const std::int64_t step = TSampleBlock::PreferredFrames * (effect.WorksInPlace() ? 1 : 4);
        const bool twoPasses = effect.MeasuresFirst();
        int last = -1;
        auto report = [&](std::int64_t done, int pass) {
            editor_detail::Report(progress, done + (twoPasses ? pass * total : 0),
                                  total * (twoPasses ? 2 : 1), last);
        };
        std::vector<float> block;
        auto read = [&](std::int64_t from, std::int64_t frames) {
            block.resize(std::size_t(frames * channels));
            source.ReadInterleaved(from, frames, block.data());
            effects::ReplaceNonFinite(block.data(), block.size());
        };
        TSequenceBuilder builder = doc.MakeBuilder();
        // The channels' peaks are in the blocks' summaries (unless a sample is not a number there).
        bool measured = false;
        if (twoPasses && effect.MeasuresPeaksOnly()) {
            std::vector<float> peaks(std::size_t(channels), 0.0f);
            measured = true;
            for (int c = 0; c < channels; ++c) {
                const TRangeSummary summary = source.Summarize(c, start, total);
                const float peak = std::max(std::fabs(summary.Min), std::fabs(summary.Max));
                measured = measured && std::isfinite(peak);
                peaks[std::size_t(c)] = peak;
            }
            if (measured) effect.TakePeaks(peaks);
        }
        if (twoPasses && !measured)
            for (std::int64_t pos = start; pos < end; pos += step) {
                const std::int64_t n = std::min(step, end - pos);
                read(pos, n);
                effect.Measure(block.data(), std::size_t(n));
                report(pos + n - start, 0);
            }
        // The blocks the effect has read through are needed only by the undo history once it ends:
        // they are left to it as the effect goes on, so that past the history's memory budget they go
        // to the temporary folder while the new samples come, not all of them at the end.
        std::unordered_set<const TSampleBlock*> handed;
        auto readThrough = [&](std::int64_t done) {
            std::vector<std::shared_ptr<const TSampleBlock>> blocks = source.BlocksWithin(
                                                                 effect.ReadsBackwards() ? end - done : start,
                                                                 done),
                                                             fresh;
            for (auto& block : blocks)
                if (handed.insert(block.get()).second) fresh.push_back(std::move(block));
            doc.LeaveToHistory(std::move(fresh));
            doc.KeepUpWithMoves();
        };
        // A result that does not go on from the sound around the selection sample for sample crosses
        // over to it and back within its first and last milliseconds: no click at either end.
        auto Joined = [&](const TSampleSequence& result) {
            return effect.JoinsAsItIs()
                       ? result
                       : JoinToSurroundings(source, start, end, result, doc.SampleRate(), doc.Store());
        };
        // Effects that work on separate channels go block by block from the document's planes into
        // new blocks on all cores.
        if (CanStreamApart(effect)) {
            TSampleSequence result =
                StreamApart(source, start, total, effect, doc.Store(), [&](std::int64_t done) {
                    report(done, 1);
                    readThrough(done);
                });
            result = Joined(result);
            doc.Replace(start, total, result);
            Select(start, start + result.Frames());
            return;
        }
        std::vector<std::vector<float>> lanes, outputs;
        for (std::int64_t done = 0; done < total; done += step) {
            const std::int64_t n = std::min(step, total - done);
            if (effect.ReadsBackwards()) {
                read(end - done - n, n);
                effect.ProcessInPlace(block.data(), std::size_t(n));
                builder.AppendInterleaved(block.data(), n);
            } else if (effect.WorksInPlace() || twoPasses) {
                read(start + done, n);
                effect.ProcessInPlace(block.data(), std::size_t(n));
                builder.AppendInterleaved(block.data(), n);
            } else if (effect.WorksOnLanes()) {
                // Each channel read into its lane, and the lanes that come out appended as they are.
                lanes.resize(std::size_t(channels));
                std::vector<const float*> inputs(static_cast<std::size_t>(channels));
                for (int c = 0; c < channels; ++c) {
                    auto& lane = lanes[std::size_t(c)];
                    lane.resize(std::size_t(n));
                    source.ReadChannel(c, start + done, n, lane.data());
                    effects::ReplaceNonFinite(lane.data(), lane.size());
                    inputs[std::size_t(c)] = lane.data();
                }
                effect.ProcessLanes(inputs.data(), std::size_t(n), done + n == total, outputs);
                std::vector<const float*> given(static_cast<std::size_t>(channels));
                for (int c = 0; c < channels; ++c)
                    given[std::size_t(c)] = outputs[std::size_t(c)].data();
                if (!outputs.empty() && !outputs[0].empty())
                    builder.AppendPlanar(given.data(), std::int64_t(outputs[0].size()));
            } else {
                read(start + done, n);
                effect.Process(block, done + n == total);
                builder.AppendInterleaved(block.data(), std::int64_t(block.size()) / channels);
            }
            report(done + n, 1);
            readThrough(done + n);
        }
        TSampleSequence result = builder.Finish();
        // An effect that hands back nothing has failed; it never silently deletes the selection.
        if (result.Empty()) throw EAudioError("The effect failed.");
        result = Joined(result);
        doc.Replace(start, total, result);
        Select(start, start + result.Frames());
    }
}
