// The memory the program may use, as the system it runs under says it: the machine's, or less where the
// program runs in a control group with a limit (a container, a service or an application given a limit,
// a desktop that gives each application its group). The kernel ends a program whose group passes its
// limit however much the machine has free, so the smallest room wins:
//   - cgroup v2: memory.max and memory.high of the program's own group and of every group above it, less
//     what each of those groups uses already (memory.current, its file cache that the kernel can take
//     back first not counted, memory.stat's inactive_file);
//   - cgroup v1: memory.limit_in_bytes of the memory controller's group and those above, less
//     memory.usage_in_bytes (total_inactive_file not counted);
//   - the machine: MemTotal, and MemAvailable of /proc/meminfo.
// Read from a root folder laid out as the system's ("/"), so that a test can give one of its own.
#pragma once

#include "audio/HistoryMemory.h"

#include <string>

class TMemoryRoom {
public:
    explicit TMemoryRoom(std::string Root = "/");
    // Total: the machine's memory, or the smallest limit above the program where that is less; Available:
    // what the program may still take, the smallest room left under those limits and on the machine (-1
    // when nothing says).
    TMachineMemory Now() const;

private:
    // The limits and rooms of the groups from `Group` (a path below `Mount`) up to the mount's root.
    void ReadGroups(const std::string& Mount, std::string Group, bool Version2, TMachineMemory& Room) const;
    std::string FRoot;
};
