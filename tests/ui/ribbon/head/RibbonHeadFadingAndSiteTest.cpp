// The head's hot-state fades on the fake clock, the groups site's buttons and drawing, and touch panning of
// the tab row and the groups row.
#include "RibbonHeadTestSupport.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/vcl/Graphics.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/effects/Fader.h"
#include "ui/ribbon/controller/RibbonController.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonGroupsDockControlSite.h"
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <functional>
#include <memory>

using namespace ribbon_head_test;

namespace {

bool IsFading(IovFadingObject* AObject) {
    return ovFader()->Find(AObject) != nullptr;
}

} // namespace

TEST_F(RibbonHeadTest, HotTabsAndButtonsFadeInAndOutOnTheClock) {
    MakeDemo(HeadTestOptions(true));
    ovFader()->SetFadingMode(1);
    ASSERT_TRUE(Ribbon()->CanFade());
    TovRibbonTab* second = demo->Tab(1);
    TovRibbonTab* third = demo->Tab(2);
    Move(Centre(Tabs()->FindTab(second)->Bounds));
    EXPECT_EQ(Ribbon()->HotObject(), second);
    EXPECT_TRUE(IsFading(second));
    Advance(600);
    EXPECT_FALSE(IsFading(second));
    // From one tab to the next: the first fades out while the second fades in.
    Move(Centre(Tabs()->FindTab(third)->Bounds));
    EXPECT_TRUE(IsFading(second));
    EXPECT_TRUE(IsFading(third));
    Advance(600);
    EXPECT_EQ(ovFader()->Count(), 0);
    // The minimize button and the application button fade the same way.
    TovRibbonCustomButtonViewInfo* minimize = ViewInfo()->TabsAreaButtonsViewInfo()->Button(0);
    Move(Centre(minimize->Bounds));
    EXPECT_EQ(minimize->State(), ovRibbonButtonHot);
    EXPECT_TRUE(IsFading(minimize));
    EXPECT_TRUE(IsFading(third));
    Advance(600);
    TovRibbonApplicationButtonViewInfo* application = ViewInfo()->ApplicationButtonViewInfo();
    Move(Centre(application->Bounds));
    EXPECT_TRUE(IsFading(application));
    EXPECT_TRUE(IsFading(minimize));
    Advance(600);
    EXPECT_EQ(ovFader()->Count(), 0);
}

TEST_F(RibbonHeadTest, NothingFadesWhileTheRibbonIsLockedOrDesigned) {
    MakeDemo();
    ovFader()->SetFadingMode(1);
    TovRibbonTab* tab = demo->Tab(3);
    const struct {
        const char* Name;
        std::function<void(bool)> Set;
    } cases[] = {
        {"locked", [this](bool on) { on ? Ribbon()->BeginUpdate() : Ribbon()->EndUpdate(); }},
        {"designing", [this](bool on) { Ribbon()->SetDesigning(on, false); }},
    };
    for (const auto& c : cases) {
        c.Set(true);
        EXPECT_FALSE(Ribbon()->CanFade()) << c.Name;
        Ribbon()->SetHotObject(tab);
        EXPECT_FALSE(IsFading(tab)) << c.Name;
        Ribbon()->SetHotObject(nullptr);
        EXPECT_FALSE(IsFading(tab)) << c.Name;
        c.Set(false);
    }
    EXPECT_TRUE(Ribbon()->CanFade());
    Ribbon()->SetHotObject(tab);
    EXPECT_TRUE(IsFading(tab));
    Ribbon()->SetHotObject(nullptr);
    Advance(600);
}

TEST_F(RibbonHeadTest, SiteScrollButtonsTakeTheFontHeightOnlyWhenTheActiveRowOverflows) {
    HeadParts().Docks = true;
    MakeDemo(HeadTestOptions(false));
    TovRibbonGroupsDockControlSiteViewInfo* site = ViewInfo()->GetGroupsDockControlSiteViewInfo();
    const TRect client =
        TRect{0, 0, Ribbon()->GroupsDockControlSite()->Width(), Ribbon()->GroupsDockControlSite()->Height()};
    const int width = ViewInfo()->GetScrollButtonWidth();
    ASSERT_GT(width, 2);
    const struct {
        std::uint8_t Overflow;
        bool Minimized;
        int Left, Right;
    } cases[] = {
        {0, false, 0, 0},
        {ovRibbonScrollLeft, false, width, 0},
        {ovRibbonScrollRight, false, 0, width},
        {ovRibbonScrollLeft | ovRibbonScrollRight, false, width, width},
        // A minimized ribbon shows no groups row in the site: no buttons whatever the row says.
        {ovRibbonScrollLeft | ovRibbonScrollRight, true, 0, 0},
    };
    for (const auto& c : cases) {
        HeadParts().DockScrollButtons = c.Overflow;
        Ribbon()->SetShowTabGroups(!c.Minimized);
        site->Calculate(client);
        const TRect left = site->ScrollButtonLeft()->Bounds;
        const TRect right = site->ScrollButtonRight()->Bounds;
        EXPECT_EQ(uiWidthOfRect(left), c.Left) << int(c.Overflow) << c.Minimized;
        EXPECT_EQ(uiWidthOfRect(right), c.Right) << int(c.Overflow) << c.Minimized;
        EXPECT_EQ(left.left, client.left);
        // The 2010 style has no minimize button in the site: the right button ends at the site's edge.
        EXPECT_EQ(right.right, client.right);
        EXPECT_TRUE(uiIsRectEmpty(site->MinimizeButton()->Bounds));
    }
}

TEST_F(RibbonHeadTest, TheSitesMinimizeButtonIs30By17OnlyInThe2013Style) {
    EXPECT_EQ(TovRibbonGroupsDockControlSiteViewInfo::MinimizeButtonSize(rs2007), (TSize{0, 0}));
    EXPECT_EQ(TovRibbonGroupsDockControlSiteViewInfo::MinimizeButtonSize(rs2010), (TSize{0, 0}));
    EXPECT_EQ(TovRibbonGroupsDockControlSiteViewInfo::MinimizeButtonSize(rs2013), (TSize{30, 17}));
    HeadParts().Docks = true;
    HeadParts().DockScrollButtons = ovRibbonScrollRight;
    ribbon_demo::TRibbonDemoOptions options = HeadTestOptions(false);
    options.Style = rs2013;
    options.ColorScheme = "White";
    MakeDemo(options);
    TovRibbonGroupsDockControlSiteViewInfo* site = ViewInfo()->GetGroupsDockControlSiteViewInfo();
    TWinControl* window = Ribbon()->GroupsDockControlSite();
    const TRect margins = ViewInfo()->GetGroupsDockControlSiteMargins();
    const TRect minimize = site->MinimizeButton()->Bounds;
    // In the bottom-right corner, inside the groups area's margins; the right scroll button
    // ends where it begins.
    EXPECT_EQ(uiWidthOfRect(minimize), 30);
    EXPECT_EQ(uiHeightOfRect(minimize), 17);
    EXPECT_EQ(minimize.right, window->Width() - margins.right);
    EXPECT_EQ(minimize.bottom, window->Height() - margins.bottom);
    // The groups keep clear of it.
    EXPECT_GE(ViewInfo()->GetGroupsDockControlSiteContentOffsets().right, margins.right + 30);
    EXPECT_EQ(site->ScrollButtonRight()->Bounds.right, minimize.left);
    // A click on it minimizes the ribbon, through the site's forwarding to the controller.
    const TPoint point{window->Left() + Centre(minimize).x, window->Top() + Centre(minimize).y};
    Click(point);
    EXPECT_FALSE(Ribbon()->ShowTabGroups());
}

TEST_F(RibbonHeadTest, TheSiteRepaintsTheApplicationButtonAndTheActiveTabWhereTheyReachIntoIt) {
    MakeDemo(HeadTestOptions(true));
    TWinControl* window = Ribbon()->GroupsDockControlSite();
    const TRect site = window->BoundsRect();
    TovRibbonGroupsDockControlSiteViewInfo* siteInfo = ViewInfo()->GetGroupsDockControlSiteViewInfo();
    // The site alone, the parts of the head drawn through it once with and once without them.
    const auto draw = [&](bool AHeadParts) {
        auto bitmap = std::make_unique<TuiBitmap32>(site.right - site.left, site.bottom - site.top, true);
        if (AHeadParts) {
            siteInfo->Draw(bitmap->GetuiCanvas());
        } else {
            ViewInfo()->GetPainter()->DrawGroupsArea(
                bitmap->GetuiCanvas(), TRect{0, 0, bitmap->Width(), bitmap->Height()}, false, false);
        }
        return bitmap;
    };
    const std::unique_ptr<TuiBitmap32> with = draw(true), without = draw(false);
    // The rows where the application button and the active tab overlap the site differ.
    const TRect button = ViewInfo()->ApplicationButtonViewInfo()->Bounds;
    const TRect tab = Tabs()->FindTab(Ribbon()->ActiveTab())->Bounds;
    const auto differs = [&](const TRect& ARibbonRect) {
        TRect r{};
        int count = 0;
        if (!uiIntersectRects(r, ARibbonRect, site)) return count;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                count += GetPixel(with->GetuiCanvas()->Handle(), x - site.left, y - site.top) !=
                         GetPixel(without->GetuiCanvas()->Handle(), x - site.left, y - site.top);
        return count;
    };
    TRect overlap{};
    ASSERT_TRUE(uiIntersectRects(overlap, button, site));
    EXPECT_GT(differs(button), 0);
    ASSERT_TRUE(uiIntersectRects(overlap, tab, site));
    EXPECT_GT(differs(tab), 0);
    // Elsewhere the site is the groups area's background alone.
    const TRect elsewhere{site.right - 40, site.bottom - 4, site.right - 20, site.bottom - 2};
    EXPECT_EQ(differs(elsewhere), 0);
}

TEST_F(RibbonHeadTest, PanningMovesTheTabRowAndTheGroupsRowOnlyWhenTheyScroll) {
    HeadParts().Docks = true;
    MakeDemo(HeadTestOptions(true));
    TovCustomRibbon* ribbon = Ribbon();
    auto* site = dynamic_cast<TovRibbonGroupsDockControlSite*>(ribbon->GroupsDockControlSite());
    ASSERT_NE(site, nullptr);
    auto* dock = dynamic_cast<TOverflowDock*>(demo->Tab(0)->DockControl());
    ASSERT_NE(dock, nullptr);
    // Everything fits: neither row takes a pan.
    EXPECT_FALSE(ribbon->AllowGestureScroll(sbHorizontal));
    EXPECT_FALSE(site->AllowGestureScroll(sbHorizontal));
    site->DoPan(-30, 0);
    EXPECT_EQ(dock->PannedBy, 0);
    // A narrow form scrolls the tab row: a finger moving left shows the tabs further right.
    demo->SetWidth(320);
    ASSERT_NE(Tabs()->ScrollButtons, 0);
    ASSERT_GT(Tabs()->ScrollWidth, 25);
    EXPECT_TRUE(ribbon->AllowGestureScroll(sbHorizontal));
    EXPECT_FALSE(ribbon->AllowGestureScroll(sbVertical));
    ribbon->DoPan(-25, 0);
    EXPECT_EQ(Tabs()->ScrollPosition, 25);
    ribbon->DoPan(-100000, 0);
    EXPECT_EQ(Tabs()->ScrollPosition, Tabs()->ScrollWidth);
    ribbon->DoPan(100000, 0);
    EXPECT_EQ(Tabs()->ScrollPosition, 0);
    // The groups row pans when it overflows, within the site's width less its content offsets.
    HeadParts().DockScrollButtons = ovRibbonScrollRight;
    ribbon->Changed();
    demo->Pump();
    ASSERT_TRUE(site->AllowGestureScroll(sbHorizontal));
    site->DoPan(-30, 0);
    EXPECT_EQ(dock->PannedBy, -30);
    EXPECT_EQ(dock->PanWidth,
              site->Width() - uiHorzMarginsSum(ViewInfo()->GetGroupsDockControlSiteContentOffsets()));
}
