// The program's main window. It owns the editor control and the document in it, the command bars and
// side bar around it, the transport panel underneath, and an action for each command.
//
// The class is spread over several source files, one for each family of commands, so that a family
// can be added without touching the others:
//   MainForm.cpp            construction: components, controls, actions, bars; the families bind here
//   MainFormActions.cpp     the action list (captions, hints, built-in keys) and the shortcut file
//   MainFormLifecycle.cpp   start (create, show, the timer after showing), close, dropped files, hook
//   MainFormView.cpp        screen density, the stored view settings, the workplace colours
//   MainFormProgress.cpp    the progress window driven by the editor's and the processor's events
//   MainFormRecent.cpp      the recent-files list, the recent-documents pane and their file
//   MainFormDocument.cpp    open, new, close, convert, the CD road and the shared document helpers
//   MainFormSave.cpp        save, save as, save the selection
//   MainFormDocumentDialogs.cpp  the tag and options commands
//   MainFormTools.cpp       record, text to speech and frequency analysis (source/recording, speech,
//                           analysis), through the window's IEditorHost
//   MainFormMarkers.cpp     the bookmark and region commands and their windows
//   MainFormHelp.cpp        help, web pages, the welcome window, About, companion programs
//   MainFormFavorites.cpp   the favourites list and its keys, the favourites and shortcut editors
//                           (source/favorites)
//   MainFormEditing.cpp     undo, clipboard, selection, trim, silence, insertions, mixing, repeat loop
//   MainFormAvailability.cpp  the availability rule (CommandAvailability.h) applied at every update
//   MainFormTransport.cpp   the transport buttons and the jumps and winding they do
//   MainFormEvents.cpp      the editor's events: position labels, scroll bars, selection fields, meters,
//                           right-click menus
//   MainFormViewCommands.cpp  zoom, display mode, scales, channels, colours, command bar, effects tree,
//                           mixer
// Each family binds its actions' handlers in its Bind...Commands function, which the constructor
// calls.
#pragma once

#include "audio/AudioOutputFormat.h"
#include "audio/AudioTags.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/FailureText.h"
#include "platform/win/Screen.h"
#include "source/mainform/EffectCommands.h"
#include "source/mainform/MainWindowBars.h"
#include "source/mainform/MainWindowSkin.h"
#include "source/mainform/RecoveredDocument.h"
#include "source/recording/EditorHost.h"
#include "ui/ribbon/form/RibbonForm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>

class TAction;
class TActionList;
class TAudioEditor2;
class TAudioInformation2;
class TAudioPlayer2;
class TAudioTransform2;
class TFormProgress;
class TLabel;
class TListBox;
class TLoudnessReadout;
class TEdit;
class TFrProgressBar;
class TImageList;
class TskSkinButton;
class TskSkinData;
class TskSkinGroupBox;
class TskSkinPanel;
class TPanel;
class TScrollBar;
class TSplitter;
class TTimer;
class TTreeView;
class TuiImageList;
class ICdTrackLoader;
class IEditorHost;
class IEffectCommands;
class TFreAnalysisForm;
class TLoudnessAnalysisForm;
class IMarkerListWindows;
class TBookmarkForm;
class TRegionForm;
struct TFavorite;
struct TMessage;
struct TWelcomeChoice;
enum class TKeptWorkLasts;

class TMainForm : public TovRibbonForm {
public:
    explicit TMainForm(TComponent* AOwner);
    ~TMainForm() override;

    // ---- Document state shared by the commands
    bool DocumentOpen = false;
    std::string FileName; // "Untitled" for a new document, empty when none is open
    // The sample size of the file the document came from (16 for a new one): what saving offers.
    int DocumentBitsPerSample = 16;
    // The codec and bit rate of the file the document was opened from, which a save in its format keeps
    // (TDocumentFormat); empty and 0 for other documents.
    std::string DocumentCodec;
    int DocumentBitRate = 0;
    // The rate an Opus file's header says its sound had before it was coded at 48 kHz (0 for others),
    // which a save as Opus states again.
    int DocumentOriginalRate = 0;
    // The channels of the file under FileName as it is on the disk (0 for a new document): a file of
    // more than the document's two is not saved over without asking.
    int DocumentFileChannels = 0;
    // Cut and Copy fill the editor's clipboard; the length is the selection's at that moment (samples).
    bool ClipboardFilled = false;
    std::int64_t ClipboardLength = 0;
    int VerticalZoomPercent = 100;
    // Written by the Set Selection dialog (milliseconds).
    std::int64_t ChosenSelectionStart = 0;
    std::int64_t ChosenSelectionEnd = 0;
    // True while the effects processor reports progress.
    bool TransformBusy = false;

    // Stops the editor when it plays, works or is paused.
    void StopIfBusy();
    // With an empty selection, selects the whole document.
    void SelectAllIfEmpty();
    // The modified marker is the editor's tag: 10 modified, 11 clean. Marked clean, the document's history
    // state is noted: the document is modified while its history is elsewhere (undo or redo that brings
    // it back leaves it clean), or after a change its history does not hold (the tags).
    void SetModified(bool Modified);
    bool Modified() const;
    // With a modified document, asks whether to save it first; recovered work is asked about as such
    // (No throws it away for good). False means: stop the road (Cancel, or a save that did not happen).
    bool ConfirmSave();
    bool OpenAudioFile(const std::string& Path);
    // Says that a file of this kind is not opened, when it is not one the program opens.
    bool RefusesFileKind(const std::string& Path);
    bool NewAudioFile(const std::string& Name, int SampleRate, int Channels);
    // Recovered work (IEditorHost::OpenRecoveredWork) as a document of its own, modified: kept changes
    // named after the file they came from, in its format and with its tags where their details say
    // them, Save asking for the name (that one proposed) rather than going over a file the changes may no
    // longer match; a recording as "Untitled". Its file stays until the document is saved or thrown away
    // (TRecoveredDocument). False when the question to save the open document was cancelled.
    bool OpenRecoveredWork(const TRecoveredWork& Work, TToolSoundFile Held);
    // The open document is recovered work not saved yet.
    bool RecoveredWorkOpen() const { return FRecovered.Open(); }
    // The open dialog in LastOpenDir; false when nothing was chosen.
    bool ChooseAudioFile(std::string& Path);
    // MainFormProgress.cpp. Cancellable: the window offers Cancel, and a Cancel raises EAbort from here.
    void ShowProgress(int Percent, bool Cancellable);
    void HideProgress();
    // The new-file dialog: the chosen rate and channels (stored as the dialog's defaults); false on
    // Cancel.
    bool PromptNewFileFormat(int& SampleRate, int& Channels);
    // The editor's insert-file-at-cursor under the progress window; the document is then modified.
    void InsertFileAtCursor(const std::string& Path);
    // Save as: always asks for the name; selection only: writes the selection to a new file and
    // leaves the document's name and state alone.
    bool SaveAudioFile(bool SaveAs, bool SelectionOnly);
    // The editor's working folder from the settings (the data folder or the chosen folder).
    void ApplyWorkingFolder();
    // The ribbon's document name: Format("%s - [ %s ]", FileName, the document's description).
    void ShowDocumentCaption();
    // How the file the document is stores its sound, as the title says it.
    std::string DocumentDescription();

    // ---- Recent files
    void LoadRecentPane();
    void ClearRecentList();
    // A new path at the top of both recent lists (the pane only when the file exists).
    void AddToRecentLists(const std::string& Path);
    // Opens a recent file, or says it was not found and takes it out of the recent-files list.
    void OpenRecentFile(const std::string& Path);

    // The end a termination signal asked for, once every loop has ended (the work that ran was cancelled
    // as by its Cancel): the window closes as at any end, keeping its placement, recent list and
    // settings, but asks nothing and shows no box, since nobody may be there to answer; a settings file
    // that cannot be written is said on the standard error.
    void CloseOnSignal();
    // Changes not saved when the program is ended from outside are written beside the interrupted
    // recordings for the next start to offer (said on the standard error). Asks and shows nothing and
    // touches neither the display nor the editor's view, so that it may run where the display is gone;
    // in the middle of an operation, keeps the document as it was before that operation. True when they
    // were kept.
    bool KeepUnsavedChanges();

    // ---- Start
    void LoadViewSettings();
    void ScaleControlsForDpi(int PixelsPerInch);
    void ShowWelcome();
    // Runs the command the user chose in the welcome window.
    void CarryOutWelcomeChoice(const TWelcomeChoice& Choice);
    // Gives every command the key the shortcut file holds for it.
    void ApplyShortcuts();
    // Redo's usual keys besides its own, where no command or favourite holds them.
    void ApplyRedoAlternateKeys();
    // The effects tree (true) or the favourites list in front in the command bar.
    void ShowCommandBarPage(bool Effects);
    // The command bar as wide as it was given (CommandBarWidth, at the window's density, never wider than
    // the work area), then widened where the effects tree's widest group caption would be cut: at the
    // start and again after a change of the density, so that the bar is as a start at the new density
    // lays it out.
    void GiveCommandBarWidth();
    void FitCommandBarToItsLabels();
    // The effects tree's and the favourites list's text at 8 points, and the effects tree's rows, at the
    // window's density: at the start and after a change of it.
    void GiveCommandListFonts();
    void GiveEffectsTreeRows();
    // The waveform's scroll bars' panel as high as its bars, at the start and after a change of density.
    void FitScrollBarsPanel();
    // What the window gives at its density rather than scales from the old one after a change of it, so
    // that it is laid out as a start at the new density lays it out.
    void FollowDensityChange();
    // How many pixels of a node's caption the effects tree cuts off (0: none).
    int CommandBarCaptionOverflow(class TTreeNode* Node);

    // ---- Favourites and shortcut keys (MainFormFavorites.cpp)
    // Rebuilds the favourites list and the favourites' key actions from the favourites file.
    void LoadFavorites();
    // Runs a favourite on the document: refused without a document or with an empty one.
    void ApplyFavorite(const TFavorite& Favorite);
    // The favourites editor; on OK the keys and the favourites are loaded again.
    void EditFavorites();
    // The keyboard shortcut editor.
    void EditShortcuts();
    // The favourites' key actions, made anew by every LoadFavorites.
    TActionList* ActionListFavorite = nullptr;
    // The dark (true) or light colour set of the waveform area.
    void ApplyWorkplaceColors(bool Dark);

    // ---- Transport (MainFormTransport.cpp)
    // One step of rewind or fast forward: 2000 samples, the selection switched off.
    void StepBackward();
    void StepForward();
    // Scrolls the view so that the cursor is in it: at the right edge when it was before the view, at
    // the left edge when it was after it.
    void KeepCursorInView();
    // The selection, its length and the document's length as the position labels show them.
    void RefreshPositionLabels();

    // ---- Seams to the windows and roads that live elsewhere
    IMainWindowBars& Bars() { return *FBars; }
    // The progress window, made by the program's start after the main window.
    TFormProgress* FormProgress = nullptr;
    void SetMarkerListWindows(IMarkerListWindows* Windows) { FMarkerListWindows = Windows; }
    // Connects the bookmark and region windows, made by the program's start after the main window, to
    // the window's marker commands (MainFormMarkers.cpp).
    void AttachMarkerWindows(TBookmarkForm* Bookmarks, TRegionForm* Regions);
    void SetEffectCommands(std::unique_ptr<IEffectCommands> Commands);
    void SetCdTrackLoader(std::unique_ptr<ICdTrackLoader> Loader);
    // The frequency analysis window, made by the program's start after the progress window; it shows
    // the sound at the editor's position, refreshed after every position and play-position event.
    void SetFrequencyAnalysisWindow(TFreAnalysisForm* Window);
    TFreAnalysisForm* FrequencyAnalysisWindow() const { return FFreAnalysisForm; }
    void RefreshFrequencyAnalysis();

    // ---- Components
    TAudioEditor2* AudioEditor = nullptr;
    std::unique_ptr<TAudioPlayer2> AudioPlayer;
    TAudioTransform2* AudioTransform = nullptr;
    std::unique_ptr<TAudioInformation2> AudioInfo;
    TAudioEditor2LameEnc LameEnc;
    TTimer* TimerAfterShow = nullptr;
    TTimer* TimerRewind = nullptr;
    TTimer* TimerForword = nullptr;

    // ---- The window's skin and the zoom buttons' pictures
    TskSkinData* skMainSkinData = nullptr;
    TImageList* ZoomImageList = nullptr;

    // ---- Command bar (beside the editor)
    TPanel* PanelCommandBar = nullptr;
    TSplitter* SplitterCommandBar = nullptr;
    TskSkinGroupBox* GroupBoxCommandBar = nullptr;
    TskSkinButton* ButtonEffects = nullptr;
    TskSkinButton* ButtonFavorites = nullptr;
    TskSkinButton* ButtonHideCommandBar = nullptr;
    TPanel* PanelEffects = nullptr;
    TTreeView* TreeViewEffects = nullptr;
    TPanel* PanelFavorites = nullptr;
    TListBox* FavoriteListBox = nullptr;
    TskSkinButton* ButtonEditF = nullptr;

    // ---- The editor with the selection's ends along its bottom (0 to 65535 over the document)
    TPanel* PanelWave = nullptr;
    TPanel* PanelScrollBars = nullptr;
    TScrollBar* ScrollBarStart = nullptr;
    TScrollBar* ScrollBarEnd = nullptr;
    // Above them, the view's own bar (its thumb the view's share of the document); the selection bars
    // are labelled so that neither is taken for the other.
    TScrollBar* ScrollBarView = nullptr;
    TLabel* LabelBarStart = nullptr;
    TLabel* LabelBarEnd = nullptr;

    // ---- Level meters (right of the editor)
    TPanel* PanelMeter = nullptr;
    TFrProgressBar* LeftBar = nullptr;
    TFrProgressBar* RightBar = nullptr;
    // Under the bars, where Loudness Readout is on: the short-term loudness (LUFS) of what plays; the
    // panel widens for it.
    TLoudnessReadout* LabelLoudness = nullptr;
    void ShowLoudnessReadout(bool Shown);
    void ShowLoudness(double Lufs);

    // ---- Bottom panel: transport, positions, zoom
    TskSkinPanel* PanelBottom = nullptr;
    TskSkinButton *ButtonStart = nullptr, *ButtonRewind = nullptr, *ButtonStop = nullptr,
                  *ButtonPlay = nullptr, *ButtonPlayLooped = nullptr, *ButtonPlayToEnd = nullptr,
                  *ButtonPause = nullptr, *ButtonForword = nullptr, *ButtonEnd = nullptr,
                  *ButtonRecord = nullptr;
    TLabel* PanelSelectionTitle = nullptr; // the titles on the bar
    TskSkinPanel* PanelPlay = nullptr;
    TLabel* PanelViewTitle = nullptr;
    TskSkinPanel* PanelTime = nullptr;
    TLabel *LabelStart = nullptr, *LabelEnd = nullptr, *LabelSelLength = nullptr, *LabelFileLength = nullptr;
    TLabel* LabelSeletionSample = nullptr; // hidden: the selection's length in samples
    // The selection fields, shown over their labels while edited.
    TEdit *EditStart = nullptr, *EditEnd = nullptr, *EditLength = nullptr;
    TskSkinButton *ButtonVerticalZoomOut = nullptr, *ButtonVerticalZoomIn = nullptr,
                  *ButtonZoomFull = nullptr, *ButtonZoomToSelection = nullptr, *ButtonZoomOut = nullptr,
                  *ButtonZoomIn = nullptr;
    // ---- Below it, a status line shown only with a notice: the undo steps the history had to drop to
    // keep within its room on the disk. A click puts it away, as does the next document. Its text wraps,
    // the line as high as the text needs at the window's width (FitNotice).
    TPanel* PanelNotice = nullptr;
    TLabel* LabelNotice = nullptr;

    // ---- Actions, in the order of the shortcut file, and their pictures (CommandImageLists.h)
    TActionList* ActionList = nullptr;
    TuiImageList* SmallCommandImages = nullptr;
    TuiImageList* LargeCommandImages = nullptr;
    TAction *ActionUndo = nullptr, *ActionRedo = nullptr, *ActionCut = nullptr, *ActionCopy = nullptr;
    TAction *ActionCopyToNew = nullptr, *ActionPaste = nullptr, *ActionDelete = nullptr;
    TAction *ActionSelectAll = nullptr, *ActionSelectToStart = nullptr, *ActionSelectToEnd = nullptr;
    TAction *ActionSelectSpecifiedTime = nullptr, *ActionMixFile = nullptr, *ActionRepeatLoop = nullptr;
    TAction *ActionNewFile = nullptr, *ActionOpenFile = nullptr, *ActionLoadCD = nullptr;
    TAction *ActionSaveFile = nullptr, *ActionSaveAs = nullptr, *ActionSaveSelect = nullptr;
    TAction *ActionCloseFile = nullptr, *ActionConvertSampleRate = nullptr, *ActionPasteMix = nullptr;
    TAction *ActionTrim = nullptr, *ActionEditID3 = nullptr, *ActionOptions = nullptr, *ActionExit = nullptr;
    TAction *ActionBatch = nullptr, *ActionHelp = nullptr, *ActionAbout = nullptr;
    TAction *ActionTrimStart = nullptr, *ActionTrimEnd = nullptr, *ActionSilenceSelect = nullptr;
    TAction *ActionInsertSilenceBegin = nullptr, *ActionInsertSilenceCurrent = nullptr;
    TAction *ActionInsertSilenceEnd = nullptr, *ActionInsertFileBegin = nullptr;
    TAction *ActionInsertFileCurrent = nullptr, *ActionInsertFileEnd = nullptr, *ActionRecord = nullptr;
    TAction *ActionPlay = nullptr, *ActionPlayToEnd = nullptr, *ActionLoopPlay = nullptr;
    TAction *ActionPause = nullptr, *ActionStop = nullptr, *ActionStart = nullptr, *ActionRewind = nullptr;
    TAction *ActionForword = nullptr, *ActionEnd = nullptr, *ActionAmplify = nullptr;
    TAction *ActionNormalize = nullptr, *ActionDynamicRangeCompressor = nullptr, *ActionHighPass = nullptr;
    TAction *ActionEqualizer = nullptr, *ActionEcho = nullptr, *ActionReverb = nullptr;
    TAction *ActionReverse = nullptr, *ActionFadeIn = nullptr, *ActionFadeOut = nullptr;
    TAction *ActionFadeOutAndTrim = nullptr, *ActionCrossFade = nullptr, *ActionEnvelope = nullptr;
    TAction *ActionMixStereo = nullptr, *ActionNoiseReduction = nullptr, *ActionSpeedChange = nullptr;
    TAction *ActionPitchChange = nullptr, *ActionPhaser = nullptr, *ActionFlanger = nullptr;
    TAction *ActionChorus = nullptr, *ActionSetBookmark = nullptr, *ActionOpenBookmarkList = nullptr;
    TAction *ActionAddRegion = nullptr, *ActionOpenRegionList = nullptr, *ActionFrequencyAnalysis = nullptr;
    TAction *ActionLoudnessNormalize = nullptr, *ActionLoudnessAnalysis = nullptr,
            *ActionLoudnessReadout = nullptr;
    TAction *ActionTextToSpeech = nullptr, *ActionShowCommandBar = nullptr, *ActionBarOntheLeft = nullptr;
    TAction *ActionBarOntheRight = nullptr, *ActionZoomIn = nullptr, *ActionZoomOut = nullptr;
    TAction *ActionZoomToSelection = nullptr, *ActionZoomFull = nullptr, *ActionPlayAndPause = nullptr;
    TAction *ActionProductPage = nullptr, *ActionTechnicalSupport = nullptr;
    TAction *ActionCompanyHomepage = nullptr, *ActionWelcomeWindow = nullptr, *ActionWaveformMode = nullptr;
    TAction *ActionSpectralMode = nullptr, *ActionWorkplaceBlackWhite = nullptr;
    TAction *ActionHorizontalFormatDecimal = nullptr, *ActionHorizontalFormatSample = nullptr;
    TAction *ActionHorizontalFormatVisible = nullptr, *ActionVerticalFormatSample = nullptr;
    TAction *ActionVerticalFormatNormalized = nullptr, *ActionVerticalFormatDecibel = nullptr;
    TAction *ActionVerticalFormatVisible = nullptr, *ActionVerticalZoomIn = nullptr;
    TAction *ActionVerticalZoomOut = nullptr, *ActionZoomToRight = nullptr, *ActionZoomToLeft = nullptr;
    TAction *ActionWindowsMixer = nullptr, *ActionTopTransportBar = nullptr, *ActionTopZoomBar = nullptr;

    void Dispatch(TMessage& Message) override;

protected:
    // The window has its own task-bar entry, whose title follows the ribbon's caption.
    void CreateParams(TCreateParams& Params) override;

private:
    // Construction (MainForm.cpp)
    void CreateComponents();
    void CreateCommandBar();
    void CreateMeters();
    void CreateBottomPanel();
    void CreateNoticeLine();
    void CreateSelectionControls();
    // MainFormActions.cpp
    void CreateActions();
    // Handler binding, one per family of commands.
    void BindLifecycle();
    void BindDocumentCommands();
    void BindEffectCommands();
    void BindToolCommands();
    void BindHelpCommands();
    void BindFavoriteCommands();
    void BindEditingCommands();
    void BindAvailability();
    void BindTransportCommands();
    void BindEditorEvents();
    void BindViewCommands();
    void BindBatchCommands();
    // The Help tab's page and upgrade buttons and the companion programs; false for other items.
    bool RunHelpBarItem(TBarItem Item);

    // MainFormLifecycle.cpp
    // Runs a write of a settings file (the settings, placement, recent list, favourites and shortcut
    // files). One that fails leaves the old file as it was and is told to the user once a run.
    // The view options changed before it are written first.
    void WriteSettingsFile(const std::function<void()>& Write);
    // Tells the user a settings write failed, with `reason` (nothing when empty), once a run.
    void SayIfSettingsWriteFailed(std::string reason);
    // The bars' layout written to its store (the registry file), once: a store that cannot be written (a
    // pipe or a device in its place, a full disk) is said as the settings files are.
    void StoreBarsLayout();
    // A view command's key, written to the settings file at `path` on the settings writer's thread (the
    // window never waits for the disk), unless the command only applies the stored value at start.
    void StoreViewSetting(const std::function<void(const std::string& path)>& Write);
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);
    void TimerAfterShowTimer(TObject* Sender);
    void AppMessage(MSG& Msg, bool& Handled);
    void AppHint(TObject* Sender);
    void WMDropFiles(TMessage& Message);
    // The main window moved: its tool windows (the marker lists, the frequency analysis window) go along.
    void FollowWithToolWindows();
    RECT FPlace{};
    bool FPlaceKnown = false;
    // The command bar's width in 96-dpi pixels as the settings or the user's drag of its splitter gave
    // it, without what fitting the tree's captions added at the density shown (that differs between
    // densities, as the text's hinting does).
    int FCommandBarWidth = 0;
    void ActionExitExecute(TObject* Sender);

    // MainFormProgress.cpp
    void AudioEditorBlockOperation(int Percent);
    void AudioEditorEndOperation();
    void AudioTransformBlock(TObject* Sender, int Percent);
    void AudioTransformEnd(TObject* Sender);
    // True while an operation reports its progress (its loop handles the messages meanwhile), whether or
    // not it has lasted long enough for the progress window to show.
    bool InProgressLoop() const;
    // Disables the window and shows the progress window before an editor operation starts.
    void BeginEditorOperation();
    // The window takes no input while an operation runs: disabled here unless something else (a modal
    // window) holds it already, and enabled again at the end only when the operation disabled it.
    void HoldForOperation();
    void ReleaseAfterOperation();
    // Whether the window takes the user's input now: no modal window holds the program and no operation
    // runs. Nothing opens a document behind a dialog: the roads that open one without a command (a drop,
    // the start's file) wait or refuse otherwise.
    bool TakesInput();
    // Runs an operation of the editor so that the window is enabled again and the progress window
    // hidden whatever the operation raises. Memory that runs out is said in words: `Failing` says what
    // could not be done ("Cannot open "<file>""), or a general sentence does.
    template <class TWork> void RunEditorOperation(TWork&& Work, const std::string& Failing = {});
    // An effect command, memory that runs out said in words.
    void RunEffectCommand(TEffectCommand Command);

    // MainFormRecent.cpp
    void MRUFilesClick(int Index);
    void RemoveFromRecentPane(const std::string& Path);

    // MainFormDocument.cpp
    void ActionOpenFileExecute(TObject* Sender);
    void ActionNewFileExecute(TObject* Sender);
    void ActionCloseFileExecute(TObject* Sender);
    void ActionLoadCDExecute(TObject* Sender);
    void ActionConvertSampleRateExecute(TObject* Sender);
    // The document converted to Rate and Channels: true when the result is kept, false when the user
    // refused its clipping (then taken back, without a trace in the history, and Start..End selected
    // again).
    bool ConvertUnlessRefused(int Rate, int Channels, std::int64_t Start, std::int64_t End);
    void ClearMarkerLists();
    // MainFormSave.cpp
    void ActionSaveFileExecute(TObject* Sender);
    void ActionSaveAsExecute(TObject* Sender);
    void ActionSaveSelectExecute(TObject* Sender);
    // MainFormDocumentDialogs.cpp
    void ActionEditID3Execute(TObject* Sender);
    void ActionOptionsExecute(TObject* Sender);
    // MainFormTools.cpp
    void ActionRecordExecute(TObject* Sender);
    // MainFormBatch.cpp
    void ActionBatchExecute(TObject* Sender);
    void ActionTextToSpeechExecute(TObject* Sender);
    void ActionFrequencyAnalysisExecute(TObject* Sender);
    void ActionLoudnessAnalysisExecute(TObject* Sender);

    // MainFormEditing.cpp
    void PlayAfterEdit();
    void SelectRange(std::int64_t Start, std::int64_t End);
    void SelectToStart();
    void SelectToEnd();
    void InsertSilenceAt(int Where);
    void InsertFileAt(int Where);
    // Mix File (a file chosen) and Paste Mix (an empty path): the dialog, then the mix. A mix whose
    // peak passes full scale asks first, as the effects that raise the level do; No goes back to the
    // dialog with the document as it was.
    void MixCommand(bool FromFile);
    // One mix of the levels the dialog stored over the selection Start..End (silence added after it
    // where the settings say so): true when it is kept, false when the user refused its clipping (then
    // taken back, without a trace in the history, and Start..End selected again).
    bool MixUnlessRefused(bool FromFile, const std::string& Path, std::int64_t Start, std::int64_t End);
    void RepeatLoop();
    void Trim();
    void SelectSpecifiedTime();
    // MainFormTransport.cpp
    void PlayCommand(int Mode, bool PauseWhilePlaying);
    void TransportButtonDown(TskSkinButton* Button, TTimer* Timer);
    void TransportButtonUp(TTimer* Timer);
    // MainFormEvents.cpp
    void EditorPositionChanged();
    void ScrollBarChange();
    // The view's bar follows the view, and the view its bar.
    void ShowViewOnBar();
    void ScrollBarViewChange();
    void OpenSelectionField(TEdit* Edit, TLabel* Label);
    // Leaving: the field lost the focus (else Enter was pressed in it).
    void ApplySelectionField(TEdit* Edit, bool Leaving);
    void EditorMouseUp(int Button);
    // MainFormViewCommands.cpp
    void ZoomAroundCursor(std::int64_t ViewStart, std::int64_t ViewEnd);
    void ShowZoomButtons();
    void RunEffectsTreeNode();

    bool FPositionUpdating = false;
    bool FViewBarUpdating = false;
    std::int64_t FShownLength = -1; // the document's length when positions were last shown
    // The undo history's notice (MainFormEditing.cpp): the steps dropped since it was shown.
    void ShowHistoryNotice(int Steps);
    void ShowNotice(const std::string& Text);
    void HideNotice();
    void FitNotice();
    // Says on the notice line that the file's channels were folded into the document's stereo.
    void ShowFoldedChannelsNotice(int FileChannels);
    // Asks before a save over the document's own file would leave it fewer channels than it has;
    // true when the save may go on.
    bool ConfirmFewerChannels(const std::string& Target);
    int FDroppedSteps = 0;
    bool FScrollUpdating = false;
    std::int64_t FRememberedStart = 0, FRememberedEnd = 0; // milliseconds, while a field is edited
    std::unique_ptr<IMainWindowBars> FBars;
    // The ribbon's colour scheme over the whole window (MainWindowSkin.h): its system colours, and the
    // skin's look that suits it.
    void FollowColorScheme();
    // The look's skin, zoom pictures, glyphs and text colours, as drawn for the screen's density.
    void LoadLookPictures();
    main_window_skin::TWindowScheme FWindowScheme;
    main_window_skin::TLook FLook = main_window_skin::TLook::Graphite;
    std::unique_ptr<IEffectCommands> FEffectCommands;
    std::unique_ptr<ICdTrackLoader> FCdTrackLoader;
    // The command pictures, the look's skin and glyphs and the pictures the bars copied follow the
    // screen's density while the window is open.
    std::unique_ptr<olva::win::TScreenDensityFollower> FDensityFollower;
    std::unique_ptr<IEditorHost> FToolHost;
    TFreAnalysisForm* FFreAnalysisForm = nullptr;
    TLoudnessAnalysisForm* FLoudnessAnalysisForm = nullptr; // made on the first Loudness Analysis
    IMarkerListWindows* FMarkerListWindows = nullptr;
    bool FProgressRunning = false;      // an operation reports its progress
    bool FHeldForOperation = false;     // the window was disabled by the operation that runs
    std::uint64_t FProgressStarted = 0; // the clock's tick when it began
    std::uint64_t FMarkersFollowed = 0; // the editor's content serial the marker lists last followed
    bool FHooked = false;
    bool FApplyingStoredView = false;
    bool FSettingsWriteFailed = false;
    bool FClosingOnSignal = false;
    // The document's history state when it was last saved, opened or made, and whether it changed since
    // in a way its history does not hold.
    std::uint64_t FSavedHistoryState = 0;
    bool FChangedBesideHistory = false;
    // The document's name is the file its kept changes came from, which it was never saved to: Save asks.
    bool FSaveAsksForName = false;
    // The file the program's end kept the unsaved changes in for the next start (KeepUnsavedChanges).
    std::string FKeptChangesFile;
    // The file of the recovered work the document is, until it is saved or thrown away.
    TRecoveredDocument FRecovered;
    // The default tags of a document that came from no file.
    void SetNewDocumentTags();
    // The open document's tags, as the editor holds them, and all of them set at once.
    TAudioTags DocumentTags() const;
    void SetDocumentTags(const TAudioTags& Tags);
    // The document's changes kept in the first place that takes them: the state folder, else a private
    // folder under the temporary folder, the lasting temporary folder or the session's runtime folder
    // (SpareKeptWorkFolders); a write a place could not finish leaves nothing there. The file, and in
    // `Lasts` how long its place keeps it; raises, naming every place's reason, when none took it.
    std::string KeepChangesSomewhere(const TKeptDocumentDetails& Details, TKeptWorkLasts& Lasts);
    // What a document's kept changes carry besides its sound: its file, the format and tags it has there.
    TKeptDocumentDetails KeptDetails();
    // The editor keeps the document's edits on the disk as they are made (audio/EditJournal.h) in the state
    // folder, for the next start to offer after an end the program could not catch: while the document has
    // unsaved changes, with its details; a disk that cannot take them is said once (ShowKeptEditsProblem),
    // and the notice goes once they are kept again; so is a copy of the opened file's samples there that
    // failed, until it is done.
    void BindKeptEdits();
    void ShowKeptEditsProblem();
    bool FKeptEditsProblemSaid = false;
    bool FKeptCopyProblemSaid = false;
    std::uint64_t FKeptEditsSaidRound = 0; // the editor's KeptEditsRound they were said in
    std::string FKeptEditsNotice;          // the notice's text while it says so
};

template <class TWork> void TMainForm::RunEditorOperation(TWork&& Work, const std::string& Failing) {
    struct TEnd {
        TMainForm* Form;
        ~TEnd() { Form->AudioEditorEndOperation(); }
    } end{this};
    try {
        Work();
    } catch (const std::bad_alloc&) {
        throw Exception(NotEnoughMemoryText(Failing));
    }
}
