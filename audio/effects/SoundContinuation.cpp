#include "audio/effects/SoundContinuation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace effects {

namespace sound_continuation_detail {
// Sums of products in eight running sums, which the compiler can keep in vector registers.
double Dot(const float* a, const float* b, std::size_t count) {
    float sums[8] = {};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (std::size_t k = 0; k < 8; ++k)
            sums[k] += a[i + k] * b[i + k];
    double total = 0;
    for (float sum : sums)
        total += sum;
    for (; i < count; ++i)
        total += static_cast<double>(a[i]) * b[i];
    return total;
}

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
    const double tailEnergy = Dot(tail, tail, window);
    if (!(tailEnergy > 0)) return shortest;
    std::vector<double> scores(longest + 1, -2.0);
    double best = -2;
    // The energy of the compared stretch, slid one sample at a time.
    double energy = Dot(tail - shortest, tail - shortest, window);
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        const float* earlier = tail - lag;
        if (lag > shortest) {
            const double in = earlier[0], out = earlier[window];
            energy = std::max(0.0, energy + in * in - out * out);
        }
        if (energy > 0) scores[lag] = Dot(tail, earlier, window) / std::sqrt(tailEnergy * energy);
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
    // Taken in the order the sound is carried on in: backwards, the known part is read from its start.
    std::vector<float> x(knownCount);
    for (std::size_t i = 0; i < knownCount; ++i)
        x[i] = backwards ? known[knownCount - 1 - i] : known[i];
    const std::size_t lag = RepeatLag(x.data(), knownCount, search);
    const float* repeated = x.data() + knownCount - lag;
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
