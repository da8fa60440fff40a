// The database client against a scripted database server on loopback: queries with one, several or
// no matches, reading and parsing the chosen entry, and the failures on the way.
#include "cd/Cddb.h"
#include "net/HttpProt.h"
#include "net/LineWSocket.h"
#include "tests/cd/SimulatedCDDevice.h"
#include "tests/net/HttpTestClient.h"
#include "tests/net/SocketTestSupport.h"
#include "tests/net/TestResolver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <arpa/inet.h>
#include <thread>

namespace cddb_client_test {

using namespace cd_test;
using http_test::Response;
using http_test::THttpTestServer;
using http_test::TReply;

// 13 tracks 200 s apart from 2 s, lead-out at 45:33: disc identifier 530aab0d.
std::vector<std::uint8_t> ThirteenTracks() {
    std::vector<TSimTrack> tracks;
    for (int i = 0; i < 13; ++i)
        tracks.push_back({(2 + 200 * i) * 75 - LeadInFrames});
    return RawToc(1, tracks, 2733 * 75 - LeadInFrames);
}

TReply Text(const std::string& body) {
    return {Response("200 OK", "Content-Type: text/plain\r\n", body, "HTTP/1.0"), true};
}

const std::string EntryReply = "210 rock 530aab0d CD database entry follows (until terminating `.')\r\n"
                               "# xmcd\r\n#\r\n# Track frame offsets:\r\n#\t150\r\n#\t15150\r\n#\r\n"
                               "# Disc length: 2733 seconds\r\n#\r\n# Revision: 1\r\n#\r\n"
                               "DISCID=530aab0d\r\nDTITLE=Some Artist / Some Album\r\nDYEAR=2001\r\n"
                               "TTITLE0=Opening\r\nTTITLE1=Second Song\r\nEXTD=\r\nEXTT0=\r\nEXTT1=\r\n"
                               "PLAYORDER=\r\n.\r\n";

class CddbClient : public ::testing::Test {
protected:
    CddbClient() : override_(sim) { sim.AddDrive(ThirteenTracks()); }

    // A client pointed at the server, recording its statuses and answering match choices with `choice`.
    std::unique_ptr<TCddb> Client(const THttpTestServer& server) {
        auto cddb = std::make_unique<TCddb>(nullptr);
        cddb->ServerAddr = "127.0.0.1";
        cddb->ServerPort = server.Port();
        cddb->ServerType = HTTP;
        cddb->EmailUser = "user@example.org";
        cddb->ClientName = "discgrab";
        cddb->ClientVersion = "2.0";
        TCddb* client = cddb.get();
        cddb->OnStatusMessage = TStatusEvent(
            [this, client](TObject*, const std::string& s) {
                statuses.push_back(s);
                statusStates.push_back(client->RequestState());
            },
            this);
        cddb->OnMatch = TMatchEvent(
            [this](TObject*, const TMatchArray& m, int& rightOne) {
                offered.clear();
                for (const std::string& s : m)
                    if (!s.empty()) offered.push_back(s);
                rightOne = choice;
            },
            this);
        EXPECT_TRUE(cddb->ReadDriveTOC(0));
        return cddb;
    }

    // Runs an operation and waits until the client left the state it started.
    bool Run(TCddb& cddb, bool (TCddb::*operation)()) {
        if ((cddb.*operation)()) return false;
        const int sent = cddb.RequestState();
        return net_test::PumpUntil([&] { return cddb.RequestState() != sent; });
    }

    bool Saw(const std::string& status) const {
        return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    }

    TSimulatedCDSystem sim;
    TCDDeviceSystemOverride override_;
    std::vector<std::string> statuses, offered;
    std::vector<int> statusStates; // the request state each status was given in
    int choice = 0;
};

TEST_F(CddbClient, OneMatchIsReadAndParsed) {
    THttpTestServer server([](int index, const std::string&) {
        return index == 0 ? Text("200 rock 530aab0d Some Artist / Some Album\r\n") : Text(EntryReply);
    });
    auto cddb = Client(server);
    EXPECT_EQ(cddb->CDInfo().DiscId, "530aab0d");
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    EXPECT_EQ(cddb->RequestState(), cddb_state::MatchChosen);
    EXPECT_EQ(offered, std::vector<std::string>{"rock 530aab0d Some Artist / Some Album"});
    EXPECT_EQ(cddb->CDInfo().Category, "rock");
    EXPECT_TRUE(Saw("Found exact match"));

    ASSERT_TRUE(Run(*cddb, &TCddb::ReadEntry));
    EXPECT_EQ(cddb->RequestState(), cddb_state::EntryRead);
    EXPECT_TRUE(Saw("Entry read"));
    EXPECT_FALSE(Saw("The entry is corrupt"));
    EXPECT_EQ(cddb->CDInfo().Artist, "Some Artist");
    EXPECT_EQ(cddb->CDInfo().TrackTitles[1], "Second Song");
    EXPECT_EQ(cddb->CDInfo().Category, "rock");
    // The table of contents comes from the drive again, not from the entry.
    EXPECT_EQ(cddb->CDInfo().TOC.TrackCount, 13);
    EXPECT_EQ(cddb->CDInfo().DiscId, "530aab0d");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string hello = "&hello=user+example%2Eorg+discgrab+2%2E0&proto=6 HTTP/1.0";
    EXPECT_EQ(http_test::RequestLine(requests[0].text),
              "GET /~cddb/cddb.cgi?cmd=cddb+query+530aab0d+13+150+15150+30150+45150+60150+75150+90150+105150+"
              "120150+135150+150150+165150+180150+2733" +
                  hello);
    EXPECT_EQ(http_test::RequestLine(requests[1].text),
              "GET /~cddb/cddb.cgi?cmd=cddb+read+rock+530aab0d" + hello);
}

TEST_F(CddbClient, SeveralMatchesAreOfferedAndTheChoiceIsBounded) {
    THttpTestServer server([](int, const std::string&) {
        return Text("211 Found inexact matches, list follows (until terminating `.')\r\n"
                    "rock 11111111 A / B\r\njazz 22222222 C / D\r\nmisc 33333333 E / F\r\n.\r\n");
    });
    auto cddb = Client(server);
    choice = 2;
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_EQ(cddb->RequestState(), cddb_state::MatchChosen);
    EXPECT_EQ(cddb->CDInfo().Category, "misc");
    EXPECT_EQ(cddb->CDInfo().DiscId, "33333333");
    EXPECT_TRUE(Saw("Found inexact matches"));
    EXPECT_TRUE(Saw("Received matches"));

    for (int refused : {-1, 3, 100}) {
        choice = refused;
        statuses.clear();
        ASSERT_TRUE(Run(*cddb, &TCddb::Query));
        EXPECT_EQ(cddb->RequestState(), cddb_state::NoUsableMatch) << refused;
        EXPECT_TRUE(cddb->ReadEntry());
        EXPECT_TRUE(Saw("Can't perform a CDDB READ without a successful CDDB QUERY!"));
    }
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(CddbClient, NoMatchAndRepliesThatAreNotUsable) {
    struct TCase {
        std::string body;
        int state;
        std::string status;
    };
    const std::vector<TCase> cases{
        {"202 No match for disc ID 530aab0d.\r\n", cddb_state::NoUsableMatch, "No match found"},
        {"403 Database entry is corrupt.\r\n", cddb_state::NoUsableMatch, "Database entry is corrupt"},
        {"409 No handshake.\r\n", cddb_state::NoUsableMatch, "No handshake"},
        {"2x0 not a code\r\n", cddb_state::NoUsableMatch, "Unexpected reply line: 2x0 not a code"},
        // Server errors end the query, so the lookup stops and says why: in the server's words where it
        // gave some, else by the code.
        {"500 Command syntax error.\r\n", cddb_state::NoUsableMatch, "Command syntax error."},
        {"500\r\n", cddb_state::NoUsableMatch,
         "Command syntax error, command unknown, command unimplemented"},
        {"530 Server timeout.\r\n", cddb_state::NoUsableMatch, "Server timeout."},
        {"530\r\n", cddb_state::NoUsableMatch, "Server error, server timeout"},
        {"402 Server error.\r\n", cddb_state::NoUsableMatch, "Server error."},
        {"408\r\n", cddb_state::NoUsableMatch, "CGI environment error"},
        {"230 Bye.\r\n", cddb_state::NotConnected, "Bye."},
        {"230 \r\n", cddb_state::NotConnected, "Command OK, connection will close"},
        {"401 No such thing.\r\n", cddb_state::NoUsableMatch, "No such thing."},
        {"401\r\n", cddb_state::NoUsableMatch, "Command OK, but cannot be performed"},
        // Replies that stop short end it too.
        {"", cddb_state::NoUsableMatch, "The CD database sent an incomplete reply"},
        // Matches without the status line that announces them are no match list.
        {"Welcome to the server\r\n", cddb_state::NoUsableMatch,
         "Unexpected reply line: Welcome to the server"},
        {"rock 11111111 A / B\r\n.\r\n", cddb_state::NoUsableMatch,
         "Unexpected reply line: rock 11111111 A / B"},
        {"211 Found inexact matches\r\nrock 11111111 A / B\r\n", cddb_state::NoUsableMatch,
         "The CD database sent an incomplete reply"},
        {"210 Found exact matches\r\nrock 11111111 A / B\r\n.extra\r\n", cddb_state::NoUsableMatch,
         "The CD database sent an incomplete reply"},
        // A last line without its line end still counts.
        {"200 rock 530aab0d Some Title", cddb_state::MatchChosen, "Found exact match"},
    };
    for (const TCase& c : cases) {
        THttpTestServer server([&](int, const std::string&) { return Text(c.body); });
        auto cddb = Client(server);
        statuses.clear();
        ASSERT_FALSE(cddb->Query());
        net_test::PumpUntil([&] {
            return server.Requests().size() == 1 && !statuses.empty() && statuses.back() != "Querying CD";
        });
        EXPECT_TRUE(net_test::PumpUntil([&] { return cddb->RequestState() == c.state; })) << c.body;
        EXPECT_TRUE(Saw(c.status)) << c.body;
        // The owner learns the end with the state already set, as the lookup window reads it.
        ASSERT_FALSE(statusStates.empty());
        EXPECT_EQ(statusStates.back(), c.state) << c.body;
    }
}

// The entry format defines its keywords and its readers skip what they do not know: stray lines inside
// an announced entry (a doubled end mark, marks with text, an unknown keyword, a status line) leave
// the entry to be read.
TEST_F(CddbClient, StrayLinesInsideAnEntryAreSkipped) {
    std::string entry = EntryReply;
    entry.insert(entry.rfind(".\r\n"), "..\r\n. \r\n.x\r\nXYZ=1\r\n201 stray status\r\n210 again\r\n");
    THttpTestServer server([&](int index, const std::string&) {
        return index == 0 ? Text("200 rock 530aab0d Title\r\n") : Text(entry);
    });
    auto cddb = Client(server);
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    ASSERT_TRUE(Run(*cddb, &TCddb::ReadEntry));
    EXPECT_EQ(cddb->RequestState(), cddb_state::EntryRead);
    EXPECT_EQ(statuses.back(), "Entry read");
    EXPECT_EQ(cddb->CDInfo().Artist, "Some Artist");
    EXPECT_EQ(cddb->CDInfo().Title, "Some Album");
    EXPECT_EQ(cddb->CDInfo().TrackTitles[0], "Opening");
    EXPECT_EQ(cddb->CDInfo().TrackTitles[1], "Second Song");
}

// A match list offers only matches: lines that are none, or cut short before their title, are skipped
// rather than offered for a choice no read could follow, or as a row that names nothing.
TEST_F(CddbClient, StrayLinesInsideAMatchListAreSkipped) {
    THttpTestServer server([](int, const std::string&) {
        return Text("211 Found inexact matches, list follows (until terminating `.')\r\n"
                    "..\r\nrock 11111111 A / B\r\n. \r\n.x\r\n200 jazz 22222222 C / D\r\n"
                    "misc 3333333 short id\r\njazz 55555555\r\nblues 66666666 \r\nfolk 44444444 E / F\r\n"
                    ".\r\n");
    });
    auto cddb = Client(server);
    choice = 1;
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    EXPECT_EQ(offered, (std::vector<std::string>{"rock 11111111 A / B", "folk 44444444 E / F"}));
    EXPECT_EQ(cddb->RequestState(), cddb_state::MatchChosen);
    EXPECT_EQ(cddb->CDInfo().Category, "folk");
    EXPECT_EQ(cddb->CDInfo().DiscId, "44444444");
}

TEST_F(CddbClient, FailedRequestsEndInTheFailedState) {
    THttpTestServer server([](int index, const std::string&) -> TReply {
        if (index == 0)
            return {Response("500 Internal Server Error", "Content-Type: text/html\r\n",
                             "<html><body>200 rock 530aab0d Not a reply</body></html>"),
                    true};
        // The connection drops halfway through the body.
        return {"HTTP/1.0 200 OK\r\nContent-Length: 500\r\n\r\n200 rock 530aab0d Half", true};
    });
    auto cddb = Client(server);
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    EXPECT_EQ(cddb->RequestState(), cddb_state::HttpFailed);
    EXPECT_EQ(statuses.back(), "CDDB Component Internal Error: THttpCli.GetAsync failed because of error "
                               "\"500 Internal Server Error\"");
    EXPECT_TRUE(offered.empty());
    statuses.clear();
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    EXPECT_EQ(cddb->RequestState(), cddb_state::HttpFailed);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(
        statuses.back().rfind("CDDB Component Internal Error: THttpCli.GetAsync failed because of error ", 0),
        0u);
}

TEST_F(CddbClient, ReadsOnlyAfterASuccessfulQueryAndOnlyWellFormedAddresses) {
    THttpTestServer server([](int index, const std::string&) {
        return index == 0 ? Text("200 ro&ck 530aab0d Title\r\n")
                          : Text("401 rock 530aab0d No such CD entry.\r\n");
    });
    auto cddb = Client(server);
    EXPECT_TRUE(cddb->ReadEntry());
    EXPECT_EQ(statuses.back(), "Can't perform a CDDB READ without a successful CDDB QUERY!");
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    EXPECT_TRUE(cddb->ReadEntry());
    EXPECT_EQ(statuses.back(), "Can't perform a CDDB READ without a valid category and disc ID!");
    EXPECT_EQ(server.Requests().size(), 1u);

    cddb->ServerType = CDDBP;
    EXPECT_TRUE(cddb->Query());
    EXPECT_EQ(statuses.back(), "Selected server not an HTTP server");
}

// Every failed read reports one state and one status, the server's own where it sent one; only an
// entry that is announced, complete and readable is read, and only then does the disc record change.
TEST_F(CddbClient, ReadFailuresAndUnexpectedEntryLines) {
    struct TCase {
        std::string body;
        std::string status;
    };
    const std::string announced = "210 rock 530aab0d CD database entry follows (until terminating `.')\r\n";
    const std::string entry = EntryReply.substr(announced.size());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = EntryReply;
        return text.replace(text.find(from), from.size(), to);
    };
    const std::vector<TCase> cases{
        {"401 rock 530aab0d No such CD entry.\r\n", "Specified CDDB entry not found"},
        {"403 Database entry is corrupt.\r\n", "Database entry is corrupt"},
        {"409 No handshake.\r\n", "No handshake"},
        // A reply that announces no entry says why in the server's words.
        {"402 Server error.\r\n", "Server error."},
        {"500 Command syntax error.\r\n", "Command syntax error."},
        {"201 Sorry, nothing to read here.\r\n", "Sorry, nothing to read here."},
        {"402\r\n", "Server error"},
        // An entry that stops short is no entry read.
        {"", "The CD database sent an incomplete entry"},
        {"210 rock 530aab0d follows\r\n# xmcd\r\nDTITLE=A / B\r\n",
         "The CD database sent an incomplete entry"},

        // An entry without the status line that announces it is no entry.
        {entry, "Unexpected reply line: # xmcd"},
        // Entries that cannot be read: fields missing (lines skipped as unknown do not stand in for
        // them), a number that is none.
        {"210 rock 530aab0d follows\r\n# xmcd\r\n.\r\n", "The entry is corrupt"},
        {"210 rock 530aab0d follows\r\n# xmcd\r\nXYZ=1\r\n.hidden\r\n.\r\n", "The entry is corrupt"},
        {replaced("DISCID=530aab0d\r\n", "..\r\n"), "The entry is corrupt"},
        {replaced("DTITLE=Some Artist / Some Album\r\n", ". \r\n"), "The entry is corrupt"},
        {replaced("# Revision: 1", "# Revision: one"), "The entry is corrupt"},
        {replaced("#\t15150", "#\t15x50"), "The entry is corrupt"},
        {replaced("TTITLE1=", "TTITLEx="), "The entry is corrupt"},
    };
    for (const TCase& c : cases) {
        THttpTestServer server([&](int index, const std::string&) {
            return index == 0 ? Text("200 rock 530aab0d Title\r\n") : Text(c.body);
        });
        auto cddb = Client(server);
        ASSERT_TRUE(Run(*cddb, &TCddb::Query));
        const TCDInfo before = cddb->CDInfo();
        statuses.clear();
        statusStates.clear();
        ASSERT_TRUE(Run(*cddb, &TCddb::ReadEntry));
        EXPECT_TRUE(net_test::PumpUntil([&] { return cddb->RequestState() == cddb_state::ReadFailed; }))
            << c.body;
        // Besides the progress of the read, the one reason.
        std::erase(statuses, "Reading CD info");
        std::erase(statuses, "OK, CDDB database entry follows");
        EXPECT_EQ(statuses, std::vector<std::string>{c.status}) << c.body;
        EXPECT_EQ(statusStates.back(), cddb_state::ReadFailed) << c.body;
        EXPECT_EQ(cddb->CDInfo().TrackTitles, before.TrackTitles) << c.body;
        EXPECT_EQ(cddb->CDInfo().Title, before.Title) << c.body;
        EXPECT_EQ(cddb->CDInfo().Category, "rock") << c.body;
        EXPECT_EQ(cddb->CDInfo().DiscId, "530aab0d") << c.body;
    }
}

// However large a reply, the client keeps no more than its cap of it and ends the request with an
// error the owner is told once.
TEST_F(CddbClient, RepliesPastTheCapEndTheRequest) {
    const std::string huge =
        "DTITLE=" + std::string(static_cast<std::size_t>(CddbMaxReplySize), 'x') + "\r\n";
    THttpTestServer server([&](int index, const std::string&) -> TReply {
        if (index == 0) return Text("211 Found inexact matches\r\nrock 11111111 " + huge + ".\r\n");
        if (index == 1) return Text("200 rock 530aab0d Title\r\n");
        // Chunked and without a length: only its size while it arrives gives it away.
        return {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                    [&] {
                        std::string chunks;
                        const std::string body = "210 rock 530aab0d follows\r\n# xmcd\r\n" + huge + ".\r\n";
                        for (std::size_t at = 0; at < body.size(); at += 65536) {
                            const std::string piece = body.substr(at, 65536);
                            char size[16];
                            std::snprintf(size, sizeof size, "%zx", piece.size());
                            chunks += std::string(size) + "\r\n" + piece + "\r\n";
                        }
                        return chunks + "0\r\n\r\n";
                    }(),
                true};
    });
    auto cddb = Client(server);
    // The fault is the server's, and the words say so.
    const std::string failure =
        "The CD database sent a reply larger than " + std::to_string(CddbMaxReplySize) + " bytes";
    statuses.clear();
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    EXPECT_TRUE(net_test::PumpUntil([&] { return cddb->RequestState() == cddb_state::HttpFailed; }));
    EXPECT_EQ(statuses, (std::vector<std::string>{"Querying CD", failure}));
    EXPECT_TRUE(offered.empty());

    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    statuses.clear();
    ASSERT_TRUE(Run(*cddb, &TCddb::ReadEntry));
    EXPECT_TRUE(net_test::PumpUntil([&] { return statuses.size() >= 2; }));
    EXPECT_EQ(statuses, (std::vector<std::string>{"Reading CD info", failure}));
    EXPECT_EQ(statusStates.back(), cddb_state::HttpFailed);
    EXPECT_EQ(cddb->CDInfo().Title, "");
}

// An entry as a server at protocol level 5 sends it: Latin-1, values split over several lines where
// they are long (a line may end in a blank, and a " / " may fall across the break), more after the
// terminating ".".
const std::string SplitLatin1Entry = "210 rock 0a1b2c0d CD database entry follows (until terminating `.')\r\n"
                                     "# xmcd\r\n#\r\n# Track frame offsets:\r\n#\t150\r\n#\t15150\r\n#\r\n"
                                     "# Disc length: 2733 seconds\r\n#\r\n# Revision: 1\r\n#\r\n"
                                     "DISCID=0a1b2c0d\r\nDTITLE=Les Caf\xe9s /\r\nDTITLE= Something \r\n"
                                     "DTITLE=Rather Long\r\nTTITLE0=Caf\xe9 \r\nTTITLE0=au lait\r\n"
                                     "TTITLE1=Untitled\r\nEXTD=Recorded \r\nEXTD=live\r\nEXTT0=\r\nEXTT1=\r\n"
                                     "PLAYORDER=\r\n.\r\nTTITLE1=Not part of the entry\r\n";

TEST_F(CddbClient, EntryOverHttpIsJoinedSplitAndConverted) {
    THttpTestServer server([](int index, const std::string&) {
        // An exact match the server files under another disc's identifier.
        return index == 0 ? Text("200 rock 0a1b2c0d Les Caf\xe9s / Something Rather Long\r\n")
                          : Text(SplitLatin1Entry);
    });
    auto cddb = Client(server);
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    EXPECT_EQ(offered, std::vector<std::string>{"rock 0a1b2c0d Les Caf\xC3\xA9s / Something Rather Long"});
    ASSERT_TRUE(Run(*cddb, &TCddb::ReadEntry));
    EXPECT_EQ(http_test::RequestLine(server.Requests().at(1).text).substr(0, 50),
              "GET /~cddb/cddb.cgi?cmd=cddb+read+rock+0a1b2c0d&he");
    EXPECT_EQ(cddb->RequestState(), cddb_state::EntryRead);
    const TCDInfo& info = cddb->CDInfo();
    EXPECT_EQ(info.Artist, "Les Caf\xC3\xA9s");
    EXPECT_EQ(info.Title, "Something Rather Long");
    EXPECT_EQ(info.TrackTitles[0], "Caf\xC3\xA9 au lait");
    EXPECT_EQ(info.TrackTitles[1], "Untitled");
    EXPECT_EQ(info.ExtendedData, "Recorded live");
}

// An entry in the encoding a submitter used, the match line written the same way.
std::string EncodedEntry(const std::string& DiscTitle, const std::string& Track0, const std::string& Track1) {
    return "210 rock 530aab0d CD database entry follows (until terminating `.')\r\n"
           "# xmcd\r\n#\r\n# Track frame offsets:\r\n#\t150\r\n#\t15150\r\n#\r\n"
           "# Disc length: 2733 seconds\r\n#\r\n# Revision: 1\r\n#\r\nDISCID=530aab0d\r\nDTITLE=" +
           DiscTitle + "\r\nTTITLE0=" + Track0 + "\r\nTTITLE1=" + Track1 +
           "\r\nEXTD=\r\nEXTT0=\r\nEXTT1=\r\nPLAYORDER=\r\n.\r\n";
}

// Each line in its own encoding: Windows-1252 punctuation, Latin-1 letters and UTF-8, alone or mixed
// in one entry, and a reply that begins with a UTF-8 byte order mark.
TEST_F(CddbClient, EntriesInTheEncodingsSubmittersUse) {
    struct TCase {
        const char* name;
        std::string bom, discTitle, track0, track1;
        std::string artist, title, shown0, shown1;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<TCase> cases{
        {"Windows-1252", "", "The Band / Don\x92t Stop\x85", "\x93Intro\x94",
         "1999\x96"
         "2001 \x80",
         "The Band", "Don\xE2\x80\x99t Stop\xE2\x80\xA6", "\xE2\x80\x9CIntro\xE2\x80\x9D",
         "1999\xE2\x80\x93"
         "2001 \xE2\x82\xAC"},
        {"Latin-1", "",
         "Bj\xF6rk / D\xE9"
         "but",
         "Human Behaviour", "Caf\xE9", "Bj\xC3\xB6rk",
         "D\xC3\xA9"
         "but",
         "Human Behaviour", "Caf\xC3\xA9"},
        {"UTF-8", "",
         "Bj\xC3\xB6rk / D\xC3\xA9"
         "but",
         "Don\xE2\x80\x99t", "\xE2\x82\xAC", "Bj\xC3\xB6rk",
         "D\xC3\xA9"
         "but",
         "Don\xE2\x80\x99t", "\xE2\x82\xAC"},
        {"UTF-8 with one Latin-1 line", "",
         "Bj\xC3\xB6rk / D\xC3\xA9"
         "but",
         "Caf\xE9", "Cr\xC3\xA8me", "Bj\xC3\xB6rk",
         "D\xC3\xA9"
         "but",
         "Caf\xC3\xA9", "Cr\xC3\xA8me"},
        {"UTF-8 with one Windows-1252 line", "",
         "Bj\xC3\xB6rk / D\xC3\xA9"
         "but",
         "Don\x92t", "Cr\xC3\xA8me", "Bj\xC3\xB6rk",
         "D\xC3\xA9"
         "but",
         "Don\xE2\x80\x99t", "Cr\xC3\xA8me"},
        // A UTF-8 line with a few stray bytes stays UTF-8: only the stray bytes are replaced.
        {"UTF-8 with stray bytes", "",
         "Caf\xC3\xA9 \xFF"
         "Band / Cr\xC3\xA8me\xC3",
         "D\xC3\xA9j\xE0 vu\x92", "Plain",
         "Caf\xC3\xA9 \xEF\xBF\xBD"
         "Band",
         "Cr\xC3\xA8me\xEF\xBF\xBD", "D\xC3\xA9j\xEF\xBF\xBD vu\xEF\xBF\xBD", "Plain"},
        {"byte order mark", bom,
         "Bj\xC3\xB6rk / D\xC3\xA9"
         "but",
         "One", "Two", "Bj\xC3\xB6rk",
         "D\xC3\xA9"
         "but",
         "One", "Two"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        THttpTestServer server([&c](int index, const std::string&) {
            return index == 0 ? Text(c.bom + "200 rock 530aab0d " + c.discTitle + "\r\n")
                              : Text(c.bom + EncodedEntry(c.discTitle, c.track0, c.track1));
        });
        auto cddb = Client(server);
        ASSERT_TRUE(Run(*cddb, &TCddb::Query));
        EXPECT_EQ(cddb->RequestState(), cddb_state::MatchChosen);
        EXPECT_EQ(offered, std::vector<std::string>{"rock 530aab0d " + c.artist + " / " + c.title});
        ASSERT_TRUE(Run(*cddb, &TCddb::ReadEntry));
        EXPECT_EQ(cddb->RequestState(), cddb_state::EntryRead);
        const TCDInfo& info = cddb->CDInfo();
        EXPECT_EQ(info.Artist, c.artist);
        EXPECT_EQ(info.Title, c.title);
        EXPECT_EQ(info.TrackTitles[0], c.shown0);
        EXPECT_EQ(info.TrackTitles[1], c.shown1);
    }
}

// Unless told otherwise the client asks the public database in the documented form of its protocol over
// HTTP: the server's name in the Host header, "cmd", "hello" with user, host, client and version, and the
// protocol level. (The name is answered by a resolver of the test's own, with the server on loopback.)
TEST_F(CddbClient, TheShippedServerIsAPublicDatabaseAskedInTheDocumentedForm) {
    THttpTestServer server(
        [](int, const std::string&) { return Text("202 No match for disc ID 530aab0d.\r\n"); });
    net_test::TResolverScope names;
    names.resolver->hosts["gnudb.gnudb.org"] = {htonl(0x7F000001)};
    TCddb cddb(nullptr);
    EXPECT_EQ(cddb.ServerAddr, "gnudb.gnudb.org");
    EXPECT_EQ(cddb.ServerAdditionalAddr, "/~cddb/cddb.cgi");
    cddb.ServerPort = server.Port();
    cddb.ServerType = HTTP;
    cddb.EmailUser = "someone@example.org";
    cddb.ClientName = "discgrab";
    cddb.ClientVersion = "2";
    ASSERT_TRUE(cddb.ReadDriveTOC(0));
    ASSERT_TRUE(Run(cddb, &TCddb::Query));
    EXPECT_EQ(cddb.RequestState(), cddb_state::NoUsableMatch);
    EXPECT_TRUE(cddb.FoundNoMatch());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(
        http_test::RequestLine(requests[0].text),
        "GET /~cddb/cddb.cgi?cmd=cddb+query+530aab0d+13+150+15150+30150+45150+60150+75150+90150+105150+"
        "120150+135150+150150+165150+180150+2733&hello=someone+example%2Eorg+discgrab+2&proto=6 HTTP/1.0");
    EXPECT_EQ(http_test::HeaderValue(requests[0].text, "Host"), "gnudb.gnudb.org:" + server.Port());
    EXPECT_EQ(cddb.ServerLocation(), "http://gnudb.gnudb.org:" + server.Port() + "/~cddb/cddb.cgi");
    cddb.ServerPort = "80";
    EXPECT_EQ(cddb.ServerLocation(), "http://gnudb.gnudb.org/~cddb/cddb.cgi");
}

// Whether a failed lookup may pass when tried later: a server error or a busy database may, a page not
// found, a refusal or a database's answer that the request is wrong does not; an answer that the disc
// is unknown is no failure of the server's.
TEST_F(CddbClient, FailuresSayWhetherTryingLaterCanHelp) {
    struct TCase {
        const char* What;
        TReply Reply;
        bool MayPass;
        bool NoMatch;
    };
    const std::vector<TCase> cases{
        {"page not found", {Response("404 Not Found", "", "gone"), true}, false, false},
        {"access refused", {Response("403 Forbidden", "", "no"), true}, false, false},
        {"server error", {Response("500 Internal Server Error", "", "oops"), true}, true, false},
        {"server unavailable", {Response("503 Service Unavailable", "", "later"), true}, true, false},
        {"database busy", Text("530 Server busy.\r\n"), true, false},
        {"database too loaded", Text("434 Load too high.\r\n"), true, false},
        {"command refused", Text("500 Command syntax error.\r\n"), false, false},
        {"not a database", Text("Welcome\r\n"), false, false},
        {"no entry for the disc", Text("202 No match.\r\n"), false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        THttpTestServer server([&](int, const std::string&) { return c.Reply; });
        auto cddb = Client(server);
        ASSERT_TRUE(Run(*cddb, &TCddb::Query));
        EXPECT_FALSE(cddb->FailureReason().empty());
        EXPECT_EQ(cddb->FailureMayPass(), c.MayPass);
        EXPECT_EQ(cddb->FoundNoMatch(), c.NoMatch);
    }
}

// The greeting the server reads as "user host client version": four words, whatever the settings.
TEST_F(CddbClient, GreetingHasFourWordsWithDefaultNamesAndAnAddressWithoutAt) {
    THttpTestServer server([](int, const std::string&) { return Text("202 No match\r\n"); });
    auto cddb = Client(server);
    cddb->EmailUser = "someone";
    cddb->ClientName = TCddb(nullptr).ClientName; // the component's own name
    cddb->ClientVersion = "v0.1.76 Development";
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    const std::string line = http_test::RequestLine(server.Requests().at(0).text);
    const auto start = line.find("&hello=") + 7;
    const std::string hello = line.substr(start, line.find('&', start) - start);
    EXPECT_EQ(std::count(hello.begin(), hello.end(), '+'), 3) << hello;
    EXPECT_EQ(hello.rfind("someone+", 0), 0u) << hello;
    EXPECT_NE(hello.find("+v0%2E1%2E76%5FDevelopment"), std::string::npos) << hello;
}

// The level asked in a request's address ("&proto=N").
std::string LevelAsked(const std::string& Request) {
    const std::string line = http_test::RequestLine(Request);
    const auto at = line.find("&proto=");
    return at == std::string::npos ? std::string() : line.substr(at + 7, line.find(' ', at) - at - 7);
}

// Level 6 is asked first, where entries come in UTF-8 as stored; a server that refuses the level is asked
// again at level 5, the entry read at that level too, and its titles read as Latin-1.
TEST_F(CddbClient, ASecondQueryAtLevel5ForAServerThatRefusesLevel6) {
    const std::string latin1Entry = [] {
        std::string entry = EntryReply;
        entry.replace(entry.find("Second Song"), 11, "Caf\xE9 \x96 Cr\xE8me");
        return entry;
    }();
    THttpTestServer server([&](int, const std::string& request) {
        if (LevelAsked(request) != "5") return Text("501 Illegal protocol level.\r\n");
        if (request.find("cddb+read") != std::string::npos) return Text(latin1Entry);
        return Text("200 rock 530aab0d Caf\xE9 Band / Album\r\n");
    });
    auto cddb = Client(server);
    EXPECT_EQ(cddb->ProtocolLevel, 6);
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    ASSERT_TRUE(net_test::PumpUntil([&] { return cddb->RequestState() != cddb_state::QuerySent; }));
    EXPECT_EQ(cddb->RequestState(), cddb_state::MatchChosen);
    EXPECT_EQ(cddb->LookupLevel(), 5);
    EXPECT_EQ(offered, std::vector<std::string>{"rock 530aab0d Caf\xC3\xA9 Band / Album"});
    ASSERT_TRUE(Run(*cddb, &TCddb::ReadEntry));
    EXPECT_EQ(cddb->RequestState(), cddb_state::EntryRead);
    EXPECT_EQ(cddb->CDInfo().TrackTitles[1], "Caf\xC3\xA9 \xE2\x80\x93 Cr\xC3\xA8me");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(LevelAsked(requests[0].text), "6");
    EXPECT_EQ(LevelAsked(requests[1].text), "5");
    EXPECT_EQ(LevelAsked(requests[2].text), "5");
    EXPECT_TRUE(cddb->FailureReason().empty());

    // The next lookup asks at level 6 again; a server that refuses level 5 too is asked no more.
    THttpTestServer refusing([](int, const std::string&) { return Text("501 Illegal protocol level.\r\n"); });
    cddb->ServerPort = refusing.Port();
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    ASSERT_TRUE(net_test::PumpUntil([&] { return cddb->RequestState() != cddb_state::QuerySent; }));
    EXPECT_EQ(cddb->RequestState(), cddb_state::NoUsableMatch);
    ASSERT_EQ(refusing.Requests().size(), 2u);
    EXPECT_EQ(LevelAsked(refusing.Requests()[0].text), "6");
    EXPECT_EQ(LevelAsked(refusing.Requests()[1].text), "5");
    EXPECT_TRUE(cddb->ServerRefused());
    EXPECT_EQ(cddb->FailureReason(),
              "The CD database at \"127.0.0.1\" answered with error 501: \"Illegal protocol level.\"");
}

// A refusal of the database's own (a code from 500 on, as for a greeting it does not accept) is told as a
// refusal with its words; a busy server is not one, nor is a status line cut short before the match's
// title, which offers nothing.
TEST_F(CddbClient, RefusalsAndRepliesCutShort) {
    struct TCase {
        const char* Reply;
        bool Refused;
        std::string Reason;
    };
    const TCase cases[] = {
        {"500 Command syntax error: bad hello.\r\n", true,
         "The CD database at \"127.0.0.1\" answered with error 500: \"Command syntax error: bad hello.\""},
        {"530 Server busy.\r\n", false,
         "The CD database at \"127.0.0.1\" answered with error 530: \"Server busy.\""},
        {"200 rock 530aab0d\r\n", false, "The CD database sent an incomplete reply: \"200 rock 530aab0d\""},
        {"200 rock 530aab0d   \r\n", false,
         "The CD database sent an incomplete reply: \"200 rock 530aab0d\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reply);
        THttpTestServer server([&](int, const std::string&) { return Text(c.Reply); });
        auto cddb = Client(server);
        offered.clear();
        ASSERT_TRUE(Run(*cddb, &TCddb::Query));
        EXPECT_EQ(cddb->RequestState(), cddb_state::NoUsableMatch);
        EXPECT_EQ(cddb->ServerRefused(), c.Refused);
        EXPECT_EQ(cddb->FailureReason(), c.Reason);
        EXPECT_TRUE(offered.empty());
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

// A lookup the server sends on to its secure address ends with that said, the request not repeated in
// the words.
TEST_F(CddbClient, ARedirectToASecureAddressIsSaidInWords) {
    THttpTestServer server([](int, const std::string& request) {
        const std::string line = http_test::RequestLine(request);
        const std::string target = line.substr(4, line.rfind(' ') - 4);
        return TReply{Response("301 Moved Permanently", "Location: https://127.0.0.1" + target + "\r\n", ""),
                      true};
    });
    auto cddb = Client(server);
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    EXPECT_EQ(cddb->RequestState(), cddb_state::HttpFailed);
    EXPECT_EQ(cddb->FailureReason(),
              "The server \"127.0.0.1\" asks for a secure connection (it sends the lookup on to "
              "https://127.0.0.1/), which this program does not make. A CD database server that answers over "
              "plain HTTP is needed.");
    EXPECT_FALSE(cddb->FailureMayPass());
    EXPECT_EQ(statuses.back(), cddb->FailureReason());
    EXPECT_EQ(server.Requests().size(), 1u);
}

// A submission goes to the submission script beside the query script, as a POST of the entry with the
// headers the database reads: the category, the disc, the user's address and the mode asked.
TEST_F(CddbClient, SubmissionsGoToTheServersSubmissionScriptWithTheUsersAddress) {
    THttpTestServer server([](int index, const std::string&) {
        return index == 0 ? Text("200 rock 530aab0d Some Artist / Some Album\r\n")
                          : Text("200 OK, submission has been received.\r\n");
    });
    auto cddb = Client(server);
    cddb->EmailUser = "ann@example.org";
    cddb->SetNoteToUser("discgrab");
    ASSERT_TRUE(Run(*cddb, &TCddb::Query));
    const std::string entry = EntryReply.substr(EntryReply.find("# xmcd"));
    EXPECT_FALSE(cddb->Submit(entry));
    ASSERT_TRUE(net_test::PumpUntil([&] { return cddb->RequestState() != cddb_state::SubmissionSent; }));
    EXPECT_EQ(cddb->RequestState(), cddb_state::SubmissionAccepted);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string& post = requests[1].text;
    EXPECT_EQ(http_test::RequestLine(post), "POST /~cddb/submit.cgi HTTP/1.0");
    EXPECT_EQ(http_test::HeaderValue(post, "Category"), "rock");
    EXPECT_EQ(http_test::HeaderValue(post, "Discid"), "530aab0d");
    EXPECT_EQ(http_test::HeaderValue(post, "User-Email"), "ann@example.org");
    EXPECT_EQ(http_test::HeaderValue(post, "Submit-Mode"), "test");
    EXPECT_EQ(http_test::HeaderValue(post, "Charset"), "UTF-8");
    EXPECT_EQ(http_test::HeaderValue(post, "X-Cddbd-Note"), "discgrab");
    EXPECT_EQ(http_test::HeaderValue(post, "Content-Length"), std::to_string(entry.size()));
    EXPECT_EQ(post.substr(post.find("\r\n\r\n") + 4), entry);

    // Without a valid address nothing is sent, and the status says why.
    cddb->EmailUser = "ann";
    EXPECT_TRUE(cddb->Submit(entry));
    EXPECT_EQ(statuses.back(), CddbEmailProblem("ann"));
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(CddbReplyLines, LineEndsZeroBytesAndTheLastLine) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitReplyLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitReplyLines(std::string_view("x\0y\nz\n", 6)), (V{"x", "z"}));
    EXPECT_EQ(SplitReplyLines("\r\n\r\n"), (V{"", ""}));
    EXPECT_EQ(SplitReplyLines(""), V{});
}

TEST(CddbSettings, NoteLengthLocalTypeAndProxy) {
    TSimulatedCDSystem none;
    TCDDeviceSystemOverride use(none);
    TCddb cddb(nullptr);
    EXPECT_TRUE(cddb.InternalTOCRetrieve);
    EXPECT_EQ(cddb.Drives().Count, 0);
    EXPECT_EQ(cddb.RequestState(), cddb_state::NotConnected);
    EXPECT_EQ(cddb.ServerAdditionalAddr, "/~cddb/cddb.cgi");
    cddb.SetNoteToUser(std::string(100, 'n'));
    EXPECT_EQ(cddb.NoteToUser(), std::string(70, 'n'));
    cddb.SetLocalCDDBType(lctWIN);
    cddb.SetLocalCDDBType(static_cast<TLocalCDDBType>(5));
    EXPECT_EQ(cddb.LocalCDDBType(), lctWIN);
    cddb.SetProxyAddress("proxy.example");
    EXPECT_EQ(cddb.HttpClient().Proxy, "proxy.example");
    EXPECT_FALSE(cddb.ReadDriveTOC(0));
}

// The banner as it comes, written by a server that puts a UTF-8 byte order mark before it, and one
// that ends its lines with a bare LF.
TEST(CddbSocket, BannersOfTheLineProtocolServer) {
    const std::string banner = "201 cddb.example CDDBP server v1.5 ready at Mon Jan 1 00:00:00 2024";
    for (const std::string& sent : {banner + "\r\n", "\xEF\xBB\xBF" + banner + "\r\n", banner + "\n"}) {
        SCOPED_TRACE(sent);
        TSimulatedCDSystem none;
        TCDDeviceSystemOverride use(none);
        net_test::TPlainListener listener;
        std::thread peer([&] {
            const int fd = listener.AcceptOne();
            ::send(fd, sent.data(), sent.size(), MSG_NOSIGNAL);
            char byte;
            ::recv(fd, &byte, 1, 0); // until the client goes
            ::close(fd);
        });
        TCddb cddb(nullptr);
        std::vector<std::string> statuses;
        cddb.OnStatusMessage =
            TStatusEvent([&](TObject*, const std::string& s) { statuses.push_back(s); }, nullptr);
        cddb.Socket().SetAddr("127.0.0.1");
        cddb.Socket().SetPort(listener.PortText());
        cddb.Socket().Connect();
        EXPECT_TRUE(net_test::PumpUntil([&] { return cddb.RequestState() == cddb_state::BannerReadOnly; }));
        EXPECT_EQ(statuses, std::vector<std::string>{"OK, read only"});
        cddb.Socket().Close();
        EXPECT_TRUE(net_test::PumpUntil([&] { return cddb.RequestState() == cddb_state::NotConnected; }));
        EXPECT_EQ(statuses.back(), "Connection closed");
        peer.join();
    }
}

} // namespace cddb_client_test
