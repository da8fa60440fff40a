// The installation a packager stages, `make install DESTDIR=<stage> PREFIX=/usr`, is what a package can ship:
// a Debian package made of the stage with dpkg-deb passes lintian without an error, and with no warning but
// those the program leaves on purpose; the stage holds nothing outside the prefix, every file is readable by
// all, nothing in it names the stage, the source or the build tree, no program carries a library path, and
// the desktop entry names the program where the package puts it. The stage's /usr moved to another folder
// still runs, with the source and build trees hidden; `make uninstall` with the stage takes every file back.
// The install runs in a mount namespace of its own, where the build folder is seen through an overlay, so
// that the install's manifest and notes are the namespace's alone.
#include "platform/rtl/FileUtils.h"
#include "tests/source/process/Installation.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace staged_package_test {

namespace fs = std::filesystem;

// The steps, run as the namespace's root: the stage installed as a packager installs it (under the strict
// umask some administrators give root; `-o build` takes the build the test runs from as made, so that the
// install's own recipe alone runs), kept as "staged" for the checks, then uninstalled. The folder $3,
// below the build folder, is bound over the overlay from the working folder, which still is the real one: the
// stage and what the install and the uninstall said stay on the disk for the checks.
constexpr const char* Steps = R"(set -e
build=$1 source=$2 out=$3
cd "$out"
mkdir layers
mount -t tmpfs -o mode=0755 olva-layers layers
mkdir layers/upper layers/work
mount -t overlay olva-build -o "lowerdir=$build,upperdir=$out/layers/upper,workdir=$out/layers/work" "$build"
mount --bind --no-canonicalize . "$out"
cd "$out"
umask 077
make -s -C "$source" -o build install BUILD_DIR="$build" DESTDIR="$out/stage" PREFIX=/usr >install.log 2>&1
cp -a stage staged
make -s -C "$source" uninstall BUILD_DIR="$build" DESTDIR="$out/stage" >uninstall.log 2>&1
)";

// The warnings lintian gives that the program leaves on purpose: it has no manual page (it is started from
// the desktop, and --version is its one option).
const std::set<std::string> WarningsLeft{"no-manual-page"};

std::string Read(const std::string& Path) {
    return ReadFileBytes(Path).value_or("");
}

// A stage installed as a packager installs it, kept as `Staged()`, and uninstalled from `StagePath()`.
class TStage {
public:
    explicit TStage(const std::string& Name) : FUser(Name), FOut(FUser.Root() + "steps") {}

    // Installs and uninstalls. Where the stage cannot be made here, `Unavailable` says why.
    testing::AssertionResult Make(std::string& Unavailable) {
        for (const char* tool : {"unshare", "make"})
            if (CommandPath(tool).empty()) Unavailable = std::string(tool) + " is not installed";
        if (!Unavailable.empty()) return testing::AssertionSuccess();
        std::vector<std::string> command = OwnMountNamespace(FUser.Environment(""), Unavailable);
        if (command.empty()) return testing::AssertionSuccess();
        fs::create_directories(FOut);
        command.insert(command.end(), {"/bin/sh", "-c", Steps, "steps", fs::canonical(BuildFolder()).string(),
                                       SourceFolder(), FOut});
        std::string said;
        testing::AssertionResult ran = RunToEnd("unshare", command, FUser.Environment(""), said);
        if (!ran) return ran << Read(FOut + "/install.log") << Read(FOut + "/uninstall.log");
        return testing::AssertionSuccess();
    }

    const TProgramUser& User() const { return FUser; }
    // The stage as a package takes it, and the stage's own path, which nothing installed may name.
    std::string Staged() const { return FOut + "/staged"; }
    std::string StagePath() const { return FOut + "/stage"; }
    std::string Out() const { return FOut; }

private:
    TProgramUser FUser;
    std::string FOut;
};

// Every entry below `Root`, files and folders, by its path below it.
std::set<std::string> EntriesBelow(const std::string& Root) {
    std::set<std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root))
        entries.insert(fs::relative(entry.path(), Root).string());
    return entries;
}

bool IsElf(const std::string& Bytes) {
    return Bytes.rfind("\x7f"
                       "ELF",
                       0) == 0;
}

// The value of `set(<Name> "<value>")` in the build's CPack settings: what the project says of its package.
std::string PackageSetting(const std::string& Name) {
    const std::string settings = Read(BuildFolder() + "/CPackConfig.cmake");
    std::smatch match;
    if (!std::regex_search(settings, match, std::regex("set\\(" + Name + " \"([^\"]*)\"\\)"))) return "";
    return match[1].str();
}

// The control file of a package of the stage: the fields the project gives its package, the libraries the
// programs link (dpkg-shlibdeps) and those the program opens.
testing::AssertionResult WriteControl(const TStage& Stage, std::string& Control) {
    const std::string staged = Stage.Staged(), work = Stage.Out() + "/shlibdeps";
    fs::create_directories(work + "/debian");
    std::ofstream(work + "/debian/control") << "Source: olva\n\nPackage: olva\nArchitecture: any\n";
    std::string shlibs, architecture;
    testing::AssertionResult found =
        RunToEnd("/bin/sh",
                 {"-c",
                  "cd \"$1\" && dpkg-shlibdeps -O -e\"$2/usr/bin/olva\" -e\"$2/usr/lib/olva/olva-atk.so\" "
                  "-e\"$2/usr/lib/olva/olva-plugin-host\"",
                  "shlibdeps", work, staged},
                 Stage.User().Environment(""), shlibs);
    if (!found) return found;
    const std::size_t at = shlibs.find("shlibs:Depends=");
    if (at == std::string::npos) return testing::AssertionFailure() << "dpkg-shlibdeps said:\n" << shlibs;
    std::string depends = shlibs.substr(at + 15, shlibs.find('\n', at) - at - 15);
    const std::string opened = PackageSetting("CPACK_DEBIAN_PACKAGE_DEPENDS");
    if (!opened.empty()) depends += ", " + opened;
    found = RunToEnd("dpkg", {"--print-architecture"}, Stage.User().Environment(""), architecture);
    if (!found) return found;
    std::string description = PackageSetting("CPACK_PACKAGE_DESCRIPTION");
    for (std::size_t line = description.find('\n'); line != std::string::npos;
         line = description.find('\n', line + 2))
        description.insert(line + 1, " ");
    Control = "Package: olva\nVersion: " + PackageSetting("CPACK_PACKAGE_VERSION") +
              "\nArchitecture: " + architecture.substr(0, architecture.find('\n')) +
              "\nMaintainer: " + PackageSetting("CPACK_PACKAGE_CONTACT") +
              "\nSection: " + PackageSetting("CPACK_DEBIAN_PACKAGE_SECTION") +
              "\nPriority: optional\nDepends: " + depends +
              "\nRecommends: " + PackageSetting("CPACK_DEBIAN_PACKAGE_RECOMMENDS") +
              "\nDescription: " + PackageSetting("CPACK_PACKAGE_DESCRIPTION_SUMMARY") + "\n " + description +
              "\n";
    return testing::AssertionSuccess();
}

// The tags of one level ("E", "W") in lintian's output, without what they point at.
std::set<std::string> Tags(const std::string& Said, const std::string& Level) {
    std::set<std::string> tags;
    std::istringstream lines(Said);
    const std::regex tag("^" + Level + ": [^:]+: ([^ ]+)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, tag)) tags.insert(match[1].str());
    }
    return tags;
}

TEST(StagedPackageTest, APackageOfTheStagePassesLintianAndItsDesktopFilesTheirValidators) {
    for (const char* tool :
         {"dpkg-deb", "dpkg-shlibdeps", "lintian", "desktop-file-validate", "appstreamcli"})
        if (CommandPath(tool).empty())
            GTEST_SKIP() << tool << " is not installed (dpkg-dev, lintian, desktop-file-utils, appstream)";
    TStage stage("staged-package");
    std::string unavailable;
    ASSERT_TRUE(stage.Make(unavailable));
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    const std::string root = stage.Staged();
    const std::vector<std::string> environment = stage.User().Environment("");
    std::string said;

    const std::string entry = TheDesktopEntry(root + "/usr/share");
    ASSERT_FALSE(entry.empty());
    const std::string id = fs::path(entry).stem().string();
    EXPECT_TRUE(RunToEnd("desktop-file-validate", {entry}, environment, said)) << said;
    EXPECT_EQ(said, "");
    EXPECT_TRUE(RunToEnd("appstreamcli",
                         {"validate", "--no-net", root + "/usr/share/metainfo/" + id + ".metainfo.xml"},
                         environment, said))
        << said;

    std::string control;
    ASSERT_TRUE(WriteControl(stage, control));
    fs::create_directories(root + "/DEBIAN");
    std::ofstream(root + "/DEBIAN/control") << control;
    ASSERT_TRUE(RunToEnd(
        "/bin/sh", {"-c", "cd \"$1\" && find usr -type f -exec md5sum {} + >DEBIAN/md5sums", "md5sums", root},
        environment, said))
        << said;
    const std::string package = stage.Out() + "/olva.deb";
    ASSERT_TRUE(RunToEnd("dpkg-deb", {"--root-owner-group", "--build", root, package}, environment, said))
        << said;
    ASSERT_TRUE(RunToEnd("lintian", {"--fail-on", "none", "--display-info", "--pedantic", package},
                         environment, said))
        << said;
    // What lintian said, for a reader of the test's output.
    const fs::path listed = fs::path(OLVA_TEST_OUT_DIR) / "app" / "package";
    fs::create_directories(listed);
    std::ofstream(listed / "lintian.txt") << control << "\n" << said;
    std::cout << said;
    // It read the package: it tells what it found in it, the manual page it lacks among the rest.
    ASSERT_EQ(Tags(said, "W").count("no-manual-page"), 1u) << said;
    EXPECT_EQ(Tags(said, "E"), std::set<std::string>{}) << control << said;
    std::set<std::string> warnings = Tags(said, "W");
    for (const std::string& left : WarningsLeft)
        warnings.erase(left);
    EXPECT_EQ(warnings, std::set<std::string>{}) << said;
    // The package is whole, with the copyright and the changelog lintian asks for.
    ASSERT_TRUE(RunToEnd("dpkg-deb", {"--contents", package}, environment, said)) << said;
    for (const std::string& file : std::vector<std::string>{
             "./usr/bin/olva", "./usr/share/doc/olva/copyright", "./usr/share/doc/olva/changelog.gz",
             "./usr/share/applications/" + id + ".desktop"})
        EXPECT_NE(said.find(" " + file + "\n"), std::string::npos) << file << " in\n" << said;
}

TEST(StagedPackageTest, TheStageStandsAloneMovesAndItsUninstallTakesItAllBack) {
    TStage stage("staged-alone");
    std::string unavailable;
    ASSERT_TRUE(stage.Make(unavailable));
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    const std::string root = stage.Staged();
    const std::set<std::string> entries = EntriesBelow(root);
    EXPECT_GT(entries.size(), 40u);
    std::set<std::string> executables;
    for (const std::string& name : entries) {
        SCOPED_TRACE(name);
        const std::string path = root + "/" + name;
        // Everything below the prefix: a package of it puts nothing elsewhere.
        EXPECT_TRUE(name == "usr" || name.rfind("usr/", 0) == 0);
        ASSERT_FALSE(fs::is_symlink(path));
        const unsigned mode = unsigned(fs::status(path).permissions() & fs::perms::mask);
        // Read by all, written by its owner alone; folders open to all.
        EXPECT_EQ(mode & 0444u, 0444u) << std::oct << mode;
        EXPECT_EQ(mode & 022u, 0u) << std::oct << mode;
        if (fs::is_directory(path)) {
            EXPECT_EQ(mode, 0755u) << std::oct << mode;
            continue;
        }
        if ((mode & 0100u) != 0) executables.insert(name);
        std::string bytes = Read(path);
        // The program looks for its files from its own folder: nothing names where it was staged or built.
        if (AddressSanitizedBuild && IsElf(bytes)) continue;
        EXPECT_EQ(bytes.find(stage.Out()), std::string::npos);
        EXPECT_EQ(bytes.find(SourceFolder()), std::string::npos);
        EXPECT_EQ(bytes.find(BuildFolder()), std::string::npos);
        if (IsElf(bytes) && !CommandPath("readelf").empty()) {
            std::string dynamic;
            ASSERT_TRUE(RunToEnd("readelf", {"--dynamic", path}, stage.User().Environment(""), dynamic));
            EXPECT_EQ(dynamic.find("(RPATH)"), std::string::npos) << dynamic;
            EXPECT_EQ(dynamic.find("(RUNPATH)"), std::string::npos) << dynamic;
        }
    }
    // The program and the helper that runs effect plugins apart from it are executable; its module is
    // loaded, not run.
    EXPECT_EQ(executables, (std::set<std::string>{"usr/bin/olva", "usr/lib/olva/olva-plugin-host"}));
    const std::string entry = TheDesktopEntry(root + "/usr/share");
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(DesktopEntryKeys(entry).at("Exec"), "/usr/bin/olva %f");
    EXPECT_EQ(DesktopEntryKeys(entry).at("TryExec"), "/usr/bin/olva");

    // The uninstall with the stage took back every file it put there, with the program's own folders.
    std::set<std::string> left;
    for (const std::string& name : EntriesBelow(stage.StagePath()))
        if (!fs::is_directory(stage.StagePath() + "/" + name)) left.insert(name);
    EXPECT_EQ(left, std::set<std::string>{}) << Read(stage.Out() + "/uninstall.log");
    for (const char* folder : {"/usr/share/olva", "/usr/lib/olva", "/usr/share/doc/olva"})
        EXPECT_FALSE(fs::exists(stage.StagePath() + folder)) << folder;

    // The stage's /usr moved into another folder runs with the trees it was built from out of sight, and
    // tells the version its data folder holds.
    const std::string moved = stage.Out() + "/elsewhere";
    fs::rename(root + "/usr", moved);
    std::smatch version;
    const std::string versionFile = Read(moved + "/share/olva/OLVA.dll");
    ASSERT_TRUE(std::regex_search(versionFile, version, std::regex("Version=([0-9.]+)")));
    bool hidden = false;
    const std::vector<std::string> command =
        WithTreesHidden({moved + "/bin/olva", "--version"}, stage.User().Root(), hidden);
    if (!hidden) std::cout << "The trees stay in sight: this system lets no user make a mount namespace.\n";
    std::string said;
    ASSERT_TRUE(RunToEnd(command.front(), {command.begin() + 1, command.end()},
                         WithSanitizerListsIn(stage.User().Environment(""), stage.User().Root()), said))
        << said;
    EXPECT_EQ(said, "OLVA Audio Editor " + version[1].str() + "\n");
}

} // namespace staged_package_test
