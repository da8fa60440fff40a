// TLoudnessReadout: the short-term loudness (LUFS) shown under a pair of level meters, white on black,
// "-- LUFS" where there is nothing to measure; the main window's meters carry one for what plays and the
// recording window's for what comes in. Hidden until its owner shows it.
#pragma once

#include "platform/vcl/Label.h"

class TLoudnessReadout : public TLabel {
public:
    explicit TLoudnessReadout(TComponent* AOwner);
    // Minus infinity (silence, or too little to measure yet) reads "-- LUFS".
    void ShowLoudness(double Lufs);
};
