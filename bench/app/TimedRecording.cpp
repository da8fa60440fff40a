// How far past its set time a timed recording runs: the recording window records from SDL's disk driver
// in real time with "stop after" two seconds, and the bench reports the sound kept and the wall-clock
// time from the start to the stop, each against the two seconds (median and worst of five runs). The
// window's countdown is served by its timer on the user-interface thread, so a busy or slow build
// lets the recording run on; the tests check only that it stops by itself with every frame up to the
// stop.
//
// Usage: olva_timed_recording [REPORT_FILE]
#include "AppHarness.h"
#include "audio/devices/AudioRecord2.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "source/GlobalVars.h"
#include "source/recording/RecordControlForm.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <unistd.h>
#include <vector>

namespace timed_recording_bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double SetSeconds = 2.0;
constexpr int Rate = 48000;

// Ten seconds of a quiet tone as the disk driver reads its input: 48 kHz stereo float frames.
void WriteCaptureInput(const std::string& Path) {
    std::vector<float> samples;
    for (int i = 0; i < Rate * 10; ++i) {
        const auto v = float(0.3 * std::sin(2 * std::numbers::pi * 440 * i / Rate));
        samples.push_back(v);
        samples.push_back(v);
    }
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()),
               std::streamsize(samples.size() * sizeof(float)));
}

struct TRun {
    double KeptSeconds = 0; // the sound the recorder took up to the stop
    double WallSeconds = 0; // from the start to the stop
};

// One timed recording on a window of its own; the box that says it is completed is answered.
bool RecordOnce(const std::string& Scratch, TRun& Run) {
    GlobalVars().RecordingFile = Scratch + "Recording.wav";
    auto* window = TCustomForm::New<TRecordControlForm>(nullptr);
    window->RecordSampleRate = Rate;
    window->RecordChannels = 2;
    window->Show();
    Application()->ProcessMessages();
    window->StopAfter = true;
    window->StopAfterDuration = TDateTime(SetSeconds / 86400);
    const auto start = Clock::now();
    window->ActionRecord->Execute();
    bool stopped = false;
    if (window->Recording) {
        const auto deadline = start + std::chrono::seconds(30);
        while (window->Recording && Clock::now() < deadline) {
            Application()->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stopped = !window->Recording;
        Run.WallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        Run.KeptSeconds = double(window->AudioRecord->FramesCaptured()) / Rate;
    }
    window->ActionDelete->Execute();
    delete window;
    return stopped;
}

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

} // namespace timed_recording_bench

int main(int argc, char** argv) {
    using namespace timed_recording_bench;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = (fs::path(tmp != nullptr && *tmp ? tmp : "/tmp") / "olva-timed-recording-XXXXXX");
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("olva_timed_recording: scratch folder");
        return 1;
    }
    const std::string scratch = folder + "/";
    int status = 0;
    try {
        WriteCaptureInput(scratch + "input.raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILEIN", (scratch + "input.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIOFILE", (scratch + "output.raw").c_str(), 1);
        ::unsetenv("SDL_DISKAUDIODELAY"); // the device's own pace: real time
        TAppHarness app(scratch, scratch);
        SetInitialValues(GlobalVars(), TSettingsFolders{scratch + "data/", scratch + "temp/", scratch,
                                                        scratch + "state/", scratch + "cache/"});
        fs::create_directories(scratch + "temp");
        // The completed-recording box is answered as a user would.
        Application()->OnIdle = TIdleEvent(
            [](TObject*, bool& Done) {
                Done = false;
                TCustomForm* active = Screen()->ActiveForm();
                if (active != nullptr && active->FormState().Contains(fsModal) &&
                    active->ModalResult() == mrNone && !MessageBoxText(active).empty())
                    active->SetModalResult(mrOk);
            },
            nullptr);
        std::vector<double> kept, wall;
        for (int run = 0; run < 5; ++run) {
            TRun result;
            if (!RecordOnce(scratch, result)) {
                std::fprintf(stderr, "olva_timed_recording: the recording did not stop by itself\n");
                status = 1;
                break;
            }
            kept.push_back(result.KeptSeconds - SetSeconds);
            wall.push_back(result.WallSeconds - SetSeconds);
        }
        Application()->OnIdle = nullptr;
        if (status == 0) {
            std::printf("timed recording of %.1f s, past the set time (median / worst of %zu runs):\n",
                        SetSeconds, kept.size());
            std::printf("  sound kept   %+7.1f ms / %+7.1f ms\n", Median(kept) * 1000,
                        *std::max_element(kept.begin(), kept.end()) * 1000);
            std::printf("  wall clock   %+7.1f ms / %+7.1f ms\n", Median(wall) * 1000,
                        *std::max_element(wall.begin(), wall.end()) * 1000);
            ReportFigure(argc > 1 ? argv[1] : nullptr, "timed_recording_overrun_seconds", Median(kept));
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "olva_timed_recording: %s\n", e.Message().c_str());
        status = 1;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return status;
}
