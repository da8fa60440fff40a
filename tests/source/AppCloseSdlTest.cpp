// Closing a long, much-edited document on a real SDL2 window under an X server with a window manager
// (the ctest olva_app_xvfb_wm runs these under xvfb-run with openbox); skipped without a display or a
// manager. However much the document and its undo history hold, the window answers at once: freeing them
// is no work of the window's thread.
#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioEditor2.h"
#include "audio/BackgroundRelease.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"

#include <chrono>
#include <future>
#include <memory>
#include <string>

namespace app_test {

class AppCloseSdlTest : public AppRealWindowTest {};

// Ten minutes of sound (as many blocks as a stereo file of that length) changed ten times over all of
// it, the document and its history in the temporary file: after Close File and No, the main window's
// picture goes out again without waiting for the document to be freed (seconds on a busy disk): the
// release thread is held until the picture is out, and a close that waited for it would never repaint.
TEST_F(AppCloseSdlTest, CloseFileAnsweredNoRepaintsTheWindowBeforeTheDocumentIsFreedAfterTenEdits) {
    if (!Start()) return;
    const std::string wav = Documents + "long.wav";
    WriteSound(wav, TestPiece(44100, 1, 600.0), 44100, 1, 1);
    TAudioEditor2& editor = *MainForm->AudioEditor;
    editor.SetMemoryLimit(0); // the samples and the history on the disk, as a document larger than memory
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    MainForm->ActionSelectAll->Execute();
    for (int edit = 0; edit < 10; ++edit)
        if (edit % 2 == 0)
            editor.Transform().Invert();
        else
            editor.Transform().Reverse();
    EXPECT_EQ(editor.Document().UndoSteps(), 10);
    MainForm->SetModified(true);
    ASSERT_TRUE(Quiet());

    using TClock = std::chrono::steady_clock;
    TClock::time_point answered{}, repainted{};
    HWND box = nullptr;
    bool asked = false;
    Then([&] {
        asked = MessageBoxText(ActiveForm()).find("save the changes") != std::string::npos;
        box = ActiveForm()->Handle();
        answered = TClock::now();
        ActiveForm()->SetModalResult(IDNO); // as its No button does
    });
    // The first picture of the main window once the question's box is gone.
    presenter.WatchPresents([&](HWND AWindow) {
        if (AWindow == MainForm->Handle() && box != nullptr && !IsWindow(box) &&
            repainted == TClock::time_point{})
            repainted = TClock::now();
    });
    // Held until the picture is out, whatever the test's end: what is freed waits behind it.
    std::promise<void> gate;
    background_release::Release(nullptr, [held = gate.get_future().share()] { held.wait(); });
    std::shared_ptr<void> opening(nullptr, [&gate](void*) { gate.set_value(); });
    MainForm->ActionCloseFile->Execute();
    const bool shown = Until([&] { return repainted != TClock::time_point{}; });
    presenter.WatchPresents(nullptr);
    EXPECT_TRUE(asked) << "no question about the changes";
    EXPECT_FALSE(MainForm->DocumentOpen);
    ASSERT_TRUE(shown) << "the window was not repainted";
    EXPECT_GE(repainted, answered);
    EXPECT_TRUE(Unanswered.empty());
    opening.reset();
    background_release::Wait();
}

} // namespace app_test
