// Edits kept on the disk as they are made: what an editor leaves in its folder rebuilds its document sample
// for sample (the file's own samples named, not written; an effect's blocks written once; levels kept as
// the gain of their stretches); a process killed while it writes a list leaves the one before whole; a
// file that changed is said rather than taken (a damaged block: KeptEditsReadingTest); blocks written for the
// list are not written again by Undo, Redo or the history leaving memory; a list on the disk keeps the
// extents it names from being written over; a file a list names that this program writes over is let
// go of first, or stays as it is, and one another program changes is let go of soon after.
#include "AudioTestFiles.h"
#include "KeptEditsTestSteps.h"

#include "audio/AudioClipboard.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "audio/AudioFile2.h"
#include "audio/AudioInformation2.h"
#include "audio/BackgroundRelease.h"
#include "audio/BlockFile.h"
#include "audio/EditJournal.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"
#include "audio/KeptOrigins.h"
#include "tests/support/EnvironmentGuard.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <unordered_set>

// The thread sanitizer ends a child made by fork of a process with threads as soon as it starts threads.
#if defined(__SANITIZE_THREAD__)
#define OLVA_JOURNAL_FORKED_CHILD 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OLVA_JOURNAL_FORKED_CHILD 0
#endif
#endif
#ifndef OLVA_JOURNAL_FORKED_CHILD
#define OLVA_JOURNAL_FORKED_CHILD 1
#endif

namespace edit_journal_test {

using namespace audio_test_files;
using namespace kept_edits_test_steps;
namespace fs = std::filesystem;

constexpr int Rate = 44100;
// Three blocks and a part of one.
constexpr std::int64_t Frames = 3 * 262144 + 100000;

// While it lives the kept edits' writers made hold the copy of their opened file's blocks back (test hook):
// what the lists name of the file, and what a process ended before the copy leaves, stay in sight.
class TCopyHeldBack {
public:
    TCopyHeldBack() { FEnvironment.Set("OLVA_TEST_KEPT_COPY_HOLD", "1"); }

private:
    TEnvironmentGuard FEnvironment;
};

std::string Folder(const std::string& Name) {
    const std::string folder = Scratch("edit-journal/" + Name) + "/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Stereo samples a 16-bit file holds exactly, no two frames alike within a block.
std::vector<float> Source() {
    std::vector<float> samples(std::size_t(Frames) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(int(i % 60001) - 30000) / 32768.0f;
    return samples;
}

std::string WriteSource(const std::string& Folder) {
    TAudioEditor2 editor;
    editor.New(Rate, 2);
    editor.PutSamples(Source());
    editor.FileFormat().SetWAV(Rate, 2, 16);
    const std::string path = Folder + "source.wav";
    editor.Save(path, 0, 1);
    return path;
}

// The note of the list of the kept edits in `Folder`; empty when there is none.
std::string TheListsNote(const std::string& Folder) {
    std::ifstream file(Folder + KeptEditsListName, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::optional<TKeptEditsList> list = ParseKeptEditsList(text);
    return list ? list->Note : std::string();
}

// The kept edits no program holds in `Folder`, which must be one.
TKeptEdits TheAbandoned(const std::string& Folder) {
    std::vector<TKeptEdits> kept = TKeptEdits::Abandoned(Folder);
    if (kept.size() != 1) throw EAudioError(std::to_string(kept.size()) + " kept edits in " + Folder);
    return std::move(kept.front());
}

// What the editor left for the next start as its program ends, as the next start reads it.
std::vector<float> LeftAndReadBack(TAudioEditor2& Editor, const std::string& Folder) {
    EXPECT_TRUE(Editor.LeaveEditsForNextStart()) << Editor.KeptEditsProblem();
    Editor.Close();
    background_release::Wait();
    const TKeptEdits kept = TheAbandoned(Folder);
    const std::optional<TKeptEditsList> list = kept.List();
    if (!list) throw EAudioError("no list");
    EXPECT_EQ(list->SampleRate, Rate);
    EXPECT_EQ(list->Note, "the note");
    const TSampleSequence samples = kept.Load(*list, Folder, 1ll << 30);
    std::vector<float> read(std::size_t(samples.Frames() * samples.Channels()));
    samples.ReadInterleaved(0, samples.Frames(), read.data());
    return read;
}

struct TEdits {
    const char* Name;
    bool FromTheFile;                         // the document is the file opened, not a new one
    std::function<void(TAudioEditor2&)> Make; // the edits
    bool WritesBlocks;                        // whether they make samples the file does not hold
};

TEST(EditJournal, WhatAnEditorLeavesRebuildsItsDocumentSampleForSample) {
    const std::string files = Folder("sources");
    const std::string source = WriteSource(files);
    const std::vector<TEdits> cases{
        {"the file's own samples pasted", true,
         [](TAudioEditor2& e) {
             SelectRange(e, 0, Frames);
             e.Copy();
             e.Position().SetSelection(0);
             e.Position().SetCursor(123457);
             e.Paste();
             e.Paste();
         },
         false},
        {"an effect over a part", true,
         [](TAudioEditor2& e) {
             SelectRange(e, 100000, 500000);
             e.Transform().Invert();
         },
         true},
        {"a part's level", true,
         [](TAudioEditor2& e) {
             SelectRange(e, 200000, 700000);
             e.Transform().Amplify(50);
         },
         false},
        {"an effect undone and done again", true,
         [](TAudioEditor2& e) {
             SelectRange(e, 0, Frames);
             e.Transform().Reverse();
             e.Undo();
             e.Redo();
         },
         true},
        {"a new document", false, [](TAudioEditor2& e) { e.PutSamples(Source()); }, true},
    };
    const TCopyHeldBack held;
    for (const TEdits& edits : cases) {
        SCOPED_TRACE(edits.Name);
        audio_clipboard::Clear();
        const std::string folder = Folder(std::string("rebuilt-") + edits.Name);
        TAudioEditor2 editor;
        editor.KeepEditsIn(folder);
        editor.KeptEditsNote = [] { return std::string("the note"); };
        if (edits.FromTheFile)
            editor.Open(source);
        else
            editor.New(Rate, 2);
        edits.Make(editor);
        const std::vector<float> expected = All(editor.Document());
        ASSERT_TRUE(editor.SettleKeptEdits());
        const std::string kept = editor.KeptEditsFolder();
        ASSERT_FALSE(kept.empty());
        // The file's own samples are named, not written (until they are copied).
        EXPECT_EQ(FileBytes(kept + KeptEditsSamplesName) > 0, edits.WritesBlocks);
        EXPECT_EQ(LeftAndReadBack(editor, folder), expected);
    }
}

// A saved document's samples live in its file: its folder in the state folder goes, while the history's
// versions moved there stay readable for Undo; edits after the save are kept in a folder of their own,
// and a closed document leaves nothing at all.
TEST(EditJournal, ASavedDocumentGivesItsFolderBackAndItsHistoryStaysWhole) {
    const std::string folder = Folder("saved");
    const auto edits = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(".edits-", 0) == 0) found.push_back(entry.path());
        return found;
    };
    TAudioEditor2 editor;
    editor.KeepEditsIn(folder);
    editor.KeptEditsNote = [] { return std::string("the note"); };
    // Room for the document and a version besides: the history's oldest samples leave memory for the
    // kept edits' file.
    const std::int64_t documentBytes = Frames * 2 * std::int64_t(sizeof(float));
    editor.SetMemoryLimit(documentBytes * 3 / 2);
    editor.SetTempDirectory(Folder("saved-temporary"));
    editor.New(Rate, 2);
    editor.PutSamples(Source());
    SelectRange(editor, 0, Frames);
    editor.Transform().Invert();
    editor.Transform().Reverse();
    ASSERT_TRUE(editor.SettleKeptEdits());
    editor.Document().WaitForMoves();
    const std::string kept = editor.KeptEditsFolder();
    EXPECT_TRUE(fs::exists(kept + KeptEditsListName));
    editor.FileFormat().SetWAV(Rate, 2, 16);
    editor.Save(folder + "saved.wav", 0, 1);
    EXPECT_FALSE(editor.LeaveEditsForNextStart()) << "a saved document is offered again";
    background_release::Wait();
    EXPECT_EQ(edits(), std::vector<std::string>{}) << "the saved document's kept edits stay";

    editor.Undo();
    editor.Undo();
    EXPECT_EQ(All(editor.Document()), Source()) << "the history moved to the disk was lost by the save";
    ASSERT_TRUE(editor.SettleKeptEdits());
    EXPECT_NE(editor.KeptEditsFolder(), kept);
    EXPECT_EQ(edits().size(), 1u);
    editor.Redo();
    const std::vector<float> expected = All(editor.Document());
    EXPECT_EQ(LeftAndReadBack(editor, folder), expected);
    TheAbandoned(folder).Remove();

    editor.New(Rate, 2);
    editor.PutSamples(Source());
    ASSERT_TRUE(editor.SettleKeptEdits());
    EXPECT_EQ(edits().size(), 1u);
    editor.Close();
    background_release::Wait();
    EXPECT_EQ(edits(), std::vector<std::string>{}) << "a closed document's kept edits stay";
}

// After a whole save the next edit writes only the samples it makes new, whichever way the save went (and
// the save itself writes only its file): a file that holds the document exactly (whole 16-bit steps, or
// float) is named for its samples as an opened one, a new folder taking later edits; a file that does not
// (halves of 16-bit steps), saved over the very file the document came from, leaves the document's blocks
// where its edits are kept. The list goes as the save ends, so a process killed right after it offers
// nothing; one killed after the next edit offers that, sample for sample.
TEST(EditJournal, TheFirstEditAfterASaveWritesOnlyWhatItMakesNew) {
    struct TSave {
        const char* Name;
        std::function<void(TAudioEditor2&)> Edit; // before the save
        int Bits;
        bool OverItsFile; // saved over the file it was opened from
        bool FileHoldsIt; // the saved file holds the document exactly: a new folder keeps later edits
    };
    const std::vector<TSave> saves{
        {"whole 16-bit steps", [](TAudioEditor2& e) { e.Transform().Invert(); }, 16, false, true},
        {"levels in float", [](TAudioEditor2& e) { e.Transform().Amplify(50); }, 32, false, true},
        {"half steps over its own file", [](TAudioEditor2& e) { e.Transform().Amplify(50); }, 16, true,
         false},
        {"levels in float over its own file", [](TAudioEditor2& e) { e.Transform().Amplify(50); }, 32, true,
         true},
    };
    // The saved file's blocks copied after the edit are no part of what it makes new.
    const TCopyHeldBack held;
    for (const TSave& save : saves) {
        SCOPED_TRACE(save.Name);
        audio_clipboard::Clear();
        const std::string folder = Folder(std::string("after-save-") + save.Name);
        const std::string source = WriteSource(folder);
        TAudioEditor2 editor;
        editor.KeepEditsIn(folder);
        editor.KeptEditsNote = [] { return std::string("the note"); };
        editor.Open(source);
        SelectRange(editor, 0, Frames);
        save.Edit(editor);
        ASSERT_TRUE(editor.SettleKeptEdits());
        const std::string kept = editor.KeptEditsFolder();
        ASSERT_FALSE(kept.empty());
        editor.FileFormat().SetWAV(Rate, 2, save.Bits);
        const std::string saved = save.OverItsFile ? source : folder + "saved.wav";
        const std::int64_t beforeSave = DiskWritten();
        editor.Save(saved, 0, 1);
        // The file the document came from, replaced by all of it, needs no copy of its samples first.
        if (save.FileHoldsIt) {
            EXPECT_LE(DiskWritten() - beforeSave, FileBytes(saved) + (256 << 10));
        }
        EXPECT_FALSE(fs::exists(kept + KeptEditsListName)) << "the list stays after the save";
        ASSERT_TRUE(editor.SettleKeptEdits());
        background_release::Wait();
        EXPECT_EQ(fs::exists(kept), !save.FileHoldsIt);
        EXPECT_EQ(editor.KeptEditsFolder(), save.FileHoldsIt ? std::string() : kept);

        const TSampleSequence before = editor.Document().Samples();
        const std::int64_t written = DiskWritten();
        SelectRange(editor, 10000, 60000);
        editor.Transform().Reverse();
        ASSERT_TRUE(editor.SettleKeptEdits());
        const std::int64_t made = NewSampleBytes(before, editor.Document().Samples());
        EXPECT_GT(made, 0);
        // The list and the blocks' whole pages besides.
        EXPECT_LE(DiskWritten() - written, made + (256 << 10));
        const std::vector<float> expected = All(editor.Document());
        EXPECT_EQ(LeftAndReadBack(editor, folder), expected);
    }
}

// The writer says that keeping fails on its own thread, whenever the disk fails it: an editor that goes
// meanwhile, with the document it was writing, is never called back once it is gone. Keeping fails at
// once here (the state folder is not there), so the writer says so just as the editor goes, many times.
TEST(EditJournal, AnEditorThatGoesWhileItsWriterIsBusyIsNeverCalledBack) {
    struct TReports {
        std::atomic<bool> Gone{false};
        std::atomic<int> Late{0};
    };
    const std::string missing = Folder("gone-owner") + "not-there/";
    for (int round = 0; round < 40; ++round) {
        const auto reports = std::make_shared<TReports>();
        {
            auto editor = std::make_unique<TAudioEditor2>();
            editor->KeepEditsIn(missing);
            editor->OnKeptEditsProblem = [reports, &editor = *editor](const std::string& problem) {
                // What the window does with it: reads the editor's word for it (freed memory, were it gone).
                if (reports->Gone || editor.KeptEditsProblem() != problem) ++reports->Late;
            };
            editor->New(Rate, 2);
            editor->PutSamples(std::vector<float>(2 * 44100, 0.25f));
            if (round % 2 == 1) editor->Close(); // the document goes first, the editor after
            editor.reset();
        }
        reports->Gone = true;
        background_release::Wait();
        EXPECT_EQ(reports->Late, 0) << "called back after it was gone, in round " << round;
    }
}

// A document let go while its writer is busy (closed, another opened, the program ending) writes no more,
// and nothing waits for that writer: a wait for the disk returns, and a save over the file the list named
// goes ahead, since the list goes with its document.
TEST(EditJournal, ADocumentLetGoHoldsNothingBackOnItsWriter) {
    const std::string folder = Folder("let-go");
    const std::string source = WriteSource(folder);
    TAudioEditor2 editor;
    editor.Open(source);
    const TSampleSequence opened = editor.Document().Samples();
    SelectRange(editor, 0, Frames);
    editor.Transform().Invert();
    // The writer stops part-way through the list, as if the disk were slow: it still writes when the
    // document is let go.
    setenv("OLVA_TEST_EDITS_WRITER_STOP", "1", 1);
    {
        TEditJournal journal(folder);
        journal.SetOrigin(source, opened);
        journal.Keep(editor.Document().Samples(), Rate, "the note");
        journal.StopWriting();
        EXPECT_FALSE(journal.Settle());
        EXPECT_NO_THROW(BeforeReplacingFile(source));
    }
    unsetenv("OLVA_TEST_EDITS_WRITER_STOP");
    // And the file is written over as asked.
    editor.FileFormat().SetWAV(Rate, 2, 16);
    EXPECT_NO_THROW(editor.Save(source, 0, 1));
}

// Edits made one right after another are written once, as the last leaves the document: a request
// made while an edit is under way waits for it, and the one the edit asks for then takes its place
// unwritten. A wait for the disk (the edit may be the one waiting: a save over the opened file) and an edit
// that goes on hold the writer back no longer.
TEST(EditJournal, EditsOneAfterAnotherAreWrittenOnceAsTheLastLeavesTheDocument) {
    const std::string folder = Folder("edit-under-way");
    TAudioEditor2 editor;
    editor.New(Rate, 2);
    editor.PutSamples(Source());
    SelectRange(editor, 0, Frames);
    editor.Transform().Reverse();
    const TSampleSequence first = editor.Document().Samples();
    editor.Transform().Reverse();
    const TSampleSequence second = editor.Document().Samples();
    const std::int64_t secondBytes = NewSampleBytes(TSampleSequence(2), second);
    ASSERT_EQ(NewSampleBytes(first, second), secondBytes) << "the edits share blocks";
    {
        TEditJournal journal(folder);
        journal.GiveWayToEditsFor(std::chrono::hours(1));
        const std::shared_ptr<void> editing = journal.EditUnderWay();
        journal.Keep(first, Rate, "first");
        // Followed until the writer gives way, or has written the first document's blocks instead.
        const std::int64_t firstBytes = NewSampleBytes(TSampleSequence(2), first);
        auto samplesBytes = [&] {
            const std::string kept = journal.Folder();
            return kept.empty() ? 0 : FileBytes(kept + KeptEditsSamplesName);
        };
        while (journal.WritersGivingWay() == 0 && samplesBytes() < firstBytes)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(journal.WritersGivingWay(), 0) << "the writer did not give way to the edit";
        journal.Keep(second, Rate, "second");
        ASSERT_TRUE(journal.Settle()) << journal.Problem();
        EXPECT_LE(FileBytes(journal.Folder() + KeptEditsSamplesName), secondBytes + (256 << 10));
        EXPECT_EQ(TheListsNote(journal.Folder()), "second");
    }
    {
        TEditJournal journal(folder);
        journal.GiveWayToEditsFor(std::chrono::milliseconds(20));
        const std::shared_ptr<void> editing = journal.EditUnderWay();
        journal.Keep(first, Rate, "first");
        EXPECT_TRUE(journal.Settle()) << journal.Problem();
        EXPECT_EQ(TheListsNote(journal.Folder()), "first");
    }
}

// The bytes the process has sent to the disk so far (its own writes, and the pages it dirtied).
std::int64_t BytesSentToTheDisk() {
    std::ifstream io("/proc/self/io");
    std::int64_t bytes = -1;
    for (std::string name; io >> name;)
        if (name == "write_bytes:") io >> bytes;
    return bytes;
}

// A document in memory, whose history's oldest samples leave it, and one too long for memory, kept on the
// disk: each block is written once, for the document, its history and the kept edits alike.
TEST(EditJournal, BlocksAreWrittenOnceWhateverUndoRedoAndTheHistoryDo) {
    const std::string files = Folder("once-source");
    const std::string source = WriteSource(files);
    const std::int64_t documentBytes = Frames * 2 * std::int64_t(sizeof(float));
    for (const bool onTheDisk : {false, true}) {
        SCOPED_TRACE(onTheDisk ? "a document on the disk" : "a document in memory");
        const std::string folder = Folder(onTheDisk ? "once-on-disk" : "once");
        TAudioEditor2 editor;
        editor.KeepEditsIn(folder);
        // In memory: room for the document and a version besides, so that the history's oldest samples
        // leave memory. On the disk: less room than the document takes.
        editor.SetMemoryLimit(onTheDisk ? documentBytes / 2 : documentBytes * 3 / 2);
        editor.SetTempDirectory(Folder(onTheDisk ? "once-on-disk-temporary" : "once-temporary"));
        editor.Open(source);
        const std::int64_t temporary = editor.Document().Store()->TemporaryFileBytes();
        const std::int64_t sentBefore = BytesSentToTheDisk();
        SelectRange(editor, 0, Frames);
        editor.Transform().Invert();
        ASSERT_TRUE(editor.SettleKeptEdits());
        const std::string samples = editor.KeptEditsFolder() + KeptEditsSamplesName;
        editor.Transform().Reverse();
        ASSERT_TRUE(editor.SettleKeptEdits());
        editor.Document().WaitForMoves();
        // Two versions of new samples, and the file's own that left memory for the history: each once.
        const std::int64_t written = FileBytes(samples);
        EXPECT_LE(written, 3 * documentBytes + 4 * 4096 * 4);
        EXPECT_EQ(editor.Document().Store()->TemporaryFileBytes(), temporary)
            << "the history was written twice";
        // Sent to the disk: no more than they take there (and the list, written twice).
        if (sentBefore >= 0) {
            EXPECT_LE(BytesSentToTheDisk() - sentBefore, (onTheDisk ? 2 : 3) * documentBytes + (1 << 20))
                << "the edits' samples were written twice";
        }
        editor.Undo();
        editor.Undo();
        editor.Redo();
        editor.Redo();
        ASSERT_TRUE(editor.SettleKeptEdits());
        editor.Document().WaitForMoves();
        EXPECT_EQ(FileBytes(samples), written);
        const std::vector<float> expected = All(editor.Document());
        editor.KeptEditsNote = [] { return std::string("the note"); };
        editor.KeepEditsCurrent();
        EXPECT_EQ(LeftAndReadBack(editor, folder), expected);
    }
}

// The byte at `At` of the file becomes `Byte`.
void PutByte(const std::string& Path, std::int64_t At, char Byte) {
    std::fstream file(Path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(At);
    file.put(Byte);
}

// The byte at `At` of the file becomes another.
void FlipByte(const std::string& Path, std::int64_t At) {
    std::fstream file(Path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(At);
    const char byte = char(file.get() ^ 0x55);
    file.seekp(At);
    file.put(byte);
}

TEST(EditJournal, AChangedFileOrDamagedSamplesAreSaidNotTaken) {
    struct TDamage {
        const char* Name;
        std::function<void(const std::string& Kept, const std::string& Source)> Do;
        const char* Said; // empty: no list is read at all
    };
    const std::vector<TDamage> damages{
        {"a sample of the file changed",
         [](const std::string&, const std::string& Source) { FlipByte(Source, FileBytes(Source) - 1001); },
         "has changed since"},
        {"the list damaged",
         [](const std::string& Kept, const std::string&) { PutByte(Kept + KeptEditsListName, 30, '9'); }, ""},
    };
    const TCopyHeldBack held; // the list names the file
    for (const TDamage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        const std::string folder = Folder(std::string("damaged-") + damage.Name);
        const std::string source = WriteSource(folder);
        TAudioEditor2 editor;
        editor.KeepEditsIn(folder);
        editor.Open(source);
        SelectRange(editor, 0, 300000);
        editor.Transform().Invert(); // a block written, and the file's samples after it
        ASSERT_TRUE(editor.LeaveEditsForNextStart());
        const std::string kept = editor.KeptEditsFolder();
        editor.Close();
        background_release::Wait();
        damage.Do(kept, source);
        const TKeptEdits edits = TheAbandoned(folder);
        const std::optional<TKeptEditsList> list = edits.List();
        if (std::string(damage.Said).empty()) {
            EXPECT_FALSE(list.has_value());
            continue;
        }
        ASSERT_TRUE(list.has_value());
        try {
            edits.Load(*list, folder, 1ll << 30);
            ADD_FAILURE() << "taken";
        } catch (const EAudioError& e) {
            EXPECT_NE(e.Message().find(damage.Said), std::string::npos) << e.Message();
        }
    }
}

// Writes over `Path` (a stereo file at the test's rate) by one of the program's roads.
struct TWriteOver {
    const char* Name;
    std::function<void(TAudioEditor2& Editor, const std::string& Path)> Write;
};

const std::vector<TWriteOver>& RoadsOverTheFile() {
    static const std::vector<TWriteOver> roads{
        {"the selection saved over it",
         [](TAudioEditor2& e, const std::string& Path) {
             SelectRange(e, 500000, 600000);
             e.FileFormat().SetWAV(Rate, 2, 16);
             e.Save(Path, -1, afWav);
         }},
        {"the selection saved over it in another format",
         [](TAudioEditor2& e, const std::string& Path) {
             SelectRange(e, 500000, 600000);
             e.FileFormat().SetOGG(Rate, 2, 96, 0, 0, -1);
             e.Save(Path, -1, afOgg);
         }},
        {"another document saved as it",
         [](TAudioEditor2&, const std::string& Path) {
             TAudioEditor2 other;
             other.New(Rate, 2);
             other.PutSamples(std::vector<float>(20000, 0.25f));
             other.FileFormat().SetWAV(Rate, 2, 16);
             other.Save(Path, 0, afWav);
         }},
        {"a conversion writing it",
         [](TAudioEditor2&, const std::string& Path) {
             TAudioFile2 writer;
             writer.SetWAV(Rate, 2, 24);
             writer.Create(Path);
             writer.Write(std::vector<float>(20000, -0.25f));
             writer.Close();
         }},
        {"a recording written into it",
         [](TAudioEditor2&, const std::string& Path) {
             TAudioFile2 writer;
             writer.SetWAV(Rate, 2, 16);
             writer.CreateGrowing(Path, 1.0);
             writer.Write(std::vector<float>(20000, 0.5f));
             writer.Close();
         }},
        {"its tags written",
         [](TAudioEditor2&, const std::string& Path) {
             TAudioTags tags;
             tags.Title = "a title";
             WriteAudioTags(Path, tags);
         }},
    };
    return roads;
}

// An edited document read from `Source`, whose list on the disk names the file's samples; false, said,
// when it is not so.
bool EditWhatTheFileHolds(TAudioEditor2& Editor, const std::string& Folder, const std::string& Source) {
    Editor.KeepEditsIn(Folder);
    Editor.KeptEditsNote = [] { return std::string("the note"); };
    Editor.Open(Source);
    SelectRange(Editor, 0, 300000);
    Editor.Transform().Invert();
    if (!Editor.SettleKeptEdits()) {
        ADD_FAILURE() << Editor.KeptEditsProblem();
        return false;
    }
    const std::optional<TKeptEditsList> list = TKeptEdits::Look(Editor.KeptEditsFolder()).List();
    if (!list || !list->Origin) {
        ADD_FAILURE() << "the list names no file: the case proves nothing";
        return false;
    }
    return true;
}

// The document `List` makes, from what `Kept` holds, is `Expected` sample for sample.
void ExpectTheListRebuilds(const TKeptEdits& Kept, const TKeptEditsList& List, const std::string& Folder,
                           const std::vector<float>& Expected) {
    try {
        const TSampleSequence samples = Kept.Load(List, Folder, 1ll << 30);
        std::vector<float> read(std::size_t(samples.Frames() * samples.Channels()));
        samples.ReadInterleaved(0, samples.Frames(), read.data());
        EXPECT_EQ(read, Expected);
    } catch (const EAudioError& e) {
        ADD_FAILURE() << "the kept edits are lost: " << e.Message();
    }
}

// The document, unsaved, goes on being kept: an edit after, left for the next start, reads back whole.
void ExpectLaterEditsKept(TAudioEditor2& Editor, const std::string& Folder) {
    SelectRange(Editor, 0, 100000);
    Editor.Transform().Reverse();
    const std::vector<float> edited = All(Editor.Document());
    EXPECT_EQ(LeftAndReadBack(Editor, Folder), edited);
}

// The moment the file is replaced the list on the disk already rebuilds the document without it: a
// process killed then loses nothing. The document stays unsaved, and is kept as it goes on.
TEST(EditJournal, AFileTheListNamesIsLetGoOfBeforeItIsWrittenOver) {
    for (const TWriteOver& road : RoadsOverTheFile()) {
        SCOPED_TRACE(road.Name);
        audio_clipboard::Clear();
        const std::string folder = Folder(std::string("written-over-") + road.Name);
        const std::string source = WriteSource(folder);
        TAudioEditor2 editor;
        if (!EditWhatTheFileHolds(editor, folder, source)) continue;
        const std::vector<float> expected = All(editor.Document());
        const std::optional<TFileFingerprint> before = TFileFingerprint::Take(source);
        road.Write(editor, source);
        ASSERT_FALSE(before->Unchanged()) << "the file was not written";

        // No settling: what is on the disk as the road returns is what a kill at that moment leaves.
        const TKeptEdits kept = TKeptEdits::Look(editor.KeptEditsFolder());
        const std::optional<TKeptEditsList> list = kept.List();
        ASSERT_TRUE(list.has_value()) << "the unsaved document has no list";
        ExpectTheListRebuilds(kept, *list, folder, expected);

        ExpectLaterEditsKept(editor, folder);
    }
}

// A file the kept edits still need, when they cannot be kept without it, is not written over: the save
// says why and leaves it as it was.
TEST(EditJournal, AFileTheKeptEditsCannotLetGoOfStaysAsItIs) {
    const std::string folder = Folder("not-let-go");
    const std::string source = WriteSource(folder);
    TAudioEditor2 editor;
    ASSERT_TRUE(EditWhatTheFileHolds(editor, folder, source));
    const std::optional<TFileFingerprint> before = TFileFingerprint::Take(source);
    // A folder where the list is put in place: no new list can replace it.
    const std::string list = editor.KeptEditsFolder() + KeptEditsListName;
    fs::remove(list);
    fs::create_directories(list + "/in-the-way");
    try {
        RoadsOverTheFile().front().Write(editor, source);
        ADD_FAILURE() << "the file was written over";
    } catch (const EAudioError& e) {
        EXPECT_NE(e.Message().find("could not be kept"), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(before->Unchanged());
    EXPECT_TRUE(before->Matches());
    fs::remove_all(list);
}

// Another program changes the file the list names (this one is not told): the writer sees it soon and
// writes the list again with what it named of the file, so a process killed from then on loses nothing.
TEST(EditJournal, AFileTheListNamesThatAnotherProgramChangesIsLetGoOfSoon) {
    const std::vector<TWriteOver> writers{
        {"written over in place, its size kept",
         [](TAudioEditor2&, const std::string& Path) { PutByte(Path, 200000, '\x55'); }},
        {"grown", [](TAudioEditor2&, const std::string& Path) { std::ofstream(Path, std::ios::app) << "x"; }},
        {"another file put in its place",
         [](TAudioEditor2&, const std::string& Path) {
             fs::copy_file(Path, Path + ".new");
             fs::rename(Path + ".new", Path);
         }},
        {"removed", [](TAudioEditor2&, const std::string& Path) { fs::remove(Path); }},
    };
    for (const TWriteOver& writer : writers) {
        SCOPED_TRACE(writer.Name);
        const std::string folder = Folder(std::string("changed-by-another-") + writer.Name);
        const std::string source = WriteSource(folder);
        TAudioEditor2 editor;
        if (!EditWhatTheFileHolds(editor, folder, source)) continue;
        const std::vector<float> expected = All(editor.Document());
        writer.Write(editor, source);

        // What a kill leaves, looked at as the writer goes on, until its list no longer names the file.
        const TKeptEdits kept = TKeptEdits::Look(editor.KeptEditsFolder());
        std::optional<TKeptEditsList> list = kept.List();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (list && list->Origin && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            list = kept.List();
        }
        ASSERT_TRUE(list.has_value()) << "the unsaved document has no list";
        ASSERT_FALSE(list->Origin.has_value()) << "the list still names the changed file";
        EXPECT_GT(FileBytes(editor.KeptEditsFolder() + KeptEditsSamplesName), Frames * 2 * 4 * 3 / 4);
        ExpectTheListRebuilds(kept, *list, folder, expected);

        ExpectLaterEditsKept(editor, folder);
    }
}

TEST(EditJournal, AProgramKilledWhileItWritesAListLeavesTheOneBeforeWhole) {
    if (!OLVA_JOURNAL_FORKED_CHILD)
        GTEST_SKIP() << "the thread sanitizer ends a forked child that starts threads";
    const std::string folder = Folder("killed");
    const std::string source = WriteSource(folder);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // The child has only the thread that forks it: what the release thread holds at the fork (the memory
    // it gives back) would stay held in the child for good.
    background_release::Wait();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The inverted document is on the disk; then the writer stops half-way through the reversed one.
        dup2(pipe[1], STDERR_FILENO);
        setenv("OLVA_TEST_EDITS_WRITER_STOP", "2", 1);
        TAudioEditor2 editor;
        editor.KeepEditsIn(folder);
        editor.Open(source);
        SelectRange(editor, 0, Frames);
        editor.Transform().Invert();
        if (!editor.SettleKeptEdits()) _exit(1);
        editor.Transform().Reverse();
        for (;;)
            pause();
    }
    ::close(pipe[1]);
    // What the child says, until its writer stopped, it ended, or a generous deadline passed.
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (said.find("stopped part-way") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd wait{pipe[0], POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char text[256];
        const ssize_t n = ::read(pipe[0], text, sizeof text);
        if (n <= 0) break;
        said.append(text, std::size_t(n));
    }
    ::close(pipe[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_NE(said.find("stopped part-way"), std::string::npos) << said;
    const TKeptEdits kept = TheAbandoned(folder);
    const std::optional<TKeptEditsList> list = kept.List();
    ASSERT_TRUE(list.has_value());
    // Half the reversed document's blocks reached the file besides the inverted one's.
    EXPECT_GT(FileBytes(kept.Folder() + KeptEditsSamplesName), Frames * 2 * 4 + 262144 * 8);
    const TSampleSequence samples = kept.Load(*list, folder, 1ll << 30);
    std::vector<float> expected = Source();
    for (float& v : expected)
        v = -v;
    std::vector<float> read(expected.size());
    ASSERT_EQ(samples.Frames(), Frames);
    samples.ReadInterleaved(0, Frames, read.data());
    EXPECT_EQ(read, expected);
}

TEST(EditJournal, ExtentsAListNamesAreNotWrittenOverUntilTheNextListReplacesIt) {
    const std::string folder = Folder("held");
    const std::shared_ptr<TBlockFile> file = TBlockFile::Named(folder + "samples");
    const std::vector<char> data(8192, 'x');
    const std::int64_t named = file->Put(data.data(), std::int64_t(data.size()));
    file->HoldReleases(true);
    file->Release(named, std::int64_t(data.size()));
    const std::uint64_t mark = file->ReleaseMark();
    const std::int64_t next = file->Put(data.data(), std::int64_t(data.size()));
    EXPECT_NE(next, named) << "an extent the list names was written over";
    file->ReleaseHeldUpTo(mark);
    EXPECT_EQ(file->Put(data.data(), std::int64_t(data.size())), named) << "the extent was never given back";
}

} // namespace edit_journal_test
