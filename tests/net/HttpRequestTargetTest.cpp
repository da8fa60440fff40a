// What goes on the request line: the target written in the characters a URI allows whoever named it
// (the owner's URL, a Location, the whole address for a proxy), the server's root for an address
// without a path, and no request at all for an address that names no server or holds a control.
#include "net/Base64.h"
#include "net/HttpProt.h"
#include "tests/net/HttpTestClient.h"

#include <gtest/gtest.h>

using http_test::RequestLine;
using http_test::Response;
using http_test::THttpTestServer;
using http_test::TRecordingClient;
using http_test::TReply;

namespace {

struct TargetCase {
    const char* name;
    std::string path;   // as the owner or the Location names it, after the server's address
    std::string target; // as the request line must carry it
};

const TargetCase TargetCases[] = {
    {"Blank", "/sp ace.txt", "/sp%20ace.txt"},
    {"TrailingBlank", "/trail-space ", "/trail-space%20"},
    {"Utf8", "/caf\xC3\xA9.mp3", "/caf%C3%A9.mp3"},
    {"Latin1AndC1Bytes", "/\xE9\x85", "/%E9%85"},
    {"Utf8C1Control", "/a\xC2\x85z", "/a%C2%85z"},
    {"EscapesKept", "/a%20b%2Fc", "/a%20b%2Fc"},
    {"LonePercent", "/100%/x%4", "/100%25/x%254"},
    {"Delimiters", "/{a}|b\\c^d`e[f]<g>\"h\"", "/%7Ba%7D%7Cb%5Cc%5Ed%60e%5Bf%5D%3Cg%3E%22h%22"},
    {"AllowedAsIs", "/a-._~!$&'()*+,;=:@b/c?d=e/f?g", "/a-._~!$&'()*+,;=:@b/c?d=e/f?g"},
    {"QueryWithBlanks", "/find?q=a b&t=x\xC3\xA9", "/find?q=a%20b&t=x%C3%A9"},
    {"QueryAfterTheAuthority", "?x=1", "/?x=1"},
    {"FragmentAfterTheAuthority", "#top", "/"},
    {"Nothing", "", "/"},
};

class HttpRequestTarget : public testing::TestWithParam<TargetCase> {};

// Servers refuse blanks and raw bytes on the request line (400) where other clients get the document.
TEST_P(HttpRequestTarget, IsWrittenInTheCharactersAUriAllows) {
    const TargetCase& c = GetParam();
    THttpTestServer server([](int, const std::string&) {
        return TReply{Response("200 OK", "", "ok"), false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    ASSERT_TRUE(rec.Get(server.Base() + c.path));
    EXPECT_EQ(rec.doneError, 0) << rec.client.ReasonPhrase();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(RequestLine(server.Requests()[0].text), "GET " + c.target + " HTTP/1.1");
}

// A Location is written the same way (but the blanks around a header's value are no part of it).
TEST(HttpRequestTargetOfALocation, IsWrittenTheSameWay) {
    for (const TargetCase& c : TargetCases) {
        if (c.path.empty() || c.path[0] != '/') continue; // not a path of its own to redirect to
        SCOPED_TRACE(c.name);
        THttpTestServer server([&](int index, const std::string&) {
            if (index == 0) return TReply{Response("302 Found", "Location: " + c.path + "\r\n", ""), false};
            return TReply{Response("200 OK", "", "ok"), false};
        });
        TRecordingClient rec;
        rec.client.SetRequestVer("1.1");
        ASSERT_TRUE(rec.Get(server.Base() + "/start"));
        EXPECT_EQ(rec.doneError, 0) << rec.client.ReasonPhrase();
        ASSERT_EQ(server.Requests().size(), 2u);
        const std::string target = c.path.back() == ' ' ? c.path.substr(0, c.path.size() - 1) : c.target;
        EXPECT_EQ(RequestLine(server.Requests()[1].text), "GET " + target + " HTTP/1.1");
    }
}

// Through a proxy the whole address is the target.
TEST_P(HttpRequestTarget, ThroughAProxyIsTheWholeAddressWrittenTheSameWay) {
    const TargetCase& c = GetParam();
    THttpTestServer proxy([](int, const std::string&) {
        return TReply{Response("200 OK", "", "ok"), false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.client.Proxy = "127.0.0.1";
    rec.client.ProxyPort = proxy.Port();
    ASSERT_TRUE(rec.Get("http://far.example:8080" + c.path));
    EXPECT_EQ(rec.doneError, 0) << rec.client.ReasonPhrase();
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(RequestLine(proxy.Requests()[0].text), "GET http://far.example:8080" + c.target + " HTTP/1.1");
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpRequestTarget, testing::ValuesIn(TargetCases),
                         [](const testing::TestParamInfo<TargetCase>& info) {
                             return std::string(info.param.name);
                         });

struct BadUrlCase {
    const char* name;
    std::string url; // after the test server's address when onServer
    bool onServer;
    std::string shown; // how the error names the address (after the server's address when onServer)
    const char* problem;
};

const char* const Control = "it holds a control character";
const char* const NoHost = "it names no host";
const char* const NoIPv6 = "its host is no IPv6 address in brackets";

const BadUrlCase BadUrlCases[] = {
    {"Tab", "/a\tb", true, "/a%09b", Control},
    {"Nul", std::string("/a\0b", 4), true, "/a%00b", Control},
    {"LoneCr", "/a\rb", true, "/a%0Db", Control},
    {"Lf", "/a\nb", true, "/a%0Ab", Control},
    {"Escape", "/a\x1B", true, "/a%1B", Control},
    {"Del", "/a\x7F", true, "/a%7F", Control},
    {"EmptyAuthority", "http:///x", false, "http:///x", NoHost},
    {"SchemeAlone", "http://", false, "http://", NoHost},
    {"PortWithoutHost", "http://:8080/x", false, "http://:8080/x", NoHost},
    {"PathAlone", "/x", false, "/x", NoHost},
    {"BlankInHost", "http://exa mple.test/x", false, "http://exa mple.test/x", "its host name holds a blank"},
    {"TabInHostIsAControl", "http://exa\tmple.test/", false, "http://exa%09mple.test/", Control},
    {"NoIPv6InBrackets", "http://[example.test]/x", false, "http://[example.test]/x", NoIPv6},
    {"UnclosedBracket", "http://[::1/x", false, "http://[::1/x", NoIPv6},
    {"TextAfterBracket", "http://[::1]x/", false, "http://[::1]x/", NoIPv6},
    // Outside brackets an IPv6 address cannot be told from its port, and makes no valid Host header.
    {"UnbracketedMappedIPv4", "http://::ffff:127.0.0.1:8080/x", false, "http://::ffff:127.0.0.1:8080/x",
     "its IPv6 address is not in brackets"},
    {"UnbracketedLoopback", "http://::1/x", false, "http://::1/x", "its IPv6 address is not in brackets"},
};

class HttpBadUrl : public testing::TestWithParam<BadUrlCase> {};

// Nothing is sent for such an address (without a host it went to 127.0.0.1:80): the request ends with
// an error that names it, the synchronous call raises it.
TEST_P(HttpBadUrl, IsRefusedWithAnErrorNamingIt) {
    const BadUrlCase& c = GetParam();
    THttpTestServer server([](int, const std::string&) {
        return TReply{Response("200 OK", "", "ok"), false};
    });
    const std::string url = c.onServer ? server.Base() + c.url : c.url;
    const std::string shown = c.onServer ? server.Base() + c.shown : c.shown;
    const std::string reason = "Invalid URL \"" + shown + "\": " + c.problem;
    TRecordingClient rec;
    ASSERT_TRUE(rec.Get(url));
    EXPECT_EQ(rec.doneError, httpErrBadUrl);
    EXPECT_EQ(rec.client.StatusCode(), 404);
    EXPECT_EQ(rec.client.ReasonPhrase(), reason);
    net_test::PumpFor(20);
    EXPECT_EQ(rec.doneCount, 1);
    try {
        rec.client.Get();
        ADD_FAILURE() << "no exception";
    } catch (EHttpException& e) {
        EXPECT_EQ(e.Message(), reason);
    }
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(rec.client.State(), httpReady);
}

// A Location of that kind ends the request with the redirect's reply read: it is followed nowhere.
TEST(HttpBadUrlInALocation, EndsTheRequest) {
    for (const BadUrlCase& c : BadUrlCases) {
        // A line feed ends the header line; a relative reference takes this server's name.
        if (c.url.find('\n') != std::string::npos || (!c.onServer && c.url.rfind("http:", 0) != 0)) continue;
        SCOPED_TRACE(c.name);
        THttpTestServer server([&](int, const std::string&) {
            return TReply{Response("302 Found", "Location: " + c.url + "\r\n", "moved"), false};
        });
        TRecordingClient rec;
        rec.client.SetRequestVer("1.1");
        ASSERT_TRUE(rec.Get(server.Base() + "/start"));
        EXPECT_EQ(rec.doneError, httpErrBadUrl);
        EXPECT_NE(rec.client.ReasonPhrase().find(c.shown + "\": " + c.problem), std::string::npos)
            << rec.client.ReasonPhrase();
        net_test::PumpFor(20);
        EXPECT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Connections(), 1);
        EXPECT_EQ(rec.doneCount, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpBadUrl, testing::ValuesIn(BadUrlCases),
                         [](const testing::TestParamInfo<BadUrlCase>& info) {
                             return std::string(info.param.name);
                         });

// The user information of an address is percent-encoded where it holds a reserved character: the
// server is given the name and password themselves.
TEST(HttpUserInfo, IsDecodedBeforeTheAuthorizationHeader) {
    struct TCase {
        const char* userInfo;
        const char* credentials;
    };
    const TCase cases[]{
        {"us%40er:p%3Ass", "us@er:p:ss"},
        {"plain:secret", "plain:secret"},
        {"caf%C3%A9:100%", "caf\xC3\xA9:100%"}, // a "%" that begins no escape is kept
        {"a%2fb:%20", "a/b: "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.userInfo);
        THttpTestServer server([](int, const std::string&) {
            return TReply{Response("200 OK", "", "ok"), false};
        });
        TRecordingClient rec;
        rec.client.ServerAuth = httpAuthBasic;
        ASSERT_TRUE(rec.Get("http://" + std::string(c.userInfo) + "@127.0.0.1:" + server.Port() + "/x"));
        EXPECT_EQ(rec.doneError, 0);
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(http_test::HeaderValue(server.Requests()[0].text, "Authorization"),
                  "Basic " + Base64Encode(c.credentials));
    }
}

// An IPv6 literal is an address, not a name to look up: the request goes to the server on the IPv6
// loopback address, with the literal in brackets in the Host header; a Location naming one is followed.
TEST(HttpIPv6Literal, ConnectsOverIPv6Loopback) {
    THttpTestServer server(net_test::TPlainListener::TIPv6{}, [](int, const std::string& request) {
        return RequestLine(request).rfind("GET /here", 0) == 0
                   ? TReply{Response("302 Found", "Location: /there\r\n", ""), false}
                   : TReply{Response("200 OK", "", "over IPv6"), false};
    });
    for (const std::string& url :
         {"http://[::1]:" + server.Port() + "/here", "http://[0:0:0:0:0:0:0:1]:" + server.Port() + "/here"}) {
        SCOPED_TRACE(url);
        const std::size_t before = server.Requests().size();
        TRecordingClient rec;
        ASSERT_TRUE(rec.Get(url));
        EXPECT_EQ(rec.doneError, 0) << rec.client.ReasonPhrase();
        EXPECT_EQ(rec.client.StatusCode(), 200);
        EXPECT_EQ(rec.Body(), "over IPv6");
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_EQ(RequestLine(requests[before].text), "GET /here HTTP/1.0");
        EXPECT_EQ(RequestLine(requests[before + 1].text), "GET /there HTTP/1.0");
        const std::string host = url.substr(7, url.find('/', 7) - 7);
        EXPECT_EQ(http_test::HeaderValue(requests[before].text, "Host"), host);
        EXPECT_EQ(http_test::HeaderValue(requests[before + 1].text, "Host"), host);
    }
}

// A proxy typed as an IPv6 address, bare or in brackets, with its port apart or in the address: the
// request goes to it over IPv6, never to a name looked up from a piece of the address.
TEST(HttpIPv6Literal, AProxyAtAnIPv6Address) {
    THttpTestServer proxy(net_test::TPlainListener::TIPv6{}, [](int, const std::string&) {
        return TReply{Response("200 OK", "", "through the proxy"), false};
    });
    const struct {
        std::string Proxy, Port;
    } cases[] = {{"::1", proxy.Port()},
                 {" ::1 ", proxy.Port()},
                 {"[::1]", proxy.Port()},
                 {"[::1]:" + proxy.Port(), "80"},
                 {"0:0:0:0:0:0:0:1", proxy.Port()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Proxy);
        const std::size_t before = proxy.Requests().size();
        TRecordingClient rec;
        rec.client.Proxy = c.Proxy;
        rec.client.ProxyPort = c.Port;
        ASSERT_TRUE(rec.Get("http://example.test/x"));
        EXPECT_EQ(rec.doneError, 0) << rec.client.ReasonPhrase();
        EXPECT_EQ(rec.Body(), "through the proxy");
        const auto requests = proxy.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(RequestLine(requests.back().text), "GET http://example.test/x HTTP/1.0");
        EXPECT_EQ(http_test::HeaderValue(requests.back().text, "Host"), "example.test");
    }
}

// A server only on IPv4 is not reached at the IPv6 literal: the connection is refused, not looked up.
TEST(HttpIPv6Literal, NothingListeningOnIPv6IsARefusedConnection) {
    net_test::TPlainListener probe(net_test::TPlainListener::TIPv6{});
    const std::string port = probe.PortText();
    ::close(probe.fd);
    probe.fd = -1;
    TRecordingClient rec;
    ASSERT_TRUE(rec.Get("http://[::1]:" + port + "/"));
    EXPECT_NE(rec.doneError, 0);
    EXPECT_EQ(rec.client.ReasonPhrase(), "Connection refused (Error #10061)");
}

} // namespace
