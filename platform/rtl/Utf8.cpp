/*
 * Converts between UTF-8 bytes and code points. Utf8Length and Utf8OffsetOf step with Utf8Next, so
 * they agree on what counts as one character, while Utf8Prefix looks only at the bytes around its
 * cut.
 */
#include "platform/rtl/Utf8.h"

char32_t Utf8Next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The lead byte sets how many bytes follow, its own payload bits, and the smallest value that
    // needs this length. E2 82 AC starts with 2 and grows to 0x82, then 0x20AC.
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementChar;
    }
    // The last byte needed is at pos + extra, so checking it here keeps the loop below inside the
    // text.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) { // truncated sequence
        ++pos;
        return kReplacementChar;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacementChar;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        // Only the lead byte is skipped, so C0 80 yields two replacement characters.
        ++pos;
        return kReplacementChar;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void Utf8Append(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the substitute takes the three-byte branch.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t Utf8Length(std::string_view text) {
    // A malformed byte counts as one.
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        Utf8Next(text, pos);
    return count;
}

std::size_t Utf8OffsetOf(std::string_view text, std::size_t count) {
    // In a, é, b a count of 2 gives offset 3, as é takes two bytes.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i)
        Utf8Next(text, pos);
    return pos;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    // Reading text[cut] is within bounds because the text is longer than maxBytes here. Cutting a,
    // é at 2 lands on the second byte of é and backs up to 1.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // the byte after the cut continues a character: the whole character goes
    return text.substr(0, cut);
}
