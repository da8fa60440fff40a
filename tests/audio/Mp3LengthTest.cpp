// Every MP3 the editor writes opens again exactly as long as the document it was saved from, with its
// sound where it was, at every sample rate, bit rate, channel count and channel mode, save after save.
// The test leaves its table (frames after each open-and-save cycle, and how far the sound moved) in
// mp3-length-cycles.txt in the test output folder.
#include "AudioTestFiles.h"

#include "audio/AudioEditor2.h"
#include "audio/AudioEncoder.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace mp3_length_test {

using namespace audio_test_files;

// Silence, a tone that sweeps up through 0.4 s, silence again. Its quick fades in and out show where
// it lies, whatever a codec does to its level; its sweep makes it unlike itself moved by even a few
// frames, so its correlation with the document as they lie shows that it stayed put. The right channel
// sweeps higher, so a stereo mode that mixed the sides up shows too.
std::vector<float> SweptTone(int rate, int channels, double seconds) {
    const std::int64_t frames = std::int64_t(rate * seconds);
    const std::int64_t start = frames * 3 / 10, length = frames * 4 / 10, fade = rate / 200;
    std::vector<float> v(std::size_t(frames * channels), 0.0f);
    for (std::int64_t i = 0; i < length; ++i) {
        const double t = double(i) / rate, span = double(length) / rate;
        const double level = 0.4 * double(std::min({i, length - 1 - i, fade})) / double(fade);
        for (int c = 0; c < channels; ++c) {
            const double from = c ? 500.0 : 300.0; // rising by 600 Hz over the tone
            const double phase = 2 * M_PI * (from * t + 300.0 * t * t / span);
            v[std::size_t((start + i) * channels + c)] = float(level * std::sin(phase));
        }
    }
    return v;
}

// How far (in frames) the sound of one channel of `got` lies after that of `want`: the lag at which
// their levels, taken over each millisecond, agree best, searched over half a second either way.
std::int64_t Moved(const std::vector<float>& want, const std::vector<float>& got, int rate, int channels) {
    const std::int64_t hop = rate / 1000;
    auto levels = [&](const std::vector<float>& v) {
        std::vector<double> out(v.size() / std::size_t(channels) / std::size_t(hop), 0.0);
        for (std::size_t k = 0; k < out.size(); ++k)
            for (std::int64_t i = 0; i < hop; ++i)
                out[k] += std::fabs(v[(k * std::size_t(hop) + std::size_t(i)) * std::size_t(channels)]);
        return out;
    };
    const std::vector<double> a = levels(want), b = levels(got);
    const std::int64_t n = std::int64_t(std::min(a.size(), b.size())), most = 500;
    std::int64_t bestLag = 0;
    double best = -1;
    for (std::int64_t lag = -most; lag <= most; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::int64_t k = std::max<std::int64_t>(0, -lag); k < n && k + lag < n; ++k) {
            xy += a[std::size_t(k)] * b[std::size_t(k + lag)];
            xx += a[std::size_t(k)] * a[std::size_t(k)];
            yy += b[std::size_t(k + lag)] * b[std::size_t(k + lag)];
        }
        const double r = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : -1;
        if (r > best) best = r, bestLag = lag;
    }
    return bestLag * hop;
}

// The normalised correlation of one channel of two sounds as they lie.
double Correlation(const std::vector<float>& want, const std::vector<float>& got, int channels, int channel) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = std::size_t(channel); i < want.size() && i < got.size();
         i += std::size_t(channels)) {
        xy += double(want[i]) * got[i];
        xx += double(want[i]) * want[i];
        yy += double(got[i]) * got[i];
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

struct TCycleRow {
    int Rate = 0, Channels = 0;
    // After each open: the frames, how far the sound moved (frames, to the millisecond) and its
    // correlation with the document as they lie.
    std::vector<std::int64_t> Frames, Moved;
    std::vector<double> Correlation;
};

const char* ModeName(int channels, int mode) {
    if (channels == 1) return "mono";
    return mode == 2 ? "joint" : mode == 4 ? "dual" : "stereo";
}

using TMp3Setup = std::function<void(TAudioEditor2FileFormat&)>;

// Saves a one-second document as an MP3, then opens it and saves it again, `cycles` times.
TCycleRow Cycle(const std::string& name, int rate, int channels, const TMp3Setup& setup, int cycles) {
    TCycleRow row{rate, channels, {}, {}, {}};
    const std::vector<float> sound = SweptTone(rate, channels, 1.0);
    const std::string path = Scratch("cycle-" + name + ".mp3");
    {
        TAudioEditor2 editor;
        editor.New(rate, channels);
        editor.PutSamples(sound);
        setup(editor.FileFormat());
        editor.Save(path, 0, 2);
    }
    for (int cycle = 0; cycle < cycles; ++cycle) {
        TAudioEditor2 editor;
        editor.Open(path);
        const std::int64_t frames = editor.Document().Length();
        std::vector<float> got(std::size_t(frames * channels));
        editor.Document().Samples().ReadInterleaved(0, frames, got.data());
        row.Frames.push_back(frames);
        row.Moved.push_back(Moved(sound, got, rate, channels));
        row.Correlation.push_back(Correlation(sound, got, channels, 0));
        if (cycle + 1 == cycles) break;
        setup(editor.FileFormat());
        editor.Save(path, 0, 2);
    }
    return row;
}

// The row of the table for a cycled file.
std::string TableLine(const std::string& name, const TCycleRow& row) {
    char line[200];
    std::snprintf(line, sizeof line, "%-22s | %6lld %6lld %6lld | %5lld %5lld %5lld | %.3f %.3f\n",
                  name.c_str(), static_cast<long long>(row.Frames[0]), static_cast<long long>(row.Frames[1]),
                  static_cast<long long>(row.Frames[2]), static_cast<long long>(row.Moved[0]),
                  static_cast<long long>(row.Moved[1]), static_cast<long long>(row.Moved[2]),
                  row.Correlation[0], row.Correlation[2]);
    return line;
}

constexpr int Cycles = 3;
const char* const TableHead =
    "file                   | frames after cycle 1, 2, 3 | moved (frames) 1, 2, 3 | correlation 1, 3\n";

// Every open gives the document's length, and the sound stays where it was, to the millisecond; where
// three generations of the codec left little of the tone (the lowest stereo rates), its level no longer
// places it as closely, but still within half a codec frame.
void ExpectTheDocumentsLengthAndPlace(const TCycleRow& row) {
    const std::int64_t near = row.Correlation.back() > 0.9 ? row.Rate / 1000 : 288;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        EXPECT_EQ(row.Frames[std::size_t(cycle)], row.Rate) << "cycle " << cycle + 1;
        EXPECT_LE(std::abs(row.Moved[std::size_t(cycle)]), near) << "cycle " << cycle + 1;
    }
    EXPECT_LE(std::abs(row.Moved[0]), row.Rate / 1000);
    EXPECT_GT(row.Correlation[0], 0.7) << "the first save keeps the tone as it lay";
}

void WriteTable(const std::string& name, const std::string& table) {
    std::filesystem::create_directories(OLVA_TEST_OUT_DIR);
    std::ofstream(std::string(OLVA_TEST_OUT_DIR) + "/" + name) << table;
}

std::vector<int> BitRates(int rate) {
    if (rate >= 32000) return {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    return {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
}

TEST(Mp3Length, EveryRateBitRateAndModeReopensAtTheDocumentsLengthSaveAfterSave) {
    std::string table = TableHead;
    for (int rate : {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000})
        for (int kbps : BitRates(rate))
            for (auto [channels, mode] : {std::pair{1, 1}, {2, 1}, {2, 2}, {2, 4}}) {
                // Every bit rate in mono and joint stereo (the usual modes); plain stereo and dual
                // channels at the lowest and highest few, where the frames are smallest and largest.
                const std::vector<int> all = BitRates(rate);
                const bool edge = kbps <= all[3] || kbps >= all[all.size() - 2];
                if (((mode == 1 && channels == 2) || mode == 4) && !edge) continue;
                const std::string name =
                    std::to_string(rate) + " " + std::to_string(kbps) + " kbps " + ModeName(channels, mode);
                const TCycleRow row = Cycle(
                    name, rate, channels,
                    [=](TAudioEditor2FileFormat& f) { f.SetMP3CBR(rate, kbps, channels, mode); }, Cycles);
                table += TableLine(name, row);
                SCOPED_TRACE(TableLine(name, row));
                ExpectTheDocumentsLengthAndPlace(row);
            }
    WriteTable("mp3-length-cycles.txt", table);
}

// The encoder's presets (the lowest of them write frames too small for the encoder's own length frame)
// and its variable and average rates at their lowest.
TEST(Mp3Length, PresetsAndVariableRatesReopenAtTheDocumentsLength) {
    std::string table = TableHead;
    for (int preset = 1; preset <= 11; ++preset) {
        const mp3_presets::TPreset p = mp3_presets::Get(preset);
        const std::string name = "preset " + std::to_string(preset);
        const TCycleRow row = Cycle(
            name, p.SampleRate, p.Channels,
            [=](TAudioEditor2FileFormat& f) {
                TAudioEditor2LameEnc lame;
                lame.SetPreset(preset);
                f.SetMP3(lame);
            },
            Cycles);
        table += TableLine(name, row);
        SCOPED_TRACE(TableLine(name, row));
        ExpectTheDocumentsLengthAndPlace(row);
    }
    for (int rate : {8000, 22050, 44100})
        for (int channels : {1, 2})
            for (int average : {0, 1}) {
                const int lowest = BitRates(rate)[0];
                const std::string name = std::to_string(rate) + (average ? " abr " : " vbr q9 ") +
                                         std::to_string(lowest) + (channels == 1 ? " mono" : " joint");
                const TCycleRow row = Cycle(
                    name, rate, channels,
                    [=](TAudioEditor2FileFormat& f) {
                        f.SetMP3CBR(rate, lowest, channels, 2); // the rate the settings below are for
                        TAudioEditor2LameEnc lame;
                        lame.SetChannels(channels);
                        lame.SetChannelMode(2);
                        lame.SetMinBitRate(lowest);
                        lame.SetMaxBitRate(BitRates(rate)[1]);
                        lame.SetBitRateMode(average ? 4 : 0);
                        lame.SetAverageBitRate(lowest);
                        lame.SetVBRQuality(9);
                        f.SetMP3(lame);
                    },
                    Cycles);
                table += TableLine(name, row);
                SCOPED_TRACE(TableLine(name, row));
                ExpectTheDocumentsLengthAndPlace(row);
            }
    WriteTable("mp3-length-presets.txt", table);
}

// The samples the editor opens from a file.
std::vector<float> Opened(const std::string& path) {
    TAudioEditor2 editor;
    editor.Open(path);
    std::vector<float> got(std::size_t(editor.Document().Length() * editor.Document().Channels()));
    editor.Document().Samples().ReadInterleaved(0, editor.Document().Length(), got.data());
    return got;
}

// With "Write XING compatible variable bit rate header" unticked the stream has no length frame, and the
// ID3 tag tells where the sound starts and ends instead: each open is as long as the document with the
// sound where it was, save after save, and gives exactly the samples of the same settings with the
// length frame.
TEST(Mp3Length, WithoutTheLengthFrameReopensAtTheDocumentsLengthSaveAfterSave) {
    std::string table = TableHead;
    for (int rate : {8000, 16000, 22050, 44100, 48000})
        for (int channels : {1, 2})
            for (int average : {0, 1}) {
                const std::vector<int> rates = BitRates(rate);
                const std::string name = std::to_string(rate) + (average ? " abr " : " vbr q5 ") +
                                         (channels == 1 ? "mono" : "joint") + " no length frame";
                auto setup = [&](bool lengthFrame) {
                    return [=](TAudioEditor2FileFormat& f) {
                        f.SetMP3CBR(rate, rates[2], channels, 2); // the rate the settings below are for
                        TAudioEditor2LameEnc lame;
                        lame.SetChannels(channels);
                        lame.SetChannelMode(2);
                        lame.SetMinBitRate(rates[0]);
                        lame.SetMaxBitRate(rates.back());
                        lame.SetBitRateMode(average ? 4 : 0);
                        lame.SetAverageBitRate(rates[4]);
                        lame.SetVBRQuality(5);
                        lame.SetXingHeader(lengthFrame ? -1 : 0);
                        f.SetMP3(lame);
                    };
                };
                const TCycleRow row = Cycle(name, rate, channels, setup(false), Cycles);
                table += TableLine(name, row);
                SCOPED_TRACE(TableLine(name, row));
                ExpectTheDocumentsLengthAndPlace(row);
                EXPECT_EQ(row.Moved[0], 0) << "the first open has the sound where it was";
                // One save each way from the same document.
                const std::string without = Scratch("no-length-frame.mp3"),
                                  with = Scratch("length-frame.mp3");
                TAudioEditor2 editor;
                editor.New(rate, channels);
                editor.PutSamples(SweptTone(rate, channels, 1.0));
                setup(false)(editor.FileFormat());
                editor.Save(without, 0, 2);
                setup(true)(editor.FileFormat());
                editor.Save(with, 0, 2);
                EXPECT_TRUE(Opened(without) == Opened(with))
                    << "the samples differ from the file with the frame";
            }
    WriteTable("mp3-length-no-length-frame.txt", table);
}

// A file of a few frames (a click, a short word) is too short for the reader to tell its format by
// looking at it; it still opens, as long as it was, save after save.
TEST(Mp3Length, AFileOfAFewFramesOpensAgain) {
    struct TShort {
        int Rate, Kbps, Channels;
        std::int64_t Frames;
    };
    // The last rows are documents shorter than about 30 ms, for which the encoder writes one frame more
    // than it counts in its own length frame: down to a single frame, with its frame and with ours.
    std::vector<TShort> cases = {{22050, 8, 2, 575},
                                 {22050, 8, 2, 577},
                                 {8000, 32, 2, 1151},
                                 {8000, 128, 2, 1151},
                                 {8000, 128, 2, 1153}};
    for (std::int64_t frames : {1, 100, 575, 1151, 1199})
        for (const TShort& c : {TShort{44100, 128, 2, 0}, TShort{44100, 32, 1, 0}, TShort{22050, 64, 1, 0},
                                TShort{22050, 8, 2, 0}, TShort{8000, 16, 1, 0}, TShort{48000, 320, 2, 0}})
            cases.push_back({c.Rate, c.Kbps, c.Channels, frames});
    for (const TShort& c : cases) {
        const std::string name = std::to_string(c.Rate) + " " + std::to_string(c.Kbps) + " kbps " +
                                 std::to_string(c.Channels) + " channels " + std::to_string(c.Frames) +
                                 " frames";
        SCOPED_TRACE(name);
        const std::string path =
            Scratch("short-" + std::to_string(c.Rate) + "-" + std::to_string(c.Kbps) + "-" +
                    std::to_string(c.Channels) + "-" + std::to_string(c.Frames) + ".mp3");
        // A low tone, 0.05 radians a frame (its level and pitch decide whether the reader can tell the file's
        // format by looking at it).
        std::vector<float> tone(std::size_t(c.Frames * c.Channels));
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = float(0.3 * std::sin(0.05 * double(i / std::size_t(c.Channels))));
        auto setup = [&](TAudioEditor2FileFormat& f) { f.SetMP3CBR(c.Rate, c.Kbps, c.Channels, 2); };
        {
            TAudioEditor2 editor;
            editor.New(c.Rate, c.Channels);
            editor.PutSamples(tone);
            setup(editor.FileFormat());
            editor.Save(path, 0, 2);
        }
        for (int cycle = 1; cycle <= Cycles; ++cycle) {
            TAudioEditor2 editor;
            ASSERT_NO_THROW(editor.Open(path)) << "cycle " << cycle;
            EXPECT_EQ(editor.Document().Length(), c.Frames) << "cycle " << cycle;
            setup(editor.FileFormat());
            editor.Save(path, 0, 2);
        }
    }
}

// A tiny document's sound: silence, a low tone, or a hiss (a frame's worth of it gives the reader's format
// probes something other than a tone to take for another format's data).
std::vector<float> TinySound(const std::string& kind, std::int64_t frames, int channels) {
    std::vector<float> v(std::size_t(frames * channels), 0.0f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (kind == "tone") v[i] = float(0.3 * std::sin(0.05 * double(i / std::size_t(channels))));
        if (kind == "hiss") v[i] = float(double(i * 7919 % 1000) / 1000.0 - 0.5);
    }
    return v;
}

// Every document the program can save, however short, opens again as long as it was, save after save: a
// table of tiny lengths (down to a single frame, and the 2 ms of a click) of silence, a tone and a hiss,
// in constant, variable and average rates, mono and stereo, with the length frame and without it.
TEST(Mp3Length, EveryTinyDocumentReopensInEveryRateAndModeWithAndWithoutTheLengthFrame) {
    struct TRateMode {
        const char* Name;
        int BitRateMode; // -1: constant
    };
    for (const TRateMode mode : {TRateMode{"cbr", -1}, TRateMode{"vbr q4", 0}, TRateMode{"abr", 4}})
        for (int rate : {44100, 22050, 8000})
            for (int channels : {1, 2})
                for (bool lengthFrame : {true, false})
                    for (const char* sound : {"silence", "tone", "hiss"})
                        for (std::int64_t frames : {1, 92, 576, 1153}) {
                            SCOPED_TRACE(std::string(mode.Name) + " " + std::to_string(rate) +
                                         (channels == 1 ? " mono " : " joint ") +
                                         (lengthFrame ? "with" : "without") + " the length frame, " +
                                         std::to_string(frames) + " frames of " + sound);
                            const std::vector<int> rates = BitRates(rate);
                            const auto setup = [&](TAudioEditor2FileFormat& f) {
                                f.SetMP3CBR(rate, rates[2], channels, 2);
                                if (mode.BitRateMode < 0 && lengthFrame) return;
                                TAudioEditor2LameEnc lame; // a constant rate as an average held to it
                                const bool constant = mode.BitRateMode < 0;
                                lame.SetChannels(channels);
                                lame.SetChannelMode(2);
                                lame.SetMinBitRate(constant ? rates[2] : rates[0]);
                                lame.SetMaxBitRate(constant ? rates[2] : rates.back());
                                lame.SetBitRateMode(constant ? 4 : mode.BitRateMode);
                                lame.SetAverageBitRate(rates[constant ? 2 : 4]);
                                lame.SetVBRQuality(4);
                                lame.SetXingHeader(lengthFrame ? -1 : 0);
                                f.SetMP3(lame);
                            };
                            const std::string path = Scratch("tiny.mp3");
                            {
                                TAudioEditor2 editor;
                                editor.New(rate, channels);
                                editor.PutSamples(TinySound(sound, frames, channels));
                                setup(editor.FileFormat());
                                editor.Save(path, 0, 2);
                            }
                            for (int cycle = 1; cycle <= 2; ++cycle) {
                                TAudioEditor2 editor;
                                try {
                                    editor.Open(path);
                                } catch (const Exception& e) {
                                    ADD_FAILURE() << "cycle " << cycle << ": " << e.Message();
                                    break;
                                }
                                EXPECT_EQ(editor.Document().Length(), frames) << "cycle " << cycle;
                                EXPECT_EQ(editor.Document().Channels(), channels) << "cycle " << cycle;
                                setup(editor.FileFormat());
                                editor.Save(path, 0, 2);
                            }
                        }
}

} // namespace mp3_length_test
