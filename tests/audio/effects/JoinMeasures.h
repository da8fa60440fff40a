// What a listener hears where an effect's result meets the untouched sound around it: a click is a
// short burst of high frequencies at the join. Shared by the join tests and bench/effects.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

namespace join_measures {

// The part of a signal above `hz`: a fourth-order high pass (two second-order sections of a
// Butterworth response), run forwards only, so that nothing of a join leaks to before it.
inline std::vector<float> Above(const std::vector<float>& signal, double hz, int rate) {
    std::vector<float> out(signal);
    for (double q : {0.54119610, 1.3065630}) {
        const double w = 2 * std::numbers::pi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0;
        const double a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& sample : out) {
            const double x = sample, y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            sample = static_cast<float>(y);
        }
    }
    return out;
}

// The burst at a join, in dB: the loudest 2 ms of the signal above 4 kHz within 10 ms of the join, over
// the median 2 ms of its surroundings (from 30 to 250 ms away) on the side where that is louder (an
// effect may take the high frequencies away on its side). Sustained music measures a few dB (its own
// ups and downs); a click 20 dB and more.
inline double EdgeBurstDb(const std::vector<float>& signal, std::size_t join, int rate) {
    const std::vector<float> high = Above(signal, 4000, rate);
    const std::size_t window = static_cast<std::size_t>(0.002 * rate), hop = window / 4;
    const auto level = [&](std::size_t from) {
        double sum = 0;
        for (std::size_t i = from; i < from + window && i < high.size(); ++i)
            sum += double(high[i]) * high[i];
        return std::sqrt(sum / double(window));
    };
    const auto ms = [rate](double m) { return static_cast<std::size_t>(m * rate / 1000); };
    double loudest = 0;
    for (std::size_t at = join > ms(10) + window ? join - ms(10) - window : 0; at <= join + ms(10); at += hop)
        loudest = std::max(loudest, level(at));
    const auto median = [](std::vector<double> levels) {
        if (levels.empty()) return 0.0;
        std::nth_element(levels.begin(), levels.begin() + std::ptrdiff_t(levels.size() / 2), levels.end());
        return levels[levels.size() / 2];
    };
    std::vector<double> before, after;
    for (std::size_t at = join > ms(250) ? join - ms(250) : 0; at + window + ms(30) <= join; at += hop)
        before.push_back(level(at));
    for (std::size_t at = join + ms(30); at <= join + ms(250) && at + window <= high.size(); at += hop)
        after.push_back(level(at));
    const double typical = std::max({median(before), median(after), 1e-9});
    return 20 * std::log10(std::max(loudest, 1e-12) / typical);
}

// Sustained music as a stereo mix: three held notes with their harmonics up to 3.5 kHz (strings or an
// organ), one panned left, one right and one in the middle, over a breath of noise 60 dB down; whatever
// a join adds above 4 kHz stands out. Interleaved, `seconds` long.
inline std::vector<float> SustainedMix(double seconds, int rate) {
    const std::size_t frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> mix(frames * 2);
    std::mt19937 generator(5);
    std::uniform_real_distribution<float> noise(-0.0017f, 0.0017f);
    struct TNote {
        double Hz, Left, Right;
    };
    const TNote notes[] = {{220.0, 0.9, 0.2}, {277.18, 0.55, 0.55}, {329.63, 0.2, 0.9}};
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = double(f) / rate;
        double left = 0, right = 0;
        for (const TNote& note : notes) {
            double tone = 0;
            for (int h = 1; note.Hz * h < 3500; ++h)
                tone += std::sin(2 * std::numbers::pi * note.Hz * h * t + h) / h;
            left += 0.08 * note.Left * tone;
            right += 0.08 * note.Right * tone;
        }
        mix[2 * f] = static_cast<float>(left) + noise(generator);
        mix[2 * f + 1] = static_cast<float>(right) + noise(generator);
    }
    return mix;
}

} // namespace join_measures
