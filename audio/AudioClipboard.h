// The engine's clipboard, shared by every editor of the process: a sequence (which shares its blocks with
// the document it came from) and its sample rate. It is the desktop's clipboard too: a clip put here is
// offered to every program of the desktop (to other copies of this program exactly, as 32-bit float
// samples under a name of our own, and as a 16-bit WAV to any other), and a sound another program put on
// the clipboard is what Get reads.
#pragma once

#include "audio/SampleSequence.h"

#include <optional>

struct TAudioClip {
    TSampleSequence Samples;
    int SampleRate = 0;
};

namespace audio_clipboard {
void Set(TAudioClip clip);
// The sound on the clipboard: this process's clip while the clipboard still holds it, else the one
// another program put there, read now (EAudioError when its transfer fails); nothing when the clipboard
// holds no sound.
std::optional<TAudioClip> Get();
void Clear();
// Whether the clipboard still holds the clip this process put there last.
bool HoldsOwnClip();
// Whether the clipboard holds a sound another program put there.
bool OffersOtherSound();
} // namespace audio_clipboard
