// Pitch change measured as a listener hears it: every note of a chord stays in tune (even notes close
// together and low ones, which a shifter with too coarse a view of frequency pulls towards each other),
// a click stays a click in its place (no smear, no echo before it) in silence and over a held tone, a
// pure tone comes out pure, a steady sound starts at its own level, and a waveform whose harmonics are
// locked together keeps its shape.
#include "audio/effects/AudioTransform2.h"
#include "tests/audio/effects/PitchMeasures.h"
#include "tests/audio/effects/SignalTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace effects_test;
using namespace pitch_measures;

namespace pitch_quality_test {

std::vector<float> Shifted(std::vector<float> samples, double percent) {
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 1);
    transform.Pitch(samples, static_cast<float>(percent));
    return samples;
}

std::string ShiftName(const testing::TestParamInfo<TShift>& info) {
    return info.param.Name;
}

class PitchTuning : public testing::TestWithParam<TShift> {};

TEST_P(PitchTuning, EveryNoteOfAChordStaysInTune) {
    const double percent = GetParam().Percent;
    for (const TChord& chord : Chords()) {
        const auto shifted = Shifted(ChordSound(chord, 2.2, Rate), percent);
        EXPECT_LT(WorstCents(shifted, chord.Notes, FactorOf(percent), Rate), 5.0) << chord.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shifts, PitchTuning, testing::ValuesIn(TuningShifts()), ShiftName);

class PitchClicks : public testing::TestWithParam<TShift> {};

TEST_P(PitchClicks, AClickInSilenceStaysShortInItsPlaceWithoutEchoBeforeIt) {
    const auto shifted = Shifted(Clicks(Rate), GetParam().Percent);
    for (std::size_t at : ClickPlaces(Rate)) {
        const TClick click = MeasureClick(shifted, at, Rate);
        ASSERT_GT(click.Peak, 0.05) << "the click at " << at << " is lost";
        EXPECT_LE(click.WidthMs, 3.0) << "click at " << at;
        EXPECT_LE(std::fabs(click.PlaceMs), 1.0) << "click at " << at;
        EXPECT_LE(click.BeforeDb, -20.0) << "echo before the click at " << at;
    }
}

// Over a held tone (the bed 18 dB below the clicks) what a click adds is as short as in silence: the
// tone under it goes on as it would without it.
TEST_P(PitchClicks, AClickOverAToneStaysShortInItsPlaceWithoutEchoBeforeIt) {
    const auto added = Difference(Shifted(ClicksOverTone(Rate), GetParam().Percent),
                                  Shifted(ClickBed(Rate), GetParam().Percent));
    for (std::size_t at : ClickPlaces(Rate, 8)) {
        const TClick click = MeasureClick(added, at, Rate);
        ASSERT_GT(click.Peak, 0.05) << "the click at " << at << " is lost";
        EXPECT_LE(click.WidthMs, 3.0) << "click at " << at;
        EXPECT_LE(std::fabs(click.PlaceMs), 1.0) << "click at " << at;
        EXPECT_LE(click.BeforeDb, -20.0) << "echo before the click at " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Shifts, PitchClicks, testing::ValuesIn(Shifts()), ShiftName);

TEST(PitchPurity, ASineComesOutPure) {
    for (int semitones : {3, -7, 12}) {
        const float percent = PercentFor(semitones);
        const auto shifted = Shifted(Sine(1000, 2.0), percent);
        EXPECT_LT(ThdPlusNoiseDb(shifted, 1000 * 100.0 / percent, Rate), -88.0) << semitones << " semitones";
    }
}

class PitchStart : public testing::TestWithParam<TShift> {};

// The start of the selection is not an attack: a steady sound comes out at its steady level from its
// first sample on.
TEST_P(PitchStart, ASteadySoundStartsAtItsOwnLevel) {
    EXPECT_LE(StartOvershoot(Shifted(SteadyConstant(Rate), GetParam().Percent), Rate), 0.01) << "constant";
    EXPECT_LE(StartOvershoot(Shifted(SteadySine(Rate), GetParam().Percent), Rate), 0.01) << "1 kHz sine";
}

INSTANTIATE_TEST_SUITE_P(Shifts, PitchStart, testing::ValuesIn(Shifts()), ShiftName);

// A square wave's harmonics shifted each at its own phase would pile up into peaks far above its flat
// top: they keep their phases locked together, so the peaks stay near the source's.
TEST(PitchShape, ASquareWaveKeepsItsCrestFactor) {
    const auto square = Square(441, 0.999, 1.0, Rate);
    for (double semitones : {0.5, 12.0}) {
        const auto shifted = Shifted(square, 100 / std::exp2(semitones / 12));
        EXPECT_LE(CrestFactor(shifted), 1.5 * CrestFactor(square)) << semitones << " semitones up";
    }
}

} // namespace pitch_quality_test
