// Kept edits' lists as the real program's next start reads them, for a user whose state folder holds
// what a program of ours did not leave as it stands. A list whose file the document came from is replaced
// by a pipe, its note naming a file of the user's outside the kept folders as the recovered work: the
// offer comes, Open says what is missing instead of waiting on the pipe, Later keeps the kept edits, and
// the user's file is never touched. Kept samples cut short, unreadable or replaced: Open opens what was
// read, and asks about the kept edits, whose samples Later keeps as they are. Ten thousand lists: the offer
// comes soon, and a termination signal while they are read ends the start, every list kept.
#include "audio/FileFingerprint.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"
#include "source/mainform/KeptEditsRecovery.h"
#include "tests/audio/KeptEditsTestSteps.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kept_lists_process_test {

namespace fs = std::filesystem;

TEST(KeptListsProcessTest, AListNamingAPipeAndAFileOutsideNeitherHangsTheStartNorTouchesTheFile) {
    TProgramUser user("kept-lists-pipe");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    user.RecordsWithoutAsking();
    const std::string piece = user.WriteDocument("piece.wav", Tone(1));
    const std::string precious = user.WriteDocument("precious.wav", Tone(1));
    const std::string preciousBytes = [&] {
        std::ifstream file(precious, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }();
    // The list a killed program left of the document read from piece.wav, its note naming precious.wav as
    // the recovered work its edits were made on.
    TKeptEditsList list;
    list.SampleRate = 44100;
    list.Channels = 2;
    list.Origin = TFileFingerprint::Take(piece);
    ASSERT_TRUE(list.Origin.has_value());
    TKeptDocumentDetails details;
    details.DocumentPath = piece;
    list.Note = KeptEditsNoteText(details, precious);
    TKeptSlice slice;
    slice.FromOrigin = true;
    slice.Frames = 44100;
    list.Slices = {slice};
    const std::string folder = LeaveKeptEdits(user, list);
    ASSERT_FALSE(folder.empty());
    // Then a pipe in the file's place, with no writer: opened as a file, it would wait for ever.
    fs::remove(piece);
    ASSERT_EQ(::mkfifo(piece.c_str(), 0600), 0);

    TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name()), user.Log());
    std::string offer, missing;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$", "the offer", offer))
        << user.LogText();
    ASSERT_TRUE(PressKeys(display.Name(), offer, "Return")); // Open
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$",
                            "the box saying what is missing", missing, offer))
        << user.LogText();
    ASSERT_TRUE(PressKeys(display.Name(), missing, "Return")); // Later
    ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end"));
    EXPECT_TRUE(fs::exists(folder + KeptEditsListName)) << "the kept edits went";
    std::ifstream file(precious, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()),
              preciousBytes)
        << "a file outside the kept folders was touched";
    EXPECT_TRUE(fs::is_fifo(piece));
}

std::string BytesOf(const std::string& Path) {
    std::ifstream file(Path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A mono list of a document that had a file, `Name` in the user's documents, at 44.1 kHz.
TKeptEditsList ListOf(const TProgramUser& User, const std::string& Name) {
    TKeptEditsList list;
    list.SampleRate = 44100;
    list.Channels = 1;
    TKeptDocumentDetails details;
    details.DocumentPath = User.Documents() + Name;
    list.Note = KeptEditsNoteText(details, {});
    return list;
}

// The program for `User` on `Display`, as a user whose files' permissions bind it: run by root, it runs
// without the capabilities that pass over them.
std::unique_ptr<TProgramProcess> ProgramBoundByPermissions(const TProgramUser& User,
                                                           const std::string& Display) {
    if (::geteuid() != 0)
        return std::make_unique<TProgramProcess>(ProgramExecutable(), std::vector<std::string>{},
                                                 User.Environment(Display), User.Log());
    return std::make_unique<TProgramProcess>(
        "/usr/bin/setpriv", std::vector<std::string>{"--bounding-set", "-all", "--", ProgramExecutable()},
        User.Environment(Display), User.Log());
}

TEST(KeptListsProcessTest, KeptSamplesNotReadWholeAreKeptAndWhatWasReadOpens) {
    struct TRoad {
        const char* Name;
        std::function<void(const std::string& Samples)> Do;
        bool HalfRead; // the first of the two blocks still reads
    };
    const std::vector<TRoad> roads{
        {"cut-to-half", kept_edits_test_steps::CutToHalf, true},
        {"unreadable", [](const std::string& Samples) { fs::permissions(Samples, fs::perms::none); }, false},
        {"replaced", kept_edits_test_steps::ReplaceWithOtherBytes, false},
    };
    if (::geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to run as a user";
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        TProgramUser user(std::string("kept-samples-") + road.Name);
        TOwnDisplay display;
        if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
        user.RecordsWithoutAsking();
        const std::vector<float> tone = Tone(1.0);
        const std::string folder = LeaveKeptEdits(user, ListOf(user, "take.wav"), tone, 2);
        ASSERT_FALSE(folder.empty());
        const std::string samples = folder + KeptEditsSamplesName;
        road.Do(samples);
        // What the samples file holds now, read whatever its permissions.
        const fs::perms mode = fs::status(samples).permissions();
        fs::permissions(samples, fs::perms::owner_read, fs::perm_options::add);
        const std::string bytes = BytesOf(samples);
        fs::permissions(samples, mode);
        {
            const std::unique_ptr<TProgramProcess> program = ProgramBoundByPermissions(user, display.Name());
            std::string offer, question;
            ASSERT_TRUE(AwaitWindow(program->Id(), display.Name(), "^OLVA Audio Editor$", "the offer", offer))
                << user.LogText();
            ASSERT_TRUE(PressKeys(display.Name(), offer, "Return")); // Open
            ASSERT_TRUE(AwaitWindow(program->Id(), display.Name(), "^OLVA Audio Editor$",
                                    "the question about the samples not read", question, offer))
                << user.LogText();
            ASSERT_TRUE(PressKeys(display.Name(), question, "Return")); // Later
            if (road.HalfRead) {
                std::string document;
                EXPECT_TRUE(AwaitWindow(program->Id(), display.Name(),
                                        ".*take.wav - \\[.*\\] - OLVA Audio Editor", "what was read to open",
                                        document))
                    << user.LogText();
            }
            ASSERT_EQ(::kill(program->Id(), SIGTERM), 0);
            int status = 0;
            ASSERT_TRUE(program->AwaitEndWhileWorking(status, "the program to end"));
        }
        std::error_code gone;
        fs::permissions(samples, fs::perms::owner_read, fs::perm_options::add, gone);
        EXPECT_TRUE(fs::exists(folder + KeptEditsListName)) << "the kept edits went";
        EXPECT_TRUE(BytesOf(samples) == bytes) << "the kept samples went or changed";
    }
}

// How many of the kept edits' locks `Process` holds open.
int HeldKeptLocks(pid_t Process) {
    int held = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(Process) + "/fd", error)) {
        std::error_code unread;
        const std::string target = fs::read_symlink(entry.path(), unread).string();
        if (target.size() > 5 && target.compare(target.size() - 5, 5, "/lock") == 0) ++held;
    }
    return held;
}

TEST(KeptListsProcessTest, TenThousandListsAreOfferedSoonAndASignalEndsTheStart) {
    constexpr int Many = 10000;
    // The processor time the program may take for each of the two: far more than either needs (under a
    // sanitizer, which makes the program several times slower, still far less than the minutes a start
    // that compared every kept work with every other took).
    constexpr std::uint64_t BudgetNs =
        (AddressSanitizedBuild || ThreadSanitizedBuild) ? 60'000'000'000ull : 10'000'000'000ull;
    TProgramUser user("kept-lists-crowded");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    user.RecordsWithoutAsking();
    // Thousands of documents' edits left by killed programs, each of a document of its own (a few small
    // files each: written in about a second).
    const std::vector<float> moment = Tone(0.01);
    for (int i = 0; i < Many; ++i)
        ASSERT_FALSE(
            LeaveKeptEdits(user, ListOf(user, "take " + std::to_string(i) + ".wav"), moment).empty());
    const auto listsLeft = [&] {
        int left = 0;
        for (const std::string& folder : KeptEditsFolders(user))
            left += fs::exists(folder + "/" + KeptEditsListName) ? 1 : 0;
        return left;
    };
    {
        TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name()), user.Log());
        ASSERT_TRUE(AwaitProgress(program.Id(), "the kept edits to be held as they are read", [&] {
            return HeldKeptLocks(program.Id()) >= Many / 10;
        })) << user.LogText();
        ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
        const std::optional<TWorkDone> signalled = WorkDone(program.Id());
        ASSERT_TRUE(signalled.has_value());
        bool ended = false;
        std::uint64_t afterSignal = 0;
        EXPECT_TRUE(AwaitProgress(program.Id(), "the program to end at the signal", [&] {
            if (program.AwaitEnd(0)) return ended = true;
            if (const std::optional<TWorkDone> work = WorkDone(program.Id()))
                afterSignal = work->RunNs - signalled->RunNs;
            return afterSignal > BudgetNs;
        })) << user.LogText();
        ASSERT_TRUE(ended) << "the signal was not obeyed in " << double(afterSignal) / 1e9
                           << " s of processor time";
        std::printf("The start ended after %.2f s of processor time after the signal\n",
                    double(afterSignal) / 1e9);
    }
    EXPECT_EQ(listsLeft(), Many) << "kept edits went at the signal";
    {
        TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name()), user.Log());
        std::string offer;
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$", "the offer", offer))
            << user.LogText();
        const std::optional<TWorkDone> work = WorkDone(program.Id());
        ASSERT_TRUE(work.has_value());
        std::printf("The offer of %d kept edits came after %.1f s of processor time\n", Many,
                    double(work->RunNs) / 1e9);
        EXPECT_LT(work->RunNs, BudgetNs) << "the offer took long";
        ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end"));
    }
    EXPECT_EQ(listsLeft(), Many) << "kept edits went at the offer's end";
}

} // namespace kept_lists_process_test
