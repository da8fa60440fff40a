// Plays the editor's open document and drives its transport buttons: plays the selection, to the end
// or in a loop (modes 1, 2, 3), pauses and resumes, and reports position, levels and the end. The
// editor's own state number (1 playing, 5 paused, 0 stopped) follows it.
#pragma once

#include "audio/devices/DocumentPlayer.h"

#include <cstdint>
#include <functional>

class TAudioEditor2;

class TEditorPlayback {
public:
    explicit TEditorPlayback(TAudioEditor2& editor);
    ~TEditorPlayback();

    // Mode 1: the selection, or from the cursor to the end without one; mode 2: from the selection
    // start (or the cursor) to the end; mode 3: as mode 1, repeated until stopped. False when there is
    // nothing to play (no document, an empty range); raises EAudioError "Starting audio device error."
    // when no output device can be opened.
    bool Play(int mode);
    void Stop();
    void Pause();
    void Resume();
    int PlayState() const { return FPlayer.PlayState(); }
    // The frame being played; the cursor when stopped.
    std::int64_t PlayPosition() const;
    const std::string& LastError() const { return FPlayer.LastError(); }

    std::function<void()> OnChangePlayPosition;
    std::function<void(int left, int right)> OnMeter;
    std::function<void(double lufs)> OnLoudness; // short-term, while playing
    std::function<void()> OnEndPlay;

private:
    void SyncState();
    TAudioEditor2& FEditor;
    TDocumentPlayer FPlayer;
};
