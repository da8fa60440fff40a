#include "source/cd/HeldTempEntries.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"

#include <cerrno>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace held_temp_entries_detail {

// An entry of this user's of the kind asked, not a link.
bool EntryOfOurs(const std::string& Path, THeldEntryKind Kind) {
    struct stat info {};
    if (::lstat(Path.c_str(), &info) != 0 || info.st_uid != ::geteuid()) return false;
    return Kind == THeldEntryKind::Folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// A folder whose entries of this user's no one else can move or replace while they are removed: the
// user's own, or a shared one where only an entry's owner may (the sticky bit, as on /tmp).
bool FolderToSweep(const std::string& Folder) {
    struct stat info {};
    return ::lstat(Folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_uid == ::geteuid() || (info.st_mode & S_ISVTX) != 0);
}

} // namespace held_temp_entries_detail

std::optional<TToolSoundFile> HoldNewEntry(const std::string& Folder, const std::string& Prefix,
                                           const std::string& Suffix,
                                           const std::function<int(const std::string& Path)>& Make) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> letter(0, int(sizeof letters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = Prefix;
        for (int i = 0; i < 6; ++i)
            name += letters[letter(random)];
        std::optional<TToolSoundFile> held = TToolSoundFile::Hold(Folder + name + Suffix);
        if (!held) continue;
        const int error = Make(held->Path());
        if (error == 0) return held;
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

void RemoveEntriesOfGoneCopies(const std::string& Folder, const std::string& Mask, THeldEntryKind Kind,
                               const std::function<void(const std::string& Path)>& Remove) {
    using namespace held_temp_entries_detail;
    if (Folder.empty() || !FolderToSweep(ExcludeTrailingPathDelimiter(Folder))) return;
    const std::string folder = AddTrailingBackslash(Folder);
    for (const TFoundFile& found : FindFiles(folder, Mask, faAnyFile)) {
        const std::string path = folder + found.Name;
        if (!EntryOfOurs(path, Kind)) continue;
        // Held, it is a live copy's: that copy removes it.
        if (std::optional<TToolSoundFile> held = TToolSoundFile::Hold(path)) Remove(path);
    }
}
