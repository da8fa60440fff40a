// The loudness range (LRA) as EBU R 128 defines it: the spread of a sound's short-term loudness, taken
// every 100 ms over its 3 s window, between the 10th and the 95th percentile of the values left by an
// absolute gate at -70 LUFS and a relative gate 20 LU under the power mean of those over the first.
#pragma once

#include <vector>

namespace effects {

class TLoudnessRange {
public:
    // The next short-term value, as the mean weighted energy of its window (BS.1770's loudness is
    // -0.691 + 10 log10 of it); 0 for silence.
    void Add(double energy) { FEnergies.push_back(energy); }
    // The range in LU; 0 while no value passes the gates.
    double Range() const;

private:
    std::vector<double> FEnergies;
};

} // namespace effects
