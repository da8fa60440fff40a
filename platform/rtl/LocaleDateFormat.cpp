// The date and time pictures of the locale API (GetDateFormatA, GetTimeFormatA).
#include "platform/rtl/Clock.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/LocaleData.h"
#include "platform/rtl/Utf8.h"

#include <functional>
#include <string>
#include <string_view>

namespace locale_date_format_detail {

// Writes a picture: text between apostrophes is copied ('' is one apostrophe), every run of one letter
// goes to AField (which answers false for a letter that is no field: the run is then copied), and
// everything else is copied.
std::string ExpandPicture(std::string_view APicture,
                          const std::function<bool(char ALetter, int ARun, std::string& AOut)>& AField) {
    std::string out;
    std::size_t i = 0;
    while (i < APicture.size()) {
        const char c = APicture[i];
        if (c == '\'') {
            ++i;
            // Copies up to the closing apostrophe. The pair is tested before the close, so
            // 'o''clock' gives o'clock. A quote that is never closed runs to the end of the
            // picture.
            while (i < APicture.size()) {
                if (APicture[i] == '\'') {
                    if (i + 1 < APicture.size() && APicture[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += APicture[i++];
            }
            continue;
        }
        // Only letters form runs; any other character is handled singly. Runs are case-sensitive,
        // so "Mm" is two runs of one.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        std::size_t run = 1;
        while (letter && i + run < APicture.size() && APicture[i + run] == c)
            ++run;
        // AField must append nothing when it answers false, because the run itself is then copied
        // to the same output.
        if (!letter || !AField(c, static_cast<int>(run), out)) out.append(APicture.substr(i, run));
        i += run;
    }
    return out;
}

// Pads 7 to "07"; a value that already has two or more digits is left whole.
std::string TwoDigits(int AValue) {
    std::string text = std::to_string(AValue);
    return text.size() < 2 ? "0" + text : text;
}

// The month names the locale writes for a date of its calendar.
const std::string& MonthName(const TLocaleDefinition& L, const TCalendarDate& D, bool AAbbreviated) {
    static const TLocaleCalendar kGregorian;
    // When the date was counted in another calendar than the locale's, as after the Gregorian
    // fallback, the locale calendar's own names do not fit it. The empty default calendar then
    // leads to the locale's plain month names.
    const TLocaleCalendar& c = D.Calendar == L.Calendar.Type ? L.Calendar : kGregorian;
    // A year of 13 months prefers the leap-year list and falls back to the ordinary one when the
    // calendar has none.
    const bool leap = D.MonthsInYear == 13;
    const std::vector<std::string>& own =
        AAbbreviated
            ? (leap && !c.LeapYearAbbrevMonthNames.empty() ? c.LeapYearAbbrevMonthNames : c.AbbrevMonthNames)
            : (leap && !c.LeapYearMonthNames.empty() ? c.LeapYearMonthNames : c.MonthNames);
    // Month counts from 1. A month of 0 wraps to a huge index, which the bounds test on the
    // calendar's own list turns into an empty name.
    const std::size_t index = static_cast<std::size_t>(D.Month - 1);
    if (!own.empty()) {
        // Static because the function returns a reference, which must outlive the call.
        static const std::string kNone;
        return index < own.size() ? own[index] : kNone;
    }
    // The remainder keeps the index inside the locale's fixed arrays of 12.
    return AAbbreviated ? L.AbbrevMonthNames[index % 12] : L.MonthNames[index % 12];
}

// Empty when the date was counted in another calendar or no era has its number. The picture letter
// "g" then writes nothing, but it still counts as a field and is not copied.
std::string EraName(const TLocaleDefinition& L, const TCalendarDate& D) {
    if (D.Calendar != L.Calendar.Type) return {};
    for (const TLocaleEra& era : L.Calendar.Eras)
        if (era.Number == D.Era) return era.Name;
    return {};
}

std::string DateText(const TLocaleDefinition& L, TDateTime ADate, std::string_view APicture) {
    const TCalendarDate d = CalendarDateOf(L.Calendar.Type, ADate);
    // DayOfWeek counts from 1 for Sunday, and the name arrays start with Sunday at 0. The weekday
    // comes from the date itself, so it does not depend on the calendar that counts the date.
    const int weekDay = DayOfWeek(ADate) - 1;
    return ExpandPicture(APicture, [&](char ALetter, int ARun, std::string& AOut) {
        // The run length picks the form: for Monday 4 March 2024 in en-US, "dddd, MMMM d, yyyy"
        // gives "Monday, March 4, 2024". Runs longer than the longest form listed are written in
        // that form.
        switch (ALetter) {
        case 'd':
            AOut += ARun == 1   ? std::to_string(d.Day)
                    : ARun == 2 ? TwoDigits(d.Day)
                    : ARun == 3 ? L.AbbrevDayNames[static_cast<std::size_t>(weekDay)]
                                : L.DayNames[static_cast<std::size_t>(weekDay)];
            return true;
        case 'M':
            AOut += ARun == 1   ? std::to_string(d.Month)
                    : ARun == 2 ? TwoDigits(d.Month)
                                : MonthName(L, d, ARun == 3);
            return true;
        case 'y':
            // One or two letters keep the last two digits of the year, so 2005 is "5" or "05";
            // three or more write the whole year.
            AOut += ARun == 1   ? std::to_string(d.Year % 100)
                    : ARun == 2 ? TwoDigits(d.Year % 100)
                                : std::to_string(d.Year);
            return true;
        case 'g':
            AOut += EraName(L, d);
            return true;
        default:
            return false;
        }
    });
}

// The first character of a designator, whole even when it takes several bytes.
std::string FirstCharacter(const std::string& AText) {
    if (AText.empty()) return {};
    std::size_t end = 0;
    // Utf8Next moves `end` past the first character, so the cut falls between characters and not
    // inside one.
    Utf8Next(AText, end);
    return AText.substr(0, end);
}

std::string TimeText(const TLocaleDefinition& L, const SYSTEMTIME& T, std::string_view APicture) {
    // Hours 0 and 12 are both written 12, and 13 becomes 1. With "h:mm tt" in en-US, 0:05 gives
    // "12:05 AM" and 12:05 gives "12:05 PM".
    const int hour12 = T.wHour % 12 == 0 ? 12 : T.wHour % 12;
    const std::string& designator = T.wHour < 12 ? L.AMDesignator : L.PMDesignator;
    return ExpandPicture(APicture, [&](char ALetter, int ARun, std::string& AOut) {
        // Runs of two and more are alike: at least two digits.
        const auto number = [&](int AValue) {
            AOut += ARun == 1 ? std::to_string(AValue) : TwoDigits(AValue);
        };
        switch (ALetter) {
        case 'h':
            number(hour12);
            return true;
        case 'H':
            number(T.wHour);
            return true;
        case 'm':
            number(T.wMinute);
            return true;
        case 's':
            number(T.wSecond);
            return true;
        case 't':
            AOut += ARun == 1 ? FirstCharacter(designator) : designator;
            return true;
        default:
            return false;
        }
    });
}

SYSTEMTIME CurrentTime() {
    SYSTEMTIME t;
    // The clock is read once, so date and time fields belong to the same instant.
    DateTimeToSystemTime(Now(), t);
    return t;
}

} // namespace locale_date_format_detail

void DateTimeToSystemTime(TDateTime ADateTime, SYSTEMTIME& ASystemTime) {
    std::uint16_t y, mo, d, h, mi, s, ms;
    DecodeDateTime(ADateTime, y, mo, d, h, mi, s, ms);
    ASystemTime.wYear = y;
    ASystemTime.wMonth = mo;
    ASystemTime.wDay = d;
    // SYSTEMTIME counts weekdays 0 to 6 from Sunday, one less than DayOfWeek. A decoded year of 0
    // gets weekday 0 without asking DayOfWeek.
    ASystemTime.wDayOfWeek = static_cast<WORD>(y == 0 ? 0 : DayOfWeek(ADateTime) - 1);
    ASystemTime.wHour = h;
    ASystemTime.wMinute = mi;
    ASystemTime.wSecond = s;
    ASystemTime.wMilliseconds = ms;
}

int GetDateFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, const char* lpFormat,
                   char* lpDateStr, int cchDate) {
    using namespace locale_date_format_detail;
    const TLocaleDefinition* locale = FindLocale(Locale);
    if (locale == nullptr || cchDate < 0) return 0;
    // A picture and a request for one of the locale's own pictures exclude each other.
    const bool oneOwnPicture = dwFlags == 0 || dwFlags == DATE_SHORTDATE || dwFlags == DATE_LONGDATE;
    // Flags of 0 go with a picture or with none, which means the short date. A date flag goes only
    // without a picture, and both date flags together are refused.
    if (!oneOwnPicture || (lpFormat != nullptr && dwFlags != 0)) return 0;
    const SYSTEMTIME t = lpDate != nullptr ? *lpDate : CurrentTime();
    TDateTime date = 0;
    // Refuses impossible dates such as 30 February. The caller's wDayOfWeek is not used, since the
    // weekday is worked out from the encoded date.
    if (!TryEncodeDate(t.wYear, t.wMonth, t.wDay, date)) return 0;
    const std::string_view picture = lpFormat != nullptr              ? std::string_view(lpFormat)
                                     : (dwFlags & DATE_LONGDATE) != 0 ? std::string_view(locale->LongDate)
                                                                      : std::string_view(locale->ShortDate);
    return CopyLocaleText(DateText(*locale, date, picture), lpDateStr, cchDate);
}

int GetTimeFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, const char* lpFormat,
                   char* lpTimeStr, int cchTime) {
    using namespace locale_date_format_detail;
    const TLocaleDefinition* locale = FindLocale(Locale);
    if (locale == nullptr || cchTime < 0 || dwFlags != 0) return 0;
    const SYSTEMTIME t = lpTime != nullptr ? *lpTime : CurrentTime();
    TDateTime time = 0;
    // The encoded value serves only as a range check on the fields; the text is written from `t`
    // itself.
    if (!TryEncodeTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, time)) return 0;
    const std::string_view picture = lpFormat != nullptr ? std::string_view(lpFormat) : locale->TimeFormat;
    return CopyLocaleText(TimeText(*locale, t, picture), lpTimeStr, cchTime);
}

namespace locale_date_format_detail {

// A formatting call asked for the length first, then given a buffer of it.
template <class TCall> bool SizedText(const TCall& Call, std::string& Text) {
    const int needed = Call(nullptr, 0);
    if (needed <= 0) return false;
    std::string buffer(std::size_t(needed), '\0');
    if (Call(buffer.data(), needed) <= 0) return false;
    buffer.resize(std::size_t(needed - 1));
    Text = std::move(buffer);
    return true;
}

} // namespace locale_date_format_detail

// Answers false where GetDateFormatA answers 0: for an unknown locale, a picture combined with a
// date flag, or an impossible date.
bool DateFormatText(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, const char* lpFormat,
                    std::string& Text) {
    return locale_date_format_detail::SizedText(
        [&](char* Buffer, int Size) {
            return GetDateFormatA(Locale, dwFlags, lpDate, lpFormat, Buffer, Size);
        },
        Text);
}

// Flags other than 0 are refused by GetTimeFormatA, so they answer false here and leave Text
// alone.
bool TimeFormatText(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, const char* lpFormat,
                    std::string& Text) {
    return locale_date_format_detail::SizedText(
        [&](char* Buffer, int Size) {
            return GetTimeFormatA(Locale, dwFlags, lpTime, lpFormat, Buffer, Size);
        },
        Text);
}
