// WAV, AIFF and Sun/NeXT files whose header states a length that cannot be right: an RF64 file whose writer
// was killed before it filled in its "ds64" sizes, a RIFF file whose data size is 0, one past 4 GB whose
// 32-bit sizes wrapped round, one cut short. Each opens with all the samples it holds and a sentence saying
// the length was read from the file's end; files whose sizes are right (chunks after the samples, a whole
// RF64 file) open as stated and say nothing. The RIFF limit is lowered (OLVA_TEST_WAV_RIFF_LIMIT) so that
// kilobytes stand for gigabytes; one file is a sparse one past the real 4 GB. An AIFF file whose sound
// chunk's size a stopped writer left at 0 (which the general reader refuses) opens whole too, with the same
// sentence.
#include "AudioTestFiles.h"

#include "audio/AiffDataExtent.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"
#include "audio/WaveDataExtent.h"
#include "tests/support/EnvironmentGuard.h"

#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace wave_stated_length_test {

using namespace audio_test_files;

constexpr int Rate = 8000;
constexpr std::int64_t Frames = 3 * Rate; // 3 s, mono, 16-bit
constexpr std::int64_t Limit = 16000;     // bytes: the lowered RIFF limit, below the data's 48,000

std::int16_t SampleAt(std::int64_t frame) {
    return std::int16_t(frame % 20000 - 10000);
}

void Le(std::string& bytes, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

std::string Samples() {
    std::string bytes;
    for (std::int64_t f = 0; f < Frames; ++f)
        Le(bytes, std::uint16_t(SampleAt(f)), 2);
    return bytes;
}

std::string Format() {
    std::string fmt = "fmt ";
    Le(fmt, 16, 4);
    Le(fmt, 1, 2);
    Le(fmt, 1, 2);
    Le(fmt, Rate, 4);
    Le(fmt, Rate * 2, 4);
    Le(fmt, 2, 2);
    Le(fmt, 16, 2);
    return fmt;
}

// A RIFF file stating `dataSize` for its samples and `riffSize` for itself, with `after` behind them.
std::string Riff(std::uint32_t riffSize, std::uint32_t dataSize, const std::string& after = {}) {
    std::string bytes = "RIFF";
    Le(bytes, riffSize, 4);
    bytes += "WAVE" + Format() + "data";
    Le(bytes, dataSize, 4);
    return bytes + Samples() + after;
}

// An RF64 file as a writer leaves it that is killed before it goes back to its header (all zeros in its
// "ds64" chunk), or as a finished one leaves it.
std::string Rf64(bool finished) {
    const std::uint64_t data = Frames * 2;
    std::string bytes = "RF64";
    Le(bytes, 0xFFFFFFFF, 4);
    bytes += "WAVEds64";
    Le(bytes, 28, 4);
    Le(bytes, finished ? 4 + 36 + 8 + 28 + 8 + data : 0, 8);
    Le(bytes, finished ? data : 0, 8);
    Le(bytes, finished ? std::uint64_t(Frames) : 0, 8);
    Le(bytes, 0, 4);
    bytes += Format() + "data";
    Le(bytes, 0xFFFFFFFF, 4);
    return bytes + Samples();
}

std::string InfoList() {
    std::string list = "LIST";
    Le(list, 4 + 8 + 6, 4);
    list += "INFOINAM";
    Le(list, 6, 4);
    return list + std::string("Title\0", 6);
}

struct TCase {
    const char* Name;
    std::function<std::string()> Bytes;
    std::int64_t Frames; // what the file holds
    bool Said;           // whether opening it says the length was not taken from its header
};

const std::uint32_t Data = std::uint32_t(Frames * 2);
const std::uint32_t Whole = 4 + 24 + 8 + Data;

std::vector<TCase> Cases() {
    return {
        {"KilledRf64", [] { return Rf64(false); }, Frames, true},
        {"FinishedRf64", [] { return Rf64(true); }, Frames, false},
        {"RiffDataSizeZero", [] { return Riff(0, 0); }, Frames, true},
        {"RiffStreamedAllOnes", [] { return Riff(0xFFFFFFFF, 0xFFFFFFFF); }, Frames, true},
        // Past the (lowered) limit, sizes taken modulo it: nothing where the stated end would be.
        {"RiffSizesWrapped",
         [] { return Riff(std::uint32_t(Whole % (Limit + 1)), std::uint32_t(Data % (Limit + 1))); }, Frames,
         true},
        {"RiffSizesWrappedWithChunkAfter",
         [] {
             return Riff(std::uint32_t((Whole + 26) % (Limit + 1)), std::uint32_t(Data % (Limit + 1)),
                         InfoList());
         },
         Frames, true},
        // A recording's header last brought up to date before the limit: read as far as it says.
        {"RiffHeaderBehind", [] { return Riff(Whole - 30000, Data - 30000); }, Frames - 15000, false},
        // As large, but a chunk stands where the stated samples end: the size is believed.
        {"RiffLargeWithChunkAfter",
         [] { return Riff(Whole - Data / 2 + 18 + 8, Data / 2).substr(0, 44 + Data / 2) + InfoList(); },
         Frames / 2, false},
        {"RiffWithChunkAfter", [] { return Riff(Whole + 18 + 8, Data, InfoList()); }, Frames, false},
        {"RiffCutShort", [] { return Riff(Whole + 4000, Data + 4000); }, Frames, true},
    };
}

class WaveStatedLength : public ::testing::TestWithParam<TCase> {
protected:
    void SetUp() override {
        Env.Set("OLVA_TEST_WAV_RIFF_LIMIT", std::to_string(Limit));
        Path = Scratch(std::string("stated-length-") + GetParam().Name + ".wav");
        std::ofstream(Path, std::ios::binary | std::ios::trunc) << GetParam().Bytes();
    }
    void ExpectSamples(const std::vector<float>& got, std::int64_t frames) {
        ASSERT_EQ(std::int64_t(got.size()), frames);
        for (std::int64_t f = 0; f < frames; ++f)
            ASSERT_EQ(got[std::size_t(f)], float(SampleAt(f)) / 32768.0f) << "frame " << f;
    }
    TEnvironmentGuard Env;
    std::string Path;
};

TEST_P(WaveStatedLength, OpensWithAllItsSamplesAndSaysWhereTheHeaderWasNotBelieved) {
    const TCase& c = GetParam();
    {
        TAudioDecoder decoder(Path);
        EXPECT_EQ(decoder.LengthFrames(), c.Frames);
        EXPECT_EQ(!decoder.LengthNote().empty(), c.Said) << decoder.LengthNote();
        // Read piece by piece...
        std::vector<float> all, piece(1000);
        while (const std::int64_t n = decoder.Read(piece.data(), 1000))
            all.insert(all.end(), piece.begin(), piece.begin() + n);
        ExpectSamples(all, c.Frames);
    }
    // ...and whole, in stretches on several threads.
    TLoadOptions options;
    options.TempDirectory = ::testing::TempDir();
    options.Split = TDecodeSplit(3, 4096);
    TLoadedAudio loaded = LoadAudioFile(Path, options);
    std::vector<float> all(std::size_t(loaded.Samples.Frames()));
    loaded.Samples.ReadInterleaved(0, loaded.Samples.Frames(), all.data());
    ExpectSamples(all, c.Frames);
    EXPECT_EQ(loaded.LengthNote.empty(), !c.Said);
    if (c.Said) {
        EXPECT_NE(loaded.LengthNote.find("read to the end of the file"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveStatedLength, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A wrapped file saved over is the whole sound, not the part its header stated: it opens whole after.
TEST(WaveStatedLengthSave, AWrappedFileSavedOverKeepsAllItsSound) {
    TEnvironmentGuard env;
    env.Set("OLVA_TEST_WAV_RIFF_LIMIT", std::to_string(Limit));
    const std::string path = Scratch("stated-length-saved-over.wav");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << Riff(std::uint32_t(Whole % (Limit + 1)), std::uint32_t(Data % (Limit + 1)));
    {
        TAudioEditor2 editor;
        editor.SetTempDirectory(::testing::TempDir());
        editor.Open(path);
        EXPECT_EQ(editor.Document().Length(), Frames);
        EXPECT_FALSE(editor.OpenedLengthNote().empty());
        editor.FileFormat().SetWAV(Rate, 1, 16);
        editor.Save(path, 0, 1);
        EXPECT_TRUE(editor.OpenedLengthNote().empty()) << "the file saved states its length";
    }
    TAudioDecoder reopened(path);
    EXPECT_EQ(reopened.LengthFrames(), Frames);
    EXPECT_TRUE(reopened.LengthNote().empty()) << reopened.LengthNote();
    ASSERT_EQ(reopened.Channels(), 1);
    std::vector<float> all(Frames + 10);
    EXPECT_EQ(reopened.Read(all.data(), Frames + 10), Frames);
    EXPECT_EQ(all[Frames - 1], float(SampleAt(Frames - 1)) / 32768.0f);
}

// Past the real 4 GB (a sparse file, read no further than its header): the wrapped sizes are seen for what
// they are, while the same file with a chunk at its stated end is believed.
TEST(WaveStatedLengthSparse, SizesWrappedPastFourGigabytesAreNotBelieved) {
    const std::string path = Scratch("stated-length-sparse.wav");
    const std::int64_t data = (std::int64_t(1) << 32) + 4000;
    for (const bool chunkAtStatedEnd : {false, true}) {
        std::string head = Riff(std::uint32_t((36 + data) & 0xFFFFFFFF), std::uint32_t(data & 0xFFFFFFFF));
        head.resize(44);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << head;
            if (chunkAtStatedEnd) {
                out.seekp(44 + 4000);
                out << InfoList();
            }
        }
        ASSERT_EQ(::truncate(path.c_str(), 44 + data), 0);
        const TSoundDataExtent extent = FindWaveData(path);
        ASSERT_TRUE(extent.Found);
        EXPECT_EQ(extent.Start, 44);
        EXPECT_EQ(extent.ToFileEnd, !chunkAtStatedEnd);
        EXPECT_EQ(extent.Bytes, chunkAtStatedEnd ? 4000 : data);
        EXPECT_EQ(extent.Note.empty(), chunkAtStatedEnd);
    }
    std::remove(path.c_str());
}

void Be(std::string& bytes, std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i)
        bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit AIFF file of the first `frames` samples (its COMM chunk saying `commFrames`) whose form and
// sound chunk state `formSize` and `soundSize`, with `after` behind the samples.
std::string AiffStating(std::uint32_t commFrames, std::uint32_t formSize, std::uint32_t soundSize,
                        std::int64_t frames = Frames, const std::string& after = {}) {
    std::string samples;
    for (std::int64_t f = 0; f < frames; ++f)
        Be(samples, std::uint16_t(SampleAt(f)), 2);
    std::string comm = "COMM";
    Be(comm, 18, 4);
    Be(comm, 1, 2);
    Be(comm, commFrames, 4);
    Be(comm, 16, 2);
    comm += std::string("\x40\x0B\xFA\0\0\0\0\0\0\0", 10); // 8000 as an 80-bit float
    std::string ssnd = "SSND";
    Be(ssnd, soundSize, 4);
    Be(ssnd, 0, 8); // no offset, no block size
    std::string bytes = "FORM";
    Be(bytes, formSize, 4);
    return bytes + "AIFF" + comm + ssnd + samples + after;
}

// The sizes of a whole AIFF file of the samples: its form's and its sound chunk's.
constexpr std::uint32_t AiffSound = 8 + Frames * 2;
constexpr std::uint32_t AiffForm = 4 + 26 + 8 + AiffSound;

// As a writer leaves it that is stopped before it goes back to its header (every size 0), or finished.
std::string Aiff(bool finished) {
    return finished ? AiffStating(Frames, AiffForm, AiffSound) : AiffStating(0, 0, 0);
}

TEST(AiffStatedLength, AFileWithoutItsSizesOpensWholeAndSaysSo) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "stopped");
        const std::string path =
            Scratch(std::string("stated-length-") + (finished ? "whole" : "killed") + ".aiff");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Aiff(finished);
        TAudioDecoder decoder(path);
        EXPECT_EQ(decoder.LengthFrames(), Frames);
        EXPECT_EQ(decoder.LengthNote().empty(), finished) << decoder.LengthNote();
        std::vector<float> all(Frames + 10);
        ASSERT_EQ(decoder.Read(all.data(), Frames + 10), Frames);
        for (std::int64_t f = 0; f < Frames; f += 997)
            ASSERT_EQ(all[std::size_t(f)], float(SampleAt(f)) / 32768.0f) << "frame " << f;
        TLoadOptions options;
        options.TempDirectory = ::testing::TempDir();
        TLoadedAudio loaded = LoadAudioFile(path, options);
        EXPECT_EQ(loaded.Samples.Frames(), Frames);
        EXPECT_EQ(loaded.LengthNote.empty(), finished);
    }
}

// Past the (lowered) 4 GB an AIFF file cannot state its sizes: where they wrapped round and nothing stands
// where they end, the file opens with all its samples (read past what the sizes state) and says so; where
// a chunk stands at the stated end, the size is believed.
TEST(AiffStatedLength, SizesWrappedPastTheLimitAreReadToTheEndAndSaid) {
    TEnvironmentGuard env;
    env.Set("OLVA_TEST_WAV_RIFF_LIMIT", std::to_string(Limit));
    std::string anno = "ANNO";
    Be(anno, 4, 4);
    anno += "note";
    const struct {
        const char* Name;
        std::string Bytes;
        std::int64_t Frames;
        bool Said;
    } cases[] = {
        {"wrapped", AiffStating(Frames, AiffForm % (Limit + 1), AiffSound % (Limit + 1)), Frames, true},
        {"wrapped with a chunk after",
         AiffStating(Frames, (AiffForm + 12) % (Limit + 1), AiffSound % (Limit + 1), Frames, anno), Frames,
         true},
        {"a chunk at the stated end",
         AiffStating(Frames / 2, AiffForm - Frames + 12, AiffSound - Frames, Frames / 2, anno) +
             std::string(std::size_t(Frames), '\0'),
         Frames / 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Scratch("stated-length-wrapped.aiff");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.Bytes;
        {
            TAudioDecoder decoder(path);
            EXPECT_EQ(decoder.LengthFrames(), c.Frames);
            EXPECT_EQ(!decoder.LengthNote().empty(), c.Said) << decoder.LengthNote();
            if (c.Said) {
                EXPECT_NE(decoder.LengthNote().find("read to the end of the file"), std::string::npos);
            }
            std::vector<float> all(std::size_t(Frames) + 10);
            ASSERT_EQ(decoder.Read(all.data(), Frames + 10), c.Frames);
            for (std::int64_t f = 0; f < c.Frames; ++f)
                ASSERT_EQ(all[std::size_t(f)], float(SampleAt(f)) / 32768.0f) << "frame " << f;
        }
        // Whole, in stretches on several threads.
        TLoadOptions options;
        options.TempDirectory = ::testing::TempDir();
        options.Split = TDecodeSplit(3, 4096);
        TLoadedAudio loaded = LoadAudioFile(path, options);
        ASSERT_EQ(loaded.Samples.Frames(), c.Frames);
        std::vector<float> all(std::size_t(c.Frames));
        loaded.Samples.ReadInterleaved(0, c.Frames, all.data());
        for (std::int64_t f = 0; f < c.Frames; f += 97)
            ASSERT_EQ(all[std::size_t(f)], float(SampleAt(f)) / 32768.0f) << "frame " << f;
        EXPECT_EQ(loaded.LengthNote.empty(), !c.Said);
    }
}

// A compressed AIFF-C file past the (lowered) limit whose sizes wrapped: its sound past them cannot be
// found as plain samples can, and the file is refused in words rather than opened short.
TEST(AiffStatedLength, ACompressedFileWhoseSizesWrappedIsRefusedInWords) {
    if (!HaveTool("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    constexpr std::int64_t limit = 4000;
    TEnvironmentGuard env;
    env.Set("OLVA_TEST_WAV_RIFF_LIMIT", std::to_string(limit));
    const std::string path = Scratch("stated-length-wrapped-ima4.aifc");
    ASSERT_TRUE(
        RunTool("ffmpeg -y -f lavfi -i sine=frequency=440:sample_rate=8000:duration=3 -c:a adpcm_ima_qt "
                "-f aiff '" +
                path + "'"));
    std::string bytes = ReadBytes(path);
    const std::size_t sound = bytes.find("SSND");
    ASSERT_NE(sound, std::string::npos);
    ASSERT_GT(std::int64_t(bytes.size()), 2 * limit);
    // Both sizes as a writer past the limit leaves them: taken round it.
    const auto wrap = [&](std::size_t at) {
        std::uint32_t size = 0;
        for (int i = 0; i < 4; ++i)
            size = size << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
        std::string wrapped;
        Be(wrapped, size % std::uint32_t(limit + 1), 4);
        bytes.replace(at, 4, wrapped);
    };
    wrap(4);
    wrap(sound + 4);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    try {
        TAudioDecoder decoder(path);
        ADD_FAILURE() << "opened with " << decoder.LengthFrames() << " frames";
    } catch (const EAudioError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than its header can state"), std::string::npos)
            << e.what();
    }
}

// Past the real 4 GB (a sparse file, read no further than its header): the wrapped sizes are seen for what
// they are, while the same file with a chunk at its stated end is believed.
TEST(AiffStatedLengthSparse, SizesWrappedPastFourGigabytesAreNotBelieved) {
    const std::string path = Scratch("stated-length-sparse.aiff");
    const std::int64_t data = (std::int64_t(1) << 32) + 4000;
    for (const bool chunkAtStatedEnd : {false, true}) {
        std::string head =
            AiffStating(std::uint32_t(data / 2), std::uint32_t((4 + 26 + 16 + data) & 0xFFFFFFFF),
                        std::uint32_t((8 + data) & 0xFFFFFFFF), 0);
        const std::int64_t start = std::int64_t(head.size());
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << head;
            if (chunkAtStatedEnd) {
                out.seekp(start + 4000);
                out << "ANNO" << std::string("\0\0\0\4note", 8);
            }
        }
        ASSERT_EQ(::truncate(path.c_str(), start + data), 0);
        const TSoundDataExtent extent = FindAiffData(path);
        ASSERT_TRUE(extent.Found);
        EXPECT_EQ(extent.Start, start);
        EXPECT_EQ(extent.ToFileEnd, !chunkAtStatedEnd);
        EXPECT_EQ(extent.Bytes, chunkAtStatedEnd ? 4000 : data);
        EXPECT_EQ(extent.Note.empty(), chunkAtStatedEnd);
    }
    std::remove(path.c_str());
}

// A Sun/NeXT file of the samples stating `Size` bytes of sound.
std::string Au(std::uint32_t Size) {
    std::string bytes = ".snd";
    Be(bytes, 24, 4);
    Be(bytes, Size, 4);
    Be(bytes, 3, 4); // 16-bit
    Be(bytes, Rate, 4);
    Be(bytes, 1, 4);
    for (std::int64_t f = 0; f < Frames; ++f)
        Be(bytes, std::uint16_t(SampleAt(f)), 2);
    return bytes;
}

// Its reader reads to the end of the file whatever the header says: a size of 0 or one too small gave a
// length of 0 or of the part stated; "to the end" (all ones) and the right size are right.
TEST(AuStatedLength, TheLengthIsTheSoundTheFileHoldsAndAWrongSizeIsSaid) {
    struct TCase {
        std::uint32_t Size;
        bool Said;
    };
    for (const TCase c :
         {TCase{0, true}, TCase{1000, true}, TCase{0xFFFFFFFF, false}, TCase{Frames * 2, false},
          // What a writer that guessed the most a 32-bit size can state for stereo 16-bit sound leaves;
          // the general reader takes it for a negative size.
          TCase{0xFFFFFFFC, true}}) {
        SCOPED_TRACE(c.Size);
        const std::string path = Scratch("stated-length.au");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Au(c.Size);
        TAudioDecoder decoder(path);
        EXPECT_EQ(decoder.LengthFrames(), Frames);
        EXPECT_EQ(decoder.LengthNote().empty(), !c.Said) << decoder.LengthNote();
        std::vector<float> all(Frames + 10);
        EXPECT_EQ(decoder.Read(all.data(), Frames + 10), Frames);
        EXPECT_EQ(all[Frames - 1], float(SampleAt(Frames - 1)) / 32768.0f);
    }
}

} // namespace wave_stated_length_test
