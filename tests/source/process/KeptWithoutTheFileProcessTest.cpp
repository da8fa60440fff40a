// Kept edits that name stretches of the opened file, tried as a user meets a kill the program cannot catch
// and then does something to that file: the real program as a process on an X server of the test's own,
// for a user whose home nothing has made yet. A document doubled by a paste (nothing but the file's own
// samples) is killed once its edit is on the disk and the file's samples are copied to the kept folder
// (the list on the disk names the file no more); then the file is touched, its folder moved, the file
// deleted, or the disk it lies on (a memory file system of its own) unmounted: the next start offers the
// work and opens it, sample for sample. Killed before the copy (a test hook holds it back), a touch alone
// leaves the file known by its samples, and the work comes back too.
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"
#include "tests/support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace kept_without_the_file_process_test {

namespace fs = std::filesystem;

// Whether the list names the file, each stretch of it with the hash of its samples.
bool NamesTheFileByItsSamples(const TKeptEditsList& List) {
    bool named = false;
    for (const TKeptSlice& slice : List.Slices)
        if (slice.FromOrigin) {
            if (!slice.SamplesHash) return false;
            named = true;
        }
    return named && List.Origin.has_value();
}

TEST(KeptWithoutTheFileProcessTest, EditsKilledComeBackWhateverBecameOfTheFileTheyCameFrom) {
    struct TRoad {
        const char* Name;
        bool BeforeTheCopy; // killed with the copy held back
        bool OnADiskOfItsOwn;
        std::function<void(const std::string& Document)> Do; // after the kill
    };
    const auto touch = [](const std::string& Document) {
        fs::last_write_time(Document, fs::file_time_type::clock::now() + std::chrono::minutes(5));
    };
    const std::vector<TRoad> roads{
        {"touched-before-the-copy", true, false, touch},
        {"touched", false, false, touch},
        {"folder-moved", false, false,
         [](const std::string& Document) {
             const fs::path folder = fs::path(Document).parent_path();
             fs::rename(folder, folder.string() + "-moved");
         }},
        {"deleted", false, false, [](const std::string& Document) { fs::remove(Document); }},
        {"disk-unmounted", false, true, [](const std::string&) {}},
    };
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        TProgramUser user(std::string("kept-without-the-file-") + road.Name);
        TOwnDisplay display;
        if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
        std::string document = user.WriteDocument("piece.wav", Tone(20));
        std::optional<TSmallFileSystem> disk;
        if (road.OnADiskOfItsOwn) {
            disk.emplace(user.Root() + "usb-disk", 32 << 20);
            if (!disk->Mounted()) GTEST_SKIP() << "no file system can be mounted here";
            fs::copy_file(document, disk->Folder() + "/piece.wav");
            fs::remove(document);
            document = disk->Folder() + "/piece.wav";
        }
        const std::vector<float> original = app_test::ReadSound(document).Samples;
        const std::int64_t frames = std::int64_t(original.size() / 2);
        std::map<std::string, std::optional<std::string>> more;
        if (road.BeforeTheCopy) more["OLVA_TEST_KEPT_COPY_HOLD"] = "1";
        {
            TProgramProcess program(ProgramExecutable(), {document}, user.Environment(display.Name(), more),
                                    user.Log());
            std::string window, shown;
            ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "piece.wav - \\[.*\\] - OLVA Audio Editor",
                                    "the document to show", window))
                << user.LogText();
            ASSERT_TRUE(DoubleTheDocument(user, program.Id(), display.Name(), window, shown));
            ASSERT_TRUE(AwaitProgress(
                program.Id(),
                road.BeforeTheCopy ? "the edit to reach the disk" : "the file's samples to be copied",
                [&] {
                    const std::optional<TKeptEditsList> list = KeptEditsOf(user);
                    if (!list || list->Frames() != 2 * frames) return false;
                    return road.BeforeTheCopy ? NamesTheFileByItsSamples(*list) : !list->Origin.has_value();
                }))
                << user.LogText();
            ASSERT_EQ(::kill(program.Id(), SIGKILL), 0);
            int status = 0;
            ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the killed program to end"));
        }
        road.Do(document);
        disk.reset(); // unmounted, its folder gone
        ExpectTheNextStartOpensIt(user, display.Name(), ".*piece.wav");
        const std::vector<std::string> kept = user.Kept();
        ASSERT_EQ(kept.size(), 1u) << user.LogText();
        std::vector<float> expected = original;
        expected.insert(expected.end(), original.begin(), original.end());
        EXPECT_TRUE(app_test::ReadSound(user.State() + kept.front()).Samples == expected)
            << "the document the next start offers differs from the edited one";
    }
}

} // namespace kept_without_the_file_process_test
