// Time texts as the user types them into the selection, silence and position fields, and the
// hours:minutes:seconds.milliseconds form shown by the position labels and marker lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TTimeParts {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    int Milliseconds = 0;
    friend bool operator==(const TTimeParts&, const TTimeParts&) = default;
};

// Parses a time the user typed into milliseconds. Up to three colon-separated fields (hours, minutes,
// seconds) with an optional fraction of a second after a dot: "12.5" is 12,500 ms, "12.05" 12,050 and
// "12.005" 12,005; digits past the third round to the nearest millisecond. -1 for anything else, and for
// times too long for a 32-bit millisecond count.
int ParseTimeText(std::string_view text);

// hours * 3600000 + minutes * 60000 + seconds * 1000 + milliseconds, no part limited to its usual
// range. Computed in 64 bits so that the caller can see an overflow instead of a wrapped value.
std::int64_t ComposeMilliseconds(std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                                 std::int64_t milliseconds);

// The four parts of a millisecond count (division truncates toward zero; hours are not limited).
TTimeParts SplitMilliseconds(int ms);

// Formats milliseconds as "H:MM:SS.mmm" (3723004 ms is "1:02:03.004").
std::string FormatTime(int ms);

// Splits at every separator and keeps empty fields, so the result always has one more item than there
// are separators.
std::vector<std::string> SplitText(std::string_view text, char separator);

// How many times `part` occurs in `text`, each search starting one character after the previous match.
int CountOccurrences(std::string_view text, std::string_view part);
