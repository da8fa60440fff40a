/*
 * Shapes a short raised-cosine fade in and uses it two ways: multiplied at once into copies of a
 * lead-in's channels, or handed out piece by piece as gains for channels fed in blocks. Both ways
 * take length and curve from the same two functions, so they agree. TEntryFade yields gains only
 * after Start, and keeps a separate position for each channel.
 */
#include "audio/effects/LeadIn.h"

#include "audio/SelectionJoin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace effects {

std::size_t EntryFadeFrames(int sampleRate) {
    return std::max<std::size_t>(
        2, static_cast<std::size_t>(std::lround(SelectionJoinMs / 1000.0 * sampleRate)));
}

float FadeInShare(std::size_t i, std::size_t n) {
    // The half-step offset reads the curve mid-step, so n = 2 gives about 0.146 and 0.854, never a
    // full 0 or 1.
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (double(i) + 0.5) / double(n)));
}

std::vector<std::vector<float>> FadedLeadIn(const float* const* channels, int count, std::size_t frames,
                                            std::size_t asked, int sampleRate) {
    const std::size_t fade = frames < asked ? 0 : std::min(frames, EntryFadeFrames(sampleRate));
    std::vector<std::vector<float>> lanes;
    for (int c = 0; c < count; ++c) {
        std::vector<float>& lane = lanes.emplace_back(channels[c], channels[c] + frames);
        for (std::size_t i = 0; i < fade; ++i)
            lane[i] *= FadeInShare(i, fade);
    }
    return lanes;
}

void TEntryFade::Start(int sampleRate, int channels) {
    const std::size_t frames = EntryFadeFrames(sampleRate);
    FGains.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
        FGains[i] = FadeInShare(i, frames);
    FDone.assign(static_cast<std::size_t>(channels), 0);
}

std::span<const float> TEntryFade::Next(int channel, std::size_t count) {
    // A negative channel wraps to a huge index, so it is turned away here too.
    if (static_cast<std::size_t>(channel) >= FDone.size()) return {};
    std::size_t& done = FDone[static_cast<std::size_t>(channel)];
    const std::size_t n = std::min(count, FGains.size() - done);
    const std::span<const float> gains(FGains.data() + done, n);
    done += n;
    return gains;
}

} // namespace effects
