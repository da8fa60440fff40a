#include "source/mainform/KeptEditsRecovery.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/KeptEditsFiles.h"
#include "audio/SampleBuffer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "source/PrivateFolder.h"
#include "source/ProgramEnvironment.h"
#include "source/mainform/UnsavedChangesKeeper.h"
#include "source/recording/InterruptedRecordings.h"
#include "source/recording/ToolSound.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace kept_edits_recovery_detail {
// The details' text holds no NUL: the recovered file's path follows one.
constexpr char Separator = '\0';
// The frames of a kept sound file; -1 when it cannot be read.
std::int64_t KeptSoundFrames(const std::string& File) {
    try {
        return TAudioDecoder(File).LengthFrames();
    } catch (const std::exception&) {
        return -1;
    }
}

// "12.5 s" for the frames at the rate.
std::string SecondsText(std::int64_t Frames, int Rate) {
    char text[40];
    std::snprintf(text, sizeof text, "%.1f s", double(Frames) / double(Rate));
    return text;
}

// The stretches silenced in place of damaged blocks, in words.
std::string GapsText(const std::vector<TKeptEditsGap>& Gaps, int Rate) {
    std::string text;
    const std::size_t said = std::min<std::size_t>(Gaps.size(), 5);
    for (std::size_t i = 0; i < said; ++i)
        text += std::string(i == 0 ? "" : ", ") + "from " + SecondsText(Gaps[i].At, Rate) + " for " +
                SecondsText(Gaps[i].Frames, Rate);
    if (Gaps.size() > said) text += " and " + std::to_string(Gaps.size() - said) + " more";
    return text;
}

// The document's name as the offer says it: in quotes, or "a document" when its details are not known.
std::string DocumentWords(const TKeptEditsNote& Note) {
    return Note.Details ? "\"" + ExtractFileName(Note.Details->DocumentPath) + "\""
                        : std::string("a document");
}

// Reads the list of `Kept` in `Place`: kept edits to offer, in Waiting; nothing when there is nothing
// to bring back (no list, or recovered work kept again unchanged, whose folder goes) or the list is
// damaged (a trouble, kept).
void Examine(TKeptEdits&& Kept, const std::string& Place, const std::vector<std::string>& Places,
             TKeptEditsRecovery& Recovery) {
    if (!Kept.HasList()) {
        Kept.Remove(); // the document had nothing unsaved when its run ended
        return;
    }
    const std::string where = ExcludeTrailingPathDelimiter(Kept.Folder());
    std::optional<TKeptEditsList> list = Kept.List();
    if (!list) {
        Recovery.Troubles.push_back(
            TKeptEditsTrouble{std::move(Kept),
                              Place,
                              "a document",
                              "their list (\"" + where + "/" + KeptEditsListName +
                                  "\") is damaged or not of this version, so what they hold cannot be told",
                              {}});
        return;
    }
    TKeptEditsNote note = KeptEditsNoteFrom(list->Note);
    // Recovered work kept again before any change: its kept file holds it all already.
    if (IsOwnKeptDocument(note.RecoveredFrom, Places) && list->Origin &&
        list->Origin->Path == note.RecoveredFrom && list->Origin->Matches() &&
        list->WholeOrigin(KeptSoundFrames(note.RecoveredFrom))) {
        Kept.Remove();
        return;
    }
    Recovery.Waiting.push_back(TWaitingKeptEdits{std::move(Kept), Place, std::move(*list), std::move(note)});
}

// Gives back, as a rebuild ends, the memory the samples it read back let go of: kept for the next edit's
// samples, it would stay beside the document opened from the kept file, as much again.
struct TReadSamplesGiveBack {
    TReadSamplesGiveBack() = default;
    TReadSamplesGiveBack(const TReadSamplesGiveBack&) = delete;
    TReadSamplesGiveBack& operator=(const TReadSamplesGiveBack&) = delete;
    ~TReadSamplesGiveBack() { TSampleBuffer::GiveBackKept(); }
};

// Makes the kept document of `Waiting` in its place (with `Origin` for the file the list names, when
// given), adding to `Recovery` the file made and what is to be said or asked.
void Rebuild(TWaitingKeptEdits&& Waiting, const std::string& Origin, const std::vector<std::string>& Places,
             TKeptEditsRecovery& Recovery, const TProgressFunc& Progress = {}) {
    TKeptEdits& Kept = Waiting.Kept;
    const std::string& Place = Waiting.Place;
    const TKeptEditsNote& note = Waiting.Note;
    TKeptEditsList* list = &Waiting.List;
    const std::string document = DocumentWords(note);
    // Only a kept document of the program's own is the recovered work these edits were made on: any other
    // file the note names is left alone.
    const bool recoveredFromOwn = IsOwnKeptDocument(note.RecoveredFrom, Places);
    if (!Origin.empty() && list->Origin) list->Origin->Path = Origin;
    // The reading is the first half of the progress, the kept document's write the second: an hour of
    // sound takes a while either way.
    const TProgressFunc reading = [&Progress](int Percent) {
        if (Progress) Progress(Percent / 2);
    };
    const TProgressFunc writing = [&Progress](int Percent) {
        if (Progress) Progress(50 + Percent / 2);
    };
    const TReadSamplesGiveBack giveBack; // after the samples below are gone
    TSampleSequence samples(list->Channels);
    std::vector<TKeptEditsGap> gaps;
    try {
        samples = Kept.Load(*list, ToolSoundFolder(), TSampleBuffer::QuarterOfMemory(), reading, &gaps);
    } catch (const EKeptOriginMissing& e) {
        Recovery.Troubles.push_back(
            TKeptEditsTrouble{std::move(Kept), Place, document, e.Message(), e.Path()});
        return;
    } catch (const EAudioError& e) {
        Recovery.Troubles.push_back(TKeptEditsTrouble{std::move(Kept), Place, document, e.Message(), {}});
        return;
    }
    try {
        TKeptWorkLasts lasts = TKeptWorkLasts::ForGood;
        const std::string file = KeepInFirstPlace(
            [&Place] { return Place; },
            [&](const std::string& place) {
                return note.Details
                           ? KeepUnsavedSound(samples, list->SampleRate, *note.Details, place, true, writing)
                           : KeepUnsavedSound(samples, list->SampleRate, "Untitled", place, writing);
            },
            lasts);
        // The recovered work these edits were made on is in them now.
        if (recoveredFromOwn && note.RecoveredFrom != file) DeleteKeptFile(note.RecoveredFrom);
        Kept.Remove();
        Recovery.Made.push_back(file);
        if (!gaps.empty())
            Recovery.Said.push_back("The unsaved changes to " + document +
                                    " were brought back, but part of the samples they kept was damaged: " +
                                    std::string(gaps.size() == 1
                                                    ? "one stretch is"
                                                    : std::to_string(gaps.size()) + " stretches are") +
                                    " silence instead (" + GapsText(gaps, list->SampleRate) + ").");
    } catch (const EAbort&) {
        throw; // cancelled: the kept edits stay as they were, for the next start
    } catch (const std::exception& e) {
        Recovery.Said.push_back("The unsaved changes to " + document +
                                " were kept when the program last ended, but there is no room to bring them "
                                "back now: " +
                                std::string(e.what()) + "\r\n\r\nThey are offered again at the next start.");
    }
}

} // namespace kept_edits_recovery_detail

std::string KeptEditsNoteText(const TKeptDocumentDetails& Details, const std::string& RecoveredFrom) {
    return KeptDetailsText(Details) + kept_edits_recovery_detail::Separator + RecoveredFrom;
}

TKeptEditsNote KeptEditsNoteFrom(const std::string& Text) {
    const std::size_t separator = Text.find(kept_edits_recovery_detail::Separator);
    TKeptEditsNote note;
    note.Details = KeptDetailsFromText(Text.substr(0, separator));
    if (separator != std::string::npos) note.RecoveredFrom = Text.substr(separator + 1);
    return note;
}

std::string KeepInFirstPlace(const std::function<std::string()>& First,
                             const std::function<std::string(const std::string& Folder)>& Keep,
                             TKeptWorkLasts& Lasts) {
    std::vector<std::pair<std::function<std::string()>, TKeptWorkLasts>> places{
        {First, TKeptWorkLasts::ForGood}};
    for (const TSpareKeptWorkFolder& spare : SpareKeptWorkFolders())
        places.emplace_back(
            [spare] {
                const std::string own = PrivateFolder(spare.Folder);
                if (own.empty())
                    throw std::runtime_error("The folder \"" + ExcludeTrailingPathDelimiter(spare.Folder) +
                                             "\" cannot be made: " + std::strerror(errno) + ".");
                return own;
            },
            spare.Lasts);
    std::string reasons;
    for (const auto& [place, lasts] : places) {
        try {
            const std::string folder = place();
            Lasts = lasts;
            // A write the disk could not finish leaves nothing behind: the next place is tried.
            return Keep(folder);
        } catch (const EAbort&) {
            throw; // cancelled: no other place is tried
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: the unsaved changes could not be kept there: %s\n", ApplicationTitle,
                         e.what());
            reasons += (reasons.empty() ? "" : " ") + std::string(e.what());
        }
    }
    throw std::runtime_error(reasons.empty() ? std::string("There is no folder to keep them in.") : reasons);
}

bool IsOwnKeptDocument(const std::string& File, const std::vector<std::string>& Places) {
    if (File.empty() || KeptDocumentName(File).empty()) return false;
    const std::string folder = ExtractFilePath(File);
    if (std::find(Places.begin(), Places.end(), folder) == Places.end()) return false;
    struct stat info {};
    return lstat(File.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
}

TKeptEditsRecovery FindKeptEdits(const std::vector<std::string>& Folders,
                                 const std::vector<std::string>& Places, const std::function<bool()>& Stop) {
    TKeptEditsRecovery recovery;
    for (const std::string& folder : Folders)
        for (TKeptEdits& kept : TKeptEdits::Abandoned(folder)) {
            // Ended from outside meanwhile: what is left stays for the next start.
            if (Stop && Stop()) return recovery;
            kept_edits_recovery_detail::Examine(std::move(kept), folder, Places, recovery);
        }
    return recovery;
}

void RebuildKeptEdits(TWaitingKeptEdits&& Waiting, const std::vector<std::string>& Places,
                      TKeptEditsRecovery& Recovery, const TProgressFunc& Progress) {
    kept_edits_recovery_detail::Rebuild(std::move(Waiting), {}, Places, Recovery, Progress);
}

TKeptEditsRecovery RecoverKeptEdits(const std::vector<std::string>& Folders,
                                    const std::vector<std::string>& Places) {
    TKeptEditsRecovery recovery = FindKeptEdits(Folders, Places);
    std::vector<TWaitingKeptEdits> waiting = std::move(recovery.Waiting);
    recovery.Waiting.clear();
    for (TWaitingKeptEdits& kept : waiting)
        RebuildKeptEdits(std::move(kept), Places, recovery);
    return recovery;
}

TKeptEditsRecovery RecoverKeptEditsFrom(TKeptEditsTrouble&& Trouble, const std::string& Origin,
                                        const std::vector<std::string>& Places,
                                        const TProgressFunc& Progress) {
    TKeptEditsRecovery recovery;
    TKeptEditsRecovery found;
    kept_edits_recovery_detail::Examine(std::move(Trouble.Kept), Trouble.Place, Places, found);
    recovery.Troubles = std::move(found.Troubles);
    for (TWaitingKeptEdits& kept : found.Waiting)
        kept_edits_recovery_detail::Rebuild(std::move(kept), Origin, Places, recovery, Progress);
    return recovery;
}
