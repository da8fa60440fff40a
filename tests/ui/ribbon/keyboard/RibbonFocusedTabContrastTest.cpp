// The tab the keyboard stands on reads in every colour scheme: F10 selects the active tab, and its
// caption, drawn in the ribbon's own colours, reaches 4.5:1 against the face the skin gives the focused
// tab.
#include "RibbonKeyboardTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "ui/core/graphics/Colors.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/skins/RibbonSkinsManager.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <map>
#include <string>

using namespace ribbon_keys_test;

namespace {

using RibbonFocusedTabContrastTest = RibbonKeyboardTest;

// Each skin gets one pass through the whole keyboard path. A failed ASSERT ends the test and
// leaves the later skins unmeasured, while a contrast miss is only an EXPECT, so one run lists
// every scheme that is too faint.
TEST_F(RibbonFocusedTabContrastTest, TheKeyboardFocusedTabsCaptionReadsInEveryScheme) {
    MakeDemo();
    TovRibbonSkinsManager* skins = SkinsManager();
    ASSERT_GE(skins->Count(), 9);
    for (int i = 0; i < skins->Count(); ++i) {
        TovCustomRibbonSkin* skin = skins->Items(i);
        // The number sets apart skins that share a name: style 0 gives 2007, style 1 gives 2010,
        // style 2 gives 2013.
        const std::string scheme = skin->GetName() + " " + std::to_string(2007 + 3 * int(skin->GetStyle()));
        SCOPED_TRACE(scheme);
        Ribbon()->SetStyle(skin->GetStyle());
        Ribbon()->SetColorSchemeName(skin->GetName());
        // Style and scheme name together must lead back to this very skin, or the pass would
        // measure another one under this label.
        ASSERT_EQ(Ribbon()->Skin(), skin);
        demo->Pump();
        Key(VK_F10);
        TovRibbonTab* tab = Ribbon()->ActiveTab();
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(Selected(), ovRibbonTabHelper(tab)) << "the keyboard stands on the active tab";
        TovRibbonTabsViewInfo* tabs = ovRibbonViewInfo(Ribbon())->TabsViewInfo();
        TovRibbonTabViewInfo* cell = nullptr;
        for (int t = 0; t < tabs->TabCount(); ++t)
            if (tabs->GetTab(t)->Tab() == tab) cell = tabs->GetTab(t);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->GetState(), ovRibbonTabFocused);
        // The focused state is already set, but the pixels are read from the screen, so pending
        // painting has to run first.
        demo->Pump();
        // The face: the commonest colour of the tab's text area on the screen; the text: the font the tab
        // draws its caption in.
        std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
        const TRect text = cell->TextBounds;
        std::map<std::uint32_t, int> counts;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x) {
                const TPoint p = demo->RibbonToScreen(TPoint{x, y});
                // The mask drops the top byte, so pixels that differ only there count as one
                // colour.
                ++counts[screen->Pixel(p.x, p.y) & 0xFFFFFF];
            }
        std::uint32_t face = 0;
        int most = 0;
        // The map runs in ascending order and the comparison is strict, so on a tie the lowest
        // colour value wins.
        for (const auto& [colour, count] : counts)
            if (count > most) face = colour, most = count;
        // Swaps the outer bytes, as TColor keeps red in the lowest one: 0x112233 becomes 0x332211.
        const TColor faceColor = TColor(((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF));
        const TColor textColor =
            ColorToRGB(Ribbon()->Fonts()->GetTabHeaderFont(cell->GetFontState(), tab->Context())->Color());
        EXPECT_GE(uiContrastRatio(textColor, faceColor), 4.5)
            << std::hex << "text " << ColorToRGB(textColor) << " on " << ColorToRGB(faceColor);
        SaveScreenPicture("ribbon/keytips/focused-tab-" + skin->GetName() +
                              std::to_string(2007 + 3 * int(skin->GetStyle())) + ".png",
                          RibbonScreenArea(0));
        // Keyboard handling ends only after the picture is saved, and before the next skin's F10
        // starts it anew.
        Key(VK_ESCAPE);
        Controller()->EndKeyboardHandling();
    }
}

} // namespace
