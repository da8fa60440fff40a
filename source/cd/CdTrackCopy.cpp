#include "source/cd/CdTrackCopy.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Paths.h"
#include "source/GlobalVars.h"
#include "source/recording/ToolSound.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace cd_track_copy_detail {

constexpr const char* Prefix = "olva-cd-track-";
constexpr const char* Mask = "olva-cd-track-??????.wav";
// The track's file while it is read, renamed to the copy's name once complete (CDRipper.h).
constexpr const char* PartSuffix = ".part";

void RemoveCopyFiles(const std::string& Path) {
    ::unlink(Path.c_str());
    ::unlink((Path + PartSuffix).c_str());
}

// A regular file of this user's, not a link.
bool FileOfOurs(const std::string& Path) {
    struct stat info {};
    return ::lstat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

bool FolderOfOurs(const std::string& Folder) {
    struct stat info {};
    return ::lstat(ExcludeTrailingPathDelimiter(Folder).c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

void RemoveLeftCopiesIn(const std::string& Folder) {
    if (Folder.empty() || !FolderOfOurs(Folder)) return;
    const std::string folder = AddTrailingBackslash(Folder);
    for (const TFoundFile& file : FindFiles(folder, Mask, faAnyFile & ~faDirectory)) {
        const std::string path = folder + file.Name;
        if (!FileOfOurs(path)) continue;
        // Held, it is a live copy's: that copy removes it.
        if (std::optional<TToolSoundFile> held = TToolSoundFile::Hold(path)) RemoveCopyFiles(path);
    }
}

} // namespace cd_track_copy_detail

TCdTrackCopy::TCdTrackCopy(TToolSoundFile Held)
    : FHeld(std::move(Held)),
      FRemoveOnDisplayLoss([path = FHeld.Path()] { cd_track_copy_detail::RemoveCopyFiles(path); }) {}

TCdTrackCopy::~TCdTrackCopy() {
    // Removed before the name is let go: no other copy sees it unheld.
    cd_track_copy_detail::RemoveCopyFiles(FHeld.Path());
}

std::shared_ptr<TCdTrackCopy> TCdTrackCopy::Make() {
    using namespace cd_track_copy_detail;
    std::string folder;
    try {
        folder = ToolSoundFolder();
    } catch (const std::exception&) {
        return nullptr;
    }
    // The name is held before the file is made, so that a start sweeping the folder meanwhile never takes
    // it for a dead copy's.
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> letter(0, int(sizeof letters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = Prefix;
        for (int i = 0; i < 6; ++i)
            name += letters[letter(random)];
        const std::string path = folder + name + ".wav";
        std::optional<TToolSoundFile> held = TToolSoundFile::Hold(path);
        if (!held) continue;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        ::close(fd);
        return std::shared_ptr<TCdTrackCopy>(new TCdTrackCopy(std::move(*held)));
    }
    return nullptr;
}

void RemoveLeftCdTrackCopies() {
    using namespace cd_track_copy_detail;
    // The tools' folder as it stands: a start that finds none makes none.
    RemoveLeftCopiesIn(GlobalVars().TempFolder);
    RemoveLeftCopiesIn(GetTempFolder());
}
