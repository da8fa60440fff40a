// The date navigator on the headless screen with scripted mouse and keys on the fake clock: the first
// row always shows days of the month before, keys move the one-day selection (days clamped to the
// month), the page follows the selection, a drag selects and a release outside restores, the buttons act
// only when released over them, the arrows page while held over them, and the month list pages without
// touching the selected day and scrolls faster the farther the pointer is beyond it.
#include "tests/ui/bars/extitems/DateItemsTestSupport.h"

#include "platform/rtl/DateTime.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/extitems/BarDateNavigator.h"
#include "ui/bars/extitems/BarMonthListBox.h"
#include "ui/bars/extitems/DateMonths.h"
#include "ui/core/dates/CalendarTable.h"

#include <gtest/gtest.h>

#include <memory>

using namespace edit_controls_test;
using namespace date_items_test;

namespace bars_date_navigator_test {

// Drives a popup date navigator through its window and checks the selected day, the page, the
// timers and the OnSelect count. Open builds a fresh navigator on a given date. Screen, Centre and
// CellOf turn the rectangles the control itself reports into the screen points that Press, MoveTo
// and Release take, so no test has to know the layout in pixels. Key sends a key message straight
// to the window. The selects counter runs on across several Opens in one test, because Open does
// not reset it.
class DateNavigatorTest : public DateItemsTest {
protected:
    void TearDown() override {
        // The navigator goes first, so its window and its OnSelect handler, which captures this
        // fixture, end while what the base class set up still stands.
        navigator.reset();
        DateItemsTest::TearDown();
    }
    // A drop-down navigator with both buttons shown at (200, 150), its page and day on ADate.
    TovBarDateNavigator* Open(TDateTime ADate) {
        // No owner is passed, so the unique_ptr alone owns the navigator. Opening again inside a
        // loop destroys the one before, and pointers returned earlier become invalid.
        navigator = std::make_unique<TovBarDateNavigator>(nullptr);
        navigator->IsPopup = true;
        navigator->ShowClearButton = true;
        // The page is set before the day. Selecting a day outside the page may settle on the month
        // before it, as ThePageFollowsTheSelection shows, while here the page must be ADate's own
        // month.
        navigator->SetFirstDate(ADate);
        navigator->SetSelStart(ADate);
        navigator->OnSelect = TNotifyEvent([this](TObject*) { ++selects; }, this);
        navigator->HandleNeeded();
        // The button flags are set by now and count in the size. The positioning call below passes
        // SWP_NOSIZE, so it keeps the size found here.
        navigator->UpdateSize();
        ::SetWindowPos(navigator->Handle(), HWND_TOPMOST, 200, 150, 0, 0,
                       SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        olva::win::PumpMessages();
        return navigator.get();
    }
    // Points outside the client area convert as well, with negative or too large coordinates; the
    // tests use them for releases beside the control.
    TPoint Screen(POINT AClient) const {
        POINT p = AClient;
        ::ClientToScreen(navigator->Handle(), &p);
        return TPoint{p.x, p.y};
    }
    static POINT Centre(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
    // The screen centre of the cell that shows ADate on the current page.
    TPoint CellOf(TDateTime ADate) const {
        // The difference of two dates is a number of days, and the page holds 6 rows of 7. For 15
        // March 2024 the page starts on 25 February, so the index is 19: column 5, row 2.
        const int index = static_cast<int>(ADate - navigator->GetFirstVisibleDate());
        // An EXPECT and not an ASSERT, because gtest's fatal checks cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(index >= 0 && index < 42) << "not on the page";
        return Screen(Centre(navigator->DayCellRect(index % 7, index / 7)));
    }
    // SendMessage hands over the key without changing the keyboard state, so a modifier such as
    // Ctrl has to be injected separately by the caller.
    void Key(WORD AKey) {
        ::SendMessage(navigator->Handle(), WM_KEYDOWN, AKey, 0);
        olva::win::PumpMessages();
    }

    std::unique_ptr<TovBarDateNavigator> navigator;
    int selects = 0;
};

} // namespace bars_date_navigator_test
using namespace bars_date_navigator_test;

TEST_F(DateNavigatorTest, TheFirstRowAlwaysShowsDaysOfTheMonthBefore) {
    struct TCase {
        TDateTime Month, FirstVisible;
    };
    // September 2024 starts on a Sunday, the first day of the week here: a whole week of August shows.
    const TCase cases[] = {{EncodeDate(2024, 9, 10), EncodeDate(2024, 8, 25)},
                           {EncodeDate(2024, 5, 20), EncodeDate(2024, 4, 28)},
                           {EncodeDate(2024, 6, 30), EncodeDate(2024, 5, 26)}};
    // May 2024 starts on a Wednesday, so the row begins on Sunday 28 April. June starts on a
    // Saturday, so six days of May come first and 30 June falls into the sixth row.
    for (const TCase& c : cases) {
        Open(c.Month);
        EXPECT_EQ(navigator->FirstDate(), ovMonthStart(c.Month));
        EXPECT_EQ(navigator->GetFirstVisibleDate(), c.FirstVisible);
        // Six weeks are 42 days, the last one 41 after the first: for September 2024 the page runs
        // from 25 August to 5 October, while GetLastDate stays at 30 September.
        EXPECT_EQ(navigator->GetLastVisibleDate(), c.FirstVisible + 41);
        EXPECT_EQ(navigator->GetLastDate(), ovMonthEnd(c.Month));
        EXPECT_EQ(navigator->PosToDateTime(Centre(navigator->DayCellRect(0, 0))), c.FirstVisible);
        EXPECT_EQ(navigator->PosToDateTime(Centre(navigator->DayCellRect(6, 5))), c.FirstVisible + 41);
        // A point that is not on a day gives the null date.
        EXPECT_EQ(navigator->PosToDateTime(Centre(navigator->HeaderRect())), uiNullDate);
    }
}

TEST_F(DateNavigatorTest, KeysMoveTheOneDaySelection) {
    struct TCase {
        TDateTime From;
        WORD Key;
        bool Ctrl;
        TDateTime To;
    };
    const TDateTime wednesday = EncodeDate(2024, 3, 13);
    // Page keys keep the day number where the target month has it, otherwise they take its last
    // day: 31 March goes to 29 February in 2024 but to 28 February in 2023. Home and End go to the
    // ends of the week, 10 to 16 March here, and with Ctrl to the ends of the month.
    const TCase cases[] = {
        {EncodeDate(2024, 3, 31), VK_PRIOR, false, EncodeDate(2024, 2, 29)},
        {EncodeDate(2023, 3, 31), VK_PRIOR, false, EncodeDate(2023, 2, 28)},
        {EncodeDate(2024, 1, 31), VK_NEXT, false, EncodeDate(2024, 2, 29)},
        {wednesday, VK_HOME, false, EncodeDate(2024, 3, 10)},
        {wednesday, VK_END, false, EncodeDate(2024, 3, 16)},
        {wednesday, VK_HOME, true, EncodeDate(2024, 3, 1)},
        {wednesday, VK_END, true, EncodeDate(2024, 3, 31)},
        {wednesday, VK_LEFT, false, wednesday - 1},
        {wednesday, VK_RIGHT, false, wednesday + 1},
        {wednesday, VK_UP, false, wednesday - 7},
        {wednesday, VK_DOWN, false, wednesday + 7},
    };
    for (const TCase& c : cases) {
        Open(c.From);
        // Ctrl goes down and is pumped before the key message, so it counts as held when the key
        // is handled. It is let go before the next case, which would otherwise run with Ctrl as
        // well.
        if (c.Ctrl) olva::win::InjectKey(VK_CONTROL, true);
        olva::win::PumpMessages();
        Key(c.Key);
        if (c.Ctrl) olva::win::InjectKey(VK_CONTROL, false);
        olva::win::PumpMessages();
        EXPECT_EQ(navigator->GetSelStart(), c.To) << c.Key << (c.Ctrl ? " with Ctrl" : "");
        EXPECT_EQ(navigator->SelFinish(), c.To) << "one day";
        // The page shows the selected day.
        EXPECT_GE(c.To, navigator->GetFirstVisibleDate());
        EXPECT_LE(c.To, navigator->GetLastVisibleDate());
    }
    // The count covers all the navigators opened in the loop: moving the selection by keys reports
    // nothing, Enter reports the choice.
    EXPECT_EQ(selects, 0);
    Key(VK_RETURN);
    EXPECT_EQ(selects, 1);
}

TEST_F(DateNavigatorTest, ThePageFollowsTheSelection) {
    Open(EncodeDate(2024, 3, 15));
    // January's page ends on 10 February: before the first visible day, the page goes to the month
    // before, where the day still shows among the trailing days.
    navigator->SetSelStart(EncodeDate(2024, 2, 10));
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 1, 1));
    navigator->SetSelStart(EncodeDate(2024, 3, 15));
    // From March's page, which starts on 25 February, this day also lies before the first visible
    // one. January's page ends one day too early to show it, so the page becomes February.
    navigator->SetSelStart(EncodeDate(2024, 2, 11));
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 2, 1));
    // A day past the end of the page brings up its own month, however many months lie between.
    navigator->SetSelStart(EncodeDate(2024, 8, 20));
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 8, 1));
    // Clearing the date keeps the page.
    navigator->SetSelStart(uiNullDate);
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 8, 1));
    EXPECT_EQ(navigator->GetSelStart(), uiNullDate);
}

TEST_F(DateNavigatorTest, ADragSelectsAndAReleaseOutsideRestoresTheDayBefore) {
    const TDateTime day = EncodeDate(2024, 3, 15);
    Open(day);
    Press(CellOf(EncodeDate(2024, 3, 5)));
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 3, 5));
    MoveTo(CellOf(EncodeDate(2024, 3, 20)));
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 3, 20));
    // DragDate keeps the day selected before the press. The selection follows the pointer
    // meanwhile, and this is the day it falls back to.
    EXPECT_EQ(navigator->DragDate(), day);
    const TPoint outside = Screen(POINT{navigator->ClientWidth() + 30, 40});
    MoveTo(outside);
    // The old day is back as soon as the pointer leaves, before the button is released.
    EXPECT_EQ(navigator->GetSelStart(), day);
    Release(outside);
    EXPECT_EQ(navigator->GetSelStart(), day);
    EXPECT_EQ(selects, 0);
    // Released on a day: that day is chosen.
    Press(CellOf(EncodeDate(2024, 3, 7)));
    MoveTo(CellOf(EncodeDate(2024, 3, 8)));
    Release(CellOf(EncodeDate(2024, 3, 8)));
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 3, 8));
    EXPECT_EQ(selects, 1);
}

TEST_F(DateNavigatorTest, TheButtonsActOnlyWhenReleasedOverThem) {
    Open(EncodeDate(2024, 1, 20));
    const TPoint today = Screen(Centre(navigator->TodayButtonRect()));
    Press(today);
    EXPECT_TRUE(navigator->TodayPressed());
    // The press began on the button, so passing over a day cell must not start selecting days.
    MoveTo(CellOf(EncodeDate(2024, 1, 10)));
    EXPECT_FALSE(navigator->TodayPressed()) << "pressed only while over it";
    Release(CellOf(EncodeDate(2024, 1, 10)));
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 1, 20)) << "dragged off: nothing happens";
    EXPECT_EQ(selects, 0);
    Run(1000); // no double click
    Press(today);
    Release(today);
    // The fake clock stands at 15 March 2024, and the page moves from January to that month.
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 3, 15));
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 3, 1));
    EXPECT_EQ(selects, 1);
    const TPoint clear = Screen(Centre(navigator->ClearButtonRect()));
    Run(1000);
    Press(clear);
    Release(clear);
    EXPECT_EQ(navigator->GetSelStart(), uiNullDate);
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 3, 1));
    // Clearing counts as a choice too, although the date it leaves is null.
    EXPECT_EQ(selects, 2);
}

TEST_F(DateNavigatorTest, TheButtonsShareTheWidthInEqualGapsBelowTheDays) {
    Open(EncodeDate(2024, 3, 15));
    const RECT today = navigator->TodayButtonRect(), clear = navigator->ClearButtonRect();
    const int width = navigator->ClientWidth();
    // Three gaps share the free width. With 101 pixels free, left and right get 33 and the middle
    // 35, hence the tolerance of 2 below and the exact match of left and right.
    const int left = today.left, middle = clear.left - today.right, right = width - clear.right;
    EXPECT_GT(left, 0);
    // Whole pixels: the middle gap takes what the division leaves.
    EXPECT_LE(std::abs(left - middle), 2);
    EXPECT_LE(std::abs(right - middle), 2);
    EXPECT_EQ(left, right);
    // Row 5 is the last of the six rows of days.
    EXPECT_GE(today.top, navigator->DayCellRect(0, 5).bottom);
    EXPECT_LE(today.bottom, navigator->ClientHeight());
    // One button sits in the middle.
    navigator->ShowClearButton = false;
    navigator->UpdateSize();
    const RECT alone = navigator->TodayButtonRect();
    // An odd remainder cannot be halved: 51 free pixels give 25 and 26. The width is read again
    // because UpdateSize may have changed it.
    EXPECT_LE(std::abs(alone.left - (navigator->ClientWidth() - alone.right)), 1);
}

TEST_F(DateNavigatorTest, AHeldArrowPagesOnlyWhileThePointerStaysOnIt) {
    Open(EncodeDate(2024, 3, 15));
    const TPoint next = Screen(Centre(navigator->NextArrowRect()));
    Press(next);
    // The press itself turns the first page; the timer adds one more for each interval.
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 4, 1));
    Run(TovBarDateNavigator::ArrowInterval);
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 5, 1));
    MoveTo(CellOf(EncodeDate(2024, 5, 15)));
    Run(3 * TovBarDateNavigator::ArrowInterval);
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 5, 1));
    MoveTo(next);
    // Back on the arrow, one interval gives one page: the three intervals spent away are not made
    // up for.
    Run(TovBarDateNavigator::ArrowInterval);
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 6, 1));
    Release(next);
    EXPECT_EQ(navigator->ArrowTimer(), 0u);
    Run(3 * TovBarDateNavigator::ArrowInterval);
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 6, 1));
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 3, 15)) << "paging keeps the day";
    EXPECT_EQ(selects, 0);
    const TPoint prev = Screen(Centre(navigator->PrevArrowRect()));
    Press(prev);
    Release(prev);
    // A short click turns exactly one page, so the release adds none.
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 5, 1));
}

TEST_F(DateNavigatorTest, TheMonthListPagesAndKeepsTheSelectedDay) {
    Open(EncodeDate(2024, 3, 15));
    const TPoint title = Screen(Centre(navigator->TitleRect()));
    // The list opens on the press and lives while the button is held; the release chooses from it.
    Press(title);
    TAMonthListBox* list = navigator->MonthList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(::IsWindowVisible(list->Handle()));
    // The list starts three months before the page, so row 3 is March 2024 and row 5 is May.
    EXPECT_EQ(list->TopDate(), EncodeDate(2023, 12, 1));
    EXPECT_EQ(list->RowHeight(), navigator->HeaderHeight() - 2);
    RECT bounds{};
    ::GetWindowRect(list->Handle(), &bounds);
    // Row 5: May 2024.
    const TPoint row5{(bounds.left + bounds.right) / 2, bounds.top + 1 + 5 * list->RowHeight() + 2};
    MoveTo(row5);
    EXPECT_EQ(list->HotRow(), 5);
    Release(row5);
    // The release has closed the list, so the pointer in list must not be used from here on.
    EXPECT_EQ(navigator->MonthList(), nullptr);
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 5, 1));
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 3, 15));
    EXPECT_EQ(selects, 0);
    // Let go with no row under the pointer: the page stays.
    Press(title);
    const TPoint beside{bounds.right + 40, (bounds.top + bounds.bottom) / 2};
    MoveTo(beside);
    Release(beside);
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 5, 1));
}

TEST_F(DateNavigatorTest, TheMonthListScrollsFasterTheFartherThePointerIsBeyondIt) {
    Open(EncodeDate(2024, 3, 15));
    Press(Screen(Centre(navigator->TitleRect())));
    TAMonthListBox* list = navigator->MonthList();
    ASSERT_NE(list, nullptr);
    RECT bounds{};
    ::GetWindowRect(list->Handle(), &bounds);
    RECT client{};
    ::GetClientRect(list->Handle(), &client);
    // Distances count from the client area, not from the window's outer edge, so its top is needed
    // in screen coordinates.
    POINT origin{0, 0};
    ::ClientToScreen(list->Handle(), &origin);
    const int x = (bounds.left + bounds.right) / 2;
    struct TCase {
        int Beyond;     // pixels beyond the client edge (negative: above)
        UINT_PTR Timer; // 5 - speed up, 5 + speed down
    };
    // Speeds run from 1 to 4 with the distance. A pointer 12 pixels above gives speed 2 and timer
    // 5 - 2 = 3; one 24 pixels below gives speed 3 and timer 5 + 3 = 8.
    const TCase cases[] = {{-1, 4}, {-12, 3}, {-30, 2}, {-100, 1}, {1, 6}, {24, 8}, {200, 9}};
    for (const TCase& c : cases) {
        // The last pixel row inside is client.bottom - 1, so a Beyond of 1 is the first row
        // outside, just as -1 is above the top.
        const int y = c.Beyond < 0 ? origin.y + c.Beyond : origin.y + client.bottom - 1 + c.Beyond;
        MoveTo(TPoint{x, y});
        EXPECT_EQ(list->ScrollTimer(), c.Timer) << c.Beyond;
        EXPECT_EQ(list->HotRow(), -1);
    }
    // Speed 2 above: one month up every 250 ms.
    MoveTo(TPoint{x, origin.y - 12});
    // Taken after the moves of the loop, so the months below are counted from here.
    const TDateTime top = list->TopDate();
    Run(250);
    EXPECT_EQ(list->TopDate(), ovAddMonths(top, -1));
    // 100 ms is too short for another step. The next 150 complete the second interval and the last
    // 250 the third: 750 ms in all, three months.
    Run(100);
    EXPECT_EQ(list->TopDate(), ovAddMonths(top, -1));
    Run(150);
    Run(250);
    EXPECT_EQ(list->TopDate(), ovAddMonths(top, -3));
    // Back inside: scrolling stops.
    MoveTo(TPoint{x, origin.y + 2});
    EXPECT_EQ(list->ScrollTimer(), 0u);
    EXPECT_EQ(list->HotRow(), 0);
    EXPECT_EQ(TAMonthListBox::ScrollInterval(1), 500u);
    EXPECT_EQ(TAMonthListBox::ScrollInterval(4), 50u);
    // Row 0 shows the top month, so the release there turns the page to where the scrolling ended.
    Release(TPoint{x, origin.y + 2});
    EXPECT_EQ(navigator->FirstDate(), ovAddMonths(top, -3));
}

TEST_F(DateNavigatorTest, LosingTheMouseEndsWhatTheHeldButtonStarted) {
    Open(EncodeDate(2024, 3, 15));
    Press(CellOf(EncodeDate(2024, 3, 5)));
    const TPoint outside = Screen(POINT{-40, 20});
    MoveTo(outside);
    ::SendMessage(navigator->Handle(), WM_CANCELMODE, 0, 0);
    olva::win::PumpMessages();
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 3, 15));
    // The cancel message ended the drag but the scripted button is still down; it has to come up
    // before the next press.
    Release(outside);
    Press(Screen(Centre(navigator->TitleRect())));
    ASSERT_NE(navigator->MonthList(), nullptr);
    ::SendMessage(navigator->Handle(), WM_CANCELMODE, 0, 0);
    // SendMessage returns after the window has handled the message, so the list is gone without
    // pumping.
    EXPECT_EQ(navigator->MonthList(), nullptr);
    EXPECT_EQ(selects, 0);
}

TEST_F(DateNavigatorTest, TheMonthListStaysOnTheScreenNearItsTop) {
    Open(EncodeDate(2024, 3, 15));
    ::SetWindowPos(navigator->Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    olva::win::PumpMessages();
    // With the navigator in the screen's corner there is no room above or to the left of it, so
    // the list has to be kept within the screen.
    Press(Screen(Centre(navigator->TitleRect())));
    ASSERT_NE(navigator->MonthList(), nullptr);
    RECT list{};
    ::GetWindowRect(navigator->MonthList()->Handle(), &list);
    EXPECT_GE(list.top, 0);
    EXPECT_GE(list.left, 0);
    // Lets the button up so that the test does not end with it held.
    Release(Screen(Centre(navigator->TitleRect())));
}
