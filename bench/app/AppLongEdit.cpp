// The steps a user takes on a long document, through the main window's own roads (its progress window
// included): open a file, Select All, Amplify +3 dB, Undo, a quiet wait with the message loop running,
// the compressor over all of it, save as a 16-bit WAV file. Prints a line a step: its wall and processor
// seconds (all threads; user, then kernel) and the minor page faults it took. The quiet wait's processor
// time is what the program spent in the background after Undo returned.
//
// Usage: olva_app_long_edit SCRATCH_FOLDER IN OUT
#include "AppHarness.h"

#include "audio/AudioEditor2.h"
#include "bench/common/StepUsage.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Timer.h"
#include "source/GlobalVars.h"
#include "source/effects/EffectParameters.h"
#include "source/mainform/MainForm.h"

#include <chrono>
#include <cstdio>
#include <thread>

using bench::PrintStep;
using TUsage = bench::TStepUsage;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: olva_app_long_edit SCRATCH_FOLDER IN OUT\n");
        return 2;
    }
    try {
        TAppHarness app(argv[1], argv[1]);
        TMainForm* form = app.Start();
        form->TimerAfterShow->SetEnabled(false); // no welcome window over the steps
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
        TGlobalVars& vars = GlobalVars();
        step("amplify", [&] {
            form->ActionSelectAll->Execute();
            vars.DefAmplify = 141; // +3 dB
            ApplyEditorEffect(editor.Transform(), eiAmplify, vars);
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
            ApplyEditorEffect(editor.Transform(), eiCompressor, vars);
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
