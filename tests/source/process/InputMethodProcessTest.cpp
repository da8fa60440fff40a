// Users who type through the desktop's input method, on the real program: in a D-Bus session and on an X
// server of the test's own, data/input_method.py starts IBus's daemon with an engine (a table engine of its
// own that takes every letter into its composition, as a Chinese engine does, or the Korean engine as
// installed), then the program, and types through it with xdotool as the user would.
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

// Runs the script's `use` on a document of the user's; whether the script passed.
void RunUser(TProgramUser& user, const std::string& use, const std::string& document) {
    TOwnDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    TSessionBus bus(user);
    ASSERT_TRUE(bus.AwaitAddress());
    TProgramProcess client(
        "/usr/bin/python3",
        {std::string(OLVA_TEST_DATA_DIR) + "/input_method.py", use, ProgramExecutable(), document},
        user.Environment(display.Name(), {{"DBUS_SESSION_BUS_ADDRESS", bus.Address()}}), user.Log());
    int status = -1;
    ASSERT_TRUE(client.AwaitEndWhileWorking(status, "the input method's user")) << user.LogText();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << user.LogText();
}

// Save As reached by key tips while the input method takes letters, Ctrl+A in the File name field, then
// 日 and 明 composed and committed one by one, with no key event of their own: the file on disk is named
// by both ("日明.wav"), not by the second alone, and holds the document.
TEST(InputMethodProcessTest, ANameComposedAfterKeyTipsAndCtrlAIsSavedWhole) {
    if (!HaveInputMethod()) GTEST_SKIP() << "ibus-daemon, dbus-daemon or IBus's Python binding is missing";
    TProgramUser user("input-method");
    const std::string document = user.WriteDocument("tone.wav", Tone(1, 22050), 22050);
    RunUser(user, "save-as", document);
    const std::string saved = user.Documents() + "\xE6\x97\xA5\xE6\x98\x8E.wav";
    ASSERT_TRUE(std::filesystem::exists(saved)) << user.LogText();
    EXPECT_FALSE(std::filesystem::exists(user.Documents() + "\xE6\x98\x8E.wav"));
    EXPECT_EQ(std::filesystem::file_size(saved), std::filesystem::file_size(document));
}

// A daemon that stops answering holds no key back: with it stopped, the name typed and Return reach the
// program as keys and save "xyz.wav"; once it answers again it composes again, from the keys typed then
// alone ("日.wav", not the key it answered late joined to them).
TEST(InputMethodProcessTest, ADaemonThatStopsAnsweringHoldsNoKeyBack) {
    if (!HaveInputMethod()) GTEST_SKIP() << "ibus-daemon, dbus-daemon or IBus's Python binding is missing";
    TProgramUser user("input-method-stalled");
    const std::string document = user.WriteDocument("tone.wav", Tone(1, 22050), 22050);
    RunUser(user, "stalled-daemon", document);
    for (const char* name : {"xyz.wav", "\xE6\x97\xA5.wav"}) {
        ASSERT_TRUE(std::filesystem::exists(user.Documents() + name)) << name << "\n" << user.LogText();
        EXPECT_EQ(std::filesystem::file_size(user.Documents() + name), std::filesystem::file_size(document));
    }
}

// The Korean engine with its settings as installed hands back every key it does not use: Ctrl+A selects
// the File name's text, one Return commits 한글 and answers Save As, and Ctrl+A in Hangul mode selects the
// whole sound in the main window; the file is saved as "한글.wav" with the document in it.
TEST(InputMethodProcessTest, KeysTheKoreanEngineHandsBackReachTheProgram) {
    if (!HaveInputMethod() || !std::filesystem::exists("/usr/libexec/ibus-engine-hangul"))
        GTEST_SKIP() << "ibus-daemon, ibus-hangul, dbus-daemon or IBus's Python binding is missing";
    TProgramUser user("input-method-hangul");
    const std::string document = user.WriteDocument("tone.wav", Tone(1, 22050), 22050);
    RunUser(user, "hangul-save-as", document);
    const std::string saved = user.Documents() + "\xED\x95\x9C\xEA\xB8\x80.wav";
    ASSERT_TRUE(std::filesystem::exists(saved)) << user.LogText();
    EXPECT_EQ(std::filesystem::file_size(saved), std::filesystem::file_size(document));
}

// The Japanese engine's candidate window (the desktop's panel shows it) opens right below the caret of the
// File name field, as the program tells the engine where its caret is: not at the dialog's corner.
TEST(InputMethodProcessTest, TheCandidateWindowOpensBelowTheCaret) {
    if (!HaveInputMethod() || !std::filesystem::exists("/usr/libexec/ibus-engine-anthy") ||
        !std::filesystem::exists("/usr/libexec/ibus-ui-gtk3"))
        GTEST_SKIP() << "ibus-daemon, ibus-anthy, dbus-daemon or IBus's Python binding is missing";
    TProgramUser user("input-method-anthy");
    RunUser(user, "anthy-candidates", user.WriteDocument("tone.wav", Tone(1, 22050), 22050));
}

} // namespace input_method_process_test
