// One unlinked temporary file that holds the samples of many blocks, each at an extent of its own.
// Extents are whole pages; a freed extent joins its free neighbours and is reused, whole or in part, by
// later blocks of any size; free space at the end is cut off the file and free space inside it is given
// back to the file system, so the file takes about what its blocks need. The file vanishes with its
// last user and with the process. Safe to use from several threads at once. The same kind of file can
// live in memory instead (InMemory), for samples kept there.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class TBlockFile {
public:
    // Raises EAudioError when no file can be made in `folder`.
    explicit TBlockFile(const std::string& folder);
    // A file of the same kind that lives in the system's memory, never on a disk: what it holds is the
    // memory of the process (not mapped into it), and released extents go back to the system as a disk
    // file's space does (at once, or as a hold ends). Null where the system makes no such files.
    static std::shared_ptr<TBlockFile> InMemory();
    // A file of the same kind under the name `path`, which must not exist yet: it stays on the disk when
    // the object goes (its owner removes it), so that what it holds outlives the process. Raises
    // EAudioError when it cannot be made.
    static std::shared_ptr<TBlockFile> Named(const std::string& path);
    ~TBlockFile();
    TBlockFile(const TBlockFile&) = delete;
    TBlockFile& operator=(const TBlockFile&) = delete;

    // The bytes an extent for `bytes` takes: whole pages.
    static std::int64_t Pages(std::int64_t bytes);
    std::int64_t Allocate(std::int64_t bytes);
    // An extent taken from the free space inside the file, which does not grow; -1 when none is large
    // enough.
    std::int64_t AllocateInside(std::int64_t bytes);
    void Release(std::int64_t offset, std::int64_t bytes);
    // Raise EAudioError with the reason (a full disk, for example). Large reads go past the file cache.
    void Write(std::int64_t offset, const void* data, std::int64_t bytes);
    void Read(std::int64_t offset, void* data, std::int64_t bytes) const;
    // Allocates an extent and writes to it; on failure nothing stays allocated. Where `data` starts on a
    // page boundary and `wholePages` (the bytes readable from it) covers `bytes` rounded up to whole
    // pages, the pages go from memory straight to the disk, past the system's file cache: copying them
    // into that cache costs a processor's time, and many such pages waiting to be written hold every
    // writer on the machine back.
    std::int64_t Put(const void* data, std::int64_t bytes, std::int64_t wholePages = 0);
    // Makes what was written so far reach the disk itself, not only the system's memory (fdatasync):
    // false, with errno set, when the disk could not take it.
    bool Sync() const;
    // The file's handle, for a lock the owner takes on it.
    int Handle() const { return FHandle; }

    // While a hold on the file lasts, released extents keep their disk space; as the last hold ends, the
    // free runs they joined go back to the file system, a call for each run, and the file is cut once.
    // Given back block by block, a long document's history costs a call a block, and a file system that
    // trims what it frees takes milliseconds a call (measured here: 5 to 7 ms for each 2 MB block, 1.1 s
    // for 2 GB in one piece). The hold ends with the last copy of what this returns; when that copy is
    // the file's last owner, the file goes at once and gives back everything with it.
    static std::shared_ptr<void> HoldFreedSpace(const std::shared_ptr<TBlockFile>& file);

    // For a file that a list on the disk names extents of (EditJournal.h): while releases are held back,
    // a released extent keeps its place and its disk space, so no later block is written over what that
    // list still names, until ReleaseHeldUpTo passes its turn. ReleaseMark is the turn the next release
    // takes. Ending the hold gives back every extent it held.
    void HoldReleases(bool hold);
    std::uint64_t ReleaseMark() const;
    // Releases an extent no list on the disk names (written after the last one, for a copy that is given
    // up): its space goes back at once, even while releases are held back.
    void ReleaseUnnamed(std::int64_t offset, std::int64_t bytes);
    // Gives back the extents released before `mark`, in as few pieces as they join into.
    void ReleaseHeldUpTo(std::uint64_t mark);

    // The bytes of the extents in use, the file's length, and the disk space it takes.
    std::int64_t BytesInUse() const;
    std::int64_t Length() const;
    std::int64_t DiskBytes() const;

private:
    struct TInMemory {};
    TBlockFile(TInMemory, int handle);
    struct TNamed {};
    TBlockFile(TNamed, int handle);
    // Opens the same file again for writes and reads past the file cache.
    void OpenDirect();
    // The process the file's space belongs to: a child made by fork shares the file, and must never give
    // back space its parent's blocks may hold.
    bool Owned() const;
    void AddFree(std::int64_t offset, std::int64_t bytes);
    void RemoveFree(std::map<std::int64_t, std::int64_t>::iterator extent);
    // Gives an extent no block uses any more back to the free space, joining its free neighbours, and
    // cuts the file where that reaches the end. Under the lock.
    void Free(std::int64_t offset, std::int64_t size);
    // The smallest free extent of `size` bytes or more, taken for a block of `size` (what it has over stays
    // free); -1 when there is none. Under the lock.
    std::int64_t TakeInside(std::int64_t size);
    // Takes [from, to), which lies inside one free extent, out of the free space. Under the lock.
    void TakeFree(std::int64_t from, std::int64_t to);
    // Release, held back while releases are held unless the extent is known to be named by no list.
    void ReleaseExtent(std::int64_t offset, std::int64_t bytes, bool mayBeNamed);
    // Gives the disk space of [offset, offset + bytes) back to the file system; never under the lock.
    void PunchHole(std::int64_t offset, std::int64_t bytes);

    // Gives back the space released during the holds that ended.
    void EndHold();
    // Writes whole pages straight to the disk where they can (WriteDirect).
    bool WriteDirect(std::int64_t offset, const void* data, std::int64_t bytes);

    int FHandle = -1;
    bool FInMemory = false;
    int FOwner = 0; // the process that made the file
    // The same file opened for writes and large reads past the file cache; -1 where the file system
    // has none.
    int FDirect = -1;
    mutable std::mutex FMutex;
    std::int64_t FEnd = 0, FInUse = 0;
    std::map<std::int64_t, std::int64_t> FFree;            // offset -> bytes, never touching each other
    std::multimap<std::int64_t, std::int64_t> FFreeBySize; // bytes -> offset, for the best fit
    int FHolds = 0;
    // Extents released during a hold (offset, bytes), their disk space not given back yet; and whether
    // the file's end moved back meanwhile.
    std::vector<std::pair<std::int64_t, std::int64_t>> FHeld;
    bool FCutHeld = false;
    // Releases held back (HoldReleases): their turns, starting at FFirstHeldRelease, and extents.
    bool FHoldReleases = false;
    std::uint64_t FFirstHeldRelease = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> FHeldReleases;
};
