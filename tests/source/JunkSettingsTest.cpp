// Settings and shortcut files full of junk: what the program writes back holds only the well-formed lines
// of the sections it reads, the user's good settings among the junk survive, and a file far larger than
// settings can be is neither parsed nor written over.
#include "TestFolder.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFile.h"
#include "source/Favorites.h"
#include "source/GlobalVars.h"
#include "source/IniFileAccess.h"
#include "source/RecentFilesFile.h"
#include "source/SettingsFile.h"
#include "source/ShortcutCommands.h"
#include "source/ShortcutFile.h"
#include "tests/support/MemoryCeiling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Bytes as random as a damaged disk gives, the same on every run.
std::string Junk(std::size_t Bytes, unsigned Seed) {
    std::mt19937 random(Seed);
    std::string junk(Bytes, '\0');
    for (char& c : junk)
        c = char(random() & 0xFF);
    return junk;
}

// The lines of a file, without their breaks; the break style is checked on its own.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> lines;
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Every line is well-formed: a header of one of `Sections`, a "name=value" line or blank, all in clean
// text, with the program's own line breaks.
void ExpectOnlyWellFormedLines(const std::string& Text, const std::vector<std::string>& Sections) {
    std::size_t loneBreaks = 0;
    for (std::size_t i = 0; i < Text.size(); ++i)
        if ((Text[i] == '\r' && (i + 1 == Text.size() || Text[i + 1] != '\n')) ||
            (Text[i] == '\n' && (i == 0 || Text[i - 1] != '\r')))
            ++loneBreaks;
    EXPECT_EQ(loneBreaks, 0u) << "line breaks other than CR LF";
    for (const std::string& line : Lines(Text)) {
        EXPECT_TRUE(IsCleanIniText(line)) << "junk line: " << line;
        if (line.empty()) continue;
        if (line.front() == '[') {
            EXPECT_NE(std::find(Sections.begin(), Sections.end(), line.substr(1, line.size() - 2)),
                      Sections.end())
                << "section nobody reads: " << line;
        } else {
            EXPECT_NE(line.find('='), std::string::npos) << "not a key: " << line;
        }
    }
}

TGlobalVars InitialVars(const std::string& Folder) {
    TGlobalVars vars;
    SetInitialValues(vars, {Folder + "data/", Folder + "temp/", Folder + "music"});
    return vars;
}

TEST(JunkSettingsTest, CleanTextIsWellFormedUtf8WithoutControlCharacters) {
    struct Case {
        std::string Line;
        bool Clean;
    };
    for (const Case& c : {Case{"DefAmplify=40", true}, Case{"LastOpenDir=/home/zoë/Musik", true},
                          Case{"Name=\xEF\xBF\xBD", true}, Case{"a=\tb", true}, Case{"a=b\x01", false},
                          Case{"a=\x7F", false}, Case{"a=\xC3", false}, Case{"a=\xC0\xAF", false},
                          Case{"a=\xED\xA0\x80", false}, Case{"a=\xC2\x85", false}})
        EXPECT_EQ(IsCleanIniText(c.Line), c.Clean) << c.Line;
}

// Junk around the user's settings: before the first section, inside the record, in sections of nobody
// and in sections whose header is junk. The close writes the record back: the junk goes, every good
// setting stays, and so do the view keys and the window's placement.
TEST(JunkSettingsTest, WritingTheSettingsBackKeepsOnlyTheWellFormedLinesOfTheSectionsRead) {
    TTestFolder folder("settings-junk");
    const std::string text =
        Junk(300, 1) + "\r\n[SYSTEM]\r\nDefAmplify=40\r\n" + Junk(500, 2) +
        "\r\nLastOpenDir=/music/old\r\nLaterVersionKey=7\r\n[Junk\x01]\r\nx=1\r\n[Other]\r\n"
        "y=2\r\n[FormPos]\r\nx=40\r\nwidth=700\r\n" +
        Junk(400, 3) + "\r\n[WaveMode]\r\nMode=2\r\n[Horizontal]\r\nFormat=1\r\n";
    const std::string path = folder.Write(SettingsFileName, text);
    TGlobalVars vars = InitialVars(folder.Path());
    ASSERT_TRUE(LoadSettings(vars, path));
    EXPECT_EQ(vars.DefAmplify, 40);
    SaveSettings(vars, path);
    const std::string written = folder.Read(SettingsFileName);
    ExpectOnlyWellFormedLines(written, {"SYSTEM", "FormPos", "WaveMode", "Horizontal"});
    TGlobalVars again = InitialVars(folder.Path());
    ASSERT_TRUE(LoadSettings(again, path));
    EXPECT_EQ(again.DefAmplify, 40);
    EXPECT_EQ(again.LastOpenDir, "/music/old");
    EXPECT_EQ(ReadSettingInteger("SYSTEM", "LaterVersionKey", 0, path), 7); // a key of another version
    EXPECT_EQ(ReadSettingInteger("FormPos", "x", 0, path), 40);
    EXPECT_EQ(ReadSettingInteger("FormPos", "width", 0, path), 700);
    EXPECT_EQ(ReadSettingInteger("WaveMode", "Mode", 1, path), 2);
    EXPECT_EQ(ReadSettingInteger("Horizontal", "Format", 2, path), 1);
    EXPECT_EQ(ReadSettingInteger("Other", "y", 0, path), 0);
    // A file of nothing but junk comes back as the record alone, as on a first start.
    const std::string fresh = folder.Path() + "fresh.dat";
    SaveSettings(InitialVars(folder.Path()), fresh);
    folder.Write(SettingsFileName, Junk(4096, 4));
    TGlobalVars fromJunk = InitialVars(folder.Path());
    LoadSettings(fromJunk, path);
    SaveSettings(fromJunk, path);
    EXPECT_EQ(folder.Read(SettingsFileName), folder.Read("fresh.dat"));
    // Each view key written at once cleans the file the same way.
    folder.Write(SettingsFileName, Junk(2000, 5) + "\r\n[SYSTEM]\r\nDefAmplify=40\r\n" + Junk(2000, 6));
    WriteSettingBool("System", "BlackWhite", false, path);
    ExpectOnlyWellFormedLines(folder.Read(SettingsFileName), {"SYSTEM"});
    EXPECT_EQ(ReadSettingInteger("SYSTEM", "DefAmplify", 0, path), 40);
}

// A well-formed file keeps its bytes: comments, blank lines and its own line breaks.
TEST(JunkSettingsTest, AWellFormedFileIsWrittenBackAsItWas) {
    TTestFolder folder("settings-clean");
    const std::string text = "[SYSTEM]\n; kept by hand\nDefAmplify=40\n\n[FormPos]\nx=40\n";
    const std::string path = folder.Write(SettingsFileName, text);
    WriteSettingInteger("FormPos", "x", 40, path);
    EXPECT_EQ(folder.Read(SettingsFileName), text);
}

// Shortcut files go by the position of their sections: junk sections must neither shift the commands'
// keys nor stay in the file; a file of nothing but junk is as good as none.
TEST(JunkSettingsTest, JunkInTheShortcutFileShiftsNoKeysAndIsCleanedAtStart) {
    TTestFolder folder("shortcuts-junk");
    const std::string path = folder.Path() + ShortcutFileName;
    folder.Write(ShortcutFileName, Junk(200, 7) + "\r\n[Action1]\r\nShortcut=Ctrl+Z\r\n" + Junk(300, 8) +
                                       "\r\n[\xFF\xFE]\r\nShortcut=F9\r\n[Action2]\r\nShortcut=Ctrl+Y\r\n");
    const std::optional<std::vector<std::string>> sections = ReadShortcutSections(path);
    ASSERT_TRUE(sections.has_value());
    EXPECT_EQ(*sections, (std::vector<std::string>{"Ctrl+Z", "Ctrl+Y"}));
    EXPECT_TRUE(SaveDefaultShortcuts(path));
    EXPECT_EQ(Lines(folder.Read(ShortcutFileName)),
              (std::vector<std::string>{"[Action1]", "Shortcut=Ctrl+Z", "[Action2]", "Shortcut=Ctrl+Y"}));
    EXPECT_FALSE(SaveDefaultShortcuts(path)); // well-formed now: the user's, left alone

    folder.Write(ShortcutFileName, Junk(4096, 9));
    EXPECT_FALSE(ReadShortcutSections(path).has_value());
    EXPECT_TRUE(SaveDefaultShortcuts(path));
    const std::optional<std::vector<std::string>> defaults = ReadShortcutSections(path);
    ASSERT_TRUE(defaults.has_value());
    ASSERT_EQ(defaults->size(), ShortcutCommands().size());
    EXPECT_EQ(defaults->front(), "Ctrl+Z");
}

// The favourites go by the order of their sections as well: junk neither becomes a favourite nor shifts
// the list, and the start writes the file clean; a file of nothing but junk is as good as none.
TEST(JunkSettingsTest, JunkInTheFavoritesFileIsNoFavoriteAndIsCleanedAtStart) {
    TTestFolder folder("favorites-junk");
    const std::string path = folder.Path() + FavoritesFileName;
    const std::string echo =
        "[Big Echo]\r\nShortCut=Ctrl+E\r\nEffect=500,50,70\r\nFlag=Echo\r\nShowDialog=1\r\n";
    const std::string radio =
        "[Radio]\r\nShortCut=Ctrl+6\r\nEffect=2000\r\nFlag=High Pass\r\nShowDialog=0\r\n";
    folder.Write(FavoritesFileName, Junk(300, 10) + "\r\n" + echo + Junk(200, 11) +
                                        "\r\n[\xC3(]\r\nFlag=Echo\r\n" + radio + "[ ]\r\nFlag=Amplify\r\n");
    const std::vector<TFavorite> expected{{"Big Echo", "Ctrl+E", "500,50,70", "Echo", true},
                                          {"Radio", "Ctrl+6", "2000", "High Pass", false}};
    EXPECT_EQ(ReadFavorites(path), expected);
    EXPECT_EQ(ReadFavoritesForEditing(path), expected);
    EXPECT_EQ(ReadFavorite(path, 1), expected[1]);
    EXPECT_TRUE(StartFavoritesFile(path));
    EXPECT_EQ(folder.Read(FavoritesFileName), echo + radio);
    EXPECT_FALSE(StartFavoritesFile(path)); // well-formed now: the user's, left alone
    EXPECT_EQ(folder.Read(FavoritesFileName), echo + radio);

    folder.Write(FavoritesFileName, Junk(4096, 12));
    EXPECT_TRUE(ReadFavorites(path).empty());
    EXPECT_TRUE(StartFavoritesFile(path));
    EXPECT_EQ(ReadFavorites(path), DefaultFavorites());
    // Deleting every favourite leaves an empty file, which is the user's choice, not junk.
    SaveFavorites(path, {});
    EXPECT_FALSE(StartFavoritesFile(path));
    EXPECT_TRUE(ReadFavorites(path).empty());
    std::filesystem::remove(path);
    EXPECT_TRUE(StartFavoritesFile(path));
    EXPECT_EQ(ReadFavorites(path), DefaultFavorites());
}

// The recent-files list keeps its paths and loses everything else at start; a clean file keeps its bytes
// and a file that cannot be read is left as it is.
TEST(JunkSettingsTest, TheRecentFilesListIsWrittenCleanAtStart) {
    TTestFolder folder("recent-junk");
    const std::string path = folder.Path() + RecentFilesFileName;
    struct Case {
        std::string Text;
        std::string Clean; // what the file holds afterwards
        bool Written;
    };
    const Case cases[] = {
        {"/music/a.wav\r\n/music/b.wav\r\n", "/music/a.wav\r\n/music/b.wav\r\n", false},
        {"", "", false},
        {Junk(500, 13) + "\n/music/a.wav\n" + Junk(500, 14) + "\r\n/music/b.wav",
         "/music/a.wav\r\n/music/b.wav\r\n", true},
        {"relative.wav\r\n/music/tab\t.wav\r\n/music/c.wav\r\n", "/music/c.wav\r\n", true},
        {"/1\r\n/2\r\n/3\r\n/4\r\n/5\r\n/6\r\n", "/1\r\n/2\r\n/3\r\n/4\r\n/5\r\n", true},
        {std::string(100 * 1024, '/') + "\r\n/music/d.wav\r\n", "", true}, // past what is read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 40));
        folder.Write(RecentFilesFileName, c.Text);
        EXPECT_EQ(CleanRecentFilesFile(path), c.Written);
        EXPECT_EQ(folder.Read(RecentFilesFileName), c.Clean);
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(CleanRecentFilesFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::create_directory(path);
    EXPECT_FALSE(CleanRecentFilesFile(path));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Far larger than settings can be: reading sees nothing and writing refuses, so the file is neither
// parsed nor replaced; moved aside, it is kept whole under a name of its own, and the message says where.
TEST(JunkSettingsTest, AFileFarTooLargeIsRefusedAndMovedAsideWhole) {
    TTestFolder folder("settings-too-large");
    const std::string good = "[SYSTEM]\r\nDefAmplify=40\r\n";
    const std::string path = folder.Write(SettingsFileName, good);
    fs::resize_file(path, 3u << 20);
    TGlobalVars vars = InitialVars(folder.Path());
    EXPECT_FALSE(LoadSettings(vars, path));
    EXPECT_EQ(vars.DefAmplify, 25);
    EXPECT_EQ(ReadSettingInteger("SYSTEM", "DefAmplify", 0, path), 0);
    EXPECT_THROW(SaveSettings(vars, path), EIniFileException);
    EXPECT_THROW(WriteSettingInteger("WaveMode", "Mode", 2, path), EIniFileException);
    EXPECT_EQ(fs::file_size(path), 3u << 20);

    fs::copy_file(path, path + ".too-large"); // one from an earlier start
    const std::optional<std::string> said =
        SetAsideTooLargeIniFile(path, "The settings file", "the program starts with its default settings");
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(*said,
              "The settings file \"" + path +
                  "\" is 3.0 MB, far more than it can hold (at most 1.0 MB), and was not read. It is kept "
                  "as \"" +
                  path + ".too-large-2\"; the program starts with its default settings.");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path + ".too-large-2"), 3u << 20);
    EXPECT_EQ(folder.Read(SettingsFileName + std::string(".too-large-2")).substr(0, good.size()), good);
    // A file within the limit stays where it is.
    SaveSettings(vars, path);
    EXPECT_FALSE(SetAsideTooLargeIniFile(path, "The settings file", "").has_value());
    EXPECT_TRUE(fs::exists(path));
}

// A named pipe or a link to a device in a settings file's place: the start would wait for a writer that
// never comes, or read /dev/zero until the memory is gone. Only regular files are read; each road ends
// at once (run in a child with an alarm and a memory ceiling, so the old fault fails the test rather than
// the machine).
TEST(JunkSettingsTest, APipeOrADeviceInASettingsFilesPlaceIsNotReadAndHoldsNothingUp) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no memory ceiling under a sanitizer";
    TTestFolder folder("settings-not-files");
    const std::string pipe = folder.Path() + "pipe.dat", zero = folder.Path() + "zero.dat";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", zero);
    for (const std::string& path : {pipe, zero}) {
        SCOPED_TRACE(path);
        const auto ends = [&](const std::function<bool()>& Read) {
            return memory_ceiling::UnderAddressLimit(std::size_t(256) << 20, [&] {
                ::alarm(20); // the child ends here when a read hangs
                return Read();
            });
        };
        EXPECT_TRUE(ends([&] { return !ReadFileBytes(path).has_value(); })) << "ReadFileBytes";
        EXPECT_TRUE(ends([&] {
            TGlobalVars vars = InitialVars(folder.Path());
            return !LoadSettings(vars, path) && vars.DefAmplify == InitialVars(folder.Path()).DefAmplify;
        })) << "LoadSettings";
        EXPECT_TRUE(ends([&] {
            try {
                LoadIniFile(path);
            } catch (const EIniFileException& e) {
                return e.Message() == "Unable to read " + path + ": it is not a regular file";
            }
            return false;
        })) << "LoadIniFile";
        EXPECT_TRUE(ends([&] { return OpenIniForReading(path)->ReadInteger("SYSTEM", "Any", 7) == 7; }))
            << "OpenIniForReading";
        EXPECT_TRUE(ends([&] { return !CleanRecentFilesFile(path) && ReadRecentFilesFile(path).empty(); }))
            << "the recent files list";
    }
}

// A settings file may ask for sizes no screen has: they are not taken (a command bar two billion pixels
// wide asked for a picture of terabytes), and a rate outside what sounds have neither.
TEST(JunkSettingsTest, SizesAndRatesBeyondAnyScreenOrSoundAreNotTaken) {
    TTestFolder folder("settings-huge-sizes");
    const std::string path =
        folder.Write(SettingsFileName, "[SYSTEM]\r\nCommandBarWidth=2000000000\r\n"
                                       "RegionFormWidth=99999\r\nOP_DefSample=2000000000\r\n"
                                       "BookmarkFormHeight=32767\r\n");
    TGlobalVars vars = InitialVars(folder.Path());
    const TGlobalVars initial = vars;
    LoadSettings(vars, path);
    EXPECT_EQ(vars.CommandBarWidth, initial.CommandBarWidth);
    EXPECT_EQ(vars.RegionFormWidth, initial.RegionFormWidth);
    EXPECT_EQ(vars.OP_DefSample, initial.OP_DefSample);
    EXPECT_EQ(vars.BookmarkFormHeight, 32767);
}

} // namespace
