// The ribbon's key tips on the demo form at 1600 pixels, each next to the same number of tips put on
// screen through the key-tip windows alone (no helpers asked, nothing made unique), in one process
// (medians of rounds):
//   root     Alt released: the root level's tips collected, made unique and shown, then hidden
//   tab      a tab's tip typed: the Home tab's groups' tips collected on their lines and shown, then hidden
//   windows  the same number of windows added, shown and deleted directly
//
//   olva_ribbon_keytips_bench              every comparison, with ratios
//   olva_ribbon_keytips_bench <what> N     N rounds of one side (root, tab, root-windows, tab-windows), for
//                                          timing whole processes
#include "platform/win/WinUser.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(int ARounds, const std::function<void()>& AWork) {
    std::vector<double> times;
    for (int i = 0; i < ARounds; ++i) {
        const auto start = Clock::now();
        AWork();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + ARounds / 2, times.end());
    return times[std::size_t(ARounds / 2)];
}

struct TBench {
    ribbon_demo::TRibbonDemoLibrary Library{false};
    ribbon_demo::TRibbonDemoForm Demo;
    TovBarAccessibilityHelper* Root;
    TovBarAccessibilityHelper* Tab;
    std::vector<TovBarKeyTipInfo> RootTips, TabTips;

    TBench() : Demo(ribbon_demo::TRibbonDemoOptions()) {
        Root = ovRibbonAccessibilityHelper(Demo.Ribbon());
        Tab = ovRibbonTabHelper(Demo.Tab(0));
        RootTips = Capture(Root);
        TabTips = Capture(Tab);
    }
    // The tips a level shows, to put the same windows on screen without the helpers.
    std::vector<TovBarKeyTipInfo> Capture(TovBarAccessibilityHelper* AContainer) {
        TovBarKeyTipDataList list;
        AContainer->CollectKeyTipsData(list);
        std::vector<TovBarKeyTipInfo> result;
        for (const auto& data : list)
            if (data->Info.Visible) result.push_back(data->Info);
        return result;
    }
    void Level(TovBarAccessibilityHelper* AContainer) {
        BarNavigationController()->ShowKeyTips(AContainer, {});
        BarNavigationController()->HideKeyTips();
    }
    void Windows(const std::vector<TovBarKeyTipInfo>& ATips) {
        TovRibbonKeyTipWindows windows(Demo.Ribbon());
        windows.BeginUpdate();
        std::vector<void*> shown;
        for (const TovBarKeyTipInfo& tip : ATips) {
            void* window = nullptr;
            windows.Add(tip.KeyTip, tip.BasePoint, tip.HorzAlign, tip.VertAlign, tip.Enabled, window);
            shown.push_back(window);
        }
        windows.EndUpdate();
        for (void* window : shown)
            windows.Delete(window);
    }
    std::function<void()> Side(const std::string& AName) {
        if (AName == "root") return [this] { Level(Root); };
        if (AName == "tab") return [this] { Level(Tab); };
        if (AName == "root-windows") return [this] { Windows(RootTips); };
        if (AName == "tab-windows") return [this] { Windows(TabTips); };
        return nullptr;
    }
};

} // namespace

int main(int argc, char** argv) {
    TBench bench;
    if (argc == 3) {
        std::function<void()> side = bench.Side(argv[1]);
        if (!side) {
            std::fprintf(stderr, "unknown side %s\n", argv[1]);
            return 2;
        }
        for (int i = 0, n = std::atoi(argv[2]); i < n; ++i)
            side();
        return 0;
    }
    const int rounds = 200;
    for (const char* level : {"root", "tab"}) {
        const std::string windows = std::string(level) + "-windows";
        const double a = Median(rounds, bench.Side(level));
        const double b = Median(rounds, bench.Side(windows));
        std::printf("%-5s %3zu tips: %.3f ms   windows alone: %.3f ms   ratio %.2f\n", level,
                    std::string(level) == "root" ? bench.RootTips.size() : bench.TabTips.size(), a, b, a / b);
    }
    return 0;
}
