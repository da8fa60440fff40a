// Where the samples of a Wave64 file are (SoundDataExtent.h). Its sizes are 64 bits wide and count the
// chunk's own head; a writer stopped before it goes back to its header leaves the form's size at 0 or all
// ones and the samples' at 0, at the 24 bytes of their head, or at the largest size it can state, each of
// which the general reader refuses as damaged. Such sizes cannot be right, and the samples are the rest
// of the file.
#pragma once

#include "audio/SoundDataExtent.h"

#include <string>

// The sound ("data") chunk of the Wave64 file at `path`; not Found for another kind of file.
TSoundDataExtent FindW64Data(const std::string& path);
