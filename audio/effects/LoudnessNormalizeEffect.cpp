/*
 * Works in two passes over the whole signal: the first gathers its loudness and peaks, the second
 * applies a gain curve to the same frames. With limiting on, the first pass cuts the signal into
 * fixed cells, so that the meter's reading of each cell goes to the limiter, while partial cells
 * wait between blocks. The first block of the second pass closes the measurement and fixes the
 * curve, so no block may be measured after that. Process runs both passes itself on a signal it
 * holds back until the last block.
 */
#include "audio/effects/LoudnessNormalizeEffect.h"

#include "audio/effects/EffectMath.h"
#include "audio/effects/LoudnessMeter.h"
#include "audio/effects/TruePeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace effects {

// At -23 LUFS with a peak of -3 dBTP, a target of -14 and a ceiling of -1 give a gain of 9 dB, a
// resulting peak of 6 dBTP, which passes the ceiling, and a highest safe target of -1 - 20 = -21
// LUFS.
TLoudnessNormalizeGain LoudnessNormalizeGain(double integrated, double truePeak, double targetLufs,
                                             double ceilingDbtp) {
    TLoudnessNormalizeGain result;
    if (!std::isfinite(integrated)) return result; // silence: nothing to bring anywhere
    result.GainDb = targetLufs - integrated;
    result.ResultPeak = truePeak + result.GainDb;
    result.HighestSafeTarget = std::isfinite(truePeak) ? ceilingDbtp - (truePeak - integrated) : 0;
    result.PassesCeiling = std::isfinite(truePeak) && result.ResultPeak > ceilingDbtp;
    return result;
}

TLoudnessNormalizeEffect::TLoudnessNormalizeEffect(int sampleRate, int channels, double targetLufs,
                                                   double ceilingDbtp, bool limit)
    : TAudioEffect(sampleRate, channels), FTarget(targetLufs), FCeiling(ceilingDbtp), FLimit(limit) {
    RequireRange("Loudness Normalize", "target loudness (LUFS)", targetLufs, -70, 0);
    RequireRange("Loudness Normalize", "true peak ceiling (dBTP)", ceilingDbtp, -20, 0);
    FMeter = std::make_unique<TLoudnessMeter>(sampleRate, channels, TLoudnessScope::IntegratedAndPeak);
}

TLoudnessNormalizeEffect::~TLoudnessNormalizeEffect() = default;

void TLoudnessNormalizeEffect::MeasureFirstChannelOnly() {
    // Two equal channels would read 10 log10(2), about 3 LU, louder than one. For a mono signal
    // the loop does nothing.
    for (int c = 1; c < Channels(); ++c)
        FMeter->LeaveOut(c);
}

void TLoudnessNormalizeEffect::Measure(const float* samples, std::size_t frames) {
    const std::size_t channels = static_cast<std::size_t>(Channels());
    if (!FLimit) {
        FMeter->Add(samples, frames);
        return;
    }
    // The limiter needs each cell's true peak: the meter takes the signal a cell at a time, the frames
    // of a cell a block cuts held until the next block completes it.
    const std::size_t cell = TTruePeakLimiter::CellFrames(SampleRate());
    if (!FLimiter) FLimiter = std::make_unique<TTruePeakLimiter>(SampleRate(), FCeiling);
    std::size_t f = 0;
    if (!FCell.empty()) {
        // With cells of 480 frames, 200 held and a block of 1000, this takes 280, the loop below
        // measures one whole cell, and 240 frames are held.
        const std::size_t take = std::min(frames, cell - FCell.size() / channels);
        FCell.insert(FCell.end(), samples, samples + take * channels);
        f = take;
        if (FCell.size() / channels < cell) return;
        AddCell(FCell.data(), cell);
        FCell.clear();
    }
    for (; f + cell <= frames; f += cell)
        AddCell(samples + f * channels, cell);
    FCell.assign(samples + f * channels, samples + frames * channels);
}

void TLoudnessNormalizeEffect::AddCell(const float* samples, std::size_t frames) {
    FMeter->Add(samples, frames);
    // The peak covers just the last Add call, so it must be read before the meter gets another
    // cell.
    FLimiter->AddCell(FMeter->LastTruePeak(), FMeter->WindowLoudness(TTruePeakLimiter::CellMilliseconds));
    // The loudness of the 400 ms block ending here, every 100 ms, as the integrated loudness takes them.
    const std::uint64_t step = static_cast<std::uint64_t>(SampleRate()) / 10;
    const std::uint64_t before = FMeasured;
    FMeasured += frames;
    // Fires when this cell crosses a 100 ms boundary; at 48000 Hz the first block comes at 19200
    // frames, once 400 ms are in.
    if (FMeasured / step != before / step && FMeasured >= 4 * step) FLimiter->AddBlock(FMeter->Momentary());
}

void TLoudnessNormalizeEffect::Prepare() {
    FPrepared = true;
    const std::size_t channels = static_cast<std::size_t>(Channels());
    if (FLimit && !FCell.empty()) {
        // The signal's tail may be shorter than a cell; it must reach the meter and limiter before
        // the curve is fixed.
        AddCell(FCell.data(), FCell.size() / channels);
        FCell.clear();
    }
    const double integrated = FMeter->NormalizingLoudness();
    // Without the limiter no cell was added: the curve is the gain alone.
    if (!FLimiter) FLimiter = std::make_unique<TTruePeakLimiter>(SampleRate(), FCeiling);
    if (!std::isfinite(integrated))
        FLimiter->Finish(0.0);
    else if (FLimit)
        FLimiter->FinishForTarget(integrated, FTarget);
    else
        FLimiter->Finish(FTarget - integrated);
}

void TLoudnessNormalizeEffect::ProcessInPlace(float* samples, std::size_t frames) {
    if (!FPrepared) Prepare();
    // FPosition places this block on the curve, which spans the whole signal, so blocks must come
    // in their measured order.
    FLimiter->Apply(samples, frames, Channels(), FPosition);
    FPosition += frames;
}

void TLoudnessNormalizeEffect::Process(std::vector<float>& block, bool last) {
    const std::size_t frames = FramesOf(block);
    if (FHeld.empty())
        FHeld.swap(block);
    else
        FHeld.insert(FHeld.end(), block.begin(),
                     block.begin() + static_cast<std::ptrdiff_t>(frames * Channels()));
    block.clear();
    if (!last) return;
    const std::size_t total = FHeld.size() / static_cast<std::size_t>(Channels());
    Measure(FHeld.data(), total);
    ProcessInPlace(FHeld.data(), total);
    block.swap(FHeld);
    FHeld.clear();
}

} // namespace effects
