// The quick access toolbar's one-row layout on the demo form as the form narrows and widens again: every
// command while there is room, else the first ones that fit before the mark with the rest in the mark's
// popup, and all of them again once the form is wide, whatever the toolbar showed while it was narrow.
#include "RibbonQatDemoTest.h"

#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/popupcontrols/BarQuickControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessPopupBarControl.h"

#include <gtest/gtest.h>

#include <string>

using namespace ribbon_demo;

namespace {

constexpr int kCommandCount = 12;

class QuickAccessLayoutTest : public QatDemoTest,
                              public ::testing::WithParamInterface<bool /* the toolbar uses recent items */> {
protected:
    void SetUp() override {
        QatDemoTest::SetUp();
        demo->QuickAccessBar()->SetUseRecentItems(GetParam());
        FillQuickAccessToolbar(kCommandCount);
    }
    void TearDown() override {
        if (TovRibbonQuickAccessBarControl* window = Window()) window->SetMarkState(0);
        demo->Pump();
        QatDemoTest::TearDown();
    }
    // How many of the toolbar's commands, from the first, fit left of the mark in its window.
    int CommandsThatFit() const {
        TovBarItemLinks* links = demo->QuickAccessBar()->ItemLinks();
        const int room = uiWidthOfRect(Window()->GetClientRect()) - Window()->GetMarkSize();
        int x = 0, count = 0;
        for (; count < links->Count(); ++count) {
            TovBarItemControl* control = links->Items(count)->Control();
            if (control == nullptr || x + control->GetRealWidth() > room) break;
            x += control->GetRealWidth();
        }
        return count;
    }
};

TEST_P(QuickAccessLayoutTest, CommandsThatDoNotFitAreCutFromTheEndAndComeBackWhenTheFormWidens) {
    struct Case {
        const char* Name;
        int FormWidth;
        bool All;
    };
    // Narrow before wide again: a toolbar once cut must not keep its short count.
    const Case cases[] = {
        {"wide", 1600, true}, {"narrow", 320, false}, {"narrower", 300, false}, {"wide-again", 1600, true}};
    TovBarItemLinks* links = demo->QuickAccessBar()->ItemLinks();
    ASSERT_EQ(links->Count(), kCommandCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        demo->SetWidth(c.FormWidth);
        demo->Pump();
        TovRibbonQuickAccessBarControl* window = Window();
        ASSERT_NE(window, nullptr);
        const int fit = CommandsThatFit();
        if (c.All)
            EXPECT_EQ(fit, kCommandCount);
        else
            EXPECT_LT(fit, kCommandCount) << "the form must be too narrow for every command";
        EXPECT_EQ(window->AllItemsVisible(), c.All);
        // The first commands that fit show, in order and side by side; the rest show nothing.
        int x = 0;
        for (int i = 0; i < links->Count(); ++i) {
            SCOPED_TRACE(i);
            TovBarItemLink* link = links->Items(i);
            const TRect r(link->ItemRect);
            if (i < fit) {
                EXPECT_EQ(link->VisibleIndexOf(), i);
                ASSERT_NE(link->Control(), nullptr);
                EXPECT_EQ(r.left, x);
                EXPECT_EQ(uiWidthOfRect(r), link->Control()->GetRealWidth());
                EXPECT_EQ(r.bottom, window->GetClientRect().bottom);
                EXPECT_EQ(link->Control()->LastInRow(), i == fit - 1);
                x = r.right;
            } else {
                EXPECT_TRUE(uiIsRectEmpty(r));
            }
        }
        EXPECT_LE(x, uiWidthOfRect(window->GetClientRect()) - window->GetMarkSize());
        demo->SaveRibbonPicture(std::string("ribbon/qat/layout-") + (GetParam() ? "recent-" : "") + c.Name +
                                ".png");

        // The mark's popup holds exactly the commands cut from the end.
        window->SetMarkState(2);
        demo->Pump();
        auto* popup = dynamic_cast<TovRibbonQuickAccessPopupBarControl*>(ovBarOpenQuickControl());
        ASSERT_NE(popup, nullptr);
        const int cut = kCommandCount - fit;
        ASSERT_EQ(popup->ItemLinks()->Count(), cut + 1);
        for (int j = 0; j < cut; ++j)
            EXPECT_EQ(popup->ItemLinks()->Items(j)->Item(), links->Items(fit + j)->Item()) << j;
        if (cut > 0) {
            RECT popupRect{};
            ::GetWindowRect(popup->Handle(), &popupRect);
            SaveScreenPictureAround(TRect(popupRect), window->GetMarkScreenRect(),
                                    std::string("layout-popup-") + (GetParam() ? "recent-" : "") + c.Name +
                                        ".png");
        }
        window->SetMarkState(0);
        demo->Pump();
    }
}

INSTANTIATE_TEST_SUITE_P(ManagerStyles, QuickAccessLayoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                             return AInfo.param ? std::string("RecentItems") : std::string("AllItems");
                         });

} // namespace
