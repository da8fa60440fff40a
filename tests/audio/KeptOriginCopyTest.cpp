// The opened file's samples and the kept edits: until they are copied, the file a list names is known at
// the next start by the samples it holds, not by its time or its place (touched, copied back with its time
// kept, moved away and back: rebuilt; a sample changed: said, not taken); soon after an edit the writer
// copies them to the kept folder, each block once, the list names the file no more and the document is
// rebuilt without it; a copy the kept folder's disk has no room for is said and done once there is room;
// a list keeps the hashes of its stretches of the file, and an earlier version's list without them still
// reads.
#include "AudioTestFiles.h"
#include "KeptEditsTestSteps.h"

#include "audio/AudioClipboard.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "audio/BackgroundRelease.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SmallFileSystem.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unordered_set>

namespace kept_origin_copy_test {

using namespace audio_test_files;
using namespace kept_edits_test_steps;
namespace fs = std::filesystem;

constexpr int Rate = 44100;
// Three blocks and a part of one.
constexpr std::int64_t Frames = 3 * 262144 + 100000;

std::string Folder(const std::string& Name) {
    const std::string folder = Scratch("kept-origin-copy/" + Name) + "/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A 16-bit stereo file of samples it holds exactly, no two frames alike within a block, in `Folder`.
std::string WriteSource(const std::string& Folder) {
    std::vector<float> samples(std::size_t(Frames) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(int(i % 60001) - 30000) / 32768.0f;
    TAudioEditor2 editor;
    editor.New(Rate, 2);
    editor.PutSamples(samples);
    editor.FileFormat().SetWAV(Rate, 2, 16);
    const std::string path = Folder + "source.wav";
    editor.Save(path, 0, 1);
    return path;
}

// The file opened, an effect over a part of it and a level over another: the list names the rest of the
// file, some of it at a level.
void Edit(TAudioEditor2& Editor, const std::string& Folder, const std::string& Source) {
    Editor.KeepEditsIn(Folder);
    Editor.Open(Source);
    SelectRange(Editor, 0, 300000);
    Editor.Transform().Invert();
    SelectRange(Editor, 400000, 700000);
    Editor.Transform().Amplify(50);
}

// The document the kept edits no program holds in `Folder` make, as the next start reads them.
std::vector<float> ReadBack(const std::string& Folder) {
    std::vector<TKeptEdits> kept = TKeptEdits::Abandoned(Folder);
    if (kept.size() != 1) throw EAudioError(std::to_string(kept.size()) + " kept edits in " + Folder);
    const std::optional<TKeptEditsList> list = kept.front().List();
    if (!list) throw EAudioError("no list");
    const TSampleSequence samples = kept.front().Load(*list, Folder, 1ll << 30);
    std::vector<float> read(std::size_t(samples.Frames() * samples.Channels()));
    samples.ReadInterleaved(0, samples.Frames(), read.data());
    return read;
}

// Left for the next start, as a program ending leaves them.
void Leave(TAudioEditor2& Editor) {
    EXPECT_TRUE(Editor.LeaveEditsForNextStart()) << Editor.KeptEditsProblem();
    Editor.Close();
    background_release::Wait();
}

TEST(KeptOriginCopy, BeforeTheCopyTheFileIsKnownByItsSamplesNotByItsTimeOrPlace) {
    struct TRoad {
        const char* Name;
        std::function<void(const std::string& Source)> Do;
        bool Rebuilt;
    };
    const std::vector<TRoad> roads{
        {"touched",
         [](const std::string& Source) {
             fs::last_write_time(Source, fs::last_write_time(Source) + std::chrono::hours(1));
         },
         true},
        {"copied away and back with its time",
         [](const std::string& Source) {
             const auto time = fs::last_write_time(Source);
             fs::copy_file(Source, Source + ".away");
             fs::remove(Source);
             fs::copy_file(Source + ".away", Source);
             fs::last_write_time(Source, time);
             fs::remove(Source + ".away");
         },
         true},
        {"its folder moved away and back",
         [](const std::string& Source) {
             const fs::path folder = fs::path(Source).parent_path();
             fs::rename(folder, folder.string() + "-away");
             fs::rename(folder.string() + "-away", folder);
         },
         true},
        {"a sample changed",
         [](const std::string& Source) {
             std::fstream file(Source, std::ios::in | std::ios::out | std::ios::binary);
             const std::int64_t at = FileBytes(Source) - 1001;
             file.seekg(at);
             const char byte = char(file.get() ^ 0x55);
             file.seekp(at);
             file.put(byte);
         },
         false},
    };
    TEnvironmentGuard environment;
    environment.Set("OLVA_TEST_KEPT_COPY_HOLD", "1");
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        audio_clipboard::Clear();
        const std::string folder = Folder(road.Name);
        const std::string files = Folder(std::string(road.Name) + "/files");
        const std::string source = WriteSource(files);
        TAudioEditor2 editor;
        Edit(editor, folder, source);
        const std::vector<float> expected = All(editor.Document());
        Leave(editor);
        road.Do(source);
        try {
            EXPECT_TRUE(ReadBack(folder) == expected);
            EXPECT_TRUE(road.Rebuilt) << "taken from a file whose samples changed";
        } catch (const EAudioError& e) {
            EXPECT_FALSE(road.Rebuilt) << e.Message();
            EXPECT_NE(e.Message().find("has changed since"), std::string::npos) << e.Message();
        }
    }
}

TEST(KeptOriginCopy, SoonAfterAnEditTheFilesSamplesAreCopiedOnceAndTheFileIsNeededNoMore) {
    audio_clipboard::Clear();
    const std::string folder = Folder("copied");
    const std::string source = WriteSource(Folder("copied/files"));
    TAudioEditor2 editor;
    Edit(editor, folder, source);
    ASSERT_TRUE(editor.SettleKeptEdits());
    // The list on the disk, as a kill would leave it, followed until it names the file no more.
    const TKeptEdits kept = TKeptEdits::Look(editor.KeptEditsFolder());
    std::optional<TKeptEditsList> list = kept.List();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (list && list->Origin && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        list = kept.List();
    }
    ASSERT_TRUE(list.has_value());
    ASSERT_FALSE(list->Origin.has_value()) << "the list still names the file";
    // Each block of the document once: the file's and the effect's.
    const TSampleSequence copied = editor.Document().Samples();
    const std::int64_t documentBytes = NewSampleBytes(TSampleSequence(2), copied);
    EXPECT_LE(FileBytes(editor.KeptEditsFolder() + KeptEditsSamplesName), documentBytes + (64 << 10));

    // The next edit writes only what it makes new: the copy is not made again.
    const std::int64_t written = DiskWritten();
    SelectRange(editor, 10000, 60000);
    editor.Transform().Reverse();
    ASSERT_TRUE(editor.SettleKeptEdits());
    const std::int64_t made = NewSampleBytes(copied, editor.Document().Samples());
    EXPECT_GT(made, 0);
    EXPECT_LE(DiskWritten() - written, made + (256 << 10));

    const std::vector<float> expected = All(editor.Document());
    Leave(editor);
    fs::remove(source);
    EXPECT_TRUE(ReadBack(folder) == expected);
}

// A file in `Folder`, on a disk of `DiskMegabytes`, that leaves `FreeMegabytes` of it free; its path.
std::string FillAllBut(const std::string& Folder, int DiskMegabytes, int FreeMegabytes) {
    const std::string filler = Folder + "filler";
    std::ofstream fill(filler, std::ios::binary);
    const std::vector<char> megabyte(1 << 20, 'x');
    for (int i = 0; i < DiskMegabytes - FreeMegabytes; ++i)
        fill.write(megabyte.data(), std::streamsize(megabyte.size()));
    return filler;
}

// The disk space the kept edits' samples file in `KeptFolder` takes.
std::int64_t SamplesFileDiskBytes(const std::string& KeptFolder) {
    struct stat info {};
    if (::stat((KeptFolder + KeptEditsSamplesName).c_str(), &info) != 0) return 0;
    return std::int64_t(info.st_blocks) * 512;
}

// Whether `Done` holds within two minutes, looked at as the writer works.
bool Await(const std::function<bool()>& Done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!Done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The kept folder on a disk with room for the list of an edit made of the file's own samples, but not for
// a copy of them: the copy that fails is said, with the file the edits still need, and the list on the
// disk still names the file and makes the document; once room is made there, the copy is done with no
// edit to set it going, and said to be.
TEST(KeptOriginCopy, ACopyTheDiskHasNoRoomForIsSaidAndDoneOnceRoomIsMade) {
    const std::string folder = Folder("no-room");
    fs::create_directories(folder + "files");
    const std::string source = WriteSource(folder + "files/");
    // Room for the copy (some seven megabytes) and the edits' own room after it (as much again and the
    // list's) once the filler goes.
    TSmallFileSystem disk(folder + "state", 32 << 20);
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    const std::string state = disk.Folder() + "/";
    // All but a megabyte of it taken.
    const std::string filler = FillAllBut(state, 32, 1);
    std::atomic<int> reports{0};
    TAudioEditor2 editor;
    editor.OnKeptEditsProblem = [&reports](const std::string&) { ++reports; };
    editor.KeepEditsIn(state);
    editor.Open(source);
    SelectRange(editor, 0, Frames);
    editor.Transform().Amplify(50); // a level over the file's own samples: nothing new to write
    ASSERT_TRUE(editor.SettleKeptEdits()) << editor.KeptEditsProblem();
    ASSERT_TRUE(Await([&] { return !editor.KeptEditsCopyProblem().empty(); }))
        << "the copy that failed was not said";
    EXPECT_NE(editor.KeptEditsCopyProblem().find(strerror(ENOSPC)), std::string::npos)
        << editor.KeptEditsCopyProblem();
    EXPECT_EQ(editor.KeptEditsOriginFile(), source);
    EXPECT_EQ(editor.KeptEditsProblem(), "") << "the edits themselves were kept";
    const TKeptEdits kept = TKeptEdits::Look(editor.KeptEditsFolder());
    const auto readBack = [&kept] {
        const std::optional<TKeptEditsList> list = kept.List();
        if (!list) return std::vector<float>{};
        const TSampleSequence samples = kept.Load(*list, {}, 1ll << 30);
        std::vector<float> read(std::size_t(samples.Frames() * samples.Channels()));
        samples.ReadInterleaved(0, samples.Frames(), read.data());
        return read;
    };
    const std::vector<float> expected = All(editor.Document());
    std::optional<TKeptEditsList> list = kept.List();
    ASSERT_TRUE(list.has_value()) << "the failed copy took the list";
    EXPECT_TRUE(list->Origin.has_value());
    EXPECT_TRUE(readBack() == expected) << "the kept edits do not make the document while the copy waits";

    const int said = reports;
    fs::remove(filler);
    EXPECT_TRUE(Await([&] {
        list = kept.List();
        return list && !list->Origin && editor.KeptEditsCopyProblem().empty();
    })) << "the copy was not done once there was room: "
        << editor.KeptEditsCopyProblem();
    EXPECT_GT(reports, said) << "the copy done was not said";
    EXPECT_TRUE(readBack() == expected);
    editor.Close();
    background_release::Wait();
}

// A copy that would leave the edits less room than the document takes again is not begun, and one the
// disk refuses part-way (a file-size limit stands for a disk another program fills meanwhile) gives back
// what it wrote: either is said, the list still names the file and makes the document, nothing of the copy
// stays on the disk, and an edit that writes new samples after it is kept.
TEST(KeptOriginCopy, ACopyNeverTakesTheEditsRoomAndOneThatStopsShortGivesBackWhatItWrote) {
    struct TRoad {
        const char* Name;
        int FreeMegabytes; // of 48
        rlim_t WriteLimit; // the largest file the process may write while the copy is tried
    };
    const std::vector<TRoad> roads{
        {"room for the copy but not for the edits after it", 12, RLIM_INFINITY},
        {"the disk refuses the copy part-way", 40, 3 << 20},
    };
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        const std::string folder = Folder(road.Name);
        fs::create_directories(folder + "files");
        const std::string source = WriteSource(folder + "files/");
        TSmallFileSystem disk(folder + "state", 48 << 20);
        if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
        const std::string state = disk.Folder() + "/";
        FillAllBut(state, 48, road.FreeMegabytes);
        TAudioEditor2 editor;
        editor.KeepEditsIn(state);
        editor.Open(source);
        {
            std::optional<TFileSizeLimit> limit;
            if (road.WriteLimit != RLIM_INFINITY) limit.emplace(road.WriteLimit);
            SelectRange(editor, 0, Frames);
            editor.Transform().Amplify(50); // nothing new to write: the list names the file
            ASSERT_TRUE(editor.SettleKeptEdits()) << editor.KeptEditsProblem();
            ASSERT_TRUE(Await([&] { return !editor.KeptEditsCopyProblem().empty(); }))
                << "the copy was made, or its failure not said";
        }
        EXPECT_NE(
            editor.KeptEditsCopyProblem().find(strerror(road.WriteLimit == RLIM_INFINITY ? ENOSPC : EFBIG)),
            std::string::npos)
            << editor.KeptEditsCopyProblem();
        const std::string kept = editor.KeptEditsFolder();
        EXPECT_LT(SamplesFileDiskBytes(kept), 64 << 10) << "the copy left what it wrote";
        const std::optional<TKeptEditsList> list = TKeptEdits::Look(kept).List();
        ASSERT_TRUE(list.has_value());
        EXPECT_TRUE(list->Origin.has_value());

        SelectRange(editor, 1000, 20000);
        editor.Transform().Invert();
        EXPECT_TRUE(editor.SettleKeptEdits())
            << "the edit after the copy was not kept: " << editor.KeptEditsProblem();
        const std::vector<float> expected = All(editor.Document());
        Leave(editor);
        EXPECT_TRUE(ReadBack(state) == expected);
    }
}

TEST(KeptOriginCopy, AListKeepsTheHashesOfItsStretchesOfTheFileAndAnEarlierOneStillReads) {
    TKeptEditsList list;
    list.SampleRate = Rate;
    list.Channels = 2;
    list.Origin = TFileFingerprint{"/a/file.wav", 1000, 2000, 3000};
    TKeptSlice hashed;
    hashed.FromOrigin = true;
    hashed.From = 10;
    hashed.Frames = 20;
    hashed.Gain = 0.5f;
    hashed.SamplesHash = 0x0123456789abcdefull;
    TKeptSlice earlier = hashed;
    earlier.SamplesHash.reset();
    list.Slices = {hashed, earlier};
    const std::optional<TKeptEditsList> read = ParseKeptEditsList(KeptEditsListText(list));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->Slices.size(), 2u);
    EXPECT_EQ(read->Slices[0].SamplesHash, hashed.SamplesHash);
    EXPECT_EQ(read->Slices[0].Gain, 0.5f);
    EXPECT_FALSE(read->Slices[1].SamplesHash.has_value());
    EXPECT_EQ(read->Slices[1].Frames, 20);
}

} // namespace kept_origin_copy_test
