#include "audio/effects/PhaseVocoderShift.h"

#include "audio/FftwPlanner.h"
#include "audio/effects/FastPhase.h"
#include "audio/effects/PitchAttacks.h"
#include "audio/effects/PitchShiftNoteStarts.h"
#include "audio/effects/Resampler.h"
#include "audio/effects/SoundContinuation.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>

namespace effects {

namespace phase_vocoder_detail {
using namespace fast_phase;
constexpr double TwoPi = 2 * std::numbers::pi;
// Frame length in seconds (before a lowering shortens it); long enough to part the harmonics of a low
// voice, short enough to keep attacks from smearing much.
constexpr double FrameSeconds = 0.046;
// Below the crossover the signal is analysed with frames this many times longer, and never shorter
// than LowBandShortestSeconds (a lowering shortens the frames): notes of a chord 25 Hz apart (a low
// triad's minor third, from C3 up) then lie far enough apart in the spectrum to keep their own peaks and
// phases, where a shorter frame sees one peak between them and pulls both towards it. Longer still, a
// gliding voice blurs and loses level. Attacks are mostly carried by the higher band, which keeps the
// short frames.
constexpr int LowBandLengthening = 2;
constexpr double LowBandShortestSeconds = 0.1;
// The crossover: a raised-cosine slope CrossoverWidthHz wide, placed between these frequencies (of
// the input) where the piece has least energy. A partial in the slope would be shifted by both
// halves, with phases that need not agree, and could partly cancel itself: the slope is kept narrow and
// put in the quietest place between partials.
constexpr double CrossoverLowestHz = 450, CrossoverHighestHz = 1000, CrossoverWidthHz = 50;
// Frames laid over each point of the stretched signal: the output hop is this part of a frame.
constexpr int Overlap = 4;
// A frame counts as an onset when most of its energy lies in bins that rose by more than 6 dB since the
// frame before, and the frame as a whole grew louder by more than 3 dB.
constexpr float OnsetRise = 4.0f;
constexpr double OnsetShare = 0.5;
constexpr double OnsetGrowth = 2.0;
// Below this energy a frame is silence: nothing to lock to.
constexpr double SilentEnergy = 1e-14;
// Bound on the level correction, either way: output this far off its input's level is mostly cancelling
// itself, and making up more would only raise noise.
constexpr double MostCorrection = 2.0;
// The level is compared over this many frames on each side of each one: the power of single frames
// swings with where attacks and decays fall in them, and following it would colour the sound.
constexpr int LevelSpan = 3;
// Frames the resampler's filter reaches past the stretched signal's ends, with room to spare.
constexpr std::int64_t ResamplerReach = 512;
// Towards the point where the next stretch starts, the phases are led from being carried on to being
// counted straight from that point over this long (of the input): a partial's phase is turned by at
// most half a turn over it, a change of frequency of at most 2.5 Hz for a moment. Counted straight from
// further away, the phases of a gliding voice would run off its pitch.
constexpr double MeetingSeconds = 0.5;
// A note after a rest and the piece before it are joined over this long from the note's start: the
// piece of the note holds the note carried back before it, the other the rest carried on after it.
constexpr double NoteJoinSeconds = 0.0005;
// What of a note's start is its attack, not carried back with the steady note before it.
constexpr double NoteAttackSeconds = 0.006;
// A piece is carried on past a note start, or the note before it, repeating the stretch at which it
// repeats itself best: 46 ms compared at lags from 1.5 to 93 ms.
constexpr TRepeatSearch PieceContinuation{2048, 64, 4096};

struct TFftwFree {
    void operator()(void* p) const { fftwf_free(p); }
};
template <typename T> using TFftwBuffer = std::unique_ptr<T[], TFftwFree>;

template <typename T> TFftwBuffer<T> Allocate(std::size_t count) {
    return TFftwBuffer<T>(static_cast<T*>(fftwf_malloc(sizeof(T) * count)));
}

// The transforms of one frame size and its window, made once for the whole program under the planner's
// lock; the plans themselves run on several threads at once (on buffers of their own). Plans are estimated,
// not measured: measuring costs more than the whole shift of a long file gains by it.
struct TPlans {
    fftwf_plan Forward = nullptr, Inverse = nullptr;
    std::vector<float> Window; // periodic Hann

    explicit TPlans(int size) : Window(static_cast<std::size_t>(size)) {
        const std::size_t n = static_cast<std::size_t>(size);
        auto real = Allocate<float>(n);
        auto spectrum = Allocate<fftwf_complex>(n / 2 + 1);
        std::lock_guard planner(ovFftwPlannerLock());
        Forward = fftwf_plan_dft_r2c_1d(size, real.get(), spectrum.get(), FFTW_ESTIMATE);
        Inverse = fftwf_plan_dft_c2r_1d(size, spectrum.get(), real.get(), FFTW_ESTIMATE);
        for (std::size_t i = 0; i < n; ++i)
            Window[i] = static_cast<float>(0.5 - 0.5 * std::cos(TwoPi * static_cast<double>(i) / size));
    }
    ~TPlans() {
        std::lock_guard planner(ovFftwPlannerLock());
        fftwf_destroy_plan(Forward);
        fftwf_destroy_plan(Inverse);
    }
    TPlans(const TPlans&) = delete;
    TPlans& operator=(const TPlans&) = delete;
};

const TPlans& PlansFor(int size) {
    static std::mutex lock;
    static std::map<int, std::unique_ptr<TPlans>> made;
    std::lock_guard guard(lock);
    auto& plans = made[size];
    if (!plans) plans = std::make_unique<TPlans>(size);
    return *plans;
}

// Working buffers of one thread, kept between calls so that a shift allocates nothing per frame.
struct TWork {
    int Size = 0;
    std::size_t Channels = 0;
    TFftwBuffer<float> Frame;
    std::vector<TFftwBuffer<fftwf_complex>> Spectra;        // per channel
    std::vector<std::vector<std::complex<float>>> Previous; // the last frame's spectra as analysed
    std::vector<float> Power, PreviousPower;                // of all channels; two bins of -1 at each end
    std::vector<float> Rotation, PreviousRotation;          // phase added to each bin
    std::vector<int> Peaks;
    // The stretched channels laid over, each frame's input power.
    std::vector<std::vector<float>> Sum;
    std::vector<float> InputPower;
    // Per peak: the phase turn since the last frame, what the bin's centre frequency alone gives over
    // the analysis and the output hop, the rotation the frame before gave it, and what it gets now (and
    // what it would get counted straight from the meeting point).
    std::vector<float> TurnRe, TurnIm, Expected, Advance, Carried, PeakRotation, PeakCos, PeakSin, Straight,
        StraightCos, StraightSin;

    void Resize(int size, std::size_t channels) {
        const std::size_t n = static_cast<std::size_t>(size), bins = n / 2 + 1;
        Size = size;
        Channels = channels;
        Frame = Allocate<float>(n);
        Spectra.clear();
        for (std::size_t c = 0; c < channels; ++c)
            Spectra.push_back(Allocate<fftwf_complex>(bins));
        Previous.assign(channels, std::vector<std::complex<float>>(bins));
        Power.assign(bins + 4, -1.0f);
        PreviousPower.assign(bins + 4, -1.0f);
        Rotation.assign(bins, 0);
        PreviousRotation.assign(bins, 0);
        Peaks.assign(bins, 0);
        Sum.assign(channels, {});
        for (auto* v : {&TurnRe, &TurnIm, &Expected, &Advance, &Carried, &PeakRotation, &PeakCos, &PeakSin,
                        &Straight, &StraightCos, &StraightSin})
            v->assign(bins, 0.0f);
    }
};

TWork& WorkFor(int size, std::size_t channels) {
    thread_local std::map<std::pair<int, std::size_t>, TWork> works; // the two bands use two
    TWork& work = works[{size, channels}];
    if (work.Size != size || work.Channels != channels) work.Resize(size, channels);
    return work;
}

// Each peak's rotation now (and its cosine and sine), from the phase turn its bin made since the frame
// before (turnRe, turnIm), what the bin's centre frequency alone gives over the analysis hop (expected)
// and adds over the output hop (advance), and the rotation it had (carried); toOutput is how much
// longer the output hop is than the analysis hop, less one.
void PeakRotations(std::size_t count, float toOutput, const float* __restrict turnRe,
                   const float* __restrict turnIm, const float* __restrict expected,
                   const float* __restrict advance, const float* __restrict carried,
                   float* __restrict rotations, float* __restrict cosines, float* __restrict sines) {
    for (std::size_t i = 0; i < count; ++i) {
        const float deviation = Wrap(Angle(turnIm[i], turnRe[i]) - expected[i]);
        const float rotation = Wrap(Wrap(carried[i] + advance[i]) + deviation * toOutput);
        rotations[i] = rotation;
        CosSin(rotation, cosines[i], sines[i]);
    }
}

// The frame length nearest to length (in frames) that the transform handles fast: a multiple of the
// overlap made of small primes only.
int FrameSize(double length) {
    int best = Overlap;
    for (int size = Overlap; size <= 4 * length; size += Overlap) {
        int rest = size;
        for (int prime : {2, 3, 5})
            while (rest % prime == 0)
                rest /= prime;
        if (rest == 1 && std::fabs(size - length) < std::fabs(best - length)) best = size;
    }
    return best;
}

// The bins that stand above both their neighbours, into peaks; returns their number. Two partials two
// bins apart keep a peak each (a stricter test, over two neighbours on each side, would merge them and
// give both one frequency).
// power is padded with two negative bins at each end.
int FindPeaks(const std::vector<float>& power, std::vector<int>& peaks) {
    const int bins = static_cast<int>(power.size()) - 4;
    const float* p = power.data() + 2;
    int count = 0;
    for (int k = 0; k < bins; ++k) {
        peaks[static_cast<std::size_t>(count)] = k;
        count += (p[k] > p[k - 1]) & (p[k] >= p[k + 1]);
    }
    return count;
}

// Where a frame lies against the reference point, the input frame at which the output's phases are
// those of the input (so that every partial there stands where it stood against the others).
enum class TFramePlace {
    First,  // the first frame of the piece, before the reference: no frame before it to compare with
    Before, // up to the reference
    After,  // after it
};

// How a frame after the reference stands to the point where the next stretch starts: the drift counted
// from there, and how far its phases are led over to being counted straight from there (0: carried on
// as they run, 1: counted straight from there).
struct TMeeting {
    double Drift = 0;
    float Share = 0;
};

// Fills the per-peak inputs of PeakRotations for an output hop whose phase turn is counted over turn
// frames, carried on from the frame before or (straight) from nothing.
void PreparePeaks(TWork& work, std::size_t peaks, int analysisHop, double turn, bool straight, bool first) {
    const std::size_t bins = work.Rotation.size();
    const double perSize = 1.0 / static_cast<double>(2 * (bins - 1));
    for (std::size_t i = 0; i < peaks; ++i) {
        const auto bin = static_cast<std::size_t>(work.Peaks[i]);
        const double k = work.Peaks[i];
        work.Expected[i] =
            first ? Angle(work.TurnIm[i], work.TurnRe[i]) : WholeTurnsOff(k * analysisHop * perSize);
        work.Advance[i] = WholeTurnsOff(k * turn * perSize);
        work.Carried[i] = straight ? 0.0f : work.PreviousRotation[bin];
    }
}

// Locks the phases of one analysed frame (in work.Spectra, one spectrum a channel) for an output hop of
// synthesisHop after an analysis hop of analysisHop. drift: how far the output has moved from the input
// at this frame since the reference point (the output's place less the input's; negative before it).
//
// Each peak's phase turns by its frequency times the drift, so that over the output it runs on at that
// frequency. After the reference point it is counted on from frame to frame (the rotation of the frame
// before plus this hop's share), so that a gliding partial keeps its phase running; an onset takes the
// phases afresh as analysed. Up to the reference point it is counted straight from there, backwards:
// the frames before it see the selection's start or the far side of a stretch's edge, where a
// frequency misjudged in one frame, counted on, would put its partial out of step with the others for
// good, and a waveform whose harmonics are locked together (a square, a buzzing reed) would lose its
// shape. Towards a meeting point the phases carried on are led over to those counted straight from it.
// Both bands count from the same points, so their partials stay in step with each other too.
//
// The peaks are those of all channels' power together, a peak's frequency is measured on the phase
// turns of all channels together (the louder counting more), and every channel's bins are turned by
// the same amount: the channels keep their phase relations to each other.
void LockPhases(TWork& work, int analysisHop, int synthesisHop, double drift, TFramePlace place,
                const TMeeting& meeting, const double* attackDrift) {
    const std::size_t bins = work.Rotation.size(), channels = work.Channels;
    std::vector<std::complex<float>*> spectra(channels);
    for (std::size_t c = 0; c < channels; ++c)
        spectra[c] = reinterpret_cast<std::complex<float>*>(work.Spectra[c].get());
    float* power = work.Power.data() + 2;
    const float* previousPower = work.PreviousPower.data() + 2;
    for (std::size_t k = 0; k < bins; ++k) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            const float re = spectra[c][k].real(), im = spectra[c][k].imag();
            sum += re * re + im * im;
        }
        power[k] = sum;
    }
    // In eight running sums each, so that the compiler can keep them in vector registers.
    float totals[8] = {}, risings[8] = {}, previousTotals[8] = {};
    for (std::size_t k = 0; k + 8 <= bins; k += 8)
        for (std::size_t j = 0; j < 8; ++j) {
            const float p = power[k + j], before = previousPower[k + j];
            totals[j] += p;
            previousTotals[j] += before;
            risings[j] += p > OnsetRise * before ? p : 0.0f;
        }
    float total = 0, rising = 0, previousTotal = 0;
    for (std::size_t j = 0; j < 8; ++j) {
        total += totals[j];
        rising += risings[j];
        previousTotal += previousTotals[j];
    }
    for (std::size_t k = bins / 8 * 8; k < bins; ++k) {
        total += power[k];
        previousTotal += previousPower[k];
        rising += power[k] > OnsetRise * previousPower[k] ? power[k] : 0.0f;
    }
    const bool onset = rising > OnsetShare * total && total > OnsetGrowth * previousTotal;
    std::swap(work.Rotation, work.PreviousRotation);
    std::swap(work.Power, work.PreviousPower);
    const auto keepSpectra = [&] {
        for (std::size_t c = 0; c < channels; ++c)
            std::copy(spectra[c], spectra[c] + bins, work.Previous[c].begin());
    };
    const bool after = place == TFramePlace::After;
    // Once fully led over to the meeting point, the phases are counted straight from there whatever
    // happens, as the next stretch counts them.
    const bool met = after && meeting.Share >= 1;
    // A frame that reaches an attack left in the frames (a hit of a dense mix, whose sound under it
    // cannot be carried over it) counts its phases straight from the attack, as every other frame that
    // reaches it does: all of them put it in its place, where frames carried on would each put it
    // elsewhere and smear it; the frames after it carry on from there. All channels alike.
    const bool anchored = after && attackDrift != nullptr;
    if ((after && !met && !anchored && onset) || total < SilentEnergy) {
        std::fill(work.Rotation.begin(), work.Rotation.end(), 0.0f);
        keepSpectra();
        return;
    }
    if (anchored) {
        // Every bin turned by its own frequency over the drift from the attack: the frame moved whole
        // (an attack's spectrum has no peaks to lock to), so that the attack lands in its place.
        const double perSize = 1.0 / static_cast<double>(2 * (bins - 1));
        for (std::size_t k = 0; k < bins; ++k) {
            const float rotation = Wrap(WholeTurnsOff(static_cast<double>(k) * *attackDrift * perSize));
            float c = 0, sn = 0;
            CosSin(rotation, c, sn);
            for (std::size_t channel = 0; channel < channels; ++channel) {
                const float re = spectra[channel][k].real(), im = spectra[channel][k].imag();
                spectra[channel][k] = {re * c - im * sn, re * sn + im * c};
            }
            work.Rotation[k] = rotation;
        }
        keepSpectra();
        return;
    }
    const int count = FindPeaks(work.PreviousPower, work.Peaks); // this frame's power, after the swap
    const std::size_t peaks = static_cast<std::size_t>(count);
    // The phase a peak's bin gained over the analysis hop, beyond what its centre frequency gives, tells
    // the peak's own frequency; over the output hop it gains that frequency's advance, counted on from
    // the rotation given to this bin in the frame before (the nearest peak's there), so that a partial
    // moving from bin to bin keeps its phase running. The centre frequency's own advances are taken in
    // whole turns exactly, before single precision could lose them.
    // The first frame has none before it to tell its peaks' frequencies: they are taken at their bins'
    // centres (its output lies before the part wanted, and it is only laid over the next frames' edges).
    const bool first = place == TFramePlace::First;
    for (std::size_t i = 0; i < peaks; ++i) {
        const auto bin = static_cast<std::size_t>(work.Peaks[i]);
        float re = 0, im = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            const std::complex<float> now = spectra[c][bin],
                                      before = first ? std::complex<float>(1, 0) : work.Previous[c][bin];
            re += now.real() * before.real() + now.imag() * before.imag();
            im += now.imag() * before.real() - now.real() * before.imag();
        }
        work.TurnRe[i] = re;
        work.TurnIm[i] = im;
    }
    // Counted straight from the reference point or the meeting point, or on from the frame before.
    const bool straight = !after || met;
    const double turn = !after ? drift : met ? meeting.Drift : synthesisHop - analysisHop;
    PreparePeaks(work, peaks, analysisHop, turn, straight, first);
    PeakRotations(peaks, static_cast<float>(turn) / static_cast<float>(analysisHop), work.TurnRe.data(),
                  work.TurnIm.data(), work.Expected.data(), work.Advance.data(), work.Carried.data(),
                  work.PeakRotation.data(), work.PeakCos.data(), work.PeakSin.data());
    if (after && !met && meeting.Share > 0) {
        // Part of the way from the phases carried on to those counted straight from the meeting point.
        PreparePeaks(work, peaks, analysisHop, meeting.Drift, true, false);
        PeakRotations(peaks, static_cast<float>(meeting.Drift) / static_cast<float>(analysisHop),
                      work.TurnRe.data(), work.TurnIm.data(), work.Expected.data(), work.Advance.data(),
                      work.Carried.data(), work.Straight.data(), work.StraightCos.data(),
                      work.StraightSin.data());
        for (std::size_t i = 0; i < peaks; ++i) {
            const float rotation =
                Wrap(work.PeakRotation[i] + meeting.Share * Wrap(work.Straight[i] - work.PeakRotation[i]));
            work.PeakRotation[i] = rotation;
            CosSin(rotation, work.PeakCos[i], work.PeakSin[i]);
        }
    }
    keepSpectra();
    if (peaks == 0) {
        std::fill(work.Rotation.begin(), work.Rotation.end(), 0.0f);
        return;
    }
    // Every bin turns with its peak: the region of a peak reaches to the lowest bin between it and the
    // next one.
    const float* own = work.PreviousPower.data() + 2;
    std::size_t from = 0;
    for (std::size_t i = 0; i < peaks; ++i) {
        std::size_t to = bins;
        if (i + 1 < peaks) {
            const auto peak = static_cast<std::size_t>(work.Peaks[i]);
            const auto next = static_cast<std::size_t>(work.Peaks[i + 1]);
            to = peak + 1;
            for (std::size_t k = peak + 2; k < next; ++k)
                if (own[k] < own[to]) to = k;
            if (to - peak <= next - to) ++to; // the lowest bin goes with the nearer peak
        }
        const float rotation = work.PeakRotation[i], c = work.PeakCos[i], sn = work.PeakSin[i];
        for (std::size_t channel = 0; channel < channels; ++channel) {
            std::complex<float>* spectrum = spectra[channel];
            for (std::size_t k = from; k < to; ++k) {
                const float re = spectrum[k].real(), im = spectrum[k].imag();
                spectrum[k] = {re * c - im * sn, re * sn + im * c};
            }
        }
        std::fill(work.Rotation.begin() + static_cast<std::ptrdiff_t>(from),
                  work.Rotation.begin() + static_cast<std::ptrdiff_t>(to), rotation);
        from = to;
    }
}

// Power of a windowed frame seen through the window once more (as the output frame laid over it is):
// the sum of (window * frame) squared, in eight running sums the compiler can keep in vector registers.
float WeightedPower(const float* frame, const float* window, std::int64_t size) {
    float sums[8] = {};
    for (std::int64_t n = 0; n + 8 <= size; n += 8)
        for (int k = 0; k < 8; ++k) {
            const float y = frame[n + k] * window[n + k];
            sums[k] += y * y;
        }
    float total = 0;
    for (float part : sums)
        total += part;
    return total;
}

// Partials too close to be parted by a frame share one phase advance, and where that does not suit them
// they cancel each other in part as the frames are laid over: the stretched signal (laid over and
// scaled, from stretched[c][0] in each channel) comes out quieter than the input at places. Each frame's
// stretch of output is brought to the power its input frame had (over all channels together, so that
// their balance stays), the gain going linearly from frame centre to frame centre and bounded either way.
void CorrectLevel(const std::vector<float*>& stretched, std::int64_t length,
                  const std::vector<float>& inputPower, std::int64_t firstFrame, const float* window,
                  std::int64_t size, std::int64_t hop) {
    const std::int64_t half = size / 2;
    std::vector<float> gains(inputPower.size(), 1.0f);
    std::vector<float> frame(static_cast<std::size_t>(size));
    // The input frames were taken through the window once before (their power is measured through it
    // twice); the output is measured through it twice directly.
    std::vector<float> made(gains.size(), -1.0f);
    for (std::size_t i = 0; i < gains.size(); ++i) {
        const std::int64_t start = (firstFrame + static_cast<std::int64_t>(i)) * hop - half;
        if (start < 0 || start + size > length) continue;
        float power = 0;
        for (float* channel : stretched) {
            for (std::int64_t n = 0; n < size; ++n)
                frame[static_cast<std::size_t>(n)] = channel[start + n] * window[n];
            power += WeightedPower(frame.data(), window, size);
        }
        made[i] = power;
    }
    for (std::size_t i = 0; i < gains.size(); ++i) {
        double wanted = 0, got = 0;
        bool ok = true;
        for (int d = -LevelSpan; d <= LevelSpan; ++d) {
            const std::int64_t j = static_cast<std::int64_t>(i) + d;
            if (j < 0 || j >= static_cast<std::int64_t>(gains.size()) ||
                made[static_cast<std::size_t>(j)] < 0) {
                ok = false;
                break;
            }
            wanted += inputPower[static_cast<std::size_t>(j)];
            got += made[static_cast<std::size_t>(j)];
        }
        if (ok && got > SilentEnergy && wanted > SilentEnergy)
            gains[i] =
                static_cast<float>(std::clamp(std::sqrt(wanted / got), 1 / MostCorrection, MostCorrection));
    }
    for (std::size_t i = 0; i + 1 < gains.size(); ++i) {
        const std::int64_t centre = (firstFrame + static_cast<std::int64_t>(i)) * hop;
        const std::int64_t from = std::max<std::int64_t>(centre, 0), to = std::min(centre + hop, length);
        const float step = (gains[i + 1] - gains[i]) / static_cast<float>(hop);
        for (float* channel : stretched)
            for (std::int64_t s = from; s < to; ++s)
                channel[s] *= gains[i] + step * static_cast<float>(s - centre);
    }
}

// Splits each channel of samples at the crossover without delay: each goes whole through one transform,
// its spectrum is weighted by a raised-cosine slope and comes back as the low band; the high band is what
// is left, so the two add up to the samples exactly. The transform is longer than the piece by a stretch
// of silence that takes the filter's ringing, so neither end of the piece reaches the other. All
// channels are split at one crossover, placed where they have least energy together.
void SplitBands(const TChannelSamples& samples, int sampleRate, TChannelSamples& low, TChannelSamples& high) {
    constexpr std::size_t Margin = 8192;
    const std::size_t channels = samples.size(), length = samples[0].size();
    int size = 1024;
    while (static_cast<std::size_t>(size) < length + Margin)
        size *= 2;
    const TPlans& plans = PlansFor(size); // its window goes unused here
    const std::size_t bins = static_cast<std::size_t>(size) / 2 + 1;
    thread_local TFftwBuffer<float> real;
    thread_local std::vector<TFftwBuffer<fftwf_complex>> spectra;
    thread_local int allocated = 0;
    if (allocated < size) {
        real = Allocate<float>(static_cast<std::size_t>(size));
        spectra.clear();
        allocated = size;
    }
    while (spectra.size() < channels)
        spectra.push_back(Allocate<fftwf_complex>(static_cast<std::size_t>(allocated) / 2 + 1));
    for (std::size_t c = 0; c < channels; ++c) {
        std::copy(samples[c].begin(), samples[c].end(), real.get());
        std::fill(real.get() + length, real.get() + size, 0.0f);
        fftwf_execute_dft_r2c(plans.Forward, real.get(), spectra[c].get());
    }
    const double binHz = static_cast<double>(sampleRate) / size;
    // The slope goes where the energy over it and as far again on either side is least.
    auto power = [&](std::size_t k) {
        double sum = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            const fftwf_complex& x = spectra[c].get()[k];
            sum += static_cast<double>(x[0]) * x[0] + static_cast<double>(x[1]) * x[1];
        }
        return sum;
    };
    const auto span = static_cast<std::size_t>(std::ceil(1.5 * CrossoverWidthHz / binHz));
    const auto lowest = static_cast<std::size_t>(CrossoverLowestHz / binHz);
    const auto highest = std::min(bins - span - 1, static_cast<std::size_t>(CrossoverHighestHz / binHz));
    double running = 0;
    for (std::size_t k = lowest - span; k <= lowest + span; ++k)
        running += power(k);
    double quietest = running;
    std::size_t centre = lowest;
    for (std::size_t k = lowest + 1; k <= highest; ++k) {
        running += power(k + span) - power(k - span - 1);
        if (running < quietest) {
            quietest = running;
            centre = k;
        }
    }
    const double slopeLow = static_cast<double>(centre) * binHz - CrossoverWidthHz / 2;
    low.resize(channels);
    high.resize(channels);
    for (std::size_t c = 0; c < channels; ++c) {
        fftwf_complex* spectrum = spectra[c].get();
        for (std::size_t k = 0; k < bins; ++k) {
            const double f = static_cast<double>(k) * binHz;
            double weight = 0;
            if (f <= slopeLow)
                weight = 1;
            else if (f < slopeLow + CrossoverWidthHz)
                weight = 0.5 + 0.5 * std::cos(std::numbers::pi * (f - slopeLow) / CrossoverWidthHz);
            const float w = static_cast<float>(weight / size);
            spectrum[k][0] *= w;
            spectrum[k][1] *= w;
        }
        fftwf_execute_dft_c2r(plans.Inverse, spectrum, real.get());
        low[c].assign(real.get(), real.get() + length);
        high[c].resize(length);
        for (std::size_t i = 0; i < length; ++i)
            high[c][i] = samples[c][i] - low[c][i];
    }
}

// Weight of the incoming piece at frame i of a join over fade frames (a raised cosine from near 0 to near
// 1).
float NoteJoinWeight(std::int64_t i, std::int64_t fade) {
    return static_cast<float>(
        0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(i) + 0.5) / static_cast<double>(fade)));
}

// Where the phases of a stretch must meet those of the next one: the frame of the input at which the
// next stretch starts (negative when none does), and the stretch of the stretched signal over which
// the phases are led over to counting straight from there.
struct TMeetingPoint {
    std::int64_t At = -1;
    double LeadFrom = 0, LeadTo = 0;
};

// Stretches the channels of samples by factor with frames of size (a quarter frame apart on the output
// side) and adds the stretched channels, stretched frames long, to out.
void StretchInto(const TChannelSamples& samples, double factor, int size, const std::vector<float*>& out,
                 std::int64_t stretched, std::int64_t reference, const TMeetingPoint& meet,
                 const std::vector<std::int64_t>& attacks) {
    const std::size_t channels = samples.size();
    const std::int64_t length = static_cast<std::int64_t>(samples[0].size());
    const TPlans& plans = PlansFor(size);
    TWork& work = WorkFor(size, channels);
    std::fill(work.PreviousPower.begin() + 2, work.PreviousPower.end() - 2, 0.0f);
    const std::int64_t half = size / 2, hop = size / Overlap;
    const float* window = plans.Window.data();

    // Output frames centred on every hop of the stretched signal, from the first that reaches its start
    // to the last that reaches its end; each is analysed from the input around the matching point.
    const std::int64_t firstFrame = -(half / hop) + 1, lastFrame = (stretched - 1 + half) / hop;
    const std::int64_t base = firstFrame * hop - half;
    for (auto& sum : work.Sum)
        sum.assign(static_cast<std::size_t>(lastFrame * hop + half - base), 0.0f);
    std::vector<float>& inputPower = work.InputPower;
    inputPower.resize(static_cast<std::size_t>(lastFrame - firstFrame + 1));
    // Hann analysis times Hann synthesis, laid over at a quarter frame, adds up to 3/8 of the overlap.
    const float scale = 1.0f / (static_cast<float>(size) * 0.375f * Overlap);
    std::int64_t previousCentre = 0;
    float* frame = work.Frame.get();
    // The frames up to the reference point count their phases from it.
    const std::int64_t referenceFrame = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(std::floor(static_cast<double>(reference) * factor / hop)), firstFrame,
        lastFrame);
    for (std::int64_t m = firstFrame; m <= lastFrame; ++m) {
        const std::int64_t centre = std::llround(static_cast<double>(m * hop) / factor);
        const std::int64_t start = centre - half;
        const std::int64_t from = std::clamp<std::int64_t>(-start, 0, size);
        const std::int64_t to = std::clamp<std::int64_t>(length - start, from, size);
        float power = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            std::fill(frame, frame + from, 0.0f);
            std::fill(frame + to, frame + size, 0.0f);
            const float* source = samples[c].data() + start;
            for (std::int64_t n = from; n < to; ++n)
                frame[n] = source[n] * window[n];
            power += WeightedPower(frame, window, size);
            fftwf_execute_dft_r2c(plans.Forward, frame, work.Spectra[c].get());
        }
        inputPower[static_cast<std::size_t>(m - firstFrame)] = power;
        const TFramePlace place = m > referenceFrame ? TFramePlace::After
                                  : m == firstFrame  ? TFramePlace::First
                                                     : TFramePlace::Before;
        const double drift =
            static_cast<double>(m * hop - centre) - static_cast<double>(reference) * (factor - 1);
        TMeeting meeting;
        if (meet.At >= 0) {
            meeting.Drift =
                static_cast<double>(m * hop - centre) - static_cast<double>(meet.At) * (factor - 1);
            const double at = static_cast<double>(m * hop);
            meeting.Share = at >= meet.LeadTo ? 1.0f
                            : at <= meet.LeadFrom
                                ? 0.0f
                                : static_cast<float>((at - meet.LeadFrom) / (meet.LeadTo - meet.LeadFrom));
        }
        // The attack nearest the frame's centre, if the frame reaches it: the drift counted from there.
        const auto next = std::lower_bound(attacks.begin(), attacks.end(), centre);
        std::int64_t nearest = -1;
        if (next != attacks.end()) nearest = *next;
        if (next != attacks.begin() && (nearest < 0 || centre - *(next - 1) < nearest - centre))
            nearest = *(next - 1);
        double attackDrift = 0;
        // Near the next stretch's start the phases are those counted from there, as the next stretch's
        // are: a frame that reaches the join (or whose output the resampler carries to it) keeps them.
        const bool nearMeeting =
            meet.At >= 0 && static_cast<double>(centre + half) + ResamplerReach / factor >= meet.At;
        const bool seesAttack = nearest >= 0 && std::llabs(nearest - centre) < half && !nearMeeting;
        if (seesAttack)
            attackDrift = static_cast<double>(m * hop - centre) - static_cast<double>(nearest) * (factor - 1);
        LockPhases(work, static_cast<int>(centre - previousCentre), static_cast<int>(hop), drift, place,
                   meeting, seesAttack ? &attackDrift : nullptr);
        previousCentre = centre;
        for (std::size_t c = 0; c < channels; ++c) {
            fftwf_execute_dft_c2r(plans.Inverse, work.Spectra[c].get(), frame);
            float* target = work.Sum[c].data() + (m * hop - half - base);
            for (std::int64_t n = 0; n < size; ++n)
                target[n] += frame[n] * window[n] * scale;
        }
    }
    std::vector<float*> made(channels);
    for (std::size_t c = 0; c < channels; ++c)
        made[c] = work.Sum[c].data() - base;
    CorrectLevel(made, stretched, inputPower, firstFrame, window, size, hop);
    for (std::size_t c = 0; c < channels; ++c)
        for (std::int64_t i = 0; i < stretched; ++i)
            out[c][i] += made[c][i];
}

} // namespace phase_vocoder_detail

TPhaseVocoderShift::TPhaseVocoderShift(int sampleRate, double factor)
    : FSampleRate(sampleRate), FFactor(factor), FAttacks(sampleRate) {
    using namespace phase_vocoder_detail;
    // The resampler lengthens the frames of a lowered stretch by 1 / factor as heard, and each output
    // moment mixes frames from that far apart: a gliding voice blurs. Shorter frames part close
    // partials (of a chord) less well; they are shortened by the square root of the factor, halfway
    // between the two.
    FSize = FrameSize(FrameSeconds * sampleRate * std::sqrt(std::min(1.0, factor)));
    FHop = FSize / Overlap;
    FLowSize = std::max(FSize * LowBandLengthening, FrameSize(LowBandShortestSeconds * sampleRate));
    const std::int64_t half = FLowSize / 2;
    FSettling = half + static_cast<std::int64_t>(std::ceil(half / factor)) + ResamplerReach;
}

TChannelSamples TPhaseVocoderShift::ShiftPiece(const TChannelSamples& samples, std::int64_t reference,
                                               std::int64_t meet, std::int64_t origin) const {
    using namespace phase_vocoder_detail;
    const std::size_t channels = samples.size();
    const std::int64_t length = static_cast<std::int64_t>(samples[0].size());
    const std::int64_t stretched =
        std::max<std::int64_t>(1, std::llround(static_cast<double>(length) * FFactor));
    thread_local TChannelSamples steady, low, high, sum;
    sum.assign(channels, std::vector<float>(static_cast<std::size_t>(stretched), 0.0f));
    std::vector<float*> out(channels);
    for (std::size_t c = 0; c < channels; ++c)
        out[c] = sum[c].data();
    const std::vector<std::int64_t> found = FAttacks.Find(samples, origin);
    const std::vector<TAttack> attacks = FAttacks.Separate(samples, steady, found);
    // The attacks left in the frames: the frames of the high band, where their sound lies, that reach
    // them put them in their place. The low band's long frames carry on, so that a bass note or a chord
    // under a fast beat keeps its phases running.
    std::vector<std::int64_t> kept;
    for (std::int64_t at : found)
        if (std::none_of(attacks.begin(), attacks.end(), [at](const TAttack& a) { return a.At == at; }))
            kept.push_back(at);
    SplitBands(steady, FSampleRate, low, high);
    // The phases are fully led over to the meeting point by the time the long frames of the low band
    // reach the output that the next stretch gives too.
    TMeetingPoint meeting;
    if (meet >= 0) {
        meeting.At = meet;
        meeting.LeadTo = static_cast<double>(meet) * FFactor - FLowSize / 2 - ResamplerReach;
        meeting.LeadFrom = std::max(static_cast<double>(reference) * FFactor,
                                    meeting.LeadTo - MeetingSeconds * FSampleRate * FFactor);
    }
    StretchInto(low, FFactor, FLowSize, out, stretched, reference, meeting, {});
    StretchInto(high, FFactor, FSize, out, stretched, reference, meeting, kept);
    TChannelSamples shifted(channels);
    for (std::size_t c = 0; c < channels; ++c) {
        TPitchAttacks::PutBack(attacks, c, FFactor, out[c], stretched);
        TResampler resampler(FSampleRate, FFactor, "Pitch Change");
        shifted[c].reserve(static_cast<std::size_t>(length) + 256);
        resampler.Run(out[c], static_cast<std::size_t>(stretched), true, shifted[c]);
        shifted[c].resize(static_cast<std::size_t>(length), 0.0f);
    }
    return shifted;
}

TChannelSamples TPhaseVocoderShift::Shift(const TChannelSamples& samples, std::size_t from,
                                          std::size_t frames, std::int64_t origin, std::int64_t meet) const {
    using namespace phase_vocoder_detail;
    const std::size_t channels = samples.size();
    TChannelSamples result(channels, std::vector<float>(frames, 0.0f));
    const std::int64_t length = channels > 0 ? static_cast<std::int64_t>(samples[0].size()) : 0;
    if (length == 0 || frames == 0) return result;
    // The pieces between note starts, each shifted on its own, carried on past the starts that bound it.
    std::vector<std::int64_t> bounds = FindNoteStarts(samples, origin);
    bounds.insert(bounds.begin(), 0);
    bounds.push_back(length);
    const auto fade = std::max<std::int64_t>(1, std::llround(NoteJoinSeconds * FSampleRate));
    const auto NoteAttack = static_cast<std::int64_t>(std::llround(NoteAttackSeconds * FSampleRate));
    const auto wantedFrom = static_cast<std::int64_t>(from),
               wantedTo = wantedFrom + static_cast<std::int64_t>(frames);
    for (std::size_t p = 0; p + 1 < bounds.size(); ++p) {
        const std::int64_t a = bounds[p], b = bounds[p + 1];
        const bool startsNote = p > 0, endsBeforeNote = p + 2 < bounds.size();
        // The piece gives out [a, b), and the next one takes over during the fade after a note start.
        const std::int64_t giveFrom = std::max(wantedFrom, a),
                           giveTo = std::min(wantedTo, endsBeforeNote ? b + fade : b);
        if (giveFrom >= giveTo) continue;
        const std::int64_t before = startsNote ? FSettling : 0, after = endsBeforeNote ? FSettling : 0;
        TChannelSamples piece(channels,
                              std::vector<float>(static_cast<std::size_t>(before + (b - a) + after)));
        std::vector<const float*> known(channels);
        std::vector<float*> beforeOut(channels), afterOut(channels);
        for (std::size_t c = 0; c < channels; ++c) {
            std::copy(samples[c].begin() + a, samples[c].begin() + b, piece[c].begin() + before);
            known[c] = samples[c].data() + a;
            beforeOut[c] = piece[c].data();
            afterOut[c] = piece[c].data() + before + (b - a);
        }
        if (startsNote) {
            // The note carried back from past its attack, which stays as it was in its place: the
            // frames see a steady note, and the attack is kept out of them and put back as it was.
            const std::int64_t attack = std::min(b - a, NoteAttack);
            std::vector<const float*> body(channels);
            for (std::size_t c = 0; c < channels; ++c)
                body[c] = known[c] + attack;
            std::vector<std::vector<float>> carried(
                channels, std::vector<float>(static_cast<std::size_t>(before + attack)));
            std::vector<float*> carriedOut(channels);
            for (std::size_t c = 0; c < channels; ++c)
                carriedOut[c] = carried[c].data();
            ContinueBefore(body, static_cast<std::size_t>(b - a - attack), carriedOut,
                           static_cast<std::size_t>(before + attack), PieceContinuation);
            for (std::size_t c = 0; c < channels; ++c)
                std::copy(carried[c].begin(), carried[c].begin() + before, piece[c].begin());
        }
        if (endsBeforeNote)
            ContinueAfter(known, static_cast<std::size_t>(b - a), afterOut, static_cast<std::size_t>(after),
                          PieceContinuation);
        // Phases count from the part asked for, or from the note's start, and meet the next stretch's.
        // (The next note needs no meeting: it is far louder than what it takes over from.)
        const std::int64_t reference = before + std::max<std::int64_t>(0, wantedFrom - a);
        const std::int64_t meeting = meet > a && meet < b ? before + (meet - a) : -1;
        const TChannelSamples shifted = ShiftPiece(piece, reference, meeting, origin + a - before);
        for (std::size_t c = 0; c < channels; ++c)
            for (std::int64_t t = giveFrom; t < giveTo; ++t) {
                // Rising over the fade after the piece's own note start, falling over the one after the
                // next.
                float weight = 1;
                if (startsNote && t < a + fade) weight = NoteJoinWeight(t - a, fade);
                if (endsBeforeNote && t >= b) weight = 1 - NoteJoinWeight(t - b, fade);
                result[c][static_cast<std::size_t>(t - wantedFrom)] +=
                    weight * shifted[c][static_cast<std::size_t>(before + (t - a))];
            }
    }
    return result;
}

} // namespace effects
