// The groups row's costs on the demo form, each next to what it is measured against, in one process
// (medians of rounds):
//   sweep    the Home tab's groups laid out and shrunk for every width from 1600 to 400 pixels in steps of
//            10  vs  the same items laid out at those widths as plain toolbars (one row, each item at its
//            width, no reduction)
//   repaint  every group of the Home tab drawn whole (frame, caption, background and items) at 1600 pixels
//            vs  one plain fill of the same area
//
//   olva_ribbon_groups_bench                 every comparison, with ratios
//   olva_ribbon_groups_bench <what> N        N rounds of one side (sweep, toolbars, repaint, fill), for
//                                            timing whole processes
#include "bench/common/InProcessTiming.h"
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ribbon_groups_bench {

using in_process::MedianMilliseconds;

struct TSides {
    ribbon_demo::TRibbonDemoForm Demo;
    TovRibbonGroupsDockControl* Dock;
    TovRibbonGroupsDockControlViewInfo* Row;
    int Height;

    TSides()
        : Dock(dynamic_cast<TovRibbonGroupsDockControl*>(Demo.Ribbon()->ActiveTab()->DockControl())),
          Row(Dock->ViewInfo()), Height(Demo.Ribbon()->GetGroupHeight()) {}

    void Sweep() {
        for (int width = 1600; width >= 400; width -= 10)
            Row->Calculate(TRect{0, 0, width, Height});
    }
    // The same item controls placed in one row per group at their present forms, as a toolbar would.
    void Toolbars() {
        for (int width = 1600; width >= 400; width -= 10) {
            int x = 0;
            for (int g = 0; g < Row->GetGroupCount(); ++g) {
                TovRibbonGroupBarControlViewInfo* group = Row->GetGroupViewInfo(g);
                // The item list of a pass, with every item at its largest form.
                group->InitializeLayout(false);
                for (int i = 0; i < group->ItemCount(); ++i) {
                    IovBarItemControlViewInfo* item = group->Item(i);
                    const int w = item->GetWidth(item->GetViewLevel());
                    item->SetBounds(TRect{x, 0, x + w, 22});
                    item->CalculateViewInfo();
                    x += std::min(w, width);
                }
                group->FinishLayout();
            }
        }
    }
    void Repaint() {
        for (int g = 0; g < Row->GetGroupCount(); ++g)
            std::unique_ptr<TuiBitmap32>(Row->GetGroupBarControl(g)->MakeFadeImage(0));
    }
    void Fill() {
        TuiBitmap32 target(Row->GetGroupsWidth(), Height + 24, true);
        const RECT r{0, 0, target.Width(), target.Height()};
        HBRUSH brush = CreateSolidBrush(0xF1EDE9);
        FillRect(target.GetuiCanvas()->Handle(), &r, brush);
        DeleteObject(brush);
    }
};

std::function<void()> Work(TSides& ASides, const std::string& AWhat) {
    if (AWhat == "sweep") return [&] { ASides.Sweep(); };
    if (AWhat == "toolbars") return [&] { ASides.Toolbars(); };
    if (AWhat == "repaint") return [&] { ASides.Repaint(); };
    if (AWhat == "fill") return [&] { ASides.Fill(); };
    return {};
}

void RunAll(TSides& ASides) {
    const double sweep = MedianMilliseconds(9, Work(ASides, "sweep"));
    ASides.Row->Calculate(TRect{0, 0, 1600, ASides.Height});
    const double toolbars = MedianMilliseconds(9, Work(ASides, "toolbars"));
    ASides.Row->Calculate(TRect{0, 0, 1600, ASides.Height});
    const double repaint = MedianMilliseconds(15, Work(ASides, "repaint"));
    const double fill = MedianMilliseconds(15, Work(ASides, "fill"));
    std::printf("Home tab: %d groups\n", ASides.Row->GetGroupCount());
    std::printf("resize sweep 1600..400 step 10 %8.3f ms   plain toolbar layout %8.3f ms   ratio %.1f\n",
                sweep, toolbars, sweep / toolbars);
    std::printf("full repaint of the groups %8.3f ms   plain fill of their area %8.3f ms   ratio %.1f\n",
                repaint, fill, repaint / fill);
}

} // namespace ribbon_groups_bench

int main(int argc, char** argv) {
    int status = 0;
    ribbon_demo::TRibbonDemoLibrary library(false);
    {
        ribbon_groups_bench::TSides sides;
        if (argc == 3) {
            const std::function<void()> work = ribbon_groups_bench::Work(sides, argv[1]);
            if (!work) {
                std::fprintf(stderr, "unknown measure %s (sweep, toolbars, repaint or fill)\n", argv[1]);
                status = 2;
            } else {
                for (int i = 0, n = std::max(1, std::atoi(argv[2])); i < n; ++i)
                    work();
            }
        } else {
            ribbon_groups_bench::RunAll(sides);
        }
    }
    return status;
}
