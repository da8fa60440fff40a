/*
 * Edits a date or time as a row of fields drawn by the control itself. The format is parsed into
 * FFields while the value lives apart in FParts; painting, hit testing and DisplayText each build
 * a field's text from the two. Keys, typed digits and arrow clicks change a copy of FParts and
 * hand it to UserChanged, which fires OnChange, whereas the program's setters write FParts
 * directly and fire nothing. FCurrent is the field being edited, and FTyped holds the digits typed
 * into it so far.
 */
#include "platform/vcl/DateTimePicker.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

#include <cctype>
#include <cmath>

namespace datetimepicker_detail {

constexpr int ArrowsWidth = 15;

// The locale's formats use the general formatting letters; the picker's letters differ for minutes
// ("nn" there, "mm" here) and the half of the day ("AMPM" there, "tt" here).
std::string PickerFormatFromLocale(std::string Format) {
    std::string result;
    for (std::size_t i = 0; i < Format.size(); ++i) {
        // The loop's own step adds to the 3 below, which passes over all four letters. Near the
        // end of the string compare sees fewer characters and simply does not match.
        if (Format.compare(i, 4, "AMPM") == 0) {
            result += "tt";
            i += 3;
        } else if (Format[i] == 'n') {
            result += 'm';
        } else if (Format[i] == 'm') {
            // A month becomes a capital so that it stays apart from the minutes: "m/d/yyyy" turns
            // into "M/d/yyyy", and "h:nn AMPM" into "h:mm tt".
            result += 'M';
        } else {
            result += Format[i];
        }
    }
    return result;
}

// The result is filled by position, so the order here must follow the order of the members of
// TPickerParts.
TPickerParts PartsOf(TDateTime Value) {
    std::uint16_t y, mo, d, h, mi, s, ms;
    DecodeDateTime(Value, y, mo, d, h, mi, s, ms);
    return TPickerParts{y, mo, d, h, mi, s, ms};
}

} // namespace datetimepicker_detail

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle() = TControlStyle{csSetCaption, csOpaque, csFramed};
    FWidth = 186;
    FHeight = 21;
    FColor = clWindow;
    SetParentColor(false);
    SetTabStop(true);
    FParts = datetimepicker_detail::PartsOf(Now());
    RebuildFields();
}

void TDateTimePicker::RebuildFields() {
    std::string format = FFormat;
    // A format set by the program wins over kind and date format. Without one, a time picker takes
    // the long time format and ignores FDateFormat.
    if (format.empty()) {
        const std::string& locale = FKind == dtkTime         ? FormatSettings.LongTimeFormat
                                    : FDateFormat == dfShort ? FormatSettings.ShortDateFormat
                                                             : FormatSettings.LongDateFormat;
        format = datetimepicker_detail::PickerFormatFromLocale(locale);
    }
    FFields = ParsePickerFormat(format);
    // The first editable field becomes current. If the format has none, -1 stays, and Step and
    // KeyPress then do nothing with the value.
    FCurrent = -1;
    for (int i = 0; i < static_cast<int>(FFields.size()); ++i)
        if (FFields[i].Editable()) {
            FCurrent = i;
            break;
        }
    FTyped.clear();
    Invalidate();
}

void TDateTimePicker::SetKind(TDateTimeKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    RebuildFields();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value) {
    if (FDateFormat == Value) return;
    FDateFormat = Value;
    RebuildFields();
}

void TDateTimePicker::SetFormat(const std::string& Value) {
    if (FFormat == Value) return;
    FFormat = Value;
    RebuildFields();
}

TDateTime TDateTimePicker::DateTime() const {
    return EncodeDateTime(FParts.Year, FParts.Month, FParts.Day, FParts.Hour, FParts.Minute, FParts.Second,
                          FParts.Millisecond);
}

void TDateTimePicker::SetDateTime(TDateTime Value) {
    FParts = datetimepicker_detail::PartsOf(Value);
    FTyped.clear();
    Invalidate();
}

TDateTime TDateTimePicker::Date() const {
    return EncodeDate(FParts.Year, FParts.Month, FParts.Day);
}

// Replaces the date and leaves the time of day as it was.
void TDateTimePicker::SetDate(TDateTime Value) {
    const TPickerParts date = datetimepicker_detail::PartsOf(Value);
    FParts.Year = date.Year;
    FParts.Month = date.Month;
    FParts.Day = date.Day;
    Invalidate();
}

TDateTime TDateTimePicker::Time() const {
    return EncodeTime(FParts.Hour, FParts.Minute, FParts.Second, FParts.Millisecond);
}

void TDateTimePicker::SetTime(TDateTime Value) {
    // Only the fraction counts: a whole date-time sets the time of day it holds.
    const TPickerParts time = datetimepicker_detail::PartsOf(Value - std::floor(Value));
    FParts.Hour = time.Hour;
    FParts.Minute = time.Minute;
    FParts.Second = time.Second;
    FParts.Millisecond = time.Millisecond;
    Invalidate();
}

std::string TDateTimePicker::DisplayText() const {
    std::string text;
    for (const TPickerField& field : FFields)
        text += PickerFieldText(field, FParts);
    return text;
}

RECT TDateTimePicker::ArrowsRect() {
    const RECT client = ClientRect();
    // A client area of 186 by 21 gives left 169, top 2, right 184 and bottom 19.
    return RECT{client.right - 2 - datetimepicker_detail::ArrowsWidth, 2, client.right - 2,
                client.bottom - 2};
}

void TDateTimePicker::UserChanged(const TPickerParts& Parts) {
    // Milliseconds are not compared, so a change in them alone is stored without an event.
    const bool changed = Parts.Year != FParts.Year || Parts.Month != FParts.Month ||
                         Parts.Day != FParts.Day || Parts.Hour != FParts.Hour ||
                         Parts.Minute != FParts.Minute || Parts.Second != FParts.Second;
    // The new value is stored before OnChange fires, so a handler that reads the picker gets it.
    FParts = Parts;
    Invalidate();
    if (changed) OnChange(this);
}

void TDateTimePicker::Step(int Delta) {
    if (FCurrent < 0) return;
    // Works on a copy, because UserChanged finds out what changed by comparing with the old
    // FParts.
    TPickerParts parts = FParts;
    StepPickerField(FFields[FCurrent].Kind, Delta, parts);
    FTyped.clear();
    UserChanged(parts);
}

void TDateTimePicker::MoveCurrent(int Direction) {
    FTyped.clear();
    const int count = static_cast<int>(FFields.size());
    // Passes over fields that cannot be edited and stops at either end without wrapping. If
    // nothing is found the current field stays, though its typed digits are already dropped.
    for (int i = FCurrent + Direction; i >= 0 && i < count; i += Direction)
        if (FFields[i].Editable()) {
            FCurrent = i;
            Invalidate();
            return;
        }
}

// Finds the editable field at X, or else the last one starting at or before X, or the first one if
// X lies left of them all. With a day at 4 to 20, a slash up to 24 and a month after it, a click
// at 22 gives the day. The result is -1 only when no field is editable.
int TDateTimePicker::FieldAt(int X) {
    int x = TextLeft();
    int nearest = -1;
    for (int i = 0; i < static_cast<int>(FFields.size()); ++i) {
        // Measured with the same text and font as in Paint; if the two differed, clicks would pick
        // the wrong field.
        const int width = StdCtrlsTextExtent(Font(), PickerFieldText(FFields[i], FParts)).cx;
        if (FFields[i].Editable()) {
            nearest = nearest < 0 || X >= x ? i : nearest;
            if (X >= x && X < x + width) return i;
        }
        x += width;
    }
    return nearest;
}

void TDateTimePicker::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class gets the key first, by reference; if it sets the key to 0, no case below
    // matches.
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_LEFT:
        MoveCurrent(-1);
        break;
    case VK_RIGHT:
        MoveCurrent(1);
        break;
    case VK_UP:
        Step(1);
        break;
    case VK_DOWN:
        Step(-1);
        break;
    default:
        return;
    }
    // Reached only for the four arrow keys, which count as used up even when nothing moved.
    Key = 0;
}

void TDateTimePicker::KeyPress(TKeyChar& Key) {
    TCustomControl::KeyPress(Key);
    if (FCurrent < 0 || Key == 0) return;
    const TPickerField& field = FFields[FCurrent];
    if (field.Kind == TPickerFieldKind::AmPm) {
        // Characters beyond ASCII become 0, since tolower accepts only a limited range of values.
        const char c = static_cast<char>(Key < 0x80 ? std::tolower(static_cast<int>(Key)) : 0);
        TPickerParts parts = FParts;
        // Hours are kept from 0 to 23: "a" turns 15 into 3 and "p" turns 3 into 15. A letter that
        // matches the present half changes nothing, so no event fires.
        if (c == 'a' && parts.Hour >= 12) parts.Hour -= 12;
        if (c == 'p' && parts.Hour < 12) parts.Hour += 12;
        if (c == 'a' || c == 'p') {
            Key = 0;
            UserChanged(parts);
        }
        return;
    }
    if (Key < '0' || Key > '9') return;
    const char digit = static_cast<char>(Key);
    Key = 0;
    const int digits = PickerFieldDigits(field);
    FTyped.push_back(digit);
    TPickerParts parts = FParts;
    if (field.Kind == TPickerFieldKind::Year) {
        // A year takes effect once all its digits are there.
        if (static_cast<int>(FTyped.size()) < digits) return;
        int year = std::stoi(FTyped);
        // Two digits mean 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
        if (digits == 2) year += year < 50 ? 2000 : 1900;
        // Cleared before the year is tried, so the next digit starts a new year even if this one
        // is refused.
        FTyped.clear();
        if (SetPickerField(field.Kind, year, parts)) UserChanged(parts);
        return;
    }
    // Typing 1 and then 3 into a month first sets month 1; 13 is refused, so the 3 starts again
    // and sets month 3.
    if (!SetPickerField(field.Kind, std::stoi(FTyped), parts)) {
        // A digit that does not fit after the ones before starts the number again; one that does not
        // fit alone (a 0 for a day) waits for the next.
        FTyped.assign(1, digit);
        parts = FParts;
        // The refused digit stays in FTyped, so 0 followed by 7 is read as "07" and gives day 7.
        if (!SetPickerField(field.Kind, digit - '0', parts)) return;
    }
    // Once the field's full number of digits is in, the next digit begins a new number.
    if (static_cast<int>(FTyped.size()) >= digits) FTyped.clear();
    UserChanged(parts);
}

void TDateTimePicker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        const RECT arrows = ArrowsRect();
        if (X >= arrows.left && X < arrows.right && Y >= arrows.top && Y < arrows.bottom) {
            // The upper half steps up and the lower half down. With the arrows from 2 to 19 the
            // middle is 10, so Y 9 goes up and Y 10 goes down.
            Step(Y < (arrows.top + arrows.bottom) / 2 ? 1 : -1);
        } else {
            const int field = FieldAt(X);
            // Clicking the field that is already current keeps the digits typed so far.
            if (field >= 0 && field != FCurrent) {
                FCurrent = field;
                FTyped.clear();
                Invalidate();
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TDateTimePicker::Paint() {
    using namespace datetimepicker_detail;
    HDC dc = Canvas()->Handle();
    RECT client = ClientRect();
    StdCtrlsFill(dc, client, Enabled() ? Color() : clBtnFace);
    StdCtrlsFieldFrame(dc, this, client, Focused());
    // Font, background mode and text colour are changed for the fields only; RestoreDC puts the
    // earlier ones back before the arrows are drawn.
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, Font()->Handle());
    ::SetBkMode(dc, TRANSPARENT);
    const bool focused = Focused();
    int x = TextLeft();
    for (int i = 0; i < static_cast<int>(FFields.size()); ++i) {
        const std::string text = PickerFieldText(FFields[i], FParts);
        const int width = StdCtrlsTextExtent(Font(), text).cx;
        RECT r{x, 2, x + width, client.bottom - 2};
        const bool current = focused && i == FCurrent;
        // The highlight has to be filled before the text, which is drawn with a transparent
        // background.
        if (current) StdCtrlsFill(dc, r, clHighlight);
        ::SetTextColor(dc, ColorToRGB(!Enabled() ? clGrayText : current ? clHighlightText : Font()->Color()));
        ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
                   DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        x += width;
    }
    ::RestoreDC(dc, saved);
    // The arrows: two flat buttons stacked, chevrons on the field.
    const RECT arrows = ArrowsRect();
    // The same middle as in MouseDown, so each drawn arrow covers the half that reacts to it.
    const int middle = (arrows.top + arrows.bottom) / 2;
    const RECT up{arrows.left, arrows.top, arrows.right, middle};
    const RECT down{arrows.left, middle, arrows.right, arrows.bottom};
    const flat_look::TFlatColors colors = StdCtrlsFlatColorsOf(this);
    const COLORREF arrowColor = Enabled() ? colors.Glyph : colors.DisabledGlyph;
    StdCtrlsFill(dc, RECT{arrows.left, arrows.top, arrows.left + 1, arrows.bottom}, TColor(colors.Line));
    flat_look::FlatChevron(dc, up, flat_look::TFlatArrow::Up, arrowColor);
    flat_look::FlatChevron(dc, down, flat_look::TFlatArrow::Down, arrowColor);
}

void TDateTimePicker::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // A half-typed number does not survive a change of focus, and the repaint is needed
        // because the current field is highlighted only while the picker has focus.
        FTyped.clear();
        Invalidate();
        break;
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    // Every message goes on to the base class, including those handled above.
    TCustomControl::Dispatch(Message);
}
