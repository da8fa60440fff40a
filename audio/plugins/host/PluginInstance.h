// A plugin made ready to run, whatever its format: its audio ports by their order among the audio ports,
// its controls by symbol, and one run of a block. The runner (PluginRunner.h) drives it.
#pragma once

#include "audio/plugins/PluginDescription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plugins {

class TPluginInstance {
public:
    virtual ~TPluginInstance() = default;
    virtual std::uint32_t AudioInputs() const = 0;
    virtual std::uint32_t AudioOutputs() const = 0;
    // The buffers stay where they are given for every run.
    virtual void ConnectAudioInput(std::uint32_t input, float* samples) = 0;
    virtual void ConnectAudioOutput(std::uint32_t output, float* samples) = 0;
    // False when the plugin has no control input of that symbol.
    virtual bool SetControl(const std::string& symbol, float value) = 0;
    virtual void Activate() = 0;
    virtual void Run(std::uint32_t frames) = 0;
    // The latency the plugin reports after its last run, in frames (0 when it reports none).
    virtual std::int64_t Latency() const = 0;
};

// The frames of a latency a plugin reports on its port: a value that is no number or below one frame is
// none.
std::int64_t LatencyFrames(float reported);

// Readies an instance as a run would before its first block, for a trial in the scan: every audio port on
// silence (which must outlive the instance, 4096 frames), then activated. Some plugins allocate in
// activate what their cleanup frees, and crash when made and freed alone.
void ReadyForTrial(TPluginInstance& instance, std::vector<float>& silence);

// Makes one more instance of the plugin (at the run's rate, for its block length); raises
// std::runtime_error in words when it cannot.
using TInstanceFactory = std::function<std::unique_ptr<TPluginInstance>()>;

} // namespace plugins
