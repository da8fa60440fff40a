// The program installed as a user or a packager installs it, for the tests of its installation: the build's
// install rules run into a folder of the test's own, the desktop entry read as the desktop reads it, the
// installed program's processes found however they were started (by the desktop's opener too), and the
// source and build trees hidden from a process, so that it shows it needs nothing of them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// The build folder (where build/test-output lies) and the source tree.
std::string BuildFolder();
std::string SourceFolder();

// The full path of a command on the PATH; empty when there is none.
std::string CommandPath(const std::string& Tool);

// Runs `Tool` (a command on the PATH) with `Arguments` in `Environment` to its end, following its work
// (AwaitProgress); what it wrote in `Output`. Fails, with that output, when it ends with another status than
// 0.
testing::AssertionResult RunToEnd(const std::string& Tool, const std::vector<std::string>& Arguments,
                                  const std::vector<std::string>& Environment, std::string& Output);

// Installs the build's program stripped into `Prefix` as `cmake --install` does for a user, in `Environment`
// (whose home and XDG folders tell the install whether the desktop reads the prefix). Only the program's
// component is installed: the list of what a user's own install put in place (the build's
// install_manifest.txt, which `make uninstall` reads) stays as it was.
testing::AssertionResult InstallInto(const std::string& Prefix, const std::vector<std::string>& Environment,
                                     std::string& Output);

// The keys of the "[Desktop Entry]" group of a desktop entry.
std::map<std::string, std::string> DesktopEntryKeys(const std::string& Path);
// The one desktop entry in `<share>/applications`; empty when there is not exactly one.
std::string TheDesktopEntry(const std::string& Share);
// The items of a list value ("a;b;c;"), without the empty one at its end.
std::vector<std::string> ListItems(const std::string& Value);

// The processes (other than zombies) running the executable `Program`.
std::vector<pid_t> ProcessesOf(const std::string& Program);
// Ends a process the test started itself or through a launcher (SIGTERM) and waits while it works for it to
// be gone or a zombie its parent has not collected.
testing::AssertionResult EndProcess(pid_t Process, const std::string& Step);

// While it lives, nothing; as it goes (the test's end, or a failure that left early), every process still
// running `Program` is killed (SIGKILL) by its id: copies a launcher started are no children of the test.
class TProgramsEndWithTheTest {
public:
    explicit TProgramsEndWithTheTest(std::string Program) : FProgram(std::move(Program)) {}
    ~TProgramsEndWithTheTest();
    TProgramsEndWithTheTest(const TProgramsEndWithTheTest&) = delete;
    TProgramsEndWithTheTest& operator=(const TProgramsEndWithTheTest&) = delete;

private:
    std::string FProgram;
};

// The arguments of `unshare` that run the rest of a command as root of a mount namespace of its own, whose
// mounts do not reach the system: a plain new namespace where this process may make one, else a user
// namespace's. Empty, with `Why` said, where neither can be made.
std::vector<std::string> OwnMountNamespace(const std::vector<std::string>& Environment, std::string& Why);

// The command that runs `Command` (executable and arguments) with the source and build trees hidden, but
// for the folder `Keep` (and the folders on the way to it): each other folder and file of the trees is
// covered by an empty one, in a mount namespace of the process's own (unshare as an unprivileged user).
// Where the system does not let a user make one, `Command` itself, and `Hidden` false.
std::vector<std::string> WithTreesHidden(const std::vector<std::string>& Command, const std::string& Keep,
                                         bool& Hidden);
// `Environment` with the sanitizers' lists of what lies inside libraries (the leak and the thread
// sanitizer's) copied into `Folder`, so that a program run with the trees hidden (WithTreesHidden) still
// reads them: a sanitized build names them in the source tree.
std::vector<std::string> WithSanitizerListsIn(std::vector<std::string> Environment,
                                              const std::string& Folder);
