// Recovered work tried as a new user meets it: the real program as a process on an X server of the test's
// own with a window manager, driven by xdotool, for a user whose home nothing has made yet, with an empty
// temporary folder and no XDG_* variables. Changes kept when the program was ended stay on the disk after
// Open in the start-up offer, also when the program was started with another file; a state folder on a
// full or a read-only disk keeps them in a private folder under the temporary folder, and the next start
// offers them from there; the kept changes of a tagged MP3 save as that MP3 with its tags. Pictures are
// left in build/test-output/app/recovered-work/.
#include "audio/AudioDecoder.h"
#include "audio/FileTags.h"
#include "platform/rtl/FileUtils.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/TaggedSong.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"
#include "tests/support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace recovered_work_process_test {

namespace fs = std::filesystem;

using TUser = TProgramUser;

std::string PicturePath(const std::string& Name) {
    return ::PicturePath("recovered-work", Name);
}

std::string WindowPattern(const std::string& Document) {
    return "^" + Document + " - \\[.*\\] - OLVA Audio Editor";
}

// The program started on `Document`, the document doubled and the program ended by SIGTERM: the changes
// are kept.
void EditAndTerminate(const TUser& User, const TOwnDisplay& Display, const std::string& Document,
                      const std::map<std::string, std::optional<std::string>>& More = {}) {
    TProgramProcess program(ProgramExecutable(), {Document}, User.Environment(Display.Name(), More),
                            User.Log());
    std::string window, shown;
    ASSERT_TRUE(AwaitWindow(program.Id(), Display.Name(),
                            WindowPattern("/.*" + fs::path(Document).filename().string()),
                            "the document to show", window))
        << User.LogText();
    // A state folder of the user's own takes the edits as they are made; one moved elsewhere may not.
    if (More.count("XDG_STATE_HOME") == 0) {
        ASSERT_TRUE(DoubleTheDocument(User, program.Id(), Display.Name(), window, shown));
    } else {
        ASSERT_TRUE(DoubleTheDocument(program.Id(), Display.Name(), window, shown));
    }
    ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end, keeping the edits"));
    ASSERT_TRUE(WIFEXITED(status));
}

// Started by a double click on another file while changes were kept: Open in the offer opens them, the
// file named is not opened over them (said in a box), and whatever follows — that box's OK, a second end
// from outside — the kept changes are still on the disk and offered again.
TEST(RecoveredWorkProcessTest, OpenInTheOfferOfAProgramStartedWithAnotherFileKeepsTheKeptWork) {
    TUser user("recovered-started-with-a-file");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string piece = user.WriteDocument("piece.wav", Tone(2));
    const std::string other = user.WriteDocument("other.wav", Tone(1));
    ASSERT_NO_FATAL_FAILURE(EditAndTerminate(user, display, piece));
    ASSERT_TRUE(KeptEditsOf(user).has_value()) << user.LogText();
    // What the next start makes of the edits the program kept as they were made.
    const std::string kept = user.State() + "Unsaved Changes to piece.wav";

    {
        TProgramProcess program(ProgramExecutable(), {other}, user.Environment(display.Name()), user.Log());
        std::string offer, notOpened, window;
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$", "the offer", offer));
        EXPECT_TRUE(KeepStillPicture(program.Id(), display.Name(), "root",
                                     PicturePath("started-with-a-file-offer"), 700));
        ASSERT_TRUE(PressKeys(display.Name(), offer, "Return")); // Open
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$",
                                "a box telling the named file was not opened", notOpened, offer));
        // Made a kept document as Open was answered.
        const std::optional<std::string> keptBytes = ReadFileBytes(kept);
        ASSERT_TRUE(keptBytes.has_value()) << "the edits were not made a kept document";
        EXPECT_TRUE(KeepStillPicture(program.Id(), display.Name(), "root",
                                     PicturePath("started-with-a-file-not-opened"), 700));
        ASSERT_TRUE(PressKeys(display.Name(), notOpened, "Return"));
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), WindowPattern("/.*piece.wav"),
                                "the recovered document to stay", window));
        EXPECT_TRUE(WindowsNamed(display.Name(), WindowPattern(".*other.wav")).empty())
            << "the named file opened over it";
        EXPECT_EQ(ReadFileBytes(kept), keptBytes)
            << "the kept file went or changed while its document is open";
        // A second end from outside keeps the document anew, in place of the copy it was opened from.
        ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end, keeping the document anew"));
    }
    ASSERT_EQ(user.Kept().size(), 1u) << user.LogText();
    const std::string keptAgain = user.State() + user.Kept()[0];
    const app_test::TDecoded first = app_test::ReadSound(piece), again = app_test::ReadSound(keptAgain);
    EXPECT_EQ(again.Samples.size(), 2 * first.Samples.size()) << "not the edited document";

    // Open again, then the close box: the question says it is recovered work, and No throws it away.
    TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name()), user.Log());
    std::string offer, window, question;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$", "the offer", offer));
    ASSERT_TRUE(PressKeys(display.Name(), offer, "Return"));
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), WindowPattern("/.*piece.wav"),
                            "the recovered document", window));
    EXPECT_TRUE(fs::exists(keptAgain));
    ASSERT_TRUE(PressKeys(display.Name(), window, "alt+F4"));
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$",
                            "the question about the recovered work", question));
    EXPECT_TRUE(KeepStillPicture(program.Id(), display.Name(), question,
                                 PicturePath("recovered-work-question"), 700));
    EXPECT_TRUE(fs::exists(keptAgain)) << "the kept file went before the answer";
    ASSERT_TRUE(PressKeys(display.Name(), question, "alt+n"));
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "No to close the program"));
    EXPECT_TRUE(user.Kept().empty());
}

// XDG_STATE_HOME on a disk that cannot take the kept changes — full, or mounted read-only: a SIGTERM keeps
// them in a private folder of the user's own under the temporary folder, nothing is left on that disk,
// and the next start offers them from there, saying where, and opens them.
TEST(RecoveredWorkProcessTest, AStateFolderThatCannotTakeTheChangesKeepsThemInTheTemporaryFolder) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        TUser user(std::string("recovered-state-") + (readOnly ? "read-only" : "full"));
        TOwnDisplay display;
        if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
        TSmallFileSystem disk(user.Root() + "small-disk", 96 << 10);
        if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
        if (readOnly) {
            ASSERT_TRUE(disk.MakeReadOnly()) << "the disk could not be made read-only";
        }
        const std::string piece = user.WriteDocument("piece.wav", Tone(2));
        const std::map<std::string, std::optional<std::string>> state{{"XDG_STATE_HOME", disk.Folder()}};
        ASSERT_NO_FATAL_FAILURE(EditAndTerminate(user, display, piece, state));
        // A read-only disk takes nothing; a full one may take the short list of edits made of the file's
        // own samples, but never the document whole, which the next start makes of it in the temporary
        // folder instead.
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(disk.Folder()))
            if (!entry.is_directory() &&
                (readOnly || entry.path().string().find("/.edits-") == std::string::npos))
                left.push_back(entry.path().string());
        EXPECT_TRUE(left.empty()) << "left on the disk: " << left.front();
        if (readOnly) {
            ASSERT_EQ(TUser::KeptIn(user.Spare()), std::vector<std::string>{"Unsaved Changes to piece.wav"})
                << user.LogText();
        }

        ExpectTheNextStartOpensIt(
            user, display.Name(), "^/.*piece.wav",
            PicturePath(std::string("offer-from-the-temporary-folder-") + (readOnly ? "ro" : "full")), state,
            user.Spare());
        struct stat info {};
        ASSERT_EQ(::lstat(user.Spare().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::geteuid());
    }
}

// A tagged MP3 edited, the program ended by SIGTERM: at the next start Open, then Save, proposes the MP3
// under its own name, and what it writes is an MP3 with the song's own tags; the kept file then goes.
TEST(RecoveredWorkProcessTest, AKeptTaggedMp3ReopenedAndSavedKeepsItsTagsAndFormat) {
    TUser user("recovered-tagged-mp3");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string song = user.Documents() + "song.mp3";
    WriteTaggedSong(song, Tone(2), "kept tags");
    const TAudioTags original = ReadFileTags(song);
    ASSERT_EQ(original.Artist, "The Tests");
    ASSERT_NO_FATAL_FAILURE(EditAndTerminate(user, display, song));
    ASSERT_TRUE(KeptEditsOf(user).has_value()) << user.LogText();

    TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name()), user.Log());
    std::string offer, window, save, replace, setup;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$", "the offer", offer));
    ASSERT_TRUE(PressKeys(display.Name(), offer, "Return"));
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), WindowPattern("/.*song.mp3"), "the recovered song",
                            window));
    ASSERT_TRUE(PressKeys(display.Name(), window, "ctrl+s"));
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^Save As$", "Save to ask for the name", save))
        << user.LogText();
    EXPECT_TRUE(KeepStillPicture(program.Id(), display.Name(), save, PicturePath("save-of-a-kept-mp3"), 700));
    ASSERT_TRUE(PressKeys(display.Name(), save, "Return"));
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^Save As$",
                            "the question about saving over the song", replace, save));
    ASSERT_TRUE(PressKeys(display.Name(), replace, "alt+y"));
    ASSERT_TRUE(
        AwaitWindow(program.Id(), display.Name(), "^MP3 File Setup$", "the MP3 format's settings", setup));
    ASSERT_TRUE(PressKeys(display.Name(), setup, "Return"));
    ASSERT_TRUE(AwaitProgress(program.Id(), "the kept file to go after the save",
                              [&] { return user.Kept().empty(); }));
    const TAudioDecoder saved(song);
    EXPECT_EQ(saved.Description().rfind("MP3", 0), 0u) << saved.Description();
    // Twice the song, give or take the frames an MP3 encoder adds at its ends.
    EXPECT_GT(app_test::ReadSound(song).Samples.size(), std::size_t(2 * 4 * 44100 * 95 / 100))
        << "not the edited sound";
    ExpectTheSameTags(original, ReadFileTags(song));
}

} // namespace recovered_work_process_test
