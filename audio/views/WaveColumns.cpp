/*
 * Fills one list per shown channel, either with the min, max and RMS of each pixel column or, when
 * the view has fewer frames than pixels, with the frames themselves. Update() compares its
 * arguments with those of the last call, picks the mode and, for columns, has Summarize() walk the
 * slices of the sequence. Each piece is summarized in its block, scaled by its slice's gain and
 * merged into the column, so slices with different gains can share one column. FLevels keeps the
 * intermediate summaries from one update to the next.
 */
#include "audio/views/WaveColumns.h"

#include "audio/SampleSequence.h"

#include <algorithm>
#include <cmath>

namespace {

// Division cuts towards zero, so this rounds down only for values from 0 up; 5000 at a step of
// 1024 gives 4096.
std::int64_t RoundDown(std::int64_t v, std::int64_t step) {
    return v / step * step;
}

// The step column edges move to: the largest of which a column holds four, or 0 for exact edges.
std::int64_t SnapStep(double framesPerPixel) {
    // Steps ascend, so the last match is the largest. At 5000 frames a pixel the step of 1024 fits
    // four times and 4096 does not, so 1024 is taken.
    std::int64_t snap = 0;
    for (std::int64_t step : TSummaryLevels::Steps)
        if (framesPerPixel >= 4.0 * double(step)) snap = step;
    return snap;
}

} // namespace

void TWaveColumns::Update(const TSampleSequence& samples, std::uint64_t serial, const TViewMapping& view,
                          const std::vector<int>& channels) {
    if (FValid && serial == FSerial && view.Start() == FStart && view.Span() == FSpan &&
        view.Width() == FWidth && channels == FChannels)
        return;
    FValid = true;
    FSerial = serial;
    FStart = view.Start();
    FSpan = view.Span();
    FWidth = view.Width();
    FChannels = channels;
    FFrameMode = view.Span() < view.Width();
    const std::size_t lanes = channels.size();
    // Both lists get an entry per lane in either mode, so the accessors can be indexed by lane
    // even when their list is empty.
    FColumns.assign(lanes, {});
    FFrames.assign(lanes, {});
    if (FFrameMode) {
        // One frame either side, so the lines run on to the edges.
        FFirstFrame = std::max<std::int64_t>(0, view.Start() - 1);
        // The end is exclusive: a start of 100 and a span of 50 read frames 99 to 151. A view past
        // the end of the sound gives a count of 0.
        const std::int64_t last = std::min(samples.Frames(), view.Start() + view.Span() + 2);
        const std::int64_t count = std::max<std::int64_t>(0, last - FFirstFrame);
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            FFrames[lane].resize(std::size_t(count));
            samples.ReadChannel(channels[lane], FFirstFrame, count, FFrames[lane].data());
        }
        return;
    }
    for (std::size_t lane = 0; lane < lanes; ++lane)
        Summarize(samples, channels[lane], view, FColumns[lane]);
    // Comes after the lanes are done, since trimming also drops the shortcut to the last block
    // used.
    FLevels.Trim();
}

void TWaveColumns::Summarize(const TSampleSequence& samples, int channel, const TViewMapping& view,
                             std::vector<TWaveColumn>& out) {
    const int width = view.Width();
    out.assign(std::size_t(width), TWaveColumn{});
    const std::vector<TBlockSlice>& slices = samples.Slices();
    const std::int64_t total = samples.Frames();
    const std::int64_t snap = SnapStep(view.FramesPerPixel());
    // Columns run left to right, so the slice walk never goes back.
    std::size_t slice = 0;
    std::int64_t sliceStart = 0;
    for (int i = 0; i < width; ++i) {
        // A column outside the sound is clamped to an empty range and keeps its default, which
        // counts as empty.
        const std::int64_t a = std::clamp<std::int64_t>(view.ColumnStart(i), 0, total);
        const std::int64_t b = std::clamp<std::int64_t>(view.ColumnStart(i + 1), 0, total);
        if (a >= b) continue;
        while (slice < slices.size() && sliceStart + slices[slice].Frames <= a) {
            sliceStart += slices[slice].Frames;
            ++slice;
        }
        TRangeSummary sum;
        // The column walks on with copies, because the next column may start in the same slice
        // that this one starts in.
        std::size_t s = slice;
        std::int64_t sStart = sliceStart, pos = a;
        while (pos < b && s < slices.size()) {
            const TBlockSlice& piece = slices[s];
            const std::int64_t sliceEnd = sStart + piece.Frames;
            const std::int64_t n = std::min(b, sliceEnd) - pos;
            std::int64_t from = piece.Offset + (pos - sStart), to = from + n;
            if (snap > 0) {
                // Edges move outwards to whole steps but stay within the slice, so no frames cut
                // off by an edit show up. At a step of 1024, frames 5000 to 10000 of a long slice
                // become 4096 to 10240.
                from = std::max(piece.Offset, RoundDown(from, snap));
                to = std::min(piece.Offset + piece.Frames, RoundDown(to + snap - 1, snap));
            }
            // Whole steps come from the levels; a slice's edge inside a step from the block itself.
            if (snap > 0 && from % snap == 0 && (to % snap == 0 || to == piece.Block->Frames()))
                sum.Merge(FLevels.Summarize(piece.Block, channel, from, to, snap).Scaled(piece.Gain));
            else
                sum.Merge(piece.Block->Summarize(channel, from, to - from).Scaled(piece.Gain));
            // Advances by the exact length, not the rounded one, so snapping does not shift the
            // pieces that follow.
            pos += n;
            if (pos >= sliceEnd) {
                sStart = sliceEnd;
                ++s;
            }
        }
        if (sum.Count <= 0) continue;
        out[std::size_t(i)] = TWaveColumn{sum.Min, sum.Max, float(sum.Rms())};
    }
}
