// How the next start knows that the file a kept list names still holds what the list takes of it: by the
// content of each stretch it names (the hash of its samples, carried in the list), so that a file touched,
// copied back with its time kept, or moved away and back still serves, and one whose samples differ does
// not. Lists written by earlier versions carry no such hashes: their file is known by its fingerprint.
#pragma once

#include "audio/KeptEditsList.h"
#include "audio/SampleSequence.h"

#include <cstdint>

// The hash of `Samples` as they read, one channel after the other (each frame at the level its slice
// gives), samples that compare equal hashing alike: what a list carries of a stretch of the file, and
// what the start compares it with.
std::uint64_t KeptSamplesHash(const TSampleSequence& Samples);

// Whether every stretch the list takes of the file carries its hash: such a list's file is known by the
// samples read (CheckKeptOriginSamples), not by its figures.
bool KeptOriginHashesEveryStretch(const TKeptEditsList& List);

// After the file was read into `Decoded`: raises EKeptOriginMissing (KeptEditsFiles.h), saying which
// file, when a stretch the list names of it lies past its end or reads otherwise than the hash it carries.
void CheckKeptOriginSamples(const TKeptEditsList& List, const TSampleSequence& Decoded);
