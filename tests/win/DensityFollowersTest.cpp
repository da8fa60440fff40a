// What follows the screen's density: the followers run in the order they were added when the density
// changes (not when it is set to what it is), and one that an earlier follower removed while they run —
// its object destroyed with it — is not run.
#include "WinTestSupport.h"

#include "tests/support/LiveScreenDensity.h"

#include <memory>
#include <string>
#include <vector>

using namespace win_test;

namespace {

class DensityFollowersTest : public WinTest {};

TEST_F(DensityFollowersTest, FollowersRunInOrderOnlyWhenTheDensityChanges) {
    std::vector<std::string> ran;
    olva::win::TScreenDensityFollower first([&] { ran.push_back("first"); });
    olva::win::TScreenDensityFollower second([&] { ran.push_back("second"); });
    olva::win::SetScreenDensity(olva::win::ScreenDensity());
    EXPECT_TRUE(ran.empty()) << "the density did not change";
    TLiveScreenDensity density(144);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DensityFollowersTest, AFollowerRemovedByAnEarlierOneDoesNotRun) {
    std::vector<std::string> ran;
    // The later follower's object goes when the earlier one follows, as a window freed by a rebuild would.
    std::unique_ptr<olva::win::TScreenDensityFollower> later;
    olva::win::TScreenDensityFollower earlier([&] {
        ran.push_back("earlier");
        later.reset();
    });
    later = std::make_unique<olva::win::TScreenDensityFollower>([&] { ran.push_back("later"); });
    TLiveScreenDensity density(192);
    EXPECT_EQ(ran, (std::vector<std::string>{"earlier"}));
}

} // namespace
