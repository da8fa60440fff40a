// Personalised menus: rarely used items hidden behind the expand mark until the menu expands (after
// four idle seconds, on Ctrl+Down, on Down past the last shown item, or a click on the mark).
#include "MenusTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/HintWindow.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/core/base/Geometry.h"

namespace menus_test {
namespace {

// A popup of six commands, the last three marked as rarely used, so it opens with three items and
// the expand mark. The style is flat and expanding after the delay is on unless a test changes
// them.
class PersonalisedMenuTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        manager->SetStyle(bmsFlat);
        manager->MenusShowRecentItemsFirst = true;
        manager->ShowFullMenusAfterDelay = true;
        popup = MakePopup();
        popup->ItemLinks()->UseRecentItems = true;
        // The tests address items by this order: 0 Undo, 1 Cut, 2 Copy, 3 Paste special, 4 Mix
        // paste, 5 Crossfade.
        for (const char* caption : {"Undo", "Cut", "Copy", "Paste special", "Mix paste", "Crossfade"})
            popup->ItemLinks()->AddItem(Command(caption));
        // The last three are rarely used.
        for (int i = 3; i < 6; ++i)
            popup->ItemLinks()->Items(i)->SetMostRecentlyUsed(false);
    }
    TovBarSubMenuControl* Open() {
        popup->PopupEx(200, 150, 0, 0, true, nullptr, false, nullptr);
        return popup->GetSubMenuControl();
    }
    // An empty string stands for no selection, so a test can compare captions without a null
    // check.
    static std::string Selected(TovBarSubMenuControl* AMenu) {
        return AMenu->SelectedControl() != nullptr ? AMenu->SelectedControl()->Item()->Caption() : "";
    }

    // Makes "Cut" and "Mix paste" the rarely used ones: two runs of each kind once expanded.
    void InterleaveRareItems() {
        // SetUp's marks are undone first; otherwise items 3 and 5 would stay rare along with 1 and
        // 4.
        for (int i = 3; i < 6; ++i)
            popup->ItemLinks()->Items(i)->SetMostRecentlyUsed(true);
        for (int i : {1, 4})
            popup->ItemLinks()->Items(i)->SetMostRecentlyUsed(false);
    }
    // The index counts all items, hidden ones included, so a collapsed menu can give null here.
    static TovBarItemControl* ControlOf(TovBarSubMenuControl* AMenu, int AIndex) {
        return AMenu->ItemLinks()->Items(AIndex)->Control();
    }
    // The point is in screen coordinates and is shifted by the virtual screen's corner to find its
    // pixel. The whole screen is composed anew for each call, so the colour is the current one.
    static COLORREF ScreenColor(int X, int Y) {
        std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
        const RECT origin = olva::win::VirtualScreen();
        return PixelToColorRef(screen->Pixel(X - origin.left, Y - origin.top));
    }

    TovBarPopupMenu* popup = nullptr;
};

TEST_F(PersonalisedMenuTest, AnExpandedMenuFlagsItsRareItemsAndWhereEachRunStarts) {
    InterleaveRareItems();
    TovBarSubMenuControl* menu = Open();
    ASSERT_EQ(popup->ItemLinks()->VisibleItemCount(), 4) << "collapsed: the four used ones";
    // Hidden items may have no control, so only those that have one are checked.
    for (int i = 0; i < 6; ++i)
        if (TovBarItemControl* control = ControlOf(menu, i)) {
            EXPECT_FALSE(control->NonRecent()) << "nothing is rare while collapsed, item " << i;
            EXPECT_FALSE(control->ChangeRecentGroup()) << i;
        }
    // Goes through the input queue, so Control counts as held when Down arrives; nothing expands
    // until the messages are pumped.
    KeyWithControl(VK_DOWN);
    olva::win::PumpMessages();
    ASSERT_EQ(popup->ItemLinks()->VisibleItemCount(), 6);
    const bool rare[] = {false, true, false, false, true, false};
    // A run starts where an item's rare flag differs from the item before it: Cut, Copy, Mix paste
    // and Crossfade. Paste special follows another used item, and Undo has nothing before it, so
    // neither starts one.
    const bool starts[] = {false, true, true, false, true, true};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(popup->ItemLinks()->Items(i)->Item()->Caption());
        ASSERT_NE(ControlOf(menu, i), nullptr);
        EXPECT_EQ(ControlOf(menu, i)->NonRecent(), rare[i]);
        EXPECT_EQ(ControlOf(menu, i)->ChangeRecentGroup(), starts[i]);
    }
    menu->CloseUp(bcrOther);
}

TEST_F(PersonalisedMenuTest, PaintersWithARunLineLeaveAPixelAboveEachRun) {
    InterleaveRareItems();
    struct Case {
        TovBarManagerStyle Style;
        int Gap;
    };
    // Only the enhanced style is expected to leave the pixel; the other two set their items edge
    // to edge.
    for (const Case& c : {Case{bmsEnhanced, 1}, Case{bmsFlat, 0}, Case{bmsOffice11, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.Style));
        manager->SetStyle(c.Style);
        TovBarSubMenuControl* menu = Open();
        KeyWithControl(VK_DOWN);
        olva::win::PumpMessages();
        ASSERT_EQ(popup->ItemLinks()->VisibleItemCount(), 6);
        // Starts at 1 because each item is measured against the one above it.
        for (int i = 1; i < 6; ++i) {
            SCOPED_TRACE(i);
            const TRect above = ControlOf(menu, i - 1)->GetBoundsRect();
            const TRect item = ControlOf(menu, i)->GetBoundsRect();
            // In the enhanced style items 1, 2, 4 and 5 stand one pixel below their neighbour,
            // while item 3 touches it because it continues a run.
            EXPECT_EQ(item.top - above.bottom, ControlOf(menu, i)->ChangeRecentGroup() ? c.Gap : 0);
        }
        // Closing also ends the shared expanded state, so the next style starts from a collapsed
        // menu and the key has something to expand.
        menu->CloseUp(bcrOther);
        olva::win::PumpMessages();
    }
}

TEST_F(PersonalisedMenuTest, RareItemsStandOnTheLightBrushUnlessThePainterDrawsThem) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF light = TovBarSubMenuControl::LightColor();
    // The three bytes of the colour are checked one by one: 20 is added to each and the sum stops
    // at 255. A face value of 192 gives 212, and 240 gives 255 instead of running over into the
    // next byte.
    for (int shift : {0, 8, 16})
        EXPECT_EQ((light >> shift) & 0xFF, std::min<COLORREF>(((face >> shift) & 0xFF) + 20, 255)) << shift;
    for (TovBarManagerStyle style : {bmsEnhanced, bmsOffice11}) {
        SCOPED_TRACE(static_cast<int>(style));
        manager->SetStyle(style);
        TovBarSubMenuControl* menu = Open();
        KeyWithControl(VK_DOWN);
        olva::win::PumpMessages();
        ASSERT_EQ(popup->ItemLinks()->VisibleItemCount(), 6);
        // Past the caption's end, on the item's own background.
        auto sample = [&](int AIndex) {
            const TRect r = ControlOf(menu, AIndex)->GetBoundsRect();
            // Four pixels in from the right edge, at half height, in client coordinates.
            POINT p{r.right - 4, (r.top + r.bottom) / 2};
            ::ClientToScreen(menu->Handle(), &p);
            return ScreenColor(p.x, p.y);
        };
        if (style == bmsEnhanced) {
            // Item 4 is one of SetUp's rare three and item 0 is a used one.
            EXPECT_EQ(sample(4), light) << "a rare item";
            EXPECT_NE(sample(0), light) << "a used one";
        } else {
            EXPECT_EQ(sample(4), sample(0)) << "Office11 keeps the menu's brush and marks the band instead";
        }
        menu->CloseUp(bcrOther);
        olva::win::PumpMessages();
    }
}

TEST_F(PersonalisedMenuTest, WithoutTheDelayTheSelectedMarkShowsItsHint) {
    manager->ShowFullMenusAfterDelay = false;
    TovBarSubMenuControl* menu = Open();
    // Longer than the four seconds after which a menu with the delay would have expanded.
    Run(5000);
    ASSERT_EQ(popup->ItemLinks()->VisibleItemCount(), 3) << "no timer expands it";
    const TRect mark = menu->GetMarkRect();
    POINT p{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2};
    ::ClientToScreen(menu->Handle(), &p);
    PlaceCursor(p.x, p.y);
    // State 1 means that the mark is selected, 0 that it is not.
    ASSERT_EQ(menu->GetMarkState(), 1);
    // Selecting the mark only asks for the hint; the window is expected once the 1100 ms below
    // have passed.
    EXPECT_TRUE(TovBarHintController::Instance().Requested());
    Run(1100);
    ASSERT_TRUE(TovBarHintController::Instance().IsWindowVisible());
    char text[128] = {};
    ::GetWindowText(TovBarHintController::Instance().Window()->Handle(), text, sizeof(text));
    EXPECT_STREQ(text, "Expand (Ctrl-Down)");
    // The plain hint stands on the hint colour (its window class erases nothing).
    olva::win::PumpMessages();
    HWND hint = TovBarHintController::Instance().Window()->Handle();
    std::shared_ptr<TSurface> image = olva::win::WindowImage(hint);
    ASSERT_NE(image, nullptr);
    // Sampled near the right edge, clear of the text, so it is the background that is compared.
    EXPECT_EQ(PixelToColorRef(image->Pixel(image->Width() - 2, image->Height() / 2)), ColorToRGB(clInfoBk));
    const TPoint undo = ItemCentre(menu, "Undo");
    // Moving back onto an item deselects the mark and leaves the menu collapsed.
    PlaceCursor(undo.x, undo.y);
    EXPECT_EQ(menu->GetMarkState(), 0);
    EXPECT_EQ(popup->ItemLinks()->VisibleItemCount(), 3);
    menu->CloseUp(bcrOther);
}

TEST_F(PersonalisedMenuTest, ACollapsedMenuShowsTheMarkAndExpandsAfterFourIdleSeconds) {
    TovBarSubMenuControl* menu = Open();
    ASSERT_TRUE(menu->HasMark());
    EXPECT_EQ(popup->ItemLinks()->VisibleItemCount(), 3);
    // Taken before the delay ends, as the window is resized in place when the menu expands.
    const int collapsedHeight = WindowBounds(menu).bottom - WindowBounds(menu).top;
    // One millisecond short of the four seconds; the single millisecond after it brings the
    // expansion.
    Run(3999);
    EXPECT_EQ(popup->ItemLinks()->VisibleItemCount(), 3);
    Run(1);
    EXPECT_EQ(popup->ItemLinks()->VisibleItemCount(), 6);
    EXPECT_FALSE(menu->HasMark());
    EXPECT_GT(WindowBounds(menu).bottom - WindowBounds(menu).top, collapsedHeight) << "the window grew";
    EXPECT_TRUE(TovBarSubMenuControl::MenusExpanded());
    menu->CloseUp(bcrOther);
    // The flag belongs to the class and not to one menu, so closing has to reset it for the next
    // one.
    EXPECT_FALSE(TovBarSubMenuControl::MenusExpanded()) << "until the chain closes";
}

TEST_F(PersonalisedMenuTest, HoveringAnItemForFourSecondsOnlySelectsTheMark) {
    TovBarSubMenuControl* menu = Open();
    // Lets part of the delay pass before the hover. If this second still counted, the mark would
    // be selected 3000 ms after the move, inside the 3999 ms checked below.
    Run(1000);
    const TPoint cut = ItemCentre(menu, "Cut");
    MoveMouse(cut.x, cut.y);
    olva::win::PumpMessages();
    ASSERT_EQ(Selected(menu), "Cut");
    Run(3999);
    EXPECT_EQ(menu->GetMarkState(), 0);
    Run(1);
    EXPECT_EQ(menu->GetMarkState(), 1) << "the mark is selected";
    // More than another full delay, to show that selecting the mark does not start a countdown to
    // expanding.
    Run(5000);
    EXPECT_EQ(popup->ItemLinks()->VisibleItemCount(), 3) << "but the menu did not expand";
    menu->CloseUp(bcrOther);
}

TEST_F(PersonalisedMenuTest, CtrlDownExpandsAtAnySelection) {
    TovBarSubMenuControl* menu = Open();
    ::SendMessage(menu->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    // The Down below is sent straight to the window, so Control has to be injected and pumped
    // first for the menu to find it held.
    olva::win::InjectKey(VK_CONTROL, true);
    olva::win::PumpMessages();
    ::SendMessage(menu->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    olva::win::InjectKey(VK_CONTROL, false);
    olva::win::PumpMessages();
    EXPECT_EQ(popup->ItemLinks()->VisibleItemCount(), 6);
    // The plain Down selected Undo; the one with Control expands and does not move on to Cut.
    EXPECT_EQ(Selected(menu), "Undo") << "the selection stays";
    menu->CloseUp(bcrOther);
}

// Up with nothing selected goes to the last shown item, Copy. Down from there has no shown item
// left, so the menu expands and the selection lands on item 3, the first that was hidden.
TEST_F(PersonalisedMenuTest, DownOnTheLastShownItemExpandsAndMovesToTheNextHiddenOne) {
    TovBarSubMenuControl* menu = Open();
    ::SendMessage(menu->Handle(), WM_KEYDOWN, VK_UP, 0);
    ASSERT_EQ(Selected(menu), "Copy");
    ::SendMessage(menu->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(popup->ItemLinks()->VisibleItemCount(), 6);
    EXPECT_EQ(Selected(menu), "Paste special");
    menu->CloseUp(bcrOther);
}

TEST_F(PersonalisedMenuTest, AClickOnTheSelectedMarkExpands) {
    TovBarSubMenuControl* menu = Open();
    Run(10);
    const TRect mark = menu->GetMarkRect();
    POINT p{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2};
    ::ClientToScreen(menu->Handle(), &p);
    MoveMouse(p.x, p.y);
    olva::win::PumpMessages();
    // The hover alone selects the mark without expanding; the click that follows does the
    // expanding.
    EXPECT_EQ(menu->GetMarkState(), 1);
    ClickAt(p.x, p.y);
    olva::win::PumpMessages();
    EXPECT_EQ(popup->ItemLinks()->VisibleItemCount(), 6);
    menu->CloseUp(bcrOther);
}

// The pictures are saved for viewing and not compared with a reference; what the test checks is
// the item count and that the files can be written.
TEST_F(PersonalisedMenuTest, PictureOfAnOffice11MenuCollapsedAndExpanded) {
    manager->SetStyle(bmsOffice11);
    InterleaveRareItems();
    TovBarSubMenuControl* menu = Open();
    // Grown by six pixels on each side, so that a little of the surroundings is in the picture.
    SaveScreenPart(uiGrowRect(WindowBounds(menu), 6, 6), "completion/personalised-collapsed.png");
    KeyWithControl(VK_DOWN);
    olva::win::PumpMessages();
    ASSERT_EQ(popup->ItemLinks()->VisibleItemCount(), 6);
    // The bounds are read again because expanding changed the window's size.
    SaveScreenPart(uiGrowRect(WindowBounds(menu), 6, 6), "completion/personalised-expanded.png");
    menu->CloseUp(bcrOther);
}

} // namespace
} // namespace menus_test
