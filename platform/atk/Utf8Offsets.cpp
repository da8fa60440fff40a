/*
 * Works on UTF-8 text by character offsets, decoding it or walking it from its start, so a call's
 * cost grows with the text. Text that is not valid UTF-8 counts as empty: its length is 0, its
 * ranges are empty and its word and line bounds are 0 and 0. Offsets outside the text are clamped,
 * not refused.
 */
#include "platform/atk/Utf8Offsets.h"

#include <glib.h>

#include <algorithm>
#include <vector>

namespace olva::atk_export {

namespace {
std::vector<gunichar> Characters(const std::string& AText) {
    std::vector<gunichar> characters;
    // Given a length, g_utf8_validate also refuses a zero byte inside the text, so the loop below,
    // which stops at a zero, reaches the end of whatever passes.
    if (!g_utf8_validate(AText.data(), gssize(AText.size()), nullptr)) return characters;
    for (const char* p = AText.c_str(); *p; p = g_utf8_next_char(p))
        characters.push_back(g_utf8_get_char(p));
    return characters;
}
} // namespace

std::size_t Utf8Length(const std::string& AText) {
    return Characters(AText).size();
}

std::string Utf8Range(const std::string& AText, int AStart, int AEnd) {
    if (!g_utf8_validate(AText.data(), gssize(AText.size()), nullptr)) return {};
    const int length = int(g_utf8_strlen(AText.c_str(), -1));
    if (AEnd < 0 || AEnd > length) AEnd = length;
    // The end is settled first, so a start beyond it gives an empty range: in "abc", 5 to 2
    // becomes 2 to 2.
    AStart = std::clamp(AStart, 0, AEnd);
    const char* first = g_utf8_offset_to_pointer(AText.c_str(), AStart);
    const char* last = g_utf8_offset_to_pointer(AText.c_str(), AEnd);
    return std::string(first, last);
}

void Utf8WordAround(const std::string& AText, int AOffset, int& AStart, int& AEnd) {
    const std::vector<gunichar> characters = Characters(AText);
    const int length = int(characters.size());
    int start = std::clamp(AOffset, 0, length);
    while (start > 0 && !g_unichar_isspace(characters[std::size_t(start - 1)]))
        --start;
    int end = start;
    while (end < length && !g_unichar_isspace(characters[std::size_t(end)]))
        ++end;
    // In "ab cd", offset 1 gives 0 to 3, where the next word begins.
    while (end < length && g_unichar_isspace(characters[std::size_t(end)]))
        ++end;
    AStart = start;
    AEnd = end;
}

void Utf8LineAround(const std::string& AText, int AOffset, int& AStart, int& AEnd) {
    const std::vector<gunichar> characters = Characters(AText);
    const int length = int(characters.size());
    int start = std::clamp(AOffset, 0, length);
    while (start > 0 && characters[std::size_t(start - 1)] != '\n')
        --start;
    int end = std::clamp(AOffset, 0, length);
    while (end < length && characters[std::size_t(end)] != '\n')
        ++end;
    // In "ab\ncd", offset 1 stops at 2 and steps over the line feed to 3; the last line has none
    // to step over.
    if (end < length) ++end;
    AStart = start;
    AEnd = end;
}

} // namespace olva::atk_export
