// The window manager's close (Alt+F4 is the manager's key) after keys typed at once: the program takes the
// keys first, as they were typed, then the close. Ctrl+A, Delete and Alt+F4 with no pause delete the whole
// sound and then ask about the change; the program does not end on the close with the keys before it
// still waiting, which would leave the user's Delete never made and never asked about.
#include "platform/rtl/FileUtils.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace manager_close_process_test {

TEST(ManagerCloseProcessTest, KeysTypedBeforeTheManagersCloseAreTakenFirst) {
    TProgramUser user("manager-close");
    const std::string document = user.WriteDocument("piece.wav", Tone(2, 22050), 22050);
    const std::string before = ReadFileBytes(document).value_or("");
    TOwnDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    TProgramProcess program(ProgramExecutable(), {document}, user.Environment(display.Name()), user.Log());
    std::string main, question;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "piece\\.wav - \\[.*\\] - OLVA Audio Editor",
                            "the document to show", main))
        << user.LogText();
    // Typed once the window shows its commands enabled, as a user sees them, while the program is busy
    // (held stopped): the keys and the manager's close wait for it together, in the order they came.
    ASSERT_TRUE(
        KeepStillPicture(program.Id(), display.Name(), main, PicturePath("manager-close", "before"), 700));
    ::kill(program.Id(), SIGSTOP);
    const bool typed = PressKeys(display.Name(), main, "ctrl+a Delete alt+F4");
    // The manager takes its requests in order: once it has put the window above the others, it has sent
    // the close of Alt+F4 typed before.
    bool asked = false;
    display.Run("wmctrl -i -r " + main + " -b add,above", &asked);
    bool above = false;
    for (int look = 0; asked && !above && look < 1000; ++look)
        above = display.Run("xprop -id " + main + " _NET_WM_STATE").find("_NET_WM_STATE_ABOVE") !=
                std::string::npos;
    ::kill(program.Id(), SIGCONT);
    ASSERT_TRUE(typed);
    ASSERT_TRUE(above) << "the manager did not put the window above";
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$",
                            "the question about the change", question))
        << user.LogText();
    // Not saved: the file stays as it was.
    ASSERT_TRUE(PressKeys(display.Name(), question, "alt+n"));
    int status = -1;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << user.LogText();
    EXPECT_EQ(ReadFileBytes(document).value_or(""), before);
}

} // namespace manager_close_process_test
