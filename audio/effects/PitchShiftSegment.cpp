#include "audio/effects/PitchShiftSegment.h"

#include "audio/effects/SoundContinuation.h"

#include <algorithm>

namespace effects {

namespace pitch_segment_detail {
// The signal is carried on past its ends repeating the stretch before each end at which it repeats
// itself best: 46 ms compared at lags from 1.5 to 93 ms (a period of tones down to 11 Hz, a few periods
// of a chord of close notes).
constexpr TRepeatSearch Continuation{2048, 64, 4096};
} // namespace pitch_segment_detail

TPitchShiftSegment::TPitchShiftSegment(int sampleRate, double factor) : FShifter(sampleRate, factor) {}

std::int64_t TPitchShiftSegment::ReadsBefore() const {
    return FShifter.Settling();
}

std::int64_t TPitchShiftSegment::ReadsAfter() const {
    return FShifter.Settling();
}

TChannelSamples TPitchShiftSegment::Shift(const std::vector<TLaneSpan>& inputs, std::int64_t from,
                                          std::size_t frames, std::int64_t meet) const {
    using namespace pitch_segment_detail;
    const std::size_t channels = inputs.size();
    const std::int64_t first = from - ReadsBefore();
    const std::int64_t end = from + static_cast<std::int64_t>(frames) + ReadsAfter();
    thread_local TChannelSamples samples; // kept: a stretch is several hundred kilobytes a channel
    samples.resize(channels);
    for (std::size_t c = 0; c < channels; ++c) {
        samples[c].resize(static_cast<std::size_t>(end - first));
        for (std::size_t i = 0; i < samples[c].size(); ++i)
            samples[c][i] = inputs[c].At(first + static_cast<std::int64_t>(i));
    }
    // Past the signal's ends the shifter reads the signal carried on rather than silence: the selection's
    // start and end are where the signal was cut, not where it starts or stops sounding, and a steady
    // sound cut off there would come out as an attack (overshooting, echoing ahead) at each end. The
    // channels are carried on together, so that they stay in step with each other.
    const std::int64_t limit = channels > 0 ? inputs[0].Limit : 0;
    const std::int64_t known = std::clamp<std::int64_t>(0 - first, 0, end - first),
                       knownEnd = std::clamp<std::int64_t>(limit - first, known, end - first);
    if (knownEnd > known) {
        const auto count = static_cast<std::size_t>(knownEnd - known);
        std::vector<const float*> signal(channels);
        std::vector<float*> before(channels), after(channels);
        for (std::size_t c = 0; c < channels; ++c) {
            signal[c] = samples[c].data() + known;
            before[c] = samples[c].data();
            after[c] = samples[c].data() + knownEnd;
        }
        if (known > 0) ContinueBefore(signal, count, before, static_cast<std::size_t>(known), Continuation);
        if (knownEnd < end - first)
            ContinueAfter(signal, count, after, static_cast<std::size_t>(end - first - knownEnd),
                          Continuation);
    }
    return FShifter.Shift(samples, static_cast<std::size_t>(from - first), frames, first,
                          meet >= 0 ? meet - first : -1);
}

} // namespace effects
