/*
 * Checks the URL helpers by running tables of inputs against expected results. SplitUrl gets the
 * most layered treatment: its path argument carries a base path in and the split path out, so the
 * tests load it before each call. ResolveReference takes base and reference as whole texts and
 * returns a whole URL. Smaller tests pin the position search, the hex digit helpers and the host
 * check. The tests share no state, and the EXPECT checks let a table run on after a mismatch, with
 * the failing input printed for the table rows.
 */
#include "net/UrlUtils.h"

#include <gtest/gtest.h>

// One row of the SplitUrl table: the input, the base path, then the six parts expected back.
struct UrlCase {
    const char* url;
    // Loaded into the path argument before the call; it affects the result just for references
    // starting with "./" or "../".
    const char* base;
    const char* proto;
    const char* user;
    const char* pass;
    const char* host;
    const char* port;
    // Query and fragment stay attached to the path, even where no slash precedes them, as in
    // "?q=1" or "#top".
    const char* path;
};

TEST(SplitUrl, SplitsUrlsAndRelativeReferences) {
    const UrlCase cases[] = {
        {"HTTP://Srv:8080/a/b?x=1", "", "http", "", "", "Srv", "8080", "/a/b?x=1"},
        {"http://u:p@h:81/x", "", "http", "u", "p", "h", "81", "/x"},
        {"http://u@h", "", "http", "u", "", "h", "", ""},
        {"http://h?q=1", "", "http", "", "", "h", "", "?q=1"},
        {"http://h:81#top", "", "http", "", "", "h", "81", "#top"},
        {"ftp+x://h/p", "", "ftp+x", "", "", "h", "", "/p"},
        {"my_s://h/p", "", "http", "", "", "my_s", "", "//h/p"},
        {"/abs/path", "", "http", "", "", "", "", "/abs/path"},
        {"//h/p", "", "http", "", "", "", "", "/h/p"},
        {"/", "", "http", "", "", "", "", ""},
        {"http:/x", "", "http", "", "", "", "", "/x"},
        {"mailto:u@h", "", "mailto", "u", "", "h", "", ""},
        {"srv:81/x", "", "", "", "", "srv", "81", "/x"},
        {"page2.html", "", "", "", "", "page2.html", "", ""},
        {"./c.html", "/a/b/x.html", "", "", "", "", "", "/a/b/c.html"},
        {"../c.html", "/a/b/x.html", "", "", "", "", "", "/a/c.html"},
        {"../../c.html", "/a/b/x.html", "", "", "", "", "", "/c.html"},
        {"../../../../c.html", "/a/b/x.html", "", "", "", "", "", "/c.html"},
        {"../c", "/x.html", "", "", "", "", "", "/c"},
        {"./c", "noslash", "", "", "", "", "", "/c"},
        {"http://user:pa:ss@h", "", "http", "user", "pa:ss", "h", "", ""},
        {"", "/base", "", "", "", "", "", ""},
        {"http://us%40er:p%3Ass@h/x", "", "http", "us@er", "p:ss", "h", "", "/x"},
        {"http://100%:a%2@h", "", "http", "100%", "a%2", "h", "", ""},
        {"http://[::1]/", "", "http", "", "", "[::1]", "", "/"},
        {"http://[::1]:8080/x", "", "http", "", "", "[::1]", "8080", "/x"},
        {"http://u:p@[2001:db8::7]:81?q", "", "http", "u", "p", "[2001:db8::7]", "81", "?q"},
        {"http://[::1", "", "http", "", "", "[::1", "", ""},
        {"http://[::1]x", "", "http", "", "", "[::1]x", "", ""},
    };
    for (const auto& c : cases) {
        // The "x" fillers make a part that SplitUrl leaves untouched show up as a mismatch where
        // an empty string is expected.
        std::string proto = "x", user = "x", pass = "x", host = "x", port = "x", path = c.base;
        SplitUrl(c.url, proto, user, pass, host, port, path);
        EXPECT_EQ(proto, c.proto) << c.url;
        EXPECT_EQ(user, c.user) << c.url;
        EXPECT_EQ(pass, c.pass) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        // For "../c.html" on "/a/b/x.html", the file name goes, then "b", leaving "/a/c.html". An
        // empty URL clears the path rather than keeping the base.
        EXPECT_EQ(path, c.path) << c.url;
    }
}

// Positions count from 1, so 0 can mean no match. A count of -1 asks for the last occurrence, and
// a positive count n for the nth: the second slash of "/a/b" is at 3.
TEST(UrlHelpers, FindOccurrence) {
    EXPECT_EQ(FindOccurrence("/", "/a/b/c", -1), 5);
    EXPECT_EQ(FindOccurrence("/", "abc", -1), 0);
    EXPECT_EQ(FindOccurrence("/", "", -1), 0);
    EXPECT_EQ(FindOccurrence("/", "/a/b", 0), 0);
    EXPECT_EQ(FindOccurrence("/", "/a/b", 2), 3);
    EXPECT_GT(FindOccurrence("/", "/a/b", 3), 4); // fewer occurrences: beyond the text
    // Matches start at 2 and 4; the result is the start of the last one, not its end.
    EXPECT_EQ(FindOccurrence("ab", "xabab", -1), 4);
}

// Both letter cases map to the same value, and 'g', the first letter past the range, is refused.
TEST(UrlHelpers, HexDigits) {
    const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'A', 10}, {'f', 15}, {'F', 15}};
    for (const auto& [c, value] : digits) {
        EXPECT_TRUE(IsHexDigit(c));
        EXPECT_EQ(HexDigitValue(c), value);
    }
    EXPECT_FALSE(IsHexDigit('g'));
    EXPECT_FALSE(IsHexDigit(' '));
}

// The relative references of RFC 3986 section 5.4 that this splitter resolves itself, against the
// path of the base URI http://a/b/c/d;p?q.
TEST(SplitUrl, Rfc3986RelativeReferences) {
    // The base's last segment goes together with its query, so "./g" on "/b/c/d;p?q" gives
    // "/b/c/g". Steps above the root are ignored: two already reach it, so "../../../g" still
    // gives "/g".
    const std::pair<const char*, const char*> cases[] = {
        {"./g", "/b/c/g"}, {"./g?y", "/b/c/g?y"}, {"../g", "/b/g"},
        {"../../g", "/g"}, {"../../../g", "/g"},  {"../../../../g", "/g"},
        {"/g", "/g"},      {"./", "/b/c/"},       {"../", "/b/"},
    };
    for (auto [reference, expected] : cases) {
        // SplitUrl overwrites path, so the base has to be set afresh for each reference.
        std::string proto, user, pass, host, port, path = "/b/c/d;p?q";
        SplitUrl(reference, proto, user, pass, host, port, path);
        EXPECT_EQ(path, expected) << reference;
        // An empty host shows the reference was taken as a path, unlike a bare name such as
        // "page2.html".
        EXPECT_EQ(host, "") << reference;
    }
}

// Every example of RFC 3986 section 5.4 (normal and abnormal), resolved against its base.
TEST(ResolveReference, Rfc3986Examples) {
    // Dot segments are removed from the path alone: "g/../h" loses its "g", while "g?y/../x" keeps
    // its query as written. Names that merely contain dots, such as "..g", are ordinary segments.
    const std::pair<const char*, const char*> cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/./x", "http://a/b/c/g#s/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        // The reading the standard keeps for older references (its strict reading gives "http:g").
        {"http:g", "http://a/b/c/g"},
    };
    for (auto [reference, expected] : cases)
        EXPECT_EQ(ResolveReference("http://a/b/c/d;p?q", reference), expected) << reference;
}

// A base without a path gains a slash before "g" but none before "?q=1". A new query replaces the
// base's, and an empty reference keeps the base's query but drops its fragment. A reference with
// another scheme or its own host ignores the base, though its scheme is still lowercased and its
// dot segments removed.
TEST(ResolveReference, BasesWithoutPathOrWithAPort) {
    EXPECT_EQ(ResolveReference("http://h", "g"), "http://h/g");
    EXPECT_EQ(ResolveReference("http://h", "?q=1"), "http://h?q=1");
    EXPECT_EQ(ResolveReference("http://h:8080/loc?v=2", "?q=1"), "http://h:8080/loc?q=1");
    EXPECT_EQ(ResolveReference("http://h:8080/loc?v=2#top", ""), "http://h:8080/loc?v=2");
    EXPECT_EQ(ResolveReference("http://h/a/b", "HTTP://Other/x/../y"), "http://Other/y");
    EXPECT_EQ(ResolveReference("http://h/a/b", "ftp://f/p"), "ftp://f/p");
}

TEST(UrlHelpers, HostProblems) {
    EXPECT_STREQ(UrlHostProblem(""), "it names no host");
    EXPECT_STREQ(UrlHostProblem("exa mple.test"), "its host name holds a blank");
    EXPECT_STREQ(UrlHostProblem("[example.test]"), "its host is no IPv6 address in brackets");
    EXPECT_STREQ(UrlHostProblem("[::1"), "its host is no IPv6 address in brackets");
    EXPECT_STREQ(UrlHostProblem("::1]"), "its host is no IPv6 address in brackets");
    EXPECT_STREQ(UrlHostProblem("[127.0.0.1]"), "its host is no IPv6 address in brackets");
    // The null check compares the pointer itself, since an empty text would still count as a
    // reported problem.
    for (const char* good : {"example.test", "127.0.0.1", "[::1]", "[2001:db8::7]", "localhost"})
        EXPECT_EQ(UrlHostProblem(good), nullptr) << good;
}
