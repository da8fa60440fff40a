/*
 * Builds and checks the strings a CD database client sends, and brings the text it gets back into
 * UTF-8. The query command draws on the table of contents twice: once for the disc identifier,
 * which is computed from start seconds, and once for the frame offsets listed after it. Entry text
 * is first held to a strict UTF-8 check; text that fails is decoded leniently and falls back to
 * Windows-1252 when no multi-byte character turns up. The functions share no state, so the order
 * of calls is free.
 */
#include "cd/CddbText.h"

#include "platform/rtl/CodePages.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

#include <cctype>

namespace cddb_text_detail {

// 182 gives 2 + 8 + 1 = 11; zero and negative values give 0, since the loop does not run.
int DigitSum(int Value) {
    int sum = 0;
    for (; Value > 0; Value /= 10)
        sum += Value % 10;
    return sum;
}

int Seconds(int Min, int Sec) {
    return Min * 60 + Sec;
}

} // namespace cddb_text_detail

std::uint32_t CddbDiscId(const TCDTOC& TOC) {
    using namespace cddb_text_detail;
    const int n = TOC.TrackCount;
    int sum = 0;
    // MaxCDTracks bounds the loop whatever TrackCount says; the low byte below still carries the
    // stated count.
    for (int i = 0; i < n && i < MaxCDTracks; ++i) {
        const TCDTrack& t = TOC.Tracks[static_cast<std::size_t>(i)];
        sum += DigitSum(Seconds(t.Min, t.Sec));
    }
    const TCDTrack& first = TOC.Tracks[0];
    // Frames are dropped at both ends before subtracting: a first track at 0:02 and a lead-out at
    // 45:10 give 2710 - 2 = 2708.
    const int length = Seconds(TOC.LeadOut.Min, TOC.LeadOut.Sec) - Seconds(first.Min, first.Sec);
    // A digit sum of 40, a length of 2708 and 10 tracks make 0x28, 0x0A94 and 0x0A, so 0x280A940A.
    // The mask keeps a negative length out of the top byte.
    return (static_cast<std::uint32_t>(sum % 255) << 24) |
           ((static_cast<std::uint32_t>(length) & 0xFFFF) << 8) | static_cast<std::uint32_t>(n & 0xFF);
}

std::string DiscIdText(std::uint32_t DiscId) {
    // The class library's hex digits are upper case.
    return LowerCase(Format("%8.8x", {DiscId}));
}

std::string CddbQueryCommand(const TCDTOC& TOC) {
    std::string command = Format("cddb query %s %d", {DiscIdText(CddbDiscId(TOC)), int(TOC.TrackCount)});
    for (int i = 0; i < TOC.TrackCount && i < MaxCDTracks; ++i) {
        const TCDTrack& t = TOC.Tracks[static_cast<std::size_t>(i)];
        // 75 frames make a second, so a track at 3:02.40 becomes 13500 + 150 + 40 = 13690.
        command += " " + std::to_string(t.Min * 4500 + t.Sec * 75 + t.Frame);
    }
    // Measured from the start of the disc, so larger than the length in the identifier by the
    // first track's start.
    command += " " + std::to_string(TOC.LeadOut.Min * 60 + TOC.LeadOut.Sec);
    return command;
}

std::string CddbEscape(std::string_view Text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : Text) {
        const auto byte = static_cast<unsigned char>(c);
        // isalnum follows the current locale, hence the extra bound at 0x80 below: accented
        // letters must be escaped.
        if (c == ' ') {
            escaped += '+';
        } else if (std::isalnum(byte) && byte < 0x80) {
            escaped += c;
        } else {
            // A literal "+" ends up here and becomes "%2B", which keeps it apart from a blank.
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string HelloWord(std::string Text) {
    for (char& c : Text)
        if (std::isspace(static_cast<unsigned char>(c))) c = '_';
    return Text;
}

std::string HelloUserText(const std::string& EmailUser, const std::string& LocalHost) {
    const std::string address = Trim(EmailUser);
    const auto at = address.rfind('@');
    // Without an "@", at is npos: the whole address becomes the user and the host is left for the
    // fallback.
    std::string user = Trim(address.substr(0, at));
    std::string host = at == std::string::npos ? std::string() : Trim(address.substr(at + 1));
    if (user.empty()) user = "anonymous";
    if (host.empty()) host = Trim(LocalHost).empty() ? std::string("localhost") : Trim(LocalHost);
    return HelloWord(user) + " " + HelloWord(host);
}

bool IsUtf8(std::string_view Text) {
    std::size_t i = 0;
    while (i < Text.size()) {
        const auto c = static_cast<unsigned char>(Text[i]);
        int follow;
        std::uint32_t min;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            min = 0x10000;
        } else {
            return false;
        }
        // i + follow is the index of the last byte needed, so equality already means one is
        // missing.
        if (i + static_cast<std::size_t>(follow) >= Text.size()) return false; // cut short
        // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07. E2 82 AC gives 0x2,
        // then 0x82, then 0x20AC.
        std::uint32_t code = c & (0x3F >> follow);
        for (int k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(Text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are no UTF-8.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

std::string EntryTextToUtf8(std::string_view Text) {
    if (IsUtf8(Text)) return std::string(Text);
    // A line with a character well formed in UTF-8 was written in UTF-8, whatever else it holds: a
    // sequence of two bytes or more that decodes is all but never Windows-1252 text by chance.
    std::string utf8;
    bool written = false;
    for (std::size_t at = 0; at < Text.size();) {
        const std::size_t from = at;
        Utf8Append(utf8, Utf8Next(Text, at));
        written = written || at - from > 1;
    }
    return written ? utf8 : CodePageToUtf8(Text, CP_WINDOWS1252);
}

// The result points into the caller's buffer and lives no longer than it.
std::string_view WithoutByteOrderMark(std::string_view Reply) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    return Reply.substr(0, bom.size()) == bom ? Reply.substr(bom.size()) : Reply;
}

bool IsValidCategory(std::string_view Category) {
    if (Category.empty()) return false;
    for (const char c : Category)
        if (!std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsValidDiscId(std::string_view DiscId) {
    if (DiscId.size() != 8) return false;
    for (const char c : DiscId)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string CddbEmailProblem(std::string_view Address) {
    const std::string quoted = "\"" + std::string(Address) + "\"";
    if (Address.empty())
        return "No e-mail address is given: the CD database asks every user for one, to reach whoever "
               "sends it wrong requests.";
    for (const char c : Address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "The e-mail address holds a control character.";
        if (c == ' ') return "The e-mail address " + quoted + " holds a blank.";
    }
    if (!IsUtf8(Address)) return "The e-mail address " + quoted + " holds bytes that are no text.";
    const auto at = Address.find('@');
    if (at == std::string_view::npos)
        return "The e-mail address " + quoted +
               " has no \"@\": it is written name@host, as "
               "ann@example.org.";
    if (Address.find('@', at + 1) != std::string_view::npos)
        return "The e-mail address " + quoted + " holds more than one \"@\".";
    if (at == 0) return "The e-mail address " + quoted + " has no name before its \"@\".";
    if (at + 1 == Address.size()) return "The e-mail address " + quoted + " has no host after its \"@\".";
    return std::string();
}

std::string CddbSubmitPath(const std::string& QueryPath) {
    // A path without a slash falls back to the root, giving "/submit.cgi".
    const auto slash = QueryPath.rfind('/');
    return (slash == std::string::npos ? std::string("/") : QueryPath.substr(0, slash + 1)) + "submit.cgi";
}
