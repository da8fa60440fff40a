// The words a failure is shown to the user in. A failure the standard library raised says what it is
// in its own text, except memory that ran out, whose text is the library's name for it ("std::bad_alloc"):
// that is said in words, with what the user can do about it.
#pragma once

#include <exception>
#include <string>

// The words for an operation that ran out of memory. `Failing` says what could not be done ("Cannot open
// "<file>""); empty, a general sentence stands for it.
std::string NotEnoughMemoryText(const std::string& Failing = {});

// What `Error` says to the user: its own text, or, for memory that ran out, NotEnoughMemoryText().
std::string FailureText(const std::exception& Error);
