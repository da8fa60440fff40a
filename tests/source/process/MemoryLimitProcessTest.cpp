// The real program under a memory limit, as a container or `systemd-run -p MemoryMax=` runs it: a
// 10-minute document given eight effects over all of it (each after a change of its level) in a 1.5 GB group
// keeps its history within the group's room, so the program stays alive and every edit can be undone.
// Skipped, saying why, where no group with a limit can be made for it.
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/MemoryGroup.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>

namespace memory_limit_process_test {

TEST(MemoryLimitProcessTest, EightEffectsOverATenMinuteDocumentInA1500MegabyteGroupCanAllBeUndone) {
    TMemoryGroup group(std::int64_t(1536) << 20);
    if (!group.Ready()) GTEST_SKIP() << "no memory group can be made here: " << group.Why();
    TProgramUser user("memory-limit");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string document = user.WriteDocument("long.wav", Tone(600));
    TProgramProcess program(group.Launcher(), group.Arguments(ProgramExecutable(), {document}),
                            user.Environment(display.Name()), user.Log());
    std::string window;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "long.wav - \\[.*\\] - OLVA Audio Editor",
                            "the document to show", window))
        << user.LogText();
    // Each key waits for the change before it to be kept. The fault looked for is the memory's: a program
    // the kernel ended for passing the group's limit, or one stuck short of memory, is told so with the
    // group's account, whatever step it came in.
    const auto pressAndAwaitKept = [&](const std::string& Keys, const std::string& Step,
                                       const std::function<bool(const TKeptEditsList&)>& Kept) {
        const testing::AssertionResult kept =
            PressKeysAndAwaitKept(user, program.Id(), display.Name(), window, Keys, Step, Kept);
        ASSERT_FALSE(group.OutOfMemoryKills())
            << "the kernel ended the program for passing the group's memory limit, waiting for " << Step
            << ": " << group.Account() << "\n"
            << user.LogText();
        ASSERT_TRUE(kept) << "\n"
                          << group.Account() << "\n"
                          << WhatTheDisplayShows(display.Name()) << "\n"
                          << user.LogText();
    };
    // Half Volume (Ctrl+H: the level of the stretches, no new samples) and then the favourites "Many
    // Echoes" (Ctrl+3) and "Very Large Cavern Effect" (Ctrl+4) in turn over the whole document, which
    // make all of its samples new: done once their list, of new samples alone, reaches the disk.
    for (int edit = 0; edit < 8; ++edit) {
        SCOPED_TRACE("edit " + std::to_string(edit + 1));
        pressAndAwaitKept("ctrl+a ctrl+h", "half volume to be kept on the disk", SomeSamplesLevelled);
        pressAndAwaitKept(edit % 2 == 0 ? "ctrl+3" : "ctrl+4", "the effect to be kept on the disk",
                          AllSamplesNew);
        if (HasFatalFailure()) return;
    }
    // Undone to the document as it was opened: nothing is left to keep.
    for (int step = 0; step < 16; ++step) {
        SCOPED_TRACE("undo " + std::to_string(step + 1));
        pressAndAwaitKept("ctrl+z", "the undo to be kept on the disk",
                          [](const TKeptEditsList&) { return true; });
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(KeptEditsListText(user).empty()) << "edits are left after undoing them all";
    EXPECT_FALSE(program.AwaitEnd(0).has_value()) << "the program ended: " << user.LogText();
    EXPECT_FALSE(group.OutOfMemoryKills()) << group.Account();
}

} // namespace memory_limit_process_test
