// The level of a sound folded from more channels into stereo. The fold itself is turned down so that
// channels that all sound at full scale at once stay within it (TFrameConverter::FoldHeadroom, 2.4 or
// 7.7 dB for a 5.1 file); the whole sound is then raised back towards the level of its front channels as
// far as its peak allows. Every road that reads such a file (opening it in the editor, inserting or mixing
// it in, converting it in a batch) raises it by the same gain, so it sounds as loud on each.
#pragma once

#include <string>

// The gain for a folded sound of this peak (full scale is 1); 1 where there is nothing to raise.
float FoldRaiseGain(float peak, double headroom);

// The peak of the sound the file at `path` decodes to, read through with a decoder of its own; raises
// EAudioError when the file cannot be decoded.
float DecodedPeak(const std::string& path);
