#include "platform/rtl/StrUtils.h"

#include <gtest/gtest.h>

TEST(StrUtils, TrimRemovesBlanksAndControls) {
    EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("\x01 x "), "x ");
    EXPECT_EQ(TrimRight(" x \x1f"), " x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("é "), "é"); // bytes of multi-byte characters are not blanks
}

TEST(StrUtils, CaseMapping) {
    EXPECT_EQ(UpperCase("abc-é-z"), "ABC-é-Z");
    EXPECT_EQ(LowerCase("ABC-É"), "abc-É");
    EXPECT_EQ(AnsiUpperCase("straße é ж"), "STRAßE É Ж");
    EXPECT_EQ(AnsiLowerCase("ÀÉÎ Ж ABC"), "àéî ж abc");
}

TEST(StrUtils, ComparisonsTable) {
    struct Case {
        const char* a;
        const char* b;
        int str, text, ansiText;
    };
    const Case cases[] = {
        {"abc", "abc", 0, 0, 0},   {"abc", "ABC", 1, 0, 0}, {"abc", "abd", -1, -1, -1},
        {"ab", "abc", -1, -1, -1}, {"b", "A", 1, 1, 1},     {"é", "É", 1, 1, 0},
        {"_", "a", -1, 1, -1}, // CompareText compares as upper case: 'A' < '_'
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareStr(c.a, c.b), c.str) << c.a << " " << c.b;
        EXPECT_EQ(CompareText(c.a, c.b), c.text) << c.a << " " << c.b;
        EXPECT_EQ(AnsiCompareText(c.a, c.b), c.ansiText) << c.a << " " << c.b;
        EXPECT_EQ(-AnsiCompareText(c.b, c.a), c.ansiText) << "antisymmetric";
    }
    EXPECT_TRUE(SameText("Region", "REGION"));
    EXPECT_FALSE(SameText("Région", "RÉGION"));
    EXPECT_TRUE(AnsiSameText("Région", "RÉGION"));
}

TEST(StrUtils, QuotingRoundTrips) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
    const char* samples[] = {"", "plain", "it's", "''", "a'b'c"};
    for (const char* s : samples)
        EXPECT_EQ(AnsiDequotedStr(QuotedStr(s), '\''), s);
    EXPECT_EQ(AnsiDequotedStr("not quoted", '\''), "not quoted");
    EXPECT_EQ(AnsiDequotedStr("'unterminated", '\''), "'unterminated");
    EXPECT_EQ(AnsiDequotedStr("'a''b' tail", '\''), "a'b");
}

TEST(StrUtils, StringReplaceTable) {
    struct Case {
        const char* s;
        const char* from;
        const char* to;
        TReplaceFlags flags;
        const char* expected;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", {}, "a+b-c"},
        {"a-b-c", "-", "+", {rfReplaceAll}, "a+b+c"},
        {"Save &As", "&", "", {rfReplaceAll}, "Save As"},
        {"ABC abc", "b", "x", {rfReplaceAll}, "ABC axc"},
        {"ABC abc", "b", "x", {rfReplaceAll, rfIgnoreCase}, "AxC axc"},
        {"Été été", "ÉTÉ", "x", {rfReplaceAll, rfIgnoreCase}, "x x"},
        {"aaa", "aa", "a", {rfReplaceAll}, "aa"}, // no re-scan of replaced text
        {"abc", "", "x", {rfReplaceAll}, "abc"},
        {"", "a", "b", {rfReplaceAll}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.expected) << c.s;
}

TEST(StrUtils, OneBasedPositions) {
    EXPECT_EQ(Pos("b", "abcb"), 2);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(PosEx("b", "abcb", 3), 4);
    EXPECT_EQ(PosEx("b", "abcb", 5), 0);
    EXPECT_EQ(PosEx("b", "abcb", 0), 0);

    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    EXPECT_EQ(Copy("abcdef", 2, -1), "");

    std::string s = "abcdef";
    Delete(s, 2, 2);
    EXPECT_EQ(s, "adef");
    Delete(s, 10, 1);
    EXPECT_EQ(s, "adef");
    Delete(s, 3, 100);
    EXPECT_EQ(s, "ad");
    Insert("XY", s, 2);
    EXPECT_EQ(s, "aXYd");
    Insert("<", s, 0);
    Insert(">", s, 100);
    EXPECT_EQ(s, "<aXYd>");
}

// Names are shown with their controls as visible marks: a line break as its picture, and each control that
// turns the direction of the text after it as "[U+....]", so that "song<U+202E>gnp.wav" cannot read as
// "songvaw.png". Right-to-left letters, the marks that only lean the direction and malformed bytes stay.
TEST(StrUtils, NamesShowTheirControlsAsVisibleMarks) {
    struct TCase {
        std::string Name, Shown, ShownInText;
    };
    const TCase cases[] = {
        {"song\xE2\x80\xAEgnp.wav", "song[U+202E]gnp.wav", "song[U+202E]gnp.wav"},
        {"a\xE2\x80\xAA"
         "b\xE2\x80\xAB"
         "c\xE2\x80\xAC"
         "d\xE2\x80\xAD"
         "e",
         "a[U+202A]b[U+202B]c[U+202C]d[U+202D]e", "a[U+202A]b[U+202B]c[U+202C]d[U+202D]e"},
        {"x\xE2\x81\xA6y\xE2\x81\xA7z\xE2\x81\xA8w\xE2\x81\xA9.mp3",
         "x[U+2066]y[U+2067]z[U+2068]w[U+2069].mp3", "x[U+2066]y[U+2067]z[U+2068]w[U+2069].mp3"},
        {"line\nbreak.wav",
         "line\xE2\x90\x8A"
         "break.wav",
         "line\nbreak.wav"},
        {"\xD7\xA9\xD7\x99\xD7\xA8\xE2\x80\x8F.wav", "\xD7\xA9\xD7\x99\xD7\xA8\xE2\x80\x8F.wav",
         "\xD7\xA9\xD7\x99\xD7\xA8\xE2\x80\x8F.wav"}, // Hebrew and a right-to-left mark
        {"\xE2\x80\x94 dash \xE2", "\xE2\x80\x94 dash \xE2",
         "\xE2\x80\x94 dash \xE2"}, // no control, a cut byte
        {"plain.wav", "plain.wav", "plain.wav"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(WithVisibleControls(c.Name), c.Shown) << c.Name;
        EXPECT_EQ(WithVisibleDirectionControls(c.Name), c.ShownInText) << c.Name;
    }
    for (const char32_t c : {U'\u202A', U'\u202E', U'\u2066', U'\u2069'})
        EXPECT_TRUE(IsDirectionControl(c));
    for (const char32_t c : {U'\u200E', U'\u200F', U'\u2029', U'\u206A', U'a'})
        EXPECT_FALSE(IsDirectionControl(c));
}

// A name edited in a field that showed it with its controls as marks stands for the name the marks stand
// for: the marks of what the user kept are the name's controls, as is a mark typed for a control the name
// held; bracket text the name held, or that a user types into a name without such controls, stays text.
TEST(StrUtils, AnEditedShownNameStandsForTheNameItsMarksShow) {
    const std::string rli = "\xE2\x81\xA7", pdi = "\xE2\x81\xA9", rlo = "\xE2\x80\xAE";
    const std::string take = "live" + rli + "take" + pdi;
    struct TCase {
        std::string Name, Text, Meant;
    };
    const TCase cases[] = {
        {take, "live[U+2067]take[U+2069]", take},                                // as shown
        {take, "live[U+2067]take[U+2069] v2.wav", take + " v2.wav"},             // added to the end
        {take, "new live[U+2067]take[U+2069]", "new " + take},                   // added to the start
        {take, "live[U+2067]the take[U+2069]", "live" + rli + "the take" + pdi}, // inside
        {take, "live[U+2067]take", "live" + rli + "take"},                       // a mark deleted
        {take, "live[U+2067]take[U+2069", "live" + rli + "take[U+2069"},         // a mark cut: text
        {take, "live[U+2067]ta[U+2069]ke[U+2069]", "live" + rli + "ta" + pdi + "ke" + pdi}, // a mark typed
        {take, "live[U+202E]take[U+2069]", "live[U+202E]take" + pdi}, // a mark the name lacks
        {take, "other[U+2069].wav", "other[U+2069].wav"},             // typed anew
        {"plain.wav", "plain[U+2067].wav", "plain[U+2067].wav"},      // no controls at all
        // The name holds a control and bracket text that reads like its mark: each kept part is what it
        // was, and the same mark typed stays text, as nothing tells which the user meant.
        {"a[U+202E]b" + rlo + "c", "a[U+202E]b[U+202E]c v2", "a[U+202E]b" + rlo + "c v2"},
        {"a[U+202E]b" + rlo + "c", "a[U+202E]b[U+202E]c[U+202E]", "a[U+202E]b" + rlo + "c[U+202E]"},
        {"line\nbreak",
         "line\xE2\x90\x8A"
         "break v2",
         "line\nbreak v2"}, // a line break's picture
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(NameFromShownText(c.Text, c.Name), c.Meant) << c.Text;
        EXPECT_EQ(NameFromShownText(WithVisibleControls(c.Name), c.Name), c.Name) << c.Name;
    }
}
