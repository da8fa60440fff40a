// The steps a user takes on a long document, through the main window's own roads (its progress window
// included): open a file, Select All, Effect > Amplify +3 dB answered with Enter (its dialog, and the
// clipping question where the result would clip), Undo, a quiet wait with the message loop running,
// Effect > the compressor over all of it answered alike, save as a 16-bit WAV file. Prints a line a step: its
// wall and processor seconds (all threads; user, then kernel) and the minor page faults it took. The quiet
// wait's processor time is what the program spent in the background after Undo returned.
//
// Usage: olva_app_long_edit SCRATCH_FOLDER IN OUT [--open-only]
#include "AppHarness.h"

#include "audio/AudioEditor2.h"
#include "bench/common/StepUsage.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/ProgressForm.h"
#include "source/mainform/MainForm.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

using bench::PrintStep;
using TUsage = bench::TStepUsage;

namespace app_long_edit {

// Answers each dialog or question the commands open with Enter, once, as a user taking its defaults
// would; the progress window is left alone.
void AnswerWindowsWithEnter(TMainForm* Form) {
    static TCustomForm* answered = nullptr;
    Application()->OnIdle = TIdleEvent(
        [Form](TObject*, bool& Done) {
            Done = true;
            TCustomForm* active = Screen()->ActiveForm();
            if (active == nullptr || active == Form || active == Form->FormProgress) {
                answered = nullptr;
                return;
            }
            if (active == answered) return;
            answered = active;
            olva::win::InjectKey(VK_RETURN, true);
            olva::win::InjectKey(VK_RETURN, false);
            Done = false;
        },
        Form);
}

} // namespace app_long_edit

int main(int argc, char** argv) {
    const bool openOnly = argc == 5 && std::string(argv[4]) == "--open-only";
    if (argc != 4 && !openOnly) {
        std::fprintf(stderr, "usage: olva_app_long_edit SCRATCH_FOLDER IN OUT [--open-only]\n");
        return 2;
    }
    try {
        TAppHarness app(argv[1], argv[1]);
        TMainForm* form = app.Start();
        form->TimerAfterShow->SetEnabled(false); // no welcome window over the steps
        app_long_edit::AnswerWindowsWithEnter(form);
        TAudioEditor2& editor = *form->AudioEditor;
        TUsage at = TUsage::Now();
        auto step = [&](const char* name, auto&& work) {
            work();
            app.DrawPending();
            const TUsage now = TUsage::Now();
            PrintStep(name, at, now);
            at = now;
        };
        step("open", [&] {
            if (!form->OpenAudioFile(argv[2])) throw Exception("the file did not open");
        });
        if (openOnly) {
            form->SetModified(false);
            return 0;
        }
        TGlobalVars& vars = GlobalVars();
        step("amplify", [&] {
            form->ActionSelectAll->Execute();
            vars.DefAmplify = 141; // +3 dB
            form->ActionAmplify->Execute();
            if (!form->Modified()) throw Exception("Amplify changed nothing");
        });
        step("undo", [&] { form->ActionUndo->Execute(); });
        step("idle", [&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (std::chrono::steady_clock::now() < until) {
                Application()->ProcessMessages();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        step("compressor", [&] {
            form->ActionSelectAll->Execute();
            form->ActionDynamicRangeCompressor->Execute();
        });
        step("save", [&] {
            editor.FileFormat().SetWAV(editor.FileInfo().GetSampleRate(), editor.FileInfo().GetChannels(),
                                       16);
            editor.Save(argv[3], 0, 1);
        });
        form->SetModified(false);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
