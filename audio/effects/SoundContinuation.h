// Carrying a sound on past what is known of it, for processing that looks beyond the ends of a selection
// or into a stretch cut out of it: the sound is taken to go on repeating its last stretch, of the length
// at which it repeats itself best. A steady tone, a chord or a buzzing waveform goes on as it was (in
// step, at its pitch, with its harmonics in their places), silence as silence, noise as noise. The
// channels of a sound are carried on together, repeating one stretch of one length, so that they stay
// in step with each other as they were (a stereo image is kept).
#pragma once

#include <cstddef>
#include <vector>

namespace effects {

// How the repeat is looked for: the last `Window` samples are compared with those a lag earlier, for
// lags from Shortest to Longest samples.
struct TRepeatSearch {
    std::size_t Window, Shortest, Longest;
};

// Writes count samples into out that carry on known[0, knownCount) after its end (out[0] follows
// known[knownCount - 1]).
void ContinueAfter(const float* known, std::size_t knownCount, float* out, std::size_t count,
                   const TRepeatSearch& search);

// The same before its start: out[count - 1] comes just before known[0].
void ContinueBefore(const float* known, std::size_t knownCount, float* out, std::size_t count,
                    const TRepeatSearch& search);

// The same for the channels of one sound (known[c] and out[c] for each), at one lag found on all of
// them together; returns that lag (0 when nothing was known).
std::size_t ContinueAfter(const std::vector<const float*>& known, std::size_t knownCount,
                          const std::vector<float*>& out, std::size_t count, const TRepeatSearch& search);
std::size_t ContinueBefore(const std::vector<const float*>& known, std::size_t knownCount,
                           const std::vector<float*>& out, std::size_t count, const TRepeatSearch& search);

} // namespace effects
