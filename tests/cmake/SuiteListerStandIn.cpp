// A stand-in test program for the suite lister: its tests' printed parameters hold what breaks a
// line-by-line reading of a printed list (a trailing backslash, brackets, quotes, semicolons, newlines
// and a line that looks like a suite of its own), and a suite follows each of them.
#include <gtest/gtest.h>

#include <string>

namespace {

struct TPrintout {
    std::string Text;
};

void PrintTo(const TPrintout& Printout, std::ostream* Out) {
    *Out << Printout.Text;
}

class Printouts : public testing::TestWithParam<TPrintout> {};

TEST_P(Printouts, ArePrintedAsTheyAre) {
    EXPECT_FALSE(GetParam().Text.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Printouts,
                         testing::Values(TPrintout{"ends in a backslash \\"}, TPrintout{"C:\\"},
                                         TPrintout{"[0, 100)"}, TPrintout{"]["},
                                         TPrintout{"a \"quoted\" text; and a second"}, TPrintout{";"},
                                         TPrintout{"two\nlines\\"}, TPrintout{"\nImpostor.\n  Case\n"},
                                         TPrintout{"\\\n\\"}));

TEST(AfterTheBackslash, IsListed) {
    SUCCEED();
}

class MorePrintouts : public testing::TestWithParam<std::string> {};

TEST_P(MorePrintouts, AreListedToo) {
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Backslashes, MorePrintouts, testing::Values("\\", "#\\", "${x}\\"));

template <typename T> class Typed : public testing::Test {};
using TTypes = testing::Types<int, char>;
TYPED_TEST_SUITE(Typed, TTypes);

TYPED_TEST(Typed, IsListedOnce) {
    SUCCEED();
}

TEST(Last, IsListed) {
    SUCCEED();
}

} // namespace
