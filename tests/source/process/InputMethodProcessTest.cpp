// A user who types Chinese through the desktop's input method, on the real program: in a D-Bus session and
// on an X server of the test's own, data/input_method.py starts IBus's daemon with a table engine that takes
// every letter into its composition (as a Chinese engine does), then the program, and types through it
// with xdotool as the user would.
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/SessionBus.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

namespace input_method_process_test {

bool HaveInputMethod() {
    return std::filesystem::exists("/usr/bin/ibus-daemon") && HaveSessionClient("IBus", "1.0");
}

// Save As reached by key tips while the input method takes letters, Ctrl+A in the File name field, then
// 日 and 明 composed and committed one by one, with no key event of their own: the file on disk is named
// by both ("日明.wav"), not by the second alone, and holds the document.
TEST(InputMethodProcessTest, ANameComposedAfterKeyTipsAndCtrlAIsSavedWhole) {
    if (!HaveInputMethod()) GTEST_SKIP() << "ibus-daemon, dbus-daemon or IBus's Python binding is missing";
    TProgramUser user("input-method");
    const std::string document = user.WriteDocument("tone.wav", Tone(1, 22050), 22050);
    TOwnDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    TSessionBus bus(user);
    ASSERT_TRUE(bus.AwaitAddress());
    TProgramProcess client(
        "/usr/bin/python3",
        {std::string(OLVA_TEST_DATA_DIR) + "/input_method.py", "save-as", ProgramExecutable(), document},
        user.Environment(display.Name(), {{"DBUS_SESSION_BUS_ADDRESS", bus.Address()}}), user.Log());
    int status = -1;
    ASSERT_TRUE(client.AwaitEndWhileWorking(status, "the input method's user")) << user.LogText();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << user.LogText();
    const std::string saved = user.Documents() + "\xE6\x97\xA5\xE6\x98\x8E.wav";
    ASSERT_TRUE(std::filesystem::exists(saved)) << user.LogText();
    EXPECT_FALSE(std::filesystem::exists(user.Documents() + "\xE6\x98\x8E.wav"));
    EXPECT_EQ(std::filesystem::file_size(saved), std::filesystem::file_size(document));
}

} // namespace input_method_process_test
