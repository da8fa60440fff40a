#include "acm/AudioControlSource.h"
#include "acm/AudioIn.h"
#include "audio/devices/AudioRecord2.h"
#include "platform/win/WinUser.h"
#include "tests/support/CaptureFeed.h"
#include "tests/support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include <unistd.h>

namespace {

bool Pump(const std::function<bool()>& done, int timeoutMs = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The meters and the recorder read one capture stream: the recorder, started while the meters run,
// gets the input from where the stream is, frame after frame, not from a second device of its own. Each
// frame of the input carries its number (the low and the high half on the two sides) and the input goes
// on for as long as the test waits; a second device reading the same input would take frames away from
// the first, and the recording would skip.
TEST(SharedCapture, MetersAndRecorderShareOneStream) {
    const std::string input = (std::filesystem::temp_directory_path() /
                               ("olva-acm-shared-in-" + std::to_string(getpid()) + ".pipe"))
                                  .string();
    TCaptureFeed feed(input, [next = std::uint32_t(0)](float* values, std::size_t count) mutable {
        for (std::size_t i = 0; i + 1 < count; i += 2, ++next) {
            values[i] = float(next & 0xFFFF) / 65536;
            values[i + 1] = float(next >> 16) / 65536;
        }
    });
    TEnvironmentGuard environment;
    environment.Set("SDL_AUDIODRIVER", "disk");
    environment.Set("SDL_DISKAUDIOFILEIN", input);
    environment.Set("SDL_DISKAUDIOFILE", input + ".out");
    environment.Set("SDL_DISKAUDIODELAY", "2");

    TComponent form(nullptr);
    auto* in = new TdeAudioIn(&form);
    TdeWaveFormat& f = *in->Format();
    f.SetSamplesPerSec(44100);
    f.SetChannels(2);
    f.SetBitsPerSample(16);
    f.SetBlockAlign(4);
    f.SetAvgBytesPerSec(176400);
    auto* levels = new TdeAudioControlSource(&form);
    levels->SetAudioSource(in);
    int updates = 0;
    levels->OnDataChanged = [&](TObject*) { ++updates; };
    in->Open();
    ASSERT_TRUE(Pump([&] { return updates >= 2; }));

    TAudioRecord2 recorder;
    std::vector<float> recorded;
    recorder.OnEndArrayRecord = [&](int) {
        recorded.insert(recorded.end(), recorder.GetArray().begin(), recorder.GetArray().end());
    };
    recorder.SetFormat(48000, 2);
    recorder.Start();
    ASSERT_EQ(recorder.ErrorState(), 0) << recorder.LastError();
    const int before = updates;
    EXPECT_TRUE(Pump([&] { return recorder.FramesCaptured() > 24000 && updates > before + 1; }));
    recorder.Stop();
    in->Close();
    std::filesystem::remove(input + ".out");

    EXPECT_GT(updates, before + 1); // the meters went on while recording
    ASSERT_GT(recorded.size(), 2u);
    auto number = [&](std::size_t frame) {
        return std::lround(recorded[frame * 2] * 65536) +
               65536 * std::lround(recorded[frame * 2 + 1] * 65536);
    };
    // Where in the input the recording starts: after what the meters had read.
    EXPECT_GT(number(0), 48000 * 0.1);
    // And it goes on from there without a gap.
    for (std::size_t i = 1; i < recorded.size() / 2; ++i)
        ASSERT_EQ(number(i), number(i - 1) + 1) << i;
}

} // namespace
