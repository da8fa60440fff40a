// Pitch shifting by a phase vocoder: the signal is stretched in time by the pitch factor (Hann frames of
// about 46 ms, four to a frame on the output side; twice as long, and at least 100 ms, below a crossover
// between 450 Hz and 1 kHz, so that close notes of a chord keep apart) and then resampled by the same
// factor, which brings back its length and moves every frequency. The phases of each output frame are
// locked to the spectrum's peaks: a peak's phase advances at its own measured frequency, carried on from
// the nearest peak of the frame before so that gliding partials stay whole, and the bins around it keep
// their phase relation to it, so partials are not smeared.
//
// The channels of a sound share one phase evolution: the peaks and their frequencies are found on all
// channels together and every channel's bins are turned by the same amount, so that what lies between
// the channels (where a source stands in a stereo mix, what their mono sum keeps) stays as it was.
//
// Phases are counted from reference points, where the output's phases are those of the input: the start
// of the part asked for, and, when the part is one of several stretches shifted on their own, the point
// where the next one starts; towards that point the phases are led over from being carried on to being
// counted straight from it, so that the two stretches agree where they meet and join without sliding
// either in time. Both bands count from the same points, so the harmonics of a waveform stay in step
// with each other. On a strong onset the phases are taken afresh from the input so the attack stays
// sharp, and a sharp attack (a click, a hit, also over a held sound) is kept out of the frames and put
// back into the stretched signal as it was (TPitchAttacks), so the resampler alone moves its pitch: it
// stays as short as it was, in its place, with nothing of it sounding before. An attack that cannot be
// kept out (a hit in a dense mix) is put in its place by every high-band frame that reaches it: their
// phases are counted straight from the attack, on all channels alike. A note after a rest is
// shifted apart from the rest before it (FindNoteStarts), so it starts on time. Sounds keep their place
// in time: there is no delay to account for.
#pragma once

#include "audio/effects/PitchAttacks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace effects {

// The samples of each channel of a sound, all of one length.
using TChannelSamples = std::vector<std::vector<float>>;

class TPhaseVocoderShift {
public:
    // factor: every frequency is multiplied by it (1/3 to 10), the duration is kept.
    TPhaseVocoderShift(int sampleRate, double factor);

    // Frames at each end of a shifted piece that depend on what lies outside it (the piece is taken as
    // silent there): a piece shifted on its own matches the whole signal's shift only further inside.
    std::int64_t Settling() const { return FSettling; }

    // The shifted channels over frames [from, from + frames) of samples, frame for frame in place.
    // origin: the frame of the whole signal that samples[0][0] is. meet: the frame of samples at which
    // the next stretch, shifted on its own, starts (negative when none does). Safe to call from several
    // threads at once.
    TChannelSamples Shift(const TChannelSamples& samples, std::size_t from, std::size_t frames,
                          std::int64_t origin, std::int64_t meet) const;

private:
    // All of samples shifted as one piece, phases counted from reference and meeting at meet.
    TChannelSamples ShiftPiece(const TChannelSamples& samples, std::int64_t reference, std::int64_t meet,
                               std::int64_t origin) const;

    int FSampleRate;
    double FFactor;
    int FSize;    // frame length, a multiple of four made of small primes
    int FHop;     // output frame step, a quarter frame
    int FLowSize; // frame length below the crossover
    TPitchAttacks FAttacks;
    std::int64_t FSettling;
};

} // namespace effects
