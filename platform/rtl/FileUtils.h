// Files and folders: existence, deletion, renaming, folders, sizes and times, finding files by mask,
// and the whole-file read and crash-safe write that every saver in the system goes through.
#pragma once

#include "platform/rtl/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

// Whether the symbolic link at `linkPath` may be followed by a writer that walks links itself: not one
// that sits in a folder everybody may write into and that keeps others' entries (sticky, as /tmp is),
// unless the link is this user's or the folder owner's. Such a link may have been planted by another
// user to make this one's save overwrite a file of their choosing; the system's own path walk refuses
// it the same way. True for anything that is no link.
bool LinkMayBeFollowed(const std::string& linkPath);

// The file a path names once its symbolic links are followed, link after link (a relative link counts
// from its own folder): the path itself when it is no link or names nothing yet, and for a dangling
// link the file it leads to. Error is ELOOP for a loop of links and EACCES for a link that may not be
// followed (LinkMayBeFollowed), which RefusedLink then names.
struct TLinkFollowing {
    std::string File;
    std::string RefusedLink;
    int Error = 0;
};
TLinkFollowing FollowFileLinks(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over `path` only
// once it is complete. On any failure it returns false, removes the temporary file and leaves whatever
// was at `path` untouched. An existing target keeps its permission bits; a symbolic link is followed so
// that the file it points to is replaced, not the link (FollowFileLinks: a link planted by another user
// in a shared sticky folder is refused, with errno EACCES). A process end asked for by a signal meanwhile
// (ExitWhenWritesEnd) waits until the file is in place.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes from `folder` the temporary files that writes of WriteFileAtomically left when their process
// was killed ("." + name + ".tmp-" + six characters). A write still running holds a lock on its file, so
// that only abandoned ones go; so does an empty one younger than a few seconds, which a write may have
// made without locking it yet. Returns how many were removed.
int RemoveAbandonedTemporaryFiles(const std::string& folder);
// The same for the writes of the files named in `names` alone: a temporary file of any other name,
// which another program may have made in a folder it shares, stays.
int RemoveAbandonedTemporaryFiles(const std::string& folder, const std::vector<std::string>& names);
// The same for the writes whose file name (as far as the temporary file's name keeps it: its first 200
// bytes) `written` accepts.
int RemoveAbandonedTemporaryFiles(const std::string& folder,
                                  const std::function<bool(std::string_view written)>& written);

// A handle (close-on-exec, blocking) for reading the regular file at `path` (or a link to one, unless
// `extraFlags` holds O_NOFOLLOW); -1 when it cannot be opened or is anything else (a pipe, a device, a
// folder: errno EINVAL or EISDIR), found without waiting: opening a named pipe would wait for a writer
// that may never come. `info`, when given, gets what fstat says of it.
int OpenRegularFile(const std::string& path, int extraFlags = 0, struct stat* info = nullptr);

// The whole content of a regular file (or a link to one), or nothing when it cannot be opened or read,
// is anything else (a pipe, a device, a folder: errno EINVAL or EISDIR) or holds more than `limit`
// bytes (EFBIG). `extraFlags` as for OpenRegularFile (O_NOFOLLOW: not through a link).
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t limit = SIZE_MAX,
                                         int extraFlags = 0);

// A regular file (or a link to one) exists at `path`: no folder, pipe, device or socket.
bool IsRegularFile(const std::string& path);

// A regular file (or a link to one) / a folder (or a link to one) exists at `path`.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Removes a file (never a folder). False when it did not exist or could not be removed.
bool DeleteFile(const std::string& path);
// Renames or moves a file or folder. Like the desktop call it replaces nothing: it fails when
// `newName` already exists, so a rename never destroys another file.
bool RenameFile(const std::string& oldName, const std::string& newName);
// Creates one folder whose parent exists / a folder and every missing parent. ForceDirectories is true
// when the folder exists afterwards.
bool CreateDir(const std::string& path);
bool ForceDirectories(const std::string& path);
// As ForceDirectories, each folder it makes open to this user alone (mode 0700), as the base-directory
// convention asks of the per-user folders it names; folders that exist stay as they are.
bool ForcePrivateDirectories(const std::string& path);
// Removes an empty folder.
bool RemoveDir(const std::string& path);

// Last modification time as local time. False when the file does not exist.
bool FileAge(const std::string& path, TDateTime& modified);
// Size in bytes, or -1 when there is no such file.
std::int64_t FileSize(const std::string& path);
// Bytes available to the user on the file system holding `path`, or -1 when it cannot be asked.
std::int64_t DiskFree(const std::string& path);

// File attributes, as the desktop reports them. Names starting with '.' count as hidden; a file the
// process cannot write counts as read-only.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faNormal = 0x80;
constexpr int faSymLink = 0x400;
constexpr int faAnyFile = 0x1FF | faSymLink;

// Whether `name` matches a mask of '*' (any run) and '?' (one character), ignoring case. "*.*" matches
// every name, with or without an extension.
bool MatchesMask(std::string_view name, std::string_view mask);

struct TFoundFile {
    std::string Name; // without its folder
    int Attr = 0;
    std::int64_t Size = 0;
    TDateTime TimeStamp = 0;
};

// The entries of `folder` whose names match `mask`, sorted by name. Like the desktop search, folders,
// hidden and system entries are included only when `attributes` asks for them; "." and ".." never are.
std::vector<TFoundFile> FindFiles(const std::string& folder, std::string_view mask,
                                  int attributes = faAnyFile);

// The desktop's search loop over the same results:
//   if (FindFirst(dir + "/*.wav", faAnyFile, sr) == 0) { do { ... } while (FindNext(sr) == 0); FindClose(sr);
//   }
// FindFirst and FindNext return 0 for an entry and an error code (ENOENT) when there are no more.
struct TSearchRec {
    std::string Name;
    int Attr = 0;
    std::int64_t Size = 0;
    TDateTime TimeStamp = 0;
    std::vector<TFoundFile> FPending; // the results not yet handed out
    std::size_t FNext = 0;
};
int FindFirst(const std::string& pathAndMask, int attributes, TSearchRec& searchRec);
int FindNext(TSearchRec& searchRec);
void FindClose(TSearchRec& searchRec);
