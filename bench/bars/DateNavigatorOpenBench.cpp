// Opens the date combo's drop-down (the month page with today, the chosen day and the Today and Clear
// buttons) to its first full paint and closes it again, many times, next to a plain combo opening its
// drop-down list of twelve entries the same way, both on the headless screen. Prints the median time of
// one open-and-close in milliseconds and the ratio.
//
//   olva_date_open_bench [N]              N opens of each (default 500)
//   olva_date_open_bench date|plain N     N opens of one of them only (for whole-process timing)
#include "bench/common/InProcessTiming.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarUnit.h"
#include "ui/bars/combos/BarDropDownListBox.h"
#include "ui/bars/extitems/BarDateCombo.h"
#include "ui/core/UiCoreInit.h"
#include "ui/painters/PaintersInit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void PaintPending() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessage(&msg);
}

double Time(int ACount, const std::function<void()>& AOpenAndClose) {
    AOpenAndClose(); // the first opening makes the window that later ones reuse
    return in_process::MedianMilliseconds(ACount, AOpenAndClose);
}

} // namespace

int main(int argc, char** argv) {
    std::string only;
    int count = 500;
    if (argc > 2) {
        only = argv[1];
        count = std::max(1, std::atoi(argv[2]));
    } else if (argc > 1) {
        count = std::max(1, std::atoi(argv[1]));
    }
    olva::win::BindWindowSystemToThisThread();
    InitializeVcl();
    uiCoreInitialize();
    uiPaintersInitialize();
    uiBarsInitialize();
    {
        TCustomForm* form = TCustomForm::New<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        auto* manager = new TovBarManager(form);
        manager->SetStyle(bmsFlat);

        auto* date = new TovBarDateCombo(form);
        date->SetDate(EncodeDate(2024, 3, 20));
        auto* plain = new TovBarCombo(form);
        static const char* const Months[] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
        auto list = std::make_unique<TovBarDropDownListBox>(plain);
        for (const char* month : Months) {
            plain->Items()->Add(month);
            list->Items()->Add(month);
        }
        list->SetBounds(0, 0, 140, plain->DropDownListHeight(list->BorderSize()));
        plain->OnGetDropDownWindow = TovBarGetDropDownWindowEvent(
            [&list](TObject*, HWND& AWindow) {
                list->HandleNeeded();
                AWindow = list->Handle();
            },
            form);

        const auto openDate = [&] {
            date->DropDown(100, 60);
            PaintPending();
            date->CloseUp();
        };
        const auto openPlain = [&] {
            plain->DropDown(100, 60);
            PaintPending();
            plain->CloseUp();
        };
        if (only == "date") {
            Time(count, openDate);
        } else if (only == "plain") {
            Time(count, openPlain);
        } else {
            const double dateTime = Time(count, openDate);
            const double plainTime = Time(count, openPlain);
            std::printf("Open a combo's drop-down to its first full paint and close it (median of %d, ms)\n",
                        count);
            std::printf("  date combo's navigator  %8.3f\n", dateTime);
            std::printf("  plain combo's list      %8.3f\n", plainTime);
            std::printf("  ratio                   %8.2f\n", plainTime > 0 ? dateTime / plainTime : 0.0);
        }
        list.reset();
        delete form;
    }
    uiBarsFinalize();
    uiPaintersFinalize();
    uiCoreFinalize();
    FinalizeVcl();
    return 0;
}
