// Opening the application menu from the ribbon with ten recent documents, from the call to its first
// painted frame and closed again, next to a bar popup menu of as many entries opened and painted the same
// way (both with their own message loop, on the demo form, headless). Prints the medians in milliseconds
// and the ratio.
//
//   olva_ribbon_appmenu_bench [N]      N openings of each (default 200)
#include "bench/common/ResponseFigures.h"
#include "bench/ribbon/MenuOpenTiming.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinUser.h"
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

// Sets both the number of recent documents in the application menu's extra pane and the number of
// buttons in the popup, so changing it keeps the two lists equally long; the printed labels follow
// it too.
constexpr int Entries = 10;

using menu_bench::MedianMilliseconds;
using menu_bench::PaintPending;

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 from atoi and is raised to 1, as is a negative count, so
    // at least one opening is timed.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    ribbon_demo::TRibbonDemoLibrary library(false);
    ribbon_demo::TRibbonDemoOptions options;
    options.Width = 1000;
    ribbon_demo::TRibbonDemoForm demo(options);
    menu_bench::TLoopAction loopAction;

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
    // One pass fills both menus: with i = 0 the pane gets "/home/user/Recordings/Take 1.wav" and
    // the popup a button "Take 1".
    for (int i = 0; i < Entries; ++i) {
        menu->ExtraPaneItems()->Add()->SetText("/home/user/Recordings/Take " + std::to_string(i + 1) +
                                               ".wav");
        auto* button = new TovBarButton(demo.Form());
        button->SetCaption("Take " + std::to_string(i + 1));
        popup->ItemLinks()->AddItem(button);
    }
    demo.Ribbon()->ApplicationButton()->SetMenu(menu);

    // Overwritten at each opening that finds a menu window, so the last such opening's size is
    // reported; it stays 0 by 0 if none does.
    SIZE menuSize{};
    const double menuTime = MedianMilliseconds(count, [&] {
        // Posted before the menu is shown, because showing it runs the menu's own message loop:
        // the action runs inside that loop, paints the first frame and closes the menu, which lets
        // the call below return. Posted afterwards, it would come too late to close the menu.
        loopAction.Post([&] {
            PaintPending();
            // The size is taken before ClosePopup, while the window is still open.
            if (TovBarSubMenuControl* window = menu->GetSubMenuControl())
                menuSize = response_figures::WindowSize(window->Handle());
            menu->ClosePopup();
        });
        demo.Ribbon()->ShowApplicationMenu();
    });
    // Same order as above, post and then open, so the two medians cover the same steps.
    const double popupTime = MedianMilliseconds(count, [&] {
        loopAction.Post([&] {
            PaintPending();
            if (TovBarSubMenuControl* window = popup->GetSubMenuControl()) window->CloseUp(bcrOther);
        });
        popup->Popup(300, 200);
    });
    std::printf("Open to the first painted frame and close (median of %d, ms)\n", count);
    std::printf("  application menu, %d recent documents  %8.3f\n", Entries, menuTime);
    std::printf("  bar popup menu of %d entries           %8.3f\n", Entries, popupTime);
    // Above 1 the application menu is the slower one: 3 ms against 2 ms prints 1.50. A popup
    // median of 0 prints 0.00 instead of dividing by zero.
    std::printf("  ratio                                  %8.2f\n",
                popupTime > 0 ? menuTime / popupTime : 0.0);
    response_figures::PrintResponse("application menu open", menuTime, menuSize);
    return 0;
}
