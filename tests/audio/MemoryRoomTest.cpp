// The memory the program may use, read from a folder laid out as the system's: the machine's figures, and
// the control groups' limits above the program where those are smaller, each group's room being its limit
// less what it uses besides the file cache the kernel takes back first.
#include "AudioTestFiles.h"

#include "audio/MemoryRoom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace memory_room_test {

using namespace audio_test_files;
namespace fs = std::filesystem;

constexpr std::int64_t MiB = std::int64_t(1) << 20;
constexpr std::int64_t GiB = std::int64_t(1) << 30;

// A root with the machine's 24 GB, 20 GB of it available, and the files given (paths below the root).
std::string RootWith(const std::string& Name, const std::map<std::string, std::string>& Files) {
    const std::string root = Scratch("memory-room/" + Name) + "/";
    fs::remove_all(root);
    std::map<std::string, std::string> all{
        {"proc/meminfo",
         "MemTotal:       25165824 kB\nMemFree:         1000 kB\nMemAvailable:   20971520 kB\n"}};
    for (const auto& [path, text] : Files)
        all[path] = text;
    for (const auto& [path, text] : all) {
        fs::create_directories(fs::path(root + path).parent_path());
        std::ofstream(root + path) << text;
    }
    return root;
}

std::string Bytes(std::int64_t Value) {
    return std::to_string(Value) + "\n";
}

TEST(MemoryRoom, TheSmallestRoomAboveTheProgramWins) {
    const std::string v2 = "sys/fs/cgroup/";
    const std::string own = v2 + "user.slice/app.slice/olva.scope/";
    const std::string parent = v2 + "user.slice/app.slice/";
    const std::string v1 = "sys/fs/cgroup/memory/";
    struct TCase {
        const char* Name;
        std::map<std::string, std::string> Files;
        std::int64_t Total, Available;
    };
    const TCase cases[] = {
        {"no group: the machine", {{"proc/self/cgroup", "0::/\n"}}, 24 * GiB, 20 * GiB},
        {"v2 without limits",
         {{"proc/self/cgroup", "0::/user.slice/app.slice/olva.scope\n"},
          {v2 + "cgroup.controllers", "memory\n"},
          {own + "memory.max", "max\n"},
          {own + "memory.high", "max\n"},
          {own + "memory.current", Bytes(GiB)}},
         24 * GiB,
         20 * GiB},
        // 1.5 GB, of which the group uses 600 MB, 100 MB of that file cache.
        {"v2: the group's memory.max",
         {{"proc/self/cgroup", "0::/user.slice/app.slice/olva.scope\n"},
          {v2 + "cgroup.controllers", "memory\n"},
          {own + "memory.max", Bytes(1536 * MiB)},
          {own + "memory.high", "max\n"},
          {own + "memory.current", Bytes(600 * MiB)},
          {own + "memory.stat", "anon 500000000\ninactive_file " + std::to_string(100 * MiB) + "\n"}},
         1536 * MiB,
         1036 * MiB},
        // The parent's memory.high is lower, and its other programs use a part of it.
        {"v2: a parent's memory.high",
         {{"proc/self/cgroup", "0::/user.slice/app.slice/olva.scope\n"},
          {v2 + "cgroup.controllers", "memory\n"},
          {own + "memory.max", Bytes(2 * GiB)},
          {own + "memory.current", Bytes(300 * MiB)},
          {parent + "memory.high", Bytes(GiB)},
          {parent + "memory.max", "max\n"},
          {parent + "memory.current", Bytes(800 * MiB)}},
         GiB,
         224 * MiB},
        {"v2: a group past its limit has no room",
         {{"proc/self/cgroup", "0::/olva\n"},
          {v2 + "cgroup.controllers", "memory\n"},
          {v2 + "olva/memory.max", Bytes(GiB)},
          {v2 + "olva/memory.current", Bytes(GiB + MiB)}},
         GiB,
         0},
        // A group namespace names its own group "/", its files at the mount's root.
        {"v2 in a container",
         {{"proc/self/cgroup", "0::/\n"},
          {v2 + "cgroup.controllers", "memory\n"},
          {v2 + "memory.max", Bytes(4 * GiB)},
          {v2 + "memory.current", Bytes(GiB)}},
         4 * GiB,
         3 * GiB},
        {"v2 beside v1 (unified)",
         {{"proc/self/cgroup", "1:memory:/\n0::/olva\n"},
          {v2 + "unified/cgroup.controllers", "memory\n"},
          {v2 + "unified/olva/memory.max", Bytes(2 * GiB)},
          {v2 + "unified/olva/memory.current", Bytes(GiB)}},
         2 * GiB,
         GiB},
        {"v1: the memory controller's group",
         {{"proc/self/cgroup", "5:cpu,cpuacct:/\n4:memory:/box/olva\n0::/\n"},
          {v1 + "box/olva/memory.limit_in_bytes", Bytes(2 * GiB)},
          {v1 + "box/olva/memory.usage_in_bytes", Bytes(1200 * MiB)},
          {v1 + "box/olva/memory.stat",
           "cache 1\ninactive_file 7\ntotal_inactive_file " + std::to_string(200 * MiB) + "\n"},
          {v1 + "box/memory.limit_in_bytes", "9223372036854771712\n"},
          {v1 + "memory.limit_in_bytes", "9223372036854771712\n"}},
         2 * GiB,
         2 * GiB - 1000 * MiB},
        {"v1 without a limit",
         {{"proc/self/cgroup", "4:memory:/box\n"},
          {v1 + "box/memory.limit_in_bytes", "9223372036854771712\n"},
          {v1 + "box/memory.usage_in_bytes", Bytes(GiB)}},
         24 * GiB,
         20 * GiB},
        // The machine itself has less available than the group has room: the machine's figure.
        {"the machine short of memory",
         {{"proc/meminfo", "MemTotal: 25165824 kB\nMemAvailable: 524288 kB\n"},
          {"proc/self/cgroup", "0::/olva\n"},
          {v2 + "cgroup.controllers", "memory\n"},
          {v2 + "olva/memory.max", Bytes(4 * GiB)},
          {v2 + "olva/memory.current", Bytes(GiB)}},
         4 * GiB,
         512 * MiB},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TMachineMemory room = TMemoryRoom(RootWith(c.Name, c.Files)).Now();
        EXPECT_EQ(room.Total, c.Total);
        EXPECT_EQ(room.Available, c.Available);
    }
}

TEST(MemoryRoom, NothingReadableSaysNothing) {
    const std::string root = Scratch("memory-room/nothing") + "/";
    fs::remove_all(root);
    fs::create_directories(root);
    const TMachineMemory room = TMemoryRoom(root).Now();
    EXPECT_EQ(room.Total, 0);
    EXPECT_EQ(room.Available, -1);
}

} // namespace memory_room_test
