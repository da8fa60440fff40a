// An uninstall told a stage (DESTDIR) stays inside it: beside a real installation at the same prefix, a
// staged one is installed from the same build, and `make uninstall DESTDIR=<stage>` removes the staged files
// and leaves every byte of the real installation; `make uninstall` without the stage, after a staged install,
// removes nothing. It all runs in a mount namespace of its own, where an empty file system covers /usr/local
// (the real prefix) and the build folder is seen through an overlay, so that the install's manifest and notes
// are the namespace's alone and the user's list of what they installed stays as it was.
#include "platform/rtl/FileUtils.h"
#include "tests/source/process/Installation.h"
#include "tests/source/process/ProgramUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace staged_uninstall_test {

namespace fs = std::filesystem;

// The steps, run as the namespace's root. What each leaves is written to files of the folder given as $3,
// opened before the overlay covers it: the sums of the real installation's files before, between and after
// the uninstalls, the files of the stage after its install and after its uninstall, and what the uninstalls
// said (with the status of the one without the stage).
constexpr const char* Steps = R"(set -e
build=$1 source=$2 out=$3
cd "$out"
exec 3>before.txt 4>staged.txt 5>unstaged-uninstall.log 6>between.txt 7>after.txt 8>left.txt 9>uninstall.log
mkdir layers
mount -t tmpfs -o mode=0755 olva-layers layers
mkdir layers/upper layers/work
mount -t overlay olva-build -o "lowerdir=$build,upperdir=$out/layers/upper,workdir=$out/layers/work" "$build"
mount -t tmpfs -o mode=0755 olva-usr-local /usr/local
mkdir -p "$out/stage"
sums() { (cd /usr/local && find . -type f -exec sha256sum {} + | sort -k 2); }
files() { (cd "$out/stage" && find . -type f | sort); }
cmake --install "$build" --prefix /usr/local --strip >/dev/null
sums >&3
DESTDIR="$out/stage" cmake --install "$build" --prefix /usr/local --strip >/dev/null
files >&4
status=0
make -s -C "$source" uninstall BUILD_DIR="$build" >&5 2>&1 || status=$?
echo "status $status" >&5
sums >&6
make -s -C "$source" uninstall BUILD_DIR="$build" DESTDIR="$out/stage" >&9 2>&1
sums >&7
files >&8
)";

std::string Read(const std::string& Path) {
    return ReadFileBytes(Path).value_or("");
}

std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> lines;
    std::istringstream stream(Text);
    for (std::string line; std::getline(stream, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(StagedUninstallTest, RemovesTheStagedFilesAndLeavesTheRealInstallationAtTheSamePrefix) {
    for (const char* tool : {"unshare", "make", "sha256sum"})
        if (CommandPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    TProgramUser user("staged-uninstall");
    std::string said;
    std::vector<std::string> command = OwnMountNamespace(user.Environment(""), said);
    if (command.empty()) GTEST_SKIP() << said;
    const std::string out = user.Root() + "steps";
    fs::create_directories(out);
    command.insert(command.end(), {"/bin/sh", "-c", Steps, "steps", fs::canonical(BuildFolder()).string(),
                                   SourceFolder(), out});
    ASSERT_TRUE(RunToEnd("unshare", command, user.Environment(""), said))
        << said << Read(out + "/uninstall.log");

    const std::string before = Read(out + "/before.txt");
    const std::vector<std::string> staged = Lines(Read(out + "/staged.txt"));
    // Both installations are whole: the program, its data, its desktop entry.
    for (const std::string file :
         {"./bin/olva", "./share/olva/OLVA.dll", "./share/olva/olva-help/style.css"}) {
        EXPECT_NE(before.find(" " + file + "\n"), std::string::npos) << file;
        EXPECT_NE(Read(out + "/staged.txt").find("./usr/local" + file.substr(1) + "\n"), std::string::npos)
            << file;
    }
    EXPECT_NE(before.find("/share/applications/example.olva_audio.Editor.desktop\n"), std::string::npos);
    EXPECT_GT(staged.size(), 40u);

    // Without the stage, after a staged install, the uninstall stops and names the stage.
    const std::string refused = Read(out + "/unstaged-uninstall.log");
    EXPECT_EQ(refused.find("status 0\n"), std::string::npos) << refused;
    EXPECT_NE(refused.find("DESTDIR=" + out + "/stage"), std::string::npos) << refused;
    EXPECT_EQ(Read(out + "/between.txt"), before);
    // With it, the stage's files go and every byte of the real installation stays.
    EXPECT_EQ(Read(out + "/after.txt"), before) << Read(out + "/uninstall.log");
    EXPECT_EQ(Lines(Read(out + "/left.txt")), std::vector<std::string>{}) << Read(out + "/uninstall.log");
}

} // namespace staged_uninstall_test
