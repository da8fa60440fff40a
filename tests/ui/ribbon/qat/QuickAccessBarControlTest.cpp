// The quick access toolbar's window on the demo form (Silver 2010): its dock in the ribbon, the mark's
// size, the size it asks for within a width, items cut before the mark, the glyph of items without one,
// a right click anywhere on it, and its pictures above and below the ribbon.
#include "RibbonQatDemoTest.h"

#include "platform/vcl/Bitmap.h"
#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace ribbon_demo;

namespace {

// Measures and drives the quick access toolbar's real window on the demo form. A test usually
// fetches the window with Window(), stops if it is null, and then compares what the window reports
// with figures from its painter, the ribbon's bar painter or the item controls, so no pixel sizes
// of the skin are written into the expectations. Changes to position or visibility go through the
// toolbar object and need a Pump() before the dock or the view info is read again. The right click
// test goes the whole way through injected mouse input.
class QuickAccessBarControlTest : public QatDemoTest {
protected:
    TovRibbonQuickAccessToolbar* Qat() const { return demo->Ribbon()->QuickAccessToolbar(); }
    TovRibbonQuickAccessPainter* Painter() const {
        return dynamic_cast<TovRibbonQuickAccessDockControl*>(Qat()->DockControl())->Painter();
    }
    // Adds up the real widths of the first ACount items, so 0 gives 0. ACount must not exceed the
    // link count, and those links must already have their controls.
    int ItemsWidth(int ACount) const {
        int width = 0;
        for (int i = 0; i < ACount; ++i)
            width += demo->QuickAccessBar()->ItemLinks()->Items(i)->Control()->GetRealWidth();
        return width;
    }
};

TEST_F(QuickAccessBarControlTest, TheToolbarDocksInTheRibbonWithItsMarkAtTheRight) {
    TovRibbonQuickAccessBarControl* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRibbon(), demo->Ribbon());
    ASSERT_NE(window->Handle(), nullptr);
    EXPECT_TRUE(Qat()->DockControl()->Visible());
    EXPECT_EQ(::GetParent(Qat()->DockControl()->GetHandle()), demo->Ribbon()->Handle());
    // The mark: half the group row (+ 2), always odd, plus the skin's indent.
    auto* barPainter = dynamic_cast<TovRibbonBarPainter*>(demo->Ribbon()->BarPainter());
    ASSERT_NE(barPainter, nullptr);
    // The row height is asked of the ribbon's own painter with the group font, so the expected
    // mark follows the font instead of a fixed number.
    const int row = barPainter->GetGroupRowHeight(16, demo->Ribbon()->Fonts()->GetGroupFont());
    EXPECT_GE(window->GetMinHeight(dsTop), row);
    // The | 1 lifts an even half to the next odd number: a row of 21 gives 23 / 2 = 11, which
    // stays 11, while a row of 22 gives 24 / 2 = 12, which becomes 13.
    EXPECT_EQ(Painter()->GetMarkWidth(), ((row + 2) / 2) | 1);
    EXPECT_EQ(Painter()->GetMarkWidth() % 2, 1);
    EXPECT_EQ(window->GetMarkSize(), Painter()->GetMarkWidth() + Painter()->GetMarkIndent());
    TRect mark{};
    Painter()->BarGetMarkRect(window, mark);
    // The mark ends flush with the client area's right edge, so the indent counted in
    // GetMarkSize() is not part of this rectangle.
    EXPECT_EQ(mark.right, window->GetClientRect().right);
    EXPECT_EQ(mark.right - mark.left, Painter()->GetMarkWidth());
    EXPECT_TRUE(window->AllItemsVisible());
    demo->SaveRibbonPicture("ribbon/qat/toolbar-above.png");
    Qat()->SetPosition(qtpBelowRibbon);
    // The move is checked only after the queued messages have run.
    demo->Pump();
    EXPECT_TRUE(Qat()->DockControl()->Visible());
    demo->SaveRibbonPicture("ribbon/qat/toolbar-below.png", 8);
}

TEST_F(QuickAccessBarControlTest, TheSizeWithinAWidthTakesWholeItemsBeforeTheMark) {
    TovRibbonQuickAccessBarControl* window = Window();
    ASSERT_NE(window, nullptr);
    const int mark = window->GetMarkSize();
    const int count = demo->QuickAccessBar()->ItemLinks()->Count();
    // The cases below measure the first three items, so fewer would make ItemsWidth(3) run past
    // the links.
    ASSERT_GE(count, 3);
    struct TCase {
        const char* Name;
        int MaxWidth;
        int Width;
    };
    // Suppose items of 22 and a mark size of 15 with an indent of 4. "Two and a bit" offers 15 +
    // 66 - 1 = 80, one short of three items, and must give 15 + 44 = 59. "No item" offers 15 + 22
    // - 1 = 36 and must give 15 - 4 = 11.
    const std::vector<TCase> cases{
        {"room for all", 10000, mark + ItemsWidth(count)},
        {"exactly two", mark + ItemsWidth(2), mark + ItemsWidth(2)},
        {"two and a bit", mark + ItemsWidth(3) - 1, mark + ItemsWidth(2)},
        // Only the mark: no room is kept left of it.
        {"no item", mark + ItemsWidth(1) - 1, mark - Painter()->GetMarkIndent()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSize size = window->CalcSizeForWidth(c.MaxWidth);
        EXPECT_EQ(size.cx, c.Width);
        // The height keeps its minimum even when no item fits in the width.
        EXPECT_GE(size.cy, window->GetMinHeight(dsTop));
    }
}

TEST_F(QuickAccessBarControlTest, ItemsWithoutAnImageShowTheSkinsGroupButtonGlyph) {
    TovRibbonQuickAccessBarControl* window = Window();
    ASSERT_NE(window, nullptr);
    TBitmap* glyph = window->GetDefaultGlyph();
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->Width(), 16);
    EXPECT_EQ(glyph->Height(), 16);
    // The skin drew something over the black ground.
    bool drawn = false;
    // The loop below reads each row as 32-bit values, which holds only for this pixel format,
    // hence the assertion before it.
    ASSERT_EQ(glyph->PixelFormat(), pf32bit);
    // Both loops also test drawn, so the scan ends at the first pixel that is not black. The mask
    // drops the top byte: 0xFF000000 still counts as black.
    for (int y = 0; y < 16 && !drawn; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(glyph->ScanLine(y));
        for (int x = 0; x < 16 && !drawn; ++x)
            drawn = (row[x] & 0xFFFFFF) != 0;
    }
    EXPECT_TRUE(drawn);
}

TEST_F(QuickAccessBarControlTest, HidingTheToolbarLaysTheRibbonOutAgain) {
    // The same view info is read before and after the changes, so its bounds must be updated in
    // place by the new layout.
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(demo->Ribbon());
    ASSERT_NE(viewInfo, nullptr);
    EXPECT_GT(viewInfo->QuickAccessToolbarBounds.right - viewInfo->QuickAccessToolbarBounds.left, 0);
    Qat()->SetVisible(false);
    demo->Pump();
    EXPECT_FALSE(Qat()->DockControl()->Visible());
    // A hidden toolbar must give its width back to the ribbon, not just hide its dock.
    EXPECT_EQ(viewInfo->QuickAccessToolbarBounds.right - viewInfo->QuickAccessToolbarBounds.left, 0);
    Qat()->SetVisible(true);
    demo->Pump();
    EXPECT_GT(viewInfo->QuickAccessToolbarBounds.right - viewInfo->QuickAccessToolbarBounds.left, 0);
}

TEST_F(QuickAccessBarControlTest, ARightClickAnywhereOnTheToolbarOpensTheRibbonsMenu) {
    TovRibbonQuickAccessBarControl* window = Window();
    ASSERT_NE(window, nullptr);
    std::vector<std::vector<std::string>> menus;
    // The handler stands in for looking at the menu: it copies the captions first, because Clear()
    // then empties the list. Each call adds one entry to menus, so its size tells how often the
    // menu was asked for.
    demo->BarManager()->OnShowCustomizingPopup = TovBarShowPopupEvent(
        [&](TovBarManager*, TovBarItemLinks* ALinks) {
            std::vector<std::string> entries;
            for (int i = 0; i < ALinks->Count(); ++i)
                entries.push_back(ALinks->Items(i)->Item()->Caption());
            menus.push_back(entries);
            ALinks->Clear();
        },
        this);
    // Takes client coordinates of the toolbar window and turns them into the screen coordinates
    // that the injected input needs. The pointer moves there first, and messages are pumped after
    // the press and again after the release.
    auto rightClick = [&](int X, int Y) {
        POINT p{X, Y};
        ::ClientToScreen(window->Handle(), &p);
        olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y);
        olva::win::InjectMouse(olva::win::MouseAction::RightDown, p.x, p.y);
        demo->Pump();
        olva::win::InjectMouse(olva::win::MouseAction::RightUp, p.x, p.y);
        demo->Pump();
    };
    const TRect first = demo->QuickAccessBar()->ItemLinks()->Items(0)->Control()->GetBoundsRect();
    rightClick((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    TRect mark{};
    Painter()->BarGetMarkRect(window, mark);
    // A point just inside the mark's corner hits the mark and no item, which is what makes the
    // second menu differ.
    rightClick(mark.left + 1, mark.top + 2);
    // One menu per click; the assertion also guards the two index reads below.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].front(), "&Remove from Quick Access Toolbar");
    const std::vector<std::string> plain{"&More Commands...", "&Show Quick Access Toolbar Below the Ribbon",
                                         "Mi&nimize the Ribbon"};
    EXPECT_EQ(menus[1], plain) << "without an item, no add or remove";
}

} // namespace
