#include "audio/BlockFile.h"

#include "audio/AudioError.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace block_file_detail {
constexpr std::int64_t kPage = 4096;
// Reads of this size and more go past the file cache: on a virtual machine, filling that cache cost
// more than the disk (measured reading 600 MB: 200 MB/s and a second of processor time through the
// cache, 950 MB/s and 0.08 s past it).
constexpr std::int64_t kDirectRead = 64 << 10;
constexpr std::int64_t kDirectStretch = 4 << 20;
struct TFreeAligned {
    void operator()(char* p) const { std::free(p); }
};
} // namespace block_file_detail

TBlockFile::TBlockFile(const std::string& folder) {
    std::string pattern = folder;
    if (pattern.empty()) pattern = ".";
    if (pattern.back() != '/') pattern += '/';
    pattern += "olva-blocks-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FHandle = mkostemp(name.data(), O_CLOEXEC);
    if (FHandle < 0)
        throw EAudioError("Cannot create a temporary file in \"" + folder + "\": " + std::strerror(errno));
    unlink(name.data());
    OpenDirect();
    FOwner = int(getpid());
}

TBlockFile::TBlockFile(TInMemory, int handle) : FHandle(handle), FInMemory(true), FOwner(int(getpid())) {}

TBlockFile::TBlockFile(TNamed, int handle) : FHandle(handle), FOwner(int(getpid())) {
    OpenDirect();
}

void TBlockFile::OpenDirect() {
    FDirect = open(("/proc/self/fd/" + std::to_string(FHandle)).c_str(), O_RDWR | O_DIRECT | O_CLOEXEC);
}

std::shared_ptr<TBlockFile> TBlockFile::Named(const std::string& path) {
    const int handle = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (handle < 0) throw EAudioError("Cannot create \"" + path + "\": " + std::strerror(errno));
    return std::shared_ptr<TBlockFile>(new TBlockFile(TNamed{}, handle));
}

bool TBlockFile::Sync() const {
    return fdatasync(FHandle) == 0;
}

std::shared_ptr<TBlockFile> TBlockFile::InMemory() {
    const int handle = memfd_create("olva-samples", MFD_CLOEXEC);
    if (handle < 0) return nullptr;
    return std::shared_ptr<TBlockFile>(new TBlockFile(TInMemory{}, handle));
}

bool TBlockFile::Owned() const {
    return FOwner == int(getpid());
}

TBlockFile::~TBlockFile() {
    if (FDirect >= 0) close(FDirect);
    if (FHandle >= 0) close(FHandle);
}

std::int64_t TBlockFile::Pages(std::int64_t bytes) {
    using block_file_detail::kPage;
    return (bytes + kPage - 1) / kPage * kPage;
}

void TBlockFile::AddFree(std::int64_t offset, std::int64_t bytes) {
    FFree.emplace(offset, bytes);
    FFreeBySize.emplace(bytes, offset);
}

void TBlockFile::RemoveFree(std::map<std::int64_t, std::int64_t>::iterator extent) {
    auto [from, to] = FFreeBySize.equal_range(extent->second);
    for (auto it = from; it != to; ++it)
        if (it->second == extent->first) {
            FFreeBySize.erase(it);
            break;
        }
    FFree.erase(extent);
}

std::int64_t TBlockFile::Allocate(std::int64_t bytes) {
    const std::int64_t size = Pages(bytes);
    std::lock_guard lock(FMutex);
    if (const std::int64_t inside = TakeInside(size); inside >= 0) return inside;
    FInUse += size;
    const std::int64_t offset = FEnd;
    FEnd += size;
    return offset;
}

std::int64_t TBlockFile::AllocateInside(std::int64_t bytes) {
    std::lock_guard lock(FMutex);
    return TakeInside(Pages(bytes));
}

std::int64_t TBlockFile::TakeInside(std::int64_t size) {
    // The smallest free extent that holds it; what it has over stays free.
    auto fit = FFreeBySize.lower_bound(size);
    if (fit == FFreeBySize.end()) return -1;
    const std::int64_t offset = fit->second, extent = fit->first;
    RemoveFree(FFree.find(offset));
    if (extent > size) AddFree(offset + size, extent - size);
    FInUse += size;
    return offset;
}

void TBlockFile::Release(std::int64_t offset, std::int64_t bytes) {
    ReleaseExtent(offset, bytes, true);
}

void TBlockFile::ReleaseUnnamed(std::int64_t offset, std::int64_t bytes) {
    ReleaseExtent(offset, bytes, false);
}

void TBlockFile::ReleaseExtent(std::int64_t offset, std::int64_t bytes, bool mayBeNamed) {
    if (!Owned()) return;
    const std::int64_t size = Pages(bytes);
    {
        std::lock_guard lock(FMutex);
        if (FHoldReleases && mayBeNamed) {
            FHeldReleases.emplace_back(offset, size);
            return;
        }
        FInUse -= size;
        // During a hold the disk space stays until the hold ends.
        if (FHolds > 0) {
            FHeld.emplace_back(offset, size);
            Free(offset, size);
            return;
        }
    }
    // The disk space goes back at once, outside the lock: a file system that trims what it frees takes
    // milliseconds a block, and every writer waits for the lock. The extent is not free yet, so no
    // block can be written into it meanwhile. A file system that cannot give it back keeps it until
    // reuse.
    PunchHole(offset, size);
    std::lock_guard lock(FMutex);
    Free(offset, size);
}

void TBlockFile::PunchHole(std::int64_t offset, std::int64_t bytes) {
    fallocate(FHandle, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, bytes);
}

void TBlockFile::Free(std::int64_t offset, std::int64_t size) {
    auto next = FFree.lower_bound(offset);
    if (next != FFree.begin()) {
        auto previous = std::prev(next);
        if (previous->first + previous->second == offset) {
            offset = previous->first;
            size += previous->second;
            RemoveFree(previous);
        }
    }
    if (next != FFree.end() && next->first == offset + size) {
        size += next->second;
        RemoveFree(next);
    }
    if (offset + size == FEnd) {
        FEnd = offset;
        // Outside a hold what lies past the end holds no disk space any more (see Release and EndHold):
        // cutting the file there frees nothing and costs no time under the lock.
        if (FHolds > 0) {
            FCutHeld = true;
        } else if (ftruncate(FHandle, FEnd) != 0) {
            // The file keeps its length; its end still counts as free.
        }
        return;
    }
    AddFree(offset, size);
}

void TBlockFile::TakeFree(std::int64_t from, std::int64_t to) {
    auto extent = std::prev(FFree.upper_bound(from)); // the free extent that holds [from, to)
    const std::int64_t offset = extent->first, end = offset + extent->second;
    RemoveFree(extent);
    if (from > offset) AddFree(offset, from - offset);
    if (end > to) AddFree(to, end - to);
}

void TBlockFile::Write(std::int64_t offset, const void* data, std::int64_t bytes) {
    auto* p = static_cast<const char*>(data);
    while (bytes > 0) {
        ssize_t n = pwrite(FHandle, p, static_cast<std::size_t>(bytes), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 && FInMemory)
            throw EAudioError(std::string("Not enough memory to keep the samples: ") +
                              (n < 0 ? std::strerror(errno) : "the system gives no more"));
        if (n <= 0)
            throw EAudioError(std::string("Cannot write to the temporary folder: ") +
                              (n < 0 ? std::strerror(errno) : "the disk is full"));
        p += n;
        offset += n;
        bytes -= n;
    }
}

void TBlockFile::Read(std::int64_t offset, void* data, std::int64_t bytes) const {
    using block_file_detail::kPage;
    auto* p = static_cast<char*>(data);
    if (FDirect >= 0 && bytes >= block_file_detail::kDirectRead) {
        // The whole pages around the range, read past the file cache into memory of this thread's own,
        // a stretch at a time.
        static thread_local std::unique_ptr<char, block_file_detail::TFreeAligned> room(
            static_cast<char*>(std::aligned_alloc(kPage, block_file_detail::kDirectStretch)));
        while (room && bytes > 0) {
            const std::int64_t from = offset / kPage * kPage,
                               to = std::min(Pages(offset + bytes), from + block_file_detail::kDirectStretch);
            const ssize_t n = pread(FDirect, room.get(), std::size_t(to - from), from);
            if (n < 0 && errno == EINTR) continue;
            if (n <= offset - from) break; // refused or at the file's end: the file cache reads the rest
            const std::int64_t taken = std::min<std::int64_t>(bytes, n - (offset - from));
            std::memcpy(p, room.get() + (offset - from), std::size_t(taken));
            p += taken;
            offset += taken;
            bytes -= taken;
        }
    }
    while (bytes > 0) {
        ssize_t n = pread(FHandle, p, static_cast<std::size_t>(bytes), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw EAudioError(FInMemory ? "Cannot read samples kept in memory."
                                        : "Cannot read from the temporary folder.");
        p += n;
        offset += n;
        bytes -= n;
    }
}

bool TBlockFile::WriteDirect(std::int64_t offset, const void* data, std::int64_t bytes) {
    auto* p = static_cast<const char*>(data);
    while (bytes > 0) {
        ssize_t n = pwrite(FDirect, p, static_cast<std::size_t>(bytes), offset);
        if (n < 0 && errno == EINTR) continue;
        // A file system that takes no such writes (or not at this size) refuses the first at once.
        if (n < 0 && errno == EINVAL && p == data) return false;
        if (n <= 0)
            throw EAudioError(std::string("Cannot write to the temporary folder: ") +
                              (n < 0 ? std::strerror(errno) : "the disk is full"));
        // A short write ends on a page boundary only by chance: the rest goes through the cache.
        if (n % block_file_detail::kPage != 0) {
            Write(offset + n, p + n, bytes - n);
            return true;
        }
        p += n;
        offset += n;
        bytes -= n;
    }
    return true;
}

std::int64_t TBlockFile::Put(const void* data, std::int64_t bytes, std::int64_t wholePages) {
    const std::int64_t offset = Allocate(bytes);
    try {
        const bool direct = FDirect >= 0 && wholePages >= Pages(bytes) &&
                            reinterpret_cast<std::uintptr_t>(data) % block_file_detail::kPage == 0;
        if (!direct || !WriteDirect(offset, data, Pages(bytes))) Write(offset, data, bytes);
    } catch (...) {
        // Taken just now, the extent is named by no list: what a write cut short put there goes at once.
        ReleaseUnnamed(offset, bytes);
        throw;
    }
    return offset;
}

std::shared_ptr<void> TBlockFile::HoldFreedSpace(const std::shared_ptr<TBlockFile>& file) {
    if (!file) return nullptr;
    {
        std::lock_guard lock(file->FMutex);
        ++file->FHolds;
    }
    return std::shared_ptr<void>(file.get(), [owner = file](void*) mutable {
        // The last owner going closes the file, which gives back all of it in one piece.
        if (owner.use_count() > 1) owner->EndHold();
    });
}

void TBlockFile::EndHold() {
    if (!Owned()) return;
    // The runs to give back are taken out of the free space while their disk space goes back outside
    // the lock (a long document's history takes seconds on a file system that trims what it frees), so
    // that no block is written into them meanwhile; then they are free again.
    std::vector<std::pair<std::int64_t, std::int64_t>> giving; // [from, to)
    {
        std::lock_guard lock(FMutex);
        if (--FHolds > 0) return;
        // The held extents, joined, and of them what is still free before the end (space taken again
        // meanwhile holds new samples).
        std::sort(FHeld.begin(), FHeld.end());
        std::vector<std::pair<std::int64_t, std::int64_t>> runs;
        for (const auto& [offset, bytes] : FHeld)
            if (!runs.empty() && runs.back().second >= offset)
                runs.back().second = std::max(runs.back().second, offset + bytes);
            else
                runs.emplace_back(offset, offset + bytes);
        FHeld.clear();
        FHeld.shrink_to_fit();
        for (const auto& [from, to] : runs) {
            auto extent = FFree.upper_bound(from);
            if (extent != FFree.begin()) --extent;
            for (; extent != FFree.end() && extent->first < std::min(to, FEnd); ++extent) {
                const std::int64_t start = std::max(from, extent->first),
                                   end = std::min({to, extent->first + extent->second, FEnd});
                if (end > start) giving.emplace_back(start, end);
            }
        }
        for (const auto& [from, to] : giving)
            TakeFree(from, to);
        // Past the end, the file still holds what was released there during the hold: that stretch is
        // taken too (the end moves past it, so new blocks go beyond it) and cut off once it is given back.
        if (FCutHeld) {
            const std::int64_t length = Pages(Length()); // extents start on whole pages
            if (length > FEnd) {
                giving.emplace_back(FEnd, length);
                FEnd = length;
            }
        }
        FCutHeld = false;
    }
    for (const auto& [from, to] : giving)
        PunchHole(from, to - from);
    std::lock_guard lock(FMutex);
    for (const auto& [from, to] : giving)
        Free(from, to - from);
}

std::int64_t TBlockFile::BytesInUse() const {
    std::lock_guard lock(FMutex);
    return FInUse;
}

std::int64_t TBlockFile::Length() const {
    struct stat info {};
    return fstat(FHandle, &info) == 0 ? std::int64_t(info.st_size) : 0;
}

std::int64_t TBlockFile::DiskBytes() const {
    struct stat info {};
    return fstat(FHandle, &info) == 0 ? std::int64_t(info.st_blocks) * 512 : 0;
}

void TBlockFile::HoldReleases(bool hold) {
    std::uint64_t mark = 0;
    {
        std::lock_guard lock(FMutex);
        FHoldReleases = hold;
        mark = FFirstHeldRelease + FHeldReleases.size();
    }
    if (!hold) ReleaseHeldUpTo(mark);
}

std::uint64_t TBlockFile::ReleaseMark() const {
    std::lock_guard lock(FMutex);
    return FFirstHeldRelease + FHeldReleases.size();
}

void TBlockFile::ReleaseHeldUpTo(std::uint64_t mark) {
    if (!Owned()) return;
    std::vector<std::pair<std::int64_t, std::int64_t>> extents;
    {
        std::lock_guard lock(FMutex);
        const std::size_t count = std::size_t(std::min<std::uint64_t>(
            FHeldReleases.size(), mark > FFirstHeldRelease ? mark - FFirstHeldRelease : 0));
        extents.assign(FHeldReleases.begin(), FHeldReleases.begin() + std::ptrdiff_t(count));
        FHeldReleases.erase(FHeldReleases.begin(), FHeldReleases.begin() + std::ptrdiff_t(count));
        FFirstHeldRelease += count;
    }
    if (extents.empty()) return;
    {
        // During a hold on the file they join what it gives back as it ends.
        std::lock_guard lock(FMutex);
        if (FHolds > 0) {
            for (const auto& [offset, size] : extents) {
                FInUse -= size;
                FHeld.emplace_back(offset, size);
                Free(offset, size);
            }
            return;
        }
    }
    // Still taken, the extents take no new block while their disk space goes back, outside the lock, in
    // the runs they join into; then they are free.
    std::sort(extents.begin(), extents.end());
    std::int64_t from = extents.front().first, to = from;
    for (const auto& [offset, size] : extents) {
        if (offset > to) {
            PunchHole(from, to - from);
            from = offset;
        }
        to = std::max(to, offset + size);
    }
    PunchHole(from, to - from);
    std::lock_guard lock(FMutex);
    for (const auto& [offset, size] : extents) {
        FInUse -= size;
        Free(offset, size);
    }
}
