// The ribbon collapses its groups by the scaled widths (the ctest olva_app_density_xvfb_wm runs these on
// a real screen with a window manager): started at one density and then at another announced while it
// runs, a window of the same size at each density (twice as many pixels at 192 dpi as at 96) collapses
// the same groups of every tab, and at every width nothing stands over anything else and no caption is
// cut.
#include "tests/source/AppDensityStartTest.h"

#include "platform/rtl/Numerics.h"
#include "platform/vcl/Control.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/source/RibbonGeometry.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace app_test {

namespace {

// Client widths at 96 dpi from a narrow window to a wide one, each showing other groups collapsed.
constexpr int kClientWidths[] = {860, 1000, 1150, 1400};
// Text is not drawn in proportion to the last pixel: 8 points are 11 pixels at 96 dpi and 21 at 192, and
// each face's hinting widens its small sizes more. The same groups collapse within that much of the same
// width on the screen, in percent, looked at in steps of 2 %.
constexpr int kTextSlackPercent = 8;
constexpr int kSlackStepPercent = 2;

std::string Described(const TRibbonGeometry& AGeometry) {
    std::ostringstream out;
    for (const TRibbonGroupPlace& group : AGeometry.Groups) {
        out << group.Caption << (group.Collapsed ? " (collapsed) " : " ")
            << group.Bounds.right - group.Bounds.left << " [";
        for (const TRibbonItemPlace& item : group.Items)
            out << item.Caption << " " << item.Bounds.right - item.Bounds.left << (item.Large ? "L" : "")
                << (item.ShowsCaption ? "" : "-") << ", ";
        out << "]; ";
    }
    return out.str();
}

} // namespace

struct TDensityPair {
    int First;
    int Second;
};

class AppDensityRibbonSdlTest : public AppDensityStartTest,
                                public ::testing::WithParamInterface<TDensityPair> {
protected:
    int StartDpi() const override { return GetParam().First; }
    TovCustomRibbon* Ribbon() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()).RibbonControl(); }

    // The collapsed groups of every tab with the window's client AWidth pixels wide; checked that nothing
    // overlaps and no caption is cut.
    std::map<std::string, std::set<std::string>> CollapsedAt(int AWidth, int ADpi) {
        std::map<std::string, std::set<std::string>> collapsed;
        TovCustomRibbon* ribbon = Ribbon();
        TovRibbonTab* active = ribbon->ActiveTab();
        const int frame = MainForm->Width() - MainForm->ClientWidth();
        SetWindowPos(MainForm->Handle(), nullptr, 0, 0, AWidth + frame, MainForm->Height(),
                     SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        EXPECT_TRUE(Quiet());
        EXPECT_EQ(MainForm->ClientWidth(), AWidth) << "the window took another width";
        for (int t = 0; t < ribbon->Tabs()->Count(); ++t) {
            TovRibbonTab* tab = ribbon->Tabs()->Items(t);
            if (!tab->IsVisible()) continue;
            ribbon->SetActiveTab(tab);
            EXPECT_TRUE(Quiet());
            SCOPED_TRACE(tab->Caption() + " at " + std::to_string(AWidth) + " (" + std::to_string(ADpi) +
                         " dpi)");
            const TRibbonGeometry geometry = ReadRibbonGeometry(ribbon);
            EXPECT_TRUE(RibbonOverlaps(geometry).empty()) << Listed(RibbonOverlaps(geometry));
            EXPECT_TRUE(CutRibbonCaptions(ribbon, geometry).empty())
                << Listed(CutRibbonCaptions(ribbon, geometry));
            collapsed[tab->Caption()] = CollapsedGroups(geometry);
            Layouts[tab->Caption() + " at " + std::to_string(AWidth)] = Described(geometry);
        }
        ribbon->SetActiveTab(active);
        return collapsed;
    }
    std::map<std::string, std::string> Layouts;
};

TEST_P(AppDensityRibbonSdlTest, TheSameGroupsCollapseAtTheSameWidthOnTheScreen) {
    if (!Running || !StartManaged()) return;
    const int first = GetParam().First, second = GetParam().Second;
    ASSERT_TRUE(Quiet());
    // At the first density, every width and the widths around it within the text's slack.
    std::map<int, std::vector<std::map<std::string, std::set<std::string>>>> aroundFirst;
    bool someCollapse = false, noneCollapse = false;
    for (const int width : kClientWidths)
        for (int slack = -kTextSlackPercent; slack <= kTextSlackPercent; slack += kSlackStepPercent) {
            const auto collapsed = CollapsedAt(MulDiv(width, first * (100 + slack), 96 * 100), first);
            for (const auto& [tab, groups] : collapsed)
                (groups.empty() ? noneCollapse : someCollapse) = true;
            aroundFirst[width].push_back(collapsed);
        }
    // Narrow, some groups collapse; wide, none does: the widths try the collapsing.
    EXPECT_TRUE(someCollapse);
    EXPECT_TRUE(noneCollapse);

    ASSERT_TRUE(ChangeDensity(second));
    for (const int width : kClientWidths) {
        const int atSecond = MulDiv(width, second, 96);
        for (const auto& [tab, groups] : CollapsedAt(atSecond, second)) {
            bool seen = false;
            std::string seenAtFirst;
            for (const auto& collapsed : aroundFirst[width]) {
                const auto found = collapsed.find(tab);
                if (found == collapsed.end()) continue;
                seen = seen || found->second == groups;
                for (const std::string& group : found->second)
                    seenAtFirst += group + ", ";
                seenAtFirst += "| ";
            }
            std::string collapsedNow;
            for (const std::string& group : groups)
                collapsedNow += group + ", ";
            EXPECT_TRUE(seen) << tab << " at " << width << " (96 dpi) collapses " << collapsedNow << "at "
                              << second << " dpi, at " << first << " dpi around it: " << seenAtFirst
                              << "\n at " << second << ": "
                              << Layouts[tab + " at " + std::to_string(atSecond)] << "\n at " << first << ": "
                              << Layouts[tab + " at " + std::to_string(MulDiv(width, first, 96))];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, AppDensityRibbonSdlTest,
                         ::testing::Values(TDensityPair{96, 192}, TDensityPair{192, 96}),
                         [](const ::testing::TestParamInfo<TDensityPair>& Info) {
                             return std::to_string(Info.param.First) + "_then_" +
                                    std::to_string(Info.param.Second);
                         });

} // namespace app_test
