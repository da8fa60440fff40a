/*
 * Pins how time texts turn into milliseconds and back. Tables of texts run through one
 * parameterized test of ParseTimeText, grouped into accepted forms, fractions and refusals, with
 * -1 standing for a refusal. FormatTime is then checked in both directions, so what it shows must
 * parse back to the same count. The remaining tests call the splitting, composing, text-splitting
 * and counting functions directly with negative, oversized and empty input.
 */
#include "source/TimeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One text and the milliseconds it must give, or -1 where it must be refused.
struct ParseCase {
    const char* Text;
    int Expected;
};

// Holds no state of its own; the instantiations below feed the same test body, so a new form needs
// just another row.
class ParseTimeTextTest : public testing::TestWithParam<ParseCase> {};

// A failure prints the text in quotes, which keeps an empty text or a leading blank visible.
TEST_P(ParseTimeTextTest, GivesMillisecondsOrMinusOne) {
    EXPECT_EQ(ParseTimeText(GetParam().Text), GetParam().Expected) << '"' << GetParam().Text << '"';
}

// The first row is 1 * 3600000 + 2 * 60000 + 3 * 1000 + 4 = 3723004. The last one adds up to
// 2147483647, the largest 32-bit int, so it must still be accepted.
INSTANTIATE_TEST_SUITE_P(Forms, ParseTimeTextTest,
                         testing::Values(ParseCase{"1:02:03.004", 3723004}, // h:m:s.ms
                                         ParseCase{"02:03.5",
                                                   123500},         // m:s and a decimal fraction of a second
                                         ParseCase{"1.5", 1500},    // s.fraction
                                         ParseCase{"1.500", 1500},  //
                                         ParseCase{"75", 75000},    // a plain number counts seconds
                                         ParseCase{"1:75", 135000}, // m:s, no range limit
                                         ParseCase{"0:0:0", 0},     // h:m:s
                                         ParseCase{"2:00:01", 7201000}, //
                                         ParseCase{"1:", 60000},        // empty part counts as 0
                                         ParseCase{"5.", 5000},         //
                                         ParseCase{"0:00:00.000", 0},   // what FormatTime shows reads back
                                         ParseCase{"596:31:23.647", 2147483647}));

// The digits after the dot are a decimal fraction of a second, whatever their number: one digit is
// tenths, two are hundredths; past three they round to the nearest millisecond.
INSTANTIATE_TEST_SUITE_P(Fractions, ParseTimeTextTest,
                         testing::Values(ParseCase{"0:00:12.5", 12500}, ParseCase{"0:00:12.50", 12500},
                                         ParseCase{"0:00:12.05", 12050}, ParseCase{"0:00:12.005", 12005},
                                         ParseCase{"12.5", 12500}, ParseCase{"1:12.25", 72250},
                                         ParseCase{".5", 500}, ParseCase{"0.0004", 0}, ParseCase{"0.0005", 1},
                                         ParseCase{"1.2345", 1235}, ParseCase{"1.99951", 2000},
                                         ParseCase{"3.1234567890123456789", 3123},
                                         ParseCase{"596:31:23.6474", 2147483647},
                                         ParseCase{"596:31:23.6475", -1}));

// Refused are a second dot, a fourth colon part, a dot ahead of a colon, letters, signs, blanks
// and the empty text. 3000000 seconds would be 3000000000 ms, above the limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(Refused, ParseTimeTextTest,
                         testing::Values(ParseCase{"1.2.3", -1}, ParseCase{"1:2:3:4", -1},
                                         ParseCase{"a1", -1}, ParseCase{"", -1}, ParseCase{"1.2:3", -1},
                                         ParseCase{" 1", -1}, ParseCase{"-5", -1}, ParseCase{"1:2.3:4", -1},
                                         // beyond a 32-bit count of milliseconds: refused, not wrapped
                                         ParseCase{"596:31:23.648", -1}, ParseCase{"3000000", -1},
                                         ParseCase{"99999999999", -1}));

// The hours are not padded and may grow to two digits, while minutes, seconds and milliseconds
// keep their leading zeros.
TEST(FormatTimeTest, FormatsHoursMinutesSecondsMilliseconds) {
    const std::vector<std::pair<int, std::string>> cases{{0, "0:00:00.000"},
                                                         {59999, "0:00:59.999"},
                                                         {3723004, "1:02:03.004"},
                                                         {36000000, "10:00:00.000"},
                                                         {7 * 3600000 + 5, "7:00:00.005"}};
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(FormatTime(ms), text);
        EXPECT_EQ(ParseTimeText(text), ms) << text;
    }
}

// Hours are not carried into days, so 100 hours stay 100. For -1500 the division cuts toward zero:
// -1 second with -500 ms left, both parts negative.
TEST(SplitMillisecondsTest, TruncatesTowardZero) {
    EXPECT_EQ(SplitMilliseconds(3723004), (TTimeParts{1, 2, 3, 4}));
    EXPECT_EQ(SplitMilliseconds(100 * 3600000 + 59 * 60000), (TTimeParts{100, 59, 0, 0}));
    EXPECT_EQ(SplitMilliseconds(-1500), (TTimeParts{0, 0, -1, -500}));
}

// A part beyond its usual range is added as it is: 1 minute and 75 seconds give 60000 + 75000 =
// 135000.
TEST(ComposeMillisecondsTest, NoPartIsLimited) {
    EXPECT_EQ(ComposeMilliseconds(1, 2, 3, 4), 3723004);
    EXPECT_EQ(ComposeMilliseconds(0, 1, 75, 0), 135000);
    EXPECT_EQ(ComposeMilliseconds(0, 0, 0, 1500), 1500);
}

// The number of parts is the number of separators plus one, so an empty text still gives one empty
// part.
TEST(SplitTextTest, KeepsEmptyParts) {
    EXPECT_EQ(SplitText("1:2:3", ':'), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(SplitText("1::", ':'), (std::vector<std::string>{"1", "", ""}));
    EXPECT_EQ(SplitText("", ':'), (std::vector<std::string>{""}));
}

// Matches may overlap: "aa" starts at 0 and at 1 in "aaa". An empty pattern counts 0 instead of
// matching everywhere.
TEST(CountOccurrencesTest, CountsEachStartingPosition) {
    EXPECT_EQ(CountOccurrences("1:2:3", ":"), 2);
    EXPECT_EQ(CountOccurrences("aaa", "aa"), 2);
    EXPECT_EQ(CountOccurrences("abc", "."), 0);
    EXPECT_EQ(CountOccurrences("abc", ""), 0);
}

} // namespace
