// One round of the density bench at the density the desktop announces (the driver, olva_density_bench,
// sets it before each round): the program started the way its entry starts it, from the process's entry
// to a still screen (the main window drawn and nothing more to draw), then full repaints of the ribbon at
// 1600 x 900 pixels grown with the density, the median of many, in time passed and in the processor time
// of the window's thread (which leaves out the time the thread waited for a processor on a busy machine:
// a longer repaint is interrupted more often, and its median then counts other programs' work). The
// figures go to the report file.
//
// Usage: olva_density_round SCRATCH_FOLDER PROGRAM_FOLDER REPORT_FILE
#include "AppHarness.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point AStart) {
    return std::chrono::duration<double>(TClock::now() - AStart).count();
}

// The processor time this thread has taken so far.
double ThreadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> AValues) {
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const auto entry = TClock::now();
    if (argc < 4) {
        std::fprintf(stderr, "usage: olva_density_round SCRATCH_FOLDER PROGRAM_FOLDER REPORT_FILE\n");
        return 2;
    }
    const char* report = argv[3];
    try {
        TAppHarness app(argv[1], argv[2]);
        TMainForm* form = app.Start();
        // Still: what the start left to draw is drawn.
        app.DrawPending();
        const double start = SecondsSince(entry);
        const int dpi = Screen()->PixelsPerInch();

        form->SetBounds(0, 0, MulDiv(1600, dpi, 96), MulDiv(900, dpi, 96));
        app.DrawPending();
        TovCustomRibbon* ribbon = dynamic_cast<TRibbonWindowBars&>(form->Bars()).RibbonControl();
        std::vector<double> repaints, processor;
        for (int i = 0; i < 30; ++i) {
            const auto begun = TClock::now();
            const double processorBefore = ThreadProcessorSeconds();
            RedrawWindow(ribbon->Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            app.DrawPending();
            processor.push_back(ThreadProcessorSeconds() - processorBefore);
            repaints.push_back(SecondsSince(begun));
        }
        ReportFigure(report, "dpi", dpi);
        ReportFigure(report, "start_to_still_seconds", start);
        ReportFigure(report, "ribbon_repaint_seconds", Median(repaints));
        ReportFigure(report, "ribbon_repaint_processor_seconds", Median(processor));
        ReportFigure(report, "ribbon_pixels", double(ribbon->Width()) * ribbon->Height());
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
