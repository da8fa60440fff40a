/*
 * Turns each close request into a posted WM_SYSCOMMAND once no queued input carries a sequence
 * number below the one noted when the request arrived.
 */
#include "platform/win/HostCloseRequests.h"

#include "platform/win/WinUser.h"
#include "platform/win/WindowSystem.h"

#include <algorithm>

namespace olva::win {

void THostCloseRequests::Ask(HWND Window) {
    // If NextInputSequence is 8 here, input 7 still in the queue holds the close back, while input
    // 8 does not.
    FRequests.push_back({Window, Sys().NextInputSequence});
    PostDue(false);
}

void THostCloseRequests::PostDue(bool LoopWaits) {
    if (FRequests.empty()) return;
    const std::deque<RawInput>& input = Sys().Input;
    const auto due = [&](const TRequest& Request) {
        return LoopWaits || std::none_of(input.begin(), input.end(), [&](const RawInput& Raw) {
                   return Raw.sequence < Request.InputBefore;
               });
    };
    std::erase_if(FRequests, [&](const TRequest& Request) {
        if (!due(Request)) return false;
        if (IsWindow(Request.Window)) PostMessage(Request.Window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    });
}

} // namespace olva::win
