// The main window at 1600 x 900 with a document: a full repaint (ribbon, command bar, waveform, transport
// panel) next to a plain fill of the same area on a window-sized bitmap, and a tab switch from the
// request to the drawn frame, each the median of many rounds in one run. The figures go to stdout and to
// the report file.
//
// Usage: olva_ribbon_redraw SCRATCH_FOLDER SOUND_FILE [REPORT_FILE]
#include "AppHarness.h"
#include "bench/common/ResponseFigures.h"
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Exception.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double MedianSeconds(int Rounds, const std::function<void()>& Round) {
    std::vector<double> times;
    for (int i = 0; i < Rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Round();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: olva_ribbon_redraw SCRATCH_FOLDER SOUND_FILE [REPORT_FILE]\n");
        return 2;
    }
    const char* report = argc > 3 ? argv[3] : nullptr;
    try {
        TAppHarness app(argv[1], argv[1]);
        TMainForm* form = app.Start();
        form->SetBounds(0, 0, 1600, 900);
        if (!form->OpenAudioFile(argv[2])) return 1;
        app.DrawPending();

        const double repaint = MedianSeconds(40, [&] {
            RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            app.DrawPending();
        });

        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 1600, 900);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(RGB(240, 240, 240));
        const RECT area{0, 0, 1600, 900};
        const double fill = MedianSeconds(40, [&] { FillRect(dc, &area, brush); });
        DeleteObject(brush);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);

        std::size_t next = 0;
        const double tabSwitch = MedianSeconds(40, [&] {
            next = (next + 1) % RibbonTabs().size();
            form->Bars().Ribbon().SetActiveTab(RibbonTabs()[next].Caption);
            app.DrawPending();
        });

        std::printf("full repaint 1600x900: %.3f ms; plain fill of the area: %.3f ms; ratio %.1f\n",
                    repaint * 1000, fill * 1000, fill > 0 ? repaint / fill : 0.0);
        std::printf("tab switch to the drawn frame: %.3f ms\n", tabSwitch * 1000);
        const SIZE window{1600, 900};
        response_figures::PrintResponse("full repaint 1600x900", repaint * 1000, window, 5.0);
        // A tab switch paints the ribbon.
        const auto& bars = dynamic_cast<const TRibbonWindowBars&>(form->Bars());
        response_figures::PrintResponse("tab switch", tabSwitch * 1000,
                                        response_figures::WindowSize(bars.RibbonControl()->Handle()));
        ReportFigure(report, "full_repaint_seconds", repaint);
        ReportFigure(report, "plain_fill_seconds", fill);
        ReportFigure(report, "tab_switch_seconds", tabSwitch);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
