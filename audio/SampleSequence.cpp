/*
 * Keeps sound as a list of slices into shared blocks, and cuts, joins and scales it by rewriting
 * that list. FSlices and FStarts run in step: an FStarts entry is the total of frames up to the
 * end of its slice, so a binary search finds where a read begins and the loop walks on from there.
 * Replace, Erase and Insert come down to Sub and Append, which build through AppendSlice. The
 * builder collects samples in one planar buffer, which has to be flushed before slices from
 * elsewhere are added and before the result is handed out.
 */
#include "audio/SampleSequence.h"

#include "audio/AudioError.h"

#include <algorithm>
#include <system_error>

namespace {
void ScaleSamples(float* samples, std::int64_t count, float gain) {
    for (std::int64_t k = 0; k < count; ++k)
        samples[k] *= gain;
}
} // namespace

// Finds the first running total above the frame. With slices of 10 and 5 frames FStarts is {10,
// 15}: frame 9 gives slice 0 and frame 10 gives slice 1. Frame 15 gives 2, which is no slice, so
// callers check the range first.
std::size_t TSampleSequence::SliceAt(std::int64_t frame) const {
    return static_cast<std::size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), frame) -
                                    FStarts.begin());
}

std::vector<std::shared_ptr<const TSampleBlock>> TSampleSequence::BlocksWithin(std::int64_t start,
                                                                               std::int64_t count) const {
    std::vector<std::shared_ptr<const TSampleBlock>> blocks;
    const std::int64_t end = std::min(Frames(), start + count);
    // The first slice may begin before start, so its beginning is tested too. With slices ending
    // at 10, 15 and 25, start 5 and count 15 pass over the first, take the second and stop at the
    // third, which ends past 20.
    for (std::size_t i = start < end ? SliceAt(std::max<std::int64_t>(0, start)) : FSlices.size();
         i < FSlices.size() && FStarts[i] <= end; ++i)
        if (FStarts[i] - FSlices[i].Frames >= start) blocks.push_back(FSlices[i].Block);
    return blocks;
}

void TSampleSequence::AppendSlice(const TBlockSlice& slice) {
    // Dropping empty slices here keeps FStarts strictly rising, and lets callers pass pieces of no
    // length without a test of their own.
    if (slice.Frames <= 0) return;
    if (slice.Block->Channels() != FChannels)
        throw EAudioError("Channel counts of the joined sounds differ.");
    // Neighbouring pieces of one block join again, so repeated edits do not fragment the sequence.
    if (!FSlices.empty() && FSlices.back().Block == slice.Block &&
        FSlices.back().Offset + FSlices.back().Frames == slice.Offset && FSlices.back().Gain == slice.Gain) {
        // The slice and its running total have to grow together. Frames 0 to 3 and 4 to 9 of one
        // block, at equal gain, become a single slice of 10 frames.
        FSlices.back().Frames += slice.Frames;
        FStarts.back() += slice.Frames;
        return;
    }
    FSlices.push_back(slice);
    // Frames() reads FStarts, not FSlices, so it still gives the total without the slice just
    // pushed.
    FStarts.push_back(Frames() + slice.Frames);
}

std::int64_t TSampleSequence::ReadChannel(int channel, std::int64_t start, std::int64_t count,
                                          float* dst) const {
    start = std::max<std::int64_t>(0, start);
    std::int64_t end = std::min(Frames(), start + std::max<std::int64_t>(0, count));
    std::int64_t pos = start;
    for (std::size_t i = pos < end ? SliceAt(pos) : FSlices.size(); pos < end && i < FSlices.size(); ++i) {
        const TBlockSlice& s = FSlices[i];
        std::int64_t sliceStart = FStarts[i] - s.Frames;
        // Only the first slice can be entered part way. With slices of 10 and 5 frames, start 8
        // and count 4 take 2 frames from place 8 of the first, then 2 from place 0 of the second.
        std::int64_t from = pos - sliceStart, n = std::min(end, FStarts[i]) - pos;
        float* out = dst + (pos - start);
        s.Block->Read(channel, s.Offset + from, n, out);
        // The gain is applied to the copy in dst, so the block, which other sequences may share,
        // keeps its samples.
        if (s.Gain != 1.0f) ScaleSamples(out, n, s.Gain);
        pos += n;
    }
    return end - start;
}

std::int64_t TSampleSequence::ReadInterleaved(std::int64_t start, std::int64_t count, float* dst) const {
    start = std::max<std::int64_t>(0, start);
    std::int64_t end = std::min(Frames(), start + std::max<std::int64_t>(0, count));
    std::vector<float> buf;
    std::int64_t pos = start;
    for (std::size_t i = pos < end ? SliceAt(pos) : FSlices.size(); pos < end && i < FSlices.size(); ++i) {
        const TBlockSlice& s = FSlices[i];
        std::int64_t sliceStart = FStarts[i] - s.Frames;
        std::int64_t from = pos - sliceStart, n = std::min(end, FStarts[i]) - pos;
        buf.resize(n);
        float* out = dst + (pos - start) * FChannels;
        for (int c = 0; c < FChannels; ++c) {
            // The block gives one channel at a time as a continuous run, so each goes through buf
            // and is then spread over every FChannels-th place of the output.
            s.Block->Read(c, s.Offset + from, n, buf.data());
            if (s.Gain != 1.0f) ScaleSamples(buf.data(), n, s.Gain);
            for (std::int64_t k = 0; k < n; ++k)
                out[k * FChannels + c] = buf[k];
        }
        pos += n;
    }
    return end - start;
}

TRangeSummary TSampleSequence::Summarize(int channel, std::int64_t start, std::int64_t count) const {
    TRangeSummary result;
    start = std::max<std::int64_t>(0, start);
    std::int64_t end = std::min(Frames(), start + std::max<std::int64_t>(0, count));
    std::int64_t pos = start;
    for (std::size_t i = pos < end ? SliceAt(pos) : FSlices.size(); pos < end && i < FSlices.size(); ++i) {
        const TBlockSlice& s = FSlices[i];
        std::int64_t sliceStart = FStarts[i] - s.Frames;
        std::int64_t n = std::min(end, FStarts[i]) - pos;
        // Each summary is scaled before it is merged, because neighbouring slices may have
        // different gains.
        result.Merge(s.Block->Summarize(channel, s.Offset + pos - sliceStart, n).Scaled(s.Gain));
        pos += n;
    }
    return result;
}

TSampleSequence TSampleSequence::Sub(std::int64_t start, std::int64_t count) const {
    TSampleSequence result(FChannels);
    start = std::max<std::int64_t>(0, start);
    std::int64_t end = std::min(Frames(), start + std::max<std::int64_t>(0, count));
    std::int64_t pos = start;
    for (std::size_t i = pos < end ? SliceAt(pos) : FSlices.size(); pos < end && i < FSlices.size(); ++i) {
        const TBlockSlice& s = FSlices[i];
        std::int64_t sliceStart = FStarts[i] - s.Frames;
        std::int64_t n = std::min(end, FStarts[i]) - pos;
        // The offset moves on by the part cut away: a slice with Offset 100 that begins at
        // sequence frame 10, cut from frame 15, goes on at Offset 105. The gain goes with it.
        result.AppendSlice({s.Block, s.Offset + pos - sliceStart, n, s.Gain});
        pos += n;
    }
    return result;
}

TSampleSequence TSampleSequence::Append(const TSampleSequence& other) const {
    // Working on a copy leaves both operands as they were, so a sequence can be appended to
    // itself.
    TSampleSequence result = *this;
    for (const TBlockSlice& s : other.FSlices)
        result.AppendSlice(s);
    return result;
}

TSampleSequence TSampleSequence::Scaled(float gain) const {
    TSampleSequence result = *this;
    // Lengths do not change, so FStarts stays valid as copied.
    for (TBlockSlice& s : result.FSlices)
        s.Gain *= gain;
    return result;
}

TSampleSequence TSampleSequence::Replace(std::int64_t start, std::int64_t count,
                                         const TSampleSequence& other) const {
    // An empty sequence adds no slices, so its channel count does not matter.
    if (other.Channels() != FChannels && !other.Empty())
        throw EAudioError("Channel counts of the joined sounds differ.");
    // start is clamped first because the limit of count depends on it. In 100 frames, replacing 50
    // from frame 90 by 5 others cuts count to 10 and gives 95 frames.
    start = std::clamp<std::int64_t>(start, 0, Frames());
    count = std::clamp<std::int64_t>(count, 0, Frames() - start);
    return Sub(0, start).Append(other).Append(Sub(start + count, Frames() - start - count));
}

TSampleSequence TSampleSequence::Erase(std::int64_t start, std::int64_t count) const {
    return Replace(start, count, TSampleSequence(FChannels));
}

TSampleSequence TSampleSequence::Insert(std::int64_t at, const TSampleSequence& other) const {
    // The clamping in Replace puts a place past the end at the end, and a negative one at the
    // front.
    return Replace(at, 0, other);
}

// ---------------------------------------------------------------------------------------------------

TSequenceBuilder::TSequenceBuilder(std::shared_ptr<TBlockStore> store, int channels)
    : FStore(std::move(store)), FChannels(channels), FDone(channels) {}

void TSequenceBuilder::NextPending() {
    const std::size_t size = std::size_t(FChannels * TSampleBlock::PreferredFrames);
    // get() waits for the buffer if it is not ready and leaves FNext invalid, which lets
    // FlushPending order another one.
    FPending = FNext.valid() ? FNext.get() : TSampleBuffer(size);
}

// Turns the pending frames into a block at the end of FDone. A full buffer is given away, and a
// partly filled one is copied and kept for reuse.
void TSequenceBuilder::FlushPending() {
    if (FPendingFrames == 0) return;
    std::shared_ptr<const TSampleBlock> block;
    if (FPendingFrames == TSampleBlock::PreferredFrames) {
        // A full buffer is already a planar block: hand it over whole.
        block = TSampleBlock::Create(*FStore, std::move(FPending), FChannels, FPendingFrames);
        // The append methods ask for a new buffer when FPending is empty, so it is set to that
        // state explicitly after the move.
        FPending = TSampleBuffer();
        if (!FNext.valid()) // a whole block went by: more are likely to follow
            try {
                // The async policy makes the buffer on another thread at once; a deferred task
                // would run only inside get(), on the caller's thread.
                FNext = std::async(std::launch::async,
                                   [size = std::size_t(FChannels * TSampleBlock::PreferredFrames)] {
                                       return TSampleBuffer(size);
                                   });
            } catch (const std::system_error&) {
                // No thread can be started now (a limit on threads or memory): NextPending makes the
                // buffer itself.
            }
    } else {
        // Channels lie PreferredFrames apart in the buffer but must lie FPendingFrames apart in
        // the block: with 100 stereo frames the second channel moves to place 100.
        TSampleBuffer planar(std::size_t(FChannels * FPendingFrames));
        for (int c = 0; c < FChannels; ++c)
            std::copy_n(FPending.Data() + c * TSampleBlock::PreferredFrames, FPendingFrames,
                        planar.Data() + c * FPendingFrames);
        block = TSampleBlock::Create(*FStore, std::move(planar), FChannels, FPendingFrames);
    }
    FDone.AppendSlice({block, 0, FPendingFrames});
    FPendingFrames = 0;
}

void TSequenceBuilder::AppendInterleaved(const float* data, std::int64_t frames) {
    while (frames > 0) {
        if (FPending.Empty()) NextPending();
        std::int64_t n = std::min(frames, TSampleBlock::PreferredFrames - FPendingFrames);
        for (int c = 0; c < FChannels; ++c) {
            float* dst = FPending.Data() + c * TSampleBlock::PreferredFrames + FPendingFrames;
            for (std::int64_t k = 0; k < n; ++k)
                dst[k] = data[k * FChannels + c];
        }
        FPendingFrames += n;
        data += n * FChannels;
        frames -= n;
        // Flushing as soon as the buffer is full keeps room for at least one frame on the next
        // pass; otherwise n would be 0 and the loop would not end.
        if (FPendingFrames == TSampleBlock::PreferredFrames) FlushPending();
    }
}

void TSequenceBuilder::AppendPlanar(const float* const* channels, std::int64_t frames) {
    std::int64_t done = 0;
    while (done < frames) {
        if (FPending.Empty()) NextPending();
        std::int64_t n = std::min(frames - done, TSampleBlock::PreferredFrames - FPendingFrames);
        for (int c = 0; c < FChannels; ++c)
            std::copy_n(channels[c] + done, n,
                        FPending.Data() + c * TSampleBlock::PreferredFrames + FPendingFrames);
        FPendingFrames += n;
        done += n;
        if (FPendingFrames == TSampleBlock::PreferredFrames) FlushPending();
    }
}

namespace sequence_detail {
// One shared zero block per channel count; it lives in memory whatever the document's store is.
std::shared_ptr<const TSampleBlock> MakeZeroBlock(int channels) {
    auto store = MakeMemoryBlockStore();
    std::vector<float> zeros(channels * TSampleBlock::PreferredFrames, 0.0f);
    return TSampleBlock::Create(*store, zeros.data(), channels, TSampleBlock::PreferredFrames);
}
// The statics are made once, on the first call, even when several threads call. Any count but 1
// gets the stereo block, so callers pass only 1 or 2.
std::shared_ptr<const TSampleBlock> ZeroBlock(int channels) {
    static const std::shared_ptr<const TSampleBlock> mono = MakeZeroBlock(1);
    static const std::shared_ptr<const TSampleBlock> stereo = MakeZeroBlock(2);
    return channels == 1 ? mono : stereo;
}
} // namespace sequence_detail

void TSequenceBuilder::AppendSilence(std::int64_t frames) {
    if (frames <= 0) return;
    // Samples still pending come before the silence, so they have to reach FDone first.
    FlushPending();
    if (FChannels > 2) {
        std::vector<float> zeros(FChannels * 4096, 0.0f);
        while (frames > 0) {
            std::int64_t n = std::min<std::int64_t>(frames, 4096);
            AppendInterleaved(zeros.data(), n);
            frames -= n;
        }
        return;
    }
    auto zero = sequence_detail::ZeroBlock(FChannels);
    while (frames > 0) {
        std::int64_t n = std::min(frames, zero->Frames());
        // Each slice begins at offset 0 and so does not continue the one before: long silence adds
        // one small slice per zero block's length.
        FDone.AppendSlice({zero, 0, n});
        frames -= n;
    }
}

void TSequenceBuilder::AppendSequence(const TSampleSequence& other) {
    // Without this flush the pending frames would end up after the other sequence.
    FlushPending();
    FDone = FDone.Append(other);
}

TSampleSequence TSequenceBuilder::Finish() {
    FlushPending();
    TSampleSequence result = FDone;
    // FDone starts afresh, so the builder can go on to make another sequence.
    FDone = TSampleSequence(FChannels);
    return result;
}
