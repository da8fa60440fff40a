// Pitch change measured as a listener hears it: every note of a chord stays in tune (even notes close
// together and low ones, which a shifter with too coarse a view of frequency pulls towards each other),
// a click stays a click in its place (no smear, no echo before it) in silence and over a held tone, also
// where the signal's stretches are joined, a pure tone comes out pure, a steady sound starts at its own
// level, a note after a rest starts in its time, a waveform whose harmonics are locked together keeps its
// shape, and a stereo mix keeps its image.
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

// The channels shifted together, as the effect shifts a stereo or multichannel selection.
std::vector<std::vector<float>> ShiftedChannels(const std::vector<std::vector<float>>& channels,
                                                double percent) {
    TAudioTransform2 transform;
    transform.SetFormat(Rate, static_cast<int>(channels.size()));
    auto samples = Interleave(channels);
    transform.Pitch(samples, static_cast<float>(percent));
    std::vector<std::vector<float>> shifted;
    for (std::size_t c = 0; c < channels.size(); ++c)
        shifted.push_back(Channel(samples, channels.size(), c));
    return shifted;
}

TStereo ShiftedStereo(const TStereo& mix, double percent) {
    const auto shifted = ShiftedChannels({mix.Left, mix.Right}, percent);
    return {shifted[0], shifted[1]};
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

// Clicks over a tone on both sides of the point where the signal's first two stretches (shifted on
// their own) are joined, at shifts whose factor lines up with the frame grid and near them: the join
// moves no click and leaves nothing of the tone in what the clicks add (the tone goes on alike with and
// without them). The tones are chosen so that the stretches' phases would disagree at the join.
struct TJoinClickCase {
    const char* Name;
    double Percent;
    double Tone; // Hz
};

class PitchClicksAcrossJoins : public testing::TestWithParam<TJoinClickCase> {};

TEST_P(PitchClicksAcrossJoins, AClickOverAToneStaysShortInItsPlace) {
    const auto places = ClickPlaces(Rate, 12);
    const auto bed = ClickBed(Rate, GetParam().Tone, 4.0);
    const auto added =
        Difference(Shifted(WithClicks(bed, places), GetParam().Percent), Shifted(bed, GetParam().Percent));
    for (std::size_t at : places) {
        const TClick click = MeasureClick(added, at, Rate);
        ASSERT_GT(click.Peak, 0.05) << "the click at " << at << " is lost";
        EXPECT_LE(click.WidthMs, 3.0) << "click at " << at;
        EXPECT_LE(std::fabs(click.PlaceMs), 1.0) << "click at " << at;
        EXPECT_LE(click.BeforeDb, -20.0) << "echo before the click at " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, PitchClicksAcrossJoins,
                         testing::Values(TJoinClickCase{"Soprano", 80, 110},
                                         TJoinClickCase{"At160", 160, 110}, TJoinClickCase{"Up12", 50, 110},
                                         TJoinClickCase{"Down12", 200, 110},
                                         TJoinClickCase{"Near80", 79.9, 100},
                                         TJoinClickCase{"Near160", 160.1, 130}),
                         [](const auto& info) { return std::string(info.param.Name); });

class PitchNoteStarts : public testing::TestWithParam<TShift> {};

// A note after a rest starts when it starts: nothing of it sounds in the rest before it.
TEST_P(PitchNoteStarts, ANoteAfterARestStartsInItsTime) {
    const TNotes notes = PianoAfterRests(Rate);
    const auto shifted = Shifted(notes.Samples, GetParam().Percent);
    for (std::size_t onset : notes.Onsets) {
        const TNoteStart start = MeasureNoteStart(notes.Samples, shifted, onset, Rate);
        EXPECT_LE(start.EarlyMs, 2.0) << "the note at " << onset;
        EXPECT_LE(start.BeforeDb, -20.0) << "the note at " << onset;
    }
}

INSTANTIATE_TEST_SUITE_P(Shifts, PitchNoteStarts, testing::ValuesIn(EveryWayShifts()), ShiftName);

class PitchStereo : public testing::TestWithParam<TShift> {};

// The channels are shifted with one phase evolution: how alike they are and what their mono sum keeps
// (over all, and in the bass) stay as they were.
TEST_P(PitchStereo, APannedMixKeepsItsImage) {
    const TStereo mix = PannedMix(3.0, Rate);
    const TStereo shifted = ShiftedStereo(mix, GetParam().Percent);
    EXPECT_NEAR(Coherence(shifted), Coherence(mix), 0.05);
    EXPECT_NEAR(MonoSumDb(shifted), MonoSumDb(mix), 1.0);
    EXPECT_NEAR(MonoSumDb(shifted, 100, 500, Rate), MonoSumDb(mix, 100, 500, Rate), 1.0);
}

TEST_P(PitchStereo, ANearlyMonoMixStaysNearlyMono) {
    EXPECT_LE(SideDb(ShiftedStereo(NearlyMono(3.0, Rate), GetParam().Percent)), -50.0);
}

INSTANTIATE_TEST_SUITE_P(Shifts, PitchStereo, testing::ValuesIn(EveryWayShifts()), ShiftName);

// More channels share the one phase evolution too: a channel that is the mean of two others stays their
// mean.
TEST(PitchStereo, AChannelMadeOfTwoOthersStaysMadeOfThem) {
    const TStereo mix = PannedMix(2.0, Rate);
    std::vector<float> middle(mix.Left.size());
    for (std::size_t i = 0; i < middle.size(); ++i)
        middle[i] = 0.5f * (mix.Left[i] + mix.Right[i]);
    for (double percent : {60.0, 140.0}) {
        const auto shifted = ShiftedChannels({mix.Left, mix.Right, middle}, percent);
        std::vector<float> error(middle.size());
        for (std::size_t i = 0; i < error.size(); ++i)
            error[i] = shifted[2][i] - 0.5f * (shifted[0][i] + shifted[1][i]);
        EXPECT_LT(Db(Rms(error) / Rms(shifted[2])), -80.0) << percent << " %";
    }
}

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
