/*
 * Checks the file helpers against real files in a TempFolder, and the folder lookups against
 * environment variables set for the test. Files are made with WriteFileAtomically through Touch,
 * so a fault there shows up in many cases at once. ScopedEnv puts each variable back at the end of
 * its block, which keeps the cases independent of each other and of the user's environment.
 */
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Paths.h"

#include "TempFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

// ASSERT_TRUE needs a function returning void and leaves just this helper on failure; the calling
// test runs on.
void Touch(const std::string& path, const std::string& content = "x") {
    ASSERT_TRUE(WriteFileAtomically(path, content));
}

std::vector<std::string> Names(const std::vector<TFoundFile>& files) {
    std::vector<std::string> names;
    for (const TFoundFile& f : files)
        names.push_back(f.Name);
    return names;
}

// Sets an environment variable for one scope and restores the old value (or its absence).
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned. A null value removes the variable, which differs from setting it to an empty text.
    ScopedEnv(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (FOld)
            ::setenv(FName, FOld->c_str(), 1);
        else
            ::unsetenv(FName);
    }

private:
    // Held as a pointer and used again in the destructor, so the name must outlive this object;
    // the tests pass string literals.
    const char* FName;
    // Empty when the variable did not exist, so that the destructor unsets it instead of leaving
    // an empty value.
    std::optional<std::string> FOld;
};

} // namespace

TEST(FileUtils, ExistenceAndDeletion) {
    TempFolder dir;
    Touch(dir / "a.wav");
    ASSERT_TRUE(CreateDir(dir / "sub"));
    EXPECT_TRUE(FileExists(dir / "a.wav"));
    EXPECT_FALSE(FileExists(dir / "sub"));
    EXPECT_TRUE(DirectoryExists(dir / "sub"));
    EXPECT_FALSE(DirectoryExists(dir / "a.wav"));
    EXPECT_FALSE(FileExists(""));

    EXPECT_FALSE(DeleteFile(dir / "sub")) << "a folder is not a file";
    EXPECT_TRUE(DirectoryExists(dir / "sub"));
    EXPECT_TRUE(DeleteFile(dir / "a.wav"));
    EXPECT_FALSE(DeleteFile(dir / "a.wav"));
    // A file inside makes the folder non-empty, so RemoveDir must fail until that file is deleted.
    Touch(dir / "sub/inner");
    EXPECT_FALSE(RemoveDir(dir / "sub")) << "only empty folders";
    EXPECT_TRUE(DeleteFile(dir / "sub/inner"));
    EXPECT_TRUE(RemoveDir(dir / "sub"));
}

TEST(FileUtils, RenameNeverReplacesAnotherFile) {
    TempFolder dir;
    Touch(dir / "old.txt", "old");
    Touch(dir / "taken.txt", "precious");
    // A plain POSIX rename would replace the target silently; here the call has to fail and leave
    // both files as they were.
    EXPECT_FALSE(RenameFile(dir / "old.txt", dir / "taken.txt"));
    EXPECT_EQ(ReadFileBytes(dir / "taken.txt"), "precious");
    EXPECT_TRUE(RenameFile(dir / "old.txt", dir / "new.txt"));
    EXPECT_FALSE(FileExists(dir / "old.txt"));
    EXPECT_EQ(ReadFileBytes(dir / "new.txt"), "old");
    EXPECT_FALSE(RenameFile(dir / "missing", dir / "other"));
}

TEST(FileUtils, ForceDirectoriesCreatesEveryLevel) {
    TempFolder dir;
    // The trailing delimiter must not count as a further, nameless level.
    EXPECT_TRUE(ForceDirectories(dir / "a/b/c/"));
    EXPECT_TRUE(DirectoryExists(dir / "a/b/c"));
    EXPECT_TRUE(ForceDirectories(dir / "a/b")) << "an existing folder is fine";
    Touch(dir / "file");
    EXPECT_FALSE(ForceDirectories(dir / "file/sub")) << "a file is in the way";
    EXPECT_FALSE(ForceDirectories(""));
    EXPECT_FALSE(CreateDir(dir / "x/y")) << "CreateDir makes one level only";
}

TEST(FileUtils, SizesTimesAndFreeSpace) {
    TempFolder dir;
    Touch(dir / "five", "12345");
    EXPECT_EQ(FileSize(dir / "five"), 5);
    EXPECT_EQ(FileSize(dir / "none"), -1);

    TDateTime age = 0;
    ASSERT_TRUE(FileAge(dir / "five", age));
    TSystemClock clock;
    // Times are in days, so 60.0 / SecsPerDay allows a minute between writing the file and reading
    // the clock.
    EXPECT_NEAR(age, clock.Now(), 60.0 / SecsPerDay);
    EXPECT_FALSE(FileAge(dir / "none", age));

    EXPECT_GT(DiskFree(dir.Path()), 0);
    EXPECT_EQ(DiskFree(dir / "none/deeper"), -1);
}

TEST(FileUtils, MaskMatchingTable) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // Matching ignores case beyond ASCII, and ? takes one character, not one byte: é is two bytes
    // in UTF-8 but fits a single ?. The mask *.* also accepts names without a dot. A mask has to
    // cover the whole name, so *b does not match abc.
    const Case cases[] = {
        {"Song.WAV", "*.wav", true},
        {"song.wav", "*.WAV", true},
        {"song.mp3", "*.wav", false},
        {"readme", "*.*", true},
        {"a.b.c", "*.c", true},
        {"take1.wav", "take?.wav", true},
        {"take12.wav", "take?.wav", false},
        {"tékë.wav", "T?K?.*", true},
        {"ÉTÉ", "été", true},
        {"abc", "*", true},
        {"", "*", true},
        {"abc", "a*c*", true},
        {"abc", "*b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(FileUtils, FindFilesFiltersLikeTheDesktop) {
    TempFolder dir;
    Touch(dir / "b.wav");
    Touch(dir / "A.WAV", "1234");
    Touch(dir / "c.mp3");
    Touch(dir / ".hidden.wav");
    ASSERT_TRUE(CreateDir(dir / "folder.wav"));

    // With 0 the folder and the hidden file are left out; faDirectory adds the folder, and
    // faAnyFile adds the hidden file as well. The expected lists also fix the order of the
    // results.
    EXPECT_EQ(Names(FindFiles(dir.Path(), "*.wav", 0)), (std::vector<std::string>{"A.WAV", "b.wav"}));
    EXPECT_EQ(Names(FindFiles(dir.Path(), "*.wav", faDirectory)),
              (std::vector<std::string>{"A.WAV", "b.wav", "folder.wav"}));
    EXPECT_EQ(Names(FindFiles(dir.Path(), "*.wav", faAnyFile)),
              (std::vector<std::string>{".hidden.wav", "A.WAV", "b.wav", "folder.wav"}));
    EXPECT_TRUE(FindFiles(dir / "missing", "*").empty());

    // The mask differs in case from the name on disk, A.WAV; its four bytes of content tell it
    // from the other files.
    const std::vector<TFoundFile> all = FindFiles(dir.Path(), "a.wav");
    // ASSERT stops the test here, since all[0] below would be out of bounds on an empty result.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Size, 4);
    EXPECT_TRUE(all[0].Attr & faArchive);
    EXPECT_FALSE(all[0].Attr & faDirectory);
}

TEST(FileUtils, FindFirstNextLoop) {
    TempFolder dir;
    Touch(dir / "one.txt");
    Touch(dir / "two.txt");
    ASSERT_TRUE(CreateDir(dir / "sub"));
    std::vector<std::string> seen;
    TSearchRec sr;
    // FindFirst and FindNext return 0 for success, so the body runs once for the first match
    // before FindNext is asked. FindClose belongs to a successful FindFirst.
    if (FindFirst(dir / "*", faAnyFile, sr) == 0) {
        do {
            seen.push_back(sr.Name + ((sr.Attr & faDirectory) ? "/" : ""));
        } while (FindNext(sr) == 0);
        FindClose(sr);
    }
    // The entries . and .. are not reported, and the names come sorted.
    EXPECT_EQ(seen, (std::vector<std::string>{"one.txt", "sub/", "two.txt"}));
    TSearchRec none;
    EXPECT_NE(FindFirst(dir / "*.none", faAnyFile, none), 0);
}

TEST(Paths, UserDataAndTemporaryFolders) {
    {
        // The trailing delimiter in the base must not be doubled in the result.
        ScopedEnv xdg("XDG_CONFIG_HOME", "/custom/config/");
        EXPECT_EQ(GetUserDataFolder(), "/custom/config/OLVA");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", "/home/tester");
        EXPECT_EQ(GetUserDataFolder(), "/home/tester/.config/OLVA");
        // This second guard on the same variable saved its absence. Guards are destroyed in
        // reverse order, so it unsets the variable first and the outer one then restores the
        // user's value.
        ScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
        EXPECT_EQ(GetUserDataFolder(), "/home/tester/.config/OLVA") << "a relative base is ignored";
    }
    {
        ScopedEnv tmp("TMPDIR", "/var/scratch");
        EXPECT_EQ(GetTempFolder(), "/var/scratch");
    }
    {
        ScopedEnv tmp("TMPDIR", nullptr);
        EXPECT_EQ(GetTempFolder(), "/tmp");
    }
}

// The state and cache folders follow the base-directory convention as the data folder does: the
// variable when it names an absolute folder, else its default below the home folder.
TEST(Paths, UserStateAndCacheFolders) {
    struct Case {
        const char* Variable;
        const char* HomeDefault;
        std::string (*Folder)();
    };
    // Function pointers let one loop run the same three checks on both folders.
    const Case cases[] = {{"XDG_STATE_HOME", "/home/tester/.local/state/OLVA", &GetUserStateFolder},
                          {"XDG_CACHE_HOME", "/home/tester/.cache/OLVA", &GetUserCacheFolder}};
    // HOME stays fixed for the whole loop, because the defaults in the table are built on it.
    ScopedEnv home("HOME", "/home/tester");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Variable);
        {
            ScopedEnv chosen(c.Variable, "/custom/base/");
            EXPECT_EQ(c.Folder(), "/custom/base/OLVA");
        }
        {
            ScopedEnv unset(c.Variable, nullptr);
            EXPECT_EQ(c.Folder(), c.HomeDefault);
        }
        {
            ScopedEnv relative(c.Variable, "relative/dir");
            EXPECT_EQ(c.Folder(), c.HomeDefault) << "a relative base is ignored";
        }
    }
}

TEST(Paths, ProgramAndCurrentFolder) {
    const std::string program = GetProgramFile();
    EXPECT_TRUE(FileExists(program));
    // The name of the test executable is part of the expectation; renaming the build target means
    // changing it here.
    EXPECT_EQ(ExtractFileName(program), "olva_rtl_tests");
    EXPECT_EQ(GetProgramFolder(), ExtractFileDir(program));
    EXPECT_EQ(GetCurrentDir(), std::filesystem::current_path().string());
}
