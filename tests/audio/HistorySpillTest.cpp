// The undo history's room in memory and on the disk: within a memory budget its samples stay in
// memory, past it the oldest go to the disk; the temporary file reuses what blocks give back and
// returns the rest to the file system, the history keeps within its limit by dropping its oldest steps
// (and says so), and undo and redo do not make the file grow.
#include "AudioTestFiles.h"
#include "BlockFileCache.h"

#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"
#include "audio/BackgroundRelease.h"
#include "audio/BlockFile.h"
#include "audio/HistoryMemory.h"
#include "audio/SampleBlock.h"
#include "audio/SampleBuffer.h"
#include "tests/support/FileSizeLimit.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace history_spill_test {

using namespace audio_test_files;

constexpr std::int64_t Page = 4096;
// The documents of the history's tests: three whole blocks of stereo (large buffers), the bytes of a block
// and of a version of the document.
constexpr std::int64_t frames = 3 * TSampleBlock::PreferredFrames;
constexpr std::int64_t block = TSampleBlock::PreferredFrames * 2 * std::int64_t(sizeof(float));
constexpr std::int64_t version = 3 * block;

std::string Folder(const std::string& name) {
    const std::string folder = Scratch("history-spill/" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<char> Pattern(std::int64_t bytes, char seed) {
    std::vector<char> data(static_cast<std::size_t>(bytes));
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = char(seed + i % 251);
    return data;
}

TEST(HistorySpill, FreedExtentsAreJoinedReusedInPartAndGivenBack) {
    TBlockFile file(Folder("extents"));
    auto put = [&](std::int64_t pages, char seed) {
        const auto data = Pattern(pages * Page, seed);
        return file.Put(data.data(), std::int64_t(data.size()));
    };
    const std::int64_t a = put(3, 'a'), b = put(5, 'b'), c = put(256, 'c'), d = put(2, 'd');
    EXPECT_EQ(file.Length(), 266 * Page);
    // Part of a freed extent serves a smaller block; the rest serves the next.
    file.Release(b, 5 * Page);
    EXPECT_EQ(put(4, 'e'), b);
    const std::int64_t f = file.Put("tiny", 4); // any size takes whole pages
    EXPECT_EQ(f, b + 4 * Page);
    EXPECT_EQ(file.BytesInUse(), 266 * Page);
    // Neighbours that are free join: the three extents before c make room for an eight-page block.
    file.Release(a, 3 * Page);
    file.Release(b, 4 * Page);
    file.Release(f, 4);
    EXPECT_EQ(put(8, 'g'), a);
    EXPECT_EQ(file.Length(), 266 * Page);
    // Space given back inside the file leaves the disk; at the end it leaves the file.
    const std::int64_t before = file.DiskBytes();
    file.Release(c, 256 * Page);
    EXPECT_LE(file.DiskBytes(), before - 200 * Page);
    file.Release(d, 2 * Page);
    EXPECT_EQ(file.Length(), 8 * Page);
    EXPECT_EQ(file.BytesInUse(), 8 * Page);
    // What is left reads back as written.
    std::vector<char> back(8 * Page);
    file.Read(a, back.data(), std::int64_t(back.size()));
    EXPECT_EQ(back, Pattern(8 * Page, 'g'));
}

using block_file_cache::CachedPages;

TEST(HistorySpill, BlockMemoryGoesStraightToTheDiskAndReadsBackBesideCachedWrites) {
    const std::string folder = std::filesystem::canonical(Folder("straight")).string();
    TBlockFile file(folder);
    // Stereo blocks as an effect leaves them: a whole block, and a last one whose samples end inside a
    // page (its memory runs to the page's end); a small block's memory is the C library's.
    struct TCase {
        std::int64_t Frames;
        bool Straight;
    };
    const std::vector<TCase> cases = {{262144, true}, {150001, true}, {1000, false}, {262144, true}};
    std::vector<std::int64_t> offsets;
    std::vector<std::vector<float>> written;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        TSampleBuffer samples(std::size_t(2 * cases[i].Frames));
        EXPECT_EQ(samples.WholePages() > 0, cases[i].Straight) << i;
        for (std::size_t s = 0; s < samples.Size(); ++s)
            samples.Data()[s] = float(i + 1) + float(s % 997) / 1000.0f;
        const std::int64_t bytes = std::int64_t(samples.Size() * sizeof(float));
        offsets.push_back(file.Put(samples.Data(), bytes, std::int64_t(samples.WholePages())));
        written.emplace_back(samples.Data(), samples.Data() + samples.Size());
    }
    // The first block's extent is freed and taken again by a block written through the cache: what the
    // disk had there must not come back.
    file.Release(offsets[0], std::int64_t(written[0].size() * sizeof(float)));
    const std::vector<float> small(2 * 1000, -0.5f);
    offsets[0] = file.Put(small.data(), std::int64_t(small.size() * sizeof(float)));
    written[0] = small;
    for (std::size_t i = 0; i < written.size(); ++i) {
        std::vector<float> back(written[i].size());
        file.Read(offsets[i], back.data(), std::int64_t(back.size() * sizeof(float)));
        EXPECT_EQ(back, written[i]) << i;
    }
    // The last whole block went past the file cache (where the file system takes such writes at all: a
    // memory file system holds everything in that cache).
    const std::int64_t blockBytes = 2 * 262144 * std::int64_t(sizeof(float));
    const long cached = CachedPages(folder, offsets[3], blockBytes);
    ASSERT_GE(cached, 0);
    if (!block_file_cache::InMemoryFileSystem(folder)) {
        EXPECT_LT(cached, blockBytes / Page / 8);
    }
}

// A one-second stereo version of the sound at the given level.
std::vector<float> Version(float level) {
    return Sine(44100, 2, 1.0, 440, level);
}

float Peak(const TAudioDocument& doc) {
    float peak = 0;
    for (float v : doc.ReadInterleaved(0, doc.Length()))
        peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(HistorySpill, TheHistoryKeepsWithinItsLimitByDroppingItsOldestSteps) {
    const std::int64_t version = 44100 * 2 * std::int64_t(sizeof(float));
    const std::int64_t limit = 2 * version + version / 2;    // room for two old versions
    const std::int64_t threeVersions = 3 * (version + Page); // as the file holds them, in whole pages
    for (bool fileStore : {false, true}) {
        const std::string folder = Folder(fileStore ? "file" : "memory");
        // No memory to spare for the history: all of it goes to the file.
        TAudioDocument doc(44100, 2,
                           fileStore ? MakeFileBlockStore(folder) : MakeMemoryBlockStore(folder, 0));
        doc.SetHistoryLimit(limit);
        std::vector<int> dropped;
        doc.OnHistoryDropped = [&](int steps) { dropped.push_back(steps); };
        const auto first = Version(0.9f);
        doc.ReplaceInterleaved(0, 0, first.data(), 44100);
        // Twelve changes of the whole sound, as effects make: each keeps a whole old version.
        for (int edit = 1; edit <= 12; ++edit) {
            const auto next = Version(0.9f - 0.05f * float(edit));
            doc.ReplaceInterleaved(0, doc.Length(), next.data(), 44100);
            EXPECT_LE(doc.HistoryBytes(), limit) << edit;
        }
        // The two newest changes can be undone; the eleven steps before them went, a step a change from
        // the third on (the first insertion holds no old samples: it went with the first change).
        EXPECT_EQ(doc.UndoSteps(), 2) << fileStore;
        std::vector<int> expected(10, 1);
        expected[0] = 2;
        EXPECT_EQ(dropped, expected) << fileStore;
        // Undo and redo, again and again, leave the file as large as it was.
        doc.WaitForMoves();
        const std::int64_t own = fileStore ? version : 0; // the file store keeps the document there too
        for (int round = 0; round < 10; ++round) {
            ASSERT_TRUE(doc.Undo() && doc.Undo() && doc.Redo() && doc.Redo());
            doc.WaitForMoves();
            EXPECT_LE(doc.Store()->TemporaryFileBytes(), own + threeVersions) << round;
        }
        // What is left of the history is whole.
        ASSERT_TRUE(doc.Undo());
        EXPECT_NEAR(Peak(doc), 0.9f - 0.05f * 11, 1e-6) << fileStore;
        ASSERT_TRUE(doc.Undo());
        EXPECT_NEAR(Peak(doc), 0.9f - 0.05f * 10, 1e-6) << fileStore;
        EXPECT_FALSE(doc.Undo());
        doc.WaitForMoves();
        EXPECT_LE(doc.Store()->TemporaryFileBytes(), own + threeVersions) << fileStore;
    }
}

// Within the process's sample memory budget the history stays in memory, so undo and redo move
// nothing; past it the oldest versions go to the temporary file, and every version reads back whole.
TEST(HistorySpill, TheHistoryStaysInMemoryWithinItsBudgetAndItsOldestSamplesGoToTheDiskPastIt) {
    auto level = [](int edit) { return 0.9f - 0.1f * float(edit); };
    auto make = [&](int edit) {
        std::vector<float> samples(std::size_t(frames * 2));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = level(edit) * float(i % 1009) / 1009.0f;
        return samples;
    };
    // Room for three versions (the document's and two of its history) beside what the process holds,
    // and a block the builder of an edit may hold ready for its next one.
    const std::string folder = Folder("budget");
    TAudioDocument doc(44100, 2,
                       MakeMemoryBlockStore(folder, TSampleBuffer::InUseBytes() + 3 * version + block));
    auto fileBytes = [&] {
        doc.WaitForMoves();
        return doc.Store()->TemporaryFileBytes();
    };
    std::vector<TSampleSequence> versions;
    doc.ReplaceInterleaved(0, 0, make(0).data(), frames);
    versions.push_back(doc.Samples());
    for (int edit = 1; edit <= 2; ++edit) {
        doc.ReplaceInterleaved(0, frames, make(edit).data(), frames);
        versions.push_back(doc.Samples());
    }
    EXPECT_EQ(fileBytes(), 0);
    ASSERT_TRUE(doc.Undo() && doc.Undo() && doc.Redo() && doc.Redo());
    EXPECT_EQ(fileBytes(), 0) << "undo and redo within the budget move nothing";
    EXPECT_EQ(doc.ReadInterleaved(0, frames), make(2));
    // The third change passes the budget by about a version: the oldest goes to the disk (all of it but
    // the block the budget may have to spare), and stays there while undo and redo go back and forth.
    doc.ReplaceInterleaved(0, frames, make(3).data(), frames);
    EXPECT_GE(fileBytes(), version - block);
    EXPECT_LE(fileBytes(), version);
    ASSERT_TRUE(doc.Undo() && doc.Redo());
    EXPECT_LE(fileBytes(), version);
    // Which samples stay in memory (a block moves to the disk only from there: a last look at each).
    auto inMemory = [](const TSampleSequence& samples) {
        int blocks = 0;
        for (const TBlockSlice& slice : samples.Slices())
            blocks += slice.Block->MoveToDisk() > 0;
        return blocks;
    };
    EXPECT_LE(inMemory(versions[0]), 1) << "the oldest version went";
    EXPECT_EQ(inMemory(versions[1]), 3);
    EXPECT_EQ(inMemory(versions[2]), 3);
    for (int edit = 2; edit >= 0; --edit) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.ReadInterleaved(0, frames), make(edit)) << edit;
    }
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.ReadInterleaved(0, frames), make(1));
}

// Samples moved past the system's cache wait in the disk's own cache until someone flushes it: the edit
// that moved history ends with one flush of what the moves wrote, after the last of them; edits that move
// nothing flush nothing, and neither does an edit still streaming.
TEST(HistorySpill, MovesToTheDiskEndWithOneFlushOfAllTheyWrote) {
    std::vector<float> samples(std::size_t(frames * 2));
    TAudioDocument doc(
        44100, 2, MakeMemoryBlockStore(Folder("flush"), TSampleBuffer::InUseBytes() + 3 * version + block));
    std::atomic<int> flushes{0};
    std::atomic<std::int64_t> movedAtFlush{-1};
    doc.SetAfterMoves([&] {
        ++flushes;
        movedAtFlush = doc.Store()->TemporaryFileBytes();
    });
    for (int edit = 0; edit < 3; ++edit) {
        std::fill(samples.begin(), samples.end(), 0.1f * float(edit));
        doc.ReplaceInterleaved(0, edit == 0 ? 0 : frames, samples.data(), frames);
    }
    ASSERT_TRUE(doc.Undo() && doc.Redo());
    doc.WaitForMoves();
    EXPECT_EQ(flushes, 0) << "nothing moved within the budget";
    doc.ReplaceInterleaved(0, frames, samples.data(), frames); // a version goes to the disk
    doc.WaitForMoves();
    EXPECT_EQ(flushes, 1);
    EXPECT_GE(movedAtFlush, version - block) << "the flush came after the last block moved";
    // An effect streaming through the samples holds its new ones as it hands the old ones over: what that
    // moves is not flushed while it goes on (each flush would slow the moves keeping pace with it) ...
    doc.GiveWayToMemory(); // within the budget: nothing to move, and no flush left wanted for later ones
    const std::int64_t before = doc.Store()->TemporaryFileBytes();
    TSampleBuffer streamed(std::size_t(version / std::int64_t(sizeof(float))));
    doc.LeaveToHistory({});
    doc.WaitForMoves();
    ASSERT_GT(doc.Store()->TemporaryFileBytes(), before) << "the new samples sent history out";
    EXPECT_EQ(flushes, 1) << "no flush in the middle of an edit";
    // ... and a move made by the watch between edits is flushed as it ends.
    doc.GiveWayToMemory();
    doc.WaitForMoves();
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(movedAtFlush, doc.Store()->TemporaryFileBytes());
}

// An edit right after another hands its predecessor's version to the disk while it runs: a flush then
// would make its moves wait behind the disk's whole cache. While an edit is under way the flush waits,
// and comes once it ends.
TEST(HistorySpill, TheFlushAfterMovesWaitsForTheEditUnderWay) {
    std::vector<float> samples(std::size_t(frames * 2));
    TAudioDocument doc(
        44100, 2,
        MakeMemoryBlockStore(Folder("held-flush"), TSampleBuffer::InUseBytes() + 3 * version + block));
    std::atomic<int> flushes{0};
    doc.SetAfterMoves([&] { ++flushes; });
    for (int edit = 0; edit < 3; ++edit) {
        std::fill(samples.begin(), samples.end(), 0.1f * float(edit));
        doc.ReplaceInterleaved(0, edit == 0 ? 0 : frames, samples.data(), frames);
    }
    doc.WaitForMoves();
    ASSERT_EQ(flushes, 0);
    std::shared_ptr<void> editing = doc.EditUnderWay();
    doc.ReplaceInterleaved(0, frames, samples.data(), frames); // a version goes to the disk
    doc.WaitForMoves();
    EXPECT_GT(doc.Store()->TemporaryFileBytes(), 0) << "nothing moved";
    EXPECT_EQ(flushes, 0) << "flushed while the edit was under way";
    editing.reset();
    doc.WaitForMoves();
    EXPECT_EQ(flushes, 1) << "the flush did not come after the edit";
    // A hold that outlives its document holds nothing, and ends harmlessly.
    {
        TAudioDocument other(44100, 2, MakeMemoryBlockStore(Folder("held-flush-2")));
        editing = other.EditUnderWay();
    }
    editing.reset();
}

// A temporary folder that fills up while the user goes on editing (another program, or the user's own
// saves, took the room) leaves the history's old samples in memory. They must not pile up there until
// the machine runs out of memory and the editor is killed with the document: past the budget the
// oldest steps go (and the user is told); with room again editing goes on within the budget, and what
// is left of the history reads back whole.
TEST(HistorySpill, AFullTemporaryFolderKeepsTheHistoryWithinItsMemoryBudget) {
    auto make = [&](int edit) {
        std::vector<float> samples(std::size_t(frames * 2));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = (0.9f - 0.05f * float(edit)) * float(i % 1009) / 1009.0f;
        return samples;
    };
    const std::string folder = Folder("full");
    // What earlier tests let go of is freed first: blocks still queued on the release thread would be freed
    // in the middle of this one, as room the machine never had.
    background_release::Wait();
    const std::int64_t before = TSampleBuffer::InUseBytes();
    // Room in memory for the document and two old versions; the limit on the history (half the free
    // space when the document was opened) is far larger.
    TAudioDocument doc(44100, 2, MakeMemoryBlockStore(folder, before + 3 * version + block));
    doc.SetHistoryLimit(std::int64_t(1) << 40);
    int dropped = 0;
    doc.OnHistoryDropped = [&](int steps) { dropped += steps; };
    doc.ReplaceInterleaved(0, 0, make(0).data(), frames);
    std::int64_t most = 0;
    {
        const TFileSizeLimit full{rlim_t(version)}; // the file takes one old version, then no more
        for (int edit = 1; edit <= 12; ++edit) {
            doc.ReplaceInterleaved(0, frames, make(edit).data(), frames);
            doc.WaitForMoves();
            most = std::max(most, TSampleBuffer::InUseBytes() - before);
        }
        // What a step held in memory went with it: the document, two old versions and the blocks an edit
        // may hold ready, and at most the version this edit left, whose moves a busy machine may have
        // tried while the space of the steps dropped was still held (they are tried again at the next
        // edit). Versions piling up edit after edit went far past that (75 MB here).
        EXPECT_LE(most, 4 * version + 3 * block);
        EXPECT_GT(dropped, 0) << "the user is told steps went";
        EXPECT_GE(doc.UndoSteps(), 2);
        EXPECT_EQ(doc.ReadInterleaved(0, frames), make(12));
    }
    // With room again, the next change keeps within the budget too.
    doc.ReplaceInterleaved(0, frames, make(13).data(), frames);
    doc.WaitForMoves();
    background_release::Wait(); // what the edits let go of is freed once the release thread comes to it
    EXPECT_LE(TSampleBuffer::InUseBytes() - before, 3 * version + 3 * block);
    const int steps = doc.UndoSteps();
    for (int edit = 12; edit > 13 - steps; --edit) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.ReadInterleaved(0, frames), make(edit)) << edit;
    }
}

// The history's room in memory follows what the machine has: all samples within an eighth of its memory
// with room for the document's next version, and only while the system keeps an eighth available; a
// smaller limit of the editor's own holds too.
TEST(HistorySpill, TheHistoryMemoryFollowsWhatTheMachineHas) {
    constexpr std::int64_t GiB = std::int64_t(1) << 30;
    const std::int64_t minute = 60 * 44100 * 2 * std::int64_t(sizeof(float)); // of stereo samples
    const std::int64_t none = std::int64_t(1) << 62;                          // no limit of the editor's
    struct TCase {
        const char* What;
        std::int64_t Limit, Held, Document;
        TMachineMemory Machine;
        std::int64_t Expected;
    };
    const TCase cases[] = {
        // A 10-minute document on a 24 GB machine with memory to spare: twelve old versions stay in
        // memory beside it and its next version (the eighth is 3 GB).
        {"10 minutes", none, 10 * minute, 10 * minute, {24 * GiB, 20 * GiB}, 3 * GiB - 10 * minute},
        // An hour: what is left of the eighth beside the document and its next version.
        {"an hour", none, 60 * minute, 60 * minute, {24 * GiB, 20 * GiB}, 3 * GiB - 60 * minute},
        // Two hours: less than the document itself, so all of its history leaves memory.
        {"two hours", none, 120 * minute, 120 * minute, {24 * GiB, 20 * GiB}, 3 * GiB - 120 * minute},
        // Other programs took the memory: only what keeps an eighth available to the system.
        {"a busy machine", none, GiB, 10 * minute, {24 * GiB, 3 * GiB + GiB / 2}, GiB + GiB / 2},
        {"no memory to spare", none, GiB, 10 * minute, {24 * GiB, 2 * GiB}, 0},
        // The editor's limit holds where it is smaller.
        {"the editor's limit", GiB, GiB, 10 * minute, {24 * GiB, 20 * GiB}, GiB},
        // Where the system says nothing of what is available, the eighth alone.
        {"nothing said", none, GiB, 10 * minute, {16 * GiB, -1}, 2 * GiB - 10 * minute},
        {"no machine known", GiB, GiB, 10 * minute, {0, -1}, GiB},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HistoryMemoryAllowed(c.Limit, c.Held, c.Document, c.Machine), c.Expected) << c.What;
    // The store applies the rule to the machine it is given; without a temporary folder nothing moves.
    const TMachineMemory machine{24 * GiB, 20 * GiB};
    const auto store = MakeMemoryBlockStore(Folder("machine"), -1, [&] { return machine; });
    EXPECT_EQ(store->HistoryMemoryAllowed(GiB, 60 * minute), 3 * GiB - 60 * minute);
    EXPECT_EQ(store->HistoryMemoryBudget(), TSampleBuffer::QuarterOfMemory());
    EXPECT_EQ(MakeMemoryBlockStore({}, -1, [&] { return machine; })->HistoryMemoryAllowed(GiB, 0), -1);
}

// On a machine with room for the document, its next version and two old ones within an eighth of its
// memory, the history's first two versions stay in memory and the third sends the oldest to the disk; once
// other programs take the memory the system must keep, the rest of the history follows it there.
TEST(HistorySpill, TheHistoryStaysInMemoryWithinWhatTheMachineHasAndMovesOutPastIt) {
    auto make = [&](int edit) {
        std::vector<float> samples(std::size_t(frames * 2));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = (0.9f - 0.1f * float(edit)) * float(i % 1009) / 1009.0f;
        return samples;
    };
    // What the process held before, the document, its next version, two old ones and a block an edit
    // may hold ready: an eighth of this machine. What other programs leave available shrinks as the
    // process takes memory, as the system's own count does.
    // What earlier tests let go of is freed first: blocks still queued on the release thread would be freed
    // in the middle of this one, as room the machine never had.
    background_release::Wait();
    // What the sample memory keeps for reuse goes too: the real machine running short (other tests beside
    // this one) would give it back in the middle of the test, as room this test's machine never had.
    TSampleBuffer::GiveBackKept();
    const std::int64_t before = TSampleBuffer::InUseBytes();
    const std::int64_t eighth = before + 4 * version + block;
    std::int64_t othersTake = 0;
    // Never below nothing, as the system's count: a block an edit holds for a moment may take the process
    // past what is left, and a negative count is one the system did not give.
    auto machine = [&] {
        return TMachineMemory{
            8 * eighth,
            std::max<std::int64_t>(0, 6 * eighth - othersTake - (TSampleBuffer::InUseBytes() - before))};
    };
    TAudioDocument doc(44100, 2, MakeMemoryBlockStore(Folder("machine-room"), -1, machine));
    auto fileBytes = [&] {
        doc.WaitForMoves();
        return doc.Store()->TemporaryFileBytes();
    };
    std::vector<TSampleSequence> versions;
    doc.ReplaceInterleaved(0, 0, make(0).data(), frames);
    versions.push_back(doc.Samples());
    for (int edit = 1; edit <= 2; ++edit) {
        doc.ReplaceInterleaved(0, frames, make(edit).data(), frames);
        versions.push_back(doc.Samples());
    }
    EXPECT_EQ(fileBytes(), 0) << "two old versions stay in memory";
    ASSERT_TRUE(doc.Undo() && doc.Redo());
    EXPECT_EQ(fileBytes(), 0) << "undo and redo within the room move nothing";
    doc.ReplaceInterleaved(0, frames, make(3).data(), frames);
    EXPECT_GE(fileBytes(), version - block) << "the third sends the oldest out";
    EXPECT_LE(fileBytes(), version);
    // Other programs take all but an eighth of the machine: the rest of the history leaves memory with
    // the next change, the version it leaves too, and the document's samples stay where they are.
    othersTake = 5 * eighth;
    doc.ReplaceInterleaved(0, frames, make(4).data(), frames);
    EXPECT_GE(fileBytes(), 4 * version);
    background_release::Wait(); // what the edits let go of is freed once the release thread comes to it
    EXPECT_LE(TSampleBuffer::InUseBytes() - before, version + 3 * block);
    for (int edit = 3; edit >= 0; --edit) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.ReadInterleaved(0, frames), make(edit)) << edit;
    }
}

// While the user is asked about a change, its step stays whatever the limit, so that No can take it
// back; as the hold ends the limit applies again and says what it dropped.
TEST(HistorySpill, AHeldLimitKeepsTheStepsUntilTheHoldEnds) {
    const std::string folder = Folder("held");
    TAudioDocument doc(44100, 2, MakeMemoryBlockStore(folder));
    doc.SetHistoryLimit(1); // any old samples at all are too many
    std::vector<int> dropped;
    doc.OnHistoryDropped = [&](int steps) { dropped.push_back(steps); };
    const auto first = Version(0.9f), second = Version(0.5f), third = Version(0.25f);
    doc.ReplaceInterleaved(0, 0, first.data(), 44100);
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        dropped.clear();
        doc.HoldHistoryLimit();
        doc.HoldHistoryLimit(); // holds nest
        doc.ReplaceInterleaved(0, doc.Length(), second.data(), 44100);
        doc.ReplaceInterleaved(0, doc.Length(), third.data(), 44100);
        EXPECT_EQ(doc.UndoSteps(), refused ? 3 : 2);
        EXPECT_GT(doc.HistoryBytes(), 1);
        if (refused) {
            ASSERT_TRUE(doc.TakeBack());
            EXPECT_NEAR(Peak(doc), 0.5f, 1e-6);
        }
        doc.ReleaseHistoryLimit();
        EXPECT_TRUE(dropped.empty());
        doc.ReleaseHistoryLimit();
        // Refused, the first version's insertion and the change to the second are left; both hold old
        // samples of their own now and go. Kept, the two changes go, the second one's too.
        EXPECT_EQ(dropped, std::vector<int>{2});
        EXPECT_EQ(doc.UndoSteps(), 0);
        EXPECT_NEAR(Peak(doc), refused ? 0.5f : 0.25f, 1e-6);
        doc.ReleaseHistoryLimit(); // one release too many changes nothing
        EXPECT_EQ(dropped.size(), 1u);
    }
}

TEST(HistorySpill, AnEditorKeepsHalfTheFreeSpaceForTheHistoryUnlessToldAndSaysWhenStepsGo) {
    const std::string folder = Folder("editor");
    TAudioEditor2 editor;
    editor.SetTempDirectory(folder);
    editor.New(44100, 2);
    struct statvfs disk {};
    ASSERT_EQ(statvfs(folder.c_str(), &disk), 0);
    const double free = double(disk.f_bavail) * double(disk.f_frsize);
    EXPECT_NEAR(double(editor.Document().HistoryLimit()), free / 2, free / 20);

    int dropped = 0;
    editor.OnHistoryDropped = [&](int steps) { dropped += steps; };
    editor.SetHistoryLimit(1); // any old samples at all are too many
    EXPECT_EQ(editor.Document().HistoryLimit(), 1);
    // Insertions keep every old sample in the document: the history holds none of its own.
    editor.PutSamples(Version(0.5f));
    editor.PutSamples(Version(0.5f));
    EXPECT_TRUE(editor.UndoAvailable());
    EXPECT_EQ(dropped, 0);
    // An effect over all of it that writes new samples leaves the old ones to the history alone: every
    // step goes.
    editor.Position().SetSelection(-1);
    editor.Position().SetSelectionStart(0);
    editor.Position().SetSelectionEnd(editor.Position().GetLength());
    // A change of level shares the blocks too (the slices carry it): nothing goes.
    editor.Transform().Amplify(50);
    EXPECT_TRUE(editor.UndoAvailable());
    EXPECT_EQ(dropped, 0);
    editor.Transform().Normalize(90, -1);
    EXPECT_FALSE(editor.UndoAvailable());
    EXPECT_EQ(dropped, 4);
    // The limit holds for the next document too.
    editor.New(44100, 1);
    EXPECT_EQ(editor.Document().HistoryLimit(), 1);
}

} // namespace history_spill_test
