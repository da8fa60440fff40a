// The installed effect plugins: found in the folders users and the system put them in, each bundle (LV2)
// or library (LADSPA) looked at by the plugin helper in a process of its own, and remembered in a cache
// file by its path, size and time, so that only new and changed files are looked at again. A file whose
// plugin crashed or hung while it was looked at is listed with the reason, and asked again only when it
// changes.
#pragma once

#include "audio/plugins/PluginDescription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plugins {

// Where plugins are looked for.
struct TPluginFolders {
    std::vector<std::string> Lv2, Ladspa;
    // LV2_PATH, else ~/.lv2 and the system's LV2 folders; LADSPA_PATH, else ~/.ladspa and the system's
    // LADSPA folders.
    static TPluginFolders FromEnvironment();
};

// One bundle folder or library, as the scan left it.
struct TPluginFile {
    TPluginFormat Format = TPluginFormat::Lv2;
    std::string Path;
    std::int64_t Size = 0, Time = 0; // what says it has changed: the bytes it holds and when it was written
    std::string Problem;             // why nothing in it can be used, in words (a crash, a hang, no plugin)
    std::vector<TPluginDescription> Plugins;
    // False when the scan could not look at it at all (its helper did not start): not kept in the cache,
    // so that the next scan asks it again.
    bool Remembered = true;
};

class TPluginCatalog {
public:
    // Files looked at so far, of all, and the one looked at now.
    using TProgress = std::function<void(std::size_t done, std::size_t total, const std::string& path)>;
    // Longer than any plugin takes to be described and tried: one that takes longer is taken for hung.
    static constexpr int DefaultTimeLimitMs = 10000;
    // What the helper may take to read every bundle's manifest before the first file, whatever the time
    // limit of each file.
    static constexpr int StartLimitMs = 60000;
    // A cache file larger than this is no cache of ours (a few hundred plugins take well under 1 MB).
    static constexpr std::int64_t MaxCacheBytes = 64 * 1024 * 1024;

    TPluginCatalog(std::string helperPath, std::string cacheFile, TPluginFolders folders);

    // Reads the cache, then looks at the files that are new or have changed since and writes the cache
    // again when anything changed. Files no longer there are forgotten.
    void Refresh(const TProgress& progress);
    // Looks at every file again, whatever the cache holds.
    void Rescan(const TProgress& progress);

    const std::vector<TPluginFile>& Files() const { return FFiles; }
    // Every effect found, those with a problem included (they carry it).
    std::vector<TPluginDescription> Effects() const;
    // Why the cache file could not be taken (it is then replaced), in words; empty when it could.
    const std::string& CacheProblem() const { return FCacheProblem; }
    // How many files the last Refresh or Rescan looked at (the others came from the cache).
    std::size_t Looked() const { return FLooked; }
    void SetTimeLimit(int milliseconds) { FTimeLimitMs = milliseconds; }

private:
    std::vector<TPluginFile> Discover() const;
    void ReadCache(std::vector<TPluginFile>& cached);
    void WriteCache() const;
    void Scan(std::vector<TPluginFile*>& files, const TProgress& progress);

    std::string FHelperPath, FCacheFile;
    TPluginFolders FFolders;
    std::vector<TPluginFile> FFiles;
    std::string FCacheProblem;
    std::size_t FLooked = 0;
    int FTimeLimitMs = DefaultTimeLimitMs;
};

// The cache's place: plugins.cache in the user's cache folder.
std::string DefaultPluginCacheFile();

} // namespace plugins
