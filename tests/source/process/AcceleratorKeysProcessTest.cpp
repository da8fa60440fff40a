// A label's Alt+letter in a dialog, tried as a new user meets it: the real program as a process on an X
// server of the test's own (1024x768) with a window manager, driven by xdotool, for a user whose home
// nothing has made and whose temporary folder is empty. Save As opened by its key tips (Alt, L, A), a name
// typed, then Alt+N (the "File name" label's key), Alt+T and Alt+N, or Alt+Q (no one's key) and Alt+Shift+N,
// and Alt+S: the sound is saved under the name typed, never with an accelerator's letter in it or in its
// place.
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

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

// The names of the files in a folder, but for the hidden ones a save writes before it gives the file its
// name.
std::set<std::string> FilesIn(const std::string& Folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
        if (entry.path().filename().string()[0] != '.') names.insert(entry.path().filename().string());
    return names;
}

TEST(AcceleratorKeysProcessTest, SaveAsSavesUnderTheTypedNameAfterTheLabelsAltLetters) {
    TProgramUser user("accelerator-keys");
    const std::string documents = user.Documents();
    const std::vector<float> tone = Tone(1, 22050);
    user.WriteDocument("piece.wav", tone, 22050);
    TOwnDisplay display(1024, 768);
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    TProgramProcess program(ProgramExecutable(), {documents + "piece.wav"}, user.Environment(display.Name()),
                            user.Log());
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
        std::string main, dialog, setup;
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(),
                                std::string(road.Opened) + " - \\[.*\\] - OLVA Audio Editor",
                                std::string(road.Opened) + " to show", main))
            << user.LogText();
        // The title names the document as soon as it is read; its commands are enabled as the window is
        // drawn again afterwards. A user types once the window shows them: a command still disabled takes
        // no key tip (on a slow build the keys came first, and the Save As tip only stayed shown).
        ASSERT_TRUE(KeepStillPicture(program.Id(), display.Name(), main,
                                     PicturePath("accelerator-keys", std::string("before-") + road.Name),
                                     700));
        bool ok = false;
        display.Run("xdotool windowactivate --sync " + main + " key alt l a", &ok);
        ASSERT_TRUE(ok) << "xdotool could not reach the main window";
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^Save As$", "Save As to open", dialog));
        display.Run("xdotool windowactivate --sync " + dialog + " key ctrl+a type '" + documents + road.Name +
                        "'",
                    &ok);
        ASSERT_TRUE(ok);
        display.Run("xdotool key " + std::string(road.Keys) + " alt+s", &ok);
        ASSERT_TRUE(ok);
        // A WAV file's settings are asked next: their proposal, with Enter.
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^Wave File Setup$", "Alt+S to save", setup));
        ASSERT_TRUE(PressKeys(display.Name(), setup, "Return"));
        const std::set<std::string> before = expected; // what the folder held before the save
        ASSERT_TRUE(AwaitProgress(program.Id(), "the save", [&] { return FilesIn(documents) != before; }));
        const std::string saved = road.Name + std::string(".wav");
        expected.insert(saved);
        ASSERT_EQ(FilesIn(documents), expected);
        EXPECT_EQ(app_test::ReadSound(documents + saved).Samples.size(), tone.size());
    }
}

} // namespace accelerator_keys_process_test
