// Splitting URLs into their parts and the small text helpers of the HTTP client.
#pragma once

#include <string>
#include <string_view>

// Fills the six parts of Url. Path is read first as the base of a relative reference ("./x",
// "../x"); every part the URL lacks comes back empty (no default port or path). User and Pass come
// percent-decoded ("us%40er" is "us@er"). An IPv6 literal keeps its brackets in Host ("[::1]"), as the
// authority and the Host header write it; the port is what follows "]:".
void SplitUrl(std::string_view Url, std::string& Proto, std::string& User, std::string& Pass,
              std::string& Host, std::string& Port, std::string& Path);
// Every "%" and two hex digits as the byte they stand for; any other "%" stays as it is.
std::string PercentDecode(std::string_view Text);
// Why Host (as SplitUrl gives it) can name no server, or null: empty, a blank in it, brackets around
// something that is no IPv6 address, or an IPv6 address (any colon) outside brackets.
const char* UrlHostProblem(std::string_view Host);
// 1-based position of the last occurrence of Pattern in Text for Count -1, of the Count-th occurrence
// for Count > 0 (a number beyond Text's length when there are fewer), 0 for Count 0 or none.
int FindOccurrence(std::string_view Pattern, std::string_view Text, int Count);
// The path with its "." and ".." segments worked out, as a reference is resolved against its base: a
// ".." removes the segment before it and never climbs above the root. A query ("?...") is left as is.
std::string RemoveDotSegments(std::string_view Path);
// Reference resolved against the absolute URI Base as the URI standard says (RFC 3986 section 5.2):
// the reference keeps its own parts from the first one it names (scheme, authority, path, query) and
// takes the rest from the base, a relative path is joined to the base's folder, and dot segments are
// worked out. An empty reference names the base itself (without its fragment). A reference that
// repeats the base's scheme without an authority ("http:g") is read as relative, the reading the
// standard keeps for older references. The reference's fragment is kept.
std::string ResolveReference(std::string_view Base, std::string_view Reference);
// The request target as it may stand on a request line: every byte outside the characters a URI
// allows (RFC 3986: unreserved, sub-delims, ":", "@", "/", "?") is percent-encoded, so a blank becomes
// "%20" and the UTF-8 bytes of "\xC3\xA9" become "%C3%A9"; an escape already there ("%" and two hex
// digits) is kept, a "%" that begins none becomes "%25". False, with Target untouched, when Uri holds
// a control character (below 32, or 127): no escape makes it a name a server could be meant to get.
bool EncodeRequestTarget(std::string_view Uri, std::string& Target);
// Whether Text holds a control character (below 32, or 127).
bool HasControlCharacter(std::string_view Text);
// Text fit for a message: control characters shown as "%" and two hex digits.
std::string ShowControls(std::string_view Text);
bool IsHexDigit(char Ch);
// The value of a hexadecimal digit; other bytes give their low four bits plus 9.
int HexDigitValue(char Ch);
