#include "audio/WritableSamples.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace writable_samples {

bool AllWritable(const float* samples, std::size_t count) {
    // A magnitude's bits, read as a signed integer, order like the magnitudes, and every infinity and
    // not-a-number lies above any finite value: one integer comparison a sample decides, which runs on
    // the vector instructions every processor of this kind has.
    constexpr std::int32_t largest = std::bit_cast<std::int32_t>(Largest);
    constexpr std::size_t lanes = 16;
    std::int32_t beyond[lanes] = {};
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        std::int32_t bits[lanes];
        std::memcpy(bits, samples + i, sizeof bits);
        for (std::size_t lane = 0; lane < lanes; ++lane)
            beyond[lane] |= -std::int32_t((bits[lane] & 0x7FFFFFFF) > largest);
    }
    std::int32_t any = 0;
    for (std::size_t lane = 0; lane < lanes; ++lane)
        any |= beyond[lane];
    for (; i < count; ++i)
        any |= -std::int32_t((std::bit_cast<std::int32_t>(samples[i]) & 0x7FFFFFFF) > largest);
    return any == 0;
}

float Writable(float sample) {
    if (std::isnan(sample)) return 0.0f;
    if (std::isinf(sample)) return std::copysign(1.0f, sample);
    return std::clamp(sample, -Largest, Largest);
}

const float* Writable(const float* samples, std::size_t count, std::vector<float>& scratch) {
    // On the caller's thread: the check costs about a tenth of a second an hour of stereo, less than
    // handing each block's pieces to other cores costs on a busy machine.
    if (AllWritable(samples, count)) return samples;
    scratch.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        scratch[i] = Writable(samples[i]);
    return scratch.data();
}

} // namespace writable_samples
