// The ribbon's layout stored at closing and read at the next start: every command of every group comes
// back. The stored toolbars first land in the form's own docks (their stored docking style) before the
// ribbon takes them into its groups, and must not keep the short list of a narrow toolbar row there.
#include "tests/source/AppTestSupport.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <map>

namespace app_test {

class RibbonStoredLayoutTest : public AppTest {
protected:
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    // Per tab and toolbar: the commands shown (a link with a control of some size), each tab made active
    // in turn; the tab left active is Effect.
    std::map<std::string, std::vector<std::string>> ShownOnEveryTab() {
        std::map<std::string, std::vector<std::string>> shown;
        for (const TRibbonTabEntry& entry : RibbonTabs()) {
            TovRibbonTab* tab = Bars().Tab(entry.Caption);
            Bars().RibbonControl()->SetActiveTab(tab);
            Pump();
            for (int g = 0; g < tab->Groups()->Count(); ++g) {
                TovBar* bar = tab->Groups()->Items(g)->ToolBar();
                std::vector<std::string>& names = shown[std::string(entry.Caption) + "/" + bar->Name()];
                for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
                    TovBarItemLink* link = bar->ItemLinks()->Items(i);
                    if (link->Control() == nullptr) continue;
                    const TRect bounds = link->Control()->GetBoundsRect();
                    if (bounds.right > bounds.left && bounds.bottom > bounds.top)
                        names.push_back(link->Item()->Name());
                }
            }
        }
        Bars().RibbonControl()->SetActiveTab(Bars().Tab("Effect"));
        Pump();
        return shown;
    }
};

TEST_F(RibbonStoredLayoutTest, EveryCommandComesBackAtTheNextStart) {
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(44100, 2, 1.0), 44100, 2, 1);
    StartApp({wav});
    const auto first = ShownOnEveryTab();
    ASSERT_GT(first.size(), 20u);
    CloseMainWindow();
    MainForm = nullptr;
    // The program ends: its forms go; the next start builds them again from the stored settings.
    Application()->DestroyComponents();
    StartApp({wav});
    EXPECT_EQ(ShownOnEveryTab(), first);
}

TEST_F(RibbonStoredLayoutTest, TheQuickAccessToolbarBelowTheMinimizedRibbonAndItsAddedCommandComeBack) {
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    ribbon->QuickAccessToolbar()->SetPosition(qtpBelowRibbon);
    ribbon->SetShowTabGroups(false);
    TovBar* qat = Bars().Toolbar(QuickAccessToolbarName);
    ASSERT_NE(qat, nullptr);
    const int commands = qat->ItemLinks()->Count();
    qat->ItemLinks()->AddItem(Bars().ItemsOf("ActionCut").front());
    Pump();
    CloseMainWindow();
    MainForm = nullptr;
    Application()->DestroyComponents();

    StartApp();
    ribbon = Bars().RibbonControl();
    EXPECT_EQ(ribbon->QuickAccessToolbar()->Position(), qtpBelowRibbon);
    EXPECT_FALSE(ribbon->ShowTabGroups()) << "the ribbon stays minimized";
    qat = Bars().Toolbar(QuickAccessToolbarName);
    ASSERT_EQ(qat->ItemLinks()->Count(), commands + 1);
    EXPECT_EQ(qat->ItemLinks()->Items(commands)->Item()->Action(), MainForm->ActionCut);
    MainForm->SetBounds(0, 0, 1000, 600);
    Pump();
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/qat-below-minimized")));
}

TEST_F(RibbonStoredLayoutTest, NarrowThenWideDrawsEveryCommandAgain) {
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(44100, 2, 1.0), 44100, 2, 1);
    StartApp({wav});
    Bars().RibbonControl()->SetActiveTab(Bars().Tab("Effect"));
    Pump();
    // Sized from outside, as the window manager does: the groups collapse, then come back.
    SetWindowPos(MainForm->Handle(), nullptr, 0, 0, 520, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    SetWindowPos(MainForm->Handle(), nullptr, 0, 0, 1500, 900, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/narrow-then-wide-effect"));
    // Every command of the tab has a control laid out by the groups row (a level of its own).
    TovRibbonTab* tab = Bars().Tab("Effect");
    for (int g = 0; g < tab->Groups()->Count(); ++g) {
        TovBar* bar = tab->Groups()->Items(g)->ToolBar();
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
            TovBarItemLink* link = bar->ItemLinks()->Items(i);
            ASSERT_NE(link->Control(), nullptr) << link->Item()->Name();
            ASSERT_NE(link->Control()->ViewInfo(), nullptr) << link->Item()->Name();
            EXPECT_NE(link->Control()->ViewInfo()->GetViewLevel(), ivlDefault) << link->Item()->Name();
        }
    }
}

} // namespace app_test
