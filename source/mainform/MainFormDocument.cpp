// Getting a document into the window and out of it: every way of opening one (the Open dialog, the
// recent lists, drag and drop, the command line, a CD track), New, Close and format conversion; also
// small helpers the other command files share.
#include "audio/AudioDecoder.h"
#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FileDialog.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/PrivateFolder.h"
#include "source/ProgramEnvironment.h"
#include "source/WaitCursor.h"
#include "source/dialogs/ConvertSampleRateForm.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/NewFileForm.h"
#include "source/dialogs/OutputFolder.h"
#include "source/effects/EffectCommands.h"
#include "source/mainform/CdTrackLoader.h"
#include "source/mainform/EffectCommands.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/MarkerListWindows.h"
#include "source/recording/ToolSound.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace main_form_document_detail {

int CurrentYear() {
    std::uint16_t year = 0, month = 0, day = 0;
    DecodeDate(Now(), year, month, day);
    return year;
}

struct TStoredFormat {
    int Bits = 16;     // the sample size the file stores (16 for compressed formats)
    int Channels = 0;  // the channels it stores
    std::string Codec; // of a compressed stream, as TAudioDecoder::CodecName
    int BitRate = 0;
    int OriginalRate = 0; // as TAudioDecoder::OriginalRate
};

// What the file stores, or the defaults when it cannot be told.
TStoredFormat StoredFormat(const std::string& Path) {
    try {
        TAudioDecoder decoder(Path);
        return {decoder.BitsPerSample(), decoder.SourceChannels(), decoder.CodecName(), decoder.BitRate(),
                decoder.OriginalRate()};
    } catch (const Exception&) {
        return {};
    }
}

} // namespace main_form_document_detail

void TMainForm::BindDocumentCommands() {
    ActionOpenFile->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionOpenFileExecute));
    ActionNewFile->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionNewFileExecute));
    ActionSaveFile->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionSaveFileExecute));
    ActionSaveAs->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionSaveAsExecute));
    ActionSaveSelect->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionSaveSelectExecute));
    ActionCopyToNew->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionSaveSelectExecute));
    ActionCloseFile->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionCloseFileExecute));
    ActionLoadCD->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionLoadCDExecute));
    ActionConvertSampleRate->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionConvertSampleRateExecute));
    ActionEditID3->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionEditID3Execute));
    ActionOptions->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionOptionsExecute));
}

void TMainForm::BindEffectCommands() {
    const std::pair<TAction*, TEffectCommand> effects[] = {
        {ActionAmplify, TEffectCommand::Amplify},
        {ActionNormalize, TEffectCommand::Normalize},
        {ActionLoudnessNormalize, TEffectCommand::LoudnessNormalize},
        {ActionDynamicRangeCompressor, TEffectCommand::DynamicRangeCompressor},
        {ActionHighPass, TEffectCommand::HighPass},
        {ActionEqualizer, TEffectCommand::Equalizer},
        {ActionEcho, TEffectCommand::Echo},
        {ActionReverb, TEffectCommand::Reverb},
        {ActionReverse, TEffectCommand::Reverse},
        {ActionFadeIn, TEffectCommand::FadeIn},
        {ActionFadeOut, TEffectCommand::FadeOut},
        {ActionFadeOutAndTrim, TEffectCommand::FadeOutAndTrim},
        {ActionCrossFade, TEffectCommand::CrossFade},
        {ActionEnvelope, TEffectCommand::Envelope},
        {ActionMixStereo, TEffectCommand::MixStereo},
        {ActionNoiseReduction, TEffectCommand::NoiseReduction},
        {ActionSpeedChange, TEffectCommand::SpeedChange},
        {ActionPitchChange, TEffectCommand::PitchChange},
        {ActionPhaser, TEffectCommand::Phaser},
        {ActionFlanger, TEffectCommand::Flanger},
        {ActionChorus, TEffectCommand::Chorus},
    };
    for (const auto& [action, command] : effects)
        action->SetOnExecute(
            TNotifyEvent([this, command = command](TObject*) { RunEffectCommand(command); }, action));
    // The ribbon's filter and one-click buttons carry no action: their clicks come through the bars.
    Bars().OnItemClick = [this](TBarItem Item) {
        static const std::pair<TBarItem, TEffectCommand> buttons[] = {
            {TBarItem::Vibrato, TEffectCommand::Vibrato},
            {TBarItem::PeakEQ, TEffectCommand::PeakEQ},
            {TBarItem::NotchFilter, TEffectCommand::NotchFilter},
            {TBarItem::BandPass, TEffectCommand::BandPass},
            {TBarItem::LowPass, TEffectCommand::LowPass},
            {TBarItem::LowShelf, TEffectCommand::LowShelf},
            {TBarItem::HighShelf, TEffectCommand::HighShelf},
            {TBarItem::Invert, TEffectCommand::Invert},
            {TBarItem::Plugins, TEffectCommand::Plugins},
            {TBarItem::CassetteNoiseReduction, TEffectCommand::CassetteNoiseReduction},
            {TBarItem::VoiceBreathNoiseReduction, TEffectCommand::VoiceBreathNoiseReduction},
        };
        for (const auto& [item, command] : buttons)
            if (item == Item) RunEffectCommand(command);
    };
}

void TMainForm::RunEffectCommand(TEffectCommand Command) {
    try {
        FEffectCommands->RunEffect(Command);
    } catch (const std::bad_alloc&) {
        throw Exception(NotEnoughMemoryText("Cannot apply the effect"));
    }
}

// ---- Helpers shared by the commands

void TMainForm::StopIfBusy() {
    const int state = AudioEditor->PlayState();
    if (state == 1 || state == 2 || state == 5) AudioEditor->Stop();
}

void TMainForm::SelectAllIfEmpty() {
    TAudioEditor2Position& position = AudioEditor->Position();
    if (position.GetSelectionStart() != position.GetSelectionEnd()) return;
    position.SetSelection(-1);
    position.SetSelectionStart(0);
    position.SetSelectionEnd(position.GetLength());
}

void TMainForm::SetModified(bool Modified) {
    AudioEditor->SetTag(Modified ? 10 : 11);
    if (!Modified) {
        FSavedHistoryState = AudioEditor->HistoryState();
        FChangedBesideHistory = false;
    } else if (AudioEditor->HistoryState() == FSavedHistoryState) {
        // A change that left no step in the history (the tags): undo cannot take it back.
        FChangedBesideHistory = true;
    }
    // Saved, the document leaves nothing for the next start; changed, its edits are kept for it.
    AudioEditor->KeepEditsCurrent();
}

bool TMainForm::Modified() const {
    // The history decides: undo or redo that brings the document back to the state it was saved in leaves
    // it clean, and undo past that state is a change.
    return FChangedBesideHistory || AudioEditor->HistoryState() != FSavedHistoryState;
}

bool TMainForm::ConfirmSave() {
    if (FRecovered.Open()) {
        // The document is the only other place the work is in: the question says so, and No throws the
        // kept file away with the document.
        const int answer = Application()->MessageBox(
            "Do you want to save " + FRecovered.What() +
                "?\r\n\r\nThis work was kept when the program was ended and is kept nowhere else: if "
                "you do not save it, it is thrown away for good.",
            ApplicationTitle, MB_YESNOCANCEL | MB_ICONWARNING);
        if (answer == IDYES) return SaveAudioFile(false, false);
        FRecovered.Declined(answer == IDNO);
        return answer == IDNO;
    }
    if (!Modified()) return true;
    const int answer =
        Application()->MessageBox("Do you want to save the changes you made to \"" + FileName + "\"?",
                                  ApplicationTitle, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) return SaveAudioFile(false, false);
    return answer == IDNO;
}

void TMainForm::ApplyWorkingFolder() {
    const TGlobalVars& vars = GlobalVars();
    // The document's edits are kept in the state folder as they are made; without one of the user's own
    // (it cannot be made), an end from outside still keeps them as it did before (KeepUnsavedChanges).
    try {
        AudioEditor->KeepEditsIn(KeptWorkFolder());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: edits are not kept as they are made: %s\n", ApplicationTitle, e.what());
        AudioEditor->KeepEditsIn({});
    }
    if (vars.OP_UseDefFolder) {
        // The history holds the user's sound: by default in a folder of the user's alone, on a disk (not
        // in the memory a temporary folder may live in) and out of the configuration that is backed up
        // and synced. One that cannot be made is named by the editor's error when it first needs it.
        const std::string cache = vars.CacheFolder.empty() ? GetUserCacheFolder() + "/" : vars.CacheFolder;
        const std::string folder = PrivateFolder(cache);
        AudioEditor->SetTempDirectory(folder.empty() ? cache : folder);
        return;
    }
    // A folder of the settings may have gone since it was chosen: it is made again here, so that the
    // editor's large documents and history go where the user said. One that cannot be made is named by
    // the editor's error when it first needs it.
    PrepareOutputFolder(vars.OP_WorkingFolder);
    AudioEditor->SetTempDirectory(vars.OP_WorkingFolder);
}

std::string TMainForm::DocumentDescription() {
    // Recovered work is read from the program's own kept file: the format is the user's file's.
    const std::string& recovered = FRecovered.Description();
    return recovered.empty() ? AudioEditor->FileInfo().GetDescription() : recovered;
}

void TMainForm::ShowDocumentCaption() {
    // A control character in the file's name (a newline) shows as its picture: the title is one line.
    Bars().Ribbon().SetDocumentName(WithVisibleControls(FileName) + " - [ " + DocumentDescription() + " ]");
}

void TMainForm::ClearMarkerLists() {
    if (FMarkerListWindows != nullptr) FMarkerListWindows->ClearLists();
}

// ---- Open and new

bool TMainForm::RefusesFileKind(const std::string& Path) {
    if (IsSupportedAudioExt(ExtractFileExtension(Path))) return false;
    Application()->MessageBox("Cannot open \"" + Path + "\": the format is not supported.", ApplicationTitle,
                              MB_OK | MB_ICONERROR);
    return true;
}

bool TMainForm::OpenAudioFile(const std::string& Path) {
    // Every road to a document comes here: a kind of file the program does not open is refused the same
    // way from each, before the open document is put at stake.
    if (RefusesFileKind(Path)) return false;
    if (!ConfirmSave()) return false;
    const std::string path = Path; // a recent list may hold the caller's text and change meanwhile
    ApplyWorkingFolder();
    // The name, caption and state change only once the file is open: a file that cannot be read
    // leaves the document that was open as it was.
    RunEditorOperation(
        [&] {
            BeginEditorOperation();
            AudioEditor->Open(path, 0);
        },
        "Cannot open \"" + path + "\"");
    FRecovered.Gone();
    const main_form_document_detail::TStoredFormat stored = main_form_document_detail::StoredFormat(path);
    DocumentBitsPerSample = stored.Bits;
    DocumentFileChannels = stored.Channels;
    DocumentCodec = stored.Codec;
    DocumentBitRate = stored.BitRate;
    DocumentOriginalRate = stored.OriginalRate;
    HideNotice();
    FileName = path;
    FSaveAsksForName = false;
    DocumentOpen = true;
    ClearMarkerLists();
    GlobalVars().LastOpenDir = IncludeTrailingPathDelimiter(ExtractFilePath(path));
    ShowDocumentCaption();
    SetModified(false);
    AddToRecentLists(path);
    if (DocumentFileChannels > AudioEditor->FileInfo().GetChannels())
        ShowFoldedChannelsNotice(DocumentFileChannels);
    else if (!AudioEditor->OpenedLengthNote().empty())
        ShowNotice(AudioEditor->OpenedLengthNote());
    if (GlobalVars().OP_PlayAfterOpened) ActionPlay->Execute();
    return true;
}

void TMainForm::ShowFoldedChannelsNotice(int FileChannels) {
    ShowNotice("The file has " + std::to_string(FileChannels) +
               " channels; a sound is edited in one or two, so they were mixed into stereo. Saving over "
               "the file asks first.");
}

bool TMainForm::NewAudioFile(const std::string& Name, int SampleRate, int Channels) {
    if (!ConfirmSave()) return false;
    ApplyWorkingFolder();
    RunEditorOperation([&] { AudioEditor->New(SampleRate, Channels); });
    FRecovered.Gone();
    HideNotice();
    DocumentBitsPerSample = 16;
    DocumentFileChannels = 0;
    DocumentCodec.clear();
    DocumentBitRate = 0;
    DocumentOriginalRate = 0;
    FileName = Name;
    FSaveAsksForName = false;
    SetNewDocumentTags();
    DocumentOpen = true;
    ClearMarkerLists();
    ApplyWorkingFolder();
    ShowDocumentCaption();
    SetModified(false);
    return true;
}

void TMainForm::SetNewDocumentTags() {
    TAudioTags tags;
    tags.Title = "Untitled";
    tags.Artist = "Unknown Artist";
    tags.Album = "Unknown Album";
    tags.Genre = 0;
    tags.Year = std::to_string(main_form_document_detail::CurrentYear());
    tags.Comment = std::string("Created by ") + ApplicationTitle + " (" + GlobalVars().ProductWebPage + ")";
    SetDocumentTags(tags);
}

TAudioTags TMainForm::DocumentTags() const {
    return AudioEditor->FileInfo().GetTags();
}

void TMainForm::SetDocumentTags(const TAudioTags& Tags) {
    // In this order: a genre the editor does not know raises with the fields before it written.
    TAudioEditor2FileInfo& info = AudioEditor->FileInfo();
    info.SetTitle(Tags.Title);
    info.SetArtist(Tags.Artist);
    info.SetAlbum(Tags.Album);
    info.SetGenre(Tags.Genre);
    info.SetYear(Tags.Year);
    info.SetComment(Tags.Comment);
    info.SetTags(Tags); // with those the fields above do not name
}

bool TMainForm::OpenRecoveredWork(const TRecoveredWork& Work, TToolSoundFile Held) {
    if (!ConfirmSave()) return false;
    ApplyWorkingFolder();
    // Opened, not inserted into an empty document: Undo cannot take the work out of the document again.
    // (What could not be opened, the offer says.)
    RunEditorOperation([&] {
        BeginEditorOperation();
        AudioEditor->Open(Work.File, 0);
    });
    FRecovered.Gone();
    const bool fromFile = !Work.DocumentPath.empty() && Work.DocumentPath.front() == '/';
    // A document that had no file keeps its name too (a CD track's title); a recording is "Untitled".
    FileName = Work.DocumentPath.empty() ? std::string("Untitled") : Work.DocumentPath;
    DocumentBitsPerSample = 16;
    DocumentFileChannels = 0;
    DocumentCodec.clear();
    DocumentBitRate = 0;
    DocumentOriginalRate = 0;
    if (Work.Details) {
        // As the file the changes came from was when they were kept: saving writes what a save of that
        // file would have.
        DocumentBitsPerSample = Work.Details->BitsPerSample;
        DocumentFileChannels = fromFile ? Work.Details->FileChannels : 0;
        DocumentCodec = Work.Details->Codec;
        DocumentBitRate = Work.Details->BitRate;
        DocumentOriginalRate = Work.Details->OriginalRate;
        SetDocumentTags(Work.Details->Tags);
    } else {
        // Kept without them: the sample size of the file they came from where it is still there, and a
        // new document's tags (the kept file's own only name where it came from).
        if (fromFile) {
            const main_form_document_detail::TStoredFormat stored =
                main_form_document_detail::StoredFormat(Work.DocumentPath);
            DocumentBitsPerSample = stored.Bits;
            DocumentCodec = stored.Codec;
            DocumentBitRate = stored.BitRate;
            DocumentOriginalRate = stored.OriginalRate;
        }
        SetNewDocumentTags();
    }
    FRecovered.Adopt(std::move(Held), Work.What, Work.Details ? Work.Details->Description : std::string());
    HideNotice();
    // Never saved under that name: a CD track's title that reads as a file name is no file either.
    FSaveAsksForName = !Work.DocumentPath.empty();
    DocumentOpen = true;
    ClearMarkerLists();
    ShowDocumentCaption();
    // Not saved anywhere yet, and no undo makes it so.
    SetModified(false);
    SetModified(true);
    return true;
}

void TMainForm::ActionOpenFileExecute(TObject*) {
    StopIfBusy();
    std::string path;
    if (ChooseAudioFile(path)) OpenAudioFile(path);
}

// The open dialog of the window, also used by the commands that insert or mix a file.
bool TMainForm::ChooseAudioFile(std::string& Path) {
    auto dialog = std::make_unique<TOpenDialog>(this);
    dialog->SetFileName("");
    dialog->SetInitialDir(GlobalVars().LastOpenDir);
    dialog->SetFilter(AudioOpenFilter());
    dialog->SetOptions(dialog->Options() + TOpenOptions{ofPathMustExist, ofFileMustExist});
    if (!dialog->Execute()) return false;
    Path = dialog->FileName();
    // A name typed into the dialog may be of any kind: the program's rule holds for it as for the list.
    return !RefusesFileKind(Path);
}

void TMainForm::ActionNewFileExecute(TObject*) {
    StopIfBusy();
    TGlobalVars& vars = GlobalVars();
    int rate = vars.OP_DefSample;
    int channels = vars.OP_DefChannel;
    if (vars.OP_PromptNewFile && !PromptNewFileFormat(rate, channels)) return;
    NewAudioFile("Untitled", rate, channels);
}

bool TMainForm::PromptNewFileFormat(int& SampleRate, int& Channels) {
    TGlobalVars& vars = GlobalVars();
    std::unique_ptr<TNewFileForm> dialog(TCustomForm::New<TNewFileForm>(this));
    CenterOnOwner(*dialog, *this);
    dialog->LoadParams(vars);
    if (dialog->ShowModal() != mrOk) return false;
    dialog->StoreParams(vars);
    SampleRate = dialog->SampleRate();
    Channels = dialog->Channels();
    return true;
}

// ---- Close, convert, CD

void TMainForm::ActionCloseFileExecute(TObject*) {
    StopIfBusy();
    if (!ConfirmSave()) return;
    AudioEditor->Close();
    FRecovered.Gone();
    HideNotice();
    DocumentOpen = false;
    DocumentFileChannels = 0;
    FileName.clear();
    FSaveAsksForName = false;
    Bars().Ribbon().SetDocumentName("");
    SetModified(false);
    ClipboardFilled = false;
    ClipboardLength = 0;
    ClearMarkerLists();
}

void TMainForm::ActionConvertSampleRateExecute(TObject*) {
    StopIfBusy();
    TAudioEditor2Position& position = AudioEditor->Position();
    const std::int64_t start = position.GetSelectionStart(), end = position.GetSelectionEnd();
    // The dialog starts from the document's format, and after a refused result from the one chosen.
    int rate = AudioEditor->FileInfo().GetSampleRate(), channels = AudioEditor->FileInfo().GetChannels();
    do {
        std::unique_ptr<TConvertSampleRateForm> dialog(TCustomForm::New<TConvertSampleRateForm>(this));
        CenterOnOwner(*dialog, *this);
        dialog->SelectRate(rate);
        dialog->SelectChannels(channels);
        if (dialog->ShowModal() != mrOk) return;
        rate = dialog->SelectedRate();
        channels = dialog->SelectedChannels();
    } while (!ConvertUnlessRefused(rate, channels, start, end));
    SetModified(true);
}

bool TMainForm::ConvertUnlessRefused(int Rate, int Channels, std::int64_t Start, std::int64_t End) {
    TAudioDocument& document = AudioEditor->Document();
    const std::uint64_t stateBefore = document.State();
    // The conversion's step must outlive the question: a history limit it passes would otherwise drop
    // it at once, and No could not take it back.
    const TAudioDocument::THistoryHold hold(document);
    RunEditorOperation([&] { AudioEditor->Convert(Rate, Channels); });
    if (document.State() == stateBefore) return true;
    // A new rate draws the waveform anew between the samples, and its peaks can pass full scale where
    // the samples did not: the result is asked about as the effects that raise the level ask.
    TEffectCommands* effects = FEffectCommands != nullptr ? FEffectCommands->Road() : nullptr;
    if (effects == nullptr || effects->ConfirmClipping(effects->DocumentPeak(), "the sample rate"))
        return true;
    if (AudioEditor->TakeBack()) SelectRange(Start, End);
    return false;
}

void TMainForm::ActionLoadCDExecute(TObject*) {
    StopIfBusy();
    std::optional<TCdTrack> track;
    {
        TWaitCursor wait;
        if (FCdTrackLoader->CdDriveCount() == 0) {
            Application()->MessageBox(
                "No CD-ROM drivres have been detected. If you do have a CD-ROM drive installed "
                "but see this message please read the Help topic relating to Loading CD Tracks.",
                ApplicationTitle, MB_OK | MB_ICONERROR);
            return;
        }
        // Reading the track drives the progress window as the editor's long operations do.
        track = FCdTrackLoader->RunTrackDialog(
            *this, [this](int Percent) { AudioEditorBlockOperation(Percent); },
            [this] { AudioEditorEndOperation(); });
    }
    if (track && FileExists(track->Path) && OpenAudioFile(track->Path)) {
        // The document is named for its track, with what a file name cannot hold replaced ("AC/DC" is
        // not a folder "AC" and a file "DC"): Save proposes that name. The caption shows the title whole,
        // with the format part every document's caption has.
        FileName = FileNameFromTitle(track->Title);
        if (FileName.empty()) FileName = "Untitled";
        Bars().Ribbon().SetDocumentName(WithVisibleControls(track->Title) + " - [ " + DocumentDescription() +
                                        " ]");
    }
    // The document holds the track's samples now (or the open failed): the track's copy goes with `track`,
    // here as when anything (a signal's cancel) unwinds the open.
}
