/*
 * Works with files and folders through POSIX calls, reporting failure by return value instead of
 * exceptions. A whole-file write goes to a locked temporary file beside the target, is flushed and
 * then renamed over it; the sweep of abandoned temporary files relies on that same name pattern
 * and lock. Reading opens a descriptor first and checks the file through it. Searching reads a
 * folder into a sorted list at once, which FindFirst stores in the search record and FindNext
 * hands out entry by entry.
 */
#include "platform/rtl/FileUtils.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/rtl/WriteInProgress.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace file_utils_detail {

// Retries interrupted writes and short writes until every byte is down.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Gives a folder that can be opened or examined: "a.txt" gives ".", "/a" gives "/" and "/a/b"
// gives "/a".
std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The replacement keeps the old file's owner where the process may set it (only a privileged one can
// give a file away); otherwise it simply stays ours.
void KeepOwner(int fd, const struct stat& existing) {
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) return;
}

mode_t NewFileMode() {
    // The mask can be read only by setting it, so the second call puts the old one back. With mask
    // 022 the result is 0644. The mode has to be worked out here because mkostemp creates its file
    // for the owner alone.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A signal that arrives during a write is no reason to give the write up.
bool SyncFile(int fd) {
    for (;;) {
        if (::fsync(fd) == 0) return true;
        if (errno != EINTR) return false;
    }
}

// The name of a temporary file of WriteFileAtomically: "." + name + ".tmp-" + what mkostemp put for
// "XXXXXX".
constexpr std::string_view TemporarySuffix = ".tmp-";
constexpr std::size_t TemporaryUniqueLength = 6;

bool IsTemporaryName(std::string_view name) {
    const std::size_t tail = TemporarySuffix.size() + TemporaryUniqueLength;
    // The tail is 5 + 6 = 11 characters, and a leading dot and at least one character of the name
    // come before it, so 13 is the shortest length: ".a.tmp-Ab3xY9". This test also keeps the
    // subtractions below from going under zero.
    if (name.size() < 2 + tail || name.front() != '.') return false;
    if (name.substr(name.size() - tail, TemporarySuffix.size()) != TemporarySuffix) return false;
    const std::string_view unique = name.substr(name.size() - TemporaryUniqueLength);
    return std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// An empty temporary file this young may belong to a write that has not locked it yet.
constexpr time_t UnlockedSettleSeconds = 10;

// A rename is recorded in the folder, so the folder is flushed too for the new name to survive a
// power loss. This is a best effort: the file is already in place, and a failure is not reported.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

TDateTime LocalDateTime(const timespec& when) {
    tm local{};
    ::localtime_r(&when.tv_sec, &local);
    TDateTime date = 0, time = 0;
    // tm counts years from 1900 and months from 0, hence the additions. A date that cannot be
    // encoded gives 0.
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date)) return 0;
    // tm_sec can be 60 in a leap second, so it is held at 59. Nanoseconds are cut down to whole
    // milliseconds.
    TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                  static_cast<int>(when.tv_nsec / 1000000), time);
    return date + time;
}

// Matches exactly "." and "..", so hidden names such as ".git" and names such as "..x" pass as
// ordinary entries.
bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Glob over code points; `name` and `mask` are already case-folded.
bool Glob(std::string_view name, std::size_t n, std::string_view mask, std::size_t m) {
    while (m < mask.size()) {
        if (mask[m] == '*') {
            // A run of stars means the same as one, and skipping it whole avoids a level of
            // recursion for each star.
            while (m < mask.size() && mask[m] == '*')
                ++m;
            if (m == mask.size()) return true;
            // Tries the rest of the mask at each code point from here on. For "axbb" and "a*b",
            // the start at "x" fails, the first "b" matches but leaves text over, and the last "b"
            // succeeds.
            for (std::size_t at = n; at <= name.size();) {
                if (Glob(name, at, mask, m)) return true;
                if (at == name.size()) break;
                Utf8Next(name, at);
            }
            return false;
        }
        if (n >= name.size()) return false;
        if (mask[m] == '?') {
            // One "?" takes one code point, not one byte, so it also stands for an accented letter
            // of two bytes.
            Utf8Next(name, n);
            Utf8Next(mask, m);
            continue;
        }
        if (Utf8Next(name, n) != Utf8Next(mask, m)) return false;
    }
    // The mask is used up; the name matches only if it is used up as well.
    return n == name.size();
}

// `info` describes what a link leads to, so a link to a folder gets faDirectory and faSymLink
// together. A dangling link comes with its own data and falls under faSysFile.
int AttributesOf(const std::string& fullPath, const char* name, const struct stat& info, bool isLink) {
    int attr = 0;
    if (S_ISDIR(info.st_mode))
        attr |= faDirectory;
    else if (S_ISREG(info.st_mode))
        attr |= faArchive;
    else
        attr |= faSysFile; // devices, pipes and sockets
    // A leading dot is what hides a name here; there is no stored attribute for it.
    if (name[0] == '.') attr |= faHidden;
    if (isLink) attr |= faSymLink;
    if (::access(fullPath.c_str(), W_OK) != 0) attr |= faReadOnly;
    return attr;
}

// The desktop search returns ordinary entries always and special ones only when asked for.
bool Wanted(int attr, int requested) {
    const int special = attr & (faDirectory | faHidden | faSysFile);
    // Each special bit of the entry has to be requested: a hidden folder is left out when only
    // faDirectory was asked for. The read-only, archive and link bits never exclude an entry.
    return (special & ~requested) == 0;
}

} // namespace file_utils_detail

// Decides whether a link may lead a write elsewhere, by the rule Linux has for protected symbolic
// links. In a folder that is sticky and writable by everyone, such as /tmp, a link counts only if
// it belongs to the current user or to the folder's owner. A path that is missing or is no link
// gives true, as there is nothing to refuse.
bool LinkMayBeFollowed(const std::string& linkPath) {
    struct stat link {};
    if (::lstat(linkPath.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
    const uid_t user = ::geteuid();
    if (link.st_uid == user) return true;
    struct stat folder {};
    // When the folder cannot be examined, another user's link is refused.
    if (::stat(file_utils_detail::DirectoryOf(linkPath).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == folder.st_uid;
}

// Walks a chain of links by hand, so that each one is put to LinkMayBeFollowed before it is used.
// The walk ends at the first name that is not a link, even if nothing exists there, so a write can
// create the file a dangling link names.
TLinkFollowing FollowFileLinks(const std::string& path) {
    TLinkFollowing result;
    result.File = path;
    constexpr int MostLinks = 40; // as the system's own path walk allows
    for (int hop = 0; hop < MostLinks; ++hop) {
        struct stat info {};
        if (::lstat(result.File.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return result;
        if (!LinkMayBeFollowed(result.File)) {
            result.RefusedLink = result.File;
            result.Error = EACCES;
            return result;
        }
        // Some links, such as those in /proc, report a size of 0, so the buffer holds at least
        // PATH_MAX bytes.
        std::vector<char> text(std::size_t(std::max<off_t>(info.st_size, PATH_MAX)) + 1);
        const ssize_t length = ::readlink(result.File.c_str(), text.data(), text.size() - 1);
        if (length <= 0) return result;
        // readlink adds no terminating zero, so the returned length marks the end of the text.
        const std::string link(text.data(), std::size_t(length));
        if (link.front() == '/') {
            result.File = link;
        } else {
            // A relative link counts from the folder that holds it, not from the current one:
            // "/a/b" leading to "../c" becomes "/a/../c".
            const std::size_t slash = result.File.find_last_of('/');
            result.File =
                (slash == std::string::npos ? std::string() : result.File.substr(0, slash + 1)) + link;
        }
    }
    // The hop limit is used up, which is also how links that lead round in a circle end.
    result.Error = ELOOP;
    return result;
}

// Replaces the content of a file so that readers find either the old bytes or the new ones, never
// a part. If a step before the rename fails, the target stays as it was and the temporary file is
// deleted.
bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    using namespace file_utils_detail;
    if (path.empty()) return false;
    // Links are resolved first because a rename onto a link would replace the link and leave the
    // file behind it unchanged.
    const TLinkFollowing followed = FollowFileLinks(path);
    if (followed.Error != 0) {
        errno = followed.Error;
        return false;
    }
    const std::string& target = followed.File;

    struct stat existing {};
    const bool targetExists = ::stat(target.c_str(), &existing) == 0;
    if (targetExists && !S_ISREG(existing.st_mode)) return false; // never replace a folder or a device

    // A hidden name beside the target, short enough to stay within the file-name limit.
    const std::size_t slash = target.find_last_of('/');
    // For "/etc/a.conf" the pattern is "/etc/.a.conf.tmp-XXXXXX". With the name cut to 200 bytes
    // the temporary name has at most 1 + 200 + 11 = 212, under the usual limit of 255. It has to
    // be in the same folder because a rename cannot cross file systems.
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string temp = target.substr(0, nameStart) + "." + target.substr(nameStart, 200) +
                       std::string(TemporarySuffix) + std::string(TemporaryUniqueLength, 'X');
    // From the first byte to the rename, a process end asked for meanwhile waits: cut there, the write
    // would be lost and its temporary file would stay.
    TWriteInProgress inProgress;
    // mkostemp writes the chosen characters over the X's in `temp`, so from here on the string
    // holds the real file name.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // Held until the file has its final name: the sweep of abandoned temporary files leaves it alone.
    ::flock(fd, LOCK_EX | LOCK_NB);

    const mode_t mode = targetExists ? (existing.st_mode & 07777) : NewFileMode();
    // The owner is set before the mode, since changing an owner can clear the set-user-ID and
    // set-group-ID bits.
    if (targetExists) KeepOwner(fd, existing);
    // The bytes are flushed before the rename; in the other order a crash could leave the final
    // name on an empty or partial file.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && SyncFile(fd);
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    // The bytes are on the disk already (fsync said so); closing can report nothing about them.
    ::close(fd);
    if (!ok) return false;
    SyncDirectory(DirectoryOf(target));
    return true;
}

namespace file_utils_detail {
// Removes the abandoned temporary files of `folder` whose names `ours` accepts.
int RemoveAbandoned(const std::string& folder, const std::function<bool(std::string_view)>& ours) {
    // The helper leaves an empty path empty, so the current folder has to be written out to be
    // opened.
    const std::string base = folder.empty() ? std::string("./") : IncludeTrailingPathDelimiter(folder);
    DIR* dir = ::opendir(base.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        // The shape of the name is checked first, so `ours` can rely on the dot and the suffix
        // being there.
        if (!IsTemporaryName(entry->d_name) || !ours(entry->d_name)) continue;
        const std::string path = base + entry->d_name;
        // O_NOFOLLOW keeps a link from being opened in place of a temporary file, and O_NONBLOCK
        // keeps the open from waiting on a pipe that has no writer.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // The tests run in order, the lock last. A running write holds its lock until the rename,
        // so LOCK_NB fails at once and its file stays. Between creation and locking the file is
        // still empty, hence the age test: one changed 4 seconds ago is kept, one of 10 seconds or
        // more may go.
        const bool abandoned = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                               (info.st_size > 0 || now - info.st_mtim.tv_sec >= UnlockedSettleSeconds) &&
                               ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (abandoned && ::unlink(path.c_str()) == 0) ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}
} // namespace file_utils_detail

int RemoveAbandonedTemporaryFiles(const std::string& folder) {
    return file_utils_detail::RemoveAbandoned(folder, [](std::string_view) { return true; });
}

// Limits the sweep to writes of the listed names, given without a folder: "a.conf" covers
// ".a.conf.tmp-Ab3xY9".
int RemoveAbandonedTemporaryFiles(const std::string& folder, const std::vector<std::string>& names) {
    return RemoveAbandonedTemporaryFiles(folder, [&](std::string_view written) {
        return std::find(names.begin(), names.end(), written) != names.end();
    });
}

int RemoveAbandonedTemporaryFiles(const std::string& folder,
                                  const std::function<bool(std::string_view written)>& written) {
    // The subtraction cannot go below zero, as RemoveAbandoned passes only names that
    // IsTemporaryName accepted. ".a.conf.tmp-Ab3xY9" has 18 characters, so 18 - 1 - 5 - 6 = 6 are
    // passed on: "a.conf". The view points into the folder entry and is good only during the call.
    return file_utils_detail::RemoveAbandoned(folder, [&](std::string_view temporary) {
        // "." + name + ".tmp-XXXXXX", as WriteFileAtomically names the temporary file of a write of name
        return written(temporary.substr(1, temporary.size() - 1 - file_utils_detail::TemporarySuffix.size() -
                                               file_utils_detail::TemporaryUniqueLength));
    });
}

// Returns a descriptor that the caller must close, or -1 with errno set. The file is opened first
// and examined through the descriptor, so the file that was checked is the one that is read, even
// if the name changes meanwhile. O_NONBLOCK keeps the open from hanging on a pipe and is taken off
// again for the caller.
int OpenRegularFile(const std::string& path, int extraFlags, struct stat* info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
    if (fd < 0) return -1;
    struct stat own {};
    struct stat& found = info != nullptr ? *info : own;
    const bool stated = ::fstat(fd, &found) == 0;
    if (!stated || !S_ISREG(found.st_mode)) {
        const int error = !stated ? errno : S_ISDIR(found.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        // Set after the close, which could have changed it.
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Returns the whole content, or nothing on failure; an empty file gives an empty string, not a
// failure. The limit is inclusive: a file of exactly `limit` bytes is read.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t limit, int extraFlags) {
    struct stat info {};
    // A pipe, a device (a link to /dev/zero never ends) or a folder is no file to read whole.
    const int fd = OpenRegularFile(path, extraFlags, &info);
    if (fd < 0) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        ::close(fd);
        errno = EFBIG;
        return std::nullopt;
    }
    std::string content;
    // The reported size only saves reallocations. Reading goes on to the real end, because files
    // such as those in /proc report 0 and still have content.
    if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        // A file that grows while it is read stops at the limit all the same.
        if (content.size() > limit) {
            ::close(fd);
            errno = EFBIG;
            return std::nullopt;
        }
        // The limit is tested before each read, so the last piece added is checked too before a
        // read of 0 bytes ends the loop.
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Anything but a folder counts, so "/dev/null" exists here while IsRegularFile denies it. stat
// follows links, so a dangling link does not exist.
bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DeleteFile(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a link to a folder, or one that leads nowhere, can be
    // deleted; its target is not touched.
    if (path.empty() || ::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
    if (oldName.empty() || newName.empty()) return false;
    // The system checks and renames in one step, so a file that appears at the new name meanwhile
    // is not overwritten.
    if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes mean that the file system or the kernel does not support the flag. Other
    // errors, such as an existing new name, are final.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse to replace by itself: look first, then rename.
    struct stat info {};
    if (::lstat(newName.c_str(), &info) == 0) return false;
    return ::rename(oldName.c_str(), newName.c_str()) == 0;
}

bool CreateDir(const std::string& path) {
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

namespace file_utils_detail {

// Creates the missing parents first by calling itself on the shorter path. For "a/b/c" it goes
// down to "a", whose parent is empty, then makes "a", "a/b" and "a/b/c" on the way back.
bool ForceDirectoriesWithMode(const std::string& path, mode_t mode) {
    if (path.empty()) return false;
    // Without this, the parent of "a/b/" would come out as "a/b", the same folder again.
    const std::string folder = ExcludeTrailingPathDelimiter(path);
    if (DirectoryExists(folder)) return true;
    const std::string parent = ExtractFileDir(folder);
    if (!parent.empty() && parent != folder && !ForceDirectoriesWithMode(parent, mode)) return false;
    // Another process may create the folder between the check and mkdir; that counts as success as
    // long as it is a folder.
    return ::mkdir(folder.c_str(), mode) == 0 || (errno == EEXIST && DirectoryExists(folder));
}

} // namespace file_utils_detail

bool ForceDirectories(const std::string& path) {
    return file_utils_detail::ForceDirectoriesWithMode(path, 0777);
}

// The private mode applies to the folders created by this call, parents included; those that exist
// keep their own.
bool ForcePrivateDirectories(const std::string& path) {
    return file_utils_detail::ForceDirectoriesWithMode(path, 0700);
}

bool RemoveDir(const std::string& path) {
    return !path.empty() && ::rmdir(path.c_str()) == 0;
}

// `modified` is written only on success. For a link, the time is that of the file it leads to.
bool FileAge(const std::string& path, TDateTime& modified) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    modified = file_utils_detail::LocalDateTime(info.st_mtim);
    return true;
}

std::int64_t FileSize(const std::string& path) {
    struct stat info {};
    // Uses -1 for failure because 0 is the size of an empty file.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t DiskFree(const std::string& path) {
    struct statvfs info {};
    if (::statvfs(path.empty() ? "." : path.c_str(), &info) != 0) return -1;
    // f_bavail counts the blocks open to ordinary users, leaving out those reserved for privileged
    // ones, in units of f_frsize: 1000 blocks of 4096 give 4096000 bytes.
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    // By desktop custom "*.*" means every file; taken literally it would miss names without a dot,
    // such as "README".
    if (mask == "*.*") mask = "*";
    const std::string foldedName = AnsiLowerCase(name);
    const std::string foldedMask = AnsiLowerCase(mask);
    return file_utils_detail::Glob(foldedName, 0, foldedMask, 0);
}

std::vector<TFoundFile> FindFiles(const std::string& folder, std::string_view mask, int attributes) {
    std::vector<TFoundFile> found;
    const std::string base = folder.empty() ? std::string("./") : IncludeTrailingPathDelimiter(folder);
    DIR* dir = ::opendir(base.c_str());
    // A folder that cannot be opened gives an empty list, the same as one without matches.
    if (dir == nullptr) return found;
    while (const dirent* entry = ::readdir(dir)) {
        if (file_utils_detail::IsDotOrDotDot(entry->d_name) || !MatchesMask(entry->d_name, mask)) continue;
        const std::string fullPath = base + entry->d_name;
        struct stat linkInfo {};
        if (::lstat(fullPath.c_str(), &linkInfo) != 0) continue; // vanished meanwhile
        const bool isLink = S_ISLNK(linkInfo.st_mode);
        // Size, time and kind are taken from the target of a link where there is one.
        struct stat info = linkInfo;
        if (isLink && ::stat(fullPath.c_str(), &info) != 0) info = linkInfo; // a dangling link
        TFoundFile file;
        file.Name = entry->d_name;
        file.Attr = file_utils_detail::AttributesOf(fullPath, entry->d_name, info, isLink);
        if (!file_utils_detail::Wanted(file.Attr, attributes)) continue;
        file.Size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::int64_t>(info.st_size);
        file.TimeStamp = file_utils_detail::LocalDateTime(info.st_mtim);
        found.push_back(std::move(file));
    }
    ::closedir(dir);
    // The order a desktop user sees: by name, ignoring case.
    std::sort(found.begin(), found.end(), [](const TFoundFile& a, const TFoundFile& b) {
        const int byText = AnsiCompareText(a.Name, b.Name);
        // Names that differ only in case, such as "A.txt" and "a.txt", are put in byte order, so
        // the result does not depend on the order in which the folder was read.
        return byText != 0 ? byText < 0 : a.Name < b.Name;
    });
    return found;
}

int FindFirst(const std::string& pathAndMask, int attributes, TSearchRec& searchRec) {
    std::string mask = ExtractFileName(pathAndMask);
    if (mask.empty()) mask = "*";
    searchRec.FPending = FindFiles(ExtractFilePath(pathAndMask), mask, attributes);
    searchRec.FNext = 0;
    return FindNext(searchRec);
}

int FindNext(TSearchRec& searchRec) {
    // At the end the record keeps the last entry's values, and further calls give the same answer.
    if (searchRec.FNext >= searchRec.FPending.size()) return ENOENT;
    TFoundFile& next = searchRec.FPending[searchRec.FNext++];
    // The name is moved out because each pending entry is handed out once.
    searchRec.Name = std::move(next.Name);
    searchRec.Attr = next.Attr;
    searchRec.Size = next.Size;
    searchRec.TimeStamp = next.TimeStamp;
    return 0;
}

// Drops the entries not yet handed out; a FindNext after this reports ENOENT.
void FindClose(TSearchRec& searchRec) {
    searchRec.FPending.clear();
    searchRec.FPending.shrink_to_fit();
    searchRec.FNext = 0;
}
