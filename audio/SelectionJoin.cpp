#include "audio/SelectionJoin.h"

#include "audio/effects/EffectMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace selection_join_detail {

// The share of the incoming sound at step i of n: a raised cosine from 0 to 1, which starts and ends
// without a bend, so that the crossfade itself adds nothing above a few hundred hertz. Both shares add
// up to 1, which keeps the level of sounds that are alike (a filter's result beside its source).
double Incoming(std::int64_t i, std::int64_t n) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * (double(i) + 0.5) / double(n));
}

// Frames [from, from + count) of a sequence, interleaved, with what is not a number made silence (as
// the effects read them).
std::vector<float> Read(const TSampleSequence& sequence, std::int64_t from, std::int64_t count) {
    std::vector<float> frames(std::size_t(count * sequence.Channels()), 0.0f);
    sequence.ReadInterleaved(from, count, frames.data());
    effects::ReplaceNonFinite(frames.data(), frames.size());
    return frames;
}

// out := outgoing crossfaded into incoming, both interleaved frames of the same count.
void CrossFade(const std::vector<float>& outgoing, std::vector<float>& incoming, int channels) {
    const std::int64_t frames = std::int64_t(incoming.size()) / channels;
    for (std::int64_t f = 0; f < frames; ++f) {
        const float in = float(Incoming(f, frames)), out = 1.0f - in;
        for (int c = 0; c < channels; ++c) {
            const std::size_t i = std::size_t(f * channels + c);
            incoming[i] = outgoing[i] * out + incoming[i] * in;
        }
    }
}

} // namespace selection_join_detail

TSampleSequence JoinToSurroundings(const TSampleSequence& source, std::int64_t start, std::int64_t end,
                                   const TSampleSequence& result, int sampleRate,
                                   const std::shared_ptr<TBlockStore>& store) {
    using namespace selection_join_detail;
    const bool joinStart = start > 0, joinEnd = end < source.Frames();
    const std::int64_t length = result.Frames(), selected = end - start;
    const std::int64_t fade =
        std::min({std::int64_t(std::llround(SelectionJoinMs / 1000.0 * sampleRate)), length / 2, selected});
    if ((!joinStart && !joinEnd) || fade < 2) return result;
    const int channels = source.Channels();
    const std::int64_t head = joinStart ? fade : 0, tail = joinEnd ? fade : 0;
    TSequenceBuilder builder(store, channels);
    if (joinStart) {
        std::vector<float> first = Read(result, 0, fade);
        CrossFade(Read(source, start, fade), first, channels);
        builder.AppendInterleaved(first.data(), fade);
    }
    builder.AppendSequence(result.Sub(head, length - head - tail));
    if (joinEnd) {
        std::vector<float> last = Read(source, end - fade, fade);
        CrossFade(Read(result, length - fade, fade), last, channels);
        builder.AppendInterleaved(last.data(), fade);
    }
    return builder.Finish();
}
