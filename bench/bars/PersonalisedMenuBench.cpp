// Opens a popup menu of 40 entries to its first full paint and closes it again, many times: the menu
// personalised (recent items first, the rarer half hidden behind the expand mark, so each opening counts
// the recent items, flags the runs and lays out the mark), the same menu expanded to all its entries while
// personalised, and the same menu without personalisation, on the headless screen with the Office11 look.
// Prints the median time of one open-and-close in milliseconds and the ratios.
//
//   olva_personalised_menu_bench [N] [mode]   N opens (default 300); mode "plain", "collapsed" or
//                                             "expanded" opens only that menu (for whole-process timing)
#include "BarGalleryArt.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarUnit.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/core/UiCoreInit.h"
#include "ui/painters/PaintersInit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Entries = 40;
constexpr int GroupEvery = 8;

std::string CaptionOf(int AIndex) {
    static const char* const Words[] = {"Cut",  "Copy", "Paste",     "Trim",
                                        "Fade", "Mix",  "Normalize", "Reverse"};
    return std::string(Words[AIndex % 8]) + " " + std::to_string(AIndex + 1);
}

void PaintPending() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessage(&msg);
}

double Median(std::vector<double> ATimes) {
    std::sort(ATimes.begin(), ATimes.end());
    return ATimes[ATimes.size() / 2];
}

double Time(int ACount, const std::function<void()>& AOpenAndClose) {
    std::vector<double> times;
    AOpenAndClose(); // the first opening makes what later ones reuse
    for (int i = 0; i < ACount; ++i) {
        const auto start = Clock::now();
        AOpenAndClose();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(times);
}

TovBarPopupMenu* MakeMenu(TCustomForm* AForm, bool APersonalised) {
    auto* menu = new TovBarPopupMenu(AForm);
    menu->ItemLinks()->UseRecentItems = APersonalised;
    for (int i = 0; i < Entries; ++i) {
        auto* button = new TovBarButton(AForm);
        button->SetCaption(CaptionOf(i));
        button->SetImageIndex(i % bar_gallery::GalleryImageCount);
        button->SetShortCut(i % 3 == 0 ? ShortCut(static_cast<std::uint16_t>('A' + i % 26), scCtrl) : 0);
        menu->ItemLinks()->AddItem(button)->SetBeginGroup(i > 0 && i % GroupEvery == 0);
    }
    // Every other entry is rarely used: the runs change at every entry once expanded.
    if (APersonalised)
        for (int i = 1; i < Entries; i += 2)
            menu->ItemLinks()->Items(i)->SetMostRecentlyUsed(false);
    return menu;
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const char* only = argc > 2 ? argv[2] : nullptr;
    olva::win::BindWindowSystemToThisThread();
    InitializeVcl();
    uiCoreInitialize();
    uiPaintersInitialize();
    uiBarsInitialize();
    {
        TCustomForm* form = TCustomForm::New<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        auto* manager = new TovBarManager(form);
        manager->SetStyle(bmsOffice11);
        manager->MenuAnimations = maNone;
        manager->MenusShowRecentItemsFirst = true;
        // No timer may expand the menu while it is measured.
        manager->ShowFullMenusAfterDelay = false;
        manager->SetImages(bar_gallery::MakeGalleryImages(form, 16));
        TovBarPopupMenu* plain = MakeMenu(form, false);
        TovBarPopupMenu* personal = MakeMenu(form, true);

        auto openAndClose = [](TovBarPopupMenu* AMenu, bool AExpanded) {
            return [AMenu, AExpanded] {
                TovBarSubMenuControl::SetMenusExpanded(AExpanded);
                AMenu->PopupEx(400, 60, 0, 0, false, nullptr, false, nullptr);
                PaintPending();
                if (TovBarSubMenuControl* menu = AMenu->GetSubMenuControl()) menu->CloseUp(bcrOther);
            };
        };
        struct TRun {
            const char* Mode;
            const char* Label;
            std::function<void()> Open;
            double Time = 0;
        };
        std::vector<TRun> runs = {{"plain", "without personalisation", openAndClose(plain, false)},
                                  {"collapsed", "personalised, collapsed", openAndClose(personal, false)},
                                  {"expanded", "personalised, expanded", openAndClose(personal, true)}};
        std::printf("Open a %d-entry popup menu to its first full paint and close it (median of %d, ms)\n",
                    Entries, count);
        for (TRun& run : runs) {
            if (only != nullptr && std::strcmp(only, run.Mode) != 0) continue;
            run.Time = Time(count, run.Open);
            std::printf("  %-26s %8.3f\n", run.Label, run.Time);
        }
        if (only == nullptr && runs[0].Time > 0) {
            std::printf("  ratio collapsed / plain   %8.2f\n", runs[1].Time / runs[0].Time);
            std::printf("  ratio expanded / plain    %8.2f\n", runs[2].Time / runs[0].Time);
        }
        delete form;
    }
    uiBarsFinalize();
    uiPaintersFinalize();
    uiCoreFinalize();
    FinalizeVcl();
    return 0;
}
