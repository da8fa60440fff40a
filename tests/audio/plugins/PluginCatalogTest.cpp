// The scan of installed plugins: the tests' own effects found with their ports as plain data, a plugin
// that crashes or hangs as it is made listed with the reason and never asked again until its file
// changes, and a cache file that is damaged, crafted, huge or no file at all refused in words.
#include "audio/plugins/PluginCatalog.h"
#include "tests/audio/plugins/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace plugins;
using namespace plugin_test;

namespace plugin_catalog_test {

const TPluginControl& Control(const TPluginDescription& effect, const std::string& symbol) {
    for (const TPluginControl& control : effect.Controls)
        if (control.Symbol == symbol) return control;
    throw std::runtime_error(effect.Name + " has no control " + symbol);
}

TEST(PluginCatalog, FindsTheEffectsWithTheirPortsAsPlainData) {
    const TPluginDescription& gain = TestEffect("urn:olva:test:gain");
    EXPECT_EQ(gain.Format, TPluginFormat::Lv2);
    EXPECT_EQ(gain.Name, "Test Gain");
    EXPECT_EQ(gain.Maker, "OLVA tests");
    EXPECT_EQ(gain.Category, "Amplifier Plugin");
    EXPECT_EQ(gain.AudioInputs, 1u);
    EXPECT_EQ(gain.AudioOutputs, 1u);
    EXPECT_EQ(gain.Problem, "");
    const TPluginControl& level = Control(gain, "gain");
    EXPECT_EQ(level.Name, "Gain");
    EXPECT_FALSE(level.Output);
    EXPECT_EQ(level.Minimum, 0.0f);
    EXPECT_EQ(level.Maximum, 4.0f);
    EXPECT_EQ(level.Default, 1.0f);
    EXPECT_EQ(level.Unit, "coef");
    // The plugin's own presets (through the cache as well), by name, each value by its port's symbol.
    ASSERT_EQ(gain.Presets.size(), 2u);
    EXPECT_EQ(gain.Presets[0].Name, "Double");
    ASSERT_EQ(gain.Presets[0].Values.size(), 1u);
    EXPECT_EQ(gain.Presets[0].Values[0].Symbol, "gain");
    EXPECT_EQ(gain.Presets[0].Values[0].Value, 2.0f);
    EXPECT_EQ(gain.Presets[1].Name, "Half");
    EXPECT_EQ(gain.Presets[1].Values.size(), 2u);
    EXPECT_TRUE(TestEffect("urn:olva:test:latency").Presets.empty());

    const TPluginControl& mode = Control(TestEffect("urn:olva:test:stereo"), "mode");
    EXPECT_TRUE(mode.Integer);
    ASSERT_EQ(mode.ScalePoints.size(), 2u);
    EXPECT_EQ(mode.ScalePoints[1].Label, "On");
    EXPECT_EQ(mode.ScalePoints[1].Value, 1.0f);

    const TPluginControl& latency = Control(TestEffect("urn:olva:test:latency"), "latency");
    EXPECT_TRUE(latency.Output);
    EXPECT_TRUE(latency.ReportsLatency);

    EXPECT_NE(TestEffect("urn:olva:test:needs-feature").Problem.find("urn:olva:test:feature-no-host-has"),
              std::string::npos);

    const TPluginDescription& ladspa = TestEffect(LadspaReference());
    EXPECT_EQ(ladspa.Format, TPluginFormat::Ladspa);
    EXPECT_EQ(ladspa.Name, "Test Delay Gain");
    EXPECT_EQ(ladspa.Label, "olva_delay_gain");
    EXPECT_EQ(Control(ladspa, "0").Default, 1.0f);
    EXPECT_EQ(Control(ladspa, "0").Maximum, 4.0f);
    EXPECT_TRUE(Control(ladspa, "1").ReportsLatency);
}

// Libraries whose plugin crashes or hangs as soon as the scan tries it: the scan goes on past them, says
// why, and keeps that until the file changes.
TEST(PluginCatalog, ListsCrashesAndHangsWithTheReasonAndAsksAgainOnlyWhenTheFileChanges) {
    const std::filesystem::path folder = FreshFolder("failing-scan");
    const std::filesystem::path ladspa = folder / "ladspa";
    std::filesystem::create_directories(ladspa);
    for (const char* name : {"olva-test-ladspa-crash.so", "olva-test-ladspa-hang.so"})
        std::filesystem::copy_file(TestPlugins() / "ladspa-failing" / name, ladspa / name);
    const TPluginFolders folders{{(TestPlugins() / "lv2").string()},
                                 {ladspa.string(), (TestPlugins() / "ladspa").string()}};
    const std::string cache = (folder / "plugins.cache").string();
    std::vector<std::string> seen;
    std::size_t effects = 0;
    {
        TPluginCatalog catalog(HelperPath(), cache, folders);
        catalog.SetTimeLimit(2000);
        catalog.Refresh([&](std::size_t, std::size_t, const std::string& path) { seen.push_back(path); });
        ASSERT_EQ(catalog.Files().size(), 4u);
        EXPECT_EQ(catalog.Looked(), 4u);
        std::map<std::string, std::string> problems;
        for (const TPluginFile& file : catalog.Files())
            problems[std::filesystem::path(file.Path).filename().string()] = file.Problem;
        EXPECT_NE(problems["olva-test-ladspa-crash.so"].find("crashed (Segmentation fault)"),
                  std::string::npos)
            << problems["olva-test-ladspa-crash.so"];
        EXPECT_NE(problems["olva-test-ladspa-hang.so"].find("did not answer within 2 seconds"),
                  std::string::npos)
            << problems["olva-test-ladspa-hang.so"];
        // The files after them are looked at all the same, by a fresh helper.
        EXPECT_EQ(problems["olva-test.lv2"], "");
        EXPECT_EQ(problems["olva-test-ladspa.so"], "");
        effects = catalog.Effects().size();
        EXPECT_EQ(effects, 10u);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.back(), ""); // the end is reported as well
    {
        TPluginCatalog catalog(HelperPath(), cache, folders);
        catalog.SetTimeLimit(2000);
        catalog.Refresh(nullptr);
        EXPECT_EQ(catalog.CacheProblem(), "");
        EXPECT_EQ(catalog.Looked(), 0u);
        ASSERT_EQ(catalog.Files().size(), 4u);
        std::size_t failed = 0;
        for (const TPluginFile& file : catalog.Files())
            failed += !file.Problem.empty();
        EXPECT_EQ(failed, 2u);
        EXPECT_EQ(catalog.Effects().size(), effects);
        EXPECT_EQ(TestEffect("urn:olva:test:stereo").Controls.size(), 1u);
    }
    // A library written again is looked at again, alone.
    const std::filesystem::path library = ladspa / "olva-test-ladspa-crash.so";
    std::filesystem::last_write_time(library,
                                     std::filesystem::last_write_time(library) + std::chrono::seconds(5));
    TPluginCatalog catalog(HelperPath(), cache, folders);
    catalog.Refresh(nullptr);
    EXPECT_EQ(catalog.Looked(), 1u);
    catalog.SetTimeLimit(2000);
    catalog.Rescan(nullptr);
    EXPECT_EQ(catalog.Looked(), 4u);
}

// A helper that ends at once (not the plugin helper) leaves every file with the reason, not remembered,
// and one that is not there is an error in words.
TEST(PluginCatalog, SaysWhyWhenTheHelperDoesNotStart) {
    const std::filesystem::path folder = FreshFolder("no-helper");
    const TPluginFolders folders{{}, {(TestPlugins() / "ladspa").string()}};
    TPluginCatalog ending("/bin/false", (folder / "plugins.cache").string(), folders);
    ending.Refresh(nullptr);
    ASSERT_EQ(ending.Files().size(), 1u);
    EXPECT_EQ(ending.Files()[0].Problem, "The plugin helper did not start: it ended with status 1.");
    // Not remembered: the helper that starts looks at the file.
    TPluginCatalog starting(HelperPath(), (folder / "plugins.cache").string(), folders);
    starting.Refresh(nullptr);
    EXPECT_EQ(starting.Looked(), 1u);
    EXPECT_EQ(starting.Effects().size(), 1u);
    TPluginCatalog missing((folder / "no-such-helper").string(), (folder / "plugins.cache").string(),
                           folders);
    try {
        missing.Rescan(nullptr);
        FAIL() << "a missing helper was not said";
    } catch (const EAudioError& e) {
        EXPECT_NE(std::string(e.Message()).find("cannot be started"), std::string::npos) << e.Message();
    }
}

struct TBadCache {
    const char* Name;
    std::function<void(const std::string& path)> Make;
    const char* Said;
    bool Replaced = true; // what is no file of ours (a pipe) is left where it is
};

void PrintTo(const TBadCache& c, std::ostream* os) {
    *os << c.Name;
}

class PluginCacheRefused : public ::testing::TestWithParam<TBadCache> {};

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_P(PluginCacheRefused, InWordsAndTheScanIsMadeAgain) {
    const std::filesystem::path folder = FreshFolder("bad-cache");
    const std::string cache = (folder / "plugins.cache").string();
    GetParam().Make(cache);
    const TPluginFolders folders{{}, {(TestPlugins() / "ladspa").string()}};
    TPluginCatalog catalog(HelperPath(), cache, folders);
    catalog.Refresh(nullptr);
    EXPECT_NE(catalog.CacheProblem().find(GetParam().Said), std::string::npos) << catalog.CacheProblem();
    EXPECT_EQ(catalog.Looked(), 1u);
    ASSERT_EQ(catalog.Effects().size(), 1u);
    if (!GetParam().Replaced) return;
    // What replaced it is taken.
    TPluginCatalog again(HelperPath(), cache, folders);
    again.Refresh(nullptr);
    EXPECT_EQ(again.CacheProblem(), "");
    EXPECT_EQ(again.Looked(), 0u);
}

const std::string Magic = "OLVAPLG2";

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginCacheRefused,
    ::testing::Values(
        TBadCache{"NotOurs", [](const std::string& path) { Write(path, "[plugins]\nname=x\n"); },
                  "no plugin cache"},
        // A count of four thousand million files in a few bytes: refused before anything is allocated.
        TBadCache{"CraftedCount",
                  [](const std::string& path) { Write(path, Magic + std::string("\xff\xff\xff\xff", 4)); },
                  "damaged"},
        TBadCache{"CraftedText",
                  [](const std::string& path) {
                      // A path said to be two thousand million bytes long, in a file of a few dozen.
                      Write(path, Magic + std::string("\x01\0\0\0\x00\0\0\0\xff\xff\xff\x7f", 12) +
                                      std::string(40, 'x'));
                  },
                  "damaged"},
        TBadCache{"Cut",
                  [](const std::string& path) {
                      Write(path, Magic + std::string("\x01\0\0\0\x01\0\0\0", 8) + "/x");
                  },
                  "damaged"},
        // Larger than any cache: refused by its size, not read.
        TBadCache{"Huge",
                  [](const std::string& path) {
                      Write(path, Magic);
                      std::filesystem::resize_file(path, std::uintmax_t(TPluginCatalog::MaxCacheBytes) + 1);
                  },
                  "larger than any"},
        // A pipe would keep a reader waiting for a writer: refused without waiting.
        TBadCache{"Pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
                  "cannot be read", false}),
    [](const ::testing::TestParamInfo<TBadCache>& info) { return info.param.Name; });

} // namespace plugin_catalog_test
