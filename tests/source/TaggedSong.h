// A tagged MP3 song as a user's player writes it, for the tests whose kept work must come back with the
// song's own tags and format, and the check that a file carries them.
#pragma once

#include "audio/AudioTags.h"

#include <string>
#include <vector>

// Writes `Samples` (stereo 44.1 kHz, interleaved) to `Path` as a 192 kbps MP3 tagged "Morning Song" by
// "The Tests" on "Fixtures", 2019, genre 17, with `Comment` and the tags WithTagsBeyondBasics adds.
void WriteTaggedSong(const std::string& Path, const std::vector<float>& Samples, const std::string& Comment);

// `Tags` with an album artist in Cyrillic, a full date in the year, a genre text in Japanese, track 3
// of 12, disc 1 of 2 and a 1500-byte JPEG cover.
TAudioTags WithTagsBeyondBasics(TAudioTags Tags);

// Every tag of `Saved` is that of `Original`, as the tag layer reads them.
void ExpectTheSameTags(const TAudioTags& Original, const TAudioTags& Saved);
