// A recovered document in the real program holds its samples in memory once, as the same samples opened
// from a file do: the samples the start read back from the kept edits to make the kept document are not
// kept beside the document once it is open.
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProcessMemory.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

namespace recovered_memory_process_test {

namespace fs = std::filesystem;

std::string WindowPattern(const std::string& Document) {
    return "^" + Document + " - \\[.*\\] - OLVA Audio Editor";
}

TEST(RecoveredMemoryProcessTest, ARecoveredDocumentHoldsItsSamplesOnceAsAnOpenedFileDoes) {
    TProgramUser user("recovered-memory");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    // Long enough that the samples stand out of what the program holds besides them.
    constexpr int Seconds = 180;
    constexpr std::int64_t DocumentBytes = std::int64_t(Seconds) * 44100 * 2 * std::int64_t(sizeof(float));
    const std::string document = user.WriteDocument("long.wav", Tone(Seconds));
    {
        // An effect over all of it, kept on the disk, and the program killed: every sample comes back from
        // the kept edits at the next start.
        TProgramProcess program(ProgramExecutable(), {document}, user.Environment(display.Name()),
                                user.Log());
        std::string window;
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), WindowPattern("/.*long.wav"),
                                "the document to show", window))
            << user.LogText();
        ASSERT_TRUE(PressKeysAndAwaitKept(user, program.Id(), display.Name(), window, "ctrl+a ctrl+h",
                                          "half volume to be kept on the disk", SomeSamplesLevelled))
            << user.LogText();
        ASSERT_TRUE(PressKeysAndAwaitKept(user, program.Id(), display.Name(), window, "ctrl+3",
                                          "the effect to be kept on the disk", AllSamplesNew))
            << user.LogText();
        ASSERT_EQ(::kill(program.Id(), SIGKILL), 0);
        ASSERT_TRUE(program.AwaitEnd(60000).has_value());
    }

    // The next start's offer answered Open: the recovered document, at rest.
    const std::string same = user.Documents() + "same.wav";
    std::int64_t recovered = 0;
    {
        TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name()), user.Log());
        std::string offer, window, question;
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$", "the offer", offer))
            << user.LogText();
        ASSERT_TRUE(PressKeys(display.Name(), offer, "Return"));
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), WindowPattern("/.*long.wav"),
                                "the recovered document", window))
            << user.LogText();
        ASSERT_TRUE(AwaitRest(program.Id())) << user.LogText();
        recovered = HeldMemoryBytes(program.Id());
        // The same samples as a file of their own, for the program to open as any file.
        ASSERT_EQ(user.Kept().size(), 1u);
        fs::copy_file(user.State() + user.Kept()[0], same);
        // Closed without keeping it: the next start offers nothing.
        ASSERT_TRUE(PressKeys(display.Name(), window, "alt+F4"));
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$",
                                "the question about the recovered work", question));
        ASSERT_TRUE(PressKeys(display.Name(), question, "alt+n"));
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, "No to close the program"));
    }

    TProgramProcess program(ProgramExecutable(), {same}, user.Environment(display.Name()), user.Log());
    std::string window;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), WindowPattern("/.*same.wav"),
                            "the same samples opened from a file", window))
        << user.LogText();
    ASSERT_TRUE(AwaitRest(program.Id())) << user.LogText();
    const std::int64_t opened = HeldMemoryBytes(program.Id());
    // Twice the samples would be a whole document more; what the two programs hold besides them differs
    // far less.
    EXPECT_LT(recovered, opened + DocumentBytes / 4)
        << "recovered: " << (recovered >> 20) << " MB, opened from a file: " << (opened >> 20)
        << " MB, the samples: " << (DocumentBytes >> 20) << " MB";
}

} // namespace recovered_memory_process_test
