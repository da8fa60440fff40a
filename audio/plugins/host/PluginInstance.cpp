#include "audio/plugins/host/PluginInstance.h"

namespace plugins {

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
