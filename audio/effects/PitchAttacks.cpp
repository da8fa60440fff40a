#include "audio/effects/PitchAttacks.h"

#include "audio/effects/EffectMath.h"
#include "audio/effects/SoundContinuation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace effects {

namespace pitch_attacks_detail {
// What is taken out of the frames: from 1 ms before an attack's start to 5 ms after it, with fades of
// 1 ms on either side.
constexpr double BeforeMs = 1.0, AfterMs = 5.0, FadeMs = 1.0;
// An attack: a block of 0.7 ms whose unforeseen part is at least 15 dB louder than that of the 30 ms
// before it, not quieter than -80 dB and not more than 20 dB below the sound of those 30 ms; another
// one is looked for 50 ms later at the earliest.
constexpr int Block = 32;
constexpr double Rise = 31.6, Floor = 1e-8, AgainstSound = 0.01;
constexpr int HistoryBlocks = 40, QuietBlocks = 70;
// The unforeseen part: what is left of each sample once a model of 16 coefficients, fitted to the
// 1024 samples before each stretch of 512, has predicted it from the ones before.
constexpr int PredictorOrder = 16;
constexpr std::size_t PredictorStretch = 512, PredictorHistory = 1024;
// The sound under an attack is carried over it from either side repeating the stretch next to it
// that repeats best: 12 ms compared at lags up to 35 ms (a period of tones down to 29 Hz), which stays
// clear of the attacks before and after.
constexpr TRepeatSearch Carry{512, 16, 1536};
// An attack is taken out when what it adds over its first 5 ms is at least 12 dB stronger than how far
// the sound next to it strays from repeating itself.
constexpr double Standing = 1.0 / 16;

// The frames from the start of samples (whose first frame is the signal's frame origin) to the first
// frame of the signal's grid of steps at or past least.
std::size_t ToGrid(std::int64_t origin, std::size_t least, std::size_t step) {
    const auto s = static_cast<std::int64_t>(step);
    const std::int64_t at = origin + static_cast<std::int64_t>(least);
    return least + static_cast<std::size_t>(((s - at % s) % s + s) % s);
}

// The samples less what a linear model of their recent past predicts of each: the model of each stretch
// comes from the autocorrelation of the Hann-windowed history before it (the Levinson recursion: quick,
// and stable on windowed data). The stretches lie on the signal's grid; what comes before the first of
// them has no past and is left as it is.
void PredictionError(const std::vector<float>& samples, std::int64_t origin, std::vector<float>& error) {
    const std::size_t n = samples.size(), p = static_cast<std::size_t>(PredictorOrder),
                      history = PredictorHistory;
    error.assign(samples.begin(), samples.end());
    std::vector<float> window(history), windowed(history);
    std::vector<double> r(p + 1), a(p + 1), previous(p + 1);
    for (std::size_t i = 0; i < history; ++i)
        window[i] =
            static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * (static_cast<double>(i) + 0.5) /
                                                    static_cast<double>(history)));
    for (std::size_t from = ToGrid(origin, history, PredictorStretch); from < n; from += PredictorStretch) {
        const float* past = samples.data() + from - history;
        for (std::size_t i = 0; i < history; ++i)
            windowed[i] = past[i] * window[i];
        for (std::size_t lag = 0; lag <= p; ++lag)
            r[lag] = DotProduct(windowed.data() + lag, windowed.data(), history - lag);
        std::fill(a.begin(), a.end(), 0.0);
        a[0] = 1;
        std::size_t order = 0;
        // A little added to the power on the diagonal keeps the model sane on a pure tone.
        double left = r[0] * (1 + 1e-6);
        for (std::size_t k = 1; k <= p && left > 1e-9 * r[0]; ++k) {
            double sum = r[k];
            for (std::size_t i = 1; i < k; ++i)
                sum += a[i] * r[k - i];
            const double reflection = -sum / left;
            previous = a;
            for (std::size_t i = 1; i < k; ++i)
                a[i] = previous[i] + reflection * previous[k - i];
            a[k] = reflection;
            left *= 1 - reflection * reflection;
            order = k;
        }
        // Coefficient by coefficient over the stretch, which runs in vector registers.
        const std::size_t count = std::min(n, from + PredictorStretch) - from;
        float* out = error.data() + from;
        for (std::size_t i = 1; i <= order; ++i) {
            const float c = static_cast<float>(a[i]);
            const float* in = samples.data() + from - i;
            for (std::size_t t = 0; t < count; ++t)
                out[t] += c * in[t];
        }
    }
}

// Rises from 0 to 1 along a raised cosine as x goes from 0 to 1.
double Rising(double x) {
    return x <= 0 ? 0 : x >= 1 ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}
} // namespace pitch_attacks_detail

TPitchAttacks::TPitchAttacks(int sampleRate) {
    using namespace pitch_attacks_detail;
    const auto frames = [sampleRate](double ms) {
        return std::max<std::int64_t>(1, MsToFrames(ms, sampleRate));
    };
    FBefore = frames(BeforeMs);
    FAfter = frames(AfterMs);
    FFade = frames(FadeMs);
}

std::vector<std::int64_t> TPitchAttacks::Find(const std::vector<std::vector<float>>& samples,
                                              std::int64_t origin) const {
    using namespace pitch_attacks_detail;
    const std::size_t length = samples[0].size(), first = ToGrid(origin, 0, Block);
    std::vector<std::vector<float>> errors(samples.size());
    for (std::size_t c = 0; c < samples.size(); ++c)
        PredictionError(samples[c], origin, errors[c]);
    const std::size_t blocks = length > first ? (length - first) / Block : 0;
    std::vector<double> unforeseen(blocks, 0.0), sound(blocks, 0.0);
    for (std::size_t c = 0; c < samples.size(); ++c)
        for (std::size_t b = 0; b < blocks; ++b) {
            double e = 0, s = 0;
            for (std::size_t i = first + b * Block; i < first + (b + 1) * Block; ++i) {
                e += static_cast<double>(errors[c][i]) * errors[c][i];
                s += static_cast<double>(samples[c][i]) * samples[c][i];
            }
            unforeseen[b] += e / Block;
            sound[b] += s / Block;
        }
    std::vector<std::int64_t> attacks;
    // Sums over the HistoryBlocks blocks before the one before.
    double unforeseenBefore = 0, soundBefore = 0;
    std::size_t quietUntil = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        if (b >= 2) {
            unforeseenBefore += unforeseen[b - 2];
            soundBefore += sound[b - 2];
        }
        if (b >= 2 + HistoryBlocks) {
            unforeseenBefore -= unforeseen[b - 2 - HistoryBlocks];
            soundBefore -= sound[b - 2 - HistoryBlocks];
        }
        const double level = unforeseen[b];
        if (b < quietUntil || level < Floor || level <= Rise * unforeseenBefore / HistoryBlocks ||
            level < AgainstSound * soundBefore / HistoryBlocks)
            continue;
        // The attack starts at the first sample of this block or the one before whose unforeseen part
        // rises above a tenth of this block's peak (in any channel).
        const std::size_t begin = first + b * Block;
        float peak = 0;
        for (const auto& error : errors)
            for (std::size_t i = begin; i < begin + Block; ++i)
                peak = std::max(peak, std::fabs(error[i]));
        std::size_t at = begin;
        for (std::size_t i = b > 0 ? begin - Block : begin; i < begin + Block && at == begin; ++i)
            for (const auto& error : errors)
                if (std::fabs(error[i]) >= 0.1f * peak) {
                    at = i;
                    break;
                }
        attacks.push_back(static_cast<std::int64_t>(at));
        quietUntil = b + QuietBlocks;
    }
    return attacks;
}

std::vector<TAttack> TPitchAttacks::Separate(const std::vector<std::vector<float>>& samples,
                                             std::vector<std::vector<float>>& steady,
                                             std::int64_t origin) const {
    return Separate(samples, steady, Find(samples, origin));
}

std::vector<TAttack> TPitchAttacks::Separate(const std::vector<std::vector<float>>& samples,
                                             std::vector<std::vector<float>>& steady,
                                             const std::vector<std::int64_t>& found) const {
    using namespace pitch_attacks_detail;
    const std::size_t channels = samples.size();
    const std::int64_t length = static_cast<std::int64_t>(samples[0].size());
    steady = samples;
    std::vector<TAttack> attacks;
    std::vector<std::vector<float>> forward(channels), backward(channels);
    for (std::int64_t at : found) {
        TAttack attack;
        attack.At = at;
        attack.First = std::max<std::int64_t>(0, at - FBefore - FFade);
        const std::int64_t end = std::min(length, at + FAfter + FFade);
        const auto count = static_cast<std::size_t>(end - attack.First);
        // The sound under it, carried over from before (without the attacks before it) and from after,
        // the one giving way to the other across the attack; the channels carried on together.
        std::vector<const float*> before(channels), after(channels);
        std::vector<float*> forwardOut(channels), backwardOut(channels);
        for (std::size_t c = 0; c < channels; ++c) {
            forward[c].resize(count);
            backward[c].resize(count);
            before[c] = steady[c].data();
            after[c] = samples[c].data() + end;
            forwardOut[c] = forward[c].data();
            backwardOut[c] = backward[c].data();
        }
        const std::size_t forwardLag =
            ContinueAfter(before, static_cast<std::size_t>(attack.First), forwardOut, count, Carry);
        const std::size_t backwardLag =
            ContinueBefore(after, static_cast<std::size_t>(length - end), backwardOut, count, Carry);
        // How far the sound next to the attack strays from repeating itself at those lags: as far as the
        // sound carried over the attack will stray from the sound really under it.
        const auto span = static_cast<std::int64_t>(count);
        double astray = 0, level = 0;
        std::int64_t compared = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            if (forwardLag > 0 && attack.First >= span + static_cast<std::int64_t>(forwardLag))
                for (std::int64_t t = attack.First - span; t < attack.First; ++t) {
                    const double d = steady[c][static_cast<std::size_t>(t)] -
                                     steady[c][static_cast<std::size_t>(t) - forwardLag];
                    astray += d * d;
                    ++compared;
                }
            if (backwardLag > 0 && end + span + static_cast<std::int64_t>(backwardLag) <= length)
                for (std::int64_t t = end; t < end + span; ++t) {
                    const double d = samples[c][static_cast<std::size_t>(t)] -
                                     samples[c][static_cast<std::size_t>(t) + backwardLag];
                    astray += d * d;
                    ++compared;
                }
        }
        attack.Added.assign(channels, std::vector<float>(count));
        const double core = static_cast<double>(FBefore + FAfter), fade = static_cast<double>(FFade);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(attack.First + static_cast<std::int64_t>(i) - at);
            const double across = Rising((t + static_cast<double>(FBefore)) / core);
            const double share = std::min(Rising((t + static_cast<double>(FBefore + FFade)) / fade),
                                          1 - Rising((t - static_cast<double>(FAfter)) / fade));
            const auto frame = static_cast<std::size_t>(attack.First) + i;
            for (std::size_t c = 0; c < channels; ++c) {
                const double under = (1 - across) * forward[c][i] + across * backward[c][i];
                attack.Added[c][i] = static_cast<float>(share * (samples[c][frame] - under));
                if (t >= 0 && t < static_cast<double>(FAfter))
                    level += static_cast<double>(attack.Added[c][i]) * attack.Added[c][i];
            }
        }
        // Where the sound under it does not repeat itself (dense music), what is carried over the attack
        // is not what lies under it, and taking the attack out would take that difference out of the
        // frames and put it back unshifted, doubled where the two come out of step: the attack stays in
        // the frames unless it stands well out of that difference.
        if (compared > 0 &&
            astray / static_cast<double>(compared) >
                Standing * level / static_cast<double>(FAfter * static_cast<std::int64_t>(channels)))
            continue;
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t c = 0; c < channels; ++c) {
                const auto frame = static_cast<std::size_t>(attack.First) + i;
                steady[c][frame] = samples[c][frame] - attack.Added[c][i];
            }
        attacks.push_back(std::move(attack));
    }
    return attacks;
}

void TPitchAttacks::PutBack(const std::vector<TAttack>& attacks, std::size_t channel, double factor,
                            float* stretched, std::int64_t length) {
    for (const TAttack& attack : attacks) {
        const std::vector<float>& added = attack.Added[channel];
        const double centre = static_cast<double>(attack.At) * factor;
        const auto count = static_cast<std::int64_t>(added.size());
        const double from = centre + static_cast<double>(attack.First - attack.At);
        const auto first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(from)));
        const auto last =
            std::min(length, static_cast<std::int64_t>(std::ceil(from + static_cast<double>(count))) + 1);
        // Each stretched frame takes the attack's nearest frame, halves rounded up: rounding them away
        // from 0 would drop the frame at the attack's start whenever the attack lies half a frame off
        // the stretched grid (as at shifts whose factor has a quarter or a half in it).
        for (std::int64_t tau = first; tau < last; ++tau) {
            const auto nearest =
                static_cast<std::int64_t>(std::floor(static_cast<double>(tau) - centre + 0.5));
            const std::int64_t t = attack.At + nearest - attack.First;
            if (t >= 0 && t < count) stretched[tau] += added[static_cast<std::size_t>(t)];
        }
    }
}

} // namespace effects
