// The real program idle under memory pressure, as on a machine where another program starts taking memory
// while the editor waits for its user: the program and a memory hog (data/memory_hog.py, bounded by the
// room it leaves) share a memory group of the test's own; the program's undo history, held in its
// in-memory files while there is room, moves to the disk once the hog has taken the room (what it kept for
// reuse going back with it), without another edit, and every edit can still be undone. Skipped, saying why,
// where no group that two processes share can be made.
#include "platform/rtl/FileUtils.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/MemoryGroup.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProcessMemory.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace idle_history_process_test {

TEST(IdleHistoryProcessTest, AnIdleProgramGivesItsHistoryToTheDiskWhenAnotherProcessTakesTheRoom) {
    constexpr std::int64_t MiB = std::int64_t(1) << 20;
    // Room for the history of ten edits of a minute's document (an eighth of the group, less the next
    // version, is what the history may take while there is room).
    TMemoryGroup group(2560 * MiB);
    if (!group.Ready()) GTEST_SKIP() << "no memory group can be made here: " << group.Why();
    if (!group.Shared() || !group.Room()) GTEST_SKIP() << "no memory group here holds two processes";
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no python3 for the memory hog";
    TProgramUser user("idle-history");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const int seconds = 60;
    const std::int64_t versionBytes = std::int64_t(seconds) * 44100 * 2 * std::int64_t(sizeof(float));
    const std::string document = user.WriteDocument("minute.wav", Tone(seconds));
    TProgramProcess program(group.Launcher(), group.Arguments(ProgramExecutable(), {document}),
                            user.Environment(display.Name()), user.Log());
    std::string window;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "minute.wav - \\[.*\\] - OLVA Audio Editor",
                            "the document to show", window))
        << user.LogText();
    // Ten effects over the whole document, each making all of its samples new (each after Half Volume, a
    // level that makes no samples, so that none clips and asks): the nine versions before the last are the
    // history in memory, the opened file's samples staying in that file.
    constexpr int Edits = 10;
    const auto pressAndAwaitKept = [&](const std::string& Keys, const std::string& Step,
                                       const std::function<bool(const TKeptEditsList&)>& Kept) {
        ASSERT_TRUE(PressKeysAndAwaitKept(user, program.Id(), display.Name(), window, Keys, Step, Kept))
            << group.Account() << "\n"
            << WhatTheDisplayShows(display.Name()) << "\n"
            << user.LogText();
    };
    for (int edit = 0; edit < Edits; ++edit) {
        SCOPED_TRACE("edit " + std::to_string(edit + 1));
        pressAndAwaitKept("ctrl+a ctrl+h", "half volume to be kept on the disk", SomeSamplesLevelled);
        pressAndAwaitKept(edit % 2 == 0 ? "ctrl+3" : "ctrl+4", "the effect to be kept on the disk",
                          AllSamplesNew);
        if (HasFatalFailure()) return;
    }
    const std::int64_t historyBytes = (Edits - 1) * versionBytes;
    const std::int64_t held = InMemorySampleBytes(program.Id());
    ASSERT_GE(held, historyBytes + versionBytes)
        << "the history left memory before anyone took the room: " << group.Account();

    {
        // Another process of the group takes all but a thirty-second of the group's room and, while it
        // lives, what the program gives back: bounded by the room, it never pushes the program past the
        // limit.
        const std::string hogLog = user.Root() + "hog.log";
        TProgramProcess hog(
            group.Launcher(),
            group.Arguments("/usr/bin/python3", {std::string(OLVA_TEST_DATA_DIR) + "/memory_hog.py",
                                                 std::to_string(group.Limit() / 32)}),
            user.Environment(""), hogLog);
        ASSERT_TRUE(AwaitProgress(
            hog.Id(), "the memory hog to take the group's room",
            [&] { return ReadFileBytes(hogLog).value_or("").find("held") != std::string::npos; }))
            << ReadFileBytes(hogLog).value_or("") << group.Account();

        // The idle program sees the room gone and gives its history to the disk, oldest first, and what it
        // kept for reuse back to the system: its in-memory files keep the document's own samples alone, not
        // tens or hundreds of megabytes of samples let go of while the room stays gone.
        std::int64_t now = held;
        EXPECT_TRUE(AwaitProgress(
            program.Id(), "the idle program's history to leave memory",
            [&] { return (now = InMemorySampleBytes(program.Id())) <= versionBytes + 8 * MiB; },
            [&] { return std::to_string(InMemorySampleBytes(program.Id())); }))
            << "in memory: " << (held >> 20) << " MB before, " << (now >> 20) << " MB now\n"
            << group.Account() << "\n"
            << user.LogText();
        EXPECT_FALSE(group.OutOfMemoryKills()) << group.Account();
    }

    // The history read back from the disk: every edit undone, to the document as it was opened.
    for (int step = 0; step < 2 * Edits; ++step) {
        SCOPED_TRACE("undo " + std::to_string(step + 1));
        pressAndAwaitKept("ctrl+z", "the undo to be kept on the disk",
                          [](const TKeptEditsList&) { return true; });
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(KeptEditsListText(user).empty()) << "edits are left after undoing them all";
    EXPECT_FALSE(program.AwaitEnd(0).has_value()) << "the program ended: " << user.LogText();
    EXPECT_FALSE(group.OutOfMemoryKills()) << group.Account();
}

} // namespace idle_history_process_test
