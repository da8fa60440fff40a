// What a screen reader is told when a field's text changes: the one stretch taken out and put in, at the
// place the caret says where repeated characters leave several.
#include "platform/vcl/accessibility/TextDifference.h"

#include <gtest/gtest.h>

namespace text_difference_test {

using olva::a11y::TextDifference;
using olva::a11y::TTextChange;

struct TCase {
    const char* Old;
    const char* New;
    int Caret;
    TTextChange Change;
};

TEST(TextDifferenceTest, TellsTheStretchThatChangedWhereTheCaretSays) {
    const TCase cases[] = {
        {"se", "sec", 3, {2, "", "c"}},                               // a character typed at the end
        {"sc", "sec", 2, {1, "", "e"}},                               // one typed in the middle
        {"ss", "sss", 1, {0, "", "s"}},                               // a repeated one, at the caret
        {"ss", "sss", 3, {2, "", "s"}},                               // the same, typed at the end
        {"sss", "ss", 1, {1, "s", ""}},                               // Delete in a run: the caret's place
        {"sss", "ss", 0, {0, "s", ""}},                               // Backspace at the start of the run
        {"song.wav", "sing.wav", 2, {1, "o", "i"}},                   // a replace: the changed stretch only
        {"abc", "", 0, {0, "abc", ""}},                               // everything rubbed out
        {"", "abc", 3, {0, "", "abc"}},                               // pasted into an empty field
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9s", 4, {3, "", "s"}}, // offsets count characters
        {"abab", "ab", -1, {2, "ab", ""}},                            // no caret: after the common start
    };
    for (const TCase& c : cases) {
        const TTextChange got = TextDifference(c.Old, c.New, c.Caret);
        EXPECT_EQ(got.Start, c.Change.Start) << c.Old << " -> " << c.New;
        EXPECT_EQ(got.Removed, c.Change.Removed) << c.Old << " -> " << c.New;
        EXPECT_EQ(got.Inserted, c.Change.Inserted) << c.Old << " -> " << c.New;
    }
}

} // namespace text_difference_test
