// The undo history's samples in memory are watched between edits: while the history holds some, a timer
// looks at the memory the program may use every second, and once others took the room, the oldest samples
// move to the disk without waiting for the next edit; with none in memory (or no document), nothing ticks.
#include "AudioTestFiles.h"

#include "audio/AudioEditor2.h"
#include "audio/BackgroundRelease.h"
#include "audio/SampleBuffer.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace history_memory_watch_test {

using namespace audio_test_files;

constexpr std::int64_t GiB = std::int64_t(1) << 30;

TEST(HistoryMemoryWatch, AnIdleHistoryGivesWayWhenOthersTakeTheMemory) {
    TFakeClock clock(0, 10000);
    TClockOverride clockOverride(clock);
    const auto run = [&](int ms) {
        clock.Advance(std::uint64_t(ms));
        olva::win::PumpMessages();
    };
    background_release::Wait();
    // A machine with memory to spare, until other programs take all but what the system keeps.
    std::atomic<bool> othersTookIt{false};
    const std::int64_t total = 64 * GiB;
    TAudioEditor2 editor;
    editor.SetMachineMemory([&] { return TMachineMemory{total, othersTookIt ? total / 16 : total / 2}; });
    const std::string folder = Scratch("history-memory-watch") + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    editor.SetTempDirectory(folder);
    editor.New(44100, 2);
    editor.PutSamples(std::vector<float>(2 * 44100 * 20, 0.25f));
    EXPECT_FALSE(editor.WatchesMemory()) << "a history that holds no samples is watched";
    editor.Position().SetSelection(-1);
    editor.Position().SetSelectionStart(0);
    editor.Position().SetSelectionEnd(editor.Document().Length());
    editor.Transform().Invert();
    editor.Transform().Reverse();
    editor.Document().WaitForMoves();
    ASSERT_TRUE(editor.Document().HistoryInMemory());
    EXPECT_EQ(editor.Document().Store()->TemporaryFileBytes(), 0);
    EXPECT_TRUE(editor.WatchesMemory());
    run(1000); // with room to spare, the watch moves nothing
    editor.Document().WaitForMoves();
    EXPECT_EQ(editor.Document().Store()->TemporaryFileBytes(), 0);

    othersTookIt = true;
    run(1000);
    editor.Document().WaitForMoves();
    EXPECT_FALSE(editor.Document().HistoryInMemory());
    EXPECT_GT(editor.Document().Store()->TemporaryFileBytes(), 0) << "the history stayed in memory";
    EXPECT_FALSE(editor.WatchesMemory()) << "the watch goes on with nothing left to watch";
    const std::vector<float> reversed = editor.Document().ReadInterleaved(0, 100);
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(editor.Document().ReadInterleaved(0, 100), std::vector<float>(200, 0.25f));
    editor.Redo();
    editor.Redo();
    EXPECT_EQ(editor.Document().ReadInterleaved(0, 100), reversed);
    editor.Close();
    EXPECT_FALSE(editor.WatchesMemory());
}

} // namespace history_memory_watch_test
