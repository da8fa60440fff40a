// The steps a user takes on a long document, through the main window's own roads (its progress window
// included): open a file, Select All, Effect > Amplify +3 dB answered with Enter (its dialog, and the
// clipping question where the result would clip), Undo, a quiet wait with the message loop running,
// Effect > the compressor over all of it answered alike, the echo likewise, save as a 16-bit WAV file,
// ten Reverses of all of it, a view option changed, Close File answered No, the wait until what the document
// held is given back; then the same ten changes again and Exit answered No, to the main window hidden
// ("hidden"), to the program's objects gone ("exit") and to the process's end ("gone"). Prints a line a step:
// its wall and processor seconds (all threads; user, then kernel), the minor page faults it took and the
// memory after it. The quiet wait's processor time is what the program spent in the background after Undo
// returned.
//
// Usage: olva_app_long_edit SCRATCH_FOLDER IN OUT [--open-only]
#include "AppHarness.h"

#include "audio/AudioEditor2.h"
#include "bench/common/StepUsage.h"

#if __has_include("audio/BackgroundRelease.h")
#include "audio/BackgroundRelease.h"
#define OLVA_BENCH_RELEASE_THREAD 1
#endif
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
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

using bench::PrintStep;
using TUsage = bench::TStepUsage;

namespace app_long_edit {

// The key that answers the windows the commands open: Enter, or N for the question about the changes.
int answerKey = VK_RETURN;

// Where the last step ended, for the process's end.
TUsage lastStep;
void PrintGone() {
    PrintStep("gone", lastStep, TUsage::Now());
}

// Answers each dialog or question the commands open with the answer key, once, as a user taking its
// defaults would; the progress window is left alone. A window is known by its handle, never reused: the
// next dialog can be made at the address the last one had, and taken for it would wait forever.
void AnswerWindowsWithEnter(TMainForm* Form) {
    static HWND answered = nullptr;
    Application()->OnIdle = TIdleEvent(
        [Form](TObject*, bool& Done) {
            Done = true;
            TCustomForm* active = Screen()->ActiveForm();
            if (active == nullptr || active == Form || active == Form->FormProgress) {
                answered = nullptr;
                return;
            }
            if (active->Handle() == answered) return;
            answered = active->Handle();
            olva::win::InjectKey(answerKey, true);
            // A letter also comes as the text it types, as the desktop sends it: a button's letter answers
            // through that text.
            if (answerKey >= 'A' && answerKey <= 'Z')
                olva::win::InjectText(std::string(1, char(answerKey - 'A' + 'a')));
            olva::win::InjectKey(answerKey, false);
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
    std::atexit(app_long_edit::PrintGone);
    try {
        auto app = std::make_unique<TAppHarness>(argv[1], argv[1]);
        TMainForm* form = app->Start();
        form->TimerAfterShow->SetEnabled(false); // no welcome window over the steps
        app_long_edit::AnswerWindowsWithEnter(form);
        TAudioEditor2& editor = *form->AudioEditor;
        TUsage at = TUsage::Now();
        auto step = [&](const char* name, auto&& work) {
            work();
            if (app) app->DrawPending();
            const TUsage now = TUsage::Now();
            PrintStep(name, at, now);
            at = now;
            app_long_edit::lastStep = now;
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
        step("echo", [&] {
            form->ActionSelectAll->Execute();
            form->ActionEcho->Execute();
        });
        step("save", [&] {
            editor.FileFormat().SetWAV(editor.FileInfo().GetSampleRate(), editor.FileInfo().GetChannels(),
                                       16);
            editor.Save(argv[3], 0, 1);
        });
        auto tenEdits = [&] {
            form->SetModified(false); // saved above
            if (!form->OpenAudioFile(argv[2])) throw Exception("the file did not open");
            form->ActionSelectAll->Execute();
            for (int edit = 0; edit < 10; ++edit)
                form->ActionReverse->Execute();
            if (!form->Modified()) throw Exception("Reverse changed nothing");
        };
        step("edits", tenEdits);
        // A view option changed right after the edits (the workplace's colours): what the window waits for.
        step("view", [&] { form->ActionWorkplaceBlackWhite->Execute(); });
        app_long_edit::answerKey = 'N';
        step("close", [&] {
            form->ActionCloseFile->Execute();
            if (form->DocumentOpen) throw Exception("the document stayed open");
        });
#ifdef OLVA_BENCH_RELEASE_THREAD
        step("freed", [&] { background_release::Wait(); });
#else
        step("freed", [] {});
#endif
        app_long_edit::answerKey = VK_RETURN;
        tenEdits();
        app_long_edit::answerKey = 'N';
        // Exit: the question, then the program's objects go (the main window with them) as at the end of
        // the program's loop. "hidden" is the part of it until the main window is hidden (what the user
        // waits for); "exit" the whole.
        TUsage hiddenAt;
        bool hidden = false;
        form->OnHide = TNotifyEvent(
            [&](TObject*) {
                if (!hidden) hiddenAt = TUsage::Now();
                hidden = true;
            },
            form);
        const TUsage exitFrom = TUsage::Now();
        form->ActionExit->Execute();
        app.reset();
        const TUsage end = TUsage::Now();
        if (hidden) PrintStep("hidden", exitFrom, hiddenAt);
        PrintStep("exit", exitFrom, end);
        app_long_edit::lastStep = end;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
