// An X server of the test's own (Xvfb on a free display number) with a window manager (openbox, with the
// settings of tests/win/openbox-rc.xml), for a test that runs the program as a process on a real display
// and may take that display away (a logout). Both are ended by their process ids as it goes.
#pragma once

#include <string>
#include <sys/types.h>

class TOwnDisplay {
public:
    // Starts both, the screen `Width`x`Height`; Ready() is false (Missing() naming what) when a tool is not
    // installed or the server or the manager did not come up.
    explicit TOwnDisplay(int Width = 1280, int Height = 800);
    ~TOwnDisplay();
    TOwnDisplay(const TOwnDisplay&) = delete;
    TOwnDisplay& operator=(const TOwnDisplay&) = delete;

    bool Ready() const { return !FName.empty() && FManagerUp; }
    const std::string& Missing() const { return FMissing; }
    // ":<number>", as DISPLAY takes it.
    const std::string& Name() const { return FName; }
    // A command line run on this display ("DISPLAY=:n <command>"), its standard output, and whether it
    // ended with 0.
    std::string Run(const std::string& Command, bool* Ok = nullptr) const;
    // The server ends as at a logout: every client loses its connection.
    void Lose();

private:
    pid_t FServer = -1, FManager = -1;
    std::string FName, FMissing;
    bool FManagerUp = false;
};

// Whether `Tool` is a command on the PATH.
bool HaveCommand(const std::string& Tool);

// Switches off the repeat of held keys on the X server `Display` (":<number>"), so that keys a test types
// through xdotool arrive once each however long the tool is kept waiting; false when the server cannot be
// reached. (TOwnDisplay's server never repeats a key.)
bool KeysNeverRepeat(const std::string& Display);
