/*
 * Samples a raised cosine at frame centres, so the weights at i and overlap - 1 - i sum to 1.
 */
#include "audio/effects/PitchShiftJoin.h"

#include <cmath>
#include <numbers>

namespace effects {

float JoinWeight(std::size_t i, std::size_t overlap) {
    const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
}

} // namespace effects
