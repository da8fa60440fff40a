#include "source/recording/RecordRoad.h"

#include "audio/AudioFile2.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Paths.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FailureText.h"
#include "platform/vcl/Form.h"
#include "platform/win/DisplayLoss.h"
#include "platform/win/TerminationSignals.h"
#include "source/GlobalVars.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/NamedButtonBox.h"
#include "source/mainform/KeptEditsRecovery.h"
#include "source/recording/EditorHost.h"
#include "source/recording/InterruptedRecordings.h"
#include "source/recording/KeptDocumentDetails.h"
#include "source/recording/RecordControlForm.h"
#include "source/recording/ToolSound.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace record_road_detail {
constexpr int HighestRecordingRate = 48000;
constexpr const char* RecordingFileName = "Recording.wav";

// What the buttons of the offer at the start ("&Open", "&Delete", "&Later") do.
constexpr const char* OfferChoices =
    "Open puts it into the editor, Delete throws it away for good, and Later keeps it to be offered again "
    "at the next start.";

// The folder the settings keep work in: looked at as it is, not made to look into it.
std::string KeptFolderOfTheSettings() {
    const std::string& folder = GlobalVars().StateFolder;
    return folder.empty() ? GetUserStateFolder() + "/" : folder;
}

// What the offer found: a recording, or a document's kept changes with what is known of the document.
struct TOfferedWork {
    std::string File;
    std::string Document;     // the document's name; empty for a recording
    std::string DocumentPath; // the file it came from, where known
    std::optional<TKeptDocumentDetails> Details;
    TKeptWorkLasts Lasts = TKeptWorkLasts::ForGood; // how long the place it is in keeps it
    // Kept edits not made a kept document yet (their index among those waiting); -1 for a file.
    int Waiting = -1;
};

// Where work kept outside the state folder is (it could not take it), said with what may empty that place.
std::string KeptElsewhereText(const TOfferedWork& Work) {
    if (Work.Lasts == TKeptWorkLasts::ForGood) return {};
    const std::string where = std::string(Work.Document.empty() ? "It is" : "They are") + " kept in \"" +
                              ExcludeTrailingPathDelimiter(ExtractFilePath(Work.File)) + "\"";
    switch (Work.Lasts) {
    case TKeptWorkLasts::UntilLogout:
        return where + " only until you log out.";
    case TKeptWorkLasts::AcrossRestarts:
        return where + ", a temporary place that a restart of the computer leaves but the system may clear "
                       "of old files.";
    default:
        return where + ", a temporary place that a restart of the computer may empty.";
    }
}

// How the offer names the document each of `Found` kept changes of (quoted; empty for a recording):
// documents of one name from several folders are told apart by their folder. Worked out once for all of
// them, so that thousands of kept works are named as quickly as a few.
std::vector<std::string> OfferedDocuments(const std::vector<TOfferedWork>& Found) {
    // The folders each document's name was found from, up to two: one more is enough to tell.
    std::unordered_map<std::string, std::vector<std::string>> folders;
    for (const TOfferedWork& work : Found) {
        std::vector<std::string>& seen = folders[work.Document];
        const std::string folder = ExtractFilePath(work.DocumentPath);
        if (seen.size() < 2 && std::find(seen.begin(), seen.end(), folder) == seen.end())
            seen.push_back(folder);
    }
    std::vector<std::string> named;
    named.reserve(Found.size());
    for (const TOfferedWork& work : Found) {
        if (work.Document.empty()) {
            named.emplace_back();
            continue;
        }
        const std::string document = "\"" + work.Document + "\"";
        const bool namesake = !work.DocumentPath.empty() && folders[work.Document].size() > 1;
        named.push_back(namesake ? document + " from \"" +
                                       ExcludeTrailingPathDelimiter(ExtractFilePath(work.DocumentPath)) + "\""
                                 : document);
    }
    return named;
}

// A length as "h:mm:ss".
std::string RecordingLengthText(std::int64_t Frames, int Rate) {
    const std::int64_t seconds = Rate > 0 ? Frames / Rate : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}
// Ends the window's progress as it goes.
class TProgressShown {
public:
    explicit TProgressShown(IEditorHost& Host) : FHost(Host) {}
    TProgressShown(const TProgressShown&) = delete;
    TProgressShown& operator=(const TProgressShown&) = delete;
    ~TProgressShown() { FHost.HideProgress(); }

private:
    IEditorHost& FHost;
};
// Says what the recovery of kept edits has to say, and asks about each kept edits it could not bring back
// as they are: Later keeps them (asked again at the next start), Delete (asked once more) removes them,
// and Find the file… rebuilds them from a file the user points at, where the one they came from is not
// found or not as it was, under the window's progress (Cancel keeps them as Later does).
void AskAboutKeptEdits(IEditorHost& Host, TKeptEditsRecovery& Recovery,
                       const std::vector<std::string>& Places) {
    while (!Recovery.Said.empty() || !Recovery.Troubles.empty()) {
        // Ended from outside: what is left stays, asked about at the next start.
        if (olva::win::TerminationSignal() != 0) return;
        for (const std::string& text : Recovery.Said)
            Application()->MessageBox(text, Application()->Title(), MB_OK | MB_ICONWARNING);
        Recovery.Said.clear();
        if (Recovery.Troubles.empty()) break;
        TKeptEditsTrouble trouble = std::move(Recovery.Troubles.front());
        Recovery.Troubles.erase(Recovery.Troubles.begin());
        const bool canFind = !trouble.MissingFile.empty();
        const std::string question =
            "The unsaved changes to " + trouble.Document +
            " were kept when the program last ended, but they cannot be brought back as they are: " +
            trouble.Said + ".\r\n\r\nThey are kept in \"" +
            ExcludeTrailingPathDelimiter(trouble.Kept.Folder()) + "\".\r\n\r\n" +
            (canFind
                 ? "Find the file… brings them back from the file you point at, Delete throws them away "
                   "for good, and Later keeps them to be asked about again at the next start."
                 : "Delete throws them away for good, and Later keeps them to be asked about again at the "
                   "next start.");
        int answer = IDCANCEL;
        for (;;) {
            answer = canFind ? AskWithNamedButtons(question, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3,
                                                   {"&Find the file…", "&Delete", "&Later"})
                     : AskWithNamedButtons(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2,
                                           {"&Delete", "&Later"}) == IDYES
                         ? IDNO
                         : IDCANCEL;
            if (answer != IDNO) break;
            const int sure =
                AskWithNamedButtons("Do you want to delete the unsaved changes to " + trouble.Document +
                                        " for good?\r\n\r\nThey are kept nowhere else and cannot be "
                                        "brought back.",
                                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, {"&Delete", "&Back"});
            if (sure == IDYES) break;
        }
        if (answer == IDNO) {
            trouble.Kept.Remove();
        } else if (answer == IDYES) {
            std::string origin;
            if (!Host.ChooseAudioFile(origin)) {
                Recovery.Troubles.insert(Recovery.Troubles.begin(), std::move(trouble)); // asked again
                continue;
            }
            TKeptEditsRecovery again;
            try {
                const TProgressShown shown(Host);
                again = RecoverKeptEditsFrom(std::move(trouble), origin, Places,
                                             [&Host](int Percent) { Host.ShowProgress(Percent); });
            } catch (const EAbort&) {
                // Cancelled, or the program is ending: the kept edits stay, asked about at the next start.
                if (olva::win::TerminationSignal() != 0) return;
                continue;
            }
            for (std::string& file : again.Made)
                Recovery.Made.push_back(std::move(file));
            for (std::string& text : again.Said)
                Recovery.Said.push_back(std::move(text));
            for (TKeptEditsTrouble& still : again.Troubles)
                Recovery.Troubles.insert(Recovery.Troubles.begin(), std::move(still));
        }
        // Later: the folder stays, and the next start asks again.
    }
}
} // namespace record_road_detail

TRecordingEnd RecordInWindow(TCustomForm& Owner, int SampleRate, int Channels) {
    std::unique_ptr<TRecordControlForm> window(TCustomForm::New<TRecordControlForm>(&Owner));
    CenterOnOwner(*window, Owner);
    window->RecordSampleRate = SampleRate;
    window->RecordChannels = Channels;
    {
        // A logout (the display lost) ends the process without returning here: the recording is
        // completed and set aside for the next start then and there.
        const olva::win::TDisplayLossAction keepForLater([&window] {
            const std::string file = GlobalVars().RecordingFile;
            if (window->CompleteFileAtOnce() && !file.empty()) SetInterruptedRecordingAside(file);
        });
        if (window->ShowModal() == mrOk) return TRecordingEnd::Kept;
    }
    // The program is ending (its loops took a quit: a termination signal, a lost display) and the
    // window went without closing: what it recorded is completed and kept for the next start.
    if (Application()->Terminated() && window->FinishForLater()) return TRecordingEnd::Interrupted;
    return TRecordingEnd::Discarded;
}

bool RunRecordingWindow(TCustomForm& Owner, int SampleRate, int Channels) {
    return RecordInWindow(Owner, SampleRate, Channels) == TRecordingEnd::Kept;
}

void RunRecordCommand(IEditorHost& Host) {
    using namespace record_road_detail;
    Host.StopIfBusy();
    const bool hadDocument = Host.DocumentOpen();
    std::optional<TToolSoundFormat> format = ChooseToolSoundFormat(Host);
    if (!format) return;
    format->SampleRate = std::min(format->SampleRate, HighestRecordingRate);
    // Held until the command ends, so that another copy of the program recording meanwhile takes
    // another name and leaves this file alone.
    const TToolSoundFile held = ClaimRecordingFile(RecordingFileName);
    const std::string file = held.Path();
    GlobalVars().RecordingFile = file;
    TToolSoundFileRemover remover(file);
    const TRecordingEnd end = RecordInWindow(Host.OwnerForm(), format->SampleRate, format->Channels);
    if (end == TRecordingEnd::Discarded) return;
    remover.Keep();
    if (end == TRecordingEnd::Interrupted) {
        SetInterruptedRecordingAside(file);
        return;
    } // until its sound is in a document: a recording that could not go there stays
    // Once its sound is in the document the file has served (it holds an hour in some 635 MB).
    if (InsertToolSoundFile(Host, hadDocument, *format, file)) DeleteFile(file);
}

bool OfferInterruptedRecordings(IEditorHost& Host) {
    using namespace record_road_detail;
    // Where this version keeps work, and where it keeps it when the state folder cannot take it (looked at
    // again after the kept edits are brought back: they may have made one of them).
    std::vector<std::pair<std::string, TKeptWorkLasts>> folders;
    const auto lookIn = [&folders](const std::string& Place, TKeptWorkLasts Lasts) {
        for (std::string& folder : KeptWorkFoldersFor(Place))
            if (std::find_if(folders.begin(), folders.end(),
                             [&](const auto& known) { return known.first == folder; }) == folders.end())
                folders.emplace_back(std::move(folder), Lasts);
    };
    const auto lookAround = [&] {
        folders.clear();
        lookIn(KeptFolderOfTheSettings(), TKeptWorkLasts::ForGood);
        for (const TSpareKeptWorkFolder& spare : SpareKeptWorkFolders())
            lookIn(spare.Folder, spare.Lasts);
        std::vector<std::string> places;
        for (const auto& [folder, lasts] : folders)
            places.push_back(folder);
        return places;
    };
    const std::vector<std::string> places = lookAround();
    // Edits a run that could not keep them itself left on the disk as it made them are offered as the
    // others from their lists alone, and made a kept document only when Open is answered; a list that
    // cannot be read is asked about first.
    TKeptEditsRecovery recovery = FindKeptEdits(KeptWorkFoldersFor(KeptFolderOfTheSettings()), places,
                                                [] { return olva::win::TerminationSignal() != 0; });
    std::vector<TWaitingKeptEdits> waiting = std::move(recovery.Waiting);
    recovery.Waiting.clear();
    AskAboutKeptEdits(Host, recovery, places);
    lookAround();
    std::vector<TOfferedWork> found;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        TOfferedWork work;
        work.File = ExcludeTrailingPathDelimiter(waiting[i].Kept.Folder());
        work.Details = waiting[i].Note.Details;
        work.DocumentPath = work.Details ? work.Details->DocumentPath : std::string("Untitled");
        work.Document = ExtractFileName(work.DocumentPath);
        work.Waiting = int(i);
        found.push_back(std::move(work));
    }
    for (const auto& [folder, lasts] : folders) {
        if (olva::win::TerminationSignal() != 0) return false;
        SweepKeptWorkFolder(folder);
        for (std::string& file : InterruptedRecordingsIn(folder)) {
            TOfferedWork work;
            work.File = std::move(file);
            work.Details = ReadKeptDetails(work.File);
            // A document whose changes were kept when the program was ended from outside, or a recording.
            work.Document = KeptDocumentName(work.File);
            if (!work.Document.empty())
                work.DocumentPath = work.Details ? work.Details->DocumentPath : KeptDocumentPath(work.File);
            if (!work.DocumentPath.empty()) work.Document = ExtractFileName(work.DocumentPath);
            work.Lasts = lasts;
            found.push_back(std::move(work));
        }
    }
    const std::vector<std::string> documents = OfferedDocuments(found);
    // Two kept copies that read alike (one document kept twice, two recordings) are told apart, where it
    // counts, by their file.
    std::unordered_map<std::string, int> namedAlike;
    for (const std::string& document : documents)
        ++namedAlike[document];
    for (std::size_t index = 0; index < found.size(); ++index) {
        // Ended from outside: what is left stays for the next start.
        if (olva::win::TerminationSignal() != 0) return false;
        TOfferedWork& work = found[index];
        std::string file = work.File;
        // Another copy of the program starting at the same time may be offering it, or a live copy is
        // recording into it or has it open: that one has it. (Kept edits are held since they were found.)
        std::optional<TToolSoundFile> held;
        if (work.Waiting < 0) {
            held = TToolSoundFile::Hold(file);
            if (!held || !FileExists(file)) continue;
        }
        const std::string& document = documents[index];
        const std::string what =
            document.empty() ? std::string("the recording") : "the unsaved changes to " + document;
        const bool twin = namedAlike[document] > 1;
        const std::string keptAs = twin ? ", kept as \"" + file + "\"," : std::string();
        TToolSoundFormat format;
        std::int64_t frames = 0;
        try {
            if (work.Waiting >= 0) {
                const TKeptEditsList& list = waiting[std::size_t(work.Waiting)].List;
                format = {list.SampleRate, list.Channels};
                frames = list.Frames();
            } else {
                TAudioFile2 reader;
                reader.Open(file);
                format = {reader.GetSampleRate(), reader.GetChannels()};
                frames = reader.GetLength();
            }
        } catch (const std::exception& e) {
            Application()->MessageBox(
                (document.empty() ? std::string("A recording was interrupted")
                                  : "The unsaved changes to " + document + " were kept") +
                    " when the program last ended, but they cannot be read: " + FailureText(e) +
                    "\r\n\r\nThe file is kept as \"" + file + "\".",
                Application()->Title(), MB_OK | MB_ICONERROR);
            continue;
        }
        // A recording nothing had reached is nothing; an emptied document is a document to offer.
        if (frames <= 0 && document.empty()) {
            DeleteKeptFile(file);
            continue;
        }
        const std::string length = RecordingLengthText(frames, format.SampleRate);
        const std::string elsewhere = KeptElsewhereText(work);
        const std::string where = elsewhere.empty() ? std::string() : "\r\n\r\n" + elsewhere;
        const std::string question =
            (document.empty() ? "A recording of " + length + " was interrupted when the program last ended."
                              : "The unsaved changes to " + document + " (" + length +
                                    ") were kept when the program was last ended.") +
            where + "\r\n\r\n" + OfferChoices;
        int answer = IDCANCEL;
        for (;;) {
            answer = AskWithNamedButtons(question, MB_YESNOCANCEL | MB_ICONQUESTION,
                                         {"&Open", "&Delete", "&Later"});
            if (answer != IDNO) break;
            // Delete is for good: asked once more, Back returning to the offer.
            const int sure = AskWithNamedButtons(
                "Do you want to delete " + what + " (" + length + ")" + keptAs +
                    " for good?\r\n\r\nIt is kept nowhere else and cannot be brought back.",
                MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, {"&Delete", "&Back"});
            if (sure == IDYES) break;
        }
        if (answer == IDNO) {
            if (work.Waiting >= 0)
                waiting[std::size_t(work.Waiting)].Kept.Remove();
            else
                DeleteKeptFile(file);
        } else if (answer == IDYES) {
            Host.StopIfBusy();
            if (work.Waiting >= 0) {
                // Made a kept document now; what keeps it from being made as it is, is asked about.
                TKeptEditsRecovery made;
                try {
                    const TProgressShown shown(Host);
                    RebuildKeptEdits(std::move(waiting[std::size_t(work.Waiting)]), places, made,
                                     [&Host](int Percent) { Host.ShowProgress(Percent); });
                } catch (const EAbort&) {
                    // Cancelled, or the program is ending: the kept edits stay for the next start.
                    if (olva::win::TerminationSignal() != 0) return false;
                    continue;
                }
                AskAboutKeptEdits(Host, made, places);
                if (made.Made.empty()) continue;
                file = made.Made.back();
                held = TToolSoundFile::Hold(file);
                if (!held) continue;
            }
            TRecoveredWork recovered;
            recovered.File = file;
            recovered.DocumentPath = document.empty()            ? std::string()
                                     : work.DocumentPath.empty() ? work.Document
                                                                 : work.DocumentPath;
            recovered.Details = work.Details;
            recovered.What = document.empty() ? std::string("the recovered recording (") + length + ")"
                                              : "the recovered changes to " + document;
            try {
                // The file stays until the document is saved, or the user throws it away.
                Host.OpenRecoveredWork(recovered, std::move(*held));
            } catch (const std::exception& e) {
                Application()->MessageBox("Cannot open " + what + ": " + FailureText(e) +
                                              "\r\n\r\nThe file is kept as \"" + file +
                                              "\" and offered again at the next start.",
                                          Application()->Title(), MB_OK | MB_ICONERROR);
                return false;
            }
            return true; // one document at a time: the others are offered at the next start
        }
    }
    return false;
}
