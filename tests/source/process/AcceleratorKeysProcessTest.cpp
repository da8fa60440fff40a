// A label's Alt+letter in a dialog, tried as a new user meets it: the real program as a process on an X
// server of the test's own (1024x768) with a window manager, driven by xdotool, for a user whose home
// nothing has made and whose temporary folder is empty. Save As opened by its key tips (Alt, L, A), a name
// typed, then Alt+N (the "File name" label's key), Alt+T and Alt+N, or Alt+Q (no one's key) and Alt+Shift+N,
// and Alt+S: the sound is saved under the name typed, never with an accelerator's letter in it or in its
// place.
#include "tests/source/AppTestSupport.h"
#include "tests/source/TestFolder.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace accelerator_keys_process_test {

namespace fs = std::filesystem;

// How long a wait for the real program may take: a sanitized build starting beside other work on a
// loaded machine needs far more than a plain one.
constexpr int WaitMs = 90000;

bool Await(const std::function<bool()>& Done, int TimeoutMs = WaitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The X window whose name matches the pattern (xdotool's search), once there is one; empty when none came.
std::string AwaitWindow(const TOwnDisplay& Display, const std::string& Pattern) {
    std::string window;
    Await([&] {
        std::istringstream found(Display.Run("xdotool search --name '" + Pattern + "' 2>/dev/null"));
        std::getline(found, window);
        return !window.empty();
    });
    return window;
}

// The names of the files in a folder, but for the hidden ones a save writes before it gives the file its
// name.
std::set<std::string> FilesIn(const std::string& Folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
        if (entry.path().filename().string()[0] != '.') names.insert(entry.path().filename().string());
    return names;
}

TEST(AcceleratorKeysProcessTest, SaveAsSavesUnderTheTypedNameAfterTheLabelsAltLetters) {
    TTestFolder root("accelerator-keys");
    for (const char* folder : {"home", "tmp", "documents"})
        fs::create_directories(root.Path() + folder);
    const std::string documents = root.Path() + "documents/";
    std::vector<float> tone(std::size_t(22050) * 2);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(0.5 * std::sin(double(i / 2) * 0.0627));
    app_test::WriteSound(documents + "piece.wav", tone, 22050, 2, 1);
    TOwnDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::vector<std::string> environment = EnvironmentWith({{"HOME", root.Path() + "home"},
                                                                  {"TMPDIR", root.Path() + "tmp"},
                                                                  {"XDG_CONFIG_HOME", std::nullopt},
                                                                  {"XDG_STATE_HOME", std::nullopt},
                                                                  {"XDG_CACHE_HOME", std::nullopt},
                                                                  {"XDG_DATA_HOME", std::nullopt},
                                                                  {"XDG_RUNTIME_DIR", std::nullopt},
                                                                  {"DISPLAY", display.Name()},
                                                                  {"WAYLAND_DISPLAY", std::nullopt},
                                                                  {"SDL_VIDEODRIVER", std::nullopt},
                                                                  {"SDL_AUDIODRIVER", "dummy"}});
    TProgramProcess program(ProgramExecutable(), {documents + "piece.wav"}, environment,
                            root.Path() + "program.log");
    struct TRoad {
        const char* Opened; // the document whose window Save As is opened from
        const char* Name;   // the name typed
        const char* Keys;   // the accelerators pressed after it, before Alt+S
    };
    // The tester's two roads, and Alt with a letter no label or button of the dialog has (which types
    // nothing either) and the label's key with Shift.
    const std::vector<TRoad> roads{{"piece.wav", "take2", "alt+n"},
                                   {"take2.wav", "take3", "alt+t alt+n"},
                                   {"take3.wav", "take4", "alt+q alt+shift+n"}};
    std::set<std::string> expected{"piece.wav"};
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Keys);
        const std::string main =
            AwaitWindow(display, std::string(road.Opened) + " - \\[.*\\] - OLVA Audio Editor");
        ASSERT_FALSE(main.empty()) << road.Opened << " never showed";
        bool ok = false;
        display.Run("xdotool windowactivate --sync " + main + " key alt l a", &ok);
        ASSERT_TRUE(ok) << "xdotool could not reach the main window";
        const std::string dialog = AwaitWindow(display, "^Save As$");
        ASSERT_FALSE(dialog.empty()) << "Save As never opened";
        display.Run("xdotool windowactivate --sync " + dialog + " key ctrl+a type '" + documents + road.Name +
                        "'",
                    &ok);
        ASSERT_TRUE(ok);
        display.Run("xdotool key " + std::string(road.Keys) + " alt+s", &ok);
        ASSERT_TRUE(ok);
        // A WAV file's settings are asked next: their proposal, with Enter.
        const std::string setup = AwaitWindow(display, "^Wave File Setup$");
        ASSERT_FALSE(setup.empty()) << "Alt+S saved nothing";
        display.Run("xdotool windowactivate --sync " + setup + " key Return", &ok);
        ASSERT_TRUE(ok);
        const std::set<std::string> before = expected; // what the folder held before the save
        ASSERT_TRUE(Await([&] { return FilesIn(documents) != before; })) << "nothing was saved";
        const std::string saved = road.Name + std::string(".wav");
        expected.insert(saved);
        ASSERT_EQ(FilesIn(documents), expected);
        EXPECT_EQ(app_test::ReadSound(documents + saved).Samples.size(), tone.size());
    }
}

} // namespace accelerator_keys_process_test
