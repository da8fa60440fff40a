#include "audio/WritableSamples.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace writable_samples {

bool AllWritable(const float* samples, std::size_t count) {
    // The magnitude's bits order like the magnitudes, and every infinity and not-a-number lies above
    // any finite value: one running maximum of the bits, which runs on vector instructions, decides.
    constexpr std::uint32_t largest = std::bit_cast<std::uint32_t>(Largest);
    constexpr std::size_t lanes = 16;
    std::uint32_t highest[lanes] = {};
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        std::uint32_t bits[lanes];
        std::memcpy(bits, samples + i, sizeof bits);
        for (std::size_t lane = 0; lane < lanes; ++lane)
            highest[lane] = std::max(highest[lane], bits[lane] & 0x7FFFFFFFu);
    }
    std::uint32_t all = 0;
    for (std::size_t lane = 0; lane < lanes; ++lane)
        all = std::max(all, highest[lane]);
    for (; i < count; ++i)
        all = std::max(all, std::bit_cast<std::uint32_t>(samples[i]) & 0x7FFFFFFFu);
    return all <= largest;
}

float Writable(float sample) {
    if (std::isnan(sample)) return 0.0f;
    if (std::isinf(sample)) return std::copysign(1.0f, sample);
    return std::clamp(sample, -Largest, Largest);
}

const float* Writable(const float* samples, std::size_t count, std::vector<float>& scratch) {
    if (AllWritable(samples, count)) return samples;
    scratch.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        scratch[i] = Writable(samples[i]);
    return scratch.data();
}

} // namespace writable_samples
