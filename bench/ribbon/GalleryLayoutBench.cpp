// Laying out a menu gallery of 20 groups of 50 items (pictures, captions, headers) in a 420 x 600 view,
// each group measured and only the rows that meet the view given cells, next to laying out an open bar
// pop-up menu of 1000 links:
//   cold     every cached cell size dropped first, so every item is measured again;
//   scroll   the same layout with warm caches, the view moved down by a screen (what a scroll costs);
//   submenu  the open pop-up menu's layout calculated again.
// Each mode runs N rounds (default 100) so that a whole process can be timed; without arguments every mode
// runs in this process and the best time of each and the ratios to the sub-menu are printed.
//
//   olva_gallery_layout_bench [cold|scroll|submenu] [N]
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarPainterChoice.h"
#include "ui/bars/BarUnit.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/core/UiCoreInit.h"
#include "ui/painters/PaintersInit.h"
#include "ui/ribbon/RibbonUnit.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryLayoutHost.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Groups = 20;
constexpr int ItemsPerGroup = 50;
constexpr int MenuLinks = 1000;
constexpr int ViewWidth = 420;
constexpr int ViewHeight = 600;

const char* const Captions[] = {"Linear", "Logarithmic", "Exponential", "S-curve", "Quarter sine", "Cubic"};

// The view a menu gallery lays its groups out for: menu indents, the manager's painter, a cache of cell
// sizes per group, no hot or pressed item.
class TMenuView : public IovRibbonGalleryControlViewInfo {
public:
    TMenuView(TovCustomRibbonGalleryItem* AItem, TFont* AFont, TovBarPainter* APainter)
        : FItem(AItem), FFont(AFont), FPainter(APainter) {}

    TovCustomRibbonGalleryItem* GalleryItem() const override { return FItem; }
    bool IsInRibbon() const override { return false; }
    int GetLeftIndent() const override { return 0; }
    int GetRightIndent() const override { return 1; }
    TFont* GetFont() const override { return FFont; }
    TovBarPainter* GetPainter() const override { return FPainter; }
    TSize SharedItemSize() const override { return TSize{0, 0}; }
    TSize CachedItemSize(int AGroupIndex) const override {
        auto it = FCache.find(AGroupIndex);
        return it == FCache.end() ? TSize{0, 0} : it->second;
    }
    void SetCachedItemSize(int AGroupIndex, const TSize& ASize) override { FCache[AGroupIndex] = ASize; }
    void ResetItemSizeCache() override { FCache.clear(); }
    TovRibbonGalleryGroupViewInfo* FindGroupViewInfo(const TovRibbonGalleryGroup* AGroup) const override {
        for (const auto& info : FLaidOut)
            if (info->Group() == AGroup) return info.get();
        return nullptr;
    }
    TovRibbonGalleryGroupItem* HotGroupItem() const override { return nullptr; }
    TovRibbonGalleryGroupItem* PressedGroupItem() const override { return nullptr; }
    TColor TextColor(TovRibbonGalleryTextColorKind) const override { return 0; }
    int PaintBottom() const override { return ViewHeight; }
    void DrawBackground(TuiCanvas*, const TRect&) override {}

    // The groups one below the other from the scroll offset; cells only for the rows in the view. Returns
    // the number of cells laid out.
    int LayOut(int AScrollTop) {
        FLaidOut.clear();
        const TRect clip{0, 0, ViewWidth, ViewHeight};
        int top = -AScrollTop;
        int cells = 0;
        TovRibbonGalleryGroups* groups = FItem->GalleryGroups();
        for (int i = 0; i < groups->Count(); ++i) {
            auto info = std::make_unique<TovRibbonGalleryGroupViewInfo>(this, groups->Items(i));
            const int height = info->GetHeight(ViewWidth);
            info->Calculate(top, top + height, clip);
            cells += info->ItemViewInfoCount();
            top += height;
            FLaidOut.push_back(std::move(info));
        }
        return cells;
    }

private:
    TovCustomRibbonGalleryItem* FItem;
    TFont* FFont;
    TovBarPainter* FPainter;
    std::map<int, TSize> FCache;
    std::vector<std::unique_ptr<TovRibbonGalleryGroupViewInfo>> FLaidOut;
};

class TScene {
public:
    TScene() {
        FForm = TCustomForm::New<TForm>(nullptr);
        FForm->SetBounds(0, 0, 900, 700);
        FForm->Show();
        olva::win::PumpMessages();
        FManager = new TovBarManager(FForm);
        FManager->MenuAnimations = maNone;
        FManager->SetUseSystemFont(false);
        FManager->Font()->SetName("Tahoma");
        FManager->Font()->SetHeight(-11);
        FFont.Assign(FManager->Font());
        FPainter = ovBarPainterClassOf(bpiOffice11)->Create(nullptr);

        FGallery = new TovRibbonGalleryItem(FForm);
        TBitmap picture;
        picture.SetSize(32, 32);
        for (int g = 0; g < Groups; ++g) {
            TovRibbonGalleryGroup* group = FGallery->GalleryGroups()->Add();
            group->Header()->SetCaption("Group " + std::to_string(g + 1));
            group->Header()->SetVisible(true);
            for (int i = 0; i < ItemsPerGroup; ++i) {
                TovRibbonGalleryGroupItem* item = group->Items()->Add();
                item->SetCaption(std::string(Captions[(g + i) % 6]) + " " + std::to_string(i + 1));
                item->SetGlyph(&picture);
            }
        }
        FView = std::make_unique<TMenuView>(FGallery, &FFont, FPainter.get());

        FPopup = new TovBarPopupMenu(FForm);
        for (int i = 0; i < MenuLinks; ++i) {
            auto* button = new TovBarButton(FForm);
            button->SetCaption(std::string(Captions[i % 6]) + " " + std::to_string(i + 1));
            FPopup->ItemLinks()->AddItem(button);
        }
        // Without the menu's own loop: the bench drives it.
        FPopup->PopupEx(20, 20, 0, 0, false, nullptr, false, nullptr);
        olva::win::PumpMessages();
        FMenu = FPopup->GetSubMenuControl();
    }
    ~TScene() {
        FView.reset();
        if (FMenu != nullptr) FMenu->CloseUp(bcrOther);
        olva::win::PumpMessages();
        delete FForm;
        olva::win::PumpMessages();
    }
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;

    // One round of a mode; the figure returned keeps the work from being optimised away.
    int Round(const std::string& AMode, int ARound) {
        if (AMode == "cold") {
            FView->ResetItemSizeCache();
            return FView->LayOut(0);
        }
        if (AMode == "scroll") return FView->LayOut((ARound % 2 + 1) * ViewHeight);
        if (FMenu == nullptr) return 0;
        FMenu->CalcLayout();
        return FMenu->ItemLinks()->VisibleItemCount();
    }

    bool MenuOpen() const { return FMenu != nullptr; }

private:
    TForm* FForm = nullptr;
    TovBarManager* FManager = nullptr;
    TFont FFont;
    std::unique_ptr<TovBarPainter> FPainter;
    TovRibbonGalleryItem* FGallery = nullptr;
    std::unique_ptr<TMenuView> FView;
    TovBarPopupMenu* FPopup = nullptr;
    TovBarSubMenuControl* FMenu = nullptr;
};

long long Run(TScene& AScene, const std::string& AMode, int ARounds) {
    long long sum = 0;
    if (AMode == "scroll") AScene.Round("cold", 0); // the caches warm before the scrolls
    for (int r = 0; r < ARounds; ++r)
        sum += AScene.Round(AMode, r);
    return sum;
}

double BestMilliseconds(TScene& AScene, const std::string& AMode, int ARounds) {
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        Run(AScene, AMode, ARounds);
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    olva::win::BindWindowSystemToThisThread();
    InitializeVcl();
    uiCoreInitialize();
    uiPaintersInitialize();
    uiBarsInitialize();
    uiRibbonInitialize();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    int status = 0;
    {
        TScene scene;
        if (!scene.MenuOpen()) {
            std::fprintf(stderr, "the pop-up menu did not open\n");
            status = 1;
        } else if (argc > 1) {
            std::printf("%lld\n", Run(scene, argv[1], rounds));
        } else {
            const double cold = BestMilliseconds(scene, "cold", rounds);
            const double scroll = BestMilliseconds(scene, "scroll", rounds);
            const double submenu = BestMilliseconds(scene, "submenu", rounds);
            std::printf("%d rounds: gallery of %d x %d from cold caches %.1f ms, after a scroll %.1f ms, "
                        "sub-menu of %d links %.1f ms\n",
                        rounds, Groups, ItemsPerGroup, cold, scroll, MenuLinks, submenu);
            std::printf("ratios to the sub-menu: cold %.2f, scroll %.3f\n", cold / submenu, scroll / submenu);
        }
    }
    uiRibbonFinalize();
    uiBarsFinalize();
    uiPaintersFinalize();
    uiCoreFinalize();
    FinalizeVcl();
    return status;
}
