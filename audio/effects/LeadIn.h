// What the effects that keep state between samples make of the sound before a part of a longer sound
// (TAudioEffect::LeadIn): the sound fed to their state, or the input of their delay network, comes in
// with a short fade, so that neither the state's own start nor the first entry of a delayed copy is a
// step in the waveform, which a listener hears as a click.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace effects {

// Length of the fades below: as long as the editor's crossfade at a selection's join.
std::size_t EntryFadeFrames(int sampleRate);

// The share of the sound at step i of n of a fade in: a raised cosine from near 0 to near 1, which
// starts and ends without a bend, so that the fade itself adds nothing above a few hundred hertz.
float FadeInShare(std::size_t i, std::size_t n);

// Copies of a lead-in's channels with their first EntryFadeFrames faded in: what an effect's state is
// run over before a part, so that it starts from silence as smoothly as the sound comes in. A lead-in
// shorter than the effect asked for reaches back to the sound's own start, which is left as it is: the
// part then comes out as the effect run over the whole sound gives it.
std::vector<std::vector<float>> FadedLeadIn(const float* const* channels, int count, std::size_t frames,
                                            std::size_t asked, int sampleRate);

// The input of a delay network (echo, reverb, the phaser), faded in over its first milliseconds on every
// channel once started: a part of a longer sound is repeated from its own start, and the repeat's
// entry, one delay in, is then a fade rather than a step. The direct sound is not touched.
class TEntryFade {
public:
    void Start(int sampleRate, int channels);
    // The gains for the first of the channel's next `count` frames (fewer where the fade ends within
    // them); empty once the fade is over or when it was never started.
    std::span<const float> Next(int channel, std::size_t count);

private:
    std::vector<float> FGains;
    std::vector<std::size_t> FDone; // per channel: frames of the fade gone by
};

} // namespace effects
