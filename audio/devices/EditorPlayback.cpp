/*
 * Ties the document player to the editor: Play turns a mode and the editor's selection into a
 * frame range, and position events are written back as the editor's play position. SyncState
 * copies the player's state number into the editor after transport calls and at the end of a play,
 * before the outward end event.
 */
#include "audio/devices/EditorPlayback.h"

#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"

TEditorPlayback::TEditorPlayback(TAudioEditor2& editor) : FEditor(editor) {
    FPlayer.OnChangePlayPosition = [this] {
        // The editor's position interface reports the play position while playing or paused.
        FEditor.SetPlayPosition(FPlayer.PlayPosition());
        if (OnChangePlayPosition) OnChangePlayPosition();
    };
    FPlayer.OnMeter = [this](int left, int right) {
        if (OnMeter) OnMeter(left, right);
    };
    FPlayer.OnLoudness = [this](double lufs) {
        if (OnLoudness) OnLoudness(lufs);
    };
    FPlayer.OnEndPlay = [this] {
        SyncState();
        if (OnEndPlay) OnEndPlay();
    };
}

TEditorPlayback::~TEditorPlayback() {
    // Cleared before Stop, which would otherwise raise the end event through this object while it
    // is being destroyed.
    FPlayer.OnEndPlay = nullptr;
    FPlayer.Stop();
    FEditor.SetPlayState(0);
}

bool TEditorPlayback::Play(int mode) {
    // Stopping comes before the checks, so a refused request still ends a running play.
    Stop();
    if (!FEditor.HasDocument() || mode < 1 || mode > 3) return false;
    const TAudioDocument& document = FEditor.Document();
    TAudioEditor2Position& position = FEditor.Position();
    const std::int64_t length = position.GetLength();
    // With the selection off, both ends report the cursor.
    const std::int64_t start = position.GetSelectionStart();
    std::int64_t end = position.GetSelectionEnd();
    // With the cursor at 300 of 1000 frames and no selection, modes 1 and 3 get 300 to 300,
    // widened here to 300 to 1000. A cursor at the very end leaves the range empty, and it is
    // refused.
    if (mode == 2 || end <= start) end = length;
    if (end <= start) return false;
    FEditor.SetPlayPosition(start);
    const bool started = FPlayer.Play(document.Samples(), document.SampleRate(), start, end, mode == 3);
    // Synced before the throw, so the editor already shows stopped when the device could not be
    // opened.
    SyncState();
    if (!started) throw EAudioError("Starting audio device error.");
    return true;
}

void TEditorPlayback::Stop() {
    FPlayer.Stop();
    SyncState();
}

void TEditorPlayback::Pause() {
    FPlayer.Pause();
    if (FPlayer.PlayState() == 5) FEditor.SetPlayPosition(FPlayer.PlayPosition());
    SyncState();
}

void TEditorPlayback::Resume() {
    FPlayer.Resume();
    SyncState();
}

std::int64_t TEditorPlayback::PlayPosition() const {
    if (FPlayer.PlayState() != 0) return FPlayer.PlayPosition();
    return FEditor.HasDocument() ? FEditor.Position().GetPosition() : 0;
}

void TEditorPlayback::SyncState() {
    FEditor.SetPlayState(FPlayer.PlayState());
}
