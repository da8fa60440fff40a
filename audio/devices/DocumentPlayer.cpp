/*
 * Feeds a sample sequence to the playback engine: Play clips the range and wraps the samples in a
 * reader, and the engine's events are passed on to the player's own callbacks.
 */
#include "audio/devices/DocumentPlayer.h"

#include <algorithm>

TDocumentPlayer::TDocumentPlayer() {
    // Each forwarder looks up the player's callback when it runs, so callbacks may be set or
    // replaced after construction.
    FEngine.OnChangePlayPosition = [this] {
        if (OnChangePlayPosition) OnChangePlayPosition();
    };
    FEngine.OnMeter = [this](int left, int right) {
        if (OnMeter) OnMeter(left, right);
    };
    FEngine.OnLoudness = [this](double lufs) {
        if (OnLoudness) OnLoudness(lufs);
    };
    FEngine.OnEndPlay = [this] {
        if (OnEndPlay) OnEndPlay();
    };
}

bool TDocumentPlayer::Play(const TSampleSequence& samples, int sampleRate, std::int64_t start,
                           std::int64_t end, bool looped) {
    start = std::clamp<std::int64_t>(start, 0, samples.Frames());
    // Clamped against the clipped start, so a range can become empty but not reversed: with 1000
    // frames, 1200 to 500 becomes 1000 to 1000.
    end = std::clamp<std::int64_t>(end, start, samples.Frames());
    // The sequence shares its blocks; the copy keeps them alive for as long as the play runs.
    auto reader = [copy = samples](std::int64_t frame, std::int64_t count, float* dst) {
        return copy.ReadInterleaved(frame, count, dst);
    };
    return FEngine.Play(sampleRate, samples.Channels(), reader, start, end, looped);
}

void TDocumentPlayer::Stop() {
    FEngine.Stop();
}
void TDocumentPlayer::Pause() {
    FEngine.Pause();
}
void TDocumentPlayer::Resume() {
    FEngine.Resume();
}
