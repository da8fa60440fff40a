// The steps a user takes on a long document, one process: open a file, Amplify all of it by +3 dB,
// Undo, wait while nothing is asked of the program, the compressor over all of it, the echo over all of
// it, a pause of five seconds, save as a 16-bit WAV file, ten more changes over all of it (Invert and
// Reverse in turn), the file opened again over the edited document and the time until what that one held
// is given back ("reopen", "let-go"), close the document, and the time until what it held (memory and the
// temporary file) is given back, then the process's end. Prints a line per step to standard output: its wall
// and processor seconds (all threads, the kernel's share apart), the minor page faults it took and the
// process's resident memory after it (MB); the quiet wait after Undo is the processor time the program spent
// in the background after Undo returned, "freed" the wait after the close returned, and "exit" the end of the
// process from there (the objects of the program going, with what they wait for). Each of the ten changes is
// a step of its own ("invert.1", "reverse.2", ... "reverse.10"), and "edits" all ten; a build that keeps
// edits on the disk as they are made (in "<OUT>.state") waits after them until the last is there ("kept").
// Each line also says what the process sent to the disk during the step and what its temporary files take
// (see StepUsage.h).
//
// Usage: olva_long_edit IN OUT [steps]   (steps: any of
//        "open,amplify,undo,idle,compressor,echo,pause,save,edits,reopen,close" in that order; all but
//        echo, pause, edits and reopen by default)
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "bench/common/StepUsage.h"

#if __has_include("audio/BackgroundRelease.h")
#include "audio/BackgroundRelease.h"
#define OLVA_BENCH_RELEASE_THREAD 1
#endif
// A build whose program keeps edits on the disk as they are made (its start offers them back) does so here
// as the program does, in a state folder beside the output file, and the step "kept" waits until the last
// edit is on the disk. The build just before had the engine's writer but a program that never started it:
// its figures are those of a program that keeps nothing.
#if __has_include("audio/EditJournal.h") && __has_include("source/mainform/KeptEditsRecovery.h")
#define OLVA_BENCH_KEPT_EDITS 1
#include <filesystem>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using bench::PrintStep;
using TUsage = bench::TStepUsage;

namespace long_edit {
// Where the last step ended, for the process's end (see main).
TUsage lastStep;
void PrintExit() {
    PrintStep("exit", lastStep, TUsage::Now());
}
} // namespace long_edit

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: olva_long_edit IN OUT [steps]\n");
        return 2;
    }
    const std::string steps = argc > 3 ? argv[3] : "open,amplify,undo,idle,compressor,save,close";
    auto wanted = [&](const char* step) { return steps.find(step) != std::string::npos; };
    // Runs after every object of the process went (those made later than this call go first).
    std::atexit(long_edit::PrintExit);
    try {
        TAudioEditor2 editor;
#ifdef OLVA_BENCH_KEPT_EDITS
        const std::string state = std::string(argv[2]) + ".state";
        std::filesystem::create_directories(state);
        editor.KeepEditsIn(state);
#endif
        TUsage at = TUsage::Now();
        auto step = [&](const char* name, auto&& work) {
            work();
            const TUsage now = TUsage::Now();
            PrintStep(name, at, now);
            at = now;
            long_edit::lastStep = now;
        };
        step("open", [&] { editor.Open(argv[1]); });
        auto selectAll = [&] {
            auto& position = editor.Position();
            position.SetSelection(-1);
            position.SetSelectionStart(0);
            position.SetSelectionEnd(position.GetLength());
        };
        if (wanted("amplify"))
            step("amplify", [&] {
                selectAll();
                editor.Transform().Amplify(141.25f); // +3 dB
            });
        if (wanted("undo")) step("undo", [&] { editor.Undo(); });
        if (wanted("idle")) step("idle", [&] { std::this_thread::sleep_for(std::chrono::seconds(3)); });
        if (wanted("compressor"))
            step("compressor", [&] {
                selectAll();
                editor.Transform().Compressor(-10, 50, 100);
            });
        if (wanted("echo"))
            step("echo", [&] {
                selectAll();
                editor.Transform().Echo(200, 70, 40);
            });
        // A user's pace between an effect and the save: what the effects left to the disk gets there
        // meanwhile, where the save right after them shares the disk with it.
        if (wanted("pause")) step("pause", [&] { std::this_thread::sleep_for(std::chrono::seconds(5)); });
        if (wanted("save"))
            step("save", [&] {
                editor.FileFormat().SetWAV(editor.FileInfo().GetSampleRate(), editor.FileInfo().GetChannels(),
                                           16);
                editor.Save(argv[2], 0, 1);
            });
        if (wanted("edits")) {
            // Each change a step of its own ("invert.1", "reverse.2", ...), and all ten as "edits".
            const TUsage first = at;
            selectAll();
            for (int edit = 1; edit <= 10; ++edit) {
                const std::string name = (edit % 2 == 1 ? "invert." : "reverse.") + std::to_string(edit);
                step(name.c_str(), [&] {
                    if (edit % 2 == 1)
                        editor.Transform().Invert();
                    else
                        editor.Transform().Reverse();
                });
            }
            PrintStep("edits", first, at);
        }
#ifdef OLVA_BENCH_KEPT_EDITS
        step("kept", [&] { editor.SettleKeptEdits(); });
#endif
        if (wanted("reopen")) {
            step("reopen", [&] { editor.Open(argv[1]); });
#ifdef OLVA_BENCH_RELEASE_THREAD
            step("let-go", [&] { background_release::Wait(); });
#else
            step("let-go", [] {});
#endif
        }
        if (wanted("close")) {
            step("close", [&] { editor.Close(); });
#ifdef OLVA_BENCH_RELEASE_THREAD
            step("freed", [&] { background_release::Wait(); });
#else
            step("freed", [] {});
#endif
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return 0;
}
