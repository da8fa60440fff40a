// What copying the opened file's samples to the kept edits costs, beside keeping them without the copy
// (the test hook OLVA_TEST_KEPT_COPY_HOLD holds it back, as the program was before): a 16-bit stereo file
// of the length asked is written, and each run opens it in a new editor keeping its edits in a state
// folder of its own, once the disk has taken what the run before wrote. First the copy alone: one edit,
// the seconds until its list is on the disk (the hashes of the file's stretches worked out first) and
// from then until the list names the file no more, with what the kept folder's samples take and what the
// process wrote. Then five times for each way in turn: ten edits at a user's pace (half a second between
// them, not counted; a second deleted, a level over a twentieth of the document and an effect over a
// tenth, in turn, at places spread over it), their own seconds. Then five times for each way in turn:
// one edit and a save of the whole document as soon as its list is on the disk, the copy under way
// meanwhile, the save's seconds. Last the medians and the best of each way and their ratios.
//
// Usage: olva_kept_copy FOLDER MINUTES
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "audio/BackgroundRelease.h"
#include "audio/KeptEditsFiles.h"
#include "bench/common/StepUsage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kept_copy_bench {

namespace fs = std::filesystem;
using clock = std::chrono::steady_clock;

constexpr int Rate = 44100;

double SecondsSince(clock::time_point From) {
    return std::chrono::duration<double>(clock::now() - From).count();
}

void SelectRange(TAudioEditor2& Editor, std::int64_t Start, std::int64_t End) {
    Editor.Position().SetSelection(-1);
    Editor.Position().SetSelectionStart(Start);
    Editor.Position().SetSelectionEnd(End);
}

// A tone that changes every second, written a minute at a time.
void WriteDocument(const std::string& Path, int Minutes) {
    TAudioEditor2 editor;
    editor.New(Rate, 2);
    std::vector<float> minute(std::size_t(Rate) * 60 * 2);
    for (int m = 0; m < Minutes; ++m) {
        for (std::size_t i = 0; i < minute.size(); ++i)
            minute[i] = float(int((i * 7 + std::size_t(m) * 131) % 50001) - 25000) / 32768.0f;
        editor.Position().SetCursor(editor.Position().GetLength());
        editor.PutSamples(minute);
    }
    editor.FileFormat().SetWAV(Rate, 2, 16);
    editor.Save(Path, 0, 1);
}

// A new editor keeping its edits in a state folder of its own, the document open; the copy held back
// unless `Copy`.
struct TRun {
    TRun(const std::string& Folder, const std::string& Document, bool Copy, int Round)
        : State(Folder + "state-" + std::to_string(Round)) {
        if (Copy)
            unsetenv("OLVA_TEST_KEPT_COPY_HOLD");
        else
            setenv("OLVA_TEST_KEPT_COPY_HOLD", "1", 1);
        fs::remove_all(State);
        fs::create_directories(State);
        sync(); // what the run before left to write is not this one's
        Editor.KeepEditsIn(State);
        Editor.Open(Document);
    }
    // What the run held is given back before the next begins.
    ~TRun() {
        Editor.Close();
        background_release::Wait();
        fs::remove_all(State);
    }
    // Edit `Edit` of the paced ten, at places spread over the document: a second deleted, a level over a
    // twentieth of it and an effect over a tenth, in turn.
    void MakeEdit(int Edit) {
        const std::int64_t length = Editor.Position().GetLength();
        const std::int64_t at = length / 11 * (Edit + 1);
        switch (Edit % 3) {
        case 0:
            SelectRange(Editor, at, at + Rate);
            Editor.DeleteSelection();
            break;
        case 1:
            SelectRange(Editor, at, std::min(length, at + length / 20));
            Editor.Transform().Amplify(112.2f); // +1 dB
            break;
        default:
            SelectRange(Editor, at, std::min(length, at + length / 10));
            Editor.Transform().Invert();
        }
    }
    // Seconds until the list on the disk names the file no more.
    double AwaitCopied() {
        const auto began = clock::now();
        const TKeptEdits look = TKeptEdits::Look(Editor.KeptEditsFolder());
        for (;;) {
            const std::optional<TKeptEditsList> list = look.List();
            if (list && !list->Origin) return SecondsSince(began);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    double SamplesMb() const {
        return double(fs::file_size(Editor.KeptEditsFolder() + KeptEditsSamplesName)) / 1e6;
    }
    const std::string State;
    TAudioEditor2 Editor;
};

// Ten edits at a user's pace: their own seconds.
double Paced(const std::string& Folder, const std::string& Document, bool Copy, int Round) {
    TRun run(Folder, Document, Copy, Round);
    double edits = 0;
    for (int edit = 0; edit < 10; ++edit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto began = clock::now();
        run.MakeEdit(edit);
        edits += SecondsSince(began);
    }
    run.Editor.SettleKeptEdits();
    const double copied = Copy ? run.AwaitCopied() : 0;
    std::printf("%-4s paced  edits %.3f s  samples %.0f MB%s\n", Copy ? "copy" : "held", edits,
                run.SamplesMb(), Copy ? (", copied " + std::to_string(copied) + " s after").c_str() : "");
    std::fflush(stdout);
    return edits;
}

// One edit, then a save of the whole document as soon as its list is on the disk (the copy, when not
// held back, going on meanwhile); then the seconds from that list until the copy is done.
double SavedAtOnce(const std::string& Folder, const std::string& Document, bool Copy, int Round) {
    TRun run(Folder, Document, Copy, Round);
    const long long writtenBefore = bench::WrittenBytes();
    run.MakeEdit(0);
    run.Editor.SettleKeptEdits();
    const auto listed = clock::now();
    run.Editor.FileFormat().SetWAV(Rate, 2, 16);
    run.Editor.Save(Folder + "saved.wav", 0, 1);
    const double save = SecondsSince(listed);
    // The saved file holds the document: edits from here on name it, and the copy made so far goes.
    std::printf("%-4s saved  save %.3f s  written %.0f MB\n", Copy ? "copy" : "held", save,
                double(bench::WrittenBytes() - writtenBefore) / 1e6);
    std::fflush(stdout);
    return save;
}

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// One edit, then the seconds from its list until the copy is done, and what the kept folder takes.
void CopyAlone(const std::string& Folder, const std::string& Document, int Round) {
    TRun run(Folder, Document, true, Round);
    const long long writtenBefore = bench::WrittenBytes();
    run.MakeEdit(0);
    const auto edited = clock::now();
    run.Editor.SettleKeptEdits();
    const double listed = SecondsSince(edited);
    const double copied = run.AwaitCopied();
    std::printf(
        "copy   alone  listed %.3f s after the edit, copied %.3f s after that  samples %.0f MB  written "
        "%.0f MB\n",
        listed, copied, run.SamplesMb(), double(bench::WrittenBytes() - writtenBefore) / 1e6);
    std::fflush(stdout);
}

} // namespace kept_copy_bench

int main(int argc, char** argv) {
    using namespace kept_copy_bench;
    if (argc < 3) {
        std::fprintf(stderr, "usage: olva_kept_copy FOLDER MINUTES\n");
        return 2;
    }
    try {
        const std::string folder = (fs::path(argv[1]) / "").string();
        fs::create_directories(folder);
        const std::string document = folder + "document.wav";
        WriteDocument(document, std::atoi(argv[2]));
        int round = 0;
        CopyAlone(folder, document, round++);
        std::vector<double> edits[2], saves[2];
        // The saves apart from the edits, each after a run that wrote as much: a run that copied writes
        // the document's samples, which the disk may still be taking as the next run begins.
        for (int pass = 0; pass < 5; ++pass)
            for (const bool copy : {false, true})
                edits[copy].push_back(Paced(folder, document, copy, round++));
        for (int pass = 0; pass < 5; ++pass)
            for (const bool copy : {false, true})
                saves[copy].push_back(SavedAtOnce(folder, document, copy, round++));
        // Other work on the machine only adds to a run's time: the best of each way shows the cost itself.
        const auto best = [](const std::vector<double>& Values) {
            return *std::min_element(Values.begin(), Values.end());
        };
        std::printf(
            "medians: edits %.3f s held, %.3f s copy (%.2f x); save %.3f s held, %.3f s copy (%.2f x)\n",
            Median(edits[0]), Median(edits[1]), Median(edits[1]) / Median(edits[0]), Median(saves[0]),
            Median(saves[1]), Median(saves[1]) / Median(saves[0]));
        std::printf("best: edits %.3f s held, %.3f s copy (%.2f x); save %.3f s held, %.3f s copy (%.2f x)\n",
                    best(edits[0]), best(edits[1]), best(edits[1]) / best(edits[0]), best(saves[0]),
                    best(saves[1]), best(saves[1]) / best(saves[0]));
        fs::remove_all(folder);
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return 0;
}
