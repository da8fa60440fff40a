// The copy of the opened file's samples to the kept edits, tried by the real program as a process on an X
// server of the test's own, for a user whose home and temporary folder nothing has made yet, with the
// state folder on a disk of its own that has room for the list of an edit made of the file's own samples
// but not for a copy of them: the list on the disk names the file, the program comes to rest instead of
// trying the copy again and again, and once room is made there it copies the samples with no edit to set
// it going: the list names the file no more, and makes the edited document. And a file larger than the
// disk's room: the copy leaves nothing there, and the next edit is kept.
#include "audio/KeptEditsFiles.h"
#include "platform/rtl/FileUtils.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"
#include "tests/support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace kept_copy_room_process_test {

namespace fs = std::filesystem;

// The kept edits in the state folder `State` and their list, when one is there whole.
struct TKeptNow {
    std::string Folder;
    std::optional<TKeptEditsList> List;
};
TKeptNow KeptIn(const std::string& State) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(State, error))
        if (entry.path().filename().string().rfind(".edits-", 0) == 0) {
            const std::string folder = entry.path().string() + "/";
            if (const std::optional<std::string> text = ReadFileBytes(folder + KeptEditsListName))
                return {folder, ParseKeptEditsList(*text)};
        }
    return {};
}

TEST(KeptCopyRoomProcessTest, ACopyTheStateDiskHasNoRoomForIsDoneOnceRoomIsMadeThere) {
    TProgramUser user("kept-copy-room");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    // The file's samples take some seven megabytes as blocks, and the copy leaves the edits as much room
    // as the doubled document takes again and the list's: the disk has room for both once the filler goes.
    TSmallFileSystem disk(user.Root() + "state-disk", 40 << 20);
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    // All but a megabyte of the disk taken.
    const std::string filler = disk.Folder() + "/filler";
    {
        std::ofstream fill(filler, std::ios::binary);
        const std::string megabyte(1 << 20, 'x');
        for (int i = 0; i < 39; ++i)
            fill << megabyte;
    }
    const std::string document = user.WriteDocument("piece.wav", Tone(20));
    const std::vector<float> original = app_test::ReadSound(document).Samples;
    const std::int64_t frames = std::int64_t(original.size() / 2);
    const std::string state = disk.Folder() + "/OLVA/";
    TProgramProcess program(ProgramExecutable(), {document},
                            user.Environment(display.Name(), {{"XDG_STATE_HOME", disk.Folder()}}),
                            user.Log());
    std::string window, shown;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "piece.wav - \\[.*\\] - OLVA Audio Editor",
                            "the document to show", window))
        << user.LogText();
    ASSERT_TRUE(DoubleTheDocument(program.Id(), display.Name(), window, shown, true, [&] {
        return KeptIn(state).List.has_value();
    })) << user.LogText();
    ASSERT_TRUE(AwaitProgress(program.Id(), "the doubled document to be kept on the disk", [&] {
        const TKeptNow kept = KeptIn(state);
        return kept.List && kept.List->Frames() == 2 * frames;
    })) << user.LogText();

    // The copy meets the full disk, and the program comes to rest: counted from the first stretch of its
    // time in which it did no more than tick over.
    ASSERT_TRUE(AwaitRest(program.Id())) << user.LogText();
    TKeptNow kept = KeptIn(state);
    ASSERT_TRUE(kept.List.has_value()) << "the full disk took the list";
    EXPECT_TRUE(kept.List->Origin.has_value()) << "a disk without room took the copy";
    EXPECT_LT(DiskFree(disk.Folder()), 2 << 20);

    // Room made: the copy is done without another edit.
    fs::remove(filler);
    ASSERT_TRUE(AwaitProgress(program.Id(), "the file's samples to be copied once there is room", [&] {
        kept = KeptIn(state);
        return kept.List && kept.List->Frames() == 2 * frames && !kept.List->Origin;
    })) << user.LogText();
    const TSampleSequence samples = TKeptEdits::Look(kept.Folder).Load(*kept.List, {}, 1ll << 30);
    std::vector<float> read(std::size_t(samples.Frames() * samples.Channels()));
    samples.ReadInterleaved(0, samples.Frames(), read.data());
    std::vector<float> expected = original;
    expected.insert(expected.end(), original.begin(), original.end());
    EXPECT_TRUE(read == expected) << "the kept edits do not make the edited document";
    EXPECT_FALSE(program.AwaitEnd(0).has_value()) << "the program ended: " << user.LogText();
}

// The disk space the samples file of the kept edits in `Folder` takes.
std::int64_t SamplesDiskBytes(const std::string& Folder) {
    struct stat info {};
    if (::stat((Folder + KeptEditsSamplesName).c_str(), &info) != 0) return 0;
    return std::int64_t(info.st_blocks) * 512;
}

// Whether every stretch of a kept document is at `Gain`.
bool AllAt(const TKeptEditsList& List, float Gain) {
    for (const TKeptSlice& slice : List.Slices)
        if (slice.Gain != Gain) return false;
    return !List.Slices.empty();
}

// A file larger than the state disk's room, opened and edited: the copy of its samples gives up without
// taking the room the edits need, and leaves nothing of itself there; the next small edit is kept.
TEST(KeptCopyRoomProcessTest, ACopyLargerThanTheStateDiskLeavesNothingAndTheNextEditIsKept) {
    TProgramUser user("kept-copy-larger");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    TSmallFileSystem disk(user.Root() + "state-disk", 16 << 20);
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    // A minute of stereo: some 21 megabytes as blocks.
    const std::string document = user.WriteDocument("minute.wav", Tone(60));
    const std::string state = disk.Folder() + "/OLVA/";
    TProgramProcess program(ProgramExecutable(), {document},
                            user.Environment(display.Name(), {{"XDG_STATE_HOME", disk.Folder()}}),
                            user.Log());
    std::string window;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "minute.wav - \\[.*\\] - OLVA Audio Editor",
                            "the document to show", window))
        << user.LogText();
    // Half Volume over all of it: a list naming the file's samples at a level, nothing new to write.
    const auto halveAndAwaitKept = [&](float Gain, const std::string& Step) {
        if (testing::AssertionResult typed = PressKeys(display.Name(), window, "ctrl+a ctrl+h"); !typed)
            return typed;
        return AwaitProgress(program.Id(), Step, [&] {
            const TKeptNow kept = KeptIn(state);
            return kept.List && AllAt(*kept.List, Gain);
        });
    };
    ASSERT_TRUE(halveAndAwaitKept(0.5f, "half volume to be kept on the disk")) << user.LogText();

    // The copy gives up and the program comes to rest.
    ASSERT_TRUE(AwaitRest(program.Id())) << user.LogText();
    const TKeptNow kept = KeptIn(state);
    ASSERT_TRUE(kept.List.has_value());
    EXPECT_TRUE(kept.List->Origin.has_value()) << "the copy was made on a disk without room for it";
    EXPECT_LT(SamplesDiskBytes(kept.Folder), 1 << 20) << "the copy left what it wrote";
    EXPECT_GT(DiskFree(disk.Folder()), 12 << 20);

    ASSERT_TRUE(halveAndAwaitKept(0.25f, "the next half volume to be kept on the disk")) << user.LogText();
    EXPECT_FALSE(program.AwaitEnd(0).has_value()) << "the program ended: " << user.LogText();
}

} // namespace kept_copy_room_process_test
