/*
 * Draws spectrogram pictures and caches the spectra they are made of. Picture returns the lane's
 * stored pixels when its key is unchanged; otherwise it asks Spectrum for the levels of each
 * column, colours them through the ramp and calls Trim. Spectrum serves a column from the cache of
 * the sample block under it, or has Compute transform the samples afresh where the window crosses
 * a slice's edge. FBytes must follow each change to the cached frames, since Trim decides by it.
 */
#include "audio/views/FrequencyTimeView.h"

#include "audio/SampleSequence.h"
#include "audio/views/ColorRamp.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <bit>
#include <cmath>

// A frame of a block: where it is (channel, hop and grid index) and the gain of the slice it was read
// through, as one block may be shown at several levels.
struct TSpectrogramFrameKey {
    // Holds the channel from bit 60, the base-two logarithm of the hop from bit 52 and the grid
    // index below that.
    std::uint64_t Where;
    std::uint32_t GainBits;
    bool operator==(const TSpectrogramFrameKey&) const = default;
};
struct TSpectrogramFrameKeyHash {
    std::size_t operator()(const TSpectrogramFrameKey& key) const {
        // The multiplication spreads the 32 gain bits over the whole word, so that they also reach
        // the bits of channel and hop.
        return std::hash<std::uint64_t>()(key.Where ^ (std::uint64_t(key.GainBits) * 0x9E3779B97F4A7C15ull));
    }
};

// The cached frames of one block. The map is keyed by the block's bare address, which may be
// reused after the block is freed; the weak pointer tells such a stale entry from a live one
// without keeping the block alive.
struct TSpectrogram::TBlockSpectra {
    std::weak_ptr<const TSampleBlock> Block; // the entry goes when its block goes
    std::unordered_map<TSpectrogramFrameKey, std::vector<std::uint8_t>, TSpectrogramFrameKeyHash> Frames;
    // The value of FUse when a picture last read from this block; Trim drops the smallest first.
    std::uint64_t LastUse = 0;
};

namespace {

constexpr int Bins = TSpectrogram::FftSize / 2 + 1;

} // namespace

// FLoose gets its full size here and is overwritten by each uncached frame.
TSpectrogram::TSpectrogram() : FFrame(FftSize), FLevels(Bins), FLoose(Bins) {}
TSpectrogram::~TSpectrogram() = default;

std::uint32_t TSpectrogram::RampPixel(int level) {
    return Ramp()[std::size_t(std::clamp(level, 0, 255))];
}

const TColorRamp& TSpectrogram::Ramp() {
    // Black through deep blue, purple, red and orange to yellow and white.
    static const TColorRamp ramp = MakeColorRamp({{0.00, 0, 0, 0},
                                                  {0.18, 10, 0, 90},
                                                  {0.38, 120, 0, 150},
                                                  {0.58, 215, 30, 60},
                                                  {0.76, 255, 140, 0},
                                                  {0.90, 255, 230, 70},
                                                  {1.00, 255, 255, 255}});
    return ramp;
}

// The byte count goes back to zero together with the spectra, and without the keys the next
// Picture call draws anew.
void TSpectrogram::Clear() {
    FBlocks.clear();
    FBytes = 0;
    FPictureKeys.clear();
    FPictures.clear();
}

void TSpectrogram::Compute(const TSampleSequence& samples, int channel, std::int64_t centre,
                           std::uint8_t* out) {
    // The window may reach past either end of the document; what lies outside stays zero. With the
    // centre at frame 100, first is -412, so reading starts at frame 0 and fills the buffer from
    // index 412.
    const std::int64_t first = centre - FftSize / 2;
    const std::int64_t from = std::max<std::int64_t>(0, first);
    const std::int64_t to = std::min(samples.Frames(), first + FftSize);
    std::fill(FFrame.begin(), FFrame.end(), 0.0f);
    if (to > from) samples.ReadChannel(channel, from, to - from, FFrame.data() + (from - first));
    FAnalyzer.Analyze(FFrame.data(), FftSize, FLevels.data());
    for (int k = 0; k < Bins; ++k) {
        // Maps FloorDb..0 dB to 0..255: -54 dB gives 0.5, then 127.5, rounded to 128. The clamp
        // catches levels below the floor, as the analyzer goes down to -140 dB, and those above 0
        // dB.
        const float t = (FLevels[std::size_t(k)] - FloorDb) / -FloorDb;
        out[k] = std::uint8_t(std::clamp(std::lround(t * 255), 0l, 255l));
    }
}

// The returned levels may sit in FLoose, which the next call can overwrite, so the caller must use
// them before asking for another column. The hop must be a power of two.
const std::uint8_t* TSpectrogram::Spectrum(const TSampleSequence& samples, int channel, std::int64_t centre,
                                           std::int64_t hop, TSliceWalk& walk) {
    // The slice holding the centre; columns come left to right, so the walk only goes forward.
    const std::vector<TBlockSlice>& slices = samples.Slices();
    std::size_t& i = walk.Index;
    std::int64_t& sliceStart = walk.Start;
    while (i < slices.size() && sliceStart + slices[i].Frames <= centre)
        sliceStart += slices[i++].Frames;
    // No slice holds the centre, so there is no block to cache under.
    if (i == slices.size()) {
        Compute(samples, channel, centre, FLoose.data());
        return FLoose.data();
    }
    const TBlockSlice& slice = slices[i];
    // Frames sit on a grid of the block: half a window in, then every `hop` frames.
    const std::int64_t offset = slice.Offset + (centre - sliceStart);
    // Picks the nearest grid frame, at most half a hop away once the offset is 512 or more. With
    // offset 5000 and hop 256, 4488 / 256 is 17.53, so k is 18 and the grid frame 5120. As the
    // grid belongs to the block and not to the slice, a cut or moved slice finds the same frames
    // again.
    const std::int64_t k =
        std::max<std::int64_t>(0, std::llround(double(offset - FftSize / 2) / double(hop)));
    const std::int64_t grid = FftSize / 2 + k * hop;
    // The test is against the slice, not the whole block: beyond the slice's edge the document
    // holds other samples, and the spectrum would not depend on this block alone.
    const bool inside =
        grid - FftSize / 2 >= slice.Offset && grid + FftSize / 2 <= slice.Offset + slice.Frames;
    if (!inside) {
        Compute(samples, channel, centre, FLoose.data());
        return FLoose.data();
    }
    std::unique_ptr<TBlockSpectra>& entry = FBlocks[slice.Block.get()];
    if (!entry || entry->Block.expired()) { // new, or a new block at a freed block's address
        // The old block's frames leave the byte count before the entry is replaced.
        if (entry)
            for (auto& frame : entry->Frames)
                FBytes -= frame.second.size();
        entry = std::make_unique<TBlockSpectra>();
        entry->Block = slice.Block;
    }
    // Marks the block as used by the current picture, which keeps Trim from dropping it.
    entry->LastUse = FUse;
    // The trailing zeros of a power of two are its logarithm: hop 256 is stored as 8. The gain is
    // compared by its bits.
    const TSpectrogramFrameKey key{(std::uint64_t(channel) << 60) |
                                       (std::uint64_t(std::countr_zero(std::uint64_t(hop))) << 52) |
                                       std::uint64_t(k),
                                   std::bit_cast<std::uint32_t>(slice.Gain)};
    auto found = entry->Frames.find(key);
    if (found != entry->Frames.end()) return found->second.data();
    std::vector<std::uint8_t> levels(Bins);
    // Turns the grid frame from a place in the block back into a document frame.
    Compute(samples, channel, sliceStart + (grid - slice.Offset), levels.data());
    FBytes += levels.size();
    return entry->Frames.emplace(key, std::move(levels)).first->second.data();
}

// The result refers to the stored picture, so it holds until Clear, a redraw of the same lane, or
// a call with a higher lane that makes the list grow.
const std::vector<std::uint32_t>& TSpectrogram::Picture(const TSampleSequence& samples, std::uint64_t serial,
                                                        int lane, int channel, const TViewMapping& view,
                                                        int height) {
    if (FPictures.size() <= std::size_t(lane)) {
        FPictures.resize(std::size_t(lane) + 1);
        FPictureKeys.resize(std::size_t(lane) + 1);
    }
    // The samples themselves are not compared; the serial stands for them, so it must change
    // whenever they do.
    const TPictureKey key{serial, channel, view.Start(), view.Span(), view.Width(), height};
    std::vector<std::uint32_t>& picture = FPictures[std::size_t(lane)];
    if (FPictureKeys[std::size_t(lane)] == key) return picture;
    FPictureKeys[std::size_t(lane)] = key;
    const int width = view.Width();
    height = std::max(0, height);
    picture.assign(std::size_t(width) * std::size_t(height), RampPixel(0));
    if (height == 0) return picture;
    ++FUse;
    // Each row shows the loudest of the bins it covers (row 0 is the highest frequency): with fewer rows
    // than bins every bin goes to its row, with more every row takes its bin.
    const bool binsToRows = height <= Bins - 1;
    std::vector<int> rowOfBin(Bins), binOfRow(static_cast<std::size_t>(height));
    // With 256 rows, bins 0 and 1 go to row 255 and bins 2 and 3 to row 254. Bin 512 would come
    // out at row -1 and is clamped into row 0.
    for (int b = 0; b < Bins; ++b)
        rowOfBin[std::size_t(b)] =
            std::clamp(height - 1 - int(std::int64_t(b) * height / (Bins - 1)), 0, height - 1);
    for (int r = 0; r < height; ++r)
        binOfRow[std::size_t(r)] = int(std::int64_t(height - 1 - r) * (Bins - 1) / std::max(1, height - 1));
    // Rounding down to a power of two lets nearby zoom levels share cached frames: 300 frames a
    // pixel gives a hop of 256. It is at least 1 when zoomed in below one frame a pixel.
    const std::int64_t hop = std::bit_floor(std::uint64_t(std::max<std::int64_t>(1, view.Span() / width)));
    const double framesPerPixel = view.FramesPerPixel();
    TSliceWalk walk;
    // Tiles of columns: their levels first (column by column), then their pixels row by row, so both
    // passes walk memory in order.
    constexpr int tile = 64;
    const TColorRamp& ramp = Ramp();
    std::vector<std::uint8_t> levels(std::size_t(tile) * std::size_t(height), 0);
    for (int x0 = 0; x0 < width; x0 += tile) {
        const int columns = std::min(tile, width - x0);
        // Columns past the end of the sound are not written below, so the last tile's levels must
        // be cleared first.
        std::fill(levels.begin(), levels.end(), 0);
        for (int c = 0; c < columns; ++c) {
            // Takes the middle of the pixel column. The centres do not go back from left to right,
            // as the slice walk requires.
            const std::int64_t centre = view.Start() + std::int64_t((x0 + c + 0.5) * framesPerPixel);
            if (centre >= samples.Frames()) break;
            const std::uint8_t* bins = Spectrum(samples, channel, centre, std::int64_t(hop), walk);
            std::uint8_t* column = levels.data() + std::size_t(c) * std::size_t(height);
            if (binsToRows) {
                for (int b = 0; b < Bins; ++b) {
                    std::uint8_t& level = column[rowOfBin[std::size_t(b)]];
                    level = std::max(level, bins[b]);
                }
            } else {
                for (int r = 0; r < height; ++r)
                    column[r] = bins[binOfRow[std::size_t(r)]];
            }
        }
        // The levels lie column after column, the picture row after row; this loop turns one into
        // the other.
        for (int r = 0; r < height; ++r) {
            std::uint32_t* row = picture.data() + std::size_t(r) * std::size_t(width) + std::size_t(x0);
            for (int c = 0; c < columns; ++c)
                row[c] = ramp[levels[std::size_t(c) * std::size_t(height) + std::size_t(r)]];
        }
    }
    // Runs after the last column, when no pointer into the cache is in use any more.
    Trim();
    return picture;
}

// First drops the entries of freed blocks, whatever the size, then the least recently used blocks
// if the cache is still over its budget.
void TSpectrogram::Trim() {
    for (auto it = FBlocks.begin(); it != FBlocks.end();) {
        if (it->second->Block.expired()) {
            for (auto& frame : it->second->Frames)
                FBytes -= frame.second.size();
            it = FBlocks.erase(it);
        } else {
            ++it;
        }
    }
    if (FBytes <= CacheBudget) return;
    std::vector<std::pair<std::uint64_t, const TSampleBlock*>> byAge;
    for (auto& [block, spectra] : FBlocks)
        byAge.emplace_back(spectra->LastUse, block);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [use, block] : byAge) {
        // Going down to three quarters of the budget, 48 MiB, leaves room for several pictures
        // before the next clean-up. Blocks of the current picture sort last and stay, even if the
        // cache then remains over its budget.
        if (FBytes <= CacheBudget * 3 / 4 || use == FUse) break;
        for (auto& frame : FBlocks[block]->Frames)
            FBytes -= frame.second.size();
        FBlocks.erase(block);
    }
}
