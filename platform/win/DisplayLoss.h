// Work that cannot wait for an orderly close when the connection to the display is lost (a logout, a
// display server that went away): the window system's library then ends the process from within its
// handler, without returning to any loop and without unwinding, so what must still reach the disk is
// done there, before the process ends.
#pragma once

#include <functional>

namespace olva::win {

// While it lives, its action runs when the display connection is lost (the newest first). The action
// runs on the thread that met the loss, in the middle of whatever that thread was doing: it must not
// talk to the display, show anything or wait on the user-interface thread.
class TDisplayLossAction {
public:
    explicit TDisplayLossAction(std::function<void()> Action);
    ~TDisplayLossAction();
    TDisplayLossAction(const TDisplayLossAction&) = delete;
    TDisplayLossAction& operator=(const TDisplayLossAction&) = delete;

private:
    std::function<void()> FAction;
};

// Runs the actions that live now, newest first, each at most once (an action that ran is off the list,
// as if it had ended). An action that throws does not keep the others from running. Called by the
// host's handler of a lost connection.
void RunDisplayLossActions();

// While it lives, a process ended by std::terminate (an exception nothing caught, one thrown out of a
// destructor) on the thread that made it runs the display loss actions first: the end comes as suddenly
// as a lost display's, and that thread, stopped in the handler, changes nothing meanwhile. On other
// threads the end goes as before (the made thread may be changing what an action reads).
class TKeepOnTerminate {
public:
    TKeepOnTerminate();
    ~TKeepOnTerminate();
    TKeepOnTerminate(const TKeepOnTerminate&) = delete;
    TKeepOnTerminate& operator=(const TKeepOnTerminate&) = delete;
};

} // namespace olva::win
