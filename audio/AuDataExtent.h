// Where the samples of a Sun/NeXT (.au, .snd) file are (SoundDataExtent.h). Its header states the bytes
// of sound, or all ones for "to the end"; the general reader reads to the end of the file whatever it
// says, so a size a stopped writer left at 0, or one smaller than the sound that follows, gave a length
// that was not the sound's (0 for a whole recording). Such a size cannot be right: the sound is the
// rest of the file, and the user is told so.
#pragma once

#include "audio/SoundDataExtent.h"

#include <string>

// The samples of the Sun/NeXT sound file at `path`; not Found for another kind of file.
TSoundDataExtent FindAuData(const std::string& path);
