// The X server's keyboard layout set to another one while this lives, as a user sets their desktop's
// (`setxkbmap de`), and the server's own put back at its end. An X server forgets a layout once its last
// client has gone: the test's own connection keeps it meanwhile. Needs setxkbmap and xkbcomp (the X
// keyboard utilities, which Xvfb itself needs).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class THostKeyboardLayout {
public:
    explicit THostKeyboardLayout(const std::string& ALayout)
        : FSaved(
              (std::filesystem::temp_directory_path() / ("keyboard-" + std::to_string(::getpid()) + ".xkm"))
                  .string()) {
        FSet = Run("xkbcomp -w0 \"$DISPLAY\" '" + FSaved + "'") &&
               Run("setxkbmap -layout " + ALayout + " -print | xkbcomp -w0 - \"$DISPLAY\"");
    }
    ~THostKeyboardLayout() {
        if (std::filesystem::exists(FSaved)) Run("xkbcomp -w0 '" + FSaved + "' \"$DISPLAY\"");
        std::error_code ignored;
        std::filesystem::remove(FSaved, ignored);
    }
    THostKeyboardLayout(const THostKeyboardLayout&) = delete;
    THostKeyboardLayout& operator=(const THostKeyboardLayout&) = delete;

    // Whether the layout is set.
    bool Set() const { return FSet; }

private:
    static bool Run(const std::string& ACommand) {
        return std::system((ACommand + " >/dev/null 2>&1").c_str()) == 0;
    }
    std::string FSaved;
    bool FSet = false;
};
