// Files that kept edits name instead of holding a copy of their samples (EditJournal.h). Whatever in this
// program is about to write over such a file, or put another in its place, says so first: the kept edits
// then hold on their own what they still need of it, so that a process ended at any moment leaves a list
// the next start can rebuild the document from.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// While the returned handle lives, `BeforeReplaced` is called before the file the system knows as
// (`Device`, `Inode`) is written over or replaced; it raises when what it needs cannot be kept. The handle
// goes only once a call under way has ended.
std::shared_ptr<void> WatchKeptOrigin(std::uint64_t Device, std::uint64_t Inode,
                                      std::function<void()> BeforeReplaced);

// The file `Path` (its symbolic links followed) is about to be written over or replaced: the kept edits
// that name it stop naming it first. Raises EAudioError when one of them cannot, and the file must then
// stay as it is.
void BeforeReplacingFile(const std::string& Path);
