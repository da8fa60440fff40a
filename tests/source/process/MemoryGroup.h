// A memory limit of the test's own for the real program, as a container or `systemd-run -p MemoryMax=`
// gives one: a transient scope of the user's systemd (cgroup v2 or v1, whichever it runs on), or where
// the test runs as root with a cgroup v1 memory hierarchy, a group of its own made inside the one it runs in.
// Where neither can be made, Why says what is missing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TMemoryGroup {
public:
    explicit TMemoryGroup(std::int64_t Bytes);
    ~TMemoryGroup(); // a group made here goes (after the processes in it have ended)
    TMemoryGroup(const TMemoryGroup&) = delete;
    TMemoryGroup& operator=(const TMemoryGroup&) = delete;

    bool Ready() const { return !FLauncher.empty(); }
    const std::string& Why() const { return FWhy; }
    // The executable that starts `Executable` with `Arguments` inside the group, and its arguments.
    std::string Launcher() const { return FLauncher; }
    std::vector<std::string> Arguments(const std::string& Executable,
                                       const std::vector<std::string>& Arguments) const;
    // Whether the kernel ended a process of the group for passing its limit (cgroup v1 groups made here).
    bool OutOfMemoryKills() const;

private:
    std::vector<std::string> FPrefix;
    std::string FLauncher;
    std::string FFolder; // a v1 group made here
    std::string FWhy;
};
