#include "source/ToolWindowPlacement.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinUser.h"

void PlaceOnMainWindow(TCustomForm& Window, const TFormPlacement& Remembered, const TCustomForm* Beside) {
    TFormPlacement place = Remembered;
    TCustomForm* main = Application() != nullptr ? Application()->MainForm() : nullptr;
    // A minimized main window stands at its icon's place: the window keeps the place it remembers.
    if (main != nullptr && main != &Window && main->HandleAllocated() && !::IsIconic(main->Handle())) {
        RECT owner{};
        ::GetWindowRect(main->Handle(), &owner);
        RECT work = owner;
        if (Screen() != nullptr)
            if (TMonitor* monitor = Screen()->MonitorFromWindow(main->Handle()))
                work = monitor->WorkareaRect();
        RECT other{};
        const bool besideShows = Beside != nullptr && Beside != &Window && Beside->Showing();
        if (besideShows) other = Beside->BoundsRect();
        place = PlaceToolWindow(place, owner, work, besideShows ? &other : nullptr);
    }
    Window.SetBounds(place.Left, place.Top, place.Width, place.Height);
}
