// What a save keeps and what a failure says: integer WAV files that save back bit for bit, float WAV
// files that keep levels beyond full scale, MP3 tags in any script and in every text encoding, WMA files
// that start with the first sample and end on the last, MP3 settings the encoder cannot keep, and
// errors that say what happened to the user's own file.
#include "AudioTestFiles.h"

#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"

#include <csignal>
#include <fstream>
#include <sys/resource.h>

namespace fidelity_test {

using namespace audio_test_files;

// Appends the lowest bytes of value, least significant first, as WAV fields are stored. A negative
// sample cast to unsigned keeps its two's complement form: -2 in 3 bytes gives FE FF FF.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// A canonical PCM WAV file of the given samples (already in the file's integer coding).
std::string PcmWav(int rate, int channels, int bits, const std::vector<std::int32_t>& samples) {
    // WAV stores 8-bit samples unsigned with silence at 128, so -128 becomes 0 and 127 becomes
    // 255; wider samples are signed. No pad byte is added, so the data must come to an even number
    // of bytes, as it does for the callers here.
    std::string data;
    for (std::int32_t s : samples)
        Put(data, bits == 8 ? std::uint32_t(s + 128) : std::uint32_t(s), bits / 8);
    std::string file = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the data.
    Put(file, std::uint32_t(36 + data.size()), 4);
    file += "WAVEfmt ";
    Put(file, 16, 4);
    // Format code 1 is plain PCM.
    Put(file, 1, 2);
    Put(file, channels, 2);
    Put(file, rate, 4);
    // Bytes per second, then bytes per frame: 22050 Hz, 2 channels and 16 bits give 88200 and 4.
    Put(file, rate * channels * bits / 8, 4);
    Put(file, channels * bits / 8, 2);
    Put(file, bits, 2);
    file += "data";
    Put(file, std::uint32_t(data.size()), 4);
    return file + data;
}

// The bytes of a WAV file's data chunk.
std::string DataChunk(const std::string& wav) {
    // Takes the first place where the letters "data" occur, so no earlier chunk may contain them.
    // Comparing this part alone lets two files differ in their headers.
    std::size_t at = wav.find("data");
    if (at == std::string::npos) return {};
    // The size is stored lowest byte first. Each char goes through uint8_t because a signed one
    // from 0x80 up would otherwise spread its sign over the higher bits.
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= std::uint32_t(std::uint8_t(wav[at + 4 + i])) << (8 * i);
    return wav.substr(at + 8, size);
}

TEST(Fidelity, UntouchedIntegerWavFilesSaveBackBitForBit) {
    for (int bits : {8, 16, 24}) {
        // Every extreme, zero, the values next to them, and a spread of others.
        const std::int32_t top = (1 << (bits - 1)) - 1, bottom = -(1 << (bits - 1));
        std::vector<std::int32_t> samples = {bottom, bottom + 1, -1, 0, 1, top - 1, top};
        // A fixed start makes the spread the same on each run. The unsigned product wraps at 32
        // bits by definition, and the remainder keeps the value in range: for 16 bits it is 0 to
        // 65535, added to -32768.
        std::uint32_t x = 7;
        while (samples.size() < 2 * 3000) {
            x = x * 1664525u + 1013904223u;
            samples.push_back(bottom + std::int32_t(x % std::uint32_t(top - bottom + 1)));
        }
        std::string source = Scratch("exact-" + std::to_string(bits) + ".wav");
        std::ofstream(source, std::ios::binary) << PcmWav(22050, 2, bits, samples);
        TAudioEditor2 editor;
        editor.Open(source);
        // The format saved is the one opened, so neither resampling nor a change of bit depth has
        // a reason to touch the samples.
        editor.FileFormat().SetWAV(22050, 2, bits);
        std::string saved = Scratch("exact-" + std::to_string(bits) + "-saved.wav");
        editor.Save(saved, 0, 1);
        EXPECT_EQ(DataChunk(ReadBytes(saved)), DataChunk(ReadBytes(source))) << bits << " bits";
    }
}

TEST(Fidelity, FloatWavKeepsLevelsBeyondFullScaleAndIntegerWavClips) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct TCase {
        int Bits;
        std::vector<float> Expected;
    };
    // Not a number is silence, an infinity full scale.
    for (const TCase& c :
         {TCase{32, {1.5f, -2.0f, 0.0f, 1.0f, 0.25f, 1.0f}},
          TCase{16, {32767 / 32768.0f, -1.0f, 0.0f, 32767 / 32768.0f, 0.25f, 32767 / 32768.0f}},
          TCase{8, {127 / 128.0f, -1.0f, 0.0f, 127 / 128.0f, 0.25f, 127 / 128.0f}}}) {
        TAudioEditor2 editor;
        editor.New(8000, 1);
        // The expected values are exact fractions, so they can be compared for equality. At 16
        // bits the highest level is 32767 / 32768, which is why 1.0, 1.5 and infinity all read
        // back as that, while -2.0 stops at -1.0.
        editor.PutSamples({1.5f, -2.0f, nan, inf, 0.25f, 1.0f});
        editor.FileFormat().SetWAV(8000, 1, c.Bits);
        std::string path = Scratch("range-" + std::to_string(c.Bits) + ".wav");
        editor.Save(path, 0, 1);
        TAudioEditor2 reopened;
        reopened.Open(path);
        EXPECT_EQ(reopened.Document().ReadInterleaved(0, 6), c.Expected) << c.Bits << " bits";
    }
}

// An ID3 version 2.4 tag of the given frames.
std::string Id3Tag(const std::vector<std::pair<std::string, std::string>>& frames) {
    // Tag sizes carry 7 bits in each byte with the top bit clear: 300 is 2 * 128 + 44 and becomes
    // 00 00 02 2C.
    auto synchsafe = [](std::size_t n) {
        std::string s;
        for (int shift : {21, 14, 7, 0})
            s += char((n >> shift) & 0x7F);
        return s;
    };
    std::string body;
    // A frame is its four-letter id, the size of its content alone, two flag bytes and the
    // content.
    for (const auto& [id, content] : frames)
        body += id + synchsafe(content.size()) + std::string(2, '\0') + content;
    // The length 6 is given because the literal holds zero bytes, at which a plain conversion to a
    // string would stop. The size after it leaves out the tag's ten header bytes.
    return std::string("ID3\x04\x00\x00", 6) + synchsafe(body.size()) + body;
}

// The byte order mark is put in front as an ordinary code unit, so it comes out in the order of
// the text after it: FF FE for little endian, FE FF for big endian.
std::string Utf16(const std::u16string& text, bool bigEndian, bool bom) {
    std::string out;
    std::u16string all = bom ? u"\uFEFF" + text : text;
    for (char16_t unit : all) {
        char hi = char(unit >> 8), lo = char(unit & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

TEST(Fidelity, Mp3TagsReadInAllFourTextEncodings) {
    // The sound of a plain MP3 of our own, without its tags.
    TAudioEditor2 editor;
    editor.New(44100, 1);
    editor.PutSamples(Sine(44100, 1, 0.5, 440));
    editor.FileFormat().SetMP3CBR(44100, 64, 1);
    std::string plain = Scratch("untagged.mp3");
    editor.Save(plain, 0, 2);
    std::string sound = ReadBytes(plain);
    // The file may begin with a tag of its own, which would be read instead of or along with the
    // one built below. Its size stands in bytes 6 to 9 with 7 bits each and does not count the ten
    // header bytes, hence 10 + size.
    if (sound.rfind("ID3", 0) == 0) {
        std::size_t size = 0;
        for (int i = 6; i < 10; ++i)
            size = (size << 7) | (std::size_t(sound[i]) & 0x7F);
        sound = sound.substr(10 + size);
    }
    // An older kind of tag fills the last 128 bytes and begins with "TAG".
    if (sound.size() >= 128 && sound.compare(sound.size() - 128, 3, "TAG") == 0)
        sound.resize(sound.size() - 128);

    // The first byte of each content names its encoding, 0 to 3. A zero byte has to be built with
    // an explicit length, or the string would be empty. The comment frame also has a language and
    // a description, here empty and closed by a zero, ahead of its text.
    std::string tag = Id3Tag({
        {"TIT2", std::string("\x00", 1) + "Caf\xE9 au lait"},                         // Latin-1
        {"TPE1", std::string("\x01", 1) + Utf16(u"Zo\u00EB \u266A", false, true)},    // UTF-16, BOM
        {"TALB", std::string("\x02", 1) + Utf16(u"\u00C5ngstr\u00F6m", true, false)}, // UTF-16BE
        {"COMM", std::string("\x03", 1) + "eng" + std::string("\x00", 1) + "na\xC3\xAFve \xE2\x9C\x93"},
        {"TDRC", std::string("\x03", 1) + "2021"}, // UTF-8
    });
    std::string tagged = Scratch("four-encodings.mp3");
    std::ofstream(tagged, std::ios::binary) << tag + sound;
    TAudioEditor2 reopened;
    reopened.Open(tagged);
    // Whatever the encoding in the file, the text is handed out as UTF-8.
    EXPECT_EQ(reopened.FileInfo().GetTitle(), "Caf\xC3\xA9 au lait");
    EXPECT_EQ(reopened.FileInfo().GetArtist(), "Zo\xC3\xAB \xE2\x99\xAA");
    EXPECT_EQ(reopened.FileInfo().GetAlbum(), "\xC3\x85ngstr\xC3\xB6m");
    EXPECT_EQ(reopened.FileInfo().GetComment(), "na\xC3\xAFve \xE2\x9C\x93");
    EXPECT_EQ(reopened.FileInfo().GetYear(), "2021");
}

// A WAV file's INFO list says nothing of its text's encoding: UTF-8 text is read as such, other text as
// the Windows-1252 most writers of such files used. Either way the letters reach formats that want
// UTF-8 (OGG comments) or say what they hold (MP3, WMA) as the letters they are.
TEST(Fidelity, WavInfoTextInTheWritersCodePageReadsAsItsLetters) {
    struct TCase {
        const char* Name;
        std::string Stored, Read;
    };
    // In the first case E9 followed by a space cannot be UTF-8, so the code page applies: 80 is
    // the euro sign and FF is ÿ. The second case is valid UTF-8 and must not be converted again.
    for (const TCase& c : {TCase{"windows-1252", "Caf\xE9 cr\xE8me \x80 \xFF",
                                 "Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC \xC3\xBF"},
                           {"utf-8", "Caf\xC3\xA9 \xE2\x99\xAA", "Caf\xC3\xA9 \xE2\x99\xAA"},
                           {"ascii", "Plain", "Plain"}}) {
        std::string wav = PcmWav(8000, 1, 16, std::vector<std::int32_t>(800, 1000));
        std::string text = c.Stored + '\0';
        // Chunks start at even offsets, so an odd text gets a pad byte that its size does not
        // count. The first title has 14 bytes, 15 with its closing zero: 15 is written as the size
        // and 16 bytes are stored.
        if (text.size() & 1) text += '\0';
        std::string list = "INFOINAM";
        Put(list, std::uint32_t(c.Stored.size() + 1), 4);
        list += text;
        std::string chunk = "LIST";
        Put(chunk, std::uint32_t(list.size()), 4);
        wav.insert(wav.find("data"), chunk + list);
        // The inserted list made the file longer, so the RIFF size in bytes 4 to 7 is written anew
        // as the whole length less 8.
        std::string size;
        Put(size, std::uint32_t(wav.size() - 8), 4);
        wav.replace(4, 4, size);
        const std::string path = Scratch(std::string("info-") + c.Name + ".wav");
        std::ofstream(path, std::ios::binary) << wav;

        TAudioEditor2 editor;
        editor.Open(path);
        EXPECT_EQ(editor.FileInfo().GetTitle(), c.Read) << c.Name;
        editor.FileFormat().SetOGG(44100, 1, 96, 0, 0, -1);
        editor.FileFormat().SetMP3CBR(44100, 64, 1);
        // The numbers are the format codes Save takes. One editor writes all three files, so a
        // save must also leave the title it holds intact.
        for (auto [code, ext] : {std::pair{6, ".ogg"}, {2, ".mp3"}, {1, ".wav"}}) {
            const std::string saved = Scratch(std::string("info-") + c.Name + ext);
            editor.Save(saved, 0, code);
            TAudioEditor2 reopened;
            reopened.Open(saved);
            EXPECT_EQ(reopened.FileInfo().GetTitle(), c.Read) << c.Name << ext;
        }
    }
}

TEST(Fidelity, Mp3TagsInAnyScriptSurviveAndAreMarkedAsWhatTheyAre) {
    const std::string title = "Caf\xC3\xA9 \xE2\x99\xAA \xE6\x97\xA5\xE6\x9C\xAC", // café ♪ 日本
        artist = "Zo\xC3\xAB", album = "\xD0\x9C\xD0\xB8\xD1\x80",                 // Zoë, Мир
        comment = "na\xC3\xAFve \xE2\x9C\x93", plainYear = "1999";
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, 0.3, 440));
    editor.FileInfo().SetTitle(title);
    editor.FileInfo().SetArtist(artist);
    editor.FileInfo().SetAlbum(album);
    editor.FileInfo().SetComment(comment);
    editor.FileInfo().SetYear(plainYear);
    editor.FileFormat().SetMP3CBR(44100, 128, 2);
    std::string path = Scratch("script-tags.mp3");
    editor.Save(path, 0, 2);

    TAudioEditor2 reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.FileInfo().GetTitle(), title);
    EXPECT_EQ(reopened.FileInfo().GetArtist(), artist);
    EXPECT_EQ(reopened.FileInfo().GetAlbum(), album);
    EXPECT_EQ(reopened.FileInfo().GetComment(), comment);
    EXPECT_EQ(reopened.FileInfo().GetYear(), plainYear);
    // A second reader checks the title where the tool is installed; without it the test goes on
    // with its own checks.
    if (HaveTool("ffprobe")) {
        EXPECT_EQ(Probe(path)["tag:title"], title);
    }
    // Each text frame's encoding byte says what its bytes are: no frame claims Latin-1 for bytes that
    // are not Latin-1 text, and there is one comment.
    std::string bytes = ReadBytes(path);
    // A frame's header has ten bytes, so its encoding byte is at offset 10, and 0 there would mean
    // Latin-1. The assertion must stop the test when a frame is missing, since the index would
    // then be meaningless.
    for (const char* frame : {"TIT2", "TPE1", "TALB"}) {
        std::size_t at = bytes.find(frame);
        ASSERT_NE(at, std::string::npos) << frame;
        EXPECT_NE(bytes[at + 10], '\0') << frame;
    }
    std::size_t comm = bytes.find("COMM");
    ASSERT_NE(comm, std::string::npos);
    // The search goes on behind the four letters just found, so a hit would be a second comment
    // frame.
    EXPECT_EQ(bytes.find("COMM", comm + 4), std::string::npos);
}

// Sample positions of the peaks of clicks (local maxima above half of full scale) in one channel.
std::vector<std::int64_t> ClickPeaks(const std::vector<float>& samples, int channels) {
    std::vector<std::int64_t> peaks;
    const std::int64_t frames = std::int64_t(samples.size()) / channels;
    for (std::int64_t i = 1; i + 1 < frames; ++i) {
        float v = samples[i * channels], before = samples[(i - 1) * channels],
              after = samples[(i + 1) * channels];
        if (v > 0.5f && v >= before && v > after) peaks.push_back(i);
    }
    return peaks;
}

TEST(Fidelity, WmaSavesStartWithTheFirstSampleAndKeepTheExactLength) {
    struct TCase {
        int Profile, Rate, Channels;
    };
    for (TCase c : {TCase{10, 44100, 2}, {16, 44100, 1}, {23, 22050, 2}, {36, 8000, 1}}) {
        // For 44100 Hz the length is 44100 + 14700 + 17 = 58817 frames, with clicks at 1102, 22050
        // and 56612. One near each end shows a shifted start or a cut tail.
        const std::int64_t length = c.Rate + c.Rate / 3 + 17; // not a whole number of codec frames
        const std::vector<std::int64_t> clicks = {c.Rate / 40, c.Rate / 2, length - c.Rate / 20};
        // Each click is a smooth bump of 13 samples in all channels, 0.9 at its centre and about
        // 0.76 beside it, so there is one clear top to find after lossy coding. Clicks must lie at
        // least 6 frames from either end, or the loop would write outside the samples.
        std::vector<float> samples(std::size_t(length) * c.Channels, 0.0f);
        for (std::int64_t at : clicks)
            for (int k = -6; k <= 6; ++k)
                for (int ch = 0; ch < c.Channels; ++ch)
                    samples[std::size_t(at + k) * c.Channels + ch] = 0.9f * std::exp(-k * k / 6.0f);
        TAudioEditor2 editor;
        editor.New(c.Rate, c.Channels);
        editor.PutSamples(samples);
        editor.FileFormat().SetWMA(c.Profile);
        std::string path = Scratch("priming-" + std::to_string(c.Profile) + ".wma");
        editor.Save(path, 0, 11);

        TAudioEditor2 reopened;
        reopened.Open(path);
        EXPECT_EQ(reopened.Document().Length(), length) << "profile " << c.Profile;
        std::vector<std::int64_t> peaks =
            ClickPeaks(reopened.Document().ReadInterleaved(0, length), c.Channels);
        // The counts must match before the loop below indexes both lists. The length is checked
        // exactly, the peaks only to within 2 samples.
        ASSERT_EQ(peaks.size(), clicks.size()) << "profile " << c.Profile;
        for (std::size_t i = 0; i < clicks.size(); ++i)
            EXPECT_NEAR(double(peaks[i]), double(clicks[i]), 2.0) << "profile " << c.Profile;

        // Another decoder finds the clicks in the same places: the priming is in the file itself.
        if (!HaveTool("ffmpeg")) continue;
        std::string raw = Scratch("priming.f32");
        ASSERT_TRUE(RunTool("ffmpeg -v error -y -i '" + path + "' -f f32le '" + raw + "'"));
        std::string bytes = ReadBytes(raw);
        // The raw output is a bare run of 4-byte floats with interleaved channels, so its bytes
        // are copied straight into the vector.
        std::vector<float> decoded(bytes.size() / 4);
        std::memcpy(decoded.data(), bytes.data(), decoded.size() * 4);
        std::vector<std::int64_t> outside = ClickPeaks(decoded, c.Channels);
        ASSERT_EQ(outside.size(), clicks.size()) << "profile " << c.Profile;
        EXPECT_NEAR(double(outside[0]), double(clicks[0]), 2.0) << "profile " << c.Profile;
    }
}

TEST(Fidelity, Mp3ConstantRatesTheEncoderCannotKeepAreRefused) {
    struct TCase {
        int Rate, Kbps;
        const char* Named; // what the message names
    };
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, 0.1, 440));
    std::string path = Scratch("kept-cbr.mp3");
    // The cases are a bit rate that does not exist, a sample rate MP3 does not have, and two bit
    // rates that exist but not at the given sample rate: 320 is too high for 22050 Hz and 8 too
    // low for 48000 Hz.
    for (TCase c :
         {TCase{44100, 999, "999 kbps"},
          {12345, 128, "8,000, 11,025, 12,000, 16,000, 22,050, 24,000, 32,000, 44,100 or 48,000 Hz"},
          {22050, 320, "320 kbps"},
          {48000, 8, "8 kbps"}}) {
        // The target exists already, so the check after the failed save can tell that the user's
        // file was neither emptied nor replaced.
        std::ofstream(path) << "precious";
        editor.FileFormat().SetMP3CBR(c.Rate, c.Kbps, 2);
        try {
            editor.Save(path, 0, 2);
            // Reached only if Save did not throw. The setter above accepts the values; the refusal
            // is expected from Save.
            ADD_FAILURE() << "no error for " << c.Kbps << " kbps at " << c.Rate << " Hz";
        } catch (const EAudioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Named), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadBytes(path), "precious");
    }
}

TEST(Fidelity, Mp3VariableRateQualitiesOutsideTheScaleAreRefused) {
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, 0.1, 440));
    const std::string path = Scratch("kept-vbr.mp3");
    struct TCase {
        int Quality;
        bool Ok;
    };
    // The scale runs from 0 to 9, so the cases take both ends, the values just outside them and
    // some further off.
    for (TCase c : {TCase{-1, false}, {10, false}, {12, false}, {100, false}, {0, true}, {9, true}}) {
        // Written anew in each round, because a save that succeeds replaces it.
        std::ofstream(path) << "precious";
        TAudioEditor2LameEnc lame;
        lame.SetChannels(2), lame.SetBitRateMode(0), lame.SetVBRQuality(c.Quality);
        // The sample rate comes from this call. The detailed settings go in after it and are the
        // ones the save then follows, as the refused qualities show.
        editor.FileFormat().SetMP3CBR(44100, 128, 2);
        editor.FileFormat().SetMP3(lame);
        if (c.Ok) {
            editor.Save(path, 0, 2);
            EXPECT_NE(ReadBytes(path), "precious") << c.Quality;
            continue;
        }
        try {
            editor.Save(path, 0, 2);
            ADD_FAILURE() << "no error for quality " << c.Quality;
        } catch (const EAudioError& e) {
            EXPECT_NE(std::string(e.what()).find("0 (best) to 9"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadBytes(path), "precious") << c.Quality;
    }
    // The rate of the detailed settings is checked as the constant rate's is.
    TAudioEditor2LameEnc lame;
    // The settings object is left at its defaults, so the bad sample rate can only come from
    // SetMP3CBR.
    editor.FileFormat().SetMP3CBR(12345, 128, 2);
    editor.FileFormat().SetMP3(lame);
    EXPECT_THROW(editor.Save(path, 0, 2), EAudioError);
}

TEST(Fidelity, Mp3AverageRatesOutsideTheFrameRatesAreRefused) {
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, 0.1, 440));
    const std::string path = Scratch("kept-abr.mp3");
    struct TCase {
        int Rate, Kbps;
        bool Ok;
    };
    // 33 lies between the lowest and highest rates but is not one a frame can have. 320 is fine at
    // 44100 Hz and too high at 22050 Hz, where frames end at 160.
    for (TCase c : {TCase{44100, 999, false},
                    {44100, 0, false},
                    {44100, 33, false},
                    {44100, -128, false},
                    {22050, 320, false},
                    {44100, 32, true},
                    {44100, 320, true},
                    {22050, 64, true}}) {
        const std::string named = std::to_string(c.Kbps) + " kbps";
        std::ofstream(path) << "precious";
        TAudioEditor2LameEnc lame;
        lame.SetChannels(2), lame.SetBitRateMode(4), lame.SetAverageBitRate(c.Kbps);
        // The limits and the constant rate are set to values that suit the sample rate, below
        // 32000 Hz a lower set, so the average is the only thing left to refuse.
        lame.SetMinBitRate(c.Rate < 32000 ? 8 : 32), lame.SetMaxBitRate(c.Rate < 32000 ? 160 : 320);
        editor.FileFormat().SetMP3CBR(c.Rate, c.Rate < 32000 ? 64 : 128, 2);
        editor.FileFormat().SetMP3(lame);
        if (c.Ok) {
            editor.Save(path, 0, 2);
            // A save that went through starts with a tag, which also shows that the old content is
            // gone.
            EXPECT_EQ(ReadBytes(path).substr(0, 3), "ID3") << named;
            continue;
        }
        try {
            editor.Save(path, 0, 2);
            ADD_FAILURE() << "no error for an average of " << named << " at " << c.Rate << " Hz";
        } catch (const EAudioError& e) {
            EXPECT_NE(std::string(e.what()).find("average bit rate " + named), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadBytes(path), "precious") << named;
    }
}

TEST(Fidelity, OpeningSaysWhatIsWrongWithTheFile) {
    struct TCase {
        const char* Name;
        std::string Path;
        const char* Says;
    };
    // The folder has the name of a sound file, so its extension alone does not give it away.
    std::string folder = Scratch("a-folder.wav");
    std::filesystem::create_directories(folder);
    std::string empty = Scratch("zero-bytes.mp3");
    std::ofstream(empty).close();
    for (const TCase& c : {TCase{"folder", folder, "folder"},
                           {"empty", empty, "empty"},
                           {"missing", Scratch("not-there.ogg"), "does not exist"}}) {
        TAudioEditor2 editor;
        try {
            editor.Open(c.Path);
            ADD_FAILURE() << "no error for " << c.Name;
        } catch (const EAudioError& e) {
            std::string text = e.what();
            // The message must name the path and the actual cause. The word "damaged" is ruled out
            // because none of the three is a file with broken content.
            EXPECT_NE(text.find(c.Path), std::string::npos) << text;
            EXPECT_NE(text.find(c.Says), std::string::npos) << text;
            EXPECT_EQ(text.find("damaged"), std::string::npos) << text;
        }
    }
}

// Files of this process may grow to `bytes` only; writing past it fails as a full disk does.
class TFileSizeLimit {
public:
    // The old limit and signal handler are kept for the destructor. SIGXFSZ has to be ignored
    // first, since by default it ends the process; ignored, the write returns the error EFBIG
    // instead. Only the soft limit is lowered: the copy of FOld keeps the hard one, so the soft
    // limit can be raised again without special rights.
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler, so the signal is not active again while the low
    // limit still holds.
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldSignal);
    }

private:
    rlimit FOld{};
    void (*FOldSignal)(int) = nullptr;
};

TEST(Fidelity, AFailedWriteNamesTheUsersFileAndItsReason) {
    TAudioEditor2 editor;
    editor.New(44100, 2);
    // Three seconds make 529200 bytes as 16-bit stereo and about 48000 as MP3 at 128 kbps, well
    // past the limit of 16384 set below.
    editor.PutSamples(Sine(44100, 2, 3.0, 440));
    editor.FileFormat().SetWAV(44100, 2, 16);
    editor.FileFormat().SetMP3CBR(44100, 128, 2);
    editor.FileFormat().SetOGG(44100, 2, 128, 0, 0, -1);
    editor.FileFormat().SetWMA(10);
    // The reason is taken from the system's own text for this error, so the expected message
    // follows the platform's wording.
    const std::string reason = std::strerror(EFBIG);
    for (auto [code, ext] : {std::pair{1, ".wav"}, {2, ".mp3"}, {6, ".ogg"}, {11, ".wma"}}) {
        std::string path = Scratch(std::string("no-room") + ext);
        std::ofstream(path) << "precious";
        std::string message;
        {
            // The limit covers the whole process, so it lives in a block of its own and is lifted
            // before the checks run and the next round writes its file. If Save does not throw,
            // the message stays empty and the comparison below fails.
            TFileSizeLimit limit(16384);
            try {
                editor.Save(path, 0, code);
            } catch (const EAudioError& e) {
                message = e.what();
            }
        }
        EXPECT_EQ(message, "Cannot write \"" + path + "\": " + reason + ".") << ext;
        EXPECT_EQ(ReadBytes(path), "precious") << ext;
    }
    // Looks through the whole scratch folder, found as the parent of a path in it, for names
    // containing ".olva-". A failed save must not leave such a file behind.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(Scratch("x")).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".olva-"), std::string::npos) << entry.path();
}

} // namespace fidelity_test
