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

std::vector<float> TPitchShiftSegment::Shift(const TLaneSpan& input, std::int64_t from,
                                             std::size_t frames) const {
    using namespace pitch_segment_detail;
    const std::int64_t first = from - ReadsBefore();
    const std::int64_t end = from + static_cast<std::int64_t>(frames) + ReadsAfter();
    thread_local std::vector<float> samples; // kept: a stretch is several hundred kilobytes
    samples.resize(static_cast<std::size_t>(end - first));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = input.At(first + static_cast<std::int64_t>(i));
    // Past the signal's ends the shifter reads the signal carried on rather than silence: the selection's
    // start and end are where the signal was cut, not where it starts or stops sounding, and a steady
    // sound cut off there would come out as an attack (overshooting, echoing ahead) at each end.
    const std::int64_t known = std::clamp<std::int64_t>(0 - first, 0, end - first),
                       knownEnd = std::clamp<std::int64_t>(input.Limit - first, known, end - first);
    if (knownEnd > known) {
        float* signal = samples.data() + known;
        const auto count = static_cast<std::size_t>(knownEnd - known);
        if (known > 0)
            ContinueBefore(signal, count, samples.data(), static_cast<std::size_t>(known), Continuation);
        if (knownEnd < end - first)
            ContinueAfter(signal, count, samples.data() + knownEnd,
                          static_cast<std::size_t>(end - first - knownEnd), Continuation);
    }
    return FShifter.Shift(samples, static_cast<std::size_t>(from - first), frames);
}

} // namespace effects
