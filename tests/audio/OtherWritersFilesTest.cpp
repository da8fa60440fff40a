// Files as other programs write them, with the oddities other readers take in their stride: Ogg Vorbis
// streams whose writer repeated the headers at a negative granule position or started the stream over,
// songs chained in one Ogg file, Opus, huge comments and pictures, MP3 files with a broken first frame or
// a frame count that lies, WAV files whose data size is wrong, the 64-bit WAV forms, AIFF-C with
// little-endian samples, and FLAC under another name. Each opens with the sound other readers find in it, or
// is refused with a message that names the file; none hangs or crashes the reader.
#include "AudioTestFiles.h"
#include "OggPages.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace other_writers_test {

using namespace audio_test_files;

// Opens a decoder of its own, so a decoder the caller already holds on the same path keeps its
// place. The result is interleaved: the frame count is its size divided by the channel count.
std::vector<float> DecodeAll(const std::string& path) {
    TAudioDecoder decoder(path);
    // The block holds 4096 frames, not 4096 samples: for a stereo file that is 8192 floats.
    std::vector<float> all, block(4096 * std::size_t(decoder.Channels()));
    // Read counts in frames and ends the loop by returning 0. A last block of 1000 stereo frames
    // therefore adds 2000 floats, and what an earlier pass left behind them in the block is not
    // copied.
    while (std::int64_t n = decoder.Read(block.data(), 4096))
        all.insert(all.end(), block.begin(), block.begin() + n * decoder.Channels());
    return all;
}

// The samples sox decodes from a file, as float, at a rate and channel count.
std::vector<float> SoxSamples(const std::string& path, int rate, int channels) {
    const std::string raw = Scratch("other-writers-sox.f32");
    // The raw f32 output has no header, so the file's size alone gives the sample count. The
    // quotes keep a path with spaces in one piece. A failed run returns no samples, which a caller
    // has to tell from silence by the size.
    if (!RunTool("sox '" + path + "' -r " + std::to_string(rate) + " -c " + std::to_string(channels) +
                 " -t f32 '" + raw + "'"))
        return {};
    const std::string bytes = ReadBytes(raw);
    std::vector<float> samples(bytes.size() / 4);
    // Copied rather than read through a cast pointer, since a string's bytes need not be aligned
    // for float. The floats are taken in the machine's own byte order.
    std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
    return samples;
}

// Replaces whatever the path held. Binary mode keeps newline bytes as they are, and the temporary
// stream is closed at the end of the statement, so a tool or decoder started next finds the whole
// file.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The largest absolute difference at any one position, so a shift in time counts as a difference
// too. `n` is in samples over all channels and both arrays must hold that many; with 0 the result
// is 0, which is why callers check the sizes first.
float WorstDifference(const float* a, const float* b, std::size_t n) {
    float worst = 0;
    for (std::size_t i = 0; i < n; ++i)
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}

// Ogg Vorbis files as other writers make them from what the installed encoder writes.
struct TOddVorbis {
    // Goes into both the scratch file's name and the test's name, so it has to be unique among the
    // cases and fit for a file name.
    const char* Name;
    // Takes the bytes of a whole file and returns the altered bytes. An empty result means the
    // pages were not laid out as the function needs, and the test stops there.
    std::string (*Make)(const std::string& clean);
    // Whether sox, reading the file through the format's own library as it stands, finds the same sound.
    bool OtherReaderAgrees;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. With it a failing case is reported by name instead of as a dump of the struct's bytes.
void PrintTo(const TOddVorbis& c, std::ostream* os) {
    *os << c.Name;
}

class OddOggVorbis : public ::testing::TestWithParam<TOddVorbis> {};

// Each opens with the length and the sound of the file without the fault, and with its tags.
TEST_P(OddOggVorbis, OpensWithTheSoundOfTheFileWithoutTheFault) {
    const TOddVorbis& c = GetParam();
    if (!HaveTool("sox") || !HaveTool("oggenc")) GTEST_SKIP() << "needs sox and oggenc";
    const std::string source = Scratch("odd-vorbis.wav");
    // Two seconds at 44100 Hz make the 88200 frames expected below. Each channel has its own tone,
    // so swapped or mixed channels would show up in the comparison.
    ASSERT_TRUE(RunTool("sox -n -r 44100 -c 2 -b 16 '" + source + "' synth 2 sine 440 sine 660 gain -6"));
    const std::string clean = Scratch("odd-vorbis-clean.ogg");
    // The tags are written by the encoder into the comment header, which the altered files carry
    // twice. The checks below expect each value once and unchanged.
    ASSERT_TRUE(RunTool("oggenc -Q -t 'Ocean Song' -a 'Some Band' -l 'Some Album' -d 2018 '" + source +
                        "' -o '" + clean + "'"));
    const std::string odd = Scratch(std::string("odd-vorbis-") + c.Name + ".ogg");
    const std::string bytes = c.Make(ReadBytes(clean));
    // Stops before anything is written: an empty file would only test how the decoder refuses it.
    ASSERT_FALSE(bytes.empty()) << "the encoder's pages are not as expected";
    WriteBytes(odd, bytes);

    TAudioDecoder decoder(odd);
    EXPECT_EQ(decoder.SampleRate(), 44100);
    EXPECT_EQ(decoder.Channels(), 2);
    // Exactly the clean length: repeated headers add no sound, and in the started-over stream the
    // first page of sound must not be counted twice.
    EXPECT_EQ(decoder.LengthFrames(), 88200);
    EXPECT_EQ(decoder.DecodeErrors(), 0);
    EXPECT_EQ(decoder.Tags().Title, "Ocean Song");
    EXPECT_EQ(decoder.Tags().Artist, "Some Band");
    EXPECT_EQ(decoder.Tags().Album, "Some Album");
    EXPECT_EQ(decoder.Tags().Year, "2018");
    EXPECT_NE(decoder.Description().find("Vorbis, 44,100 Hz"), std::string::npos) << decoder.Description();
    // Both files go through the same decoder, so the only thing that can differ is how the odd
    // pages are handled.
    const std::vector<float> got = DecodeAll(odd);
    const std::vector<float> whole = DecodeAll(clean);
    // Checks the reference itself first. If the clean file came out short, the odd one could match
    // it and still be wrong.
    ASSERT_EQ(whole.size(), 2u * 88200u);
    ASSERT_EQ(got.size(), whole.size());
    // The limit of 1e-4 is about three steps of 16-bit sound (1/32768 is roughly 0.00003). It
    // allows for float rounding but not for a shift by a frame.
    EXPECT_LT(WorstDifference(got.data(), whole.data(), got.size()), 1e-4f);
    // Where sox does not find the same sound, its output is no reference, and the comparison with
    // the clean file above has to do.
    if (c.OtherReaderAgrees) {
        const std::vector<float> other = SoxSamples(odd, 44100, 2);
        ASSERT_EQ(other.size(), got.size());
        EXPECT_LT(WorstDifference(got.data(), other.data(), got.size()), 1e-4f);
    }

    // And it opens as a document.
    TAudioEditor2 editor;
    editor.Open(odd);
    EXPECT_EQ(editor.Document().Length(), 88200);
    EXPECT_EQ(editor.FileInfo().GetTitle(), "Ocean Song");
}

INSTANTIATE_TEST_SUITE_P(Cases, OddOggVorbis,
                         ::testing::Values(
                             // Refused by the general reader.
                             TOddVorbis{"headers-repeated-at-a-negative-granule",
                                        &ogg_pages::WithHeadersRepeatedAtANegativeGranule, true},
                             // Read as it stands, the first page of sound plays twice and the end is cut.
                             TOddVorbis{"stream-started-over-after-its-first-page",
                                        &ogg_pages::WithTheStreamStartedOverAfterItsFirstPage, false}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "headers-repeated-at-a-negative-granule" becomes
                             // "headers_repeated_at_a_negative_granule".
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Songs chained in one Ogg file, each a stream of its own: all of them open, one after the other, in the
// first one's rate and channels; the tags are the first song's.
TEST(OtherWriters, ChainedOggSongsOpenOneAfterTheOtherInTheFirstSongsFormat) {
    if (!HaveTool("sox") || !HaveTool("oggenc")) GTEST_SKIP() << "needs sox and oggenc";
    struct TSong {
        const char* Name;
        int Rate, Channels;
        const char* Synth;
        // Handed to oggenc with -s. Streams chained in one Ogg file need different serial numbers,
        // as the number is how a reader tells one stream's pages from the next one's.
        int Serial;
    };
    // The second song differs from the first in both rate and channel count, so it has to be
    // converted: its 11025 mono frames become 22050 stereo ones. With 44100 before it and 22050
    // after it the total is 88200.
    const TSong songs[] = {{"first", 44100, 2, "synth 1 sine 440 sine 660 gain -6", 101},
                           {"second", 22050, 1, "synth 0.5 sine 1000 gain -6", 202},
                           {"third", 44100, 2, "synth 0.5 sine 300 sine 500 gain -6", 303}};
    std::string chained;
    std::vector<std::string> files;
    for (const TSong& song : songs) {
        const std::string wav = Scratch(std::string("chain-") + song.Name + ".wav");
        ASSERT_TRUE(RunTool("sox -n -r " + std::to_string(song.Rate) + " -c " +
                            std::to_string(song.Channels) + " -b 16 '" + wav + "' " + song.Synth));
        files.push_back(Scratch(std::string("chain-") + song.Name + ".ogg"));
        ASSERT_TRUE(RunTool("oggenc -Q -s " + std::to_string(song.Serial) + " -t '" + song.Name + " song' '" +
                            wav + "' -o '" + files.back() + "'"));
        // Chaining in Ogg is plain concatenation: each song keeps its own headers, page numbers
        // and end, and no byte needs to change.
        chained += ReadBytes(files.back());
    }
    const std::string path = Scratch("chained.ogg");
    WriteBytes(path, chained);

    TAudioDecoder decoder(path);
    EXPECT_EQ(decoder.SampleRate(), 44100);
    EXPECT_EQ(decoder.Channels(), 2);
    EXPECT_EQ(decoder.Tags().Title, "first song");
    // A little slack, because the middle song's length passes through a change of rate; the other
    // two keep theirs.
    EXPECT_NEAR(double(decoder.LengthFrames()), 88200.0, 2.0);
    const std::vector<float> got = DecodeAll(path);
    // An assertion that ends the test, since the pointer arithmetic below relies on it: with at
    // least 88196 frames there is room for the first song's 44100 at the start and the third's
    // 22050 at the end.
    ASSERT_NEAR(double(got.size() / 2), 88200.0, 4.0);
    // The first and the last song as they are on their own.
    const std::vector<float> first = DecodeAll(files[0]), third = DecodeAll(files[2]);
    ASSERT_EQ(first.size(), 2u * 44100u);
    ASSERT_EQ(third.size(), 2u * 22050u);
    EXPECT_LT(WorstDifference(got.data(), first.data(), first.size()), 1e-4f);
    // Counted back from the end, so a frame more or less in the converted middle song does not
    // shift the comparison of the last one.
    EXPECT_LT(WorstDifference(got.data() + got.size() - third.size(), third.data(), third.size()), 1e-4f);
    // The mono song between them, at twice its rate, in both channels.
    const std::vector<float> middle(got.begin() + std::ptrdiff_t(first.size()),
                                    got.end() - std::ptrdiff_t(third.size()));
    // A fresh tone at the output rate stands as the reference. The middle song went through lossy
    // coding and a change of rate, so it is compared by correlation and not sample by sample.
    const std::vector<float> want = Sine(44100, 1, 0.5, 1000);
    std::vector<float> left, right;
    // Takes the interleaved frames apart; the bound on i + 1 keeps the loop inside the vector for
    // any size.
    for (std::size_t i = 0; i + 1 < middle.size(); i += 2)
        left.push_back(middle[i]), right.push_back(middle[i + 1]);
    EXPECT_GT(Correlation(want, left, 1, 0, 64), 0.99);
    EXPECT_GT(Correlation(want, right, 1, 0, 64), 0.99);

    TAudioEditor2 editor;
    editor.Open(path);
    EXPECT_NEAR(double(editor.Document().Length()), 88200.0, 4.0);
}

// ---- A table of other writers' files, made from one source ----

std::uint32_t Read32(const std::string& bytes, std::size_t at, bool bigEndian = false) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Through unsigned char first: where char is signed, a byte of 0xFF would otherwise widen
        // to 0xFFFFFFFF and overwrite the other bytes.
        const std::uint32_t byte = static_cast<unsigned char>(bytes[at + std::size_t(i)]);
        // The bytes 12 34 56 78 (hex) give 0x12345678 read as big-endian and 0x78563412 as
        // little-endian. The caller makes sure that four bytes lie at `at`.
        value |= bigEndian ? byte << (24 - 8 * i) : byte << (8 * i);
    }
    return value;
}

// The counterpart of Read32, with the same byte orders. It overwrites four bytes in place and
// never lengthens the string, so the field must already exist; the cast to char keeps the low
// eight bits of each shifted value.
void Write32(std::string& bytes, std::size_t at, std::uint32_t value, bool bigEndian = false) {
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char(bigEndian ? value >> (24 - 8 * i) : value >> (8 * i));
}

// A WAV file with its data chunk's size (and the RIFF size) set as a writer left it.
bool WavWithDataSize(const std::string& source, const std::string& out, std::uint32_t size) {
    std::string bytes = ReadBytes(source);
    // The first place these four letters occur is taken for the chunk's header; its size field is
    // the four bytes that follow.
    const std::size_t data = bytes.find("data");
    // Both checks come before any change and before the output is written, so a source that is no
    // RIFF file leaves no output from this function.
    if (bytes.compare(0, 4, "RIFF") != 0 || data == std::string::npos) return false;
    Write32(bytes, data + 4, size);
    Write32(bytes, 4, size == 0 ? std::uint32_t(data - 4) : size + std::uint32_t(data - 4));
    WriteBytes(out, bytes);
    return true;
}

// An MP3 file whose LAME/Xing frame count is `factor` times the true one.
bool Mp3WithFrameCountTimes(const std::string& source, const std::string& out, double factor) {
    std::string bytes = ReadBytes(source);
    // LAME writes "Info" into files of constant bit rate and "Xing" into those of variable bit
    // rate; the layout after the four letters is the same.
    std::size_t at = bytes.find("Info");
    if (at == std::string::npos) at = bytes.find("Xing");
    // The flags follow the four letters, and their lowest bit says that a frame count is present.
    // Without it the bytes at +8 would belong to another field, so the file is left alone.
    if (at == std::string::npos || (Read32(bytes, at + 4, true) & 1) == 0) return false;
    // The product is cut down to a whole number: a count of 39 times 0.25 is 9.75 and is stored as
    // 9. The field is big-endian, unlike the sizes in a WAV file.
    Write32(bytes, at + 8, std::uint32_t(Read32(bytes, at + 8, true) * factor), true);
    WriteBytes(out, bytes);
    return true;
}

// The byte size of the MPEG-1 layer III frame whose header is at `at`; 0 when none is there.
std::size_t Mp3FrameSize(const std::string& bytes, std::size_t at) {
    // Indexed straight by the bits of the header. The entries of 0 are values that give no usable
    // bit rate or sample rate, and they lead to a result of 0 below.
    static const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[4] = {44100, 48000, 32000, 0};
    // The mask drops the lowest bit of the second byte, which only says whether a checksum
    // follows, so both FF FA and FF FB pass. Other MPEG versions and layers give 0.
    if (at + 4 > bytes.size() || static_cast<unsigned char>(bytes[at]) != 0xFF ||
        (static_cast<unsigned char>(bytes[at + 1]) & 0xFE) != 0xFA)
        return 0;
    // The third header byte holds the bit rate index in its top four bits, the sample rate index
    // in the next two, and the padding flag in bit 1.
    const int b = static_cast<unsigned char>(bytes[at + 2]);
    const int rate = rates[(b >> 2) & 3], bitRate = kbps[b >> 4];
    // A frame holds 1152 samples, hence 144 bytes per unit of bit rate over sample rate. At 128
    // kbps and 44100 Hz that is 18432000 / 44100, cut down to 417, or 418 with the padding byte.
    return rate && bitRate ? std::size_t(144000 * bitRate / rate + ((b >> 1) & 1)) : 0;
}

// An MP3 file whose first frame of sound (after the LAME/Xing frame) has its data overwritten.
bool Mp3WithBrokenFirstFrame(const std::string& source, const std::string& out) {
    std::string bytes = ReadBytes(source);
    // Counts on the first frame starting at byte 0; a file that begins with a tag gives 0 here and
    // is turned down below. Its size is also the offset of the next frame.
    const std::size_t info = Mp3FrameSize(bytes, 0);
    const std::size_t size = Mp3FrameSize(bytes, info);
    // When the first size is 0 the second call merely looked at offset 0 again, so both results
    // are checked together. The lower limit of 64 makes sure there is data to overwrite after the
    // header.
    if (info == 0 || size < 64) return false;
    // Starts four bytes in, so the header stays whole: a reader still finds the frame and its size
    // and meets the damage only when it decodes the contents.
    for (std::size_t i = info + 4; i < info + size; ++i)
        bytes[i] = char(0xAA);
    WriteBytes(out, bytes);
    return true;
}

// An Ogg Vorbis file with its comments replaced by these lines (vorbiscomment -w).
bool OggWithComments(const std::string& source, const std::string& out, const std::string& lines) {
    // The comments travel in a file because they can run to hundreds of thousands of characters,
    // too much to pass safely on a command line. Both helper files get names built from `out`, so
    // cases do not share them.
    const std::string clean = out + ".clean.ogg", list = out + ".comments";
    WriteBytes(list, lines);
    // The second tool runs only if the first succeeded; either failure comes back as false and
    // fails the fixture.
    return RunTool("oggenc -Q '" + source + "' -o '" + clean + "'") &&
           RunTool("vorbiscomment -w -c '" + list + "' '" + clean + "' '" + out + "'");
}

// Each three bytes become four digits of six bits. A short last group is filled up with zero bits
// and marked with '=': "M" gives "TQ==", "Ma" gives "TWE=", and an empty input gives an empty
// text.
std::string Base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) group |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        // The shift binds tighter than the mask, so each line picks one group of six bits, the
        // highest first.
        text += digits[group >> 18 & 63];
        text += digits[group >> 12 & 63];
        text += i + 1 < bytes.size() ? digits[group >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    return text;
}

// A picture block as Vorbis comments carry it: type 3 (front cover), a MIME type, no description, sizes,
// and about 600 KB of picture data.
std::string PictureComment() {
    std::string block;
    // The numbers in a picture block are big-endian, so the highest byte goes first, unlike the
    // little-endian lengths of Vorbis comments themselves.
    auto put = [&](std::uint32_t value) {
        for (int i = 3; i >= 0; --i)
            block += char(value >> (8 * i));
    };
    const std::string mime = "image/png";
    std::string picture(600000, '\0');
    // A fixed start value makes the picture the same on every run. The unsigned product wraps
    // round by definition, and the top byte is taken because the low bits of such a generator
    // repeat quickly.
    std::uint32_t x = 99;
    for (char& c : picture)
        x = x * 1664525u + 1013904223u, c = char(x >> 24);
    // The order is set by the format: the type, the length of the MIME type and its text, then the
    // length of the description, 0, with no text after it.
    put(3), put(std::uint32_t(mime.size())), block += mime, put(0);
    // Width, height, bits per pixel, number of palette colours, and the length of the data. The
    // block so far is 41 bytes; with the picture it is 600041, or 800056 characters in Base64.
    put(1), put(1), put(24), put(0), put(std::uint32_t(picture.size()));
    return "METADATA_BLOCK_PICTURE=" + Base64(block + picture) + "\n";
}

// One row of the table. The defaults describe the source, so a row that ends after `Opens` expects
// a file in the source's rate, channels and length; for a file that is refused, the fields after
// `Opens` are not looked at.
struct TOddFile {
    const char* Name;
    // Rows that need nothing further name sox again, so the check for the tool holds for them too.
    const char* Tool; // the outside tool the fixture needs besides sox
    const char* Ext;
    // Makes the file at `out` from the WAV file at `source`. False means that the fixture failed,
    // which the test reports apart from a failure of the decoder.
    std::function<bool(const std::string& source, const std::string& out)> Make;
    bool Opens;
    int Rate = 44100;
    int Channels = 2;
    std::int64_t Frames = 44100; // of the 1-second source
    // In frames, on either side. Zero asks for the exact length.
    std::int64_t Tolerance = 0;
    const char* Title = "";
};

void PrintTo(const TOddFile& c, std::ostream* os) {
    *os << c.Name;
}

class OtherWritersFiles : public ::testing::TestWithParam<TOddFile> {};

TEST_P(OtherWritersFiles, OpenWithTheSoundOtherReadersFindOrSayWhyNot) {
    const TOddFile& c = GetParam();
    if (!HaveTool("sox") || !HaveTool(c.Tool)) GTEST_SKIP() << "needs sox and " << c.Tool;
    const std::string source = Scratch("other-writers-source.wav");
    ASSERT_TRUE(RunTool("sox -n -r 44100 -c 2 -b 16 '" + source + "' synth 1 sine 440 sine 660 gain -6"));
    const std::string path = Scratch(std::string("other-writers-") + c.Name + c.Ext);
    // Takes away what an earlier run left, so an old file cannot stand in for one that was not
    // made this time.
    std::remove(path.c_str());
    ASSERT_TRUE(c.Make(source, path)) << "the fixture could not be made";

    if (!c.Opens) {
        try {
            // The error may come from opening the file or only from reading it, so both steps are
            // inside the try block. Getting past them fails the test.
            TAudioDecoder decoder(path);
            DecodeAll(path);
            FAIL() << "no error";
        } catch (const EAudioError& e) {
            // The message must hold the full path as it was given, so that a user who opens many
            // files can tell which one was refused.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("damaged or its format is not supported"), std::string::npos)
                << e.what();
        }
        // The checks below need a file that opens.
        return;
    }
    TAudioDecoder decoder(path);
    EXPECT_EQ(decoder.SampleRate(), c.Rate);
    ASSERT_EQ(decoder.Channels(), c.Channels);
    EXPECT_EQ(decoder.Tags().Title, c.Title);
    const std::vector<float> got = DecodeAll(path);
    // Counted from the samples that really came out, not from what the decoder states, so the two
    // can be held against each other.
    const std::int64_t frames = std::int64_t(got.size()) / c.Channels;
    EXPECT_NEAR(double(frames), double(c.Frames), double(c.Tolerance));
    // A length the decoder does not call exact may be an estimate and is not compared.
    if (decoder.LengthIsExact()) {
        EXPECT_EQ(decoder.LengthFrames(), frames);
    }
    // The reference comes from the source, not from the odd file, so it does not depend on how sox
    // would read the oddity. Sox brings it to the row's rate and channels, for instance 48000 Hz
    // for the Opus row.
    const std::vector<float> want = SoxSamples(source, c.Rate, c.Channels);
    // Each channel on its own, since they carry different tones. Correlation rather than a
    // difference, as many rows went through lossy coding or a change of rate.
    for (int channel = 0; channel < c.Channels; ++channel)
        EXPECT_GT(Correlation(want, got, c.Channels, channel, 2400), 0.98) << "channel " << channel;

    TAudioEditor2 editor;
    editor.Open(path);
    // The document is held to the number of frames decoded above, so the editor and the decoder
    // have to agree even where the row allows a tolerance.
    EXPECT_EQ(editor.Document().Length(), frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherWritersFiles,
                         ::testing::Values(
                             TOddFile{"ogg-chained-same-format", "oggenc", ".ogg",
                                      [](const std::string& src, const std::string& out) {
                                          // Different serial numbers, as a chain needs. The two
                                          // parts also have different titles, so the expected
                                          // "Part one" shows that the first stream's tags are
                                          // kept.
                                          const std::string a = out + ".1.ogg", b = out + ".2.ogg";
                                          if (!RunTool("oggenc -Q -s 1 -t 'Part one' '" + src + "' -o '" + a +
                                                       "'") ||
                                              !RunTool("oggenc -Q -s 2 -t 'Part two' '" + src + "' -o '" + b +
                                                       "'"))
                                              return false;
                                          WriteBytes(out, ReadBytes(a) + ReadBytes(b));
                                          return true;
                                      },
                                      true, 44100, 2, 88200, 0, "Part one"},
                             TOddFile{"ogg-opus", "ffmpeg", ".ogg",
                                      [](const std::string& src, const std::string& out) {
                                          // Opus is decoded at 48000 Hz whatever the source's
                                          // rate, so the one second is expected as 48000 frames.
                                          return RunTool("ffmpeg -y -i '" + src +
                                                         "' -c:a libopus -b:a 96k '" + out + "'");
                                      },
                                      true, 48000, 2, 48000},
                             TOddFile{"ogg-huge-comment", "vorbiscomment", ".ogg",
                                      [](const std::string& src, const std::string& out) {
                                          // An Ogg page holds at most 255 x 255 = 65025 bytes of
                                          // data, so this comment header has to run over at least
                                          // five pages.
                                          return OggWithComments(
                                              src, out,
                                              "TITLE=Long Notes\nCOMMENT=" + std::string(300000, 'x') + "\n");
                                      },
                                      true, 44100, 2, 44100, 0, "Long Notes"},
                             TOddFile{"ogg-picture-block", "vorbiscomment", ".ogg",
                                      [](const std::string& src, const std::string& out) {
                                          // The picture's 800056 characters spread the comment
                                          // header over at least 13 pages. The title placed before
                                          // it still has to be read.
                                          return OggWithComments(src, out,
                                                                 "TITLE=With Cover\n" + PictureComment());
                                      },
                                      true, 44100, 2, 44100, 0, "With Cover"},
                             TOddFile{"ogg-headers-only", "oggenc", ".ogg",
                                      [](const std::string& src, const std::string& out) {
                                          const std::string clean = out + ".clean.ogg";
                                          if (!RunTool("oggenc -Q '" + src + "' -o '" + clean + "'"))
                                              return false;
                                          const std::vector<std::string> pages =
                                              ogg_pages::Split(ReadBytes(clean));
                                          // The encoder puts the three headers on the first two
                                          // pages, so these describe a stream with no sound in it.
                                          // `at` throws if there are fewer pages, which fails the
                                          // test instead of reading past the end.
                                          WriteBytes(out, pages.at(0) + pages.at(1));
                                          return true;
                                      },
                                      false},
                             TOddFile{"ogg-signature-then-noise", "sox", ".ogg",
                                      [](const std::string&, const std::string& out) {
                                          // The right first four letters get the file taken for
                                          // Ogg by its signature; what follows is no valid page.
                                          // The bytes come from a formula, so they are the same on
                                          // every run.
                                          std::string bytes = "OggS";
                                          for (int i = 0; i < 20000; ++i)
                                              bytes += char(i * 7919 >> 3);
                                          WriteBytes(out, bytes);
                                          return true;
                                      },
                                      false},
                             // Frames too small for the encoder's length frame (it resamples to 22,050 Hz),
                             // which it then leaves out: the encoder's delay and padding stay in, as other
                             // readers find them.
                             TOddFile{"mp3-without-a-length-frame", "lame", ".mp3",
                                      [](const std::string& src, const std::string& out) {
                                          // MPEG-2 frames of layer III hold 576 samples, and the
                                          // expected 23616 is 41 of them. The source is 22050
                                          // frames long at this rate, so 1566 are delay and
                                          // padding.
                                          return RunTool("lame --quiet -b 32 -m m '" + src + "' '" + out +
                                                         "'");
                                      },
                                      true, 22050, 1, 23616, 0},
                             TOddFile{"mp3-broken-first-frame", "lame", ".mp3",
                                      [](const std::string& src, const std::string& out) {
                                          // The tolerance of 1152 is one MPEG-1 frame, the one
                                          // whose data is broken: a reader may drop it or put
                                          // something in its place.
                                          return RunTool("lame --quiet -b 128 '" + src + "' '" + out +
                                                         ".clean.mp3'") &&
                                                 Mp3WithBrokenFirstFrame(out + ".clean.mp3", out);
                                      },
                                      true, 44100, 2, 44100, 1152},
                             TOddFile{"mp3-frame-count-a-quarter", "lame", ".mp3",
                                      [](const std::string& src, const std::string& out) {
                                          // The expected length stays that of the source: sound
                                          // must not end at a quarter just because the count says
                                          // so.
                                          return RunTool("lame --quiet -b 128 '" + src + "' '" + out +
                                                         ".clean.mp3'") &&
                                                 Mp3WithFrameCountTimes(out + ".clean.mp3", out, 0.25);
                                      },
                                      true, 44100, 2, 44100, 1152},
                             TOddFile{"mp3-frame-count-ten-times", "lame", ".mp3",
                                      [](const std::string& src, const std::string& out) {
                                          // The opposite lie: a reader that believed it would
                                          // promise about ten seconds where there is one.
                                          return RunTool("lame --quiet -b 128 '" + src + "' '" + out +
                                                         ".clean.mp3'") &&
                                                 Mp3WithFrameCountTimes(out + ".clean.mp3", out, 10);
                                      },
                                      true, 44100, 2, 44100, 1152},
                             TOddFile{"mp3-id3-tag-only", "sox", ".mp3",
                                      [](const std::string&, const std::string& out) {
                                          // The explicit length of 10 is needed because the text
                                          // has zero bytes in it: without it the string would end
                                          // after the fourth byte. The tag is whole, but no MP3
                                          // frame follows.
                                          WriteBytes(out, std::string("ID3\x03\0\0\0\0\0\x0a", 10) +
                                                              std::string(10, '\0'));
                                          return true;
                                      },
                                      false},
                             TOddFile{"wav-data-size-beyond-the-file", "sox", ".wav",
                                      [](const std::string& src, const std::string& out) {
                                          // Nearly 2 GB stated, where the source holds 44100 x 4 =
                                          // 176400 bytes of sound. The reader has to stop at the
                                          // end of the file.
                                          return WavWithDataSize(src, out, 0x7FFFF000u);
                                      },
                                      true},
                             TOddFile{"wav-data-size-all-ones", "sox", ".wav",
                                      [](const std::string& src, const std::string& out) {
                                          // The largest value the field can hold, as left by
                                          // writers that stream their output and cannot go back to
                                          // fill in the size.
                                          return WavWithDataSize(src, out, 0xFFFFFFFFu);
                                      },
                                      true},
                             TOddFile{"wav-data-size-zero", "sox", ".wav",
                                      [](const std::string& src, const std::string& out) {
                                          // A size never filled in. The sound after the chunk's
                                          // header is still expected in full.
                                          return WavWithDataSize(src, out, 0);
                                      },
                                      true},
                             TOddFile{"rf64", "ffmpeg", ".wav",
                                      [](const std::string& src, const std::string& out) {
                                          // The option "always" forces the 64-bit form; a file
                                          // this short would otherwise come out as plain RIFF.
                                          return RunTool("ffmpeg -y -i '" + src + "' -rf64 always '" + out +
                                                         "'");
                                      },
                                      true},
                             TOddFile{"bw64", "ffmpeg", ".wav",
                                      [](const std::string& src, const std::string& out) {
                                          // The format is named with -f because ffmpeg could not
                                          // tell it from the helper file's ending.
                                          if (!RunTool("ffmpeg -y -i '" + src + "' -rf64 always -f wav '" +
                                                       out + ".rf64'"))
                                              return false;
                                          std::string bytes = ReadBytes(out + ".rf64");
                                          // Makes sure that the 64-bit form was really written
                                          // before its name is changed.
                                          if (bytes.compare(0, 4, "RF64") != 0) return false;
                                          // BW64 and RF64 share the layout used here, so replacing
                                          // the first four letters is enough.
                                          WriteBytes(out, "BW64" + bytes.substr(4));
                                          return true;
                                      },
                                      true},
                             TOddFile{"w64-named-wav", "ffmpeg", ".wav",
                                      [](const std::string& src, const std::string& out) {
                                          // Without -f the ending would make ffmpeg write an
                                          // ordinary WAV file. The contents are W64, and the
                                          // reader has to go by them.
                                          return RunTool("ffmpeg -y -i '" + src + "' -f w64 '" + out + "'");
                                      },
                                      true},
                             TOddFile{"aifc-little-endian", "ffmpeg", ".aifc",
                                      [](const std::string& src, const std::string& out) {
                                          // "sowt" is the compression type AIFF-C uses for
                                          // little-endian 16-bit samples. Looking for it proves
                                          // that the fixture has the byte order it is meant to
                                          // test.
                                          return RunTool("ffmpeg -y -i '" + src +
                                                         "' -c:a pcm_s16le -f aiff '" + out + "'") &&
                                                 ReadBytes(out).find("sowt") != std::string::npos;
                                      },
                                      true},
                             TOddFile{"flac-named-ogg", "ffmpeg", ".ogg",
                                      [](const std::string& src, const std::string& out) {
                                          return RunTool("ffmpeg -y -i '" + src + "' -c:a flac -f flac '" +
                                                         out + "'");
                                      },
                                      true},
                             TOddFile{"flac-named-wav", "ffmpeg", ".wav",
                                      [](const std::string& src, const std::string& out) {
                                          return RunTool("ffmpeg -y -i '" + src + "' -c:a flac -f flac '" +
                                                         out + "'");
                                      },
                                      true}),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             // Everything but letters and digits becomes an underscore. The cast
                             // matters because isalnum is undefined for negative values, which a
                             // plain char can have.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

} // namespace other_writers_test

namespace other_writers_test {

// ---- MP3 files of other writers that state no length ----

// The samples the ffmpeg program decodes from a file, as float, in its own rate and `channels`.
std::vector<float> FfmpegSamples(const std::string& path, int channels) {
    const std::string raw = Scratch("other-writers-ffmpeg.f32");
    // No rate is given, so the samples come in the file's own rate, unlike in SoxSamples. The byte
    // order is fixed as little-endian, which the copy below takes to be the machine's own.
    if (!RunTool("ffmpeg -v error -y -i '" + path + "' -ac " + std::to_string(channels) + " -f f32le '" +
                 raw + "'"))
        return {};
    const std::string bytes = ReadBytes(raw);
    std::vector<float> samples(bytes.size() / 4);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
    return samples;
}

struct TUntaggedMp3 {
    const char* Name;
    // The first word must be the program, followed by a space, because the test takes the tool's
    // name from there. SRC and OUT must both appear, without quotes, as the test puts them in with
    // the path.
    const char* Writer; // the command line that writes the file, with SRC and OUT in it
};

void PrintTo(const TUntaggedMp3& c, std::ostream* os) {
    *os << c.Name;
}

class UntaggedMp3 : public ::testing::TestWithParam<TUntaggedMp3> {};

// A file without the frame that states its length keeps the encoder's delay and padding: it opens with
// every frame ffmpeg finds in it, sample for sample, however low its rate, whatever its channels.
TEST_P(UntaggedMp3, OpensAsTheFfmpegProgramOpensIt) {
    const TUntaggedMp3& c = GetParam();
    // The text up to the first space, for example "lame" from "lame --quiet -b 32 -m m SRC OUT".
    const std::string tool = std::string(c.Writer).substr(0, std::string(c.Writer).find(' '));
    if (!HaveTool("sox") || !HaveTool("ffmpeg") || !HaveTool(tool))
        GTEST_SKIP() << "needs sox, ffmpeg, " << tool;
    const std::string source = Scratch("untagged-source.wav");
    ASSERT_TRUE(RunTool("sox -n -r 44100 -c 2 -b 16 '" + source + "' synth 1 sine 440 sine 660 gain -6"));
    const std::string path = Scratch(std::string("untagged-") + c.Name + ".mp3");
    std::remove(path.c_str());
    std::string command = c.Writer;
    // Replaces the first occurrence of each name with the quoted path. A command without one of
    // them makes `replace` throw, as `find` then gives no valid position.
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"SRC", source}, {"OUT", path}})
        command.replace(command.find(name), name.size(), "'" + value + "'");
    ASSERT_TRUE(RunTool(command)) << command;
    const std::string bytes = ReadBytes(path);
    // Checks the fixture, not the decoder: a file that did state its length would be trimmed and
    // would not test what is meant here. The whole file is searched, not only its first frame.
    ASSERT_EQ(bytes.find("Info"), std::string::npos) << "the writer stated the length";
    ASSERT_EQ(bytes.find("Xing"), std::string::npos) << "the writer stated the length";

    TAudioDecoder decoder(path);
    const std::vector<float> got = DecodeAll(path);
    // Asked for in the decoder's channel count, so that both results are interleaved alike and can
    // be compared position by position.
    const std::vector<float> other = FfmpegSamples(path, decoder.Channels());
    ASSERT_FALSE(other.empty());
    // Compared in frames first and without ending the test, so a wrong length is reported in
    // frames too before the assertion on the samples stops it.
    EXPECT_EQ(got.size() / std::size_t(decoder.Channels()), other.size() / std::size_t(decoder.Channels()));
    ASSERT_EQ(got.size(), other.size());
    // Sample by sample, not by correlation: both decode the same MP3 data, so even a shift by a
    // single frame has to fail.
    EXPECT_LT(WorstDifference(got.data(), other.data(), got.size()), 1e-4f);

    TAudioEditor2 editor;
    editor.Open(path);
    // The editor must keep the delay and padding as well, so its length is held to ffmpeg's count
    // and not to the one second of the source.
    EXPECT_EQ(editor.Document().Length(), std::int64_t(other.size()) / decoder.Channels());
}

INSTANTIATE_TEST_SUITE_P(
    Writers, UntaggedMp3,
    ::testing::Values(
        // The encoder leaves its length frame out where it does not fit a frame of the stream's bit rate.
        TUntaggedMp3{"lame-22050-32k-mono", "lame --quiet -b 32 -m m SRC OUT"},
        TUntaggedMp3{"lame-8000-8k-stereo", "lame --quiet -b 8 --resample 8 SRC OUT"},
        TUntaggedMp3{"lame-16000-16k-mono", "lame --quiet -b 16 --resample 16 -m m SRC OUT"},
        // Or where it is told to.
        TUntaggedMp3{"lame-44100-128k-no-tag", "lame --quiet -t -b 128 SRC OUT"},
        TUntaggedMp3{"lame-44100-vbr-no-tag", "lame --quiet -t -V 5 SRC OUT"},
        TUntaggedMp3{"lame-16000-64k-mono-no-tag", "lame --quiet -t -b 64 -m m --resample 16 SRC OUT"},
        TUntaggedMp3{"ffmpeg-44100-128k-no-tag", "ffmpeg -v error -y -i SRC -c:a libmp3lame -b:a 128k "
                                                 "-write_xing 0 OUT"},
        TUntaggedMp3{"ffmpeg-11025-mono-no-tag", "ffmpeg -v error -y -i SRC -c:a libmp3lame -ar 11025 -ac 1 "
                                                 "-b:a 16k -write_xing 0 OUT"}),
    [](const auto& info) {
        std::string name = info.param.Name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

} // namespace other_writers_test
