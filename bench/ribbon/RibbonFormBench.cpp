// The ribbon form's non-client costs on the demo form at 1600 x 900, each next to the platform's classic
// frame of the same size, in one process (medians of rounds):
//   frame   a full non-client repaint of the ribbon form (borders and caption through the ribbon)  vs  the
//           classic frame's WM_NCPAINT
//   hover   the cursor swept across the caption buttons, 60 stops (hit test, hot button, hint, redraw of
//           the buttons)  vs  the same stops on the classic caption (hit test and a non-client repaint,
//           which is what the classic caption does to show a hot button)
//
//   olva_ribbon_form_bench                 every comparison, with ratios
//   olva_ribbon_form_bench <what> N        N rounds of one side (frame, classic-frame, hover,
//                                          classic-hover), for timing whole processes
#include "platform/vcl/Form.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "ui/ribbon/form/RibbonForm.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ribbon_form_bench {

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

constexpr int Stops = 60;

struct TSides {
    std::unique_ptr<ribbon_demo::TRibbonDemoForm> Demo;
    TovCustomRibbonForm* Form = nullptr;
    TForm* Classic = nullptr;

    TSides() {
        ribbon_demo::TRibbonDemoOptions options;
        options.Width = 1600;
        options.Height = 900;
        options.Show = false;
        options.MakeForm = [] { return static_cast<TForm*>(TCustomForm::New<TovRibbonForm>(nullptr)); };
        Demo = std::make_unique<ribbon_demo::TRibbonDemoForm>(options);
        Form = static_cast<TovCustomRibbonForm*>(Demo->Form());
        Demo->Ribbon()->SetSupportNonClientDrawing(true);
        Form->Show();
        Demo->Pump();
        Classic = TCustomForm::New<TForm>(nullptr);
        Classic->SetCaption("OLVA Audio Editor");
        Classic->SetBounds(40, 40, 1600, 900);
        Classic->Show();
        Demo->Pump();
    }
    ~TSides() { delete Classic; }

    void Frame() { Form->PaintNonClientArea(true, reinterpret_cast<HRGN>(1)); }
    void ClassicFrame() { SendMessage(Classic->Handle(), WM_NCPAINT, 1, 0); }
    // Points along the caption buttons' row, screen coordinates.
    std::vector<POINT> ButtonStops(HWND AWnd, int ALeft, int ARight, int AY) {
        std::vector<POINT> stops;
        for (int i = 0; i < Stops; ++i) {
            POINT p{ALeft + (ARight - ALeft) * i / (Stops - 1), AY};
            ClientToScreen(AWnd, &p);
            stops.push_back(p);
        }
        return stops;
    }
    void Hover() {
        TovRibbonFormCaptionHelper* helper = Form->CaptionHelper();
        const TRect area = helper->ButtonsArea();
        HWND ribbon = Demo->Ribbon()->Handle();
        for (const POINT& p : ButtonStops(ribbon, area.left, area.right - 1, (area.top + area.bottom) / 2))
            SendMessage(Form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    }
    void ClassicHover() {
        RECT window{};
        GetWindowRect(Classic->Handle(), &window);
        const int buttons = 3 * GetSystemMetrics(SM_CXSIZE);
        for (int i = 0; i < Stops; ++i) {
            const int x = window.right - buttons - 6 + buttons * i / (Stops - 1);
            const int y = window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
            SendMessage(Classic->Handle(), WM_NCHITTEST, 0, MAKELPARAM(x, y));
            SendMessage(Classic->Handle(), WM_NCPAINT, 1, 0);
        }
    }
};

std::function<void()> Work(TSides& ASides, const std::string& AWhat) {
    if (AWhat == "frame") return [&] { ASides.Frame(); };
    if (AWhat == "classic-frame") return [&] { ASides.ClassicFrame(); };
    if (AWhat == "hover") return [&] { ASides.Hover(); };
    if (AWhat == "classic-hover") return [&] { ASides.ClassicHover(); };
    return {};
}

void RunAll(TSides& ASides) {
    const double frame = Median(21, Work(ASides, "frame"));
    const double classicFrame = Median(21, Work(ASides, "classic-frame"));
    const double hover = Median(21, Work(ASides, "hover"));
    const double classicHover = Median(21, Work(ASides, "classic-hover"));
    std::printf("form 1600 x 900\n");
    std::printf("full non-client repaint %8.3f ms   classic frame %8.3f ms   ratio %.2f\n", frame,
                classicFrame, frame / classicFrame);
    std::printf(
        "hover across the caption buttons (%d stops) %8.3f ms   classic caption %8.3f ms   ratio %.2f\n",
        Stops, hover, classicHover, hover / classicHover);
}

} // namespace ribbon_form_bench

int main(int argc, char** argv) {
    int status = 0;
    ribbon_demo::TRibbonDemoLibrary library(false);
    {
        ribbon_form_bench::TSides sides;
        if (argc == 3) {
            const std::function<void()> work = ribbon_form_bench::Work(sides, argv[1]);
            if (!work) {
                std::fprintf(stderr, "unknown measure %s (frame, classic-frame, hover, classic-hover)\n",
                             argv[1]);
                status = 2;
            } else {
                for (int i = 0, n = std::max(1, std::atoi(argv[2])); i < n; ++i)
                    work();
            }
        } else {
            ribbon_form_bench::RunAll(sides);
        }
    }
    return status;
}
