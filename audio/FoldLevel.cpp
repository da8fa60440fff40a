/*
 * Measures a decoded file's peak and works out how far a folded sound can be raised without
 * passing full scale.
 */
#include "audio/FoldLevel.h"

#include "audio/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <vector>

float FoldRaiseGain(float peak, double headroom) {
    if (headroom <= 1.0) return 1.0f;
    // With headroom 2.4, a peak of 0.5 gives 2.0 and a peak of 0.2 gives 2.4; silence takes the
    // whole headroom.
    float gain = float(peak > 0 ? std::min(headroom, 1.0 / double(peak)) : headroom);
    while (peak * gain > 1.0f) // the product rounded up past full scale
        gain = std::nextafter(gain, 0.0f);
    // A peak above 1 would otherwise lower the sound.
    return std::max(gain, 1.0f);
}

float DecodedPeak(const std::string& path) {
    TAudioDecoder decoder(path);
    constexpr std::int64_t chunk = 65536;
    std::vector<float> block(std::size_t(chunk) * std::size_t(decoder.Channels()));
    float peak = 0;
    while (const std::int64_t n = decoder.Read(block.data(), chunk))
        for (std::size_t i = 0; i < std::size_t(n) * std::size_t(decoder.Channels()); ++i)
            peak = std::max(peak, std::fabs(block[i]));
    return peak;
}
