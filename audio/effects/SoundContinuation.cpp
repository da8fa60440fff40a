#include "audio/effects/SoundContinuation.h"

#include "audio/effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace effects {

namespace sound_continuation_detail {
// Lags that fit within this much (in correlation coefficient) of the best count as as good: the
// shortest of them wins, as a whole number of periods fits as well as one.
constexpr double AsGood = 1e-4;

// The lag at which the channels x[c][0, n) repeat themselves best just before their end, all together:
// the correlation is taken over the channels at once, so that the louder ones count more.
std::size_t RepeatLag(const std::vector<std::vector<float>>& x, std::size_t n, const TRepeatSearch& search) {
    const std::size_t window = std::min(search.Window, n / 2);
    if (window == 0) return n;
    const std::size_t longest = std::min(search.Longest, n - window);
    const std::size_t shortest = std::min(std::max<std::size_t>(search.Shortest, 1), longest);
    double tailEnergy = 0, energy = 0;
    for (const auto& channel : x) {
        const float* tail = channel.data() + n - window;
        tailEnergy += DotProduct(tail, tail, window);
        // The energy of the compared stretch, slid one sample at a time.
        energy += DotProduct(tail - shortest, tail - shortest, window);
    }
    if (!(tailEnergy > 0)) return shortest;
    std::vector<double> scores(longest + 1, -2.0);
    double best = -2;
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        double product = 0;
        for (const auto& channel : x) {
            const float* tail = channel.data() + n - window;
            const float* earlier = tail - lag;
            if (lag > shortest) {
                const double in = earlier[0], out = earlier[window];
                energy += in * in - out * out;
            }
            product += DotProduct(tail, earlier, window);
        }
        energy = std::max(0.0, energy);
        if (energy > 0) scores[lag] = product / std::sqrt(tailEnergy * energy);
        best = std::max(best, scores[lag]);
    }
    std::size_t lag = shortest;
    while (scores[lag] < best - AsGood)
        ++lag;
    return lag;
}

std::size_t Continue(const std::vector<const float*>& known, std::size_t knownCount,
                     const std::vector<float*>& out, std::size_t count, const TRepeatSearch& search,
                     bool backwards) {
    if (knownCount == 0) {
        for (float* channel : out)
            std::fill(channel, channel + count, 0.0f);
        return 0;
    }
    // Only the part next to the end is looked at, taken in the order the sound is carried on in:
    // backwards, from the known part's start.
    const std::size_t used = std::min(knownCount, search.Window + search.Longest);
    std::vector<std::vector<float>> x(known.size(), std::vector<float>(used));
    for (std::size_t c = 0; c < known.size(); ++c)
        for (std::size_t i = 0; i < used; ++i)
            x[c][i] = backwards ? known[c][used - 1 - i] : known[c][knownCount - used + i];
    const std::size_t lag = RepeatLag(x, used, search);
    for (std::size_t c = 0; c < known.size(); ++c) {
        const float* repeated = x[c].data() + used - lag;
        for (std::size_t i = 0; i < count; ++i)
            out[c][backwards ? count - 1 - i : i] = repeated[i % lag];
    }
    return lag;
}
} // namespace sound_continuation_detail

void ContinueAfter(const float* known, std::size_t knownCount, float* out, std::size_t count,
                   const TRepeatSearch& search) {
    sound_continuation_detail::Continue({known}, knownCount, {out}, count, search, false);
}

void ContinueBefore(const float* known, std::size_t knownCount, float* out, std::size_t count,
                    const TRepeatSearch& search) {
    sound_continuation_detail::Continue({known}, knownCount, {out}, count, search, true);
}

std::size_t ContinueAfter(const std::vector<const float*>& known, std::size_t knownCount,
                          const std::vector<float*>& out, std::size_t count, const TRepeatSearch& search) {
    return sound_continuation_detail::Continue(known, knownCount, out, count, search, false);
}

std::size_t ContinueBefore(const std::vector<const float*>& known, std::size_t knownCount,
                           const std::vector<float*>& out, std::size_t count, const TRepeatSearch& search) {
    return sound_continuation_detail::Continue(known, knownCount, out, count, search, true);
}

} // namespace effects
