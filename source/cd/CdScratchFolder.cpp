/*
 * Gives one rip a private working folder and clears away those left by copies of the program that
 * are gone. Make and the clean-up share the prefix and the mask, which must change together.
 */
#include "source/cd/CdScratchFolder.h"

#include "platform/rtl/Paths.h"
#include "source/FileNameHelpers.h"
#include "source/cd/HeldTempEntries.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace cd_scratch_folder_detail {

constexpr const char* Prefix = "olva-cd-";
// Six wildcards for the six random characters HoldNewEntry adds.
constexpr const char* Mask = "olva-cd-??????";

void RemoveFolder(const std::string& Path) {
    // Links in it are removed, never followed.
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
}

} // namespace cd_scratch_folder_detail

TCdScratchFolder::~TCdScratchFolder() {
    // Removed before the name is let go: no other copy sees it unheld.
    cd_scratch_folder_detail::RemoveFolder(FHeld.Path());
}

std::unique_ptr<TCdScratchFolder> TCdScratchFolder::Make() {
    using namespace cd_scratch_folder_detail;
    // mkdir fails with EEXIST on a name already there, which makes HoldNewEntry try another; mode
    // 0700 shuts other users out.
    std::optional<TToolSoundFile> held =
        HoldNewEntry(AddTrailingBackslash(GetTempFolder()), Prefix, "",
                     [](const std::string& Path) { return ::mkdir(Path.c_str(), 0700) == 0 ? 0 : errno; });
    if (!held) return nullptr;
    return std::unique_ptr<TCdScratchFolder>(new TCdScratchFolder(std::move(*held)));
}

void RemoveLeftCdScratchFolders() {
    using namespace cd_scratch_folder_detail;
    RemoveEntriesOfGoneCopies(GetTempFolder(), Mask, THeldEntryKind::Folder, RemoveFolder);
}
