// What the plugin host's tests share: where the helper and the tests' own plugins lie in the build tree,
// a fresh folder of a test's own, and the tests' plugins as one scan describes them.
#pragma once

#include "audio/plugins/PluginCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace plugin_test {

inline std::filesystem::path BuildFolder() {
    return std::filesystem::path(OLVA_TEST_OUT_DIR).parent_path();
}

inline std::string HelperPath() {
    return (BuildFolder() / "source" / "olva-plugin-host").string();
}

inline std::filesystem::path TestPlugins() {
    return BuildFolder() / "test-plugins";
}

inline plugins::TPluginFolders TestFolders() {
    return {{(TestPlugins() / "lv2").string()}, {(TestPlugins() / "ladspa").string()}};
}

// An empty folder for one test, below the test process's own temporary folder.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The tests' own effects by reference, from one scan for the whole process.
inline const std::map<std::string, plugins::TPluginDescription>& TestEffects() {
    static const std::map<std::string, plugins::TPluginDescription> effects = [] {
        plugins::TPluginCatalog catalog(
            HelperPath(), (FreshFolder("test-effects") / "plugins.cache").string(), TestFolders());
        catalog.Refresh(nullptr);
        std::map<std::string, plugins::TPluginDescription> found;
        for (const plugins::TPluginDescription& effect : catalog.Effects())
            found[effect.Reference] = effect;
        return found;
    }();
    return effects;
}

inline const plugins::TPluginDescription& TestEffect(const std::string& reference) {
    const auto& effects = TestEffects();
    const auto at = effects.find(reference);
    if (at == effects.end()) throw std::runtime_error("The scan did not find " + reference);
    return at->second;
}

inline std::string LadspaReference() {
    return (TestPlugins() / "ladspa" / "olva-test-ladspa.so").string() + ":olva_delay_gain";
}

} // namespace plugin_test
