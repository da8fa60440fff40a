/*
 * Hashes runs of samples and holds a decoded file against the hashes a kept list carries, stopping
 * at the first stretch that fails. StretchHashes makes its values with the same KeptSamplesHash
 * the check calls, so a change to its channel order or zero handling would make hashes already in
 * lists stop matching.
 */
#include "audio/KeptOriginCheck.h"

#include "audio/KeptEditsFiles.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <xxhash.h>

namespace kept_origin_check_detail {

// Frames read at a time: a few hundred kilobytes, whatever the stretch.
constexpr std::int64_t kChunk = 65536;

std::string ChangedSince(const TKeptEditsList& List) {
    return "the file they came from, \"" + List.Origin->Path + "\", has changed since";
}

} // namespace kept_origin_check_detail

std::uint64_t KeptSamplesHash(const TSampleSequence& Samples) {
    using kept_origin_check_detail::kChunk;
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), XXH3_freeState);
    if (!state) throw std::bad_alloc();
    XXH3_64bits_reset(state.get());
    // At least one float, even for an empty sequence, which then hashes no bytes.
    std::vector<float> chunk(std::size_t(std::min(kChunk, std::max<std::int64_t>(Samples.Frames(), 1))));
    for (int channel = 0; channel < Samples.Channels(); ++channel)
        for (std::int64_t at = 0; at < Samples.Frames(); at += kChunk) {
            const std::int64_t frames = std::min(kChunk, Samples.Frames() - at);
            Samples.ReadChannel(channel, at, frames, chunk.data());
            // As samples compare: -0 is 0 (an inverted silence the file holds as 0).
            for (std::int64_t i = 0; i < frames; ++i)
                chunk[std::size_t(i)] += 0.0f;
            // The digest depends on the bytes in order, not on how they are split: 100000 frames
            // go in as 65536 and 34464, and another kChunk would give the same hash.
            XXH3_64bits_update(state.get(), chunk.data(), std::size_t(frames) * sizeof(float));
        }
    return XXH3_64bits_digest(state.get());
}

bool KeptOriginHashesEveryStretch(const TKeptEditsList& List) {
    // A list without stretches of the file passes.
    for (const TKeptSlice& slice : List.Slices)
        if (slice.FromOrigin && !slice.SamplesHash) return false;
    return true;
}

void CheckKeptOriginSamples(const TKeptEditsList& List, const TSampleSequence& Decoded) {
    using namespace kept_origin_check_detail;
    for (const TKeptSlice& slice : List.Slices) {
        if (!slice.FromOrigin) continue;
        // Subtracting after the first test avoids overflow in From + Frames: with 1000 frames
        // decoded, 200 from 900 exceed the 100 left.
        if (slice.From > Decoded.Frames() || slice.Frames > Decoded.Frames() - slice.From)
            throw EKeptOriginMissing("the file they came from, \"" + List.Origin->Path + "\", is shorter now",
                                     List.Origin->Path, false);
        // A stretch without a hash is only checked for length.
        if (slice.SamplesHash && KeptSamplesHash(Decoded.Sub(slice.From, slice.Frames)) != *slice.SamplesHash)
            throw EKeptOriginMissing(ChangedSince(List), List.Origin->Path, false);
    }
}
