// Files and folders that copies of the program make under a random name in a shared temporary folder and
// hold (TToolSoundFile: a lock beside the name, which the system lets go with the process however it ends)
// while they use them. A name no live copy holds was left by a copy that is gone (killed, crashed), and the
// next start removes what it left.
#pragma once

#include "source/recording/ToolSoundFile.h"

#include <functional>
#include <optional>
#include <string>

enum class THeldEntryKind { File, Folder };

// Holds a new name "<Prefix>XXXXXX<Suffix>" in `Folder` (ending with "/") and calls Make on its path, which
// makes the entry and answers 0, or the errno of its failure (EEXIST: the next name is tried). The name is
// held before the entry is made, so that a start sweeping the folder meanwhile never takes it for a gone
// copy's. Nothing when no entry can be made.
std::optional<TToolSoundFile> HoldNewEntry(const std::string& Folder, const std::string& Prefix,
                                           const std::string& Suffix,
                                           const std::function<int(const std::string& Path)>& Make);

// Calls Remove on every entry of `Folder` whose name matches `Mask`, of the given kind, this user's own
// (not a link, in a folder of this user's or one where only an entry's owner may move it, as the system's
// temporary folder) and held by no live copy of the program. The name is held while
// Remove runs, so that no copy takes it meanwhile.
void RemoveEntriesOfGoneCopies(const std::string& Folder, const std::string& Mask, THeldEntryKind Kind,
                               const std::function<void(const std::string& Path)>& Remove);
