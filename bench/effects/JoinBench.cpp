// How every effect that changes a selection's length or phase joins the sound around the selection:
// the burst above 4 kHz at each end of a selection in the middle of a sound, in dB over its
// surroundings, for the editor's result and, beside it, for the same result spliced in with 3 ms fades
// on both sides of each join (a plain splice, which a listener hears as a dip but not as a click); and
// the result's peak beside the source's (full scale is 1); and for the effects that repeat the
// selection, the burst where the delayed copy of its start enters it, beside the music's own there.
//
// Usage: olva_bench_joins [SOUND-FILE]   (default: a synthetic stereo mix of held notes; a file is
//        read whole, and the selection is about its middle third, up to 10 s, with its ends moved by up
//        to 2 s to where the music itself has no onset, so that a burst is the join's and not a drum's)
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "tests/audio/effects/JoinMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace join_bench {

struct TJoinCase {
    const char* Name;
    std::function<void(TAudioEditor2&)> Apply;
    double CopyEntersMs = 0; // where a delayed copy of the selection's start enters it (0: none)
};

const std::vector<TJoinCase>& Cases() {
    static const std::vector<TJoinCase> cases = {
        {"pitch +3 st", [](auto& e) { e.Transform().Pitch(84.09f); }},
        {"pitch -3 st", [](auto& e) { e.Transform().Pitch(118.92f); }},
        {"pitch +7 st", [](auto& e) { e.Transform().Pitch(66.74f); }},
        {"pitch -12 st", [](auto& e) { e.Transform().Pitch(200.0f); }},
        {"speed 125 %", [](auto& e) { e.Transform().Speed(125); }},
        {"speed 80 %", [](auto& e) { e.Transform().Speed(80); }},
        {"low pass 1 kHz", [](auto& e) { e.Transform().LowPass(1000, 50); }},
        {"high pass 200 Hz", [](auto& e) { e.Transform().HighPass(200, 100); }},
        {"peak EQ +12 dB", [](auto& e) { e.Transform().PeakEQ(12, 2000, 50); }},
        {"equalizer",
         [](auto& e) {
             std::vector<float> gains(12, 0.0f),
                 frequencies = {31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 6000, 9000, 12000, 16000};
             gains[7] = 1.2f;
             e.Transform().Equalizer(gains, frequencies);
         }},
        {"echo", [](auto& e) { e.Transform().Echo(200, 70, 40); }, 200},
        {"echo small tunnel", [](auto& e) { e.Transform().Echo(26, 60, 10); }, 26},
        {"reverb", [](auto& e) { e.Transform().Reverb(30, 60, 60, 30, 11025, 8); }, 30},
        {"chorus", [](auto& e) { e.Transform().Chorus(31, 45, 60, 25, 12, 90); }, 12.75},
        {"chorus psychedelic", [](auto& e) { e.Transform().Chorus(31, 70, 50, 1, 1, 90); }, 12.75},
        {"flanger", [](auto& e) { e.Transform().Flanger(14, 50, 30, 99, 18, 40); }},
        {"flanger deep slow", [](auto& e) { e.Transform().Flanger(80, 70, 50, 10, 1, 20); }, 8.1},
        {"phaser", [](auto& e) { e.Transform().Phaser(60, 30, 60); }, 60},
        {"vibrato", [](auto& e) { e.Transform().Vibrato(50, 5, 0); }},
        {"vibrato deep slow", [](auto& e) { e.Transform().Vibrato(100, 1, 0); }, 16.0},
        {"compressor", [](auto& e) { e.Transform().Compressor(-30, 75, 100); }},
        {"noise reduction", [](auto& e) { e.Transform().NoiseReduction(-30, 25, 30); }},
        {"invert", [](auto& e) { e.Transform().Invert(); }},
    };
    return cases;
}

// The channels of interleaved stereo (or mono) as separate arrays.
std::vector<std::vector<float>> Lanes(const std::vector<float>& interleaved, int channels) {
    std::vector<std::vector<float>> lanes(std::size_t(channels),
                                          std::vector<float>(interleaved.size() / std::size_t(channels)));
    for (std::size_t f = 0; f < lanes[0].size(); ++f)
        for (int c = 0; c < channels; ++c)
            lanes[std::size_t(c)][f] = interleaved[f * std::size_t(channels) + std::size_t(c)];
    return lanes;
}

// The worst burst of any channel at the two joins.
std::pair<double, double> Bursts(const std::vector<std::vector<float>>& lanes, std::size_t first,
                                 std::size_t second, int rate) {
    double a = -100, b = -100;
    for (const auto& lane : lanes) {
        a = std::max(a, join_measures::EdgeBurstDb(lane, first, rate));
        b = std::max(b, join_measures::EdgeBurstDb(lane, second, rate));
    }
    return {a, b};
}

// The result's selection spliced into the original: the sound before each join fades out over 3 ms,
// the sound after it fades in over 3 ms.
std::vector<std::vector<float>> Spliced(const std::vector<std::vector<float>>& original,
                                        const std::vector<std::vector<float>>& result, std::size_t start,
                                        std::size_t end, std::size_t resultEnd, int rate) {
    const std::size_t fade = std::size_t(0.003 * rate);
    std::vector<std::vector<float>> out;
    for (std::size_t c = 0; c < original.size(); ++c) {
        std::vector<float> lane(original[c].begin(), original[c].begin() + std::ptrdiff_t(start));
        lane.insert(lane.end(), result[c].begin() + std::ptrdiff_t(start),
                    result[c].begin() + std::ptrdiff_t(resultEnd));
        lane.insert(lane.end(), original[c].begin() + std::ptrdiff_t(end), original[c].end());
        const std::size_t joins[] = {start, resultEnd};
        for (std::size_t join : joins)
            for (std::size_t i = 0; i < fade; ++i) {
                const float w = float(i) / float(fade);
                if (join >= fade) lane[join - fade + i] *= 1 - w;
                if (join + i < lane.size()) lane[join + i] *= w;
            }
        out.push_back(std::move(lane));
    }
    return out;
}

} // namespace join_bench

int main(int argc, char** argv) {
    using namespace join_bench;
    constexpr int SyntheticRate = 44100;
    try {
        std::vector<float> source;
        int rate = SyntheticRate, channels = 2;
        if (argc > 1) {
            TAudioEditor2 reader;
            reader.Open(argv[1]);
            rate = reader.FileInfo().GetSampleRate();
            channels = reader.FileInfo().GetChannels();
            source = reader.GetSamples(reader.Position().GetLength());
        } else {
            source = join_measures::SustainedMix(3.0, rate);
        }
        const std::size_t frames = source.size() / std::size_t(channels);
        const std::size_t third = std::min(frames / 3, std::size_t(10 * rate));
        const auto original = Lanes(source, channels);
        // Where the music is steadiest near a place: its own burst there is the lowest that is not a
        // pause (whose quiet would hide a click as much as a drum would show one).
        const auto steadiest = [&](std::size_t near) {
            if (argc < 2) return near;
            std::size_t best = near;
            double lowest = 1e9;
            for (std::size_t at = near > std::size_t(2 * rate) ? near - std::size_t(2 * rate) : 0;
                 at <= near + std::size_t(2 * rate) && at + std::size_t(rate / 2) < frames;
                 at += std::size_t(rate / 20)) {
                const double burst = Bursts(original, at, at, rate).first;
                if (burst >= 0 && burst < lowest) lowest = burst, best = at;
            }
            return best;
        };
        const std::size_t start = steadiest((frames - third) / 2), end = steadiest(start + third);
        std::printf("the music's own burst at the selection's ends: %.1f and %.1f dB\n",
                    Bursts(original, start, start, rate).first, Bursts(original, end, end, rate).first);
        std::printf("%s: %.1f s, %d Hz, %d channels; selection %.2f .. %.2f s\n",
                    argc > 1 ? argv[1] : "synthetic mix of held notes", double(frames) / rate, rate, channels,
                    double(start) / rate, double(end) / rate);
        double sourcePeak = 0;
        for (float s : source)
            sourcePeak = std::max(sourcePeak, double(std::fabs(s)));
        std::printf("%-18s %22s %22s %12s %16s\n", "burst above 4 kHz", "start join (dB)", "end join (dB)",
                    "result peak", "copy enters (dB)");
        std::printf("%-18s %10s %11s %10s %11s %12s %7s %8s\n", "", "editor", "3 ms splice", "editor",
                    "3 ms splice", "(source's)", "editor", "(music)");
        for (const TJoinCase& c : Cases()) {
            TAudioEditor2 editor;
            editor.New(rate, channels);
            editor.PutSamples(source);
            editor.Position().SetSelection(-1);
            editor.Position().SetSelectionStart(std::int64_t(start));
            editor.Position().SetSelectionEnd(std::int64_t(end));
            c.Apply(editor);
            const std::size_t resultEnd = std::size_t(editor.Position().GetSelectionEnd());
            editor.Position().SetSelection(-1);
            editor.Position().SetSelectionStart(0);
            const auto result = Lanes(editor.GetSamples(editor.Position().GetLength()), channels);
            const auto [ours1, ours2] = Bursts(result, start, resultEnd, rate);
            const auto splice = Spliced(original, result, start, end, resultEnd, rate);
            const auto [ref1, ref2] = Bursts(splice, start, resultEnd, rate);
            double peak = 0;
            for (const auto& lane : result)
                for (float s : lane)
                    peak = std::max(peak, double(std::fabs(s)));
            std::printf("%-18s %10.1f %11.1f %10.1f %11.1f %5.2f (%.2f)", c.Name, ours1, ref1, ours2, ref2,
                        peak, sourcePeak);
            // A delayed copy of the selection's start enters the selection one delay in: beside the burst
            // there, the music's own at the same place.
            if (c.CopyEntersMs > 0) {
                const std::size_t entry = start + std::size_t(std::lround(c.CopyEntersMs * rate / 1000));
                std::printf(" %7.1f %8.1f", Bursts(result, entry, entry, rate).first,
                            Bursts(original, entry, entry, rate).first);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return 0;
}
