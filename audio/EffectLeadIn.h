// An effect about to run over a part of a document's sound is first handed the sound just before the
// part (TAudioEffect::LeadIn), so that what it keeps between samples goes on from that sound rather than
// from silence. The sound a part of which is run through an effect is the editor's document; a part
// that starts the sound has nothing before it and is left as it is.
#pragma once

#include "audio/SampleSequence.h"

#include <cstdint>

namespace effects {
class TAudioEffect;
}

// Hands effect the frames of source before frame `start`, up to as many as it asks for.
void LeadInFromSource(effects::TAudioEffect& effect, const TSampleSequence& source, std::int64_t start);
