/*
 * Runs tools to their end, reads an installation's desktop files, finds processes through /proc
 * and builds commands that run in mount namespaces. RunToEnd is the base for the install and for
 * probing namespaces: it resolves the tool with CommandPath and hands back output and verdict
 * together. WithTreesHidden mounts nothing itself; it returns a command whose shell script does
 * the covering once the caller starts it. The list copies of WithSanitizerListsIn must go to a
 * folder which that script leaves visible. No state is kept between calls.
 */
#include "tests/source/process/Installation.h"

#include "platform/rtl/FileUtils.h"
#include "tests/source/process/ProgramProcess.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace installation_detail {

// A command's output ends in a newline, which would otherwise become part of the path CommandPath
// returns.
std::string Trimmed(std::string Text) {
    while (!Text.empty() && (Text.back() == '\n' || Text.back() == ' '))
        Text.pop_back();
    return Text;
}

// Makes one shell word of any text: a single quote closes the quoting, is added escaped, and opens
// it again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& Text) {
    std::string quoted = "'";
    for (char c : Text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Whether `Path` is `Folder` or lies below it.
bool IsBelow(const fs::path& Path, const fs::path& Folder) {
    // Paths are compared by component, not by character: /a/bc is not below /a/b, while /a/b/c is.
    // A Path shorter than Folder leaves part of Folder unmatched and gives false.
    return std::mismatch(Folder.begin(), Folder.end(), Path.begin(), Path.end()).first == Folder.end();
}

// The command that covers `Path` with `Mount`: other tests make and remove their folders meanwhile, and one
// gone before it is covered needs no cover.
std::string Covered(const std::string& Mount, const fs::path& Path) {
    const std::string path = Quoted(Path.string());
    // The script runs under set -e, so a failed mount would end it. The test after || turns the
    // failure into success only when the path no longer exists.
    return Mount + " " + path + " 2>/dev/null || [ ! -e " + path + " ]\n";
}

// The mount commands that cover every entry of `Tree` but the way to `Keep`, at every level of that way.
void HideBeside(const fs::path& Tree, const fs::path& Keep, std::string& Script) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Tree, error)) {
        const fs::path path = entry.path();
        // An entry that Keep lies in cannot be covered without hiding Keep too, so it stays and
        // its own entries are treated the same way. With Keep /s/b/t, /s/b is entered and its
        // other entries covered, while /s/c is covered whole.
        if (IsBelow(Keep, path)) {
            if (path != Keep) HideBeside(path, Keep, Script);
            continue;
        }
        // Asked before the kind of entry, since is_directory and is_regular_file follow links and
        // a mount on a link would land on its target, perhaps outside the tree.
        if (entry.is_symlink(error)) continue;
        if (entry.is_directory(error))
            Script += Covered("mount -t tmpfs -o size=4k,mode=0755 olva-hidden", path);
        else if (entry.is_regular_file(error))
            Script += Covered("mount --bind /dev/null", path);
    }
}

} // namespace installation_detail

std::string BuildFolder() {
    return fs::path(OLVA_TEST_OUT_DIR).parent_path().string();
}

std::string SourceFolder() {
    return fs::canonical(OlvaTestSourcePath(".")).string();
}

std::string CommandPath(const std::string& Tool) {
    return installation_detail::Trimmed(CommandOutput("command -v " + Tool + " 2>/dev/null"));
}

testing::AssertionResult RunToEnd(const std::string& Tool, const std::vector<std::string>& Arguments,
                                  const std::vector<std::string>& Environment, std::string& Output) {
    const std::string path = CommandPath(Tool);
    if (path.empty()) return testing::AssertionFailure() << Tool << " is not installed";
    std::string log = (fs::temp_directory_path() / "olva-run-XXXXXX").string();
    // mkstemp writes the unique name into log itself. The descriptor is not needed further, as the
    // process gets the file by name.
    const int descriptor = ::mkstemp(log.data());
    if (descriptor < 0) return testing::AssertionFailure() << "no file for " << Tool << "'s output";
    ::close(descriptor);
    int status = -1;
    testing::AssertionResult ended = testing::AssertionSuccess();
    {
        // The inner block destroys the process object before its log is read and removed.
        TProgramProcess process(path, Arguments, Environment, log);
        ended = process.AwaitEndWhileWorking(status, Tool + " to end");
    }
    Output = ReadFileBytes(log).value_or("");
    fs::remove(log);
    if (!ended) return ended << "\n" << Output;
    // An end by a signal fails as well as an exit status other than 0. The message shows the raw
    // wait status: exit 1 reads as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return testing::AssertionFailure() << Tool << " failed (status " << status << "):\n" << Output;
    return testing::AssertionSuccess();
}

testing::AssertionResult InstallInto(const std::string& Prefix, const std::vector<std::string>& Environment,
                                     std::string& Output) {
    return RunToEnd("cmake",
                    {"--install", BuildFolder(), "--prefix", Prefix, "--strip", "--component", "olva"},
                    Environment, Output);
}

std::map<std::string, std::string> DesktopEntryKeys(const std::string& Path) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadFileBytes(Path).value_or(""));
    bool inEntry = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Other groups may repeat the same keys, so theirs are dropped until the entry's own
            // header comes again.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        // Split at the first equals sign, so a value may hold more of them: "Exec=env A=b" gives
        // the key Exec and the value "env A=b". A repeated key keeps its last value.
        if (inEntry && equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

std::string TheDesktopEntry(const std::string& Share) {
    std::vector<std::string> entries;
    std::error_code error;
    // A missing folder only sets the error and yields no entries, which ends in the empty string.
    for (const fs::directory_entry& entry : fs::directory_iterator(Share + "/applications", error))
        if (entry.path().extension() == ".desktop") entries.push_back(entry.path().string());
    return entries.size() == 1 ? entries.front() : std::string();
}

std::vector<std::string> ListItems(const std::string& Value) {
    std::vector<std::string> items;
    std::istringstream parts(Value);
    for (std::string item; std::getline(parts, item, ';');)
        if (!item.empty()) items.push_back(item);
    return items;
}

std::vector<pid_t> ProcessesOf(const std::string& Program) {
    std::vector<pid_t> found;
    std::error_code error;
    // The kernel's exe link holds a resolved path, so the one asked for is resolved too before
    // they are compared.
    const fs::path program = fs::weakly_canonical(Program, error);
    const auto runsProgram = [&](const std::string& Process) {
        std::error_code unreadable;
        // A link that cannot be read, as of a process that just ended or another user's, gives an
        // empty path and so no match.
        return fs::read_symlink("/proc/" + Process + "/exe", unreadable) == program;
    };
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos || !runsProgram(name)) continue;
        const std::optional<TProcessPlace> place = ProcessPlaceOf(pid_t(std::stol(name)));
        // The process may have ended since the folder was listed; then there is no place to read.
        if (!place || place->State == 'Z') continue;
        // A copy's own child between its fork and its exec (the session bus's launcher, started by the
        // library when no bus is set) still runs the program for a moment: it is no copy of its own.
        if (place->Parent > 1 && runsProgram(std::to_string(place->Parent))) continue;
        found.push_back(pid_t(std::stol(name)));
    }
    return found;
}

testing::AssertionResult EndProcess(pid_t Process, const std::string& Step) {
    ::kill(Process, SIGTERM);
    return AwaitProgress(Process, Step, [&] {
        const std::optional<TProcessPlace> place = ProcessPlaceOf(Process);
        // A zombie counts as ended: its entry stays in /proc until its parent collects it, which
        // may be this test, later.
        return !place || place->State == 'Z';
    });
}

TProgramsEndWithTheTest::~TProgramsEndWithTheTest() {
    for (pid_t process : ProcessesOf(FProgram))
        ::kill(process, SIGKILL);
}

std::vector<std::string> OwnMountNamespace(const std::vector<std::string>& Environment, std::string& Why) {
    // The plain namespace first: a user namespace locks the mounts it inherits, and the kernel then refuses
    // an overlay of (or a bind of) a folder that holds one, such as another test's small disk in the
    // build folder.
    for (std::vector<std::string> arguments :
         {std::vector<std::string>{"--mount"},
          std::vector<std::string>{"--user", "--map-root-user", "--mount"}}) {
        std::vector<std::string> probe = arguments;
        probe.push_back("true");
        // A failed try leaves its output in Why, and the next one overwrites it, so the final
        // message carries the last refusal.
        if (!RunToEnd("unshare", probe, Environment, Why)) continue;
        Why.clear();
        arguments.insert(arguments.end(), {"--propagation", "private"});
        return arguments;
    }
    Why = "this system lets no user make a mount namespace: " + Why;
    return {};
}

std::vector<std::string> WithTreesHidden(const std::vector<std::string>& Command, const std::string& Keep,
                                         bool& Hidden) {
    using namespace installation_detail;
    Hidden = false;
    const std::string unshare = CommandPath("unshare");
    bool ok = false;
    if (unshare.empty()) return Command;
    // Tried with a harmless command first, so that a refusal returns Command unchanged instead of
    // a command that would fail later.
    CommandOutput(Quoted(unshare) + " --user --map-root-user --mount true 2>/dev/null", &ok);
    if (!ok) return Command;
    const fs::path keep = fs::canonical(Keep);
    std::string script = "set -e\n";
    const fs::path source = SourceFolder(), build = fs::canonical(BuildFolder());
    std::vector<fs::path> trees{source};
    // A build folder inside the source tree is covered with it.
    if (!IsBelow(build, source)) trees.push_back(build);
    for (const fs::path& tree : trees)
        if (IsBelow(keep, tree))
            HideBeside(tree, keep, script);
        else
            script += Covered("mount -t tmpfs -o size=4k,mode=0755 olva-hidden", tree);
    // exec puts the program in the shell's place, so the process that was started becomes the
    // program itself and signals to its id reach it.
    script += "exec \"$@\"\n";
    Hidden = true;
    // The "sh" after the script becomes $0, so Command starts at $1 and "$@" passes it on whole,
    // without quoting.
    std::vector<std::string> hidden{unshare,         "--user",  "--map-root-user", "--mount",
                                    "--propagation", "private", "/bin/sh",         "-c",
                                    script,          "sh"};
    hidden.insert(hidden.end(), Command.begin(), Command.end());
    return hidden;
}

std::vector<std::string> WithSanitizerListsIn(std::vector<std::string> Environment,
                                              const std::string& Folder) {
    const std::string key = "suppressions=";
    for (std::string& entry : Environment) {
        const bool leaks = entry.rfind("LSAN_OPTIONS=", 0) == 0;
        if (!leaks && entry.rfind("TSAN_OPTIONS=", 0) != 0) continue;
        const std::size_t at = entry.find(key);
        if (at == std::string::npos) continue;
        // Options are parted by colons, and the list's path runs to the next one or to the end. In
        // "LSAN_OPTIONS=suppressions=/s/l.txt:exitcode=0" the key is at 13, the path from 26 up to
        // 34.
        const std::size_t from = at + key.size(), to = entry.find(':', from);
        const std::string list = entry.substr(from, to == std::string::npos ? std::string::npos : to - from);
        // Folder is joined as it is, so it must end in a slash. The two names differ because an
        // environment may carry both variables.
        const std::string copy = Folder + (leaks ? "lsan-suppressions.txt" : "tsan-suppressions.txt");
        fs::copy_file(list, copy, fs::copy_options::overwrite_existing);
        entry.replace(from, list.size(), copy);
    }
    return Environment;
}
