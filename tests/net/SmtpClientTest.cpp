#include "net/Base64.h"
#include "net/LineWSocket.h"
#include "net/Ntlm.h"
#include "net/SmtpMessage.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StringList.h"
#include "tests/net/SmtpTestServer.h"
#include "tests/net/TestResolver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>

using smtp_test::DefaultReply;
using smtp_test::TSmtpTestServer;

namespace {

struct SmtpRun {
    TSmtpCli cli{nullptr};
    int doneCount = 0;
    TSmtpRequest lastRq = smtpCustom;
    WORD lastError = 0xFFFF;

    explicit SmtpRun(const std::string& port) {
        cli.Host = "127.0.0.1";
        cli.Port = port;
        cli.SignOn = "my host";
        cli.OnRequestDone = [this](TObject*, TSmtpRequest Rq, WORD Error) {
            ++doneCount;
            lastRq = Rq;
            lastError = Error;
        };
    }
    // Runs one operation to its end; returns its error code.
    WORD Run(const std::function<void()>& op) {
        const int before = doneCount;
        op();
        EXPECT_TRUE(net_test::PumpUntil([&] { return doneCount > before; }));
        return lastError;
    }
    void Recipients(std::initializer_list<const char*> names) {
        for (const char* n : names)
            cli.RcptName().Add(n);
    }
};

} // namespace

TEST(SmtpClient, SessionSendsExactCommandsAndDotStuffedMessage) {
    TSmtpTestServer server("220 mail.test ready\r\n", [](const std::string& c) {
        if (c.rfind("RCPT TO:<two", 0) == 0) return std::string("251 forwarded\r\n");
        return DefaultReply(c);
    });
    SmtpRun run(server.Port());
    run.cli.FromName = "Joe Sender <joe@example.test>";
    run.Recipients({"one@example.test", "\"Two, Person\" <two@example.test>"});
    run.cli.OwnHeaders = true;
    run.cli.MailMessage().Add("Subject: hello");
    run.cli.MailMessage().Add("");
    run.cli.MailMessage().Add(".hidden dot");
    run.cli.MailMessage().Add("last line");
    EXPECT_EQ(run.Run([&] { run.cli.Open(); }), 0);
    EXPECT_EQ(run.lastRq, smtpOpen);
    EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), 0);
    EXPECT_EQ(run.lastRq, smtpMail);
    EXPECT_EQ(run.Run([&] { run.cli.Quit(); }), 0);
    EXPECT_EQ(server.Received(), "HELO my_host\r\n"
                                 "MAIL FROM:<joe@example.test>\r\n"
                                 "RCPT TO:<one@example.test>\r\n"
                                 "RCPT TO:<two@example.test>\r\n"
                                 "DATA\r\n"
                                 "Subject: hello\r\n"
                                 "\r\n"
                                 "..hidden dot\r\n"
                                 "last line\r\n"
                                 ".\r\n"
                                 "NOOP\r\n"
                                 "QUIT\r\n");
    EXPECT_FALSE(run.cli.Connected());
}

TEST(SmtpClient, EhloListsTheOfferedMechanismsOnce) {
    TSmtpTestServer server("220 ready\r\n", [](const std::string& c) {
        if (c.rfind("EHLO", 0) == 0)
            return std::string("250-host\r\n250-AUTH LOGIN PLAIN\r\n250-AUTH=LOGIN\r\n250 SIZE\r\n");
        return DefaultReply(c);
    });
    SmtpRun run(server.Port());
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Ehlo(); }), 0);
    EXPECT_EQ(run.cli.AuthTypesSupported().Text(), "LOGIN\r\nPLAIN\r\n");
    EXPECT_EQ(run.cli.LastResponse(), "250 SIZE");
}

struct AuthCase {
    const char* name;
    TSmtpAuthType type;
    std::string user, password;
    std::vector<std::string> replies;  // what the server answers after the EHLO, in order
    std::vector<std::string> expected; // what the client sends after the EHLO
};

class SmtpAuth : public testing::TestWithParam<AuthCase> {};

TEST_P(SmtpAuth, SendsTheExchange) {
    const AuthCase& c = GetParam();
    std::size_t next = 0;
    TSmtpTestServer server("220 ready\r\n", [&](const std::string& cmd) {
        if (cmd.rfind("EHLO", 0) == 0 || cmd == "QUIT") return DefaultReply(cmd);
        return next < c.replies.size() ? c.replies[next++] : std::string("500 unexpected\r\n");
    });
    SmtpRun run(server.Port());
    run.cli.AuthType = c.type;
    run.cli.Username = c.user;
    run.cli.Password = c.password;
    EXPECT_EQ(run.Run([&] { run.cli.Open(); }), 0);
    EXPECT_EQ(run.lastRq, smtpOpen);
    std::string expected = "EHLO my_host\r\n";
    for (const auto& line : c.expected)
        expected += line + "\r\n";
    EXPECT_EQ(server.Received(), expected);
}

namespace {

std::string FixedNtlmChallenge() {
    std::string m("NTLMSSP\0\2\0\0\0\0\0\0\0\x30\0\0\0\x01\x82\0\0", 24);
    m += "\x01\x23\x45\x67\x89\xAB\xCD\xEF";
    m += std::string(8, '\0');
    m += std::string("\0\0\0\0\x30\0\0\0", 8);
    return Base64Encode(m);
}

std::vector<AuthCase> AuthCases() {
    const std::string longKey(80, '\xAA');
    const std::string longChallenge = "Test Using Larger Than Block-Size Key - Hash Key First";
    return {
        {"Plain",
         smtpAuthPlain,
         "user",
         "pw",
         {"235 ok\r\n"},
         {"AUTH PLAIN " + Base64Encode(std::string("\0user\0pw", 8))}},
        {"Login",
         smtpAuthLogin,
         "user",
         "pw",
         {"334 VXNlcm5hbWU6\r\n", "334 UGFzc3dvcmQ6\r\n", "235 ok\r\n"},
         {"AUTH LOGIN", Base64Encode("user"), Base64Encode("pw")}},
        // The example exchange of the CRAM-MD5 definition.
        {"CramMd5",
         smtpAuthCramMD5,
         "tim",
         "tanstaaftanstaaf",
         {"334 " + Base64Encode("<1896.697170952@postoffice.reston.mci.net>") + "\r\n", "235 ok\r\n"},
         {"AUTH CRAM-MD5", Base64Encode("tim b913a602c7eda7a495b4e6e7334d3890")}},
        // A key longer than the block is hashed first (HMAC-MD5 test vector).
        {"CramMd5LongKey",
         smtpAuthCramMD5,
         "u",
         longKey,
         {"334 " + Base64Encode(longChallenge) + "\r\n", "235 ok\r\n"},
         {"AUTH CRAM-MD5", Base64Encode("u 6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd")}},
        {"Ntlm",
         smtpAuthNtlm,
         "user",
         "pw",
         {"334 " + FixedNtlmChallenge() + "\r\n", "235 ok\r\n"},
         {"AUTH NTLM " + NtlmNegotiateMessage("", ""),
          NtlmAuthenticateMessage("", "", "user", "pw", NtlmParseChallenge(FixedNtlmChallenge()).Challenge)}},
        // The automatic choice takes the best offer and moves on after a 504.
        {"AutoSelectFallsBack",
         smtpAuthAutoSelect,
         "user",
         "pw",
         {"504 not now\r\n", "504 not now\r\n", "334 VXNlcm5hbWU6\r\n", "334 UGFzc3dvcmQ6\r\n", "235 ok\r\n"},
         {"AUTH CRAM-MD5", "AUTH CRAM-SHA1", "AUTH LOGIN", Base64Encode("user"), Base64Encode("pw")}},
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, SmtpAuth, testing::ValuesIn(AuthCases()),
                         [](const testing::TestParamInfo<AuthCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SmtpClient, OpenWithAuthenticationFailsWhenEhloIsRefused) {
    TSmtpTestServer server("220 ready\r\n", [](const std::string& c) {
        if (c.rfind("EHLO", 0) == 0) return std::string("502 not implemented\r\n");
        return DefaultReply(c);
    });
    SmtpRun run(server.Port());
    run.cli.AuthType = smtpAuthLogin;
    run.cli.Username = "u";
    run.cli.Password = "p";
    EXPECT_EQ(run.Run([&] { run.cli.Open(); }), 502);
    EXPECT_EQ(run.cli.ErrorMessage(), "502 not implemented");
    net_test::PumpFor(50);
    EXPECT_EQ(server.Received(), "EHLO my_host\r\n");
}

struct RecipientCase {
    const char* name;
    std::vector<const char*> recipients;
    TSmtpRcptToErrorAction action; // the owner's answer to every refusal
    std::vector<std::string> asked;
    WORD result;
    const char* commands; // the RCPT commands the server saw, without "RCPT TO:"
};

class SmtpRecipientErrors : public testing::TestWithParam<RecipientCase> {};

// "bad" is always refused, "good" taken, and "flaky" refused once then taken.
TEST_P(SmtpRecipientErrors, EveryRefusalIsPutToTheOwner) {
    const RecipientCase& c = GetParam();
    bool flakySeen = false;
    TSmtpTestServer server("220 ready\r\n", [&](const std::string& cmd) {
        if (cmd == "RCPT TO:<bad@x>") return std::string("550 no such user\r\n");
        if (cmd == "RCPT TO:<flaky@x>" && !flakySeen) {
            flakySeen = true;
            return std::string("450 try again\r\n");
        }
        return DefaultReply(cmd);
    });
    SmtpRun run(server.Port());
    for (const char* r : c.recipients)
        run.cli.RcptName().Add(r);
    std::vector<std::string> asked;
    run.cli.OnRcptToError = [&](TObject*, WORD Error, int Index, TSmtpRcptToErrorAction& Action) {
        asked.push_back(std::to_string(Error) + "@" + std::to_string(Index));
        Action = c.action;
    };
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.RcptTo(); }), c.result);
    EXPECT_EQ(run.lastRq, smtpRcptTo);
    EXPECT_EQ(asked, c.asked);
    std::string seen = server.Received(), commands;
    for (std::size_t at; (at = seen.find("RCPT TO:")) != std::string::npos; seen.erase(0, at + 8))
        commands += (commands.empty() ? "" : " ") + seen.substr(at + 8, seen.find("\r\n", at) - at - 8);
    EXPECT_EQ(commands, c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmtpRecipientErrors,
    testing::Values(
        RecipientCase{
            "FirstRefusedIgnored", {"bad@x", "good@x"}, srteIgnore, {"550@0"}, 0, "<bad@x> <good@x>"},
        RecipientCase{
            "LastRefusedIgnored", {"good@x", "bad@x"}, srteIgnore, {"550@1"}, 0, "<good@x> <bad@x>"},
        RecipientCase{"OnlyRecipientRefused", {"bad@x"}, srteIgnore, {"550@0"}, 550, "<bad@x>"},
        RecipientCase{"AllRefusedIgnored",
                      {"bad@x", "bad@x", "bad@x"},
                      srteIgnore,
                      {"550@0", "550@1", "550@2"},
                      550,
                      "<bad@x> <bad@x> <bad@x>"},
        RecipientCase{
            "LastRefusedAborts", {"good@x", "bad@x"}, srteAbort, {"550@1"}, 550, "<good@x> <bad@x>"},
        RecipientCase{
            "LastRetried", {"good@x", "flaky@x"}, srteRetry, {"450@1"}, 0, "<good@x> <flaky@x> <flaky@x>"}),
    [](const testing::TestParamInfo<RecipientCase>& info) { return std::string(info.param.name); });

TEST(SmtpClient, WithoutAHandlerTheFirstRefusalEndsTheRequest) {
    TSmtpTestServer server("220 ready\r\n", [](const std::string& c) {
        if (c == "RCPT TO:<bad@x>") return std::string("550 no such user\r\n");
        return DefaultReply(c);
    });
    SmtpRun run(server.Port());
    run.Recipients({"good@x", "bad@x", "good@x"});
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.RcptTo(); }), 550);
    net_test::PumpFor(30);
    EXPECT_EQ(server.Received(), "RCPT TO:<good@x>\r\nRCPT TO:<bad@x>\r\n");
}

TEST(SmtpClient, MailWithTheLastRecipientRefusedAndIgnoredStillSends) {
    TSmtpTestServer server("220 ready\r\n", [](const std::string& c) {
        if (c == "RCPT TO:<bad@x>") return std::string("550 no such user\r\n");
        return DefaultReply(c);
    });
    SmtpRun run(server.Port());
    run.cli.FromName = "me@x";
    run.Recipients({"good@x", "bad@x"});
    run.cli.OwnHeaders = true;
    run.cli.MailMessage().Add("Subject: s");
    int asked = 0;
    run.cli.OnRcptToError = [&](TObject*, WORD, int, TSmtpRcptToErrorAction& Action) {
        ++asked;
        Action = srteIgnore;
    };
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(server.Received().find("DATA\r\n"), std::string::npos);
}

TEST(SmtpClient, FailedMailFromSkipsTheRest) {
    TSmtpTestServer server("220 ready\r\n", [](const std::string& c) {
        if (c.rfind("MAIL FROM", 0) == 0) return std::string("553 not allowed\r\n");
        return DefaultReply(c);
    });
    SmtpRun run(server.Port());
    run.cli.FromName = "a@b";
    run.Recipients({"c@d"});
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), 553);
    net_test::PumpFor(30);
    EXPECT_EQ(server.Received(), "MAIL FROM:<a@b>\r\n");
}

struct BadReplyCase {
    const char* name;
    std::string reply;
    WORD error;
};

class SmtpBadReply : public testing::TestWithParam<BadReplyCase> {};

TEST_P(SmtpBadReply, CompletesTheRequestWithAnError) {
    const BadReplyCase& c = GetParam();
    TSmtpTestServer server("220 ready\r\n", [&](const std::string&) { return c.reply; });
    SmtpRun run(server.Port());
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Helo(); }), c.error);
    EXPECT_EQ(run.cli.State(), smtpReady);
    net_test::PumpFor(30);
    EXPECT_EQ(run.doneCount, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmtpBadReply,
    testing::Values(BadReplyCase{"NoDigits", "hello there\r\n", smtpErrNoCode},
                    BadReplyCase{"Refused", "554 go away\r\n", 554},
                    BadReplyCase{"LineTooLong", "250 " + std::string(5000, 'x') + "\r\n", smtpErrLineTooLong},
                    BadReplyCase{"ClosedInstead", "<close>", smtpErrConnectionLost}),
    [](const testing::TestParamInfo<BadReplyCase>& info) { return std::string(info.param.name); });

TEST(SmtpClient, ErrorsRaisedAtOnce) {
    TSmtpTestServer server("220 ready\r\n", DefaultReply);
    SmtpRun run(server.Port());
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (SmtpException& e) {
            return e.Message();
        }
        return std::string("none");
    };
    EXPECT_EQ(message([&] { run.cli.Helo(); }), "SMTP component not connected");
    EXPECT_EQ(message([&] { run.cli.RcptTo(); }), "RcptName list is empty");
    // Quit while not connected completes at once with 0.
    EXPECT_EQ(run.Run([&] { run.cli.Quit(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(message([&] { run.cli.Connect(); }), "SMTP component already connected");
    run.cli.Helo();
    EXPECT_EQ(message([&] { run.cli.Helo(); }), "SMTP component not ready");
    net_test::PumpUntil([&] { return run.cli.State() == smtpReady; });
}

TEST(SmtpClient, FailingBodySourceAbortsTheTransaction) {
    TSmtpTestServer server("220 ready\r\n", DefaultReply);
    SmtpRun run(server.Port());
    run.cli.OwnHeaders = true;
    run.cli.OnGetData = [](TObject*, int LineNum, std::string& Line, bool&) {
        if (LineNum == 2) throw EStreamError("read failed");
        Line = "first";
    };
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Data(); }), 500);
    net_test::PumpFor(50);
    EXPECT_EQ(server.Received(), "DATA\r\nfirst\r\n");
    EXPECT_EQ(server.Message().find(".\r\n"), std::string::npos);
}

TEST(SmtpClient, LongLinesAreSplitAndHeaderValuesStayOnTheirLine) {
    TSmtpTestServer server("220 ready\r\n", DefaultReply);
    SmtpRun run(server.Port());
    run.cli.HdrSubject = "Hi\r\nBcc: victim@x";
    run.cli.HdrTo = "to@x\nX-Evil: 1";
    run.cli.MailMessage().Add(std::string(2500, 'a'));
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Data(); }), 0);
    const std::string message = server.Message();
    EXPECT_EQ(message.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(message.find("\r\nX-Evil:"), std::string::npos);
    EXPECT_NE(message.find("\r\nSubject: HiBcc: victim@x\r\n"), std::string::npos);
    std::size_t longest = 0, letters = 0;
    for (std::size_t start = 0, end; (end = message.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        longest = std::max(longest, end - start);
        if (message.compare(start, 1, "a") == 0) letters += end - start;
    }
    EXPECT_LE(longest, 998u);
    EXPECT_EQ(letters, 2500u);
}

TEST(SmtpClient, ConnectFailuresAndRefusedBanner) {
    {
        SmtpRun run(std::to_string(net_test::ClosedPort()));
        EXPECT_NE(run.Run([&] { run.cli.Connect(); }), 0);
        EXPECT_EQ(run.cli.State(), smtpReady);
        EXPECT_EQ(run.cli.LastResponse().substr(0, 4), "500 ");
    }
    {
        net_test::TResolverScope names;
        SmtpRun run("25");
        run.cli.Host = "no-such-host.test";
        EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 11001);
    }
    TSmtpTestServer server("554 no service\r\n", DefaultReply);
    SmtpRun run(server.Port());
    EXPECT_EQ(run.Run([&] { run.cli.Open(); }), 554);
    EXPECT_EQ(run.cli.ErrorMessage(), "554 no service");
}

TEST(SmtpClient, CopyToStreamKeepsWhatWasSent) {
    TSmtpTestServer server("220 ready\r\n", DefaultReply);
    SmtpRun run(server.Port());
    run.cli.OwnHeaders = true;
    run.cli.MailMessage().Add("one");
    run.cli.MailMessage().Add(".two");
    run.cli.SendMode = smtpCopyToStream;
    run.cli.SetOutputStream(std::make_unique<TMemoryStream>());
    std::string copy;
    run.cli.OnReleaseStream = [&](std::unique_ptr<TStream> stream) {
        auto* memory = static_cast<TMemoryStream*>(stream.get());
        copy.assign(static_cast<const char*>(memory->Memory()), static_cast<std::size_t>(memory->Size()));
    };
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Data(); }), 0);
    EXPECT_EQ(copy, "one\r\n..two\r\n");
    EXPECT_EQ(server.Message(), copy + ".\r\n");
}

struct InjectionCase {
    const char* name;
    std::string from;      // FromName
    const char* recipient; // the one recipient
    const char* signOn;
    std::function<void(TSmtpCli&)> operation;
    TSmtpRequest request; // what the request done names
    const char* received; // every command the server saw after connecting
};

class SmtpLineEndInCommand : public testing::TestWithParam<InjectionCase> {};

// A command would carry a line end of its own only when an address or the sign-on name holds one; the
// rest would reach the server as a command nobody gave. Such a command is not sent and the request
// ends with an error.
TEST_P(SmtpLineEndInCommand, IsNotSent) {
    const InjectionCase& c = GetParam();
    TSmtpTestServer server("220 ready\r\n", DefaultReply);
    SmtpRun run(server.Port());
    run.cli.FromName = c.from;
    run.cli.SignOn = c.signOn;
    run.Recipients({c.recipient});
    run.cli.OwnHeaders = true;
    run.cli.MailMessage().Add("Subject: s");
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { c.operation(run.cli); }), smtpErrBadCommand);
    EXPECT_EQ(run.lastRq, c.request);
    EXPECT_EQ(run.cli.ErrorMessage(), "Command not sent: it holds a line end or a zero byte");
    EXPECT_EQ(run.cli.State(), smtpReady);
    net_test::PumpFor(30);
    EXPECT_EQ(run.doneCount, 2);
    EXPECT_EQ(server.Received(), c.received);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmtpLineEndInCommand,
    testing::Values(InjectionCase{"SenderWithCrLf", "<a@b\r\nRSET>", "c@d", "host",
                                  [](TSmtpCli& s) { s.Mail(); }, smtpMail, ""},
                    InjectionCase{"RecipientWithLf", "a@b", "<c@d\nRCPT TO:<evil@x>", "host",
                                  [](TSmtpCli& s) { s.Mail(); }, smtpMail, "MAIL FROM:<a@b>\r\n"},
                    InjectionCase{"SignOnWithCr", "a@b", "c@d", "host\rQUIT", [](TSmtpCli& s) { s.Helo(); },
                                  smtpHelo, ""},
                    InjectionCase{"SenderWithZeroByte", std::string("<a@b\0x>", 7), "c@d", "host",
                                  [](TSmtpCli& s) { s.MailFrom(); }, smtpMailFrom, ""}),
    [](const testing::TestParamInfo<InjectionCase>& info) { return std::string(info.param.name); });

// A body line with line ends inside goes as several lines, each dot-stuffed: nothing in it can end the
// message early or reach the server as a bare CR or LF.
TEST(SmtpClient, LineEndsInsideABodyLineSplitIt) {
    TSmtpTestServer server("220 ready\r\n", DefaultReply);
    SmtpRun run(server.Port());
    run.cli.FromName = "a@b";
    run.Recipients({"c@d"});
    run.cli.OwnHeaders = true;
    run.cli.MailMessage().Add("Subject: s");
    run.cli.MailMessage().Add("");
    run.cli.MailMessage().Add("one\r\n.\r\nMAIL FROM:<x@y>\nbare\rcr\n\n." + std::string(1000, 'l') +
                              "\ntail\n");
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), 0);
    EXPECT_EQ(server.Message(), "Subject: s\r\n\r\none\r\n..\r\nMAIL FROM:<x@y>\r\nbare\r\ncr\r\n\r\n.." +
                                    std::string(996, 'l') + "\r\nllll\r\ntail\r\n.\r\n");
}

// Servers that end their lines with a bare LF: the session runs as with CR LF.
TEST(SmtpClient, RepliesEndingInABareLineFeedAreRead) {
    TSmtpTestServer server("220-mail.test\n220 ready\n", [](const std::string& c) {
        std::string reply = c.rfind("AUTH PLAIN", 0) == 0 ? "235 accepted\r\n" : DefaultReply(c);
        for (std::size_t at; (at = reply.find("\r\n")) != std::string::npos;)
            reply.erase(at, 1);
        return reply;
    });
    SmtpRun run(server.Port());
    run.cli.FromName = "a@b";
    run.Recipients({"c@d"});
    run.cli.AuthType = smtpAuthPlain;
    run.cli.Username = "u";
    run.cli.Password = "p";
    EXPECT_EQ(run.Run([&] { run.cli.Open(); }), 0) << run.cli.ErrorMessage();
    EXPECT_EQ(run.cli.AuthTypesSupported().Text(), "LOGIN\r\nPLAIN\r\nCRAM-MD5\r\n");
    EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), 0) << run.cli.ErrorMessage();
    EXPECT_EQ(run.cli.LastResponse(), "250 queued");
    EXPECT_EQ(run.Run([&] { run.cli.Quit(); }), 0);
}

// A reply too many, sent with the one that ends a command, answers no command of its own: the next
// command of the operation waits for its own reply.
TEST(SmtpClient, AnExtraReplyDoesNotPutTheSessionOutOfStep) {
    TSmtpTestServer server("220 ready\r\n", [](const std::string& c) {
        if (c.rfind("MAIL FROM", 0) == 0) return std::string("250 ok\r\n250 and once more\r\n");
        if (c.rfind("RCPT TO", 0) == 0) return std::string("550 no such user\r\n");
        return DefaultReply(c);
    });
    SmtpRun run(server.Port());
    run.cli.FromName = "a@b";
    run.Recipients({"c@d"});
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    // Taken for the recipient's answer, the extra line would have let the message go to nobody.
    EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), 550);
    EXPECT_EQ(run.cli.ErrorMessage(), "550 no such user");
    EXPECT_EQ(server.Received(), "MAIL FROM:<a@b>\r\nRCPT TO:<c@d>\r\n");
}

// A reply too many that comes in a packet of its own, after the command it follows was done and before
// the next one is sent, answers no later command: each command gets its own reply and the mail goes.
// Until the client has read what waits in its socket, the server holds its answer to MAIL FROM back, so
// the extra reply cannot arrive with it.
TEST(SmtpClient, AnExtraReplyInAPacketOfItsOwnIsNotTakenForTheNextCommandsReply) {
    std::atomic<int> clientSocket{-1};
    TSmtpTestServer server("220 ready\r\n", [&](const std::string& c) {
        if (c.rfind("MAIL FROM", 0) == 0) {
            int waiting = 1;
            for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                 waiting > 0 && std::chrono::steady_clock::now() < deadline;)
                if (::ioctl(clientSocket.load(), FIONREAD, &waiting) != 0) break;
            return std::string("250 sender ok\r\n");
        }
        return DefaultReply(c);
    });
    SmtpRun run(server.Port());
    run.cli.FromName = "a@b";
    run.Recipients({"c@d"});
    run.cli.OnGetData = [](TObject*, int LineNum, std::string& Line, bool& More) {
        More = LineNum == 1;
        if (More) Line = "the message";
    };
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    clientSocket = run.cli.CtrlSocket().HSocket();
    EXPECT_EQ(run.Run([&] { run.cli.Helo(); }), 0);
    server.Push("250 ok\r\n");
    // Waits, without taking messages, until the extra reply waits in the client's socket.
    pollfd waiting{clientSocket.load(), POLLIN, 0};
    ASSERT_EQ(::poll(&waiting, 1, 20000), 1);
    EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), 0) << run.cli.ErrorMessage();
    EXPECT_EQ(run.cli.LastResponse(), "250 queued");
    EXPECT_TRUE(server.Message().ends_with("\r\n\r\nthe message\r\n.\r\n")) << server.Message();
    EXPECT_EQ(run.Run([&] { run.cli.Quit(); }), 0);
}

// A reply that cannot answer the command it comes after (a 250 to DATA) tells that the server's replies
// are out of step: the mail fails saying so, and the connection is dropped at once, rather than QUIT
// going to a server that reads it as a line of the message and waits for more.
TEST(SmtpClient, AReplyOutOfStepEndsTheSession) {
    TSmtpTestServer server("220 ready\r\n", [](const std::string& c) {
        if (c == "DATA") return std::string("250 ok\r\n354 go ahead\r\n");
        return DefaultReply(c);
    });
    SmtpRun run(server.Port());
    run.cli.FromName = "a@b";
    run.Recipients({"c@d"});
    run.cli.Timeout = 60000;
    run.cli.RequestTimeout = 60000;
    EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Helo(); }), 0);
    EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), smtpErrOutOfStep);
    EXPECT_EQ(run.cli.ErrorMessage(),
              "500 The server's reply \"250 ok\" answers no command sent: its replies are out of step");
    EXPECT_FALSE(run.cli.Connected());
    EXPECT_EQ(run.cli.State(), smtpReady);
    EXPECT_TRUE(net_test::PumpUntil([&] { return !server.ClientConnected(); }));
    EXPECT_EQ(run.Run([&] { run.cli.Quit(); }), 0);
    EXPECT_EQ(server.Received().find("QUIT"), std::string::npos);
}

// Every wait for the server is bounded as the HTTP client's are: a server silent before its banner or
// after a command, and one whose multi-line reply never ends. The connection is dropped and the
// request ends with the reason.
TEST(SmtpClient, WaitsForTheServerAreBounded) {
    struct TCase {
        const char* name;
        std::string banner; // sent on accepting
        std::string answer; // sent, over and over when endless, after the first command
        bool endless;
        std::function<void(TSmtpCli&)> operation;
        WORD error;
    };
    const std::vector<TCase> cases{
        {"SilentBeforeTheBanner", "", "", false, [](TSmtpCli& s) { s.Connect(); }, smtpErrTimedOut},
        {"BannerThatNeverEnds", "220-more\r\n", "", true, [](TSmtpCli& s) { s.Connect(); }, smtpErrDeadline},
        {"SilentAfterACommand", "220 ready\r\n", "", false, [](TSmtpCli& s) { s.Open(); }, smtpErrTimedOut},
        {"ReplyThatNeverEnds", "220 ready\r\n", "250-more\r\n", true, [](TSmtpCli& s) { s.Open(); },
         smtpErrDeadline},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        net_test::TPlainListener listener;
        // Every loop ends once the client drops the connection.
        std::thread peer([&] {
            const int fd = listener.AcceptOne();
            if (fd < 0) return;
            auto sendText = [fd](const std::string& text) {
                return text.empty() || ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) > 0;
            };
            auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
            bool open = sendText(c.banner);
            for (; open && c.endless && c.answer.empty(); pause())
                open = sendText(c.banner);
            char byte;
            while (open && ::recv(fd, &byte, 1, 0) == 1 && byte != '\n') {
            }
            for (; open && c.endless; pause())
                open = sendText(c.answer);
            while (::recv(fd, &byte, 1, 0) == 1) {
            }
            ::close(fd);
        });
        SmtpRun run(listener.PortText());
        run.cli.Timeout = 400;
        run.cli.RequestTimeout = c.endless ? 600 : 0;
        EXPECT_EQ(run.Run([&] { c.operation(run.cli); }), c.error);
        EXPECT_EQ(run.cli.ErrorMessage().substr(0, 4), "500 ");
        EXPECT_FALSE(run.cli.Connected());
        EXPECT_EQ(run.cli.State(), smtpReady);
        peer.join();
    }
}

// The server must not speak between the 354 and the end of the message, and gives one reply to each
// command. Taken for the answer to the message, a stray "250" reported as sent a message the server then
// refused with 554. A stray acknowledgement while the message goes out is let go and the message's own
// answer taken; any other stray reply there ends the mail before the message is ended (so nothing is
// delivered); two replies that disagree, to DATA or to the message's end, leave its answer in doubt: the
// mail fails saying so. The connection is dropped after each of these.
TEST(SmtpClient, AStrayReplyIsNotTakenForTheAnswerToTheMessage) {
    struct TCase {
        const char* name;
        std::string dataReply;    // to DATA
        std::string strayInBody;  // sent when the first line of the message arrived
        std::string messageReply; // to the message's end
        WORD error;
        const char* said; // in the error message
        bool messageEnded;
    };
    const TCase cases[] = {
        {"AcknowledgementInTheMessage", "354 go ahead\r\n", "250 stray\r\n", "554 refused\r\n", 554,
         "554 refused", true},
        {"RefusalInTheMessage", "354 go ahead\r\n", "554 stray\r\n", "250 queued\r\n", smtpErrOutOfStep,
         "554 stray", false},
        {"TwoRepliesToData", "354 go ahead\r\n250 stray\r\n", "", "554 refused\r\n", smtpErrOutOfStep,
         "250 stray", false},
        {"TwoRepliesToTheEnd", "354 go ahead\r\n", "", "250 stray\r\n554 refused\r\n", smtpErrOutOfStep,
         "554 refused", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> strayed{false};
        TSmtpTestServer server(
            "220 ready\r\n",
            [&](const std::string& command) {
                if (command == "DATA") return c.dataReply;
                if (command == "<message>") return c.messageReply;
                return DefaultReply(command);
            },
            [&](const std::string&) { return strayed.exchange(true) ? std::string() : c.strayInBody; });
        SmtpRun run(server.Port());
        run.cli.FromName = "a@b";
        run.Recipients({"c@d"});
        // A message far longer than the sockets hold: the client is still sending it when a stray sent
        // on its first line arrives.
        run.cli.OnGetData = [&](TObject*, int LineNum, std::string& Line, bool& More) {
            More = LineNum <= 4000;
            Line = std::string(900, char('a' + LineNum % 26));
        };
        EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
        EXPECT_EQ(run.Run([&] { run.cli.Helo(); }), 0);
        EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), c.error);
        EXPECT_NE(run.cli.ErrorMessage().find(c.said), std::string::npos) << run.cli.ErrorMessage();
        EXPECT_EQ(server.Message().ends_with("\r\n.\r\n"), c.messageEnded);
        if (c.error == smtpErrOutOfStep) {
            EXPECT_FALSE(run.cli.Connected());
            EXPECT_TRUE(net_test::PumpUntil([&] { return !server.ClientConnected(); }));
        }
        EXPECT_EQ(run.Run([&] { run.cli.Quit(); }), 0);
    }
}

// A short message is sent whole before the server reads it: a stray "250" the server sent while it came
// in arrives after its end, in a packet of its own, and the "554" that refused it only later. The answer
// to the message is taken only once the NOOP sent after it is answered: the late refusal before NOOP's
// own "250" leaves the message not sent, and the connection is dropped; a message answered once is sent.
TEST(SmtpClient, AStrayAcknowledgementFollowedByARefusalIsNoSentMessage) {
    struct TCase {
        const char* name;
        std::string messageReply, noopReply;
        WORD error;
        const char* said;
    };
    const TCase cases[] = {
        {"LateRefusal", "250 stray\r\n", "554 refused\r\n250 ok\r\n", smtpErrOutOfStep, "\"554 refused\""},
        {"Answered", "250 queued\r\n", "250 ok\r\n", 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSmtpTestServer server("220 ready\r\n", [&](const std::string& command) {
            if (command == "<message>") return c.messageReply;
            if (command == "NOOP") return c.noopReply;
            return DefaultReply(command);
        });
        SmtpRun run(server.Port());
        run.cli.FromName = "a@b";
        run.Recipients({"c@d"});
        run.cli.MailMessage().Add("Subject: hi");
        run.cli.MailMessage().Add("");
        run.cli.MailMessage().Add("body");
        EXPECT_EQ(run.Run([&] { run.cli.Open(); }), 0);
        EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), c.error);
        EXPECT_NE(run.cli.ErrorMessage().find(c.said), std::string::npos) << run.cli.ErrorMessage();
        EXPECT_EQ(run.cli.Connected(), c.error == 0);
        if (c.error == 0) {
            EXPECT_EQ(run.cli.LastResponse(), "250 queued");
        }
        EXPECT_EQ(run.Run([&] { run.cli.Quit(); }), 0);
    }
}

// A refusal that comes late, after the recipient was taken: with the recipient's acceptance it leaves
// that answer in doubt; after it, it is taken for the answer to DATA, and the "354" that follows puts a
// server reading the message out of step with a client that sent none. QUIT went to it as a line of the
// message and waited the whole time-out (30 s) for an answer: now the mail fails and the connection is
// dropped, and QUIT ends at once.
TEST(SmtpClient, ALateRefusalAfterTheRecipientLeavesNothingWaiting) {
    struct TCase {
        const char* name;
        std::string rcptReply, dataReply;
        WORD error;
    };
    const TCase cases[] = {
        {"WithTheAcceptance", "250 ok\r\n550 no such user after all\r\n", "354 go ahead\r\n",
         smtpErrOutOfStep},
        {"BeforeThe354", "250 ok\r\n", "550 no such user after all\r\n354 go ahead\r\n", smtpErrOutOfStep},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSmtpTestServer server("220 ready\r\n", [&](const std::string& command) {
            if (command.rfind("RCPT TO", 0) == 0) return c.rcptReply;
            if (command == "DATA") return c.dataReply;
            return DefaultReply(command);
        });
        SmtpRun run(server.Port());
        run.cli.FromName = "a@b";
        run.Recipients({"c@d"});
        run.cli.Timeout = 30000;
        EXPECT_EQ(run.Run([&] { run.cli.Connect(); }), 0);
        EXPECT_EQ(run.Run([&] { run.cli.Helo(); }), 0);
        EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), c.error);
        EXPECT_NE(run.cli.ErrorMessage().find("550 no such user after all"), std::string::npos)
            << run.cli.ErrorMessage();
        EXPECT_TRUE(net_test::PumpUntil([&] { return !run.cli.Connected(); }));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(run.Run([&] { run.cli.Quit(); }), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(server.Received().find("QUIT"), std::string::npos);
        EXPECT_TRUE(net_test::PumpUntil([&] { return !server.ClientConnected(); }));
    }
}

// A server that offers STARTTLS would take the password over a secure connection, which the client does
// not make: it refuses, saying why, rather than send the password in clear, whether or not the server
// offers mechanisms before the secure connection too.
TEST(SmtpClient, NoPasswordInClearToAServerThatOffersASecureConnection) {
    for (const std::string offered :
         {"250-STARTTLS\r\n250 SIZE 1000\r\n", "250-AUTH PLAIN LOGIN\r\n250 STARTTLS\r\n",
          "250-STARTTLS\r\n250 AUTH PLAIN LOGIN CRAM-MD5\r\n"})
        for (const TSmtpAuthType type : {smtpAuthPlain, smtpAuthLogin, smtpAuthCramMD5, smtpAuthAutoSelect}) {
            SCOPED_TRACE(offered + std::to_string(static_cast<int>(type)));
            TSmtpTestServer server("220 ready\r\n", [&](const std::string& c) {
                if (c.rfind("EHLO", 0) == 0) return "250-mail.test\r\n" + offered;
                if (c.rfind("AUTH", 0) == 0) return std::string("235 ok\r\n");
                return DefaultReply(c);
            });
            SmtpRun run(server.Port());
            run.cli.AuthType = type;
            run.cli.Username = "ann";
            run.cli.Password = "secret";
            EXPECT_EQ(run.Run([&] { run.cli.Open(); }), 500);
            EXPECT_EQ(
                run.cli.ErrorMessage(),
                "500 The server offers a secure connection (STARTTLS) for signing in, which this client "
                "does not make: the password is not sent in clear.");
            EXPECT_EQ(run.Run([&] { run.cli.Quit(); }), 0);
            EXPECT_EQ(server.Received().find("AUTH"), std::string::npos) << server.Received();
            EXPECT_EQ(server.Received().find(Base64Encode("secret")), std::string::npos);
        }
    // A server that offers no secure connection is answered as before.
    TSmtpTestServer offering("220 ready\r\n", [](const std::string& c) {
        if (c.rfind("EHLO", 0) == 0) return std::string("250-mail.test\r\n250 AUTH PLAIN\r\n");
        if (c.rfind("AUTH PLAIN", 0) == 0) return std::string("235 ok\r\n");
        return DefaultReply(c);
    });
    SmtpRun run(offering.Port());
    run.cli.AuthType = smtpAuthPlain;
    run.cli.Username = "ann";
    run.cli.Password = "secret";
    EXPECT_EQ(run.Run([&] { run.cli.Open(); }), 0);
    EXPECT_NE(offering.Received().find("AUTH PLAIN"), std::string::npos);
}

// A connection lost while the server's answer is awaited, after the message or a command, is said as
// such: never in the words of the reply before it (the 354 that asked for the message).
TEST(SmtpClient, AConnectionLostBeforeTheAnswerIsSaidAsSuch) {
    for (const std::string closedAt : {"<message>", "RCPT TO", "DATA"}) {
        SCOPED_TRACE(closedAt);
        TSmtpTestServer server("220 ready\r\n", [&](const std::string& c) {
            if (c.rfind(closedAt, 0) == 0) return std::string("<close>");
            return DefaultReply(c);
        });
        SmtpRun run(server.Port());
        run.cli.FromName = "ann@example.org";
        run.Recipients({"bob@example.org"});
        run.cli.MailMessage().Add("Subject: hi");
        run.cli.MailMessage().Add("");
        run.cli.MailMessage().Add("body");
        EXPECT_EQ(run.Run([&] { run.cli.Open(); }), 0);
        EXPECT_EQ(run.Run([&] { run.cli.Mail(); }), smtpErrConnectionLost);
        EXPECT_EQ(run.cli.ErrorMessage().rfind("500 The connection was closed before the server answered", 0),
                  0u)
            << run.cli.ErrorMessage();
        EXPECT_EQ(run.cli.ErrorMessage().find("354"), std::string::npos);
        EXPECT_EQ(run.cli.LastResponse(), run.cli.ErrorMessage());
        EXPECT_FALSE(run.cli.Connected());
    }
}
