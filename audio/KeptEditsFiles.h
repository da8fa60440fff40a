// The folders that kept edits live in (EditJournal.h), one a document, in the user's state folder: their
// names, and the next start's side of them: the folders no running copy of the program holds any more,
// read back into the document they kept, and removed.
#pragma once

#include "audio/AudioDocument.h"
#include "audio/AudioError.h"
#include "audio/KeptEditsList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The files of a folder of kept edits.
inline constexpr const char* KeptEditsListName = "list";
inline constexpr const char* KeptEditsSamplesName = "samples";
inline constexpr const char* KeptEditsLockName = "lock";

// The name a new folder of kept edits in `Folder` takes, as a pattern for mkdtemp ("XXXXXX" at its end).
std::string AddKeptEditsFolderName(const std::string& Folder);
// Makes the folder's entries (a file made, renamed or removed) reach the disk.
void SyncKeptEditsFolder(const std::string& Folder);
// Removes a folder of kept edits with what is in it.
void RemoveKeptEditsFolder(const std::string& Folder);

// Raised by TKeptEdits::Load when the file the list names stretches of cannot give them: not found where
// it was (moved, deleted, on a disk not mounted now), or not as it was. `Path` is where the list says it
// was; `NotFound` tells the two apart.
class EKeptOriginMissing : public EAudioError {
public:
    EKeptOriginMissing(const std::string& Message, std::string Path, bool NotFound)
        : EAudioError(Message), FPath(std::move(Path)), FNotFound(NotFound) {}
    const std::string& Path() const { return FPath; }
    bool NotFound() const { return FNotFound; }

private:
    std::string FPath;
    bool FNotFound = false;
};

// A stretch of a rebuilt document that is silence instead of what its block held (the block damaged, or
// not in the samples file): its first frame in the document and its frames.
struct TKeptEditsGap {
    std::int64_t At = 0;
    std::int64_t Frames = 0;
};

// Kept edits that no running copy of the program holds: held by this object while it lives, so that no
// other copy starting meanwhile takes them too.
class TKeptEdits {
public:
    // Those in `Folder` (ending with "/"): only folders of this user's own.
    static std::vector<TKeptEdits> Abandoned(const std::string& Folder);
    // The kept edits in the folder `Folder` (ending with "/") whoever holds them, not held by this object:
    // for a look at what a running program keeps.
    static TKeptEdits Look(const std::string& Folder) { return TKeptEdits(Folder, -1); }
    TKeptEdits(TKeptEdits&& Other) noexcept;
    TKeptEdits& operator=(TKeptEdits&& Other) noexcept;
    TKeptEdits(const TKeptEdits&) = delete;
    ~TKeptEdits();

    const std::string& Folder() const { return FFolder; }
    // Whether a list was left: without one there was nothing to keep (the document was saved).
    bool HasList() const;
    // The list left; nothing when it is damaged.
    std::optional<TKeptEditsList> List() const;
    // The document the list makes, its blocks in memory, or in a temporary file of `TempFolder` past
    // `MemoryLimit` bytes. A block that is damaged, or that the samples file does not hold, costs its own
    // stretches alone: they are silence, each said in `Gaps` when given. Raises EKeptOriginMissing when
    // the file the document came from cannot give what the list takes of it (by the hashes of its
    // stretches where the list carries them, KeptOriginCheck.h, else by its fingerprint). Only regular
    // files are opened, the samples file only inside the folder, and nothing is sized by a number the
    // files on the disk do not bear out. `Progress` hears of the work done in percent; what it raises ends
    // the load.
    TSampleSequence Load(const TKeptEditsList& List, const std::string& TempFolder, std::int64_t MemoryLimit,
                         const TProgressFunc& Progress = {},
                         std::vector<TKeptEditsGap>* Gaps = nullptr) const;
    // The folder goes, with what is in it.
    void Remove();

private:
    TKeptEdits(std::string Folder, int Lock) : FFolder(std::move(Folder)), FLock(Lock) {}
    std::string FFolder;
    int FLock = -1;
};
