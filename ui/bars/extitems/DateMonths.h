// Whole-month steps of the date items: the first and last day of a date's month, a date moved by whole
// months with its day kept inside the target month, and a month's title ("March 2024").
#pragma once

#include "platform/rtl/DateTime.h"

#include <string>

TDateTime ovMonthStart(TDateTime ADate);
TDateTime ovMonthEnd(TDateTime ADate);
// March 31 one month back gives the last day of February.
TDateTime ovAddMonths(TDateTime ADate, int AMonths);
// The long month name, a blank and the year.
std::string ovMonthTitle(TDateTime ADate);
