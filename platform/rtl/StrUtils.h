// String routines with the class library's names and meaning. Strings are UTF-8; positions and counts
// of Pos, Copy, Delete and Insert are 1-based byte positions, as callers of the class library expect.
// The "Ansi" routines handle every Unicode letter; the plain ones change and compare ASCII letters only.
#pragma once

#include "platform/rtl/Set.h"

#include <cstdio>
#include <string>
#include <string_view>

// Remove leading and/or trailing spaces and control characters (every byte up to ' ').
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// Three-way comparisons: negative, zero or positive.
int CompareStr(std::string_view a, std::string_view b);      // byte order, case-sensitive
int CompareText(std::string_view a, std::string_view b);     // ASCII letters compared as upper case
int AnsiCompareStr(std::string_view a, std::string_view b);  // code point order, case-sensitive
int AnsiCompareText(std::string_view a, std::string_view b); // code point order, any letter's case ignored
bool SameText(std::string_view a, std::string_view b);       // CompareText(a, b) == 0
bool AnsiSameText(std::string_view a, std::string_view b);   // AnsiCompareText(a, b) == 0
// Whether `text` begins with `subText`, ASCII case ignored (as SameText compares).
bool StartsText(std::string_view subText, std::string_view text);

// 'text' with each embedded quote doubled.
std::string QuotedStr(std::string_view s);
std::string AnsiQuotedStr(std::string_view s, char quote);
// The inverse: a string that starts with `quote` yields the text up to its closing quote with doubled
// quotes made single; a string that does not start with `quote`, or whose closing quote is missing, is
// returned unchanged.
std::string AnsiDequotedStr(std::string_view s, char quote);

enum class TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = Set<TReplaceFlag, 8>;
constexpr TReplaceFlag rfReplaceAll = TReplaceFlag::rfReplaceAll;
constexpr TReplaceFlag rfIgnoreCase = TReplaceFlag::rfIgnoreCase;

// Replaces the first (or, with rfReplaceAll, every) occurrence of `oldPattern`; rfIgnoreCase matches
// letters of any script regardless of case. An empty pattern replaces nothing.
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          TReplaceFlags flags);

// 1-based position of `sub` in `s`, or 0. PosEx starts searching at `offset` (1-based); an offset
// below 1 or past the end finds nothing.
int Pos(std::string_view sub, std::string_view s);
int PosEx(std::string_view sub, std::string_view s, int offset = 1);

// `count` bytes from 1-based `index`, clipped to the string; an index below 1 counts as 1.
std::string Copy(std::string_view s, int index, int count);
// Removes `count` bytes from 1-based `index`; an index outside the string removes nothing.
void Delete(std::string& s, int index, int count);
// Inserts `source` before 1-based `index`; an index below 1 inserts at the start, past the end appends.
void Insert(std::string_view source, std::string& s, int index);

// The text with each control character (a newline in a file's name, say) shown as its picture (U+2400
// and on), so that what is one name reads as one line, and each control that turns the direction of the
// text after it (as WithVisibleDirectionControls) shown as a mark: the display of file names, recent
// lists, captions and lists of files.
std::string WithVisibleControls(std::string_view s);
// The name that `text` stands for, where `text` was edited from `name` shown as WithVisibleControls shows
// it: the marks the display made of the name's controls are turned back into those controls, so that a
// user who adds " v2" to "live[U+2067]take[U+2069]" names "live<U+2067>take<U+2069> v2". What the user
// kept of the shown text (its unchanged start and end) is the name's own, marks and bracket text alike;
// in what was typed, a mark is turned back only when the name held that control and no text that reads
// like its mark. A text that keeps nothing of the shown one is a name typed anew, taken as typed.
std::string NameFromShownText(std::string_view text, std::string_view name);
// Whether the character turns the direction of the text that follows it: the embeddings and overrides
// (U+202A..U+202E) and the isolates (U+2066..U+2069). Shown, they would let a name read in another order
// than it is stored in ("song<U+202E>gnp.wav" reads "songvaw.png").
bool IsDirectionControl(char32_t c);
// Whether the character only steers the direction of text: the direction controls and the marks that
// lean a neutral character one way (U+200E, U+200F, U+061C). None of them is seen.
bool IsBidiControl(char32_t c);
// The text with each direction control shown as a visible mark, "[U+202E]", and everything else as it
// is, line breaks included: for whole texts that name files (message boxes).
std::string WithVisibleDirectionControls(std::string_view s);

// printf's formatting into a string as long as the text needs.
template <class... TArgs> std::string PrintfText(const char* Format, TArgs... Args) {
    const int length = std::snprintf(nullptr, 0, Format, Args...);
    if (length <= 0) return {};
    std::string text(std::size_t(length), '\0');
    std::snprintf(text.data(), text.size() + 1, Format, Args...);
    return text;
}
