#include "source/PrivateFolder.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace private_folder_detail {

std::vector<std::string>& Replacements() {
    static std::vector<std::string> folders;
    return folders;
}

// Made private when it is ours but open to others (made by hand, or by a program with a looser mask).
bool MadePrivate(const std::string& Bare) {
    struct stat info {};
    if (::lstat(Bare.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(Bare.c_str(), 0700) == 0;
}

} // namespace private_folder_detail

std::string PrivateFolder(const std::string& Folder) {
    using namespace private_folder_detail;
    const std::string bare = ExcludeTrailingPathDelimiter(Folder);
    if (bare.empty()) {
        errno = ENOENT;
        return {};
    }
    ForcePrivateDirectories(ExtractFileDir(bare));
    ::mkdir(bare.c_str(), 0700);
    if (MadePrivate(bare)) return bare + "/";
    // One replacement for the whole run, not one a command: what a command leaves there is found again.
    for (const std::string& made : Replacements())
        if (made.compare(0, bare.size() + 1, bare + "-") == 0 && MadePrivate(made)) return made + "/";
    std::string pattern = bare + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    Replacements().push_back(pattern);
    return pattern + "/";
}

void RemoveReplacementPrivateFolders(const std::function<bool(const std::string& Folder)>& Keep) {
    std::vector<std::string>& folders = private_folder_detail::Replacements();
    std::vector<std::string> kept;
    for (const std::string& folder : folders) {
        if (Keep && Keep(folder + "/")) {
            kept.push_back(folder);
            continue;
        }
        for (const TFoundFile& file : FindFiles(folder, "*", faAnyFile & ~faDirectory))
            DeleteFile(folder + "/" + file.Name);
        RemoveDir(folder);
    }
    folders.swap(kept);
}
