#include "audio/plugins/host/PluginRunner.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace plugins {

namespace {
// More than any plugin's look-ahead (about 25 minutes at 44.1 kHz): a latency past it is a broken report,
// which would otherwise have the run feed silence for ever.
constexpr std::int64_t MaxLatency = std::int64_t(1) << 26;
} // namespace

TPluginRunner::TPluginRunner(std::uint32_t channels, const TInstanceFactory& instances,
                             const std::vector<TPluginSetting>& settings)
    : FChannels(channels) {
    // The plugin's own ports say how it is laid out, whatever the request's description says.
    std::unique_ptr<TPluginInstance> first = instances();
    const std::uint32_t inputs = first->AudioInputs();
    FOutputs = first->AudioOutputs();
    if (channels == 0 || inputs == 0 || FOutputs == 0)
        throw std::runtime_error("The plugin takes no sound in or gives none out.");
    const bool perChannel = inputs == 1 && channels > 1;
    FLanes.resize(perChannel ? channels : 1);
    for (std::size_t l = 0; l < FLanes.size(); ++l) {
        TLane& lane = FLanes[l];
        lane.Instance = l == 0 ? std::move(first) : instances();
        for (const TPluginSetting& setting : settings)
            if (!lane.Instance->SetControl(setting.Symbol, setting.Value))
                throw std::runtime_error("The plugin has no control \"" + setting.Symbol + "\".");
        lane.Inputs.assign(inputs, std::vector<float>(BlockFrames, 0.0f));
        lane.Outputs.assign(FOutputs, std::vector<float>(BlockFrames, 0.0f));
        for (std::uint32_t i = 0; i < inputs; ++i) {
            // A plugin of more inputs than the signal has channels gets them in turn (mono to stereo: twice).
            lane.InputChannel.push_back(perChannel ? std::uint32_t(l) : i % channels);
            lane.Instance->ConnectAudioInput(i, lane.Inputs[i].data());
        }
        for (std::uint32_t o = 0; o < FOutputs; ++o)
            lane.Instance->ConnectAudioOutput(o, lane.Outputs[o].data());
        lane.Instance->Activate();
    }
}

std::int64_t TPluginRunner::Run(float* const* channels, std::int64_t frames,
                                const std::function<void(std::int64_t)>& progress) {
    const bool perChannel = FLanes.size() > 1;
    std::int64_t latency = -1, fed = 0;
    while (latency < 0 || fed < frames + latency) {
        // Past the signal's end the plugin is fed silence, which runs its tail and its latency out.
        const std::int64_t real = std::clamp<std::int64_t>(frames - fed, 0, BlockFrames);
        for (TLane& lane : FLanes) {
            for (std::size_t i = 0; i < lane.Inputs.size(); ++i) {
                float* input = lane.Inputs[i].data();
                if (real > 0)
                    std::memcpy(input, channels[lane.InputChannel[i]] + fed,
                                std::size_t(real) * sizeof(float));
                std::fill(input + real, input + BlockFrames, 0.0f);
            }
            lane.Instance->Run(BlockFrames);
        }
        if (latency < 0) {
            latency = FLanes.front().Instance->Latency();
            if (latency > MaxLatency)
                throw std::runtime_error("The plugin reports a latency longer than any sound.");
        }
        // The block's frames go back to where the source frame they answer lies, latency earlier.
        const std::int64_t first = std::max<std::int64_t>(fed, latency),
                           end = std::min(fed + BlockFrames, frames + latency);
        for (std::int64_t j = first; j < end; ++j) {
            const std::size_t at = std::size_t(j - fed);
            const std::int64_t to = j - latency;
            for (std::uint32_t c = 0; c < FChannels; ++c) {
                const TLane& lane = perChannel ? FLanes[c] : FLanes.front();
                float sum = 0;
                std::uint32_t count = 0;
                if (perChannel) {
                    for (const auto& output : lane.Outputs)
                        sum += output[at], ++count;
                } else if (FOutputs >= FChannels) {
                    // More outputs than channels: each channel takes the mean of those that fall to it.
                    for (std::uint32_t o = c; o < FOutputs; o += FChannels)
                        sum += lane.Outputs[o][at], ++count;
                } else {
                    sum = lane.Outputs[c % FOutputs][at], count = 1;
                }
                channels[c][to] = count == 1 ? sum : sum / float(count);
            }
        }
        fed += BlockFrames;
        if (progress) progress(std::clamp<std::int64_t>(fed - latency, 0, frames));
    }
    return latency;
}

} // namespace plugins
