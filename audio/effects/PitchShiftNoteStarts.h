// Notes that start after a rest, in a pitch change. The phase vocoder's frames reach tens of
// milliseconds to either side of the point they stand for; a frame that reaches over the start of a note
// carries the note into the rest before it, where the ear hears it as an echo ahead of the note, or as
// the note starting early. The sound before such a start and the sound after it are therefore shifted as
// pieces of their own, each carried on past the start as it was going (a rest as a rest, the note as a
// steady sound), and the two are joined at the start itself.
//
// A note start is where the sound of all channels together rises by far over what it was in the moment
// before, and stays up: a click, gone as soon as it came, is an attack (TPitchAttacks) and no start.
#pragma once

#include <cstdint>
#include <vector>

namespace effects {

// The frames of samples (channels of one length; samples[0][0] is the signal's frame origin) at which a
// note starts after a rest, in order. They lie on a grid fixed to the whole signal, so that stretches of
// it looked at on their own find the same starts where they overlap.
std::vector<std::int64_t> FindNoteStarts(const std::vector<std::vector<float>>& samples, std::int64_t origin);

} // namespace effects
