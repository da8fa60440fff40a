// The program's start, in its order: the libraries under it, then the program block (the application
// object, the splash picture fading in, the title, the main window, the progress window, the frequency
// analysis window and the bookmark and region lists). The message loop runs after it.
#pragma once

#include "platform/rtl/WarmHeap.h"
#include "platform/vcl/FontWarmup.h"

#include <cstddef>
#include <optional>
#include <thread>

class TMainForm;

// The libraries the program runs on, started in their order when it is made and ended in reverse when it
// goes: the program's embedded resources (skins, button pictures), the class library, then the
// user-interface library with its own pictures. Before the libraries end, the application's forms go,
// while everything they were built on is still there.
class TProgramLibraries {
public:
    // RegisterResources registers the resources embedded in the executable (they are linked into it,
    // not into the application library, so the program's entry hands the function in); may be null.
    explicit TProgramLibraries(void (*RegisterResources)());
    ~TProgramLibraries();
    TProgramLibraries(const TProgramLibraries&) = delete;
    TProgramLibraries& operator=(const TProgramLibraries&) = delete;
};

// What the start-up fills of the heap (the windows, their pictures, the skins' sheets).
inline constexpr std::size_t StartupHeapBytes = std::size_t(32) << 20;

// What a start does on other cores before the program needs it: the heap the windows are built in is
// faulted in and the default font's faces are read. Made first in the program's entry, before any other
// thread.
class TStartupWarmup {
public:
    TStartupWarmup() {
        FHeap.emplace(StartupHeapBytes);
        FFonts.emplace();
    }
    // Waits for the threads, done long since once the program runs: a process ended at once later (a
    // termination's deadline) leaves no thread behind that nobody waited for.
    void Finish() {
        FFonts.reset();
        FHeap.reset();
    }

private:
    std::optional<TWarmHeap> FHeap;
    std::optional<TFontWarmup> FFonts;
};

// Starts the program in the environment set by SetProgramEnvironment and returns the main window (the
// application's main form). A missing or unreadable splash picture only leaves the splash out.
TMainForm* StartProgram();

// While it lives, the libraries the program needs only once it opens or saves a file are loaded on a
// thread of their own, so that the window's start does not wait for them and neither does the first open;
// it waits for that thread when it goes.
class TLibrariesPreload {
public:
    TLibrariesPreload();
    ~TLibrariesPreload();
    TLibrariesPreload(const TLibrariesPreload&) = delete;
    TLibrariesPreload& operator=(const TLibrariesPreload&) = delete;

private:
    std::thread FThread;
};
