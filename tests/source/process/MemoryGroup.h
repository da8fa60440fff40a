// A memory limit of the test's own for the real program, as a container or `systemd-run -p MemoryMax=`
// gives one: a transient scope of the user's systemd (cgroup v2 or v1, whichever it runs on), or where
// the test runs as root with a cgroup v1 memory hierarchy, a group of its own made inside the one it runs in.
// Where neither can be made, Why says what is missing.
#pragma once

#include <cstdint>
#include <optional>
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
    // Whether every process the launcher starts joins the one group (a group made here), so that what one
    // takes is room the others lose; a scope of systemd's is made anew for each.
    bool Shared() const { return !FFolder.empty(); }
    std::int64_t Limit() const { return FLimit; }
    // The room the group has left, as a program in it reads it: its limit less what it uses, the file
    // cache the kernel takes back first not counted; nothing where the group cannot be read.
    std::optional<std::int64_t> Room() const;
    // What the group went through, for a failure's words: the most it used against its limit, the times
    // it reached the limit and the processes the kernel ended for passing it; empty where it cannot be read.
    std::string Account() const;

private:
    // A figure of the group's memory controller; nothing where it cannot be read.
    std::optional<std::int64_t> Figure(const std::string& Name) const;
    // A line's figure of one of the group's files of named figures ("oom_kill 1", "total_inactive_file
    // 4096"); nothing where it cannot be read.
    std::optional<std::int64_t> NamedFigure(const std::string& File, const std::string& Name) const;

    std::int64_t FLimit;
    std::vector<std::string> FPrefix;
    std::string FLauncher;
    std::string FFolder; // a v1 group made here
    std::string FWhy;
};
