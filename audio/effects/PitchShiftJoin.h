// Joining the separately shifted stretches of a signal: each stretch's phases are led to meet those of
// the next one where it starts, so the two agree over the join and a short cross-fade passes from one to
// the other without sliding either in time (a slide would move every sound in the stretch).
#pragma once

#include <cstddef>

namespace effects {

// Weight of the incoming stretch at frame i of a cross-fade over overlap frames (rises from near 0 to
// near 1 along a raised cosine).
float JoinWeight(std::size_t i, std::size_t overlap);

} // namespace effects
