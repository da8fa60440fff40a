#include "audio/SafeFileTarget.h"

#include "audio/AudioError.h"
#include "audio/KeptOrigins.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace safe_file_detail {

constexpr char kMark[] = ".olva-";
constexpr std::size_t kMarkLength = sizeof kMark - 1;
constexpr std::size_t kSuffixLength = 6;

// Whether a folder entry is named as the hidden files of this class are: ".<name>.olva-" and six
// letters or digits.
bool IsHiddenTemporaryName(const std::string& entry) {
    if (entry.size() < 2 + kMarkLength + kSuffixLength || entry[0] != '.') return false;
    const std::size_t mark = entry.size() - kSuffixLength - kMarkLength;
    if (entry.compare(mark, kMarkLength, kMark) != 0) return false;
    for (std::size_t i = mark + kMarkLength; i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// Within the system's limit of 255 bytes a name even for a target whose own name reaches it.
constexpr std::size_t kLongestKeptName = 200;

std::string HiddenName(const std::string& name, const std::string& suffix) {
    return "." + name.substr(0, kLongestKeptName) + kMark + suffix;
}

std::string RandomSuffix() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(kSuffixLength, 'X');
    for (char& c : suffix)
        c = letters[pick(generator)];
    return suffix;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string Stem(const std::string& folder) {
    return folder.back() == '/' ? folder : folder + "/";
}

// Removes the hidden files of writes into `folder` whose writer has gone: a writer holds its file's
// lock as long as it lives, and a killed process holds none. Only this user's regular files go, and
// only while the name still leads to the file that was found unlocked.
void RemoveAbandoned(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> candidates;
    while (dirent* entry = readdir(dir))
        if (IsHiddenTemporaryName(entry->d_name)) candidates.push_back(entry->d_name);
    const int at = dirfd(dir);
    for (const std::string& name : candidates) {
        const int fd = openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {
        }, named{};
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(at, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
            unlinkat(at, name.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

} // namespace safe_file_detail

TSafeFileTarget::TSafeFileTarget(const std::string& target, TKind kind) : FTarget(target) {
    using namespace safe_file_detail;
    if (target.empty()) throw EAudioError("No file name was given.");
    // A save through a symbolic link goes into the file the link names, and the link stays: the new
    // file is made beside that file and takes its place.
    const TLinkFollowing followed = FollowFileLinks(target);
    // A link another user put in a shared folder (as /tmp) is not followed: it could make the save
    // overwrite any file this user may write, and a dangling one create a file where that user wants.
    if (!followed.RefusedLink.empty())
        throw EAudioError("Cannot write \"" + target + "\": \"" + followed.RefusedLink +
                          "\" is a link that another user put in a shared folder, and it is not followed. "
                          "Please choose another name, or remove the link.");
    if (followed.Error != 0) Fail(followed.Error);
    FFile = followed.File;
    struct stat existing {};
    bool exists = stat(FFile.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw EAudioError("Cannot write \"" + target + "\": it is a folder.");
    // A file without any write permission is refused even where the process could write it anyway.
    if (exists && ((existing.st_mode & 0222) == 0 || access(FFile.c_str(), W_OK) != 0))
        throw EAudioError("Cannot write \"" + target + "\": the file is read-only.");
    std::size_t slash = FFile.find_last_of('/');
    FFolder = slash == std::string::npos ? "." : slash == 0 ? "/" : FFile.substr(0, slash);
    FName = slash == std::string::npos ? FFile : FFile.substr(slash + 1);
    // The new file is made in the folder: one that is missing or cannot be written is said as such (a
    // writable file in a read-only folder cannot be replaced safely), and one without any write
    // permission is refused like a read-only file.
    struct stat folder {};
    if (stat(FFolder.c_str(), &folder) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) FailInFolder("does not exist");
        Fail(errno);
    }
    if (!S_ISDIR(folder.st_mode)) FailInFolder("is not a folder");
    if ((folder.st_mode & 0222) == 0 || access(FFolder.c_str(), W_OK | X_OK) != 0)
        FailInFolder("is read-only");
    // The new file gets the old one's permissions, or the usual ones for a new file.
    mode_t mask = umask(0);
    umask(mask);
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~mask);
    RemoveAbandoned(FFolder);
    if (kind == TKind::Hidden || !OpenUnnamed(FFolder, mode)) OpenHidden(FFolder, FName, mode);
}

TSafeFileTarget::~TSafeFileTarget() {
    if (!FCommitted && !FUnnamed && !FTemporary.empty()) unlink(FTemporary.c_str());
    if (FHandle >= 0) close(FHandle);
}

void TSafeFileTarget::Fail(int error) const {
    throw EAudioError("Cannot write \"" + FTarget + "\": " + std::strerror(error) + ".");
}

void TSafeFileTarget::FailInFolder(const std::string& why) const {
    throw EAudioError("Cannot write \"" + FTarget + "\": the folder \"" + FFolder + "\" " + why + ".");
}

bool TSafeFileTarget::OpenUnnamed(const std::string& folder, unsigned mode) {
#ifdef O_TMPFILE
    const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode_t(mode));
    if (fd < 0) return false; // not on this file system: a hidden file instead
    // Writers open the file by a path: the process's own link to it, where the system has one.
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    struct stat direct {
    }, linked{};
    if (fstat(fd, &direct) != 0 || stat(path.c_str(), &linked) != 0 ||
        !safe_file_detail::SameFile(direct, linked)) {
        close(fd);
        return false;
    }
    fchmod(fd, mode_t(mode));
    // Locked like a hidden file, for the moment it has a hidden name on its way into place.
    flock(fd, LOCK_EX | LOCK_NB);
    FHandle = fd;
    FTemporary = path;
    FUnnamed = true;
    return true;
#else
    (void)folder;
    (void)mode;
    return false;
#endif
}

void TSafeFileTarget::OpenHidden(const std::string& folder, const std::string& name, unsigned mode) {
    using namespace safe_file_detail;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string pattern = Stem(folder) + HiddenName(name, std::string(kSuffixLength, 'X'));
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const int fd = mkostemp(buffer.data(), O_CLOEXEC);
        if (fd < 0) Fail(errno);
        // Locked at once. A sweep by another save that came in between may have taken the file away
        // (or hold it this moment): then another name.
        struct stat opened {
        }, named{};
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
            stat(buffer.data(), &named) == 0 && SameFile(opened, named)) {
            fchmod(fd, mode_t(mode));
            FHandle = fd;
            FTemporary = buffer.data();
            return;
        }
        close(fd);
    }
    Fail(EEXIST);
}

void TSafeFileTarget::LinkIntoPlace() {
    using namespace safe_file_detail;
    // No file under the target's name: the new file simply gets it.
    if (linkat(AT_FDCWD, FTemporary.c_str(), AT_FDCWD, FFile.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
    if (errno != EEXIST) Fail(errno);
    // A link cannot replace a file: a hidden name first, which then replaces the target in one step.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string hidden = Stem(FFolder) + HiddenName(FName, RandomSuffix());
        if (linkat(AT_FDCWD, FTemporary.c_str(), AT_FDCWD, hidden.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            if (std::rename(hidden.c_str(), FFile.c_str()) == 0) return;
            const int error = errno;
            unlink(hidden.c_str());
            Fail(error);
        }
        if (errno != EEXIST) Fail(errno);
    }
    Fail(EEXIST);
}

void TSafeFileTarget::Commit() {
    if (fsync(FHandle) != 0) Fail(errno);
    // Kept edits that name the file being replaced hold what they need of it on their own first.
    BeforeReplacingFile(FFile);
    if (FUnnamed)
        LinkIntoPlace();
    else if (std::rename(FTemporary.c_str(), FFile.c_str()) != 0)
        Fail(errno);
    FCommitted = true;
}
