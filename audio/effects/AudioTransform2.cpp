/*
 * Applies audio effects to sample arrays, either to a whole selection in one call or block by
 * block while a file streams through. Each effect method gives Run a signature of its parameters
 * and a maker; Run hands the new effect to MakeEffect, uses it once in RunWhole, or keeps it in a
 * slot for RunBlock. Slots are found by the order of calls, so each block must start with
 * SetProcessing(true) and repeat the same steps. With split channels, SplitChannels comes before
 * the steps, each step is called for left and then right, and JoinChannels ends the block.
 */
#include "audio/effects/AudioTransform2.h"

#include "audio/effects/AudioEffect.h"
#include "audio/effects/DelayEffects.h"
#include "audio/effects/DynamicsEffects.h"
#include "audio/effects/EffectErrors.h"
#include "audio/effects/EffectMath.h"
#include "audio/effects/FilterEffects.h"
#include "audio/effects/LevelEffects.h"
#include "audio/effects/LoudnessNormalizeEffect.h"
#include "audio/effects/ModulationEffects.h"
#include "audio/effects/TimeEffects.h"
#include "audio/effects/WholeSignalEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace transform_detail {
// Frames per slice of one-piece work: progress is reported, and the message loop may run, after each.
constexpr std::size_t SliceFrames = 262144;

// Builds the text by which RunBlock recognises unchanged parameters: "Fade" with 50 and 100 gives
// "Fade|50|100". Nine significant digits tell any two different float values apart, so even the
// smallest change of a parameter shows.
std::string Signature(const char* name, std::initializer_list<double> values) {
    std::string text = name;
    char number[32];
    for (double value : values) {
        std::snprintf(number, sizeof number, "|%.9g", value);
        text += number;
    }
    return text;
}

void ReplaceNonFinite(std::vector<float>& samples) {
    effects::ReplaceNonFinite(samples.data(), samples.size());
}

// Whole stereo frames into a left and a right channel.
void DeinterleaveStereo(const std::vector<float>& block, std::vector<float>& left,
                        std::vector<float>& right) {
    // An odd last sample would be dropped here, which is why SplitChannels refuses such a block
    // first.
    const std::size_t frames = block.size() / 2;
    left.resize(frames);
    right.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        left[f] = block[2 * f];
        right[f] = block[2 * f + 1];
    }
}

void RequireSameLength(std::size_t left, std::size_t right) {
    if (left != right)
        throw EAudioEffectError("The left and right channels differ in length (" + std::to_string(left) +
                                " and " + std::to_string(right) + " samples).");
}

// A left and a right channel of one length into stereo frames.
void InterleaveStereo(const std::vector<float>& left, const std::vector<float>& right,
                      std::vector<float>& block) {
    // Checked before the block is resized, because the loop reads both channels up to the left
    // one's length.
    RequireSameLength(left.size(), right.size());
    block.resize(left.size() * 2);
    for (std::size_t f = 0; f < left.size(); ++f) {
        block[2 * f] = left[f];
        block[2 * f + 1] = right[f];
    }
}

// Runs work with the busy flag set, and raises the end event afterwards, also when work fails.
template <typename Work> void Guarded(TAudioTransform2* self, bool& busy, Work&& work) {
    // A call made from a progress handler ends here. It raises no end event, as the work already
    // running will raise its own.
    if (busy) throw EAudioEffectError("The transform is still working on another array.");
    busy = true;
    try {
        work();
    } catch (...) {
        // Cleared before the event, so that the handler may start the next transform. The error
        // goes on to the caller after the handler returns.
        busy = false;
        if (self->OnEndTransform) self->OnEndTransform(self);
        throw;
    }
    busy = false;
    if (self->OnEndTransform) self->OnEndTransform(self);
}
} // namespace transform_detail

TAudioTransform2::TAudioTransform2(TComponent* owner) : TComponent(owner) {}
TAudioTransform2::~TAudioTransform2() = default;

// Both values are checked before either is stored, so a refused format leaves the old one in
// force. The stream is reset because the kept effects were built for the former rate and channel
// count.
void TAudioTransform2::SetFormat(int sampleRate, int channels) {
    if (sampleRate < 1 || sampleRate > 768000)
        throw EAudioEffectParameter("Unsupported sample rate: " + std::to_string(sampleRate) + " Hz.");
    if (channels < 1 || channels > 32)
        throw EAudioEffectParameter("Unsupported channel count: " + std::to_string(channels) + ".");
    FSampleRate = sampleRate;
    FChannels = channels;
    ResetStream();
}

// Keeps the channel count but, going through SetFormat, also drops all stream state.
void TAudioTransform2::SetSampleRate(int sampleRate) {
    SetFormat(sampleRate, FChannels);
}

// Forgets the kept effects with their state, the peak meters and the split. The format and the
// processing flag stay as they are.
void TAudioTransform2::ResetStream() {
    FSlots.clear();
    FPeakGroups.clear();
    FStageInputs.clear();
    FStageOutputs.clear();
    FMonoSource = false;
    FEndOfStream = false;
    FSplitCount = 0;
    FCallIndex = 0;
}

// Turning processing on starts a block: the call count returns to 0 so that each step finds its
// slot again, and the channels count as unsplit until SplitChannels runs. Turning it off between
// blocks keeps the effects, whose state must reach into the next block.
void TAudioTransform2::SetProcessing(bool on) {
    if (on) {
        FCallIndex = 0;
        FSplitCount = 0;
    } else if (FProcessing && FEndOfStream) {
        // The flush after the last block has run: the file is done.
        const bool mono = FMonoSource;
        // ResetStream also clears the mono mark, but JoinChannels chooses its branch by it, so it
        // is carried across the reset.
        ResetStream();
        FMonoSource = mono;
    }
    FProcessing = on;
}

// Gives the step's number within the block. It is the step's only identity, so a step left out or
// added in one block would shift every later step to another slot.
std::size_t TAudioTransform2::NextCall() {
    return FCallIndex++;
}

// Leaves the samples alone and only marks the source as mono, whatever FChannels says. It has to
// come before SplitChannels, which reads the mark.
void TAudioTransform2::PrepareMono(std::vector<float>&) {
    FMonoSource = true;
}

// Fills left and right from the block and empties it. A mono source goes into both in full, so the
// steps that follow can treat it like stereo.
void TAudioTransform2::SplitChannels(std::vector<float>& block, std::vector<float>& left,
                                     std::vector<float>& right) {
    if (!FMonoSource && FChannels > 2)
        throw EAudioEffectError("Only mono and stereo blocks can be split into left and right channels.");
    if (FMonoSource || FChannels == 1) {
        left = block;
        right = block;
    } else {
        if (block.size() % 2 != 0) throw EAudioEffectError("The block does not hold whole stereo frames.");
        transform_detail::DeinterleaveStereo(block, left, right);
    }
    transform_detail::ReplaceNonFinite(left);
    transform_detail::ReplaceNonFinite(right);
    // Gives the block's memory back, as the samples now live in the two channels; JoinChannels
    // fills the block again.
    block.clear();
    block.shrink_to_fit();
    // The outputs start as the fresh channels, as if a step before the first had left them. The
    // first step's left call needs the right channel from there, in RunTogether and in
    // MixSplitChannel.
    if (FProcessing) {
        FSplitCount = 2;
        FStageInputs.assign(2, {});
        FStageOutputs = {left, right};
    }
}

void TAudioTransform2::JoinChannels(std::vector<float>& left, std::vector<float>& right,
                                    std::vector<float>& block) {
    if (FMonoSource || FChannels == 1) {
        // For mono the left channel becomes the block without a copy, and the right one is
        // dropped.
        block.swap(left);
    } else {
        transform_detail::InterleaveStereo(left, right, block);
    }
    left.clear();
    right.clear();
}

// Builds an effect without running it: call invokes one of the effect methods on an empty array,
// and Run, seeing FMade, stores the effect instead of processing. No busy flag is set and no event
// fires on that path. totalFrames reaches effects such as Fade that depend on the length.
std::unique_ptr<effects::TAudioEffect>
TAudioTransform2::MakeEffect(const std::function<void(TAudioTransform2&, std::vector<float>&)>& call,
                             std::uint64_t totalFrames) {
    if (FProcessing) throw EAudioEffectError("The transform is processing a file block by block.");
    std::unique_ptr<effects::TAudioEffect> made;
    FMade = &made;
    FMadeFrames = totalFrames;
    std::vector<float> none;
    try {
        call(*this, none);
    } catch (...) {
        // FMade points at a local variable, so it must be cleared on the error path too, or the
        // next Run would write through a dead pointer.
        FMade = nullptr;
        throw;
    }
    FMade = nullptr;
    // Still empty when the call never reached Run, as with InsertSilence, which does its work
    // itself.
    if (!made) throw EAudioEffectError("This effect cannot be made on its own.");
    return made;
}

// The common way in for the effect methods. The maker is used before Run returns, so the makers
// may hold references to the method's parameters.
void TAudioTransform2::Run(std::vector<float>& samples, const std::string& signature, bool needsLength,
                           const TEffectMaker& make) {
    // Comes before the busy check and the events, because making an effect touches no samples.
    if (FMade) {
        *FMade = make({FSampleRate, FChannels, 0, FMadeFrames, nullptr});
        return;
    }
    transform_detail::Guarded(this, FBusy, [&] {
        if (FProcessing)
            RunBlock(samples, signature, needsLength, make);
        else
            RunWhole(samples, make);
    });
}

// Uses a new effect for the whole array, so nothing carries over from one selection to the next.
// The effect decides the path: all at once, slice by slice in place, or slice by slice with a
// changing length.
void TAudioTransform2::RunWhole(std::vector<float>& samples, const TEffectMaker& make) {
    const std::size_t channels = static_cast<std::size_t>(FChannels);
    if (samples.size() % channels != 0)
        throw EAudioEffectError("The sample array does not hold whole frames of " +
                                std::to_string(FChannels) + " channels.");
    const std::size_t total = samples.size();
    // Made before the samples are touched, so parameters that the effect refuses leave the array
    // as it was.
    auto effect = make({FSampleRate, FChannels, 0, total / channels, nullptr});
    // Done before the effect reads anything: a single NaN in a feedback path would stay in the
    // effect's state and spoil all that follows.
    transform_detail::ReplaceNonFinite(samples);
    if (effect->NeedsWholeSignal()) {
        // The array is both the only and the last block, so the effect must give out everything in
        // this call.
        effect->Process(samples, true);
        if (OnTransformBlock) OnTransformBlock(this, 100);
        return;
    }

    // A multiple of the channel count, so slices hold whole frames: 524288 samples for stereo.
    const std::size_t step = transform_detail::SliceFrames * channels;
    if (effect->WorksInPlace()) {
        for (std::size_t read = 0; read < total; read += step) {
            effect->ProcessInPlace(samples.data() + read, std::min(step, total - read) / channels);
            // For 1000000 stereo samples the first slice reports 52 and the second, cut off at the
            // end, 100.
            OnTransformBlock(this, static_cast<int>(std::min(total, read + step) * 100 / total));
        }
        // An empty array skips the loop, and its division by total, yet still reports completion.
        if (total == 0) OnTransformBlock(this, 100);
        return;
    }

    // Output is written back over the part of the array already read; what does not fit (an effect
    // that lengthens the signal) is collected behind it.
    std::size_t read = 0, written = 0;
    std::vector<float> slice, overflow;
    for (;;) {
        const std::size_t count = std::min(step, total - read);
        slice.assign(samples.begin() + read, samples.begin() + read + count);
        read += count;
        // An empty array is last at once, so the effect still gets one call in which to flush.
        const bool last = read == total;
        effect->Process(slice, last);
        std::size_t placed = 0;
        if (overflow.empty()) {
            // Output may fill no more than the part already read, or it would overwrite input
            // still to come. With slices of 400 samples that each turn into 600, the first places
            // 400 and sends 200 to overflow.
            placed = std::min(slice.size(), read - written);
            std::copy(slice.begin(), slice.begin() + placed, samples.begin() + written);
            written += placed;
        }
        // Once overflow holds anything, all later output goes there too; placing some in the array
        // again would put it ahead of earlier samples.
        overflow.insert(overflow.end(), slice.begin() + placed, slice.end());
        if (last) break;
        if (OnTransformBlock) OnTransformBlock(this, static_cast<int>(read * 100 / total));
    }
    // Cuts off input that no output has replaced, then adds the overflow. In the example 1000
    // samples become 1500: 400 in place and 1100 from overflow. If the effect shortens the signal,
    // the cut alone gives the new length.
    samples.resize(written);
    samples.insert(samples.end(), overflow.begin(), overflow.end());
    if (OnTransformBlock) OnTransformBlock(this, 100);
}

// Runs one step on one block with the effect that the same step used on the block before, so
// filters, delays and levels go on without a break.
void TAudioTransform2::RunBlock(std::vector<float>& samples, const std::string& signature, bool needsLength,
                                const TEffectMaker& make) {
    // The setup made below has a total of 0 frames, as the length of a stream is not known here.
    if (needsLength)
        throw EAudioEffectError("This effect needs the whole selection and cannot run block by block.");
    const std::size_t call = NextCall();
    const bool split = FSplitCount > 0;
    // With two split channels, calls 4 and 5 are channels 0 and 1 of group 2. Both calls of a
    // group get the same peak meter, which is how their separate effects can share a level.
    const int channel = split ? static_cast<int>(call % static_cast<std::size_t>(FSplitCount)) : 0;
    const std::size_t group = split ? call / static_cast<std::size_t>(FSplitCount) : call;
    auto& peak = FPeakGroups[group];
    if (!peak) peak = std::make_shared<effects::TPeakMeter>();
    // The slots may move in memory when they grow, so the reference is taken after this.
    if (FSlots.size() <= call) FSlots.resize(call + 1);
    TSlot& slot = FSlots[call];
    // Changed parameters bring a new effect that starts without the old one's state; equal ones
    // keep the effect running.
    if (!slot.Effect || slot.Signature != signature) {
        slot.Effect = make({FSampleRate, split ? 1 : FChannels, channel, 0, split ? peak : nullptr});
        slot.Signature = signature;
        slot.Together = split && FSplitCount == 2 && slot.Effect->KeepsChannelsTogether();
        // The first effect, made for one channel, served to ask whether the channels belong
        // together. The left slot then gets one for both; the right slot only collects its share,
        // so its own effect does no work.
        if (slot.Together && channel == 0) slot.Effect = make({FSampleRate, 2, 0, 0, peak});
    }
    transform_detail::ReplaceNonFinite(samples);
    // Keeps the channel as this step received it. A stereo mix that replaces the left channel
    // still needs the old one for the right.
    if (split) FStageInputs[static_cast<std::size_t>(channel)] = samples;
    if (slot.Together)
        RunTogether(*slot.Effect, samples, channel);
    else
        slot.Effect->Process(samples, FEndOfStream);
    // The next step's left call reads the right channel from here, before that channel's own call
    // has come.
    if (split) FStageOutputs[static_cast<std::size_t>(channel)] = samples;
    if (OnTransformBlock) OnTransformBlock(this, 100);
}

// Processes both channels in the left call and hands the right result out in the right call. The
// two calls must follow each other, as one pending channel is all that is kept.
void TAudioTransform2::RunTogether(effects::TAudioEffect& effect, std::vector<float>& samples, int channel) {
    // The channels come one at a time, left first; at the left one's call the right one is known as the
    // step before left it, so both go through the effect then, and the right one's output waits.
    if (channel != 0) {
        // At this point the stored output is still the one the left call used, so a different
        // length means that the right channel was changed in between.
        transform_detail::RequireSameLength(FStageOutputs[1].size(), samples.size());
        samples = std::move(FPendingRight);
        FPendingRight.clear();
        return;
    }
    std::vector<float> block;
    transform_detail::InterleaveStereo(samples, FStageOutputs[1], block);
    effect.Process(block, FEndOfStream);
    // Both channels come out of one stereo block, so they stay equal in length even if the effect
    // holds samples back.
    transform_detail::DeinterleaveStereo(block, samples, FPendingRight);
}

// The pattern of the methods that follow: the signature must name every parameter the maker uses,
// or a change in mid-stream would leave the old effect running.
void TAudioTransform2::Amplify(std::vector<float>& samples, float gainPercent) {
    Run(samples, transform_detail::Signature("Amplify", {gainPercent}), false, [&](const TSetup& s) {
        return std::make_unique<effects::TAmplifyEffect>(s.SampleRate, s.Channels, gainPercent);
    });
}

// The shared peak meter is passed on for channelMode -1 alone; in the other modes the effects of
// split channels know nothing of each other. Outside split processing the meter is null in any
// case.
void TAudioTransform2::Normalize(std::vector<float>& samples, float peakPercent, int channelMode) {
    Run(samples, transform_detail::Signature("Normalize", {peakPercent, static_cast<double>(channelMode)}),
        false, [&](const TSetup& s) {
            return std::make_unique<effects::TNormalizeEffect>(s.SampleRate, s.Channels, peakPercent,
                                                               channelMode,
                                                               channelMode == -1 ? s.PeakGroup : nullptr);
        });
}

// The mono mark is part of the signature because the maker reads it: an effect made before the
// mark changed would otherwise stay in its slot with the wrong measuring mode.
void TAudioTransform2::LoudnessNormalize(std::vector<float>& samples, float targetLufs, float ceilingDbtp,
                                         bool limit) {
    Run(samples,
        transform_detail::Signature(
            "LoudnessNormalize", {targetLufs, ceilingDbtp, static_cast<double>(limit), double(FMonoSource)}),
        false, [&](const TSetup& s) {
            auto effect = std::make_unique<effects::TLoudnessNormalizeEffect>(s.SampleRate, s.Channels,
                                                                              targetLufs, ceilingDbtp, limit);
            // Applies where a mono source fills two equal channels, which would otherwise both
            // enter the measurement.
            if (FMonoSource && s.Channels == 2) effect->MeasureFirstChannelOnly();
            return effect;
        });
}

// The course from start to end needs the total length, so this is refused block by block. In one
// piece the length comes from the array, through MakeEffect from its caller.
void TAudioTransform2::Fade(std::vector<float>& samples, float startPercent, float endPercent) {
    Run(samples, transform_detail::Signature("Fade", {startPercent, endPercent}), true, [&](const TSetup& s) {
        return std::make_unique<effects::TFadeEffect>(s.SampleRate, s.Channels, startPercent, endPercent,
                                                      s.TotalFrames);
    });
}

// The signature can leave the gains out, since the need for the length keeps this effect from ever
// being kept in a slot.
void TAudioTransform2::Envelope(std::vector<float>& samples, std::vector<float>& gains) {
    Run(samples, "Envelope", true, [&](const TSetup& s) {
        return std::make_unique<effects::TEnvelopeEffect>(s.SampleRate, s.Channels, gains, s.TotalFrames);
    });
}

void TAudioTransform2::Invert(std::vector<float>& samples) {
    Run(samples, "Invert", false,
        [&](const TSetup& s) { return std::make_unique<effects::TInvertEffect>(s.SampleRate, s.Channels); });
}

void TAudioTransform2::Reverse(std::vector<float>& samples) {
    Run(samples, "Reverse", false,
        [&](const TSetup& s) { return std::make_unique<effects::TReverseEffect>(s.SampleRate, s.Channels); });
}

void TAudioTransform2::Silence(std::vector<float>& samples) {
    Run(samples, "Silence", false,
        [&](const TSetup& s) { return std::make_unique<effects::TSilenceEffect>(s.SampleRate, s.Channels); });
}

// Does not go through Run, as there is no effect to keep: the zeros go straight into the array. In
// block processing atFrame counts from the start of the current block.
void TAudioTransform2::InsertSilence(std::vector<float>& samples, float milliseconds, std::size_t atFrame) {
    transform_detail::Guarded(this, FBusy, [&] {
        effects::RequireRange("Insert Silence", "silence time (ms)", milliseconds, 0, 999999);
        const bool split = FProcessing && FSplitCount > 0;
        const std::size_t channels = split ? 1 : static_cast<std::size_t>(FChannels);
        // Takes a number like any other step, since the channel is read from it and later steps
        // count on from it.
        const std::size_t call = FProcessing ? NextCall() : 0;
        if (samples.size() % channels != 0 || atFrame > samples.size() / channels)
            throw EAudioEffectError("Insert Silence: the position lies beyond the end of the samples.");
        const auto frames = static_cast<std::size_t>(effects::MsToFrames(milliseconds, FSampleRate));
        // With split channels the stereo mixer reads the other channel as this step left it.
        const std::size_t channel = split ? call % static_cast<std::size_t>(FSplitCount) : 0;
        if (split) FStageInputs[channel] = samples;
        // The position and the length are in frames: for stereo, 441 frames at frame 100 mean 882
        // zeros from index 200.
        samples.insert(samples.begin() + static_cast<std::ptrdiff_t>(atFrame * channels), frames * channels,
                       0.0f);
        if (split) FStageOutputs[channel] = samples;
        if (OnTransformBlock) OnTransformBlock(this, 100);
    });
}

// Split channels take a path of their own, because a one-channel effect would never see the other
// side. Otherwise the frames must be true stereo.
void TAudioTransform2::MixStereo(std::vector<float>& samples, float ll, float lr, float rl, float rr) {
    if (FProcessing && FSplitCount == 2) {
        transform_detail::Guarded(this, FBusy, [&] { MixSplitChannel(samples, ll, lr, rl, rr); });
        return;
    }
    Run(samples, transform_detail::Signature("MixStereo", {ll, lr, rl, rr}), false, [&](const TSetup& s) {
        if (s.Channels != 2) throw EAudioEffectError("Mix Stereo Channels needs a stereo signal.");
        return std::make_unique<effects::TMixStereoEffect>(s.SampleRate, s.Channels, ll, lr, rl, rr);
    });
}

// Makes one new channel per call from both old ones. It keeps no effect between blocks, but fills
// the stage arrays as RunBlock does, so that later steps can rely on them.
void TAudioTransform2::MixSplitChannel(std::vector<float>& samples, float ll, float lr, float rl, float rr) {
    // The channels come one at a time, left first; each new channel needs both old ones at this step.
    effects::TMixStereoEffect mixer(FSampleRate, 1, ll, lr, rl, rr);
    const std::size_t channel = NextCall() % 2;
    transform_detail::ReplaceNonFinite(samples);
    // In the left call the right channel is still as the step before left it. In the right call
    // the left one is already mixed, so its old samples come from the stage inputs.
    const std::vector<float>& other = channel == 0 ? FStageOutputs[1] : FStageInputs[0];
    if (other.size() != samples.size())
        throw EAudioEffectError("Mix Stereo Channels: the two channels differ in length.");
    std::vector<float> mixed(samples.size());
    if (channel == 0)
        mixer.MixInto(samples.data(), other.data(), mixed.data(), samples.size(), true);
    else
        mixer.MixInto(other.data(), samples.data(), mixed.data(), samples.size(), false);
    // The old samples are stored only after the mix has read them, and the left ones wait here for
    // the right call.
    FStageInputs[channel] = std::move(samples);
    samples = std::move(mixed);
    FStageOutputs[channel] = samples;
    if (OnTransformBlock) OnTransformBlock(this, 100);
}

// The level state lives in the effect, so in block processing the slot keeps it from one block to
// the next.
void TAudioTransform2::Compressor(std::vector<float>& samples, float thresholdDb, float ratePercent,
                                  float outputPercent) {
    Run(samples, transform_detail::Signature("Compressor", {thresholdDb, ratePercent, outputPercent}), false,
        [&](const TSetup& s) {
            return std::make_unique<effects::TCompressorEffect>(s.SampleRate, s.Channels, thresholdDb,
                                                                ratePercent, outputPercent);
        });
}

void TAudioTransform2::NoiseReduction(std::vector<float>& samples, float thresholdDb, float ratePercent,
                                      float rmsTimeMs) {
    Run(samples, transform_detail::Signature("NoiseReduction", {thresholdDb, ratePercent, rmsTimeMs}), false,
        [&](const TSetup& s) {
            return std::make_unique<effects::TNoiseReductionEffect>(s.SampleRate, s.Channels, thresholdDb,
                                                                    ratePercent, rmsTimeMs);
        });
}

void TAudioTransform2::Echo(std::vector<float>& samples, float delayMs, float mixPercent,
                            float feedbackPercent) {
    Run(samples, transform_detail::Signature("Echo", {delayMs, mixPercent, feedbackPercent}), false,
        [&](const TSetup& s) {
            return std::make_unique<effects::TEchoEffect>(s.SampleRate, s.Channels, delayMs, mixPercent,
                                                          feedbackPercent);
        });
}

// Signature takes a braced list of doubles, and an int variable does not convert there by itself,
// hence the cast of taps.
void TAudioTransform2::Reverb(std::vector<float>& samples, float delayMs, float mixPercent,
                              float feedbackPercent, float reverbGainPercent, float frequencyHz, int taps) {
    Run(samples,
        transform_detail::Signature("Reverb", {delayMs, mixPercent, feedbackPercent, reverbGainPercent,
                                               frequencyHz, static_cast<double>(taps)}),
        false, [&](const TSetup& s) {
            return std::make_unique<effects::TReverbEffect>(s.SampleRate, s.Channels, delayMs, mixPercent,
                                                            feedbackPercent, reverbGainPercent, frequencyHz,
                                                            taps);
        });
}

void TAudioTransform2::Phaser(std::vector<float>& samples, float delayMs, float mixPercent,
                              float feedbackPercent) {
    Run(samples, transform_detail::Signature("Phaser", {delayMs, mixPercent, feedbackPercent}), false,
        [&](const TSetup& s) {
            return std::make_unique<effects::TPhaserEffect>(s.SampleRate, s.Channels, delayMs, mixPercent,
                                                            feedbackPercent);
        });
}

// FirstChannel is 1 for the right half of a split pair, so a one-channel effect can still offset
// its sweep as the second channel of the signal.
void TAudioTransform2::Flanger(std::vector<float>& samples, float delayRate, float mixDepth,
                               float feedbackGain, float sweepDepth, float sweepRate, float sweepPhase) {
    Run(samples,
        transform_detail::Signature("Flanger",
                                    {delayRate, mixDepth, feedbackGain, sweepDepth, sweepRate, sweepPhase}),
        false, [&](const TSetup& s) {
            return std::make_unique<effects::TFlangerEffect>(s.SampleRate, s.Channels, delayRate, mixDepth,
                                                             feedbackGain, sweepDepth, sweepRate, sweepPhase,
                                                             s.FirstChannel);
        });
}

void TAudioTransform2::Chorus(std::vector<float>& samples, float delayRate, float mixDepth,
                              float feedbackGain, float sweepDepth, float sweepRate, float sweepPhase) {
    Run(samples,
        transform_detail::Signature("Chorus",
                                    {delayRate, mixDepth, feedbackGain, sweepDepth, sweepRate, sweepPhase}),
        false, [&](const TSetup& s) {
            return std::make_unique<effects::TChorusEffect>(s.SampleRate, s.Channels, delayRate, mixDepth,
                                                            feedbackGain, sweepDepth, sweepRate, sweepPhase,
                                                            s.FirstChannel);
        });
}

// Passes the channel number on as Flanger and Chorus do, so split channels keep their phase
// offset.
void TAudioTransform2::Vibrato(std::vector<float>& samples, float depthPercent, float rateHz,
                               float phaseDegrees) {
    Run(samples, transform_detail::Signature("Vibrato", {depthPercent, rateHz, phaseDegrees}), false,
        [&](const TSetup& s) {
            return std::make_unique<effects::TVibratoEffect>(s.SampleRate, s.Channels, depthPercent, rateHz,
                                                             phaseDegrees, s.FirstChannel);
        });
}

// The output can differ in length from the input. RunWhole makes room for that with its overflow;
// in block processing the caller gets back a block of another size.
void TAudioTransform2::Speed(std::vector<float>& samples, float percent) {
    Run(samples, transform_detail::Signature("Speed", {percent}), false, [&](const TSetup& s) {
        return std::make_unique<effects::TSpeedChangeEffect>(s.SampleRate, s.Channels, percent);
    });
}

// Where the effect asks to keep the channels together, split processing sends both through one
// effect by way of RunTogether.
void TAudioTransform2::Pitch(std::vector<float>& samples, float percent) {
    Run(samples, transform_detail::Signature("Pitch", {percent}), false, [&](const TSetup& s) {
        return std::make_unique<effects::TPitchChangeEffect>(s.SampleRate, s.Channels, percent);
    });
}

namespace transform_detail {
// A filter effect from a designer of its sections.
template <typename Design> TAudioTransform2::TEffectMaker FilterMaker(Design design) {
    // The designer is copied into the maker, which outlives this call. The sections are worked out
    // only when the effect is made, from the rate in the setup.
    return [design](const TAudioTransform2::TSetup& s) -> std::unique_ptr<effects::TAudioEffect> {
        return std::make_unique<effects::TFilterEffect>(s.SampleRate, s.Channels, design(s.SampleRate));
    };
}
} // namespace transform_detail

// The lambda copies the cutoff and steepness. As with the filters below, the signature carries the
// same values, so changing either one designs the filter anew.
void TAudioTransform2::HighPass(std::vector<float>& samples, float cutoffHz, float steepness) {
    Run(samples, transform_detail::Signature("HighPass", {cutoffHz, steepness}), false,
        transform_detail::FilterMaker(
            [=](int rate) { return effects::filter_design::HighPass(rate, cutoffHz, steepness); }));
}

void TAudioTransform2::LowPass(std::vector<float>& samples, float frequencyHz, float steepness) {
    Run(samples, transform_detail::Signature("LowPass", {frequencyHz, steepness}), false,
        transform_detail::FilterMaker(
            [=](int rate) { return effects::filter_design::LowPass(rate, frequencyHz, steepness); }));
}

void TAudioTransform2::BandPass(std::vector<float>& samples, float frequencyHz, float steepness) {
    Run(samples, transform_detail::Signature("BandPass", {frequencyHz, steepness}), false,
        transform_detail::FilterMaker(
            [=](int rate) { return effects::filter_design::BandPass(rate, frequencyHz, steepness); }));
}

void TAudioTransform2::Notch(std::vector<float>& samples, float frequencyHz, float steepness) {
    Run(samples, transform_detail::Signature("Notch", {frequencyHz, steepness}), false,
        transform_detail::FilterMaker(
            [=](int rate) { return effects::filter_design::Notch(rate, frequencyHz, steepness); }));
}

// The gain in dB is part of the signature too, so moving it in mid-stream replaces the filter, and
// its state starts afresh.
void TAudioTransform2::LowShelf(std::vector<float>& samples, float gainDb, float frequencyHz,
                                float steepness) {
    Run(samples, transform_detail::Signature("LowShelf", {gainDb, frequencyHz, steepness}), false,
        transform_detail::FilterMaker([=](int rate) {
            return effects::filter_design::LowShelf(rate, gainDb, frequencyHz, steepness);
        }));
}

void TAudioTransform2::HighShelf(std::vector<float>& samples, float gainDb, float frequencyHz,
                                 float steepness) {
    Run(samples, transform_detail::Signature("HighShelf", {gainDb, frequencyHz, steepness}), false,
        transform_detail::FilterMaker([=](int rate) {
            return effects::filter_design::HighShelf(rate, gainDb, frequencyHz, steepness);
        }));
}

void TAudioTransform2::PeakEQ(std::vector<float>& samples, float gainDb, float frequencyHz, float steepness) {
    Run(samples, transform_detail::Signature("PeakEQ", {gainDb, frequencyHz, steepness}), false,
        transform_detail::FilterMaker(
            [=](int rate) { return effects::filter_design::PeakEQ(rate, gainDb, frequencyHz, steepness); }));
}

// Takes one gain for each frequency, matched by index. The lists are copied into the maker, so the
// design does not depend on the caller's vectors.
void TAudioTransform2::Equalizer(std::vector<float>& samples, std::vector<float>& gains,
                                 std::vector<float>& frequencies) {
    std::string signature = "Equalizer";
    // Adds the bands as pairs, up to the end of the shorter list: gains 3 and -2 at 100 and 1000
    // Hz give "Equalizer|3|100|-2|1000".
    for (std::size_t i = 0; i < gains.size() && i < frequencies.size(); ++i)
        signature += transform_detail::Signature("", {gains[i], frequencies[i]});
    Run(samples, signature, false, transform_detail::FilterMaker([g = gains, f = frequencies](int rate) {
            return effects::filter_design::Equalizer(rate, g, f);
        }));
}
