// Runs a plugin over a whole signal in place, the way the editor's own effects treat a selection: a mono
// plugin once per channel, a plugin of more inputs than the signal's channels fed them in turn (and its
// outputs averaged back), the latency it reports taken off so that the result lines up with the source,
// and its tail run out to the signal's end. The same code runs in the helper and, for comparison, in the
// program's own process (bench/).
#pragma once

#include "audio/plugins/host/PluginInstance.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace plugins {

class TPluginRunner {
public:
    // Every block the plugin is given has this length (a power of two: the block-length features say so).
    static constexpr std::uint32_t BlockFrames = 4096;

    // instances is called once per instance the channel layout needs.
    TPluginRunner(std::uint32_t channels, const TInstanceFactory& instances,
                  const std::vector<TPluginSetting>& settings);

    // channels[c] holds frames samples of channel c, replaced by the result. progress(frames done) is called
    // after every block. Returns the latency taken off.
    std::int64_t Run(float* const* channels, std::int64_t frames,
                     const std::function<void(std::int64_t)>& progress);

private:
    struct TLane {
        std::unique_ptr<TPluginInstance> Instance;
        std::vector<std::vector<float>> Inputs, Outputs;
        std::vector<std::uint32_t> InputChannel; // the signal's channel each input is fed
    };
    std::uint32_t FChannels;
    std::uint32_t FOutputs = 0;
    std::vector<TLane> FLanes;
};

} // namespace plugins
