// The folders that kept edits live in (EditJournal.h), one a document, in the user's state folder: their
// names, and the next start's side of them: the folders no running copy of the program holds any more,
// read back into the document they kept, and removed.
#pragma once

#include "audio/AudioDocument.h"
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
    TKeptEdits& operator=(TKeptEdits&&) = delete;
    TKeptEdits(const TKeptEdits&) = delete;
    ~TKeptEdits();

    const std::string& Folder() const { return FFolder; }
    // Whether a list was left: without one there was nothing to keep (the document was saved).
    bool HasList() const;
    // The list left; nothing when it is damaged.
    std::optional<TKeptEditsList> List() const;
    // The document the list makes, its blocks in memory, or in a temporary file of `TempFolder` past
    // `MemoryLimit` bytes. Raises EAudioError saying why when it cannot be made: the file the document came
    // from holds other samples now where the list takes them (KeptOriginCheck.h), or the samples file is
    // damaged.
    TSampleSequence Load(const TKeptEditsList& List, const std::string& TempFolder, std::int64_t MemoryLimit,
                         const TProgressFunc& Progress = {}) const;
    // The folder goes, with what is in it.
    void Remove();

private:
    TKeptEdits(std::string Folder, int Lock) : FFolder(std::move(Folder)), FLock(Lock) {}
    std::string FFolder;
    int FLock = -1;
};
