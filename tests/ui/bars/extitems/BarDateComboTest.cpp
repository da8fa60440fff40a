// The date combo: its date text with and without the day name, typed texts, the range rules, the start
// date, and in a menu window on the headless screen: "+" and "-" in the edit, the navigator dropped down
// and driven by keys until Enter chooses and closes the menu, and the "Select the date" dialog.
#include "tests/ui/bars/extitems/DateItemsTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/extitems/BarDateCombo.h"
#include "ui/bars/extitems/BarDateNavigator.h"
#include "ui/bars/extitems/DateComboControl.h"
#include "ui/core/dates/CalendarTable.h"

#include <gtest/gtest.h>

#include <functional>

using namespace edit_controls_test;
using namespace date_items_test;

namespace bars_date_combo_test {

// Builds on the date fixture, whose clock the tests can set and whose friday, 15 March 2024, is
// today at the start. It adds helpers for the two ways to pick a date: the navigator dropped down
// in a menu and the modal dialog.
class DateComboTest : public DateItemsTest {
protected:
    TovBarDateCombo* NewDateCombo() {
        auto* combo = new TovBarDateCombo(form);
        combo->SetCaption("Date");
        combo->SetWidth(140);
        return combo;
    }
    // The combo alone in an open menu, focused by a click on its text field.
    TovBarDateComboControl* OpenFocused(TovBarDateCombo* ACombo) {
        // The base name is written out because this method hides the base template of the same
        // name. The opened menu is kept in the fixture, where tests read its CloseUps.
        return DateItemsTest::OpenFocused<TovBarDateComboControl>(ACombo, menu);
    }
    // The script works on the dialog while DoClick is still waiting for it, so a script has to end
    // by closing the dialog. The combo's date is checked after this returns.
    void ClickWithDialog(TovBarDateCombo* ACombo, const std::function<void(TCustomForm*)>& AScript) {
        WithDialog([ACombo] { ACombo->DoClick(); }, AScript);
    }
    // Finds the direct children of the wanted type in the order of Controls(). The dialog tests
    // rely on this order: button 0 is OK, 1 Cancel, 2 Today and 3 Clear.
    template <class T> static std::vector<T*> ControlsOf(TCustomForm* AForm) {
        std::vector<T*> result;
        for (int i = 0; i < AForm->ControlCount(); ++i)
            if (auto* control = dynamic_cast<T*>(AForm->Controls(i))) result.push_back(control);
        return result;
    }
    // The cast is unchecked, so only controls with a window of their own may be passed. The centre
    // is turned into screen coordinates for Click.
    void ClickControl(TControl* AControl) {
        POINT p{AControl->Width() / 2, AControl->Height() / 2};
        ::ClientToScreen(static_cast<TWinControl*>(AControl)->Handle(), &p);
        Click(TPoint{p.x, p.y});
    }

    // Null until OpenFocused has run; tests that use only the dialog must not read it.
    TRecordingMenu* menu = nullptr;
};

} // namespace bars_date_combo_test
using namespace bars_date_combo_test;

TEST_F(DateComboTest, TheFirstTextCarriesNoDayNameUntilTheDateIsSetAgain) {
    TovBarDateCombo* combo = NewDateCombo();
    EXPECT_EQ(combo->GetText(), "3/15/2024");
    EXPECT_EQ(combo->DateOnStart(), bdsToday);
    EXPECT_TRUE(combo->ShowDayText());
    combo->SetDate(EncodeDate(2024, 3, 18));
    EXPECT_EQ(combo->GetText(), "Mon 3/18/2024");
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 3, 18));
    combo->SetShowDayText(false);
    EXPECT_EQ(combo->GetText(), "3/18/2024");
    // The registry must lead from the combo's type to its control class, or menus and bars could
    // not create the right control for it.
    EXPECT_EQ(BarItemList()->ItemControlClassOf(typeid(TovBarDateCombo)), &ovBarDateComboControlClass);
}

TEST_F(DateComboTest, TypedTextsAreReadWithOrWithoutTheDayName) {
    struct TCase {
        const char* Text;
        TDateTime Date;
    };
    // The day name is skipped and not compared with the date: "Tue 3/15/2024" is still the Friday.
    // A day name alone, an impossible month or day and plain words all give the null date.
    const TCase cases[] = {{"Fri 3/15/2024", friday}, {"3/15/2024", friday},     {"Tue 3/15/2024", friday},
                           {"  3/15/2024", friday},   {"", uiNullDate},          {"abc", uiNullDate},
                           {"Fri ", uiNullDate},      {"13/45/2024", uiNullDate}};
    for (const TCase& c : cases)
        EXPECT_EQ(TovBarDateCombo::ParseDateText(c.Text), c.Date) << '"' << c.Text << '"';
    TovBarDateCombo* combo = NewDateCombo();
    combo->SetText("3/1/2024");
    EXPECT_EQ(combo->GetText(), "Fri 3/1/2024") << "written again in the combo's own way";
    EXPECT_EQ(combo->DateOnStart(), bdsCustom) << "a typed date is kept";
    EXPECT_TRUE(combo->IsTextStored());
    // Without a range, a text that is no date empties the combo instead of keeping the earlier 1
    // March.
    combo->SetText("no date");
    EXPECT_EQ(combo->GetText(), "");
    EXPECT_EQ(combo->Date(), uiNullDate);
}

TEST_F(DateComboTest, TheRangeEndsNeverCrossAndKeepTheDateInside) {
    TovBarDateCombo* combo = NewDateCombo();
    // MaxDate starts at 0, and a MinDate above it is cut down to it. The upper end therefore has
    // to be set first, as the next lines do.
    combo->SetMinDate(friday);
    EXPECT_EQ(combo->MinDate(), 0) << "above a MaxDate of 0";
    combo->SetMaxDate(EncodeDate(2024, 3, 31));
    // Today, the 15th, now lies below the range and is moved up to the 20th.
    combo->SetMinDate(EncodeDate(2024, 3, 20));
    EXPECT_EQ(combo->MinDate(), EncodeDate(2024, 3, 20));
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 3, 20)) << "today was before the range";
    // An upper end of 1 March would cross the lower one, so it stops at the 20th.
    combo->SetMaxDate(EncodeDate(2024, 3, 1));
    EXPECT_EQ(combo->MaxDate(), EncodeDate(2024, 3, 20)) << "not below MinDate";
    combo->SetMaxDate(EncodeDate(2024, 3, 31));
    combo->SetDate(EncodeDate(2025, 1, 1));
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 3, 31));
    combo->SetText("");
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 3, 20)) << "with a range an empty text is MinDate";
    // Without a range the text may be empty.
    TovBarDateCombo* free = NewDateCombo();
    free->SetText("");
    EXPECT_EQ(free->GetText(), "");
}

TEST_F(DateComboTest, TheStartDateKeepsItsKindAndIsAppliedOnLoading) {
    TovBarDateCombo* combo = NewDateCombo();
    // The kind of start date is kept apart from the date. A null start date gives an empty text,
    // and the text is not stored.
    combo->SetDateOnStart(bdsNullDate);
    EXPECT_EQ(combo->GetText(), "");
    EXPECT_EQ(combo->DateOnStart(), bdsNullDate);
    EXPECT_FALSE(combo->IsTextStored());
    combo->SetDateOnStart(bdsToday);
    EXPECT_EQ(combo->Date(), friday);
    // A later load shows the day of loading, now with the day name.
    clock->SetNow(EncodeDate(2024, 4, 2) + 0.25);
    combo->Loaded();
    EXPECT_EQ(combo->GetText(), "Tue 4/2/2024");
    // Loading sets a new date but must not turn the start kind into bdsCustom, as a typed date
    // does.
    EXPECT_EQ(combo->DateOnStart(), bdsToday);
}

TEST_F(DateComboTest, PlusAndMinusStepTheDateInTheEditOnly) {
    TovBarDateCombo* combo = NewDateCombo();
    // 2024 is a leap year, so one step from 28 February gives the 29th and two more cross into
    // March.
    combo->SetDate(EncodeDate(2024, 2, 28));
    TovBarDateComboControl* control = OpenFocused(combo);
    ASSERT_TRUE(control->Focused());
    Type("+");
    EXPECT_EQ(control->GetText(), "Thu 2/29/2024");
    Type("++");
    EXPECT_EQ(control->GetText(), "Sat 3/2/2024");
    Type("-");
    EXPECT_EQ(control->GetText(), "Fri 3/1/2024");
    // The steps change only the text being edited; the combo's own date waits until the edit is
    // committed.
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 2, 28)) << "not committed yet";
    // On an empty text: nothing, and no character typed.
    control->SetText("");
    Type("+-");
    EXPECT_EQ(control->GetText(), "");
}

TEST_F(DateComboTest, TheDroppedDownNavigatorTakesKeysAndEnterChoosesAndClosesTheMenu) {
    TovBarDateCombo* combo = NewDateCombo();
    // The 31st is chosen for the month step: Page Down has no 31 February to go to and stops at
    // the 29th, and Right then gives 1 March.
    combo->SetDate(EncodeDate(2024, 1, 31));
    TovBarDateComboControl* control = OpenFocused(combo);
    ASSERT_TRUE(control->Focused());
    PressKey(VK_F4);
    TovBarDateNavigator* navigator = combo->Navigator();
    ASSERT_TRUE(navigator->HandleAllocated());
    EXPECT_TRUE(::IsWindowVisible(navigator->Handle()));
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 1, 1));
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 1, 31));
    EXPECT_TRUE(navigator->HasButtons());
    // In a menu it opens beside the combo.
    RECT window{};
    ::GetWindowRect(navigator->Handle(), &window);
    // The window's rectangle is in screen coordinates, so the combo's right edge is converted
    // before the two are compared.
    EXPECT_GE(window.left, ScreenPoint(menu, TPoint{control->GetBoundsRect().right, 0}).x);
    PressKey(VK_NEXT);
    PressKey(VK_RIGHT);
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 3, 1));
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 1, 31)) << "chosen only with Enter";
    PressKey(VK_RETURN);
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 3, 1));
    EXPECT_FALSE(::IsWindowVisible(navigator->Handle()));
    ASSERT_FALSE(menu->CloseUps.empty()) << "the menu that holds the combo closes";
}

TEST_F(DateComboTest, AnEmptyDateDropsDownOnToday) {
    TovBarDateCombo* combo = NewDateCombo();
    // A null date has no month to show. The navigator opens on today's month with today selected,
    // while the combo itself stays empty.
    combo->SetDateOnStart(bdsNullDate);
    OpenFocused(combo);
    PressKey(VK_F4);
    EXPECT_EQ(combo->Navigator()->GetSelStart(), friday);
    EXPECT_EQ(combo->Navigator()->FirstDate(), EncodeDate(2024, 3, 1));
    PressKey(VK_ESCAPE);
}

TEST_F(DateComboTest, TheDialogTakesTheEditedDateWithOk) {
    TovBarDateCombo* combo = NewDateCombo();
    combo->SetDate(friday);
    // A failing ASSERT inside the script leaves only the script; the test goes on after
    // ClickWithDialog.
    ClickWithDialog(combo, [&](TCustomForm* ADialog) {
        EXPECT_EQ(ADialog->Caption(), "Select the date");
        auto edits = ControlsOf<TEdit>(ADialog);
        auto navigators = ControlsOf<TovBarDateNavigator>(ADialog);
        auto buttons = ControlsOf<TButton>(ADialog);
        ASSERT_EQ(edits.size(), 1u);
        ASSERT_EQ(navigators.size(), 1u);
        ASSERT_EQ(buttons.size(), 4u);
        TEdit* edit = edits[0];
        TovBarDateNavigator* navigator = navigators[0];
        EXPECT_EQ(edit->Text(), "Fri 3/15/2024");
        EXPECT_EQ(navigator->Style(), 0);
        EXPECT_EQ(navigator->GetSelStart(), friday);
        // The layout: f = ButtonsHeight / 4 around the edit and the page, the buttons in a column.
        const int f = navigator->ButtonsHeight() / 4;
        EXPECT_EQ(edit->Left(), f);
        EXPECT_EQ(edit->Width(), navigator->Width());
        EXPECT_EQ(navigator->Top(), edit->Top() + edit->Height() + f);
        TButton* ok = buttons[0];
        TButton* clear = buttons[3];
        // The buttons stand one gap right of the edit. Clear is the lowest, and one gap below it
        // and one right of the column give the dialog's client size.
        EXPECT_EQ(ok->Left(), edit->Left() + edit->Width() + f);
        EXPECT_EQ(clear->Top() + clear->Height() + f, ADialog->ClientHeight());
        EXPECT_EQ(ADialog->ClientWidth(), ok->Left() + ok->Width() + f);
        // A typed date selects its day; typing that is no date leaves the page alone.
        edit->SetText("4/9/2024");
        EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 4, 9));
        // A half-typed year is no date, so the page must keep 9 April and not jump to a null date
        // while the user is typing.
        edit->SetText("4/9/20x");
        EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2024, 4, 9));
        // Typed after the bad text to show that the edit recovers: OK takes 8 April, not the day
        // selected before.
        edit->SetText("Mon 4/8/2024");
        ClickControl(ok);
    });
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 4, 8));
}

TEST_F(DateComboTest, TheDialogsButtonsAndADoubleClickOnADay) {
    TovBarDateCombo* combo = NewDateCombo();
    combo->SetDate(EncodeDate(2024, 6, 1));
    // Clear, then OK: the null date.
    ClickWithDialog(combo, [&](TCustomForm* ADialog) {
        TButton* clear = ControlsOf<TButton>(ADialog)[3];
        // Clear is the fourth button but has Tag 2, and Today, the third, has Tag 1; the index and
        // the Tag must not be mixed up.
        EXPECT_EQ(clear->Tag(), 2);
        ClickControl(clear);
        EXPECT_EQ(ControlsOf<TEdit>(ADialog)[0]->Text(), "");
        ClickControl(ControlsOf<TButton>(ADialog)[0]);
    });
    EXPECT_EQ(combo->GetText(), "");
    // Today, then Cancel: nothing changes.
    ClickWithDialog(combo, [&](TCustomForm* ADialog) {
        // Today fills the dialog's edit only. Cancel then drops it, and the combo keeps the null
        // date from the step before.
        TButton* today = ControlsOf<TButton>(ADialog)[2];
        EXPECT_EQ(today->Tag(), 1);
        ClickControl(today);
        EXPECT_EQ(ControlsOf<TEdit>(ADialog)[0]->Text(), "Fri 3/15/2024");
        ClickControl(ControlsOf<TButton>(ADialog)[1]);
    });
    EXPECT_EQ(combo->GetText(), "");
    // A double click on a day closes the dialog with that day.
    Run(1000);
    ClickWithDialog(combo, [&](TCustomForm* ADialog) {
        TovBarDateNavigator* navigator = ControlsOf<TovBarDateNavigator>(ADialog)[0];
        // The combo is empty, so the page shows today's month, March 2024. Cells are given as
        // column, then row, both from 0, with Sunday first: row 2 holds the 10th to the 16th, and
        // column 3 is Wednesday the 13th.
        const RECT cell = navigator->DayCellRect(3, 2);
        POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ::ClientToScreen(navigator->Handle(), &p);
        Click(TPoint{p.x, p.y});
        Click(TPoint{p.x, p.y});
    });
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 3, 13));
}

TEST_F(DateComboTest, TheDialogsOkWithATextThatIsNoDateGivesTheRangesStart) {
    TovBarDateCombo* combo = NewDateCombo();
    // The upper end goes first, as MinDate would otherwise be cut to the MaxDate of 0.
    combo->SetMaxDate(EncodeDate(2024, 12, 31));
    combo->SetMinDate(EncodeDate(2024, 1, 1));
    ClickWithDialog(combo, [&](TCustomForm* ADialog) {
        // The text counts as no date, and with a range the combo may not be empty, so OK leaves it
        // at MinDate, 1 January.
        ControlsOf<TEdit>(ADialog)[0]->SetText("someday");
        ClickControl(ControlsOf<TButton>(ADialog)[0]);
    });
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 1, 1));
    // A click handler or a read-only combo shows no dialog.
    int clicks = 0;
    // An OnClick handler takes the place of the dialog. DoClick is called directly, without a
    // script that could close one.
    combo->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }, this));
    combo->DoClick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DateComboTest, AClickOnADayOfTheDroppedDownNavigatorChoosesIt) {
    TovBarDateCombo* combo = NewDateCombo();
    combo->SetDate(friday);
    OpenFocused(combo);
    PressKey(VK_F4);
    TovBarDateNavigator* navigator = combo->Navigator();
    ASSERT_TRUE(::IsWindowVisible(navigator->Handle()));
    // Paging with the arrow keeps it open.
    const RECT arrow = navigator->NextArrowRect();
    POINT p{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
    ::ClientToScreen(navigator->Handle(), &p);
    Click(TPoint{p.x, p.y});
    EXPECT_TRUE(::IsWindowVisible(navigator->Handle()));
    EXPECT_EQ(navigator->FirstDate(), EncodeDate(2024, 4, 1));
    // April 2024 starts on a Monday, so with Sunday first row 1 holds the 7th to the 13th and
    // column 2 is the 9th.
    const RECT cell = navigator->DayCellRect(2, 1); // Tuesday 9 April
    p = POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ::ClientToScreen(navigator->Handle(), &p);
    // Keeps the click on the day apart in time from the click on the arrow, so that the two are
    // not taken for a double click.
    Run(1000);
    // One click is enough here: it commits the day, hides the navigator and closes the menu that
    // holds the combo.
    Click(TPoint{p.x, p.y});
    EXPECT_EQ(combo->Date(), EncodeDate(2024, 4, 9));
    EXPECT_FALSE(::IsWindowVisible(navigator->Handle()));
    EXPECT_FALSE(menu->CloseUps.empty());
}
