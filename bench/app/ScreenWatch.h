// What the "as a user waits" benches share: a virtual X server with a window manager of their own, programs
// started on it that cannot outlive the bench, and the screen watched like a user's eyes (every change of
// its picture, with its time, until it stays still).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display;

namespace screen_watch {

using Clock = std::chrono::steady_clock;

// An X server of 1600 x 900 on a free display number, with openbox managing it (its settings file written
// to `Scratch`), made DISPLAY while this lives; both end (by their process ids) when it goes. Ok() is false
// when either could not start.
class TVirtualScreen {
public:
    explicit TVirtualScreen(const std::string& Scratch);
    ~TVirtualScreen();
    TVirtualScreen(const TVirtualScreen&) = delete;
    TVirtualScreen& operator=(const TVirtualScreen&) = delete;
    bool Ok() const { return FOk; }
    const std::string& Name() const { return FName; }

private:
    pid_t FServer = 0;
    pid_t FManager = 0;
    std::string FName;
    bool FOk = false;
};

// A program started in a process group of its own, its output thrown away; it is killed with the bench
// (should the bench die first) and, when this goes, asked to end with SIGTERM, then killed with its whole
// group after a grace. The environment is the bench's with `Environment` ("NAME=value") added.
class TStartedProgram {
public:
    TStartedProgram(const std::vector<std::string>& Command,
                    const std::vector<std::string>& Environment = {});
    ~TStartedProgram();
    TStartedProgram(const TStartedProgram&) = delete;
    TStartedProgram& operator=(const TStartedProgram&) = delete;
    bool Started() const { return FPid > 0; }
    bool Running();
    Clock::time_point StartTime() const { return FStart; }
    // Ends the program as above; true when SIGTERM alone ended it.
    bool End();

private:
    pid_t FPid = 0;
    bool FEnded = false;
    Clock::time_point FStart;
};

// The screen's changes as seen from a separate connection to the server; X errors (windows that went while
// they were looked at) are ignored for as long as a watch lives.
class TScreenWatch {
public:
    TScreenWatch();
    ~TScreenWatch();
    TScreenWatch(const TScreenWatch&) = delete;
    TScreenWatch& operator=(const TScreenWatch&) = delete;
    bool Ok() const { return FDisplay != nullptr && !FPixels.empty(); }
    Display* Connection() const { return FDisplay; }

    struct TWatch {
        std::vector<double> Changes; // seconds after `From` of each change of the picture
        // At each change, how many pixels differ from the picture the watch began with.
        std::vector<long> Differing;
        bool Still = false; // the screen stayed unchanged for the quiet time before the limit
        // Seconds after `From` of the last change (0 when nothing changed).
        double LastChange() const { return Changes.empty() ? 0.0 : Changes.back(); }
        // Seconds after `From` of the first change (0 when nothing changed).
        double FirstChange() const { return Changes.empty() ? 0.0 : Changes.front(); }
        // Seconds after `From` of the first picture that differs from the first one in at least `Pixels`
        // pixels (a window that appeared, not a button lit up); negative when none did.
        double FirstChangeOver(long Pixels) const {
            for (std::size_t i = 0; i < Changes.size(); ++i)
                if (Differing[i] >= Pixels) return Changes[i];
            return -1;
        }
    };
    // Takes the screen's picture over and over from now, until it has not changed for `Quiet` seconds after a
    // first change, or `Limit` seconds after `From` have passed, or `Alive` (when
    // given) says the watched program ended. The first picture is the one to compare with; `OnChange` (when
    // given) sees each changed picture.
    TWatch WatchUntilStill(Clock::time_point From, double Quiet, double Limit,
                           const std::function<bool()>& Alive = {},
                           const std::function<void(const TScreenWatch&, double)>& OnChange = {});
    // Writes the last picture taken as a binary PPM.
    bool SaveFrame(const std::string& Path) const;
    // Presses and releases a key combination given as X key names ("Control_L+a") through the server's
    // test extension, as a keyboard would; false when the extension or a name is missing.
    bool PressKeys(const std::string& Keys);
    // Puts the pointer at a place of the screen (out of the programs' way, as before a launch).
    void MovePointer(int X, int Y);
    // Moves the pointer to a place of the screen and clicks the first button there (pressed and released)
    // through the server's test extension, as a mouse would; false when the extension is missing.
    bool Click(int X, int Y);
    // The screen position of the top-left corner of the shown top-level window whose title begins with
    // `Prefix` (inside a window manager's frame); false when there is none.
    bool WindowOrigin(const std::string& Prefix, int& X, int& Y);
    // Whether a shown top-level window's title begins with `Prefix` (an empty prefix: a window with no
    // title of a program whose class is `Class`).
    bool WindowShown(const std::string& Prefix, const std::string& Class = {});

private:
    bool Grab();                     // takes the picture; true when it differs from the previous one
    long DifferingFromFirst() const; // pixels of the picture that differ from FFirst
    Display* FDisplay = nullptr;
    int FWidth = 0, FHeight = 0;
    std::vector<std::uint32_t> FPixels, FPrevious, FFirst;
    struct TShm;
    TShm* FShm = nullptr;
};

} // namespace screen_watch
