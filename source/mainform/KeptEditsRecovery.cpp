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
#include <linux/limits.h>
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

// The document a kept file of the program's own was kept for: by its details, else by what its keeper
// wrote into it.
std::string KeptFileDocument(const std::string& File) {
    const std::optional<TKeptDocumentDetails> details = ReadKeptDetails(File);
    return details ? details->DocumentPath : KeptDocumentPath(File);
}

// Whether the note's recovered work is a kept document of the program's own (IsOwnKeptDocument) kept for
// the very document the note is of: the only file the start may delete once these edits are in a kept
// document of their own. Another document's kept file a note names stays whatever the note says.
bool RecoveredFromOwn(const TKeptEditsNote& Note, const std::vector<std::string>& Places) {
    if (!IsOwnKeptDocument(Note.RecoveredFrom, Places)) return false;
    const std::string document = KeptFileDocument(Note.RecoveredFrom);
    return !document.empty() && document == (Note.Details ? Note.Details->DocumentPath : "Untitled");
}

// What is said of kept samples that could not be read whole: which stretches could not, and where the
// samples stay.
std::string UnreadSamplesText(const TKeptEdits& Kept, const std::vector<TKeptEditsGap>& Gaps, int Rate,
                              bool AnyRead) {
    const std::string samples = Kept.Folder() + KeptEditsSamplesName;
    const std::string why = access(samples.c_str(), F_OK) != 0 ? "is not there"
                            : access(samples.c_str(), R_OK) != 0
                                ? std::string("cannot be read (") + std::strerror(errno) + ")"
                                : "is cut short, damaged or not theirs";
    return "the file that holds their samples, \"" + samples + "\", " + why + ", so " +
           (Gaps.size() == 1 ? std::string("one stretch") : std::to_string(Gaps.size()) + " stretches") +
           " of the document cannot be read (" + GapsText(Gaps, Rate) + ")" +
           (AnyRead ? ". What could be read is opened, with silence in their place; the kept samples are "
                      "left as they are, so that they can be read once the fault is mended"
                    : ". The kept samples are left as they are, so that they can be read once the fault is "
                      "mended");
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
// given), adding to `Recovery` the file made and what is to be said or asked. Kept samples that could not
// be read whole are never removed: what was read is made a kept document, and the kept edits are asked
// about, as those that cannot be brought back as they are.
void Rebuild(TWaitingKeptEdits&& Waiting, const std::string& Origin, const std::vector<std::string>& Places,
             TKeptEditsRecovery& Recovery, const TProgressFunc& Progress = {}) {
    TKeptEdits& Kept = Waiting.Kept;
    const std::string& Place = Waiting.Place;
    const TKeptEditsNote& note = Waiting.Note;
    TKeptEditsList* list = &Waiting.List;
    const std::string document = DocumentWords(note);
    const bool recoveredFromOwn = RecoveredFromOwn(note, Places);
    const std::string original = list->Origin ? list->Origin->Path : std::string();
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
        // A file the user pointed at is named as such, and the one they came from as the original, which
        // is still what is missing.
        const std::string said =
            Origin.empty() ? e.Message()
            : e.NotFound()
                ? "the file you pointed at, \"" + Origin + "\", is not there or is not a file"
                : "the file you pointed at, \"" + Origin +
                      "\", does not hold the samples they took from the original, \"" + original + "\"";
        Recovery.Troubles.push_back(
            TKeptEditsTrouble{std::move(Kept), Place, document, said, Origin.empty() ? e.Path() : original});
        return;
    } catch (const EAudioError& e) {
        Recovery.Troubles.push_back(TKeptEditsTrouble{std::move(Kept), Place, document, e.Message(), {}});
        return;
    }
    std::int64_t unread = 0;
    for (const TKeptEditsGap& gap : gaps)
        unread += gap.Frames;
    const bool anyRead = unread < samples.Frames() || samples.Frames() == 0;
    try {
        if (anyRead) {
            TKeptWorkLasts lasts = TKeptWorkLasts::ForGood;
            const std::string file = KeepInFirstPlace(
                [&Place] { return Place; },
                [&](const std::string& place) {
                    return note.Details
                               ? KeepUnsavedSound(samples, list->SampleRate, *note.Details, place, true,
                                                  writing)
                               : KeepUnsavedSound(samples, list->SampleRate, "Untitled", place, writing);
                },
                lasts);
            Recovery.Made.push_back(file);
            if (gaps.empty()) {
                // The recovered work these edits were made on is in them now.
                if (recoveredFromOwn && note.RecoveredFrom != file) DeleteKeptFile(note.RecoveredFrom);
                Kept.Remove();
                return;
            }
        }
        // Not read whole: the kept samples stay, with the recovered work they were made on, until the user
        // says otherwise.
        const std::string said = UnreadSamplesText(Kept, gaps, list->SampleRate, anyRead);
        Recovery.Troubles.push_back(TKeptEditsTrouble{std::move(Kept), Place, document, said, {}});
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
    std::string text = KeptDetailsText(Details) + kept_edits_recovery_detail::Separator + RecoveredFrom;
    if (text.size() <= LongestKeptEditsNote) return text;
    // Tags too long for a list that the next start reads: the document comes back without them rather
    // than not at all.
    TKeptDocumentDetails bare = Details;
    bare.Tags = {};
    return KeptDetailsText(bare) + kept_edits_recovery_detail::Separator + RecoveredFrom;
}

TKeptEditsNote KeptEditsNoteFrom(const std::string& Text) {
    const std::size_t separator = Text.find(kept_edits_recovery_detail::Separator);
    TKeptEditsNote note;
    note.Details = KeptDetailsFromText(Text.substr(0, separator));
    if (separator != std::string::npos) note.RecoveredFrom = Text.substr(separator + 1);
    // No path is longer than the system takes: a note saying otherwise names no document and no file.
    if (note.Details && note.Details->DocumentPath.size() > PATH_MAX) note.Details.reset();
    if (note.RecoveredFrom.size() > PATH_MAX) note.RecoveredFrom.clear();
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
