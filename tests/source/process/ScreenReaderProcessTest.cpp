// The program read by a screen reader's client, as a new user who cannot see the screen meets it: the real
// program as a process on an X server of the test's own, in a D-Bus session of its own where the desktop's
// accessibility bus (at-spi2-core's launcher and registry, started by the session bus as on a desktop) runs
// and accessibility is switched on (before the program starts, or after it shows); the client
// (data/screen_reader.py, through AT-SPI) reads the tree, presses buttons through their actions, follows
// the focus and hears the announcements while xdotool types the user's keys.
#include "tests/audio/AudioTestFiles.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/SessionBus.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace screen_reader_process_test {

bool HaveAccessibilityBus() {
    return std::filesystem::exists("/usr/libexec/at-spi-bus-launcher") && HaveSessionClient("Atspi", "2.0");
}

// What follows `Prefix` on each whole line of the client's output that begins with it.
std::vector<std::string> Said(const std::string& AOutput, const std::string& APrefix) {
    std::vector<std::string> said;
    for (std::size_t at = AOutput.find(APrefix); at != std::string::npos;
         at = AOutput.find(APrefix, at + 1)) {
        const std::size_t end = AOutput.find('\n', at);
        if ((at == 0 || AOutput[at - 1] == '\n') && end != std::string::npos)
            said.push_back(AOutput.substr(at + APrefix.size(), end - at - APrefix.size()));
    }
    return said;
}

// Runs the client with `Arguments` against the program in a session of its own; what it printed.
testing::AssertionResult RunClient(const TProgramUser& AUser, const std::vector<std::string>& AArguments,
                                   std::string& AOutput) {
    TOwnDisplay display(1024, 768);
    if (!display.Ready()) return testing::AssertionFailure() << "no " << display.Missing();
    TSessionBus bus(AUser);
    if (testing::AssertionResult up = bus.AwaitAddress(); !up) return up;
    std::vector<std::string> arguments{std::string(OLVA_TEST_DATA_DIR) + "/screen_reader.py"};
    arguments.insert(arguments.end(), AArguments.begin(), AArguments.end());
    // A session's runtime folder, short as a desktop's own (/run/user/<uid>): the accessibility bridge makes
    // its socket there, and a path past the socket's limit below the test's deep folders fails it.
    char runtimeTemplate[] = "/tmp/olva-run-XXXXXX";
    const char* made = ::mkdtemp(runtimeTemplate);
    if (!made) return testing::AssertionFailure() << "no runtime folder could be made in /tmp";
    const std::string runtime = made;
    TProgramProcess client("/usr/bin/python3", arguments,
                           AUser.Environment(display.Name(), {{"DBUS_SESSION_BUS_ADDRESS", bus.Address()},
                                                              {"XDG_RUNTIME_DIR", runtime}}),
                           AUser.Log());
    int status = -1;
    const auto clientEnded = [&] {
        if (client.Ended()) return true;
        const std::optional<int> end = client.AwaitEnd(0);
        if (end) status = *end;
        return end.has_value();
    };
    // The client polls the tree without pause while it waits for the program, so its own work tells
    // nothing: it is followed until it starts the program, then the program's work and the client's steps
    // are, and a program that never shows what the client waits for fails the wait in its own time.
    pid_t programId = 0;
    testing::AssertionResult ended =
        AwaitProgress(client.Id(), "the screen reader's client to start the program", [&] {
            const std::vector<std::string> started = Said(AUser.LogText(), "program started: ");
            if (!started.empty()) programId = std::stoi(started.front());
            return programId > 0 || clientEnded();
        });
    if (ended && programId > 0) {
        ended = AwaitProgress(
            programId, "the program to serve the screen reader's client",
            [&] { return clientEnded() || !WorkDone(programId).has_value(); },
            [&] { return std::to_string(Said(AUser.LogText(), "waiting for: ").size()); });
        if (!ended) {
            const std::vector<std::string> steps = Said(AUser.LogText(), "waiting for: ");
            ended << "; the client was waiting for " << (steps.empty() ? "nothing yet" : steps.back());
        }
    }
    if (ended && !clientEnded())
        ended = client.AwaitEndWhileWorking(status, "the screen reader's client to end");
    std::error_code ignored;
    std::filesystem::remove_all(runtime, ignored);
    AOutput = AUser.LogText();
    if (!ended) return ended << "\n" << AOutput;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return testing::AssertionFailure() << "the client failed:\n" << AOutput;
    return testing::AssertionSuccess();
}

// The lines the client printed that the test looks for, those missing said with the whole output.
testing::AssertionResult Says(const std::string& AOutput, const std::vector<std::string>& ALines) {
    std::string missing;
    for (const std::string& line : ALines)
        if (AOutput.find(line) == std::string::npos) missing += "\n  " + line;
    if (missing.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "missing:" << missing << "\nin:\n" << AOutput;
}

TEST(ScreenReaderProcessTest, AClientReadsTheWindowsFollowsTheFocusAndPressesButtons) {
    if (!HaveAccessibilityBus()) GTEST_SKIP() << "at-spi2-core, dbus-daemon or the AT-SPI client is missing";
    TProgramUser user("screen-reader");
    user.WriteDocument("piece.wav", Tone(1, 22050), 22050);
    std::string output;
    ASSERT_TRUE(RunClient(user, {"tour", ProgramExecutable(), user.Documents() + "piece.wav"}, output));
    // The window is named by its title: the document (with its format) before the program's name.
    EXPECT_TRUE(Says(output, {"frame: " + user.Documents() + "piece.wav - [ ",
                              "tabs: Home, File, Edit, Effect, ",
                              "selected tab: Home",
                              "group: Clipboard | Paste, Cut, Copy, ",
                              "keys of Paste: V;H, V;Ctrl+V",
                              "menu: Application Menu | menu item OF;F, OF;Ctrl+O",
                              "heading: Recent Files",
                              "file list: Files",
                              "waveform: No selection. Cursor 0:00:00.000. Sound length 0:00:01.000.",
                              "announced: Selection 0:00:00.000 to 0:00:01.000, length 0:00:01.000.",
                              "announced: Playing",
                              "announced: Stopped",
                              "slider: Threshold -10 in -40..0",
                              "slider: Rate 50 in 0..100",
                              "focused: entry File name labelled by: File name",
                              "dialog: Save As",
                              "alert: OLVA Audio Editor | Do you want to save the changes you made to ",
                              "alert's text said: 1 time(s)",
                              "buttons: Yes, No, Cancel",
                              "program ended: 0",
                              "PASS"}));
}

TEST(ScreenReaderProcessTest, AReadersKeyListenerHearsEveryKeyAndKeepsItsOwn) {
    if (!HaveAccessibilityBus()) GTEST_SKIP() << "at-spi2-core, dbus-daemon or the AT-SPI client is missing";
    TProgramUser user("reader-keys");
    const std::string song = user.WriteDocument("song.wav", Tone(1, 22050), 22050);
    const std::string before = audio_test_files::ReadBytes(song);
    std::string output;
    ASSERT_TRUE(RunClient(user, {"keys", ProgramExecutable(), song}, output));
    // One character typed is told as that character inserted at the caret, one rubbed out as it deleted.
    EXPECT_TRUE(Says(output, {"at start: window told: True | focus told: True", "heard keys: x, y, BackSpace",
                              "changes at the end: insert END 'x', insert END+1 'y', delete END+1 'y'",
                              "edited at the end: insert END 'z', delete END 'z'", "kept key heard: True",
                              "question still asked: True", "program ended: 0", "PASS"}));
    // The reader's key answered nothing: the song is as it was.
    EXPECT_EQ(audio_test_files::ReadBytes(song), before);
}

// A stalled registry (stopped, answering nothing) costs the typing one wait of the bridge's, on the first
// key: the keys after it reach the field at once and in their order, and the reader hears keys again once the
// registry answers.
TEST(ScreenReaderProcessTest, AStalledRegistryDelaysOnlyTheFirstKey) {
    if (!HaveAccessibilityBus()) GTEST_SKIP() << "at-spi2-core, dbus-daemon or the AT-SPI client is missing";
    TProgramUser user("stalled-registry");
    user.WriteDocument("song.wav", Tone(1, 22050), 22050);
    std::string output;
    ASSERT_TRUE(RunClient(user, {"stalled", ProgramExecutable(), user.Documents() + "song.wav"}, output));
    EXPECT_TRUE(Says(output, {"typed in the stall: 'abcd'", "the later keys waited less than the first: True",
                              "heard again once the registry answers: True", "PASS"}));
}

TEST(ScreenReaderProcessTest, AReaderStartedAfterTheProgramFindsIt) {
    if (!HaveAccessibilityBus()) GTEST_SKIP() << "at-spi2-core, dbus-daemon or the AT-SPI client is missing";
    TProgramUser user("late-screen-reader");
    user.WriteDocument("piece.wav", Tone(1, 22050), 22050);
    std::string output;
    ASSERT_TRUE(RunClient(user, {"late", ProgramExecutable(), user.Documents() + "piece.wav"}, output));
    // Ended by a signal, the program closes in order (128 + SIGTERM), its elements gone with it.
    EXPECT_TRUE(Says(
        output, {"found later: frame " + user.Documents() + "piece.wav - [ ", "program ended: 143", "PASS"}));
}

} // namespace screen_reader_process_test
