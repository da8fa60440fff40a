// The program read by a screen reader's client, as a new user who cannot see the screen meets it: the real
// program as a process on an X server of the test's own, in a D-Bus session of its own where the desktop's
// accessibility bus (at-spi2-core's launcher and registry) runs and accessibility is switched on; the client
// (data/screen_reader.py, through AT-SPI) reads the tree, presses a button through its action and follows
// the focus while xdotool types the user's keys. And with no session bus at all, the program loads nothing
// of the accessibility module and starts as before.
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

namespace screen_reader_process_test {

bool HaveAccessibilityBus() {
    return std::filesystem::exists("/usr/libexec/at-spi-bus-launcher") && HaveCommand("dbus-run-session") &&
           std::system(
               "/usr/bin/python3 -c 'import gi; gi.require_version(\"Atspi\", \"2.0\")' 2>/dev/null") == 0;
}

TEST(ScreenReaderProcessTest, AClientReadsTheWindowsFollowsTheFocusAndPressesButtons) {
    if (!HaveAccessibilityBus())
        GTEST_SKIP() << "at-spi2-core, dbus-run-session or the AT-SPI client is missing";
    TProgramUser user("screen-reader");
    user.WriteDocument("piece.wav", Tone(1, 22050), 22050);
    TOwnDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string client = std::string(OLVA_TEST_DATA_DIR) + "/screen_reader.py";
    // The session's own bus, the accessibility bus its launcher starts, and the client in it.
    TProgramProcess session(
        "/usr/bin/dbus-run-session",
        {"--", "/usr/bin/python3", client, ProgramExecutable(), user.Documents() + "piece.wav"},
        user.Environment(display.Name(), {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt}}), user.Log());
    int status = -1;
    ASSERT_TRUE(session.AwaitEndWhileWorking(status, "the screen reader's client")) << user.LogText();
    const std::string log = user.LogText();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    // The window is named by its title: the document (with its format) before the program's name.
    const std::string frame = "frame: " + user.Documents() + "piece.wav - [ ";
    std::string missing;
    for (const std::string& line :
         {frame, std::string("tabs: Home, File, Edit, Effect, "), std::string("selected tab: Home"),
          std::string("focused: entry File name labelled by: File name"), std::string("dialog: Save As"),
          std::string("alert: OLVA Audio Editor | Do you want to save the changes you made to "),
          std::string("buttons: Yes, No, Cancel"), std::string("program ended: 0"), std::string("PASS")})
        if (log.find(line) == std::string::npos) missing += "\n  " + line;
    EXPECT_TRUE(missing.empty()) << "missing:" << missing << "\nin:\n" << log;
}

} // namespace screen_reader_process_test
