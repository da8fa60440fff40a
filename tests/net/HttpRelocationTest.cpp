/*
 * Drives the HTTP client against scripted servers on the local machine and checks how it reacts to
 * redirects, authentication challenges, proxies and a bandwidth limit. Each test gives a server a
 * lambda that turns the request index or text into a reply plus a flag saying whether the
 * connection closes afterwards. A recording client then runs the request and gathers the body, the
 * events, the error and the number of completions. Assertions compare both sides: the request
 * lines and headers the server received, and the state the client ended in. Lambdas capture
 * addresses and targets by reference, so these must be assigned before the request starts.
 */
#include "net/Base64.h"
#include "net/HttpProt.h"
#include "net/Ntlm.h"
#include "net/Resolution.h"
#include "platform/rtl/Clock.h"
#include "tests/net/HttpTestClient.h"

#include <gtest/gtest.h>

#include <algorithm>

using http_test::HeaderValue;
using http_test::RequestLine;
using http_test::Response;
using http_test::THttpTestServer;
using http_test::TRecordingClient;
using http_test::TReply;

// One redirect and what must come of it: the Location as the server writes it, the URL it is
// resolved against, and the request line the client must send next.
struct RelocationCase {
    const char* name;
    const char* status;
    const char* version;  // of the client and the server
    std::string location; // "$" stands for the server's base URL
    const char* firstPath;
    const char* secondLine; // the request line that follows the relocation
    // Follows from the version: under 1.1 the connection is kept and both requests share it,
    // giving 1; under 1.0 the server closes after each reply, so the second request needs a new
    // one, giving 2.
    int connections;
    int locationChanges;
};

class HttpRelocation : public testing::TestWithParam<RelocationCase> {};

TEST_P(HttpRelocation, FollowsTheLocation) {
    const RelocationCase& c = GetParam();
    // Filled in only after the server exists, because the port is not known earlier. The lambda
    // holds a reference, so it sees the final value as long as the assignment comes before the
    // request.
    std::string base;
    THttpTestServer server([&](int index, const std::string&) {
        const bool close = std::string(c.version) == "1.0";
        if (index == 0) {
            std::string location = c.location;
            // An empty location is a valid case here: indexing a std::string at its size yields
            // the null character, so the comparison is simply false and the header goes out with
            // no value.
            if (location[0] == '$') location = base + location.substr(1);
            return TReply{Response(c.status, "Location: " + location + "\r\n", "moved",
                                   std::string("HTTP/") + c.version),
                          close};
        }
        return TReply{Response("200 OK", "", "target", std::string("HTTP/") + c.version), close};
    });
    base = server.Base();
    TRecordingClient rec;
    rec.client.SetRequestVer(c.version);
    int changes = 0;
    rec.client.OnLocationChange = [&](TObject*) { ++changes; };
    ASSERT_TRUE(rec.Get(server.Base() + c.firstPath));
    const auto requests = server.Requests();
    // Fatal on purpose: the next check indexes the second request, which would be out of range if
    // the redirect had not been followed.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(RequestLine(requests[1].text), c.secondLine);
    EXPECT_EQ(server.Connections(), c.connections);
    EXPECT_EQ(rec.client.LocationChangeCurCount(), c.locationChanges);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rec.client.StatusCode(), 200);
    // The first reply carries the body "moved", so this also shows that the text of the redirect
    // does not end up in front of the target document.
    EXPECT_EQ(rec.Body(), "target");
    EXPECT_EQ(rec.doneCount, 1);
}

// The expected lines follow the usual rules for relative references. "../up/./b.html?p=../x"
// against /dir/sub/a.html first becomes /dir/sub/../up/./b.html and then /dir/up/b.html, while the
// dots inside the query stay untouched. In "/a/b/../../../c" the third ".." has nothing left to
// remove and is dropped, giving /c. A bare "?q=1" replaces the query and keeps the path, and an
// empty reference keeps both. ";x" counts as a last path segment, so it replaces "d;p". Fragments
// are not sent, and a URL without a path asks for "/".
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpRelocation,
    testing::Values(
        RelocationCase{"Moved301Absolute", "301 Moved", "1.1", "$/new", "/old", "GET /new HTTP/1.1", 1, 1},
        RelocationCase{"Found302PathOn10", "302 Found", "1.0", "/other", "/old", "GET /other HTTP/1.0", 2, 1},
        RelocationCase{"SeeOther303Relative", "303 See Other", "1.1", "b.html", "/dir/a.html?x=1",
                       "GET /dir/b.html HTTP/1.1", 1, 1},
        RelocationCase{"Temporary307Absolute10", "307 Temporary", "1.0", "$/t?q=2#frag", "/",
                       "GET /t?q=2 HTTP/1.0", 2, 1},
        RelocationCase{"DotSegmentsRelative", "302 Found", "1.1", "../up/./b.html?p=../x", "/dir/sub/a.html",
                       "GET /dir/up/b.html?p=../x HTTP/1.1", 1, 1},
        RelocationCase{"DotSegmentsAbsolutePath", "302 Found", "1.1", "/a/b/../../../c", "/",
                       "GET /c HTTP/1.1", 1, 1},
        RelocationCase{"DotSegmentsAbsoluteUrl", "301 Moved", "1.0", "$/x/./y/../z", "/", "GET /x/z HTTP/1.0",
                       2, 1},
        RelocationCase{"QueryOnly", "302 Found", "1.1", "?q=1", "/loc?v=2", "GET /loc?q=1 HTTP/1.1", 1, 1},
        RelocationCase{"EmptyIsTheSameDocument", "302 Found", "1.1", "", "/loc?v=2", "GET /loc?v=2 HTTP/1.1",
                       1, 1},
        RelocationCase{"FragmentOnly", "303 See Other", "1.0", "#part", "/a/b?x", "GET /a/b?x HTTP/1.0", 2,
                       1},
        RelocationCase{"ParametersOnly", "302 Found", "1.1", ";x", "/b/c/d;p?q", "GET /b/c/;x HTTP/1.1", 1,
                       1},
        RelocationCase{"QueryAtTheRoot", "302 Found", "1.1", "$?q=1", "/a", "GET /?q=1 HTTP/1.1", 1, 1}),
    [](const testing::TestParamInfo<RelocationCase>& info) { return std::string(info.param.name); });

// The variants differ in whether a hop reuses the connection, opens a new one to the same server
// or moves to another port. The expected counts are the same for all of them, so the hop counter
// must not be reset by a reconnect or a change of server.
struct RelocationLimitCase {
    const char* name;
    const char* version; // of the client and the server: 1.0 closes after every reply
    bool alternate;      // every hop goes to the other of two servers
};

class HttpRelocationLimit : public testing::TestWithParam<RelocationLimitCase> {};

// Each followed Location counts once, whatever the connection does: five hops are followed and the
// sixth Location is the one past the limit.
TEST_P(HttpRelocationLimit, FiveHopsAreFollowedTheSixthEndsWithTheRedirect) {
    const RelocationLimitCase& c = GetParam();
    const std::string status = std::string("HTTP/") + c.version;
    const bool close = std::string(c.version) == "1.0";
    std::string bases[2];
    auto script = [&](int, const std::string& request) {
        const std::string line = RequestLine(request);
        // Works out the hop from the request alone, so both servers can share the script without a
        // common counter. "/" gives hop 0 and the answer /hop0; /hop0 gives '0' - '0' + 1 = 1 and
        // the answer /hop1. Only one digit is read, which is enough up to /hop9.
        const int hop = line.find("/hop") == std::string::npos ? 0 : line[line.find("/hop") + 4] - '0' + 1;
        // With two servers, hop 0 arrives at bases[0] and is sent to bases[1], hop 1 goes back to
        // bases[0], and so on. Otherwise the Location is a plain path that stays on the current
        // server.
        const std::string next = (c.alternate ? bases[(hop + 1) % 2] : "") + "/hop" + std::to_string(hop);
        return TReply{Response("302 Found", "Location: " + next + "\r\n", "", status), close};
    };
    // Both servers are created in every variant; without alternation the second one receives
    // nothing, and adding up the two request counts below still holds.
    THttpTestServer first(script), other(script);
    bases[0] = first.Base();
    bases[1] = other.Base();
    TRecordingClient rec;
    rec.client.SetRequestVer(c.version);
    int exceeded = 0, countSeen = 0;
    // The handler leaves More at the false it arrives with, so the client stops at the limit
    // instead of going on.
    rec.client.OnLocationChangeExceeded = [&](TObject*, int Count, bool& More) {
        ++exceeded;
        countSeen = Count;
        EXPECT_FALSE(More);
    };
    ASSERT_TRUE(rec.Get(first.Base() + "/"));
    // The requests are "/" and /hop0 to /hop4. The reply to /hop4 names /hop5, which is the sixth
    // Location and is not fetched, hence six requests and a reported count of 6. No limit is set
    // here, so the five comes from the client's default.
    EXPECT_EQ(first.Requests().size() + other.Requests().size(), 6u);
    EXPECT_EQ(exceeded, 1);
    EXPECT_EQ(countSeen, 6);
    EXPECT_EQ(rec.client.StatusCode(), 302);
    // Running into the limit is not an error: the request completes normally, once, with the last
    // 302 as its result.
    EXPECT_EQ(rec.doneError, 0);
    EXPECT_EQ(rec.doneCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpRelocationLimit,
                         testing::Values(RelocationLimitCase{"KeptConnection", "1.1", false},
                                         RelocationLimitCase{"NewConnectionEachHop", "1.0", false},
                                         RelocationLimitCase{"AnotherPortEachHop", "1.1", true}),
                         [](const testing::TestParamInfo<RelocationLimitCase>& info) {
                             return std::string(info.param.name);
                         });

// With following switched off the 302 is an ordinary final reply: one request is made and the body
// of the redirect reaches the owner.
TEST(HttpRelocationOff, FollowRelocationOffKeepsTheReply) {
    THttpTestServer server([](int, const std::string&) {
        return TReply{Response("302 Found", "Location: /x\r\n", "see /x"), false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.client.FollowRelocation = false;
    ASSERT_TRUE(rec.Get(server.Base() + "/"));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(rec.Body(), "see /x");
}

// Both servers run on the same host and differ only by port, so the port has to count as part of
// the server's identity when the client decides whether credentials may go along.
TEST(HttpRelocationCredentials, StayWithTheServerTheyWereGivenFor) {
    THttpTestServer other([](int, const std::string&) {
        return TReply{Response("200 OK", "", "other"), true};
    });
    // Read by reference each time the first server replies, so reassigning it between the two
    // requests changes where the redirect leads.
    std::string target;
    THttpTestServer first([&](int index, const std::string&) {
        return TReply{Response("302 Found", "Location: " + target + "\r\n", ""), true};
    });
    TRecordingClient rec;
    // Selecting Basic beforehand makes the client send the credentials with the first request
    // instead of waiting for a 401, so the header can be checked on the redirecting server, which
    // never sends a challenge.
    rec.client.ServerAuth = httpAuthBasic;
    rec.client.Username = "user";
    rec.client.Password = "secret";

    target = other.Base() + "/plain";
    ASSERT_TRUE(rec.Get(first.Base() + "/"));
    EXPECT_EQ(HeaderValue(first.Requests().at(0).text, "Authorization"),
              "Basic " + Base64Encode("user:secret"));
    EXPECT_EQ(HeaderValue(other.Requests().at(0).text, "Authorization"), "<none>");
    EXPECT_EQ(rec.Body(), "other");

    // Credentials written into the Location itself belong to the new server and are used there in
    // place of the client's own. This is the second request that server sees, hence index 1 below.
    target = "http://u2:p2@127.0.0.1:" + other.Port() + "/own";
    ASSERT_TRUE(rec.Get(first.Base() + "/"));
    EXPECT_EQ(HeaderValue(other.Requests().at(1).text, "Authorization"), "Basic " + Base64Encode("u2:p2"));
}

TEST(HttpAuth, BasicAnswersA401AndRefusedCredentialsEndWith401) {
    THttpTestServer server([](int, const std::string& request) {
        // The reply depends on the header and not on the index, so the same script serves both the
        // accepted and the refused password.
        if (HeaderValue(request, "Authorization") == "Basic " + Base64Encode("user:good"))
            return TReply{Response("200 OK", "", "welcome"), false};
        return TReply{Response("401 Unauthorized", "WWW-Authenticate: Basic realm=\"r\"\r\n", "no"), false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.client.Username = "user";
    rec.client.Password = "good";
    ASSERT_TRUE(rec.Get(server.Base() + "/"));
    // The first request goes out without credentials and gets the 401; the second carries them and
    // is accepted.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(rec.client.StatusCode(), 200);
    EXPECT_EQ(rec.client.ServerBasicState(), 2);
    EXPECT_EQ(rec.Body(), "welcome");
    EXPECT_EQ(rec.doneCount, 1);

    rec.client.Password = "bad";
    // Empties the receiving stream so that nothing from the first document remains. The counters
    // are not reset, which is why the later checks expect running totals: four requests and two
    // completions.
    rec.received.SetSize(0);
    ASSERT_TRUE(rec.Get(server.Base() + "/"));
    EXPECT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(rec.client.StatusCode(), 401);
    EXPECT_EQ(rec.doneError, 0);
    // A refused attempt puts the state back to 0, whereas the accepted one above left it at 2. The
    // refusal is reported through the status code 401, and the error stays 0.
    EXPECT_EQ(rec.client.ServerBasicState(), 0);
    EXPECT_EQ(rec.doneCount, 2);
    // Keeps the event loop running after completion, so that a late retry with the refused
    // password would show up as a fifth request.
    net_test::PumpFor(50);
    EXPECT_EQ(server.Requests().size(), 4u);
}

// A challenge message with a fixed server challenge and nothing else.
std::string FixedChallenge() {
    // The length is given explicitly because the signature ends in a null character that the
    // literal constructor would otherwise cut off. The same goes for the zero fields below.
    std::string m("NTLMSSP\0", 8);
    // Appends the value with its lowest byte first, whatever the byte order of the machine: 48
    // becomes the bytes 48, 0, 0, 0.
    auto le32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m += static_cast<char>(v >> (8 * i));
    };
    le32(2);
    m += std::string("\0\0\0\0", 4);
    // 48 is the full size of this message: 8 + 4 + 4 + 4 + 4 + 8 + 8 + 4 + 4. Both offsets
    // therefore point just past its end, which fits their zero lengths. Adding a field means
    // changing both numbers.
    le32(48);
    le32(0x00008201);
    m += "\x01\x23\x45\x67\x89\xAB\xCD\xEF";
    m += std::string(8, '\0');
    m += std::string("\0\0\0\0", 4);
    le32(48);
    return Base64Encode(m);
}

// The same exchange is run once with the server asking and once with a proxy asking; only the
// header names, the status and the set of credentials differ.
struct NtlmCase {
    const char* name;
    bool proxy;
};

class HttpNtlm : public testing::TestWithParam<NtlmCase> {};

TEST_P(HttpNtlm, ThreeStepExchangeOnOneConnection) {
    const bool proxy = GetParam().proxy;
    const std::string ask = proxy ? "Proxy-Authenticate" : "WWW-Authenticate";
    const std::string answer = proxy ? "Proxy-Authorization" : "Authorization";
    const std::string status = proxy ? "407 Proxy Authentication Required" : "401 Unauthorized";
    // The script goes by index: first an offer of both schemes, then the challenge, then the
    // document. Every reply keeps the connection open, because NTLM authenticates a connection and
    // the three steps have to share one.
    THttpTestServer server([&](int index, const std::string&) {
        if (index == 0)
            return TReply{Response(status, ask + ": Basic realm=\"x\"\r\n" + ask + ": NTLM\r\n", ""), false};
        if (index == 1)
            return TReply{Response(status, ask + ": NTLM " + FixedChallenge() + "\r\n", ""), false};
        return TReply{Response("200 OK", "", "in"), false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    std::string url = server.Base() + "/doc";
    if (proxy) {
        rec.client.Proxy = "127.0.0.1";
        rec.client.ProxyPort = server.Port();
        rec.client.ProxyUsername = "puser";
        rec.client.ProxyPassword = "ppass";
        // The host is only named in the request. The client connects to the proxy address, which
        // is the test server, so the name need not resolve.
        url = "http://inside.example/doc";
    } else {
        rec.client.Username = "user";
        rec.client.Password = "pass";
    }
    ASSERT_TRUE(rec.Get(url));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(HeaderValue(requests[0].text, answer), "<none>");
    // Basic was listed first in the offer, so this also shows that the client prefers NTLM when
    // both are available.
    EXPECT_EQ(HeaderValue(requests[1].text, answer), "NTLM " + NtlmNegotiateMessage("", ""));
    TNTLM_Msg2_Info info = NtlmParseChallenge(FixedChallenge());
    ASSERT_TRUE(info.ResponsePresent);
    const std::string user = proxy ? "puser" : "user", pass = proxy ? "ppass" : "pass";
    // The expected answer is rebuilt from the same user, password, host name and challenge. The
    // comparison works because the server challenge is fixed and the message depends only on these
    // arguments.
    EXPECT_EQ(HeaderValue(requests[2].text, answer),
              "NTLM " + NtlmAuthenticateMessage("", LocalHostName(), user, pass, info.Challenge));
    EXPECT_EQ(rec.client.StatusCode(), 200);
    EXPECT_EQ(proxy ? rec.client.ProxyNTLMState() : rec.client.ServerNTLMState(), 4);
    EXPECT_EQ(rec.doneCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpNtlm, testing::Values(NtlmCase{"Server", false}, NtlmCase{"Proxy", true}),
                         [](const testing::TestParamInfo<NtlmCase>& info) {
                             return std::string(info.param.name);
                         });

// The option wins over having both credentials and the NTLM scheme set: the 401 becomes the final
// reply, and pumping afterwards confirms that no second request follows.
TEST(HttpAuth, NoNtlmOptionLeavesThe401Unanswered) {
    THttpTestServer server([](int, const std::string&) {
        return TReply{Response("401 Unauthorized", "WWW-Authenticate: NTLM\r\n", ""), false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.client.Username = "user";
    rec.client.Password = "pass";
    rec.client.ServerAuth = httpAuthNtlm;
    THttpCliOptions options;
    options.Include(httpoNoNTLMAuth);
    rec.client.SetOptions(options);
    // Sent before being asked, then the 401 is not answered again.
    ASSERT_TRUE(rec.Get(server.Base() + "/"));
    net_test::PumpFor(50);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(rec.client.StatusCode(), 401);
}

TEST(HttpProxy, RequestLineNamesTheWholeUrlAndBasicCredentialsAnswer407) {
    THttpTestServer proxy([](int index, const std::string& request) {
        // Deciding by header instead of by index lets the later request, which carries its
        // credentials from the start, succeed at once.
        if (HeaderValue(request, "Proxy-Authorization") == "<none>")
            return TReply{Response("407 Proxy Authentication Required",
                                   "Proxy-Authenticate: Basic realm=\"p\"\r\n", "", "HTTP/1.0"),
                          true};
        return TReply{Response("200 OK", "", "via proxy", "HTTP/1.0"), true};
    });
    TRecordingClient rec;
    rec.client.Proxy = "127.0.0.1";
    rec.client.ProxyPort = proxy.Port();
    rec.client.ProxyUsername = "pu";
    rec.client.ProxyPassword = "pp";
    ASSERT_TRUE(rec.Get("http://h/p"));
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // A proxy needs the absolute URL in the request line to know where to forward. The Host line
    // still names the target server and leaves out the default port.
    EXPECT_EQ(RequestLine(requests[0].text), "GET http://h/p HTTP/1.0");
    EXPECT_EQ(HeaderValue(requests[0].text, "Host"), "h");
    EXPECT_EQ(HeaderValue(requests[1].text, "Proxy-Authorization"), "Basic " + Base64Encode("pu:pp"));
    EXPECT_EQ(rec.Body(), "via proxy");

    // A named port stays in the request line and the host line.
    rec.received.SetSize(0);
    // With the scheme chosen in advance the credentials go out unasked, so this request takes a
    // single round trip and is found at index 2, right after the two above.
    rec.client.ProxyAuth = httpAuthBasic;
    ASSERT_TRUE(rec.Get("http://h:8080/q"));
    EXPECT_EQ(RequestLine(proxy.Requests().at(2).text), "GET http://h:8080/q HTTP/1.0");
    EXPECT_EQ(HeaderValue(proxy.Requests().at(2).text, "Host"), "h:8080");
    EXPECT_EQ(HeaderValue(proxy.Requests().at(2).text, "Proxy-Authorization"),
              "Basic " + Base64Encode("pu:pp"));
}

TEST(HttpBandwidth, ReceptionWaitsForTheClock) {
    // The client's timing is driven by this clock, so a sampling period ends only when the test
    // advances it. The real time spent pumping does not release any data.
    TFakeClock clock;
    TClockOverride useClock(clock);
    const std::string body(40000, 'z');
    THttpTestServer server([&](int, const std::string&) {
        return TReply{Response("200 OK", "", body), false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.client.BandwidthLimit = 10000;
    rec.client.BandwidthSampling = 1000;
    THttpCliOptions options;
    options.Include(httpoBandwidthControl);
    rec.client.SetOptions(options);
    rec.client.URL = server.Base() + "/";
    // Started without waiting, because the request cannot finish until the loop below moves the
    // clock; a blocking call would have no one to advance it.
    rec.client.GetASync();
    ASSERT_TRUE(net_test::PumpUntil([&] { return rec.client.RcvdCount() > 0; }));
    // Gives the client time to take in all that the current period allows. The count read
    // afterwards is then stable and can be compared after another wait.
    net_test::PumpFor(100);
    const auto held = rec.client.RcvdCount();
    EXPECT_LT(held, static_cast<std::int64_t>(body.size()));
    net_test::PumpFor(100);
    EXPECT_EQ(rec.client.RcvdCount(), held); // paused until the sampling period ends
    int periods = 0;
    // Each turn ends one sampling period and then lets the released data arrive. The bound of 20
    // keeps the test from hanging if the transfer never completes.
    while (rec.doneCount == 0 && periods < 20) {
        clock.Advance(1000);
        ++periods;
        net_test::PumpFor(30);
    }
    EXPECT_EQ(rec.doneCount, 1);
    EXPECT_EQ(rec.Body(), body);
    // 40000 bytes at 10000 a second need about four periods.
    EXPECT_GE(periods, 3);
    EXPECT_LE(periods, 6);
}

// A redirect changes the URL in the request line and the Host header, but the connection still
// goes to the proxy, even when the Location names another host and port. Three closing replies
// make three connections.
TEST(HttpProxy, RelocationThroughTheProxyKeepsTheProxyAddress) {
    THttpTestServer proxy([](int index, const std::string&) {
        if (index == 0) return TReply{Response("302 Found", "Location: /moved\r\n", "", "HTTP/1.0"), true};
        if (index == 1)
            return TReply{Response("301 Moved", "Location: http://other:81/x\r\n", "", "HTTP/1.0"), true};
        return TReply{Response("200 OK", "", "arrived", "HTTP/1.0"), true};
    });
    TRecordingClient rec;
    rec.client.Proxy = "127.0.0.1";
    rec.client.ProxyPort = proxy.Port();
    ASSERT_TRUE(rec.Get("http://h/start"));
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(RequestLine(requests[1].text), "GET http://h/moved HTTP/1.0");
    EXPECT_EQ(RequestLine(requests[2].text), "GET http://other:81/x HTTP/1.0");
    EXPECT_EQ(HeaderValue(requests[2].text, "Host"), "other:81");
    EXPECT_EQ(proxy.Connections(), 3);
    EXPECT_EQ(rec.Body(), "arrived");
}

// The base for a relative Location is the URL of the document and not the address of the proxy.
// "?q=1" against /loc?v=2 gives /loc?q=1 on the same host and port; the empty Location that
// follows resolves to that same URL, query included, so the second and third request lines are
// equal.
TEST(HttpProxy, RelativeLocationResolvesAgainstTheWholeAddress) {
    THttpTestServer proxy([](int index, const std::string&) {
        if (index == 0) return TReply{Response("302 Found", "Location: ?q=1\r\n", "", "HTTP/1.0"), true};
        if (index == 1) return TReply{Response("302 Found", "Location: \r\n", "", "HTTP/1.0"), true};
        return TReply{Response("200 OK", "", "arrived", "HTTP/1.0"), true};
    });
    TRecordingClient rec;
    rec.client.Proxy = "127.0.0.1";
    rec.client.ProxyPort = proxy.Port();
    ASSERT_TRUE(rec.Get("http://h:8080/loc?v=2"));
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(RequestLine(requests[1].text), "GET http://h:8080/loc?q=1 HTTP/1.0");
    EXPECT_EQ(RequestLine(requests[2].text), "GET http://h:8080/loc?q=1 HTTP/1.0");
    EXPECT_EQ(HeaderValue(requests[2].text, "Host"), "h:8080");
    EXPECT_EQ(rec.client.Location(), "http://h:8080/loc?q=1");
    EXPECT_EQ(rec.Body(), "arrived");
}

// Expected follow-up to a redirected POST: 307 and 308 repeat the method and the body, while 301,
// 302 and 303 turn it into a GET without one.
struct RedirectMethodCase {
    const char* name;
    const char* status;
    const char* version;
    const char* method; // of the request that follows
    bool withBody;
};

class HttpRedirectedPost : public testing::TestWithParam<RedirectMethodCase> {};

TEST_P(HttpRedirectedPost, KeepsOrDropsTheMethodByStatus) {
    const RedirectMethodCase& c = GetParam();
    THttpTestServer server([&](int index, const std::string&) {
        const std::string version = std::string("HTTP/") + c.version;
        const bool close = std::string(c.version) == "1.0";
        if (index == 0) return TReply{Response(c.status, "Location: /new\r\n", "", version), close};
        return TReply{Response("200 OK", "", "posted", version), close};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer(c.version);
    TMemoryStream body;
    body.Write("--a=1&b=2", 9);
    // Nine bytes are written and two are skipped, so the body is the seven bytes "a=1&b=2". When
    // it is sent again the stream must return to position 2; going back to 0 would put "--" in
    // front and make the length 9.
    body.SetPosition(2); // the body starts where the owner left the stream
    rec.client.SendStream = &body;
    ASSERT_TRUE(rec.Run(httpPOST, server.Base() + "/form"));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(RequestLine(requests[1].text), std::string(c.method) + " /new HTTP/" + c.version);
    // Everything after the blank line that ends the headers, which is the body as the server
    // received it.
    const std::string tail = requests[1].text.substr(requests[1].text.find("\r\n\r\n") + 4);
    EXPECT_EQ(tail, c.withBody ? "a=1&b=2" : "");
    // The GET must lose the Content-Length header along with the body, not send it as zero.
    EXPECT_EQ(HeaderValue(requests[1].text, "Content-Length"), c.withBody ? "7" : "<none>");
    EXPECT_EQ(rec.Body(), "posted");
    EXPECT_EQ(rec.doneCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpRedirectedPost,
    testing::Values(
        RedirectMethodCase{"Temporary307", "307 Temporary Redirect", "1.1", "POST", true},
        RedirectMethodCase{"Permanent308NewConnection", "308 Permanent Redirect", "1.0", "POST", true},
        RedirectMethodCase{"SeeOther303", "303 See Other", "1.1", "GET", false},
        RedirectMethodCase{"Found302", "302 Found", "1.1", "GET", false},
        RedirectMethodCase{"Moved301NewConnection", "301 Moved Permanently", "1.0", "GET", false}),
    [](const testing::TestParamInfo<RedirectMethodCase>& info) { return std::string(info.param.name); });

// A Location starting with "//" keeps only the scheme of the current URL and takes host, port,
// path and query from the reference. Read as a plain path, it would come back to the first server,
// whose request count must stay at 1.
TEST(HttpRelocationTarget, NetworkPathReferenceNamesAnotherServer) {
    THttpTestServer other([](int, const std::string&) {
        return TReply{Response("200 OK", "", "other server"), false};
    });
    THttpTestServer first([&](int, const std::string&) {
        return TReply{Response("302 Found", "Location: //127.0.0.1:" + other.Port() + "/there?q=1\r\n", ""),
                      false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    ASSERT_TRUE(rec.Get(first.Base() + "/here"));
    ASSERT_EQ(first.Requests().size(), 1u);
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_EQ(RequestLine(other.Requests()[0].text), "GET /there?q=1 HTTP/1.1");
    EXPECT_EQ(HeaderValue(other.Requests()[0].text, "Host"), "127.0.0.1:" + other.Port());
    EXPECT_EQ(rec.client.Location(), "http://127.0.0.1:" + other.Port() + "/there?q=1");
    EXPECT_EQ(rec.Body(), "other server");
}

struct UnfollowableCase {
    const char* name;
    const char* location;
};

class HttpUnfollowableLocation : public testing::TestWithParam<UnfollowableCase> {};

// A Location the client cannot speak ends the request with an error; it is never fetched as a path of
// the current server.
TEST_P(HttpUnfollowableLocation, EndsWithAClearError) {
    THttpTestServer server([&](int, const std::string&) {
        return TReply{
            Response("302 Found", std::string("Location: ") + GetParam().location + "\r\n", "moved"), false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    // Get succeeds here because the request ran to its end; the failure itself is reported through
    // doneError.
    ASSERT_TRUE(rec.Get(server.Base() + "/start"));
    EXPECT_EQ(rec.doneError, httpErrBadProtocol);
    // The reason phrase has to quote the Location, so that the owner can see which target was
    // refused.
    EXPECT_NE(rec.client.ReasonPhrase().find(GetParam().location), std::string::npos)
        << rec.client.ReasonPhrase();
    EXPECT_EQ(rec.client.Location(), GetParam().location);
    // The body "moved" is not handed over as a document, since the request ends with an error and
    // not with this reply.
    EXPECT_EQ(rec.docData, "");
    net_test::PumpFor(30);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(rec.doneCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpUnfollowableLocation,
                         testing::Values(UnfollowableCase{"Ftp", "ftp://host/x"},
                                         UnfollowableCase{"Https", "https://127.0.0.1/secure"},
                                         UnfollowableCase{"MailTo", "mailto:someone@example.org"}),
                         [](const testing::TestParamInfo<UnfollowableCase>& info) {
                             return std::string(info.param.name);
                         });

// Pairs a first reply with the document the owner must see in the end. Two requests mean the reply
// was acted on, one means it was itself the answer.
struct StepBodyCase {
    const char* name;
    std::string firstReply;
    bool credentials;
    std::string document; // what the owner receives through OnDocData and the stream
    int requests;
};

class HttpStepBody : public testing::TestWithParam<StepBodyCase> {};

// The body of a reply that is only a step on the way (a redirect that is followed, a challenge that is
// answered) is read and dropped; the owner sees the document it asked for, and a step that is not taken
// is the document.
TEST_P(HttpStepBody, ReachesTheOwnerOnlyWhenItIsTheAnswer) {
    const StepBodyCase& c = GetParam();
    THttpTestServer server([&](int index, const std::string&) {
        if (index == 0) return TReply{c.firstReply, false};
        return TReply{Response("200 OK", "", "the document"), false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    if (c.credentials) {
        rec.client.Username = "user";
        rec.client.Password = "pass";
    }
    ASSERT_TRUE(rec.Get(server.Base() + "/"));
    EXPECT_EQ(rec.docData, c.document);
    EXPECT_EQ(rec.Body(), c.document);
    // Exactly one begin and one end, even when two replies were read: a dropped step must not
    // announce a document of its own.
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "docbegin"), 1);
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "docend"), 1);
    EXPECT_EQ(static_cast<int>(server.Requests().size()), c.requests);
}

// The chunked case has no Content-Length, so the client must read through the zero-size chunk to
// find the end of the dropped body. The two challenge cases use the same 401 and differ only in
// whether credentials are set, which decides between answering it and delivering it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpStepBody,
    testing::Values(
        StepBodyCase{"FollowedRedirect", Response("302 Found", "Location: /b\r\n", "<p>moved</p>"), false,
                     "the document", 2},
        StepBodyCase{"FollowedChunkedRedirect",
                     "HTTP/1.1 301 Moved\r\nLocation: /b\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "5\r\nmoved\r\n0\r\n\r\n",
                     false, "the document", 2},
        StepBodyCase{"AnsweredChallenge",
                     Response("401 Unauthorized", "WWW-Authenticate: Basic realm=\"r\"\r\n", "<p>log in</p>"),
                     true, "the document", 2},
        StepBodyCase{"ChallengeWithoutCredentials",
                     Response("401 Unauthorized", "WWW-Authenticate: Basic realm=\"r\"\r\n", "<p>log in</p>"),
                     false, "<p>log in</p>", 1}),
    [](const testing::TestParamInfo<StepBodyCase>& info) { return std::string(info.param.name); });

TEST(HttpStepBody, RedirectPastTheLimitIsTheDocument) {
    THttpTestServer server([](int index, const std::string&) {
        return TReply{Response("302 Found", "Location: /next" + std::to_string(index) + "\r\n",
                               "page " + std::to_string(index)),
                      false};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    // One change is allowed: request 0 leads to /next0, which is followed, and the reply to
    // request 1 names /next1, which would be the second change. That reply becomes the result, so
    // the owner receives "page 1" and nothing of "page 0".
    rec.client.LocationChangeMaxCount = 1;
    ASSERT_TRUE(rec.Get(server.Base() + "/"));
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(rec.client.StatusCode(), 302);
    EXPECT_EQ(rec.docData, "page 1");
    EXPECT_EQ(rec.Body(), "page 1");
}
