/*
 * Copies the sound just before a position into one buffer per channel, replaces non-finite values
 * in the copies and hands them to the effect in a single call.
 */
#include "audio/EffectLeadIn.h"

#include "audio/effects/AudioEffect.h"
#include "audio/effects/EffectMath.h"

#include <algorithm>
#include <vector>

void LeadInFromSource(effects::TAudioEffect& effect, const TSampleSequence& source, std::int64_t start) {
    if (start <= 0) return;
    // Start 100 with 512 frames asked for gives 100, so the read below begins at frame 0, not
    // before it.
    const std::int64_t frames = std::min<std::int64_t>(start, std::int64_t(effect.LeadInFrames()));
    const int channels = source.Channels();
    std::vector<std::vector<float>> lanes(std::size_t(channels),
                                          std::vector<float>(static_cast<std::size_t>(frames)));
    std::vector<const float*> planes;
    for (int c = 0; c < channels; ++c) {
        std::vector<float>& lane = lanes[std::size_t(c)];
        if (frames > 0) source.ReadChannel(c, start - frames, frames, lane.data());
        effects::ReplaceNonFinite(lane.data(), lane.size());
        planes.push_back(lane.data());
    }
    effect.LeadIn(planes.data(), std::size_t(frames));
}
