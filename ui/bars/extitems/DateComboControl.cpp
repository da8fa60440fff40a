/*
 * Turns a typed plus or minus into a one-day step of the edit's date and passes other messages to
 * the base combo control.
 */
#include "ui/bars/extitems/DateComboControl.h"

#include "platform/win/WinMessages.h"
#include "ui/bars/extitems/BarDateCombo.h"
#include "ui/core/dates/CalendarTable.h"

const TovBarItemControlClass ovBarDateComboControlClass{"TovBarDateComboControl",
                                                        &ovMakeItemControl<TovBarDateComboControl>};

void TovBarDateComboControl::InnerWndProc(TMessage& AMessage) {
    auto* combo = dynamic_cast<TovBarDateCombo*>(Item());
    if (AMessage.Msg == WM_CHAR && combo != nullptr && (AMessage.WParam == '+' || AMessage.WParam == '-')) {
        // Steps the date shown in the edit; the character itself is never typed.
        const TDateTime date = TovBarDateCombo::ParseDateText(GetText());
        // A TDateTime counts days, so March 31 plus 1 shows April 1; text that yields no date
        // stays as it is.
        if (date != uiNullDate) SetText(combo->DateText(date + (AMessage.WParam == '+' ? 1 : -1)));
        AMessage.Result = 0;
        return;
    }
    TCustomovBarComboControl::InnerWndProc(AMessage);
}
