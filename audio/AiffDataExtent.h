// Where the samples of an AIFF or AIFF-C file are (SoundDataExtent.h). A writer stopped before it goes
// back to its header leaves the sound chunk's size at 0 (the general reader then refuses the file as
// damaged, though it holds all that was written); one that went on past 4 GB leaves 32-bit sizes that
// wrapped round. Such sizes cannot be right, and the samples are the rest of the file.
#pragma once

#include "audio/SoundDataExtent.h"

#include <string>

// The sound ("SSND") chunk of the AIFF file at `path`; not Found for another kind of file.
TSoundDataExtent FindAiffData(const std::string& path);
