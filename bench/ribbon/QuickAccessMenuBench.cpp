// The quick access toolbar's customize menu on the demo form: a toolbar of 12 commands, all fitting, whose
// mark is pressed (the invisible popup drops the menu straight under the mark, the menu is rebuilt with a
// header, 12 check buttons and the ribbon's 3 entries, and painted) and released again, next to a bar popup
// menu of as many entries (16 buttons) opened to its first paint and closed, on the same bar manager and
// painter, opened at the same place (medians of rounds, one process).
//
//   olva_ribbon_qat_menu_bench              both sides, with the ratio
//   olva_ribbon_qat_menu_bench <side> N     N rounds of one side (customize, popup), for timing whole
//                                           processes
#include "bench/common/ResponseFigures.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinUser.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/popupcontrols/BarQuickControl.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessPopupBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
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
constexpr int Commands = 12;
// The customize menu's entries: its header, a check button per command, the ribbon's three entries.
constexpr int MenuEntries = 1 + Commands + 3;

double Median(int ARounds, const std::function<void()>& AWork) {
    std::vector<double> times;
    AWork(); // the first opening makes what later ones reuse
    for (int i = 0; i < ARounds; ++i) {
        const auto start = Clock::now();
        AWork();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + ARounds / 2, times.end());
    return times[std::size_t(ARounds / 2)];
}

// Everything waiting: paints, and the released popups freeing themselves.
void PumpAll() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

struct TBench {
    ribbon_demo::TRibbonDemoLibrary Library{false};
    ribbon_demo::TRibbonDemoForm Demo;
    TovRibbonQuickAccessBarControl* Toolbar = nullptr;
    TovBarPopupMenu* Popup = nullptr;
    SIZE MenuSize{}; // the customize menu's window

    TBench() : Demo(ribbon_demo::TRibbonDemoOptions()) {
        Demo.SetWidth(1600);
        TovBarItemLinks* links = Demo.QuickAccessBar()->ItemLinks();
        while (links->Count() < Commands) {
            auto* button = new TovBarButton(Demo.Form());
            button->SetCaption("Command " + std::to_string(links->Count() + 1));
            links->AddItem(button);
        }
        // Below the ribbon the toolbar has the form's width: all 12 commands fit (in order: the demo's
        // manager keeps menus of recently used entries, which the toolbar is not).
        Demo.QuickAccessBar()->SetUseRecentItems(false);
        Demo.Ribbon()->QuickAccessToolbar()->SetPosition(qtpBelowRibbon);
        Demo.Pump();
        Toolbar = dynamic_cast<TovRibbonQuickAccessBarControl*>(Demo.QuickAccessBar()->GetControl());
        Popup = new TovBarPopupMenu(Demo.Form());
        for (int i = 0; i < MenuEntries; ++i) {
            auto* button = new TovBarButton(Demo.Form());
            button->SetCaption("Entry " + std::to_string(i + 1));
            if (i > 0 && i <= Commands) button->SetButtonStyle(bsChecked);
            Popup->ItemLinks()->AddItem(button)->SetBeginGroup(i == Commands + 1);
        }
    }
    bool Ready() const { return Toolbar != nullptr && Toolbar->AllItemsVisible(); }
    void Customize() {
        Toolbar->SetMarkState(2);
        PumpAll();
        MenuSize = response_figures::LargestWindowSize(Demo.Form()->Handle());
        Toolbar->SetMarkState(0);
        PumpAll();
    }
    void PopupMenu() {
        // Where the customize menu opens, over the same part of the ribbon.
        const TRect mark = Toolbar->GetMarkScreenRect();
        Popup->PopupEx(mark.left, mark.bottom, 0, 0, false, nullptr, false, nullptr);
        PumpAll();
        if (TovBarSubMenuControl* menu = Popup->GetSubMenuControl()) menu->CloseUp(bcrOther);
        PumpAll();
    }
    std::function<void()> Side(const std::string& AName) {
        if (AName == "customize") return [this] { Customize(); };
        if (AName == "popup") return [this] { PopupMenu(); };
        return nullptr;
    }
};

} // namespace

int main(int argc, char** argv) {
    TBench bench;
    if (!bench.Ready()) {
        std::fprintf(stderr, "the demo's quick access toolbar does not show its %d commands (%d fit)\n",
                     Commands,
                     bench.Toolbar != nullptr ? bench.Toolbar->ItemLinks()->GetFittingItemCount() : -1);
        return 1;
    }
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
    const int rounds = 300;
    const double customize = Median(rounds, bench.Side("customize"));
    const double popup = Median(rounds, bench.Side("popup"));
    std::printf("Open to its first paint and close (median of %d, ms)\n", rounds);
    std::printf("  customize menu of %d commands  %8.3f\n", Commands, customize);
    std::printf("  bar popup menu of %d entries   %8.3f\n", MenuEntries, popup);
    std::printf("  ratio                          %8.2f\n", popup > 0 ? customize / popup : 0.0);
    response_figures::PrintResponse("customize menu open", customize, bench.MenuSize);
    return 0;
}
