// The texts the CD database client builds: the disc identifier of a table of contents, the query
// command, the escaping of URL values, the protocol levels, the submission path, and the checks on the
// user's e-mail address and on what goes into a read address.
#pragma once

#include "cd/CDTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

// The database's disc identifier: the digit sums of the tracks' start seconds (mod 255) in the top
// byte, the playing time in seconds from the first track to the lead-out in the middle 16 bits, the
// track count in the low byte.
std::uint32_t CddbDiscId(const TCDTOC& TOC);
// 8 lower-case hex digits.
std::string DiscIdText(std::uint32_t DiscId);
// "cddb query <id> <n> <offset>... <seconds>": the tracks' frame offsets and the disc length in seconds.
std::string CddbQueryCommand(const TCDTOC& TOC);
// A blank becomes "+", letters and digits stay, every other byte becomes "%" and two upper-case hex
// digits.
std::string CddbEscape(std::string_view Text);
// The user and host of the "hello" greeting, joined by a blank: the e-mail address split at its last
// "@". The server wants both as words of their own, so blanks inside become "_", a missing user is
// "anonymous" and a missing host is LocalHost.
std::string HelloUserText(const std::string& EmailUser, const std::string& LocalHost);
// A "hello" value as one word: every blank or other white space becomes "_".
std::string HelloWord(std::string Text);
// Whether Text is well-formed UTF-8.
bool IsUtf8(std::string_view Text);
// One line (or one joined value) of the database's text in UTF-8. Text that is well-formed UTF-8 is
// kept, since many servers and files send that (at protocol level 6 all of them); text that holds a
// character well formed in UTF-8 beside a few stray bytes is UTF-8 too, each stray byte replaced by
// U+FFFD; anything else is read as Windows-1252, which is what
// the "ISO-8859-1" the protocol level names is taken for in practice: submitters typing on Windows put
// its quotes, dashes, ellipses and euro sign into 0x80..0x9F. Its five unassigned bytes become the C1
// controls of the same value. Each line is judged on its own, so one Latin-1 line does not turn the
// UTF-8 of its neighbours into mojibake.
std::string EntryTextToUtf8(std::string_view Text);
// The reply without a UTF-8 byte order mark before its first line.
std::string_view WithoutByteOrderMark(std::string_view Reply);
// The protocol levels the client asks at. At level 6 the database sends its entries in UTF-8 as they are
// stored; at level 5 it converts them to ISO-8859-1, losing every title in another script, which is all a
// server of an older kind answers.
inline constexpr int CddbUtf8Level = 6;
inline constexpr int CddbLatin1Level = 5;

// What is wrong with an e-mail address given for the database's "hello", in words a user understands;
// empty when it will do. Checked lightly, as the database does: one "@" with text on both sides, and no
// blank or control character (the greeting is a line of blank-separated words).
std::string CddbEmailProblem(std::string_view Address);

// Where a server takes submissions over HTTP: the script "submit.cgi" in the folder of its query script
// ("/~cddb/submit.cgi" beside "/~cddb/cddb.cgi").
std::string CddbSubmitPath(const std::string& QueryPath);

// What may go into a read address: a category is letters only, a disc identifier 8 hex digits.
bool IsValidCategory(std::string_view Category);
bool IsValidDiscId(std::string_view DiscId);
