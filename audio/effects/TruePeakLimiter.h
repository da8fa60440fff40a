// The gain curve that keeps a signal's true peaks under a ceiling, made from a first pass over the
// signal and applied in a second. The signal is cut into cells of a few dozen frames, each with the true
// peak it reaches; the curve, in decibels, is set at the cells' edges and goes in straight lines between
// them, so no frame of a cell is louder than the cell allows. It falls to each peak over the look-ahead
// time (a moving average of the least each cell in reach allows, never a step), and comes back up
// slowly (a smooth release): a word's peaks are held down together rather than one by one, so a voice
// does not pump.
//
// Holding peaks down takes loudness away: for a loudness target the fixed gain before the limiter is
// raised until the loudness the limited sound would have, reckoned from the loudness of its 400 ms blocks
// (gated as BS.1770 gates them) and the share of each block's energy the curve keeps, reaches the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace effects {

class TTruePeakLimiter {
public:
    // A cell lasts this long, so that the meter can give its loudness.
    static constexpr unsigned CellMilliseconds = 2;
    static std::size_t CellFrames(int sampleRate) {
        return std::size_t(sampleRate) * CellMilliseconds / 1000;
    }

    // ceilingDb: the most any true peak may reach after the fixed gain, in dBTP.
    TTruePeakLimiter(int sampleRate, double ceilingDb);

    // The next cell of CellFrames frames (the last may be shorter), in order: its true peak (linear) and
    // its loudness (LUFS, BS.1770's weighted energy).
    void AddCell(double truePeak, double loudness);
    // The loudness (LUFS) of the 400 ms block that ends with the cells added so far.
    void AddBlock(double loudness);

    // Makes the curve for the fixed gain gainDb once every cell was added (none: the gain alone).
    void Finish(double gainDb);
    // Makes the curve for the fixed gain that brings a sound of the given integrated loudness to the
    // target once limited; answers that gain.
    double FinishForTarget(double integrated, double target);

    // Multiplies count interleaved frames starting at firstFrame by the fixed gain and the curve.
    void Apply(float* samples, std::size_t count, int channels, std::uint64_t firstFrame) const;

private:
    // The integrated loudness of the limited sound at the present curve and fixed gain.
    double LimitedLoudness() const;

    struct TBlock {
        std::size_t EndCell;
        float Loudness;
    };

    double FSampleRate;
    std::size_t FCellFrames;
    double FCeilingDb;
    double FGainDb = 0;
    std::vector<float> FCellPeaks;
    std::vector<float> FCellEnergies;
    std::vector<TBlock> FBlocks;
    std::vector<float> FEdges; // the curve at each cell's first frame (and one past the last), linear
    bool FLimits = false;      // some cell is held down
};

} // namespace effects
