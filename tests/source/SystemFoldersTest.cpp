/*
 * Checks how folder names are turned into paths from HOME, XDG_CONFIG_HOME and the desktop's
 * user-dirs.dirs file. Each test sets the environment first, because the lookup depends on it at
 * the time of the call. Paths come back without a trailing slash, and unusable settings fall back
 * to a place under HOME.
 */
#include "source/SystemFolders.h"

#include "TestFolder.h"
#include "tests/support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SystemFoldersTest, AppDataFollowsConfigHomeElseHome) {
    TEnvironmentGuard env;
    env.Set("HOME", "/home/someone");
    env.Set("XDG_CONFIG_HOME", "/custom/config/");
    EXPECT_EQ(ShellFolderPath("AppData"), "/custom/config");
    env.Set("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(ShellFolderPath("AppData"), "/home/someone/.config");
    // The XDG rules accept absolute paths only, so a relative one counts as unset.
    env.Set("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(ShellFolderPath("AppData"), "/home/someone/.config");
}

TEST(SystemFoldersTest, MusicFolderIsTheDesktopsElseHomeMusic) {
    TTestFolder config("config");
    TEnvironmentGuard env;
    env.Set("HOME", "/home/someone");
    env.Set("XDG_CONFIG_HOME", config.Path());
    struct TCase {
        const char* File; // the desktop's folders file, or null for none
        const char* Music;
    };
    // $HOME is expanded and a trailing slash dropped in the second case. The last three fall back
    // to HOME/Music: no music entry, a relative path, and a value without its closing quote.
    const TCase cases[] = {
        {nullptr, "/home/someone/Music"},
        {"# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_MUSIC_DIR=\"$HOME/Tunes/\"\n",
         "/home/someone/Tunes"},
        {"XDG_MUSIC_DIR=\"/data/tunes\"\n", "/data/tunes"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", "/home/someone/Music"},
        {"XDG_MUSIC_DIR=\"relative/tunes\"\n", "/home/someone/Music"},
        {"XDG_MUSIC_DIR=\"$HOME/unfinished\n", "/home/someone/Music"},
    };
    for (const TCase& c : cases) {
        // The cases share one folder, so the file of the previous case must go first; removing a
        // file that isn't there is no error.
        std::filesystem::remove(config.Path() + "/user-dirs.dirs");
        if (c.File != nullptr) config.Write("user-dirs.dirs", c.File);
        EXPECT_EQ(ShellFolderPath("My Music"), c.Music) << (c.File ? c.File : "(no file)");
    }
}

TEST(SystemFoldersTest, UnknownEntryGivesHome) {
    TEnvironmentGuard env;
    env.Set("HOME", "/home/someone/");
    EXPECT_EQ(ShellFolderPath("Favorites"), "/home/someone");
}

TEST(SystemFoldersTest, PlatformVersionCountsAsNewer) {
    EXPECT_TRUE(IsWindowsVistaOrLater());
}

} // namespace
