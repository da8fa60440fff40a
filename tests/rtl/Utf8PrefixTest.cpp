#include "platform/rtl/Utf8.h"

#include <gtest/gtest.h>

namespace {

// A cut never leaves part of a character: what would be cut inside one leaves the whole character out.
TEST(Utf8PrefixTest, CutsOnlyBetweenCharacters) {
    const std::string text = "a\xC3\xA9"
                             "b\xE2\x80\x93"
                             "c\xF0\x9F\x8E\xB5"; // a é b – c 🎵
    struct TCase {
        std::size_t Bytes;
        std::string Expected;
    };
    for (const TCase& c : {TCase{0, ""}, TCase{1, "a"}, TCase{2, "a"}, TCase{3, "a\xC3\xA9"},
                           TCase{5, "a\xC3\xA9"
                                    "b"},
                           TCase{6, "a\xC3\xA9"
                                    "b"},
                           TCase{7, "a\xC3\xA9"
                                    "b\xE2\x80\x93"},
                           TCase{11, "a\xC3\xA9"
                                     "b\xE2\x80\x93"
                                     "c"},
                           TCase{12, text}, TCase{100, text}})
        EXPECT_EQ(Utf8Prefix(text, c.Bytes), c.Expected) << c.Bytes << " bytes";
}

} // namespace
