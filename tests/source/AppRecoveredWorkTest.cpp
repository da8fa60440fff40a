// Recovered work (changes kept when the program was ended, an interrupted recording) once the start-up
// offer opened it: its file stays until the document is saved or the user throws it away at a question
// that says it is recovered work, whatever road the document leaves by; a file named at the start does not
// take its place; and kept changes come back with the format and tags of the file they came from.
#include "CancellableCommandCases.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/BackgroundRelease.h"
#include "audio/BlockStore.h"
#include "audio/FileTags.h"
#include "audio/SampleSequence.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/vcl/Timer.h"
#include "platform/win/WinKeys.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/PrivateFolder.h"
#include "source/ProgramEnvironment.h"
#include "source/mainform/KeptEditsRecovery.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/UnsavedChangesKeeper.h"
#include "source/recording/InterruptedRecordings.h"
#include "source/recording/KeptDocumentDetails.h"
#include "tests/source/TaggedSong.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/support/SmallFileSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace app_test {

namespace {

namespace fs = std::filesystem;

class AppRecoveredWorkTest : public CancellableCommandTest {
protected:
    // Changes to `Document` kept as the program's end keeps them, with their details: the sound is the
    // document's first half.
    std::string KeepChangesOf(const std::string& Document, const TKeptDocumentDetails& Details) {
        const TDecoded sound = ReadSound(Document);
        Kept = std::vector<float>(sound.Samples.begin(),
                                  sound.Samples.begin() + std::ptrdiff_t(sound.Samples.size() / 2));
        TSequenceBuilder builder(MakeMemoryBlockStore(), sound.Channels);
        builder.AppendInterleaved(Kept.data(), std::int64_t(Kept.size()) / sound.Channels);
        return KeepUnsavedSound(builder.Finish(), sound.SampleRate, Details, PrivateFolder(StateFolder),
                                true);
    }
    std::string KeepChangesOf(const std::string& Document) {
        TKeptDocumentDetails details;
        details.DocumentPath = Document;
        return KeepChangesOf(Document, details);
    }
    // An interrupted recording of a second, set aside in the state folder.
    std::string KeepARecording() {
        const std::string file = PrivateFolder(StateFolder) + "Interrupted Recording.wav";
        Kept = std::vector<float>(44100 * 2, 0.25f);
        WriteSound(file, Kept, 44100, 2, 1);
        return file;
    }
    // The program started with `Arguments` (its start-up's work done again once the work is kept, after the
    // splash picture has gone), Open chosen in the offer of what was kept.
    void StartAndOpenIt(const std::vector<std::string>& Arguments, const std::function<std::string()>& Keep,
                        int AnswerAfter = 0) {
        StartApp();
        SetProgramEnvironment({ProgramFolder, Arguments});
        Kept.clear();
        KeptFile = Keep();
        OpenItAsAtTheNextStart(AnswerAfter);
    }
    // The window as at a next start of the program, Open chosen in the offer.
    // `AnswerAfter`, when given, answers the box that comes after the offer.
    void OpenItAsAtTheNextStart(int AnswerAfter = 0) {
        // The process that kept the work has ended, and its document with it: what it left for the next
        // start stays, and nothing holds it.
        MainForm->AudioEditor->Close();
        background_release::Wait();
        MainForm->SetModified(false);
        ThenAnswer(mrYes); // Open
        if (AnswerAfter != 0) ThenAnswer(AnswerAfter);
        MainForm->TimerAfterShow->SetEnabled(true);
        Advance(250);
        ASSERT_GE(BoxTexts.size(), 1u);
        ASSERT_TRUE(MainForm->DocumentOpen);
        ASSERT_TRUE(MainForm->RecoveredWorkOpen());
    }
    // Dispatches the window's messages until `Done` holds; false when it did not within two minutes of real
    // time (the kept edits' writer works in real time).
    bool PumpUntil(const std::function<bool()>& Done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        for (;;) {
            Pump();
            if (Done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::vector<float> Document() {
        const TAudioDocument& document = MainForm->AudioEditor->Document();
        return document.ReadInterleaved(0, document.Length());
    }
    // The document's first half cut, as an edit not saved; the document then.
    std::vector<float> CutTheFirstHalf() {
        MainForm->AudioEditor->Position().SetSelection(-1);
        MainForm->AudioEditor->Position().SetSelectionStart(0);
        MainForm->AudioEditor->Position().SetSelectionEnd(MainForm->AudioEditor->Position().GetLength() / 2);
        MainForm->AudioEditor->Cut();
        return Document();
    }
    // The document's first half cut, the program ended from outside with the change unsaved, and the
    // kept change opened as at the next start.
    void CutEndAndOpenAtTheNextStart() {
        CutTheFirstHalf();
        MainForm->SetModified(true);
        ::testing::internal::CaptureStderr();
        MainForm->CloseOnSignal();
        ::testing::internal::GetCapturedStderr();
        MainForm->Show();
        Pump();
        ASSERT_NO_FATAL_FAILURE(OpenItAsAtTheNextStart());
    }
    // The changes kept as at an end from outside; what the program said on its standard error meanwhile.
    std::string KeepAtAnEndFromOutside() {
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(MainForm->KeepUnsavedChanges());
        return ::testing::internal::GetCapturedStderr();
    }
    // The files below `Folder`, but those whose path holds one of `Besides`.
    static std::vector<std::string> FilesBelow(const std::string& Folder,
                                               const std::vector<std::string>& Besides = {}) {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Folder)) {
            const std::string path = entry.path().string();
            if (!entry.is_directory() &&
                std::none_of(Besides.begin(), Besides.end(),
                             [&](const std::string& b) { return path.find(b) != std::string::npos; }))
                files.push_back(path);
        }
        return files;
    }
    // A file "filler" in `Folder` takes every byte its disk has left.
    static void FillUp(const std::string& Folder) {
        std::ofstream filler(Folder + "/filler", std::ios::binary);
        const std::string block(4096, '\0');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    // The next message box is answered with `Result`, its text noted.
    void ThenAnswer(int Result) {
        ThenReadBox();
        Then([this, Result] { ActiveForm()->SetModalResult(Result); });
    }
    std::vector<float> Kept;
    std::string KeptFile;
};

// Started with a file (a double click in a file manager) while changes were kept: Open in the offer opens
// them, the named file is not opened over them and the user is told so, and the kept file stays on the
// disk while the document is not saved.
TEST_F(AppRecoveredWorkTest, AFileNamedAtTheStartDoesNotReplaceTheRecoveredWork) {
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "a recording" : "kept changes");
        BoxTexts.clear();
        const auto keep = [&] { return recording ? KeepARecording() : KeepChangesOf(First); };
        if (recording) {
            KeptFile = keep();
            ASSERT_NO_FATAL_FAILURE(OpenItAsAtTheNextStart(mrOk)); // "... was not opened"
        } else {
            ASSERT_NO_FATAL_FAILURE(StartAndOpenIt({Second}, keep, mrOk));
        }
        const std::string kept = KeptFile;
        ASSERT_EQ(BoxTexts.size(), 2u);
        EXPECT_EQ(BoxTexts[1].rfind("\"" + Second + "\" was not opened: the recovered work", 0), 0u)
            << BoxTexts[1];
        // It waits in the recent files, where the box says to open it from.
        const std::vector<std::string>& recent = MainForm->Bars().MRUFiles().Items();
        EXPECT_NE(std::find(recent.begin(), recent.end(), Second), recent.end()) << "not in the recent files";
        EXPECT_EQ(MainForm->FileName, recording ? std::string("Untitled") : First);
        EXPECT_EQ(Document(), Kept);
        EXPECT_TRUE(MainForm->Modified());
        EXPECT_TRUE(FileExists(kept)) << "the kept file went before its document was saved";
        // Closing the document, or the program: the question says it is recovered work; No throws it away
        // with it.
        ThenAnswer(mrNo);
        if (recording)
            CloseMainWindow();
        else
            MainForm->ActionCloseFile->Execute();
        Pump();
        ASSERT_FALSE(BoxTexts.empty());
        EXPECT_EQ(BoxTexts.back().rfind(recording ? "Do you want to save the recovered recording (0:00:01)?"
                                                  : "Do you want to save the recovered changes to \"" +
                                                        ExtractFileName(First) + "\"?",
                                        0),
                  0u)
            << BoxTexts.back();
        EXPECT_NE(BoxTexts.back().find("thrown away for good"), std::string::npos) << BoxTexts.back();
        EXPECT_FALSE(FileExists(kept));
        EXPECT_TRUE(FindInterruptedRecordings(StateFolder).empty());
    }
    EXPECT_FALSE(MainForm->Showing()) << "No to the question did not close the program";
}

// Started with the very file whose changes were kept, and Open chosen in the offer: the window names that
// file, so no box says it was not opened; it is in the recent files all the same.
TEST_F(AppRecoveredWorkTest, TheRecoveredWorksOwnFileNamedAtTheStartIsNotSaidToBeLeftOut) {
    ASSERT_NO_FATAL_FAILURE(StartAndOpenIt({First}, [this] { return KeepChangesOf(First); }));
    EXPECT_EQ(BoxTexts.size(), 1u) << BoxTexts.back();
    EXPECT_EQ(MainForm->FileName, First);
    EXPECT_EQ(Document(), Kept);
    const std::vector<std::string>& recent = MainForm->Bars().MRUFiles().Items();
    EXPECT_NE(std::find(recent.begin(), recent.end(), First), recent.end()) << "not in the recent files";
}

// Kept changes of a document that had no file, as a CD track's, come back under its name (its title), and
// saving asks for a file, proposing that name: Save As, and Save too where the title reads like a file's
// name (Save is there only for a name with an extension), which is no file the document came from.
TEST_F(AppRecoveredWorkTest, KeptChangesOfACdTrackComeBackUnderItsTitle) {
    StartApp();
    struct Case {
        std::string Title;
        TAction* Save;
    };
    for (const Case& c :
         {Case{"Morning Song", MainForm->ActionSaveAs}, Case{"Hits 2.wav", MainForm->ActionSaveFile}}) {
        SCOPED_TRACE(c.Title);
        TKeptDocumentDetails details;
        details.DocumentPath = c.Title;
        details.Tags.Title = c.Title;
        BoxTexts.clear();
        KeepChangesOf(First, details);
        ASSERT_NO_FATAL_FAILURE(OpenItAsAtTheNextStart());
        EXPECT_NE(BoxTexts[0].find("The unsaved changes to \"" + c.Title + "\""), std::string::npos)
            << BoxTexts[0];
        EXPECT_EQ(MainForm->FileName, c.Title);
        EXPECT_EQ(MainForm->Bars().Ribbon().DocumentName().rfind(c.Title + " - [ ", 0), 0u)
            << MainForm->Bars().Ribbon().DocumentName();
        std::string proposed;
        Then([&] {
            auto* dialog = dynamic_cast<TFileDialogForm*>(ActiveForm());
            ASSERT_NE(dialog, nullptr) << "saving did not ask for the name";
            proposed = dialog->NameEdit()->Text();
            ActiveForm()->SetModalResult(mrCancel);
        });
        ASSERT_TRUE(c.Save->Execute());
        Pump();
        EXPECT_EQ(proposed, StripExtension(c.Title));
        EXPECT_TRUE(MainForm->RecoveredWorkOpen());
        ThenAnswer(mrNo); // thrown away, for the next round's offer to be alone
        MainForm->ActionCloseFile->Execute();
        Pump();
        EXPECT_TRUE(FindInterruptedRecordings(StateFolder).empty());
    }
}

// Every road by which the recovered document can go: Cancel keeps it open with its file; No to the
// recovered-work question throws the file away once the document has gone; a road whose document did not
// go (another file that cannot be read) keeps the file; Undo cannot empty the document; Yes saves it and
// only then lets the file go; a second end from outside keeps it anew in place of the first copy.
TEST_F(AppRecoveredWorkTest, TheKeptFileStaysUntilItsDocumentIsSavedOrThrownAway) {
    const std::string broken = Documents + "broken.wav";
    WriteFileAtomically(broken, "RIFF and nothing of a sound");
    struct Road {
        const char* Name;
        std::function<void()> Go;
        bool DocumentGoes;
    };
    const Road roads[] = {
        {"Close File", [this] { MainForm->ActionCloseFile->Execute(); }, true},
        {"New File",
         [this] {
             GlobalVars().OP_PromptNewFile = false;
             MainForm->ActionNewFile->Execute();
         },
         true},
        {"Open of another file", [this] { MainForm->OpenAudioFile(Second); }, true},
        {"a dropped file", [this] { Drop({Second}); }, true},
        {"a recent file", [this] { MainForm->OpenRecentFile(Second); }, true},
        {"Open of a file that cannot be read",
         [this, &broken] {
             try {
                 MainForm->OpenAudioFile(broken);
             } catch (const std::exception&) {
             }
         },
         false},
    };
    StartApp();
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        const std::string kept = KeepChangesOf(First);
        BoxTexts.clear();
        ASSERT_NO_FATAL_FAILURE(OpenItAsAtTheNextStart());
        // Undo has nothing to take back: the work is the document, not an edit of an empty one.
        MainForm->AudioEditor->Undo();
        Pump();
        EXPECT_EQ(Document(), Kept);
        EXPECT_TRUE(MainForm->Modified());

        ThenAnswer(mrCancel);
        road.Go();
        Pump();
        EXPECT_TRUE(MainForm->RecoveredWorkOpen()) << "Cancel did not keep the recovered document";
        EXPECT_TRUE(FileExists(kept));
        ThenAnswer(mrNo);
        road.Go();
        Pump();
        ASSERT_GE(BoxTexts.size(), 3u);
        EXPECT_EQ(BoxTexts.back().rfind("Do you want to save the recovered changes to", 0), 0u)
            << BoxTexts.back();
        EXPECT_EQ(FileExists(kept), !road.DocumentGoes);
        if (!road.DocumentGoes) {
            // Still the recovered document, still asked about as such, and still kept.
            EXPECT_EQ(Document(), Kept);
            ThenAnswer(mrNo);
            MainForm->ActionCloseFile->Execute();
            Pump();
            EXPECT_FALSE(FileExists(kept));
        }
        EXPECT_TRUE(FindInterruptedRecordings(StateFolder).empty());
    }
}

TEST_F(AppRecoveredWorkTest, SavingTheRecoveredDocumentLetsItsFileGo) {
    ASSERT_NO_FATAL_FAILURE(StartAndOpenIt({}, [this] { return KeepChangesOf(First); }));
    const std::string kept = KeptFile;
    // A second end from outside keeps the document anew, once, in place of the copy it came from.
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(MainForm->KeepUnsavedChanges());
    ::testing::internal::GetCapturedStderr();
    // Unchanged since it was opened, it is left as the copy it came from, whole: the next start keeps that.
    MainForm->AudioEditor->Close();
    background_release::Wait();
    const TKeptEditsRecovery recovery =
        RecoverKeptEdits(KeptWorkFoldersFor(StateFolder), KeptWorkFoldersFor(StateFolder));
    EXPECT_TRUE(recovery.Said.empty() && recovery.Troubles.empty());
    const std::vector<std::string> again = FindInterruptedRecordings(StateFolder);
    ASSERT_EQ(again, std::vector<std::string>{kept});
    EXPECT_EQ(ReadSound(again[0]).Samples, Kept);
    ASSERT_TRUE(DeleteKeptFile(again[0]));

    const std::string keptAgain = KeepChangesOf(First);
    BoxTexts.clear();
    ASSERT_NO_FATAL_FAILURE(OpenItAsAtTheNextStart());
    const std::string saved = Documents + "saved.wav";
    ThenChooseFile(saved);
    ThenKey(VK_RETURN); // the format dialog's OK
    MainForm->ActionSaveFile->Execute();
    Pump();
    ASSERT_TRUE(FileExists(saved));
    EXPECT_EQ(MainForm->FileName, saved);
    EXPECT_FALSE(MainForm->RecoveredWorkOpen());
    EXPECT_FALSE(FileExists(keptAgain)) << "the kept file stayed after its document was saved";
    EXPECT_FALSE(FileExists(KeptDetailsFile(keptAgain)));
    // Saved, the document is asked about as any other: not at all, unchanged.
    CloseMainWindow();
    EXPECT_EQ(BoxTexts.size(), 1u) << BoxTexts.back();
    EXPECT_FALSE(MainForm->Showing());
}

// Changes kept from a tagged MP3 come back with its tags and format: the window's title names the file and
// its format as when the file was open, Save proposes an MP3 under the file's name, and what it writes
// carries the file's own tags, as a save of the file opened and edited would.
TEST_F(AppRecoveredWorkTest, KeptChangesOfATaggedMp3SaveAsTheMp3WithItsTags) {
    const std::string song = Documents + "song.mp3";
    WriteTaggedSong(song, TestPiece(44100, 2, 2.0), "line one\nline two 100%");
    const TAudioTags original = ReadFileTags(song);
    ASSERT_EQ(original.Title, "Morning Song");
    ASSERT_EQ(original.Track, 3) << "the song was saved without the tags beyond the basic ones";
    StartApp();
    ASSERT_TRUE(MainForm->OpenAudioFile(song));
    const int bits = MainForm->DocumentBitsPerSample;
    const std::string title = MainForm->Bars().Ribbon().DocumentName();
    ASSERT_EQ(title.rfind(song + " - [ MP3", 0), 0u) << title;
    ASSERT_NO_FATAL_FAILURE(CutEndAndOpenAtTheNextStart());
    // The edits left as the program ended became a kept document with its details.
    const std::vector<std::string> kept = FindInterruptedRecordings(StateFolder);
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_TRUE(FileExists(KeptDetailsFile(kept[0])));
    EXPECT_EQ(MainForm->FileName, song);
    EXPECT_EQ(MainForm->Bars().Ribbon().DocumentName(), title);
    EXPECT_EQ(MainForm->DocumentBitsPerSample, bits);
    EXPECT_EQ(MainForm->AudioEditor->FileInfo().GetTitle(), original.Title);
    EXPECT_EQ(MainForm->AudioEditor->FileInfo().GetComment(), original.Comment);
    std::string proposed;
    int type = 0;
    Then([&] {
        auto* dialog = dynamic_cast<TFileDialogForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr) << "Save did not ask for the name";
        proposed = dialog->NameEdit()->Text();
        type = dialog->ChosenFilterIndex();
    });
    ThenChooseFile(Documents + "song");
    ThenKey(VK_RETURN); // yes, replace it
    ThenKey(VK_RETURN); // the MP3 format dialog's OK
    MainForm->ActionSaveFile->Execute();
    Pump();
    EXPECT_EQ(proposed, "song");
    EXPECT_EQ(type, 2) << "not proposed as an MP3";
    EXPECT_EQ(MainForm->FileName, song);
    const TAudioDecoder saved(song);
    EXPECT_EQ(saved.Description().rfind("MP3", 0), 0u) << saved.Description();
    ExpectTheSameTags(original, ReadFileTags(song));
    EXPECT_TRUE(FindInterruptedRecordings(StateFolder).empty());
}

// Kept changes of an Opus or an AAC come back with the codec and bit rate of the file they came from, and
// saving them writes that format at that quality rather than the stored choice.
TEST_F(AppRecoveredWorkTest, KeptChangesOfAnOpusOrAnAacSaveAtTheirOwnBitRate) {
    for (const char* tool : {"sox", "opusenc", "ffmpeg", "ffprobe"})
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "needs " << tool;
    struct TCase {
        const char* Name;
        const char* Make;  // %s the source, %d the file made
        const char* Codec; // as ffprobe names it
    };
    // The file's bits a second, as ffprobe reports them.
    const auto reported = [](const std::string& Path, const std::string& Entry) {
        return CommandOutput("ffprobe -v error -select_streams a:0 -show_entries " + Entry +
                             " -of default=nw=1:nk=1 '" + Path + "'");
    };
    const std::string source = Documents + "source.wav";
    ASSERT_EQ(std::system(("sox -n -r 48000 -c 2 -b 16 '" + source + "' synth 3 pinknoise gain -10").c_str()),
              0);
    StartApp();
    for (const TCase& c : {TCase{"song.opus", "opusenc --quiet --bitrate 32 '%s' '%d'", "opus"},
                           TCase{"song.m4a", "ffmpeg -v error -y -i '%s' -c:a aac -b:a 64k '%d'", "aac"}}) {
        SCOPED_TRACE(c.Name);
        const std::string song = Documents + c.Name;
        std::string make = c.Make;
        make.replace(make.find("%s"), 2, source);
        make.replace(make.find("%d"), 2, song);
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
        const double own = std::atof(reported(song, "format=bit_rate").c_str());
        ASSERT_TRUE(MainForm->OpenAudioFile(song));
        const std::string codec = MainForm->DocumentCodec;
        const int bitRate = MainForm->DocumentBitRate;
        ASSERT_FALSE(codec.empty());
        ASSERT_NO_FATAL_FAILURE(CutEndAndOpenAtTheNextStart());
        EXPECT_EQ(MainForm->FileName, song);
        EXPECT_EQ(MainForm->DocumentCodec, codec);
        EXPECT_EQ(MainForm->DocumentBitRate, bitRate);
        ThenChooseFile(song);
        ThenKey(VK_RETURN); // yes, replace it
        ThenKey(VK_RETURN); // the format dialog, as it opens on the document's own quality
        MainForm->ActionSaveFile->Execute();
        Pump();
        EXPECT_EQ(MainForm->FileName, song);
        EXPECT_FALSE(MainForm->RecoveredWorkOpen());
        EXPECT_EQ(reported(song, "stream=codec_name"), std::string(c.Codec) + "\n");
        // The same sound at the same setting comes near the same rate; the stored choice is twice it or more.
        EXPECT_NEAR(std::atof(reported(song, "format=bit_rate").c_str()), own, own * 0.3);
    }
}

// A state folder on a full disk, or on a read-only one: the end from outside keeps the changes in a private
// folder of the user's own under the temporary folder, leaves no part of them on the disk that could not
// take them, and the next start offers them from there, saying where they are.
TEST_F(AppRecoveredWorkTest, ChangesTheStateFolderCannotTakeAreKeptInTheTemporaryFolder) {
    StartApp();
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "a read-only disk" : "a full disk");
        TSmallFileSystem disk(Root->Path() + (readOnly ? "read-only" : "full"), 64 << 10);
        if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
        fs::create_directories(disk.Folder() + "/OLVA");
        if (readOnly) {
            ASSERT_TRUE(disk.MakeReadOnly());
        }
        GlobalVars().StateFolder = disk.Folder() + "/OLVA/";
        if (readOnly) ThenAnswer(mrNo); // the recovered work of the round before is thrown away
        ASSERT_TRUE(MainForm->OpenAudioFile(First));
        const std::vector<float> edited = CutTheFirstHalf();
        const std::string said = KeepAtAnEndFromOutside();
        EXPECT_TRUE(FindInterruptedRecordings(GlobalVars().StateFolder).empty());
        // A read-only disk takes nothing: the end keeps the document whole in the temporary folder. A full
        // one may take the short list of edits made of the file's own samples, but never the document whole,
        // which the next start makes of them in the temporary folder instead.
        const std::vector<std::string> left = FilesBelow(
            disk.Folder(), readOnly ? std::vector<std::string>{} : std::vector<std::string>{"/.edits-"});
        EXPECT_TRUE(left.empty()) << "left on the disk: " << left.front();
        if (readOnly) {
            const std::vector<std::string> kept = FindInterruptedRecordings(GlobalVars().TempFolder);
            ASSERT_EQ(kept.size(), 1u) << said;
            EXPECT_NE(said.find(kept[0]), std::string::npos) << said;
        }

        BoxTexts.clear();
        ASSERT_NO_FATAL_FAILURE(OpenItAsAtTheNextStart());
        const std::vector<std::string> kept = FindInterruptedRecordings(GlobalVars().TempFolder);
        ASSERT_EQ(kept.size(), 1u) << said;
        EXPECT_EQ(ExtractFilePath(kept[0]), GlobalVars().TempFolder);
        struct stat info {};
        ASSERT_EQ(::lstat(ExcludeTrailingPathDelimiter(GlobalVars().TempFolder).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::geteuid());
        EXPECT_EQ(ReadSound(kept[0]).Samples, edited);
        // Kept whole in the temporary folder, the offer says so; kept as edits in the state folder, the
        // document is made in the temporary folder only as Open is answered.
        if (readOnly) {
            EXPECT_NE(BoxTexts[0].find("They are kept in \"" +
                                       ExcludeTrailingPathDelimiter(GlobalVars().TempFolder) + "\""),
                      std::string::npos)
                << BoxTexts[0];
        }
        EXPECT_EQ(Document(), edited);
        EXPECT_EQ(MainForm->FileName, First);
        // The document leaves the disk it could not be written to behind before that disk goes.
        GlobalVars().StateFolder = StateFolder;
    }
}

// The edits are kept in the state folder as they are made; on a full disk they cannot be: the edits go
// on, and the window says so once, not again at the next edit the disk refuses, naming the folder and
// what a crash would lose, wrapped to the window at every width; once the edits are kept again the
// notice goes. Said once a document: the next one's edits the disk refuses are said again.
TEST_F(AppRecoveredWorkTest, AStateFolderOnAFullDiskIsSaidOnceAndTheEditsGoOn) {
    StartApp();
    TSmallFileSystem disk(Root->Path() + "full-state", 64 << 10);
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    GlobalVars().StateFolder = disk.Folder() + "/";
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    const std::vector<float> original = Document();
    // Each inversion makes new samples, more than the disk has room for.
    auto invert = [this] {
        TAudioEditor2& editor = *MainForm->AudioEditor;
        editor.Position().SetSelection(-1);
        editor.Position().SetSelectionStart(0);
        editor.Position().SetSelectionEnd(editor.Position().GetLength());
        editor.Transform().Invert();
        MainForm->SetModified(true);
        EXPECT_FALSE(editor.SettleKeptEdits()) << "a full disk took the edits";
        EXPECT_NE(editor.KeptEditsProblem(), "");
        // The writer's word reaches the window through its messages.
        for (int i = 0; i < 100 && !MainForm->PanelNotice->Visible(); ++i)
            Pump();
    };
    invert();
    ASSERT_TRUE(MainForm->PanelNotice->Visible());
    const std::string notice = MainForm->LabelNotice->Caption();
    EXPECT_NE(notice.find("cannot be kept in \"" + disk.Folder() + "\""), std::string::npos)
        << notice << " / " << MainForm->AudioEditor->KeptEditsProblem();
    EXPECT_NE(notice.find("a crash would lose them"), std::string::npos) << notice;
    // All of it shows, the line as high as its text wrapped at the width, at the first start's width and
    // narrower.
    for (const int width : {MainForm->Width(), 640, 360}) {
        SCOPED_TRACE(width);
        MainForm->SetWidth(width);
        Pump();
        TLabel* label = MainForm->LabelNotice;
        const RECT text =
            StdCtrlsMeasureText(label->Font(), notice, RECT{0, 0, label->Width(), 0}, label->DrawTextFlags());
        EXPECT_GE(label->Height(), text.bottom) << "the notice is cut at " << label->Width();
        EXPECT_LE(label->Left() + label->Width(), MainForm->PanelNotice->ClientWidth());
        EXPECT_GT(label->Height(), 0);
    }
    // Back to the file's own samples, which the disk has room to name: the edits are kept again, and the
    // notice goes.
    MainForm->AudioEditor->Undo();
    MainForm->AudioEditor->KeepEditsCurrent();
    EXPECT_TRUE(MainForm->AudioEditor->SettleKeptEdits()) << MainForm->AudioEditor->KeptEditsProblem();
    for (int i = 0; i < 100 && MainForm->PanelNotice->Visible(); ++i)
        Pump();
    EXPECT_FALSE(MainForm->PanelNotice->Visible()) << "the notice stayed once the edits were kept again";
    invert();
    ASSERT_TRUE(MainForm->PanelNotice->Visible()) << "a new failure after the edits were kept was not said";
    std::vector<float> inverted = original;
    for (float& v : inverted)
        v = -v;
    EXPECT_EQ(Document(), inverted);
    MainForm->PanelNotice->SetVisible(false);
    invert();
    EXPECT_FALSE(MainForm->PanelNotice->Visible()) << "said twice";
    EXPECT_EQ(Document(), original) << "the edit did not go on";
    // Saved, the edits from there on are news of their own: the next the disk refuses is said again.
    Then([this] { ActiveForm()->SetModalResult(mrOk); }); // the WAV file's setup as it is
    ASSERT_TRUE(MainForm->SaveAudioFile(false, false));
    Pump();
    ASSERT_FALSE(MainForm->Modified());
    invert();
    EXPECT_TRUE(MainForm->PanelNotice->Visible()) << "the edits after the save were lost unsaid";
    // Closed, the document's edits are thrown away, and what the notice said with them. (The document
    // leaves the disk before that disk goes.)
    ThenAnswer(mrNo);
    MainForm->ActionCloseFile->Execute();
    background_release::Wait();
    EXPECT_TRUE(PumpUntil([&] { return !MainForm->PanelNotice->Visible(); }))
        << "the closed document's notice stayed: " << MainForm->LabelNotice->Caption();
    GlobalVars().StateFolder = StateFolder;
}

// The state folder's disk has room for the list of an edit made of the opened file's own samples but not
// for a copy of them: the window says, naming the folder and the file, that the edits are kept but need
// that file where it is until there is room; once room is made there the copy is done, with nothing more
// asked of the user, and the notice goes.
TEST_F(AppRecoveredWorkTest, ACopyOfTheOpenedFileTheStateDiskHasNoRoomForIsSaidUntilRoomIsMade) {
    StartApp();
    // The file's samples take some 350 kilobytes as blocks, and the copy leaves the edits as much again and
    // a megabyte for their list: the disk has room for them once the filler goes.
    TSmallFileSystem disk(Root->Path() + "small-state", 4 << 20);
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    // A tenth of a megabyte of the disk left.
    const std::string filler = disk.Folder() + "/filler";
    std::ofstream(filler, std::ios::binary) << std::string((4 << 20) - (100 << 10), 'x');
    GlobalVars().StateFolder = disk.Folder() + "/";
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    TAudioEditor2& editor = *MainForm->AudioEditor;
    editor.Position().SetSelection(-1);
    editor.Position().SetSelectionStart(0);
    editor.Position().SetSelectionEnd(editor.Position().GetLength());
    editor.Transform().Amplify(50); // a level over the file's own samples
    MainForm->SetModified(true);
    ASSERT_TRUE(editor.SettleKeptEdits()) << editor.KeptEditsProblem();
    ASSERT_TRUE(PumpUntil([&] { return MainForm->PanelNotice->Visible(); }))
        << "the copy that failed was not said";
    const std::string notice = MainForm->LabelNotice->Caption();
    for (const std::string& words :
         {std::string("Your edits are kept in \"") + disk.Folder() + "\" for the next start",
          "until there is room, they still need the file \"" + First + "\" where it is"}) {
        EXPECT_NE(notice.find(words), std::string::npos) << notice;
    }
    const TKeptEdits kept = TKeptEdits::Look(editor.KeptEditsFolder());
    ASSERT_TRUE(kept.List().has_value()) << "the failed copy took the list";
    EXPECT_TRUE(kept.List()->Origin.has_value());

    fs::remove(filler);
    EXPECT_TRUE(PumpUntil([&] { return !MainForm->PanelNotice->Visible(); }))
        << "the notice stayed once there was room: " << editor.KeptEditsCopyProblem();
    const std::optional<TKeptEditsList> list = kept.List();
    ASSERT_TRUE(list.has_value());
    EXPECT_FALSE(list->Origin.has_value()) << "the edits still need the file";
    const TSampleSequence samples = kept.Load(*list, {}, 1ll << 30);
    std::vector<float> read(std::size_t(samples.Frames() * samples.Channels()));
    samples.ReadInterleaved(0, samples.Frames(), read.data());
    EXPECT_TRUE(read == Document()) << "the kept edits do not make the document";
    // The document leaves the disk before that disk goes.
    MainForm->SetModified(false);
    editor.Close();
    background_release::Wait();
    GlobalVars().StateFolder = StateFolder;
}

// The state folder and the temporary folder both on full disks: the changes go to the lasting temporary
// folder, which a restart leaves; with that one full too, to the session's runtime folder, and the end
// and the next start's offer both say they stay there only until the user logs out.
TEST_F(AppRecoveredWorkTest, ChangesNeitherTheStateNorTheTemporaryFolderCanTakeGoWhereTheyLastLongest) {
    Environment.Set("XDG_RUNTIME_DIR", Root->Path() + "run");
    fs::create_directories(Root->Path() + "run");
    StartApp();
    TSmallFileSystem state(Root->Path() + "full-state", 64 << 10), temp(Root->Path() + "full-temp", 64 << 10),
        lasting(Root->Path() + "full-lasting", 64 << 10);
    if (!state.Mounted() || !temp.Mounted() || !lasting.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    // The state folder's disk full to its last byte: not even the short list of the edits fits there.
    FillUp(state.Folder());
    GlobalVars().StateFolder = state.Folder() + "/OLVA/";
    GlobalVars().TempFolder = temp.Folder() + "/olva/";
    const std::string lastingFolder = GlobalVars().LastingTempFolder, runtime = Root->Path() + "run/OLVA/";
    struct Case {
        const char* Name;
        bool LastingFull;
        std::string Folder;
        const char* Said; // in the offer, after the folder's name
    };
    for (const Case& c :
         {Case{"the lasting folder", false, lastingFolder, ", a temporary place that a restart"},
          Case{"the runtime folder", true, runtime, " only until you log out."}}) {
        SCOPED_TRACE(c.Name);
        if (c.LastingFull) GlobalVars().LastingTempFolder = lasting.Folder() + "/olva/";
        if (c.LastingFull) ThenAnswer(mrNo); // the recovered work of the round before is thrown away
        ASSERT_TRUE(MainForm->OpenAudioFile(First));
        const std::vector<float> edited = CutTheFirstHalf();
        const std::string said = KeepAtAnEndFromOutside();
        const std::vector<std::string> kept = FindInterruptedRecordings(c.Folder);
        ASSERT_EQ(kept.size(), 1u) << said;
        EXPECT_EQ(ReadSound(kept[0]).Samples, edited);
        EXPECT_EQ(said.find(kept[0] + "\" until you log out") != std::string::npos, c.LastingFull) << said;
        for (const TSmallFileSystem* disk : {&state, &temp, &lasting}) {
            const std::vector<std::string> left =
                FilesBelow(disk->Folder(), disk == &state ? std::vector<std::string>{"/filler", "/.edits-"}
                                                          : std::vector<std::string>{});
            EXPECT_TRUE(left.empty()) << "left on a full disk: " << left.front();
        }

        BoxTexts.clear();
        ASSERT_NO_FATAL_FAILURE(OpenItAsAtTheNextStart());
        EXPECT_NE(
            BoxTexts[0].find("They are kept in \"" + ExcludeTrailingPathDelimiter(c.Folder) + "\"" + c.Said),
            std::string::npos)
            << BoxTexts[0];
        EXPECT_EQ(Document(), edited);
    }
    // The document leaves the disks it could not be written to behind before they go.
    ThenAnswer(mrNo);
    MainForm->ActionCloseFile->Execute();
    Pump();
    GlobalVars().StateFolder = StateFolder;
}

} // namespace

} // namespace app_test
