/*
 * Pulls frames from a reader inside the device callback and reports back through window messages.
 * Play opens the device, hands a fresh TPlay to the audio thread and unpauses; Fill then copies
 * frames, measures them and posts messages stamped with the play's serial. HandleMessage turns
 * these into events on the window's thread, where a timer also watches for a dead device. Stop,
 * the end message and the timer all finish a play through Finish.
 */
#include "audio/devices/PlaybackEngine.h"

#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"

#include "audio/effects/EffectErrors.h"
#include "audio/effects/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace playback_engine_detail {
constexpr unsigned PlaybackPositionMessage = WM_USER + 1;
constexpr unsigned PlaybackEndMessage = WM_USER + 2;
constexpr UINT_PTR PlaybackWatchTimer = 1;
constexpr UINT PlaybackWatchMs = 100;
} // namespace playback_engine_detail

using namespace playback_engine_detail;

// The state of one play. The plain fields are set before the audio thread can see the object and
// stay unchanged while it runs; the atomics carry values between Fill and the message handler. The
// meter itself is used by Fill alone once the play has started.
struct TPlaybackEngine::TPlay {
    std::uint32_t Serial = 0;
    TReader Reader;
    std::int64_t Start = 0, End = 0;
    bool Looped = false;
    int Channels = 0;
    std::atomic<std::int64_t> Next{0}; // next frame to hand over
    std::atomic<int> PeakLeft{0}, PeakRight{0};
    // The play's loudness, measured on the audio thread as the frames go to the device.
    std::unique_ptr<effects::TLoudnessMeter> Loudness;
    std::atomic<double> ShortTerm{-std::numeric_limits<double>::infinity()};
    std::atomic<bool> PositionPosted{false}; // one position message in the queue at a time
    std::atomic<bool> DataDone{false};
    std::atomic<bool> EndPosted{false};
};

TPlaybackEngine::TPlaybackEngine()
    : FWindow([this](UINT message, WPARAM wParam, LPARAM lParam) {
          HandleMessage(message, static_cast<std::uintptr_t>(wParam), static_cast<std::intptr_t>(lParam));
      }) {}

TPlaybackEngine::~TPlaybackEngine() {
    OnEndPlay = nullptr;
    Stop();
}

bool TPlaybackEngine::Open(int sampleRate, int channels) {
    // Play closes the device through Stop before it gets here, so this shortcut mainly serves
    // repeated direct calls of Open.
    if (FDevice.IsOpen() && sampleRate == FRate && channels == FChannels) return true;
    Stop();
    FDevice.Close();
    FRate = FChannels = 0;
    if (!FWindow.Handle()) return false;
    if (!FDevice.Open(false, "", sampleRate, channels, TSdlAudioDevice::BufferFramesFor(sampleRate),
                      [this](float* samples, int frames) { Fill(samples, frames); }))
        return false;
    // Set while the device is still paused, so Fill does not run before FChannels holds the new
    // count.
    FRate = sampleRate;
    FChannels = channels;
    return true;
}

bool TPlaybackEngine::Play(int sampleRate, int channels, TReader reader, std::int64_t start, std::int64_t end,
                           bool looped) {
    // The end event of a play still running fires here, before the new play exists.
    Stop();
    if (!Open(sampleRate, channels)) return false;
    auto play = std::make_shared<TPlay>();
    play->Serial = ++FSerial;
    play->Reader = std::move(reader);
    play->Start = start;
    play->End = std::max(start, end);
    // An empty range is never looped: Fill finds Next at End on its first pass and the play simply
    // ends.
    play->Looped = looped && end > start;
    play->Channels = channels;
    play->Next = start;
    try {
        play->Loudness = std::make_unique<effects::TLoudnessMeter>(sampleRate, channels,
                                                                   effects::TLoudnessScope::ShortTerm);
    } catch (const EAudioEffectError&) {
        // A format the meter cannot measure plays all the same, without its loudness.
    }
    FPlay = play;
    FDevice.Locked([&] { FAudioPlay = play; });
    FState = Playing;
    FDevice.SetPaused(false);
    // A device that goes away stops calling back; the watch then ends the play.
    SetTimer(FWindow.Handle(), PlaybackWatchTimer, PlaybackWatchMs, nullptr);
    return true;
}

// Runs on the audio thread. Fills as much of the buffer as the range and the reader allow,
// measures that part, then posts a position message and, when the data is done, an end message.
void TPlaybackEngine::Fill(float* samples, int frames) {
    TPlay* play = FAudioPlay.get();
    const std::size_t total = std::size_t(frames) * std::size_t(FChannels);
    // Zeroed first, so a missing play, a short read or the rest of the buffer after the last frame
    // comes out as silence.
    std::fill(samples, samples + total, 0.0f);
    if (!play) return;
    int done = 0;
    while (done < frames && !play->DataDone) {
        std::int64_t next = play->Next;
        if (next >= play->End) {
            if (!play->Looped) {
                play->DataDone = true;
                break;
            }
            next = play->Start;
        }
        // A loop can wrap inside one buffer: with the range 0 to 1000, Next at 900 and 256 frames
        // to fill, the first pass asks for 100 frames and the second for 156 from the start.
        const std::int64_t want = std::min<std::int64_t>(frames - done, play->End - next);
        std::int64_t got =
            play->Reader ? play->Reader(next, want, samples + std::size_t(done) * FChannels) : 0;
        if (got <= 0) { // the source ended early
            // Moving Next to End sends a play without looping through the ordinary end test above
            // on its next pass.
            play->Next = play->End;
            if (!play->Looped) continue;
            play->DataDone = true; // an empty loop would spin
            break;
        }
        done += int(got);
        play->Next = next + got;
    }
    float left = 0, right = 0;
    for (int i = 0; i < done; ++i) {
        left = std::max(left, std::fabs(samples[std::size_t(i) * FChannels]));
        // A mono play shows its one channel on both sides; with more than two channels only the
        // first two are metered.
        right = std::max(right, std::fabs(samples[std::size_t(i) * FChannels + (FChannels > 1 ? 1 : 0)]));
    }
    // Full scale is 100: a peak of 0.5 gives 50, and an overshoot of 1.3 is held at 100.
    play->PeakLeft = std::min(100, int(std::lround(left * 100)));
    play->PeakRight = std::min(100, int(std::lround(right * 100)));
    if (play->Loudness && done > 0) {
        play->Loudness->Add(samples, std::size_t(done));
        play->ShortTerm = play->Loudness->ShortTerm();
    }
    // A slow message loop gets fewer reports instead of a growing queue, and each report reads the
    // newest values from the atomics.
    if (!play->PositionPosted.exchange(true)) FWindow.Post(PlaybackPositionMessage, play->Serial);
    // The end is reported one buffer after the last sample was handed over, so the device had a
    // buffer's time to play it.
    if (play->DataDone && done == 0 && !play->EndPosted.exchange(true))
        FWindow.Post(PlaybackEndMessage, play->Serial);
}

void TPlaybackEngine::HandleMessage(unsigned message, std::uintptr_t serial, std::intptr_t) {
    if (message == WM_TIMER) {
        if (FState != Stopped && !FDevice.IsAlive()) Finish();
        return;
    }
    if (!FPlay || FPlay->Serial != serial) return; // a message of an earlier play
    if (message == PlaybackPositionMessage) {
        // Cleared ahead of the state test: a report that arrives during a pause is dropped below,
        // and if the flag stayed set, Fill would post no more after Resume.
        FPlay->PositionPosted = false;
        if (FState != Playing) return;
        if (OnMeter) OnMeter(FPlay->PeakLeft, FPlay->PeakRight);
        if (OnLoudness) OnLoudness(FPlay->ShortTerm);
        if (OnChangePlayPosition) OnChangePlayPosition();
    } else if (message == PlaybackEndMessage) {
        Finish();
    }
}

// Gives the next frame to hand over, which runs ahead of what is heard by the device's buffering.
// Finish keeps FPlay, so the last position can still be read after the play has stopped.
std::int64_t TPlaybackEngine::Position() const {
    if (!FPlay) return 0;
    return std::min(FPlay->Next.load(), FPlay->End);
}

void TPlaybackEngine::Pause() {
    if (FState != Playing) return;
    FDevice.SetPaused(true);
    FState = Paused;
}

void TPlaybackEngine::Resume() {
    if (FState != Paused) return;
    FState = Playing;
    FDevice.SetPaused(false);
}

void TPlaybackEngine::Stop() {
    Finish();
}

void TPlaybackEngine::Finish() {
    // The device is closed first, so the audio thread no longer touches the play.
    FDevice.Close();
    KillTimer(FWindow.Handle(), PlaybackWatchTimer);
    FRate = FChannels = 0;
    FAudioPlay.reset();
    // An end message still queued when Stop is called matches the serial and comes here a second
    // time; the state is then Stopped and no second event is raised.
    const bool wasRunning = FState != Stopped;
    FState = Stopped;
    // Called last, with the device closed and the state Stopped, so a Stop from the handler finds
    // nothing running.
    if (wasRunning && OnEndPlay) OnEndPlay();
}
