#include "audio/plugins/host/PluginInstance.h"

#include <cmath>

namespace plugins {

std::int64_t LatencyFrames(float reported) {
    return std::isfinite(reported) && reported > 0 ? std::int64_t(std::lround(reported)) : 0;
}

void ReadyForTrial(TPluginInstance& instance, std::vector<float>& silence) {
    silence.assign(4096, 0.0f);
    for (std::uint32_t i = 0; i < instance.AudioInputs(); ++i)
        instance.ConnectAudioInput(i, silence.data());
    // Outputs written by a run would land in the same silence: no run is made.
    for (std::uint32_t o = 0; o < instance.AudioOutputs(); ++o)
        instance.ConnectAudioOutput(o, silence.data());
    instance.Activate();
}

} // namespace plugins
