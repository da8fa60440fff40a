// A clip's samples as the bytes of a WAV file, made piece by piece as they are read: what the clipboard
// offers other programs, so that a long sound is never held whole a second time.
#pragma once

#include "audio/AudioClipboard.h"
#include "platform/win/Clipboard.h"

#include <memory>

enum class TClipWaveSamples {
    Float32, // exact: every sample as the engine holds it
    Pcm16,   // what every program reads
};

// The source, or null when the clip is empty or too long for a WAV file (its sizes are 32-bit).
std::shared_ptr<olva::win::IClipboardSource> MakeClipWaveSource(const TAudioClip& Clip,
                                                                TClipWaveSamples Samples);
