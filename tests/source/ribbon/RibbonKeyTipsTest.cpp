// How the main window's key tips are made: from the captions, one character where no other command of
// the same places starts with it, two where several do; fixed tips kept; a command shown at two places
// fits both.
#include "source/mainform/RibbonKeyTips.h"

#include <gtest/gtest.h>

namespace {

TEST(RibbonKeyTipsTest, AFirstLetterAloneIsTheTipSharedOnesTakeASecondLetter) {
    const std::vector<TKeyTipCommand> commands{
        {"&Select", ""}, {"&Stop", ""}, {"Spectral Mode", ""},
        {"&Undo", ""},   {"Cu&t", "X"}, {"Copy To &New", ""},
    };
    const auto tips = AssignKeyTips(commands, {{0, 1, 2, 3, 4, 5}});
    EXPECT_EQ(tips, (std::vector<std::string>{"SE", "ST", "SM", "U", "X", "C"}));
}

TEST(RibbonKeyTipsTest, AFixedLetterSendsTheOthersToTheirNextWord) {
    // "V" is Paste's: Vertical Scale takes its second word's letter.
    const auto tips = AssignKeyTips(
        {{"&Paste", "V"}, {"Vertical Scale", ""}, {"Zoom In", ""}, {"Transport", "ZT"}}, {{0, 1, 2, 3}});
    EXPECT_EQ(tips[0], "V");
    EXPECT_EQ(tips[1], "S");
    // A collapsed group's "ZT" leaves no plain "Z".
    EXPECT_EQ(tips[2], "ZI");
}

TEST(RibbonKeyTipsTest, ACommandAtTwoPlacesFitsBoth) {
    // Echo is in both places; Equalizer meets it in the first, Envelope in the second.
    const std::vector<TKeyTipCommand> commands{
        {"Echo", ""}, {"Equalizer", ""}, {"Envelope", ""}, {"Reverb", ""}};
    const auto tips = AssignKeyTips(commands, {{0, 1}, {0, 2}});
    EXPECT_EQ(tips[0].size(), 2u);
    EXPECT_NE(tips[0], tips[1]);
    EXPECT_NE(tips[0], tips[2]);
    EXPECT_EQ(tips[3], "R");
}

TEST(RibbonKeyTipsTest, ManyCommandsOnOneLetterStillGetTwoCharactersEach) {
    std::vector<TKeyTipCommand> commands;
    std::vector<int> place;
    for (int i = 0; i < 40; ++i) {
        commands.push_back({"Same", ""});
        place.push_back(i);
    }
    const auto tips = AssignKeyTips(commands, {place});
    for (std::size_t i = 0; i < tips.size(); ++i) {
        EXPECT_EQ(tips[i].size(), 2u) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(tips[i], tips[j]);
    }
}

TEST(RibbonKeyTipsTest, CollapsedGroupsTakeZAndALetterOfTheirNames) {
    EXPECT_EQ(CollapsedGroupKeyTip("Fade", {}), "ZF");
    EXPECT_EQ(CollapsedGroupKeyTip("Filters and EQ", {"ZF"}), "ZE");
    EXPECT_EQ(CollapsedGroupKeyTip("Zoom", {}), "ZZ");
}

} // namespace
