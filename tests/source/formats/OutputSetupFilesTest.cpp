// The output set-up reaches the encoder: files written by a file writer set up from stored output
// settings have the rate, channels, bit rate and MP3 channel mode those settings stand for.
#include "audio/AudioFile2.h"
#include "source/GlobalVars.h"
#include "source/OutputSetup.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace output_setup_files_test {

// Rows with an empty Change, such as "mp3-cd" and "flac-cd", check these defaults as they are, so
// a changed default shows up there.
TGlobalVars Defaults() {
    TGlobalVars vars;
    SetInitialValues(vars, {"/data/", "/tmp/", "/music"});
    return vars;
}

// The channel-mode bits of the first MPEG frame header (0 stereo, 1 joint, 2 dual, 3 mono).
int Mp3ModeBits(const std::string& Path) {
    // Read as binary, because any newline translation would shift the byte positions used below.
    std::ifstream in(Path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::size_t sync = 0;
    // An ID3v2 tag may come before the audio. Its size is held in bytes 6 to 9 with seven bits in
    // each, and does not count the ten-byte tag header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 =
    // 257, so the first frame is looked for at 267.
    if (bytes.rfind("ID3", 0) == 0)
        sync = 10 + ((std::size_t(bytes[6] & 0x7F) << 21) | (std::size_t(bytes[7] & 0x7F) << 14) |
                     (std::size_t(bytes[8] & 0x7F) << 7) | std::size_t(bytes[9] & 0x7F));
    // The four bytes of a frame header must fit, and the first must be 0xFF. The cast matters:
    // where char is signed, that byte would compare as -1 and never match. The result -1 cannot be
    // mistaken for a mode, since those run from 0 to 3.
    if (sync + 3 >= bytes.size() || std::uint8_t(bytes[sync]) != 0xFF) return -1;
    // The mode is the top two bits of the fourth header byte: 0x44 gives 1 and 0xC0 gives 3.
    return (std::uint8_t(bytes[sync + 3]) >> 6) & 3;
}

// Bits and Codec come last with default values, so rows that do not check them can end after
// ModeBits.
struct TFileCase {
    const char* Name;
    const char* Extension;
    std::function<void(TGlobalVars&)> Change;
    int Rate, Channels, Kbps; // Rate, Kbps 0: not checked (Opus's rate, variable rates)
    int ModeBits;             // -1: not an MP3 mode to check
    int Bits = 0;             // of a lossless file; 0: not checked
    const char* Codec = "";   // "": not checked
};

TEST(OutputSetupFilesTest, StoredSettingsReachTheWrittenFiles) {
    TTestFolder folder("output-setup-files");
    // One stereo piece of two seconds at 44100 Hz feeds every case, so a row expecting another
    // rate or a single channel also proves that the samples are converted on the way to the file.
    const std::vector<float> piece = app_test::TestPiece(44100, 2, 2.0);
    // A stored type of 1 makes the individual settings count; the other rows go through a preset.
    // Individual settings are list positions: OutputMP3CBRBitRate 8 is expected as 128 kbps and
    // OutputWAVSampleType 4 as 22050 Hz.
    const std::vector<TFileCase> cases{
        {"wav-specified", ".wav",
         [](TGlobalVars& v) { v.OutputWAVType = 1, v.OutputWAVSampleType = 4, v.OutputWAVMode = 1; }, 22050,
         1, 0, -1},
        {"wav-hifi", ".wav", [](TGlobalVars& v) { v.OutputWAVPersets = 2; }, 96000, 2, 0, -1},
        {"mp3-phone", ".mp3", [](TGlobalVars& v) { v.OutputMP3Presets = 0; }, 8000, 1, 16, 3},
        {"mp3-fm", ".mp3", [](TGlobalVars& v) { v.OutputMP3Presets = 3; }, 24000, 2, 96, 1},
        {"mp3-cd", ".mp3", [](TGlobalVars&) {}, 44100, 2, 192, 0},
        {"mp3-cbr-joint", ".mp3",
         [](TGlobalVars& v) { v.OutputMP3Type = 1, v.OutputMP3CBRBitRate = 8, v.OutputMP3Mode = 1; }, 44100,
         2, 128, 1},
        {"mp3-cbr-dual", ".mp3", [](TGlobalVars& v) { v.OutputMP3Type = 1, v.OutputMP3Mode = 2; }, 44100, 2,
         192, 2},
        {"mp3-vbr-mono", ".mp3",
         [](TGlobalVars& v) { v.OutputMP3Type = 1, v.OutputMP3CBR = false, v.OutputMP3Mode = 3; }, 44100, 1,
         0, 3},
        {"ogg-voice", ".ogg", [](TGlobalVars& v) { v.OutputOGGPresets = 0; }, 44100, 1, 64, -1},
        {"ogg-quality-mono", ".ogg", [](TGlobalVars& v) { v.OutputOGGType = 1, v.OutputOGGMode = 1; }, 44100,
         1, 0, -1},
        {"wma-phone", ".wma", [](TGlobalVars& v) { v.OutputWMAPresets = 0; }, 8000, 1, 0, -1},
        {"wma-cd", ".wma", [](TGlobalVars&) {}, 44100, 2, 128, -1},
        {"flac-cd", ".flac", [](TGlobalVars&) {}, 44100, 2, 0, -1, 16, "flac"},
        {"flac-studio", ".flac", [](TGlobalVars& v) { v.OutputFLACPresets = 3; }, 44100, 2, 0, -1, 24,
         "flac"},
        {"flac-specified", ".flac",
         [](TGlobalVars& v) { v.OutputFLACType = 1, v.OutputFLACLevel = 8, v.OutputFLACBits = 1; }, 44100, 2,
         0, -1, 24, "flac"},
        {"opus-voice", ".opus", [](TGlobalVars& v) { v.OutputOpusPresets = 0; }, 0, 1, 0, -1, 0, "opus"},
        {"opus-specified-mono", ".opus", [](TGlobalVars& v) { v.OutputOpusType = 1, v.OutputOpusMode = 1; },
         0, 1, 0, -1, 0, "opus"},
        {"m4a-cd", ".m4a", [](TGlobalVars&) {}, 44100, 2, 192, -1, 0, "aac"},
        {"m4a-lossless", ".m4a", [](TGlobalVars& v) { v.OutputM4APresets = 5; }, 44100, 2, 0, -1, 16, "alac"},
        {"m4a-alac-24", ".m4a",
         [](TGlobalVars& v) { v.OutputM4AType = 1, v.OutputM4AALAC = true, v.OutputM4ABits = 1; }, 44100, 2,
         0, -1, 24, "alac"},
        {"m4a-aac-mono", ".m4a",
         [](TGlobalVars& v) { v.OutputM4AType = 1, v.OutputM4ABitRate = 4, v.OutputM4AMode = 1; }, 44100, 1,
         128, -1, 0, "aac"},
    };
    // Shared by all MP3 rows, so each of them also runs with whatever the rows before it left in
    // this object.
    TAudioFile2LameEnc lame;
    for (const TFileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGlobalVars vars = Defaults();
        c.Change(vars);
        TAudioFile2 writer;
        const std::string ext = c.Extension;
        // The extension picks the set-up and also ends the file name. A row with a new extension
        // needs its own line here, or its writer gets no settings at all.
        if (ext == ".wav") SetupWavOutput(writer, vars);
        if (ext == ".mp3") SetupMp3Output(writer, lame, vars);
        if (ext == ".ogg") SetupOggOutput(writer, vars);
        if (ext == ".wma") SetupWmaOutput(writer, vars);
        // FLAC and M4A set-ups also take the source's rate and channels; these must agree with the
        // SetInputFormat call below.
        if (ext == ".flac") SetupFlacOutput(writer, vars, 44100, 2);
        if (ext == ".opus") SetupOpusOutput(writer, vars);
        if (ext == ".m4a") SetupM4aOutput(writer, vars, 44100, 2);
        // Describes the samples handed to Write, not the file: "mp3-phone" still passes 44100 Hz
        // stereo here and expects 8000 Hz mono back.
        writer.SetInputFormat(44100, 2);
        const std::string path = folder.Path() + c.Name + ext;
        writer.Create(path);
        writer.Write(piece);
        // Closed before the reader opens the same path, so that the reader meets a finished file.
        writer.Close();
        // A second object reads the file back, so the values checked come from the file and not
        // from settings the writer remembers.
        TAudioFile2 reader;
        reader.Open(path);
        if (c.Rate > 0) {
            EXPECT_EQ(reader.GetSampleRate(), c.Rate);
        }
        if (c.Bits > 0) {
            EXPECT_EQ(reader.GetBits(), c.Bits);
        }
        // Position 0 means the codec name starts with the expected text, so a longer name still
        // passes.
        EXPECT_EQ(reader.GetCodecName().find(c.Codec), 0u) << reader.GetCodecName();
        EXPECT_EQ(reader.GetChannels(), c.Channels);
        if (c.Kbps > 0) {
            // Ten percent either way: 128 kbps accepts 115.2 to 140.8.
            EXPECT_NEAR(reader.GetBitRate() / 1000.0, c.Kbps, c.Kbps * 0.1);
        }
        // Stereo, joint and dual files all report two channels; only the frame header tells them
        // apart.
        if (c.ModeBits >= 0) {
            EXPECT_EQ(Mp3ModeBits(path), c.ModeBits);
        }
        // (low-rate MP3 frames without a length header add up to two frames of padding)
        EXPECT_NEAR(double(reader.GetLength()) / reader.GetSampleRate(), 2.0, 0.2);
    }
}

// The one settings object serves every MP3 set-up of a window: a preset after a variable-rate set-up
// writes what the preset says, with nothing carried over.
TEST(OutputSetupFilesTest, APresetAfterAVariableRateSetUpOverridesEveryProperty) {
    TTestFolder folder("output-setup-preset");
    // Both set-ups below must use this same object, otherwise nothing could be carried over and
    // the test would prove nothing.
    TAudioFile2LameEnc lame;
    TGlobalVars vars = Defaults();
    vars.OutputMP3Type = 1, vars.OutputMP3CBR = false, vars.OutputMP3Mode = 3;
    TAudioFile2 first;
    // This writer never creates a file. It is here only to leave variable-rate mono settings in
    // the shared object.
    SetupMp3Output(first, lame, vars);
    // OutputMP3CBR stays false and OutputMP3Mode stays 3, so the preset has to win over the stored
    // individual values as well as over the object's earlier state.
    vars.OutputMP3Type = 0, vars.OutputMP3Presets = 6; // Tape Quality: 128 kbps joint stereo
    TAudioFile2 writer;
    SetupMp3Output(writer, lame, vars);
    writer.SetInputFormat(44100, 2);
    const std::string path = folder.Path() + "tape.mp3";
    writer.Create(path);
    writer.Write(app_test::TestPiece(44100, 2, 1.0));
    writer.Close();
    TAudioFile2 reader;
    reader.Open(path);
    EXPECT_EQ(reader.GetChannels(), 2);
    // Tighter than the ten percent used above: only 123 to 133 kbps passes.
    EXPECT_NEAR(reader.GetBitRate() / 1000.0, 128, 5);
    // Joint stereo reads as 1; a mono mode left from the first set-up would read as 3.
    EXPECT_EQ(Mp3ModeBits(path), 1);
}

} // namespace output_setup_files_test
