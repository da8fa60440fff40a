// The ribbon head's costs on the demo form at 1600 pixels, each next to what it is measured against, in one
// process (medians of rounds):
//   repaint  the whole ribbon painted through its view information and the groups site   vs  one plain fill
//            of the same area
//   layout   a full recalculation of the head (tab row, buttons, contexts, toolbar, groups area)  vs  the
//            repaint above
//
//   olva_ribbon_head_bench                 every comparison, with ratios
//   olva_ribbon_head_bench <what> N        N rounds of one side (repaint, fill, layout), for timing whole
//                                          processes
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/view/RibbonGroupsDockControlSite.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ribbon_head_bench {

using Clock = std::chrono::steady_clock;

double Milliseconds(const std::function<void()>& AWork) {
    const auto start = Clock::now();
    AWork();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(int ARounds, const std::function<void()>& AWork) {
    std::vector<double> times;
    for (int i = 0; i < ARounds; ++i)
        times.push_back(Milliseconds(AWork));
    std::nth_element(times.begin(), times.begin() + ARounds / 2, times.end());
    return times[std::size_t(ARounds / 2)];
}

// The demo ribbon at 1600 pixels and an off-screen canvas of its size.
struct TSides {
    ribbon_demo::TRibbonDemoForm Demo;
    TovRibbonViewInfo* ViewInfo;
    TovRibbonGroupsDockControlSite* Site;
    std::unique_ptr<TuiBitmap32> Target;

    TSides()
        : ViewInfo(ovRibbonViewInfo(Demo.Ribbon())),
          Site(dynamic_cast<TovRibbonGroupsDockControlSite*>(Demo.Ribbon()->GroupsDockControlSite())),
          Target(std::make_unique<TuiBitmap32>(Demo.Ribbon()->Width(), Demo.Ribbon()->Height(), true)) {}

    // What the ribbon's and the site's paint handlers draw: the head, then the groups area with the parts
    // of the head that reach into it.
    void Repaint() {
        TuiCanvas* canvas = Target->GetuiCanvas();
        ViewInfo->Paint(canvas);
        if (Site != nullptr && Site->ViewInfo() != nullptr) {
            const TPoint origin = canvas->GetWindowOrg();
            canvas->SetWindowOrg(TPoint{origin.x - Site->Left(), origin.y - Site->Top()});
            Site->ViewInfo()->Draw(canvas);
            canvas->SetWindowOrg(origin);
        }
    }
    // A plain GDI fill: one brush, one rectangle.
    void Fill() {
        const RECT r{0, 0, Target->Width(), Target->Height()};
        HBRUSH brush = CreateSolidBrush(0xF1EDE9);
        FillRect(Target->GetuiCanvas()->Handle(), &r, brush);
        DeleteObject(brush);
    }
    void Layout() { ViewInfo->Calculate(); }
};

std::function<void()> Work(TSides& ASides, const std::string& AWhat) {
    if (AWhat == "repaint") return [&] { ASides.Repaint(); };
    if (AWhat == "fill") return [&] { ASides.Fill(); };
    if (AWhat == "layout") return [&] { ASides.Layout(); };
    return {};
}

int RunOne(TSides& ASides, const std::string& AWhat, int ARounds) {
    const std::function<void()> work = Work(ASides, AWhat);
    if (!work) {
        std::fprintf(stderr, "unknown measure %s (repaint, fill or layout)\n", AWhat.c_str());
        return 2;
    }
    for (int i = 0; i < ARounds; ++i)
        work();
    return 0;
}

void RunAll(TSides& ASides) {
    // Ten of each per round, so that a round is long enough to time.
    const auto ten = [](const std::function<void()>& AWork) {
        return [AWork] {
            for (int i = 0; i < 10; ++i)
                AWork();
        };
    };
    const double repaint = Median(15, ten(Work(ASides, "repaint"))) / 10;
    const double fill = Median(15, ten(Work(ASides, "fill"))) / 10;
    const double layout = Median(15, ten(Work(ASides, "layout"))) / 10;
    std::printf("ribbon %d x %d\n", ASides.Target->Width(), ASides.Target->Height());
    std::printf("full repaint %8.3f ms   plain fill of its area %8.3f ms   ratio %.1f\n", repaint, fill,
                repaint / fill);
    std::printf("full recalculation of the head %8.3f ms   next to the repaint: ratio %.2f\n", layout,
                layout / repaint);
}

} // namespace ribbon_head_bench

int main(int argc, char** argv) {
    int status = 0;
    ribbon_demo::TRibbonDemoLibrary library(false);
    {
        ribbon_head_bench::TSides sides;
        if (argc == 3)
            status = ribbon_head_bench::RunOne(sides, argv[1], std::max(1, std::atoi(argv[2])));
        else
            ribbon_head_bench::RunAll(sides);
    }
    return status;
}
