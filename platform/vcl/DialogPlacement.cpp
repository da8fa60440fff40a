/*
 * Finds the window a dialog belongs to and moves the dialog over its centre, held inside the work
 * area of that window's monitor.
 */
#include "platform/vcl/DialogPlacement.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinUser.h"

#include <algorithm>

HWND DialogOwnerWindow(HWND Owner) {
    auto shown = [](HWND Window) {
        return Window != nullptr && ::IsWindow(Window) && ::IsWindowVisible(Window);
    };
    // GA_ROOT climbs from a child control to its top-level window, so the dialog centres on the
    // whole window.
    if (shown(Owner)) return ::GetAncestor(Owner, GA_ROOT);
    if (HWND active = ::GetActiveWindow(); shown(active)) return active;
    TCustomForm* mainForm = Application() != nullptr ? Application()->MainForm() : nullptr;
    if (mainForm != nullptr && mainForm->HandleAllocated() && shown(mainForm->Handle()))
        return mainForm->Handle();
    return nullptr;
}

void CentreDialogOnOwner(TCustomForm* Dialog, HWND Owner) {
    const HWND owner = DialogOwnerWindow(Owner);
    // The dialog may itself be the active window, and it can't be centred on itself.
    if (owner == nullptr || (Dialog->HandleAllocated() && owner == Dialog->Handle())) {
        Dialog->SetPosition(poScreenCenter);
        return;
    }
    RECT frame{};
    ::GetWindowRect(owner, &frame);
    MONITORINFO info;
    info.cbSize = sizeof(info);
    ::GetMonitorInfo(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &info);
    const RECT work = info.rcWork;
    const int width = Dialog->Width(), height = Dialog->Height();
    // On a frame from 100 to 1100, a dialog 400 wide starts at 100 + (1000 - 400) / 2 = 400.
    int left = frame.left + ((frame.right - frame.left) - width) / 2;
    int top = frame.top + ((frame.bottom - frame.top) - height) / 2;
    // Kept on the monitor, its caption first when it is taller than the work area.
    left = std::max<int>(work.left, std::min<int>(left, work.right - width));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
    // With poDesigned the form keeps the bounds set next.
    Dialog->SetPosition(poDesigned);
    Dialog->SetBounds(left, top, width, height);
}
