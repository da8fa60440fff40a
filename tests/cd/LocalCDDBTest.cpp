// The database entry format and the local database folder with its index and log.
#include "cd/LocalCDDB.h"
#include "cd/CDNotice.h"
#include "platform/rtl/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace local_cddb_test {

// Checks how the lines of a database entry become a TCDInfo, and how the database folder loads its
// index and reports trouble. The parsing tests start from the lines of one complete entry, edit a
// copy, place it at the front of a TEntryArray, and compare the return value and the fields that
// come out. The folder tests work on real files in a temporary directory and collect notices
// through a handler installed for the length of each test.
TEntryArray Entry(std::initializer_list<std::string> lines) {
    TEntryArray entry;
    std::size_t i = 0;
    for (const std::string& line : lines)
        entry[i++] = line;
    return entry;
}

// Tests edit this entry by position, counted from 0: 3 is the first offset, 6 the disc length, 8
// the revision, 11 and 12 the DTITLE lines, 16 the first TTITLE1 and 22 EXTT0. A line added or
// removed above one of these shifts what the tests replace. A repeated key continues the value
// before it.
const std::initializer_list<std::string> Complete{
    "# xmcd",
    "#",
    "# Track frame offsets:",
    "#\t150",
    "#\t18265",
    "#",
    "# Disc length: 2733 seconds",
    "#",
    "# Revision: 3",
    "# Submitted via: test 1.0",
    "DISCID=530aab0d",
    "DTITLE=Some Artist / Some Album",
    "DTITLE= (Deluxe)",
    "DYEAR=1999",
    "DGENRE=Rock",
    "TTITLE0=First\\nLine",
    "TTITLE1=Back\\\\slash\\ttab",
    "TTITLE1= and more",
    "TTITLE12=Twelve",
    "TTITLE100=Hundred",
    "EXTD=Extended",
    "EXTD= data",
    "EXTT0=Note\\\\\\nend",
    "PLAYORDER=",
};

TEST(LocalCDDB, ParsesACompleteEntry) {
    TLocalCDDB db;
    TCDInfo info;
    // The entry's lines name no category, so the parse must leave this one standing, while the
    // stale artist must give way to the entry's own.
    info.Category = "rock";
    info.Artist = "stale";
    ASSERT_EQ(db.ParseEntry(info, Entry(Complete)), 0);
    EXPECT_EQ(info.Category, "rock");
    EXPECT_EQ(info.DiscId, "530aab0d");
    EXPECT_EQ(info.Artist, "Some Artist");
    EXPECT_EQ(info.Title, "Some Album (Deluxe)");
    EXPECT_EQ(info.Year, "1999");
    EXPECT_EQ(info.Genre, "Rock");
    EXPECT_EQ(info.Revision, 3);
    EXPECT_EQ(info.ExtendedData, "Extended data");
    EXPECT_EQ(info.TrackTitles[0], "First\r\nLine");
    EXPECT_EQ(info.TrackTitles[1], "Back\\slash\ttab and more");
    EXPECT_EQ(info.TrackTitles[12], "Twelve");
    // One pass from the left: the escaped backslash does not join the "n" after it.
    EXPECT_EQ(info.TrackExtendedData[0], "Note\\\r\nend");
    // TTITLE100 must land in no slot, yet it does not fail the entry: the parse above returned 0.
    for (const std::string& title : info.TrackTitles)
        EXPECT_NE(title, "Hundred");
    // The offset lines alone set the count; the title numbered 12 does not raise it.
    ASSERT_EQ(info.TOC.TrackCount, 2);
    // At 75 frames a second, offset 150 is 2 s exactly, so 0:02 and frame 0.
    EXPECT_EQ((std::array<int, 4>{info.TOC.Tracks[0].Min, info.TOC.Tracks[0].Sec, info.TOC.Tracks[0].Frame,
                                  info.TOC.Tracks[0].IsAudio}),
              (std::array<int, 4>{0, 2, 0, 1}));
    // 18265 = 243 * 75 + 40, and 243 s is 4:03, which leaves frame 40.
    EXPECT_EQ((std::array<int, 3>{info.TOC.Tracks[1].Min, info.TOC.Tracks[1].Sec, info.TOC.Tracks[1].Frame}),
              (std::array<int, 3>{4, 3, 40}));
    // The lead-out comes from the disc length: 2733 = 45 * 60 + 33. The length is in whole
    // seconds, so the frame is 0.
    EXPECT_EQ((std::array<int, 3>{info.TOC.LeadOut.Min, info.TOC.LeadOut.Sec, info.TOC.LeadOut.Frame}),
              (std::array<int, 3>{45, 33, 0}));
}

TEST(LocalCDDB, TitlesWithoutArtistSeparatorAndEscapes) {
    EXPECT_EQ(DecodeEntryEscapes("a\\nb"), "a\r\nb");
    // Three backslashes become two: the first pair yields one, and the last, with nothing after it
    // to escape, is kept.
    EXPECT_EQ(DecodeEntryEscapes("\\\\\\"), "\\\\");
    EXPECT_EQ(DecodeEntryEscapes("\\\\n"), "\\n");
    // An escape that is not known, here the one before the "x", stays as written, backslash
    // included.
    EXPECT_EQ(DecodeEntryEscapes("tab\\there\\x"), "tab\there\\x");
    TLocalCDDB db;
    TCDInfo info;
    std::vector<std::string> lines(Complete);
    lines[11] = "DTITLE=Only a title";
    // The blank before the slash belongs to the value. Joined, the lines read "Only a title /
    // Album"; trimming each line first would destroy the separator.
    lines[12] = "DTITLE= / Album";
    TEntryArray entry;
    std::copy(lines.begin(), lines.end(), entry.begin());
    ASSERT_EQ(db.ParseEntry(info, entry), 0);
    EXPECT_EQ(info.Artist, "Only a title");
    EXPECT_EQ(info.Title, "Album");
}

// The same entry as a file holds it: joined values keep their blanks, the disc title is split after
// joining, and each value comes out in UTF-8 whether it was written in Windows-1252, Latin-1 or UTF-8.
TEST(LocalCDDB, DiscTitlesAndEncodings) {
    struct TCase {
        const char* name;
        std::vector<std::string> titleLines; // DTITLE values
        std::string track0;                  // TTITLE0 values, split at "|"
        const char* artist;
        const char* title;
        const char* track;
    };
    // The split cases fix the order of work: lines are joined as raw bytes first, then converted
    // and unescaped. Converting line by line would turn the halves of a divided UTF-8 character
    // into separate letters, and unescaping line by line would miss a backslash whose "t" is on
    // the next line. Without a separator the whole text serves as both artist and title.
    const std::vector<TCase> cases{
        {"separator across the break",
         {"Some Artist /", " Some Album"},
         "One",
         "Some Artist",
         "Some Album",
         "One"},
        {"no separator", {"Greatest Hits"}, "One", "Greatest Hits", "Greatest Hits", "One"},
        {"no separator split", {"Greatest ", "Hits"}, "One", "Greatest Hits", "Greatest Hits", "One"},
        {"blank at the end of a line",
         {"A / Something ", "Rather Long"},
         "Two |Words",
         "A",
         "Something Rather Long",
         "Two Words"},
        {"Latin-1",
         {"Caf\xe9 / D\xe9j\xe0"},
         "Na\xefve",
         "Caf\xC3\xA9",
         "D\xC3\xA9j\xC3\xA0",
         "Na\xC3\xAFve"},
        {"UTF-8 split inside a character",
         {"Caf\xC3", "\xA9 / X"},
         "\xE2\x82|\xAC",
         "Caf\xC3\xA9",
         "X",
         "\xE2\x82\xAC"},
        {"escape split over two lines", {"A / B\\", "tC"}, "x", "A", "B\tC", "x"},
        {"Windows-1252 punctuation",
         {"Caf\xe9 Society / Don\x92t \x96 Live\x85"},
         "\x93Quoted\x94 \x80",
         "Caf\xC3\xA9 Society",
         "Don\xE2\x80\x99t \xE2\x80\x93 Live\xE2\x80\xA6",
         "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x82\xAC"},
        // Entries edited by several hands: each value is read in its own encoding.
        {"UTF-8 title, Windows-1252 track",
         {"Bj\xC3\xB6rk / Homogenic"},
         "J\xF3ga\x85",
         "Bj\xC3\xB6rk",
         "Homogenic",
         "J\xC3\xB3ga\xE2\x80\xA6"},
        {"Latin-1 title, UTF-8 track",
         {"Bj\xF6rk / Post"},
         "Hyperballad \xE2\x80\x94 live",
         "Bj\xC3\xB6rk",
         "Post",
         "Hyperballad \xE2\x80\x94 live"},
        {"Windows-1252 track split over two lines", {"A / B"}, "Don|\x92t", "A", "B", "Don\xE2\x80\x99t"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> lines(Complete);
        std::erase_if(lines, [](const std::string& l) {
            return l.rfind("DTITLE", 0) == 0 || l.rfind("TTITLE0", 0) == 0;
        });
        // The erased lines all stood after position 10, so this still points at DISCID, and the
        // new lines go in before it. Each insert may move the vector's storage, so the iterator is
        // taken anew from the result; the + 1 steps past the new line and keeps the values in
        // order.
        auto at = lines.begin() + 10;
        for (const std::string& t : c.titleLines)
            at = lines.insert(at, "DTITLE=" + t) + 1;
        std::string rest = c.track0;
        // Each turn writes the part before a bar and cuts it off, bar included; the remainder is
        // written after the loop. "Two |Words" gives "TTITLE0=Two " and then "TTITLE0=Words".
        for (std::size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
            at = lines.insert(at, "TTITLE0=" + rest.substr(0, bar)) + 1;
        lines.insert(at, "TTITLE0=" + rest);
        TEntryArray entry;
        std::copy(lines.begin(), lines.end(), entry.begin());
        TLocalCDDB db;
        TCDInfo info;
        ASSERT_EQ(db.ParseEntry(info, entry), 0) << c.name;
        EXPECT_EQ(info.Artist, c.artist) << c.name;
        EXPECT_EQ(info.Title, c.title) << c.name;
        EXPECT_EQ(info.TrackTitles[0], c.track) << c.name;
    }
}

TEST(LocalCDDB, CorruptEntries) {
    struct TCase {
        const char* what;
        std::function<void(std::vector<std::string>&)> spoil;
        int result;
    };
    // The returned function holds its own copy of the prefix, since it runs long after this call
    // has ended.
    auto drop = [](const std::string& prefix) {
        return [prefix](std::vector<std::string>& l) {
            std::erase_if(l, [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
        };
    };
    auto replace = [](std::size_t at, std::string with) {
        return [at, with](std::vector<std::string>& l) { l[at] = with; };
    };
    // The first case proves the unspoiled entry passes, so a -4 further down is due to the one
    // change made. Year and genre may be absent; the other parts dropped here may not.
    const std::vector<TCase> cases{
        {"complete", [](auto&) {}, 0},
        {"no year or genre", [&](auto& l) { drop("DYEAR")(l), drop("DGENRE")(l); }, 0},
        {"no play order", drop("PLAYORDER"), -4},
        {"no xmcd marker", replace(0, "# something"), -4},
        {"no revision", drop("# Revision"), -4},
        {"no extended track data", drop("EXTT"), -4},
        {"offset not a number", replace(3, "#\tlots"), -4},
        {"negative offset", replace(3, "#\t-150"), -4},
        {"length not a number", replace(6, "# Disc length: long seconds"), -4},
        {"revision not a number", replace(8, "# Revision: third"), -4},
        {"track number not a number", replace(16, "TTITLEx1=Bad"), -4},
        {"extended track number not a number", replace(22, "EXTT-1=Bad"), -4},
        {"100 tracks",
         [](auto& l) {
             // With the two offsets already there, 98 more make 100, one above the limit that the
             // next case just meets. The entry grows to 122 lines, which the entry array must have
             // room for, as the copy below checks no bounds.
             for (int i = 0; i < 98; ++i)
                 l.insert(l.begin() + 5, "#\t" + std::to_string(20000 + i * 1000));
         },
         -4},
        {"99 tracks",
         [](auto& l) {
             // Every insert goes in at the same place, so after 18265 the offsets run down from
             // 116000 to 20000. The parse accepts them in that order.
             for (int i = 0; i < 97; ++i)
                 l.insert(l.begin() + 5, "#\t" + std::to_string(20000 + i * 1000));
         },
         0},
    };
    for (const TCase& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        std::vector<std::string> lines(Complete);
        c.spoil(lines);
        TEntryArray entry;
        std::copy(lines.begin(), lines.end(), entry.begin());
        TLocalCDDB db;
        TCDInfo info;
        EXPECT_EQ(db.ParseEntry(info, entry), c.result) << c.what;
    }
}

class LocalCDDBFolder : public ::testing::Test {
protected:
    LocalCDDBFolder() {
        // The process number keeps test runs going on at the same time out of each other's folder.
        folder =
            (std::filesystem::temp_directory_path() / ("local-cddb-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        // The handler captures this object, so it must not stay installed once the fixture is
        // gone; the one it replaces is kept to be put back.
        previous = SetCDNoticeHandler([this](const std::string& Caption, const std::string& Text) {
            notices.push_back(Caption + "|" + Text);
        });
    }
    ~LocalCDDBFolder() override {
        SetCDNoticeHandler(previous);
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    TCDNoticeHandler previous;
    std::vector<std::string> notices;
};

TEST_F(LocalCDDBFolder, LoadsTheIndexByLetter) {
    {
        // The inner block closes the file, and so flushes it, before the database reads it.
        std::ofstream index(folder + "/Cat.idx");
        // The letters start over after 26 lines: the last two begin with "a" and "b" again, filled
        // with 6 and 7, and must not displace the first ones.
        for (int i = 0; i < 28; ++i)
            index << char('a' + i % 26) << std::string(50, char('0' + i % 10)) << "\r\n";
    }
    TLocalCDDB db;
    db.SetFolder(folder);
    EXPECT_EQ(db.Folder(), folder + "/");
    ASSERT_TRUE(db.IndexLoaded());
    // The 51 characters written are cut to 40, the letter and 39 digits, so the carriage return at
    // the line's end is never part of the result.
    EXPECT_EQ(db.IndexLines()[0], "a" + std::string(39, '0'));
    EXPECT_EQ(db.IndexLines()[25], "z" + std::string(39, '5'));
    EXPECT_FALSE(FileExists(folder + "/index.log"));
}

TEST_F(LocalCDDBFolder, AMissingIndexIsLoggedAndAnUnwritableLogIsReported) {
    TLocalCDDB db;
    // Each call tries the index again and logs its own failure. The folder is given with and
    // without its closing slash, and both must lead to the same path.
    db.SetFolder(folder + "/");
    db.SetFolder(folder);
    EXPECT_FALSE(db.IndexLoaded());
    const std::string line = "Error => Cannot find the file " + folder + "/Cat.idx";
    // The log is appended to, and nothing is put between two messages, not even a line break.
    EXPECT_EQ(*ReadFileBytes(folder + "/index.log"), line + line);
    EXPECT_TRUE(notices.empty());

    // The folder "missing" does not exist and is not created, so the log cannot be opened; the
    // notice then carries the text that would have been lost.
    TLocalCDDB::AppendLog(folder + "/missing/index.log", "text");
    EXPECT_EQ(notices,
              std::vector<std::string>{"Error|Couldn't create log file!\nError message was: 'text'"});
}

} // namespace local_cddb_test
