// The window manager's requests to close a window (its close box, Alt+F4 as the manager's own key) come
// past the program's input: the keys typed before one may still wait in the queue when it arrives, and a
// close posted at once would be taken first (posted messages go before input). A request waits here until
// the input that came before it has been taken, so that Delete then Alt+F4 deletes, then asks about the
// change, as the keys were typed.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <cstdint>
#include <vector>

namespace olva::win {

class THostCloseRequests {
public:
    // The manager asked to close `Window`, after every input queued so far.
    void Ask(HWND Window);
    // Posts the close of each request whose earlier input is all taken; all of them when `LoopWaits` (the
    // loop found nothing to do, so what is left in the queue is input no loop is taking now).
    void PostDue(bool LoopWaits);
    void Clear() { FRequests.clear(); }

private:
    struct TRequest {
        HWND Window = nullptr;
        std::uint64_t InputBefore = 0; // input numbered below this came before the request
    };
    std::vector<TRequest> FRequests;
};

} // namespace olva::win
