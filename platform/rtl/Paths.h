// The folders the system works in. None of them ends in a delimiter (apart from "/").
#pragma once

#include <string>

// The per-user data folder: $XDG_CONFIG_HOME/OLVA, else ~/.config/OLVA. Not created here.
std::string GetUserDataFolder();
// The per-user state folder, for work that must outlive the process and a reboot but is no setting to
// back up (a recording, changes kept when the program was ended): $XDG_STATE_HOME/OLVA, else
// ~/.local/state/OLVA. Not created here.
std::string GetUserStateFolder();
// The per-user cache folder, for large files that only serve a run (the editor's undo history): on a
// disk rather than in the memory a temporary folder may live in, and outside what is backed up:
// $XDG_CACHE_HOME/OLVA, else ~/.cache/OLVA. Not created here.
std::string GetUserCacheFolder();
// The per-user runtime folder's own folder, $XDG_RUNTIME_DIR/OLVA; empty when the session names no such
// folder. Private to the user and emptied at the end of the user's last session. Not created here.
std::string GetUserRuntimeFolder();
// The folder for temporary files: $TMPDIR, else /tmp.
std::string GetTempFolder();
// The running program's own file and the folder it lies in.
std::string GetProgramFile();
std::string GetProgramFolder();
// The process's current folder ("" if it can no longer be named, e.g. after being removed).
std::string GetCurrentDir();
