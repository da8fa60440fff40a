/*
 * Replaces full-width number characters one for one, so a converted string keeps its length.
 */
#include "platform/vcl/NumberForms.h"

#include <algorithm>

char32_t NumberFormAsAscii(char32_t Char) {
    // Both digit ranges run in order, so U+FF15 has offset 5 and becomes '5'.
    if (Char >= U'\uFF10' && Char <= U'\uFF19') return U'0' + (Char - U'\uFF10');
    switch (Char) {
    case U'\uFF0B':
        return U'+';
    case U'\uFF0D':
    case U'\u2212':
        return U'-';
    case U'\uFF0E':
        return U'.';
    case U'\uFF0C':
        return U',';
    case U'\uFF1A':
        return U':';
    default:
        return Char;
    }
}

std::u32string NumberFormsAsAscii(std::u32string Text) {
    std::transform(Text.begin(), Text.end(), Text.begin(), NumberFormAsAscii);
    return Text;
}
