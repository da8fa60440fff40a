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
// characters and ended with "..." when it was longer or more lines followed.
std::string CddbQuotedReply(std::string_view Reply);
// Why an HTTP request to the database failed: Error is the request's error (0 when it completed),
// StatusCode and ReasonPhrase the server's status line, Host and Port where the request went.
std::string CddbHttpFailureReason(WORD Error, int StatusCode, const std::string& ReasonPhrase,
                                  const std::string& Host, const std::string& Port);
// Why a reply whose line is no reply of the database was refused: a web page says so (a network that
// wants a sign-in first sends one in place of every reply), anything else is quoted.
std::string CddbNotADatabaseReason(std::string_view Line);
