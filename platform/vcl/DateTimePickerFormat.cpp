/*
 * Splits a picker format into fields, renders a field from a set of date and time parts, and
 * changes those parts by a step or a typed number. ParsePickerFormat makes the fields; their Kind
 * and Letters then decide what PickerFieldText shows, how many digits PickerFieldDigits allows and
 * which part StepPickerField or SetPickerField changes. The functions keep no state of their own:
 * results depend on the arguments and, for names and the AM/PM text, on FormatSettings. Both ways
 * of changing the month or year end in ClampDay, so the day stays inside its month.
 */
#include "platform/vcl/DateTimePickerFormat.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <cstdio>

namespace datetimepickerformat_detail {

// Adds zeros on the left but never cuts: 7 at width 2 gives "07", 123 at width 2 stays "123".
std::string Padded(int Value, int Width) {
    std::string text = std::to_string(Value);
    while (static_cast<int>(text.size()) < Width)
        text.insert(text.begin(), '0');
    return text;
}

// A C++ remainder keeps the sign of its dividend, so span is added and the remainder taken again.
// Stepping January back gives Wrap(0, 1, 12): -1 % 12 is -1, plus 12 is 11, and 1 + 11 is 12.
int Wrap(int Value, int Low, int High) {
    const int span = High - Low + 1;
    return Low + ((Value - Low) % span + span) % span;
}

// Only lowers the day, and reads the month's length from Parts, so the new month or year must be
// stored before the call.
void ClampDay(TPickerParts& Parts) {
    Parts.Day = std::min(Parts.Day, DaysInAMonth(Parts.Year, Parts.Month));
}

} // namespace datetimepickerformat_detail

std::vector<TPickerField> ParsePickerFormat(std::string_view Format) {
    std::vector<TPickerField> fields;
    // Neighbouring literal pieces join into one field, so a separator next to quoted text does not
    // become a field of its own. Empty text adds nothing.
    auto literal = [&](std::string_view Text) {
        if (Text.empty()) return;
        if (!fields.empty() && fields.back().Kind == TPickerFieldKind::Literal)
            fields.back().Text += Text;
        else
            fields.push_back(TPickerField{TPickerFieldKind::Literal, 0, std::string(Text)});
    };
    std::size_t i = 0;
    while (i < Format.size()) {
        const char c = Format[i];
        if (c == '\'') {
            // Quoted text is shown as it stands; two quotes stand for one, inside quotes or out.
            std::string text;
            std::size_t j = i + 1;
            while (j < Format.size()) {
                // Inside quotes a doubled quote adds one quote and the scan goes on; a single one
                // closes the text. 'o''clock' gives o'clock.
                if (Format[j] == '\'') {
                    if (j + 1 < Format.size() && Format[j + 1] == '\'') {
                        text += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += Format[j++];
            }
            // The scan stopped at once on a closing quote. The bounds test keeps a single quote at
            // the very end of the format from producing text.
            if (j == i + 1 && j < Format.size()) text.assign(1, '\''); // '' outside quotes
            literal(text);
            // Steps over the closing quote. With no closing quote j is the format's size, so i
            // passes the end and the loop stops.
            i = j + 1;
            continue;
        }
        // A run of the same character makes one field, and case counts: "HHmm" is an hour field
        // and a minute field.
        std::size_t run = 1;
        while (i + run < Format.size() && Format[i + run] == c)
            ++run;
        const int letters = static_cast<int>(run);
        TPickerFieldKind kind = TPickerFieldKind::Literal;
        switch (c) {
        case 'd':
            // One or two letters are the day's number; three or more are the weekday's name, which
            // is shown but not editable.
            kind = letters >= 3 ? TPickerFieldKind::WeekDay : TPickerFieldKind::Day;
            break;
        case 'M':
            kind = TPickerFieldKind::Month;
            break;
        case 'y':
            kind = TPickerFieldKind::Year;
            break;
        case 'h':
            kind = TPickerFieldKind::Hour12;
            break;
        case 'H':
            kind = TPickerFieldKind::Hour24;
            break;
        case 'm':
            kind = TPickerFieldKind::Minute;
            break;
        case 's':
            kind = TPickerFieldKind::Second;
            break;
        case 't':
            kind = TPickerFieldKind::AmPm;
            break;
        default:
            break;
        }
        // Characters without a case above stay literal, whole run at once. Field letters are
        // capped at 4, so "yyyyy" behaves as "yyyy".
        if (kind == TPickerFieldKind::Literal)
            literal(Format.substr(i, run));
        else
            fields.push_back(TPickerField{kind, std::min(letters, 4), {}});
        i += run;
    }
    return fields;
}

// Parts.Month must lie within 1 to 12, since the month names are looked up at Month - 1.
std::string PickerFieldText(const TPickerField& Field, const TPickerParts& Parts) {
    using namespace datetimepickerformat_detail;
    const bool two = Field.Letters >= 2;
    switch (Field.Kind) {
    case TPickerFieldKind::Literal:
        return Field.Text;
    case TPickerFieldKind::Day:
        return Padded(Parts.Day, two ? 2 : 1);
    case TPickerFieldKind::WeekDay: {
        TDateTime date = 0;
        // A date that can't be encoded shows as empty text, before any weekday index is taken from
        // it.
        if (!TryEncodeDate(Parts.Year, Parts.Month, Parts.Day, date)) return {};
        // DayOfWeek counts from 1 for Sunday, while the name arrays start at 0.
        const int day = DayOfWeek(date) - 1;
        return Field.Letters >= 4 ? FormatSettings.LongDayNames[day] : FormatSettings.ShortDayNames[day];
    }
    case TPickerFieldKind::Month:
        if (Field.Letters >= 4) return FormatSettings.LongMonthNames[Parts.Month - 1];
        if (Field.Letters == 3) return FormatSettings.ShortMonthNames[Parts.Month - 1];
        return Padded(Parts.Month, two ? 2 : 1);
    case TPickerFieldKind::Year:
        // For 2005, "yy" shows 05 and "y" shows 5.
        if (Field.Letters <= 2) return Padded(Parts.Year % 100, Field.Letters == 2 ? 2 : 1);
        return Padded(Parts.Year, 4);
    case TPickerFieldKind::Hour12: {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour = Parts.Hour % 12 == 0 ? 12 : Parts.Hour % 12;
        return Padded(hour, two ? 2 : 1);
    }
    case TPickerFieldKind::Hour24:
        return Padded(Parts.Hour, two ? 2 : 1);
    case TPickerFieldKind::Minute:
        return Padded(Parts.Minute, two ? 2 : 1);
    case TPickerFieldKind::Second:
        return Padded(Parts.Second, two ? 2 : 1);
    case TPickerFieldKind::AmPm: {
        const std::string& text = Parts.Hour < 12 ? FormatSettings.TimeAMString : FormatSettings.TimePMString;
        return two ? text : text.substr(0, 1);
    }
    }
    return {};
}

void StepPickerField(TPickerFieldKind Kind, int Delta, TPickerParts& Parts) {
    using namespace datetimepickerformat_detail;
    switch (Kind) {
    case TPickerFieldKind::Day:
        // The month stays as it is: one step up from 31 January gives 1 January.
        Parts.Day = Wrap(Parts.Day + Delta, 1, DaysInAMonth(Parts.Year, Parts.Month));
        break;
    case TPickerFieldKind::Month:
        Parts.Month = Wrap(Parts.Month + Delta, 1, 12);
        // 31 January stepped to April becomes 30 April; stepping back leaves the 30.
        ClampDay(Parts);
        break;
    case TPickerFieldKind::Year:
        // The year stops at its limits instead of wrapping: 9999 plus 1 stays 9999.
        Parts.Year = std::clamp(Parts.Year + Delta, 1, 9999);
        ClampDay(Parts);
        break;
    case TPickerFieldKind::Hour12:
    case TPickerFieldKind::Hour24:
        // Both hour kinds step the 24-hour value, so a 12-hour field going up from 11 AM reaches
        // 12 PM and the half of the day changes with it.
        Parts.Hour = Wrap(Parts.Hour + Delta, 0, 23);
        break;
    case TPickerFieldKind::Minute:
        Parts.Minute = Wrap(Parts.Minute + Delta, 0, 59);
        break;
    case TPickerFieldKind::Second:
        Parts.Second = Wrap(Parts.Second + Delta, 0, 59);
        break;
    case TPickerFieldKind::AmPm:
        // Delta is not used, as twelve hours up or down lead to the same hour: 15 becomes 3, and 3
        // becomes 15.
        Parts.Hour = (Parts.Hour + 12) % 24;
        break;
    default:
        break;
    }
}

// Each case tests the range before it writes, which is what leaves Parts untouched on false.
// Literal, weekday and AM/PM fields take no number and answer false.
bool SetPickerField(TPickerFieldKind Kind, int Value, TPickerParts& Parts) {
    using namespace datetimepickerformat_detail;
    switch (Kind) {
    case TPickerFieldKind::Day:
        // The limit comes from the month and year now in Parts: 31 is refused while the month is
        // April.
        if (Value < 1 || Value > DaysInAMonth(Parts.Year, Parts.Month)) return false;
        Parts.Day = Value;
        return true;
    case TPickerFieldKind::Month:
        if (Value < 1 || Value > 12) return false;
        Parts.Month = Value;
        ClampDay(Parts);
        return true;
    case TPickerFieldKind::Year:
        if (Value < 1 || Value > 9999) return false;
        Parts.Year = Value;
        ClampDay(Parts);
        return true;
    case TPickerFieldKind::Hour12:
        if (Value < 1 || Value > 12) return false;
        // The number sets the hour within the half of the day already in Parts. At 15:00, typing 3
        // gives 3 + 12 = 15 and typing 12 gives 0 + 12 = 12; at 9:00, typing 12 gives 0.
        Parts.Hour = (Value % 12) + (Parts.Hour >= 12 ? 12 : 0);
        return true;
    case TPickerFieldKind::Hour24:
        if (Value < 0 || Value > 23) return false;
        Parts.Hour = Value;
        return true;
    case TPickerFieldKind::Minute:
        if (Value < 0 || Value > 59) return false;
        Parts.Minute = Value;
        return true;
    case TPickerFieldKind::Second:
        if (Value < 0 || Value > 59) return false;
        Parts.Second = Value;
        return true;
    default:
        return false;
    }
}

// Zero means that the field takes no digits, as for literals, weekdays and AM/PM.
int PickerFieldDigits(const TPickerField& Field) {
    switch (Field.Kind) {
    case TPickerFieldKind::Year:
        // SetPickerField adds no century: 24 passed to it means the year 24.
        return Field.Letters <= 2 ? 2 : 4;
    case TPickerFieldKind::Day:
    case TPickerFieldKind::Month:
    case TPickerFieldKind::Hour12:
    case TPickerFieldKind::Hour24:
    case TPickerFieldKind::Minute:
    case TPickerFieldKind::Second:
        return 2;
    default:
        return 0;
    }
}
