/*
 * Checks how a socket in line mode turns received bytes into whole lines. The fixture connects a
 * client to a plain peer on the loopback address; a test writes bytes at the peer and pumps events
 * until the client's handlers have recorded what they got. A handler has to be replaced before the
 * peer sends, or the fixture's own handler would take the data. The last test works without the
 * fixture and covers the calls that wait for a flag.
 */
#include "net/LineWSocket.h"
#include "tests/net/SocketTestSupport.h"

#include <gtest/gtest.h>

using net_test::PumpFor;
using net_test::PumpUntil;
using net_test::TPlainListener;

namespace line_mode_test {

// A line-mode client connected to a plain peer socket that the test writes to.
class LineModeTest : public ::testing::Test {
protected:
    // Handlers are set before Connect so that no event can pass unrecorded, and the pump runs
    // until the session is up, so each test starts connected.
    void SetUp() override {
        client.SetLineMode(true);
        client.OnSessionConnected = [this](TObject*, WORD) { connected = true; };
        client.OnSessionClosed = [this](TObject*, WORD) { lines.push_back("<closed>"); };
        client.OnDataAvailable = [this](TObject*, WORD) { lines.push_back(client.ReceiveStr()); };
        client.SetAddr("127.0.0.1");
        client.SetPort(server.PortText());
        client.Connect();
        peer = server.AcceptOne();
        ASSERT_TRUE(PumpUntil([&] { return connected; }));
    }
    void TearDown() override {
        // A test that closes the peer itself sets it to -1; closing the number again could hit a
        // descriptor opened since.
        if (peer >= 0) ::close(peer);
    }
    void PeerSends(const std::string& bytes) { ::send(peer, bytes.data(), bytes.size(), 0); }
    // Waits until the client took in what was sent (held or delivered).
    void Settle(std::size_t lineCount) {
        // The result is not looked at: after a timeout the caller's comparison of lines fails and
        // shows what did arrive.
        PumpUntil([&] { return lines.size() >= lineCount; }, 20000);
    }

    TPlainListener server;
    TWSocket client{nullptr};
    int peer = -1;
    bool connected = false;
    std::vector<std::string> lines;
};

} // namespace line_mode_test

using namespace line_mode_test;

TEST_F(LineModeTest, LineEndSplitBetweenReceptions) {
    PeerSends("ab\r");
    // Waits until the three bytes "ab\r" are held, otherwise TCP could join both sends and the
    // line end would not be split.
    PumpUntil([&] { return client.RcvdCount() == 3; });
    EXPECT_TRUE(lines.empty());
    PeerSends("\ncd\r\n");
    Settle(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\r\n", "cd\r\n"}));
}

TEST_F(LineModeTest, TwoLinesInOneReceptionFireTwice) {
    PeerSends("one\r\ntwo\r\n");
    Settle(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"one\r\n", "two\r\n"}));
}

TEST_F(LineModeTest, LineLimitDropsAnOverlongLine) {
    client.SetLineLimit(10);
    std::vector<int> reported;
    // Eleven bytes against a limit of 10. The flag comes in as true, and leaving it so discards
    // the held bytes, so "ok" starts a fresh line.
    client.OnLineLimitExceeded = [&](TObject*, int length, bool& clear) {
        reported.push_back(length);
        EXPECT_TRUE(clear);
    };
    PeerSends("0123456789A");
    ASSERT_TRUE(PumpUntil([&] { return !reported.empty(); }));
    EXPECT_EQ(reported, std::vector<int>{11});
    EXPECT_EQ(client.RcvdCount(), 0);
    PeerSends("ok\r\n");
    Settle(1);
    EXPECT_EQ(lines, std::vector<std::string>{"ok\r\n"});
}

TEST_F(LineModeTest, PartlyReadLineIsOfferedAgain) {
    std::vector<std::string> pieces;
    client.OnDataAvailable = [&](TObject*, WORD) {
        // Ten bytes through a buffer of three take four calls, 3 + 3 + 3 + 1, and the third piece
        // ends between CR and LF.
        char buffer[3];
        const int n = client.Receive(buffer, sizeof buffer);
        pieces.emplace_back(buffer, std::max(n, 0));
    };
    PeerSends("12345678\r\n");
    ASSERT_TRUE(PumpUntil([&] { return pieces.size() == 4; }));
    EXPECT_EQ(pieces, (std::vector<std::string>{"123", "456", "78\r", "\n"}));
}

TEST_F(LineModeTest, SwitchingLineModeOffMidLineDeliversTheRestRawInOrder) {
    std::string raw;
    std::vector<std::string> seen;
    client.OnDataAvailable = [&](TObject*, WORD) {
        if (client.LineMode()) {
            char buffer[4];
            const int n = client.Receive(buffer, sizeof buffer);
            seen.emplace_back(buffer, std::max(n, 0));
            client.SetLineMode(false);
        } else {
            raw += client.ReceiveStr();
        }
    };
    PeerSends("abcdefgh\r\nnext\r\nmore");
    // After "abcd" 16 bytes remain: 6 of the first line, 6 of "next" with its line end, and 4 of
    // "more".
    ASSERT_TRUE(PumpUntil([&] { return raw.size() >= 16; }));
    EXPECT_EQ(seen, std::vector<std::string>{"abcd"});
    EXPECT_EQ(raw, "efgh\r\nnext\r\nmore");
}

TEST_F(LineModeTest, PeerCloseDeliversUnterminatedRestAsLastLine) {
    PeerSends("xyz");
    ::close(peer);
    peer = -1;
    ASSERT_TRUE(PumpUntil([&] { return !lines.empty() && lines.back() == "<closed>"; }));
    EXPECT_EQ(lines, (std::vector<std::string>{"xyz", "<closed>"}));
}

TEST_F(LineModeTest, HandlerThatReadsNothingDropsTheLine) {
    int calls = 0;
    client.OnDataAvailable = [&](TObject*, WORD) { ++calls; };
    PeerSends("lost\r\nkept\r\n");
    ASSERT_TRUE(PumpUntil([&] { return calls >= 2; }));
    // Gives an unwanted third call time to show up.
    PumpFor(20);
    EXPECT_EQ(calls, 2); // once per line, then each is dropped
    EXPECT_EQ(client.RcvdCount(), 0);
}

TEST_F(LineModeTest, SendLine) {
    EXPECT_EQ(client.SendLine(""), 0);
    EXPECT_EQ(client.SendLine("abcd"), 6);
    // Closing first gives the peer an end of stream to read up to.
    client.Close();
    EXPECT_EQ(net_test::ReadAll(peer), "abcd\r\n");
}

TEST_F(LineModeTest, LineEditingWithEcho) {
    client.SetLineEdit(true);
    client.SetLineEcho(true);
    PeerSends("abc\bd\r\n");
    Settle(1);
    EXPECT_EQ(lines, std::vector<std::string>{"abd\r\n"});
    client.Close();
    // The echo of a backspace is back, blank, back, which wipes the character from a terminal. The
    // line itself just loses its "c".
    EXPECT_EQ(net_test::ReadAll(peer), "abc\b \bd\r\n");
}

TEST_F(LineModeTest, LineEditingExpandsTabs) {
    client.SetLineEdit(true);
    PeerSends("ab\tc\r\n");
    Settle(1);
    // The tab fills up to the next multiple of eight: two letters, then six blanks.
    EXPECT_EQ(lines, std::vector<std::string>{"ab      c\r\n"});
}

TEST(SyncWSocket, WaitForFlag) {
    TPlainListener server;
    TWSocket client(nullptr);
    bool connected = false;
    client.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
    client.SetAddr("127.0.0.1");
    client.SetPort(server.PortText());
    EXPECT_EQ(client.RunAndWait([&] { client.Connect(); }, connected), 0);
    EXPECT_TRUE(connected);
    bool never = false;
    client.SetTimeout(30);
    // 12001 comes back both for a flag that stays false past the timeout and for a terminated
    // client, so the code alone does not tell which it was.
    EXPECT_EQ(client.WaitForFlag(never), 12001);
    client.SetTimeout(0);
    client.SetTerminated(true);
    EXPECT_EQ(client.WaitForFlag(never), 12001);
}
