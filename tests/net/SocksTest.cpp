/*
 * Runs the SOCKS client code against a scripted proxy on loopback and compares both the bytes it
 * sends and the events it raises. The proxy reads an exact number of bytes per step on its own
 * thread and then replies, while the test thread pumps messages until an event or data shows the
 * exchange is over. What the proxy received may be read only after such a sign or after Join.
 * SocksClient turns the socket's events into text, so their order and codes compare as one list.
 * The later tests cover replies that break off and repeat the exchange through THttpCli.
 */
#include "net/HttpProt.h"
#include "net/NetExceptions.h"
#include "net/SocksWSocket.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/net/SocketTestSupport.h"
#include "tests/net/TestHex.h"
#include "tests/net/TestResolver.h"

#include <gtest/gtest.h>

using net_test::Hex;
using net_test::PumpUntil;
using Step = net_test::TScriptedPeer::Step;

namespace {

// Takes integers because the requests are full of zero bytes, at which a string built from a plain
// literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// The handlers hold a pointer to this object, so it must not be copied or moved. Proxy and target
// are set by the constructor; a test adds credentials, if any, before it calls Connect.
struct SocksClient {
    TCustomSocksWSocket socket{nullptr};
    std::vector<std::string> events;
    std::string data;
    bool finished = false;

    SocksClient(const std::string& proxyPort, const std::string& level, const std::string& host,
                const std::string& port) {
        socket.OnSessionConnected = [this](TObject*, WORD e) {
            events.push_back("connected " + std::to_string(e));
        };
        socket.OnSessionClosed = [this](TObject*, WORD e) {
            events.push_back("closed " + std::to_string(e));
            // Only the close sets this. Tests of failures wait for it because the close is the
            // last event they expect, while tests of success wait for data or a number of events.
            finished = true;
        };
        socket.OnSocksConnected = [this](TObject*, WORD e) {
            events.push_back("proxy " + std::to_string(e));
        };
        socket.OnSocksError = [this](TObject*, int e, const std::string& msg) {
            events.push_back("socks error " + std::to_string(e) + " " + msg);
        };
        socket.OnSocksAuthState = [this](TObject*, TSocksAuthState s) {
            // Indexed by the enum value, so the order must match TSocksAuthState.
            static const char* names[] = {"start", "success", "failure", "not required"};
            events.push_back(std::string("auth ") + names[s]);
        };
        socket.OnDataAvailable = [this](TObject*, WORD) {
            char buffer[100];
            const int n = socket.Receive(buffer, sizeof buffer);
            if (n > 0) data.append(buffer, n);
        };
        socket.SetSocksServer("127.0.0.1");
        socket.SetSocksPort(proxyPort);
        socket.SetSocksLevel(level);
        socket.SetAddr(host);
        socket.SetPort(port);
    }
};

} // namespace

TEST(Socks, Level5WithoutAuthenticationAndDataAfterTheReply) {
    const std::string reply = Bytes({5, 0, 0, 1, 10, 1, 2, 3, 0x1F, 0x90}) + "abc";
    // The counts are the exact lengths of the requests: 3 for the greeting, and 5 + 11 + 2 = 18
    // for fixed part and name length, "example.org" and port. With a larger count the proxy would
    // wait for bytes that never come.
    net_test::TScriptedPeer proxy({{3, Bytes({5, 0})}, {18, reply}});
    SocksClient c(proxy.PortText(), "5", "example.org", "80");
    c.socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return c.data == "abc"; }));
    // The proxy stores each request before it answers, so once the data after the last reply is
    // here, both entries are complete.
    EXPECT_EQ(Hex(proxy.received[0]), "050100");
    EXPECT_EQ(proxy.received[1], Bytes({5, 1, 0, 3, 11}) + "example.org" + Bytes({0, 80}));
    EXPECT_EQ(c.events, (std::vector<std::string>{"proxy 0", "connected 0"}));
    EXPECT_EQ(c.socket.BoundAddrThruSocks(), "10.1.2.3");
    EXPECT_EQ(c.socket.BoundPortThruSocks(), "8080");
    c.socket.Close();
    // A close forgets the proxy: the next connect goes straight to the peer unless set again.
    EXPECT_EQ(c.socket.SocksServer(), "");
    EXPECT_EQ(c.socket.SocksLevel(), "5");
}

// A proxy that reached the target over IPv6 names its bound end in 16 bytes; the connection stands,
// and the data after the reply is the peer's. An IPv6 literal target goes as its 16 bytes too.
TEST(Socks, Level5ReplyWithAnIPv6BoundAddress) {
    // The 16 bytes of 2001:db8::1, in network order.
    const std::string bound = Bytes({0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01});
    const std::string loopback = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    struct TCase {
        const char* target;
        std::string request;
    };
    const TCase cases[]{
        {"example.org", Bytes({5, 1, 0, 3, 11}) + "example.org" + Bytes({0, 80})},
        {"::1", Bytes({5, 1, 0, 4}) + loopback + Bytes({0, 80})},
        {"[::1]", Bytes({5, 1, 0, 4}) + loopback + Bytes({0, 80})},
    };
    // Each case needs a proxy of its own, since one accepts a single connection.
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.target);
        const std::string reply = Bytes({5, 0, 0, 4}) + bound + Bytes({0x1F, 0x90}) + "abc";
        // The length follows from the case: 18 bytes with the name, but 4 + 16 + 2 = 22 with an
        // IPv6 address, which has a fixed size and so no length byte.
        net_test::TScriptedPeer proxy({{3, Bytes({5, 0})}, {static_cast<int>(t.request.size()), reply}});
        SocksClient c(proxy.PortText(), "5", t.target, "80");
        c.socket.Connect();
        ASSERT_TRUE(PumpUntil([&] { return c.data == "abc"; }));
        EXPECT_EQ(proxy.received[1], t.request);
        EXPECT_EQ(c.events, (std::vector<std::string>{"proxy 0", "connected 0"}));
        EXPECT_EQ(c.socket.BoundAddrThruSocks(), "2001:db8::1");
        EXPECT_EQ(c.socket.BoundPortThruSocks(), "8080");
        EXPECT_EQ(c.socket.State(), wsConnected);
        c.socket.Close();
    }
}

TEST(Socks, Level5AuthenticationWithReplyInTwoPackets) {
    const std::string auth = Bytes({1, 4}) + "user" + Bytes({6}) + "secret";
    net_test::TScriptedPeer proxy({{3, Bytes({5, 2})},
                                   {static_cast<int>(auth.size()), Bytes({1})},
                                   {0, Bytes({0})},
                                   {7 + 9, Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0, 25})}});
    SocksClient c(proxy.PortText(), "5", "127.0.0.1", "25");
    c.socket.SetSocksUsercode("user");
    c.socket.SetSocksPassword("secret");
    c.socket.SetSocksAuthentication(socksAuthenticateUsercode);
    c.socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return c.events.size() >= 4; }));
    // Once authentication is asked for, method 2 is the only one offered.
    EXPECT_EQ(Hex(proxy.received[0]), "050102");
    EXPECT_EQ(proxy.received[1], auth);
    // An IPv4 literal travels as a name, type 3 with length 9, unlike an IPv6 literal, which goes
    // as raw bytes.
    EXPECT_EQ(proxy.received[3], Bytes({5, 1, 0, 3, 9}) + "127.0.0.1" + Bytes({0, 25}));
    EXPECT_EQ(c.events, (std::vector<std::string>{"proxy 0", "auth start", "auth success", "connected 0"}));
}

TEST(Socks, Level5AuthenticationNotRequired) {
    // The proxy picks method 0 although credentials were set. The next 11 bytes it reads must then
    // be the connect request for "host", with no credentials sent in between.
    net_test::TScriptedPeer proxy({{3, Bytes({5, 0})}, {7 + 4, Bytes({5, 0, 0, 1, 1, 2, 3, 4, 0, 1})}});
    SocksClient c(proxy.PortText(), "5", "host", "21");
    c.socket.SetSocksUsercode("u");
    c.socket.SetSocksAuthentication(socksAuthenticateUsercode);
    c.socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return c.events.size() >= 3; }));
    EXPECT_EQ(c.events, (std::vector<std::string>{"proxy 0", "auth not required", "connected 0"}));
}

// The refusing replies stop after 4 bytes, with no address, so the client must act on the code
// byte without waiting for the rest. The proxy stays open after its script, so it is the client
// that closes.
TEST(Socks, Level5RefusalsReportTheirCodes) {
    struct Case {
        std::vector<Step> script;
        std::string error;
    };
    const Case cases[] = {
        {{{3, Bytes({5, 0xFF})}}, "socks error 20003 authentification method not acceptable"},
        {{{3, Bytes({4, 0})}}, "socks error 20002 socks version error"},
        {{{3, Bytes({5, 0})}, {11, Bytes({5, 5, 0, 1})}}, "socks error 20008 connection refused"},
        {{{3, Bytes({5, 0})}, {11, Bytes({5, 9, 0, 1})}}, "socks error 20012 unassigned error #9"},
    };
    for (const auto& c : cases) {
        net_test::TScriptedPeer proxy(c.script);
        SocksClient client(proxy.PortText(), "5", "host", "21");
        client.socket.Connect();
        ASSERT_TRUE(PumpUntil([&] { return client.finished; })) << c.error;
        // "socks error " is 12 characters long and the code follows in 5 digits, for example
        // 20003. The same code must reach both the connected and the closed event.
        const std::string code = c.error.substr(12, 5);
        EXPECT_EQ(client.events,
                  (std::vector<std::string>{"proxy 0", c.error, "connected " + code, "closed " + code}));
        EXPECT_EQ(client.socket.State(), wsClosed);
    }
}

TEST(Socks, Level4AAndLevel4Requests) {
    {
        const std::string request = Bytes({4, 1, 0, 80, 0, 0, 0, 1, 0}) + "example.org" + Bytes({0});
        net_test::TScriptedPeer proxy(
            {{static_cast<int>(request.size()), Bytes({0, 0x5A, 0, 0, 0, 0, 0, 0})}});
        SocksClient c(proxy.PortText(), "4a", "example.org", "80");
        // The level is accepted in lower case and kept in upper case.
        EXPECT_EQ(c.socket.SocksLevel(), "4A");
        c.socket.Connect();
        ASSERT_TRUE(PumpUntil([&] { return c.events.size() >= 2; }));
        EXPECT_EQ(proxy.received[0], request);
        EXPECT_EQ(c.events, (std::vector<std::string>{"proxy 0", "connected 0"}));
    }
    {
        // Plain level 4 puts the address itself in the request, port first: 0x1F90 is 8080. The
        // user code follows, ended by 0. The answer 0x5B refuses, where 0x5A would grant.
        const std::string request = Bytes({4, 1, 0x1F, 0x90, 127, 0, 0, 1}) + "me" + Bytes({0});
        net_test::TScriptedPeer proxy(
            {{static_cast<int>(request.size()), Bytes({0, 0x5B, 0, 0, 0, 0, 0, 0})}});
        SocksClient c(proxy.PortText(), "4", "127.0.0.1", "8080");
        c.socket.SetSocksUsercode("me");
        c.socket.Connect();
        ASSERT_TRUE(PumpUntil([&] { return c.finished; }));
        EXPECT_EQ(proxy.received[0], request);
        EXPECT_EQ(c.events[1], "socks error 20016 request rejected or failed");
    }
}

// SOCKS 4A hands the proxy a name to look up: an IPv6 address goes without the brackets a URL puts it
// in. SOCKS 4 has room for an IPv4 address only and says so, rather than look the address up as a name.
TEST(Socks, AnIPv6TargetThroughLevel4AAndLevel4) {
    for (const char* target : {"[::1]", "::1"}) {
        const std::string request = Bytes({4, 1, 0, 80, 0, 0, 0, 1, 0}) + "::1" + Bytes({0});
        net_test::TScriptedPeer proxy(
            {{static_cast<int>(request.size()), Bytes({0, 0x5A, 0, 0, 0, 0, 0, 0})}});
        SocksClient c(proxy.PortText(), "4A", target, "80");
        c.socket.Connect();
        ASSERT_TRUE(PumpUntil([&] { return c.events.size() >= 2; })) << target;
        EXPECT_EQ(proxy.received[0], request) << target;
        EXPECT_EQ(c.events, (std::vector<std::string>{"proxy 0", "connected 0"})) << target;
    }
    // Expecting one byte makes the proxy wait until something arrives or the client closes, so a
    // silent client leaves an empty entry.
    net_test::TScriptedPeer proxy({{1, ""}}, true);
    SocksClient c(proxy.PortText(), "4", "[::1]", "80");
    c.socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return c.finished; }));
    ASSERT_GE(c.events.size(), 2u);
    EXPECT_EQ(c.events[1],
              "socks error 20017 SOCKS 4 cannot reach the IPv6 address [::1]: use SOCKS 4A or 5");
    // The proxy notes the empty read only when it sees the close, on its own thread. Without Join,
    // received might still have no entry.
    proxy.Join();
    EXPECT_EQ(proxy.received[0], "");
}

TEST(Socks, NamesTooLongAreRefusedBeforeAnythingIsSent) {
    net_test::TScriptedPeer proxy({{1, ""}}, true);
    // 122 characters are over the client's own limit, although the length byte of a SOCKS 5 name
    // could express up to 255.
    SocksClient c(proxy.PortText(), "5", std::string(122, 'h'), "80");
    c.socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return c.finished; }));
    EXPECT_EQ(c.events[1], "socks error 20014 host name, user code or password too long for socks request");
    proxy.Join();
    EXPECT_EQ(proxy.received[0], ""); // the proxy saw the connection close without a byte
}

TEST(Socks, SettersAndUnsupportedUses) {
    TCustomSocksWSocket s(nullptr);
    // Gives the text of the exception, or "(none)" when the call goes through, so a missing
    // refusal shows up as an ordinary mismatch.
    auto message = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const ESocketException& e) {
            return e.Message();
        }
        return std::string("(none)");
    };
    EXPECT_EQ(message([&] { s.SetSocksLevel("3"); }), "Invalid socks level. Must be 4, 4A or 5.");
    // Blanks around the server name are trimmed. Having a server set is also what brings Listen
    // and Connect below under the proxy's restrictions, so this must come first.
    s.SetSocksServer(" 127.0.0.1 ");
    EXPECT_EQ(s.SocksServer(), "127.0.0.1");
    s.SetAddr("127.0.0.1");
    s.SetPort("0");
    EXPECT_EQ(message([&] { s.Listen(); }), "Listening is not supported thru socks server");
    s.SetProto("udp");
    s.SetSocksPort("1080");
    EXPECT_EQ(message([&] { s.Connect(); }), "TCP is the only protocol supported thru socks server");
}

TEST(Socks, Level4TargetThatCannotBeResolvedIsReportedWithoutConnecting) {
    // Declared first so that it outlives the proxy and the client and stays in force until both
    // are gone.
    net_test::TResolverScope scope; // knows no names
    net_test::TScriptedPeer proxy({{1, ""}}, true);
    SocksClient c(proxy.PortText(), "4", "unknown.example", "80");
    c.socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return c.finished; }));
    ASSERT_EQ(c.events.size(), 3u);
    // The link to the proxy is already up when the lookup fails. Level 4 needs the target's IPv4
    // address for its request, so the client has to resolve the name itself.
    EXPECT_EQ(c.events[0], "proxy 0");
    // Only the start of the message is compared; what follows it is left open.
    EXPECT_EQ(c.events[1].rfind(
                  "socks error 20017 ESocketException Winsock Resolve Host: Cannot convert host address", 0),
              0u);
    EXPECT_EQ(c.events[2], "closed 20017"); // no OnSessionConnected
    proxy.Join();
    EXPECT_EQ(proxy.received[0], "");
}

struct HttpSocksCase {
    const char* name;
    const char* level;
    // The last step must be the connect request, because the test finds the bytes to check at the
    // index of that step.
    std::vector<net_test::TScriptedPeer::Step> negotiation; // up to the proxy's grant
    std::string connectRequest;                             // what the proxy must see asking for the target
};

class HttpThroughSocks : public testing::TestWithParam<HttpSocksCase> {};

// Through SOCKS 4A and 5 the proxy is given the server's name: it may resolve names this host cannot
// (here: none at all), and the client never looks the name up itself.
TEST_P(HttpThroughSocks, SendsTheServerNameToTheProxy) {
    const HttpSocksCase& c = GetParam();
    net_test::TResolverScope scope; // knows no names
    std::vector<Step> script = c.negotiation;
    // One byte of the HTTP request is enough to set off the answer; the rest of the request is not
    // examined.
    script.push_back({1, "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"});
    net_test::TScriptedPeer proxy(script, true);
    THttpCli client(nullptr);
    TMemoryStream received;
    client.RcvdStream = &received;
    int done = 0;
    client.OnRequestDone = [&](TObject*, THttpRequest, WORD) { ++done; };
    client.SocksServer = "127.0.0.1";
    client.SocksPort = proxy.PortText();
    client.SocksLevel = c.level;
    client.URL = "http://far.example/doc";
    client.GetASync();
    ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
    // The proxy closes by itself after its script, so this returns without the client having to go
    // first, and received is final afterwards.
    proxy.Join();
    EXPECT_EQ(client.ErrCode(), 0) << client.ReasonPhrase();
    EXPECT_EQ(client.StatusCode(), 200);
    EXPECT_EQ(std::string(static_cast<const char*>(received.Memory()), 2), "ok");
    ASSERT_GE(proxy.received.size(), c.negotiation.size());
    // Compared as hex so that a mismatch in binary bytes can be read.
    EXPECT_EQ(Hex(proxy.received[c.negotiation.size() - 1]), Hex(c.connectRequest));
}

// The step lengths fit the 11 characters of "far.example": 5 + 11 + 2 = 18 for level 5 and 9 + 11
// + 1 = 21 for level 4A. A change of the host in the test's URL has to change both, and the
// expected requests too.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpThroughSocks,
    testing::Values(HttpSocksCase{"Level5",
                                  "5",
                                  {{3, Bytes({5, 0})}, {18, Bytes({5, 0, 0, 1, 10, 1, 2, 3, 0, 80})}},
                                  Bytes({5, 1, 0, 3, 11}) + "far.example" + Bytes({0, 80})},
                    HttpSocksCase{"Level4A",
                                  "4A",
                                  {{21, Bytes({0, 0x5A, 0, 0, 0, 0, 0, 0})}},
                                  Bytes({4, 1, 0, 80, 0, 0, 0, 1, 0}) + "far.example" + Bytes({0})}),
    [](const testing::TestParamInfo<HttpSocksCase>& info) { return std::string(info.param.name); });

struct CutReplyCase {
    const char* name;
    const char* level;
    bool authenticate;
    std::vector<Step> script; // the proxy closes after it
    // Lists only the events up to the SOCKS error. The failed connect and the close are common to
    // all cases and are added by the test.
    std::vector<std::string> events;
};

// These strings must stay above the table, which copies them: objects at file scope are
// initialized in the order they are defined.
const std::string CutShort = "connection closed before the socks reply was complete";
const std::string CutShortError = "socks error 20018 " + CutShort;
const std::string AuthRequest = Bytes({1, 4}) + "user" + Bytes({6}) + "secret";

// The replies break off at different depths. An IPv4 reply needs 10 bytes and gets 3 or 5; the
// name reply announces 255 characters and brings 10. For "host" the requests take 5 + 4 + 2 = 11
// bytes at level 5 and 9 + 4 + 1 = 14 at level 4A. Where the credentials' answer is cut, "auth
// failure" must come before the error.
const CutReplyCase CutReplyCases[] = {
    {"NoMethodReply", "5", false, {{3, ""}}, {"proxy 0", CutShortError}},
    {"HalfAMethodReply", "5", false, {{3, Bytes({5})}}, {"proxy 0", CutShortError}},
    {"NoConnectReply", "5", false, {{3, Bytes({5, 0})}, {11, ""}}, {"proxy 0", CutShortError}},
    {"ThreeBytesOfTheReply",
     "5",
     false,
     {{3, Bytes({5, 0})}, {11, Bytes({5, 0, 0})}},
     {"proxy 0", CutShortError}},
    {"FiveBytesOfAnAddressReply",
     "5",
     false,
     {{3, Bytes({5, 0})}, {11, Bytes({5, 0, 0, 1, 10})}},
     {"proxy 0", CutShortError}},
    {"NameReplyShortOfItsLength",
     "5",
     false,
     {{3, Bytes({5, 0})}, {11, Bytes({5, 0, 0, 3, 255}) + std::string(10, 'n')}},
     {"proxy 0", CutShortError}},
    {"HalfAnAuthenticationReply",
     "5",
     true,
     {{3, Bytes({5, 2})}, {static_cast<int>(AuthRequest.size()), Bytes({1})}},
     {"proxy 0", "auth start", "auth failure", CutShortError}},
    {"Level4ReplyShort", "4A", false, {{14, Bytes({0, 0x5A, 0})}}, {"proxy 0", CutShortError}},
};

class SocksCutReply : public testing::TestWithParam<CutReplyCase> {};

// A proxy that closes before its reply is whole grants nothing: the owner hears a SOCKS error, its
// connection fails with it and the socket closes with it.
TEST_P(SocksCutReply, IsASocksError) {
    const CutReplyCase& c = GetParam();
    // Closing at the end of the script is what cuts the reply short; otherwise the proxy would
    // stay connected and wait for the client.
    net_test::TScriptedPeer proxy(c.script, true);
    SocksClient client(proxy.PortText(), c.level, "host", "21");
    if (c.authenticate) {
        client.socket.SetSocksUsercode("user");
        client.socket.SetSocksPassword("secret");
        client.socket.SetSocksAuthentication(socksAuthenticateUsercode);
    }
    client.socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return client.finished; }));
    std::vector<std::string> expected = c.events;
    expected.push_back("connected 20018");
    expected.push_back("closed 20018");
    EXPECT_EQ(client.events, expected);
    // The bytes of the incomplete reply must not be handed on as data from the peer.
    EXPECT_EQ(client.data, "");
    EXPECT_EQ(client.socket.State(), wsClosed);
}

INSTANTIATE_TEST_SUITE_P(Cases, SocksCutReply, testing::ValuesIn(CutReplyCases),
                         [](const testing::TestParamInfo<CutReplyCase>& info) {
                             return std::string(info.param.name);
                         });

// Through the HTTP client the request ends with that error, and a synchronous call raises it.
TEST(HttpThroughSocks, ReplyCutShortEndsTheRequestWithTheError) {
    for (const char* level : {"5", "4A"}) {
        SCOPED_TRACE(level);
        // Level 5 gets 5 of the 10 bytes of its connect reply, level 4A 3 of its 8.
        const std::vector<Step> script =
            level[0] == '5' ? std::vector<Step>{{3, Bytes({5, 0})}, {18, Bytes({5, 0, 0, 1, 10})}}
                            : std::vector<Step>{{21, Bytes({0, 0x5A, 0})}};
        const std::string reason = "SOCKS server: " + CutShort + " (Error #20018)";
        // Both ways of calling must leave the same state behind. Only the synchronous one also
        // throws, and OnRequestDone is still raised once.
        for (bool synchronous : {false, true}) {
            net_test::TScriptedPeer proxy(script, true);
            THttpCli client(nullptr);
            int done = 0;
            WORD error = 0;
            client.OnRequestDone = [&](TObject*, THttpRequest, WORD e) {
                ++done;
                error = e;
            };
            std::vector<int> socksErrors;
            client.OnSocksError = [&](TObject*, int e, const std::string&) { socksErrors.push_back(e); };
            client.SocksServer = "127.0.0.1";
            client.SocksPort = proxy.PortText();
            client.SocksLevel = level;
            client.URL = "http://far.example/doc";
            if (synchronous) {
                try {
                    client.Get();
                    // Not a fatal failure, so the checks below and the remaining combinations
                    // still run.
                    ADD_FAILURE() << "no exception";
                } catch (EHttpException& e) {
                    // The exception and StatusCode carry 404 for a failed proxy exchange, while
                    // OnRequestDone and OnSocksError receive the SOCKS code 20018.
                    EXPECT_EQ(e.ErrorCode(), 404);
                    EXPECT_EQ(e.Message(), reason);
                }
            } else {
                client.GetASync();
                ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
            }
            EXPECT_EQ(error, 20018);
            EXPECT_EQ(client.StatusCode(), 404);
            EXPECT_EQ(client.ReasonPhrase(), reason);
            EXPECT_EQ(socksErrors, std::vector<int>{20018});
            // Gives a second completion time to arrive, so the count below proves the request
            // ended just once.
            net_test::PumpFor(20);
            EXPECT_EQ(done, 1);
        }
    }
}
