/*
 * Finds, photographs and types into another process's X windows from outside it. Window lists come
 * from ShownWindows, while keys and pictures go through the command-line tools xdotool and import.
 * A window is passed around as its decimal id in a string, which WindowsNamed makes and the tools
 * take as an argument. The waits give AwaitProgress a condition that asks the server afresh and
 * leaves its latest answer in the caller's string.
 */
#include "tests/source/process/ProgramWindows.h"

#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ShownWindows.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Command is joined on as shell text, unquoted, so its redirections work and its arguments must
// already be fit for a shell.
std::string OnDisplay(const std::string& Display, const std::string& Command, bool* Ok = nullptr) {
    return CommandOutput("DISPLAY=" + Display + " " + Command, Ok);
}

} // namespace

std::vector<std::string> WindowsNamed(const std::string& Display, const std::string& Pattern) {
    // Of any case, as the tool the tests were first written for matched names.
    const std::regex pattern(Pattern, std::regex::ECMAScript | std::regex::icase | std::regex::nosubs);
    // The search matches anywhere in a title, so a caller wanting the whole title needs ^ and $,
    // and must escape brackets.
    std::vector<std::string> windows;
    for (const TShownWindow& window : ShownWindows(Display))
        if (std::regex_search(window.Name, pattern)) windows.push_back(std::to_string(window.Id));
    return windows;
}

testing::AssertionResult AwaitWindow(pid_t Program, const std::string& Display, const std::string& Pattern,
                                     const std::string& Step, std::string& Found, const std::string& Not) {
    // Emptied first so that a failed wait leaves no old id behind; Not must therefore be a
    // different string from Found.
    Found.clear();
    testing::AssertionResult shown = AwaitProgress(Program, Step, [&] {
        for (const std::string& window : WindowsNamed(Display, Pattern))
            if (window != Not) {
                Found = window;
                return true;
            }
        return false;
    });
    if (!shown) shown << "\n" << WhatTheDisplayShows(Display);
    return shown;
}

std::string WhatTheDisplayShows(const std::string& Display) {
    // What a window that never came leaves to go on: the windows shown, and where the keys go.
    std::ostringstream said;
    said << "windows shown:";
    for (const TShownWindow& window : ShownWindows(Display))
        said << "\n  " << window.Id << " \"" << window.Name << "\"";
    const TKeyboardHolders holders = KeyboardHolders(Display);
    said << "\nkeyboard focus: " << holders.Focus << "; active window: " << holders.Active;
    return said.str();
}

std::string PictureOf(const std::string& Display, const std::string& Window) {
    return OnDisplay(Display, "import -window " + Window + " png:- 2>/dev/null");
}

std::string PicturePath(const std::string& Folder, const std::string& Name) {
    const std::filesystem::path folder = std::filesystem::path(OLVA_TEST_OUT_DIR) / "app" / Folder;
    std::filesystem::create_directories(folder);
    return (folder / (Name + ".png")).string();
}

testing::AssertionResult PressKeys(const std::string& Display, const std::string& Window,
                                   const std::string& Keys, bool Managed) {
    bool ok = false;
    // The key command names no window, so the keys go to whichever has the focus; --sync holds
    // them back until Window has it.
    OnDisplay(Display,
              "xdotool " + std::string(Managed ? "windowactivate" : "windowfocus") + " --sync " + Window +
                  " key --clearmodifiers " + Keys + " 2>&1",
              &ok);
    if (ok) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool could not type " << Keys << " into window " << Window;
}

testing::AssertionResult AwaitNewPicture(pid_t Program, const std::string& Display, const std::string& Window,
                                         const std::string& Before, const std::string& Step,
                                         std::string& Shown, int StallMs) {
    // An empty picture also differs from Before, so it is ruled out separately.
    testing::AssertionResult changed = AwaitProgress(
        Program, Step, [&] { return (Shown = PictureOf(Display, Window)) != Before && !Shown.empty(); }, {},
        StallMs);
    if (!changed) return changed;
    // Settled means two pictures in a row are equal: after B, a run of C, C ends with C in Shown.
    // StallMs applies only to the wait above.
    return AwaitProgress(Program, "the window to settle after " + Step, [&] {
        const std::string now = PictureOf(Display, Window);
        const bool settled = now == Shown;
        Shown = now;
        return settled;
    });
}

testing::AssertionResult KeepStillPicture(pid_t Program, const std::string& Display,
                                          const std::string& Window, const std::string& Path, int StillMs) {
    // Still once no picture unlike every one before has come for StillMs: a blinking caret or cursor
    // takes turns between pictures already seen.
    std::set<std::string> seen;
    std::string shown;
    auto since = std::chrono::steady_clock::now();
    testing::AssertionResult still =
        AwaitProgress(Program, "the picture of " + Window + " to stand still", [&] {
            shown = PictureOf(Display, Window);
            // Only a picture not yet in the set restarts the clock. With StillMs 1500, A first
            // seen at 0 ms and B at 500 ms, then both alternating, ends just after 2000 ms.
            if (shown.empty() || seen.insert(shown).second) {
                since = std::chrono::steady_clock::now();
                return false;
            }
            return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(StillMs);
        });
    // Written even when the wait failed, so the last picture taken can still be looked at.
    std::ofstream(Path, std::ios::binary) << shown;
    return still;
}
