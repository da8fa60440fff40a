// How much of an engine's temporary file the system's file cache holds: what went to it straight from
// memory, past that cache, leaves no pages there.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <string>
#include <sys/mman.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

namespace block_file_cache {

// How many of the pages of [offset, offset + bytes) of the open block file in `folder` the system's file
// cache holds; -1 where the file cannot be found or mapped.
inline long CachedPages(const std::string& folder, std::int64_t offset, std::int64_t bytes) {
    constexpr std::int64_t page = 4096;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (error || target.rfind(folder, 0) != 0 || target.find("olva-blocks-") == std::string::npos)
            continue;
        const int handle = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (handle < 0) return -1;
        void* map = mmap(nullptr, std::size_t(bytes), PROT_READ, MAP_SHARED, handle, offset);
        close(handle);
        if (map == MAP_FAILED) return -1;
        std::vector<unsigned char> present(std::size_t(bytes / page));
        const bool known = mincore(map, std::size_t(bytes), present.data()) == 0;
        munmap(map, std::size_t(bytes));
        if (!known) return -1;
        return long(std::count_if(present.begin(), present.end(), [](unsigned char p) { return p & 1; }));
    }
    return -1;
}

// Whether `folder` lies on a memory file system, which holds everything in its file cache.
inline bool InMemoryFileSystem(const std::string& folder) {
    struct statfs where {};
    return statfs(folder.c_str(), &where) == 0 && where.f_type == TMPFS_MAGIC;
}

} // namespace block_file_cache
