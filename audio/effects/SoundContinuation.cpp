#include "audio/effects/SoundContinuation.h"

#include "audio/effects/EffectMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {

namespace sound_continuation_detail {
// Lags that fit within this much (in correlation coefficient) of the best count as as good: the
// shortest of them wins, as a whole number of periods fits as well as one.
constexpr double AsGood = 1e-4;

// The lag at which x[0, n) repeats itself best just before its end.
std::size_t RepeatLag(const float* x, std::size_t n, const TRepeatSearch& search) {
    const std::size_t window = std::min(search.Window, n / 2);
    if (window == 0) return n;
    const std::size_t longest = std::min(search.Longest, n - window);
    const std::size_t shortest = std::min(std::max<std::size_t>(search.Shortest, 1), longest);
    const float* tail = x + n - window;
    const double tailEnergy = DotProduct(tail, tail, window);
    if (!(tailEnergy > 0)) return shortest;
    std::vector<double> scores(longest + 1, -2.0);
    double best = -2;
    // The energy of the compared stretch, slid one sample at a time.
    double energy = DotProduct(tail - shortest, tail - shortest, window);
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        const float* earlier = tail - lag;
        if (lag > shortest) {
            const double in = earlier[0], out = earlier[window];
            energy = std::max(0.0, energy + in * in - out * out);
        }
        if (energy > 0) scores[lag] = DotProduct(tail, earlier, window) / std::sqrt(tailEnergy * energy);
        best = std::max(best, scores[lag]);
    }
    std::size_t lag = shortest;
    while (scores[lag] < best - AsGood)
        ++lag;
    return lag;
}

void Continue(const float* known, std::size_t knownCount, float* out, std::size_t count,
              const TRepeatSearch& search, bool backwards) {
    if (knownCount == 0) {
        std::fill(out, out + count, 0.0f);
        return;
    }
    // Only the part next to the end is looked at, taken in the order the sound is carried on in:
    // backwards, from the known part's start.
    const std::size_t used = std::min(knownCount, search.Window + search.Longest);
    std::vector<float> x(used);
    for (std::size_t i = 0; i < used; ++i)
        x[i] = backwards ? known[used - 1 - i] : known[knownCount - used + i];
    const std::size_t lag = RepeatLag(x.data(), used, search);
    const float* repeated = x.data() + used - lag;
    for (std::size_t i = 0; i < count; ++i)
        out[backwards ? count - 1 - i : i] = repeated[i % lag];
}
} // namespace sound_continuation_detail

void ContinueAfter(const float* known, std::size_t knownCount, float* out, std::size_t count,
                   const TRepeatSearch& search) {
    sound_continuation_detail::Continue(known, knownCount, out, count, search, false);
}

void ContinueBefore(const float* known, std::size_t knownCount, float* out, std::size_t count,
                    const TRepeatSearch& search) {
    sound_continuation_detail::Continue(known, knownCount, out, count, search, true);
}

} // namespace effects
