// The gallery's drop-down window on the demo form (headless):
//   open     a 300-item gallery (5 groups of 60 thumbnails) dropped down from its ribbon group, from the
//            call to its first painted frame and closed, next to a bar popup menu of 20 entries opened,
//            painted and closed the same way (with its own message loop);
//   size     the open window's grip dragged through 50 sizes, each painted;
//   wheel    the open gallery wheel-scrolled from its top to its end, each step painted.
// Prints the medians in milliseconds and the ratio of the opening to the popup menu's.
//
//   olva_gallery_dropdown_bench [N]      N rounds of each (default 50)
#include "bench/common/ResponseFigures.h"
#include "bench/ribbon/MenuOpenTiming.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "tests/ui/ribbon/gallery/GalleryArt.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int GalleryGroupCount = 5;
constexpr int ItemsPerGroup = 60;
constexpr int PopupEntries = 20;
constexpr int Sizes = 50;

using menu_bench::MedianMilliseconds;
using menu_bench::PaintPending;

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    ribbon_demo::TRibbonDemoLibrary library(false);
    ribbon_demo::TRibbonDemoOptions options;
    options.Width = 1000;
    ribbon_demo::TRibbonDemoForm demo(options);
    menu_bench::TLoopAction loopAction;

    // The gallery on a group of its own tab.
    TovRibbonTab* tab = demo.Ribbon()->Tabs()->Add();
    tab->SetCaption("Bench");
    TovBar* bar = demo.BarManager()->Bars()->Add();
    bar->SetName("BenchGalleryBar");
    bar->SetVisible(true);
    tab->Groups()->Add()->SetToolBar(bar);
    auto* gallery = new TovRibbonGalleryItem(demo.Form());
    gallery->SetName("BenchGallery");
    demo.BarManager()->AddItem(gallery);
    gallery->GalleryOptions()->SetColumnCount(8);
    gallery->GalleryOptions()->SetRowCount(6);
    for (int g = 0; g < GalleryGroupCount; ++g) {
        TovRibbonGalleryGroup* group = gallery->GalleryGroups()->Add();
        group->Header()->SetCaption("Group " + std::to_string(g + 1));
        group->Header()->SetVisible(true);
        for (int i = 0; i < ItemsPerGroup; ++i) {
            TovRibbonGalleryGroupItem* item = group->Items()->Add();
            item->SetCaption(gallery_art::FadeShapeName(i % gallery_art::FadeShapeCount));
            TBitmap glyph;
            gallery_art::DrawFadeThumbnail(&glyph, static_cast<gallery_art::TFadeKind>(g % 3),
                                           i % gallery_art::FadeShapeCount, 32);
            item->SetGlyph(&glyph);
        }
    }
    bar->ItemLinks()->AddItem(gallery);
    demo.Ribbon()->SetActiveTab(tab);
    demo.Pump();
    TovRibbonGalleryControl* control = nullptr;
    for (int i = 0; i < gallery->LinkCount() && control == nullptr; ++i)
        control = dynamic_cast<TovRibbonGalleryControl*>(gallery->Links(i)->Control());
    if (control == nullptr) {
        std::fprintf(stderr, "the gallery has no control\n");
        return 1;
    }
    auto window = [&] {
        return dynamic_cast<TovRibbonDropDownGalleryControl*>(gallery->ItemLinks()->BarControl());
    };

    auto* popup = new TovBarPopupMenu(demo.Form());
    for (int i = 0; i < PopupEntries; ++i) {
        auto* button = new TovBarButton(demo.Form());
        button->SetCaption("Entry " + std::to_string(i + 1));
        popup->ItemLinks()->AddItem(button);
    }

    const double openTime = MedianMilliseconds(count, [&] {
        control->DropDown(false);
        PaintPending();
        if (window() != nullptr) window()->CloseUp(bcrOther);
        // What the closing posted runs, as the program's loop would run it.
        demo.Pump();
    });
    const double popupTime = MedianMilliseconds(count, [&] {
        loopAction.Post([&] {
            PaintPending();
            if (TovBarSubMenuControl* menu = popup->GetSubMenuControl()) menu->CloseUp(bcrOther);
        });
        popup->Popup(300, 200);
    });

    demo.Pump();
    control->DropDown(false);
    PaintPending();
    TovRibbonDropDownGalleryControl* open = window();
    if (open == nullptr || !open->IsVisible()) {
        std::fprintf(stderr, "the drop-down did not open\n");
        return 1;
    }
    RECT r{};
    GetWindowRect(open->Handle(), &r);
    const double sizeTime = MedianMilliseconds(count, [&] {
        open->BeginSizing(17, TPoint{r.right, r.bottom});
        for (int i = 0; i < Sizes; ++i) {
            open->DoSizing(TPoint{r.right + (i % 10) * 8, r.bottom + i * 4});
            PaintPending();
        }
        open->DoSizing(TPoint{r.right, r.bottom});
        open->EndSizing();
        PaintPending();
    });
    int steps = 0;
    const double wheelTime = MedianMilliseconds(count, [&] {
        steps = 0;
        TovRibbonGalleryControl* inside = open->GetGalleryControl();
        inside->SetScrollPosition(0);
        while (inside->ScrollBar()->Position() < std::max(0, inside->GetMaxScrollPosition()) &&
               steps < 1000) {
            SendMessage(open->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(-120) << 16, 0);
            PaintPending();
            ++steps;
        }
    });
    open->CloseUp(bcrOther);

    std::printf("Gallery drop-down, %d items (median of %d, ms)\n", GalleryGroupCount * ItemsPerGroup, count);
    std::printf("  open to the first painted frame and close  %8.3f\n", openTime);
    std::printf("  bar popup menu of %d entries, the same     %8.3f\n", PopupEntries, popupTime);
    std::printf("  ratio                                      %8.2f\n",
                popupTime > 0 ? openTime / popupTime : 0.0);
    std::printf("  grip dragged through %d sizes              %8.3f\n", Sizes, sizeTime);
    std::printf("  wheel-scrolled top to end (%d steps)       %8.3f\n", steps, wheelTime);
    const SIZE area{r.right - r.left, r.bottom - r.top}; // the drop-down as it opens
    response_figures::PrintResponse("drop-down open", openTime, area);
    response_figures::PrintResponse("one grip step", sizeTime / Sizes, area);
    response_figures::PrintResponse("one wheel step", steps > 0 ? wheelTime / steps : 0.0, area);
    return 0;
}
