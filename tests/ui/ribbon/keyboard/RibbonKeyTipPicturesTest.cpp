// Pictures of the key tips on the demo form, under build/test-output/ribbon/keytips/: the root level
// (tabs, application button, quick access toolbar), a tab's level over its groups, and disabled tips.
#include "RibbonKeyboardTestSupport.h"

#include "platform/win/WinKeys.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"

using namespace ribbon_keys_test;

// Runs on from one level to the next on a single form: the root tips are saved first, then the H
// key moves the same tips to the first tab.
TEST_F(RibbonKeyboardTest, PicturesOfTheRootAndTabLevels) {
    ribbon_demo::TRibbonDemoOptions options = KeysTestOptions();
    options.Width = 1100;
    MakeDemo(options);
    const char* const keyTips[] = {"H", "M", "A", "G", "W", "D", "K", "N", "L"};
    // The loop runs to TabCount but there are nine labels, so a demo form with a tenth tab needs a
    // tenth label here.
    for (int i = 0; i < demo->TabCount(); ++i)
        demo->Tab(i)->SetKeyTip(keyTips[i]);
    AltTap();
    ASSERT_FALSE(ShownTips().empty());
    EXPECT_FALSE(SaveScreenPicture("ribbon/keytips/root.png", RibbonScreenArea(8)).empty());
    Type("H");
    // Without this check a key that was not taken would save the root level again under the tab's
    // file name.
    ASSERT_EQ(Controller()->KeyTipContainer()->OwnerObject(), demo->Tab(0));
    EXPECT_FALSE(SaveScreenPicture("ribbon/keytips/tab-home.png", RibbonScreenArea(16)).empty());
}

TEST_F(RibbonKeyboardTest, PictureOfEnabledAndDisabledTips) {
    ribbon_demo::TRibbonDemoOptions options = KeysTestOptions();
    options.Width = 700;
    MakeDemo(options);
    TovRibbonKeyTipWindows windows(Ribbon());
    void* window = nullptr;
    // One enabled and one disabled tip under each of the first tabs' captions.
    for (int i = 0; i < 4; ++i) {
        const TRect text = demo->Tab(i)->GetViewInfo()->TextBounds;
        // The base point is the middle of the caption's lower edge: a text from 20 to 60 gives x
        // 40. Placements 2 and 1 then centre the tip on it and hang it below.
        const TPoint base = demo->RibbonToScreen(TPoint{(text.left + text.right) / 2, text.bottom});
        windows.Add(i % 2 == 0 ? "E" + std::to_string(i) : "D" + std::to_string(i), POINT{base.x, base.y}, 2,
                    1, i % 2 == 0, window);
    }
    windows.Show();
    EXPECT_FALSE(SaveScreenPicture("ribbon/keytips/enabled-disabled.png", RibbonScreenArea(8, 500)).empty());
}

TEST_F(RibbonKeyboardTest, PictureOfACollapsedGroupsPopupWithItsTips) {
    ribbon_demo::TRibbonDemoOptions options = KeysTestOptions();
    options.Width = 520;
    MakeDemo(options);
    demo->Tab(0)->SetKeyTip("H");
    AltTap();
    Type("H");
    EXPECT_FALSE(SaveScreenPicture("ribbon/keytips/tab-home-narrow.png", RibbonScreenArea(16)).empty());
    // Each letter is pumped before the next, so V is read by whatever level Z has left open. The
    // picture reaches 140 pixels below the ribbon to take in the popup.
    Type("ZV");
    EXPECT_FALSE(SaveScreenPicture("ribbon/keytips/collapsed-view-popup.png", RibbonScreenArea(140)).empty());
}
