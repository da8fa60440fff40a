// Times work inside one process: the wall time of one call, and the median over rounds (one slow or one
// lucky round must not move the figure), also of times gathered elsewhere.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace in_process {

inline double Milliseconds(const std::function<void()>& AWork) {
    const auto start = std::chrono::steady_clock::now();
    AWork();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The middle of the values (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> AValues) {
    if (AValues.empty()) return 0;
    std::sort(AValues.begin(), AValues.end());
    const std::size_t n = AValues.size();
    return n % 2 ? AValues[n / 2] : (AValues[n / 2 - 1] + AValues[n / 2]) / 2;
}

inline double MedianMilliseconds(int ARounds, const std::function<void()>& AWork) {
    std::vector<double> times;
    for (int i = 0; i < ARounds; ++i)
        times.push_back(Milliseconds(AWork));
    return Median(std::move(times));
}

} // namespace in_process
