// Recovered work tried as a new user meets it: the real program as a process on an X server of the test's
// own with a window manager, driven by xdotool, for a user whose home nothing has made yet, with an empty
// temporary folder and no XDG_* variables. Changes kept when the program was ended stay on the disk after
// Open in the start-up offer, also when the program was started with another file; a state folder on a
// full or a read-only disk keeps them in a private folder under the temporary folder, and the next start
// offers them from there; the kept changes of a tagged MP3 save as that MP3 with its tags. Pictures are
// left in build/test-output/app/recovered-work/.
#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "platform/rtl/FileUtils.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/TestFolder.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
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

// How long a wait for the real program may take: a sanitized build starting beside other work on a
// loaded machine needs more than 30 s to show its window.
constexpr int WaitMs = 90000;

bool Await(const std::function<bool()>& Done, int TimeoutMs = WaitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A user at a first start: a home nothing has made, an empty temporary folder, and a folder of documents.
class TUser {
public:
    explicit TUser(const std::string& Name) : FRoot(Name) {
        fs::create_directories(FRoot.Path() + "tmp");
        fs::create_directories(FRoot.Path() + "documents");
    }
    std::string Root() const { return FRoot.Path(); }
    std::string Home() const { return FRoot.Path() + "home"; }
    std::string Temp() const { return FRoot.Path() + "tmp"; }
    std::string State() const { return Home() + "/.local/state/OLVA/"; }
    std::string Spare() const { return Temp() + "/olva-" + std::to_string(::geteuid()) + "/"; }
    std::string Documents() const { return FRoot.Path() + "documents/"; }
    std::string Log() const { return FRoot.Path() + "program.log"; }
    std::vector<std::string> Environment(const std::string& Display,
                                         std::map<std::string, std::optional<std::string>> More = {}) const {
        std::map<std::string, std::optional<std::string>> changes{{"HOME", Home()},
                                                                  {"TMPDIR", Temp()},
                                                                  {"XDG_CONFIG_HOME", std::nullopt},
                                                                  {"XDG_STATE_HOME", std::nullopt},
                                                                  {"XDG_CACHE_HOME", std::nullopt},
                                                                  {"XDG_RUNTIME_DIR", std::nullopt},
                                                                  {"XDG_DATA_HOME", std::nullopt},
                                                                  {"DISPLAY", Display},
                                                                  {"WAYLAND_DISPLAY", std::nullopt},
                                                                  {"SDL_VIDEODRIVER", std::nullopt},
                                                                  {"SDL_AUDIODRIVER", "dummy"}};
        for (auto& [name, value] : More)
            changes[name] = value;
        return EnvironmentWith(changes);
    }
    // The kept sounds in `Folder` (hidden files aside).
    static std::vector<std::string> KeptIn(const std::string& Folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Folder, error))
            if (entry.path().filename().string()[0] != '.') names.push_back(entry.path().filename().string());
        return names;
    }

private:
    TTestFolder FRoot;
};

std::string PicturePath(const std::string& Name) {
    const fs::path folder = fs::path(OLVA_TEST_OUT_DIR) / "app" / "recovered-work";
    fs::create_directories(folder);
    return (folder / (Name + ".png")).string();
}

std::vector<std::string> Windows(const TOwnDisplay& Display, const std::string& Pattern) {
    std::istringstream found(
        Display.Run("xdotool search --onlyvisible --name '" + Pattern + "' 2>/dev/null"));
    std::vector<std::string> windows;
    for (std::string line; std::getline(found, line);)
        if (!line.empty()) windows.push_back(line);
    return windows;
}

// A window matching `Pattern` other than `Not`, once one shows.
std::string AwaitWindow(const TOwnDisplay& Display, const std::string& Pattern, const std::string& Not = {}) {
    std::string window;
    Await([&] {
        for (const std::string& found : Windows(Display, Pattern))
            if (found != Not) {
                window = found;
                return true;
            }
        return false;
    });
    return window;
}

std::string PictureOf(const TOwnDisplay& Display, const std::string& Window) {
    return Display.Run("import -window " + Window + " png:- 2>/dev/null");
}

void Keys(const TOwnDisplay& Display, const std::string& Window, const std::string& Keys) {
    bool ok = false;
    Display.Run("xdotool windowactivate --sync " + Window + " key --clearmodifiers " + Keys, &ok);
    ASSERT_TRUE(ok) << "xdotool could not reach the window";
}

// The picture of a window once it has stood still, kept as `Name`.
void KeepPicture(const TOwnDisplay& Display, const std::string& Window, const std::string& Name) {
    std::string shown;
    auto since = std::chrono::steady_clock::now();
    Await([&] {
        const std::string now = PictureOf(Display, Window);
        if (now.empty() || now != shown) {
            shown = now;
            since = std::chrono::steady_clock::now();
            return false;
        }
        return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(700);
    });
    std::ofstream(PicturePath(Name), std::ios::binary) << shown;
}

// Select All, Copy and Paste: the document twice as long, not saved; done once the window shows it.
void DoubleTheDocument(const TOwnDisplay& Display, const std::string& Window) {
    const std::string before = PictureOf(Display, Window);
    ASSERT_NO_FATAL_FAILURE(Keys(Display, Window, "ctrl+a ctrl+c ctrl+v"));
    std::string shown;
    ASSERT_TRUE(Await([&] { return (shown = PictureOf(Display, Window)) != before && !shown.empty(); }))
        << "the edit never showed";
    ASSERT_TRUE(Await([&] {
        const std::string now = PictureOf(Display, Window);
        const bool settled = now == shown;
        shown = now;
        return settled;
    }));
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
    const std::string window =
        AwaitWindow(Display, WindowPattern("/.*" + fs::path(Document).filename().string()));
    ASSERT_FALSE(window.empty()) << "the document never showed; " << ReadFileBytes(User.Log()).value_or("");
    ASSERT_NO_FATAL_FAILURE(DoubleTheDocument(Display, window));
    ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
    const std::optional<int> status = program.AwaitEnd(WaitMs);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(*status));
}

std::vector<float> Tone(double Seconds) {
    std::vector<float> tone(std::size_t(44100 * Seconds) * 2);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(0.5 * std::sin(double(i / 2) * 0.0627));
    return tone;
}

// Started by a double click on another file while changes were kept: Open in the offer opens them, the
// file named is not opened over them (said in a box), and whatever follows — that box's OK, a second end
// from outside — the kept changes are still on the disk and offered again.
TEST(RecoveredWorkProcessTest, OpenInTheOfferOfAProgramStartedWithAnotherFileKeepsTheKeptWork) {
    TUser user("recovered-started-with-a-file");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string piece = user.Documents() + "piece.wav", other = user.Documents() + "other.wav";
    app_test::WriteSound(piece, Tone(2), 44100, 2, 1);
    app_test::WriteSound(other, Tone(1), 44100, 2, 1);
    ASSERT_NO_FATAL_FAILURE(EditAndTerminate(user, display, piece));
    ASSERT_EQ(TUser::KeptIn(user.State()), std::vector<std::string>{"Unsaved Changes to piece.wav"})
        << ReadFileBytes(user.Log()).value_or("");
    const std::string kept = user.State() + "Unsaved Changes to piece.wav";
    const std::optional<std::string> keptBytes = ReadFileBytes(kept);

    {
        TProgramProcess program(ProgramExecutable(), {other}, user.Environment(display.Name()), user.Log());
        const std::string offer = AwaitWindow(display, "^OLVA Audio Editor$");
        ASSERT_FALSE(offer.empty()) << "nothing was offered";
        KeepPicture(display, "root", "started-with-a-file-offer");
        ASSERT_NO_FATAL_FAILURE(Keys(display, offer, "Return")); // Open
        const std::string notOpened = AwaitWindow(display, "^OLVA Audio Editor$", offer);
        ASSERT_FALSE(notOpened.empty()) << "the user was not told the named file was not opened";
        KeepPicture(display, "root", "started-with-a-file-not-opened");
        ASSERT_NO_FATAL_FAILURE(Keys(display, notOpened, "Return"));
        const std::string window = AwaitWindow(display, WindowPattern("/.*piece.wav"));
        ASSERT_FALSE(window.empty()) << "the recovered document did not stay";
        EXPECT_TRUE(Windows(display, WindowPattern(".*other.wav")).empty())
            << "the named file opened over it";
        EXPECT_EQ(ReadFileBytes(kept), keptBytes)
            << "the kept file went or changed while its document is open";
        // A second end from outside keeps the document anew, in place of the copy it was opened from.
        ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
        ASSERT_TRUE(program.AwaitEnd(WaitMs).has_value());
    }
    ASSERT_EQ(TUser::KeptIn(user.State()).size(), 1u) << ReadFileBytes(user.Log()).value_or("");
    const std::string keptAgain = user.State() + TUser::KeptIn(user.State())[0];
    const app_test::TDecoded first = app_test::ReadSound(piece), again = app_test::ReadSound(keptAgain);
    EXPECT_EQ(again.Samples.size(), 2 * first.Samples.size()) << "not the edited document";

    // Open again, then the close box: the question says it is recovered work, and No throws it away.
    TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name()), user.Log());
    const std::string offer = AwaitWindow(display, "^OLVA Audio Editor$");
    ASSERT_FALSE(offer.empty());
    ASSERT_NO_FATAL_FAILURE(Keys(display, offer, "Return"));
    const std::string window = AwaitWindow(display, WindowPattern("/.*piece.wav"));
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(fs::exists(keptAgain));
    ASSERT_NO_FATAL_FAILURE(Keys(display, window, "alt+F4"));
    const std::string question = AwaitWindow(display, "^OLVA Audio Editor$");
    ASSERT_FALSE(question.empty()) << "nothing was asked";
    KeepPicture(display, question, "recovered-work-question");
    EXPECT_TRUE(fs::exists(keptAgain)) << "the kept file went before the answer";
    ASSERT_NO_FATAL_FAILURE(Keys(display, question, "alt+n"));
    ASSERT_TRUE(program.AwaitEnd(WaitMs).has_value()) << "No did not close the program";
    EXPECT_TRUE(TUser::KeptIn(user.State()).empty());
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
        const std::string piece = user.Documents() + "piece.wav";
        app_test::WriteSound(piece, Tone(2), 44100, 2, 1);
        const std::map<std::string, std::optional<std::string>> state{{"XDG_STATE_HOME", disk.Folder()}};
        ASSERT_NO_FATAL_FAILURE(EditAndTerminate(user, display, piece, state));
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(disk.Folder()))
            if (!entry.is_directory()) left.push_back(entry.path().string());
        EXPECT_TRUE(left.empty()) << "left on the disk: " << left.front();
        ASSERT_EQ(TUser::KeptIn(user.Spare()), std::vector<std::string>{"Unsaved Changes to piece.wav"})
            << ReadFileBytes(user.Log()).value_or("");
        struct stat info {};
        ASSERT_EQ(::lstat(user.Spare().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::geteuid());

        TProgramProcess next(ProgramExecutable(), {}, user.Environment(display.Name(), state), user.Log());
        const std::string offer = AwaitWindow(display, "^OLVA Audio Editor$");
        ASSERT_FALSE(offer.empty()) << "nothing was offered; " << ReadFileBytes(user.Log()).value_or("");
        KeepPicture(display, "root",
                    std::string("offer-from-the-temporary-folder-") + (readOnly ? "ro" : "full"));
        ASSERT_NO_FATAL_FAILURE(Keys(display, offer, "Return"));
        EXPECT_FALSE(AwaitWindow(display, WindowPattern("/.*piece.wav")).empty()) << "it did not open";
        EXPECT_EQ(TUser::KeptIn(user.Spare()).size(), 1u) << "the kept file went before it was saved";
    }
}

// A tagged MP3 edited, the program ended by SIGTERM: at the next start Open, then Save, proposes the MP3
// under its own name, and what it writes is an MP3 with the song's own tags; the kept file then goes.
TEST(RecoveredWorkProcessTest, AKeptTaggedMp3ReopenedAndSavedKeepsItsTagsAndFormat) {
    TUser user("recovered-tagged-mp3");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string song = user.Documents() + "song.mp3";
    {
        TAudioEditor2 editor;
        editor.New(44100, 2);
        editor.PutSamples(Tone(2));
        TAudioEditor2FileInfo& info = editor.FileInfo();
        info.SetTitle("Morning Song");
        info.SetArtist("The Tests");
        info.SetAlbum("Fixtures");
        info.SetYear("2019");
        info.SetGenre(17);
        info.SetComment("kept tags");
        editor.FileFormat().SetMP3CBR(44100, 192, 2);
        editor.Save(song, 0, afMp3);
    }
    const TAudioTags original = TAudioDecoder(song).Tags();
    ASSERT_EQ(original.Artist, "The Tests");
    ASSERT_NO_FATAL_FAILURE(EditAndTerminate(user, display, song));
    ASSERT_EQ(TUser::KeptIn(user.State()), std::vector<std::string>{"Unsaved Changes to song.wav"})
        << ReadFileBytes(user.Log()).value_or("");

    TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name()), user.Log());
    const std::string offer = AwaitWindow(display, "^OLVA Audio Editor$");
    ASSERT_FALSE(offer.empty());
    ASSERT_NO_FATAL_FAILURE(Keys(display, offer, "Return"));
    const std::string window = AwaitWindow(display, WindowPattern("/.*song.mp3"));
    ASSERT_FALSE(window.empty());
    ASSERT_NO_FATAL_FAILURE(Keys(display, window, "ctrl+s"));
    const std::string save = AwaitWindow(display, "^Save As$");
    ASSERT_FALSE(save.empty()) << "Save did not ask for the name";
    KeepPicture(display, save, "save-of-a-kept-mp3");
    ASSERT_NO_FATAL_FAILURE(Keys(display, save, "Return"));
    const std::string replace = AwaitWindow(display, "^Save As$", save);
    ASSERT_FALSE(replace.empty()) << "saving over the song did not ask";
    ASSERT_NO_FATAL_FAILURE(Keys(display, replace, "alt+y"));
    const std::string setup = AwaitWindow(display, "^MP3 File Setup$");
    ASSERT_FALSE(setup.empty()) << "not saved as an MP3";
    ASSERT_NO_FATAL_FAILURE(Keys(display, setup, "Return"));
    ASSERT_TRUE(Await([&] { return TUser::KeptIn(user.State()).empty(); }))
        << "the kept file stayed after the save";
    const TAudioDecoder saved(song);
    EXPECT_EQ(saved.Description().rfind("MP3", 0), 0u) << saved.Description();
    // Twice the song, give or take the frames an MP3 encoder adds at its ends.
    EXPECT_GT(app_test::ReadSound(song).Samples.size(), std::size_t(2 * 4 * 44100 * 95 / 100))
        << "not the edited sound";
    const TAudioTags tags = saved.Tags();
    EXPECT_EQ(tags.Title, original.Title);
    EXPECT_EQ(tags.Artist, original.Artist);
    EXPECT_EQ(tags.Album, original.Album);
    EXPECT_EQ(tags.Year, original.Year);
    EXPECT_EQ(tags.Genre, original.Genre);
    EXPECT_EQ(tags.Comment, original.Comment);
}

} // namespace recovered_work_process_test
