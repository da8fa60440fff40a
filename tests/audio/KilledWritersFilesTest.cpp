// Files that other programs leave when they are killed part-way through a stream: the writer put a header
// at the start with the sizes it had for an unknown length (0, "to the end", a huge guess) and never came
// back to it. Each file is made here by the writer itself, fed from a pipe and killed once it has written
// a good part of the sound; each opens with every whole frame the file holds, sample for sample.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace killed_writers_files_test {

using namespace audio_test_files;

constexpr int Rate = 44100;
constexpr std::int64_t Frames = 3 * Rate;
// The file the writer has written by the time it is killed: most of the sound, well past its buffers.
constexpr std::int64_t KilledAtBytes = 256 * 1024;

std::int16_t SampleAt(std::int64_t frame, int channel) {
    return std::int16_t(std::lround(12000 * std::sin(0.05 * double(frame) * (channel + 1)))) + 321;
}

// The source as 16-bit stereo samples, little- or big-endian.
std::string SourceBytes(bool bigEndian) {
    std::string bytes;
    bytes.reserve(std::size_t(Frames) * 4);
    for (std::int64_t f = 0; f < Frames; ++f)
        for (int c = 0; c < 2; ++c) {
            const auto value = std::uint16_t(SampleAt(f, c));
            const char low = char(value & 0xFF), high = char(value >> 8);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
    return bytes;
}

// The source as a Sun/NeXT stream ("to the end"), for a writer that wants a header on its input.
std::string SourceAuStream() {
    std::string head = ".snd";
    for (const std::uint32_t field : {24u, 0xFFFFFFFFu, 3u, std::uint32_t(Rate), 2u})
        for (int i = 3; i >= 0; --i)
            head += char(field >> (8 * i));
    return head + SourceBytes(true);
}

// Runs `command` (through the shell) with `input` on its standard input, until the file at `out` holds at
// least KilledAtBytes or the writer has ended; then kills it. False when it ended by itself first or its
// file stopped growing short of that.
bool KillWriterPartWay(const std::string& command, const std::string& input, const std::string& out) {
    std::filesystem::remove(out);
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::dup2(fds[0], 0);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl("/bin/sh", "sh", "-c", ("exec " + command + " 2>/dev/null").c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[0]);
    // The pipe stays open after the source: the writer waits for more and never finishes its header.
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    std::thread feed([&] {
        for (std::size_t at = 0; at < input.size();) {
            const ssize_t n = ::write(fds[1], input.data() + at, input.size() - at);
            if (n <= 0) return;
            at += std::size_t(n);
        }
    });
    // The wait follows the writer's file: one that stops growing short of the mark for long fails it.
    constexpr auto Stall = std::chrono::seconds(20);
    bool ended = false, stalled = false;
    std::int64_t lastSize = -1;
    auto lastGrowth = std::chrono::steady_clock::now();
    for (;;) {
        std::error_code error;
        const auto size = std::int64_t(std::filesystem::file_size(out, error));
        if (!error && size >= KilledAtBytes) break;
        int status = 0;
        if (::waitpid(writer, &status, WNOHANG) == writer) {
            ended = true;
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!error && size != lastSize) lastSize = size, lastGrowth = now;
        if (now - lastGrowth > Stall) {
            stalled = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!ended) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
    // The writer is gone, and with it the pipe's reader: the feed's next write fails and it ends. Only
    // then is its end of the pipe closed, which a write still under way would otherwise be using.
    feed.join();
    ::close(fds[1]);
    std::signal(SIGPIPE, oldPipe);
    return !ended && !stalled;
}

struct TKilledWriter {
    const char* Name;
    const char* Tool;
    const char* Form;    // the file's extension
    bool BigEndian;      // how the form stores 16-bit samples
    const char* Command; // {out} is the file written; the input is the standard input
    bool WantsAuStream;  // the input is a Sun/NeXT stream rather than plain samples
};

void PrintTo(const TKilledWriter& c, std::ostream* os) {
    *os << c.Name;
}

constexpr const char* SoxRaw = "sox -t raw -r 44100 -c 2 -e signed -b 16 -L - ";
constexpr const char* FfmpegRaw = "ffmpeg -nostdin -v error -f s16le -ar 44100 -ac 2 -i - -y ";

const TKilledWriter KilledWriters[] = {
    {"sox_aiff", "sox", "aiff", true, "{sox}{out}", false},
    {"sox_au", "sox", "au", true, "{sox}{out}", false},
    {"sox_w64", "sox", "w64", false, "{sox}{out}", false},
    {"sox_wav", "sox", "wav", false, "{sox}{out}", false},
    {"ffmpeg_aiff", "ffmpeg", "aiff", true, "{ffmpeg}{out}", false},
    {"ffmpeg_au", "ffmpeg", "au", true, "{ffmpeg}{out}", false},
    {"ffmpeg_w64", "ffmpeg", "w64", false, "{ffmpeg}{out}", false},
    {"ffmpeg_wav", "ffmpeg", "wav", false, "{ffmpeg}{out}", false},
    {"sndfile_aiff", "sndfile-convert", "aiff", true, "sndfile-convert -pcm16 /dev/stdin {out}", true},
    {"sndfile_au", "sndfile-convert", "au", true, "sndfile-convert -pcm16 /dev/stdin {out}", true},
    {"sndfile_w64", "sndfile-convert", "w64", false, "sndfile-convert -pcm16 /dev/stdin {out}", true},
    {"sndfile_wav", "sndfile-convert", "wav", false, "sndfile-convert -pcm16 /dev/stdin {out}", true},
};

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (const auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

class KilledWritersFiles : public ::testing::TestWithParam<TKilledWriter> {};

TEST_P(KilledWritersFiles, OpenWithEveryWholeFrameTheFileHolds) {
    const TKilledWriter& c = GetParam();
    if (!HaveTool(c.Tool)) GTEST_SKIP() << c.Tool << " is not installed (scripts/install-deps)";
    const std::string out = Scratch(std::string("killed-") + c.Name + "." + c.Form);
    std::string command = Replace(Replace(c.Command, "{sox}", SoxRaw), "{ffmpeg}", FfmpegRaw);
    command = Replace(command, "{out}", "'" + out + "'");
    ASSERT_TRUE(KillWriterPartWay(command, c.WantsAuStream ? SourceAuStream() : SourceBytes(false), out))
        << "the writer ended or stalled before it had written " << KilledAtBytes << " bytes: " << command;

    // The samples start where the source's first ones stand; every whole frame after them is sound.
    const std::string bytes = ReadBytes(out);
    const std::string source = SourceBytes(c.BigEndian);
    const std::size_t start = bytes.find(source.substr(0, 16));
    ASSERT_LT(start, 1024u) << "the writer's samples are not where a header ends";
    const std::int64_t held = std::int64_t(bytes.size() - start) / 4;
    ASSERT_EQ(bytes.compare(start, std::size_t(held) * 4, source, 0, std::size_t(held) * 4), 0);

    TAudioDecoder decoder(out);
    EXPECT_EQ(decoder.SampleRate(), Rate);
    ASSERT_EQ(decoder.Channels(), 2);
    EXPECT_EQ(decoder.LengthFrames(), held);
    std::vector<float> got(std::size_t(Frames) * 2);
    std::int64_t read = 0;
    while (const std::int64_t n = decoder.Read(got.data() + read * 2, Frames - read))
        read += n;
    ASSERT_EQ(read, held);
    for (std::int64_t f = 0; f < held; ++f)
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ(got[std::size_t(f * 2 + ch)], float(SampleAt(f, ch)) / 32768.0f)
                << "frame " << f << " channel " << ch;

    // And it opens as a document of that length.
    TAudioEditor2 editor;
    editor.Open(out);
    EXPECT_EQ(editor.Document().Length(), held);
}

INSTANTIATE_TEST_SUITE_P(Writers, KilledWritersFiles, ::testing::ValuesIn(KilledWriters),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace killed_writers_files_test
