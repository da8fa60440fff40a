#include "audio/SequenceLoudness.h"

#include "audio/effects/EffectMath.h"

#include <algorithm>
#include <vector>

TSequenceLoudness MeasureSequenceLoudness(const TSampleSequence& samples, std::int64_t start,
                                          std::int64_t frames, int sampleRate, effects::TLoudnessScope scope,
                                          bool eachChannel,
                                          const std::function<bool(int percent)>& progress) {
    const int channels = samples.Channels();
    effects::TLoudnessMeter meter(sampleRate, channels, scope, eachChannel);
    start = std::clamp<std::int64_t>(start, 0, samples.Frames());
    frames = std::clamp<std::int64_t>(frames, 0, samples.Frames() - start);
    // Blocks of a second or so: large enough for the meters to run side by side, small enough for the
    // progress to move.
    const std::int64_t step = std::max(4096, sampleRate);
    std::vector<float> block;
    TSequenceLoudness result;
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t n = std::min(step, frames - done);
        block.resize(static_cast<std::size_t>(n * channels));
        samples.ReadInterleaved(start + done, n, block.data());
        // A sample that is not a number counts as silence, as every effect takes it.
        effects::ReplaceNonFinite(block.data(), block.size());
        meter.Add(block.data(), static_cast<std::size_t>(n));
        done += n;
        if (progress && !progress(static_cast<int>(done * 100 / frames))) {
            result.Stopped = true;
            break;
        }
    }
    result.Report = meter.Report();
    result.NormalizingLoudness = meter.NormalizingLoudness();
    return result;
}
