// The 2013 style's auto-hide ("full screen") mode: the toggle, the caption it leaves, the ribbon's slide
// and what slides it back.
#include "RibbonFormTestSupport.h"

#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/ribbon/form/RibbonAutoHideMode.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"

using namespace ribbon_form_test;

namespace {

class RibbonAutoHideModeTest : public RibbonFormTest {
protected:
    // Every slide runs to its end at once: the clock must move while it does.
    void SetUp() override {
        RibbonFormTest::SetUp();
        clock->Ticking = true;
    }
    TTestRibbonForm* Make2013Form(const TRect& ABounds = TRect{100, 50, 1100, 750}) {
        return MakeForm(TFormSetup{.Style = rs2013, .Scheme = "White", .Bounds = ABounds});
    }
    void PressCaptionButton(TTestRibbonForm* AForm, int AIndex) {
        SendMessage(AForm->Handle(), WM_OVRIBBONFORM_CAPTIONBUTTON, AIndex, 0);
        Pump();
    }
    // Runs AAction and answers the milliseconds it took on the ticking clock.
    template <typename F> std::uint64_t Timed(F AAction) {
        const std::uint64_t start = clock->TickCount64();
        AAction();
        return clock->TickCount64() - start;
    }
    void ShowRibbonUI() {
        const std::uint64_t took = Timed([&] { PressCaptionButton(form, rfcbShowRibbon); });
        ASSERT_TRUE(form->AutoHideMode()->UIShown());
        EXPECT_GE(took, TovRibbonAutoHideModeAnimation::ShowTime);
    }
};

TEST_F(RibbonAutoHideModeTest, TheToggleMaximizesAndHidesTheRibbon) {
    Make2013Form();
    ASSERT_TRUE(Helper()->VisibleButtons().Contains(rfcbAutoHide));
    ASSERT_FALSE(IsZoomed(FormHandle()));
    const int fullHeight = ribbon->Height();
    PressCaptionButton(form, rfcbAutoHide);
    ASSERT_TRUE(form->AutoHideMode()->Active());
    EXPECT_TRUE(IsZoomed(FormHandle()));
    EXPECT_FALSE(form->AutoHideMode()->UIShown());
    // The caption offers exactly Close, the toggle and the strip that shows the ribbon.
    EXPECT_TRUE(Helper()->VisibleButtons() ==
                (TovRibbonFormCaptionButtons{rfcbClose, rfcbAutoHide, rfcbShowRibbon}));
    EXPECT_EQ(ribbon->Height(), ribbon->GetCaptionHeightWithQuickAccessToolbar());
    // The strip covers the caption from its left edge to the toggle.
    const TRect strip = Helper()->ButtonBounds(rfcbShowRibbon);
    EXPECT_EQ(strip.left, Helper()->ButtonsArea().left);
    EXPECT_EQ(strip.right, Helper()->ButtonBounds(rfcbAutoHide).left);
    EXPECT_EQ(HitTest(CenterOf(strip)), HTCLIENT);
    // Off again: the ribbon is back at the top at its height; the window stays maximized.
    PressCaptionButton(form, rfcbAutoHide);
    EXPECT_FALSE(form->AutoHideMode()->Active());
    EXPECT_TRUE(IsZoomed(FormHandle()));
    EXPECT_EQ(ribbon->Align(), alTop);
    EXPECT_EQ(ribbon->Height(), fullHeight);
    EXPECT_TRUE(Helper()->VisibleButtons() ==
                (TovRibbonFormCaptionButtons{rfcbClose, rfcbMinimize, rfcbMaximize, rfcbAutoHide}));
}

TEST_F(RibbonAutoHideModeTest, RestoringTheWindowEndsTheMode) {
    Make2013Form();
    PressCaptionButton(form, rfcbAutoHide);
    ASSERT_TRUE(form->AutoHideMode()->Active());
    form->SetWindowState(wsNormal);
    Pump();
    EXPECT_FALSE(form->AutoHideMode()->Active());
    EXPECT_EQ(ribbon->Align(), alTop);
}

TEST_F(RibbonAutoHideModeTest, TheStripSlidesTheRibbonInAndEscapeSlidesItOut) {
    Make2013Form();
    const int fullHeight = ribbon->Height();
    PressCaptionButton(form, rfcbAutoHide);
    ASSERT_LT(ribbon->Height(), fullHeight);
    ShowRibbonUI();
    EXPECT_EQ(AutoHideModeController()->RibbonForm(), form);
    // The ribbon lies over the client area, below nothing: at the client's top at its full height.
    EXPECT_EQ(ribbon->Top(), 0);
    EXPECT_EQ(ribbon->Height(), fullHeight);
    const std::uint64_t took = Timed([&] { Key(VK_ESCAPE); });
    EXPECT_FALSE(form->AutoHideMode()->UIShown());
    EXPECT_TRUE(form->AutoHideMode()->Active());
    EXPECT_GE(took, TovRibbonAutoHideModeAnimation::HideTime);
    EXPECT_LT(took, TovRibbonAutoHideModeAnimation::ShowTime);
    EXPECT_EQ(AutoHideModeController()->RibbonForm(), nullptr);
}

TEST_F(RibbonAutoHideModeTest, AClickOutsideTheRibbonHidesItAClickInsideDoesNot) {
    Make2013Form();
    PressCaptionButton(form, rfcbAutoHide);
    ShowRibbonUI();
    // Inside the ribbon, below its caption.
    Click(ScreenOfRibbon({300, ribbon->Height() - 10}));
    EXPECT_TRUE(form->AutoHideMode()->UIShown());
    // The client area below the ribbon.
    RECT client{};
    GetClientRect(FormHandle(), &client);
    POINT below{client.right / 2, client.bottom - 20};
    ClientToScreen(FormHandle(), &below);
    Click(below);
    EXPECT_FALSE(form->AutoHideMode()->UIShown());
}

TEST_F(RibbonAutoHideModeTest, AnotherFormShowingItsRibbonHidesTheFirstOnes) {
    Make2013Form(TRect{0, 0, 600, 500});
    TTestRibbonForm* first = form;
    PressCaptionButton(first, rfcbAutoHide);
    ShowRibbonUI();
    TTestRibbonForm* second = Make2013Form(TRect{620, 0, 1220, 500});
    PressCaptionButton(second, rfcbAutoHide);
    ASSERT_TRUE(second->AutoHideMode()->Active());
    PressCaptionButton(second, rfcbShowRibbon);
    EXPECT_TRUE(second->AutoHideMode()->UIShown());
    EXPECT_FALSE(first->AutoHideMode()->UIShown());
    EXPECT_EQ(AutoHideModeController()->RibbonForm(), second);
}

TEST_F(RibbonAutoHideModeTest, DeactivatingTheFormHidesTheRibbon) {
    Make2013Form();
    PressCaptionButton(form, rfcbAutoHide);
    ShowRibbonUI();
    SendMessage(FormHandle(), WM_NCACTIVATE, FALSE, 0);
    Pump();
    EXPECT_FALSE(form->AutoHideMode()->UIShown());
}

TEST_F(RibbonAutoHideModeTest, TheModeIsNotOfferedOnGlassNorInOtherStyles) {
    MakeForm();
    EXPECT_FALSE(Helper()->VisibleButtons().Contains(rfcbAutoHide));
    delete form;
    form = nullptr;
    ovBindRibbonFormComposition([] { return true; });
    Make2013Form();
    ASSERT_TRUE(form->IsCaptionOnGlass());
    EXPECT_FALSE(form->AutoHideMode()->IsAvailable());
    EXPECT_FALSE(Helper()->VisibleButtons().Contains(rfcbAutoHide));
    form->AutoHideMode()->SetActive(true);
    EXPECT_FALSE(form->AutoHideMode()->Active());
}

} // namespace
