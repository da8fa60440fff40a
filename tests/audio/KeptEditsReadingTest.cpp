// The next start's reading of kept edits: a list whose numbers the files on the disk do not bear out is
// refused before anything is sized by them, an empty document's list is a list, the files a list reads are
// regular files of the kept folder's own (a pipe, a device or a link out is none, and nothing waits on
// it), a damaged block costs only its own stretch, and a file the list names is said to be missing or
// changed only as it is.
#include "AudioTestFiles.h"

#include "audio/AudioEditor2.h"
#include "audio/BackgroundRelease.h"
#include "audio/FileRates.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

namespace kept_edits_reading_test {

using namespace audio_test_files;
namespace fs = std::filesystem;

constexpr int Rate = 8000;
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

// A folder of kept edits in a parent of its own, as a writer leaves it: its lock file, `Samples` as its
// samples file and the list `List`.
std::string KeptFolder(const std::string& Name, const TKeptEditsList& List,
                       const std::vector<float>& Samples) {
    const std::string parent = Scratch("kept-edits-reading/" + Name) + "/";
    fs::remove_all(parent);
    fs::create_directories(parent);
    std::string folder = AddKeptEditsFolderName(parent);
    if (mkdtemp(folder.data()) == nullptr) return {};
    folder += "/";
    std::ofstream(folder + KeptEditsLockName).close();
    std::ofstream(folder + KeptEditsSamplesName, std::ios::binary)
        .write(reinterpret_cast<const char*>(Samples.data()),
               std::streamsize(Samples.size() * sizeof(float)));
    std::ofstream(folder + KeptEditsListName, std::ios::binary) << KeptEditsListText(List);
    return parent;
}

// A block of `Frames` mono frames at `Offset` of the samples file, all of it taken.
TKeptSlice Block(const std::vector<float>& Samples, std::int64_t Offset, std::int64_t Frames) {
    TKeptSlice slice;
    slice.Offset = Offset;
    slice.BlockFrames = Frames;
    slice.BlockHash = XXH3_64bits(reinterpret_cast<const char*>(Samples.data()) + Offset,
                                  std::size_t(Frames) * sizeof(float));
    slice.Frames = Frames;
    return slice;
}

TKeptEditsList MonoList() {
    TKeptEditsList list;
    list.SampleRate = Rate;
    list.Channels = 1;
    return list;
}

std::vector<float> Ramp(std::int64_t Frames) {
    std::vector<float> samples(static_cast<std::size_t>(Frames));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(i % 1000 + 1) / 2000.0f;
    return samples;
}

std::vector<float> Read(const TSampleSequence& Samples) {
    std::vector<float> read(std::size_t(Samples.Frames() * Samples.Channels()));
    Samples.ReadInterleaved(0, Samples.Frames(), read.data());
    return read;
}

// Loads the only kept edits in `Parent` on a thread of its own; a read that waits on a pipe fails the test
// when the load has not ended while the whole test run could, and is let go by a writer's open.
TSampleSequence LoadWithoutWaiting(const std::string& Parent, std::vector<TKeptEditsGap>* Gaps,
                                   const std::string& Pipe = {}) {
    std::vector<TKeptEdits> kept = TKeptEdits::Abandoned(Parent);
    if (kept.size() != 1) throw EAudioError(std::to_string(kept.size()) + " kept edits");
    const std::optional<TKeptEditsList> list = kept.front().List();
    if (!list) throw EAudioError("no list");
    auto loading =
        std::async(std::launch::async, [&] { return kept.front().Load(*list, Parent, 1ll << 30, {}, Gaps); });
    if (!Pipe.empty() && loading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the load waits on the pipe \"" << Pipe << "\"";
        const int writer = ::open(Pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    return loading.get();
}

TEST(KeptEditsReading, NumbersTheDiskCannotBearAreRefusedBeforeTheySizeAnything) {
    const auto origin = [](TKeptEditsList list) {
        list.Origin = TFileFingerprint{"/nowhere/a.wav", 100, 1, 2, 0, 0};
        return list;
    };
    const auto slice = [](std::int64_t Offset, std::int64_t BlockFrames, std::int64_t From,
                          std::int64_t Frames) {
        TKeptSlice s;
        s.Offset = Offset;
        s.BlockFrames = BlockFrames;
        s.From = From;
        s.Frames = Frames;
        return s;
    };
    const auto fromOrigin = [](std::int64_t From, std::int64_t Frames) {
        TKeptSlice s;
        s.FromOrigin = true;
        s.From = From;
        s.Frames = Frames;
        return s;
    };
    struct TCase {
        const char* Name;
        std::function<void(TKeptEditsList&)> Make;
    };
    const std::vector<TCase> cases{
        {"a stretch of the file that ends past 64 bits",
         [&](TKeptEditsList& l) {
             l = origin(l);
             l.Slices = {fromOrigin(Largest - 10, 20)};
         }},
        {"a block whose bytes end past 64 bits",
         [&](TKeptEditsList& l) { l.Slices = {slice(Largest - 100, 1000, 0, 10)}; }},
        {"a block too large for any offset",
         [&](TKeptEditsList& l) { l.Slices = {slice(0, Largest / 2, 0, 10)}; }},
        {"a stretch past its block", [&](TKeptEditsList& l) { l.Slices = {slice(0, 100, 95, 10)}; }},
        {"a stretch whose end overflows",
         [&](TKeptEditsList& l) { l.Slices = {slice(0, 100, Largest, 10)}; }},
        {"a document longer than 64 bits count",
         [&](TKeptEditsList& l) {
             l = origin(l);
             l.Slices = {fromOrigin(0, Largest - 5), fromOrigin(0, Largest - 5)};
         }},
        {"no rate", [](TKeptEditsList& l) { l.SampleRate = 0; }},
        {"a rate no document has", [](TKeptEditsList& l) { l.SampleRate = 1 << 30; }},
        // Offered, it could never be written as a kept document.
        {"a rate no file is written at", [](TKeptEditsList& l) { l.SampleRate = 1; }},
        {"a note longer than any details and path",
         [](TKeptEditsList& l) { l.Note.assign(LongestKeptEditsNote + 1, 'x'); }},
        {"three channels", [](TKeptEditsList& l) { l.Channels = 3; }},
        {"an endless gain",
         [&](TKeptEditsList& l) {
             l.Slices = {slice(0, 100, 0, 10)};
             l.Slices[0].Gain = std::numeric_limits<float>::infinity();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TKeptEditsList list = MonoList();
        c.Make(list);
        EXPECT_FALSE(ParseKeptEditsList(KeptEditsListText(list)).has_value());
    }
    // The range's own ends are taken.
    for (const int rate : {LowestFileRate, HighestFileRate}) {
        TKeptEditsList list = MonoList();
        list.SampleRate = rate;
        list.Note.assign(LongestKeptEditsNote, 'x');
        EXPECT_TRUE(ParseKeptEditsList(KeptEditsListText(list)).has_value()) << rate;
    }
}

// Ctrl+A, Delete, then the program is killed: the list of an empty document is a list, which rebuilds it.
TEST(KeptEditsReading, AnEmptyDocumentsListRebuildsAnEmptyDocument) {
    TAudioEditor2 editor;
    const std::string folder = Scratch("kept-edits-reading/emptied") + "/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    editor.KeepEditsIn(folder);
    editor.New(Rate, 2);
    editor.PutSamples(std::vector<float>(20000, 0.5f));
    editor.Position().SetSelection(-1);
    editor.Position().SetSelectionStart(0);
    editor.Position().SetSelectionEnd(20000);
    editor.DeleteSelection();
    ASSERT_TRUE(editor.SettleKeptEdits()) << editor.KeptEditsProblem();
    ASSERT_TRUE(editor.LeaveEditsForNextStart()) << editor.KeptEditsProblem();
    editor.Close();
    background_release::Wait(); // the document, and its hold on the folder, have gone
    const std::vector<TKeptEdits> kept = TKeptEdits::Abandoned(folder);
    ASSERT_EQ(kept.size(), 1u);
    const std::optional<TKeptEditsList> list = kept.front().List();
    ASSERT_TRUE(list.has_value()) << "the list of an emptied document is refused";
    EXPECT_TRUE(list->Slices.empty());
    EXPECT_EQ(kept.front().Load(*list, folder, 1ll << 30).Frames(), 0);
}

// A block that is damaged, or that the samples file does not hold, is silence in its stretches; every
// other stretch comes back as it was.
TEST(KeptEditsReading, ADamagedBlockCostsOnlyItsOwnStretch) {
    const std::vector<float> samples = Ramp(3000);
    struct TDamage {
        const char* Name;
        std::function<void(TKeptSlice& Middle)> Do;
    };
    const std::vector<TDamage> damages{
        {"its bytes changed", [](TKeptSlice& m) { m.BlockHash ^= 1; }},
        {"past the samples file's end", [](TKeptSlice& m) { m.Offset = 1 << 20; }},
        {"larger than the samples file", [](TKeptSlice& m) { m.BlockFrames = Largest / 8 - 1; }},
    };
    for (const TDamage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        TKeptEditsList list = MonoList();
        list.Slices = {Block(samples, 0, 1000), Block(samples, 4000, 1000), Block(samples, 8000, 1000)};
        list.Slices[1].From = 200;
        list.Slices[1].Frames = 500;
        damage.Do(list.Slices[1]);
        const std::string parent = KeptFolder("damaged", list, samples);
        std::vector<TKeptEditsGap> gaps;
        const std::vector<float> read = Read(LoadWithoutWaiting(parent, &gaps));
        std::vector<float> expected(samples.begin(), samples.begin() + 1000);
        expected.resize(1500, 0.0f);
        expected.insert(expected.end(), samples.begin() + 2000, samples.end());
        EXPECT_EQ(read, expected);
        ASSERT_EQ(gaps.size(), 1u);
        EXPECT_EQ(gaps[0].At, 1000);
        EXPECT_EQ(gaps[0].Frames, 500);
    }
}

// The samples file is the kept folder's own regular file: a pipe, a device or a link out of the folder in
// its place is read as no samples at all, without waiting and without a byte read from outside.
TEST(KeptEditsReading, OnlyTheFoldersOwnSamplesFileIsRead) {
    const std::vector<float> samples = Ramp(1000);
    struct TPlace {
        const char* Name;
        std::function<std::string(const std::string& Samples)> Put; // the pipe made, if one
    };
    const std::vector<TPlace> places{
        {"a pipe",
         [](const std::string& s) {
             fs::remove(s);
             ::mkfifo(s.c_str(), 0600);
             return s;
         }},
        {"a link to /dev/zero",
         [](const std::string& s) {
             fs::remove(s);
             fs::create_symlink("/dev/zero", s);
             return std::string();
         }},
        {"a link to the same bytes outside the folder",
         [](const std::string& s) {
             const std::string outside = Scratch("kept-edits-reading/outside-samples");
             fs::remove(outside);
             fs::copy_file(s, outside);
             fs::remove(s);
             fs::create_symlink(outside, s);
             return std::string();
         }},
    };
    for (const TPlace& place : places) {
        SCOPED_TRACE(place.Name);
        TKeptEditsList list = MonoList();
        list.Slices = {Block(samples, 0, 1000)};
        const std::string parent = KeptFolder("not-a-file", list, samples);
        std::string folder;
        for (const TKeptEdits& kept : TKeptEdits::Abandoned(parent))
            folder = kept.Folder();
        ASSERT_FALSE(folder.empty());
        const std::string pipe = place.Put(folder + KeptEditsSamplesName);
        std::vector<TKeptEditsGap> gaps;
        const std::vector<float> read = Read(LoadWithoutWaiting(parent, &gaps, pipe));
        EXPECT_EQ(read, std::vector<float>(1000, 0.0f));
        EXPECT_EQ(gaps.size(), 1u);
    }
}

// The list is the kept folder's own file: one a link in its place leads to, whole as it may be, is not
// taken, nor is a pipe waited on.
TEST(KeptEditsReading, OnlyTheFoldersOwnListIsRead) {
    const std::vector<float> samples = Ramp(100);
    TKeptEditsList list = MonoList();
    list.Slices = {Block(samples, 0, 100)};
    const std::string parent = KeptFolder("list-elsewhere", list, samples);
    std::string folder;
    for (const TKeptEdits& kept : TKeptEdits::Abandoned(parent))
        folder = kept.Folder();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(TKeptEdits::Look(folder).List().has_value());
    const std::string outside = Scratch("kept-edits-reading/outside-list");
    fs::remove(outside);
    fs::rename(folder + KeptEditsListName, outside);
    fs::create_symlink(outside, folder + KeptEditsListName);
    EXPECT_FALSE(TKeptEdits::Look(folder).List().has_value()) << "a list outside the folder was taken";
    fs::remove(folder + KeptEditsListName);
    ASSERT_EQ(::mkfifo((folder + KeptEditsListName).c_str(), 0600), 0);
    EXPECT_FALSE(TKeptEdits::Look(folder).List().has_value());
}

// The file the document was read from is said to be missing, or changed, only as it is: a file whose
// bytes are the same but whose time moved (a sync tool, `touch`) is not said to have changed; a pipe or a
// device in its place is not waited on.
TEST(KeptEditsReading, AFileTheListNamesIsSaidMissingOrChangedAsItIs) {
    struct TChange {
        const char* Name;
        std::function<std::string(const std::string& File)> Do; // the pipe made, if one
        bool NotFound;
        const char* Said;
        const char* NeverSaid;
    };
    const std::vector<TChange> changes{
        {"touched",
         [](const std::string& f) {
             fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(1));
             return std::string();
         },
         false, "modification time", "has changed since"},
        {"moved away",
         [](const std::string& f) {
             fs::rename(f, f + ".moved");
             return std::string();
         },
         true, "is not there", "has changed since"},
        {"written to",
         [](const std::string& f) {
             std::ofstream(f, std::ios::app) << "x";
             return std::string();
         },
         false, "has changed since", "is not there"},
        {"a pipe in its place",
         [](const std::string& f) {
             fs::remove(f);
             ::mkfifo(f.c_str(), 0600);
             return f;
         },
         true, "a pipe or a device", "has changed since"},
        {"a link to /dev/zero in its place",
         [](const std::string& f) {
             fs::remove(f);
             fs::create_symlink("/dev/zero", f);
             return std::string();
         },
         true, "a pipe or a device", "has changed since"},
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.Name);
        const std::string file = Scratch("kept-edits-reading/origin.wav");
        fs::remove(file);
        fs::remove(file + ".moved");
        {
            TAudioEditor2 writer;
            writer.New(Rate, 1);
            writer.PutSamples(Ramp(4000));
            writer.FileFormat().SetWAV(Rate, 1, 16);
            writer.Save(file, 0, 1);
        }
        TKeptEditsList list = MonoList();
        list.Origin = TFileFingerprint::Take(file);
        ASSERT_TRUE(list.Origin.has_value());
        TKeptSlice slice;
        slice.FromOrigin = true;
        slice.Frames = 4000;
        list.Slices = {slice};
        const std::string parent = KeptFolder("origin", list, {});
        const std::string pipe = change.Do(file);
        try {
            LoadWithoutWaiting(parent, nullptr, pipe);
            ADD_FAILURE() << "taken";
        } catch (const EKeptOriginMissing& e) {
            EXPECT_EQ(e.Path(), file);
            EXPECT_EQ(e.NotFound(), change.NotFound);
            EXPECT_NE(e.Message().find(change.Said), std::string::npos) << e.Message();
            EXPECT_EQ(e.Message().find(change.NeverSaid), std::string::npos) << e.Message();
        }
        fs::remove(file);
    }
}

} // namespace kept_edits_reading_test
