// The ribbon measured after a live density change is the ribbon of a start at that density (the ctest
// olva_app_density_xvfb_wm runs these on a real screen with a window manager): started at the density,
// its groups' and items' widths on every tab are noted; started again at another and then announced the
// first while it runs, it lays every tab out to the same widths, nothing kept from the density it started
// at (a text width measured once, a font taken at the start, a margin given in the start's pixels).
#include "tests/source/AppDensityStartTest.h"

#include "platform/rtl/Numerics.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/source/RibbonGeometry.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"

#include <map>
#include <string>
#include <vector>

namespace app_test {

// The widths of a tab's groups, each followed by its items', as the ribbon lays them out.
using TTabWidths = std::map<std::string, std::vector<std::string>>;

class AppDensityRibbonWidthsSdlTest : public AppDensityStartTest,
                                      public ::testing::WithParamInterface<TDensityChange> {
protected:
    int StartDpi() const override { return FStartDpi; }

    // The window's client as wide as 1500 pixels at 96 dpi at the density.
    void SetClientWidth(int ADpi) {
        const int frame = MainForm->Width() - MainForm->ClientWidth();
        SetWindowPos(MainForm->Handle(), nullptr, 0, 0, MulDiv(1500, ADpi, 96) + frame, MainForm->Height(),
                     SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        EXPECT_TRUE(Quiet());
    }

    // Every tab's widths as the ribbon has them laid out: the active tab's first, as it is shown now.
    TTabWidths Widths(int ADpi) {
        EXPECT_EQ(MainForm->ClientWidth(), MulDiv(1500, ADpi, 96)) << "the window took another width";
        TTabWidths widths;
        TovCustomRibbon* ribbon = dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()).RibbonControl();
        TovRibbonTab* active = ribbon->ActiveTab();
        std::vector<TovRibbonTab*> tabs{active};
        for (int t = 0; t < ribbon->Tabs()->Count(); ++t)
            if (TovRibbonTab* tab = ribbon->Tabs()->Items(t); tab != active && tab->IsVisible())
                tabs.push_back(tab);
        for (TovRibbonTab* tab : tabs) {
            ribbon->SetActiveTab(tab);
            EXPECT_TRUE(Quiet());
            std::vector<std::string>& noted = widths[tab->Caption()];
            for (const TRibbonGroupPlace& group : ReadRibbonGeometry(ribbon).Groups) {
                noted.push_back(group.Caption + (group.Collapsed ? " (collapsed) " : " ") +
                                std::to_string(group.Bounds.right - group.Bounds.left));
                for (const TRibbonItemPlace& item : group.Items)
                    noted.push_back("  " + item.Caption + " " +
                                    std::to_string(item.Bounds.right - item.Bounds.left));
            }
        }
        ribbon->SetActiveTab(active);
        return widths;
    }

    int FStartDpi = GetParam().To;
};

TEST_P(AppDensityRibbonWidthsSdlTest, TheGroupsAfterALiveChangeAreThoseOfAStartAtTheDensity) {
    const int from = GetParam().From, to = GetParam().To;
    if (!Running || !StartManaged()) return;
    SetClientWidth(to);
    const TTabWidths started = Widths(to);
    ASSERT_FALSE(started.empty());

    // The program again, started at the other density, then told of this one.
    TearDown();
    FStartDpi = from;
    SetUp();
    if (!Running || !StartManaged()) return;
    ASSERT_EQ(MainForm->PixelsPerInch(), from);
    SetClientWidth(from);
    // The window grows by the factor and the ribbon lays itself out for it, untouched after.
    ASSERT_TRUE(ChangeDensity(to));
    const TTabWidths changed = Widths(to);
    for (const auto& [tab, widths] : started)
        EXPECT_EQ(changed.count(tab) ? changed.at(tab) : std::vector<std::string>{}, widths)
            << tab << ": after " << from << " -> " << to << " dpi (left) and started at " << to << " (right)";
}

INSTANTIATE_TEST_SUITE_P(Changes, AppDensityRibbonWidthsSdlTest,
                         ::testing::Values(TDensityChange{96, 192}, TDensityChange{192, 96},
                                           TDensityChange{96, 144}),
                         DensityChangeName);

} // namespace app_test
