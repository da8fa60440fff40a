/*
 * Drives TCustomWSocket over the loopback interface and checks which events it raises, in what
 * order and with which error codes. A typical test assigns handlers, sets address and port, calls
 * Connect, and then pumps messages with PumpUntil until a handler has recorded what it waits for.
 * The far end is often a plain descriptor accepted from TPlainListener, so that the test decides
 * when the peer sends, closes or resets. EventLog turns events into text where their order
 * matters; other tests count calls in local variables captured by the handlers.
 */
#include "net/WSocket.h"
#include "net/NetExceptions.h"
#include "net/WinsockBinding.h"
#include "platform/rtl/StringList.h"
#include "tests/net/SocketTestSupport.h"
#include "tests/net/TestResolver.h"

#include <gtest/gtest.h>

#include <thread>

using net_test::ClosedPort;
using net_test::PumpFor;
using net_test::PumpUntil;
using net_test::TPlainListener;

namespace {

// The enumerator's value is the index into the table, so the names must stand in the order of
// TSocketState. A state inserted there needs its name at the same place here, or the later ones
// shift.
const char* StateName(TSocketState s) {
    static const char* names[] = {"invalid",   "opened",    "bound",     "connecting", "socksconnected",
                                  "connected", "accepting", "listening", "closed"};
    return names[s];
}

// Records a socket's events as text, in order.
struct EventLog {
    // State changes, connects, reads and closes share one list, because the tests compare their
    // order across different handlers. The bytes go to a separate string, as their division into
    // reads may vary.
    std::vector<std::string> events;
    std::string received;
    // The handlers keep a pointer to this log and a reference to the socket. Neither may be moved
    // after the call, and both must exist while events can still fire. With read set to false,
    // OnDataAvailable stays free for the test's own handler.
    void Attach(TCustomWSocket& s, bool read = true) {
        s.OnChangeState = [this](TObject*, TSocketState from, TSocketState to) {
            events.push_back(std::string("state ") + StateName(from) + ">" + StateName(to));
        };
        s.OnSessionConnected = [this](TObject*, WORD e) {
            // The error code becomes part of the text, so a wait for "connected 0" is met by a
            // successful connect alone.
            events.push_back("connected " + std::to_string(e));
        };
        s.OnSessionClosed = [this](TObject*, WORD e) { events.push_back("closed " + std::to_string(e)); };
        if (read)
            s.OnDataAvailable = [this, &s](TObject*, WORD) {
                // Smaller than some payloads on purpose: 3000 bytes need at least five reads, four
                // of 700 and one of 200, so the socket must call the handler again for the rest.
                char buffer[700];
                const int n = s.Receive(buffer, sizeof buffer);
                // Receive may also return 0 at the end of the stream or a negative value on
                // failure, and neither may reach append as a length.
                if (n > 0) received.append(buffer, n);
                // Successive reads leave a single "data" entry. The expected lists would otherwise
                // depend on how the system splits the stream.
                if (events.empty() || events.back() != "data") events.push_back("data");
            };
    }
    bool Has(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
};

} // namespace

// When the owner closes, the state changes first and OnSessionClosed follows.
// PeerCloseDeliversPendingDataFirst shows the opposite order for a close by the peer.
TEST(WSocket, ClientSessionEventOrderAndOwnerClose) {
    TPlainListener server;
    TCustomWSocket client(nullptr);
    EventLog log;
    log.Attach(client);
    int sent = 0, dataSent = 0;
    client.OnSendData = [&](TObject*, int n) { sent += n; };
    client.OnDataSent = [&](TObject*, WORD) { ++dataSent; };
    client.SetAddr("127.0.0.1");
    client.SetPort(server.PortText());
    client.Connect();
    // Connect returns before the connection stands; the result arrives through the message loop.
    EXPECT_EQ(client.State(), wsConnecting);
    ASSERT_TRUE(PumpUntil([&] { return log.Has("connected 0"); }));
    // Accepting after the client reports success works because the system completes the handshake
    // for a listening socket by itself, before accept is called.
    const int peer = server.AcceptOne();
    EXPECT_EQ(client.SendStr("hello"), 5);
    ASSERT_TRUE(PumpUntil([&] { return dataSent > 0; }));
    EXPECT_EQ(sent, 5);
    ::send(peer, "world", 5, 0);
    ASSERT_TRUE(PumpUntil([&] { return log.received == "world"; }));
    EXPECT_EQ(client.GetPeerAddr(), "127.0.0.1");
    EXPECT_EQ(client.GetPeerPort(), server.PortText());
    client.Close();
    // Read only after the client has closed, which shows that bytes sent before Close still reach
    // the peer and that the peer then sees the end.
    EXPECT_EQ(net_test::ReadAll(peer), "hello");
    ::close(peer);
    const std::vector<std::string> expected = {"state closed>opened",
                                               "state opened>connecting",
                                               "state connecting>connected",
                                               "connected 0",
                                               "data",
                                               "state connected>closed",
                                               "closed 0"};
    // Comparing whole lists also catches an additional or repeated event, which single Has checks
    // would miss.
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(client.State(), wsClosed);
}

TEST(WSocket, PeerCloseDeliversPendingDataFirst) {
    TPlainListener server;
    TCustomWSocket client(nullptr);
    EventLog log;
    log.Attach(client);
    client.SetAddr("127.0.0.1");
    client.SetPort(server.PortText());
    client.Connect();
    const int peer = server.AcceptOne();
    // The peer sends and closes without a pause, so data and close may both be waiting when the
    // client first looks. The 3000 bytes exceed one read of 700, hence a close handled after the
    // first read would lose the remainder.
    const std::string payload(3000, 'p');
    ::send(peer, payload.data(), payload.size(), 0);
    ::close(peer);
    ASSERT_TRUE(PumpUntil([&] { return log.Has("closed 0"); }));
    // Pumping on after the close gives a second close notification time to appear; the count below
    // would then be 2.
    PumpFor(50);
    EXPECT_EQ(log.received, payload);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "closed 0"), 1);
    // Data, then the close, then the state change.
    const auto data = std::find(log.events.begin(), log.events.end(), "data");
    // find returns the first match, and end() if there is none, so a log without "data" fails the
    // first comparison below.
    const auto closed = std::find(log.events.begin(), log.events.end(), "closed 0");
    const auto toClosed = std::find(log.events.begin(), log.events.end(), "state connected>closed");
    EXPECT_LT(data, closed);
    EXPECT_LT(closed, toClosed);
    EXPECT_EQ(client.State(), wsClosed);
    EXPECT_EQ(client.Proto(), "tcp"); // defaults restored
    EXPECT_EQ(client.LocalAddr(), "0.0.0.0");
}

// A failed connect still moves the state to connected and calls OnSessionConnected, this time with
// 10061, the refusal. A handler must therefore look at its error argument before it treats the
// session as usable. The close that follows reports 0.
TEST(WSocket, RefusedConnectPassesThroughConnectedAndCloses) {
    TCustomWSocket client(nullptr);
    EventLog log;
    log.Attach(client);
    client.SetAddr("127.0.0.1");
    client.SetPort(std::to_string(ClosedPort()));
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return log.Has("closed 0"); }));
    const std::vector<std::string> expected = {"state closed>opened",        "state opened>connecting",
                                               "state connecting>connected", "connected 10061",
                                               "state connected>closed",     "closed 0"};
    EXPECT_EQ(log.events, expected);
}

TEST(WSocket, ListenAcceptAndDupMakeAServer) {
    // All three sockets are served by the same message loop on one thread, so no handler may block
    // while it waits for another of them.
    TCustomWSocket listener(nullptr), served(nullptr), client(nullptr);
    listener.SetAddr("127.0.0.1");
    // Port 0 lets the system choose a free one. After Listen, LocalPort gives the chosen number
    // instead of "0", and the client needs that number to connect.
    listener.SetPort("0");
    listener.Listen();
    ASSERT_EQ(listener.State(), wsListening);
    const std::string port = listener.LocalPort();
    EXPECT_NE(port, "0");
    EXPECT_EQ(listener.GetBoundPort(), port);
    listener.OnSessionAvailable = [&](TObject*, WORD error) {
        EXPECT_EQ(error, 0);
        // Accept yields the descriptor of the new connection and Dup makes the served socket work
        // on it, so the listener remains free for further clients.
        served.Dup(listener.Accept());
    };
    EventLog serverLog, clientLog;
    serverLog.Attach(served);
    clientLog.Attach(client);
    // Must come after Attach, whose own reading handler it replaces. It fills serverLog.received
    // itself, because the replaced handler did that before.
    served.OnDataAvailable = [&](TObject*, WORD) {
        const std::string s = served.ReceiveStr();
        serverLog.received += s;
        // An empty string means that there was nothing to read, as at the end of the stream, and
        // gets no answer. "ping" comes back as "echo:ping".
        if (!s.empty()) served.SendStr("echo:" + s);
    };
    client.SetAddr("127.0.0.1");
    client.SetPort(port);
    client.Connect();
    // Each end learns of the connection through its own notification, in no fixed order, so the
    // wait covers both.
    ASSERT_TRUE(PumpUntil([&] { return served.State() == wsConnected && clientLog.Has("connected 0"); }));
    client.SendStr("ping");
    ASSERT_TRUE(PumpUntil([&] { return clientLog.received == "echo:ping"; }));
    EXPECT_EQ(serverLog.received, "ping");
    client.Close();
    // The served socket hears of the client's close from the network and needs the loop to run
    // before its state changes.
    ASSERT_TRUE(PumpUntil([&] { return served.State() == wsClosed; }));
    EXPECT_TRUE(serverLog.Has("closed 0"));
}

// One socket is used throughout, and each step supplies just the setting the previous message
// asked for. That fixes the order of the checks: port, then address, then protocol, then the
// resolving of the port name.
TEST(WSocket, ConfigurationErrors) {
    TCustomWSocket s(nullptr);
    // Turns the outcome of a call into text, with "(none)" for a call that raises nothing, so a
    // missing exception shows up as a plain mismatch. It relies on OnError being unassigned.
    auto message = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const ESocketException& e) {
            return e.Message();
        }
        return std::string("(none)");
    };
    EXPECT_EQ(message([&] { s.Connect(); }), "Connect: No Port Specified");
    s.SetPort("1");
    EXPECT_EQ(message([&] { s.Connect(); }), "Connect: No IP Address Specified");
    s.SetAddr("127.0.0.1");
    s.SetProto("");
    EXPECT_EQ(message([&] { s.Connect(); }), "Connect: No Protocol Specified");
    s.SetProto("tcp");
    s.SetPort("http-nonexistent-service");
    // rfind with position 0 matches at the very start or not at all, so this compares the
    // beginning and leaves the end of the message open.
    EXPECT_EQ(message([&] { s.Connect(); }).rfind("connect: Winsock Resolve Port: Cannot convert port", 0),
              0u);
    EXPECT_EQ(message([&] { s.Send("x", 1); }), "Socket is not connected (#10057 in Send)");
}

TEST(WSocket, ConnectTwiceAndSettersWhileOpen) {
    TPlainListener server;
    TCustomWSocket s(nullptr);
    s.SetAddr("127.0.0.1");
    s.SetPort(server.PortText());
    s.Connect();
    // The first connect is still in progress here, as no message has been pumped since. Being
    // under way is already enough for a second call to be refused.
    EXPECT_THROW(s.Connect(), ESocketException);
    try {
        s.SetAddr("127.0.0.2");
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // cannot swallow it.
        FAIL();
    } catch (const ESocketException& e) {
        EXPECT_EQ(e.Message(), "Cannot change Addr if not closed");
    }
    s.Close();
    // After a close the port must be assigned again.
    try {
        s.Connect();
        FAIL();
    } catch (const ESocketException& e) {
        EXPECT_EQ(e.Message(), "Connect: No Port Specified");
    }
    s.SetLocalAddr("");
    EXPECT_EQ(s.LocalAddr(), "0.0.0.0");
}

// Assigning OnError changes how failures are reported: Connect returns normally, Send returns -1,
// and the handler runs once for each. Callers then have to check results or LastError, since
// nothing is raised.
TEST(WSocket, OnErrorTakesFailuresInsteadOfExceptions) {
    TCustomWSocket s(nullptr);
    int errors = 0;
    s.OnError = [&](TObject* sender) {
        EXPECT_EQ(sender, &s);
        ++errors;
    };
    s.Connect(); // no port
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(s.Send("x", 1), -1);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(s.LastError(), 10057);
}

TEST(WSocket, SendOfNothingStillReportsDataSent) {
    TPlainListener server;
    TCustomWSocket s(nullptr);
    bool connected = false;
    int dataSent = 0;
    s.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
    s.OnDataSent = [&](TObject*, WORD e) {
        EXPECT_EQ(e, 0);
        ++dataSent;
    };
    s.SetAddr("127.0.0.1");
    s.SetPort(server.PortText());
    s.Connect();
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
    // Taken after the connection stands, so that a report which came along with the connect cannot
    // satisfy the wait below.
    const int before = dataSent;
    // A null buffer is accepted with length 0 and the result is 0, not -1. The report still comes
    // through OnDataSent, so code that sends its next piece from there keeps going after an empty
    // one.
    EXPECT_EQ(s.Send(nullptr, 0), 0);
    ASSERT_TRUE(PumpUntil([&] { return dataSent > before; }));
}

TEST(WSocket, WithoutReaderDataIsDiscardedAndSocketStays) {
    TPlainListener server;
    TCustomWSocket s(nullptr);
    bool connected = false;
    s.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
    s.SetAddr("127.0.0.1");
    s.SetPort(server.PortText());
    s.Connect();
    const int peer = server.AcceptOne();
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
    ::send(peer, "ignored", 7, 0);
    // Has to be read before the next pumping, since handling the notification is what empties the
    // buffer. "ignored" has seven bytes.
    EXPECT_EQ(s.GetRcvdCount(), 7); // on loopback the bytes are there once send returns
    ASSERT_TRUE(PumpUntil([&] { return s.GetRcvdCount() == 0; }));
    // Throwing the bytes away must not be taken for an error or for the peer's end.
    EXPECT_EQ(s.State(), wsConnected);
    ::close(peer);
}

TEST(WSocket, ReceiveLoopAndOneEventPerNotification) {
    // Runs once with the default options and once with wsoNoReceiveLoop. The number of calls the
    // handler sees has to be the same in both modes.
    for (bool noLoop : {false, true}) {
        TPlainListener server;
        TCustomWSocket s(nullptr);
        bool connected = false;
        int events = 0;
        std::string got;
        s.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
        s.OnDataAvailable = [&](TObject*, WORD) {
            ++events;
            // Ten bytes per call against a payload of 100 force repeated events: each call leaves
            // data behind until the tenth has taken the last bytes.
            char buffer[10];
            const int n = s.Receive(buffer, sizeof buffer);
            if (n > 0) got.append(buffer, n);
        };
        if (noLoop) s.SetComponentOptions({wsoNoReceiveLoop});
        s.SetAddr("127.0.0.1");
        s.SetPort(server.PortText());
        s.Connect();
        const int peer = server.AcceptOne();
        ASSERT_TRUE(PumpUntil([&] { return connected; }));
        const std::string payload(100, 'q');
        ::send(peer, payload.data(), payload.size(), 0);
        ASSERT_TRUE(PumpUntil([&] { return got.size() == payload.size(); }));
        EXPECT_EQ(events, 10) << noLoop; // ten reads of ten bytes either way
        ::close(peer);
    }
}

TEST(WSocket, HandlerThatReadsNothingDoesNotHangTheLoop) {
    TPlainListener server;
    TCustomWSocket s(nullptr);
    bool connected = false;
    int calls = 0;
    s.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
    // Leaves the data where it is, so the socket has reason to call again. Reaching three calls
    // shows that it does, and the return of PumpUntil shows that the calls do not hold the message
    // loop forever.
    s.OnDataAvailable = [&](TObject*, WORD) { ++calls; };
    s.SetAddr("127.0.0.1");
    s.SetPort(server.PortText());
    s.Connect();
    const int peer = server.AcceptOne();
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
    ::send(peer, "stuck", 5, 0);
    ASSERT_TRUE(PumpUntil([&] { return calls >= 3; }));
    // The loop keeps answering: a late reader still gets the bytes.
    std::string got;
    // The handler is exchanged while the bytes still wait, and no further send follows. They can
    // only arrive through a repeated notification.
    s.OnDataAvailable = [&](TObject*, WORD) { got += s.ReceiveStr(); };
    ASSERT_TRUE(PumpUntil([&] { return got == "stuck"; }));
    ::close(peer);
}

// UDP has no handshake, so Connect itself sets the state and calls OnSessionConnected before it
// returns. That is why nothing is pumped here, and why a port without a listener will do.
TEST(WSocket, DatagramConnectIsConnectedAtOnce) {
    TCustomWSocket s(nullptr);
    std::vector<WORD> connected;
    s.OnSessionConnected = [&](TObject*, WORD e) { connected.push_back(e); };
    s.SetProto("udp");
    s.SetAddr("127.0.0.1");
    s.SetPort(std::to_string(ClosedPort()));
    s.Connect();
    EXPECT_EQ(s.State(), wsConnected);
    // The braces make a list with the single element 0: one event, without error.
    EXPECT_EQ(connected, std::vector<WORD>{0});
    s.Close();
}

TEST(WSocket, DatagramsBetweenTwoSockets) {
    TCustomWSocket receiver(nullptr), sender(nullptr);
    receiver.SetProto("udp");
    receiver.SetAddr("127.0.0.1");
    receiver.SetPort("0");
    std::string got;
    receiver.OnDataAvailable = [&](TObject*, WORD) {
        char buffer[100];
        TSockAddrIn from;
        const int n = receiver.ReceiveFrom(buffer, sizeof buffer, from);
        // assign instead of append, because a datagram arrives as a whole message and not as part
        // of a stream.
        if (n > 0) got.assign(buffer, n);
    };
    receiver.Listen();
    // Listening with "udp" ends in wsConnected, not wsListening, as there are no sessions to
    // accept.
    ASSERT_EQ(receiver.State(), wsConnected);
    // The system replaced port 0 when the socket was bound; the sender needs the real number.
    const std::string port = receiver.GetBoundPort();
    sender.SetProto("udp");
    sender.SetAddr("127.0.0.1");
    sender.SetPort(port);
    sender.Connect();
    sender.SendStr("datagram");
    ASSERT_TRUE(PumpUntil([&] { return got == "datagram"; }));
}

TEST(WSocket, ManyConnectionsLeakNoDescriptors) {
    TCustomWSocket listener(nullptr);
    listener.SetAddr("127.0.0.1");
    listener.SetPort("0");
    listener.SetListenBacklog(128);
    listener.Listen();
    const std::string port = listener.LocalPort();
    int accepted = 0;
    listener.OnSessionAvailable = [&](TObject*, WORD) {
        const TSocket fd = listener.Accept();
        // Only a real descriptor is closed and counted, so the total below stands for accepted
        // connections and not for events.
        if (fd != INVALID_SOCKET) {
            ::close(fd);
            ++accepted;
        }
    };
    // Counted while the listener is already open, so its own descriptors are part of both counts
    // and only what the clients and accepted connections leave behind can make a difference.
    const int before = net_test::OpenDescriptorCount();
    for (int i = 0; i < 2000; ++i) {
        TCustomWSocket client(nullptr);
        bool done = false;
        client.OnSessionConnected = [&](TObject*, WORD) { done = true; };
        client.SetAddr("127.0.0.1");
        client.SetPort(port);
        client.Connect();
        ASSERT_TRUE(PumpUntil([&] { return done; })) << i;
        client.Close();
    }
    // Clients may be done before the listener has accepted them. Waiting for all 2000 ensures that
    // the accepted descriptors are closed before the final count.
    ASSERT_TRUE(PumpUntil([&] { return accepted == 2000; }));
    EXPECT_EQ(net_test::OpenDescriptorCount(), before);
}

TEST(WSocket, DnsLookups) {
    // Lookups are answered from the tables below while the scope lives, so the results do not
    // depend on the machine's name service.
    net_test::TResolverScope scope;
    scope.resolver->hosts["localhost"] = {htonl(0x7F000001)};
    scope.resolver->hosts["other"] = {htonl(0x7F000002), htonl(0x7F000003)};
    scope.resolver->names[htonl(0x7F000001)] = {"localhost", "", "loopback"};
    TCustomWSocket s(nullptr);
    std::vector<WORD> done;
    s.OnDnsLookupDone = [&](TObject*, WORD e) { done.push_back(e); };

    s.DnsLookup("127.0.0.1"); // answered at once
    EXPECT_EQ(done, std::vector<WORD>{0});
    EXPECT_EQ(s.DnsResult(), "127.0.0.1");
    EXPECT_EQ(s.DnsResultList().Count(), 1);

    // An IPv6 address is its own answer too, never a name for the resolver (which knows none such).
    for (const char* address : {"::1", "[::1]", "::ffff:127.0.0.1"}) {
        done.clear();
        s.DnsLookup(address);
        EXPECT_EQ(done, std::vector<WORD>{0}) << address;
        // The brackets used around IPv6 addresses in URLs are removed, so "[::1]" gives "::1". The
        // other forms come back unchanged.
        EXPECT_EQ(s.DnsResult(), address[0] == '[' ? "::1" : address);
    }

    done.clear();
    s.DnsLookup("localhost");
    s.DnsLookup("other"); // replaces the first silently
    ASSERT_TRUE(PumpUntil([&] { return !done.empty(); }));
    // Gives the replaced lookup time to report late. One entry in the list and the first address
    // of "other" show that it did not.
    PumpFor(50);
    EXPECT_EQ(done, std::vector<WORD>{0});
    EXPECT_EQ(s.DnsResult(), "127.0.0.2");
    EXPECT_EQ(s.DnsResultList().Count(), 2);

    done.clear();
    s.DnsLookup("nowhere");
    ASSERT_TRUE(PumpUntil([&] { return !done.empty(); }));
    // 11001 is the Winsock code for a host that was not found; the name is in neither table.
    EXPECT_EQ(done, std::vector<WORD>{11001});

    done.clear();
    s.DnsLookup("localhost");
    s.CancelDnsLookup();
    // Cancelling reports 10004 from within the call itself. The pumping that follows shows that
    // the abandoned lookup adds no second report.
    EXPECT_EQ(done, std::vector<WORD>{10004});
    PumpFor(50);
    EXPECT_EQ(done.size(), 1u);
    s.CancelDnsLookup(); // nothing pending: nothing happens
    EXPECT_EQ(done.size(), 1u);

    done.clear();
    // The synchronous form also reports through OnDnsLookupDone, and has done so by the time it
    // returns.
    s.ReverseDnsLookupSync("127.0.0.1");
    EXPECT_EQ(done, std::vector<WORD>{0});
    EXPECT_EQ(s.DnsResult(), "localhost");
    EXPECT_EQ(s.DnsResultList().Count(), 2); // the empty alias is left out

    done.clear();
    s.SetAddr("x"); // keep OnError unassigned: the bad argument raises and then reports 10022
    EXPECT_THROW(s.ReverseDnsLookupSync(std::string(257, '1')), ESocketException);
}

TEST(WSocket, LargeSendIsQueuedAndDrainedAsThePeerReads) {
    TPlainListener server;
    TCustomWSocket s(nullptr);
    bool connected = false;
    int dataSent = 0;
    s.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
    s.OnDataSent = [&](TObject*, WORD) { ++dataSent; };
    s.SetAddr("127.0.0.1");
    s.SetPort(server.PortText());
    s.Connect();
    const int peer = server.AcceptOne();
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
    std::string payload(8 << 20, '\0');
    // Multiplying by 131 alone repeats every 256 bytes, so a lost or exchanged block could go
    // unnoticed. Adding i >> 12 shifts the pattern by one every 4096 bytes: position 0 holds 0,
    // position 4096 holds 1.
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 131 + (i >> 12));
    // A small system buffer and a peer that does not read yet make sure that most of the 8 MiB
    // cannot leave at once.
    s.SetSocketSndBufSize(16384);
    // Send returns the full length although only part has gone out; the socket keeps the rest and
    // sends it while messages are pumped.
    EXPECT_EQ(s.Send(payload.data(), static_cast<int>(payload.size())), static_cast<int>(payload.size()));
    EXPECT_GT(s.QueuedBytes(), 0); // the peer reads nothing yet: the system took only part
    std::string got;
    // Started only after the queue was seen filled. Reading needs its own thread because this one
    // has to pump, and got may not be touched here until the join.
    std::thread reader([&] { got = net_test::ReadAll(peer); });
    ASSERT_TRUE(PumpUntil([&] { return s.AllSent(); }, 20000));
    EXPECT_EQ(s.QueuedBytes(), 0);
    ASSERT_TRUE(PumpUntil([&] { return dataSent > 0; }));
    // Closing gives ReadAll the end it reads up to, so it has to come before the join.
    s.Close();
    reader.join();
    ::close(peer);
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of payload.
    EXPECT_TRUE(got == payload);
}

TEST(WSocket, LibraryStartsOnFirstUseAndStopsWithLastSocket) {
    // Holds only if no socket from elsewhere still uses the library. Unloading it first makes the
    // outcome independent of the tests that ran before.
    ASSERT_EQ(WinsockUserCount(), 0);
    UnloadWinsock();
    {
        TCustomWSocket s(nullptr);
        // Creating a socket object does not load the library; Connect is the first call here that
        // needs it.
        EXPECT_FALSE(WinsockLoaded());
        s.SetAddr("127.0.0.1");
        s.SetPort(std::to_string(ClosedPort()));
        s.Connect();
        EXPECT_TRUE(WinsockLoaded());
        try {
            // The wanted version can only be chosen before the library is loaded, so the setter
            // raises now.
            s.SetReqVerHigh(2);
            FAIL();
        } catch (const ESocketException& e) {
            EXPECT_EQ(e.Message(),
                      "Invalid argument (#10022 in SetReqVerHigh: WinSock version can't be changed now)");
        }
        s.Abort();
    }
    // Leaving the block destroyed the only socket, and with it went the last user of the library.
    EXPECT_FALSE(WinsockLoaded());
}

TEST(WSocket, LoggerHearsConnectAndPauseStopsEvents) {
    TPlainListener server;
    TNetLogger logger(nullptr);
    std::vector<std::string> logged;
    // Selects the kinds of messages to be delivered and the event as their destination.
    logger.SetLogOptions({loDestEvent, loWsockInfo});
    logger.SetOnNetLogEvent([&](TObject*, TLogOption, const std::string& msg) { logged.push_back(msg); });
    TCustomWSocket s(nullptr);
    s.SetNetLogger(&logger);
    bool connected = false;
    std::string got;
    s.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
    s.OnDataAvailable = [&](TObject*, WORD) { got += s.ReceiveStr(); };
    s.SetAddr("127.0.0.1");
    s.SetPort(server.PortText());
    s.Connect();
    ASSERT_FALSE(logged.empty());
    // The message is there without any pumping, because Connect logs its target as it starts.
    EXPECT_EQ(logged[0], "TWSocket will connect to 127.0.0.1:" + server.PortText());
    const int peer = server.AcceptOne();
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
    // Only after the connect was reported, as a paused socket would hold back that event too.
    s.Pause();
    ::send(peer, "later", 5, 0);
    PumpFor(50);
    EXPECT_EQ(got, "");
    s.Resume();
    // Bytes that came during the pause are not lost; they are announced after Resume without a new
    // send.
    ASSERT_TRUE(PumpUntil([&] { return got == "later"; }));
    ::close(peer);
}

TEST(WSocket, ExceptionInAHandlerAbortsUnlessTheOwnerSaysNo) {
    for (bool keep : {false, true}) {
        TPlainListener server;
        TCustomWSocket s(nullptr);
        bool connected = false;
        std::string seen;
        s.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
        s.OnDataAvailable = [&](TObject*, WORD) {
            // Takes the byte before throwing, so in the round that keeps the socket open the same
            // data does not call the handler again.
            s.ReceiveStr();
            throw ESocketException("handler failed");
        };
        s.SetOnBgException([&](TObject*, Exception& e, bool& canClose) {
            seen = e.Message();
            // The exception stops inside the socket and reaches this handler instead of the
            // message loop. Its canClose decides: true closes the socket, false leaves it
            // connected.
            canClose = !keep;
        });
        s.SetAddr("127.0.0.1");
        s.SetPort(server.PortText());
        s.Connect();
        const int peer = server.AcceptOne();
        ASSERT_TRUE(PumpUntil([&] { return connected; }));
        ::send(peer, "x", 1, 0);
        ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
        EXPECT_EQ(seen, "handler failed");
        EXPECT_EQ(s.State(), keep ? wsConnected : wsClosed);
        ::close(peer);
    }
}

TEST(WSocket, CloseDelayedAndFlush) {
    TPlainListener server;
    TCustomWSocket s(nullptr);
    bool connected = false, closed = false;
    s.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
    s.OnSessionClosed = [&](TObject*, WORD) { closed = true; };
    s.SetAddr("127.0.0.1");
    s.SetPort(server.PortText());
    s.Connect();
    const int peer = server.AcceptOne();
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
    TSockAddrIn peerName, ownName;
    ASSERT_EQ(s.GetPeerName(peerName), 0);
    ASSERT_EQ(s.GetSockName(ownName), 0);
    // Ports in a socket address are in network byte order, so ntohs is needed before comparing
    // them.
    EXPECT_EQ(ntohs(peerName.sin_port), server.port);
    EXPECT_EQ(s.GetBoundPort(), std::to_string(ntohs(ownName.sin_port)));
    const std::string payload(1 << 20, 'f');
    s.SetSocketSndBufSize(16384);
    std::string got;
    // Must run before Flush, which waits until the queue is empty: with a 16384 byte buffer, 1 MiB
    // cannot leave unless the peer reads.
    std::thread reader([&] { got = net_test::ReadAll(peer); });
    s.SendStr(payload);
    s.Flush();
    EXPECT_TRUE(s.AllSent());
    s.CloseDelayed();
    EXPECT_EQ(s.State(), wsConnected); // not yet: the close waits for its message
    ASSERT_TRUE(PumpUntil([&] { return closed; }));
    reader.join();
    ::close(peer);
    EXPECT_EQ(got.size(), payload.size());
}

TEST(WSocket, DatagramToBroadcastEnablesBroadcastWithoutSending) {
    TCustomWSocket s(nullptr);
    s.SetProto("udp");
    s.SetAddr("255.255.255.255");
    s.SetPort("9");
    // On Linux, connecting a datagram socket to the broadcast address fails unless SO_BROADCAST is
    // set, so the socket has to set the option before it connects.
    s.Connect(); // a datagram association sends nothing by itself
    ASSERT_EQ(s.State(), wsConnected);
    int broadcast = 0;
    socklen_t len = sizeof broadcast;
    ASSERT_EQ(getsockopt(s.HSocket(), SOL_SOCKET, SO_BROADCAST, &broadcast, &len), 0);
    EXPECT_EQ(broadcast, 1);
    s.Abort();
}

TEST(WSocket, FailingSystemCallGoesToOnErrorWithItsCode) {
    TPlainListener busy;
    TCustomWSocket s(nullptr);
    int errors = 0;
    s.OnError = [&](TObject*) { ++errors; };
    s.SetAddr("127.0.0.1");
    s.SetPort(busy.PortText());
    s.SetLocalAddr("127.0.0.1");
    s.SetLocalPort(busy.PortText()); // taken by the listener
    // Binding to the local port fails with 10048, address in use. Connect reports that once and
    // goes no further, which leaves an open socket that Abort has to close.
    s.Connect();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(s.LastError(), 10048);
    EXPECT_EQ(s.State(), wsOpened); // stopped there: nothing was connected from another port
    s.Abort();
    EXPECT_EQ(s.State(), wsClosed);
}

TEST(WSocket, SendOnABrokenConnectionClosesAndReportsInsteadOfRaising) {
    TPlainListener server;
    TCustomWSocket s(nullptr);
    bool connected = false;
    std::vector<WORD> closed;
    s.OnSessionConnected = [&](TObject*, WORD) { connected = true; };
    s.OnSessionClosed = [&](TObject*, WORD e) { closed.push_back(e); };
    s.SetAddr("127.0.0.1");
    s.SetPort(server.PortText());
    s.Connect();
    const int peer = server.AcceptOne();
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
    // Lingering switched on with a time of zero makes close send a reset instead of the usual
    // orderly end.
    linger reset{1, 0};
    setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(peer); // the peer resets the connection
    EXPECT_NO_THROW(s.SendStr("anyone there?"));
    // Nothing was pumped since the reset, so the close was reported from within SendStr, with
    // 10054 as its code. The pumping below shows that no second report follows.
    EXPECT_EQ(closed, std::vector<WORD>{10054});
    EXPECT_EQ(s.State(), wsClosed);
    PumpFor(20);
    EXPECT_EQ(closed.size(), 1u);
}

TEST(WSocket, DestroyedLoggerIsForgotten) {
    TCustomWSocket s(nullptr);
    {
        // The logger dies before the socket that refers to it; its destruction has to clear that
        // reference, or the socket would later log through a dead object.
        TNetLogger logger(nullptr);
        s.SetNetLogger(&logger);
        EXPECT_EQ(s.NetLogger(), &logger);
    }
    EXPECT_EQ(s.NetLogger(), nullptr);
}

// An owner that closes the socket on reading the peer's end, while the socket delivers the last data
// of a close notification, hears of the close once.
TEST(WSocket, OwnerClosingOnThePeersEndHearsOfTheCloseOnce) {
    TPlainListener server;
    TCustomWSocket client(nullptr);
    EventLog log;
    // Leaves reading to the handler below, which also needs to see the result 0 that the log's own
    // handler would pass over.
    log.Attach(client, false);
    client.OnDataAvailable = [&](TObject*, WORD) {
        char buffer[64];
        const int n = client.Receive(buffer, sizeof buffer);
        if (n > 0) log.received.append(buffer, n);
        // 0 marks the end of the stream and is the only result that closes. A negative one, which
        // may just mean that nothing is there yet, is ignored.
        if (n == 0) client.Close();
    };
    client.SetAddr("127.0.0.1");
    client.SetPort(server.PortText());
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return log.Has("connected 0"); }));
    const int peer = server.AcceptOne();
    ::send(peer, "bye", 3, 0);
    // The data is taken before the peer closes, so the close notification later finds only the end
    // of the stream.
    ASSERT_TRUE(PumpUntil([&] { return log.received == "bye"; }));
    ::close(peer);
    ASSERT_TRUE(PumpUntil([&] { return log.Has("closed 0"); }));
    PumpFor(50);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "closed 0"), 1);
    EXPECT_EQ(client.State(), wsClosed);
}
