/*
 * Holds a program to a memory limit by the command it is started with. The constructor tries a
 * systemd scope first and then a cgroup v1 group, and keeps either a launcher with its leading
 * arguments or the reasons why neither worked. Arguments puts the program's own command line after
 * those leading ones. The figures are read from the folder of the v1 group, so under a systemd
 * scope they come back as nothing and no kill is reported.
 */
#include "tests/source/process/MemoryGroup.h"

#include "platform/rtl/FileUtils.h"
#include "tests/source/process/ProgramProcess.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace memory_group_detail {

// The program's own group in the cgroup v1 memory hierarchy; empty without one.
std::string OwnV1MemoryGroup() {
    std::istringstream lines(ReadFileBytes("/proc/self/cgroup").value_or(""));
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        // The commas added at both ends let a whole controller name be matched wherever it stands:
        // "4:cpu,memory:/a" becomes ",cpu,memory," and yields "/a", while a v2 line "0::/a"
        // becomes ",," and is passed over.
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        if (controllers.find(",memory,") != std::string::npos) return line.substr(second + 1);
    }
    return {};
}

bool Write(const std::string& Path, const std::string& Text) {
    std::ofstream file(Path);
    file << Text;
    // The stream buffers the text, so a value the kernel refuses shows as a failure only once it
    // is flushed.
    file.flush();
    return bool(file);
}

} // namespace memory_group_detail

TMemoryGroup::TMemoryGroup(std::int64_t Bytes) : FLimit(Bytes) {
    using namespace memory_group_detail;
    const std::string bytes = std::to_string(Bytes);
    bool ok = false;
    const std::string systemdRun = CommandOutput("command -v systemd-run", &ok);
    if (ok && !systemdRun.empty()) {
        const std::string path = systemdRun.substr(0, systemdRun.find('\n'));
        const std::vector<std::string> prefix{
            "--user", "--scope", "--quiet", "-p", "MemoryMax=" + bytes, "-p", "MemorySwapMax=0"};
        std::string command = path;
        for (const std::string& word : prefix)
            command += " " + word;
        // A trial with `true` under the same options, since systemd-run can be installed and still
        // be unable to make a scope; its errors are joined to the output to give the reason.
        std::string said = CommandOutput(command + " true 2>&1", &ok);
        if (ok) {
            FLauncher = path;
            FPrefix = prefix;
            return;
        }
        FWhy = "systemd-run --user --scope: " + said.substr(0, said.find('\n'));
    } else {
        FWhy = "no systemd-run";
    }
    // A v1 group of the test's own, made inside the group the process already runs in (as root): its limit
    // bounds the program alone, and the groups above it are left as they are.
    const std::string own = OwnV1MemoryGroup();
    if (own.empty() || geteuid() != 0) {
        FWhy += own.empty() ? "; no cgroup v1 memory hierarchy" : "; not root for a cgroup v1 group";
        return;
    }
    const std::string parent = "/sys/fs/cgroup/memory" + (own == "/" ? std::string() : own);
    FFolder = parent + "/olva-test-" + std::to_string(getpid());
    if (mkdir(FFolder.c_str(), 0755) != 0 || !Write(FFolder + "/memory.limit_in_bytes", bytes)) {
        FWhy += "; cannot make " + FFolder;
        rmdir(FFolder.c_str());
        // With no folder kept, the destructor and the readers act as if no group had been made.
        FFolder.clear();
        return;
    }
    // Set after the plain limit, because the kernel refuses a combined limit below it; a failure
    // is let pass.
    Write(FFolder + "/memory.memsw.limit_in_bytes", bytes); // no swap beyond the limit, where it is counted
    FLauncher = "/bin/sh";
    // The shell joins the group and then becomes the program under the same process id, so the
    // program is limited from its start; if joining fails, it is not run. The executable arrives
    // as $0 and its arguments as $@.
    FPrefix = {"-c", "echo $$ > " + FFolder + "/cgroup.procs && exec \"$0\" \"$@\""};
}

TMemoryGroup::~TMemoryGroup() {
    if (!FFolder.empty()) rmdir(FFolder.c_str());
}

std::vector<std::string> TMemoryGroup::Arguments(const std::string& Executable,
                                                 const std::vector<std::string>& Arguments) const {
    std::vector<std::string> all = FPrefix;
    all.push_back(Executable);
    all.insert(all.end(), Arguments.begin(), Arguments.end());
    return all;
}

bool TMemoryGroup::OutOfMemoryKills() const {
    return NamedFigure("memory.oom_control", "oom_kill").value_or(0) > 0;
}

std::optional<std::int64_t> TMemoryGroup::Room() const {
    const std::optional<std::int64_t> used = Figure("memory.usage_in_bytes");
    if (!used) return std::nullopt;
    // With a limit of 1536 MB, 1000 MB used and 300 MB of that inactive file cache, the room is
    // 836 MB.
    return FLimit - (*used - NamedFigure("memory.stat", "total_inactive_file").value_or(0));
}

std::string TMemoryGroup::Account() const {
    const std::optional<std::int64_t> most = Figure("memory.max_usage_in_bytes");
    if (!most) return {};
    return "the group used at most " + std::to_string(*most >> 20) + " MB of its " +
           std::to_string(FLimit >> 20) + " MB, reached its limit " +
           std::to_string(Figure("memory.failcnt").value_or(0)) + " times, and the kernel ended " +
           std::to_string(NamedFigure("memory.oom_control", "oom_kill").value_or(0)) +
           " of its processes for passing it";
}

std::optional<std::int64_t> TMemoryGroup::Figure(const std::string& Name) const {
    if (FFolder.empty()) return std::nullopt;
    std::istringstream text(ReadFileBytes(FFolder + "/" + Name).value_or(""));
    std::int64_t value = 0;
    if (!(text >> value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> TMemoryGroup::NamedFigure(const std::string& File,
                                                      const std::string& Name) const {
    if (FFolder.empty()) return std::nullopt;
    std::istringstream lines(ReadFileBytes(FFolder + "/" + File).value_or(""));
    std::string name;
    std::int64_t value = 0;
    // Names are compared whole, so "oom_kill_disable 0" is not taken for "oom_kill"; reading stops
    // at the first entry that is not a word and a number.
    while (lines >> name >> value)
        if (name == Name) return value;
    return std::nullopt;
}
