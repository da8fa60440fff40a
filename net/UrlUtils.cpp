/*
 * Takes URLs apart, resolves relative references and makes text fit for a request line. Two
 * parsers stand side by side. SplitUrl is lenient and fills separate strings for making a
 * connection, while ResolveReference cuts both URIs into TUriReference, picks each part from one
 * of them and joins the outcome with Recompose. The host SplitUrl yields is not checked there;
 * UrlHostProblem is a separate step for the caller. No function keeps state between calls.
 */
#include "net/UrlUtils.h"

#include "net/Resolution.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <vector>

namespace url_detail {

// Base cut after its last "/" ("/" when it holds none).
std::string CutAfterLastSlash(const std::string& base) {
    // The result ends in "/" in either case, so a caller can append a name directly: "/a/b" gives
    // "/a/", "/a/" stays as it is, and "" gives "/".
    const auto slash = base.rfind('/');
    return slash == std::string::npos ? std::string("/") : base.substr(0, slash + 1);
}

bool StartsWithText(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

// Upper-case letters are left out because SplitUrl lower-cases the scheme before it tests the
// characters.
bool IsSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The five parts of a URI reference, split as the standard's own pattern does (its appendix B); a
// part the reference lacks is marked absent, which is not the same as present and empty.
struct TUriReference {
    std::string Scheme, Authority, Path, Query, Fragment;
    // The flags carry what empty strings cannot: "/p?" has a query that is empty, "/p" has none,
    // and ResolveReference takes the base's query only in the second kind of case.
    bool HasScheme = false, HasAuthority = false, HasQuery = false, HasFragment = false;
};

TUriReference SplitReference(std::string_view s) {
    constexpr auto npos = std::string_view::npos;
    // Removes and returns the front of s up to (not including) the first of Stops.
    auto take = [&s](const char* Stops) {
        // When none of Stops occurs, find_first_of gives npos and the minimum turns that into the
        // whole remaining length, which remove_prefix needs, since it must not go past the end.
        const auto end = std::min(s.find_first_of(Stops), s.size());
        const std::string part(s.substr(0, end));
        s.remove_prefix(end);
        return part;
    };
    TUriReference r;
    // A colon ends a scheme only when it comes before any "/", "?" or "#" and has something in
    // front of it. "a:b" has the scheme "a", while "a/b:c" and ":b" are plain paths.
    const auto colon = s.find_first_of(":/?#");
    if (colon != npos && colon > 0 && s[colon] == ':') {
        r.HasScheme = true;
        r.Scheme = std::string(s.substr(0, colon));
        s.remove_prefix(colon + 1);
    }
    if (s.starts_with("//")) {
        s.remove_prefix(2);
        r.HasAuthority = true;
        r.Authority = take("/?#");
    }
    r.Path = take("?#");
    if (s.starts_with('?')) {
        s.remove_prefix(1);
        r.HasQuery = true;
        r.Query = take("#");
    }
    if (s.starts_with('#')) {
        r.HasFragment = true;
        r.Fragment = std::string(s.substr(1));
    }
    return r;
}

// Writes each delimiter by its flag and not by whether the text is empty, so a part that was
// present but empty keeps its "?", "#" or "//".
std::string Recompose(const TUriReference& r) {
    std::string text;
    if (r.HasScheme) text += r.Scheme + ":";
    if (r.HasAuthority) text += "//" + r.Authority;
    text += r.Path;
    if (r.HasQuery) text += "?" + r.Query;
    if (r.HasFragment) text += "#" + r.Fragment;
    return text;
}

// A relative path joined to the base's folder: everything of the base path up to its last "/".
std::string MergePaths(const TUriReference& Base, const std::string& Path) {
    if (Base.HasAuthority && Base.Path.empty()) return "/" + Path;
    const auto slash = Base.Path.rfind('/');
    return slash == std::string::npos ? Path : Base.Path.substr(0, slash + 1) + Path;
}

} // namespace url_detail

// Matches may overlap, as the search goes on one character after the last hit: the second "aa" in
// "aaa" is at position 2. A missing Count-th match gives the length plus 1, but a missing last
// match gives 0, so callers must test the two cases differently.
int FindOccurrence(std::string_view Pattern, std::string_view Text, int Count) {
    if (Count == 0 || Pattern.empty()) return 0;
    if (Count < 0) {
        if (Text.size() < Pattern.size()) return 0;
        const auto at = Text.rfind(Pattern);
        return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    }
    std::size_t from = 0;
    for (int n = 1;; ++n) {
        const auto at = Text.find(Pattern, from);
        if (at == std::string_view::npos) return static_cast<int>(Text.size()) + 1;
        if (n == Count) return static_cast<int>(at) + 1;
        from = at + 1;
    }
}

std::string RemoveDotSegments(std::string_view Path) {
    // Dots after the "?" belong to the query, so only the text before it is worked on, and the
    // query is put back unchanged at the end.
    const auto query = Path.find('?');
    const std::string_view path = Path.substr(0, query);
    const bool rooted = !path.empty() && path[0] == '/';
    // Works as a stack of segments: "/a/b/../c" pushes "a" and "b", pops "b", pushes "c" and gives
    // "/a/c". Empty segments are pushed too, so a double slash survives.
    std::vector<std::string_view> kept;
    std::size_t from = rooted ? 1 : 0;
    for (;;) {
        const auto slash = path.find('/', from);
        const std::string_view segment = path.substr(from, slash - from);
        const bool last = slash == std::string_view::npos;
        if (segment == "." || segment == "..") {
            // A ".." with nothing left to remove is dropped, which keeps "/../x" at "/x".
            if (segment == ".." && !kept.empty()) kept.pop_back();
            if (last) kept.emplace_back(); // "/a/.." names the folder "/"
        } else {
            kept.push_back(segment);
        }
        if (last) break;
        from = slash + 1;
    }
    std::string result = rooted ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) result += '/';
        result += kept[i];
    }
    if (query != std::string_view::npos) result += Path.substr(query);
    return result;
}

std::string ResolveReference(std::string_view Base, std::string_view Reference) {
    using namespace url_detail;
    const TUriReference base = SplitReference(Base);
    TUriReference ref = SplitReference(Reference);
    // With its scheme flag cleared, "http:g" against an http base goes on as the relative path
    // "g". A reference with an authority is not changed by this, because the scheme put back from
    // the base is the same one.
    if (ref.HasScheme && SameText(ref.Scheme, base.Scheme)) ref.HasScheme = false;
    TUriReference target;
    if (ref.HasScheme) {
        target = ref;
        target.Path = RemoveDotSegments(ref.Path);
    } else {
        if (ref.HasAuthority) {
            target.HasAuthority = true;
            target.Authority = ref.Authority;
            target.Path = RemoveDotSegments(ref.Path);
            target.HasQuery = ref.HasQuery;
            target.Query = ref.Query;
        } else {
            // An empty path keeps the base path as it stands, without dot removal, and is the one
            // case in which the base's query can carry over.
            if (ref.Path.empty()) {
                target.Path = base.Path;
                target.HasQuery = ref.HasQuery || base.HasQuery;
                target.Query = ref.HasQuery ? ref.Query : base.Query;
            } else {
                target.Path = RemoveDotSegments(ref.Path[0] == '/' ? ref.Path : MergePaths(base, ref.Path));
                target.HasQuery = ref.HasQuery;
                target.Query = ref.Query;
            }
            target.HasAuthority = base.HasAuthority;
            target.Authority = base.Authority;
        }
        target.HasScheme = base.HasScheme;
        target.Scheme = base.Scheme;
    }
    target.HasFragment = ref.HasFragment;
    target.Fragment = ref.Fragment;
    return Recompose(target);
}

namespace url_detail {

bool IsControl(char C) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there, so
    // below 0x20, and would count as a control character.
    const auto b = static_cast<unsigned char>(C);
    return b < 0x20 || b == 0x7F;
}

// What a path or query may hold as it is (RFC 3986 pchar, "/" and "?"), "%" aside.
bool StaysInTarget(char C) {
    if ((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9')) return true;
    return std::string_view("-._~!$&'()*+,;=:@/?").find(C) != std::string_view::npos;
}

void AppendEscaped(std::string& Out, char C) {
    static const char digits[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(C);
    Out += '%';
    Out += digits[b >> 4];
    Out += digits[b & 15];
}

} // namespace url_detail

bool HasControlCharacter(std::string_view Text) {
    return std::any_of(Text.begin(), Text.end(), url_detail::IsControl);
}

// A "%" in the text is not escaped itself, so the result is for reading and cannot be turned back
// into the original.
std::string ShowControls(std::string_view Text) {
    std::string shown;
    for (char c : Text)
        if (url_detail::IsControl(c))
            url_detail::AppendEscaped(shown, c);
        else
            shown += c;
    return shown;
}

bool EncodeRequestTarget(std::string_view Uri, std::string& Target) {
    using namespace url_detail;
    if (HasControlCharacter(Uri)) return false;
    // Built apart from Target and moved in at the end, so Uri may view Target's own text.
    std::string encoded;
    encoded.reserve(Uri.size());
    for (std::size_t i = 0; i < Uri.size(); ++i) {
        const char c = Uri[i];
        // An existing escape passes its "%" here and its two digits as ordinary characters in the
        // next rounds. "a%20b" stays unchanged, while "5%" becomes "5%25".
        const bool escape =
            c == '%' && i + 2 < Uri.size() && IsHexDigit(Uri[i + 1]) && IsHexDigit(Uri[i + 2]);
        if (StaysInTarget(c) || escape)
            encoded += c;
        else
            AppendEscaped(encoded, c);
    }
    Target = std::move(encoded);
    return true;
}

bool IsHexDigit(char Ch) {
    return (Ch >= '0' && Ch <= '9') || (Ch >= 'a' && Ch <= 'f') || (Ch >= 'A' && Ch <= 'F');
}

int HexDigitValue(char Ch) {
    if (Ch >= '0' && Ch <= '9') return Ch - '0';
    // The low four bits of "A" (0x41) and "a" (0x61) are both 1, so adding 9 gives 10 for either
    // case. Bytes that are no hex digit also give a number, so callers test IsHexDigit first.
    return (static_cast<unsigned char>(Ch) & 15) + 9;
}

void SplitUrl(std::string_view Url, std::string& Proto, std::string& User, std::string& Pass,
              std::string& Host, std::string& Port, std::string& Path) {
    using namespace url_detail;
    // Path is input and output at once, so the base is copied before the clearing. Url must not
    // view any of the six strings, as they are emptied before it is read.
    const std::string base = Path;
    Proto.clear();
    User.clear();
    Pass.clear();
    Host.clear();
    Port.clear();
    Path.clear();
    const std::string_view s = Url;
    if (s.empty()) return;

    if (s.starts_with("./")) {
        Path = CutAfterLastSlash(base) + std::string(s.substr(2));
        return;
    }
    if (s.starts_with("../")) {
        std::string dir = CutAfterLastSlash(base);
        std::string_view rest = s.substr(3);
        // Each round drops the slash at the end and then the last folder. From the base "/a/b/c",
        // "../x" cuts "/a/b/" to "/a/" and gives "/a/x"; surplus "../" parts stay at "/".
        for (;;) {
            if (!dir.empty() && dir.back() == '/') dir.pop_back();
            dir = CutAfterLastSlash(dir);
            if (!rest.starts_with("../")) break;
            rest.remove_prefix(3);
        }
        Path = dir + std::string(rest);
        return;
    }

    std::size_t authority = 0;
    auto schemeEnd = s.find("://");
    if (schemeEnd != std::string_view::npos) {
        const std::string scheme = LowerCase(s.substr(0, schemeEnd));
        bool valid = true;
        for (char c : scheme)
            if (!IsSchemeChar(c)) valid = false;
        if (valid) {
            Proto = scheme;
            authority = schemeEnd + 3;
        } else {
            schemeEnd = std::string_view::npos;
            Proto = "http";
        }
    }
    if (schemeEnd == std::string_view::npos) {
        if (s[0] == '/') {
            Proto = "http";
            if (s.size() > 1 && s[1] != '/') {
                Path = std::string(s);
                return;
            }
            authority = 1;
        } else if (StartsWithText(s, "http:")) {
            Proto = "http";
            if (s.size() > 6 && s[6] != '/') {
                Path = std::string(s.substr(5));
                return;
            }
            authority = 6;
        } else if (StartsWithText(s, "mailto:")) {
            Proto = "mailto";
            // What follows the colon is split like any authority, so "mailto:us@er" gives the user
            // "us" and the host "er".
            authority = s.find(':') + 1;
        }
    }

    const std::string_view rest = authority < s.size() ? s.substr(authority) : std::string_view();
    const auto authorityEnd = rest.find_first_of("/?#");
    std::string_view auth = rest.substr(0, std::min(authorityEnd, rest.size()));
    if (authorityEnd != std::string_view::npos) Path = std::string(rest.substr(authorityEnd));

    // The last "@" divides user and host, so a raw "@" in a password stays with the user part.
    const auto at = auth.rfind('@');
    const std::string_view userPart = at == std::string_view::npos ? std::string_view() : auth.substr(0, at);
    const std::string_view hostPort = at == std::string_view::npos ? auth : auth.substr(at + 1);
    // An IPv6 literal stands in brackets, its colons its own; the port follows the "]". A bracket
    // followed by anything else stays in the host, whose check refuses it.
    std::size_t hostEnd = hostPort.size();
    if (hostPort.starts_with('[')) {
        const auto close = hostPort.find(']');
        if (close != std::string_view::npos && close + 1 < hostPort.size() && hostPort[close + 1] == ':')
            hostEnd = close + 1;
    } else if (const auto colon = hostPort.rfind(':'); colon != std::string_view::npos) {
        hostEnd = colon;
    }
    Host = std::string(hostPort.substr(0, hostEnd));
    if (hostEnd < hostPort.size()) Port = std::string(hostPort.substr(hostEnd + 1));
    const auto userColon = userPart.find(':');
    // Decoding comes after the cuts, so an escaped "%3A" or "%40" cannot act as a delimiter. The
    // first colon divides: "u:p:q" gives the user "u" and the password "p:q".
    User = PercentDecode(userPart.substr(0, userColon));
    if (userColon != std::string_view::npos) Pass = PercentDecode(userPart.substr(userColon + 1));
}

std::string PercentDecode(std::string_view Text) {
    std::string decoded;
    decoded.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        // An escape needs two characters after the "%", hence i + 2 < size: "%41" becomes "A", and
        // a trailing "%4" is copied as it is. Decoded bytes are not scanned again, so "%2541"
        // gives "%41".
        if (Text[i] == '%' && i + 2 < Text.size() && IsHexDigit(Text[i + 1]) && IsHexDigit(Text[i + 2])) {
            decoded += static_cast<char>(HexDigitValue(Text[i + 1]) * 16 + HexDigitValue(Text[i + 2]));
            i += 2;
        } else {
            decoded += Text[i];
        }
    }
    return decoded;
}

// The result is a string literal that the caller must not free, worded to follow a phrase about
// the URL. Brackets are tested before colons, because a valid literal such as "[::1]" holds colons
// too.
const char* UrlHostProblem(std::string_view Host) {
    if (Host.empty()) return "it names no host";
    if (Host.find_first_of("[]") != std::string_view::npos)
        return IPv6Literal(Host).empty() ? "its host is no IPv6 address in brackets" : nullptr;
    // An IPv6 address outside brackets cannot be told from its port ("::1:8080"), and would go out as
    // a Host header no server reads.
    if (Host.find(':') != std::string_view::npos) return "its IPv6 address is not in brackets";
    // A name or address never holds one; the resolver would be asked for a name no server has.
    if (Host.find_first_of(" \t") != std::string_view::npos) return "its host name holds a blank";
    return nullptr;
}
