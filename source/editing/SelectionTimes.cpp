/*
 * Keeps the arithmetic of a typed selection time apart from the dialog's controls. Ask
 * TypedTimeProblem first and call ApplyTypedTime only when it returns an empty text, since the
 * latter does not check for a negative Value.
 */
#include "source/editing/SelectionTimes.h"

#include "source/TimeText.h"

#include <algorithm>
#include <climits>

TSelectionTimes ApplyTypedTime(TSelectionField Field, std::int64_t Value, TSelectionTimes Before,
                               std::int64_t Total) {
    TSelectionTimes after = Before;
    switch (Field) {
    case TSelectionField::Start:
        // A start past the old end moves both: in 2000 to 5000 of 10000, a start of 7000 gives the
        // empty selection 7000 to 7000.
        if (Value <= Before.End)
            after.Start = Value;
        else
            after.Start = after.End = Value > Total ? Total : Value;
        break;
    case TSelectionField::End:
        // An end before the start empties the selection there: 2000 to 5000 with end 1000 gives
        // 2000 to 2000.
        if (Value <= Before.Start)
            after.End = Before.Start;
        else
            after.End = std::min(Value, Total);
        break;
    case TSelectionField::Length:
        after.End = std::min(Before.Start + Value, Total);
        break;
    }
    return after;
}

std::string TypedTimeProblem(TSelectionField Field, const std::string& Text, TSelectionTimes Before,
                             std::int64_t Total) {
    const int value = ParseTimeText(Text);
    if (value < 0) return "\"" + Text + "\" is not a time: type it as 0:00:00.000. Please try again.";
    const auto shown = [](std::int64_t Ms) {
        // Clamped before the cast, so a time beyond INT_MAX milliseconds, about 24 days, cannot
        // wrap to a negative one.
        return FormatTime(static_cast<int>(std::clamp<std::int64_t>(Ms, 0, INT_MAX)));
    };
    const std::string end = " the end of the file (" + shown(Total) + "). Please try again.";
    switch (Field) {
    case TSelectionField::Start:
        if (value > Total) return "The start " + shown(value) + " is past" + end;
        break;
    case TSelectionField::End:
        if (value > Total) return "The end " + shown(value) + " is past" + end;
        break;
    case TSelectionField::Length:
        if (Before.Start + value > Total) return "The length " + shown(value) + " reaches past" + end;
        break;
    }
    return {};
}
