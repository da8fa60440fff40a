#include "platform/vcl/FailureText.h"

#include <new>

std::string NotEnoughMemoryText(const std::string& Failing) {
    // A sound is edited as 32-bit samples, whatever its file: an hour of stereo takes 1.27 GB.
    const std::string remedy = " Close other documents or programs and try again.";
    if (Failing.empty()) return "There is not enough memory for this operation." + remedy;
    return Failing + ": there is not enough memory for it." + remedy;
}

std::string FailureText(const std::exception& Error) {
    if (dynamic_cast<const std::bad_alloc*>(&Error) != nullptr) return NotEnoughMemoryText();
    return Error.what();
}
