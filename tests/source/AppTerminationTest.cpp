// The program asked to end by a termination signal: the work that runs is cancelled as its Cancel button
// cancels it, the close asks nothing and shows no box (nobody may be there to answer), the settings that
// can be written are kept, and the process ends with 128 + the signal.
#include "CancellableCommandCases.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/BackgroundRelease.h"
#include "audio/KeptEditsFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/Timer.h"
#include "platform/win/DisplayLoss.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/WinKeys.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/ProgressForm.h"
#include "source/RecentFilesFile.h"
#include "source/SettingsFile.h"
#include "source/mainform/KeptEditsRecovery.h"
#include "source/mainform/MainForm.h"
#include "source/recording/InterruptedRecordings.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/support/TestPaths.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace app_test {

namespace {

namespace fs = std::filesystem;

class AppTerminationTest : public CancellableCommandTest {
protected:
    // SIGTERM arrives once the progress window shows: the work has begun.
    void SignalWhenTheProgressWindowShows() {
        TFormProgress* progress = MainForm->FormProgress;
        TNotifyEvent shown = progress->OnShow;
        progress->OnShow = TNotifyEvent(
            [progress, shown](TObject* Sender) {
                shown(Sender);
                ::raise(SIGTERM);
                // Last: this handler goes with it.
                TNotifyEvent restored = shown;
                progress->OnShow = restored;
            },
            this);
    }
};

TEST_F(AppTerminationTest, ASignalCancelsAnOpenOrAnEffectAsCancelDoes) {
    StartApp();
    WorkLasts();
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    for (const Case& c : LongCommands()) {
        SCOPED_TRACE(c.Name);
        const DocumentState before = StateOfTheDocument();
        {
            olva::win::TTerminationSignals signals;
            SignalWhenTheProgressWindowShows();
            EXPECT_THROW(c.Command(), EAbort);
            EXPECT_EQ(olva::win::TerminationSignal(), SIGTERM);
        }
        // The quit the signal posted ended the loops; the next case starts afresh.
        Application()->ResumeAfterQuit();
        Pump();
        ExpectTheDocumentAsBefore(before);
        EXPECT_FALSE(MainForm->FormProgress->Showing());
    }
}

// A changed document and a settings file that can no longer be written: the close on a signal asks no
// question and shows no box (a box would stay unanswered here), says the failure on the standard error,
// and still keeps the recent list.
TEST_F(AppTerminationTest, TheCloseOnASignalAsksNothingAndSaysAFailedSettingsWriteOnTheStandardError) {
    StartApp();
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    MainForm->SetModified(true);
    ASSERT_TRUE(fs::is_regular_file(DataFolder + SettingsFileName));
    fs::remove(DataFolder + SettingsFileName);
    fs::create_directories(DataFolder + SettingsFileName);
    fs::remove(DataFolder + "registry.dat");
    ::testing::internal::CaptureStderr();
    MainForm->CloseOnSignal();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Unanswered.empty()) << "a window came up: " << Unanswered.front();
    EXPECT_FALSE(MainForm->Showing());
    EXPECT_NE(said.find("Your settings cannot be saved"), std::string::npos) << said;
    EXPECT_NE(Root->Read("config/OLVA/" + std::string(RecentFilesFileName)).find(First), std::string::npos);
    // The bars' layout is written with the settings, not later as the windows go, which the deadline
    // may cut short.
    EXPECT_TRUE(fs::is_regular_file(DataFolder + "registry.dat"));
}

// What the program left as it ended becomes kept files, as the next start makes them: its edits are in
// the state folder from the moment they were made.
void AsTheNextStartFindsIt(const std::string& StateFolder) {
    background_release::Wait(); // the program's document has gone, and its hold on the edits with it
    const TKeptEditsRecovery recovery =
        RecoverKeptEdits(KeptWorkFoldersFor(StateFolder), KeptWorkFoldersFor(StateFolder));
    EXPECT_TRUE(recovery.Said.empty() && recovery.Troubles.empty());
}

// The sound of a kept file, as read back.
std::vector<float> SoundOf(const std::string& Path) {
    TAudioDecoder decoder(Path);
    std::vector<float> read, block(4096 * std::size_t(decoder.Channels()));
    while (const std::int64_t n = decoder.Read(block.data(), 4096))
        read.insert(read.end(), block.begin(), block.begin() + n * decoder.Channels());
    return read;
}

// A change not saved: the first half cut away.
void CutTheFirstHalf(TAudioEditor2& Editor) {
    Editor.Position().SetSelection(-1);
    Editor.Position().SetSelectionStart(0);
    Editor.Position().SetSelectionEnd(Editor.Position().GetLength() / 2);
    Editor.Cut();
}

// A document with changes not saved: the close on a signal writes it whole beside the interrupted
// recordings, under its name, for the next start to offer; a document without changes leaves nothing.
TEST_F(AppTerminationTest, TheCloseOnASignalKeepsUnsavedChangesForTheNextStart) {
    StartApp();
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    const auto keptFiles = [this] { return FindInterruptedRecordings(StateFolder); };
    for (const std::string& file : keptFiles())
        fs::remove(file);
    TAudioEditor2& editor = *MainForm->AudioEditor;
    CutTheFirstHalf(editor);
    ASSERT_TRUE(MainForm->Modified());
    const std::vector<float> edited = editor.Document().ReadInterleaved(0, editor.Document().Length());
    ::testing::internal::CaptureStderr();
    MainForm->CloseOnSignal();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Unanswered.empty()) << "a window came up: " << Unanswered.front();
    EXPECT_NE(said.find("kept in \"" + StateFolder), std::string::npos) << said;
    AsTheNextStartFindsIt(StateFolder);
    const std::vector<std::string> kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u) << said;
    EXPECT_EQ(KeptDocumentPath(kept[0]), First);
    EXPECT_EQ(KeptDocumentName(kept[0]), StripExtension(ExtractFileName(First)));
    EXPECT_EQ(SoundOf(kept[0]), edited);
    fs::remove(kept[0]);
}

// A logout sends its signal and takes the display away too, in either order: the changes are kept once,
// not offered twice at the next start.
TEST_F(AppTerminationTest, AnEndThatComesTwiceKeepsTheChangesOnce) {
    StartApp();
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    CutTheFirstHalf(*MainForm->AudioEditor);
    // As the program's entry has it.
    TMainForm* mainForm = MainForm;
    const olva::win::TDisplayLossAction keepChanges([mainForm] { mainForm->KeepUnsavedChanges(); });
    ::testing::internal::CaptureStderr();
    olva::win::RunDisplayLossActions();
    MainForm->CloseOnSignal();
    olva::win::RunDisplayLossActions();
    ::testing::internal::GetCapturedStderr();
    AsTheNextStartFindsIt(StateFolder);
    EXPECT_EQ(FindInterruptedRecordings(StateFolder).size(), 1u);
}

// The start after: the kept changes are offered under the name of the file they came from, and Open
// (the default) opens them as a document named after that file, showing it, with the changes and not
// saved. Save asks for the name, proposing the file's, rather than going over a file the changes may no
// longer match; the file stays as it was.
TEST_F(AppTerminationTest, TheNextStartOpensKeptChangesUnderTheFileTheyCameFrom) {
    StartApp();
    ASSERT_TRUE(MainForm->OpenAudioFile(First));
    const std::optional<std::string> original = ReadFileBytes(First);
    TAudioEditor2& editor = *MainForm->AudioEditor;
    CutTheFirstHalf(editor);
    const std::vector<float> edited = editor.Document().ReadInterleaved(0, editor.Document().Length());
    ::testing::internal::CaptureStderr();
    MainForm->CloseOnSignal();
    ::testing::internal::GetCapturedStderr();
    background_release::Wait(); // the program that kept them has ended
    ASSERT_EQ(TKeptEdits::Abandoned(StateFolder).size(), 1u);

    MainForm->Show();
    Pump();
    // The window as at the next start: the process that kept the changes has ended, their document with it.
    MainForm->SetModified(false);
    ThenReadBox();
    ThenKey(VK_RETURN);
    MainForm->TimerAfterShow->SetEnabled(true);
    Advance(250);
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_NE(BoxTexts[0].find("The unsaved changes to \"" + ExtractFileName(First) + "\""),
              std::string::npos)
        << BoxTexts[0];
    ASSERT_TRUE(MainForm->DocumentOpen);
    EXPECT_EQ(MainForm->FileName, First);
    EXPECT_EQ(MainForm->Bars().Ribbon().DocumentName().rfind(First + " - [ ", 0), 0u)
        << MainForm->Bars().Ribbon().DocumentName();
    EXPECT_TRUE(MainForm->Modified());
    EXPECT_EQ(editor.Document().ReadInterleaved(0, editor.Document().Length()), edited);
    EXPECT_EQ(FindInterruptedRecordings(StateFolder).size(), 1u) << "the kept file went before it was saved";

    std::string proposed;
    Then([&] {
        auto* dialog = dynamic_cast<TFileDialogForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr) << "Save did not ask for the name";
        proposed = dialog->Folder() + "/" + dialog->NameEdit()->Text();
        dialog->SetModalResult(mrCancel);
    });
    MainForm->ActionSaveFile->Execute();
    Pump();
    EXPECT_EQ(proposed, StripExtension(First));
    EXPECT_EQ(ReadFileBytes(First), original);
    EXPECT_TRUE(MainForm->Modified());
}

// A document with changes not saved, and an operation on it that the program's end meets in its middle.
class KeptInTheMiddleTest : public AppTerminationTest {
protected:
    void SetUp() override {
        AppTerminationTest::SetUp();
        StartApp();
        WorkLasts();
        ASSERT_TRUE(MainForm->OpenAudioFile(First));
        ForgetKeptFiles();
        // Half cut away: a change not saved.
        CutTheFirstHalf(*MainForm->AudioEditor);
        ASSERT_TRUE(MainForm->Modified());
    }
    void TearDown() override {
        ForgetKeptFiles();
        AppTerminationTest::TearDown();
    }
    std::vector<std::string> KeptFiles() const { return FindInterruptedRecordings(StateFolder); }
    void ForgetKeptFiles() {
        for (const std::string& file : KeptFiles())
            fs::remove(file);
    }
    void SelectAll() {
        TAudioEditor2& editor = *MainForm->AudioEditor;
        editor.Position().SetSelection(-1);
        editor.Position().SetSelectionStart(0);
        editor.Position().SetSelectionEnd(editor.Position().GetLength());
    }
    // What was kept, once: its sound, which must be the document's before the operation. The edits kept
    // as they were made are made sure of, and nothing else is written; where the document has gone with
    // the close, they are what the next start finds.
    void ExpectKeptOnce(const std::vector<float>& Before, const std::string& Said) {
        EXPECT_TRUE(KeptFiles().empty()) << "the document was written whole besides";
        const std::string folder = MainForm->AudioEditor->KeptEditsFolder();
        if (folder.empty()) {
            AsTheNextStartFindsIt(StateFolder);
            const std::vector<std::string> kept = KeptFiles();
            ASSERT_EQ(kept.size(), 1u) << Said;
            EXPECT_EQ(KeptDocumentPath(kept[0]), First);
            EXPECT_EQ(SoundOf(kept[0]), Before);
            ForgetKeptFiles();
            return;
        }
        EXPECT_NE(Said.find(folder), std::string::npos) << Said;
        const TKeptEdits kept = TKeptEdits::Look(folder);
        const std::optional<TKeptEditsList> list = kept.List();
        ASSERT_TRUE(list.has_value());
        const TKeptEditsNote note = KeptEditsNoteFrom(list->Note);
        ASSERT_TRUE(note.Details.has_value());
        EXPECT_EQ(note.Details->DocumentPath, First);
        const TSampleSequence sound = kept.Load(*list, {}, 1ll << 30);
        std::vector<float> read(std::size_t(sound.Frames() * sound.Channels()));
        sound.ReadInterleaved(0, sound.Frames(), read.data());
        EXPECT_EQ(read, Before);
    }
};

// A logout while an operation runs: the program ends from within the window system's handler, in the
// middle of the operation, which nothing unwinds. The document kept is the one before the operation,
// also where the operation had changed it already (Amplify replaces the selection before its last
// report), and an effect's preview being computed (which only reads the document) keeps it too.
TEST_F(KeptInTheMiddleTest, ALostDisplayDuringAnOperationKeepsTheDocumentAsItWasBeforeIt) {
    // (The open of another file asks first whether to save the changes.)
    const std::vector<Case> longCommands = LongCommands();
    const std::vector<Case> cases = {
        longCommands[1],
        {"amplify",
         [this] {
             SelectAll();
             MainForm->AudioEditor->Transform().Amplify(50.0f);
         }},
        {"an effect's preview",
         [this] {
             const TAudioDocument& document = MainForm->AudioEditor->Document();
             std::vector<float> preview = document.ReadInterleaved(0, document.Length());
             MainForm->AudioTransform->SetFormat(document.SampleRate(), document.Channels());
             MainForm->AudioTransform->Amplify(preview, 50.0f);
         }},
    };
    // The loss comes with the operation's last report, after what the work before it did.
    bool lost = false;
    auto loseTheDisplayAt = [&lost](int Percent) {
        if (Percent < 100 || lost) return;
        lost = true;
        olva::win::RunDisplayLossActions();
    };
    const auto editorBlock = MainForm->AudioEditor->OnBlockOperation;
    MainForm->AudioEditor->OnBlockOperation = [&](int Percent) {
        editorBlock(Percent);
        loseTheDisplayAt(Percent);
    };
    const TAudioTransform2::TTransformBlockEvent transformBlock = MainForm->AudioTransform->OnTransformBlock;
    MainForm->AudioTransform->OnTransformBlock = TAudioTransform2::TTransformBlockEvent(
        [&](TObject* Sender, int Percent) {
            transformBlock(Sender, Percent);
            loseTheDisplayAt(Percent);
        },
        this);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<float> before = StateOfTheDocument().Samples;
        // As the program's entry has it.
        TMainForm* mainForm = MainForm;
        const olva::win::TDisplayLossAction keepChanges([mainForm] {
            if (Application()->MainForm() == mainForm) mainForm->KeepUnsavedChanges();
        });
        lost = false;
        ::testing::internal::CaptureStderr();
        c.Command();
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(lost) << "the operation never reported its end";
        ExpectKeptOnce(before, said);
        // Back to the document the next case starts from (the display is still there in the test).
        if (StateOfTheDocument().Samples != before) {
            MainForm->AudioEditor->Undo();
            ASSERT_EQ(StateOfTheDocument().Samples, before);
        }
    }
}

// A termination signal while an operation runs: it is cancelled as its Cancel does, and the close that
// follows keeps the document as it was before the operation.
TEST_F(KeptInTheMiddleTest, ASignalDuringAnOperationKeepsTheDocumentAsItWasBeforeIt) {
    // (The open of another file asks first whether to save the changes.)
    for (const Case& c : {LongCommands()[1]}) {
        SCOPED_TRACE(c.Name);
        SelectAll();
        const std::vector<float> before = StateOfTheDocument().Samples;
        olva::win::TTerminationSignals signals;
        SignalWhenTheProgressWindowShows();
        EXPECT_THROW(c.Command(), EAbort);
        ASSERT_EQ(olva::win::TerminationSignal(), SIGTERM);
        ::testing::internal::CaptureStderr();
        MainForm->CloseOnSignal();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Unanswered.empty()) << "a window came up: " << Unanswered.front();
        ExpectKeptOnce(before, said);
        Application()->ResumeAfterQuit();
        MainForm->Show();
        Pump();
    }
}

// ---- The program as a process

// A WAV header over `Seconds` of silence at 44.1 kHz stereo; the silence is a hole in the file, so a
// long file takes no room on the disk.
void WriteLongSilentWav(const std::string& Path, int Seconds) {
    const std::uint32_t data = std::uint32_t(44100) * 4 * std::uint32_t(Seconds);
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string header = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(44100) +
                               u32(44100 * 4) + u16(4) + u16(16) + "data" + u32(data);
    std::ofstream(Path, std::ios::binary).write(header.data(), std::streamsize(header.size()));
    fs::resize_file(Path, header.size() + data);
}

// How far the process has read the file, or -1 while it has it not open.
long long ReadPosition(pid_t Process, const std::string& Path) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(Process) + "/fd", error)) {
        std::error_code linkError;
        if (fs::read_symlink(entry.path(), linkError) != Path) continue;
        std::ifstream info("/proc/" + std::to_string(Process) + "/fdinfo/" +
                           entry.path().filename().string());
        std::string key;
        long long value = 0;
        while (info >> key >> value)
            if (key == "pos:") return value;
    }
    return -1;
}

// Half an hour of sound takes the program many seconds to read: the signal comes once it reads it. The
// open is cancelled (the file never becomes a recent one), the close in order keeps the recent list, the
// settings and the bars' layout, and the exit code names the signal. A closed terminal (SIGHUP) ends it
// the same way. What settings writes of a killed run left is gone.
TEST(ProgramProcessTest, ASignalWhileALongFileOpensEndsTheProgramInOrderWithTheSignalsExitCode) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TTestFolder folder("program-signal-" + std::to_string(signal));
        const std::string sound = folder.Path() + "long.wav";
        WriteLongSilentWav(sound, 1800);
        fs::create_directories(folder.Path() + "config/OLVA");
        const std::string leftover =
            folder.Write("config/OLVA/.registry.dat.tmp-Xy12Zw", std::string(56 * 1024, 'r'));
        // Headless, in a settings folder and a home of its own.
        TProgramProcess program(ProgramExecutable(), {sound},
                                EnvironmentWith({{"XDG_CONFIG_HOME", folder.Path() + "config"},
                                                 {"HOME", folder.Path() + "home"},
                                                 {"XDG_STATE_HOME", std::nullopt},
                                                 {"XDG_CACHE_HOME", std::nullopt},
                                                 {"SDL_VIDEODRIVER", "dummy"}}));
        ASSERT_GT(program.Id(), 0);
        ASSERT_TRUE(AwaitProgress(program.Id(), "the program to read the file",
                                  [&] { return ReadPosition(program.Id(), sound) > (1 << 20); }));
        ASSERT_EQ(::kill(program.Id(), signal), 0);
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end in order"));
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        for (const char* name : {RecentFilesFileName, SettingsFileName, "registry.dat"})
            EXPECT_TRUE(fs::exists(folder.Path() + "config/OLVA/" + name))
                << name << ": the close in order did not run";
        EXPECT_EQ(folder.Read("config/OLVA/" + std::string(RecentFilesFileName)).find(sound),
                  std::string::npos)
            << "the open was not cancelled";
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path() + "config/OLVA"))
            names.push_back(entry.path().filename().string());
        for (const std::string& name : names)
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " stayed";
        EXPECT_FALSE(fs::exists(leftover));
    }
}

} // namespace

} // namespace app_test
