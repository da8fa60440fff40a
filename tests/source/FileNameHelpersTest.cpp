/*
 * Pins down the rules by which file names are split, cleaned, extended and made unique. Most cases
 * are pure string work: a helper gets a literal and its result is compared, so no test depends on
 * another's state. The extension check serves as the reference for the open dialog's filter, which
 * is taken apart and compared with it in both directions. The unique-name tests first use a real
 * scratch folder, then a callback that stands in for the disk, so that tens of thousands of taken
 * names cost no files.
 */
#include "source/FileNameHelpers.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

namespace {

TEST(FileNameHelpersTest, AddTrailingBackslash) {
    EXPECT_EQ(AddTrailingBackslash("/home/u"), "/home/u/");
    EXPECT_EQ(AddTrailingBackslash("/home/u/"), "/home/u/");
    // An empty path stays empty: with a separator added it would become "/", the root folder.
    EXPECT_EQ(AddTrailingBackslash(""), "");
}

TEST(FileNameHelpersTest, SupportedExtensionsWithDotAnyCase) {
    for (const char* ext :
         {".wav",  ".WAV",  ".mp3",  ".mp2", ".mpga", ".wma",  ".ogg", ".cda",  ".vox",  ".raw",
          ".g721", ".g723", ".g726", ".aif", ".aiff", ".AiFc", ".mpc", ".flac", ".FLAC", ".opus",
          ".oga",  ".m4a",  ".mp4",  ".aac", ".au",   ".snd",  ".w64", ".caf"})
        EXPECT_TRUE(IsSupportedAudioExt(ext)) << ext;
    // Near misses: the dot is required, a trailing space or dot is not trimmed, and a beginning
    // such as ".g72" does not pass for ".g721".
    for (const char* ext : {"wav", "", ".", "flac", ".wav ", ".flac.", ".g72", ".m4v", ".txt"})
        EXPECT_FALSE(IsSupportedAudioExt(ext)) << ext;
}

// The open dialogs list every kind of file the program opens in their first entry, and no entry lists
// one it refuses.
TEST(FileNameHelpersTest, OpenFilterListsExactlyTheSupportedExtensions) {
    // The filter alternates names and patterns between '|' signs, so after the split even indexes
    // hold names and odd ones hold patterns. The loops below rely on this, hence the check for an
    // even count.
    std::vector<std::string> parts;
    std::stringstream filter(AudioOpenFilter());
    for (std::string part; std::getline(filter, part, '|');)
        parts.push_back(part);
    ASSERT_EQ(parts.size() % 2, 0u);
    std::set<std::string> all, listedApart;
    for (std::size_t i = 1; i < parts.size(); i += 2) {
        std::stringstream patterns(parts[i]);
        for (std::string pattern; std::getline(patterns, pattern, ';');) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            // Dropping one character then leaves the dot in place: "*.wav" becomes ".wav", the
            // form the extension check takes.
            ASSERT_EQ(pattern.rfind("*.", 0), 0u) << pattern;
            const std::string extension = pattern.substr(1);
            EXPECT_TRUE(IsSupportedAudioExt(extension)) << extension;
            // Each entry's name shows its patterns.
            if (i > 1) {
                EXPECT_NE(parts[i - 1].find(pattern), std::string::npos) << parts[i - 1];
            }
            (i == 1 ? all : listedApart).insert(extension);
        }
    }
    EXPECT_EQ(parts[0], "All Supported Formats");
    // Sets compare without regard to order or repeats: an extension missing from the first entry,
    // or found only there, fails here.
    EXPECT_EQ(all, listedApart);
    // The same number as in the test above, whose 28 spellings name 26 extensions because .wav and
    // .flac come in two cases.
    EXPECT_EQ(all.size(), 26u);
}

TEST(FileNameHelpersTest, StripAndExtractExtension) {
    struct Case {
        const char* Path;
        const char* Stripped;
        const char* Extension;
    };
    // Only the last dot after the last '/' counts, and not when it begins the name. In each case
    // the two results joined give the path back, even for "/dir/x.", whose extension is the lone
    // dot.
    for (const Case& c : {Case{"/my.dir/file", "/my.dir/file", ""}, Case{"/dir/a.b.wav", "/dir/a.b", ".wav"},
                          Case{"song.mp3", "song", ".mp3"}, Case{"/dir/.hidden", "/dir/.hidden", ""},
                          Case{"/dir/x.", "/dir/x", "."}}) {
        EXPECT_EQ(StripExtension(c.Path), c.Stripped) << c.Path;
        EXPECT_EQ(ExtractFileExtension(c.Path), c.Extension) << c.Path;
    }
}

TEST(FileNameHelpersTest, CleanFileNameReplacesEveryForbiddenCharacter) {
    EXPECT_EQ(CleanFileName("a/b:c", "_"), "a_b_c");
    // Nine forbidden characters in a row give nine replacements; a run is not merged into one.
    EXPECT_EQ(CleanFileName("\\/:*?\"<>|ok", "_"), "_________ok");
    EXPECT_EQ(CleanFileName("a?b", ""), "ab");
    // the replacement is inserted once, never scanned again
    EXPECT_EQ(CleanFileName("a:b", "/x:"), "a/x:b");
}

// A title keeps all a file name can hold: only '/', NUL and control characters are replaced and the unseen
// controls of the text's direction left out; it is not hidden, not blank at its ends, and not longer than a
// file system takes.
TEST(FileNameHelpersTest, FileNameFromTitleKeepsWhatANameCanHold) {
    struct TCase {
        // A std::string, not a char pointer, because one title holds a NUL in the middle and would
        // otherwise end at it.
        std::string Title;
        std::string Expected;
    };
    const std::string dash = "\xE2\x80\x93"; // an en dash, three bytes
    for (const TCase& c :
         {TCase{"AC/DC " + dash + " Back/Forth", "AC_DC " + dash + " Back_Forth"},
          TCase{"Who? What: \"Now\" <*> | \\ 100%", "Who? What: \"Now\" <*> | \\ 100%"},
          TCase{"Mr. Blue Sky", "Mr. Blue Sky"}, TCase{std::string("A\0B", 3), "A_B"},
          TCase{"Line\nbreak\tand\x7F", "Line_break_and_"},
          TCase{"...Baby One More Time", "Baby One More Time"}, TCase{"  . Intro  ", "Intro"},
          TCase{"..", ""}, TCase{" ", ""}, TCase{"", ""}, TCase{"/", "_"}, TCase{"Track - 03", "Track - 03"},
          TCase{"song\xE2\x80\xAEgnp.wav", "songgnp.wav"},
          TCase{"\xE2\x81\xA7\xD7\xA9\xD7\x99\xD7\xA8\xE2\x81\xA9 \xE2\x80\x8F"
                "1",
                "\xD7\xA9\xD7\x99\xD7\xA8 1"}})
        EXPECT_EQ(FileNameFromTitle(c.Title), c.Expected) << c.Title;
    EXPECT_EQ(FileNameFromTitle("a/b", "-"), "a-b");
    // A long title is cut to leave room for an extension and a number, after a whole character.
    std::string longTitle;
    // A hundred dashes of three bytes make 300 bytes, well over the limit checked below.
    for (int i = 0; i < 100; ++i)
        longTitle += dash;
    const std::string cut = FileNameFromTitle(longTitle);
    EXPECT_LE(cut.size(), 240u);
    EXPECT_GE(cut.size(), 238u);
    // Within 238 to 240 bytes only 240 is a multiple of three, so exactly 80 whole dashes must
    // remain.
    EXPECT_EQ(cut.size() % 3, 0u);
    EXPECT_EQ(cut, longTitle.substr(0, cut.size()));
}

TEST(FileNameHelpersTest, TheSaveDialogProposesADocumentsNameWithoutASoundExtensionOnly) {
    struct TCase {
        const char* Path;
        const char* Proposed;
    };
    // What follows the last dot is dropped only if it is a supported sound extension. Other dotted
    // names get ".wav" appended, so that taking the extension off again gives "Vol. 2" and not
    // "Vol". A name without a dot stays bare.
    for (const TCase& c : {TCase{"/music/song.wav", "/music/song"}, TCase{"/music/radio.MP2", "/music/radio"},
                           TCase{"Untitled", "Untitled"}, TCase{"AC_DC - Back_Forth", "AC_DC - Back_Forth"},
                           TCase{"Mr. Blue Sky", "Mr. Blue Sky.wav"}, TCase{"Vol. 2", "Vol. 2.wav"},
                           TCase{"/my.dir/take", "/my.dir/take"}})
        EXPECT_EQ(NameForSaveDialog(c.Path, ".wav"), c.Proposed) << c.Path;
}

TEST(FileNameHelpersTest, FirstSpacePosition) {
    // Positions count from one; with no space the result is the length of the text.
    EXPECT_EQ(FirstSpacePosition("ab cd e"), 3);
    EXPECT_EQ(FirstSpacePosition(" a"), 1);
    EXPECT_EQ(FirstSpacePosition("abcd"), 4);
    EXPECT_EQ(FirstSpacePosition(""), 0);
}

TEST(UniqueFileNameTest, FirstFreeNumberedName) {
    TTestFolder folder("unique");
    EXPECT_EQ(UniqueFileName("a.wav", folder.Path()), folder.Path() + "a.wav");
    folder.Write("a.wav", "x");
    folder.Write("a(1).wav", "x");
    // The number goes before the extension, and taken numbers are skipped: a.wav and a(1).wav
    // exist, so 2 is the first free one.
    EXPECT_EQ(UniqueFileName("a.wav", folder.Path()), folder.Path() + "a(2).wav");
    folder.Write("noext", "x");
    EXPECT_EQ(UniqueFileName("noext", folder.Path()), folder.Path() + "noext(1)");
}

TEST(UniqueFileNameTest, FolderWithoutTrailingSeparatorAndNonFileEntries) {
    TTestFolder folder("unique2");
    std::string path = folder.Path();
    path.pop_back();
    std::filesystem::create_directory(folder.Path() + "b.mp3");                             // a folder
    // The link's target does not exist, so a check that follows links would call the name free
    // although the folder already has an entry under it.
    std::filesystem::create_symlink(folder.Path() + "nowhere", folder.Path() + "b(1).mp3"); // a dangling link
    EXPECT_EQ(UniqueFileName("b.mp3", path), folder.Path() + "b(2).mp3");
}

TEST(UniqueFileNameTest, NeverGivesUpOnCrowdedFolder) {
    // Past the point where a bounded search would hand back an existing name.
    const std::string folder = "/music/";
    int asked = 0;
    auto exists = [&](const std::string& path) {
        ++asked;
        if (path == folder + "c.wav") return true;
        const std::string prefix = folder + "c(";
        if (path.rfind(prefix, 0) != 0) return false;
        // stoi stops at the closing bracket, so "40000).wav" reads as 40000, the last number
        // reported as taken.
        return std::stoi(path.substr(prefix.size())) <= 40000;
    };
    EXPECT_EQ(UniqueFileName("c.wav", "/music", exists), folder + "c(40001).wav");
    // One question for the plain name and one for each number from 1 to 40001: no name is asked
    // about twice.
    EXPECT_EQ(asked, 40002);
}

} // namespace
