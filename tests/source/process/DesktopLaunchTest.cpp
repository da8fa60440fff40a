// The installed program started as the desktop starts it, in a session whose PATH does not hold the prefix's
// bin folder (as on the day a user installs into ~/.local, or into any other prefix): from its menu entry
// (gtk-launch), for an installation staged and then moved into its prefix as a package's files are, and for
// a sound opened by xdg-open, which takes the file's type from `file` and its program from the entry that
// type's default names. Installed into the user's own prefix while XDG_DATA_HOME names another folder, the
// files the desktop reads go there.
#include "platform/rtl/FileUtils.h"
#include "tests/source/process/Installation.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace desktop_launch_test {

namespace fs = std::filesystem;

// The PATH of a session that knows nothing of the installation.
std::string SystemPath() {
    return "/usr/local/bin:/usr/bin:/bin";
}

// The one process of `Program` running; fails naming the step when there is none or more.
testing::AssertionResult TheProcessOf(const std::string& Program, pid_t& Process) {
    const std::vector<pid_t> running = ProcessesOf(Program);
    if (running.size() != 1)
        return testing::AssertionFailure() << running.size() << " processes of " << Program << " run";
    Process = running.front();
    return testing::AssertionSuccess();
}

TEST(DesktopLaunchTest, TheMenuEntryStartsAStagedAndMovedInstallationWithItsBinOffThePath) {
    if (CommandPath("gtk-launch").empty()) GTEST_SKIP() << "gtk-launch (libgtk-3-bin) is not installed";
    TProgramUser user("desktop-launch");
    // Staged as a package is made, then moved into its prefix as the package's files are unpacked.
    const std::string prefix = user.Root() + "opt/olva", stage = user.Root() + "stage";
    std::string output;
    ASSERT_TRUE(InstallInto(prefix, user.Environment("", {{"DESTDIR", stage}}), output));
    fs::create_directories(fs::path(prefix).parent_path());
    fs::rename(stage + prefix, prefix);
    const std::string entry = TheDesktopEntry(prefix + "/share");
    ASSERT_FALSE(entry.empty()) << output;
    EXPECT_EQ(DesktopEntryKeys(entry).at("TryExec"), prefix + "/bin/olva");

    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string program = prefix + "/bin/olva";
    const TProgramsEndWithTheTest programsEnd(program);
    const std::vector<std::string> session =
        user.Environment(display.Name(), {{"PATH", SystemPath()},
                                          {"XDG_DATA_HOME", user.Root() + "data"},
                                          {"XDG_DATA_DIRS", prefix + "/share:/usr/share"}});
    std::string said;
    ASSERT_TRUE(RunToEnd("gtk-launch", {fs::path(entry).stem().string()}, session, said)) << said;
    // The launcher has started the program by the time it ends.
    pid_t started = 0;
    ASSERT_TRUE(TheProcessOf(program, started)) << said;
    std::string main;
    ASSERT_TRUE(
        AwaitWindow(started, display.Name(), "^OLVA Audio Editor [0-9.]+$", "the main window to show", main))
        << user.LogText();
    EXPECT_TRUE(EndProcess(started, "the program to end"));
}

TEST(DesktopLaunchTest, XdgOpenStartsTheProgramInstalledIntoTheUsersDataHomeForAnOggAndAnMp3) {
    for (const char* tool : {"xdg-open", "xdg-mime", "file", "lame", "oggenc"})
        if (CommandPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    TProgramUser user("desktop-xdg-open");
    const std::string dataHome = user.Root() + "data", prefix = user.Home() + "/.local";
    const std::vector<std::string> installing = user.Environment("", {{"XDG_DATA_HOME", dataHome}});
    std::string output;
    ASSERT_TRUE(InstallInto(prefix, installing, output));
    // The program and its data in the prefix; the entry, the metainfo and the icons where the desktop reads.
    const std::string entry = TheDesktopEntry(dataHome);
    ASSERT_FALSE(entry.empty()) << output;
    const std::string id = fs::path(entry).stem().string(), desktopFile = id + ".desktop";
    EXPECT_TRUE(fs::exists(prefix + "/bin/olva"));
    EXPECT_TRUE(fs::exists(prefix + "/share/olva/OLVA.dll"));
    EXPECT_TRUE(fs::exists(dataHome + "/metainfo/" + id + ".metainfo.xml"));
    EXPECT_TRUE(fs::exists(dataHome + "/icons/hicolor/48x48/apps/" + id + ".png"));
    EXPECT_FALSE(fs::exists(prefix + "/share/applications"));
    EXPECT_FALSE(fs::exists(prefix + "/share/icons"));

    const std::string wav = user.WriteDocument("take.wav", Tone(2));
    const std::string ogg = user.Documents() + "song.ogg", mp3 = user.Documents() + "song.mp3";
    std::string said;
    ASSERT_TRUE(RunToEnd("oggenc", {"-Q", "-o", ogg, wav}, installing, said)) << said;
    ASSERT_TRUE(RunToEnd("lame", {"--quiet", wav, mp3}, installing, said)) << said;

    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string program = prefix + "/bin/olva";
    const TProgramsEndWithTheTest programsEnd(program);
    const std::vector<std::string> session = user.Environment(
        display.Name(),
        {{"PATH", SystemPath()}, {"XDG_DATA_HOME", dataHome}, {"XDG_DATA_DIRS", user.Root() + "system"}});
    for (const std::string& song : {ogg, mp3}) {
        const std::string name = fs::path(song).filename().string();
        SCOPED_TRACE(name);
        const std::string title =
            "/song\\." + fs::path(song).extension().string().substr(1) + " - \\[.*\\] - OLVA Audio Editor";
        std::string type, handler;
        ASSERT_TRUE(RunToEnd("xdg-mime", {"query", "filetype", song}, session, type)) << type;
        type = type.substr(0, type.find_first_of(";\n"));
        ASSERT_TRUE(RunToEnd("xdg-mime", {"query", "default", type}, session, handler)) << handler;
        EXPECT_EQ(handler, desktopFile + "\n") << type;

        TProgramProcess opener(CommandPath("xdg-open"), {song}, session, user.Log());
        std::vector<pid_t> running;
        ASSERT_TRUE(AwaitProgress(opener.Id(), "xdg-open to start the program", [&] {
            running = ProcessesOf(program);
            return !running.empty();
        })) << user.LogText();
        std::string main;
        ASSERT_TRUE(AwaitWindow(running.front(), display.Name(), title, "the sound to show", main))
            << user.LogText();
        EXPECT_TRUE(EndProcess(running.front(), "the program to end"));
        int status = 0;
        EXPECT_TRUE(opener.AwaitEndWhileWorking(status, "xdg-open to end"));
    }
}

} // namespace desktop_launch_test
