// Attacks in a pitch change: a click, a drum's hit or a plosive would be smeared by the phase vocoder's
// frames that see it and echoed before it happens by the frames that see it coming. Each attack found is
// taken out of what the frames analyse and put back into the stretched signal as it was, unstretched, so
// that the resampler alone moves its pitch and keeps it as short as it was, in its place.
//
// An attack is found where the sound strays far from what its own recent past foretold, against how far
// it strayed just before: a click over a held chord stands out of the chord as clearly as out of
// silence. Only the attack itself is taken out: what it sits on goes on under it, carried over the few
// milliseconds from either side, so the held sound is shifted whole by the frames and the attack and
// the sound under it add up to the input exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace effects {

// One attack as taken out of the sound: what it added to the sound under it in each channel, from frame
// First on.
struct TAttack {
    std::int64_t At = 0;    // where it starts
    std::int64_t First = 0; // the first frame of Added
    std::vector<std::vector<float>> Added;
};

class TPitchAttacks {
public:
    explicit TPitchAttacks(int sampleRate);

    // The attacks of the channels of samples (all of one length), and the sound without them (what the
    // frames analyse) into steady. origin: the frame of the whole signal that samples[0] is.
    std::vector<TAttack> Separate(const std::vector<std::vector<float>>& samples,
                                  std::vector<std::vector<float>>& steady, std::int64_t origin) const;
    // The same for the attacks found already (by Find): those that can be taken out.
    std::vector<TAttack> Separate(const std::vector<std::vector<float>>& samples,
                                  std::vector<std::vector<float>>& steady,
                                  const std::vector<std::int64_t>& found) const;

    // Where attacks start in the channels of samples, in order (each frame of the channels together).
    std::vector<std::int64_t> Find(const std::vector<std::vector<float>>& samples, std::int64_t origin) const;

    // Adds each attack's part in channel to that channel's stretched signal (stretched by factor) at its
    // own speed, where the frames left it out: stretched frame factor * At + u holds what it added at
    // frame At + u.
    static void PutBack(const std::vector<TAttack>& attacks, std::size_t channel, double factor,
                        float* stretched, std::int64_t length);

private:
    std::int64_t FBefore, FAfter, FFade;
};

} // namespace effects
