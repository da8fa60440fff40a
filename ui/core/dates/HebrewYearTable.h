// The Hebrew calendar's year table for the Gregorian years 1583..2239, worked out on first use from the
// calendar's arithmetic (the mean new moon of Tishrei and the four postponement rules): for each year G,
// where 1 January G falls in the Hebrew year G + 3760, and that year's type.
#pragma once

#include <array>
#include <cstdint>

constexpr int uiHebrewTableFirstYear = 1583;
constexpr int uiHebrewTableLastYear = 2239;
constexpr int uiHebrewTableYears = uiHebrewTableLastYear - uiHebrewTableFirstYear + 1; // 657

// For Gregorian year G the entries [2(G - 1583)] and [2(G - 1583) + 1] hold:
// - which Hebrew day January 1st of G falls on, coded: 1..29 is that day of Tevet (month 4); 30 and
//   33 are Kislev (month 3) the 30th and 29th; 0, 31 and 32 are Shevat (month 5) the 1st, 2nd, 3rd;
// - the kind of Hebrew year G + 3760: 1 short, 2 normal, 3 full, 3 more when it is a leap year.
using TuiHebrewYearTable = std::array<std::int32_t, 2 * uiHebrewTableYears>;
const TuiHebrewYearTable& uiHebrewYearTable();

// Days of each month (1..13) by row: 1..3 the common years of type 1..3, 4..6 the leap years.
extern const std::int32_t uiHebrewMonthDays[7][14];
