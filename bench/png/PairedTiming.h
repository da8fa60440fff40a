// Two ways of doing the same work timed against each other on a shared, busy machine: both in this
// process, one after the other within each round (which goes first alternates), many rounds. A round can
// be held on one processor core so that both sides meet the same neighbours and the same caches. Work
// that takes less than a few milliseconds is repeated within a sample, so that the clock's grain and a
// single interruption weigh little. The figures: each side's median and minimum, the ratio of the
// medians, and how far that ratio can be trusted (the spread of the round-by-round ratios about their
// median, as the rounds' order statistics give it at about 95 %).
#pragma once

#include "bench/common/InProcessTiming.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace paired_timing {

struct TSide {
    std::vector<double> Times; // milliseconds a call, round by round
    double Median() const { return in_process::Median(Times); }
    double Min() const { return Times.empty() ? 0 : *std::min_element(Times.begin(), Times.end()); }
};

struct TPair {
    TSide Ours, Reference;
    double Ratio() const { return Ours.Median() / Reference.Median(); }
    // The round-by-round ratios' interval about their median that holds it at about 95 %: the ranks
    // n/2 ± sqrt(n) of the sorted ratios (the sign test's interval).
    void RatioInterval(double& low, double& high) const {
        std::vector<double> r;
        for (std::size_t i = 0; i < Ours.Times.size() && i < Reference.Times.size(); ++i)
            r.push_back(Ours.Times[i] / Reference.Times[i]);
        if (r.empty()) {
            low = high = 0;
            return;
        }
        std::sort(r.begin(), r.end());
        const double n = double(r.size()), half = std::sqrt(n);
        const auto at = [&](double rank) { return r[std::size_t(std::clamp(rank, 0.0, n - 1))]; };
        low = at(std::floor(n / 2 - half));
        high = at(std::ceil(n / 2 + half) - 1);
    }
};

// Holds the calling thread on the core it runs on while it lives (when asked), and lets it go after.
class TCoreHold {
public:
    explicit TCoreHold(bool hold) {
        if (!hold || sched_getaffinity(0, sizeof FBefore, &FBefore) != 0) return;
        const int core = sched_getcpu();
        if (core < 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        FHeld = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~TCoreHold() {
        if (FHeld) sched_setaffinity(0, sizeof FBefore, &FBefore);
    }
    TCoreHold(const TCoreHold&) = delete;
    TCoreHold& operator=(const TCoreHold&) = delete;

private:
    cpu_set_t FBefore{};
    bool FHeld = false;
};

// How many calls make one sample: enough for MinMs milliseconds, judged from one call of each side.
inline int RepeatsFor(const std::function<void()>& ours, const std::function<void()>& reference,
                      double minMs = 20) {
    const double once = std::min(in_process::Milliseconds(ours), in_process::Milliseconds(reference));
    return once >= minMs ? 1 : int(std::min(1000.0, std::ceil(minMs / std::max(once, 0.001))));
}

inline double TimeRepeated(const std::function<void()>& work, int repeats) {
    return in_process::Milliseconds([&] {
               for (int i = 0; i < repeats; ++i)
                   work();
           }) /
           repeats;
}

// One round of a pair: the side that goes first alternates with the round's number.
inline void TimeRound(TPair& pair, int round, int repeats, const std::function<void()>& ours,
                      const std::function<void()>& reference) {
    double o = 0, r = 0;
    if (round % 2) {
        o = TimeRepeated(ours, repeats);
        r = TimeRepeated(reference, repeats);
    } else {
        r = TimeRepeated(reference, repeats);
        o = TimeRepeated(ours, repeats);
    }
    pair.Ours.Times.push_back(o);
    pair.Reference.Times.push_back(r);
}

// Work of a fixed amount that the compiler cannot drop: Units units of it.
inline void Spin(long units) {
    volatile unsigned long sink = 0;
    unsigned long x = 88172645463325252ul;
    for (long i = 0; i < units; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
    }
    sink = x;
    (void)sink;
}

// Units of Spin a millisecond on this machine now (the best of a few tries).
inline double SpinUnitsPerMs() {
    constexpr long Units = 2'000'000;
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
        best = std::min(best, in_process::Milliseconds([] { Spin(Units); }));
    return double(Units) / best;
}

} // namespace paired_timing
