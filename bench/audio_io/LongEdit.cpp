// The steps a user takes on a long document, one process: open a file, Amplify all of it by +3 dB,
// Undo, wait while nothing is asked of the program, the compressor over all of it, save as a 16-bit WAV
// file. Prints a line per step to standard output: its wall and processor seconds (all threads, the
// kernel's share apart) and the minor page faults it took; the quiet wait after Undo is the processor
// time the program spent in the background after Undo returned.
//
// Usage: olva_long_edit IN OUT [steps]   (steps: any of "open,amplify,undo,idle,compressor,save" in that
//        order; all by default)
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "bench/common/StepUsage.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

using bench::PrintStep;
using TUsage = bench::TStepUsage;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: olva_long_edit IN OUT [steps]\n");
        return 2;
    }
    const std::string steps = argc > 3 ? argv[3] : "open,amplify,undo,idle,compressor,save";
    auto wanted = [&](const char* step) { return steps.find(step) != std::string::npos; };
    try {
        TAudioEditor2 editor;
        TUsage at = TUsage::Now();
        auto step = [&](const char* name, auto&& work) {
            work();
            const TUsage now = TUsage::Now();
            PrintStep(name, at, now);
            at = now;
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
        if (wanted("save"))
            step("save", [&] {
                editor.FileFormat().SetWAV(editor.FileInfo().GetSampleRate(), editor.FileInfo().GetChannels(),
                                           16);
                editor.Save(argv[2], 0, 1);
            });
        step("close", [&] { editor.Close(); });
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return 0;
}
