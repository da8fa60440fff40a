// The user's presets of a plugin in their own file: kept by plugin and by symbol, so that a later version
// of the plugin with other inputs still takes them; a file too large, no regular file, or with junk in it
// refused or passed over in words, and never written over.
#include "source/plugins/PluginPresetStore.h"

#include "platform/rtl/Exceptions.h"
#include "source/IniFileAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace plugin_preset_store_test {

class PluginPresetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / PluginPresetsFileName).string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(PluginPresetStoreTest, KeepsEachPluginsPresetsByNameAndReplacesOneOfTheSameName) {
    SavePluginPreset(path, "urn:a", {"Loud", {{"gain", 6.25f}, {"mode", 2}}});
    SavePluginPreset(path, "urn:b", {"Loud", {{"gain", -3}}});
    SavePluginPreset(path, "urn:a", {"Soft", {{"gain", 0.1f}}});
    SavePluginPreset(path, "urn:a", {"Loud", {{"gain", 12}}});
    const std::vector<TPluginPreset> a = ReadPluginPresets(path, "urn:a");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].Name, "Loud");
    ASSERT_EQ(a[0].Values.size(), 1u);
    EXPECT_EQ(a[0].Values[0].Symbol, "gain");
    EXPECT_EQ(a[0].Values[0].Value, 12);
    EXPECT_EQ(a[1].Name, "Soft");
    EXPECT_EQ(a[1].Values[0].Value, 0.1f); // the float comes back exactly
    ASSERT_EQ(ReadPluginPresets(path, "urn:b").size(), 1u);
    EXPECT_EQ(ReadPluginPresets(path, "urn:b")[0].Values[0].Value, -3);

    DeletePluginPreset(path, "urn:a", "Loud");
    ASSERT_EQ(ReadPluginPresets(path, "urn:a").size(), 1u);
    EXPECT_EQ(ReadPluginPresets(path, "urn:a")[0].Name, "Soft");
    EXPECT_EQ(ReadPluginPresets(path, "urn:b").size(), 1u); // another plugin's preset of that name stays
    EXPECT_TRUE(ReadPluginPresets((folder / "missing.ini").string(), "urn:a").empty());
}

TEST_F(PluginPresetStoreTest, PassesOverJunkValuesAndNamelessPresetsAndKeepsTheRest) {
    Write("[Preset1]\nPlugin=urn:a\nName=Kept\nPort.gain=1.5\nPort.q=nan\nPort.f=inf\nPort.g=2x\n"
          "Port.=3\nPlugin.x=4\nPort.Gain=-1\n"
          "[Preset2]\nPlugin=urn:a\nPort.gain=9\n"
          "[Preset3]\nPlugin=urn:a\nName=" +
          std::string(201, 'n') +
          "\nPort.gain=9\n"
          "[Other]\nPlugin=urn:a\nName=Not a preset\n");
    const std::vector<TPluginPreset> presets = ReadPluginPresets(path, "urn:a");
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].Name, "Kept");
    ASSERT_EQ(presets[0].Values.size(), 2u);
    EXPECT_EQ(presets[0].Values[0].Symbol, "gain");
    EXPECT_EQ(presets[0].Values[0].Value, 1.5f);
    EXPECT_EQ(presets[0].Values[1].Symbol, "Gain"); // symbols differ by letter case
    EXPECT_EQ(presets[0].Values[1].Value, -1);
}

// A file far too large and a pipe (which would hold a reader until a writer comes) are refused with
// words, without waiting, and a save leaves each as it was.
TEST_F(PluginPresetStoreTest, RefusesAFileItCannotReadInWordsAndNeverWritesOverIt) {
    const struct TCase {
        const char* What;
        std::function<void()> Make;
        const char* Words;
    } cases[] = {
        {"too large",
         [this] { Write("[Preset1]\nPlugin=urn:a\nName=Big\n" + std::string(MaxIniFileBytes, ';')); },
         "more than the program reads"},
        {"a pipe", [this] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const TCase& c : cases) {
        std::filesystem::remove(path);
        c.Make();
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0) << c.What;
        try {
            ReadPluginPresets(path, "urn:a");
            ADD_FAILURE() << c.What << " was read";
        } catch (const EIniFileException& error) {
            EXPECT_NE(error.Message().find(c.Words), std::string::npos) << error.Message();
        }
        EXPECT_THROW(SavePluginPreset(path, "urn:a", {"New", {{"gain", 1}}}), EIniFileException) << c.What;
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0) << c.What;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.What; // the same file, never replaced
        EXPECT_EQ(after.st_size, before.st_size) << c.What;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.What;
    }
}

TEST_F(PluginPresetStoreTest, TakesOnlyNamesTheFileCanHold) {
    for (const char* good : {"Loud", "Vocal [bright] = 2", "Ünïcode"})
        EXPECT_EQ(CheckPluginPresetName(good), "") << good;
    for (const char* bad : {"", "   ", " lead", "trail ", "two\nlines", "tab\there", "\x01"})
        EXPECT_NE(CheckPluginPresetName(bad), "") << bad;
    EXPECT_NE(CheckPluginPresetName(std::string(201, 'a')), "");
    // A name that is hard for the file's syntax still comes back as it was.
    SavePluginPreset(path, "urn:a", {"Vocal [bright] = 2", {{"gain", 1}}});
    ASSERT_EQ(ReadPluginPresets(path, "urn:a").size(), 1u);
    EXPECT_EQ(ReadPluginPresets(path, "urn:a")[0].Name, "Vocal [bright] = 2");
}

} // namespace plugin_preset_store_test
