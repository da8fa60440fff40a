#include "cd/CddbFailures.h"

#include "cd/Cddb.h"
#include "cd/CddbText.h"
#include "net/HttpProt.h"
#include "net/WinsockErrors.h"
#include "platform/rtl/StrUtils.h"

namespace cddb_failures_detail {

std::string Megabytes(std::int64_t Bytes) {
    return std::to_string(Bytes / (1024 * 1024)) + " MB";
}

std::string Where(const std::string& Host, const std::string& Port) {
    return Port.empty() ? "\"" + Host + "\"" : "\"" + Host + "\" (port " + Port + ")";
}

} // namespace cddb_failures_detail

std::string CddbQuotedReply(std::string_view Reply) {
    const std::size_t lineEnd = Reply.find_first_of("\r\n");
    bool cut = lineEnd != std::string_view::npos &&
               Reply.find_first_not_of("\r\n", lineEnd) != std::string_view::npos;
    std::string_view line = Reply.substr(0, lineEnd);
    // Only the start is read (room for the characters quoted in any encoding, ended where a character
    // of UTF-8 begins): a line of megabytes is not converted whole for a few words of it.
    if (line.size() > CddbQuotedReplyLength * 4) {
        std::size_t end = CddbQuotedReplyLength * 4;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        line = line.substr(0, end);
        cut = true;
    }
    std::string text = Trim(EntryTextToUtf8(line));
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
    return cut ? TrimRight(text) + "..." : text;
}

std::string CddbHttpFailureReason(WORD Error, int StatusCode, const std::string& ReasonPhrase,
                                  const std::string& Host, const std::string& Port) {
    using namespace cddb_failures_detail;
    const std::string status = std::to_string(StatusCode) + " " + CddbQuotedReply(ReasonPhrase);
    switch (Error) {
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
    case WSATRY_AGAIN:
    case WSANO_RECOVERY:
        return "The server's name \"" + Host +
               "\" could not be found: check the address and the network connection.";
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
    if (StatusCode == 404 || StatusCode == 410)
        return "The server has no CD database at this address (" + status + ").";
    if (StatusCode == 401 || StatusCode == 403 || StatusCode == 407)
        return "The server refused access to the CD database (" + status + ").";
    if (StatusCode >= 500) return "The server reported an error of its own (" + status + ").";
    return "The server answered \"" + status + "\" instead of a CD database reply.";
}

std::string CddbNotADatabaseReason(std::string_view Line) {
    const std::string start = LowerCase(Trim(std::string(Line.substr(0, 512))));
    if (start.starts_with("<!doctype") || start.starts_with("<html") || start.starts_with("<?xml") ||
        start.find("<html") != std::string::npos || start.find("<head") != std::string::npos)
        return "The server sent a web page instead of a CD database reply: it is not a CD database. A "
               "network "
               "that wants you to sign in first may be in the way.";
    return "The server's reply is not from a CD database: \"" + CddbQuotedReply(Line) + "\"";
}
