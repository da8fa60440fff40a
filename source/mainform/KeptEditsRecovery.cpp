#include "source/mainform/KeptEditsRecovery.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/KeptEditsFiles.h"
#include "audio/SampleBuffer.h"
#include "platform/rtl/FileNames.h"
#include "source/PrivateFolder.h"
#include "source/ProgramEnvironment.h"
#include "source/mainform/UnsavedChangesKeeper.h"
#include "source/recording/ToolSound.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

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
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: the unsaved changes could not be kept there: %s\n", ApplicationTitle,
                         e.what());
            reasons += (reasons.empty() ? "" : " ") + std::string(e.what());
        }
    }
    throw std::runtime_error(reasons.empty() ? std::string("There is no folder to keep them in.") : reasons);
}

std::vector<std::string> RecoverKeptEdits(const std::vector<std::string>& Folders) {
    using kept_edits_recovery_detail::KeptSoundFrames;
    std::vector<std::string> said;
    for (const std::string& folder : Folders)
        for (TKeptEdits& kept : TKeptEdits::Abandoned(folder)) {
            if (!kept.HasList()) {
                kept.Remove(); // the document had nothing unsaved when its run ended
                continue;
            }
            const std::optional<TKeptEditsList> list = kept.List();
            const TKeptEditsNote note = list ? KeptEditsNoteFrom(list->Note) : TKeptEditsNote{};
            const std::string document = note.Details
                                             ? "\"" + ExtractFileName(note.Details->DocumentPath) + "\""
                                             : std::string("a document");
            if (!list) {
                said.push_back("The unsaved changes to a document were kept when the program last ended, but "
                               "their list is damaged: they cannot be brought back.");
                kept.Remove();
                continue;
            }
            // Recovered work kept again before any change: its kept file holds it all already.
            if (!note.RecoveredFrom.empty() && list->Origin && list->Origin->Path == note.RecoveredFrom &&
                list->Origin->Matches() && list->WholeOrigin(KeptSoundFrames(note.RecoveredFrom))) {
                kept.Remove();
                continue;
            }
            TSampleSequence samples(list->Channels);
            try {
                samples = kept.Load(*list, ToolSoundFolder(), TSampleBuffer::QuarterOfMemory());
            } catch (const EAudioError& e) {
                said.push_back("The unsaved changes to " + document +
                               " were kept when the program last ended, but they cannot be brought back: " +
                               e.Message() + ".");
                kept.Remove();
                continue;
            }
            try {
                TKeptWorkLasts lasts = TKeptWorkLasts::ForGood;
                const std::string file = KeepInFirstPlace(
                    [&folder] { return folder; },
                    [&](const std::string& place) {
                        return note.Details
                                   ? KeepUnsavedSound(samples, list->SampleRate, *note.Details, place, true)
                                   : KeepUnsavedSound(samples, list->SampleRate, "Untitled", place);
                    },
                    lasts);
                // The recovered work these edits were made on is in them now.
                if (!note.RecoveredFrom.empty() && note.RecoveredFrom != file)
                    DeleteKeptFile(note.RecoveredFrom);
                kept.Remove();
            } catch (const std::exception& e) {
                said.push_back("The unsaved changes to " + document +
                               " were kept when the program last ended, but there is no room to bring them "
                               "back now: " +
                               std::string(e.what()) + "\r\n\r\nThey are offered again at the next start.");
            }
        }
    return said;
}
