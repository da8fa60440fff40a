// A connection that fails after the status line (a reset, an orderly close before the reply's end, a
// deadline) ends the request with an error whatever the status was, and every synchronous call raises
// it instead of handing back what arrived.
#include "net/HttpProt.h"
#include "net/WinsockErrors.h"
#include "tests/net/HttpTestClient.h"

#include <gtest/gtest.h>

#include <atomic>

using http_test::RequestLine;
using http_test::THttpTestServer;
using http_test::TRecordingClient;
using http_test::TReply;

namespace {

// The outcome of a synchronous call: "returned" or the exception's code and text.
std::string SyncOutcome(const std::function<void()>& call) {
    try {
        call();
    } catch (EHttpException& e) {
        return std::to_string(e.ErrorCode()) + " " + e.Message();
    }
    return "returned";
}

const std::string ResetText = "Connection reset by peer (Error #10054)";
const std::string ClosedText = "Connection closed before the reply was complete";

struct CutCase {
    const char* name;
    std::string reply; // what the server sends before the connection ends
    bool reset;        // ends with a reset, else with an orderly close
    bool inBody;       // the client has body bytes before it ends (else only header lines)
    int status;        // the status the request ends with
};

const CutCase CutCases[] = {
    {"ResetInTheHeader", "HTTP/1.1 200 OK\r\nX-A: b\r\n", true, false, 404},
    {"ResetInABodyOfKnownLength", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf", true, true, 404},
    {"ResetInAChunkedBody", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nhalf", true, true,
     404},
    // Only an orderly close ends a body without a length.
    {"ResetInABodyWithoutLength", "HTTP/1.0 200 OK\r\n\r\nhalf", true, true, 404},
    {"ResetInA401Body", "HTTP/1.1 401 Unauthorized\r\nContent-Length: 100\r\n\r\nhalf", true, true, 401},
    {"ResetInA407ChunkedBody",
     "HTTP/1.1 407 Proxy Authentication Required\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nhalf", true, true,
     407},
    {"ResetInA500Body", "HTTP/1.1 500 Oops\r\nContent-Length: 100\r\n\r\nhalf", true, true, 500},
    {"CloseInA401Body", "HTTP/1.1 401 Unauthorized\r\nContent-Length: 100\r\n\r\nhalf", false, true, 401},
    {"CloseInA206Body", "HTTP/1.1 206 Partial Content\r\nContent-Length: 100\r\n\r\nhalf", false, true, 404},
};

class HttpCutShort : public testing::TestWithParam<CutCase> {};

// The server sends the case's bytes, waits until the client has read them (so the reset cannot
// overtake them), then ends the connection.
TReply CutReply(const CutCase& c, const std::atomic<bool>& clientRead) {
    TReply reply{c.reply, true, c.reset};
    reply.then = [&clientRead] { http_test::AwaitClient(clientRead); };
    return reply;
}

TEST_P(HttpCutShort, EndsWithAnErrorAndTheSynchronousCallRaisesIt) {
    const CutCase& c = GetParam();
    std::atomic<bool> clientRead{false};
    THttpTestServer server([&](int, const std::string&) { return CutReply(c, clientRead); });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.client.OnHeaderData = [&](TObject*) { clientRead = clientRead || !c.inBody; };
    rec.client.OnDocData = [&](TObject*, const void* Data, int Len) {
        rec.docData.append(static_cast<const char*>(Data), Len);
        clientRead = true;
    };
    const std::string reason = c.reset ? ResetText : ClosedText;
    const WORD error = c.reset ? WORD(WSAECONNRESET) : httpErrTruncated;

    ASSERT_TRUE(rec.Get(server.Base() + "/doc"));
    EXPECT_EQ(rec.doneError, error);
    EXPECT_EQ(rec.client.ErrCode(), error);
    EXPECT_EQ(rec.client.StatusCode(), c.status);
    EXPECT_EQ(rec.client.ReasonPhrase(), reason);
    net_test::PumpFor(20);
    EXPECT_EQ(rec.doneCount, 1);

    clientRead = false;
    EXPECT_EQ(SyncOutcome([&] { rec.client.Get(); }), std::to_string(c.status) + " " + reason);
    EXPECT_EQ(rec.doneCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpCutShort, testing::ValuesIn(CutCases),
                         [](const testing::TestParamInfo<CutCase>& info) {
                             return std::string(info.param.name);
                         });

// Every synchronous call raises for a connection reset after the status line.
TEST(HttpCutShort, EverySynchronousCallRaises) {
    std::atomic<bool> clientRead{false};
    THttpTestServer server([&](int, const std::string&) {
        TReply reply{"HTTP/1.1 200 OK\r\nX-A: b\r\n", true, true};
        reply.then = [&clientRead] { http_test::AwaitClient(clientRead); };
        return reply;
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.client.URL = server.Base() + "/doc";
    rec.client.OnHeaderData = [&](TObject*) { clientRead = true; };
    TMemoryStream body;
    rec.client.SendStream = &body;
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"GET", [&] { rec.client.Get(); }},
        {"POST", [&] { rec.client.Post(); }},
        {"PUT", [&] { rec.client.Put(); }},
        {"HEAD", [&] { rec.client.Head(); }},
    };
    for (const auto& [method, call] : calls) {
        clientRead = false;
        const auto before = server.Requests().size();
        EXPECT_EQ(SyncOutcome(call), "404 " + ResetText) << method;
        ASSERT_EQ(server.Requests().size(), before + 1) << method;
        EXPECT_EQ(RequestLine(server.Requests().back().text), std::string(method) + " /doc HTTP/1.1");
    }
}

// A deadline passed while a 401's body trickles in is a failure, not the 401's answer.
TEST(HttpCutShort, DeadlineInA401BodyRaises) {
    std::atomic<bool> finished{false};
    THttpTestServer server([&](int, const std::string&) {
        TReply reply{"HTTP/1.1 401 Unauthorized\r\nContent-Length: 100\r\n\r\nhalf", true};
        reply.then = [&finished] { http_test::AwaitClient(finished); };
        return reply;
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.client.OnDocData = nullptr; // the deadline counts the wait for a body nobody follows
    rec.client.RequestTimeout = 300;
    rec.client.URL = server.Base() + "/";
    EXPECT_EQ(SyncOutcome([&] { rec.client.Get(); }), "401 Request not completed within 300 ms");
    EXPECT_EQ(rec.client.ErrCode(), httpErrDeadline);
    finished = true;
}

} // namespace
