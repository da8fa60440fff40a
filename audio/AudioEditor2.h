// The sound editor: one document at a time with its selection, cursor, view range, tags, markers,
// clipboard commands, undo and redo, opening and saving. Long operations report OnBlockOperation with a
// percentage and always end with OnEndOperation, also when they fail.
//
// The editor is also the window control that shows its document (audio/views): a frame of the chosen
// border type around a child drawing surface that paints the waveform or spectrum with its scales and
// markers and takes the mouse and the keyboard focus. The editor works the same without a window.
#pragma once

#include "audio/AudioDocument.h"
#include "audio/AudioEditor2Interfaces.h"
#include "audio/AudioTags.h"
#include "audio/HistoryMemory.h"
#include "audio/views/AudioEditor2Colors.h"
#include "audio/views/AudioEditor2Scale.h"
#include "platform/vcl/CustomControl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TEditorPlayback;
class TEditJournal;
class TTimer;
namespace effects {
class TAudioEffect;
}
class TAudioEditorSurface;

class TAudioEditor2 : public TCustomControl {
public:
    explicit TAudioEditor2(TComponent* AOwner = nullptr);
    ~TAudioEditor2() override;
    TAudioEditor2(const TAudioEditor2&) = delete; // the sub-interfaces point back at their editor
    TAudioEditor2& operator=(const TAudioEditor2&) = delete;

    // Document
    void Open(const std::string& path, int flags = 0);
    void New(int sampleRate, int channels);
    // selectionOnly: -1 the selection, 0 the whole document; format: 1 WAV, 2 MP3, 6 OGG, 11 WMA.
    void Save(const std::string& path, int selectionOnly, int format);
    void Close();
    bool HasDocument() const { return FDocument != nullptr; }
    // Where the opened file's header stated a length that could not be right, what the user is told of
    // how its sound was read (TAudioDecoder::LengthNote); else, and for a new document, empty.
    const std::string& OpenedLengthNote() const { return FLengthNote; }

    // Samples: exactly `count` frames, interleaved, from the selection's start (while playing or paused,
    // from the play position), silence past the document's end; and an insertion at the cursor.
    std::vector<float> GetSamples(std::int64_t count);
    void PutSamples(const std::vector<float>& samples);

    // Editing
    void Undo();
    void Redo();
    // Undo that leaves no redo step (TAudioDocument::TakeBack): for a result the user refused. False
    // when there was no step to take back (the document is then as it was).
    bool TakeBack();
    void Copy();
    void Cut();
    void Paste();
    void InsertFile(const std::string& path);
    // Levels in percent: the selected part's, then the added audio's.
    void PasteMix(float selectionLevel, float addedLevel);
    void MixFile(const std::string& path, float selectionLevel, float addedLevel);
    // A mix in two steps, for a caller that makes room for the file's sound first: the file read whole at
    // the document's rate and channels (its length is then the sound's, whatever its header claims), then
    // mixed in at the selection.
    TSampleSequence ReadFileToMix(const std::string& path);
    void MixRead(const TSampleSequence& added, float selectionLevel, float addedLevel);
    void DeleteSelection();
    void Convert(int sampleRate, int channels);
    void BeginGroup();
    void EndGroup();

    // View: the range of the document shown, in frames, and the vertical zoom in percent.
    void ZoomToSelection(); // nothing without a selection
    void ZoomOut();         // twice the span around the same centre, within the document
    void ZoomFull();
    void ZoomToRange(std::int64_t start, std::int64_t end);
    void Redraw(); // the display takes the current view range and positions
    // The amplitude shown from a lane's centre to its edge, in percent of full scale: below 100 zooms in.
    // Any value is kept as given; the drawing clamps it to a sane range.
    void VerticalZoom(int percent) {
        FVerticalZoom = percent;
        Redraw();
    }
    int VerticalZoomPercent() const { return FVerticalZoom; }
    // Raised whenever the display should be drawn again.
    std::function<void()> OnRedraw;

    // The selection replaced by `process` of its planar samples (the result may be longer or shorter),
    // as one undoable step with progress and end events; the result becomes the selection.
    void TransformSelection(
        const std::function<std::vector<std::vector<float>>(std::vector<std::vector<float>>&&)>& process);
    // The same for an effect made for the selection's length: the selection streams from the document's
    // blocks through the effect into new blocks, so it never has to fit in memory a second time.
    void StreamSelection(effects::TAudioEffect& effect);
    // A change of level by `gain` (0 or more) as the slices of the selection carry it, which costs
    // the same for any length; `effect` (the same change as an effect) does it the long way where a
    // sample of the selection is not a finite number. One undoable step with progress and end events.
    void ScaleSelection(float gain, effects::TAudioEffect& effect);
    // The selection replaced by what `make` builds from it into `result` (the document's samples, the
    // selection's start and length given), as one undoable step with progress and end events; `make`
    // reports the frames it has done through its last argument, which may raise to cancel. The result
    // stands as it is, sample for sample (no crossfade at its ends), and becomes the selection.
    using TSelectionMaker =
        std::function<void(const TSampleSequence& source, std::int64_t start, std::int64_t count,
                           TSequenceBuilder& result, const std::function<void(std::int64_t)>& done)>;
    void RebuildSelection(const TSelectionMaker& make);

    TAudioEditor2Position& Position() { return FPosition; }
    TAudioEditor2FileInfo& FileInfo() { return FFileInfo; }
    TAudioEditor2FileFormat& FileFormat() { return FFileFormat; }
    TAudioEditor2Markers& Markers() { return FMarkers; }
    TAudioEditor2Channel& Channel() { return FChannel; }
    TAudioEditor2Transform& Transform() { return FTransform; }

    // The open document; raises EAudioError when none is open.
    TAudioDocument& Document();
    const TAudioDocument& Document() const;

    const std::string& TempDirectory() const { return FTempDirectory; }
    void SetTempDirectory(const std::string& folder) { FTempDirectory = folder; }
    // Documents whose samples need more bytes than this keep them in the temporary folder (by default a
    // quarter of the machine's memory); smaller ones keep them in memory, and move there only what the
    // undo history alone holds.
    void SetMemoryLimit(std::int64_t bytes) { FMemoryLimit = bytes; }
    std::int64_t MemoryLimit() const { return FMemoryLimit; }
    // What the undo history may keep on the disk (see TAudioDocument::SetHistoryLimit); 0, the default,
    // means half the space free in the temporary folder when the document was opened or made.
    void SetHistoryLimit(std::int64_t bytes);
    std::int64_t HistoryLimit() const { return FHistoryLimit; }
    // Where documents made from now on read what memory the program may use (TMachineMemory::Now, the
    // system's own figures, unless given): their undo history stays in memory within it.
    void SetMachineMemory(std::function<TMachineMemory()> machine) { FMachineMemory = std::move(machine); }
    // Whether the memory the program may use is watched now: while the undo history holds samples in
    // memory, a timer looks at it every second and moves the oldest of them to the disk as the room
    // shrinks (other programs, the control group's limit); at rest otherwise, nothing ticks.
    bool WatchesMemory() const;
    // Raised when the oldest undo steps were dropped to keep the history within its limit.
    std::function<void(int steps)> OnHistoryDropped;

    // ---- Edits kept for the next start (EditJournal.h)
    // Documents opened or made from now on keep their edits in a folder of their own in `folder` (the
    // user's state folder) as they are made, for the next start to offer after an end the program could not
    // catch; the undo history's blocks that leave memory go there too. Empty: none are kept.
    void KeepEditsIn(const std::string& folder) { FEditsFolder = folder; }
    // Whether the document has changes to keep. By default: while it is not in the state it was opened or
    // last saved whole in; a caller that knows of other changes (its tags) says so here.
    std::function<bool()> HasUnsavedChanges;
    // What the next start gets back with the sound (how the caller writes the document's format and tags).
    std::function<std::string()> KeptEditsNote;
    // Raised on another thread as keeping the edits fails (with the reason) and as it works again (empty),
    // and as the copy of the opened file's samples fails or is done (KeptEditsCopyProblem).
    std::function<void(const std::string& problem)> OnKeptEditsProblem;
    // Brings the kept edits up to date with the document (every operation does it as it ends): for changes
    // the caller made besides.
    void KeepEditsCurrent();
    // The program ends now: the document's edits (as they were before an operation still running) are made
    // sure of on the disk and left there for the next start. False when nothing keeps them, or the disk
    // could not take them (KeptEditsProblem says why).
    bool LeaveEditsForNextStart();
    // The document goes with the program, its changes saved, declined or left for the next start: its kept
    // edits are written no further, so that the disk is free for the settings written as the program ends.
    void StopKeepingEdits();
    std::string KeptEditsProblem() const;
    // What keeps the copy of the opened file's samples to the kept edits from being done (a full disk),
    // and the file they need meanwhile (TEditJournal::CopyProblem); empty while nothing does.
    std::string KeptEditsCopyProblem() const;
    std::string KeptEditsOriginFile() const;
    // Waits until the document's edits as they are now are on the disk: for tests and benchmarks.
    bool SettleKeptEdits();
    // The folder the document's edits are kept in; empty until they were first written.
    std::string KeptEditsFolder() const;
    // Counts the writers the editor let go (with their document, or after a save that replaced its file):
    // what was said about an earlier one's problems holds no more once this changed.
    std::uint64_t KeptEditsRound() const { return FKeptEditsRound; }
    bool UndoAvailable() const { return FDocument && FDocument->CanUndo(); }
    bool RedoAvailable() const { return FDocument && FDocument->CanRedo(); }
    // The document's place in its history (TAudioDocument::State); 0 without a document.
    std::uint64_t HistoryState() const { return FDocument ? FDocument->State() : 0; }
    // 1 playing, 2 busy (an operation is running), 5 paused, anything else idle. Playback sets its
    // own states through SetPlayState.
    int PlayState() const { return FOperationDepth > 0 ? 2 : FPlayState; }
    // The document's sound and place in its history as they were when the operation running now began
    // (nothing while none runs, or when it began without a document). An operation may have changed the
    // document part way when the program must end in its middle without unwinding it (a lost display):
    // what is kept then is this, never a document half changed.
    struct TSoundBeforeOperation {
        TSampleSequence Samples;
        int SampleRate = 0;
        std::uint64_t HistoryState = 0;
    };
    const std::optional<TSoundBeforeOperation>& SoundBeforeOperation() const { return FBeforeOperation; }
    void SetPlayState(int state) { FPlayState = state; }
    // Where playback is; the position interface reports it while playing or paused, else the cursor.
    void SetPlayPosition(std::int64_t frame) { FPlayPosition = frame; }

    // Playback of the document: mode 1 the selection (or from the cursor to the end), 2 to the end,
    // 3 looped. Raises EAudioError "Starting audio device error." when no output device opens.
    void Play(int mode);
    void Stop();
    void Pause();
    void Resume();

    std::function<void(int percent)> OnBlockOperation;
    std::function<void()> OnEndOperation;
    std::function<void(int left, int right)> OnMeter; // output levels 0..100 while playing
    std::function<void(double lufs)> OnLoudness;      // short-term loudness while playing (LUFS)
    std::function<void()> OnChangePlayPosition;
    std::function<void()> OnEndPlay; // once per play: at its end, on Stop, or when the device goes
    // Raised at once (before the call that caused it returns) whenever the selection, its on/off state,
    // the cursor or the document's length changed, by the mouse or by a call; an operation raises it
    // once, at its end.
    std::function<void()> OnChangePosition;

    // ---- The view (audio/views/AudioEditor2View.cpp)
    // The time scale along the bottom and the amplitude (or frequency) scale at the left.
    TAudioEditor2Scale& ScaleX() { return *FScaleX; }
    TAudioEditor2Scale& ScaleY() { return *FScaleY; }
    TAudioEditor2Colors& Colors() { return *FColors; }
    // 0 the waveform, 1 the spectrum; raises EAudioError for other values.
    int TypeView() const { return FTypeView; }
    void SetTypeView(int value);
    // The frame around the view: 0 none, 1 a flat line, 2 raised, 3 sunken, 4 thin sunken.
    int TypeBorder() const { return FTypeBorder; }
    void SetTypeBorder(int value);
    // Raised by a click on the time scale or on the amplitude scale.
    std::function<void()> OnScaleXClick;
    std::function<void()> OnScaleYClick;
    // OnDblClick, OnMouseUp and OnDragOver (the control's own events) are raised for the drawing
    // surface, in the editor's client coordinates, with the editor as sender.
    TAudioEditorSurface* Surface() const { return FSurface; }
    // Changes with every change of the samples, so drawings made from them know when to go.
    std::uint64_t ContentSerial() const { return FContentSerial; }
    // The keyboard focus lives on the drawing surface.
    bool Focused() override;
    void SetFocus() override;
    // With its window's density the scales' fonts grow or shrink too (they are the editor's own, beside
    // its Font).
    void ScaleBy(int M, int D) override;

protected:
    void Paint() override;
    void AdjustClientRect(RECT& Rect) override;

private:
    friend class TAudioEditor2Position;
    friend class TAudioEditor2FileInfo;
    friend class TAudioEditor2Markers;
    friend class TAudioEditor2Transform;

    // Runs `work` as one operation: progress events during it, the end event after it in every case.
    // One that leaves the document as it is (a save) says so: what the history moved to the disk may be
    // flushed meanwhile.
    void Operation(const std::function<void(const TProgressFunc&)>& work, bool changesDocument = true);
    // The selection [start, end) an effect is to change; refuses an empty selection and an effect made
    // for another sound format.
    std::pair<std::int64_t, std::int64_t> SelectionFor(const effects::TAudioEffect& effect);
    // The body of StreamSelection, within an operation.
    void StreamSelected(effects::TAudioEffect& effect, const TProgressFunc& progress);
    TEditorPlayback& Playback(); // made on first use
    void Attach(std::unique_ptr<TAudioDocument> document);
    // A document closed or replaced is freed on the release thread (BackgroundRelease.h), and the memory
    // kept for reuse given back after it when asked: freeing a long, much-edited document takes seconds.
    static void LetGo(std::unique_ptr<TAudioDocument> document, std::shared_ptr<TEditJournal> edits,
                      bool giveBackMemory);
    // The kept edits' writer, no longer reporting to the editor, taken from it to be let go of.
    // The owner is told (OnKeptEditsProblem, empty) that what was said of it holds no more, unless
    // `sayItToTheOwner` is false.
    std::shared_ptr<TEditJournal> TakeEdits(bool sayItToTheOwner = true);
    // The document's edits are kept from now on (by a new writer, in a folder of their own).
    void StartKeepingEdits();
    // The whole document was saved to `path`: nothing is offered for it from now on. Where the file holds
    // its samples exactly (`fileHoldsSamples`), the folder of its kept edits goes and a new one takes
    // later edits, naming the file's samples as an opened file's; otherwise its blocks stay where they
    // are kept. Either way the next edit writes only what it makes new.
    void KeepEditsAfterSave(const std::string& path, bool fileHoldsSamples);
    // The memory watch runs while the document's history holds samples in memory and no operation runs.
    void WatchHistoryMemory();
    void MemoryWatchTick(TObject* sender);
    void FollowChange(const TFrameChange& change);
    // The selection in force when an edit left the document's state `state`, put back (Undo lands on
    // that state; Redo starts from it, and the redone changes then move it as the edit moved it).
    void SelectAsAtEdit(std::uint64_t state);
    void ClampPositions();
    std::int64_t SelStart() const; // the ordered selection, or the cursor twice when off
    std::int64_t SelEnd() const;
    void Select(std::int64_t start, std::int64_t end);
    // Something shown changed: the surface draws again, and OnChangePosition is raised when a position
    // differs from the last one reported (after the outermost operation, when one runs).
    void ViewChanged();
    void InvalidateView();
    void CreateView();
    void DestroyView();
    struct TPositionState {
        bool SelectionOn = false;
        std::int64_t SelStart = 0, SelEnd = 0, Cursor = 0, Length = 0;
        std::uint64_t Serial = 0;
        bool operator==(const TPositionState&) const = default;
    };
    TPositionState CurrentPositions() const;
    TSampleSequence LoadConverted(const std::string& path, const TProgressFunc& progress);
    // Where memory documents move the blocks that only their undo history holds.
    std::string SpillFolder() const;
    // The history limit a document gets: the one set, or half the free space of the spill folder.
    std::int64_t DocumentHistoryLimit() const;
    TSampleSequence FitToDocument(const TSampleSequence& samples, int sampleRate,
                                  const TProgressFunc& progress);
    void Mix(const TSampleSequence& added, float selectionLevel, float addedLevel,
             const TProgressFunc& progress);

    std::unique_ptr<TAudioDocument> FDocument;
    // The document's edits kept for the next start, the state it was opened or saved whole in, and what
    // was last asked of the kept edits.
    std::string FEditsFolder;
    std::shared_ptr<TEditJournal> FEdits;
    std::uint64_t FSavedState = 0;
    bool FEditsKept = false;
    std::uint64_t FKeptEditsRound = 0;
    bool FSavedJustNow = false; // until the caller has taken in the whole save (it still says unsaved)
    std::uint64_t FKeptState = 0;
    std::string FKeptNote;
    TAudioTags FTags;
    std::string FDescription;
    std::string FLengthNote;
    std::string FTempDirectory;
    std::int64_t FMemoryLimit = 1ll << 30;
    std::int64_t FHistoryLimit = 0;
    int FPlayState = 0;
    int FVerticalZoom = 100;
    std::int64_t FPlayPosition = 0;
    int FOperationDepth = 0;
    std::optional<TSoundBeforeOperation> FBeforeOperation; // while the outermost operation runs
    // A document the operation replaced shares its blocks with the sound held from before it: what it
    // held in memory goes back to the system once that sound goes too, and its disk space in a few
    // pieces while this hold lasts.
    bool FGiveBackAfterOperation = false;
    std::shared_ptr<void> FReplacedHold;

    bool FSelectionOn = false;
    std::int64_t FSelStart = 0, FSelEnd = 0, FCursor = 0, FViewStart = 0, FViewEnd = 0;
    int FCurrentMarker = 0;
    std::uint64_t FContentSerial = 0;
    TPositionState FReportedPositions;
    // The selection each edit was made on, by the document state it started from; the state the
    // editor last saw, and whether the changes now arriving are undo or redo (which make no edit).
    struct TEditSelection {
        bool SelectionOn = false;
        std::int64_t SelStart = 0, SelEnd = 0, Cursor = 0;
    };
    std::unordered_map<std::uint64_t, TEditSelection> FEditSelections;
    std::uint64_t FKnownState = 0;
    bool FMovingInHistory = false;

    std::unique_ptr<TAudioEditor2Scale> FScaleX, FScaleY;
    std::unique_ptr<TAudioEditor2Colors> FColors;
    int FTypeView = 0;
    int FTypeBorder = 0;
    TAudioEditorSurface* FSurface = nullptr; // a child control, freed first

    TAudioEditor2Position FPosition{*this};
    TAudioEditor2FileInfo FFileInfo{*this};
    TAudioEditor2FileFormat FFileFormat;
    TAudioEditor2Markers FMarkers{*this};
    TAudioEditor2Channel FChannel;
    TAudioEditor2Transform FTransform{*this};
    // Last, so playback stops before anything it reads goes away.
    std::unique_ptr<TEditorPlayback> FPlayback;
    std::function<TMachineMemory()> FMachineMemory;
    std::unique_ptr<TTimer> FMemoryWatch; // made when first needed
};
