// Names as music collections have them: quotes, question marks, stars, a line break, a leading dash and
// the longest name the system allows. Only '/' and NUL cannot be in a name; every other name is saved
// under exactly that name by Save As (typed in the dialog), by Save (over a file of that name) and by the
// batch converter (beside a source of that name), and the file on the disk holds the sound.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/batch/BatchFileConverter.h"
#include "source/batch/BatchOutputNames.h"
#include "source/mainform/MainForm.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace app_test {

namespace {

namespace fs = std::filesystem;

struct TNameCase {
    const char* What;
    std::string Stem;  // the name without ".wav"
    bool Typed = true; // a user can type it in the file dialog's one-line name field
};

std::vector<TNameCase> NameCases() {
    return {
        {"a quote", "12\" Mix"},
        {"a question mark", "What?"},
        {"a star", "a*b"},
        {"a line break", "two\nlines", false},
        {"a leading dash", "-leading dash"},
        {"the longest name", std::string(251, 'x')}, // 255 bytes with ".wav"
    };
}

std::vector<std::string> EntriesOf(const std::string& Folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class FileNamesTest : public AppTest {};

TEST_F(FileNamesTest, SaveAsTakesEveryTypedNameAsItIsAndWritesTheFile) {
    StartApp();
    const std::string source = Documents + "source.wav";
    WriteSound(source, TestPiece(22050, 1, 0.5), 22050, 1, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(source));
    for (const TNameCase& c : NameCases()) {
        if (!c.Typed) continue;
        SCOPED_TRACE(c.What);
        const std::string target = Documents + c.Stem + ".wav";
        BoxTexts.clear();
        // The dialog adds the extension of the chosen type, as for any name.
        ThenChooseFile(Documents + c.Stem);
        ThenKey(VK_RETURN); // the format's quality dialog, as it stands
        Command(MainForm->ActionSaveAs);
        EXPECT_TRUE(BoxTexts.empty()) << BoxTexts.front();
        EXPECT_TRUE(Unanswered.empty()) << "left open: " << Unanswered.front();
        Unanswered.clear();
        ASSERT_TRUE(fs::is_regular_file(target)) << "nothing was written";
        EXPECT_EQ(ReadSound(target).Samples.size(), 11025u);
        EXPECT_EQ(MainForm->FileName, target);
    }
}

TEST_F(FileNamesTest, SaveWritesOverAFileOfEveryNameAndTheBatchConverterBesideIt) {
    StartApp();
    const std::vector<TNameCase> cases = NameCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TNameCase& c = cases[i];
        SCOPED_TRACE(c.What);
        const std::string folder = Documents + "save-" + std::to_string(i) + "/";
        fs::create_directories(folder);
        const std::string path = folder + c.Stem + ".wav";
        WriteSound(path, TestPiece(22050, 1, 0.5), 22050, 1, 1);
        ASSERT_TRUE(MainForm->OpenAudioFile(path));
        const std::string more = Documents + "more.wav";
        WriteSound(more, TestPiece(22050, 1, 0.25), 22050, 1, 1);
        MainForm->InsertFileAtCursor(more);
        ThenKey(VK_RETURN); // the format's quality dialog, as it stands
        MainForm->ActionSaveFile->Execute();
        EXPECT_TRUE(Unanswered.empty()) << "left open: " << Unanswered.front();
        Unanswered.clear();
        EXPECT_FALSE(MainForm->Modified());
        EXPECT_EQ(ReadSound(path).Samples.size(), 11025u + 5512u) << "the save did not reach the file";
        EXPECT_EQ(EntriesOf(folder), std::vector<std::string>{c.Stem + ".wav"})
            << "a file was left beside it";

        // The batch converter writes "<name>.mp3" beside the source.
        TGlobalVars vars = GlobalVars();
        vars.BatchFileFormatUseTheSame = false;
        vars.BatchFileFormatIndex = 1;
        TBatchOutputNames names;
        TBatchFileConverter converter(vars, {}, names);
        const std::atomic<bool> stop{false};
        const TBatchFileResult result = converter.Convert(path, folder, stop, [](int) {});
        EXPECT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
        EXPECT_EQ(result.Output, folder + c.Stem + ".mp3");
        EXPECT_GT(ReadSound(folder + c.Stem + ".mp3").Samples.size(), 11025u);
    }
}

// '/' separates folders: a name typed with one that names no folder is said to be no name, in a box.
TEST_F(FileNamesTest, ASlashInATypedNameIsSaidToSeparateFolders) {
    StartApp();
    const std::string source = Documents + "source.wav";
    WriteSound(source, TestPiece(22050, 1, 0.5), 22050, 1, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(source));
    ThenKey('N', {VK_MENU});
    ThenType("AC/DC");
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenKey(VK_RETURN);
    Then([this] { ActiveForm()->SetModalResult(mrCancel); });
    Command(MainForm->ActionSaveAs);
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_NE(BoxTexts[0].find("A file name cannot contain \"/\": it separates the folders of a path."),
              std::string::npos)
        << BoxTexts[0];
    EXPECT_EQ(EntriesOf(Documents), std::vector<std::string>{"source.wav"});
}

} // namespace

} // namespace app_test
