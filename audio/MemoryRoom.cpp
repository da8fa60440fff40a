#include "audio/MemoryRoom.h"

#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <sstream>

namespace memory_room_detail {

// A v1 group without a limit says a number near the largest one instead.
constexpr std::int64_t kNoLimit = std::int64_t(1) << 62;

std::optional<std::string> Text(const std::string& Path) {
    return ReadFileBytes(Path, 1 << 16);
}

// The number a file says ("max", nothing or a number past kNoLimit: none).
std::optional<std::int64_t> Number(const std::string& Path) {
    const std::optional<std::string> text = Text(Path);
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    const char* begin = text->data();
    const auto [end, error] = std::from_chars(begin, begin + text->size(), value);
    if (error != std::errc() || end == begin || value < 0 || value >= kNoLimit) return std::nullopt;
    return value;
}

// The value of `Key` in a file of "key value" lines (memory.stat), in bytes, or of "Key: n kB" lines
// (meminfo) when `Kilobytes`.
std::optional<std::int64_t> Field(const std::string& Path, const std::string& Key, bool Kilobytes = false) {
    const std::optional<std::string> text = Text(Path);
    if (!text) return std::nullopt;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        long long value = 0;
        if (!(words >> name >> value)) continue;
        if (Kilobytes ? name == Key + ":" : name == Key) return std::int64_t(value) * (Kilobytes ? 1024 : 1);
    }
    return std::nullopt;
}

bool Exists(const std::string& Path) {
    return Text(Path).has_value();
}

} // namespace memory_room_detail

TMemoryRoom::TMemoryRoom(std::string Root) : FRoot(std::move(Root)) {
    if (FRoot.empty() || FRoot.back() != '/') FRoot += '/';
}

TMachineMemory TMemoryRoom::Now() const {
    using namespace memory_room_detail;
    TMachineMemory room;
    room.Total = Field(FRoot + "proc/meminfo", "MemTotal", true).value_or(0);
    room.Available = Field(FRoot + "proc/meminfo", "MemAvailable", true).value_or(-1);
    const std::optional<std::string> groups = Text(FRoot + "proc/self/cgroup");
    if (!groups) return room;
    // The v2 hierarchy is at /sys/fs/cgroup, or beside the v1 controllers at /sys/fs/cgroup/unified.
    const std::string fs = FRoot + "sys/fs/cgroup";
    const std::string unified = Exists(fs + "/cgroup.controllers") ? fs : fs + "/unified";
    // Lines of "hierarchy:controllers:path".
    std::istringstream lines(*groups);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        const std::string path = line.substr(second + 1);
        if (line.compare(0, first, "0") == 0 && controllers == ",,")
            ReadGroups(unified, path, true, room);
        else if (controllers.find(",memory,") != std::string::npos)
            ReadGroups(fs + "/memory", path, false, room);
    }
    return room;
}

void TMemoryRoom::ReadGroups(const std::string& Mount, std::string Group, bool Version2,
                             TMachineMemory& Room) const {
    using namespace memory_room_detail;
    // In a group namespace the program's own group is the mount's root, which it names "/".
    for (;;) {
        while (!Group.empty() && Group.back() == '/')
            Group.pop_back();
        const std::string folder = Mount + Group + "/";
        std::optional<std::int64_t> limit;
        // No static objects: threads read the room while the process ends.
        constexpr std::array<const char*, 2> version2Limits{"memory.max", "memory.high"};
        constexpr std::array<const char*, 1> version1Limits{"memory.limit_in_bytes"};
        const std::span<const char* const> names = Version2 ? std::span<const char* const>(version2Limits)
                                                            : std::span<const char* const>(version1Limits);
        for (const char* name : names)
            if (const std::optional<std::int64_t> value = Number(folder + name))
                limit = std::min(limit.value_or(*value), *value);
        if (limit) {
            Room.Total = Room.Total > 0 ? std::min(Room.Total, *limit) : *limit;
            // What the group uses, less the file cache the kernel takes back before it must end anyone.
            const std::optional<std::int64_t> used =
                Number(folder + (Version2 ? "memory.current" : "memory.usage_in_bytes"));
            if (used) {
                const std::int64_t cache =
                    Field(folder + "memory.stat", Version2 ? "inactive_file" : "total_inactive_file")
                        .value_or(0);
                const std::int64_t left =
                    std::max<std::int64_t>(0, *limit - std::max<std::int64_t>(0, *used - cache));
                Room.Available = Room.Available >= 0 ? std::min(Room.Available, left) : left;
            }
        }
        if (Group.empty()) return;
        const std::size_t parent = Group.rfind('/');
        Group.resize(parent == std::string::npos ? 0 : parent);
    }
}
