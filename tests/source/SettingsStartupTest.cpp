#include "source/SettingsStartup.h"

#include "TestFolder.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Registry.h"
#include "source/Favorites.h"
#include "source/GlobalVars.h"
#include "source/RecentFilesFile.h"
#include "source/SettingsFile.h"
#include "source/ShortcutFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const TRect StartScreen{0, 0, 1280, 800};

TEST(SettingsStartupTest, FirstStartWritesTheFileAndCentresTheMainWindow) {
    TTestFolder folder("startup-first");
    const std::string path = folder.Path() + SettingsFileName;
    TGlobalVars vars;
    vars.DefAmplify = 77; // whatever was there before is replaced by the initial values
    std::optional<TFormPlacement> main =
        StartSettings(vars, {folder.Path(), "/tmp/", "/m"}, path, StartScreen);
    ASSERT_TRUE(main);
    EXPECT_EQ(*main, (TFormPlacement{190, 120, 900, 560, false}));
    EXPECT_EQ(vars.DefAmplify, 25);
    EXPECT_EQ(vars.RegionFormLeft, 190 + 900 - 550);
    EXPECT_EQ(vars.BookmarkFormTop, 120 + 560 - 200);
    EXPECT_NE(folder.Read(SettingsFileName).find("DefAmplify=25"), std::string::npos);
    EXPECT_EQ(vars.DataFolder, folder.Path());
}

TEST(SettingsStartupTest, LaterStartsLoadTheFileAndKeepToolWindowsOnTheScreen) {
    TTestFolder folder("startup-later");
    const std::string path =
        folder.Write(SettingsFileName, "[SYSTEM]\r\nDefAmplify=40\r\nRegionFormLeft=3000\r\n"
                                       "FreAnalysisFormTop=-100\r\n");
    TGlobalVars vars;
    EXPECT_FALSE(StartSettings(vars, {folder.Path(), "/tmp/", "/m"}, path, StartScreen));
    EXPECT_EQ(vars.DefAmplify, 40);
    EXPECT_EQ(vars.RegionFormLeft, 1280 - 550);
    EXPECT_EQ(vars.FreAnalysisFormTop, 0);
}

// The start-up sweep takes the temporary files that writes of the program's own settings files left
// when the process was killed, and leaves every other file of the folder, also one named the same way.
TEST(SettingsStartupTest, TheSweepTakesOnlyTheProgramsOwnAbandonedWrites) {
    TTestFolder folder("startup-sweep");
    const std::vector<std::pair<std::string, bool>> files = {
        {"." + std::string(SettingsFileName) + ".tmp-abcdef", true},
        {"." + std::string(RecentFilesFileName) + ".tmp-Q1w2E3", true},
        {"." + std::string(FavoritesFileName) + ".tmp-000000", true},
        {"." + std::string(ShortcutFileName) + ".tmp-zzzzzz", true},
        {"." + ExtractFileName(RegistryStoreFileName()) + ".tmp-abcdef", true},
        {".x.tmp-abcdef", false},         // another program's, named the same way
        {".notes.txt.tmp-ABCDEF", false}, // another program's
        {std::string(SettingsFileName), false},
    };
    for (const auto& [name, swept] : files)
        std::ofstream(folder.Path() + name) << "written";
    RemoveAbandonedSettingsWrites(folder.Path());
    for (const auto& [name, swept] : files)
        EXPECT_EQ(std::filesystem::exists(folder.Path() + name), !swept) << name;
}

} // namespace
