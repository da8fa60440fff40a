#include "source/WindowFileWrite.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/WinUser.h"
#include "source/SettingsFile.h"
#include "source/WaitCursor.h"

namespace {

// Gives the window its input back however the write ends, with the keyboard where it was: a window
// disabled loses the focus.
class TInputHeld {
public:
    explicit TInputHeld(TWinControl& window)
        : FWindow(window), FWasEnabled(window.Enabled()), FFocused(GetFocus()) {
        FWindow.SetEnabled(false);
    }
    ~TInputHeld() {
        FWindow.SetEnabled(FWasEnabled);
        if (FFocused != nullptr && IsWindow(FFocused) && GetFocus() != FFocused) SetFocus(FFocused);
    }
    TInputHeld(const TInputHeld&) = delete;
    TInputHeld& operator=(const TInputHeld&) = delete;

private:
    TWinControl& FWindow;
    bool FWasEnabled;
    HWND FFocused;
};

} // namespace

void WriteFilesWithWindowPainted(TWinControl& window, std::function<void()> write) {
    const TInputHeld held(window);
    const TWaitCursor busy;
    WriteSettingAndWait(std::move(write), [] { Application()->ProcessMessages(); });
}
