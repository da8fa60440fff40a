// The application menu's geometry and keys: the pane's width against the item column, the command
// buttons' row, and the arrows, Tab and accelerators across the item column, the pane and the buttons.
#include "AppMenuTestSupport.h"

#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"

namespace appmenu_test {
namespace {

// A fixed size wins over the ratio and grows with the text: 200 * 33 / 22 = 300. Without one, the
// pane is column times ratio, with halves rounded to even: 101 * 2.5 = 252.5 gives 252, and 103 *
// 2.5 = 257.5 gives 258. The content is column plus pane but at least 240, as the 60-pixel column
// shows.
TEST(ApplicationMenuWidths, ThePaneFollowsTheColumnOrItsOwnScaledSize) {
    struct TCase {
        const char* Name;
        int Column, Size;
        double Ratio;
        int TextSize, BaseTextSize;
        int Pane, Content;
    };
    const TCase cases[] = {
        {"ratio 2.0 of a 150-pixel column", 150, 0, 2.0, 22, 22, 300, 450},
        {"no pane, narrow column", 60, 0, 0.0, 22, 22, 0, 240},
        {"fixed size at the base text size", 100, 200, 2.0, 22, 22, 200, 300},
        {"fixed size scaled by a larger text", 100, 200, 2.0, 33, 22, 300, 400},
        {"an exact half goes to the even neighbour (down)", 101, 0, 2.5, 22, 22, 252, 353},
        {"an exact half goes to the even neighbour (up)", 103, 0, 2.5, 22, 22, 258, 361},
    };
    for (const TCase& c : cases) {
        const int pane = TovBarApplicationMenuControl::ExtraPaneWidthFor(c.Column, c.Size, c.Ratio,
                                                                         c.TextSize, c.BaseTextSize);
        EXPECT_EQ(pane, c.Pane) << c.Name;
        // Takes the computed pane, not the expected one, so a wrong pane width usually fails both
        // checks.
        EXPECT_EQ(TovBarApplicationMenuControl::ContentWidthFor(c.Column, pane), c.Content) << c.Name;
    }
}

class AppMenuLayoutTest : public AppMenuTest {
protected:
    // Every test starts with these three items in this order; the arrow test below spells out the
    // sequence.
    void SetUp() override {
        AppMenuTest::SetUp();
        MakeMenu();
        for (const char* caption : {"&New", "&Open...", "&Save"})
            menu->ItemLinks()->AddItem(Command(caption));
    }
    // A key while the menu's loop runs: handled before the script goes on.
    void Press(WORD AKey) {
        Key(AKey);
        olva::win::PumpMessages();
    }
};

TEST_F(AppMenuLayoutTest, NegativeSizesAreIgnoredAndAHiddenPaneLeavesTheColumnItsDescriptions) {
    menu->ExtraPane()->SetSize(120);
    menu->ExtraPane()->SetSize(-5);
    menu->ExtraPane()->SetWidthRatio(-1.0);
    EXPECT_EQ(menu->ExtraPane()->Size(), 120);
    EXPECT_EQ(menu->ExtraPane()->WidthRatio(), 2.0);
    // Zero is accepted, unlike a negative size, and turns the fixed size off. Without this step
    // the pane would be measured at the fixed 120 and not by the ratio.
    menu->ExtraPane()->SetSize(0);
    EXPECT_FALSE(menu->ItemLinks()->GetOptionValueFor(ioShowDescriptions, menu->ItemLinks()));
    int columnWidth = 0, paneWidth = 0;
    // The window is there to measure only while the menu is open, so the script copies the values
    // out and the checks follow once it has closed.
    OpenAt(150, 150, [&] {
        columnWidth = uiWidthOfRect(Window()->GetVisibleItemsRect());
        paneWidth = uiWidthOfRect(Window()->ExtraPaneRect());
        Key(VK_ESCAPE);
    });
    EXPECT_GT(columnWidth, 0);
    // One pixel of tolerance leaves room for rounding.
    EXPECT_NEAR(paneWidth, 2 * columnWidth, 1) << "ratio 2.0";
    menu->ExtraPane()->SetVisible(false);
    // Starts as true, so the check below also fails if the script never runs.
    bool paneMade = true;
    OpenAt(150, 150, [&] {
        paneMade = Window()->ExtraPaneBar() != nullptr || Pane() != nullptr;
        Key(VK_ESCAPE);
    });
    EXPECT_FALSE(paneMade);
    // The opposite of the check made while the pane was visible: hiding the pane turns
    // descriptions on for the item column, while shortcuts stay off.
    EXPECT_TRUE(menu->ItemLinks()->GetOptionValueFor(ioShowDescriptions, menu->ItemLinks()));
    EXPECT_FALSE(menu->ItemLinks()->GetOptionValueFor(ioShowShortCuts, menu->ItemLinks()));
}

TEST_F(AppMenuLayoutTest, ButtonsSitRightAlignedSixPixelsApartAndThoseThatDoNotFitAreLeftOut) {
    AddDocuments({"/music/a.wav"});
    AddButton("Opt&ions");
    AddButton("E&xit");
    std::vector<TRect> rects;
    TRect row{};
    OpenAt(150, 150, [&] {
        row = Window()->ButtonsRect();
        for (int i = 0; i < Window()->ButtonLinks()->Count(); ++i)
            rects.push_back(Window()->ButtonLinks()->Items(i)->ItemRect);
        Key(VK_ESCAPE);
    });
    ASSERT_EQ(rects.size(), 2u);
    // The last button ends at the row's right edge, and the one before it is placed to its left.
    EXPECT_EQ(rects[1].right, row.right);
    EXPECT_EQ(rects[1].left - rects[0].right, TovBarApplicationMenuButtonItemLinks::ButtonSpacing);
    EXPECT_EQ(rects[0].top, row.top);
    EXPECT_EQ(rects[0].bottom, row.bottom);
    // Wider than the row: the third does not fit, and neither does the small one after it.
    const int rowWidth = uiWidthOfRect(row);
    // In a row of 300, two buttons of 100 and a gap of 6 take 206, so the third at 150 does not
    // fit. The last one at 10 would still fit in what is left, which shows that the layout stops
    // at the first failure and does not look for smaller buttons.
    menu->Buttons()->GetItem(0)->SetWidth(rowWidth / 3);
    menu->Buttons()->GetItem(1)->SetWidth(rowWidth / 3);
    AddButton("&Huge", nullptr, rowWidth / 2);
    AddButton("&Tiny", nullptr, 10);
    // The script appends, so without this the two rectangles of the first opening would be counted
    // again.
    rects.clear();
    OpenAt(150, 150, [&] {
        row = Window()->ButtonsRect();
        for (int i = 0; i < Window()->ButtonLinks()->Count(); ++i)
            rects.push_back(Window()->ButtonLinks()->Items(i)->ItemRect);
        Key(VK_ESCAPE);
    });
    // Buttons left out keep their link and only get an empty rectangle, so the count is still
    // four.
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_FALSE(uiIsRectEmpty(rects[0]));
    EXPECT_EQ(rects[1].right, row.right) << "the last one that fits ends the row";
    EXPECT_TRUE(uiIsRectEmpty(rects[2]));
    EXPECT_TRUE(uiIsRectEmpty(rects[3])) << "nothing after a button that did not fit";
}

TEST_F(AppMenuLayoutTest, TheArrowsTabAndAcceleratorsMoveAcrossTheThreeGroups) {
    AddDocuments({"/music/a.wav", "/music/b.wav"});
    // Both entries need a pin, because the steps below carry the selected pin from the first entry
    // to the second.
    menu->ExtraPaneItems()->GetItem(0)->SetPin(true);
    menu->ExtraPaneItems()->GetItem(1)->SetPin(true);
    AddButton("Opt&ions");
    AddButton("E&xit");
    std::vector<std::string> downs, ups;
    std::string right, left, tab, shiftTab, accel;
    std::vector<int> pinParts;
    OpenAt(150, 150, [&] {
        // Three items, two documents and two buttons make seven stops, so the eighth Down wraps to
        // the first item. The three Ups then start there and wrap the other way, to the last
        // button.
        for (int i = 0; i < 8; ++i) {
            Press(VK_DOWN);
            downs.push_back(Current());
        }
        for (int i = 0; i < 3; ++i) {
            Press(VK_UP);
            ups.push_back(Current());
        }
        // From the item column's first item, Right reaches the pane and Left comes back.
        Window()->SelectControl(Window()->ItemLinks()->Items(0)->Control());
        Press(VK_RIGHT);
        right = Current();
        Press(VK_LEFT);
        left = Current();
        // In the pane: Tab goes down, Shift+Tab up; on a pinned entry Right moves to the pin, which stays
        // selected going down.
        Window()->SelectControl(Entry(0));
        Press(VK_TAB);
        tab = Current();
        // Shift is held only around this one Tab; left down, it would affect the keys that follow.
        olva::win::InjectKey(VK_SHIFT, true);
        Press(VK_TAB);
        olva::win::InjectKey(VK_SHIFT, false);
        shiftTab = Current();
        // Shift+Tab has returned to the first entry. Right selects its pin (part 1), Down moves to
        // the second entry's pin (still 1), and Left goes back to that entry's main part (0), so
        // the current item ends as "&2 b".
        Press(VK_RIGHT);
        pinParts.push_back(Window()->CurrentControl()->HotPartIndex());
        Press(VK_DOWN);
        pinParts.push_back(Window()->CurrentControl()->HotPartIndex());
        Press(VK_LEFT);
        pinParts.push_back(Window()->CurrentControl()->HotPartIndex());
        accel = Current();
        // An accelerator of the buttons' row, typed from the pane, runs its button.
        Press('I');
        // If the accelerator did not close the menu, Escape does, so the test goes on to the
        // checks and fails on the click log.
        if (menu->PopupVisible()) Key(VK_ESCAPE);
    });
    EXPECT_EQ(downs, (std::vector<std::string>{"&New", "&Open...", "&Save", "&1 a", "&2 b", "Opt&ions",
                                               "E&xit", "&New"}));
    EXPECT_EQ(ups, (std::vector<std::string>{"E&xit", "Opt&ions", "&2 b"}));
    // Either entry is accepted: the test asks only that Right lands in the pane, not on which row.
    EXPECT_TRUE(right == "&1 a" || right == "&2 b") << "Right from the column reaches the pane: " << right;
    EXPECT_EQ(left, "&New");
    EXPECT_EQ(tab, "&2 b");
    EXPECT_EQ(shiftTab, "&1 a");
    EXPECT_EQ(pinParts, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(accel, "&2 b");
    EXPECT_EQ(clickLog, std::vector<std::string>{"Opt&ions"});
    EXPECT_FALSE(menu->PopupVisible());
}

// One Escape from inside the pane closes the whole menu; it does not first step back to the item
// column.
TEST_F(AppMenuLayoutTest, EscapeInThePaneClosesTheMenuByEscape) {
    AddDocuments({"/music/a.wav"});
    OpenAt(150, 150, [&] {
        Window()->SelectControl(Entry(0));
        Key(VK_ESCAPE);
    });
    // An assertion, because the next line reads the first element. It also requires that the close
    // is reported exactly once.
    ASSERT_EQ(closeReasons.size(), 1u);
    EXPECT_EQ(closeReasons[0], bcrEscape);
    EXPECT_FALSE(menu->PopupVisible());
}

} // namespace
} // namespace appmenu_test
