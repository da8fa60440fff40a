// The Effect tab of a window maximized on a screen 1280 pixels wide (the ctest olva_app_effect_tab_xvfb_wm
// runs these with a window manager and a settings manager), started at 96 or 192 dpi: the window takes
// the screen's width, and the ribbon keeps every large command large where its group has room for it
// beside the others, at 96 dpi the Amplitude group (five commands, Loudness Normalize the last) open; so
// does a window 900 pixels wide at 96 dpi. Pictures under build/test-output/app/density.
#include "tests/source/AppDensityStartTest.h"

#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <SDL.h>

#include <string>

namespace app_test {

class AppEffectTabDensitySdlTest : public AppDensityStartTest, public ::testing::WithParamInterface<int> {
protected:
    int StartDpi() const override { return GetParam(); }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    TovRibbonGroupBarControl* GroupOf(TovRibbonTabGroup* AGroup) {
        return dynamic_cast<TovRibbonGroupBarControl*>(AGroup->ToolBar()->GetControl());
    }
    bool Maximized() {
        return IsZoomed(MainForm->Handle()) != FALSE && x_probe::ManagerSaysMaximized(HostOf(MainForm)) &&
               (SDL_GetWindowFlags(HostOf(MainForm)) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    // An open group shows a large command smaller only where the group whole would not fit beside the
    // others as they are; the Amplitude group is open.
    void CheckLargeCommandsKeptWhereTheyFit() {
        TovRibbonTab* tab = Bars().Tab("Effect");
        ASSERT_EQ(Bars().RibbonControl()->ActiveTab(), tab);
        auto* dock =
            dynamic_cast<TovRibbonGroupsDockControl*>(GroupOf(tab->Groups()->Items(0))->GetDockControl());
        ASSERT_NE(dock, nullptr);
        const TRect client = dock->GetClientRect();
        const int room = client.right - client.left;
        const int used = dock->ViewInfo()->GetGroupsWidth();
        ASSERT_LE(used, room) << "the row scrolls";
        // At 96 dpi there is room for the Amplitude group beside the others' collapsed buttons.
        if (MainForm->PixelsPerInch() == 96) {
            EXPECT_FALSE(GroupOf(tab->Groups()->Items(0))->GroupViewInfo()->Collapsed())
                << "Amplitude collapsed";
        }
        for (int g = 0; g < tab->Groups()->Count(); ++g) {
            TovRibbonGroupBarControlViewInfo* info = GroupOf(tab->Groups()->Items(g))->GroupViewInfo();
            if (info->Collapsed()) continue;
            TovBarItemLinks* links = tab->Groups()->Items(g)->ToolBar()->ItemLinks();
            std::string reduced;
            for (int i = 0; i < links->Count(); ++i)
                if (links->Items(i)->ViewLevels.Contains(ivlLargeIconWithText) &&
                    links->Items(i)->Control()->ViewInfo()->GetViewLevel() != ivlLargeIconWithText)
                    reduced += " " + links->Items(i)->Item()->Caption();
            if (reduced.empty()) continue;
            // The group laid out whole, alone, and the row laid out again as it was.
            const int width = info->GetGroupSize().cx;
            info->RestartLayout(false);
            info->Calculate();
            const int whole = info->GetGroupSize().cx;
            dock->ViewInfo()->Calculate(client);
            EXPECT_GT(used - width + whole, room)
                << tab->Groups()->Items(g)->ToolBar()->Caption() << " has room for" << reduced << " large";
        }
    }
    void Picture(const std::string& AName) {
        EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("density/effect-tab-" + AName)));
    }
};

TEST_P(AppEffectTabDensitySdlTest, LargeCommandsStayLargeWhereTheyFitOnAMaximizedWindow) {
    const int dpi = GetParam();
    if (!Running || !StartManaged()) return;
    Bars().RibbonControl()->SetActiveTab(Bars().Tab("Effect"));
    const std::string name = std::to_string(dpi);
    // A window narrower than the screen first: the groups give way, and take their large commands back
    // once the window is maximized.
    const int narrow = 900;
    const int frame = MainForm->Width() - MainForm->ClientWidth();
    SetWindowPos(MainForm->Handle(), nullptr, 0, 0, narrow + frame, MainForm->Height(),
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    ASSERT_TRUE(Quiet());
    if (MainForm->ClientWidth() == narrow) {
        // At 192 dpi the window is never as narrow as that.
        CheckLargeCommandsKeptWhereTheyFit();
        Picture(name + "-900");
    }
    ShowWindow(MainForm->Handle(), SW_MAXIMIZE);
    // The window as wide as the screen, also where its bottom bar would want more (192 dpi).
    ASSERT_TRUE(Until([&] { return Maximized() && MainForm->ClientWidth() == 1280; }));
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(MainForm->PixelsPerInch(), dpi);
    CheckLargeCommandsKeptWhereTheyFit();
    Picture(name + "-maximized");
}

INSTANTIATE_TEST_SUITE_P(Densities, AppEffectTabDensitySdlTest, ::testing::Values(96, 192),
                         [](const ::testing::TestParamInfo<int>& AInfo) {
                             return "At" + std::to_string(AInfo.param) + "Dpi";
                         });

} // namespace app_test
