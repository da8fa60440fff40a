// The loudness of a stretch of a document's sound (LoudnessMeter.h), read block by block. The sequence
// is a copy that shares the document's blocks, so it can be measured on another thread while the
// document goes on changing.
#pragma once

#include "audio/SampleSequence.h"
#include "audio/effects/LoudnessMeter.h"

#include <cstdint>
#include <functional>

// progress gets the share done in percent after every block and answers false to stop: the function
// then answers what it measured so far with Stopped set.
struct TSequenceLoudness {
    effects::TLoudnessReport Report;
    double NormalizingLoudness = 0; // TLoudnessMeter::NormalizingLoudness
    bool Stopped = false;
};
TSequenceLoudness MeasureSequenceLoudness(const TSampleSequence& samples, std::int64_t start,
                                          std::int64_t frames, int sampleRate, effects::TLoudnessScope scope,
                                          bool eachChannel,
                                          const std::function<bool(int percent)>& progress = nullptr);
