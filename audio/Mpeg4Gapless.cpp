/*
 * Splits a text at spaces into hexadecimal numbers and accepts it only when the first four parse
 * and give a plausible priming and length.
 */
#include "audio/Mpeg4Gapless.h"

#include <vector>

namespace mpeg4_gapless {

std::optional<TGapless> ParseItunSmpb(std::string_view text) {
    std::vector<std::uint64_t> fields;
    std::size_t at = 0;
    // Stops at the fourth number, so whatever follows it is not looked at.
    while (fields.size() < 4) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        if (at == text.size()) break;
        std::uint64_t value = 0;
        int digits = 0;
        for (; at < text.size() && text[at] != ' '; ++at, ++digits) {
            const char c = text[at];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            // A 17th digit would push the first out of the 64 bits.
            if (digit < 0 || digits >= 16) return std::nullopt;
            value = value << 4 | std::uint64_t(digit);
        }
        fields.push_back(value);
    }
    if (fields.size() < 4) return std::nullopt;
    const std::uint64_t priming = fields[1], frames = fields[3];
    // Checked while unsigned, so the casts below cannot turn negative.
    if (frames == 0 || frames > std::uint64_t(INT64_MAX) || priming > std::uint64_t(MostPriming))
        return std::nullopt;
    return TGapless{std::int64_t(priming), std::int64_t(frames)};
}

} // namespace mpeg4_gapless
