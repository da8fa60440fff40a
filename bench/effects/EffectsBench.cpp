// Times every effect through the editor against sox's equivalent effect, both as whole processes that
// open the same 10-minute 44.1 kHz stereo 16-bit WAV file, apply the effect and save the result as a WAV
// file of the same kind: what a user waits for. Prints the median wall times, their median ratio (ours /
// sox; below 1 is faster), the median processor times (ours uses several cores, sox one: on a machine
// with fewer cores our wall time approaches our processor time divided by their number) and the engine's
// peak memory against the document's size. Pin the run to the processors to measure on, as in
// `taskset -c 0,1 olva_bench_effects`: both tools inherit the set, and the first line names its size.
//
// For effects that move every frequency (the pitch change) it also prints how far each tool's result lies
// from the ideal (the source signal made again with every frequency moved): the distance between their
// spectra averaged over the first half minute, in dB.
//
// For the pitch change it also measures, on short signals of its own, what a listener hears of both
// tools' results: how far the notes of close and low chords land from where they belong (the dialog's
// presets, ±3, ±7, ±12 semitones), how long a click lasts and how much of it sounds before it, in silence
// and over a held tone (also across the join of two stretches, at shifts that line up with the frame
// grid), how far a steady sound overshoots as it starts, the noise and distortion of a shifted sine, a
// square wave's crest factor after a small and a large shift, how early notes after rests start and how
// much of them sounds in the rest, and what becomes of a stereo mix's image (the channels' coherence,
// what the mono sum keeps over all and in the bass, how far a nearly mono mix strays from mono).
//
// With --music PATH (a 44.1 kHz stereo recording in any format the program reads, such as a game's OGG
// music) it takes the same measures on recorded music: the image of the recording itself and of it made
// nearly mono, peaks and crest factors, and the starts of stretches of it set after rests.
//
// Every line carries the one-minute load average as the pairs of that effect end: other work on the
// machine moves both tools' times, and not alike (ours uses several cores). With --busy N the
// benchmark keeps N cores busy itself while it times (and ends those processes with it).
//
// Usage: olva_bench_effects [--busy N] [seconds] [runs] [effect]   (default 600 seconds, 5 runs, every
//        effect, no busy cores)
//        olva_bench_effects --pitch-quality   (only the pitch change's quality measures)
//        olva_bench_effects --music PATH [seconds]   (the pitch change's measures on recorded music, its
//        first 30 seconds unless said)
//        olva_bench_effects --source PATH [seconds]   (only writes the source file, to time by hand)
//        olva_bench_effects --list   (each effect's name and the reference tool's arguments, a line each)

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/views/FrequencyAnalyzer.h"
#include "bench/common/BusyCores.h"
#include "bench/common/WholeProcess.h"
#include "bench/effects/EffectCases.h"
#include "tests/audio/effects/PitchMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <random>
#include <sched.h>
#include <string>
#include <tuple>
#include <vector>

namespace effects_bench {

constexpr int Rate = 44100;
constexpr int Channels = 2;

// Music-like test signal: a few tones with a slow swell plus a little noise; scale moves every tone.
std::vector<float> MakeSignal(double seconds, double scale = 1.0) {
    const std::size_t frames = static_cast<std::size_t>(seconds * Rate);
    std::vector<float> samples(frames * Channels);
    std::mt19937 generator(1);
    std::uniform_real_distribution<float> noise(-0.02f, 0.02f);
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / Rate;
        const double swell = 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 0.1 * t);
        const double tone = 0.3 * std::sin(2 * std::numbers::pi * 220 * scale * t) +
                            0.2 * std::sin(2 * std::numbers::pi * 330 * scale * t) +
                            0.1 * std::sin(2 * std::numbers::pi * 2750 * scale * t);
        samples[f * 2] = static_cast<float>(swell * tone) + noise(generator);
        samples[f * 2 + 1] = static_cast<float>(swell * tone * 0.8) + noise(generator);
    }
    return samples;
}

void Put32(std::FILE* file, std::uint32_t value) {
    std::fwrite(&value, 4, 1, file);
}
void Put16(std::FILE* file, std::uint16_t value) {
    std::fwrite(&value, 2, 1, file);
}

// A 16-bit WAV of the signal, as most sound files a user opens are.
bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, file);
    Put32(file, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    Put32(file, 16);
    Put16(file, 1); // integer samples
    Put16(file, Channels);
    Put32(file, Rate);
    Put32(file, Rate * Channels * 2);
    Put16(file, Channels * 2);
    Put16(file, 16);
    std::fwrite("data", 1, 4, file);
    Put32(file, bytes);
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 32767 / 32768.0f) * 32768));
    const bool ok = std::fwrite(pcm.data(), 2, pcm.size(), file) == pcm.size();
    return std::fclose(file) == 0 && ok;
}

constexpr double QualitySeconds = 30;

// The left channel's spectrum averaged (in power) over frames [0, frames) of interleaved stereo, in dB,
// up to 15 kHz: steady tones stand out of the noise, whose own bins average out.
std::vector<double> AverageSpectrumDb(const std::vector<float>& stereo, std::size_t frames) {
    constexpr int Size = 4096;
    TSpectrumAnalyzer analyzer(Size);
    const std::size_t top = 15000 * Size / Rate;
    std::vector<float> left(frames), levels(static_cast<std::size_t>(analyzer.Bins()));
    for (std::size_t f = 0; f < frames; ++f)
        left[f] = stereo[f * Channels];
    std::vector<double> power(top, 0.0);
    int count = 0;
    for (std::size_t at = 0; at + Size <= frames; at += Size / 2, ++count) {
        analyzer.Analyze(left.data() + at, Size, levels.data());
        for (std::size_t k = 1; k < top; ++k)
            power[k] += std::pow(10.0, levels[k] / 10);
    }
    std::vector<double> db(top, TSpectrumAnalyzer::FloorDb);
    for (std::size_t k = 1; k < top; ++k)
        if (power[k] > 0) db[k] = 10 * std::log10(power[k] / count);
    return db;
}

// RMS difference in dB between a result's averaged spectrum and the ideal's (levels more than 80 dB
// below the ideal's loudest count as that floor); negative when the file cannot be read.
double DistanceToIdealDb(const std::string& path, const std::vector<double>& ideal, double seconds) {
    const std::size_t frames = static_cast<std::size_t>(std::min(QualitySeconds, seconds) * Rate);
    std::vector<float> stereo(frames * Channels, 0.0f);
    try {
        TAudioDecoder decoder(path);
        if (decoder.Channels() != Channels || decoder.Read(stereo.data(), std::int64_t(frames)) <= 0)
            return -1;
    } catch (const Exception&) {
        return -1;
    }
    const auto actual = AverageSpectrumDb(stereo, frames);
    const double floor = *std::max_element(ideal.begin(), ideal.end()) - 80;
    double sum = 0;
    for (std::size_t k = 1; k < ideal.size(); ++k) {
        const double d = std::max(ideal[k], floor) - std::max(actual[k], floor);
        sum += d * d;
    }
    return std::sqrt(sum / static_cast<double>(ideal.size() - 1));
}

// The left channel of a sound file, or nothing when it cannot be read.
std::vector<float> ReadLeft(const std::string& path) {
    try {
        TAudioDecoder decoder(path);
        std::vector<float> interleaved(std::size_t(decoder.LengthFrames() + Rate) * decoder.Channels());
        const std::int64_t frames = decoder.Read(interleaved.data(), decoder.LengthFrames() + Rate);
        std::vector<float> left(static_cast<std::size_t>(frames));
        for (std::size_t f = 0; f < left.size(); ++f)
            left[f] = interleaved[f * std::size_t(decoder.Channels())];
        return left;
    } catch (const Exception&) {
        return {};
    }
}

// A mono signal through both tools' pitch change at a percent of the dialog (as the same signal on both
// channels of a 16-bit file): the engine's result and the reference tool's, left channels.
std::pair<std::vector<float>, std::vector<float>> ShiftBoth(const std::vector<float>& mono, double percent,
                                                            const std::string& tool,
                                                            const std::filesystem::path& dir) {
    std::vector<float> stereo(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i)
        stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    const std::string in = (dir / "quality.wav").string(), ours = (dir / "quality-ours.wav").string(),
                      theirs = (dir / "quality-sox.wav").string();
    if (!WriteWav(in, stereo)) return {};
    const std::string name = "pitch@" + std::to_string(percent);
    whole_process::Run({tool, in, ours, name});
    whole_process::Run({"sox", "-q", in, theirs, "pitch",
                        std::to_string(1200 * std::log2(pitch_measures::FactorOf(percent)))});
    return {ReadLeft(ours), ReadLeft(theirs)};
}

// Both channels of a stereo sound file, or nothing when it cannot be read.
pitch_measures::TStereo ReadStereo(const std::string& path) {
    try {
        TAudioDecoder decoder(path);
        if (decoder.Channels() != Channels) return {};
        std::vector<float> interleaved(std::size_t(decoder.LengthFrames() + Rate) * Channels);
        const std::int64_t frames = decoder.Read(interleaved.data(), decoder.LengthFrames() + Rate);
        pitch_measures::TStereo stereo;
        for (std::int64_t f = 0; f < frames; ++f) {
            stereo.Left.push_back(interleaved[std::size_t(f) * 2]);
            stereo.Right.push_back(interleaved[std::size_t(f) * 2 + 1]);
        }
        return stereo;
    } catch (const Exception&) {
        return {};
    }
}

// A stereo signal through both tools' pitch change at a percent of the dialog: the engine's result and
// the reference tool's.
std::pair<pitch_measures::TStereo, pitch_measures::TStereo>
ShiftStereoBoth(const pitch_measures::TStereo& source, double percent, const std::string& tool,
                const std::filesystem::path& dir) {
    std::vector<float> stereo(source.Left.size() * 2);
    for (std::size_t i = 0; i < source.Left.size(); ++i) {
        stereo[2 * i] = source.Left[i];
        stereo[2 * i + 1] = source.Right[i];
    }
    const std::string in = (dir / "stereo.wav").string(), ours = (dir / "stereo-ours.wav").string(),
                      theirs = (dir / "stereo-sox.wav").string();
    if (!WriteWav(in, stereo)) return {};
    whole_process::Run({tool, in, ours, "pitch@" + std::to_string(percent)});
    whole_process::Run({"sox", "-q", in, theirs, "pitch",
                        std::to_string(1200 * std::log2(pitch_measures::FactorOf(percent)))});
    return {ReadStereo(ours), ReadStereo(theirs)};
}

// The peak and crest factor of both channels together.
std::pair<double, double> PeakAndCrest(const pitch_measures::TStereo& x) {
    std::vector<float> both(x.Left);
    both.insert(both.end(), x.Right.begin(), x.Right.end());
    double peak = 0;
    for (float s : both)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return {peak, pitch_measures::CrestFactor(both)};
}

// The worst start of the notes of a stretch of stereo (measured on the left channel), or an
// impossible figure when the tool gave nothing.
pitch_measures::TNoteStart WorstStart(const pitch_measures::TNotes& notes,
                                      const std::vector<float>& shifted) {
    return pitch_measures::WorstNoteStart(notes, shifted, Rate);
}

// The worst of the clicks at places, each measured on what was shifted (or on what the clicks added to
// it), or all zero when the tool gave nothing.
pitch_measures::TClick WorstClick(const std::vector<float>& shifted, const std::vector<std::size_t>& places,
                                  std::size_t length) {
    using namespace pitch_measures;
    TClick worst;
    worst.BeforeDb = -200;
    if (shifted.size() < length) return worst;
    for (std::size_t at : places) {
        const TClick click = MeasureClick(shifted, at, Rate);
        worst.WidthMs = std::max(worst.WidthMs, click.WidthMs);
        if (std::fabs(click.PlaceMs) > std::fabs(worst.PlaceMs)) worst.PlaceMs = click.PlaceMs;
        worst.BeforeDb = std::max(worst.BeforeDb, click.BeforeDb);
    }
    return worst;
}

void PitchQuality(const std::string& tool, const std::filesystem::path& dir) {
    using namespace pitch_measures;
    const std::vector<TShift> shifts = TuningShifts();
    std::printf("\nPitch change heard: the engine's result / the reference tool's\n");
    std::printf("%-10s", "worst note (cents)");
    for (const TChord& chord : Chords())
        std::printf(" %20s", chord.Name);
    std::printf("\n");
    for (const TShift& shift : shifts) {
        std::printf("%-18s", shift.Name);
        for (const TChord& chord : Chords()) {
            const auto [a, b] = ShiftBoth(ChordSound(chord, 2.2, Rate), shift.Percent, tool, dir);
            const double factor = FactorOf(shift.Percent);
            std::printf(" %9.1f / %-8.1f", a.empty() ? 1e9 : WorstCents(a, chord.Notes, factor, Rate),
                        b.empty() ? 1e9 : WorstCents(b, chord.Notes, factor, Rate));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("%-10s %22s %22s %22s %22s %22s\n", "clicks", "in silence: width (ms)", "place (ms)",
                "before it (dB)", "over a tone: width", "before it (dB)");
    const auto silence = Clicks(Rate), bed = ClickBed(Rate), overTone = ClicksOverTone(Rate);
    for (const TShift& shift : Shifts()) {
        const auto [a, b] = ShiftBoth(silence, shift.Percent, tool, dir);
        const TClick ours = WorstClick(a, ClickPlaces(Rate), silence.size()),
                     theirs = WorstClick(b, ClickPlaces(Rate), silence.size());
        const auto [bedA, bedB] = ShiftBoth(bed, shift.Percent, tool, dir);
        const auto [mixA, mixB] = ShiftBoth(overTone, shift.Percent, tool, dir);
        const TClick oursOver = WorstClick(Difference(mixA, bedA), ClickPlaces(Rate, 8), bed.size()),
                     theirsOver = WorstClick(Difference(mixB, bedB), ClickPlaces(Rate, 8), bed.size());
        std::printf("%-10s %10.2f / %-9.2f %10.2f / %-9.2f %10.1f / %-9.1f %10.2f / %-9.2f %10.1f / %-9.1f\n",
                    shift.Name, ours.WidthMs, theirs.WidthMs, ours.PlaceMs, theirs.PlaceMs, ours.BeforeDb,
                    theirs.BeforeDb, oursOver.WidthMs, theirsOver.WidthMs, oursOver.BeforeDb,
                    theirsOver.BeforeDb);
        std::fflush(stdout);
    }
    std::printf("%-10s %26s %26s %26s\n", "steady", "constant: overshoot (%)", "1 kHz sine: overshoot (%)",
                "1 kHz sine: THD+N (dB)");
    for (const TShift& shift : Shifts()) {
        const auto [constantA, constantB] = ShiftBoth(SteadyConstant(Rate), shift.Percent, tool, dir);
        const auto [sineA, sineB] = ShiftBoth(SteadySine(Rate), shift.Percent, tool, dir);
        const auto overshoot = [](const std::vector<float>& x) {
            return x.empty() ? 0.0 : 100 * StartOvershoot(x, Rate);
        };
        const double f = 1000 * FactorOf(shift.Percent);
        std::printf("%-10s %12.2f / %-12.2f %12.2f / %-12.2f %12.1f / %-12.1f\n", shift.Name,
                    overshoot(constantA), overshoot(constantB), overshoot(sineA), overshoot(sineB),
                    sineA.empty() ? 0.0 : ThdPlusNoiseDb(sineA, f, Rate),
                    sineB.empty() ? 0.0 : ThdPlusNoiseDb(sineB, f, Rate));
        std::fflush(stdout);
    }
    std::printf("%-10s %22s %22s %22s\n", "clicks", "across a join: width", "place (ms)", "before it (dB)");
    const auto places = ClickPlaces(Rate, 12);
    for (const auto& [name, percent, tone] :
         {std::tuple{"Soprano", 80.0, 110.0}, std::tuple{"At160", 160.0, 110.0},
          std::tuple{"Up12", 50.0, 110.0}, std::tuple{"Down12", 200.0, 110.0},
          std::tuple{"Near80", 79.9, 100.0}}) {
        const auto joinBed = ClickBed(Rate, tone, 4.0);
        const auto [bedA, bedB] = ShiftBoth(joinBed, percent, tool, dir);
        const auto [mixA, mixB] = ShiftBoth(WithClicks(joinBed, places), percent, tool, dir);
        const TClick ours = WorstClick(Difference(mixA, bedA), places, joinBed.size()),
                     theirs = WorstClick(Difference(mixB, bedB), places, joinBed.size());
        std::printf("%-10s %10.2f / %-9.2f %10.2f / %-9.2f %10.1f / %-9.1f\n", name, ours.WidthMs,
                    theirs.WidthMs, ours.PlaceMs, theirs.PlaceMs, ours.BeforeDb, theirs.BeforeDb);
        std::fflush(stdout);
    }
    std::printf("%-10s %26s %26s\n", "notes", "after rests: early (ms)", "before them (dB)");
    const TNotes notes = PianoAfterRests(Rate);
    for (const TShift& shift : EveryWayShifts()) {
        const auto [a, b] = ShiftBoth(notes.Samples, shift.Percent, tool, dir);
        const TNoteStart ours = WorstStart(notes, a), theirs = WorstStart(notes, b);
        std::printf("%-10s %12.2f / %-12.2f %12.1f / %-12.1f\n", shift.Name, ours.EarlyMs, theirs.EarlyMs,
                    ours.BeforeDb, theirs.BeforeDb);
        std::fflush(stdout);
    }
    const TStereo mix = PannedMix(6.0, Rate), nearlyMono = NearlyMono(6.0, Rate);
    std::printf("%-10s %19s %19s %19s %19s\n", "stereo", "coherence", "mono sum (dB)", "100-500 Hz (dB)",
                "nearly mono: side");
    std::printf("%-10s %8.3f %37s %19.1f\n", "source", Coherence(mix), "", SideDb(nearlyMono));
    for (const TShift& shift : EveryWayShifts()) {
        const auto results = ShiftStereoBoth(mix, shift.Percent, tool, dir);
        const auto nearly = ShiftStereoBoth(nearlyMono, shift.Percent, tool, dir);
        std::printf("%-10s %8.3f / %-8.3f %8.2f / %-8.2f %8.2f / %-8.2f %8.1f / %-8.1f\n", shift.Name,
                    Coherence(results.first), Coherence(results.second),
                    MonoSumDb(results.first) - MonoSumDb(mix), MonoSumDb(results.second) - MonoSumDb(mix),
                    MonoSumDb(results.first, 100, 500, Rate) - MonoSumDb(mix, 100, 500, Rate),
                    MonoSumDb(results.second, 100, 500, Rate) - MonoSumDb(mix, 100, 500, Rate),
                    SideDb(nearly.first), SideDb(nearly.second));
        std::fflush(stdout);
    }
    // At a level the 16-bit file holds even when the shape is lost; the crest factor does not depend on it.
    const auto square = Square(441, 0.3, 1.0, Rate);
    std::printf("%-10s %26s   (the source's: %.2f)\n", "square", "crest factor", CrestFactor(square));
    for (double semitones : {0.5, 12.0}) {
        const auto [a, b] = ShiftBoth(square, 100 / std::exp2(semitones / 12), tool, dir);
        std::printf("+%-9.1f %12.2f / %-12.2f\n", semitones, a.empty() ? 0.0 : CrestFactor(a),
                    b.empty() ? 0.0 : CrestFactor(b));
    }
    std::fflush(stdout);
}

// Stretches of a recording set after rests, each starting at once (a fade of a millisecond): notes of
// real music after a rest, at known places.
pitch_measures::TNotes MusicAfterRests(const pitch_measures::TStereo& music) {
    constexpr double Stretch = 0.8, Rest = 0.4, Fade = 0.001;
    pitch_measures::TNotes notes;
    const auto stretch = static_cast<std::size_t>(Stretch * Rate),
               rest = static_cast<std::size_t>(Rest * Rate), fade = static_cast<std::size_t>(Fade * Rate);
    for (std::size_t from = Rate; from + stretch <= music.Left.size() && notes.Onsets.size() < 12;
         from += 2 * Rate) {
        notes.Samples.resize(notes.Samples.size() + rest, 0.0f);
        notes.Onsets.push_back(notes.Samples.size());
        for (std::size_t i = 0; i < stretch; ++i) {
            const double gain =
                std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(stretch - i) / fade});
            notes.Samples.push_back(
                static_cast<float>(gain * 0.5 * (music.Left[from + i] + music.Right[from + i])));
        }
    }
    notes.Samples.resize(notes.Samples.size() + rest, 0.0f);
    return notes;
}

// The pitch change's measures on the first seconds of a recording.
int MusicQuality(const std::string& path, double seconds, const std::string& tool,
                 const std::filesystem::path& dir) {
    using namespace pitch_measures;
    TStereo music;
    try {
        TAudioDecoder decoder(path);
        if (decoder.SampleRate() != Rate || decoder.Channels() != Channels) {
            std::fprintf(stderr, "%s: the music must be 44.1 kHz stereo\n", path.c_str());
            return 1;
        }
        const auto frames = static_cast<std::int64_t>(seconds * Rate);
        std::vector<float> interleaved(std::size_t(frames) * Channels);
        const std::int64_t got = decoder.Read(interleaved.data(), frames);
        for (std::int64_t f = 0; f < got; ++f) {
            music.Left.push_back(interleaved[std::size_t(f) * 2]);
            music.Right.push_back(interleaved[std::size_t(f) * 2 + 1]);
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    TStereo nearlyMono = music;
    double power = 0;
    for (std::size_t i = 0; i < music.Left.size(); ++i) {
        nearlyMono.Left[i] = nearlyMono.Right[i] = 0.5f * (music.Left[i] + music.Right[i]);
        power += static_cast<double>(nearlyMono.Left[i]) * nearlyMono.Left[i];
    }
    std::mt19937 generator(12);
    std::normal_distribution<double> noise(0.0,
                                           std::sqrt(power / static_cast<double>(music.Left.size())) * 1e-3);
    for (float& x : nearlyMono.Right)
        x += static_cast<float>(noise(generator));
    const TNotes notes = MusicAfterRests(music);
    const auto [sourcePeak, sourceCrest] = PeakAndCrest(music);
    std::printf(
        "Music: %s, %.1f s; coherence %.3f, mono sum %.2f dB (100-500 Hz %.2f dB), peak %.3f, crest %.2f; "
        "nearly mono: side %.1f dB\n\n",
        path.c_str(), static_cast<double>(music.Left.size()) / Rate, Coherence(music), MonoSumDb(music),
        MonoSumDb(music, 100, 500, Rate), sourcePeak, sourceCrest, SideDb(nearlyMono));
    std::printf("%-10s %19s %19s %19s %19s %19s %19s %19s %19s\n", "shift", "coherence", "mono sum (dB)",
                "100-500 Hz (dB)", "nearly mono: side", "peak", "crest", "after rests: early", "before (dB)");
    for (const TShift& shift : EveryWayShifts()) {
        const auto results = ShiftStereoBoth(music, shift.Percent, tool, dir);
        const auto nearly = ShiftStereoBoth(nearlyMono, shift.Percent, tool, dir);
        const auto [a, b] = ShiftBoth(notes.Samples, shift.Percent, tool, dir);
        const auto [peakA, crestA] = PeakAndCrest(results.first);
        const auto [peakB, crestB] = PeakAndCrest(results.second);
        const TNoteStart startA = WorstStart(notes, a), startB = WorstStart(notes, b);
        std::printf(
            "%-10s %8.3f / %-8.3f %8.2f / %-8.2f %8.2f / %-8.2f %8.1f / %-8.1f %8.3f / %-8.3f %8.2f / "
            "%-8.2f %8.2f / %-8.2f %8.1f / %-8.1f\n",
            shift.Name, Coherence(results.first), Coherence(results.second),
            MonoSumDb(results.first) - MonoSumDb(music), MonoSumDb(results.second) - MonoSumDb(music),
            MonoSumDb(results.first, 100, 500, Rate) - MonoSumDb(music, 100, 500, Rate),
            MonoSumDb(results.second, 100, 500, Rate) - MonoSumDb(music, 100, 500, Rate),
            SideDb(nearly.first), SideDb(nearly.second), peakA, peakB, crestA, crestB, startA.EarlyMs,
            startB.EarlyMs, startA.BeforeDb, startB.BeforeDb);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace effects_bench

int main(int argc, char** argv) {
    using namespace effects_bench;
    int busy = 0;
    if (argc > 2 && std::strcmp(argv[1], "--busy") == 0) {
        busy = std::max(0, std::atoi(argv[2]));
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    if (argc > 1 && std::strcmp(argv[1], "--list") == 0) {
        for (const TCase& c : Cases())
            std::printf("%s\t%s\n", c.Name, c.Sox.c_str());
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--source") == 0) {
        const double length = argc > 3 ? std::atof(argv[3]) : 600.0;
        return WriteWav(argv[2], MakeSignal(length)) ? 0 : 1;
    }
    const bool qualityOnly = argc > 1 && std::strcmp(argv[1], "--pitch-quality") == 0;
    const bool musicOnly = argc > 2 && std::strcmp(argv[1], "--music") == 0;
    const double seconds = argc > 1 && !qualityOnly && !musicOnly ? std::atof(argv[1]) : 600.0;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const char* only = argc > 3 && !musicOnly ? argv[3] : nullptr;
    if (only && !Find(only)) {
        std::fprintf(stderr, "unknown effect %s\n", only);
        return 2;
    }
    if (std::system("command -v sox >/dev/null 2>&1") != 0) {
        std::printf("effects: skipped, sox is missing\n");
        return 0;
    }
    const std::string tool = whole_process::Beside("olva_apply_effect");
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path dir =
        std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "olva-bench-effects";
    std::filesystem::create_directories(dir);
    const std::string wav = (dir / "source.wav").string(), ours = (dir / "ours.wav").string(),
                      theirs = (dir / "sox.wav").string();
    if (qualityOnly) {
        PitchQuality(tool, dir);
        std::filesystem::remove_all(dir);
        return 0;
    }
    if (musicOnly) {
        const int result = MusicQuality(argv[2], argc > 3 ? std::atof(argv[3]) : 30.0, tool, dir);
        std::filesystem::remove_all(dir);
        return result;
    }
    const auto signal = MakeSignal(seconds);
    if (!WriteWav(wav, signal)) {
        std::fprintf(stderr, "Cannot write %s\n", wav.c_str());
        return 1;
    }
    const double documentMb = double(signal.size()) * sizeof(float) / (1 << 20);
    cpu_set_t processors;
    CPU_ZERO(&processors);
    const int processorCount =
        sched_getaffinity(0, sizeof processors, &processors) == 0 ? CPU_COUNT(&processors) : 0;
    std::printf(
        "Source: %.0f s, %d Hz, %d channels, 16 bits; document %.0f MB; %d runs a pair on %d processors, "
        "%d of them kept busy\n\n",
        seconds, Rate, Channels, documentMb, runs, processorCount, busy);
    busy_cores::TBusyCores load(busy);
    std::printf("%-12s %10s %10s %8s %12s %12s %12s %6s\n", "effect", "ours (s)", "sox (s)", "ratio",
                "ours cpu (s)", "sox cpu (s)", "peak (MB)", "load");
    int over = 0;
    for (const TCase& c : Cases()) {
        if (only && std::strcmp(only, c.Name) != 0) continue;
        std::vector<std::string> reference = {"sox", "-q", wav, theirs};
        for (std::size_t at = 0, next; at < c.Sox.size(); at = next + 1) {
            next = c.Sox.find(' ', at);
            if (next == std::string::npos) next = c.Sox.size();
            reference.push_back(c.Sox.substr(at, next - at));
        }
        const whole_process::TPair pair = whole_process::Compare({tool, wav, ours, c.Name}, reference, runs);
        over += pair.Ratio > 1.0 || !pair.Ok;
        std::printf("%-12s %10.3f %10.3f %8.2f %12.3f %12.3f %12.0f %6s%s\n", c.Name, pair.Ours,
                    pair.Reference, pair.Ratio, pair.OursCpu, pair.ReferenceCpu, pair.OursPeakMb,
                    busy_cores::LoadAverage().c_str(),
                    pair.Ok ? (pair.Ratio > 1.0 ? "  over" : "") : "  failed");
        if (c.FrequencyFactor > 0 && pair.Ok) {
            const double length = std::min(QualitySeconds, seconds);
            const auto ideal = AverageSpectrumDb(MakeSignal(length, c.FrequencyFactor),
                                                 static_cast<std::size_t>(length * Rate));
            std::printf("%-12s distance to the ideal result's spectrum: ours %.2f dB, sox %.2f dB\n", "",
                        DistanceToIdealDb(ours, ideal, seconds), DistanceToIdealDb(theirs, ideal, seconds));
        }
        std::fflush(stdout);
    }
    if (!only || std::strncmp(only, "pitch", 5) == 0) PitchQuality(tool, dir);
    std::filesystem::remove_all(dir);
    return over == 0 ? 0 : 2;
}
