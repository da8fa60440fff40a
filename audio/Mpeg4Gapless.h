// Where the sound of an MPEG-4 file lies among what its decoder gives. An AAC encoder primes the decoder
// with silence before the sound and pads the last frame after it. The file's edit list states both (the
// reader cuts the priming and states the sound's length); files from iTunes and players that copy it may
// instead, or as well, say them in an "iTunSMPB" tag of hexadecimal numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mpeg4_gapless {

struct TGapless {
    std::int64_t Priming = 0; // frames before the sound
    std::int64_t Frames = 0;  // the sound's
};

// The priming and length an iTunSMPB tag states ("00000000 00000840 000001CA 00000000000F3A36 ...": a
// reserved field, the priming, the padding, the sound's frames); none where the text is not such a tag,
// or states no sound or a priming larger than an encoder's (a few frames of 1,024 or 2,048).
std::optional<TGapless> ParseItunSmpb(std::string_view text);

// The frames at most an encoder primes with.
constexpr std::int64_t MostPriming = 8192;

} // namespace mpeg4_gapless
