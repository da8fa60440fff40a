// The recent-files list file "MRUList201201.dat" in the per-user data folder: one full path a line,
// newest first, lines ending in CR LF. A path that holds a byte no line can (a newline, any control
// character) is written as a file URL, its bytes percent-encoded; the others are written as they are, as
// they always were (a reader that knows no URLs passes such a line over rather than splitting the name).
#pragma once

#include <set>
#include <string>
#include <vector>

inline constexpr const char* RecentFilesFileName = "MRUList201201.dat";

// The recent-files list holds at most this many paths.
inline constexpr int RecentFilesLimit = 5;

// The file's entries, in order, without their line ends: only lines that are full paths of a length a
// path can have, at most RecentFilesLimit of them, from the file's first 64 KiB (a damaged file gives
// no garbage entries and no long wait); nothing when it is missing or unreadable.
std::vector<std::string> ReadRecentFilesFile(const std::string& Path);

// At start: a file that holds anything besides its entries in the file's own form (junk lines, more than
// RecentFilesLimit entries, other line ends) is written anew with its entries, so that the junk is not
// read again; a file that cannot be read is left alone. True when it wrote; raises EFCreateError
// "Cannot create file <path>" when it cannot.
bool CleanRecentFilesFile(const std::string& Path);

// Replaces the file with the lines; the old file stays as it was unless the new one was written
// completely. Raises EFCreateError "Cannot create file <path>" on failure.
void WriteRecentFilesFile(const std::string& Path, const std::vector<std::string>& Lines);

// The list a closing copy of the program writes when another copy may have written the file since it
// read it: its own entries first, then those of the file it has neither (nor has Dropped: taken out of
// its list, or cleared), at most RecentFilesLimit.
std::vector<std::string> MergedRecentFiles(const std::vector<std::string>& Ours,
                                           const std::vector<std::string>& OnDisk,
                                           const std::set<std::string>& Dropped);
