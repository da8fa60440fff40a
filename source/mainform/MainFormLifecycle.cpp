// The main window's life: the start-up steps in their order, the first action after it is shown, the
// close with its save prompt and its settings, dropped files and the application's message hook.
#include "audio/AudioEditor2.h"
#include "audio/KeptEditsFiles.h"
#include "audio/views/AudioEditorSurface.h"
#include "platform/gdi/Theme.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/RegistryStore.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/Splitter.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TreeView.h"
#include "platform/vcl/TreeViewNodes.h"
#include "platform/win/DroppedFiles.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinPanel.h"
#include "source/Favorites.h"
#include "source/FileNameHelpers.h"
#include "source/FormPlacement.h"
#include "source/GlobalVars.h"
#include "source/IniFileAccess.h"
#include "source/PrivateFolder.h"
#include "source/ProgramEnvironment.h"
#include "source/RecentFilesFile.h"
#include "source/SettingsFile.h"
#include "source/SettingsStartup.h"
#include "source/ShortcutFile.h"
#include "source/SystemFolders.h"
#include "source/ToolWindowPlacement.h"
#include "source/UiFont.h"
#include "source/WaitCursor.h"
#include "source/analysis/FreAnalysisForm.h"
#include "source/cd/CdScratchFolder.h"
#include "source/cd/CdTrackCopy.h"
#include "source/mainform/KeptEditsRecovery.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/MarkerListWindows.h"
#include "source/mainform/UnsavedChangesKeeper.h"
#include "source/mainform/WelcomeWindow.h"
#include "source/recording/EditorHost.h"
#include "source/recording/RecordRoad.h"
#include "source/recording/ToolSound.h"
#include "ui/bars/BarManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

namespace main_form_lifecycle_detail {

// The room the bottom bar keeps after its length fields, as before its first button.
constexpr int BottomBarMargin = 6;
// Posted by the kept edits' writer when keeping them fails or works again.
constexpr UINT WM_KEPTEDITSPROBLEM = WM_APP + 0x146;
// The room after the widest caption of the effects tree.
constexpr int CommandBarTextMargin = 4;
// The effects tree's rows at 96 dpi.
constexpr int EffectsTreeRowHeight = 19;

// What the window may take: the screen less the desktop's panels and docks (the work area), so that a
// window placed on it never reaches under a task bar.
TRect WorkArea() {
    const RECT work = Screen()->WorkAreaRect();
    if (work.right > work.left && work.bottom > work.top) return work;
    return TRect{0, 0, Screen()->Width(), Screen()->Height()};
}

TFormPlacement PlacementOf(const TCustomForm& Form) {
    return {Form.Left(), Form.Top(), Form.Width(), Form.Height(), Form.WindowState() == wsMaximized};
}

// Settings files far larger than settings can be are junk that would hold up the start: each is moved
// aside (the user keeps it) and said, and the program goes on as without that file.
void SetAsideTooLargeSettingsFiles(const TGlobalVars& Vars) {
    struct TFile {
        std::string Path;
        const char* What;
        const char* Outcome;
    };
    const TFile files[] = {
        {SettingsFilePath(), "The settings file", "the program starts with its default settings"},
        {Vars.DataFolder + ShortcutFileName, "The shortcut file", "the commands keep their built-in keys"},
        {Vars.DataFolder + FavoritesFileName, "The favorites file",
         "the program starts with its default favorites"},
        {Vars.DataFolder + RecentFilesFileName, "The recent files list",
         "the program starts with an empty one"},
    };
    for (const TFile& file : files)
        if (const std::optional<std::string> said =
                SetAsideTooLargeIniFile(file.Path, file.What, file.Outcome))
            Application()->MessageBox(*said, ApplicationTitle, MB_OK | MB_ICONWARNING);
    // The bars' layout store, read as the bars were made (or now): one too large to read, or damaged, was
    // kept aside (or is never written over), which is said.
    RegistryStore::Acquire(RegistryStoreFileName());
    for (const std::string& notice : TakeRegistryStoreNotices())
        Application()->MessageBox(notice, ApplicationTitle, MB_OK | MB_ICONWARNING);
}

} // namespace main_form_lifecycle_detail

void TMainForm::BindLifecycle() {
    OnCreate = TNotifyEvent(this, &TMainForm::FormCreate);
    OnShow = TNotifyEvent(this, &TMainForm::FormShow);
    OnCloseQuery = TCloseQueryEvent(this, &TMainForm::FormCloseQuery);
    OnClose = TCloseEvent(this, &TMainForm::FormClose);
    OnDestroy = TNotifyEvent(this, &TMainForm::FormDestroy);
    TimerAfterShow->OnTimer = TNotifyEvent(this, &TMainForm::TimerAfterShowTimer);
    ActionExit->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionExitExecute));
    Bars().MRUFiles().OnClick = [this](int Index) { MRUFilesClick(Index); };
    Bars().OnRecentDocumentClick = [this](const std::string& Path) { OpenRecentFile(Path); };
}

void TMainForm::WriteSettingsFile(const std::function<void()>& Write) {
    // The view options changed meanwhile go first, in the order they changed.
    WaitForSettingWrites();
    SayIfSettingsWriteFailed(TakeLaterSettingWriteFailure());
    try {
        Write();
    } catch (Exception& e) {
        SayIfSettingsWriteFailed(e.Message());
    }
}

void TMainForm::SayIfSettingsWriteFailed(std::string reason) {
    // Said once: a full disk or a read-only folder fails every later write the same way.
    if (reason.empty() || FSettingsWriteFailed) return;
    FSettingsWriteFailed = true;
    if (reason.back() != '.') reason += '.';
    const std::string outcome = "Your settings cannot be saved; the files kept so far stay as they were.";
    if (FClosingOnSignal)
        std::fprintf(stderr, "%s: %s %s\n", ApplicationTitle, reason.c_str(), outcome.c_str());
    else
        Application()->MessageBox(reason + "\r\n\r\n" + outcome, ApplicationTitle, MB_OK | MB_ICONERROR);
}

void TMainForm::StoreViewSetting(const std::function<void(const std::string& path)>& Write) {
    if (FApplyingStoredView) return;
    // A write that failed since the last change is said now; this one goes on the writer's thread.
    SayIfSettingsWriteFailed(TakeLaterSettingWriteFailure());
    WriteSettingLater([Write, path = SettingsFilePath()] { Write(path); });
}

void TMainForm::FormCreate(TObject*) {
    using namespace main_form_lifecycle_detail;
    TGlobalVars& vars = GlobalVars();
    // The form loader scaled the whole window to the screen's density, its fonts at their true size: the
    // step lays out what it lays out without taking the controls back to their 96-dpi sizes, which would
    // leave text at the density's size in bars of the design's.
    ScaleControlsForDpi(96);
    if (IsWindowsVistaOrLater()) SetWindowTheme(TreeViewEffects->Handle(), u"explorer", nullptr);
    SetCaption(std::string(ApplicationTitle) + " " + ReadVersionText());
    Bars().Ribbon().SetColorSchemeName("Silver");
    DocumentOpen = false;
    ClipboardFilled = false;
    ClipboardLength = 0;
    FileName.clear();
    Application()->OnMessage = TMessageEvent(this, &TMainForm::AppMessage);
    Application()->OnHint = TNotifyEvent(this, &TMainForm::AppHint);
    FHooked = true;
    DragAcceptFiles(Handle(), TRUE);

    const TSettingsFolders folders = CurrentSettingsFolders();
    SetInitialValues(vars, folders);
    ApplyWorkingFolder();
    RemoveAbandonedSettingsWrites(vars.DataFolder);
    RemoveLeftCdTrackCopies();
    RemoveLeftCdScratchFolders();
    SetAsideTooLargeSettingsFiles(vars);
    // A first start writes the file; when it cannot, the program starts on the initial values.
    bool loaded = false;
    WriteSettingsFile([&] { loaded = LoadSettings(vars, SettingsFilePath()); });
    if (!loaded) {
        const TFormPlacement first = ApplyFirstStartPlacement(vars, WorkArea());
        SetBounds(first.Left, first.Top, first.Width, first.Height);
    } else {
        KeepToolWindowsOnScreen(vars, WorkArea());
    }
    if (vars.MemoryLimitMB > 0) AudioEditor->SetMemoryLimit(std::int64_t(vars.MemoryLimitMB) << 20);
    AudioEditor->SetHistoryLimit(std::int64_t(vars.HistoryLimitMB) << 20);
    WriteSettingsFile([&] { StartFavoritesFile(vars.DataFolder + FavoritesFileName); });
    LoadFavorites();
    WriteSettingsFile([&] { CleanRecentFilesFile(vars.DataFolder + RecentFilesFileName); });
    // Only a regular file is read: a pipe or a device in its place would hold the start up for ever.
    if (IsRegularFile(vars.DataFolder + RecentFilesFileName)) {
        Bars().MRUFiles().LoadFromFile(vars.DataFolder + RecentFilesFileName);
        LoadRecentPane();
    }
    WriteSettingsFile([&] { SaveDefaultShortcuts(vars.DataFolder + ShortcutFileName); });
    ApplyShortcuts();
    GiveEffectsTreeRows();
    // Narrower, the bottom bar would cut its length fields off: the window keeps them whole (its frame
    // besides the client), and the zoom buttons go first (ShowZoomButtons).
    const int bottomBarWidth =
        PanelTime->Left() + PanelTime->Width() + main_form_lifecycle_detail::BottomBarMargin;
    // The smallest size grows with the screen's density, as the controls did, but never past the work
    // area: on a screen 1280 pixels wide at 192 dpi the bottom bar wants more, and the maximized window
    // kept that width with its right edge off the screen.
    const TRect workArea = WorkArea();
    Constraints()->SetMinWidth(
        std::min(std::max(MulDiv(500, PixelsPerInch(), 96), bottomBarWidth + (Width() - ClientWidth())),
                 workArea.right - workArea.left));
    Constraints()->SetMinHeight(MulDiv(300, PixelsPerInch(), 96));
    TimerRewind->SetEnabled(false);
    TimerForword->SetEnabled(false);
    ApplyUiFont(this, "Tahoma", Screen()->HintFont()->Name());

    PanelCommandBar->Show();
    PanelCommandBar->SetAlign(alLeft);
    Bars().BarItems().SetDown(TBarItem::ShowCommandBar, true);
    Bars().BarItems().SetDown(TBarItem::CommandBarOnTheLeft, true);
    Bars().BarItems().SetDown(TBarItem::CommandBarOnTheRight, false);
    SplitterCommandBar->SetAlign(alLeft);
    SplitterCommandBar->SetLeft(PanelCommandBar->Left() + PanelCommandBar->Width());
    // Kept in the pixels of a 96-dpi screen, like the window's place.
    FCommandBarWidth = vars.CommandBarWidth;
    GiveCommandBarWidth();
    SplitterCommandBar->OnMoved = TNotifyEvent(
        [this](TObject*) { FCommandBarWidth = MulDiv(PanelCommandBar->Width(), 96, PixelsPerInch()); },
        SplitterCommandBar);
    ShowCommandBarPage(vars.EffectPanelOnFront);

    TFormPlacement placement = PlacementOf(*this);
    RestoreFormPlacement("FormPos", placement, WorkArea());
    SetBounds(placement.Left, placement.Top, placement.Width, placement.Height);
    SetWindowState(placement.Maximized ? wsMaximized : wsNormal);
    LoadViewSettings();
    VerticalZoomPercent = 100;
}

void TMainForm::GiveEffectsTreeRows() {
    // Given at the window's density rather than scaled from the rows of another: the tree keeps its rows
    // even, so 19 pixels at 96 dpi are 18, and twice those are not a start's 38 at 192.
    TreeViewEffects->Perform(
        TVM_SETITEMHEIGHT, MulDiv(main_form_lifecycle_detail::EffectsTreeRowHeight, PixelsPerInch(), 96), 0);
}

void TMainForm::FormShow(TObject*) {
    FitCommandBarToItsLabels();
    FitScrollBarsPanel();
    TimerAfterShow->SetEnabled(true);
}

void TMainForm::GiveCommandBarWidth() {
    // Never wider than the work area, whatever the settings file says.
    const TRect screen = main_form_lifecycle_detail::WorkArea();
    PanelCommandBar->SetWidth(std::min(MulDiv(FCommandBarWidth, PixelsPerInch(), 96),
                                       std::max(1, int(screen.right - screen.left))));
}

void TMainForm::FitCommandBarToItsLabels() {
    // The effects' groups read whole ("Amplitude and Compression"): the bar starts at least as wide as
    // its widest group's caption needs in the font the window has, beside the tree's scroll bar.
    TTreeView* tree = TreeViewEffects;
    if (!tree->HandleAllocated() || !PanelCommandBar->Visible()) return;
    int missing = 0;
    for (TTreeNode* node = tree->Items()->GetFirstNode(); node != nullptr; node = node->GetNextSibling())
        missing = std::max(missing, CommandBarCaptionOverflow(node));
    if (missing > 0) PanelCommandBar->SetWidth(PanelCommandBar->Width() + missing);
}

int TMainForm::CommandBarCaptionOverflow(TTreeNode* Node) {
    TTreeView* tree = TreeViewEffects;
    const RECT row = tree->NodeRect(Node, false);
    const RECT text = tree->NodeRect(Node, true);
    if (row.right <= row.left) return 0;
    tree->Canvas()->Font()->Assign(tree->Font());
    const int right = text.left + tree->Canvas()->TextWidth(Node->Text()) +
                      main_form_lifecycle_detail::CommandBarTextMargin;
    return std::max(0, right - int(row.right));
}

void TMainForm::TimerAfterShowTimer(TObject*) {
    // What the start-up schedules never runs inside a command's progress loop (an open started meanwhile
    // handles messages while it works), nor behind a dialog the user opened first: it waits for them to
    // end.
    if (!TakesInput()) return;
    TimerAfterShow->SetEnabled(false);
    // A recording an earlier run was ended in the middle of comes first: it exists nowhere else.
    // Only a recording opened from that offer takes the welcome window's place, not a file the user
    // opened meanwhile.
    const bool recordingOpened = OfferInterruptedRecordings(*FToolHost);
    const std::vector<std::string>& arguments = ProgramEnvironment().Arguments;
    if (!arguments.empty() && recordingOpened && RecoveredWorkOpen()) {
        // The file named at the start would take the recovered work's place, which is kept nowhere else
        // but in its file: the work stays open, and the file waits in the recent lists, to be opened
        // again once the work is saved. The user is told, unless the work is that file's own changes,
        // which the window names it by.
        const std::string named = ExpandFileName(arguments.front());
        if (FileExists(named) && IsSupportedAudioExt(ExtractFileExtension(named))) AddToRecentLists(named);
        if (named != FileName)
            Application()->MessageBox("\"" + arguments.front() +
                                          "\" was not opened: the recovered work you chose to open is in "
                                          "the window instead.\r\n\r\nSave it, then open the file again "
                                          "from the recent files.",
                                      ApplicationTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!arguments.empty()) {
        const std::string& path = arguments.front();
        // A file that is not there is said, in the open dialog's words, rather than an empty window.
        if (!FileExists(path))
            Application()->MessageBox(path + "\nFile not found.\nCheck the file name and try again.",
                                      ApplicationTitle, MB_OK | MB_ICONERROR);
        else if (!RefusesFileKind(path))
            // The document is named by its full path, as the dialogs name it: a relative name would
            // read as another file in the recent lists and be dropped from the stored list.
            OpenAudioFile(ExpandFileName(path));
        return;
    }
    if (GlobalVars().ShowStartDialog && !recordingOpened) ShowWelcome();
}

void TMainForm::ShowWelcome() {
    CarryOutWelcomeChoice(RunWelcomeWindow(*this, Bars().MRUFiles().Items(), [this] { ClearRecentList(); }));
}

void TMainForm::CarryOutWelcomeChoice(const TWelcomeChoice& Choice) {
    if (!Choice.Accepted) return;
    switch (Choice.Code) {
    case 1:
        ActionNewFile->Execute();
        break;
    case 2:
        ActionRecord->Execute();
        break;
    case 3:
        ActionOpenFile->Execute();
        break;
    case 4:
        ActionLoadCD->Execute();
        break;
    case 5:
        ActionTextToSpeech->Execute();
        break;
    case 6:
        if (FileExists(Choice.RecentFile)) {
            OpenAudioFile(Choice.RecentFile);
        } else {
            Application()->MessageBox("\"" + Choice.RecentFile + "\" was not found.", ApplicationTitle,
                                      MB_OK | MB_ICONERROR);
            Bars().MRUFiles().RemoveItem(Choice.RecentFile);
            RemoveFromRecentPane(Choice.RecentFile);
        }
        break;
    default:
        break;
    }
}

void TMainForm::FormCloseQuery(TObject*, bool& CanClose) {
    StopIfBusy();
    try {
        CanClose = ConfirmSave();
    } catch (Exception& e) {
        // A save that failed keeps the program open with the document as it is.
        CanClose = false;
        Application()->ShowException(e);
    }
}

void TMainForm::FormClose(TObject*, TCloseAction&) {
    using namespace main_form_lifecycle_detail;
    TGlobalVars& vars = GlobalVars();
    // The window goes before the files are written: each write waits until the disk holds it, which
    // after long edits (or on a busy disk) takes seconds the user would watch a closed window for. What
    // the files keep of the window is read while it is still shown.
    const TFormPlacement placement = PlacementOf(*this);
    // The document's changes were saved, declined or kept by now: what its kept edits' writer still has to
    // write (the last of a long run of edits) is needed no more, and would hold each file's write back.
    AudioEditor->StopKeepingEdits();
    // The width given, not what fitting the captions added at this density: a start at another density
    // fits them there.
    if (FCommandBarWidth > 0) vars.CommandBarWidth = FCommandBarWidth;
    StoreBarsLayout();
    Hide();
    // The document's changes were saved, declined or kept by now: it goes at once, its memory and
    // temporary disk space given back while the files are written, not after them.
    if (AudioEditor->HasDocument()) {
        AudioEditor->Close();
        DocumentOpen = false;
    }
    // Recovered work the user threw away at the question goes with it; otherwise its file stays.
    FRecovered.Gone();
    // Each step is tried on its own: a file that cannot be written is said (once), and the rest is
    // still kept.
    WriteSettingsFile([&] { SaveFormPlacement("FormPos", placement); });
    WriteSettingsFile([&] { Bars().MRUFiles().SaveToFile(vars.DataFolder + RecentFilesFileName); });
    WriteSettingsFile([&] { SaveSettings(vars); });
}

void TMainForm::CloseOnSignal() {
    FClosingOnSignal = true;
    StopIfBusy();
    KeepUnsavedChanges();
    // The bars' layout too, before the windows go rather than as they go: on a busy machine the
    // deadline may end the process while they do, and then every settings file is already written.
    StoreBarsLayout();
    TCloseAction action = caFree;
    FormClose(this, action); // hides the window
}

void TMainForm::StoreBarsLayout() {
    auto* bars = dynamic_cast<TovBarManager*>(FindComponent("BarManager"));
    if (bars == nullptr || !bars->StoreInRegistry) return;
    // Held meanwhile: a layout the store could not write stays pending in it (the bars only note the
    // failure on the standard error), and written once more here, what stops it is said as for every
    // settings file.
    const std::shared_ptr<RegistryStore> store = RegistryStore::Acquire(RegistryStoreFileName());
    // Stored now, with the other settings files, rather than as the windows go.
    bars->StoreLayoutAtExit();
    bars->StoreInRegistry = false;
    WriteSettingsFile([&store] { store->Save(); });
}

TKeptDocumentDetails TMainForm::KeptDetails() {
    TKeptDocumentDetails details;
    details.DocumentPath = FileName;
    details.BitsPerSample = DocumentBitsPerSample;
    details.FileChannels = DocumentFileChannels;
    details.Tags = DocumentTags();
    details.Description = DocumentDescription();
    details.Codec = DocumentCodec;
    details.BitRate = DocumentBitRate;
    details.OriginalRate = DocumentOriginalRate;
    return details;
}

bool TMainForm::KeepUnsavedChanges() {
    // An end from outside often comes twice (a logout sends its signal and takes the display away): the
    // changes kept once are not kept again while their file is there, to be offered twice.
    if (!FKeptChangesFile.empty() && FileExists(FKeptChangesFile)) return true;
    if (!DocumentOpen || !AudioEditor->HasDocument()) return false;
    // In the middle of an operation (the display lost while an effect runs: nothing unwinds it) the
    // document may be changed part way: what is kept is the document as it was before the operation.
    // An effect's preview only reads the document, which stays whole.
    const auto& before = AudioEditor->SoundBeforeOperation();
    const bool modified =
        before ? FChangedBesideHistory || before->HistoryState != FSavedHistoryState : Modified();
    if (!modified) return false;
    // The edits kept on the disk as they were made (as they were before a running operation, which has
    // not ended) are made sure of and left for the next start: nothing more to write now.
    if (AudioEditor->LeaveEditsForNextStart()) {
        std::fprintf(stderr, "%s: the unsaved changes are kept in \"%s\" for the next start to offer.\n",
                     ApplicationTitle, AudioEditor->KeptEditsFolder().c_str());
        return true;
    }
    try {
        TKeptWorkLasts lasts = TKeptWorkLasts::ForGood;
        const std::string kept = KeepChangesSomewhere(KeptDetails(), lasts);
        FKeptChangesFile = kept;
        // Recovered work kept anew: the copy it was opened from has served.
        if (FRecovered.File() != kept) FRecovered.Served();
        std::fprintf(stderr, "%s: the unsaved changes are kept in \"%s\"%s for the next start to offer.\n",
                     ApplicationTitle, kept.c_str(),
                     lasts == TKeptWorkLasts::UntilLogout ? " until you log out" : "");
        if (before)
            std::fprintf(stderr,
                         "%s: they are kept as they were before the operation that was running; what that "
                         "operation did is not kept.\n",
                         ApplicationTitle);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: the unsaved changes could not be kept: %s\n", ApplicationTitle, e.what());
        return false;
    }
}

std::string TMainForm::KeepChangesSomewhere(const TKeptDocumentDetails& Details, TKeptWorkLasts& Lasts) {
    const auto& before = AudioEditor->SoundBeforeOperation();
    // Made here if need be: after a reboot, or at a first run, nothing has made it yet.
    return KeepInFirstPlace([] { return KeptWorkFolder(); },
                            [&](const std::string& folder) {
                                return before ? KeepUnsavedSound(before->Samples, before->SampleRate, Details,
                                                                 folder, true)
                                              : KeepUnsavedDocument(AudioEditor->Document(), Details, folder);
                            },
                            Lasts);
}

void TMainForm::BindKeptEdits() {
    AudioEditor->HasUnsavedChanges = [this] { return DocumentOpen && Modified(); };
    AudioEditor->KeptEditsNote = [this] { return KeptEditsNoteText(KeptDetails(), FRecovered.File()); };
    // Said on the window's thread: the writer's thread only posts that there is something to say.
    AudioEditor->OnKeptEditsProblem = [this](const std::string&) {
        if (HandleAllocated()) ::PostMessage(Handle(), main_form_lifecycle_detail::WM_KEPTEDITSPROBLEM, 0, 0);
    };
}

void TMainForm::ShowKeptEditsProblem() {
    const std::string problem = AudioEditor->KeptEditsProblem();
    const std::string copyProblem = AudioEditor->KeptEditsCopyProblem();
    // Keeping works again, the copy is done, or another document is kept now: a later failure is said
    // again.
    if (FKeptEditsSaidRound != AudioEditor->KeptEditsRound()) {
        FKeptEditsSaidRound = AudioEditor->KeptEditsRound();
        FKeptEditsProblemSaid = FKeptCopyProblemSaid = false;
    }
    if (problem.empty()) FKeptEditsProblemSaid = false;
    if (copyProblem.empty()) FKeptCopyProblemSaid = false;
    const bool shown =
        PanelNotice->Visible() && !FKeptEditsNotice.empty() && PanelNotice->Caption() == FKeptEditsNotice;
    if (problem.empty() && copyProblem.empty()) {
        // What the notice said holds no more.
        if (shown) HideNotice();
        FKeptEditsNotice.clear();
        return;
    }
    // The folder the edits are kept in (the state folder), and what the next start would find there: the
    // last list that fitted, when one did.
    const std::string kept = AudioEditor->KeptEditsFolder();
    std::string folder =
        kept.empty() ? GlobalVars().StateFolder : ExtractFilePath(ExcludeTrailingPathDelimiter(kept));
    if (folder.empty()) folder = GetUserStateFolder();
    folder = ExcludeTrailingPathDelimiter(folder);
    // Edits that cannot be kept weigh more than a copy not made.
    bool& said = problem.empty() ? FKeptCopyProblemSaid : FKeptEditsProblemSaid;
    std::string text;
    if (!problem.empty()) {
        const bool earlierKept = !kept.empty() && TKeptEdits::Look(kept).HasList();
        text = "Your latest edits cannot be kept in \"" + folder + "\" for the next start (" + problem +
               "): " +
               (earlierKept ? "after a crash the document would come back only as it was at the last edit "
                              "kept there"
                            : "a crash would lose them") +
               ". Editing goes on; saving the document keeps them, and so does room made there.";
    } else {
        text = "Your edits are kept in \"" + folder +
               "\" for the next start, but the samples of the file they were made on could not be copied "
               "there (" +
               copyProblem + "): until there is room, they still need the file \"" +
               AudioEditor->KeptEditsOriginFile() +
               "\" where it is and as it is. Room made there lets the copy finish; saving the document "
               "keeps the edits too.";
    }
    // Said once (a click puts it away), unless it takes the place of words of its own that hold no more.
    if (said && (!shown || FKeptEditsNotice == text)) return;
    said = true;
    FKeptEditsNotice = text;
    ShowNotice(FKeptEditsNotice);
}

void TMainForm::FormDestroy(TObject*) {
    if (!FHooked || Application() == nullptr) return;
    if (Application()->OnMessage == TMessageEvent(this, &TMainForm::AppMessage))
        Application()->OnMessage = nullptr;
    if (Application()->OnHint == TNotifyEvent(this, &TMainForm::AppHint)) Application()->OnHint = nullptr;
    FHooked = false;
}

void TMainForm::ActionExitExecute(TObject*) {
    Close();
}

void TMainForm::AppMessage(MSG& Msg, bool& Handled) {
    // A double click on the editor's frame would otherwise reach the control as well as its surface.
    if (Msg.message == WM_LBUTTONDBLCLK && AudioEditor->HandleAllocated() &&
        Msg.hwnd == AudioEditor->Handle())
        Handled = true;
    // The context-menu key and Shift+F10 open the waveform's menu from the keyboard, as a right click
    // does, over the waveform.
    const bool menuKey = (Msg.message == WM_KEYDOWN && Msg.wParam == VK_APPS) ||
                         ((Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN) &&
                          Msg.wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0);
    if (menuKey && AudioEditor->Surface() != nullptr && AudioEditor->Surface()->HandleAllocated() &&
        Msg.hwnd == AudioEditor->Surface()->Handle()) {
        Handled = true;
        TAudioEditorSurface* surface = AudioEditor->Surface();
        const POINT at =
            surface->ClientToScreen(POINT{surface->ClientWidth() / 3, surface->ClientHeight() / 3});
        Bars().PopupMenus().Popup(DocumentOpen ? TMainPopupMenu::Editing : TMainPopupMenu::NoFile, at.x,
                                  at.y);
        return;
    }
    // The wheel over the waveform scrolls and zooms it, wherever the keyboard is: nobody clicks a
    // window first to scroll it.
    if (Msg.message == WM_MOUSEWHEEL && AudioEditor->Surface() != nullptr &&
        AudioEditor->Surface()->HandleAllocated() && IsWindowEnabled(Handle())) {
        const HWND surface = AudioEditor->Surface()->Handle();
        if (Msg.hwnd != surface && WindowFromPoint(Msg.pt) == surface) Msg.hwnd = surface;
    }
}

void TMainForm::AppHint(TObject*) {}

void TMainForm::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_DROPFILES) {
        WMDropFiles(Message);
        return;
    }
    if (Message.Msg == main_form_lifecycle_detail::WM_KEPTEDITSPROBLEM) {
        ShowKeptEditsProblem();
        return;
    }
    TovRibbonForm::Dispatch(Message);
    if (Message.Msg == WM_WINDOWPOSCHANGED) FollowWithToolWindows();
    if (Message.Msg == WM_DPICHANGED) FollowDensityChange();
}

void TMainForm::FollowDensityChange() {
    GiveCommandListFonts();
    GiveEffectsTreeRows();
    // Given again at the new density rather than scaled from the old one's width, which held that
    // density's fitting to the captions.
    GiveCommandBarWidth();
    FitCommandBarToItsLabels();
    // The notice line's height follows its text at the label's new font, which scales after the line.
    FitNotice();
    FitScrollBarsPanel();
}

void TMainForm::FollowWithToolWindows() {
    // A minimized window stands at its icon's place, which is no move to follow: restored, it comes back
    // where it was, and its tool windows have not moved meanwhile.
    if (!HandleAllocated() || ::IsIconic(Handle())) return;
    RECT now{};
    ::GetWindowRect(Handle(), &now);
    if (FPlaceKnown && !EqualRect(&now, &FPlace)) {
        // A move takes them along; a change of size (maximized, restored) keeps them on the window and
        // on the screen rather than carrying them off with its corner.
        if (FMarkerListWindows != nullptr) FMarkerListWindows->FollowMainWindow(FPlace);
        if (FFreAnalysisForm != nullptr && FFreAnalysisForm->Showing())
            ::FollowMainWindow(*FFreAnalysisForm, FPlace, TToolWindowNook::Middle);
    }
    FPlace = now;
    FPlaceKnown = true;
}

void TMainForm::CreateParams(TCreateParams& Params) {
    TovRibbonForm::CreateParams(Params);
    Params.ExStyle |= WS_EX_APPWINDOW;
}

void TMainForm::WMDropFiles(TMessage& Message) {
    TWaitCursor wait;
    const auto drop = reinterpret_cast<HDROP>(Message.WParam);
    struct TDropRelease {
        HDROP Drop;
        ~TDropRelease() { DragFinish(Drop); }
    } release{drop};
    Message.Result = 0;
    // A window that holds the program (a dialog, a box) or an operation in progress keeps the document
    // as it is: nothing opens behind it.
    if (!TakesInput()) return;
    if (DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0) != 1) return;
    // The name whole, however long: a path has no length a buffer could be sized for.
    const std::string path = olva::win::DroppedFileName(drop, 0);
    if (path.empty() || DirectoryExists(path) || !FileExists(path)) return;
    // A file of a kind the program does not open is said, as on every road.
    OpenAudioFile(path);
}
