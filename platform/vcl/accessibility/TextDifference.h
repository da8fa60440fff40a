// What changed in a text between two looks at it, as a screen reader is told it: the one stretch that was
// taken out and the one put in its place, at a character offset, so that one character typed is told as
// that character inserted, not as the whole text taken out and put back.
#pragma once

#include <string>
#include <string_view>

namespace olva::a11y {

struct TTextChange {
    int Start = 0;        // in characters
    std::string Removed;  // what the old text had there
    std::string Inserted; // what the new one has there
    bool operator==(const TTextChange&) const = default;
};

// `ACaret`: the caret in the new text (-1 when unknown). Where the same characters repeat ("ss" made
// "sss"), several places would explain the change: the one the caret says (an insertion ends at it, a
// deletion starts there) is taken, as the user made it.
TTextChange TextDifference(std::string_view AOld, std::string_view ANew, int ACaret);

} // namespace olva::a11y
