// The forms of digits and signs an input method types for numbers: in full-width mode (Japanese, Chinese)
// "５０" for 50. A number field takes them as the ASCII characters they stand for.
#pragma once

#include <string>

// The ASCII character a full-width digit (U+FF10..U+FF19), plus, minus, full stop, comma or colon, or the
// minus sign U+2212, stands for; any other character as it is.
char32_t NumberFormAsAscii(char32_t Char);
// Every character of Text so.
std::u32string NumberFormsAsAscii(std::u32string Text);
