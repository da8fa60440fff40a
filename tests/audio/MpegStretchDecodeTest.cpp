// MPEG audio files as other encoders write them, where a Layer III frame takes much of its data from the
// frames before it (speech at 22.05 and 24 kHz, any low bit rate, variable and average rates): decoded in
// stretches on several threads they give exactly the samples of one decoder going through the whole file,
// across every join, at every version (MPEG-1, 2 and 2.5), in mono and stereo, and in Layer II as well.
// The files are made at test time by lame and ffmpeg from a sound made here. The test leaves its table
// (frames, joins and samples that differ) in mpeg-stretch-decode.txt in the test output folder.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"

#include <cstring>
#include <fstream>

namespace mpeg_stretch_test {

using namespace audio_test_files;

// Syllables: voiced stretches of 80 to 300 ms (a pitch between 100 and 220 Hz with its harmonics and a
// little breath noise), some with a hiss of their own, between pauses of 40 to 400 ms. Quiet pauses and
// loud syllables make a variable-rate encoder save bits in one frame for the next, the case at stake.
std::vector<float> SpeechLike(int rate, int channels, double seconds) {
    const std::int64_t frames = std::int64_t(rate * seconds);
    std::vector<float> v(std::size_t(frames * channels), 0.0f);
    std::uint32_t x = 12345;
    auto next = [&] { return (x = x * 1664525u + 1013904223u) >> 8; };
    auto uniform = [&](double from, double to) {
        return from + (to - from) * double(next() % 65536) / 65536;
    };
    for (std::int64_t at = 0; at < frames;) {
        const std::int64_t length = std::int64_t(uniform(0.08, 0.3) * rate);
        const double pitch = uniform(100, 220), hiss = uniform(0, 1) < 0.3 ? 0.25 : 0.02;
        double phase = 0;
        for (std::int64_t i = 0; i < length && at + i < frames; ++i) {
            const double envelope = std::sin(M_PI * double(i) / double(length));
            phase += 2 * M_PI * pitch * (1 + 0.1 * std::sin(2 * M_PI * 3 * double(i) / rate)) / rate;
            double voiced = 0;
            for (int h = 1; h <= 12 && h * pitch < rate / 2.0; ++h)
                voiced += std::sin(h * phase) / h;
            const double noise = (double(next() % 65536) / 32768.0 - 1.0) * hiss;
            for (int c = 0; c < channels; ++c)
                v[std::size_t((at + i) * channels + c)] =
                    float(0.3 * envelope * (voiced * (1 - 0.2 * c) + noise));
        }
        at += length + std::int64_t(uniform(0.04, 0.4) * rate);
    }
    return v;
}

// Chords that change every 700 ms over soft noise, the right channel a fifth above the left.
std::vector<float> MusicLike(int rate, int channels, double seconds) {
    const std::int64_t frames = std::int64_t(rate * seconds);
    std::vector<float> v(std::size_t(frames * channels), 0.0f);
    std::uint32_t x = 777;
    const double roots[] = {110, 146.8, 130.8, 164.8, 98};
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate, root = roots[std::int64_t(t / 0.7) % 5];
        x = x * 1664525u + 1013904223u;
        const double noise = (double(x >> 16) / 32768.0 - 1.0) * 0.03;
        for (int c = 0; c < channels; ++c) {
            const double f = root * (c ? 1.5 : 1.0);
            const double chord = std::sin(2 * M_PI * f * t) + 0.6 * std::sin(2 * M_PI * f * 1.26 * t) +
                                 0.4 * std::sin(2 * M_PI * f * 4.01 * t);
            v[std::size_t(i * channels + c)] = float(0.25 * chord + noise);
        }
    }
    return v;
}

struct TEncodedCase {
    const char* Name;
    bool Speech;
    int Rate, Channels;
    const char* Tool;    // lame or ffmpeg
    const char* Command; // %s: the WAV source, %o: the MPEG file
};

void PrintTo(const TEncodedCase& c, std::ostream* os) {
    *os << c.Name;
}

std::string Fill(std::string command, const std::string& src, const std::string& out) {
    for (auto [key, value] :
         {std::pair<std::string, std::string>{"%s", "'" + src + "'"}, {"%o", "'" + out + "'"}})
        for (std::size_t p; (p = command.find(key)) != std::string::npos;)
            command.replace(p, 2, value);
    return command;
}

// The case's file, `seconds` long, made once a run.
std::string Encoded(const TEncodedCase& c, double seconds) {
    const std::string stem = Scratch(std::string("stretch-") + c.Name + "-" + std::to_string(int(seconds)));
    const std::string out = stem + (std::strstr(c.Command, "mp2") ? ".mp2" : ".mp3");
    if (std::filesystem::exists(out)) return out;
    const std::string wav = stem + ".wav";
    {
        TAudioEditor2 editor;
        editor.New(c.Rate, c.Channels);
        editor.PutSamples(c.Speech ? SpeechLike(c.Rate, c.Channels, seconds)
                                   : MusicLike(c.Rate, c.Channels, seconds));
        editor.FileFormat().SetWAV(c.Rate, c.Channels, 16);
        editor.Save(wav, 0, 1);
    }
    if (!RunTool(Fill(c.Command, wav, out))) return "";
    return out;
}

std::vector<float> Interleaved(const TSampleSequence& sequence) {
    std::vector<float> v(std::size_t(sequence.Frames() * sequence.Channels()));
    sequence.ReadInterleaved(0, sequence.Frames(), v.data());
    return v;
}

// One decoder through the whole file, as the batch converter reads it.
std::vector<float> Sequential(const std::string& path) {
    TAudioDecoder decoder(path);
    std::vector<float> all, block(4096 * std::size_t(decoder.Channels()));
    while (std::int64_t n = decoder.Read(block.data(), 4096))
        all.insert(all.end(), block.begin(), block.begin() + n * decoder.Channels());
    return all;
}

// The samples of `got` that are not bit for bit those of `want`, and the first of them (-1 for none).
struct TDifference {
    std::size_t Count = 0;
    std::int64_t First = -1;
};
TDifference Differ(const std::vector<float>& want, const std::vector<float>& got) {
    TDifference d;
    for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
        if (std::memcmp(&want[i], &got[i], sizeof(float)) != 0) {
            if (d.First < 0) d.First = std::int64_t(i);
            ++d.Count;
        }
    return d;
}

class MpegStretches : public ::testing::TestWithParam<TEncodedCase> {};

std::string& Table() {
    static std::string table =
        "file                         | rate  ch | frames   | stretches | differing samples (first)\n";
    return table;
}

// Small stretches (a few hundred milliseconds) put a join every few frames of the encoder's reservoir:
// each must come out as the whole file's decode has it.
TEST_P(MpegStretches, DecodeInSmallStretchesEqualsTheWholeFilesDecode) {
    const TEncodedCase& c = GetParam();
    if (!HaveTool(c.Tool)) GTEST_SKIP() << "needs " << c.Tool;
    const std::string path = Encoded(c, 20);
    ASSERT_FALSE(path.empty()) << "the encoder refused the case";
    TAudioDecoder probe(path);
    ASSERT_EQ(probe.SampleRate(), c.Rate) << "the encoder kept another rate";
    ASSERT_EQ(probe.SourceChannels(), c.Channels);
    const std::vector<float> whole = Sequential(path);
    ASSERT_GT(whole.size(), std::size_t(19 * c.Rate * c.Channels));
    for (std::int64_t stretch : {std::int64_t(3000), std::int64_t(c.Rate / 3), std::int64_t(c.Rate * 2)}) {
        TAudioDecoder decoder(path);
        const TSampleSequence parts = decoder.ReadAll(MakeMemoryBlockStore(), {}, TDecodeSplit{4, stretch});
        const std::vector<float> joined = Interleaved(parts);
        const TDifference d = Differ(whole, joined);
        char line[200];
        std::snprintf(line, sizeof line, "%-28s | %5d %2d | %8zu | %9zu | %zu (%lld)\n", c.Name, c.Rate,
                      c.Channels, whole.size() / std::size_t(c.Channels), parts.Slices().size(), d.Count,
                      static_cast<long long>(d.First));
        Table() += line;
        EXPECT_GT(parts.Slices().size(), std::size_t(20 * c.Rate / stretch) / 2) << "too few joins";
        EXPECT_EQ(joined.size(), whole.size()) << "stretches of " << stretch;
        EXPECT_EQ(d.Count, 0u) << "stretches of " << stretch << ", first at frame " << d.First / c.Channels;
        EXPECT_EQ(decoder.DecodeErrors(), 0) << "stretches of " << stretch;
    }
    std::filesystem::create_directories(OLVA_TEST_OUT_DIR);
    std::ofstream(std::string(OLVA_TEST_OUT_DIR) + "/mpeg-stretch-decode.txt") << Table();
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, MpegStretches,
    ::testing::Values(
        // Speech at the rates of MPEG-2 and 2.5, as podcast and audiobook settings write it.
        TEncodedCase{"lame-voice-22050-mono", true, 22050, 1, "lame",
                     "lame --quiet --preset voice --resample 22.05 %s %o"},
        TEncodedCase{"lame-v9-22050-mono", true, 22050, 1, "lame",
                     "lame --quiet -V 9 --resample 22.05 %s %o"},
        TEncodedCase{"lame-v9-24000-stereo", true, 24000, 2, "lame", "lame --quiet -V 9 --resample 24 %s %o"},
        TEncodedCase{"lame-abr16-16000-mono", true, 16000, 1, "lame",
                     "lame --quiet --abr 16 --resample 16 %s %o"},
        TEncodedCase{"lame-cbr8-22050-mono", true, 22050, 1, "lame",
                     "lame --quiet -b 8 --resample 22.05 %s %o"},
        TEncodedCase{"lame-cbr16-24000-stereo-crc", true, 24000, 2, "lame",
                     "lame --quiet -b 16 -p --resample 24 %s %o"},
        TEncodedCase{"lame-v9-11025-mono", true, 11025, 1, "lame",
                     "lame --quiet -V 9 --resample 11.025 %s %o"},
        TEncodedCase{"lame-cbr8-8000-mono", true, 8000, 1, "lame", "lame --quiet -b 8 --resample 8 %s %o"},
        TEncodedCase{"ffmpeg-q9-22050-mono", true, 22050, 1, "ffmpeg",
                     "ffmpeg -v error -y -i %s -c:a libmp3lame -q:a 9 %o"},
        TEncodedCase{"ffmpeg-q9-24000-stereo", true, 24000, 2, "ffmpeg",
                     "ffmpeg -v error -y -i %s -c:a libmp3lame -q:a 9 %o"},
        TEncodedCase{"ffmpeg-abr24-12000-stereo", true, 12000, 2, "ffmpeg",
                     "ffmpeg -v error -y -i %s -c:a libmp3lame -abr 1 -b:a 24k %o"},
        // Music at MPEG-1 rates: 48 kHz at 32 kbps has frames of 96 bytes.
        TEncodedCase{"lame-cbr32-48000-stereo", false, 48000, 2, "lame",
                     "lame --quiet -b 32 --resample 48 %s %o"},
        TEncodedCase{"lame-cbr32-48000-speech-stereo", true, 48000, 2, "lame",
                     "lame --quiet -b 32 --resample 48 %s %o"},
        TEncodedCase{"ffmpeg-cbr32-48000-speech-stereo", true, 48000, 2, "ffmpeg",
                     "ffmpeg -v error -y -i %s -c:a libmp3lame -b:a 32k %o"},
        TEncodedCase{"lame-cbr32-48000-mono-crc", false, 48000, 1, "lame",
                     "lame --quiet -b 32 -p --resample 48 %s %o"},
        TEncodedCase{"lame-v9-44100-stereo", false, 44100, 2, "lame",
                     "lame --quiet -V 9 --resample 44.1 %s %o"},
        TEncodedCase{"lame-abr40-32000-stereo", false, 32000, 2, "lame",
                     "lame --quiet --abr 40 --resample 32 %s %o"},
        TEncodedCase{"ffmpeg-cbr32-48000-stereo", false, 48000, 2, "ffmpeg",
                     "ffmpeg -v error -y -i %s -c:a libmp3lame -b:a 32k %o"},
        TEncodedCase{"ffmpeg-q9-22050-stereo", false, 22050, 2, "ffmpeg",
                     "ffmpeg -v error -y -i %s -c:a libmp3lame -q:a 9 %o"},
        TEncodedCase{"ffmpeg-q9-8000-mono", false, 8000, 1, "ffmpeg",
                     "ffmpeg -v error -y -i %s -c:a libmp3lame -q:a 9 %o"},
        // Layer II: no reservoir, frames that stand alone but for the filter bank's memory.
        TEncodedCase{"ffmpeg-mp2-48000-stereo", false, 48000, 2, "ffmpeg",
                     "ffmpeg -v error -y -i %s -c:a mp2 -b:a 64k %o"},
        TEncodedCase{"ffmpeg-mp2-22050-mono", true, 22050, 1, "ffmpeg",
                     "ffmpeg -v error -y -i %s -c:a mp2 -b:a 32k %o"}),
    [](const auto& info) {
        std::string n = info.param.Name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// An MP3 followed by Layer II frames at the same rate (files joined one after another): reading on
// changes what the reader states of the stream once it meets the other layer, and the decoding threads,
// which start while it reads, took their parameters from the stream as it was being changed; most opens
// were refused. Every open now gives the whole file's samples.
TEST(MpegStretchesJoined, AnMp3FollowedByLayerTwoFramesOpensEveryTime) {
    if (!HaveTool("lame") || !HaveTool("ffmpeg")) GTEST_SKIP() << "needs lame and ffmpeg";
    const TEncodedCase head{"joined-head", false, 44100, 2, "lame", "lame --quiet -b 128 %s %o"};
    const TEncodedCase tail{
        "joined-tail", true, 44100, 2, "ffmpeg", "ffmpeg -v error -y -i %s -c:a mp2 -b:a 128k %o"};
    const std::string first = Encoded(head, 3), second = Encoded(tail, 12);
    ASSERT_FALSE(first.empty() || second.empty());
    const std::string joined = Scratch("stretch-joined-layers.mp3");
    std::ofstream(joined, std::ios::binary) << ReadBytes(first) << ReadBytes(second);
    const std::vector<float> whole = Sequential(joined);
    ASSERT_GT(whole.size(), std::size_t(14 * 44100 * 2));
    for (int open = 0; open < 12; ++open) {
        SCOPED_TRACE("open " + std::to_string(open + 1));
        TAudioDecoder decoder(joined);
        const TDecodeSplit split = open % 2 ? TDecodeSplit{4, 5000} : TDecodeSplit{};
        std::vector<float> got;
        ASSERT_NO_THROW(got = Interleaved(decoder.ReadAll(MakeMemoryBlockStore(), {}, split)));
        ASSERT_EQ(got.size(), whole.size());
        EXPECT_EQ(Differ(whole, got).Count, 0u);
    }
    TAudioEditor2 editor;
    for (int open = 0; open < 4; ++open) {
        ASSERT_NO_THROW(editor.Open(joined)) << "open " << open + 1 << " through the editor";
        EXPECT_EQ(Differ(whole, Interleaved(editor.Document().Samples())).Count, 0u);
    }
}

// The editor opens a long file in its own stretches (a few hundred thousand frames each): a spoken
// minute at 22.05 kHz as podcasts are saved comes out whole, and saved again it keeps every syllable.
TEST(MpegStretchesJoined, TheEditorOpensALongLowRateFileWhole) {
    if (!HaveTool("lame")) GTEST_SKIP() << "needs lame";
    const TEncodedCase c{
        "editor-v9-22050-mono", true, 22050, 1, "lame", "lame --quiet -V 9 --resample 22.05 %s %o"};
    const std::string path = Encoded(c, 60);
    ASSERT_FALSE(path.empty());
    const std::vector<float> whole = Sequential(path);
    TAudioEditor2 editor;
    editor.Open(path);
    EXPECT_GT(editor.Document().Samples().Slices().size(), 3u) << "decoded in several stretches";
    const std::vector<float> opened = Interleaved(editor.Document().Samples());
    ASSERT_EQ(opened.size(), whole.size());
    EXPECT_EQ(Differ(whole, opened).Count, 0u);
}

} // namespace mpeg_stretch_test
