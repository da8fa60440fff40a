// Fills the font-name combo with the installed families (enumerated through EnumFontFamiliesExA, each with
// its scalable mark, into the sorted list), next to the screen's own font list (TScreen::Fonts read afresh
// by a new screen object). Prints the median of each in milliseconds and their ratio.
//
//   olva_font_combo_bench                  both, in one process (median of 21 runs each)
//   olva_font_combo_bench <combo|screen> N   N fills of one of them (for timing whole processes)
#include "platform/rtl/StringList.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarUnit.h"
#include "ui/bars/extitems/BarFontNameCombo.h"
#include "ui/core/UiCoreInit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace font_combo_bench {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 21;

double Milliseconds(Clock::time_point AStart) {
    return std::chrono::duration<double, std::milli>(Clock::now() - AStart).count();
}

// One fill of the combo's list; the family count, so that nothing is optimised away.
int FillCombo(TovBarFontNameCombo* ACombo) {
    ACombo->LoadFontList();
    return ACombo->Items()->Count();
}

// The screen's font list, read by a new screen object (the shared one keeps its first list).
int ReadScreenFonts() {
    TScreen screen;
    return screen.Fonts()->Count();
}

template <class F> double Median(F AWork, int& ACount) {
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const Clock::time_point start = Clock::now();
        ACount = AWork();
        times.push_back(Milliseconds(start));
    }
    std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
    return times[Runs / 2];
}

} // namespace font_combo_bench

int main(int argc, char** argv) {
    using namespace font_combo_bench;
    olva::win::BindWindowSystemToThisThread();
    InitializeVcl();
    uiCoreInitialize();
    uiBarsInitialize();
    int status = 0;
    {
        auto* form = TCustomForm::New<TForm>(nullptr);
        new TovBarManager(form);
        auto* combo = new TovBarFontNameCombo(form);
        if (argc == 3) {
            const std::string which = argv[1];
            const int fills = std::atoi(argv[2]);
            if ((which != "combo" && which != "screen") || fills <= 0) {
                std::fprintf(stderr, "usage: %s [combo|screen N]\n", argv[0]);
                status = 2;
            } else {
                int count = 0;
                for (int i = 0; i < fills; ++i)
                    count = which == "combo" ? FillCombo(combo) : ReadScreenFonts();
                std::printf("%s: %d families, %d fills\n", which.c_str(), count, fills);
            }
        } else {
            int comboCount = 0, screenCount = 0;
            // One fill each first: fontconfig reads its cache once per process.
            FillCombo(combo);
            ReadScreenFonts();
            const double fill = Median([&] { return FillCombo(combo); }, comboCount);
            const double screen = Median([] { return ReadScreenFonts(); }, screenCount);
            std::printf("Font families, median of %d runs, milliseconds\n", Runs);
            std::printf("  font-name combo fill (%d families): %9.3f\n", comboCount, fill);
            std::printf("  screen font list     (%d families): %9.3f\n", screenCount, screen);
            std::printf("  ratio combo / screen:              %9.2f\n", fill / screen);
        }
        form->Free();
    }
    uiBarsFinalize();
    uiCoreFinalize();
    FinalizeVcl();
    return status;
}
