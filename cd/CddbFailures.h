// Why a CD database lookup failed, in words a user understands: the network's and the server's failures
// named by their cause (too large, not a CD database, no answer in time, refused, not found...), and a
// server's own words quoted at most a line or two long, however much it sent.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string>
#include <string_view>

// The most characters of a server's words a message quotes.
inline constexpr std::size_t CddbQuotedReplyLength = 120;

// The start of a server's words for a message: the first line, in UTF-8, cut to CddbQuotedReplyLength
// characters and ended with "..." when it was longer or more lines followed. Control characters and the
// marks that turn the direction of text are shown as escapes ("\x07", "\u202E"), a tab as a blank: a junk
// reply neither garbles the message nor rings, moves or reorders anything.
std::string CddbQuotedReply(std::string_view Reply);
// Why an HTTP request to the database failed: Error is the request's error (0 when it completed),
// StatusCode and ReasonPhrase the server's status line, Host and Port where the request went,
// InNameLookup whether it ended while the server's name was being looked up.
std::string CddbHttpFailureReason(WORD Error, int StatusCode, const std::string& ReasonPhrase,
                                  const std::string& Host, const std::string& Port,
                                  bool InNameLookup = false);
// Why a lookup the server sent on elsewhere (a "Location" the client could not follow) failed: Target is
// where it was sent, Host the server that sent it there. An address of "https" asks for a secure
// connection, which the client does not make; any other kind of address or an invalid one cannot be
// followed. Only the scheme and host of the target are named: the rest repeats the request, greeting
// and all.
std::string CddbRelocationFailureReason(const std::string& Target, const std::string& Host);
// Whether a failed HTTP request may succeed when tried again later: a time-out, a broken connection, an
// unreachable network, a name service that did not answer, a server error or a busy server. A page not
// found, a refusal, a reply that is no database's or an address that is not valid stays as it is.
bool CddbHttpFailureMayPass(WORD Error, int StatusCode);
// Why a lookup failed at the database: its error reply (Code from 400 on) with its words, and the
// server that sent it.
std::string CddbServerErrorReason(int Code, std::string_view Words, const std::string& Host);
// Whether a database error reply may pass when asked again later: the server is busy or timed out.
bool CddbServerErrorMayPass(int Code);
// Why a reply whose line is no reply of the database was refused: a web page says so (a network that
// wants a sign-in first sends one in place of every reply), anything else is quoted.
std::string CddbNotADatabaseReason(std::string_view Line);
