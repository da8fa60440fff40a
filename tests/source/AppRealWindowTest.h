// Fixture of the program tests on a real SDL2 window under an X server with a window manager (the ctest
// olva_app_xvfb_wm runs them under xvfb-run with openbox): the presenter started (the test skipped without
// a display or an X server), the program started and managed, and the waits that pump the queue in real
// time with the program's clock kept up, while xdotool sends keys and the pointer the way a person's
// travel.
#pragma once

#include "platform/win/SdlPresenter.h"
#include "tests/source/AppTestSupport.h"
#include "tests/support/RealWindowTestSupport.h"

#include <cstdint>
#include <functional>
#include <string>

struct SDL_Window;
class TSurface;

namespace app_test {

class AppRealWindowTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program started and its main window managed; false (the test failed when a manager was
    // promised, skipped otherwise) when no manager comes.
    bool StartManaged();
    // The program started and its main window managed and active for the program and the manager; false
    // (the test skipped or failed) otherwise.
    bool Start();
    // Pumps until the main window is active for the program and holds the manager's focus, where keys
    // sent to the display land (a window that just closed may have held it); false after 20 s.
    bool MainWindowHoldsTheFocus();

    // What the waits pump: the program's own loop, so that its keys reach the commands' shortcuts and the
    // dialogs' keys. A fixture whose tests run inside the program's loops pumps the bare queue instead.
    virtual void PumpQueue();
    // The program's clock keeps up with the real one while the tests wait.
    real_window::TTick Tick();
    // Pumps until ADone holds (true) or ATimeoutMs passed (false), in real time: the manager answers when
    // it answers.
    bool Until(const std::function<bool()>& ADone, int ATimeoutMs = 20000);
    // Lets AMs of the program's clock pass while pumping, however long the machine takes to run them (a
    // hint or a key tip shows after its delay), then waits until the program has done what came due.
    void LetProgramTimePass(int AMs);
    // Pumps until what the server had sent by now is handled, the queues are empty and the screen shows
    // every window's picture (see real_window::Quiet); false when that took over 20 s.
    bool Quiet();
    // An xdotool command line (its arguments after "xdotool "), and what the program makes of it (xdotool
    // ends once the server has taken it in; see Quiet).
    void Tool(const std::string& AArguments);
    // A key as xdotool names it.
    void Key(const std::string& AName);
    using AppTest::Key;
    SDL_Window* HostOf(TCustomForm* AForm);
    // A left click at a point of the screen, as xdotool makes it.
    void ClickAtScreen(POINT APoint);
    // The X window of a form's host, and the window the manager holds active.
    unsigned long XWindow(TCustomForm* AForm);
    unsigned long XActive();
    // The sound's length in frames.
    std::int64_t Length();
    // The share of a grid of points inside the window's own picture AOwn (8 pixels in from its edges)
    // where the screen picture saved at AScreenPath (`import -window root`) shows the same pixel, the
    // window's top-left corner being at AWindow on the screen: near 1 when the server shows the window
    // as it draws itself, far less when something covers it or part of it is undrawn or out of date;
    // 0 when the picture cannot be read.
    static double ShownShare(const std::string& AScreenPath, const TSurface& AOwn, POINT AWindow);
    // Saves the screen at AScreenPath until it shows AForm whole (ShownShare above 0.97), up to 20 s:
    // the last share seen.
    double AwaitShownWhole(const std::string& AScreenPath, TCustomForm* AForm);

    olva::win::TSdlPresenter presenter;
    bool Running = false; // the presenter runs on an X server
};

} // namespace app_test
