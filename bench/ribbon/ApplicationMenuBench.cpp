// Opening the application menu from the ribbon with ten recent documents, from the call to its first
// painted frame and closed again, next to a bar popup menu of as many entries opened and painted the same
// way (both with their own message loop, on the demo form, headless). Prints the medians in milliseconds
// and the ratio.
//
//   olva_ribbon_appmenu_bench [N]      N openings of each (default 200)
#include "platform/vcl/Form.h"
#include "platform/win/WinUser.h"
#include "tests/support/TestWindowClass.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Entries = 10;
constexpr UINT CloseMessage = WM_APP + 7;

// What the helper window does once the menu's loop runs: paint what waits, then close the menu.
std::function<void()> CloseAction;

LRESULT HelperProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    if (AMsg == CloseMessage) {
        CloseAction();
        return 0;
    }
    return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
}

void PaintPending() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessage(&msg);
}

double Median(int ACount, const std::function<void()>& AOpen) {
    std::vector<double> times;
    AOpen(); // the first opening makes what later ones reuse
    for (int i = 0; i < ACount; ++i) {
        const auto start = Clock::now();
        AOpen();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + ACount / 2, times.end());
    return times[std::size_t(ACount / 2)];
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    ribbon_demo::TRibbonDemoLibrary library(false);
    ribbon_demo::TRibbonDemoOptions options;
    options.Width = 1000;
    ribbon_demo::TRibbonDemoForm demo(options);
    EnsureTestWindowClass("AppMenuBenchHelper", &HelperProc);
    HWND helper =
        CreateWindowEx(0, "AppMenuBenchHelper", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);

    auto* menu = new TovBarApplicationMenu(demo.Form());
    menu->ExtraPane()->SetHeader("Recent Files");
    menu->ExtraPane()->SetWidthRatio(2.0);
    auto* popup = new TovBarPopupMenu(demo.Form());
    for (const char* caption : {"&New", "&Open...", "&Record...", "&Save", "Save &As...", "&Close"}) {
        auto* button = new TovBarButton(demo.Form());
        button->SetCaption(caption);
        menu->ItemLinks()->AddItem(button);
    }
    for (const char* caption : {"Opt&ions", "E&xit"}) {
        auto* button = new TovBarButton(demo.Form());
        button->SetCaption(caption);
        menu->Buttons()->Add()->SetItem(button);
    }
    for (int i = 0; i < Entries; ++i) {
        menu->ExtraPaneItems()->Add()->SetText("/home/user/Recordings/Take " + std::to_string(i + 1) +
                                               ".wav");
        auto* button = new TovBarButton(demo.Form());
        button->SetCaption("Take " + std::to_string(i + 1));
        popup->ItemLinks()->AddItem(button);
    }
    demo.Ribbon()->ApplicationButton()->SetMenu(menu);

    const double menuTime = Median(count, [&] {
        CloseAction = [&] {
            PaintPending();
            menu->ClosePopup();
        };
        PostMessage(helper, CloseMessage, 0, 0);
        demo.Ribbon()->ShowApplicationMenu();
    });
    const double popupTime = Median(count, [&] {
        CloseAction = [&] {
            PaintPending();
            if (TovBarSubMenuControl* window = popup->GetSubMenuControl()) window->CloseUp(bcrOther);
        };
        PostMessage(helper, CloseMessage, 0, 0);
        popup->Popup(300, 200);
    });
    std::printf("Open to the first painted frame and close (median of %d, ms)\n", count);
    std::printf("  application menu, %d recent documents  %8.3f\n", Entries, menuTime);
    std::printf("  bar popup menu of %d entries           %8.3f\n", Entries, popupTime);
    std::printf("  ratio                                  %8.2f\n",
                popupTime > 0 ? menuTime / popupTime : 0.0);
    DestroyWindow(helper);
    return 0;
}
