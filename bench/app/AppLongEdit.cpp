// The steps a user takes on a long document, through the main window's own roads (its progress window
// included): open a file, Select All, Amplify +3 dB, Undo, a quiet wait with the message loop running,
// the compressor over all of it, save as a 16-bit WAV file. Prints a line a step: its wall and processor
// seconds (all threads; user, then kernel) and the minor page faults it took. The quiet wait's processor
// time is what the program spent in the background after Undo returned.
//
// Usage: olva_app_long_edit SCRATCH_FOLDER IN OUT
#include "AppHarness.h"

#include "audio/AudioEditor2.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Timer.h"
#include "source/GlobalVars.h"
#include "source/effects/EffectParameters.h"
#include "source/mainform/MainForm.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

namespace {

struct TUsage {
    double Wall = 0, User = 0, System = 0;
    long Faults = 0;
};

TUsage Now() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    TUsage now;
    now.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    now.User = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
    now.System = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
    now.Faults = usage.ru_minflt;
    return now;
}

} // namespace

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
        TUsage at = Now();
        auto step = [&](const char* name, auto&& work) {
            work();
            app.DrawPending();
            const TUsage now = Now();
            std::printf("%s %.3f %.3f %.3f %ld\n", name, now.Wall - at.Wall, now.User - at.User,
                        now.System - at.System, now.Faults - at.Faults);
            std::fflush(stdout);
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
