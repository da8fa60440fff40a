// lilv's view of the installed LV2 plugins, for the helper: the effects of one bundle described as plain
// data (the scan), and one plugin made ready to run.
#pragma once

#include "audio/plugins/PluginDescription.h"
#include "audio/plugins/host/PluginInstance.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

typedef struct LilvWorldImpl LilvWorld;

namespace plugins {

class TLv2World {
public:
    // everything: every bundle on LV2_PATH (or lilv's default folders), as a scan needs to know the
    // classes and units; otherwise only the bundles asked for are read, as a run needs no more.
    explicit TLv2World(bool everything);
    ~TLv2World();
    TLv2World(const TLv2World&) = delete;
    TLv2World& operator=(const TLv2World&) = delete;

    // The effects (audio in and audio out) of the bundle folder; each is tried once, so that one that
    // crashes does so here, in the helper. A plugin the host cannot run carries its Problem.
    std::vector<TPluginDescription> ScanBundle(const std::string& bundleFolder);

    std::unique_ptr<TPluginInstance> Instantiate(const TPluginDescription& plugin, double sampleRate,
                                                 std::uint32_t maxBlock);

private:
    LilvWorld* FWorld;
    bool FLoadedAll;
    std::set<std::string> FBundles; // read already, for a run
};

} // namespace plugins
