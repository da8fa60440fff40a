// The reader's unfiltering of one row against the format's definition, for every filter and pixel size:
// the vector paths of RGB and RGBA rows as well as the byte-by-byte one, on noise and on rows of a few
// close values where the Paeth predictor's ties decide.
#include "PngFixture.h"

#include "imaging/png/PngRowUnfilter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct TUnfilterCase {
    int Offset;     // bytes a pixel
    int Pixels;     // a row
    int ValueRange; // samples 0 .. ValueRange - 1
};

class PngRowUnfilterTest : public ::testing::TestWithParam<TUnfilterCase> {};

TEST_P(PngRowUnfilterTest, GivesBackTheRowEveryFilterWasAppliedTo) {
    const TUnfilterCase c = GetParam();
    const int size = c.Offset * c.Pixels;
    std::mt19937 rng(unsigned(size * 31 + c.ValueRange));
    auto randomRow = [&] {
        std::string row(std::size_t(size), '\0');
        for (char& b : row)
            b = char(rng() % unsigned(c.ValueRange));
        return row;
    };
    for (int trial = 0; trial < 20; ++trial) {
        const std::string raw = randomRow(),
                          prior = trial == 0 ? std::string(std::size_t(size), '\0') : randomRow();
        for (int type = 0; type <= 4; ++type) {
            const std::string filtered = pngfix::Filter(type, raw, prior, c.Offset).substr(1);
            // Guard bytes after the row must stay as they are.
            std::vector<std::uint8_t> row(filtered.begin(), filtered.end());
            row.insert(row.end(), 8, 0xA5);
            ASSERT_TRUE(PngUnfilterRow(type, row.data(), reinterpret_cast<const std::uint8_t*>(prior.data()),
                                       size, c.Offset));
            ASSERT_EQ(std::string(row.begin(), row.begin() + size), raw)
                << "filter " << type << ", " << c.Offset << " bytes a pixel, " << c.Pixels << " pixels";
            for (int g = 0; g < 8; ++g)
                ASSERT_EQ(row[std::size_t(size + g)], 0xA5) << "filter " << type << " wrote past the row";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, PngRowUnfilterTest,
                         ::testing::Values(TUnfilterCase{1, 37, 256}, TUnfilterCase{2, 19, 256},
                                           TUnfilterCase{3, 1, 256}, TUnfilterCase{3, 5, 256},
                                           TUnfilterCase{3, 67, 256}, TUnfilterCase{3, 67, 3},
                                           TUnfilterCase{4, 1, 256}, TUnfilterCase{4, 3, 256},
                                           TUnfilterCase{4, 4, 256}, TUnfilterCase{4, 5, 256},
                                           TUnfilterCase{4, 67, 256}, TUnfilterCase{4, 67, 3},
                                           TUnfilterCase{6, 11, 256}, TUnfilterCase{8, 11, 256}));

TEST(PngRowUnfilter, RefusesATypeThatIsNoneOfTheFive) {
    std::uint8_t row[8] = {}, prior[8] = {};
    for (int type : {5, 6, 255})
        EXPECT_FALSE(PngUnfilterRow(type, row, prior, 8, 4)) << type;
}

} // namespace
