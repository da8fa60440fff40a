// Times work inside one process: the wall time of one call, and the median over rounds (one slow or one
// lucky round must not move the figure).
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace in_process {

inline double Milliseconds(const std::function<void()>& AWork) {
    const auto start = std::chrono::steady_clock::now();
    AWork();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double MedianMilliseconds(int ARounds, const std::function<void()>& AWork) {
    std::vector<double> times;
    for (int i = 0; i < ARounds; ++i)
        times.push_back(Milliseconds(AWork));
    std::nth_element(times.begin(), times.begin() + ARounds / 2, times.end());
    return times[std::size_t(ARounds / 2)];
}

} // namespace in_process
