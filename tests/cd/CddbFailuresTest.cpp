// The words a failed lookup is told in: a server's words quoted safely, the server named, and a name
// lookup that ran out of time told as such.
#include "cd/CddbFailures.h"
#include "net/HttpProt.h"
#include "net/WinsockErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace cddb_failures_test {

// Control bytes and direction marks of a server's words are shown as escapes: a junk reply neither
// breaks a message's lines, rings, nor turns the text around it; a tab is a blank, ends are trimmed.
TEST(CddbFailures, QuotedWordsEscapeControlsAndDirectionMarks) {
    struct TCase {
        std::string Reply;
        std::string Quoted;
    };
    const TCase cases[] = {
        {"Server busy.", "Server busy."},
        {"a\x07"
         "b\x1B[2Jc",
         "a\\x07b\\x1B[2Jc"},
        {"del\x7F"
         "end",
         "del\\x7Fend"},
        {"tab\there", "tab here"},
        {"\xE2\x80\xAE"
         "desrever",
         "\\u202Edesrever"},
        {"isolate\xE2\x81\xA7"
         "x",
         "isolate\\u2067x"},
        {"C1 \xC2\x85 next", "C1 \\u0085 next"},
        {"Windows-1252 \x93quoted\x94", "Windows-1252 \xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\xE4\xB8\xAD\xE6\x96\x87 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
         "\xE4\xB8\xAD\xE6\x96\x87 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        {"first line\r\nsecond", "first line..."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CddbQuotedReply(c.Reply), c.Quoted) << c.Reply;
}

// Each failure names the server asked; a name lookup that gave no answer in time is a name lookup
// failure, not a server that kept silent.
TEST(CddbFailures, ReasonsNameTheServerAndTheNameLookup) {
    struct TCase {
        WORD Error;
        int Status;
        bool InNameLookup;
        std::string Reason;
    };
    const TCase cases[] = {
        {0, 404, false,
         "The server \"db.test\" (port 8080) has no CD database at this address (404 Not Found)."},
        {0, 403, false,
         "The server \"db.test\" (port 8080) refused access to the CD database (403 Forbidden)."},
        {0, 502, false, "The server \"db.test\" (port 8080) reported an error of its own (502 Bad Gateway)."},
        {httpErrTimedOut, 404, false, "The server \"db.test\" (port 8080) did not answer in time."},
        {httpErrTimedOut, 404, true,
         "The server's name \"db.test\" could not be looked up: the name service gave no answer in time. "
         "Check "
         "the network connection."},
        {WSATRY_AGAIN, 404, true,
         "The server's name \"db.test\" could not be looked up: the name service did not answer. Check the "
         "network connection."},
        {WSAHOST_NOT_FOUND, 404, true,
         "The server's name \"db.test\" could not be found: check the address and the network connection."},
    };
    for (const TCase& c : cases) {
        const std::string phrase = c.Status == 404   ? "Not Found"
                                   : c.Status == 403 ? "Forbidden"
                                                     : "Bad Gateway";
        EXPECT_EQ(CddbHttpFailureReason(c.Error, c.Status, phrase, "db.test", "8080", c.InNameLookup),
                  c.Reason);
    }
    EXPECT_EQ(CddbServerErrorReason(530, " Server busy, try later.", "db.test"),
              "The CD database at \"db.test\" answered with error 530: \"Server busy, try later.\"");
    EXPECT_EQ(CddbServerErrorReason(500, "", "db.test"),
              "The CD database at \"db.test\" answered with error 500.");
}

// Only a failure that can pass by itself asks the user to try again later.
TEST(CddbFailures, OnlyPassingFailuresAreWorthTryingLater) {
    EXPECT_FALSE(CddbHttpFailureMayPass(0, 404));
    EXPECT_FALSE(CddbHttpFailureMayPass(0, 410));
    EXPECT_FALSE(CddbHttpFailureMayPass(0, 403));
    EXPECT_FALSE(CddbHttpFailureMayPass(httpErrTooLarge, 404));
    EXPECT_FALSE(CddbHttpFailureMayPass(WSAECONNREFUSED, 404));
    EXPECT_FALSE(CddbHttpFailureMayPass(WSAHOST_NOT_FOUND, 404));
    EXPECT_TRUE(CddbHttpFailureMayPass(0, 500));
    EXPECT_TRUE(CddbHttpFailureMayPass(0, 503));
    EXPECT_TRUE(CddbHttpFailureMayPass(httpErrTimedOut, 404));
    EXPECT_TRUE(CddbHttpFailureMayPass(WSATRY_AGAIN, 404));
    EXPECT_TRUE(CddbServerErrorMayPass(530));
    EXPECT_FALSE(CddbServerErrorMayPass(500));
}

// A lookup sent on to an address the client does not follow is told by what it asks for: a secure
// connection, or an address of another kind; only the target's scheme and host are named, never the
// request (greeting and all) it repeats.
TEST(CddbFailures, ALookupSentElsewhereIsToldByWhatItAsksFor) {
    EXPECT_EQ(CddbRelocationFailureReason(
                  "https://db.example.org/~cddb/cddb.cgi?cmd=cddb+query&hello=ann+example.org+x+1&proto=6",
                  "db.example.org"),
              "The server \"db.example.org\" asks for a secure connection (it sends the lookup on to "
              "https://db.example.org/), which this program does not make. A CD database server that "
              "answers over plain HTTP is needed.");
    EXPECT_EQ(CddbRelocationFailureReason("HTTPS://other.example:8443?cmd=x", "db.example.org"),
              "The server \"db.example.org\" asks for a secure connection (it sends the lookup on to "
              "HTTPS://other.example:8443/), which this program does not make. A CD database server that "
              "answers over plain HTTP is needed.");
    EXPECT_EQ(CddbRelocationFailureReason("ftp://files.example/cddb?x", "db.example.org"),
              "The server \"db.example.org\" sent the lookup on to \"ftp://files.example/\", an address this "
              "program cannot follow.");
}

} // namespace cddb_failures_test
