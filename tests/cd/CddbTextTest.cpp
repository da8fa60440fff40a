// The disc identifier, the query command and the escaping of what goes into a database address.
#include "cd/CddbText.h"

#include <gtest/gtest.h>

#include <vector>

namespace cddb_text_test {

// A table of contents from the tracks' start seconds and the lead-out second.
TCDTOC TocOfSeconds(const std::vector<int>& starts, int leadOut) {
    TCDTOC toc;
    toc.TrackCount = static_cast<std::uint8_t>(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i)
        toc.Tracks[i] = {std::uint8_t(starts[i] / 60), std::uint8_t(starts[i] % 60), 0, true};
    toc.LeadOut = {std::uint8_t(leadOut / 60), std::uint8_t(leadOut % 60), 0};
    return toc;
}

TEST(CddbText, DiscIdentifiersWorkedOutByHand) {
    struct TCase {
        std::vector<int> starts;
        int leadOut;
        const char* id;
    };
    const std::vector<TCase> cases{
        // digit sum 2, 178 s, 1 track
        {{2}, 180, "0200b201"},
        // 13 tracks 200 s apart from 2 s: digit sums 83, 2731 s (45:33 less 2 s)
        {{2, 202, 402, 602, 802, 1002, 1202, 1402, 1602, 1802, 2002, 2202, 2402}, 2733, "530aab0d"},
        // 99 tracks of digit sum 23: 2277 mod 255 = 237, 1 s
        {std::vector<int>(99, 599), 600, "ed000163"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DiscIdText(CddbDiscId(TocOfSeconds(c.starts, c.leadOut))), c.id);
    const std::uint32_t id = CddbDiscId(
        TocOfSeconds({2, 202, 402, 602, 802, 1002, 1202, 1402, 1602, 1802, 2002, 2202, 2402}, 2733));
    EXPECT_EQ(id & 0xFF, 13u);
    EXPECT_EQ((id >> 8) & 0xFFFF, 2731u);
}

TEST(CddbText, QueryCommandListsFrameOffsetsAndSeconds) {
    TCDTOC toc;
    toc.TrackCount = 3;
    toc.Tracks[0] = {0, 2, 0, true};
    toc.Tracks[1] = {4, 3, 40, true};
    toc.Tracks[2] = {9, 59, 74, false};
    toc.LeadOut = {20, 0, 0};
    // digit sums 2 + 9 + 23 = 34, 1198 s
    EXPECT_EQ(CddbQueryCommand(toc), "cddb query 2204ae03 3 150 18265 44999 1200");
}

TEST(CddbText, EscapingAndTheGreeting) {
    EXPECT_EQ(CddbEscape("cddb query 2204ae03 3 150"), "cddb+query+2204ae03+3+150");
    EXPECT_EQ(CddbEscape("2.0"), "2%2E0");
    EXPECT_EQ(CddbEscape("a&b=c/d"), "a%26b%3Dc%2Fd");
    EXPECT_EQ(CddbEscape("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(CddbEscape(HelloUserText("user@example.org", "pc")), "user+example%2Eorg");
}

// The server refuses a greeting whose user, host, client name or version is not one word each.
TEST(CddbText, GreetingIsAlwaysAUserAndHostPairOfWords) {
    const struct {
        const char* email;
        const char* greeting;
    } cases[] = {
        {"user@example.org", "user example.org"},
        {"odd@name@host", "odd@name host"},
        {"nobody", "nobody pc"},
        {"", "anonymous pc"},
        {"@example.org", "anonymous example.org"},
        {"first last@my host", "first_last my_host"},
        {"  user@  ", "user pc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelloUserText(c.email, "pc"), c.greeting) << c.email;
    EXPECT_EQ(HelloUserText("nobody", ""), "nobody localhost");
    EXPECT_EQ(HelloWord("OLVA CD database\tclient"), "OLVA_CD_database_client");
    EXPECT_EQ(HelloWord("v0.1.76 Development"), "v0.1.76_Development");
}

TEST(CddbText, EntryTextIsConvertedFromLatin1UnlessAlreadyUtf8) {
    EXPECT_EQ(EntryTextToUtf8("Caf\xe9"), "Caf\xC3\xA9");
    EXPECT_EQ(EntryTextToUtf8("Caf\xC3\xA9"), "Caf\xC3\xA9");
    EXPECT_EQ(EntryTextToUtf8("plain"), "plain");
    EXPECT_EQ(EntryTextToUtf8("\xC3"), "\xC3\x83"); // a cut-off sequence is Latin-1
    for (const char* bad : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF5\x80\x80\x80",
                            "a\xE9"
                            "b"})
        EXPECT_FALSE(IsUtf8(bad)) << bad;
    for (const char* good : {"", "abc", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB5"})
        EXPECT_TRUE(IsUtf8(good)) << good;
}

// Submitters on Windows type the punctuation of code page 1252 into 0x80..0x9F; read as Latin-1 it
// became invisible C1 controls.
TEST(CddbText, TextThatIsNoUtf8IsReadAsWindows1252) {
    struct TCase {
        const char* sent;
        const char* shown;
    };
    const TCase cases[]{
        {"Don\x92t", "Don\xE2\x80\x99t"}, // right single quote
        {"\x91one\x92 \x93two\x94", "\xE2\x80\x98one\xE2\x80\x99 \xE2\x80\x9Ctwo\xE2\x80\x9D"}, // quotes
        {"1999\x96"
         "2001 \x97 live",
         "1999\xE2\x80\x93"
         "2001 \xE2\x80\x94 live"},               // en and em dash
        {"Wait\x85", "Wait\xE2\x80\xA6"},         // ellipsis
        {"\x80 5", "\xE2\x82\xAC 5"},             // euro sign
        {"Caf\xe9 \xdf", "Caf\xC3\xA9 \xC3\x9F"}, // Latin-1 letters stay as they were
        // The five bytes code page 1252 leaves unassigned are the C1 controls of the same value.
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"Don\xE2\x80\x99t", "Don\xE2\x80\x99t"}, // UTF-8 is kept
        {"\xEF\xBB\xBFtext", "\xEF\xBB\xBFtext"}, // a mark inside a line is text
        // UTF-8 beside a few stray bytes is UTF-8: each stray byte, and only it, becomes U+FFFD.
        {"caf\xC3\xA9\xE9", "caf\xC3\xA9\xEF\xBF\xBD"},
        {"\x92"
         "caf\xC3\xA9 \xF0\x9F\x8E",
         "\xEF\xBF\xBD"
         "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE2\x80\x99\xC0\x80", "\xE2\x80\x99\xEF\xBF\xBD\xEF\xBF\xBD"}, // an overlong form is stray
    };
    for (const TCase& c : cases)
        EXPECT_EQ(EntryTextToUtf8(c.sent), c.shown) << c.sent;
}

TEST(CddbText, ByteOrderMarkBeforeTheReply) {
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF"
                                   "200 ok"),
              "200 ok");
    EXPECT_EQ(WithoutByteOrderMark("200 ok"), "200 ok");
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(WithoutByteOrderMark(""), "");
}

TEST(CddbText, ReadAddressChecks) {
    EXPECT_TRUE(IsValidCategory("rock"));
    EXPECT_TRUE(IsValidCategory("Classical"));
    for (const char* bad : {"", "ro ck", "rock&cmd=x", "r0ck", "rock\r\n"})
        EXPECT_FALSE(IsValidCategory(bad)) << bad;
    EXPECT_TRUE(IsValidDiscId("530aab0d"));
    EXPECT_TRUE(IsValidDiscId("530AAB0D"));
    for (const char* bad : {"", "530aab0", "530aab0d1", "530aab0g", "530a b0d"})
        EXPECT_FALSE(IsValidDiscId(bad)) << bad;
}

// The database's users must give an address; it is checked lightly, each fault said in words.
TEST(CddbText, EmailAddressesAreCheckedLightlyAndFaultsSaid) {
    for (const char* good :
         {"ann@example.org", "a.b+cddb@mail.example.co.uk", "x@y", "\xE5\xB1\xB1\xE7\x94\xB0@example.jp"})
        EXPECT_EQ(CddbEmailProblem(good), "") << good;
    struct TCase {
        std::string Address;
        std::string Problem;
    };
    const TCase cases[] = {
        {"", "No e-mail address is given: the CD database asks every user for one, to reach whoever sends it "
             "wrong requests."},
        {"ann.example.org",
         "The e-mail address \"ann.example.org\" has no \"@\": it is written name@host, as ann@example.org."},
        {"ann@home@example.org", "The e-mail address \"ann@home@example.org\" holds more than one \"@\"."},
        {"@example.org", "The e-mail address \"@example.org\" has no name before its \"@\"."},
        {"ann@", "The e-mail address \"ann@\" has no host after its \"@\"."},
        {"ann smith@example.org", "The e-mail address \"ann smith@example.org\" holds a blank."},
        {"ann@example.org\r\nX: y", "The e-mail address holds a control character."},
        {"ann\t@example.org", "The e-mail address holds a control character."},
        {"ann\xE9@example.org", "The e-mail address \"ann\xE9@example.org\" holds bytes that are no text."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CddbEmailProblem(c.Address), c.Problem) << c.Address;
}

TEST(CddbText, SubmissionsGoBesideTheQueryScript) {
    EXPECT_EQ(CddbSubmitPath("/~cddb/cddb.cgi"), "/~cddb/submit.cgi");
    EXPECT_EQ(CddbSubmitPath("/cgi-bin/cddb.cgi"), "/cgi-bin/submit.cgi");
    EXPECT_EQ(CddbSubmitPath("/cddb.cgi"), "/submit.cgi");
    EXPECT_EQ(CddbSubmitPath(""), "/submit.cgi");
}

} // namespace cddb_text_test
