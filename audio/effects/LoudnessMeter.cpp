#include "audio/effects/LoudnessMeter.h"

#include "audio/effects/EffectErrors.h"
#include "audio/effects/LoudnessRange.h"
#include "audio/effects/ParallelFor.h"

#include <ebur128.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace effects {

namespace loudness_detail {

constexpr double Silent = -std::numeric_limits<double>::infinity();

int ModeOf(TLoudnessScope scope) {
    switch (scope) {
    case TLoudnessScope::Everything:
        // The range is taken from the short-term loudness here (TLoudnessRange), not by the library.
        return EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_M | EBUR128_MODE_TRUE_PEAK |
               EBUR128_MODE_SAMPLE_PEAK;
    case TLoudnessScope::IntegratedAndPeak:
        return EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK;
    case TLoudnessScope::ShortTerm:
        break;
    }
    return EBUR128_MODE_S;
}

// BS.1770's weight of channel `index` of `channels`: the 5.1 order is L R C LFE Ls Rs, whose LFE counts
// for nothing and whose surround channels (and the back ones of 7.1) count 1.41 times; four channels
// are L R Ls Rs; every other layout counts each channel once.
int ChannelRole(int index, int channels) {
    if (channels == 4) return index < 2 ? EBUR128_LEFT : EBUR128_LEFT_SURROUND;
    if (channels < 6) return EBUR128_LEFT;
    if (index == 3) return EBUR128_UNUSED;
    return index < 3 ? EBUR128_LEFT : EBUR128_LEFT_SURROUND;
}

// The loudness the library answers, minus infinity for nothing measured (it says so with a huge negative
// value or an error).
template <typename TRead> double Loudness(ebur128_state* state, TRead read) {
    double value = 0;
    if (read(state, &value) != EBUR128_SUCCESS || !std::isfinite(value) || value < -200) return Silent;
    return value;
}

// BS.1770's loudness of a mean weighted energy.
double LoudnessOfEnergy(double energy) {
    return energy > 0 ? -0.691 + 10 * std::log10(energy) : Silent;
}

// How often the momentary and short-term loudness are read for their largest values: every 100 ms, as
// EBU R 128 updates them.
std::size_t ReadingStep(int sampleRate) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate) / 10);
}

} // namespace loudness_detail

using namespace loudness_detail;

struct TLoudnessMeter::TStates {
    struct TDeleter {
        void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
    };
    using TState = std::unique_ptr<ebur128_state, TDeleter>;
    TState All;
    std::vector<TState> Each;
    std::vector<std::vector<float>> Lanes;
    // The energy of each meter's last 30 stretches of 100 ms: the momentary loudness is the mean of the
    // last 4, the short-term of all 30. Reading the library's windows every 100 ms would sum 3 s of
    // samples each time; a stretch is summed once. Each short-term value of a full 3 s goes into the
    // loudness range, ten a second: taken once a second, as the library takes them, the range misses
    // the values between and reads up to a unit apart from meters that take them all.
    struct TStretches {
        std::array<double, 30> Energy{};
        std::size_t Next = 0;
        std::size_t Count = 0;
        TLoudnessRange Range;
        double Mean(std::size_t count) const {
            double sum = 0;
            for (std::size_t i = 1; i <= count; ++i)
                sum += Energy[(Next + Energy.size() - i) % Energy.size()];
            return sum / double(count);
        }
    };
    std::vector<TStretches> Stretches; // [0] all channels, then each channel

    // The meters and channels that read the peaks of channel `channel` of `channels` (all for -1).
    std::vector<std::pair<ebur128_state*, unsigned>> PeakChannels(int channel, int channels) const {
        std::vector<std::pair<ebur128_state*, unsigned>> found;
        for (int c = 0; c < channels; ++c)
            if (channel < 0 || c == channel)
                found.emplace_back(Each.empty() ? All.get() : Each[std::size_t(c)].get(),
                                   Each.empty() ? unsigned(c) : 0u);
        return found;
    }
};

namespace loudness_detail {

// The largest of a peak the library reads (true or sample peak) over the channels of the meters given,
// each meter with the channel it reads.
template <typename TRead>
double LargestPeak(const std::vector<std::pair<ebur128_state*, unsigned>>& channels, TRead read) {
    double peak = 0, value = 0;
    for (const auto& [state, channel] : channels)
        if (read(state, channel, &value) == EBUR128_SUCCESS) peak = std::max(peak, value);
    return peak;
}

TLoudnessFigures Figures(ebur128_state* state,
                         const std::vector<std::pair<ebur128_state*, unsigned>>& peaks) {
    TLoudnessFigures figures;
    figures.Integrated = Loudness(state, ebur128_loudness_global);
    figures.TruePeak = LevelToDecibels(LargestPeak(peaks, ebur128_true_peak));
    figures.SamplePeak = LevelToDecibels(LargestPeak(peaks, ebur128_sample_peak));
    return figures;
}

} // namespace loudness_detail

TLoudnessMeter::TLoudnessMeter(int sampleRate, int channels, TLoudnessScope scope, bool eachChannel)
    : FChannels(channels), FScope(scope), FStates(std::make_unique<TStates>()) {
    if (sampleRate < 8 || channels < 1 || channels > 64)
        throw EAudioEffectError("Loudness: the sound's format (" + std::to_string(sampleRate) + " Hz, " +
                                std::to_string(channels) + " channels) cannot be measured.");
    const int mode = ModeOf(scope);
    // Each channel on its own is a mono signal. Where each is measured, its meter reads its peaks, so
    // that the oversampling of the true peak, the costly part, runs a channel a thread; the meter of all
    // channels then reads none.
    const bool each = eachChannel && channels > 1;
    const int peaks = EBUR128_MODE_TRUE_PEAK & ~EBUR128_MODE_M;
    auto make = [&](int count, int stateMode) {
        TStates::TState state(
            ebur128_init(static_cast<unsigned>(count), static_cast<unsigned long>(sampleRate), stateMode));
        if (!state) throw EAudioEffectError("Loudness: the meter could not be made.");
        return state;
    };
    FStates->All = make(channels, each ? mode & ~peaks : mode);
    for (int c = 0; c < channels; ++c)
        ebur128_set_channel(FStates->All.get(), static_cast<unsigned>(c), ChannelRole(c, channels));
    if (each) {
        for (int c = 0; c < channels; ++c)
            FStates->Each.push_back(make(1, mode));
        FEachMaxMomentary.assign(static_cast<std::size_t>(channels), Silent);
        FEachMaxShortTerm.assign(static_cast<std::size_t>(channels), Silent);
    }
    FStates->Lanes.resize(FStates->Each.size());
    FStates->Stretches.resize(1 + FStates->Each.size());
    FStep = ReadingStep(sampleRate);
}

TLoudnessMeter::~TLoudnessMeter() = default;

void TLoudnessMeter::LeaveOut(int channel) {
    ebur128_set_channel(FStates->All.get(), static_cast<unsigned>(channel), EBUR128_UNUSED);
}

void TLoudnessMeter::Add(const float* samples, std::size_t frames) {
    const std::size_t channels = static_cast<std::size_t>(FChannels);
    const bool readMaxima = FScope == TLoudnessScope::Everything;
    // The meters go through the frames side by side, each in steps that end where a reading is due.
    auto feed = [&](std::size_t meter) {
        const bool all = meter == 0;
        ebur128_state* state = all ? FStates->All.get() : FStates->Each[meter - 1].get();
        const float* from = samples;
        if (!all) {
            std::vector<float>& lane = FStates->Lanes[meter - 1];
            lane.resize(frames);
            for (std::size_t f = 0; f < frames; ++f)
                lane[f] = samples[f * channels + meter - 1];
            from = lane.data();
        }
        const std::size_t width = all ? channels : 1;
        double& maxMomentary = all ? FMaxMomentary : FEachMaxMomentary[meter - 1];
        double& maxShortTerm = all ? FMaxShortTerm : FEachMaxShortTerm[meter - 1];
        std::size_t position = FPosition, done = 0;
        while (done < frames) {
            const std::size_t n =
                readMaxima ? std::min(frames - done, FStep - position % FStep) : frames - done;
            ebur128_add_frames_float(state, from + done * width, n);
            done += n;
            position += n;
            if (readMaxima && position % FStep == 0) {
                const double stretch = Loudness(state, [](ebur128_state* s, double* value) {
                    return ebur128_loudness_window(s, 100, value);
                });
                TStates::TStretches& stretches = FStates->Stretches[meter];
                stretches.Energy[stretches.Next] =
                    std::isfinite(stretch) ? std::pow(10.0, (stretch + 0.691) / 10) : 0;
                stretches.Next = (stretches.Next + 1) % stretches.Energy.size();
                maxMomentary = std::max(maxMomentary, LoudnessOfEnergy(stretches.Mean(4)));
                const double shortTerm = stretches.Mean(30);
                maxShortTerm = std::max(maxShortTerm, LoudnessOfEnergy(shortTerm));
                if (++stretches.Count >= stretches.Energy.size()) stretches.Range.Add(shortTerm);
            }
        }
    };
    ParallelEach(1 + FStates->Each.size(), !FStates->Each.empty() && frames >= 4096, feed);
    FPosition += frames;
}

TLoudnessReport TLoudnessMeter::Report() const {
    TLoudnessReport report;
    report.All = Figures(FStates->All.get(), FStates->PeakChannels(-1, FChannels));
    report.All.MaxMomentary = FMaxMomentary;
    report.All.MaxShortTerm = FMaxShortTerm;
    report.All.Range = FStates->Stretches[0].Range.Range();
    for (std::size_t c = 0; c < FStates->Each.size(); ++c) {
        TLoudnessFigures figures =
            Figures(FStates->Each[c].get(), FStates->PeakChannels(static_cast<int>(c), FChannels));
        figures.MaxMomentary = FEachMaxMomentary[c];
        figures.MaxShortTerm = FEachMaxShortTerm[c];
        figures.Range = FStates->Stretches[c + 1].Range.Range();
        report.Channels.push_back(figures);
    }
    return report;
}

double TLoudnessMeter::Integrated() const {
    return Loudness(FStates->All.get(), ebur128_loudness_global);
}

double TLoudnessMeter::TruePeak() const {
    return LevelToDecibels(LargestPeak(FStates->PeakChannels(-1, FChannels), ebur128_true_peak));
}

double TLoudnessMeter::LastTruePeak() const {
    return LargestPeak(FStates->PeakChannels(-1, FChannels), ebur128_prev_true_peak);
}

double TLoudnessMeter::NormalizingLoudness() const {
    const double integrated = Integrated();
    if (std::isfinite(integrated) || FPosition == 0 || FPosition >= FStep * 4) return integrated;
    const std::uint64_t ms = std::uint64_t(FPosition) * 100 / FStep;
    return ms > 0 ? WindowLoudness(static_cast<unsigned>(ms)) : integrated;
}

double TLoudnessMeter::WindowLoudness(unsigned milliseconds) const {
    return Loudness(FStates->All.get(), [milliseconds](ebur128_state* state, double* value) {
        return ebur128_loudness_window(state, milliseconds, value);
    });
}

double TLoudnessMeter::Momentary() const {
    return Loudness(FStates->All.get(), ebur128_loudness_momentary);
}

double TLoudnessMeter::ShortTerm() const {
    return Loudness(FStates->All.get(), ebur128_loudness_shortterm);
}

double LevelToDecibels(double level) {
    return level > 0 ? 20 * std::log10(level) : Silent;
}

namespace loudness_detail {

std::string Number(double value, const char* unit) {
    if (!std::isfinite(value)) return std::string("-inf ") + unit;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %s", value, unit);
    return text;
}

std::string ChannelName(std::size_t index, std::size_t channels) {
    static const char* const stereo[] = {"Left", "Right"};
    static const char* const surround[] = {"Left", "Right",         "Centre",
                                           "LFE",  "Left surround", "Right surround"};
    if (channels == 2) return stereo[index];
    if (channels == 6) return surround[index];
    if (channels == 1) return "Mono";
    return "Channel " + std::to_string(index + 1);
}

void AppendFigures(std::string& text, const TLoudnessFigures& figures, const std::string& indent) {
    text += indent + "Integrated loudness: " + Number(figures.Integrated, "LUFS") + "\n";
    text += indent + "Loudness range: " + Number(figures.Range, "LU") + "\n";
    text += indent + "Maximum momentary loudness: " + Number(figures.MaxMomentary, "LUFS") + "\n";
    text += indent + "Maximum short-term loudness: " + Number(figures.MaxShortTerm, "LUFS") + "\n";
    text += indent + "True peak: " + Number(figures.TruePeak, "dBTP") + "\n";
    text += indent + "Sample peak: " + Number(figures.SamplePeak, "dBFS") + "\n";
}

} // namespace loudness_detail

std::string LoudnessReportText(const TLoudnessReport& report) {
    std::string text = "All channels\n";
    AppendFigures(text, report.All, "  ");
    for (std::size_t c = 0; c < report.Channels.size(); ++c) {
        text += ChannelName(c, report.Channels.size()) + "\n";
        AppendFigures(text, report.Channels[c], "  ");
    }
    return text;
}

} // namespace effects
