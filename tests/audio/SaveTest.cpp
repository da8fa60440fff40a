// Saving through the editor and the block writer: every format and setting read back by another tool,
// tags round trips, and failed saves that leave the existing file alone.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "audio/AudioFile2.h"
#include "audio/AudioInformation2.h"

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace save_test {

using namespace audio_test_files;

// Counts frames, not samples, by decoding the whole file until the decoder delivers nothing more.
// The buffer holds 8192 frames times the channel count, so a stereo second at 44100 Hz counts as
// 44100, not 88200.
std::int64_t DecodedFrames(const std::string& path) {
    TAudioDecoder decoder(path);
    std::vector<float> block(8192 * decoder.Channels());
    std::int64_t total = 0;
    while (std::int64_t n = decoder.Read(block.data(), 8192))
        total += n;
    return total;
}

// Gives the tests a known document: one second of stereo at 44100 Hz, so 44100 frames. Length, bit
// rate and selection checks below are worked out from that one second, so changing it here breaks
// their numbers.
void MakeDocument(TAudioEditor2& editor) {
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, 1.0, 440));
}

// One format to save and what a reader must find in the file. Code goes to Save and also picks the
// extension; Rate and Channels are what the file must have, which may differ from the 44100 Hz
// stereo document, so a save may have to convert.
struct TSaveCase {
    const char* Name;
    int Code;
    // Applied to the editor's own format settings just before the save.
    std::function<void(TAudioEditor2FileFormat&)> Setup;
    int Rate, Channels;
    int BitRate;       // bits per second reported by the reader, 0 to skip
    int BitsPerSample; // 0 to skip
    // The codec as ffprobe names it, which for WAV also tells the sample type: 32-bit files must
    // be floating point, "pcm_f32le".
    const char* Codec;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TSaveCase. A failing case is then shown by its name instead of a dump of the struct's bytes.
void PrintTo(const TSaveCase& c, std::ostream* os) {
    *os << c.Name;
}

class SaveFormats : public ::testing::TestWithParam<TSaveCase> {};

// Sends one document through the editor's save and lets ffprobe judge the header, so a mistake
// shared by the program's own writer and reader cannot hide. The length is then checked with the
// program's decoder.
TEST_P(SaveFormats, AnotherToolReadsTheAskedFormat) {
    if (!HaveTool("ffprobe")) GTEST_SKIP() << "needs ffprobe";
    const TSaveCase& c = GetParam();
    TAudioEditor2 editor;
    MakeDocument(editor);
    c.Setup(editor.FileFormat());
    // Codes 1, 2 and 6 are WAV, MP3 and OGG; the remaining code in the table, 11, is WMA.
    std::string ext = c.Code == 1 ? ".wav" : c.Code == 2 ? ".mp3" : c.Code == 6 ? ".ogg" : ".wma";
    std::string path = Scratch(std::string("save-") + c.Name + ext);
    editor.Save(path, 0, c.Code);
    auto info = Probe(path);
    EXPECT_EQ(info["codec_name"], c.Codec);
    EXPECT_EQ(info["sample_rate"], std::to_string(c.Rate));
    EXPECT_EQ(info["channels"], std::to_string(c.Channels));
    if (c.BitsPerSample) {
        EXPECT_EQ(info["bits_per_sample"], std::to_string(c.BitsPerSample));
    }
    if (c.BitRate) {
        // ffprobe may give no bit rate or "N/A"; taking that as 0 makes the comparison below fail
        // with the case's name, where std::stod would throw.
        std::string rate = info["bit_rate"] != "N/A" && !info["bit_rate"].empty() ? info["bit_rate"] : "0";
        // Two percent of slack: a 128000 bit/s case accepts 125440 to 130560.
        EXPECT_NEAR(std::stod(rate), c.BitRate, c.BitRate * 0.02) << c.Name;
    }
    // The sound is all there: one second, within one codec frame; an MP3 exactly, its encoder's delay
    // and padding cut, whatever its rate (at low rates the frame that states them is written at a
    // larger bit rate than the sound's).
    double frame = c.Code == 2 ? 0.0 : 2048.0;
    // One second holds as many frames as the file's rate, so a case saved at 8000 Hz must decode
    // to about 8000 frames, not the document's 44100.
    EXPECT_NEAR(double(DecodedFrames(path)), double(c.Rate), frame);
}

// The returned setter captures its numbers by value, since it is called long after this function
// has returned.
auto Wav(int rate, int ch, int bits) {
    return [=](TAudioEditor2FileFormat& f) { f.SetWAV(rate, ch, bits); };
}
// Only the preset is set here, so the rate, channels and bit rate expected in the table come from
// the preset itself: preset 1 must give 8000 Hz mono at 16000 bit/s.
auto Preset(int n) {
    return [=](TAudioEditor2FileFormat& f) {
        TAudioEditor2LameEnc lame;
        lame.SetPreset(n);
        f.SetMP3(lame);
    };
}
// As with the MP3 presets, the profile number alone decides the rate, channels and bit rate:
// profile 36 must give 8000 Hz mono at 24000 bit/s.
auto Wma(int profile) {
    return [=](TAudioEditor2FileFormat& f) { f.SetWMA(profile); };
}

// The names end up in the test names, so they must be unique and hold only letters, digits and
// underscores. A 0 for the bit rate or sample size skips that check, as for "oggq60", which is set
// up without a bit rate.
INSTANTIATE_TEST_SUITE_P(
    Formats, SaveFormats,
    ::testing::Values(
        TSaveCase{"wav8", 1, Wav(22050, 1, 8), 22050, 1, 0, 8, "pcm_u8"},
        TSaveCase{"wav16", 1, Wav(44100, 2, 16), 44100, 2, 0, 16, "pcm_s16le"},
        TSaveCase{"wav24", 1, Wav(48000, 2, 24), 48000, 2, 0, 24, "pcm_s24le"},
        TSaveCase{"wav32", 1, Wav(96000, 1, 32), 96000, 1, 0, 32, "pcm_f32le"},
        TSaveCase{"mp3cbr128", 2, [](auto& f) { f.SetMP3CBR(44100, 128, 2); }, 44100, 2, 128000, 0, "mp3"},
        TSaveCase{"mp3cbr64mono", 2, [](auto& f) { f.SetMP3CBR(44100, 64, 1); }, 44100, 1, 64000, 0, "mp3"},
        TSaveCase{"mp3preset1", 2, Preset(1), 8000, 1, 16000, 0, "mp3"},
        TSaveCase{"mp3preset2", 2, Preset(2), 11025, 1, 24000, 0, "mp3"},
        TSaveCase{"mp3preset3", 2, Preset(3), 16000, 1, 32000, 0, "mp3"},
        TSaveCase{"mp3preset4", 2, Preset(4), 24000, 2, 96000, 0, "mp3"},
        TSaveCase{"mp3preset5", 2, Preset(5), 44100, 1, 64000, 0, "mp3"},
        TSaveCase{"mp3preset7", 2, Preset(7), 44100, 2, 128000, 0, "mp3"},
        TSaveCase{"mp3preset11", 2, Preset(11), 44100, 2, 320000, 0, "mp3"},
        TSaveCase{"ogg96", 6, [](auto& f) { f.SetOGG(44100, 2, 96, 0, 0, -1); }, 44100, 2, 96000, 0,
                  "vorbis"},
        TSaveCase{"ogg64mono", 6, [](auto& f) { f.SetOGG(44100, 1, 64, 0, 0, -1); }, 44100, 1, 64000, 0,
                  "vorbis"},
        TSaveCase{"oggq60", 6, [](auto& f) { f.SetOGG(44100, 2, 0, 0, 0, 600); }, 44100, 2, 0, 0, "vorbis"},
        TSaveCase{"wma36", 11, Wma(36), 8000, 1, 24000, 0, "wmav2"},
        TSaveCase{"wma23", 11, Wma(23), 22050, 2, 32000, 0, "wmav2"},
        TSaveCase{"wma16", 11, Wma(16), 44100, 1, 48000, 0, "wmav2"},
        TSaveCase{"wma13", 11, Wma(13), 44100, 2, 64000, 0, "wmav2"},
        TSaveCase{"wma11", 11, Wma(11), 44100, 2, 96000, 0, "wmav2"},
        TSaveCase{"wma10", 11, Wma(10), 44100, 2, 128000, 0, "wmav2"},
        TSaveCase{"wma8", 11, Wma(8), 44100, 2, 192000, 0, "wmav2"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The variable-rate settings of the MP3 settings object.
TEST(SaveMp3, VariableRateSettingsReachTheFile) {
    // Each case sets the encoder in detail and states what must be seen in the raw bytes of the
    // file, as these settings show in frame headers and file size.
    struct TCase {
        const char* Name;
        std::function<void(TAudioEditor2LameEnc&)> Setup;
        bool Xing, Crc;
        int MinKbps, MaxKbps; // average bit rate bounds
        int ModeBits;         // channel mode field of the frame header (3 is mono, 1 joint stereo)
    };
    std::vector<TCase> cases = {
        {"vbr-q0-xing",
         [](auto& l) {
             // Channel mode 2 must come out as 1 (joint stereo) in the frame header: the setting's
             // numbers are not those of the header. For the switches, -1 is on and 0 is off.
             l.SetChannels(2), l.SetChannelMode(2), l.SetMaxBitRate(320), l.SetMinBitRate(32);
             l.SetBitRateMode(0), l.SetVBRQuality(0), l.SetXingHeader(-1), l.SetChecksum(0);
         },
         true, false, 100, 320, 1},
        {"vbr-q9-noxing-crc",
         [](auto& l) {
             // Channel mode 1 must give header value 0, plain stereo. This case turns both
             // switches the other way round: no Xing header, but checksums.
             l.SetChannels(2), l.SetChannelMode(1), l.SetMaxBitRate(128), l.SetMinBitRate(32);
             l.SetBitRateMode(0), l.SetVBRQuality(9), l.SetXingHeader(0), l.SetChecksum(-1);
         },
         false, true, 32, 128, 0},
        {"abr-96",
         [](auto& l) {
             // Bit rate mode 4 aims at the average set beside it, so the bounds lie around 96
             // kbit/s instead of spanning the whole 32 to 320.
             l.SetChannels(2), l.SetChannelMode(2), l.SetMaxBitRate(320), l.SetMinBitRate(32);
             l.SetBitRateMode(4), l.SetAverageBitRate(96), l.SetXingHeader(-1), l.SetChecksum(0);
         },
         true, false, 70, 125, 1},
        {"vbr-dual",
         [](auto& l) {
             // Channel mode 4 must give header value 2, two independent channels.
             l.SetChannels(2), l.SetChannelMode(4), l.SetMaxBitRate(320), l.SetMinBitRate(32);
             l.SetBitRateMode(0), l.SetVBRQuality(4), l.SetXingHeader(-1), l.SetChecksum(0);
         },
         true, false, 32, 320, 2},
        {"vbr-mono",
         [](auto& l) {
             // No channel mode is set: a single channel alone must make the header say 3.
             l.SetChannels(1), l.SetMaxBitRate(320), l.SetMinBitRate(32);
             l.SetBitRateMode(0), l.SetVBRQuality(4), l.SetXingHeader(-1), l.SetChecksum(0);
         },
         true, false, 32, 320, 3},
    };
    for (const TCase& c : cases) {
        TAudioEditor2 editor;
        MakeDocument(editor);
        TAudioEditor2LameEnc lame;
        // As the table of formats above shows, preset 5 is mono at 64 kbit/s. Were it to win, the
        // stereo cases would show channel mode 3 and fail.
        lame.SetPreset(5); // a detailed setting made afterwards wins over an earlier preset
        c.Setup(lame);
        editor.FileFormat().SetMP3(lame);
        std::string path = Scratch(std::string("mp3-") + c.Name + ".mp3");
        editor.Save(path, 0, 2);
        std::string bytes = ReadBytes(path);
        // The encoder's information frame is marked "Xing" or "Info" depending on the kind of bit
        // rate, so either word counts as the header being there.
        bool hasXing = bytes.find("Xing") != std::string::npos || bytes.find("Info") != std::string::npos;
        EXPECT_EQ(hasXing, c.Xing) << c.Name;
        // First frame header after the ID3 tag: the protection bit is 0 when frames carry a checksum.
        std::size_t sync = 0;
        // rfind with position 0 asks whether the file starts with "ID3", without searching the
        // rest. With no tag, the first frame is at offset 0.
        if (bytes.rfind("ID3", 0) == 0) {
            // The tag's size is stored in four bytes of seven bits each, highest first, and leaves
            // out the tag's own 10-byte header. Bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the
            // first frame starts at 267. The masks also drop the sign bits a negative char would
            // bring along.
            std::size_t size = (std::size_t(bytes[6] & 0x7F) << 21) | (std::size_t(bytes[7] & 0x7F) << 14) |
                               (std::size_t(bytes[8] & 0x7F) << 7) | std::size_t(bytes[9] & 0x7F);
            sync = 10 + size;
        }
        // A tag size misread as larger than the file would put the offset past its end, so the
        // test stops here rather than index there.
        ASSERT_LT(sync + 1, bytes.size());
        // The cast matters where char is signed: the byte would otherwise compare as -1 and never
        // equal 0xFF.
        ASSERT_EQ(std::uint8_t(bytes[sync]), 0xFF) << c.Name;
        EXPECT_EQ((bytes[sync + 1] & 1) == 0, c.Crc) << c.Name;
        // The channel mode is the top two bits of the header's fourth byte: 0x44 gives 1, 0xC4
        // gives 3.
        EXPECT_EQ((std::uint8_t(bytes[sync + 3]) >> 6) & 3, c.ModeBits) << c.Name;
        // With one second of sound, size is bit rate: 16000 bytes make 128 kbit/s. The header
        // frame and padding count too, and the upper bound below has a tenth of slack.
        double kbps = double(bytes.size() - sync) * 8 / 1000.0; // one second of sound
        EXPECT_GE(kbps, c.MinKbps) << c.Name;
        EXPECT_LE(kbps, c.MaxKbps * 1.1) << c.Name;
        // Without the header, decoders cannot drop the encoder's delay and padding.
        EXPECT_NEAR(double(DecodedFrames(path)), 44100.0, c.Xing ? 1152.0 : 2 * 1152.0) << c.Name;
    }
}

// The parameter is the format code given to Save. The plain TEST further down shares the suite
// name without clashing, because GoogleTest registers this one under its prefix, as
// Formats/SaveTags.
class SaveTags : public ::testing::TestWithParam<int> {};

TEST_P(SaveTags, TagsRoundTripThroughEveryFormat) {
    int code = GetParam();
    TAudioEditor2 editor;
    MakeDocument(editor);
    auto& info = editor.FileInfo();
    info.SetTitle("Morning Song");
    info.SetArtist("The Testers");
    info.SetAlbum("Unit Album");
    info.SetYear("2024");
    info.SetComment("made by a test");
    info.SetGenre(17);
    // Settings are made for all four formats whichever is tested, so the body stays the same and
    // the code given to Save alone picks among them.
    editor.FileFormat().SetWAV(44100, 2, 16);
    editor.FileFormat().SetMP3CBR(44100, 128, 2);
    editor.FileFormat().SetOGG(44100, 2, 128, 0, 0, -1);
    editor.FileFormat().SetWMA(10);
    std::string ext = code == 1 ? ".wav" : code == 2 ? ".mp3" : code == 6 ? ".ogg" : ".wma";
    std::string path = Scratch("tags" + ext);
    editor.Save(path, 0, code);

    TAudioEditor2 reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.FileInfo().GetTitle(), "Morning Song");
    EXPECT_EQ(reopened.FileInfo().GetArtist(), "The Testers");
    EXPECT_EQ(reopened.FileInfo().GetAlbum(), "Unit Album");
    EXPECT_EQ(reopened.FileInfo().GetYear(), "2024");
    EXPECT_EQ(reopened.FileInfo().GetComment(), "made by a test");
    EXPECT_EQ(reopened.FileInfo().GetGenre(), 17);
    // A second opinion on the title, so that tags only this program could read back would not
    // pass.
    if (HaveTool("ffprobe")) {
        auto probe = Probe(path);
        EXPECT_EQ(probe["tag:title"], "Morning Song");
    }

    // Transfer to a file that has other tags: the sound stays, the tags are replaced.
    std::string other = Scratch("tags-target" + ext);
    // The target gets the same format settings but a different title, so finding the new title
    // afterwards proves it was replaced.
    TAudioEditor2 plain;
    MakeDocument(plain);
    plain.FileFormat() = editor.FileFormat();
    plain.FileInfo().SetTitle("Old Title");
    plain.Save(other, 0, code);
    std::int64_t framesBefore = DecodedFrames(other);
    TAudioInformation2 information;
    // The tags are taken from the file opened here and written into the other, already existing
    // file.
    information.Open(path);
    information.WriteTags(other);
    TAudioInformation2 check;
    check.Open(other);
    EXPECT_EQ(check.Tags().Title, "Morning Song");
    EXPECT_EQ(check.Tags().Artist, "The Testers");
    EXPECT_EQ(check.Tags().Genre, 17);
    // The sound is judged by its decoded length, within one MP3 frame of 1152 samples per channel.
    EXPECT_NEAR(double(DecodedFrames(other)), double(framesBefore), 1152.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveTags, ::testing::Values(1, 2, 6, 11));

// A document with no sound saves as an empty WAV, OGG or WMA file that opens again as empty; an MP3
// file cannot hold it, which the save says, and the file that was there stays.
TEST(SaveFailures, AnEmptySoundSavesEmptyOrIsRefusedAsMp3) {
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.FileFormat().SetWAV(44100, 2, 16);
    editor.FileFormat().SetMP3CBR(44100, 128, 2);
    editor.FileFormat().SetOGG(44100, 2, 128, 0, 0, -1);
    editor.FileFormat().SetWMA(10);
    // The first element is spelled out as a pair because the element type is deduced from it; the
    // bare braces after it have no type of their own.
    for (auto [code, ext] : {std::pair{1, ".wav"}, {6, ".ogg"}, {11, ".wma"}}) {
        const std::string path = Scratch(std::string("no-sound") + ext);
        editor.Save(path, 0, code);
        TAudioEditor2 reopened;
        reopened.Open(path);
        EXPECT_EQ(reopened.Document().Length(), 0) << ext;
    }
    const std::string mp3 = Scratch("no-sound.mp3");
    // The temporary stream closes at the end of this statement, so the text is on the disk before
    // the save looks at the file.
    std::ofstream(mp3) << "precious";
    // Stays empty if the save does not throw, and the comparison below then fails.
    std::string message;
    try {
        editor.Save(mp3, 0, 2);
    } catch (const EAudioError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Cannot write \"" + mp3 + "\": an MP3 file cannot hold a sound of no length.");
    EXPECT_EQ(ReadBytes(mp3), "precious");
}

// A document with no sound yet saves as an empty file that keeps its tags.
TEST(SaveTags, AnEmptyWavStaysEmptyAndKeepsItsTags) {
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.FileInfo().SetTitle("Nothing yet");
    for (int bits : {8, 16, 24, 32}) {
        editor.FileFormat().SetWAV(44100, 2, bits);
        std::string path = Scratch("empty-" + std::to_string(bits) + ".wav");
        editor.Save(path, 0, 1);
        TAudioEditor2 reopened;
        reopened.Open(path);
        EXPECT_EQ(reopened.Document().Length(), 0) << bits;
        EXPECT_EQ(reopened.FileInfo().GetTitle(), "Nothing yet") << bits;
        if (HaveTool("ffprobe")) {
            EXPECT_EQ(Probe(path)["tag:title"], "Nothing yet") << bits;
        }
    }
}

TEST(SaveFailures, ReadOnlyTargetAndMissingFolderLoseNothing) {
    TAudioEditor2 editor;
    MakeDocument(editor);
    int ends = 0;
    // A failed save must still report its end, or whoever waits for the operation would wait on.
    // The three refused saves below must bring this to 3.
    editor.OnEndOperation = [&] { ++ends; };
    std::string path = Scratch("read-only.wav");
    // A run cut short may have left this file read-only, and the stream below could then not write
    // it.
    std::remove(path.c_str());
    std::ofstream(path) << "precious";
    // The folder stays writable, so a new file could still be renamed over this one; the save must
    // heed the target's own mode.
    chmod(path.c_str(), 0444);
    EXPECT_THROW(editor.Save(path, 0, 1), EAudioError);
    EXPECT_EQ(ReadBytes(path), "precious");
    chmod(path.c_str(), 0644);
    EXPECT_THROW(editor.Save(Scratch("no-such-folder/x.wav"), 0, 1), EAudioError);
    // Code 5 names no format the editor writes, and must be refused like a bad path.
    EXPECT_THROW(editor.Save(Scratch("bad-code.wav"), 0, 5), EAudioError);
    EXPECT_EQ(ends, 3);
    // No temporary file is left beside the targets.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".olva-"), std::string::npos) << entry.path();
}

// A save needs a folder it can make the new file in: one that is missing, not a folder or read-only is
// named in the message, and a writable file in a read-only folder is left as it was.
TEST(SaveFailures, AFolderThatCannotTakeTheNewFileIsNamed) {
    TAudioEditor2 editor;
    MakeDocument(editor);
    editor.FileFormat().SetWAV(44100, 2, 16);
    const std::string readOnly = Scratch("read-only-folder");
    std::filesystem::create_directories(readOnly);
    // An interrupted earlier run may have left the folder at 0555, where kept.wav could not be
    // created.
    chmod(readOnly.c_str(), 0755);
    std::ofstream(readOnly + "/kept.wav") << "precious";
    chmod(readOnly.c_str(), 0555);
    const std::string plainFile = Scratch("plain-file");
    std::ofstream(plainFile) << "x";
    struct TCase {
        std::string Folder, Says;
    };
    for (const TCase& c : {TCase{Scratch("no-folder-here"), "does not exist"},
                           {readOnly, "is read-only"},
                           {plainFile, "is not a folder"}}) {
        // The file exists only in the read-only folder; in the other two cases the path leads
        // through something that is missing or is a plain file.
        const std::string path = c.Folder + "/kept.wav";
        std::string message;
        try {
            editor.Save(path, 0, 1);
        } catch (const EAudioError& e) {
            message = e.what();
        }
        // The whole message is compared, so it must name both the file and the folder, the latter
        // without a trailing slash.
        EXPECT_EQ(message, "Cannot write \"" + path + "\": the folder \"" + c.Folder + "\" " + c.Says + ".");
    }
    EXPECT_EQ(ReadBytes(readOnly + "/kept.wav"), "precious");
    // Gives write permission back, without which the folder's contents could not be deleted later.
    chmod(readOnly.c_str(), 0755);
}

TEST(SaveFailures, SettingsAnEncoderRefusesLeaveTheExistingFileAlone) {
    TAudioEditor2 editor;
    MakeDocument(editor);
    struct TCase {
        const char* Name;
        int Code;
        std::function<void(TAudioEditor2FileFormat&)> Setup;
    };
    // Each entry asks for something out of range for its format, such as a 12-bit or three-channel
    // WAV. The two WAV cases share one target, which is written anew on each pass.
    std::vector<TCase> cases = {{"ogg", 6, [](auto& f) { f.SetOGG(44100, 2, 5000, 0, 0, -1); }},
                                {"mp3", 2, Preset(12)},
                                {"wma", 11, Wma(99)},
                                {"wav", 1, Wav(44100, 2, 12)},
                                {"wav", 1, Wav(44100, 3, 16)}};
    for (const TCase& c : cases) {
        std::string path = Scratch(std::string("kept.") + c.Name);
        std::ofstream(path) << "precious";
        // Outside the EXPECT_THROW on purpose of the check: the setters must accept these values
        // quietly, and the refusal must come from Save.
        c.Setup(editor.FileFormat());
        EXPECT_THROW(editor.Save(path, 0, c.Code), EAudioError) << c.Name;
        EXPECT_EQ(ReadBytes(path), "precious") << c.Name;
    }
    // The name "x" serves only to find the scratch folder; no such file is made.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(Scratch("x")).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".olva-"), std::string::npos) << entry.path();
}

TEST(SaveFailures, SelectionOnlySavesTheSelection) {
    TAudioEditor2 editor;
    MakeDocument(editor);
    editor.Position().SetSelection(-1);
    editor.Position().SetSelectionStart(11025);
    editor.Position().SetSelectionEnd(33075);
    // 32-bit samples are stored as floats, so they come back bit for bit and can be compared for
    // equality below; 16-bit ones would be rounded.
    editor.FileFormat().SetWAV(44100, 2, 32);
    std::string path = Scratch("selection.wav");
    // -1 saves the selection alone, where the other tests pass 0 for the whole document. The end
    // is exclusive: 33075 - 11025 = 22050 frames.
    editor.Save(path, -1, 1);
    TAudioEditor2 reopened;
    reopened.Open(path);
    ASSERT_EQ(reopened.Position().GetLength(), 22050);
    EXPECT_EQ(reopened.Document().ReadInterleaved(0, 22050), editor.Document().ReadInterleaved(11025, 22050));
}

// Copies a WAV file block by block from reader to writer. The sound is mono, so samples and frames
// are the same number here: 1.5 s at 22050 Hz is 33075.
TEST(AudioFile2, ReadsBlocksUntilEmptyAndWritesWhatItIsGiven) {
    TAudioEditor2 editor;
    editor.New(22050, 1);
    editor.PutSamples(Sine(22050, 1, 1.5, 300));
    editor.FileFormat().SetWAV(22050, 1, 16);
    std::string src = Scratch("blocks.wav");
    editor.Save(src, 0, 1);

    TAudioFile2 reader, writer;
    reader.Open(src, 0, 1);
    EXPECT_EQ(reader.GetSampleRate(), 22050);
    EXPECT_EQ(reader.GetChannels(), 1);
    EXPECT_EQ(reader.GetBits(), 16);
    EXPECT_EQ(reader.GetLength(), 33075);
    // The output format comes from the source file, while the input format describes the blocks
    // the reader hands over.
    writer.SetWAVFormatOfFile(src);
    writer.SetInputFormat(reader.GetDecodedSampleRate(), reader.GetDecodedChannels());
    std::string out = Scratch("blocks-copy.wav");
    // A copy left by an earlier run would make the check inside the loop fail.
    std::remove(out.c_str());
    writer.Create(out, 0);
    std::int64_t total = 0;
    int blocks = 0;
    // An empty block marks the end. 33075 samples read 22050 at a time give blocks of 22050 and
    // 11025, hence the two blocks expected below.
    for (std::vector<float> block; !(block = reader.Read(22050)).empty(); ++blocks) {
        total += std::int64_t(block.size());
        writer.Write(block);
        EXPECT_FALSE(std::filesystem::exists(out)); // appears only when complete
    }
    writer.Close();
    reader.Close();
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(total, 33075);
    TAudioEditor2 copy;
    copy.Open(out);
    // Both files are 16-bit, so the copy must match exactly: going through floats and back may not
    // shift a sample.
    EXPECT_EQ(copy.Document().ReadInterleaved(0, 33075), [&] {
        TAudioEditor2 original;
        original.Open(src);
        return original.Document().ReadInterleaved(0, 33075);
    }());
}

TEST(AudioFile2, ReportsTheLengthAFullReadDelivers) {
    struct TCase {
        const char* Name;
        int Code;
        std::function<void(TAudioEditor2FileFormat&)> Setup;
        // 0 leaves the document empty; 0.01 is 441 frames, less than a single MP3 frame of 1152.
        double Seconds;
    };
    const std::vector<TCase> cases = {
        {"gapless.mp3", 2, [](auto& f) { f.SetMP3CBR(44100, 128, 2); }, 3.0},
        {"short.mp3", 2, [](auto& f) { f.SetMP3CBR(44100, 128, 2); }, 0.01},
        {"sound.ogg", 6, [](auto& f) { f.SetOGG(44100, 2, 128, 0, 0, -1); }, 1.5},
        {"empty.ogg", 6, [](auto& f) { f.SetOGG(44100, 2, 128, 0, 0, -1); }, 0.0},
        {"sound.wma", 11, [](auto& f) { f.SetWMA(10); }, 1.3},
        {"sound.wav", 1, [](auto& f) { f.SetWAV(44100, 2, 16); }, 1.0},
    };
    for (const TCase& c : cases) {
        TAudioEditor2 editor;
        editor.New(44100, 2);
        if (c.Seconds > 0) editor.PutSamples(Sine(44100, 2, c.Seconds, 440));
        c.Setup(editor.FileFormat());
        const std::string path = Scratch(std::string("length-") + c.Name);
        editor.Save(path, 0, c.Code);
        TAudioFile2 reader;
        reader.Open(path, 0, 1);
        // Taken before anything is read, so it cannot simply be a count of what was delivered; it
        // is asked again after the full read.
        const std::int64_t reported = reader.GetLength();
        std::int64_t delivered = 0;
        // Blocks count samples of all channels together, so their size is divided by the channels:
        // 8192 stereo samples are 4096 frames.
        for (std::vector<float> block; !(block = reader.Read(8192)).empty();)
            delivered += std::int64_t(block.size()) / reader.GetDecodedChannels();
        EXPECT_EQ(reported, delivered) << c.Name;
        EXPECT_EQ(reader.GetLength(), delivered) << c.Name << " after the read";
        if (c.Code != 2) {
            // Rounded, because a product such as 1.3 * 44100 need not come out as exactly 57330 in
            // floating point.
            EXPECT_EQ(delivered, std::llround(c.Seconds * 44100)) << c.Name;
        }
    }
}

TEST(AudioFile2, ReportsTheSourcesSampleSize) {
    struct TCase {
        int Code, Bits, Expected;
    };
    // The MP3 case has no WAV sample size, so its 0 goes into settings that its save does not use.
    // An MP3 file must report 16 bits.
    for (TCase c : {TCase{1, 8, 8}, {1, 24, 24}, {1, 32, 32}, {2, 0, 16}}) {
        TAudioEditor2 editor;
        MakeDocument(editor);
        editor.FileFormat().SetWAV(44100, 2, c.Bits);
        editor.FileFormat().SetMP3CBR(44100, 128, 2);
        std::string path = Scratch("bits-" + std::to_string(c.Bits) + (c.Code == 1 ? ".wav" : ".mp3"));
        editor.Save(path, 0, c.Code);
        TAudioFile2 reader;
        reader.Open(path, 0, 1);
        EXPECT_EQ(reader.GetBits(), c.Expected) << path;
        TAudioFile2 writer;
        // The writer takes its sample size from the file just read, so a copy of the MP3 becomes a
        // 16-bit WAV.
        writer.SetWAVFormatOfFile(path);
        writer.SetInputFormat(44100, 2);
        std::string copy = Scratch("bits-copy.wav");
        writer.Create(copy, 0);
        writer.Write(Sine(44100, 2, 0.1, 300));
        writer.Close();
        EXPECT_EQ(Probe(copy)["bits_per_sample"], std::to_string(c.Expected)) << path;
    }
}

// The 8-bit telephone codes hold 13 or 14 bits of sound: they count as 16-bit sound, so that saving
// them again as WAV offers 16-bit samples; plain samples keep their own size.
TEST(AudioFile2, TelephoneCodesCountAsSixteenBitSound) {
    if (!HaveTool("sox")) GTEST_SKIP() << "needs sox";
    struct TCase {
        const char* Name;
        const char* Encoding;
        int Bits;
    };
    // The first three files all store 8 bits per sample, yet the two telephone codes must report
    // 16 and plain samples 8: the answer depends on the encoding, not on the stored size.
    for (const TCase& c : {TCase{"mu-law", "-e mu-law", 16},
                           {"a-law", "-e a-law", 16},
                           {"unsigned-8", "-e unsigned -b 8", 8},
                           {"signed-24", "-e signed -b 24", 24}}) {
        std::string path = Scratch(std::string("code-") + c.Name + ".wav");
        // sox makes the tone itself (-n means no input file). The quotes keep a path with spaces
        // in one piece for the shell.
        ASSERT_TRUE(
            RunTool("sox -n -r 8000 -c 1 " + std::string(c.Encoding) + " '" + path + "' synth 0.1 sine 440"));
        TAudioFile2 reader;
        reader.Open(path, 0, 1);
        EXPECT_EQ(reader.GetBits(), c.Bits) << c.Name;
    }
}

TEST(AudioFile2, AcceptanceTestsForMp3AndOgg) {
    TAudioFile2 writer;
    struct TMp3 {
        int Rate, Kbps, Channels;
        bool Ok;
    };
    // What is allowed depends on the combination: 320 kbit/s is too much for 22050 Hz, whose MP3
    // rates end at 160, and 16 is too little for 44100 Hz, whose rates start at 32. MP3 has no
    // 96000 Hz and no third channel.
    for (TMp3 c : {TMp3{44100, 128, 2, true},
                   {22050, 64, 1, true},
                   {22050, 320, 2, false},
                   {44100, 16, 2, false},
                   {96000, 128, 2, false},
                   {44100, 128, 3, false}})
        EXPECT_EQ(writer.CanWriteMP3(c.Rate, c.Kbps, c.Channels), c.Ok) << c.Rate << " " << c.Kbps;
    EXPECT_TRUE(writer.CanWriteOGG(44100, 2, 128, 0, 0));
    EXPECT_FALSE(writer.CanWriteOGG(44100, 2, 5000, 0, 0));
    EXPECT_FALSE(writer.CanWriteOGG(44100, 3, 128, 0, 0));
}

TEST(AudioFile2, WriterWithoutInputFormatTakesBlocksInTheOutputFormat) {
    // As the recording window uses it: a WAV format, a file, blocks, close.
    TAudioFile2 writer;
    writer.SetWAV(44100, 2, 16);
    std::string path = Scratch("recording.wav");
    std::remove(path.c_str());
    writer.Create(path, 1);
    // A quarter of a second is 11025 frames, or 22050 floats in stereo; written twice it makes the
    // 22050 frames expected below.
    std::vector<float> block = Sine(44100, 2, 0.25, 500);
    writer.Write(block);
    writer.Write(block);
    // Three floats are one and a half stereo frames. The refused block must add nothing and leave
    // the writer able to close the file properly.
    EXPECT_THROW(writer.Write(std::vector<float>(3)), EAudioError); // not whole frames
    writer.Close();
    TAudioFile2 reader;
    reader.Open(path, 0, 1);
    EXPECT_EQ(reader.GetSampleRate(), 44100);
    EXPECT_EQ(reader.GetChannels(), 2);
    EXPECT_EQ(reader.GetLength(), 22050);
    // Read counts samples, not frames: asking for 22050 must give back just the first of the two
    // blocks.
    std::vector<float> first = reader.Read(block.size());
    ASSERT_EQ(first.size(), block.size());
    // The odd step lands on left and right samples in turn, so both channels are checked. The
    // tolerance is one 16-bit step, for the rounding on the way to the file.
    for (std::size_t i = 0; i < block.size(); i += 97)
        EXPECT_NEAR(first[i], block[i], 1.0 / 32767);
}

} // namespace save_test
