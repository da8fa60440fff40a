// MP3 files joined one after another into one file (as a plain copy of one file's bytes after the
// other's makes them), and songs chained in one Ogg file, open whole, every part at its own pitch and
// level, in the rate and channels of the first part, through the editor and through the block reader of
// the batch converter alike.
#include "AudioTestFiles.h"

#include "audio/AudioEditor2.h"
#include "audio/AudioFile2.h"

#include <filesystem>
#include <fstream>

namespace joined_streams_test {

using namespace audio_test_files;

// An MP3 (or Ogg Vorbis) file of a 440 Hz tone, `seconds` long, at this rate and channel count, written
// by the editor.
std::string ToneFile(const std::string& name, int rate, int channels, double seconds, bool ogg) {
    const std::string path = Scratch(name + (ogg ? ".ogg" : ".mp3"));
    TAudioEditor2 editor;
    editor.New(rate, channels);
    std::vector<float> tone(std::size_t(rate * seconds) * std::size_t(channels));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(0.5 * std::sin(2 * M_PI * 440.0 * double(i / std::size_t(channels)) / rate));
    editor.PutSamples(tone);
    if (ogg) {
        editor.FileFormat().SetOGG(rate, channels, 0, 0, 0, 600);
        editor.Save(path, 0, 6);
    } else {
        editor.FileFormat().SetMP3CBR(rate, rate >= 32000 ? 128 : 64, channels, channels == 2 ? 2 : 1);
        editor.Save(path, 0, 2);
    }
    return path;
}

std::string Joined(const std::string& name, const std::vector<std::string>& parts) {
    const std::string path = Scratch(name + std::filesystem::path(parts[0]).extension().string());
    std::ofstream out(path, std::ios::binary);
    for (const std::string& part : parts)
        out << ReadBytes(part);
    return path;
}

struct TTenth {
    double Pitch; // in Hz, between its first and last rise through zero
    double Level; // root mean square
    bool Whole;   // the tone sounds all through the tenth
};

// Each tenth of a second of one channel in which a tone sounds. A rise through zero counts once the
// sound has come up from below -0.05 to above 0.05, so that the near silence of an encoder's delay
// between parts counts none.
std::vector<TTenth> Tenths(const std::vector<float>& v, int rate, int channels, int channel) {
    std::vector<TTenth> tenths;
    const std::size_t frames = v.size() / std::size_t(channels), window = std::size_t(rate / 10);
    for (std::size_t at = 0; at + window <= frames; at += window) {
        std::vector<std::size_t> rises;
        bool below = false;
        double energy = 0;
        for (std::size_t i = at; i < at + window; ++i) {
            const float x = v[i * std::size_t(channels) + std::size_t(channel)];
            energy += double(x) * x;
            if (x < -0.05f) below = true;
            if (below && x > 0.05f) {
                rises.push_back(i);
                below = false;
            }
        }
        if (rises.size() < 10) continue;
        const double span = double(rises.back() - rises.front()) / rate;
        tenths.push_back({double(rises.size() - 1) / span, std::sqrt(energy / double(window)), span > 0.09});
    }
    return tenths;
}

std::vector<float> Samples(const TAudioEditor2& editor) {
    const TAudioDocument& document = editor.Document();
    std::vector<float> v(std::size_t(document.Length()) * std::size_t(document.Channels()));
    document.Samples().ReadInterleaved(0, document.Length(), v.data());
    return v;
}

std::vector<float> ReadThroughBlocks(const std::string& path, int& rate, int& channels) {
    TAudioFile2 reader;
    reader.Open(path);
    rate = reader.GetDecodedSampleRate();
    channels = reader.GetDecodedChannels();
    std::vector<float> all;
    for (std::vector<float> block; !(block = reader.Read(65536)).empty();)
        all.insert(all.end(), block.begin(), block.end());
    return all;
}

struct TJoin {
    const char* Name;
    int FirstRate, FirstChannels, SecondRate, SecondChannels;
    bool Ogg = false;          // songs chained in an Ogg file rather than MP3 files joined
    double FirstSeconds = 1.0; // a long first part is all the reader looks at when it opens the file
};

void PrintTo(const TJoin& c, std::ostream* os) {
    *os << c.Name;
}

class JoinedMp3 : public ::testing::TestWithParam<TJoin> {};

TEST_P(JoinedMp3, EveryPartKeepsItsPitchAndLength) {
    const TJoin& c = GetParam();
    const std::string path =
        Joined(c.Name,
               {ToneFile(std::string(c.Name) + "-first", c.FirstRate, c.FirstChannels, c.FirstSeconds, c.Ogg),
                ToneFile(std::string(c.Name) + "-second", c.SecondRate, c.SecondChannels, 1.0, c.Ogg)});
    TAudioEditor2 editor;
    editor.Open(path);
    const int rate = editor.Document().SampleRate(), channels = editor.Document().Channels();
    EXPECT_EQ(rate, c.FirstRate);
    EXPECT_EQ(channels, c.FirstChannels);
    // The tone's seconds, and the second part's encoder delay and padding, which the joined file no
    // longer states (three of its frames at most: 0.22 s at 8 kHz).
    const std::int64_t seconds = std::int64_t(c.FirstSeconds) + 1;
    EXPECT_GE(editor.Document().Length(), seconds * rate - rate / 50);
    EXPECT_LE(editor.Document().Length(), seconds * rate + rate / 4);
    const std::vector<float> opened = Samples(editor);
    int blockRate = 0, blockChannels = 0;
    const std::vector<float> read = ReadThroughBlocks(path, blockRate, blockChannels);
    EXPECT_EQ(blockRate, rate);
    EXPECT_EQ(blockChannels, channels);
    EXPECT_EQ(read.size(), opened.size()) << "the block reader reads the same sound";
    for (const auto& [sound, road] : {std::pair{&opened, "editor"}, {&read, "block reader"}})
        for (int channel = 0; channel < channels; ++channel) {
            SCOPED_TRACE(std::string(road) + ", channel " + std::to_string(channel));
            const std::vector<TTenth> tenths = Tenths(*sound, rate, channels, channel);
            // Nearly all of the two seconds is the tone, at its pitch and level (0.5 at its peaks) on
            // every side, whatever channels its part had.
            EXPECT_GE(tenths.size(), std::size_t(seconds * 10 - 1));
            for (const TTenth& tenth : tenths) {
                EXPECT_NEAR(tenth.Pitch, 440.0, 5.0);
                if (tenth.Whole) {
                    EXPECT_NEAR(tenth.Level, 0.5 / std::sqrt(2.0), 0.03);
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Parts, JoinedMp3,
                         ::testing::Values(TJoin{"rate-halves", 44100, 2, 22050, 2},
                                           TJoin{"rate-doubles", 22050, 1, 44100, 1},
                                           TJoin{"rate-and-version-change", 48000, 2, 8000, 2},
                                           TJoin{"stereo-then-mono", 44100, 2, 44100, 1},
                                           TJoin{"mono-then-stereo", 44100, 1, 44100, 2},
                                           TJoin{"mono-then-stereo-at-another-rate", 24000, 1, 44100, 2},
                                           TJoin{"long-first-part", 44100, 2, 22050, 2, false, 8.0},
                                           TJoin{"ogg-rate-halves", 44100, 2, 22050, 2, true},
                                           TJoin{"ogg-stereo-then-mono", 44100, 2, 22050, 1, true},
                                           TJoin{"ogg-mono-then-stereo", 44100, 1, 48000, 2, true}),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

} // namespace joined_streams_test
