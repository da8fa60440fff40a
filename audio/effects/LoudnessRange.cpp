#include "audio/effects/LoudnessRange.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace effects {

namespace loudness_range_detail {

// The mean weighted energy of a loudness in LUFS.
double EnergyOfLoudness(double lufs) {
    return std::pow(10.0, (lufs + 0.691) / 10);
}

// The value at fraction `at` of sorted values as the recommendation rounds it: index (n - 1) * at to the
// nearest whole.
double Percentile(std::vector<double>& values, double at) {
    const auto index = static_cast<std::ptrdiff_t>(std::lround(double(values.size() - 1) * at));
    std::nth_element(values.begin(), values.begin() + index, values.end());
    return values[static_cast<std::size_t>(index)];
}

} // namespace loudness_range_detail

double TLoudnessRange::Range() const {
    using namespace loudness_range_detail;
    const double absoluteGate = EnergyOfLoudness(-70);
    std::vector<double> passed;
    passed.reserve(FEnergies.size());
    double sum = 0;
    for (double energy : FEnergies)
        if (energy >= absoluteGate) {
            passed.push_back(energy);
            sum += energy;
        }
    if (passed.empty()) return 0;
    // 20 LU under the power mean is a hundredth of its energy.
    const double relativeGate = sum / double(passed.size()) / 100;
    std::erase_if(passed, [relativeGate](double energy) { return energy < relativeGate; });
    if (passed.empty()) return 0;
    const double low = Percentile(passed, 0.10), high = Percentile(passed, 0.95);
    return 10 * std::log10(high / low);
}

} // namespace effects
