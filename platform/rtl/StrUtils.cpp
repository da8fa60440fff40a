/*
 * Trims, changes case, compares, quotes, searches and edits UTF-8 strings, and turns file names
 * into a display form with visible control characters and back. The plain case and comparison
 * routines work on bytes, while their Ansi counterparts decode with Utf8Next and map case through
 * one C library locale kept for the whole process. Quoting and the 1-based position routines work
 * on bytes as well. For display, ShownPieces splits a name into text runs and marks;
 * WithVisibleControls joins the shown side, and NameFromShownText uses the same split to lead an
 * edited display text back to the stored name, so the two must go on sharing it.
 */
#include "platform/rtl/StrUtils.h"

#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <locale.h>
#include <vector>
#include <wctype.h>

namespace str_utils_detail {

// The cast matters where char is signed: a byte of a multi-byte character, such as 0xC3, would be
// negative, compare below ' ' and be trimmed away.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Bytes from 0x80 up fail the range test, so multi-byte sequences pass through unchanged and the
// length stays the same.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Unicode case mapping comes from the C library's UTF-8 locale, independent of the process locale.
locale_t UnicodeLocale() {
    // Created on the first call and then kept. Initialization of a local static is thread-safe, so
    // concurrent first callers end up sharing one handle.
    static const locale_t locale = [] {
        locale_t found = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return found ? found : ::newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return locale;
}

char32_t FoldCase(char32_t cp) {
    // ASCII is settled without a locale call. Folding goes to lower case, one code point to one,
    // so "ß" does not match "SS".
    if (cp < 0x80) return static_cast<char32_t>(AsciiLower(static_cast<char>(cp)));
    return static_cast<char32_t>(::towlower_l(static_cast<wint_t>(cp), UnicodeLocale()));
}

template <class Map> std::string MapCodePoints(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    // The loop has no increment because Utf8Next moves pos past the character it decodes. The
    // mapped character may take more or fewer bytes, so the reserve above is an estimate.
    for (std::size_t pos = 0; pos < s.size();)
        Utf8Append(out, map(Utf8Next(s, pos)));
    return out;
}

int Sign(long long v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Compares code point by code point after `fold`, so "é" and "É" meet as equals.
template <class Fold> int CompareCodePoints(std::string_view a, std::string_view b, Fold fold) {
    // Two positions are needed: characters that fold to the same value may differ in byte length.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = fold(Utf8Next(a, i));
        const char32_t cb = fold(Utf8Next(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // Reached when at least one side has run out; the text with something left is the greater. For
    // "ab" and "a" this is Sign(1 - 0) = 1, and two texts used up together give 0.
    return Sign(static_cast<long long>(i < a.size()) - static_cast<long long>(j < b.size()));
}

// The length in bytes of the text in `s` at `start` that matches `pattern` ignoring case, or npos.
std::size_t MatchIgnoringCase(std::string_view s, std::size_t start, std::string_view pattern) {
    std::size_t i = start, j = 0;
    while (j < pattern.size()) {
        if (i >= s.size()) return std::string_view::npos;
        if (FoldCase(Utf8Next(s, i)) != FoldCase(Utf8Next(pattern, j))) return std::string_view::npos;
    }
    // Counts bytes of s, not of the pattern. "Ⱥ" takes two bytes and its lower case "ⱥ" three, so
    // a caller must advance by this value and not by pattern.size().
    return i - start;
}

} // namespace str_utils_detail

std::string Trim(std::string_view s) {
    // The temporary from TrimRight lives to the end of the full expression, so the view TrimLeft
    // takes of it stays valid.
    return TrimLeft(TrimRight(s));
}

std::string TrimLeft(std::string_view s) {
    std::size_t first = 0;
    while (first < s.size() && str_utils_detail::IsBlank(s[first]))
        ++first;
    return std::string(s.substr(first));
}

std::string TrimRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && str_utils_detail::IsBlank(s[end - 1]))
        --end;
    return std::string(s.substr(0, end));
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), str_utils_detail::AsciiUpper);
    return out;
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), str_utils_detail::AsciiLower);
    return out;
}

std::string AnsiUpperCase(std::string_view s) {
    return str_utils_detail::MapCodePoints(s, [](char32_t cp) {
        return static_cast<char32_t>(
            ::towupper_l(static_cast<wint_t>(cp), str_utils_detail::UnicodeLocale()));
    });
}

std::string AnsiLowerCase(std::string_view s) {
    return str_utils_detail::MapCodePoints(s, [](char32_t cp) {
        return static_cast<char32_t>(
            ::towlower_l(static_cast<wint_t>(cp), str_utils_detail::UnicodeLocale()));
    });
}

int CompareStr(std::string_view a, std::string_view b) {
    // compare orders bytes as unsigned values but may return a number of any size; Sign reduces it
    // to -1, 0 or 1.
    return str_utils_detail::Sign(a.compare(b));
}

int CompareText(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Folding to upper case decides where the characters between 'Z' and 'a' sort: '_' (0x5F)
        // comes after "a", folded to 0x41. AnsiCompareText folds to lower case and puts '_' before
        // "a" (0x61), so the two orders must not be mixed in one sorted sequence.
        const auto ca = static_cast<unsigned char>(str_utils_detail::AsciiUpper(a[i]));
        const auto cb = static_cast<unsigned char>(str_utils_detail::AsciiUpper(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return str_utils_detail::Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

int AnsiCompareStr(std::string_view a, std::string_view b) {
    return str_utils_detail::CompareCodePoints(a, b, [](char32_t cp) { return cp; });
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    return str_utils_detail::CompareCodePoints(a, b, str_utils_detail::FoldCase);
}

bool SameText(std::string_view a, std::string_view b) {
    return CompareText(a, b) == 0;
}
bool StartsText(std::string_view subText, std::string_view text) {
    // Cutting by subText's byte length works because ASCII folding keeps lengths. The size test
    // comes first so that a shorter text fails; an empty subText matches.
    return text.size() >= subText.size() && SameText(text.substr(0, subText.size()), subText);
}
bool AnsiSameText(std::string_view a, std::string_view b) {
    return AnsiCompareText(a, b) == 0;
}

std::string QuotedStr(std::string_view s) {
    return AnsiQuotedStr(s, '\'');
}

std::string AnsiQuotedStr(std::string_view s, char quote) {
    std::string out;
    out.reserve(s.size() + 2);
    out += quote;
    for (char c : s) {
        // With a single quote as `quote`, it's becomes 'it''s'.
        if (c == quote) out += quote;
        out += c;
    }
    out += quote;
    return out;
}

std::string AnsiDequotedStr(std::string_view s, char quote) {
    if (s.empty() || s[0] != quote) return std::string(s);
    std::string out;
    // Starts after the opening quote. For 'a''b'c the pair in the middle yields one quote and the
    // extra ++i skips its second half; the quote before c has no partner, so a'b is returned and c
    // is dropped.
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] != quote) {
            out += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == quote) {
            out += quote;
            ++i;
        } else {
            return out; // the closing quote
        }
    }
    return std::string(s); // unterminated: not a quoted string after all
}

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          TReplaceFlags flags) {
    // An empty pattern would match with length 0 and leave pos where it is, so the loop under
    // rfReplaceAll would not end.
    if (oldPattern.empty()) return std::string(s);
    const bool all = flags.Contains(rfReplaceAll);
    const bool ignoreCase = flags.Contains(rfIgnoreCase);
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t matched = std::string_view::npos;
        // The exact branch needs no length check: compare clips its range at the end of s, so a
        // tail shorter than the pattern is simply unequal.
        if (ignoreCase) {
            matched = str_utils_detail::MatchIgnoringCase(s, pos, oldPattern);
        } else if (s.compare(pos, oldPattern.size(), oldPattern) == 0) {
            matched = oldPattern.size();
        }
        if (matched == std::string_view::npos) {
            // Step a whole character so that a match never starts inside a multi-byte sequence.
            const std::size_t from = pos;
            Utf8Next(s, pos);
            out.append(s.substr(from, pos - from));
            continue;
        }
        // The replacement goes straight to the output and is not searched again, and matches do
        // not overlap: "aa" to "b" in "aaa" gives "ba".
        out.append(newPattern);
        pos += matched;
        if (!all) {
            out.append(s.substr(pos));
            return out;
        }
    }
    return out;
}

int Pos(std::string_view sub, std::string_view s) {
    return PosEx(sub, s, 1);
}

int PosEx(std::string_view sub, std::string_view s, int offset) {
    // The lower bound must hold before the cast and before offset - 1, which would otherwise wrap
    // to a huge unsigned value.
    if (sub.empty() || offset < 1 || static_cast<std::size_t>(offset) > s.size()) return 0;
    const std::size_t found = s.find(sub, static_cast<std::size_t>(offset - 1));
    // find counts from 0: looking for "b" in "abcb" from offset 3 starts at byte 2, finds 3 and
    // returns 4.
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string Copy(std::string_view s, int index, int count) {
    // Raising the index does not shorten the count: Copy("abc", -1, 2) gives "ab".
    if (index < 1) index = 1;
    // An index past the end has to be caught here, as substr would throw; a count that is too long
    // is clipped by substr itself.
    if (count <= 0 || static_cast<std::size_t>(index) > s.size()) return {};
    return std::string(s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

void Delete(std::string& s, int index, int count) {
    // Unlike Copy, an index below 1 is refused and not raised to 1. erase clips a count that runs
    // past the end.
    if (index < 1 || count <= 0 || static_cast<std::size_t>(index) > s.size()) return;
    s.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

void Insert(std::string_view source, std::string& s, int index) {
    std::size_t at = index < 1 ? 0 : static_cast<std::size_t>(index - 1);
    s.insert(std::min(at, s.size()), source);
}

namespace str_utils_detail {

// One piece of a name as WithVisibleControls shows it: a run of the name's own text (shown as it is), or
// one control and the mark or picture it is shown as.
struct TShownPiece {
    // Equal to Real when Mark is false, which is what lets RealOfShown cut text runs by positions
    // in Shown.
    std::string Shown;
    std::string Real;
    bool Mark = false;
};

// Walks the name once and merges neighbouring ordinary characters, so two text runs are never
// adjacent, while each control gets a piece of its own.
std::vector<TShownPiece> ShownPieces(std::string_view s) {
    std::vector<TShownPiece> pieces;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t start = pos;
        const auto byte = static_cast<unsigned char>(s[pos]);
        std::string mark;
        // A byte below 0x80 is a whole character in UTF-8, so these can be tested before decoding.
        // In the other branch the initializer of the if advances pos, even when its condition
        // turns out false.
        if (byte < 0x20 || byte == 0x7F) {
            ++pos;
            // The picture lies at 0x2400 plus the code, so a tab (0x09) becomes U+2409; 0x7F is
            // outside that row and has U+2421.
            Utf8Append(mark, byte == 0x7F ? char32_t(0x2421) : char32_t(0x2400 + byte));
        } else if (const char32_t c = Utf8Next(s, pos); IsDirectionControl(c)) {
            // The direction controls have four hex digits, so a mark is eight characters and fits
            // with its terminator.
            char text[12];
            std::snprintf(text, sizeof text, "[U+%04X]", static_cast<unsigned>(c));
            mark = text;
        }
        const std::string_view real = s.substr(start, pos - start);
        if (!mark.empty()) {
            pieces.push_back({std::move(mark), std::string(real), true});
        } else if (!pieces.empty() && !pieces.back().Mark) {
            pieces.back().Shown.append(real);
            pieces.back().Real.append(real);
        } else {
            pieces.push_back({std::string(real), std::string(real), false});
        }
    }
    return pieces;
}

// The name's own text for the shown text from `from` to `to`, neither of which cuts a mark.
std::string RealOfShown(const std::vector<TShownPiece>& pieces, std::size_t from, std::size_t to) {
    // For "a", a newline and "b", the shown sizes are 1, 3 and 1. The range 1 to 5 skips the first
    // piece, adds the newline from the mark's Real and then "b". A mark that overlaps the range is
    // added whole, hence the need for uncut marks.
    std::string real;
    std::size_t at = 0;
    for (const TShownPiece& piece : pieces) {
        const std::size_t next = at + piece.Shown.size();
        if (next > from && at < to) {
            if (piece.Mark)
                real += piece.Real;
            else
                real.append(piece.Shown, std::max(from, at) - at, std::min(to, next) - std::max(from, at));
        }
        at = next;
    }
    return real;
}

} // namespace str_utils_detail

std::string WithVisibleControls(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const str_utils_detail::TShownPiece& piece : str_utils_detail::ShownPieces(s))
        out += piece.Shown;
    return out;
}

std::string NameFromShownText(std::string_view text, std::string_view name) {
    using namespace str_utils_detail;
    const std::vector<TShownPiece> pieces = ShownPieces(name);
    std::string shown;
    for (const TShownPiece& piece : pieces)
        shown += piece.Shown;
    // An untouched display text returns the stored name exactly, even if the name holds text that
    // reads like a mark.
    if (text == shown) return std::string(name);
    // The start and the end of the shown text that the edit left as they were.
    std::size_t keptStart = 0;
    while (keptStart < text.size() && keptStart < shown.size() && text[keptStart] == shown[keptStart])
        ++keptStart;
    std::size_t keptEnd = 0;
    // Bytes already counted in keptStart are excluded. For "aa" edited to "aaa", keptStart is 2
    // and nothing of the shown text is left, so keptEnd stays 0; otherwise the two would overlap
    // and the length of the typed part would wrap.
    while (keptEnd < text.size() - keptStart && keptEnd < shown.size() - keptStart &&
           text[text.size() - 1 - keptEnd] == shown[shown.size() - 1 - keptEnd])
        ++keptEnd;
    if (keptStart == 0 && keptEnd == 0) return std::string(text);
    // A mark cut by either is no longer whole: it belongs to what was typed.
    std::size_t endFrom = shown.size() - keptEnd;
    // Moves a boundary that falls inside a mark outwards from the kept part: the start back to the
    // mark's beginning, the end on to its finish. Both kept parts can only shrink, so they still
    // do not overlap.
    std::size_t at = 0;
    for (const TShownPiece& piece : pieces) {
        const std::size_t next = at + piece.Shown.size();
        if (piece.Mark && at < keptStart && keptStart < next) keptStart = at;
        if (piece.Mark && at < endFrom && endFrom < next) endFrom = next;
        at = next;
    }
    keptEnd = shown.size() - endFrom;
    // In what was typed, a mark of a control the name held is that control again, unless the name also
    // holds text that reads like the mark: then the user's intent cannot be told and the text stays text.
    std::string typed(text.substr(keptStart, text.size() - keptStart - keptEnd));
    // If "a", tab, "b" is shown in 5 bytes and the user appends another tab picture, keptStart is
    // 5 and the picture alone is typed; it becomes a tab here. A control that occurs twice is
    // harmless, as the second pass finds no mark left.
    for (const TShownPiece& piece : pieces)
        if (piece.Mark && name.find(piece.Shown) == std::string_view::npos)
            typed = StringReplace(typed, piece.Shown, piece.Real, TReplaceFlags{rfReplaceAll});
    return RealOfShown(pieces, 0, keptStart) + typed + RealOfShown(pieces, endFrom, shown.size());
}

bool IsDirectionControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsBidiControl(char32_t c) {
    return IsDirectionControl(c) || c == 0x200E || c == 0x200F || c == 0x061C;
}

std::string WithVisibleDirectionControls(std::string_view s) {
    // All of them are three bytes from E2 80 AA to E2 81 A9: text without an E2 byte is returned at once.
    if (s.find('\xE2') == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size() + 16);
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8Next(s, pos);
        if (IsDirectionControl(c)) {
            char mark[12];
            std::snprintf(mark, sizeof mark, "[U+%04X]", static_cast<unsigned>(c));
            out += mark;
        } else {
            // Copies the source bytes instead of encoding the code point again, so whatever is not
            // a direction control keeps its exact bytes.
            out.append(s.substr(start, pos - start));
        }
    }
    return out;
}
