/*
 * Turns typed times into milliseconds and milliseconds back into text. ParseTimeText first checks
 * the characters and the number and order of separators, then cuts the text up and reads the
 * pieces as optional numbers; ToResult joins them through ComposeMilliseconds, so one oversized
 * piece makes the whole answer -1. FormatTime goes the other way, through SplitMilliseconds. The
 * functions keep no state between calls.
 */
#include "source/TimeText.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

namespace time_text_detail {

// Digits are accepted besides `allowed`. Empty text fails, which is why ParseTimeText gives -1 for
// it, and signs are stopped here too, before from_chars could accept a minus.
bool OnlyCharsOf(std::string_view text, std::string_view allowed) {
    if (text.empty()) return false;
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        if (!digit && allowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// A numeric part: empty counts as 0; a part too long for 32 bits has no value at all.
std::optional<std::int64_t> ReadPart(std::string_view part) {
    if (part.empty()) return 0;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

// The digits after a dot: a decimal fraction of a second (".5" is half a second, ".05" a twentieth), in
// milliseconds rounded to the nearest, a half upwards. Digits past the fourth cannot change that.
std::int64_t ReadFraction(std::string_view digits) {
    std::int64_t ms = 0;
    for (std::size_t i = 0; i < 3; ++i)
        ms = ms * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    // The carry may give 1000: "12.9996" yields 12 s and 1000 ms, which the sum turns into 13,000.
    if (digits.size() > 3 && digits[3] >= '5') ++ms;
    return ms;
}

int ToResult(std::optional<std::int64_t> h, std::optional<std::int64_t> m, std::optional<std::int64_t> s,
             std::optional<std::int64_t> ms) {
    if (!h || !m || !s || !ms) return -1;
    // Each part fits 32 bits, so even the hours' product stays far inside 64 bits and the range
    // test sees the true total.
    std::int64_t total = ComposeMilliseconds(*h, *m, *s, *ms);
    if (total > std::numeric_limits<std::int32_t>::max()) return -1;
    return static_cast<int>(total);
}

} // namespace time_text_detail

std::int64_t ComposeMilliseconds(std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                                 std::int64_t milliseconds) {
    return hours * 3600000 + minutes * 60000 + seconds * 1000 + milliseconds;
}

int ParseTimeText(std::string_view text) {
    using namespace time_text_detail;
    const int colons = CountOccurrences(text, ":");
    const int dots = CountOccurrences(text, ".");
    const auto lastColon = text.rfind(':');
    const auto dot = text.find('.');

    // With a colon present the dot must come after the last one: "1:02.5" gives 62,500, while
    // "1.5:30" matches no branch and ends at -1.
    if (OnlyCharsOf(text, ":.") && dots == 1 && (colons == 1 || colons == 2) && lastColon < dot) {
        std::vector<std::string> clock = SplitText(text.substr(0, dot), ':');
        const std::int64_t millis = ReadFraction(text.substr(dot + 1));
        if (colons == 2) return ToResult(ReadPart(clock[0]), ReadPart(clock[1]), ReadPart(clock[2]), millis);
        return ToResult(0, ReadPart(clock[0]), ReadPart(clock[1]), millis);
    }
    if (OnlyCharsOf(text, ".") && dots == 1)
        return ToResult(0, 0, ReadPart(text.substr(0, dot)), ReadFraction(text.substr(dot + 1)));
    if (OnlyCharsOf(text, "")) return ToResult(0, 0, ReadPart(text), 0);
    if (OnlyCharsOf(text, ":") && (colons == 1 || colons == 2)) {
        std::vector<std::string> clock = SplitText(text, ':');
        if (colons == 1) return ToResult(0, ReadPart(clock[0]), ReadPart(clock[1]), 0);
        return ToResult(ReadPart(clock[0]), ReadPart(clock[1]), ReadPart(clock[2]), 0);
    }
    return -1;
}

TTimeParts SplitMilliseconds(int ms) {
    TTimeParts parts;
    parts.Hours = ms / 3600000;
    // For 3723004 the whole seconds are 3723; 3723 % 3600 leaves 123, and 123 / 60 gives 2
    // minutes.
    parts.Minutes = (ms / 1000) % 3600 / 60;
    parts.Seconds = (ms / 1000) % 60;
    parts.Milliseconds = ms % 1000;
    return parts;
}

std::string FormatTime(int ms) {
    TTimeParts p = SplitMilliseconds(ms);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1d:%.2d:%.2d.%.3d", p.Hours, p.Minutes, p.Seconds,
                  p.Milliseconds);
    return buffer;
}

std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // Also reached with start at the text's end, so "5:" gives "5" and an empty field,
            // which ReadPart takes as 0.
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

int CountOccurrences(std::string_view text, std::string_view part) {
    // An empty part would otherwise match at every position.
    if (part.empty()) return 0;
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
