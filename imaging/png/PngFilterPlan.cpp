#include "imaging/png/PngFilterPlan.h"

#include "imaging/png/PngIdatWriters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// The sample: bands of a few rows spread over the image, a sixteenth of its rows in all (more of a small
// one). Each way of
// filtering gets the entropy of its bytes (what coding them as literals alone takes, near enough); the
// ways that win for some kind of picture (unfiltered for drawings, Up for smooth photographs, the per-row
// choice for most) are also deflated alone at the fastest level. Enough to rank them at a small part of
// the whole cost.
constexpr int BandRows = 16;
constexpr int BandStep = 256;
constexpr int MinBands = 4;
constexpr int TrialLevel = 1;
constexpr int PerRow = 5; // the per-row choice, after the five filters alone
constexpr std::array<bool, PerRow + 1> Deflated = {true, false, true, false, false, true};
constexpr int TieMarginPercent = 1;
// Samples that deflate to less than this part of their bytes are runs of the same few bytes: zlib codes
// such long repeats a few percent tighter than the whole-image compressor, as quickly.
constexpr std::size_t RepetitiveRatio = 600;

using TCounts = std::array<std::uint32_t, 256>;

void CountRow(TCounts& counts, int filter, const std::uint8_t* bytes, int size) {
    ++counts[std::uint8_t(filter)];
    for (int x = 0; x < size; ++x)
        ++counts[bytes[x]];
}

void AppendRow(std::vector<std::uint8_t>& to, int filter, const std::uint8_t* bytes, int size) {
    to.push_back(std::uint8_t(filter));
    to.insert(to.end(), bytes, bytes + size);
}

// The bytes Huffman coding of bytes of these counts takes at best: their entropy, with a little for the
// code tables and for codes being whole bits. A code is never shorter than one bit, however common its
// byte: flat data, whose entropy is near nothing, still takes a bit a byte coded as literals, where
// deflate's repeats take a few bits for hundreds of bytes.
std::size_t LiteralBytes(const TCounts& counts) {
    double total = 0;
    for (std::uint32_t n : counts)
        total += n;
    double bits = 0;
    for (std::uint32_t n : counts)
        if (n > 0) bits += double(n) * std::max(1.0, -std::log2(double(n) / total));
    return std::size_t(bits / 8 * 1.02) + 64;
}
} // namespace

TPngFilterPlan PngFilterPlanFor(TPngFilterSet Set, int ColorType, int BitDepth) {
    if (Set != PngAllFilters) return {Set, TPngFilterChoice::RepetitionScore};
    if (ColorType == 3 || BitDepth < 8) return {PngFilterBit(rfNone), TPngFilterChoice::RepetitionScore};
    return {PngAllFilters, TPngFilterChoice::MinimumSum};
}

TPngFilterPlan PngTryFilterPlans(int Height, int RowBytes, int Offset, const TPngRowPacker& PackRow) {
    TPngRowFilters filters(PngAllFilters, TPngFilterChoice::MinimumSum, RowBytes, Offset);
    TPngDeflatedSize deflatedSize(TrialLevel);
    std::array<std::vector<std::uint8_t>, PerRow + 1> band;
    std::array<std::size_t, PerRow + 1> packed{}, literal{};
    std::size_t sampleBytes = 0;
    // A band every BandStep rows. A small picture, whose few rows would otherwise be judged by their top
    // alone, has its one band's worth of rows cut into MinBands thinner bands spread over it.
    int bands = (Height + BandStep - 1) / BandStep, rows = BandRows;
    if (bands < MinBands && Height >= MinBands * BandRows) {
        bands = MinBands;
        rows = std::max(2, BandRows * ((Height + BandStep - 1) / BandStep) / MinBands);
    }
    for (int b = 0; b < bands; ++b) {
        const int y0 = bands == 1 ? 0 : int(std::int64_t(b) * (Height - rows) / (bands - 1));
        filters.StartPass();
        if (y0 > 0) { // the row above the band
            PackRow(y0 - 1, filters.Raw());
            filters.FilterRowByEvery(RowBytes);
        }
        for (auto& rows : band)
            rows.clear();
        std::array<TCounts, PerRow + 1> counts{};
        for (int y = y0; y < Height && y < y0 + rows; ++y) {
            PackRow(y, filters.Raw());
            const int chosen = filters.FilterRowByEvery(RowBytes);
            for (int plan = 0; plan <= PerRow; ++plan) {
                const int f = plan == PerRow ? chosen : plan;
                CountRow(counts[std::size_t(plan)], f, filters.Filtered(f), RowBytes);
                if (Deflated[std::size_t(plan)])
                    AppendRow(band[std::size_t(plan)], f, filters.Filtered(f), RowBytes);
            }
        }
        sampleBytes += band[std::size_t(PerRow)].size();
        for (std::size_t i = 0; i < band.size(); ++i) {
            if (Deflated[i]) packed[i] += deflatedSize(band[i]);
            literal[i] += LiteralBytes(counts[i]);
        }
    }
    // The plan of the smallest size among those measured; the per-row choice unless another packs the
    // sample smaller by more than the sample can tell (a sixteenth of the rows, deflated at the fastest
    // level, misjudges the whole by a percent or so).
    auto smallest = [](const std::array<std::size_t, PerRow + 1>& sizes, bool deflatedOnly) {
        int best = PerRow;
        for (int f = 0; f < PerRow; ++f)
            if ((!deflatedOnly || Deflated[std::size_t(f)]) &&
                sizes[std::size_t(f)] < sizes[std::size_t(best)])
                best = f;
        if (best != PerRow &&
            sizes[std::size_t(best)] * (100 + TieMarginPercent) >= sizes[std::size_t(PerRow)] * 100)
            best = PerRow;
        return best;
    };
    const int bestPacked = smallest(packed, true), bestLiteral = smallest(literal, false);
    const bool literalsOnly = literal[std::size_t(bestLiteral)] < packed[std::size_t(bestPacked)];
    const int best = literalsOnly ? bestLiteral : bestPacked;
    const bool repetitive = !literalsOnly && packed[std::size_t(best)] * RepetitiveRatio < sampleBytes;
    if (best == PerRow) return {PngAllFilters, TPngFilterChoice::MinimumSum, literalsOnly, repetitive};
    return {TPngFilterSet(1u << best), TPngFilterChoice::RepetitionScore, literalsOnly, repetitive};
}
