// A body of declared length received straight into the end of a memory stream: the stream holds
// exactly what OnDocData was handed, whether the body ends, is cut short, runs past its length, or the
// owner aborts while it arrives; a stream written in its middle gets the body there.
#include "net/HttpProt.h"
#include "tests/net/HttpTestClient.h"

#include <gtest/gtest.h>

#include <atomic>

using http_test::Response;
using http_test::THttpTestServer;
using http_test::TRecordingClient;
using http_test::TReply;

namespace {

// Larger than one receive, so most of it goes straight into the stream.
std::string Body(std::size_t Bytes) {
    std::string body(Bytes, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7 % 253);
    return body;
}

struct EndCase {
    const char* name;
    bool cut;   // the connection ends 1 MiB before the declared length
    bool reset; // it ends with a reset, else with an orderly close
    bool extra; // bytes past the declared length follow the body
    WORD error; // what the request ends with
};

const EndCase EndCases[] = {
    {"Whole", false, false, false, 0},
    {"WholeWithBytesPastItsLength", false, false, true, 0},
    {"ClosedBeforeItsEnd", true, false, false, httpErrTruncated},
    {"ResetBeforeItsEnd", true, true, false, 10054},
};

class HttpStreamReceive : public testing::TestWithParam<EndCase> {};

TEST_P(HttpStreamReceive, TheStreamHoldsWhatOnDocDataWasHanded) {
    const EndCase& c = GetParam();
    const std::string body = Body(3 << 20);
    const std::size_t sent = c.cut ? body.size() - (1 << 20) : body.size();
    std::atomic<bool> allRead{false};
    THttpTestServer server([&](int, const std::string&) {
        std::string bytes = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                            body.substr(0, sent) + (c.extra ? "PAST THE END" : "");
        TReply reply{bytes, true, c.reset, {}};
        // A reset must not overtake the bytes before it.
        if (c.reset) reply.then = [&allRead] { http_test::AwaitClient(allRead); };
        return reply;
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.received.WriteBuffer("kept", 4); // what the stream held before stays in front
    rec.client.OnDocData = [&](TObject*, const void* Data, int Len) {
        rec.docData.append(static_cast<const char*>(Data), Len);
        if (rec.docData.size() >= sent) allRead = true;
    };
    ASSERT_TRUE(rec.Get(server.Base() + "/"));
    EXPECT_EQ(rec.doneError, c.error) << rec.client.ReasonPhrase();
    EXPECT_EQ(rec.docData.size(), sent);
    EXPECT_TRUE(rec.docData == body.substr(0, sent));
    EXPECT_EQ(rec.received.Size(), static_cast<std::int64_t>(4 + sent));
    EXPECT_TRUE(rec.Body() == "kept" + rec.docData);
    EXPECT_EQ(rec.received.Position(), rec.received.Size());
}

INSTANTIATE_TEST_SUITE_P(Ends, HttpStreamReceive, testing::ValuesIn(EndCases),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

// The owner aborts while the body arrives: the stream ends with the last block it was handed.
TEST(HttpStreamReceiveAbort, TheStreamEndsWithTheLastBlockHanded) {
    const std::string body = Body(3 << 20);
    THttpTestServer server([&](int, const std::string&) {
        return TReply{Response("200 OK", "", body), true, false, {}};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    int blocks = 0;
    rec.client.OnDocData = [&](TObject*, const void* Data, int Len) {
        rec.docData.append(static_cast<const char*>(Data), Len);
        if (++blocks == 3) rec.client.Abort();
    };
    ASSERT_TRUE(rec.Get(server.Base() + "/"));
    EXPECT_EQ(rec.doneCount, 1);
    EXPECT_EQ(blocks, 3);
    EXPECT_LT(rec.docData.size(), body.size());
    EXPECT_TRUE(rec.docData == body.substr(0, rec.docData.size()));
    EXPECT_TRUE(rec.Body() == rec.docData);
}

// A stream positioned inside what it holds is written over from there, as any stream is.
TEST(HttpStreamReceiveAbort, AStreamPositionedInsideItsContentIsWrittenFromThere) {
    const std::string body = Body(3 << 20);
    THttpTestServer server([&](int, const std::string&) {
        return TReply{Response("200 OK", "", body), true, false, {}};
    });
    TRecordingClient rec;
    rec.client.SetRequestVer("1.1");
    rec.received.WriteBuffer("0123456789", 10);
    rec.received.SetPosition(2);
    ASSERT_TRUE(rec.Get(server.Base() + "/"));
    EXPECT_EQ(rec.doneError, 0);
    EXPECT_TRUE(rec.Body() == "01" + body);
    EXPECT_TRUE(rec.docData == body);
}

} // namespace
