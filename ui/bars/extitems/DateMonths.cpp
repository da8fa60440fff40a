/*
 * Computes month bounds, month steps and titles by splitting a date and encoding it again.
 */
#include "ui/bars/extitems/DateMonths.h"

#include "platform/rtl/DateTimeFormat.h"
#include "ui/core/dates/DateUtils.h"

TDateTime ovMonthStart(TDateTime ADate) {
    WORD year = 0, month = 0, day = 0;
    DecodeDate(ADate, year, month, day);
    return EncodeDate(year, month, 1);
}

TDateTime ovMonthEnd(TDateTime ADate) {
    WORD year = 0, month = 0, day = 0;
    DecodeDate(ADate, year, month, day);
    return EncodeDate(year, month, uiDaysOfMonth(year, month));
}

TDateTime ovAddMonths(TDateTime ADate, int AMonths) {
    WORD year = 0, month = 0, day = 0;
    DecodeDate(ADate, year, month, day);
    // Carries into the year: December 31, 2023 plus 2 gives February 2024, where the day is then
    // clamped to 29.
    uiChangeMonth(year, month, AMonths);
    TDateTime result = 0;
    // Beyond the years a date can have: the date stays.
    if (year < 1 || year > 9999 || !TryEncodeDate(year, month, uiClampDayToMonth(year, month, day), result))
        return ADate;
    // This is a whole day; a time of day in ADate is dropped.
    return result;
}

std::string ovMonthTitle(TDateTime ADate) {
    return FormatDateTime("mmmm yyyy", ADate);
}
