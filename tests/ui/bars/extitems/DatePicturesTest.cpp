// Pictures of the date items for looking at, under build/test-output/bars/extitems/: the date combo in a
// menu closed, focused and dropped down with today and the chosen day, the month list over the title, in
// the Office11 look and the bars' test skin; and the "Select the date" dialog.
#include "tests/ui/bars/extitems/DateItemsTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/extitems/BarDateCombo.h"
#include "ui/bars/extitems/BarDateNavigator.h"
#include "ui/bars/extitems/BarMonthListBox.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace edit_controls_test;
using namespace date_items_test;

namespace bars_date_pictures_test {

class DatePictures : public DateItemsTest {
protected:
};

} // namespace bars_date_pictures_test
using namespace bars_date_pictures_test;

TEST_F(DatePictures, TheDateComboClosedFocusedAndDroppedDownWithItsMonthList) {
    auto looks = Looks();
    for (auto& [name, look] : looks) {
        auto* combo = new TovBarDateCombo(form);
        combo->SetCaption("Recorded on");
        combo->SetWidth(150);
        combo->SetDate(EncodeDate(2024, 3, 20));
        // The menu sizes itself in the look it is drawn in.
        std::swap(painter, look);
        TRecordingMenu* menu = OpenItemsMenu(40, 40, {Button("Open"), combo, Button("Close")});
        EXPECT_TRUE(olva::win::SaveWindowPng(menu->Handle(), PicturePath("date-combo-closed-" + name)));
        const TRect field = ControlOf(menu, 1)->Parts()[0];
        Click(ScreenPoint(menu, TPoint{field.left + 6, (field.top + field.bottom) / 2}));
        EXPECT_TRUE(olva::win::SaveWindowPng(menu->Handle(), PicturePath("date-combo-focused-" + name)));
        PressKey(VK_F4);
        TovBarDateNavigator* navigator = combo->Navigator();
        ASSERT_TRUE(::IsWindowVisible(navigator->Handle()));
        const RECT area = Union(WindowRect(menu->Handle()), WindowRect(navigator->Handle()), 10);
        WriteScreen(area, "date-combo-dropped-down-" + name);
        // The month list, held open over the title.
        const RECT title = navigator->TitleRect();
        POINT p{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
        ::ClientToScreen(navigator->Handle(), &p);
        Press(TPoint{p.x, p.y});
        ASSERT_NE(navigator->MonthList(), nullptr);
        MoveTo(TPoint{p.x, p.y + navigator->MonthList()->RowHeight()});
        WriteScreen(Union(area, WindowRect(navigator->MonthList()->Handle()), 10),
                    "date-navigator-month-list-" + name);
        Release(TPoint{p.x + 400, p.y});
        PressKey(VK_ESCAPE);
        menus.clear();
        olva::win::PumpMessages();
        std::swap(painter, look);
    }
}

TEST_F(DatePictures, TheSelectTheDateDialog) {
    auto* combo = new TovBarDateCombo(form);
    combo->SetDate(EncodeDate(2024, 3, 20));
    WithDialog([combo] { combo->DoClick(); },
               [&](TCustomForm* ADialog) {
                   olva::win::PumpMessages();
                   WriteScreen(Union(WindowRect(ADialog->Handle()), WindowRect(ADialog->Handle()), 8),
                               "date-dialog");
                   ADialog->SetModalResult(mrCancel);
               });
}
