#include "audio/BlockFile.h"

#include "audio/AudioError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace block_file_detail {
constexpr std::int64_t kPage = 4096;
}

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
}

TBlockFile::~TBlockFile() {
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
    FInUse += size;
    // The smallest free extent that holds it; what it has over stays free.
    auto fit = FFreeBySize.lower_bound(size);
    if (fit != FFreeBySize.end()) {
        const std::int64_t offset = fit->second, extent = fit->first;
        RemoveFree(FFree.find(offset));
        if (extent > size) AddFree(offset + size, extent - size);
        return offset;
    }
    const std::int64_t offset = FEnd;
    FEnd += size;
    return offset;
}

void TBlockFile::Release(std::int64_t offset, std::int64_t bytes) {
    std::int64_t size = Pages(bytes);
    std::lock_guard lock(FMutex);
    FInUse -= size;
    // The disk space goes back at once; a file system that cannot do that keeps it until reuse.
    fallocate(FHandle, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, size);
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
        if (ftruncate(FHandle, FEnd) != 0) {
            // The file keeps its length; its end still counts as free.
        }
        return;
    }
    AddFree(offset, size);
}

void TBlockFile::Write(std::int64_t offset, const void* data, std::int64_t bytes) {
    auto* p = static_cast<const char*>(data);
    while (bytes > 0) {
        ssize_t n = pwrite(FHandle, p, static_cast<std::size_t>(bytes), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw EAudioError(std::string("Cannot write to the temporary folder: ") +
                              (n < 0 ? std::strerror(errno) : "the disk is full"));
        p += n;
        offset += n;
        bytes -= n;
    }
}

void TBlockFile::Read(std::int64_t offset, void* data, std::int64_t bytes) const {
    auto* p = static_cast<char*>(data);
    while (bytes > 0) {
        ssize_t n = pread(FHandle, p, static_cast<std::size_t>(bytes), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw EAudioError("Cannot read from the temporary folder.");
        p += n;
        offset += n;
        bytes -= n;
    }
}

std::int64_t TBlockFile::Put(const void* data, std::int64_t bytes) {
    const std::int64_t offset = Allocate(bytes);
    try {
        Write(offset, data, bytes);
    } catch (...) {
        Release(offset, bytes);
        throw;
    }
    return offset;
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
