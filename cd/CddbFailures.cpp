/*
 * Turns the ways a CD database request can fail into sentences for the user, and judges whether
 * trying again later may help. Transport errors, HTTP statuses, redirects, the database's own
 * error codes and replies that are no database's each have their own function, and no state is
 * kept between calls. The server's words go through CddbQuotedReply, which takes their first line,
 * converts it to UTF-8, escapes it and shortens it. The reason functions and the "may pass"
 * functions classify the same codes separately, so a code added to one needs a look at the other.
 */
#include "cd/CddbFailures.h"

#include "cd/Cddb.h"
#include "cd/CddbText.h"
#include "net/HttpProt.h"
#include "net/WinsockErrors.h"
#include "platform/rtl/StrUtils.h"

#include <cstdio>

namespace cddb_failures_detail {

// Whole megabytes, the remainder dropped: 4194304 bytes give "4 MB", and anything under 1048576
// gives "0 MB".
std::string Megabytes(std::int64_t Bytes) {
    return std::to_string(Bytes / (1024 * 1024)) + " MB";
}

std::string Where(const std::string& Host, const std::string& Port) {
    return Port.empty() ? "\"" + Host + "\"" : "\"" + Host + "\" (port " + Port + ")";
}

// The code point of the UTF-8 character at `at` (well-formed text), and its length.
char32_t CodePointAt(const std::string& Text, std::size_t at, std::size_t& length) {
    // The first byte gives the length and the top bits, and each further byte adds six. For E2 80
    // 8E the length is 3 and the value goes from 2 to 0x80 to 0x200E.
    const auto c = static_cast<unsigned char>(Text[at]);
    length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A character cut off by the end of the text is shortened to the bytes that are there, so
    // neither the loop below nor the append in Escaped goes past the end.
    if (at + length > Text.size()) length = Text.size() - at;
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(Text[at + k]) & 0x3F);
    return cp;
}

// The controls that turn the direction of the text after them, and the marks that lean it.
bool IsDirectionMark(char32_t C) {
    return IsDirectionControl(C) || C == 0x200E || C == 0x200F || C == 0x061C;
}

// The text with its control characters and direction marks written as escapes.
std::string Escaped(const std::string& Text) {
    std::string out;
    out.reserve(Text.size());
    for (std::size_t at = 0; at < Text.size();) {
        std::size_t length = 1;
        const char32_t c = CodePointAt(Text, at, length);
        // Stays empty unless a branch below writes an escape, so appending it after an ordinary
        // character or a tab adds nothing.
        char escape[12] = {};
        if (c == U'\t')
            out += ' ';
        else if (c < 0x20 || c == 0x7F)
            std::snprintf(escape, sizeof(escape), "\\x%02X", unsigned(c));
        else if ((c >= 0x80 && c <= 0x9F) || IsDirectionMark(c))
            std::snprintf(escape, sizeof(escape), "\\u%04X", unsigned(c));
        else
            out.append(Text, at, length);
        out += escape;
        at += length;
    }
    return out;
}

} // namespace cddb_failures_detail

std::string CddbQuotedReply(std::string_view Reply) {
    // Without a line end this is npos and the whole reply is the line. Line ends alone do not
    // count as a cut: "OK" with CR LF stays "OK", but with another line after it becomes "OK...".
    const std::size_t lineEnd = Reply.find_first_of("\r\n");
    bool cut = lineEnd != std::string_view::npos &&
               Reply.find_first_not_of("\r\n", lineEnd) != std::string_view::npos;
    std::string_view line = Reply.substr(0, lineEnd);
    // Only the start is read (room for the characters quoted in any encoding, ended where a character
    // of UTF-8 begins): a line of megabytes is not converted whole for a few words of it.
    if (line.size() > CddbQuotedReplyLength * 4) {
        // The byte at this index is the first one dropped; it exists because the line is longer
        // than the limit. Stepping back while it is a continuation byte keeps a character from
        // being split.
        std::size_t end = CddbQuotedReplyLength * 4;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        line = line.substr(0, end);
        cut = true;
    }
    // Escaping comes before the count below, so an escape takes up as many characters as it shows:
    // a single U+200E counts as six.
    std::string text = cddb_failures_detail::Escaped(Trim(EntryTextToUtf8(line)));
    // Characters, not bytes: a cut never splits one.
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < CddbQuotedReplyLength; ++count) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    if (at < text.size()) {
        text.resize(at);
        cut = true;
    }
    // Trimming again puts the dots directly after the last word when the cut fell behind a space.
    return cut ? TrimRight(text) + "..." : text;
}

// Error decides first, and StatusCode counts only when Error is 0. Success is not tested for: a
// status of 200 with no error would still come back as a failure sentence, so call this only for a
// request that has failed.
std::string CddbHttpFailureReason(WORD Error, int StatusCode, const std::string& ReasonPhrase,
                                  const std::string& Host, const std::string& Port, bool InNameLookup) {
    using namespace cddb_failures_detail;
    const std::string status = std::to_string(StatusCode) + " " + CddbQuotedReply(ReasonPhrase);
    // A wait that ran out before the name was found never reached the server.
    if (InNameLookup && (Error == httpErrTimedOut || Error == httpErrDeadline))
        return "The server's name \"" + Host +
               "\" could not be looked up: the name service gave no answer in time. Check the network "
               "connection.";
    switch (Error) {
    // The one case that leaves the switch; the status tests after it then choose the sentence.
    case 0:
        break;
    case httpErrTooLarge:
        return "The server's reply was larger than " + Megabytes(CddbMaxReplySize) +
               ", far more than a CD database sends: the server is not a CD database.";
    case httpErrTimedOut:
        return "The server " + Where(Host, Port) + " did not answer in time.";
    case httpErrDeadline:
        return "The server " + Where(Host, Port) + " did not send its whole reply in time.";
    case WSAECONNREFUSED:
        return "The server " + Where(Host, Port) + " refused the connection: no CD database answers there.";
    case WSAHOST_NOT_FOUND:
    case WSANO_DATA:
    case WSANO_RECOVERY:
        return "The server's name \"" + Host +
               "\" could not be found: check the address and the network connection.";
    // Kept apart from the name errors above because the name service may answer later;
    // CddbHttpFailureMayPass makes the same distinction.
    case WSATRY_AGAIN:
        return "The server's name \"" + Host +
               "\" could not be looked up: the name service did not answer. Check the network connection.";
    case WSAENETDOWN:
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
    case WSAEHOSTDOWN:
        return "The server " + Where(Host, Port) + " cannot be reached: check the network connection.";
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case httpErrTruncated:
        return "The connection to the server broke off before its whole reply arrived.";
    case httpErrHeaderTooLarge:
    case httpErrBadLength:
    case httpErrBadChunk:
    case httpErrBadStatus:
    case httpErrBadCoding:
        return "The server's reply could not be read (" + CddbQuotedReply(ReasonPhrase) +
               "): the server is not a CD database.";
    case httpErrBadUrl:
    case httpErrBadPort:
    case httpErrBadProtocol:
        return "The CD database's address is not valid: " + CddbQuotedReply(ReasonPhrase);
    default:
        return "The request to the server failed: " + CddbQuotedReply(ReasonPhrase);
    }
    // Particular statuses are tested before the open range from 500 up. What is left, such as 408
    // or 429, gets the general sentence at the end, although CddbHttpFailureMayPass counts those
    // two as passing.
    if (StatusCode == 404 || StatusCode == 410)
        return "The server " + Where(Host, Port) + " has no CD database at this address (" + status + ").";
    if (StatusCode == 401 || StatusCode == 403 || StatusCode == 407)
        return "The server " + Where(Host, Port) + " refused access to the CD database (" + status + ").";
    if (StatusCode >= 500)
        return "The server " + Where(Host, Port) + " reported an error of its own (" + status + ").";
    return "The server " + Where(Host, Port) + " answered \"" + status + "\" instead of a CD database reply.";
}

std::string CddbRelocationFailureReason(const std::string& Target, const std::string& Host) {
    // A target without a colon, such as a bare path, has an empty scheme and so gets the last
    // sentence. Lower-casing lets "HTTPS" match as well.
    const auto colon = Target.find(':');
    const std::string scheme =
        LowerCase(colon == std::string::npos ? std::string() : Target.substr(0, colon));
    // "scheme://host/" of the target, without the request it repeats.
    std::string where = Target;
    if (const auto authority = Target.find("://"); authority != std::string::npos) {
        // The search starts behind the three characters of "://", whose own slashes would
        // otherwise end the host. If nothing follows the host, the whole target is kept and the
        // slash is added.
        const auto end = Target.find_first_of("/?#", authority + 3);
        where = Target.substr(0, end) + "/";
    }
    where = CddbQuotedReply(where);
    if (scheme == "https")
        return "The server \"" + Host + "\" asks for a secure connection (it sends the lookup on to " +
               where +
               "), which this program does not make. A CD database server that answers over plain HTTP is "
               "needed.";
    return "The server \"" + Host + "\" sent the lookup on to \"" + where +
           "\", an address this program cannot follow.";
}

// Takes the same Error and StatusCode as CddbHttpFailureReason. Errors not listed give false,
// among them a refused connection and a name that was not found.
bool CddbHttpFailureMayPass(WORD Error, int StatusCode) {
    switch (Error) {
    case 0:
        // The server's own status: an error of its own or a busy server passes, a missing page does not.
        return StatusCode >= 500 || StatusCode == 408 || StatusCode == 429;
    case httpErrTimedOut:
    case httpErrDeadline:
    case WSATRY_AGAIN:
    case WSAENETDOWN:
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
    case WSAEHOSTDOWN:
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case httpErrTruncated:
        return true;
    default:
        return false;
    }
}

std::string CddbServerErrorReason(int Code, std::string_view Words, const std::string& Host) {
    const std::string quoted = CddbQuotedReply(Words);
    const std::string what =
        "The CD database at \"" + Host + "\" answered with error " + std::to_string(Code);
    // Without words from the server the sentence ends after the code, as in "error 433.", rather
    // than with empty quotes.
    return quoted.empty() ? what + "." : what + ": \"" + quoted + "\"";
}

// The code alone decides, not its range: 530 may pass while 500 may not.
bool CddbServerErrorMayPass(int Code) {
    // 402 and 530: the server failed or timed out; 433 and 434: too many users or too much load.
    return Code == 402 || Code == 530 || Code == 433 || Code == 434;
}

std::string CddbNotADatabaseReason(std::string_view Line) {
    // Looking at no more than 512 bytes keeps a huge line from being copied, and lower-casing
    // makes the tag tests match in either case.
    const std::string start = LowerCase(Trim(std::string(Line.substr(0, 512))));
    // The find tests catch a page whose first tag comes after something else, such as a comment,
    // as long as it lies within those 512 bytes.
    if (start.starts_with("<!doctype") || start.starts_with("<html") || start.starts_with("<?xml") ||
        start.find("<html") != std::string::npos || start.find("<head") != std::string::npos)
        return "The server sent a web page instead of a CD database reply: it is not a CD database. A "
               "network "
               "that wants you to sign in first may be in the way.";
    return "The server's reply is not from a CD database: \"" + CddbQuotedReply(Line) + "\"";
}
