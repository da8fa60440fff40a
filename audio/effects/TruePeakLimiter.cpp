#include "audio/effects/TruePeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace effects {

namespace limiter_detail {

constexpr double LookAheadSeconds = 0.005;
constexpr double ReleaseSeconds = 0.3;
// The curve keeps a little under the ceiling: the gain moving shifts the peaks between samples a hair,
// and a lossy encoder's rounding lifts them by a tenth or two of a dB.
constexpr double MarginDb = 0.3;

// The least of values[i .. i + reach] for every i (a sliding minimum, in one pass).
std::vector<float> MinimumAhead(const std::vector<float>& values, std::size_t reach) {
    std::vector<float> out(values.size());
    std::deque<std::size_t> window;
    for (std::size_t i = values.size(); i-- > 0;) {
        while (!window.empty() && values[window.back()] >= values[i])
            window.pop_back();
        window.push_back(i);
        while (window.front() > i + reach)
            window.pop_front();
        out[i] = values[window.front()];
    }
    return out;
}

} // namespace limiter_detail

using namespace limiter_detail;

TTruePeakLimiter::TTruePeakLimiter(int sampleRate, double ceilingDb)
    : FSampleRate(sampleRate), FCellFrames(std::max<std::size_t>(1, CellFrames(sampleRate))),
      FCeilingDb(ceilingDb) {}

void TTruePeakLimiter::AddCell(double truePeak, double loudness) {
    FCellPeaks.push_back(static_cast<float>(truePeak));
    FCellEnergies.push_back(loudness > -200 ? static_cast<float>(std::pow(10.0, loudness / 10)) : 0.0f);
}

void TTruePeakLimiter::AddBlock(double loudness) {
    if (loudness > -200) FBlocks.push_back({FCellPeaks.size(), static_cast<float>(loudness)});
}

double TTruePeakLimiter::LimitedLoudness() const {
    // Each block's loudness moves by the fixed gain and by the share of its energy the curve keeps.
    const std::size_t blockCells =
        std::max<std::size_t>(1, std::size_t(std::lround(0.4 * FSampleRate / double(FCellFrames))));
    std::vector<double> energy(FCellEnergies.size() + 1, 0.0), kept(FCellEnergies.size() + 1, 0.0);
    for (std::size_t c = 0; c < FCellEnergies.size(); ++c) {
        const double curve =
            FLimits ? 0.5 * (double(FEdges[c]) * FEdges[c] + double(FEdges[c + 1]) * FEdges[c + 1]) : 1.0;
        energy[c + 1] = energy[c] + FCellEnergies[c];
        kept[c + 1] = kept[c] + FCellEnergies[c] * curve;
    }
    std::vector<double> powers;
    powers.reserve(FBlocks.size());
    for (const TBlock& block : FBlocks) {
        const std::size_t from = block.EndCell > blockCells ? block.EndCell - blockCells : 0;
        const double total = energy[block.EndCell] - energy[from];
        const double share = total > 0 ? (kept[block.EndCell] - kept[from]) / total : 1.0;
        powers.push_back(std::pow(10.0, (block.Loudness + FGainDb) / 10) * share);
    }
    // BS.1770's gates: blocks under -70 LUFS, then blocks 10 LU under the mean of the rest, left out.
    auto gatedMean = [&](double threshold) {
        double sum = 0;
        std::size_t count = 0;
        for (double power : powers)
            if (power > threshold) sum += power, ++count;
        return count ? sum / double(count) : 0.0;
    };
    const double absolute = gatedMean(std::pow(10.0, -7.0));
    if (absolute <= 0) return -1000;
    const double relative = gatedMean(absolute / 10);
    return relative > 0 ? 10 * std::log10(relative) : -1000;
}

double TTruePeakLimiter::FinishForTarget(double integrated, double target) {
    double low = target - integrated;
    Finish(low);
    if (!FLimits || FBlocks.empty()) return low;
    // The limited sound's loudness grows with the gain, ever more slowly as more is held down: the gain
    // that reaches the target is bracketed, then found by false position (the Illinois way, which keeps
    // either end from sticking), to a hundredth of a unit.
    double lowLack = target - LimitedLoudness();
    if (lowLack <= 0.01) return low;
    double high = low, highLack = lowLack;
    for (double step = lowLack; highLack > 0 && high < low + 40; step *= 2) {
        high += step;
        Finish(high);
        highLack = target - LimitedLoudness();
    }
    if (highLack > 0) return high; // as loud as the ceiling lets it be
    int side = 0;
    for (int round = 0; round < 30 && high - low > 1e-3; ++round) {
        const double gain = high - highLack * (high - low) / (highLack - lowLack);
        Finish(gain);
        const double lack = target - LimitedLoudness();
        if (std::fabs(lack) < 0.01) return gain;
        if (lack > 0) {
            low = gain, lowLack = lack;
            if (side == -1) highLack /= 2;
            side = -1;
        } else {
            high = gain, highLack = lack;
            if (side == 1) lowLack /= 2;
            side = 1;
        }
    }
    Finish(high); // the end whose loudness is not short of the target
    return high;
}

void TTruePeakLimiter::Finish(double gainDb) {
    FGainDb = gainDb;
    const std::size_t cells = FCellPeaks.size();
    // The reduction (dB, at most 0) each cell needs. The meter reads a cell's peaks a dozen frames late
    // (its oversampling filter's delay), so a cell also takes the need of the next one.
    std::vector<float> need(cells + 1, 0.0f);
    for (std::size_t i = 0; i < cells; ++i) {
        const double peak = FCellPeaks[i] > 0 ? 20 * std::log10(FCellPeaks[i]) + FGainDb : -1000;
        need[i] = static_cast<float>(std::min(0.0, FCeilingDb - MarginDb - peak));
    }
    for (std::size_t i = 0; i + 1 < cells; ++i)
        need[i] = std::min(need[i], need[i + 1]);
    FLimits = std::any_of(need.begin(), need.end(), [](float n) { return n < 0; });
    FEdges.clear();
    if (!FLimits) return;
    // Edge e starts cell e and ends cell e - 1: it may be no higher than either allows.
    std::vector<float> edges(cells + 1);
    edges[0] = need[0];
    for (std::size_t e = 1; e <= cells; ++e)
        edges[e] = std::min(need[e - 1], need[e]);
    // Each edge falls to what lies ahead within the look-ahead time, averaged over that time: every
    // edge averaged into a peak's edge already reaches it, so the mean does too, and the fall is a ramp.
    const double cellSeconds = double(FCellFrames) / FSampleRate;
    const std::size_t reach =
        std::max<std::size_t>(1, std::size_t(std::lround(LookAheadSeconds / cellSeconds)));
    const std::vector<float> least = MinimumAhead(edges, reach);
    std::vector<double> sums(least.size() + 1, 0.0);
    for (std::size_t e = 0; e < least.size(); ++e)
        sums[e + 1] = sums[e] + least[e];
    const double release = std::exp(-cellSeconds / ReleaseSeconds);
    FEdges.resize(least.size());
    double level = 0;
    for (std::size_t e = 0; e < least.size(); ++e) {
        const std::size_t from = e >= reach ? e - reach : 0;
        const double mean = (sums[e + 1] - sums[from]) / double(e + 1 - from);
        // Back up towards no reduction at the release's pace, never above what the ramp allows.
        level = std::min(mean, level * release);
        FEdges[e] = static_cast<float>(std::pow(10.0, level / 20));
    }
}

void TTruePeakLimiter::Apply(float* samples, std::size_t count, int channels,
                             std::uint64_t firstFrame) const {
    const float gain = static_cast<float>(std::pow(10.0, FGainDb / 20));
    const std::size_t width = static_cast<std::size_t>(channels);
    if (!FLimits) {
        for (std::size_t i = 0; i < count * width; ++i)
            samples[i] *= gain;
        return;
    }
    for (std::size_t f = 0; f < count; ++f) {
        const std::uint64_t frame = firstFrame + f;
        const std::size_t cell = std::min<std::size_t>(std::size_t(frame / FCellFrames), FEdges.size() - 2);
        const float t = float(frame - cell * FCellFrames) / float(FCellFrames);
        const float curve = FEdges[cell] + (FEdges[cell + 1] - FEdges[cell]) * std::min(t, 1.0f);
        const float factor = gain * curve;
        for (std::size_t c = 0; c < width; ++c)
            samples[f * width + c] *= factor;
    }
}

} // namespace effects
