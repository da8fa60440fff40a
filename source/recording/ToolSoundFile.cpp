#include "source/recording/ToolSoundFile.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "source/FileNameHelpers.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tool_sound_file_detail {

// The longest name the system takes for a folder entry.
constexpr std::size_t LongestName = 255;
constexpr const char* LockExtension = ".lock";

std::string LockPathOf(const std::string& Path) {
    return HiddenCompanionPath(Path, LockExtension);
}

// The companion lock of `Path`, locked for this holder; -1 when another holder has it, -2 (errno set)
// when it cannot be made. A lock file another holder deleted while this one waited is not taken: the
// name would then be held twice.
int TryLock(const std::string& Path) {
    const std::string lockPath = LockPathOf(Path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return -2;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return -1;
            errno = error;
            return -2;
        }
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) == 0 && ::lstat(lockPath.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return fd;
        ::close(fd); // its holder let it go meanwhile: again, with the file now under the name
    }
    errno = EAGAIN;
    return -2;
}

// "Recording.wav" -> "Recording (n).wav".
std::string NumberedName(const std::string& Name, int Number) {
    if (Number <= 1) return Name;
    return StripExtension(Name) + " (" + std::to_string(Number) + ")" + ExtractFileExtension(Name);
}

} // namespace tool_sound_file_detail

std::string HiddenCompanionPath(const std::string& Path, const std::string& Extension) {
    using tool_sound_file_detail::LongestName;
    const std::string name = ExtractFileName(Path);
    if (1 + name.size() + Extension.size() <= LongestName)
        return ExtractFilePath(Path) + "." + name + Extension;
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return ExtractFilePath(Path) + "." + name.substr(0, 200) + "-" + hex + Extension;
}

std::vector<std::string> LockedNames(const std::string& Folder) {
    using tool_sound_file_detail::LockExtension;
    const std::size_t extension = std::string(LockExtension).size();
    std::vector<std::string> names;
    for (const TFoundFile& found :
         FindFiles(AddTrailingBackslash(Folder), std::string(".*") + LockExtension, faAnyFile & ~faDirectory))
        if ((found.Attr & faSymLink) == 0 && found.Name.size() > 1 + extension)
            names.push_back(found.Name.substr(1, found.Name.size() - 1 - extension));
    return names;
}

int RemoveAbandonedLocks(const std::string& Folder) {
    const std::string folder = AddTrailingBackslash(Folder);
    int removed = 0;
    for (const TFoundFile& found : FindFiles(
             folder, std::string(".*") + tool_sound_file_detail::LockExtension, faAnyFile & ~faDirectory)) {
        if ((found.Attr & faSymLink) != 0) continue;
        const std::string path = folder + found.Name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat opened {
        }, named{};
        // Only an empty lock of this user's own that no live copy holds: the lock a copy takes is tried
        // without waiting, and a copy that opened this one meanwhile finds it unlinked and makes another
        // (TryLock), so a live copy's name is never let go.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_size == 0 &&
            opened.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

TToolSoundFile TToolSoundFile::Claim(const std::string& Folder, const std::string& Name, TLeftFile LeftFile) {
    using namespace tool_sound_file_detail;
    const std::string folder = AddTrailingBackslash(Folder);
    for (int number = 1; number < 10000; ++number) {
        const std::string path = folder + NumberedName(Name, number);
        const int lock = TryLock(path);
        if (lock == -1) continue; // another live copy makes this one
        if (lock < 0)
            throw std::runtime_error("The file \"" + path + "\" cannot be made: " + std::strerror(errno));
        struct stat left {};
        if (LeftFile == TLeftFile::PassOver && ::lstat(path.c_str(), &left) == 0) {
            // Left by a copy that is gone, and kept for the user: the name is let go again (so that the
            // next start may take it to offer the file) and the next one is tried.
            TToolSoundFile(path, lock).Release();
            continue;
        }
        DeleteFile(path); // left by a copy that is gone
        return TToolSoundFile(path, lock);
    }
    throw std::runtime_error("Every name for \"" + folder + Name +
                             "\" is in use by another copy of the program.");
}

std::optional<TToolSoundFile> TToolSoundFile::Hold(const std::string& Path) {
    const int lock = tool_sound_file_detail::TryLock(Path);
    if (lock == -1) return std::nullopt;
    // A lock that cannot be made (a folder that is not writable) keeps no one from the file.
    return TToolSoundFile(Path, lock < 0 ? -1 : lock);
}

TToolSoundFile::TToolSoundFile(TToolSoundFile&& Other) noexcept
    : FPath(std::move(Other.FPath)), FLock(Other.FLock) {
    Other.FLock = -1;
}

TToolSoundFile& TToolSoundFile::operator=(TToolSoundFile&& Other) noexcept {
    if (this != &Other) {
        Release();
        FPath = std::move(Other.FPath);
        FLock = Other.FLock;
        Other.FLock = -1;
    }
    return *this;
}

TToolSoundFile::~TToolSoundFile() {
    Release();
}

void TToolSoundFile::Release() {
    if (FLock < 0) return;
    // Unlinked while still locked: a copy that opened it meanwhile sees it is no longer the name's lock.
    ::unlink(tool_sound_file_detail::LockPathOf(FPath).c_str());
    ::close(FLock);
    FLock = -1;
}
