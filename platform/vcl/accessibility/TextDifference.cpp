#include "platform/vcl/accessibility/TextDifference.h"

#include "platform/rtl/Utf8.h"

#include <algorithm>

namespace olva::a11y {

namespace {

std::u32string Characters(std::string_view AText) {
    std::u32string characters;
    for (std::size_t at = 0; at < AText.size();)
        characters.push_back(Utf8Next(AText, at));
    return characters;
}

std::string Stretch(const std::u32string& AText, std::size_t AStart, std::size_t AEnd) {
    std::string out;
    for (std::size_t i = AStart; i < AEnd; ++i)
        Utf8Append(out, AText[i]);
    return out;
}

} // namespace

TTextChange TextDifference(std::string_view AOld, std::string_view ANew, int ACaret) {
    const std::u32string before = Characters(AOld), after = Characters(ANew);
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // The longest common end, counted without regard to the common start.
    std::size_t suffix = 0;
    while (suffix < shorter && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    std::size_t start = prefix;
    // A pure insertion or deletion may lie anywhere from the first place the common end allows to the
    // end of the common start: the caret chooses among them.
    if (ACaret >= 0 && before.size() != after.size() &&
        std::min(prefix, suffix) + std::max(prefix, suffix) >= shorter) {
        const bool inserted = after.size() > before.size();
        const std::size_t length = inserted ? after.size() - before.size() : before.size() - after.size();
        const std::size_t earliest = shorter - std::min(suffix, shorter);
        const std::size_t caret = std::size_t(ACaret);
        const std::size_t wanted = inserted ? (caret >= length ? caret - length : earliest) : caret;
        start = std::clamp(wanted, earliest, prefix);
    }
    const std::size_t end = std::max(start, shorter - std::min(suffix, shorter - start));
    TTextChange change;
    change.Start = int(start);
    change.Removed = Stretch(before, start, before.size() - (shorter - end));
    change.Inserted = Stretch(after, start, after.size() - (shorter - end));
    return change;
}

} // namespace olva::a11y
