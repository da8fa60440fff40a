#include "../demo/RibbonDemoForm.h"

#include <gtest/gtest.h>

#include <string>

using namespace ribbon_demo;

TEST(RibbonGroupsPicturesTest, GroupsRowAtFourWidths) {
    TRibbonDemoLibrary library;
    TRibbonDemoForm demo;
    for (int width : {1600, 1000, 700, 400}) {
        demo.SetWidth(width);
        EXPECT_FALSE(
            demo.SaveRibbonPicture("ribbon/groups/home-" + std::to_string(width) + ".png", 8).empty());
    }
}
