// Where an effect's result goes back into the document: joined to the sound around the selection. An
// effect that changes the selection's length or phase (speed, pitch, filters, delays, modulation,
// dynamics) gives a result that does not go on from the sound before the selection, nor into the sound
// after it, sample for sample; put in as it is, each join is a step in the waveform, which a listener
// hears as a click. Joined here, the sound crosses over from the one to the other within the selection's
// first and last few milliseconds, the way a splice with short fades is made, but without its dip.
#pragma once

#include "audio/SampleSequence.h"

#include <cstdint>
#include <memory>

class TBlockStore;

// How long each crossfade is.
constexpr double SelectionJoinMs = 10.0;

// The result of an effect on frames [start, end) of source, joined to the frames around them: over the
// result's first frames the sound crosses from the source's own frames from `start` on (which go on from
// what lies before the selection) into the result, and over its last frames from the result into the
// source's frames that end at `end` (which go on into what follows). An end of the selection that is an
// end of the source needs no join. The crossfades are shortened to half the result and to the selection
// where those are shorter; the frames between them are the result's own blocks, shared, not copied.
TSampleSequence JoinToSurroundings(const TSampleSequence& source, std::int64_t start, std::int64_t end,
                                   const TSampleSequence& result, int sampleRate,
                                   const std::shared_ptr<TBlockStore>& store);
