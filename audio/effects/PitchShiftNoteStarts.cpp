#include "audio/effects/PitchShiftNoteStarts.h"

#include <algorithm>

namespace effects {

namespace pitch_note_starts_detail {
// Blocks of 0.7 ms at 44.1 kHz. A start: a block at least 12 dB louder than the 46 ms before the block
// before it, with the 6 to 20 ms after it at least as much louder on average (the sound stays up), not
// quieter than -70 dB, and the peak of the first 6 ms not more than 6 dB below the peak of those (the
// sound rises at once: a sound that fades in, as a vowel does, carries little of itself into the
// rest); another one is looked for 50 ms later at the earliest.
constexpr std::size_t Block = 32, BeforeBlocks = 64, Gap = 2, StayFrom = 8, AfterBlocks = 28, HoldBlocks = 70;
constexpr double Rise = 16, Floor = 1e-7, Sharp = 0.25;
// Within the block, the note starts at the first sample 12 dB over the rest's level.
constexpr double OverRest = 16;
} // namespace pitch_note_starts_detail

std::vector<std::int64_t> FindNoteStarts(const std::vector<std::vector<float>>& samples,
                                         std::int64_t origin) {
    using namespace pitch_note_starts_detail;
    std::vector<std::int64_t> starts;
    if (samples.empty()) return starts;
    const std::size_t length = samples[0].size();
    const auto block = static_cast<std::int64_t>(Block);
    const auto first = static_cast<std::size_t>(((block - origin % block) % block + block) % block);
    if (length <= first) return starts;
    const std::size_t blocks = (length - first) / Block;
    // Each frame's power over the channels together, and each block's mean and peak.
    std::vector<double> power(length, 0.0), blockPower(blocks, 0.0), blockPeak(blocks, 0.0);
    for (const auto& channel : samples)
        for (std::size_t i = 0; i < length; ++i)
            power[i] += static_cast<double>(channel[i]) * channel[i];
    for (std::size_t b = 0; b < blocks; ++b) {
        double sum = 0;
        for (std::size_t i = first + b * Block; i < first + (b + 1) * Block; ++i) {
            sum += power[i];
            blockPeak[b] = std::max(blockPeak[b], power[i]);
        }
        blockPower[b] = sum / Block;
    }
    // Running sums of the blocks before (ending Gap blocks back) and after (from StayFrom blocks on).
    double before = 0, after = 0;
    for (std::size_t b = StayFrom; b < std::min(blocks, AfterBlocks); ++b)
        after += blockPower[b];
    const auto peakOf = [&](std::size_t from, std::size_t to) {
        return *std::max_element(blockPeak.begin() + static_cast<std::ptrdiff_t>(from),
                                 blockPeak.begin() + static_cast<std::ptrdiff_t>(to));
    };
    std::size_t heldUntil = 0;
    for (std::size_t b = 0; b + AfterBlocks <= blocks; ++b) {
        if (b > 0) after += blockPower[b + AfterBlocks - 1] - blockPower[b + StayFrom - 1];
        if (b >= Gap) before += blockPower[b - Gap];
        if (b >= Gap + BeforeBlocks) before -= blockPower[b - Gap - BeforeBlocks];
        if (b < Gap + BeforeBlocks || b < heldUntil) continue;
        const double rest = std::max(0.0, before) / BeforeBlocks,
                     coming = std::max(0.0, after) / (AfterBlocks - StayFrom);
        if (!(blockPower[b] > Rise * rest) || coming < Rise * rest || coming < Floor ||
            peakOf(b, b + StayFrom) < Sharp * peakOf(b + StayFrom, b + AfterBlocks))
            continue;
        const std::size_t begin = first + b * Block;
        std::size_t at = begin;
        for (std::size_t i = begin - Block; i < begin + Block; ++i)
            if (power[i] > OverRest * rest && power[i] > 0) {
                at = i;
                break;
            }
        starts.push_back(static_cast<std::int64_t>(at));
        heldUntil = b + HoldBlocks;
    }
    return starts;
}

} // namespace effects
