#include "source/ToolWindowPlacement.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinUser.h"

namespace tool_window_placement_detail {

// The main window, when it is shown anywhere but as an icon (a minimized window stands at its icon's
// place), with its bounds and the work area of the monitor it is on.
TCustomForm* PlacedMainWindow(const TCustomForm& Window, RECT& Owner, RECT& Work) {
    TCustomForm* main = Application() != nullptr ? Application()->MainForm() : nullptr;
    if (main == nullptr || main == &Window || !main->HandleAllocated() || ::IsIconic(main->Handle()))
        return nullptr;
    ::GetWindowRect(main->Handle(), &Owner);
    Work = Owner;
    if (Screen() != nullptr)
        if (TMonitor* monitor = Screen()->MonitorFromWindow(main->Handle())) Work = monitor->WorkareaRect();
    return main;
}

} // namespace tool_window_placement_detail

void PlaceOnMainWindow(TCustomForm& Window, const TFormPlacement& Remembered, const TCustomForm* Beside,
                       TToolWindowNook Nook) {
    TFormPlacement place = Remembered;
    RECT owner{}, work{};
    // A minimized main window stands at its icon's place: the window keeps the place it remembers.
    if (tool_window_placement_detail::PlacedMainWindow(Window, owner, work) != nullptr) {
        RECT other{};
        const bool besideShows = Beside != nullptr && Beside != &Window && Beside->Showing();
        if (besideShows) other = Beside->BoundsRect();
        place = PlaceToolWindow(place, owner, work, besideShows ? &other : nullptr, Nook);
    }
    Window.SetBounds(place.Left, place.Top, place.Width, place.Height);
}

void FollowMainWindow(TCustomForm& Window, const TRect& Before, TToolWindowNook Nook) {
    RECT owner{}, work{};
    if (tool_window_placement_detail::PlacedMainWindow(Window, owner, work) == nullptr) return;
    const TFormPlacement now{Window.Left(), Window.Top(), Window.Width(), Window.Height(), false};
    const TFormPlacement place = ::FollowMainWindow(now, Before, owner, work, Nook);
    if (place != now) Window.SetBounds(place.Left, place.Top, place.Width, place.Height);
}
